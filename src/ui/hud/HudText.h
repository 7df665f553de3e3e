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

// A colour as six lower-case hexadecimal digits, zero-padded (0x00BDFF gives "00bdff").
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

// The item links of marquee and tip texts: every "*" becomes "+", then each
// link "<i>name,data</i>" becomes the item's name in its show colour. Links
// are replaced by position, so a link that cannot be replaced (not two
// ","-pieces, or data that gives no colour) stays as it is and the next one
// is tried. Such a text is reported (title "setTipstr while", message 759)
// and logged at most once a minute, trimmed.
class LinkReplacer {
public:
    static constexpr int kMaxRounds = 200;
    // The show colour of a chat item record (Base64); none when it does not decode.
    std::function<std::optional<uint32_t>(const std::string& data)> colourOf;
    std::function<void(const std::string& title, const std::string& text)> report;
    std::function<int64_t()> now;

    // With escapeOutside the text around the links is escaped too (a
    // player's chat line); a server's own text keeps its markup.
    std::string replace(std::string_view text, bool escapeOutside = false);
    // The default colour lookup: the record decoded as an item.
    static std::optional<uint32_t> itemColour(const std::string& data);

private:
    ReportLimiter limiter_;
};

// A player's banner chat line as marquee data: its links replaced, the rest
// escaped, zone tags removed. It never passes through a script command, so
// backticks and "+" stay text and no word in it changes the connection.
std::string bannerMarqueeText(LinkReplacer& links, std::string_view chat);

} // namespace client::hud
