// The map HUD mode on the HUD's panels and the map view's flags, the event-map
// exit, code 1's dungeon information, the chat area's size switch and voice
// buttons, the hub red dots, the frame-rate probe's settings switch, the gain
// numbers, the rebirth boss countdown, the next-unlock notice and the buff list.
#include <algorithm>

#include "../engine/BdfTestWriter.h"
#include "HudFixture.h"
#include "ui/hud/HudDialogs.h"
#include "component/VzListBox.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/BdfManager.h"
#include "platform/display/TouchEvent.h"
#include "ui/comingsoonManager.h"
#include "ui/hud/HudPeriphery.h"

namespace kit {
namespace {

using namespace client::testing;

class HudMapModes : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // Map UI rows: 6 an event map with the exit and the alliance button, 7
        // the boss respawn map, 8 the fire event, 9 the name-hiding snatch map,
        // 0 the dungeon row.
        BdfTestWriter w;
        addMapUiTable(w, {{1, 6, "行会战场", {1, 2, 9, 10, 17}},
                          {2, 7, "魔龙岭", {2, 9, 10, 20}},
                          {3, 8, "上古战场", {1, 9, 10}},
                          {4, 9, "夺宝", {3, 9, 10, 11}},
                          {5, 0, "副本", {1, 8, 10}}});
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    }
    MainPlayer& player(int level, int guild = 0, int group = 0) {
        if (!Game::hasMainPlayer()) Game::setMainPlayer(std::make_shared<MainPlayer>());
        MainPlayer& me = Game::mainPlayer();
        me.m_nLevel = level;
        me.m_nGuildID = guild;
        me.m_nGroupID = group;
        return me;
    }
};

TEST_F(HudMapModes, MapRowsSetPanelsFlagsAndSidePanels) {
    player(50, 12);
    control& h = hud();
    const float sw = float(Brov_Main::StageWidth);

    // Flags 1 and 17 in a guild: the exit, the alliance button, panel 79 174 wide.
    gamemap::getme().setMapIdForTest(6);
    h.special_mapUI_Fun();
    EXPECT_EQ(h.mapHudMapId, 6);
    EXPECT_TRUE(h.panel(233)->visible());
    EXPECT_TRUE(h.button(437)->visible());
    EXPECT_TRUE(h.panel(79)->visible());
    EXPECT_FLOAT_EQ(h.panel(79)->width(), 174);
    EXPECT_FLOAT_EQ(h.panel(79)->x(), sw - 442);

    // Flag 20: the boss list beside the top icons, which hide while their switch stays.
    gamemap::getme().setMapIdForTest(7);
    h.special_mapUI_Fun();
    const control::SidePanel* boss = h.sidePanel("weizhibossinfoDialog");
    ASSERT_TRUE(boss);
    EXPECT_TRUE(boss->shown);
    EXPECT_FLOAT_EQ(boss->x, sw - (boss->width + 250));
    EXPECT_FLOAT_EQ(boss->y, 45);
    EXPECT_FLOAT_EQ(h.panel(79)->x(), 1237);
    EXPECT_FLOAT_EQ(h.panel(79)->y(), 99);
    EXPECT_FALSE(h.panel(155)->visible());
    EXPECT_TRUE(h.button(156)->visible());
    EXPECT_FALSE(h.panel(233)->visible());
    EXPECT_FALSE(h.button(437)->visible()) << "flag 17 not set";

    // Flag 3: names hidden on the map, the snatch panel a second later; flag 11 hides guild names.
    gamemap::getme().setMapIdForTest(9);
    h.special_mapUI_Fun();
    EXPECT_TRUE(gamemap::getme().HidePlayerName);
    EXPECT_TRUE(gamemap::getme().hidePlayerGuild);
    EXPECT_TRUE(h.isDBQB);
    EXPECT_FALSE(h.sidePanel("active_duobaoinfo"));
    runFor(1000, 100);
    ASSERT_TRUE(h.sidePanel("active_duobaoinfo"));
    EXPECT_TRUE(h.sidePanel("active_duobaoinfo")->shown);

    // The mode applied again (a panel's back button) and, within the second,
    // the next map's row without the flag: the panel is not opened there.
    h.special_mapUI_Fun();
    gamemap::getme().setMapIdForTest(6);
    h.special_mapUI_Fun();
    EXPECT_FALSE(h.sidePanel("active_duobaoinfo"));
    runFor(1500, 100);
    EXPECT_FALSE(h.sidePanel("active_duobaoinfo")) << "the earlier mode's open was cancelled";
    gamemap::getme().setMapIdForTest(9);
    h.special_mapUI_Fun();
    runFor(1000, 100);
    ASSERT_TRUE(h.sidePanel("active_duobaoinfo")) << "back on the snatch map it opens again";

    // A map without a row: the plain HUD, the side panels closed.
    gamemap::getme().setMapIdForTest(1234);
    h.special_mapUI_Fun();
    EXPECT_FALSE(gamemap::getme().HidePlayerName);
    EXPECT_FALSE(h.isDBQB);
    EXPECT_FALSE(h.panel(79)->visible());
    EXPECT_TRUE(h.panel(155)->visible());
    EXPECT_TRUE(h.panel(21)->visible());
    EXPECT_FALSE(h.sidePanel("active_duobaoinfo"));
    EXPECT_FALSE(h.sidePanel("weizhibossinfoDialog"));
}

