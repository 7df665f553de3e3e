#include "ui/ClientDialogs.h"

#include <functional>
#include <memory>
#include <utility>

#include "component/VzDialog.h"
#include "ui/EquipRecoveryDialog.h"
#include "ui/achievement/achievementdialog.h"
#include "ui/active/ActRankInfoDialog.h"
#include "ui/active/ActivityMapPanel.h"
#include "ui/active/activeDialog.h"
#include "ui/active/yunexplvlDialog.h"
#include "ui/bag.h"
#include "ui/consignSales/ConsignSalesDialog.h"
#include "ui/copy/BossTreasureDialog.h"
#include "ui/copy/FBInfoDialog.h"
#include "ui/copy/weizhibossinfoDialog.h"
#include "ui/copy/bossChallengeDialog.h"
#include "ui/copy/expFbDialog.h"
#include "ui/character/characterDialog.h"
#include "ui/character/exploitDialog.h"
#include "ui/expaddedialog.h"
#include "ui/leveUpGift/levelUpDialog.h"
#include "ui/friend/addfriendsDialog.h"
#include "ui/friend/friendsBeAddDialog.h"
#include "ui/friend/newfriendsDialog.h"
#include "ui/mail/mailDialog.h"
#include "ui/team/TeammDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/mainiconalertdialog.h"
#include "ui/mining/miningDialog.h"
#include "ui/mall/malldialog.h"
#include "ui/minimap/minimapDialog.h"
#include "ui/offline/offlinedialog.h"
#include "ui/growth/godfurnaceDialog.h"
#include "ui/growth/shenyiDialog.h"
#include "ui/otherEqinfoDialog.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/randomStar/youlitaskdialog.h"
#include "ui/rank/rankCenterDialog.h"
#include "ui/reviveDialog.h"
#include "ui/VVvip/vvVipDialog.h"
#include "ui/tongtiantar/tongtianinfoDailog.h"
#include "ui/events/SeaIllusion.h"
#include "ui/events/TempleFire.h"
#include "ui/topup/TopUpGiftDialogs.h"
#include "ui/treasure/treasure2dialog.h"
#include "ui/treasure/treasureData.h"
#include "ui/treasure/treasuredialog.h"
#include "ui/vip/vipDialog.h"
#include "ui/setting/auxiliaryDialog.h"
#include "ui/strengthensystem/Moshi.h"
#include "ui/strengthensystem/PracticeBodyDialog.h"
#include "ui/strengthensystem/XilianDialog.h"
#include "ui/strengthensystem/equipSynDialog.h"
#include "ui/strengthensystem/forgingDialog.h"
#include "ui/warehouseDialog.h"
#include "ui/welcomedialog.h"
#include "ui/zqh/KfyzTeamTip.h"
#include "ui/yunhub/YunCelebrationDialog.h"
#include "ui/yunhub/YunFestivalDialog.h"
#include "ui/yunhub/YunHundredSerDialog.h"
#include "ui/yunhub/YunMerchantDialog.h"
#include "ui/yunhub/YunMergeSerDialog.h"
#include "ui/yunhub/YunOpenSerDialog.h"
#include "ui/yunhub/YunRewardHallDialog.h"
#include "ui/yunhub/YunWonderfulDailog.h"
#include "ui/zqh/kf_zqhdialog.h"
#include "ui/zqh/KfyzApplyListDialog.h"
#include "ui/zqh/KfyzFight.h"
#include "ui/zqh/KfyzTeamDialog.h"
#include "ui/zqh/zqhdialog.h"
#include "questMsg/transfermanDialog.h"
#include "ui/character/lymg_npcDialog.h"
#include "ui/herosummon/herosummondialog.h"
#include "ui/GMDialog.h"
#include "ui/alliance/allianceDialog.h"
#include "ui/tongtiantar/activenpcNormalDialog.h"

