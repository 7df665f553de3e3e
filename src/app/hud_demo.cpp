// The HUD over the demo map on its own: the main player (a wizard) and a few
// monsters of the sample set stand on the demo map, the HUD is shown with a
// wolf as its target while the player's fireballs fly at it; the HUD is fed
// what the server and the chat would send: the player's state, the wheel's
// shortcut rows, the icon bar with red dots and glows, a marquee, chat lines,
// tips (a boss tip, a battle-team invitation), invitations, buffs, a
// countdown, the better-equipment popup, a picture alert and the auto-attack banner.
//   hud_demo                                        a window
//   hud_demo --headless --frames 150 --screenshot out.png
#include <string>

#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/MapPackageLoad.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "app/DemoWorld.h"
#include "app/DesktopDemo.h"
#include "app/HudDemoWorld.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "core/mydb_gamecfg.h"
#include "engine/StageEngine.h"
#include "engine/SystemUtil.h"
#include "magicsystem/MagicManager.h"
#include "platform/App.h"
#include "platform/Runtime.h"
#include "platform/display/Sprite.h"
#include "StructDefines/stSkillLvl.h"
#include "ui/character/characterDialog.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"
#include "ui/hud/HudGearPopup.h"
#include "ui/zqh/KfyzTeamTip.h"
#include "ui/setting/stUserSettingsEndecoder.h"

using namespace client;

namespace {

constexpr int kMeX = HudDemoWorld::kMeX, kMeY = HudDemoWorld::kMeY;

} // namespace

int main(int argc, char** argv) {
    platform::App app("hud_demo");
    if (!app.start(argc, argv)) return 2;
    platform::Runtime& rt = app.runtime();

    DesktopDemo demo = startDesktopDemo(rt, "hud_demo");
    StageEngine& engine = demo.engine;
    auto world = startHudDemoWorld(rt, demo, "hud_demo");
    gamemap& map = gamemap::getme();
    auto me = world->me;

    bool placed = false, alertShown = false;
    int64_t nextFly = 0, nextGain = 0;
    std::shared_ptr<Monster> wolf;
    rt.nativeFrameHandler = [&] {
        engine.beginFrame();
        engine.runStageTimers();
        if (!world->ready()) return;
        const int64_t now = engine.clock().nowMs();
        if (!placed) {
            placed = true;
            map.AddDrawCreature(me.get());
            wolf = placeDemoMonster("101", "灰狼", 2001, kMeX + 5, kMeY, 6);
            placeDemoMonster("102", "灰狼", 2001, kMeX + 3, kMeY + 3, 7);
            control& hud = control::getme();
            hud.setVisible(true);
            hud.pingCount(86);
            hud.getLevel(52);
            // The player's state as the world handler reports it.
            hud.setFace(me->m_nJob, 1);
            hud.setHpMpValue(620, 1000, 300, 1000);
            me->baseability.SetValue("i64NowExp", int64_t(4200));
            me->baseability.SetValue("i64MaxExp", int64_t(10000));
            hud.setMyBaseAbility();
            hud.setFightImage(1288);
            // The wheel's shortcut rows.
            const int skills[] = {2001, 2002, 2003, 1000};
            for (int i = 0; i < 4; ++i) {
                auto sk = std::make_shared<stSkillLvl>();
                sk->skillid = skills[i];
                characterDialog::m_cMagicArr.put(HashKey(skills[i]), sk);
                characterDialog::m_cShortMagicArr[i] = sk;
            }
            hud.initMagicBtn();
            // The icon bar: records, then the listing, then the marks.
            std::string records;
            std::string listed;
            for (int i = 1; i <= 10; ++i) {
                records += "+" + std::to_string(i) + "=" + std::to_string(i) + "=control_btn=opendialog*malldialog";
                listed += "+" + std::to_string(i);
            }
            hud.OnScriptMsg({"192+90&-8&410&100&630&209&539+3+5" + records});
            hud.OnScriptMsg({"19" + listed});
            for (int id : {1, 4, 6, 9}) hud.showBtnRedTip(id, true);
            hud.showBtnAni(2, true);
            hud.OnScriptMsg({"99+1+[3区]<font color='#ffcc00'>服务器公告:</font>今晚二十点开启攻城战,请各位勇士做好准备"});
            chatDialog::AddChat(8, "剑客", "组队打沙巴克,来人!", "");
            chatDialog::AddChat(5, "会长", "今晚八点行会战", "");
            chatDialog::AddChat(3, "", "恭喜玩家获得<i>屠龙,QUJD</i>", "");
            chatDialog::AddChat(4, "<b>法师</b>", "我去拉怪", "");
            hud.addAlerticon(0, {"剑客", ""});
            hud.addAlerticon(2, {"法师", ""});
            hud.setNewMailCount(1);
            hud.setGoldandExpTip("金币 x1200");
            hud.showMedianTip("<font color='#ffff66'>你的行会已向沙巴克宣战</font>");
            for (int id : {1, 2, 3}) hud.addBuff(id, 1800 + id * 60, 0);
            hud.onBuffList();
            hud.OnScriptMsg({"58+125"});
            // The wine buff's tip with its cup and time, the next-unlock notice,
            // and gains of gold and experience rising one after another.
            stBuffInfo wine;
            wine.nBuffID = 5001;
            wine.nBuffTime = 600;
            wine.nBuffStartTime = int(now);
            me->m_BuffMap[5001] = wine;
            hud.showWineBuff(5001, 1);
            hud.setcomingsoon(20);

            // A boss tip with its go button, a battle-team invitation, the
            // better-equipment popup and (once their atlas is in) a quest's picture alert.
            hud.OnScriptMsg({"99+2+<font color='#ff6666'>魔龙教主</font>在比奇城出现了$1001$2001"});
            stGlobalMinGuildInviteInterRet invite;
            invite.SetValue("szName", "剑客");
            invite.SetValue("szGuildName", "龙腾");
            hud.showBattelTeam(&invite);
            stItem staff;
            staff.dwBaseID = 10002;
            staff.ItemBase = mydb_gamecfg::mydb_item_base_map_get(10002);
            HudGearPopup::show(staff, [](int) {}, 3);
            hud.enableTaskImgAlerts();

            hud.StartautoRoad(1);
            control::setTarget(wolf);
            nextFly = now;
        }
        if (!alertShown && control::getme().imgAlertsEnabled()) {
            alertShown = true;
            control::getme().showtaskimgalerte_bytask(1, 0);
        }
        if (now >= nextGain) {
            // Gold and experience from the fight, rising one after another.
            control::getme().GoldandExpShowChange(1, 1200);
            control::getme().GoldandExpShowChange(2, 35000);
            nextGain = now + 1500;
        }
        if (now >= nextFly && wolf) {
            // The player's fireball at the wolf, one each 450 ms.
            MagicManager::getme().CreateMagic(1006, me->szTmpID(), wolf->szTmpID(), wolf->m_nMapX, wolf->m_nMapY,
                                              me->nDrawX(), me->nDrawY(), 2);
            nextFly = now + 450;
        }
        control::getme().UpdateExpChange();
        map.update();
    };
    return app.run();
}