TEST_F(HudMapModes, DungeonInfoKeepsItsHudAndTheExitCallsEachEventsLeave) {
    // What the HUD hands the dungeon panel, seen by calls the test takes.
    client::hud::resetCalls();
    std::vector<std::string> handed;
    for (const char* what : {"FBInfoDialog.setInfo", "FBInfoDialog.setAwards"})
        client::hud::registerCall(what, [&handed, what](const client::hud::Fields& f) {
            std::string s = std::string(what) + ":";
            for (const auto& x : f) s += x + "|";
            handed.push_back(s);
        });
    player(50);
    control& h = hud();
    gamemap::getme().setMapIdForTest(3002);
    code("1+jyfb2+90+3+10+1001-2|1002-1");
    EXPECT_TRUE(h.isCopy) << "the dungeon row (map 0) opens the dungeon panel";
    EXPECT_EQ(h.Cur_CopyType, 35);
    EXPECT_TRUE(h.panel(233)->visible());
    EXPECT_FALSE(h.panel(155)->visible());
    EXPECT_EQ(handed, (std::vector<std::string>{"FBInfoDialog.setInfo:90|(7/10)|", "FBInfoDialog.setAwards:1001-2|1002-1|xml|"}));
    // A kind outside the table keeps the type; four fields set no awards.
    code("1+zzfb+60+0+5");
    EXPECT_EQ(h.Cur_CopyType, 35);
    ASSERT_EQ(handed.size(), 3u);
    EXPECT_EQ(handed[2], "FBInfoDialog.setInfo:60|(5/5)|");
    // The dungeon map has no row of its own: its HUD stays; code 40 leaves it.
    h.special_mapUI_Fun();
    EXPECT_TRUE(h.isCopy);
    EXPECT_TRUE(h.panel(233)->visible());
    code("40");
    EXPECT_FALSE(h.isCopy);
    EXPECT_FALSE(h.panel(233)->visible());
    EXPECT_FALSE(h.sidePanel("FBInfoDialog"));

    // The named event map sets its exit flag; with two flags two calls, in the list's order.
    gamemap::getme().setMapIdForTest(8);
    h.special_mapUI_Fun();
    EXPECT_TRUE(h.isSGZC);
    h.isYZBQ = true;
    h.button(236)->callclick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"wulingmenzhu_likai()", "KuaFuWar_Left()"}));
    client::hud::resetCalls();
}

