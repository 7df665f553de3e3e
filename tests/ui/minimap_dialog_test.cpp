// The map dialog built from the sample layout and atlas: markers, the player
// icon and a tap in the picture's coordinates of a 1440 x 900 map (scale 0.5),
// the route dots, the door label at the left edge, reopening from the pools,
// the member dots and the world map's region buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../engine/AssetFixture.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzTab.h"
#include "component/VzUIManager.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "map/stMapData.h"
#include "network/Struct.h"
#include "platform/Runtime.h"
#include "platform/display/Sprite.h"
#include "ui/control.h"
#include "ui/minimap/minimapDialog.h"
#include "ui/tipmsg/stagenoticelabel.h"

using namespace client;

namespace {

constexpr int MAP = 1000;

class MapDialog : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Runtime::reset();
        rt = &platform::Runtime::get();
        rt->manualClock()->set(100000);
        engine = &StageEngine::create(rt->clock());
        engine->start();
        const auto dir = assetfixture::scratchDir("minimap_dialog");
        AssetManager::Services s;
        s.clock = &rt->clock();
        s.applicationDir = CLIENT_TEST_SOURCE_DIR; // the sample layout, atlas and preview picture
        s.userStorageDir = dir / "user";
        s.storageDir = dir / "storage";
        s.platformFolder = "assets/res_and";
        AssetManager::create(s);
        uiRoot = platform::Sprite::create();
        topRoot = platform::Sprite::create();
        overRoot = platform::Sprite::create();
        rt->stage().addChild(uiRoot);
        rt->stage().addChild(overRoot);
        rt->stage().addChild(topRoot);
        VzUIManager::InitUI(uiRoot, 1366, 768, topRoot, overRoot);
        Struct::sendObserver = [this](const Struct& m) { sent.push_back(m.cmd()); };

        gamemap::reset();
        auto& map = gamemap::getme();
        map.setMapIdForTest(MAP);
        map.m_nMapFileID = MAP;
        map.m_szMapName = "demo";
        map.setMapData(stMapData::filled(40, 40, stMapData::FLAG_WALK));
        gamemap::m_MapInfoHashMap[MAP] = gamemap::MapInfoRow{MAP, "demo", 1440, 900, ""};
        auto npcs = std::make_shared<stMinimapGenMap>();
        npcs->m_Mapid = MAP;
        auto npc = std::make_shared<stMinimapGen>();
        npc->name = "药店老板";
        npc->mapx = 10;
        npc->mapy = 5;
        npc->Type = 1;
        npcs->m_Npcs.push_back(npc);
        mydb_gamecfg::mydb_minmapGen_tbl_map.put(HashKey(int64_t(MAP)), npcs);
        auto doors = std::make_shared<stmapDoorMap>(stmapDoorMap::fromLinkdata("西门出口很长的名字#1#10"));
        mydb_gamecfg::mydb_minimapdoor_hashmap.put(HashKey(int64_t(MAP)), doors);

        me = std::make_shared<MainPlayer>();
        me->m_nMapX = me->m_nNewMapX = 10;
        me->m_nMapY = me->m_nNewMapY = 5;
        Game::setMainPlayer(me);
        control::instance = std::make_shared<control>();
    }
    void TearDown() override {
        if (minimapDialog::instance) minimapDialog::instance->Close();
        minimapDialog::instance.reset();
        minimapDialog::m_flystr.clear();
        minimapDialog::m_bGotofly = false;
        control::instance.reset();
        Game::setMainPlayer(nullptr);
        gamemap::reset();
        gamemap::m_MapInfoHashMap.clear();
        mydb_gamecfg::mydb_minmapGen_tbl_map.clear();
        mydb_gamecfg::mydb_minimapdoor_hashmap.clear();
        Struct::sendObserver = nullptr;
        VzUIManager::reset();
        platform::Runtime::reset();
        AssetManager::reset();
        StageEngine::reset();
    }

    void frame(int64_t ms = 16) {
        rt->runFrames(1, ms);
        engine->beginFrame();
        engine->runStageTimers();
    }
    // Opens the dialog and runs frames until its atlas and the map picture are in.
    minimapDialog& open() {
        minimapDialog& d = minimapDialog::getme();
        d.setVisible(true);
        for (int i = 0; i < 400 && !(d.visible() && d.picture()->texture()); ++i) frame();
        return d;
    }
    static platform::Point centreOf(const platform::DisplayObject& o) {
        return {o.x() + o.width() / 2, o.y() + o.height() / 2};
    }
    static std::vector<platform::DisplayObject*> images(platform::Sprite& layer) {
        std::vector<platform::DisplayObject*> out;
        for (auto& c : layer.children())
            if (dynamic_cast<platform::Image*>(c.get())) out.push_back(c.get());
        return out;
    }

    platform::Runtime* rt = nullptr;
    StageEngine* engine = nullptr;
    std::shared_ptr<platform::Sprite> uiRoot, topRoot, overRoot;
    std::shared_ptr<MainPlayer> me;
    std::vector<int> sent;
};

