#include "ui/ClientDialogs.h"

#include <functional>
#include <memory>
#include <utility>

#include "component/VzDialog.h"
#include "ui/EquipRecoveryDialog.h"
#include "ui/achievement/achievementdialog.h"
#include "ui/bag.h"
#include "ui/copy/FBInfoDialog.h"
#include "ui/copy/bossChallengeDialog.h"
#include "ui/copy/expFbDialog.h"
#include "ui/character/characterDialog.h"
#include "ui/character/exploitDialog.h"
#include "ui/expaddedialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/mainiconalertdialog.h"
#include "ui/minimap/minimapDialog.h"
#include "ui/otherEqinfoDialog.h"
#include "ui/rank/rankCenterDialog.h"
#include "ui/reviveDialog.h"
#include "ui/setting/auxiliaryDialog.h"
#include "ui/strengthensystem/forgingDialog.h"
#include "ui/warehouseDialog.h"
#include "ui/welcomedialog.h"
#include "ui/zqh/KfyzTeamTip.h"
#include "ui/yunhub/YunFestivalDialog.h"
#include "ui/yunhub/YunMergeSerDialog.h"
#include "ui/yunhub/YunRewardHallDialog.h"
#include "ui/zqh/kf_zqhdialog.h"
#include "ui/zqh/KfyzApplyListDialog.h"
#include "ui/zqh/KfyzFight.h"
#include "ui/zqh/KfyzTeamDialog.h"
#include "ui/zqh/zqhdialog.h"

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
        {"EquipRecoveryDialog", single<EquipRecoveryDialog>},
        {"KfyzTeamTip", single<KfyzTeamTip>},
        {"achievementdialog", single<achievementdialog>},
        {"auxiliaryDialog", single<auxiliaryDialog>},
        {"bag", single<bag>},
        {"characterDialog", single<characterDialog>},
        {"exploitDialog", single<exploitDialog>},
        {"forgingDialog", single<forgingDialog>},
        {"expFbDialog", single<expFbDialog>},
        {"expaddedialog", single<expaddedialog>},
        {"mainiconalertdialog", single<mainiconalertdialog>},
        {"minimapDialog", single<minimapDialog>},
        {"otherEqinfoDialog", single<otherEqinfoDialog>},
        {"rankCenterDialog", single<rankCenterDialog>},
        {"reviveDialog", single<reviveDialog>},
        {"warehouseDialog", single<warehouseDialog>},
        {"welcomedialog", single<welcomedialog>},
        {"YunFestivalDialog", single<YunFestivalDialog>},
        {"YunMergeSerDialog", single<YunMergeSerDialog>},
        {"YunRewardHallDialog", single<YunRewardHallDialog>},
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
    kf_zqhdialog::registerMaker();
    KfyzMatching::registerMaker();
    KfyzFighting::registerMaker();
    kfyzFlag::registerMaker();
    KfyzTeamDialog::registerMaker();
    KfyzApplyListDialog::registerMaker();
    zqhdialog::registerMaker();
    // The event hubs take the HUD's red dots while they are shown.
    YunMergeSerDialog::registerCalls();
    YunFestivalDialog::registerCalls();
    YunRewardHallDialog::registerCalls();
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
