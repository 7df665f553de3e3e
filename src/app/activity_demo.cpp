// The activity maps' panels and the welfare popups over the demo map with the
// HUD, each fed what the server would send:
//   activity_demo --scene NAME [--headless --frames N --screenshot out.png]
// NAME: contest (the contest side panel), treasure (the treasure-snatch
// panel slid out), carnival, rank (the live ranking of both kinds), refine
// (experience refining), levelup (the level-up gift), coming (the
// coming-soon preview), package (the full-package tip), merchant (the
// festival merchant with a preview and its recast result).
#include <algorithm>
#include <string>

#include "app/DemoWorld.h"
#include "app/DesktopDemo.h"
#include "app/HudDemoWorld.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "engine/HashMap.h"
#include "engine/StageEngine.h"
#include "platform/App.h"
#include "platform/Runtime.h"
#include "ui/ClientDialogs.h"
#include "ui/active/ActRankInfoDialog.h"
#include "ui/active/ActivityMapPanel.h"
#include "ui/active/yunexplvlDialog.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/leveUpGift/levelUpDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/yunhub/YunMerchantDialog.h"

using namespace client;

namespace {

// An ornament for the merchant's grid: a reborn ring of the sample set.
void putRing(uint8_t id, int base)
{
    auto it = std::make_shared<stItem>();
    it->i64ItemID[0] = id;
    it->dwBaseID = base;
    it->dwCount = 1;
    it->getbase();
    if (it->ItemBase) bag::m_cAllItemMap.put(HashKey(it->getItemId()), it);
}

} // namespace

int main(int argc, char** argv)
{
    platform::App app("activity_demo");
    if (!app.start(argc, argv)) return 2;
    platform::Runtime& rt = app.runtime();
    const auto& rest = app.options().rest;
    std::string scene = "contest";
    for (size_t i = 0; i + 1 < rest.size(); ++i)
        if (rest[i] == "--scene") scene = rest[i + 1];

    DesktopDemo demo = startDesktopDemo(rt, "activity_demo");
    StageEngine& engine = demo.engine;
    auto world = startHudDemoWorld(rt, demo, "activity_demo");
    gamemap& map = gamemap::getme();
    auto me = world->me;
    Brov_Main::ClientMapchangeComplete = true;

    bool placed = false;
    int step = 0;
    int64_t at = 0;
    rt.nativeFrameHandler = [&] {
        engine.beginFrame();
        engine.runStageTimers();
        if (!world->ready()) return;
        const int64_t now = engine.clock().nowMs();
        if (!placed) {
            placed = true;
            registerClientDialogs();
            map.AddDrawCreature(me.get());
            control& hud = control::getme();
            hud.setVisible(true);
            hud.getLevel(30);
            me->m_nLevel = 30;
            me->m_nSex = 1;
            me->m_nJob = 2;
            me->set_m_dwMoney(5000);
            me->baseability.SetValue("i64NowExp", int64_t(4200));
            me->baseability.SetValue("i64MaxExp", int64_t(10000));
            hud.setMyBaseAbility();
            at = now;
        }
        // Each scene in a few steps, a frame or more apart, as a server would.
        if (step == 0 && now - at >= 100) {
            step = 1;
            if (scene == "contest") {
                auto& p = active_zhengfenginfo::getme();
                p.setVisible(true);
                LuaScript::script("opendialog`control`20+754+36+2");
            } else if (scene == "treasure") {
                LuaScript::script("opendialog`control`201+2");
                active_duobaoinfo::getme().setVisible(true);
            } else if (scene == "carnival") {
                active_jianianhuainfo::getme().setVisible(true);
                LuaScript::script("opendialog`active_jianianhuainfo`1+25");
            } else if (scene == "rank") {
                LuaScript::script("guildwar`16+860+4+[3区]剑客,1520+法师,1310+道长,1100+[12区]刀锋,990+阿明,860+游侠,720");
            } else if (scene == "refine") {
                yunexplvlDialog::getme().setVisible(true);
                LuaScript::script("opendialog`yunexplvlDialog`1+3+15000+300+3725");
            } else if (scene == "levelup") {
                LuaScript::script("opendialog`control`6+30");
            } else if (scene == "coming") {
                // The sample preview rows are for levels 10 and 20.
                me->m_nLevel = 20;
                control::getme().setcomingsoon(20);
                control::getme().onOpenComingsoon();
            } else if (scene == "package") {
                LuaScript::script("opendialog`control`51+0+https://dl.example.com/full.apk+<i id='10001' co='1'/>-<i id='10002' co='5'/>");
            } else if (scene == "merchant") {
                putRing(1, 10511);
                putRing(2, 10611);
                putRing(3, 10711);
                YunMerchantDialog::getme().setVisible(true);
                LuaScript::script("opendialog`YunMerchantDialog`0+[2区]张三=10512+李四=10711");
            }
            at = now;
        } else if (step == 1 && now - at >= 400) {
            step = 2;
            if (scene == "treasure") {
                if (active_duobaoinfo::instance) active_duobaoinfo::instance->slide();
            } else if (scene == "merchant" && YunMerchantDialog::instance) {
                auto& m = *YunMerchantDialog::instance;
                if (!m.gridSlots().empty()) m.addRecastItem(m.gridSlots()[0].get());
                LuaScript::script("opendialog`YunMerchantDialog`1+300+10512=1=0+10711=1=0");
            } else if (scene == "rank" && ActRankInfoDialog::instance) {
                ActRankInfoDialog::instance->setVisible(true);
            }
            at = now;
        } else if (step == 2 && now - at >= 600 && scene == "merchant" && std::find(rest.begin(), rest.end(), "--result") != rest.end()) {
            step = 3;
            LuaScript::script("opendialog`YunMerchantDialog`2+10512=1=0");
        }
        control::getme().UpdateExpChange();
        map.update();
    };
    return app.run();
}
