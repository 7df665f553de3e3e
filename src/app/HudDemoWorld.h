// What the demos of the HUD on the demo map load before their scene: the
// global strings and tables, the HUD's texture packs with the creature atlas,
// the fonts and config folders, the map view with the UI layers over it, a
// wizard as the main player on (31, 22) and the demo map's package.
#pragma once

#include <memory>
#include <string>

#include "app/DemoWorld.h"
#include "app/DesktopDemo.h"
#include "core/MapPackageLoad.h"
#include "core/mydb_gamecfg.h"
#include "magicsystem/MagicManager.h"

namespace client {

struct HudDemoWorld {
    static constexpr int kMeX = 31, kMeY = 22;
    std::shared_ptr<MainPlayer> me;
    std::unique_ptr<MapPackageLoad> load;
    bool assetsReady = false, mapReady = false;
    bool ready() const { return assetsReady && mapReady; }
};

// Starts the loads; the world is ready once both have come in.
inline std::unique_ptr<HudDemoWorld> startHudDemoWorld(platform::Runtime& rt, DesktopDemo& demo, const std::string& tag) {
    auto world = std::make_unique<HudDemoWorld>();
    HudDemoWorld* w = world.get();
    // The global strings and the configuration tables (buff rows, the next-unlock rows, the map modes).
    if (loadDemoContainer(rt, "string.bdf", "string", tag)) BdfManager::setGlobalString("string");
    loadDemoContainer(rt, "tables.bdf", "tables", tag);
    mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    SystemUtil& util = demo.util;
    demo.assets.enqueue({util.platPath("textures/ui_base.vmpk"), util.platPath("textures/creature_atlas.vmpk"),
                         util.platPath("textures/ui_control.vmpk"), util.platPath("textures/ui_hudframes.vmpk"),
                         util.platPath("textures/ui_hudperiphery.vmpk"), util.platPath("textures/ui_control_addtex.vmpk"),
                         "assets/fonts/", "assets/config/"});
    demo.assets.loadQueue(nullptr, [w] {
        w->assetsReady = true;
        MagicManager::InitMagicInfo();
    });
    gamemap::getme();
    rt.stage().addChild(gamemap::ins);
    mountDemoUi(rt);
    w->me = placeDemoPlayer(enumCreature::JOB_WIZZARD, "法师", HudDemoWorld::kMeX, HudDemoWorld::kMeY);
    w->load = std::make_unique<MapPackageLoad>(1000, 80 * 56, 80 * 40, MapPackageLoad::Screen{}, [w] { w->mapReady = true; });
    w->load->start();
    return world;
}

} // namespace client