TEST_F(HudMapModes, TickerSizeSwitchAndVoiceButtons) {
    player(85, 0, 0);
    control& h = hud();
    h.setVisible(true);
    const float sh = float(Brov_Main::StageHeight);
    runFor(600);
    auto area = h.panel(274);
    // Short: the ticker 362 x 108, only the last pressed voice button on the stage.
    EXPECT_FLOAT_EQ(area->y(), sh - 110);
    EXPECT_FLOAT_EQ(h.getComponent(411)->height(), 108);
    EXPECT_FLOAT_EQ(h.button(408)->y(), 37);
    EXPECT_FLOAT_EQ(h.button(409)->y(), 111);
    // Tall: all three buttons, the ticker 257 high, the whole area on the stage.
    h.button(407)->callclick();
    runFor(600);
    EXPECT_TRUE(h.m_bDefor);
    EXPECT_FLOAT_EQ(area->y(), sh - area->height() + 3);
    EXPECT_FLOAT_EQ(h.getComponent(411)->height(), 257);
    EXPECT_FLOAT_EQ(h.button(410)->y(), 185);

    // The team button outside a team is refused, yet becomes the shown one.
    auto team = h.button(409);
    touchOn(team, platform::TouchPhase::Began, 10, 10);
    EXPECT_FALSE(h.voice()->recording());
    EXPECT_NE(centreTip().find("没有队伍"), std::string::npos) << centreTip();
    h.button(407)->callclick();
    EXPECT_FLOAT_EQ(team->y(), 37);
    EXPECT_FLOAT_EQ(h.button(408)->y(), 111);

    // World at level 85: recording, the overlay counting 60 ... 1; after
    // that the label stays at 1 and the recording runs on until the release.
    auto world = h.button(410);
    touchOn(world, platform::TouchPhase::Began, 10, 10);
    ASSERT_TRUE(h.voice()->recording());
    EXPECT_EQ(h.voice()->channel(), 8);
    EXPECT_TRUE(h.panel(415)->visible());
    EXPECT_NE(h.label(419)->text().find("60"), std::string::npos);
    runFor(59000, 500);
    EXPECT_TRUE(h.voice()->recording());
    EXPECT_NE(h.label(419)->text().find('1'), std::string::npos);
    EXPECT_EQ(h.label(419)->text().find("11"), std::string::npos) << h.label(419)->text();
    runFor(5000, 500);
    EXPECT_TRUE(h.voice()->recording()) << "past the countdown";
    EXPECT_TRUE(h.panel(415)->visible());
    EXPECT_EQ(h.label(419)->text().find("0"), std::string::npos) << h.label(419)->text();
    touchOn(world, platform::TouchPhase::Ended, 10, 10);
    EXPECT_FALSE(h.voice()->recording());
    EXPECT_FALSE(h.panel(415)->visible());
    // A release far off the HUD's buttons still stops a recording.
    touchOn(world, platform::TouchPhase::Began, 10, 10);
    ASSERT_TRUE(h.voice()->recording());
    touchOn(world, platform::TouchPhase::Ended, 5000, -300);
    EXPECT_FALSE(h.voice()->recording());
    EXPECT_FALSE(h.panel(415)->visible());
}

TEST_F(HudMapModes, HubDotsCountOnlyFlagsAboveZero) {
    control& h = hud();
    std::string records;
    for (int id : {23, 27}) records += "+" + std::to_string(id) + "=" + std::to_string(id) + "=icon=opendialog*malldialog";
    code("192+90&-8&410&100&630&209&539+3+5" + records);
    code("19+23+27");
    HudPeriphery* p = h.periphery();
    const std::pair<std::string, bool> cases[] = {
        {"31+1=0+2=3", true}, {"31+1=0+2=0", false}, {"31+1=-1", false}, {"31+1=x", false}, {"31", false}};
    for (const auto& [payload, shown] : cases) {
        code(payload);
        EXPECT_EQ(p->isBtnShowRedTip(23), shown) << payload;
    }
    code("42+5=1");
    EXPECT_TRUE(p->isBtnShowRedTip(27));
}