TEST_F(MapDialog, MarkersIconAndTapOnAHalfScaleMap) {
    // A tower floor: the HUD names the floor, the map file keeps its own name.
    control::instance->OnScriptMsg({"14+5"});
    minimapDialog& d = open();
    ASSERT_TRUE(d.visible());
    ASSERT_NE(d.picture()->texture(), nullptr);
    EXPECT_FLOAT_EQ(d.picture()->width(), 720);
    EXPECT_FLOAT_EQ(d.picture()->height(), 450);
    EXPECT_FLOAT_EQ(d.scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(d.scaleY(), 0.5f);

    // The NPC at cell (10, 5): its marker centred on (279, 99), its label above it.
    auto markers = images(*d.markerLayer());
    ASSERT_EQ(markers.size(), 2u); // the NPC and the door
    platform::Point npc = centreOf(*markers[0]);
    EXPECT_FLOAT_EQ(npc.x, 279);
    EXPECT_FLOAT_EQ(npc.y, 99);
    // The player on the same cell: the icon at the cell's centre, (293, 109).
    ASSERT_NE(d.playerIcon(), nullptr);
    platform::Point icon = centreOf(*d.playerIcon());
    EXPECT_FLOAT_EQ(icon.x, 293);
    EXPECT_FLOAT_EQ(icon.y, 109);
    // The coordinate label and the map name.
    EXPECT_EQ(d.getLabel(29)->text(), "X:10 Y:5");
    EXPECT_EQ(d.getLabel(27)->text(), "通天塔5层") << "the name the HUD shows";

    // A tap at (280, 100) of the picture is cell (10, 5): a walk there.
    d.tapMap(280, 100);
    EXPECT_EQ(minimapDialog::m_flystr, "findpoint`1000`10`5");
    EXPECT_EQ(d.m_nPlayState, minimapDialog::PLAYERSTART);
    // Outside the grid the walk is refused with a notice and nothing is kept.
    minimapDialog::m_flystr.clear();
    d.tapMap(719, 449); // cell (25, 22) of a 40 x 40 grid: inside, walkable
    EXPECT_EQ(minimapDialog::m_flystr, "findpoint`1000`25`22");
    gamemap::getme().setMapData(nullptr);
    minimapDialog::m_flystr.clear();
    d.tapMap(100, 100);
    EXPECT_TRUE(minimapDialog::m_flystr.empty());
}

TEST_F(MapDialog, TheCoordinatesFollowThePlayersCellOnlyWhileTheDialogIsShown) {
    minimapDialog& d = open();
    control::instance->setMapLocation("demo", 12, 7);
    EXPECT_EQ(d.getLabel(29)->text(), "X:12 Y:7");
    EXPECT_EQ(control::instance->label(60)->text(), "X:12  Y:7");
    d.setVisible(false);
    control::instance->setMapLocation("demo", 3, 4);
    EXPECT_EQ(d.getLabel(29)->text(), "X:12 Y:7");
    EXPECT_EQ(control::instance->label(60)->text(), "X:3  Y:4");
}

TEST_F(MapDialog, TheTouchOnThePictureIsReadInItsOwnCoordinates) {
    minimapDialog& d = open();
    // The stage point over picture point (280, 100).
    const platform::Point p = d.picture()->localToGlobal(
        {280 / d.picture()->scaleX(), 100 / d.picture()->scaleY()});
    rt->stage().injectTouch(1, platform::TouchPhase::Began, p.x, p.y);
    rt->stage().injectTouch(1, platform::TouchPhase::Ended, p.x, p.y);
    EXPECT_EQ(minimapDialog::m_flystr, "findpoint`1000`10`5");
}

// A tap on a cell of the map that no way leads to is still accepted: the
// icon shows its starting state and no notice comes. Only a tap the route
// search refuses (no grid) shows "system" 174.
TEST_F(MapDialog, ATapOnACellNoWayLeadsToStartsTheIconWithoutANotice) {
    minimapDialog& d = open();
    gamemap::getme().mapData()->setCell(20, 15, 0);
    auto tap = [&](float px, float py) {
        const platform::Point p = d.picture()->localToGlobal({px / d.picture()->scaleX(), py / d.picture()->scaleY()});
        rt->stage().injectTouch(1, platform::TouchPhase::Began, p.x, p.y);
        rt->stage().injectTouch(1, platform::TouchPhase::Ended, p.x, p.y);
    };
    auto noticeText = [] { return stagenoticelabel::getMe().label()->text(); };
    tap(565, 305); // cell (20, 15) at scale 0.5
    EXPECT_EQ(minimapDialog::m_flystr, "findpoint`1000`20`15");
    EXPECT_EQ(d.m_nPlayState, minimapDialog::PLAYERSTART);
    EXPECT_TRUE(gamemap::getme().m_APathList.empty());
    EXPECT_EQ(noticeText().find("174"), std::string::npos) << noticeText();

    gamemap::getme().setMapData(nullptr);
    minimapDialog::m_flystr.clear();
    frame(2000);
    tap(280, 100);
    EXPECT_TRUE(minimapDialog::m_flystr.empty());
    EXPECT_NE(noticeText().find("174"), std::string::npos) << "a refused walk is told";
}

// The view's own update draws the dots of the route a tap planned, also when
// it only scrolls (the package load's first window, a frame under the cover).
TEST_F(MapDialog, TheViewsScrollStepDrawsTheRouteATapPlanned) {
    minimapDialog& d = open();
    const platform::Point p = d.picture()->localToGlobal({565 / d.picture()->scaleX(), 105 / d.picture()->scaleY()});
    rt->stage().injectTouch(1, platform::TouchPhase::Began, p.x, p.y);
    rt->stage().injectTouch(1, platform::TouchPhase::Ended, p.x, p.y);
    ASSERT_EQ(minimapDialog::m_flystr, "findpoint`1000`20`5");
    const size_t cells = gamemap::getme().m_APathList.size();
    ASSERT_EQ(cells, 11u) << "(10, 5) to (20, 5)";
    EXPECT_EQ(d.routeLayer()->numChildren(), 0);
    gamemap::getme().UpdateMap(0);
    EXPECT_EQ(d.routeLayer()->numChildren(), 4) << "every third cell from the end";
}

TEST_F(MapDialog, RouteDotsEveryThirdCellFromTheEnd) {
    minimapDialog& d = open();
    std::vector<stARoadPoint> cells(30);
    std::vector<stARoadPoint*> route;
    for (int i = 0; i < 30; ++i) {
        cells[size_t(i)].px = 10 + i;
        cells[size_t(i)].py = 5;
        route.push_back(&cells[size_t(i)]);
    }
    d.drawRoute(route);
    ASSERT_EQ(d.routeLayer()->numChildren(), 10);
    // The first dot is the route's last cell (39, 5): (39 * 56 * 0.5 - 1, 5 * 40 * 0.5 - 1).
    platform::Point first = centreOf(*d.routeLayer()->getChildAt(0));
    EXPECT_FLOAT_EQ(first.x, 1091);
    EXPECT_FLOAT_EQ(first.y, 99);
    EXPECT_EQ(d.m_nPlayState, minimapDialog::PLAYERRUN);
    EXPECT_TRUE(minimapDialog::m_bGotofly);
    EXPECT_TRUE(control::getme().autoRoadShown(0));

    // Two cells left: the arriving animation, the banner stops; the dots come from the pool.
    d.drawRoute({route[28], route[29]});
    EXPECT_EQ(d.routeLayer()->numChildren(), 1);
    EXPECT_EQ(d.m_nPlayState, minimapDialog::PLAYEROVER);
    EXPECT_FALSE(control::getme().autoRoadShown(0));
    // The arriving icon holds until its counter (4 steps of the icon timer,
    // set at its first step) has run down.
    for (int i = 0; i < 3; ++i) frame(minimapDialog::ICON_STEP_MS);
    EXPECT_EQ(d.nSTANDCount, 2);
    d.drawPalyer();
    EXPECT_EQ(d.m_nPlayState, minimapDialog::PLAYEROVER);
    for (int i = 0; i < 2; ++i) frame(minimapDialog::ICON_STEP_MS);
    EXPECT_EQ(d.nSTANDCount, 0);
    d.drawPalyer();
    EXPECT_EQ(d.m_nPlayState, minimapDialog::PLAYERNOM);
}

// A quest walk's banner, with its link and fly button, outlives what the open
// dialog does: the route dots of the walk, and reopening the dialog while the
// icon still shows the last arrival.
TEST_F(MapDialog, TheWalksBannerKeepsItsLinkWhileTheDialogDrawsTheWalk) {
    minimapDialog& d = open();
    std::vector<stARoadPoint> cells(30);
    std::vector<stARoadPoint*> route;
    for (int i = 0; i < 30; ++i) {
        cells[size_t(i)].px = 10 + i;
        cells[size_t(i)].py = 5;
        route.push_back(&cells[size_t(i)]);
    }
    const std::string link = "<a href=\"event:findnpc`120`48`18\"></a>";
    control& hud = *control::instance;
    hud.StartautoRoad(0, link);
    ASSERT_TRUE(hud.button(132)->visible());
    d.drawRoute(route);
    EXPECT_EQ(d.m_nPlayState, minimapDialog::PLAYERRUN);
    EXPECT_TRUE(hud.autoRoadShown(0));
    EXPECT_EQ(hud.cur_AutoRoadStr, link);
    EXPECT_TRUE(hud.button(132)->visible()) << "the walk keeps its teleport button";
    EXPECT_TRUE(hud.label(398)->visible());

    // An arrival: the icon holds the arriving state, its counter runs down.
    d.drawRoute({route[28], route[29]});
    for (int i = 0; i < 5; ++i) frame(minimapDialog::ICON_STEP_MS); // 4 set at the first step, then down to 0
    ASSERT_EQ(d.m_nPlayState, minimapDialog::PLAYEROVER);
    ASSERT_LE(d.nSTANDCount, 0);
    // The next walk's banner, then the dialog reopened while open: the icon
    // is only placed, the banner stays with its link.
    hud.StartautoRoad(0, link);
    d.setVisible(true);
    EXPECT_TRUE(hud.autoRoadShown(0));
    EXPECT_EQ(hud.cur_AutoRoadStr, link);
    EXPECT_EQ(d.m_nPlayState, minimapDialog::PLAYEROVER);
}

TEST_F(MapDialog, DoorLabelStopsAtTheLeftEdgeAndReopeningReusesTheMarkers) {
    minimapDialog& d = open();
    // The door at cell (1, 10): its point x is 28, its long label would start left of 0.
    platform::DisplayObject* doorLabel = nullptr;
    for (auto& c : d.markerLayer()->children())
        if (auto* t = dynamic_cast<platform::TextField*>(c.get()); t && t->text() == "西门出口很长的名字") doorLabel = t;
    ASSERT_NE(doorLabel, nullptr);
    EXPECT_FLOAT_EQ(doorLabel->x(), 0);
    const int markers = d.markerLayer()->numChildren();
    d.setVisible(false);
    d.setVisible(true);
    d.setVisible(true);
    EXPECT_EQ(d.markerLayer()->numChildren(), markers);
}

TEST_F(MapDialog, MemberDotsAndWorldMapRegions) {
    minimapDialog& d = open();
    d.OnScriptMsg({"2+1-10-5+2-20-10"});
    ASSERT_EQ(d.memberLayer()->numChildren(), 2);
    auto first = d.memberLayer()->getChildAt(0);
    EXPECT_FLOAT_EQ(first->x(), (10 * 56 - 28) * 0.5f);
    EXPECT_FLOAT_EQ(first->y(), (5 * 40 - 20) * 0.5f);
    d.OnScriptMsg({"2"});
    EXPECT_EQ(d.memberLayer()->numChildren(), 0);
    // Code 1 with "1" starts the 3 s refresh (one call at once, then one per 3 s).
    sent.clear();
    d.OnScriptMsg({"1+1"});
    EXPECT_TRUE(d.memberRefreshRunning());
    const size_t once = sent.size();
    EXPECT_GE(once, 1u);
    frame(minimapDialog::MEMBER_REFRESH_MS);
    frame(minimapDialog::MEMBER_REFRESH_MS);
    EXPECT_GT(sent.size(), once);
    // A second code 1 registers the refresh again and calls once at once.
    const size_t before = sent.size();
    d.OnScriptMsg({"1+1"});
    EXPECT_EQ(sent.size(), before + 1);
    EXPECT_TRUE(d.memberRefreshRunning());

    // The world map: its region buttons are known by the map in their picture's name.
    auto tab = d.getTab(1);
    ASSERT_NE(tab, nullptr);
    tab->setSelectIndex(1);
    ASSERT_EQ(d.m_chmPanel.size(), 19u);
    ASSERT_TRUE(d.m_chmPanel.count(MAP));
    EXPECT_EQ(d.m_chmPanel[MAP]->getImageURL(), "map_btn1000h");
    EXPECT_EQ(d.m_chmPanel[2000]->getImageURL(), "map_btn2000");
    d.tapRegion(2000);
    EXPECT_EQ(d.m_chmPanel[MAP]->getImageURL(), "map_btn1000");
    EXPECT_EQ(d.m_chmPanel[2000]->getImageURL(), "map_btn2000h");
}

} // namespace
