/*
 * Parses JSON text without letting parse errors out as exceptions, after a cheap scan has refused
 * text that is nested too deep.
 */
#include "platform/Json.h"

namespace client::platform {

bool jsonDepthWithin(std::string_view text, size_t limit) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i; // the escaped character cannot end the text
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '[':
        case '{':
            // With a limit of 2, "[[1]]" passes and "[[[" fails at its third bracket.
            if (++depth > limit) return false;
            break;
        case ']':
        case '}':
            // A stray closing bracket must not wrap the unsigned depth; such text is left for the
            // parser to reject.
            if (depth > 0) --depth;
            break;
        default: break;
        }
    }
    return true;
}

nlohmann::json parseJson(std::string_view text, std::string* error, size_t maxDepth) {
    if (!jsonDepthWithin(text, maxDepth)) {
        if (error) *error = "JSON nested deeper than " + std::to_string(maxDepth) + " levels";
        // A discarded value differs from a parsed null, so callers can tell failure from the valid
        // text "null".
        return nlohmann::json::value_t::discarded;
    }
    try {
        nlohmann::json j = nlohmann::json::parse(text);
        if (error) error->clear();
        return j;
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = std::string("not JSON: ") + e.what();
        return nlohmann::json::value_t::discarded;
    }
}

} // namespace client::platform
