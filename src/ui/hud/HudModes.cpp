/*
 * Works out what the HUD should show or do for map modes, swipes, PK modes, banners and font
 * sizes, and hands it back as values for the caller to apply. applyMapHud turns a row of flags
 * into a MapHudState, where a later flag may override an earlier one. Two parts reach outside:
 * sendPkModel sends a message, and PopupTimer books a timer with the platform runtime.
 */
#include "ui/hud/HudModes.h"
#include "platform/display/Utf8.h"

#include <algorithm>

#include "MsgDefines/stCretPkModelEnDecoder.h"
#include "platform/Runtime.h"

namespace client::hud {

MapHudState applyMapHud(const MapHudRow* row, bool isCopy, bool inGuild, float sw, float bossListWidth) {
    MapHudState s;
    if (!row && isCopy) {
        s.changed = false;
        s.isCopy = true;
        return s;
    }
    if (!row) {
        s.closeSidePanels = true;
        return s;
    }
    const MapHudRow& d = *row;
    s.exitPanel = d.flag(1);
    if (d.flag(1)) {
        s.isSGZC = d.name == "上古战场";
        for (const char* n : {"炎魔一层", "炎魔二层", "炎魔三层", "炎魔四层", "炎魔五层"}) s.isYMY = s.isYMY || d.name == n;
    }
    s.panel79 = d.flag(2);
    // Flags 3 and 4 put their panel on exactly one of the two lists, so a panel left from the
    // previous map is closed when its flag is off.
    if (d.flag(3)) {
        s.hidePlayerName = true;
        s.isDBQB = true;
        s.open.push_back("active_duobaoinfo");
    } else {
        s.close.push_back("active_duobaoinfo");
    }
    if (d.flag(4)) {
        s.hidePlayerName = true;
        s.isDBQB = true;
        s.open.push_back("active_zhengfenginfo");
    } else {
        s.close.push_back("active_zhengfenginfo");
    }
    if (d.flag(5)) s.open.push_back("active_jianianhuainfo");
    else s.close.push_back("active_jianianhuainfo");
    if (d.flag(6)) s.isMZRQ = true;
    if (d.flag(7)) s.isYZBQ = true;
    if (d.flag(6) || d.flag(7)) s.open.push_back("ActRankInfoDialog");
    if (d.flag(8)) {
        s.isCopy = true;
        s.open.push_back("FBInfoDialog");
    }
    s.topIcons = s.topIconsButton = d.flag(9);
    s.taskPanel = d.flag(10);
    s.hidePlayerGuild = d.flag(11);
    s.hidePlayerExploit = d.flag(12);
    s.hidePlayerHeadTop = d.flag(13);
    if (d.flag(14) || d.flag(15)) s.open.push_back("CanghaiDialog");
    if (d.flag(16)) s.open.push_back("jialanshendianPanel");
    s.allianceButton = d.flag(17) && inGuild;
    if (d.flag(18)) s.open.push_back("YanmoYu");
    if (d.flag(19)) s.open.push_back("KfyzFighting");
    s.panel79Width = s.allianceButton ? 174 : 86;
    // On a stage 1366 wide, the exit panel and alliance button give 1366 - 174 - 268 = 924; with
    // neither it is 1366 - 86 - 172 = 1108.
    s.panel79X = sw - s.panel79Width - (s.exitPanel ? 268 : 172);
    // Flag 20 has to come last: it replaces the panel's position and the top icon state set above,
    // while topIconsButton keeps flag 9.
    if (d.flag(20)) {
        s.bossList = true;
        s.bossListX = sw - (bossListWidth + 250);
        s.bossListY = 45;
        s.panel79X = 1237;
        s.panel79Y = 99;
        s.topIcons = false;
        s.open.push_back("weizhibossinfoDialog");
    }
    return s;
}

// Y grows downward, so 100 to 170 is +70 and picks a monster, while 100 to 40 is -60 and stays a
// tap.
AttackGesture attackGesture(float startY, float endY) {
    const float d = endY - startY;
    if (d >= kSwipe) return AttackGesture::NextMonster;
    if (d <= -kSwipe) return AttackGesture::NextPlayer;
    return AttackGesture::Tap;
}

bool isPkMode(int mode) { return std::find(kPkModes.begin(), kPkModes.end(), mode) != kPkModes.end(); }

void sendPkModel(int mode) {
    if (!isPkMode(mode)) return;
    stCretPkModelEnDecoder msg;
    msg.SetValue("btPkModel", mode);
    msg.send();
    msg.Clear();
}

void PopupTimer::arm(int64_t ms, std::function<void()> fire) {
    cancel();
    if (!platform::Runtime::installed()) return;
    id_ = platform::Runtime::get().timers().after(ms, [this, fire = std::move(fire)] {
        // Cleared before the callback, which may arm this timer again; clearing afterwards would
        // lose the new timer's id.
        id_ = 0;
        if (fire) fire();
    });
}

void PopupTimer::cancel() {
    if (id_ && platform::Runtime::installed()) platform::Runtime::get().timers().cancel(id_);
    id_ = 0;
}

// The result runs from 1 to frames_. A counter left at 11 by the longer banner becomes 12, which
// is past 8, and so wraps to 1.
int BannerFrames::tick() {
    if (++counter_ > frames_) counter_ = 1;
    return counter_;
}

std::string BannerFrames::picture(int frame) const {
    return std::string(frames_ == 14 ? "char_autoroad_" : "char_autoatt_") + std::to_string(frame);
}

// Between the limits each further character takes 2 off: 7 characters give 25 - 2 * 2 = 21.
int mapNameFontSize(std::string_view name) {
    const size_t chars = platform::Utf8::count(name);
    if (chars <= 5) return 25;
    if (chars >= 9) return 17;
    return int(25 - 2 * (chars - 5));
}

int PkModeState::bind(int mode, int current) {
    forced_ = true;
    prev_ = current;
    return mode;
}

// The forced mark is dropped here, so a second release returns none and cannot bring the old mode
// back over a later choice.
std::optional<int> PkModeState::unbind() {
    if (!forced_) return std::nullopt;
    forced_ = false;
    return prev_;
}

} // namespace client::hud
