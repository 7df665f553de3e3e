// The NPC function routing: which panel an NPC's talk opens, the ring, travel
// and weekly steps, and the rule that one NPC side panel is open at a time.
#include <exception>
#include <functional>
#include <stdexcept>

#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/BaseCreature.h"
#include "creatures/MainPlayer.h"
#include "engine/BdfManager.h"
#include "platform/Log.h"
#include "questMsg/npcdialog.h"
#include "ui/DialogBits.h"
#include "ui/EquipRecoveryDialog.h"
#include "ui/FeatureStandIn.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/lua/LuaScript.h"

namespace client {

// The position in this list ties each key to VzDialog::NPC_DIALOG, so adding, dropping or moving
// an entry needs the same change there: "transferman" at index 6 stands for NPC_DIALOG[6]. The
// length is fixed at 15, and a missing initializer would leave a null pointer that dialogOfKey
// would compare with a string.
const char* const npcdialog::kNpcDialogKeys[15] = {
    "npc",  "activeNpc",  "randomStar",  "randomOver", "youlitask", "equipRecovery", "transferman", "expFb",
    "warehouse", "mining", "zhuansheng", "tongtianTar", "weektask", "lymg", "jlsd"};

namespace {

constexpr const char* kTag = "npcdialog";

// Null as long as the game has no main player, so callers test the pointer; routeOf then counts
// level and rebirth as 0.
MainPlayer* player() { return Game::hasMainPlayer() ? &Game::mainPlayer() : nullptr; }

void alertCannotOpen() { alertdialogmanager::setAlertDialog(nullptr, bits::text("system", 213)); }

// Opens a feature panel; a failure shows the alert and, unless keepCover,
// drops the modal cover. False on failure.
bool guarded(const std::string& what, const std::function<void()>& open, bool keepCover = false)
{
    try {
        open();
        return true;
    } catch (const std::exception& e) {
        platform::logError(kTag, "opening " + what + ": " + e.what());
    }
    alertCannotOpen();
    // The opening steps may have raised the cover before a later one threw, as in the canghai
    // branch, where the request is sent after cover().
    if (!keepCover && control::instance) control::instance->setBGpanelVisible(false);
    return false;
}

// Turns a false from openByName into an exception, so guarded() has one failure path and the steps
// written after show() in the same lambda are skipped.
void show(const std::string& name)
{
    if (!npcdialog::openByName(name)) throw std::runtime_error(name + " cannot be shown");
}

void cover() { control::getme().setBGpanelVisible(true); }

// Empty without a placement row, rather than markup around an empty name, so that storeNpc can
// tell the two cases apart.
std::string npcNameMarkup(int npcid)
{
    const auto* row = mydb_gamecfg::mydb_npcgen_tbl_map_byid.find(HashKey(int64_t(npcid)));
    if (!row || !*row) return {};
    return "<font size='26' color='#66cb01'>" + (*row)->npcname + "</font>";
}

// Stores the NPC a repeatable quest's panel belongs to; an NPC without a
// placement row stores no name.
void storeNpc(control::TaskInfo& info, int npcid)
{
    const std::string name = npcNameMarkup(npcid);
    if (!name.empty()) info["npcName"] = name;
    info["npcId"] = std::to_string(npcid);
}

// A missing key counts as 0, so two missing counters satisfy the "circle >= totalcircle" test in
// openyoulitask.
int infoInt(const control::TaskInfo& info, const char* key)
{
    auto it = info.find(key);
    return it == info.end() ? 0 : bits::leadingInt(it->second);
}

std::string infoText(const control::TaskInfo& info, const char* key)
{
    auto it = info.find(key);
    return it == info.end() ? std::string() : it->second;
}

} // namespace

bool npcdialog::openByName(const std::string& name) { return hud::openDialog(name); }

bool npcdialog::openGuarded(const std::string& name)
{
    return guarded(name, [&name] { show(name); });
}

// The returned pointer belongs to the string in VzDialog::NPC_DIALOG and lives no longer than its
// contents. Null marks an unknown key, which closeOtherNpcDialog uses as its test.
const char* npcdialog::dialogOfKey(const std::string& key)
{
    for (size_t i = 0; i < std::size(kNpcDialogKeys); ++i)
        if (key == kNpcDialogKeys[i]) return VzDialog::NPC_DIALOG[i].c_str();
    return nullptr;
}

std::string npcdialog::routeOf(int npcid, int questId)
{
    const BdfRow row = mydb_gamecfg::mydb_tasknpc_talk_lst(npcid);
    if (!row) return {};
    const MainPlayer* me = player();
    const int64_t level = me ? me->m_nLevel : 0;
    const int64_t rebirth = me ? me->ZSlevel : 0;
    // The limits are inclusive and one miss is enough to refuse: with limitelvl 60 and
    // limitetaskid 700, a level 60 player on quest 700 passes, while quest 699 gives "".
    if (level < row.getInt("limitelvl") || rebirth < row.getInt("limiteZSlvl") || questId < row.getInt("limitetaskid"))
        return {};
    return row.getText("Uiname");
}

bool npcdialog::checknpcFun(int npcid, int QuestID)
{
    // Holds a reference for the whole call, so the panel outlives whatever the opening and closing
    // below does to its other owners.
    auto keep = std::static_pointer_cast<npcdialog>(sharedFromThis());
    const std::string route = routeOf(npcid, QuestID);
    if (!route.empty()) {
        openfunNpcdialog(route);
    } else if (is_LuaAddTalk && !m_ismaintaskstartfinish) {
        // Build, fill, show, in this order: the texts are in place before the panel appears.
        guarded("activenpcNormalDialog", [this] {
            hud::makeDialog("activenpcNormalDialog");
            hud::callDialog("activenpcNormalDialog.setLuaUIinfo",
                            {talk_obj.des1, talk_obj.des2, talk_obj.des3, talk_obj.luastr});
            show("activenpcNormalDialog");
        });
        // Set even when the opening failed, so closeOtherNpcDialog still has a known key and
        // closes the rest.
        m_curNpcDlgName = "activeNpc";
    } else {
        plainPageSet();
        setVisible(true);
        m_curNpcDlgName = "npc";
        if (control::instance) {
            const questpanel& q = control::instance->m_cQuestPanel;
            if (q.MainquestID > 0 && q.MainquestStatus == 2) control::instance->AutoTask_npccheck = true;
        }
    }
    // Comes last because it spares the panel named by m_curNpcDlgName, which the branches above
    // may just have changed.
    closeOtherNpcDialog();
    // Tells only that there was a route text: it is true as well when the route's panel failed to
    // open or its kind is unknown.
    return !route.empty();
}

// The panel gets its NPC id before it is shown. The lambda captures nothing because m_nNpcId is
// static.
bool npcdialog::openRecycling()
{
    return guarded("EquipRecoveryDialog", [] {
        EquipRecoveryDialog& panel = EquipRecoveryDialog::getme();
        panel.changepanel(m_nNpcId);
        panel.setLuaMsg();
        bag::getme().EquipRecoverytoBag();
        panel.setVisible(true);
    });
}

void npcdialog::openfunNpcdialog(const std::string& script)
{
    if (script.empty()) return;
    // The kind is the text before the first "_"; a text without one loses its last character.
    const size_t cut = script.find('_');
    // "npc_wzad" gives kind "npc" and argument "wzad"; only the first "_" cuts, so "npc_a_b" gives
    // "a_b". The check for an empty script above keeps size() - 1 from wrapping around.
    const std::string kind = cut == std::string::npos ? script.substr(0, script.size() - 1) : script.substr(0, cut);
    const std::string arg = cut == std::string::npos ? script : script.substr(cut + 1);
    // Walking and auto attack end before the kind is looked at, so a route that opens nothing ends
    // them too.
    if (control::instance && control::instance->autoRoadShown(0)) control::instance->StopautoRoad();
    if (MainPlayer* me = player(); me && me->m_boAutoAttack) me->set_m_boAutoAttack(false);

    if (kind == "npc") {
        // Any other argument shows the panel with its page left as it is.
        if (arg == "wzad") showPage(27);
        else if (arg == "mysd") showPage(26);
        setVisible(true);
        m_curNpcDlgName = "npc";
    } else if (kind == "active") {
        guarded("activenpcNormalDialog", [&] {
            hud::makeDialog("activenpcNormalDialog");
            hud::callDialog("activenpcNormalDialog.setUIinfo", {arg});
            show("activenpcNormalDialog");
        });
        m_curNpcDlgName = "activeNpc";
    } else if (kind == "random") {
        plainPageSet();
        // The ring's NPC is stored before openrandomStar decides, so it is recorded even when the
        // plain page is the outcome; travel and weekly store theirs only once their own panel is
        // due.
        if (control::instance) storeNpc(control::instance->cur_HuanTaskInfo, m_nNpcId);
        openrandomStar();
    } else if (kind == "youli") {
        plainPageSet();
        openyoulitask();
    } else if (kind == "week") {
        plainPageSet();
        openweektask();
    } else if (kind == "Equip") {
        plainPageSet();
        openRecycling();
        m_curNpcDlgName = "equipRecovery";
    } else if (kind == "transform") {
        guarded("transfermanDialog", [] {
            if (auto d = hud::makeDialog("transfermanDialog")) {
                // Centres the dialog: 400 wide on a stage of 1000 it gets x = 300.
                d->setPosition((float(Brov_Main::StageWidth) - d->width()) / 2,
                               (float(Brov_Main::StageHeight) - d->height()) / 2);
                d->setVisible(true);
            } else {
                show("transfermanDialog");
            }
            hud::callDialog("transfermanDialog.setpayofmoneyTransferman", {"0"});
        });
        m_curNpcDlgName = "transferman";
    } else if (kind == "exp") {
        // The cover goes up only after guarded() reports success.
        if (guarded("expFbDialog", [] { show("expFbDialog"); })) cover();
        m_curNpcDlgName = "expFb";
    } else if (kind == "lymg") {
        guarded("lymg_npcDialog", [] { show("lymg_npcDialog"); });
        m_curNpcDlgName = "lymg";
    } else if (kind == "jlsd") {
        guarded("jlsdDialog", [] {
            show("jlsdDialog");
            LuaScript::sendLuaPack("JiaLanshengdian_Duihuan", "jlsdDialog`4,0");
        });
        m_curNpcDlgName = "jlsd";
    } else if (kind == "bag") {
        guarded("warehouseDialog", [] {
            // The bag's warehouse step runs first; if it throws, the warehouse panel is not shown.
            bag::getme().openWarehouse();
            show("warehouseDialog");
            cover();
        });
        m_curNpcDlgName = "warehouse";
    } else if (kind == "mining") {
        guarded("miningDialog", [] {
            LuaScript::sendLuaPack("wakuangnumget", "miningDialog`1");
            show("miningDialog");
        });
        m_curNpcDlgName = "mining";
    } else if (kind == "zhuansheng") {
        guarded("zhuanshengsdialog", [] {
            hud::makeDialog("zhuanshengsdialog");
            hud::callDialog("zhuanshengsdialog.setuiinfo", {"87"});
            show("zhuanshengsdialog");
        });
        m_curNpcDlgName = "zhuansheng";
    } else if (kind == "tongtianta") {
        guarded("tongtianTarDialog", [] {
            show("tongtianTarDialog");
            hud::callDialog("tongtianTarDialog.setshow", {"0", "0"});
        });
        // The route kind "tongtianta" and the panel key "tongtianTar" are spelled differently;
        // closeOtherNpcDialog knows only the key.
        m_curNpcDlgName = "tongtianTar";
    } else if (kind == "YunMerchantDialog") {
        guarded("YunMerchantDialog", [] {
            show("YunMerchantDialog");
            cover();
            LuaScript::sendLuaPack("JieRishengmishangrenChange", "YunMerchantDialog`0,0,0");
        });
    } else if (kind == "kfyzFlag") {
        guarded("kfyzFlag", [] {
            // Without an attack target there is no flag to take: the alert.
            // A target that is no NPC leaves the bar's NPC as it was.
            MainPlayer* me = player();
            auto target = me ? me->m_pHitTarget.lock() : nullptr;
            if (!target) throw std::runtime_error("no attack target");
            if (target->isNPC()) hud::callDialog("kfyzFlag.setNpc", {target->szTmpID()});
            // A flag bar that is already live is not built or started again; at most its NPC
            // changes.
            if (!hud::liveDialog("kfyzFlag")) {
                hud::makeDialog("kfyzFlag");
                hud::callDialog("kfyzFlag.start", {});
            }
        });
    } else if (kind == "canghai") {
        guarded("SeafantasyDialog", [] {
            show("SeafantasyDialog");
            cover();
            LuaScript::sendLuaPack("CangHaiHuanJingEnter", "SeafantasyDialog`7,0");
        });
    } else if (kind == "yanmoyu") {
        // The closing argument, true, keeps the modal cover as it is when the opening fails,
        // unlike the branches above.
        guarded("ymyNpc", [] {
            show("ymyNpc");
            LuaScript::sendLuaPack("YanMoYuSystem_Enter", "ymyNpc`1,1");
        }, true);
    } else {
        platform::logInfo(kTag, "route kind " + kind + " opens nothing");
    }
}

void npcdialog::openrandomStar()
{
    auto keep = std::static_pointer_cast<npcdialog>(sharedFromThis());
    // A copy, so the dialog calls below cannot change the values in mid-decision; without a HUD it
    // is an empty map.
    const control::TaskInfo info = control::instance ? control::instance->cur_HuanTaskInfo : control::TaskInfo{};
    const int status = control::instance ? control::instance->cur_HuanTaskStatus : 0;
    // The counters are compared as texts. "10" of "10" with status 3 means the rings are done and
    // gives the plain page; the same counters with status 1 still open the ring panel.
    if (infoText(info, "circle") == infoText(info, "totalcircle") && status != 1 && status != 2) {
        setVisible(true);
        m_curNpcDlgName = "npc";
    } else if (status == 2) {
        openByName("randomStarOver");
        hud::callDialog("randomStarOver.setinfo", {});
        m_curNpcDlgName = "randomOver";
    } else {
        openByName("randomStarDialog");
        if (status == 1 || status == -3) {
            hud::callDialog("randomStarDialog.showContinue", {});
            hud::callDialog("randomStarDialog.setTaskInfo", {infoText(info, "rtaskinfo")});
        }
        LuaScript::sendLuaPack("huanrenwu_dakaimianban");
        LuaScript::sendLuaPack("huanrenwu_huoquhuanshu", "control`4");
        m_curNpcDlgName = "randomStar";
    }
}

void npcdialog::openyoulitask()
{
    auto keep = std::static_pointer_cast<npcdialog>(sharedFromThis());
    const int status = control::instance ? control::instance->cur_YLTaskStatus : 0;
    const control::TaskInfo info = control::instance ? control::instance->cur_YLTaskInfo : control::TaskInfo{};
    // Compared as numbers and with >=, unlike the ring: 12 of 10 also counts as done. A running
    // (1) or completed (2) trip goes on to the travel panel whatever the counters say.
    if (infoInt(info, "circle") >= infoInt(info, "totalcircle") && status != 1 && status != 2) {
        setVisible(true);
        m_curNpcDlgName = "npc";
        return;
    }
    // Writes into the HUD's own map; the copy taken above does not change.
    if (control::instance) storeNpc(control::instance->cur_YLTaskInfo, m_nNpcId);
    openByName("youlitaskdialog");
    LuaScript::sendLuaPack("youliquest_dakaimianban");
    LuaScript::sendLuaPack("youliquest_huoquhuanshu", "control`30");
    m_curNpcDlgName = "youlitask";
}

void npcdialog::openweektask()
{
    auto keep = std::static_pointer_cast<npcdialog>(sharedFromThis());
    const int status = control::instance ? control::instance->cur_WEEKTaskStatus : 0;
    // Only a completed week (2) reaches the weekly panel. Without a HUD the status counts as 0 and
    // the plain page is shown.
    if (status != 2) {
        setVisible(true);
        m_curNpcDlgName = "npc";
        return;
    }
    if (control::instance) storeNpc(control::instance->cur_WEEKTaskInfo, m_nNpcId);
    openByName("weektaskdialog");
    LuaScript::sendLuaPack("weekquest_huoquhuanshu", "control`39");
    m_curNpcDlgName = "weektask";
}

void npcdialog::closeOtherNpcDialog()
{
    // With an empty or unknown key there is no panel to spare, so nothing is closed.
    if (!dialogOfKey(m_curNpcDlgName)) return;
    // Key 0 is this panel itself, so the loop may close it while its own method is still running.
    auto keep = std::static_pointer_cast<npcdialog>(sharedFromThis());
    for (size_t i = 0; i < std::size(kNpcDialogKeys); ++i) {
        if (m_curNpcDlgName == kNpcDialogKeys[i]) continue;
        // Asks for the live dialog only, so that no panel is built just to be closed; d holds it
        // while it closes.
        if (auto d = hud::liveDialog(VzDialog::NPC_DIALOG[i])) control::getme().ClosethisDialog(d.get());
    }
    const std::string& k = m_curNpcDlgName;
    // Runs after the loop, so whatever the closings did to the cover, it is up behind these four
    // panels.
    if (k == "equipRecovery" || k == "transferman" || k == "expFb" || k == "warehouse") cover();
}

} // namespace client
