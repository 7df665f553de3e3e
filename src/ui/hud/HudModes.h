#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace client::hud {

// A map HUD mode row: the map's name and flags 1 to 20 (flag N at N - 1).
struct MapHudRow {
    int mapId = -1;
    std::string name;
    std::array<bool, 20> flags{};
    bool flag(int n) const { return n >= 1 && n <= 20 && flags[size_t(n - 1)]; }
};

// What applying a row (or none) leaves on the HUD.
struct MapHudState {
    bool changed = true; // false: a dungeon without a row keeps its HUD
    bool taskPanel = true;
    bool panel79 = false;
    float panel79X = 0, panel79Y = 0, panel79Width = 86;
    bool topIcons = true, topIconsButton = true;
    bool exitPanel = false;
    bool hidePlayerName = false, hidePlayerExploit = false, hidePlayerGuild = false, hidePlayerHeadTop = false;
    bool isDBQB = false, isCopy = false, isYZBQ = false, isMZRQ = false, isSGZC = false, isYMY = false;
    bool allianceButton = false;
    bool bossList = false;
    float bossListX = 0, bossListY = 45;
    bool closeSidePanels = false;
    // The map side panels to make visible, and those to close when they exist.
    std::vector<std::string> open, close;
};

// `special_mapUI_Fun` as a computation: the row (none for a map without
// one), whether the player is in a dungeon now, in a guild, and the stage width.
MapHudState applyMapHud(const MapHudRow* row, bool isCopy, bool inGuild, float stageWidth, float bossListWidth = 0);

// The attack button: a swipe of 63 units or more down picks the next monster,
// up the next player; anything shorter is a tap.
enum class AttackGesture { Tap, NextMonster, NextPlayer };
AttackGesture attackGesture(float startY, float endY);
constexpr float kSwipe = 63;

// The PK modes of the choice buttons 164 to 168.
constexpr std::array<int, 5> kPkModes = {0, 1, 2, 3, 6};
bool isPkMode(int mode);
// Sends the mode the player chose (message 679).
void sendPkModel(int mode);

// A popup's close timer: arming it cancels the earlier one, so an earlier
// popup's timer never closes a later popup.
class PopupTimer {
public:
    ~PopupTimer() { cancel(); }
    void arm(int64_t ms, std::function<void()> fire);
    void cancel();
    bool armed() const { return id_ != 0; }

private:
    uint64_t id_ = 0;
};

// The auto-walk (14 frames) and auto-attack (8 frames) banners share one
// frame counter, which a new banner does not reset: it wraps past the
// banner's own frame count.
class BannerFrames {
public:
    void start(int kind) { frames_ = kind == 0 ? 14 : 8; }
    // The next frame to show (one per 100 ms tick).
    int tick();
    // The picture name of a frame.
    std::string picture(int frame) const;
    int counter() const { return counter_; }

private:
    int frames_ = 14, counter_ = 0;
};

// The map name label's font size by the name's length in characters.
int mapNameFontSize(std::string_view name);

// The PK-mode button's forced mode: while forced, taps do nothing; the
// release selects the mode from before.
class PkModeState {
public:
    // The mode to select now.
    int bind(int mode, int current);
    // The mode to select, none when nothing was forced.
    std::optional<int> unbind();
    bool forced() const { return forced_; }

private:
    bool forced_ = false;
    int prev_ = 0;
};

} // namespace client::hud
