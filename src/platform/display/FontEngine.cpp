/*
 * Supplies text metrics from one shared engine: setFontEngine stores it, and fontEngine returns it
 * or a built-in fallback. The fallback needs no font data, since it computes widths from code
 * points and size alone.
 */
#include "platform/display/FontEngine.h"

#include "platform/display/Utf8.h"

namespace client::platform {

namespace {
std::shared_ptr<FontEngine>& registered() {
    static std::shared_ptr<FontEngine> engine;
    return engine;
}
} // namespace

void setFontEngine(std::shared_ptr<FontEngine> engine) { registered() = std::move(engine); }

// The reference owns nothing, so fetch it again after setFontEngine, which may release the engine
// it refers to.
FontEngine& fontEngine() {
    static FallbackFontEngine fallback;
    auto& e = registered();
    return e ? *e : static_cast<FontEngine&>(fallback);
}

bool FallbackFontEngine::isWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0x303E) || (cp >= 0x3041 && cp <= 0x33FF) ||
           (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xA000 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

FontEngine::Metrics FallbackFontEngine::metrics(const std::string&, float size, bool) {
    return {size, size * 1.25f};
}

float FallbackFontEngine::measure(std::string_view utf8, const std::string&, float size, bool) {
    float w = 0;
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = Utf8::next(utf8, pos);
        if (cp == '\n' || cp == '\r') continue;
        // At size 20, "A" and U+4E00 together measure 10 + 20 = 30; line breaks add nothing.
        w += isWide(cp) ? size : size * 0.5f;
    }
    return w;
}

} // namespace client::platform