TEST_F(HudMapModes, SlowFramesSwitchTheSettingsOnceAtMoreThanHalf) {
    stUserSettingsEndecoder::boReceived = true;
    control& h = hud();
    for (int slow : {150, 151}) {
        sent.clear();
        stUserSettingsEndecoder::settinginfo.boFps(false);
        // The construction started a probe; a later one starts when it is over.
        if (!h.fpsProbeRunning()) h.testFPs();
        ASSERT_TRUE(h.fpsProbeRunning());
        for (int i = 0; i < 301; ++i) h.fpsFrame(i < slow ? 0.1 : 0.016);
        EXPECT_FALSE(h.fpsProbeRunning());
        const bool switched = slow == 151;
        EXPECT_EQ(sentOf(682).size(), switched ? 1u : 0u) << slow;
        EXPECT_EQ(stUserSettingsEndecoder::settinginfo.boFps(), switched) << slow;
        EXPECT_EQ(stUserSettingsEndecoder::settinginfo.boBlockMonster(), switched) << slow;
    }
}

TEST_F(HudMapModes, GainNumbersRebirthCountdownComingSoonAndBuffList) {
    player(20);
    control& h = hud();
    // Gains: nothing for 0; three at once rise one after another.
    h.GoldandExpShowChange(2, 0);
    EXPECT_EQ(h.gainNumbersQueued(), 0u);
    for (int v : {5, 60, 700}) h.GoldandExpShowChange(1, v);
    ASSERT_EQ(h.gainNumbersQueued(), 3u);
    auto area = h.panel(136);
    h.UpdateExpChange();
    ASSERT_EQ(area->numChildren(), 1);
    EXPECT_FLOAT_EQ(area->getChildAt(0)->x(), 580);
    EXPECT_FLOAT_EQ(area->getChildAt(0)->y(), 0);
    for (int i = 0; i < 32; ++i) {
        runFor(16);
        h.UpdateExpChange();
    }
    EXPECT_EQ(h.gainNumbersQueued(), 2u) << "the first rose for 500 ms and fades";
    EXPECT_LT(area->getChildAt(0)->y(), -7 * 25);
    h.UpdateExpChange();
    EXPECT_EQ(area->numChildren(), 2) << "the next starts while the first fades";

    // Code 43: the first field for the current map's rebirth boss with seconds left.
    gamemap::getme().setMapIdForTest(1001);
    gamemap::getme().setReincarnationForTest({{1001, 500}});
    h.label(401)->setText("");
    code("43+600=50=2000+500=90=1001+500=70=1001");
    EXPECT_TRUE(h.panel(399)->visible());
    EXPECT_EQ(h.label(401)->text(), "") << "the text is written by the first frame";
    runFor(16);
    EXPECT_NE(h.label(401)->text().find("00:01:30"), std::string::npos) << h.label(401)->text();
    code("43+500=0=1001");
    EXPECT_FALSE(h.panel(399)->visible());

    // The next-unlock notice for a level with a preview row only.
    comingsoonManager::reset();
    h.setcomingsoon(20);
    EXPECT_TRUE(h.panel(287)->visible());
    h.setcomingsoon(21);
    EXPECT_FALSE(h.panel(287)->visible());

    // The buff list: its button opens it (closing the PK choices); a touch on
    // one of its rows keeps it open, elsewhere closes it.
    h.panel(162)->setVisible(true);
    h.button(390)->callclick();
    EXPECT_TRUE(h.panel(391)->visible());
    EXPECT_FALSE(h.panel(162)->visible());
    auto rows = std::dynamic_pointer_cast<VzListBox>(h.getComponent(392));
    ASSERT_TRUE(rows);
    h.onUiRootTouch(rows.get());
    EXPECT_TRUE(h.panel(391)->visible());
    h.onUiRootTouch(h.panel(7).get());
    EXPECT_FALSE(h.panel(391)->visible());
}

} // namespace
} // namespace kit
