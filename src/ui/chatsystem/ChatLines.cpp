/*
 * Turns chat messages into the records, histories and markup that a chat view can show. entering
 * makes a Record and recognises voice messages, which arrive as JSON; Histories stores it in a
 * common list and in its channel's list, both with a limit. lineMarkup and renderBaseIdLinks build
 * the HTML-like text, while bubbleWidth and bubbleLabel size and label a voice bubble. AutoPlay
 * queues voice addresses by channel and gives out one at a time. State is kept only in Histories
 * and AutoPlay.
 */
#include "ui/chatsystem/ChatLines.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/mydb_gamecfg.h"
#include "engine/Base64.h"
#include "ui/hud/HudText.h"

namespace client::chat {

namespace {

constexpr const char* kNameColour = "#00ccff";
constexpr const char* kTextColour = "#e0d4aa";
constexpr size_t kMaxAddress = 512;

// Inserts inner as it is, so a player's text must be escaped before it gets here.
std::string font(std::string_view colour, std::string_view inner)
{
    std::string s = "<font color='";
    s.append(colour).append("'>").append(inner).append("</font>");
    return s;
}

void keep(std::deque<Record>& d, const Record& r, size_t limit)
{
    // The new record goes in first and the oldest are then dropped: with a limit of 2, adding c to
    // a, b leaves b, c.
    d.push_back(r);
    while (d.size() > limit) d.pop_front();
}

} // namespace

bool isChannel(int type) { return type == NEAR || type == WORLD || type == GUILD || type == TEAM || type == PRIVATE; }

// The search starts at 1 because slot 0 is the list of everything; a type without a tab of its own
// gives 0.
int slotOf(int type)
{
    for (size_t i = 1; i < kTabType.size(); ++i)
        if (kTabType[i] == type) return int(i);
    return 0;
}

// A tab index out of range falls back to NEAR.
int typeOfTab(int tab) { return tab >= 0 && tab < int(kTabType.size()) ? kTabType[size_t(tab)] : NEAR; }

const char* channelColour(int type)
{
    switch (type) {
    case NEAR: return "#ffeebb";
    case WORLD: return "#ffcc00";
    case GUILD: return "#66ff33";
    case TEAM: return "#00ffcc";
    case PRIVATE: return "#cc33ff";
    default: return "#ffcc00";
    }
}

bool reachesTicker(int type) { return isChannel(type) || type == SYSTEM; }

std::string markupColour(uint32_t rgb) { return "#" + hud::colourHex(rgb); }

void Histories::add(const Record& r)
{
    made_[0] = true;
    keep(slots_[0], r, kAllKept);
    // Other types, such as SYSTEM, are kept in the common list only.
    if (!isChannel(r.type)) return;
    const size_t s = size_t(slotOf(r.type));
    made_[s] = true;
    keep(slots_[s], r, kChannelKept);
}

void Histories::clear()
{
    for (auto& s : slots_) s.clear();
}

// Unlike clear(), which empties the lists but leaves made_ alone, this also forgets which lists
// were ever used.
void Histories::drop()
{
    for (auto& s : slots_) s.clear();
    made_ = {};
}

// Escapes only the sender and the target. prefix, shown and the private words are inserted as
// markup, so the caller must have prepared them. A line without a sender gets one colour and no
// link.
std::string lineMarkup(const LineParts& p)
{
    const std::string c = channelColour(p.type);
    if (p.sender.empty()) return font(kTextColour, p.prefix + p.shown);
    const std::string sender = hud::escapeHtml(p.sender);
    const std::string target = hud::escapeHtml(p.target);
    const bool privateTo = p.type == PRIVATE && !p.target.empty();
    std::string s = font(c, p.prefix);
    // The link carries the sender even on the player's own private line, where the visible name is
    // the target. The bytes EF BC 9A below are a full-width colon in UTF-8.
    s += "<a href='event:username+" + sender + "'>";
    if (p.own && privateTo)
        s += font(c, p.ownPrivateWord) + font(kNameColour, target + "\xEF\xBC\x9A");
    else if (!p.own && privateTo)
        s += font(kNameColour, sender) + font(kTextColour, p.receivedPrivateWord);
    else
        s += font(kNameColour, sender + "\xEF\xBC\x9A");
    s += "</a>";
    return s + font(kTextColour, p.shown);
}

// In "a<i>Sword,12</i>" the link has begin 1, end 16, name "Sword" and data "12". Only the first
// comma splits, and without one the whole inner text is the name. An unclosed "<i>" ends the
// search, leaving it as ordinary text.
std::vector<Link> findLinks(std::string_view text)
{
    std::vector<Link> out;
    size_t at = 0;
    for (;;) {
        const size_t open = text.find("<i>", at);
        if (open == std::string_view::npos) break;
        const size_t close = text.find("</i>", open + 3);
        if (close == std::string_view::npos) break;
        const std::string_view inner = text.substr(open + 3, close - open - 3);
        const size_t comma = inner.find(',');
        Link l;
        l.begin = open;
        l.end = close + 4;
        l.name = std::string(inner.substr(0, comma));
        if (comma != std::string_view::npos) l.data = std::string(inner.substr(comma + 1));
        out.push_back(std::move(l));
        at = close + 4;
    }
    return out;
}

std::string renderBaseIdLinks(std::string_view text, int* firstBaseId)
{
    // Set first, so the caller reads 0 when there is no link or the first one has no number.
    if (firstBaseId) *firstBaseId = 0;
    const auto links = findLinks(text);
    if (links.empty()) return std::string(text);
    std::string out;
    size_t at = 0;
    for (size_t i = 0; i < links.size(); ++i) {
        const Link& l = links[i];
        int base = 0;
        for (char ch : l.data) {
            // Reads the leading digits only, so "12,5" gives 12. Stopping once base exceeds
            // 99999999 limits it to nine digits, which fit an int.
            if (ch < '0' || ch > '9' || base > 99999999) break;
            base = base * 10 + (ch - '0');
        }
        if (i == 0 && firstBaseId) *firstBaseId = base;
        out.append(text.substr(at, l.begin - at));
        const auto row = base != 0 ? mydb_gamecfg::mydb_item_base_map_get(base) : nullptr;
        const std::string name = hud::escapeHtml(l.name);
        // An item with a name colour is drawn in it; any other link keeps its italic tag but loses
        // the data part.
        if (row && row->namecolor != 0) out += font(markupColour(row->namecolor), name);
        else out += "<i>" + name + "</i>";
        at = l.end;
    }
    out.append(text.substr(at));
    return out;
}

bool addressAccepted(std::string_view a)
{
    if (a.size() > kMaxAddress) return false;
    for (unsigned char ch : a)
        if (ch >= 127) return false;
    auto starts = [&](std::string_view p) {
        if (a.size() < p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != p[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

std::optional<Voice> parseVoice(std::string_view text)
{
    if (text.empty() || text.front() != '{') return std::nullopt;
    // Parsing is told not to throw: malformed JSON gives a discarded value, and the message then
    // counts as ordinary text.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    // An empty string, a zero or a value of another type counts as missing, and one missing field
    // makes the whole message ordinary text.
    auto present = [&](const char* key) {
        auto it = j.find(key);
        if (it == j.end()) return false;
        if (it->is_string()) return !it->get_ref<const std::string&>().empty();
        if (it->is_number()) return it->get<double>() != 0;
        return false;
    };
    if (!present("text") || !present("soundaddr") || !present("time")) return std::nullopt;
    // A field may be a string or a number; a number is turned into its JSON text, so 1500 becomes
    // "1500".
    auto str = [&](const char* key) {
        const auto& v = j.at(key);
        return v.is_string() ? v.get<std::string>() : v.dump();
    };
    Voice v;
    v.text = str("text");
    v.address = Base64::decode(str("soundaddr"));
    const std::string t = str("time");
    int64_t ms = 0;
    for (char ch : t) {
        if (ch < '0' || ch > '9') break;
        // Digits after 10^12 is reached are ignored, which keeps ms below 10^13 and free of
        // overflow. Reading stops at the first other character: "2500.7" gives 2500 and "-5" gives
        // 0.
        if (ms < 1000000000000LL) ms = ms * 10 + (ch - '0');
    }
    v.timeMs = ms;
    // A refused address still yields a voice, only one marked as not playable.
    v.playable = addressAccepted(v.address);
    return v;
}

Record entering(int type, const std::string& sender, const std::string& msg, const std::string& target)
{
    // The voice is parsed from the raw text, before any escaping. A message that is not a voice
    // keeps its text unescaped.
    Record r{type, sender, msg, target, parseVoice(msg)};
    // A voice message is a player's, words and all: drawn as spoken, and a
    // message that cannot play is drawn as the plain text it is.
    if (r.voice) {
        r.voice->text = hud::escapeHtml(r.voice->text);
        r.msg = hud::escapeHtml(msg);
    }
    return r;
}

// Grows from 80 to 410 over the first minute: 30000 ms gives 80 + 165 = 245. Longer times stay at
// 410 and negative ones at 80.
int bubbleWidth(int64_t timeMs)
{
    const double extra = std::clamp(330.0 * double(timeMs) / 60000.0, 0.0, 330.0);
    return int(std::lround(80.0 + extra));
}

std::string bubbleLabel(int64_t timeMs)
{
    // Rounds to the nearest second, halves upwards: 1499 ms shows 1 and 1500 ms shows 2. Negative
    // times count as 0.
    const int64_t secs = (std::max<int64_t>(timeMs, 0) + 500) / 1000;
    return std::to_string(secs) + "\"";
}

// The queue numbers must match the order used in next() and size(). A channel switched off, or one
// without a queue such as PRIVATE, gives false and stores nothing.
bool AutoPlay::add(const std::string& address, int type, const Flags& f)
{
    int q = -1;
    if (type == NEAR && f.nearOn) q = 0;
    else if (type == WORLD && f.worldOn) q = 1;
    else if (type == GUILD && f.guildOn) q = 2;
    else if (type == TEAM && f.teamOn) q = 3;
    if (q < 0) return false;
    queues_[size_t(q)].push_back(address);
    return true;
}

std::optional<std::string> AutoPlay::next(bool playing, const Flags& f)
{
    if (playing) return std::nullopt;
    const bool on[4] = {f.nearOn, f.worldOn, f.guildOn, f.teamOn};
    // The order is also the priority: WORLD waits while NEAR has entries and is on. A channel
    // switched off keeps its queue and is served again once switched on.
    for (size_t i = 0; i < 4; ++i) {
        if (!on[i] || queues_[i].empty()) continue;
        std::string a = std::move(queues_[i].front());
        queues_[i].pop_front();
        return a;
    }
    return std::nullopt;
}

size_t AutoPlay::size(int type) const
{
    switch (type) {
    case NEAR: return queues_[0].size();
    case WORLD: return queues_[1].size();
    case GUILD: return queues_[2].size();
    case TEAM: return queues_[3].size();
    default: return 0;
    }
}

// Gives one of three heights, 24 apart: 28 stays 28, 29 to 75 give 52, and 76 or more gives 76.
float tickerRowHeight(float h)
{
    if (h <= 28) return 28;
    if (h < 76) return 52;
    return 76;
}

} // namespace client::chat
