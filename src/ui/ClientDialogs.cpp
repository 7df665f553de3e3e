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

// Every dialog class built here by its qualified name (its folder under
// the sources and the class name); the dialog's own name is the last part.
const std::vector<std::pair<std::string, LuaScript::DialogMaker>>& table()
{
    static const std::vector<std::pair<std::string, LuaScript::DialogMaker>> t = {
        {"ui.consignSales.ConsignSalesDialog", single<ConsignSalesDialog>},
        {"ui.growth.godfurnaceDialog", single<godfurnaceDialog>},
        {"ui.growth.shenyiDialog", single<shenyiDialog>},
        {"ui.growth.godwingSp", single<godwingSp>},
        {"ui.topup.DailyTopUpDialog", single<DailyTopUpDialog>},
        {"ui.EquipRecoveryDialog", single<EquipRecoveryDialog>},
        {"ui.topup.FirstTopUpDialog", single<FirstTopUpDialog>},
        {"ui.zqh.KfyzTeamTip", single<KfyzTeamTip>},
        {"ui.active.ActRankInfoDialog", single<ActRankInfoDialog>},
        {"ui.achievement.achievementdialog", single<achievementdialog>},
        {"ui.leveUpGift.comingsoondialog", single<comingsoondialog>},
        {"ui.active.yunexplvlDialog", single<yunexplvlDialog>},
        {"ui.setting.auxiliaryDialog", single<auxiliaryDialog>},
        {"ui.bag", single<bag>},
        {"ui.character.characterDialog", single<characterDialog>},
        {"ui.character.exploitDialog", single<exploitDialog>},
        {"ui.strengthensystem.forgingDialog", single<forgingDialog>},
        {"ui.copy.expFbDialog", single<expFbDialog>},
        {"ui.expaddedialog", single<expaddedialog>},
        {"ui.mainiconalertdialog", single<mainiconalertdialog>},
        {"ui.mall.malldialog", single<malldialog>},
        {"ui.minimap.minimapDialog", single<minimapDialog>},
        {"ui.otherEqinfoDialog", single<otherEqinfoDialog>},
        {"ui.rank.rankCenterDialog", single<rankCenterDialog>},
        {"ui.reviveDialog", single<reviveDialog>},
        {"ui.treasure.treasure2dialog", single<treasure2dialog>},
        {"ui.treasure.treasuredialog", single<treasuredialog>},
        {"ui.vip.vipDialog", single<vipDialog>},
        {"ui.VVvip.vvVipDialog", single<vvVipDialog>},
        {"ui.warehouseDialog", single<warehouseDialog>},
        {"ui.welcomedialog", single<welcomedialog>},
        {"ui.yunhub.YunFestivalDialog", single<YunFestivalDialog>},
        {"ui.yunhub.YunCelebrationDialog", single<YunCelebrationDialog>},
        {"ui.yunhub.YunWonderfulDailog", single<YunWonderfulDailog>},
        {"ui.yunhub.YunHundredSerDialog", single<YunHundredSerDialog>},
        {"ui.yunhub.YunMergeSerDialog", single<YunMergeSerDialog>},
        {"ui.yunhub.YunMerchantDialog", single<YunMerchantDialog>},
        {"ui.yunhub.YunRewardHallDialog", single<YunRewardHallDialog>},
        {"ui.team.TeammDialog", single<TeammDialog>},
        {"ui.friend.newfriendsDialog", single<newfriendsDialog>},
        {"ui.friend.addfriendsDialog", single<addfriendsDialog>},
        {"ui.friend.friendsBeAddDialog", single<friendsBeAddDialog>},
        {"ui.mail.mailDialog", single<mailDialog>},
        {"ui.strengthensystem.XilianDialog", single<XilianDialog>},
        {"ui.tongtiantar.activenpcNormalDialog", single<activenpcNormalDialog>},
        {"questMsg.transfermanDialog", single<transfermanDialog>},
        {"ui.character.lymg_npcDialog", single<lymg_npcDialog>},
        {"ui.character.zhuanshengsdialog", single<zhuanshengsdialog>},
        {"ui.herosummon.herosummondialog", single<herosummondialog>},
        {"ui.alliance.allianceDialog", single<allianceDialog>},
        {"ui.GMDialog", single<GMDialog>},
        {"ui.strengthensystem.Moshi", single<Moshi>},
        {"ui.strengthensystem.PracticeBodyDialog", single<PracticeBodyDialog>},
        // Classes that register their own makers (with the calls the HUD
        // makes on them) below or at start: listed for their qualified names.
        {"questMsg.npcdialog", nullptr},
        {"ui.active.ActiveTipDialog", nullptr},
        {"ui.active.ActivityDetailDialog", nullptr},
        {"ui.active.activeDialog", nullptr},
        {"ui.active.active_duobaoinfo", nullptr},
        {"ui.active.active_jianianhuainfo", nullptr},
        {"ui.active.active_zhengfenginfo", nullptr},
        {"ui.business.businessDialog", nullptr},
        {"ui.chatsystem.chatDialog", nullptr},
        {"ui.chatsystem.chatSetDialog", nullptr},
        {"ui.copy.BossTGotDialog", nullptr},
        {"ui.copy.BossTreasureDialog", nullptr},
        {"ui.copy.Dailydecision", nullptr},
        {"ui.copy.FBInfoDialog", nullptr},
        {"ui.copy.bossChallengeDialog", nullptr},
        {"ui.copy.weizhibossinfoDialog", nullptr},
        {"ui.events.CanghaiDialog", nullptr},
        {"ui.events.CanghaiShopDialog", nullptr},
        {"ui.events.SeafantasyDialog", nullptr},
        {"ui.events.YanmoYu", nullptr},
        {"ui.events.jialanshendianPanel", nullptr},
        {"ui.events.jlsdDialog", nullptr},
        {"ui.events.ymyNpc", nullptr},
        {"ui.guild.GuildEditDialog", nullptr},
        {"ui.guild.GuildFireTipDialog", nullptr},
        {"ui.guild.guild2Dialog", nullptr},
        {"ui.guild.guildDialog", nullptr},
        {"ui.guild.guildalertDialog", nullptr},
        {"ui.leveUpGift.downloadfullpackage", nullptr},
        {"ui.leveUpGift.levelUpDialog", nullptr},
        {"ui.mall.ChongZhiDialog", nullptr},
        {"ui.mining.miningDialog", nullptr},
        {"ui.mining.miningExpDialog", nullptr},
        {"ui.offline.offlinedialog", nullptr},
        {"ui.randomStar.randomStarDialog", nullptr},
        {"ui.randomStar.randomStarOver", nullptr},
        {"ui.randomStar.weektaskdialog", nullptr},
        {"ui.randomStar.youlitaskdialog", nullptr},
        {"ui.strengthensystem.equipSynDialog", nullptr},
        {"ui.team.asktointvGroup", nullptr},
        {"ui.tongtiantar.TongGetDialog", nullptr},
        {"ui.tongtiantar.tongtianTarDialog", nullptr},
        {"ui.tongtiantar.tongtianinfoDailog", nullptr},
        {"ui.yunhub.yunOpenserDialog", nullptr},
        {"ui.zqh.KfyzApplyListDialog", nullptr},
        {"ui.zqh.KfyzFighting", nullptr},
        {"ui.zqh.KfyzMatching", nullptr},
        {"ui.zqh.KfyzTeamDialog", nullptr},
        {"ui.zqh.kf_zqhdialog", nullptr},
        {"ui.zqh.kfyzFlag", nullptr},
        {"ui.zqh.zqhchengzhu", nullptr},
        {"ui.zqh.zqhdialog", nullptr},
        {"ui.zqh.zqhmobaiexp", nullptr},
    };
    return t;
}

std::string nameOf(const std::string& qualified) { return qualified.substr(qualified.rfind('.') + 1); }

} // namespace

void registerClientDialogs()
{
    for (const auto& [qualified, maker] : table()) {
        const std::string name = nameOf(qualified);
        if (maker) LuaScript::registerDialog(name, maker);
        // "luaopendialog_plus" names the class; a class that registers its
        // own maker is reached through it whenever that registration ran.
        LuaScript::registerDialogClass(qualified, name, maker ? maker : LuaScript::DialogMaker([name] {
            auto own = LuaScript::dialogMaker(name);
            return own ? own() : nullptr;
        }));
    }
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
        for (const auto& [qualified, maker] : table())
            if (maker) out.push_back(nameOf(qualified));
        return out;
    }();
    return names;
}

const std::vector<std::string>& clientDialogClasses()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& row : table()) out.push_back(row.first);
        return out;
    }();
    return names;
}

} // namespace client
