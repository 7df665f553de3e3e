// The HUD over the demo map on its own: the main player (a warrior) and a few
// monsters of the sample set stand on the demo map, the HUD is shown with a
// monster as its target, hang-up switched on (so its button's animation runs)
// and a ping shown; after a while the strengthen menu opens.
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
#include "app/DesktopDemo.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "engine/SystemUtil.h"
#include "magicsystem/MagicManager.h"
#include "platform/App.h"
#include "platform/Runtime.h"
#include "platform/display/Sprite.h"
#include "ui/control.h"
#include "ui/setting/stUserSettingsEndecoder.h"

using namespace client;

namespace {

constexpr int kMap = 1000;
constexpr int kMeX = 31, kMeY = 22;

std::shared_ptr<Monster> monster(const std::string& id, const std::string& name, int dress, int x, int y, int dir) {
    auto m = std::make_shared<Monster>();
    m->m_nType = enumCreature::TYPE_MONSTER;
    m->m_szTmpID = id;
    m->m_nMapX = m->m_nNewMapX = x;
    m->m_nMapY = m->m_nNewMapY = y;
    m->m_nHp = 70;
    m->m_nMaxHp = 100;
    m->set_m_nDress(dress);
    m->set_m_szName(name);
    m->set_m_nLevel(30);
    m->set_m_nDir(dir);
    CreatureManager::Add(m);
    gamemap::getme().AddDrawCreature(m.get());
    return m;
}

} // namespace

int main(int argc, char** argv) {
    platform::App app("hud_demo");
    if (!app.start(argc, argv)) return 2;
    platform::Runtime& rt = app.runtime();

    auto [engine, assets, util] = startDesktopDemo(rt, "hud_demo");

    bool assetsReady = false, mapReady = false;
    assets.enqueue({util.platPath("textures/ui_base.vmpk"), util.platPath("textures/creature_atlas.vmpk"),
                    util.platPath("textures/ui_control.vmpk"), "assets/fonts/", "assets/config/"});
    assets.loadQueue(nullptr, [&] {
        assetsReady = true;
        MagicManager::InitMagicInfo();
    });

    gamemap& map = gamemap::getme();
    rt.stage().addChild(gamemap::ins);
    auto uiRoot = platform::Sprite::create();
    auto topRoot = platform::Sprite::create();
    auto overRoot = platform::Sprite::create();
    rt.stage().addChild(uiRoot);
    rt.stage().addChild(overRoot);
    rt.stage().addChild(topRoot);
    VzUIManager::InitUI(uiRoot, Brov_Main::StageWidth, Brov_Main::StageHeight, topRoot, overRoot);

    auto me = std::make_shared<MainPlayer>();
    me->m_szTmpID = "1";
    me->m_nJob = enumCreature::JOB_WARRIOR;
    me->m_nMapX = me->m_nNewMapX = kMeX;
    me->m_nMapY = me->m_nNewMapY = kMeY;
    me->set_m_nDress(0);
    me->set_m_szName("战士");
    me->set_m_nLevel(52);
    me->set_m_nDir(2);
    Game::setMainPlayer(me);

    MapPackageLoad load(kMap, 80 * 56, 80 * 40, {}, [&] { mapReady = true; });
    load.start();

    bool placed = false;
    int64_t menuAt = 0;
    rt.nativeFrameHandler = [&] {
        engine.beginFrame();
        engine.runStageTimers();
        if (!assetsReady || !mapReady) return;
        const int64_t now = engine.clock().nowMs();
        if (!placed) {
            placed = true;
            map.AddDrawCreature(me.get());
            auto wolf = monster("101", "灰狼", 2001, kMeX + 4, kMeY, 6);
            monster("102", "灰狼", 2001, kMeX + 3, kMeY + 3, 7);
            control& hud = control::getme();
            hud.setVisible(true);
            hud.pingCount(86);
            hud.getLevel(52);
            hud.openBtnindexLst = {"10", "12", "14"};
            me->set_m_boAutoHoot(true);
            control::setTarget(wolf);
            hud.m_cTargetPanel->setVisible(true);
            menuAt = now + 1500;
        }
        if (menuAt != 0 && now >= menuAt) {
            control::getme().onStrengthen();
            menuAt = 0;
        }
        map.update();
    };
    return app.run();
}
