/*
 * Turns text from players and the server into markup the HUD can show, and cuts it down for logs.
 * The small helpers escape, strip or shorten a string in one forward scan and keep no state.
 * LinkReplacer builds on them: it copies a text piece by piece, swaps item links for coloured
 * names, and on failure logs and reports the result. Its limiter is the state that lasts between
 * calls.
 */
#include "ui/hud/HudText.h"

#include <cctype>
#include <cstdio>

#include "core/mydb_gamecfg.h"
#include "ui/chatsystem/ChatLines.h"
#include "ui/chatsystem/StructDef/stChatItemMsgStr.h"
#include "platform/Log.h"

namespace client::hud {

// Run it once per text: a second pass would turn "&lt;" into "&amp;lt;".
std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string stripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<' && i + 1 < text.size()) {
            // Bytes of UTF-8 text can be negative as char, which isalpha must not be given.
            const unsigned char next = static_cast<unsigned char>(text[i + 1]);
            const size_t close = text.find('>', i + 1);
            if ((std::isalpha(next) || next == '/' || next == '!') && close != std::string_view::npos) {
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

std::string colourHex(uint32_t rgb) {
    // The mask leaves at most six digits, so they fit with the terminator.
    char buf[8];
    std::snprintf(buf, sizeof buf, "%x", unsigned(rgb & 0xFFFFFF));
    return buf;
}

std::string stripZoneTags(std::string_view text) {
    // "[", any number of digits, "区", "]"; ranking rows run this on every
    // name of every update, so it scans by hand.
    static constexpr std::string_view zone = "\xE5\x8C\xBA";
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '[') {
            size_t j = i + 1;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
            // The size test comes before the read of the closing bracket, as the text may end
            // right after the zone character.
            if (text.substr(j, zone.size()) == zone && j + zone.size() < text.size() && text[j + zone.size()] == ']') {
                i = j + zone.size() + 1;
                continue;
            }
        }
        // Only the bracket is copied when no tag matches, and the scan goes on right behind it, so
        // "[1[2区]" still loses its inner tag and gives "[1".
        out += text[i++];
    }
    return out;
}

namespace {

// The position of `what` in text from `from`, letters compared in any case.
size_t findNoCase(std::string_view text, std::string_view what, size_t from) {
    if (what.empty() || text.size() < what.size()) return std::string::npos;
    for (size_t i = from; i + what.size() <= text.size(); ++i) {
        bool same = true;
        for (size_t k = 0; k < what.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(text[i + k])) == std::tolower(static_cast<unsigned char>(what[k]));
        if (same) return i;
    }
    return std::string::npos;
}

} // namespace

std::string tickerItemTags(std::string_view line) {
    std::string out;
    size_t at = 0;
    while (true) {
        const size_t open = findNoCase(line, "<i>", at);
        // A missing opening tag is passed on as npos, so the one test below covers both tags.
        const size_t close = open == std::string::npos ? open : findNoCase(line, "</i>", open + 3);
        if (close == std::string::npos) break;
        const std::string_view inner = line.substr(open + 3, close - open - 3);
        out.append(line.substr(at, open - at));
        // Without a comma, find gives npos and the whole inner text is the name.
        // "<I>Sword,AbC</I>" becomes "<i>Sword</i>"; text around the tags is copied unescaped.
        out += "<i>" + escapeHtml(inner.substr(0, inner.find(','))) + "</i>";
        at = close + 4;
    }
    out.append(line.substr(at));
    return out;
}

std::string trimForReport(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // text[end] is the first byte cut off. While it is a continuation byte, the cut moves back to
    // the start of that character: with maxBytes 4 and two three-byte characters, end goes from 4
    // to 3 and the first stays whole. The dots come on top of maxBytes.
    size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "...";
}

bool ReportLimiter::allow(int64_t nowMs) {
    // The first call passes. A refused call leaves last_ alone, so the interval runs from the last
    // report let through.
    if (last_ && nowMs - *last_ < kIntervalMs) return false;
    last_ = nowMs;
    return true;
}

LinkReplacer LinkReplacer::forChat() {
    LinkReplacer r;
    r.title = "chat while";
    r.logTag = "chat";
    r.starsArePlus = false;
    r.limitReports = true;
    return r;
}

std::optional<uint32_t> LinkReplacer::itemColour(const std::string& data) {
    auto record = stChatItemMsgStr::fromBase64(data);
    if (!record) return std::nullopt;
    return record->item.getShowColor();
}

std::string LinkReplacer::replace(std::string_view input, bool escapeOutside) {
    std::string text(input);
    // Done before the links are read, so it also changes the names and the Base64 data inside
    // them.
    if (starsArePlus)
        for (char& c : text)
            if (c == '*') c = '+';
    auto plain = [escapeOutside](std::string_view t) { return escapeOutside ? escapeHtml(t) : std::string(t); };
    std::string out;
    bool failed = false;
    size_t at = 0;
    for (int round = 0;; ++round) {
        const size_t open = text.find("<i>", at);
        const size_t close = open == std::string::npos ? open : text.find("</i>", open + 3);
        if (close == std::string::npos) break;
        // Links kept unchanged count as rounds too. At the 201st link the loop ends with `at`
        // behind the 200th, and the tail is copied below.
        if (round >= kMaxRounds) {
            failed = true;
            break;
        }
        out += plain(std::string_view(text).substr(at, open - at));
        const std::string inner = text.substr(open + 3, close - open - 3);
        const size_t comma = inner.find(',');
        // A server's own line may carry base-id links ("<i>name,10004</i>"):
        // the chat's rows and ticker render those; they stay as they came.
        if (!escapeOutside && comma != std::string::npos && comma + 1 < inner.size() &&
            inner.find_first_not_of("0123456789", comma + 1) == std::string::npos) {
            out += text.substr(open, close + 4 - open);
            at = close + 4;
            continue;
        }
        std::optional<uint32_t> colour;
        // Exactly one comma is accepted; "a,b,c" gets no colour and ends the conversion.
        if (comma != std::string::npos && inner.find(',', comma + 1) == std::string::npos) {
            const std::string data = inner.substr(comma + 1);
            colour = colourOf ? colourOf(data) : itemColour(data);
        }
        if (colour) {
            out += "<font color='" + chat::markupColour(*colour) + "'>" + escapeHtml(inner.substr(0, comma)) + "</font>";
        } else {
            // This link and the rest of the text stay as they came.
            failed = true;
            // The text before this link is already in out, so the tail starts at the link itself.
            // It still goes through plain(), so with escapeOutside the link appears as literal
            // text.
            at = open;
            break;
        }
        at = close + 4;
    }
    out += plain(std::string_view(text).substr(at));
    // allow() records the time it passes, so it is asked only after a failure. Without a clock the
    // time is always 0, and a limited replacer lets just its first report through.
    if (failed && (!limitReports || limiter_.allow(now ? now() : 0))) {
        platform::logWarn(logTag, "an item link could not be replaced: " + trimForReport(out));
        if (report) report(title, out);
    }
    return out;
}

} // namespace client::hud
