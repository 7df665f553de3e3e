#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the chat window, its rows and the HUD's ticker share: the channels,
// the histories, the markup of one line, the item links of the server's
// lines and the voice message text. None of it touches a widget, so the
// rules are tested (and measured) on their own.
namespace client::chat {

// Chat types (the btChatType byte of a chat line).
inline constexpr int ALL = 0, PRIVATE = 1, NEAR = 2, SYSTEM = 3, TEAM = 4, GUILD = 5, WORLD = 8, GM = 13,
                     CENTRE = 14;

// The five channel types and the all tab: tab index -> type.
inline constexpr std::array<int, 6> kTabType = {ALL, NEAR, WORLD, GUILD, TEAM, PRIVATE};
// The window list of each tab (layout ids).
inline constexpr std::array<int, 6> kTabList = {10, 16, 17, 18, 19, 46};
inline constexpr size_t kAllKept = 100, kChannelKept = 50;
inline constexpr int kAllRows = 60, kChannelRows = 20;

bool isChannel(int type);
// The history slot (and tab index) of a channel type; 0 for every other type.
int slotOf(int type);
// The chat type of a tab index; near for an index without a tab.
int typeOfTab(int tab);
// The channel colour of a type ("#ffcc00" for types without a channel).
const char* channelColour(int type);
// Whether a line of this type is forwarded to the HUD ticker.
bool reachesTicker(int type);

// A colour as label markup wants it: "#" and lower-case hexadecimal digits
// without leading zeros (0x00ff00 is "#ff00").
std::string markupColour(uint32_t rgb);

// {"text", "soundaddr" (Base64 of the address), "time" (milliseconds)}.
struct Voice {
    std::string text;
    std::string address; // decoded
    int64_t timeMs = 0;
    bool playable = false; // the address may be fetched and played
};

// One line as the chat keeps it. Its text is read once, where it enters the
// chat (`chatDialog::AddChat`), and never again: a voice message becomes
// `voice` with its words escaped, and its `msg` the whole message escaped
// (drawn when it cannot play). `msg` is markup in every record: a player's
// words were escaped where they came from the server, the server's own
// kinds (system, centre) keep theirs.
struct Record {
    int type = 0;
    std::string sender;
    std::string msg;
    std::string tager;
    std::optional<Voice> voice;
};
// The record of a line entering the chat: its voice message read and its
// words escaped.
Record entering(int type, const std::string& sender, const std::string& msg, const std::string& target);

// The six history slots: 0 keeps the newest 100 lines of every type, slots 1
// to 5 the newest 50 of their channel. A slot exists once its first line came.
class Histories {
public:
    void add(const Record& r);
    // Empties every slot; the slots stay.
    void clear();
    // Drops every slot.
    void drop();
    bool exists(int slot) const { return made_[size_t(slot)]; }
    const std::deque<Record>& slot(int slot) const { return slots_[size_t(slot)]; }

private:
    std::array<std::deque<Record>, 6> slots_;
    std::array<bool, 6> made_{};
};

// The pieces of one line's markup. `shown` is markup already (a player's words
// escaped by the world handler, a server line as sent); names are escaped here.
struct LineParts {
    int type = 0;
    std::string prefix;
    std::string sender;    // as shown
    std::string target;    // as shown
    std::string shown;
    bool own = false;      // the sender is the player
    std::string ownPrivateWord;      // "system" 87
    std::string receivedPrivateWord; // "system" 88
};
std::string lineMarkup(const LineParts& p);

// ---- item links

// A link "<i>name,data</i>": the shortest stretch from "<i>" to the next "</i>".
struct Link {
    size_t begin = 0, end = 0; // of the whole link
    std::string name, data;
};
std::vector<Link> findLinks(std::string_view text);

// The base-id links of a server's line rendered: each name in its base item's
// name colour, or in italics when the colour is 0 or the base id has no row
// (the base id is the data's leading digits, 0 when none). `firstBaseId`
// receives the first link's base id (0 without links).
std::string renderBaseIdLinks(std::string_view text, int* firstBaseId = nullptr);

// ---- voice message text

// A voice message text; none for any other text (shown unchanged).
std::optional<Voice> parseVoice(std::string_view text);
// Only http or https addresses of at most 512 bytes with no byte of 127 or more.
bool addressAccepted(std::string_view address);
// The bubble: 80 + 330 x time / 60000 px, within 80 to 410.
int bubbleWidth(int64_t timeMs);
// The bubble's length label: whole seconds, halves up, and a double quote.
std::string bubbleLabel(int64_t timeMs);

// The voice auto-play queues: near, world, guild and team, in that order.
class AutoPlay {
public:
    struct Flags {
        bool nearOn = false, worldOn = false, guildOn = false, teamOn = false;
    };
    // Queued when the type is one of the four channels and its flag is on.
    bool add(const std::string& address, int type, const Flags& flags);
    // One firing of the 1000 ms timer: the address to play, if any.
    std::optional<std::string> next(bool playing, const Flags& flags);
    size_t size(int type) const;

private:
    std::array<std::deque<std::string>, 4> queues_;
};

// The HUD ticker row's height for a laid-out text height: 28, 52 or 76.
float tickerRowHeight(float textHeight);

} // namespace client::chat
