// The map view on its own: the demo map's package loaded from the sample set
// (unpacked into the storage folder), the first window drawn, and the main
// player's cell moved one cell a frame along a route so the view scrolls
// (a tap on the map dialog's picture plans a new route).
// --items drops a few ground items around the player as the server's 696
// messages would; --minimap 0 opens the map dialog on the current map, 1 on
// the world map.
//   map_demo [--map 1000] [--walk-to X,Y] [--items] [--minimap 0|1]   a window
//   map_demo --headless --frames 30 --screenshot out.png [--walk-to 60,50]
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/DesktopDemo.h"
#include "MsgDefines/MapItemEventAdd.h"
#include "StructDefines/stMapItem.h"
#include "component/VzTab.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/MsgProc_Cret.h"
#include "core/mydb_gamecfg.h"
#include "engine/BdfManager.h"
#include "platform/display/Sprite.h"
#include "ui/minimap/minimapDialog.h"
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

namespace {

// An item lying down, as the server reports it.
platform::Bytes itemMessage(uint32_t id, int base, int x, int y, int count) {
    MapItemEventAdd m;
    m.cmd(MapItemEventAdd::value);
    m.SetValue("wX", int64_t(x));
    m.SetValue("wY", int64_t(y));
    std::array<uint8_t, 8> bytes{};
    for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(id >> (8 * i));
    m.SetValue("i64ItemID", bytes);
    m.SetValue("dwBaseID", int64_t(base));
    m.SetValue("dwCount", int64_t(count));
    return m.GetData();
}

} // namespace

int main(int argc, char** argv) {
    platform::App app("map_demo");
    if (!app.start(argc, argv)) return 2;
    platform::Runtime& rt = app.runtime();
    int mapId = 1000, toX = -1, toY = -1, minimapTab = -1;
    bool items = false;
    const auto& rest = app.options().rest;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == "--items") items = true;
        if (i + 1 >= rest.size()) continue;
        if (rest[i] == "--map") mapId = std::atoi(rest[i + 1].c_str());
        if (rest[i] == "--walk-to") std::sscanf(rest[i + 1].c_str(), "%d,%d", &toX, &toY);
        if (rest[i] == "--minimap") minimapTab = std::atoi(rest[i + 1].c_str());
    }

    // Plain names, not a structured binding: the frame handlers capture them.
    const DesktopDemo desktop = startDesktopDemo(rt, "map_demo");
    [[maybe_unused]] StageEngine& engine = desktop.engine;
    [[maybe_unused]] AssetManager& assets = desktop.assets;
    [[maybe_unused]] SystemUtil& util = desktop.util;
    loadDemoContainer(rt, "string.bdf", "string", "map_demo");
    BdfManager::setGlobalString("string");
    loadDemoContainer(rt, "tables.bdf", "tables", "map_demo");
    mydb_gamecfg::Init_mydb_cfg("<worldmap/>");

    gamemap& map = gamemap::getme();
    rt.stage().addChild(gamemap::ins);
    auto uiRoot = platform::Sprite::create(), overRoot = platform::Sprite::create(), topRoot = platform::Sprite::create();
    rt.stage().addChild(uiRoot);
    rt.stage().addChild(overRoot);
    rt.stage().addChild(topRoot);
    VzUIManager::InitUI(uiRoot, int(rt.stage().stageWidth()), int(rt.stage().stageHeight()), topRoot, overRoot);
    auto root = Game::create(); // the ground items are applied while a game root exists
    map.m_nMapID = mapId;
    map.m_nMapFileID = mapId;
    map.m_szMapName = mapId == 1000 ? "demo" : "荒野";
    MainPlayer& me = Game::mainPlayer();
    me.m_nMapX = 31;
    me.m_nMapY = 22;
    const int pw = mapId == 1000 ? 80 * 56 : 64 * 56, ph = mapId == 1000 ? 80 * 40 : 64 * 40;
    bool ready = false;
    gamemap::m_MapInfoHashMap[mapId] = gamemap::MapInfoRow{mapId, map.m_szMapName, pw, ph, ""};
    MapPackageLoad load(mapId, pw, ph, {}, [&] {
        ready = true;
        Brov_Main::g_gameProc = Brov_Main::PROG_GAME;
        if (items) {
            // A stack, a potion, gold and a weapon around the player.
            const int x = me.m_nMapX, y = me.m_nMapY;
            for (const auto& b : {itemMessage(1, 30001, x + 2, y, 5), itemMessage(2, 20015, x - 2, y + 1, 300),
                                  itemMessage(3, 10201, x + 1, y + 2, 1), itemMessage(4, 30101, x - 1, y - 2, 2)})
                MsgProc_Cret::ProcessMsg(MapItemEventAdd::value, b);
        }
        if (minimapTab >= 0) {
            minimapDialog::getme().setVisible(true);
            if (minimapTab == 1)
                if (auto tab = minimapDialog::getme().getTab(1)) tab->setSelectIndex(1);
        }
        if (toX >= 0 && !map.findAPath(mapId, mapId, toX, toY)) platform::logWarn("map_demo", "no route there");
    });
    load.start();
    rt.nativeFrameHandler = [&] {
        engine.beginFrame();
        engine.runStageTimers();
        if (!ready) return;
        // One cell a frame; a cell walked onto leaves the route, as the
        // player's own walking does, so the map dialog's dots shrink behind it.
        if (auto& path = map.m_APathList; !path.empty()) {
            me.m_nMapX = path.front()->px;
            me.m_nMapY = path.front()->py;
            path.erase(path.begin());
            // The HUD passes the new cell to the dialog; this demo has no HUD.
            if (minimapDialog::isShown())
                minimapDialog::getme().setXYnow("X:" + std::to_string(me.m_nMapX) + " Y:" + std::to_string(me.m_nMapY));
        }
        map.update();
        stMapItem::Process();
    };
    return app.run();
}
