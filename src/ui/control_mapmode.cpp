// The HUD's map modes: the map HUD mode of the map UI table (panels, the map
// view's name flags, the event flags, the map side panels), the event-map
// exit, the dungeon information of code 1; and the chat area: the ticker's
// size switch and the hold-to-record voice buttons.
#include <algorithm>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzPanel.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/BdfManager.h"
#include "engine/Sprintf.h"
#include "engine/StageEngine.h"
#include "platform/Log.h"
#include "platform/display/TouchEvent.h"
#include "sdk/yaya/yayasdk.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

// The side panels opened a second after the map mode (treasure, contest,
// carnival), each on its own stage timer slot from kDelayedPanelTimer on.
constexpr int kDelayedPanels = 3;

constexpr const char* kBossList = "weizhibossinfoDialog";

int64_t fieldNumber(const std::vector<std::string>& f, size_t i)
{
    if (i >= f.size()) return 0;
    int64_t v = 0;
    bool any = false;
    for (char c : f[i]) {
        if (c < '0' || c > '9') break;
        any = true;
        v = std::min<int64_t>(v * 10 + (c - '0'), 1'000'000'000'000LL);
    }
    return any ? v : 0;
}

int currentMapId() { return gamemap::ins ? gamemap::ins->mapId() : 0; }

std::string globalString(std::string_view section, int index)
{
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

} // namespace

// ---------------------------------------------------------------- map HUD mode

std::optional<hud::MapHudRow> control::mapHudRow(int64_t mapId)
{
    const BdfRow r = mydb_gamecfg::mydb_getmapui_config_get(mapId);
    if (!r) return std::nullopt;
    hud::MapHudRow row;
    row.mapId = int(mapId);
    row.name = r.getText("name");
    for (int n = 1; n <= 20; ++n) row.flags[size_t(n - 1)] = r.get("param" + std::to_string(n)).equalsNumber(1);
    return row;
}

const control::SidePanel* control::sidePanel(const std::string& name) const
{
    auto it = sidePanels_.find(name);
    return it == sidePanels_.end() ? nullptr : &it->second;
}

void control::showSidePanel(const std::string& name)
{
    SidePanel& record = sidePanels_[name];
    record.shown = true;
    // The panel's own dialog, by its name, when this client has it.
    try {
        if (auto d = hud::makeDialog(name)) {
            d->setVisible(true);
            record.width = d->width();
        }
    } catch (const std::exception& e) {
        platform::logError(kTag, "opening " + name + ": " + e.what());
        alertdialogmanager::setAlertDialog(nullptr, globalString("system", 213));
    }
}

void control::closeSidePanel(const std::string& name)
{
    sidePanels_.erase(name);
    hud::closeDialog(name);
}

bool control::sidePanelOpen(const std::string& name) const
{
    // Whoever built it: the map's mode, the server's rankings ("guildwar"),
    // or the dialog that entered the dungeon.
    return sidePanel(name) || hud::liveDialog(name);
}

void control::closeActiveWicket()
{
    for (const char* name : {"active_duobaoinfo", "active_zhengfenginfo", "active_jianianhuainfo", "FBInfoDialog",
                             "ActRankInfoDialog", "CanghaiDialog", "KfyzFighting", kBossList})
        if (sidePanelOpen(name)) closeSidePanel(name);
}

void control::sethidetask() { panel(21)->setVisible(false); }

void control::special_mapUI_Fun(const hud::MapHudRow* row)
{
    std::optional<hud::MapHudRow> own;
    if (!row) {
        own = mapHudRow(currentMapId());
        if (own) row = &*own;
    }
    const bool inGuild = Game::hasMainPlayer() && Game::mainPlayer().m_nGuildID > 0;
    const float sw = float(Brov_Main::StageWidth);
    const SidePanel* bossList = sidePanel(kBossList);
    const hud::MapHudState s = hud::applyMapHud(row, isCopy, inGuild, sw, bossList ? bossList->width : SidePanel{}.width);
    ++mapHudApplied;
    mapHudMapId = row ? row->mapId : currentMapId();
    if (!s.changed) return;
    // A mode applied later decides the side panels anew: what an earlier one
    // was still to open a second after it (the activity map left within that
    // second by a panel's back button) is not opened on the next map.
    for (int i = 0; i < kDelayedPanels; ++i) stopTimer(kDelayedPanelTimer + i);

    panel(21)->setVisible(s.taskPanel);
    auto info = panel(79);
    info->setVisible(s.panel79);
    info->setY(s.panel79Y);
    panel(155)->setVisible(s.topIcons);
    button(156)->setVisible(s.topIconsButton);
    panel(233)->setVisible(s.exitPanel);
    if (gamemap::ins) {
        gamemap::ins->HidePlayerName = s.hidePlayerName;
        gamemap::ins->hidePlayerExploit = s.hidePlayerExploit;
        gamemap::ins->hidePlayerGuild = s.hidePlayerGuild;
        gamemap::ins->hidePlayerHeadTop = s.hidePlayerHeadTop;
    }
    isDBQB = s.isDBQB;
    isCopy = s.isCopy;
    isYZBQ = s.isYZBQ;
    isMZRQ = s.isMZRQ;
    isSGZC = s.isSGZC;
    isYMY = s.isYMY;
    if (s.closeSidePanels) {
        closeActiveWicket();
        return;
    }

    for (const std::string& name : s.close)
        if (sidePanelOpen(name)) closeSidePanel(name);
    int delayed = 0;
    for (const std::string& name : s.open) {
        // The event panels open a second later (without looking at the map again).
        const bool later = name == "active_duobaoinfo" || name == "active_zhengfenginfo" || name == "active_jianianhuainfo";
        if (!later) {
            showSidePanel(name);
            if (name == "FBInfoDialog") hud::callDialog("FBInfoDialog.setType", {"0"});
            continue;
        }
        auto open = [name](control& hud) {
            hud.showSidePanel(name);
            if (name == "active_jianianhuainfo")
                LuaScript::sendLuaPack("yuanbaojianianhua_time", "active_jianianhuainfo`1");
        };
        if (!every(kDelayedPanelTimer + delayed++, 1000, open, 1)) open(*this);
    }

    auto alliance = button(437);
    alliance->setVisible(s.allianceButton);
    if (!row->flag(17)) panel(438)->setVisible(false);
    info->setWidth(s.panel79Width);
    info->setX(s.panel79X);
    if (s.bossList) {
        showSidePanel(kBossList);
        SidePanel& list = sidePanels_[kBossList];
        list.x = sw - (list.width + 250);
        list.y = s.bossListY;
        if (auto d = hud::liveDialog(kBossList)) d->setPosition(list.x, list.y);
        info->setPosition(s.panel79X, s.panel79Y);
    }
}