namespace client {

namespace {

// The class's single object, built on first use.
template <class T> std::shared_ptr<VzDialog> single()
{
    T::getme();
    return T::instance;
}

const std::vector<std::pair<std::string, LuaScript::DialogMaker>>& table()
{
    static const std::vector<std::pair<std::string, LuaScript::DialogMaker>> t = {
        {"ConsignSalesDialog", single<ConsignSalesDialog>},
        {godfurnaceDialog::NAME, single<godfurnaceDialog>},
        {shenyiDialog::NAME, single<shenyiDialog>},
        {godwingSp::NAME, single<godwingSp>},
        {"DailyTopUpDialog", single<DailyTopUpDialog>},
        {"EquipRecoveryDialog", single<EquipRecoveryDialog>},
        {"FirstTopUpDialog", single<FirstTopUpDialog>},
        {"KfyzTeamTip", single<KfyzTeamTip>},
        {"ActRankInfoDialog", single<ActRankInfoDialog>},
        {"achievementdialog", single<achievementdialog>},
        {"comingsoondialog", single<comingsoondialog>},
        {"yunexplvlDialog", single<yunexplvlDialog>},
        {"auxiliaryDialog", single<auxiliaryDialog>},
        {"bag", single<bag>},
        {"characterDialog", single<characterDialog>},
        {"exploitDialog", single<exploitDialog>},
        {"forgingDialog", single<forgingDialog>},
        {"expFbDialog", single<expFbDialog>},
        {"expaddedialog", single<expaddedialog>},
        {"mainiconalertdialog", single<mainiconalertdialog>},
        {"malldialog", single<malldialog>},
        {"minimapDialog", single<minimapDialog>},
        {"otherEqinfoDialog", single<otherEqinfoDialog>},
        {"rankCenterDialog", single<rankCenterDialog>},
        {"reviveDialog", single<reviveDialog>},
        {"treasure2dialog", single<treasure2dialog>},
        {"treasuredialog", single<treasuredialog>},
        {"vipDialog", single<vipDialog>},
        {"vvVipDialog", single<vvVipDialog>},
        {"warehouseDialog", single<warehouseDialog>},
        {"welcomedialog", single<welcomedialog>},
        {"YunFestivalDialog", single<YunFestivalDialog>},
        {"YunCelebrationDialog", single<YunCelebrationDialog>},
        {"YunWonderfulDailog", single<YunWonderfulDailog>},
        {"YunHundredSerDialog", single<YunHundredSerDialog>},
        {"YunMergeSerDialog", single<YunMergeSerDialog>},
        {"YunMerchantDialog", single<YunMerchantDialog>},
        {"YunRewardHallDialog", single<YunRewardHallDialog>},
        {"TeammDialog", single<TeammDialog>},
        {"newfriendsDialog", single<newfriendsDialog>},
        {"addfriendsDialog", single<addfriendsDialog>},
        {"friendsBeAddDialog", single<friendsBeAddDialog>},
        {"mailDialog", single<mailDialog>},
        {"XilianDialog", single<XilianDialog>},
        {"activenpcNormalDialog", single<activenpcNormalDialog>},
        {"transfermanDialog", single<transfermanDialog>},
        {"lymg_npcDialog", single<lymg_npcDialog>},
        {"zhuanshengsdialog", single<zhuanshengsdialog>},
        {"herosummondialog", single<herosummondialog>},
        {"allianceDialog", single<allianceDialog>},
        {"GMDialog", single<GMDialog>},
        {"Moshi", single<Moshi>},
        {"PracticeBodyDialog", single<PracticeBodyDialog>},
    };
    return t;
}

} // namespace

void registerClientDialogs()
{
    for (const auto& [name, maker] : table()) LuaScript::registerDialog(name, maker);
    // The calls the HUD makes on the invitation tip, the war dialog, its
    // fight display and flag bar, and the castle panels.
    KfyzTeamTip::registerMaker();
    FBInfoDialog::registerMaker();
    Dailydecision::registerMaker();
    bossChallengeDialog::registerMaker();
    weizhibossinfoDialog::registerMaker();
    BossTreasureDialog::registerMaker();
    tongtianinfoDailog::registerMaker();
    kf_zqhdialog::registerMaker();
    // The activity maps' side panels and the level and package tips take
    // the HUD's codes.
    active_duobaoinfo::registerMaker();
    active_zhengfenginfo::registerMaker();
    active_jianianhuainfo::registerMaker();
    levelUpDialog::registerMaker();
    downloadfullpackage::registerMaker();
    KfyzMatching::registerMaker();
    KfyzFighting::registerMaker();
    kfyzFlag::registerMaker();
    offlinedialog::registerMaker();
    // The furnace and wing growth dialogs and the wing's unlock splash.
    // The synthesis window takes the activity NPC's tab call.
    equipSynDialog::registerMaker();
    KfyzTeamDialog::registerMaker();
    KfyzApplyListDialog::registerMaker();
    zqhdialog::registerMaker();
    // The repeatable quests' NPC panels and the gathering bar, with the calls
    // the quest store, the NPC routing and the quest messages make on them.
    randomStarDialog::registerMaker();
    youlitaskdialog::registerMaker();
    miningDialog::registerMaker();
    // The event hubs take the HUD's red dots while they are shown.
    YunMergeSerDialog::registerCalls();
    YunFestivalDialog::registerCalls();
    YunRewardHallDialog::registerCalls();
    YunCelebrationDialog::registerCalls();
    YunWonderfulDailog::registerCalls();
    YunHundredSerDialog::registerCalls();
    // The calendar takes the day's progress from the HUD while it is closed.
    activeDialog::registerCalls();
    yunOpenserDialog::registerCalls();
    // The HUD hands the friend request to its tip and asks for the blacklist by name.
    friendsBeAddDialog::registerMaker();
    newfriendsDialog::registerMaker();
    // The lottery's warehouse and the top-up gifts take the HUD's codes.
    treasureData::registerCalls();
    registerTopUpGiftCalls();
    // The activity, teleporter and rebirth-hall panels take the NPC routing's
    // fills, the hero dialog the world handler's marker, the alliance dialog
    // the HUD's red dot.
    activenpcNormalDialog::registerCalls();
    transfermanDialog::registerCalls();
    zhuanshengsdialog::registerCalls();
    herosummondialog::registerCalls();
    allianceDialog::registerCalls();
    // The sea, temple and fire events' dialogs and side panels take the
    // HUD's codes 52 to 55 and 60 to 62.
    SeafantasyDialog::registerMaker();
    jlsdDialog::registerMaker();
}

const std::vector<std::string>& clientDialogNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& row : table()) out.push_back(row.first);
        return out;
    }();
    return names;
}

} // namespace client
