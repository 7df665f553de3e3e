// The map view on its own: the demo map's package loaded from the sample set
// (unpacked into the storage folder), the first window drawn, and the main
// player's cell moved one cell a frame along a route so the view scrolls.
//   map_demo [--map 1000] [--walk-to X,Y]          a window
//   map_demo --headless --frames 30 --screenshot out.png [--walk-to 60,50]
#include <cstdlib>
#include <string>

#include "core/Game.h"
#include "core/MapPackageLoad.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "engine/SystemUtil.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

using namespace client;

int main(int argc, char** argv) {
    platform::App app("map_demo");
    if (!app.start(argc, argv)) return 2;
    platform::Runtime& rt = app.runtime();
    int mapId = 1000, toX = -1, toY = -1;
    const auto& rest = app.options().rest;
    for (size_t i = 0; i + 1 < rest.size(); ++i) {
        if (rest[i] == "--map") mapId = std::atoi(rest[i + 1].c_str());
        if (rest[i] == "--walk-to") std::sscanf(rest[i + 1].c_str(), "%d,%d", &toX, &toY);
    }

    auto config = SystemUtil::Config::forEdition("desktop");
    config.folders = rt.folders();
    config.folders.storage = rt.folders().storage / "map_demo";
    SystemUtil::create(config);
    StageEngine& engine = StageEngine::create(rt.clock(), rt.stage().frameRate());
    engine.start();
    AssetManager::create(AssetManager::Services::fromSystem(SystemUtil::getme(), rt.clock()));

    gamemap& map = gamemap::getme();
    rt.stage().addChild(gamemap::ins);
    MainPlayer& me = Game::mainPlayer();
    me.m_nMapX = 31;
    me.m_nMapY = 22;
    const int pw = mapId == 1000 ? 80 * 56 : 64 * 56, ph = mapId == 1000 ? 80 * 40 : 64 * 40;
    bool ready = false;
    MapPackageLoad load(mapId, pw, ph, {}, [&] {
        ready = true;
        if (toX >= 0 && !map.findAPath(mapId, mapId, toX, toY)) platform::logWarn("map_demo", "no route there");
    });
    load.start();
    size_t step = 1;
    rt.nativeFrameHandler = [&] {
        engine.beginFrame();
        engine.runStageTimers();
        if (!ready) return;
        if (step < map.m_APathList.size()) {
            me.m_nMapX = map.m_APathList[step]->px;
            me.m_nMapY = map.m_APathList[step]->py;
            ++step;
        }
        map.update();
    };
    return app.run();
}
