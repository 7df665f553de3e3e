#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace client::hud {

// Text that comes from other players (names, chat, item names) is escaped
// before it is put into markup: "<", ">", "&" and both quotes.
std::string escapeHtml(std::string_view text);

// The words of a markup text without its tags: each "<" that opens a tag
// (a letter, "/" or "!" after it) up to its ">" is dropped; a "<" that opens
// none, and an unclosed tag, stay as text.
std::string stripTags(std::string_view text);

// A colour as markup writes it after "#": lower-case hexadecimal digits
// without leading zeros (0x00FF00 gives "ff00"; markup reads the digits as
// one number, so fewer than six are valid).
std::string colourHex(uint32_t rgb);

// A marquee text without its zone tags: "[", any decimal digits (none
// included), "区", "]". A tag with anything else between the brackets stays.
std::string stripZoneTags(std::string_view text);

// A ticker line whose item tags "<i>name,data</i>" (letters in any case)
// each keep their own name: "<i>name</i>", the name escaped.
std::string tickerItemTags(std::string_view line);

// At most maxBytes of a text, cut at a UTF-8 character boundary; for reports
// and log lines that carry other players' text.
std::string trimForReport(std::string_view text, size_t maxBytes = 160);

// Lets one report through per interval.
class ReportLimiter {
public:
    static constexpr int64_t kIntervalMs = 60000;
    bool allow(int64_t nowMs);

private:
    std::optional<int64_t> last_;
};

// The item links of marquee, tip and chat texts: each link
// "<i>name,data</i>", data being the Base64 text of a chat item record,
// becomes the item's name in its show colour. The conversion stops at the
// first link that cannot be replaced (not two ","-pieces, or data that is no
// item record), or after kMaxRounds links: that link and everything after it
// stay as they came, and the text is reported (message 759 under the
// replacer's title, the whole text) and logged. A chat line is reported at
// most once a minute: a player who sends broken lines over and over would
// otherwise make every client that shows them send one report a line.
class LinkReplacer {
public:
    static constexpr int kMaxRounds = 200;
    // The HUD's notices: "*" stands for "+" (a field separator of the
    // notice command), reports "setTipstr while".
    LinkReplacer() = default;
    // A chat line of the world handler: "*" stays, reports "chat while".
    static LinkReplacer forChat();

    // The show colour of a chat item record (Base64); none when it does not decode.
    std::function<std::optional<uint32_t>(const std::string& data)> colourOf;
    std::function<void(const std::string& title, const std::string& text)> report;
    std::function<int64_t()> now;
    std::string title = "setTipstr while";
    std::string logTag = "setTipstr";
    bool starsArePlus = true;
    // Reports go out at most once a minute (a chat line) or every time.
    bool limitReports = false;

    // With escapeOutside the text around the links is escaped too (a
    // player's chat line); a server's own text keeps its markup and its
    // base-id links (digits after the comma), which are not records.
    std::string replace(std::string_view text, bool escapeOutside = false);
    // The default colour lookup: the show colour of the item the chat item
    // record decodes to; none when the data is no Base64 or under 82 bytes.
    static std::optional<uint32_t> itemColour(const std::string& data);

private:
    ReportLimiter limiter_;
};

} // namespace client::hud