// ---------------------------------------------------------------- event-map exit and dungeons

void control::cancelyzbq()
{
    if (isYZBQ) LuaScript::sendLuaPack("wulingmenzhu_likai");
    if (isMZRQ) LuaScript::sendLuaPack("mozuruqin_exit");
    if (isSGZC) LuaScript::sendLuaPack("KuaFuWar_Left");
    if (isYMY) LuaScript::sendLuaPack("YanMoYuleave");
}

void control::dungeonEntered(const std::vector<std::string>& f)
{
    onBack();
    if (auto dungeon = mapHudRow(0)) special_mapUI_Fun(&*dungeon);
    // Whoever built the dungeon panel: this mode, or the dialog that entered the dungeon.
    if (sidePanelOpen("FBInfoDialog")) {
        const int64_t all = fieldNumber(f, 4), killed = fieldNumber(f, 3);
        hud::callDialog("FBInfoDialog.setInfo",
                        {std::to_string(fieldNumber(f, 2)), sprintf("(%s/%s)", std::to_string(all - killed), std::to_string(all))});
        if (f.size() > 5) hud::callDialog("FBInfoDialog.setAwards", {f[5], "xml"});
    }
    static const std::pair<const char*, int> kinds[] = {{"rcfb", 1},  {"jyfb1", 31}, {"jyfb2", 35}, {"syfb", 32},
                                                        {"qhfb", 34}, {"cxfb", 33},  {"wjcy", 2}};
    const std::string kind = f.size() > 1 ? f[1] : std::string();
    for (const auto& [name, type] : kinds)
        if (kind == name) Cur_CopyType = type;
}

// ---------------------------------------------------------------- chat area

void control::changeChatsize(bool tall)
{
    auto area = panel(274);
    auto box = std::dynamic_pointer_cast<VzListBox>(getComponent(411));
    const float sh = float(Brov_Main::StageHeight);
    const int last = voice_ ? voice_->lastButton() : 408;
    if (tall) {
        button(408)->setPosition(1, 37);
        button(409)->setPosition(1, 111);
        button(410)->setPosition(1, 185);
        if (box) box->setSize(362, 257);
        if (area->y() != sh - area->height() + 3) area->moveTo(0, sh - area->height() + 3);
        button(407)->setBgImage("main_chat_arrowdown", "1");
    } else {
        if (box) box->setSize(362, 108);
        for (int id : {408, 409, 410}) button(id)->setPosition(1, id == last ? 37 : 111);
        if (area->y() != sh - 110) area->moveTo(0, sh - 110);
        button(407)->setBgImage("main_chat_arrowup", "1");
    }
    if (box) {
        box->refreshview();
        box->ScrollToEnd();
    }
}

void control::ondeformation()
{
    m_bDefor = !m_bDefor;
    changeChatsize(m_bDefor);
}

void control::onVoiceTouch(int id, platform::TouchEvent& e)
{
    if (!voice_) return;
    auto b = button(id);
    for (const auto& t : e.getTouches(b.get())) {
        switch (t.phase) {
        case platform::TouchPhase::Hover: voice_->hover(); break;
        case platform::TouchPhase::Began: {
            hud::VoiceRecording::Player p;
            if (Game::hasMainPlayer()) {
                const MainPlayer& me = Game::mainPlayer();
                p.inGuild = me.m_nGuildID != 0;
                p.inTeam = me.m_nGroupID != 0;
                p.level = me.m_nLevel;
            }
            const bool was = voice_->recording();
            voice_->began(id, p);
            if (!was && voice_->recording()) {
                // One tick a second, 59 of them: the label counts 60 ... 1 and
                // then stays; only the release ends the recording.
                every(kVoiceTimer, 1000, &control::voiceTick, hud::VoiceRecording::kSeconds - 1);
            }
            break;
        }
        case platform::TouchPhase::Ended:
            // Wherever the finger is let go: the recording never sticks.
            voice_->released();
            break;
        default: break;
        }
    }
}

void control::voiceTick()
{
    if (voice_) voice_->tick();
}

} // namespace client
