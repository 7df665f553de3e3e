// The NPC function routing: which function panel an NPC's talk opens.
#include <exception>
#include <functional>
#include <utility>

#include "component/VzUIManager.h"
#include "core/Game.h"
#include "core/StandInCalls.h"
#include "core/mydb_gamecfg.h"
#include "engine/BdfManager.h"
#include "creatures/MainPlayer.h"
#include "platform/Log.h"
#include "questMsg/npcdialog.h"
#include "ui/EquipRecoveryDialog.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/control.h"

namespace client {

namespace {

constexpr const char* kTag = "npcdialog";

// The NPC panels, each under its key, in the order the one-at-a-time step
// walks them.
const std::pair<const char*, const char*> kNpcDialogs[] = {
    {"npc", "npcdialog"},
    {"activeNpc", "activenpcNormalDialog"},
    {"randomStar", "randomStarDialog"},
    {"randomOver", "randomStarOver"},
    {"youlitask", "youlitaskdialog"},
    {"equipRecovery", "EquipRecoveryDialog"},
    {"transferman", "transfermanDialog"},
    {"expFb", "expFbDialog"},
    {"warehouse", "warehouseDialog"},
    {"mining", "miningDialog"},
    {"zhuansheng", "zhuanshengsdialog"},
    {"tongtianTar", "tongtianTarDialog"},
    {"weektask", "weektaskdialog"},
    {"lymg", "lymg_npcDialog"},
    {"jlsd", "jlsdDialog"},
};

const char* dialogOfKey(const std::string& key)
{
    for (const auto& [k, name] : kNpcDialogs)
        if (key == k) return name;
    return nullptr;
}

std::string globalText(const std::string& section, int index)
{
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

// Opens a function panel; a failure shows the alert and drops the cover.
bool guarded(const std::string& what, const std::function<void()>& open)
{
    try {
        open();
        return true;
    } catch (const std::exception& e) {
        platform::logError(kTag, "opening " + what + ": " + e.what());
    }
    alertdialogmanager::setAlertDialog(nullptr, globalText("system", 213));
    control::getme().setBGpanelVisible(false);
    return false;
}

} // namespace

std::string npcdialog::routeOf(int npcid, int questId)
{
    const BdfRow row = mydb_gamecfg::mydb_tasknpc_talk_lst(npcid);
    if (!row) return {};
    const MainPlayer* me = Game::hasMainPlayer() ? &Game::mainPlayer() : nullptr;
    const int64_t level = me ? me->m_nLevel : 0;
    const int64_t rebirth = me ? me->ZSlevel : 0;
    if (level < row.getInt("limitelvl") || rebirth < row.getInt("limiteZSlvl") || questId < row.getInt("limitetaskid"))
        return {};
    return row.getText("Uiname");
}

bool npcdialog::checknpcFun(int npcid, int QuestID)
{
    m_nNpcId = npcid;
    const bool routed = openfunNpcdialog(routeOf(npcid, QuestID));
    closeOtherNpcDialog();
    return routed;
}

bool npcdialog::openfunNpcdialog(const std::string& script)
{
    if (script.empty()) {
        // No function: the talk panel shows the talk.
        StandInCalls::note("npcdialog.show");
        m_curNpcDlgName = "npc";
        return false;
    }
    // The kind is the text before the first "_"; a text without one loses its last character.
    const size_t cut = script.find('_');
    const std::string kind = cut == std::string::npos ? script.substr(0, script.size() - 1) : script.substr(0, cut);
    if (control::instance && control::instance->autoRoadShown(0)) control::instance->StopautoRoad();
    if (Game::hasMainPlayer() && Game::mainPlayer().m_boAutoAttack) Game::mainPlayer().set_m_boAutoAttack(false);
    if (kind == "Equip") {
        guarded("EquipRecoveryDialog", [] {
            EquipRecoveryDialog& panel = EquipRecoveryDialog::getme();
            panel.changepanel(m_nNpcId);
            panel.setLuaMsg();
            bag::getme().EquipRecoverytoBag();
            panel.setVisible(true);
        });
        m_curNpcDlgName = "equipRecovery";
        return true;
    }
    // The other function panels belong to dialogs this client does not have yet.
    StandInCalls::note("npcdialog.route " + kind);
    return false;
}

void npcdialog::closeOtherNpcDialog()
{
    if (!dialogOfKey(m_curNpcDlgName)) return;
    for (const auto& [key, name] : kNpcDialogs) {
        if (m_curNpcDlgName == key) continue;
        if (auto d = VzUIManager::creategetmeDialog(name)) control::getme().ClosethisDialog(d.get());
    }
    const std::string& k = m_curNpcDlgName;
    if (k == "equipRecovery" || k == "transferman" || k == "expFb" || k == "warehouse") control::getme().setBGpanelVisible(true);
}

} // namespace client
