// The activity maps' side panels and rank panel, experience refining, the
// level-up gift and coming-soon preview, the full-package tip and the
// festival merchant: what the HUD's codes and the server's payloads show,
// the calls the buttons send, and bad payloads dropped.
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "com/ostrel/deviceInfo.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "creatures/MainPlayer.h"
#include "engine/StageEngine.h"
#include "platform/Browser.h"
#include "platform/Settings.h"
#include "ui/ClientDialogs.h"
#include "ui/StrongEqManager.h"
#include "ui/active/ActRankInfoDialog.h"
#include "ui/active/ActivityMapPanel.h"
#include "ui/active/yunexplvlDialog.h"
#include "ui/bag.h"
#include "ui/comingsoonManager.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/leveUpGift/levelUpDialog.h"
#include "ui/yunhub/YunMerchantDialog.h"

using namespace client;

namespace kit {
namespace {

// Map ids the fixture puts into the map table. The slide test sets each of them as the current map
// so that the HUD's mode builds the matching panel.
constexpr int TREASURE_MAP = 1204, CONTEST_MAP = 1203, CARNIVAL_MAP = 1205;
// Item base ids for the merchant tests. RING is the one the grid accepts; the other three each
// miss one condition: PLAIN has revive level 0, HIGH has quality 2, and BRACELET has subtype 4,
// which the merchant string does not list.
constexpr int RING = 2001, PLAIN = 2002, HIGH = 2003, BRACELET = 2005;

// Shared fixture. SetUp builds a small set of strings, tables and one player, and the tests derive
// their expected numbers from those rows. The dialogs live in static instances, so TearDown has to
// close them and reset the other globals, or one test's state would reach the next.
class Activity : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        for (const char* l : {"ui_duobaoDialog", "ui_zhengfengDialog", "ui_yuanbaojianianhuaDialog", "actRankInfo",
                              "yunexpdialog", "levelupItems", "commingsoondialog", "downloadTip", "merchant"})
            useLayout(l);
        using namespace client::testing;
        BdfTestWriter s;
        // The tests read their expectations from these strings. A gift record is
        // level+sex+job#item=count, with ^ between records, so 30+1+2#1001=1+1002=5 gives two
        // items with counts 1 and 5. The comingsoon rows cover levels 30, 31 and 33, leaving 32 as
        // the level without a preview, and 3x in the last row is a deliberate non-number. The
        // merchant entry 0, 6,7, lists the subtypes the grid takes.
        s.section("dbqbinfo", 0, "夺宝")
            .section("syzfinfo", 0, "争锋")
            .section("ybjnhinfo", 0, "嘉年华")
            .section("ybjnhinfo", 1, "1001#2+1002#5")
            .section("zhengfengstr", 0, "1002~20~30~")
            .section("system", 26, "分")
            .section("system", 213, "打开失败")
            .section("levelupeq", 0, "x^30+1+2#1001=1+1002=5^105+1+2#1001=1")
            .section("comingsoon", 0, "30+35+4+0^31+35+4+0^33+3x+4+0")
            .section("merchant", 0, "6,7")
            .section("merchant", 1, "先选饰品")
            .section("merchant", 2, "元宝不足")
            .section("merchant", 3, "22,23")
            .section("merchant", 4, "%s得到<font color='#%s'>%s</font>")
            .section("merchant", 5, "说明");
        // A failed ASSERT leaves SetUp at once. Googletest then skips the test body but still runs
        // TearDown, which is why TearDown checks each instance before closing it.
        ASSERT_TRUE(BdfManager::loadContainer("string", s.build()));
        ASSERT_TRUE(BdfManager::setGlobalString("string"));
        BdfTestWriter w;
        w.table("mydb_item_base_tbl",
                {ICol("id"), TCol("name"), ICol("type"), ICol("subtype"), ICol("quality"), ICol("revielvl"), TCol("namecolor")},
                {std::vector{N(1001), T("金创药"), N(1), N(0), N(1), N(0), T("3")},
                 std::vector{N(1002), T("魔法药"), N(1), N(0), N(1), N(0), T("0xffffff")},
                 std::vector{N(RING), T("转生戒指"), N(2), N(7), N(1), N(1), T("0x00ff00")},
                 std::vector{N(PLAIN), T("戒指"), N(2), N(7), N(1), N(0), T("0xffffff")},
                 std::vector{N(HIGH), T("极品戒指"), N(2), N(7), N(2), N(1), T("0xffffff")},
                 std::vector{N(BRACELET), T("转生手镯"), N(2), N(4), N(1), N(1), T("0xffffff")}});
        // Three ids separated by # become the contest panel's three award slots. 1003 has no row
        // in the item table above, and its slot is still expected.
        w.table("clientdb_time_activity_tbl", {ICol("id"), TCol("name"), TCol("award")},
                {std::vector{N(4), T("争锋"), T("1001#1002#1003")}});
        // Experience needed per level, for the refining test. The table ends at 52, so the largest
        // offer there can climb no further than 53.
        w.table("mydb_playerability_tbl", {ICol("lv"), ICol("exp")},
                {std::vector{N(50), N(1000)}, std::vector{N(51), N(2000)}, std::vector{N(52), N(3000)}});
        addMapUiTable(w, {{1, TREASURE_MAP, "夺宝奇兵", {3, 9}}, {2, CONTEST_MAP, "沙城争锋", {4, 9}},
                          {3, CARNIVAL_MAP, "元宝嘉年华", {5, 9}}});
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        registerClientDialogs();
        comingsoonManager::reset();
        // The panels' pictures, in place before any panel is built, as the
        // client has them: its buttons are drawn and take a tap.
        for (const char* a : {"ui_base", "ui_active"}) loadSampleAtlas(a);
        Game::setMainPlayer(std::make_shared<MainPlayer>());
        // Level 30, sex 1 and job 2 match the gift record 30+1+2, so changing any one of them here
        // would leave the level-up test without a gift. The name carries a bracketed zone prefix
        // so that the merchant's record can show it being removed.
        Game::mainPlayer().m_nLevel = 30;
        Game::mainPlayer().m_nSex = 1;
        Game::mainPlayer().m_nJob = 2;
        Game::mainPlayer().m_szName = "[3区]阿明";
        hud();
    }
    void TearDown() override
    {
        // The raw pointers are all read before the first Close, so closing one of these dialogs
        // must not destroy another that comes later in the list. Dialogs a test has already closed
        // show up as null and are skipped.
        for (auto* d : std::initializer_list<VzDialog*>{
                 active_duobaoinfo::instance.get(), active_zhengfenginfo::instance.get(),
                 active_jianianhuainfo::instance.get(), ActRankInfoDialog::instance.get(), yunexplvlDialog::instance.get(),
                 levelUpDialog::instance.get(), comingsoondialog::instance.get(), downloadfullpackage::instance.get(),
                 YunMerchantDialog::instance.get()})
            if (d) d->Close();
        // The opener set by the full-package test captures a local vector by reference. That
        // vector is gone once the test body ends, so the opener must not stay installed.
        platform::setBrowserOpener(nullptr);
        deviceInfo::configure(platform::Settings());
        bag::m_cAllItemMap.clear();
        comingsoonManager::reset();
        // Claiming a level gift sets this static flag, so it is put back for the next test.
        StrongEqManager::isChangeEq = false;
        Game::setMainPlayer(nullptr);
        hud::resetCalls();
        SocialTest::TearDown();
    }
    static std::string label(VzDialog& d, int id) { return d.getLabel(id) ? d.getLabel(id)->text() : "<none>"; }
    // A bag item of a base row, with its enhancement counts.
    std::shared_ptr<stItem> bagItem(uint8_t id, int base, int streng = 0, int soul = 0)
    {
        auto it = std::make_shared<stItem>();
        // Only the first byte of the id is set, so items stay distinct for ids up to 255. Reusing
        // an id in one test would give two items the same map key.
        it->i64ItemID[0] = id;
        it->dwBaseID = base;
        it->dwCount = 1;
        // The base id must be set before this call, which takes no argument and has only the
        // item's own fields to find its row by.
        it->getbase();
        it->btStrengCount = streng;
        it->btSoulCount = soul;
        bag::m_cAllItemMap.put(HashKey(it->getItemId()), it);
        return it;
    }
    // Compared before and after a Close, this count shows whether a panel took its timer or
    // per-frame callback off the stage. Tests use the difference, since the HUD and other objects
    // may hold listeners of their own.
    size_t listeners() const { return engine->stageListenerCount(); }
};

TEST_F(Activity, ContestCountsDownBySecondsShowsItsStyleAndAwards)
{
    auto& p = active_zhengfenginfo::getme();
    EXPECT_EQ(p.backTarget(), "1002~20~30~");
    // The timer already runs from when the panel was built. Setting the time 400 ms into a second
    // means the next tick falls inside the following 700 ms, and that tick shows the full value:
    // 125 s is 2 * 60 + 5, so 02:05. Each later tick takes one second off.
    runFor(400);
    p.settime(125);
    runFor(700); // the timer's next tick
    EXPECT_EQ(label(p, active_zhengfenginfo::COUNTDOWN), "02:05");
    runFor(1000);
    EXPECT_EQ(label(p, active_zhengfenginfo::COUNTDOWN), "02:04");
    // Three more ticks at zero must leave 00:00, not a negative or wrapped time.
    p.settime(0);
    runFor(3000);
    EXPECT_EQ(label(p, active_zhengfenginfo::COUNTDOWN), "00:00");

    auto shown = [&p](int id) { return p.getLabel(id)->visible(); };
    EXPECT_TRUE(shown(active_zhengfenginfo::PAIR1_A));
    EXPECT_FALSE(shown(active_zhengfenginfo::COUNT));
    // HUD code 20 reaches only a shown panel.
    p.setVisible(false);
    // The same code is sent twice, first to the hidden panel and then to the shown one. The empty
    // count label after the first send proves that the code was dropped and not kept for later.
    // After the second, 17 is the count shown and the label pairs give way to it.
    code("20+300+17+2");
    EXPECT_EQ(label(p, active_zhengfenginfo::COUNT), "");
    p.setVisible(true);
    code("20+300+17+2");
    EXPECT_EQ(label(p, active_zhengfenginfo::COUNT), "17");
    EXPECT_FALSE(shown(active_zhengfenginfo::PAIR1_A));
    EXPECT_TRUE(shown(active_zhengfenginfo::COUNT));
    p.setStyle(1);
    EXPECT_TRUE(shown(active_zhengfenginfo::PAIR1_B));
    EXPECT_FALSE(shown(active_zhengfenginfo::PAIR2_A));

    // ASSERT stops the test on a wrong size, because the loop below indexes three slots. The slots
    // stand 96 apart, at 0, 96 and 192, and do not offer the item's operations.
    const auto& slots = p.getPanel(active_zhengfenginfo::AWARDS)->children();
    ASSERT_EQ(slots.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        auto* box = dynamic_cast<itembox*>(slots[i].get());
        ASSERT_TRUE(box);
        EXPECT_EQ(box->x(), float(i) * 96);
        EXPECT_FALSE(box->isShowOpera);
    }
    const size_t before = listeners();
    p.Close();
    EXPECT_EQ(listeners(), before - 1) << "the second timer goes with the panel";
}

TEST_F(Activity, CarnivalCountsMinutesWithoutHoursAndStopsBelowZero)
{
    auto& p = active_jianianhuainfo::getme();
    p.setVisible(true);
    // The two slots come from the string 1001#2+1002#5, where the number after # is the count.
    EXPECT_EQ(p.backTarget(), "1003~43~51~");
    const auto& slots = p.getPanel(active_jianianhuainfo::AWARDS)->children();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(dynamic_cast<itembox*>(slots[0].get())->getCount(), 2);
    EXPECT_EQ(dynamic_cast<itembox*>(slots[1].get())->getCount(), 5);
    EXPECT_EQ(slots[1]->x() - slots[0]->x(), 96);

    // Each payload restarts the countdown on the same panel, so the cases do not depend on each
    // other. 90 minutes shows as 30 because the hours are left out (90 - 60). A minute is taken
    // off when it has fully passed: 5 after 60 s reads 04, while 1 after 59 s still reads 01.
    struct Case {
        const char* payload;
        int64_t after;
        const char* shows;
    } cases[] = {{"1+5", 16, "05分"}, {"1+90", 16, "30分"}, {"1+5", 60 * 1000, "04分"}, {"1+1", 59 * 1000, "01分"}};
    for (const Case& c : cases) {
        LuaScript::script(std::string("opendialog`active_jianianhuainfo`") + c.payload);
        runFor(c.after);
        EXPECT_EQ(label(p, active_jianianhuainfo::COUNTDOWN), c.shows) << c.payload << " after " << c.after;
    }
    // Two seconds more bring the last case to 61 s, past its single minute, so the countdown ends
    // and takes no further step below zero.
    runFor(2000);
    EXPECT_EQ(label(p, active_jianianhuainfo::COUNTDOWN), "00分") << "the last text stays";
    EXPECT_FALSE(p.counting());
    // The countdown has just run out, so counting() turning true here would mean that a bad
    // payload started it. The cases cover a wrong leading number, minutes that are no number, and
    // missing minutes.
    for (const char* bad : {"2+5", "1+abc", "1", "x+1"}) {
        LuaScript::script(std::string("opendialog`active_jianianhuainfo`") + bad);
        EXPECT_FALSE(p.counting()) << bad;
    }
    // Starts the countdown again so that there is a running timer for Close to remove; the
    // listener count is read only after that.
    LuaScript::script("opendialog`active_jianianhuainfo`1+3");
    EXPECT_TRUE(p.counting());
    const size_t before = listeners();
    p.Close(); // the back key's close
    EXPECT_EQ(listeners(), before - 1);
}

TEST_F(Activity, TreasureStyleWaitsForTheNextBuildAndBackTeleportsAndCloses)
{
    // Without a panel, the HUD holds the style in DuoBao_info. Building the panel takes it from
    // there and sets the field back to -1, so a later build would not pick up an old style.
    code("201+2");
    EXPECT_EQ(hud().DuoBao_info, 2) << "no panel: the style waits";
    auto& p = active_duobaoinfo::getme();
    EXPECT_EQ(p.titlePicture(), "tarinfo_type2_str");
    EXPECT_EQ(hud().DuoBao_info, -1);
    p.setVisible(true);
    code("201+3");
    EXPECT_EQ(p.titlePicture(), "tarinfo_type3_str");
    code("201+4");
    EXPECT_EQ(p.titlePicture(), "tarinfo_type3_str") << "style 4 changes nothing";
    EXPECT_EQ(p.backTarget(), ActivityMapPanel::DEFAULT_TARGET) << "an empty duobaostr keeps the default";

    // Slide out and back.
    auto body = p.getPanel(ActivityMapPanel::BODY);
    auto button = p.getButton(ActivityMapPanel::SLIDE);
    auto tab = p.getComponent(ActivityMapPanel::COLLAPSED);
    p.slide();
    // 200 ms is long enough for the slide to finish, so the positions below are resting ones and
    // not points along the move.
    runFor(200);
    EXPECT_EQ(body->x(), ActivityMapPanel::SLID_OUT_X);
    EXPECT_EQ(button->x(), ActivityMapPanel::SLIDE_OUT_BUTTON_X);
    EXPECT_EQ(button->getImageURL(), "tarinfo_rBtn");
    EXPECT_TRUE(tab->visible());
    p.slide();
    runFor(200);
    EXPECT_EQ(body->x(), 0);
    EXPECT_EQ(button->x(), 216);
    EXPECT_FALSE(tab->visible());

    sent.clear();
    p.back();
    const std::string arg = "1001~50~35~";
    // The check value is computed here with the client's own function, so this pins the shape of
    // the call and its argument, not the check algorithm itself.
    EXPECT_EQ(calls(), (std::vector<std::string>{"xfxmove(" + std::to_string(LuaScript::xfxCheckValue(arg)) + "," + arg + ")"}));
    EXPECT_FALSE(active_duobaoinfo::instance) << "the back button closes the panel";
}

TEST_F(Activity, RankPanelDrawsOneKindZeroUpdateInFiveAndKindOneEveryTime)
{
    // Kind 15 carries rows as :name+score. The first update is drawn, numbers 2 to 5 are skipped,
    // and number 6 is drawn. The loop therefore sends exactly four updates, and the next one also
    // tests the row count shrinking from 2 to 1.
    LuaScript::script("guildwar`15+:[3区]甲+120:乙+95");
    ASSERT_TRUE(ActRankInfoDialog::instance);
    auto& p = *ActRankInfoDialog::instance;
    ASSERT_EQ(p.rowCount(), 2);
    EXPECT_EQ(p.row(0)->name(), "甲");
    EXPECT_EQ(p.row(0)->score(), "120");
    EXPECT_EQ(p.row(1)->score(), "95");
    EXPECT_FALSE(p.getComponent(ActRankInfoDialog::OWN)->visible());
    for (int i = 0; i < 4; ++i) {
        LuaScript::script("guildwar`15+:丙+1");
        EXPECT_EQ(p.rowCount(), 2) << "update " << i + 2 << " is not drawn";
    }
    LuaScript::script("guildwar`15+:丙+abc");
    ASSERT_EQ(p.rowCount(), 1) << "the fifth after the first is drawn; the extra row goes";
    EXPECT_EQ(p.row(0)->score(), "0") << "a score that is no number shows 0";

    // Kind 16 adds the player's own score and rank before the rows, written name,score. It is
    // drawn on every update, so the payload without rows that follows empties the list at once.
    LuaScript::script("guildwar`16+300+4+甲,500+乙,450");
    EXPECT_TRUE(p.getComponent(ActRankInfoDialog::OWN)->visible());
    EXPECT_EQ(label(p, ActRankInfoDialog::OWN_SCORE), "300");
    EXPECT_EQ(label(p, ActRankInfoDialog::OWN_RANK), "4");
    EXPECT_EQ(p.rowCount(), 2);
    LuaScript::script("guildwar`16+300+4");
    EXPECT_EQ(p.rowCount(), 0);
    LuaScript::script("guildwar`17+:a+1");
    EXPECT_EQ(p.rowCount(), 0) << "another number changes no row";

    // A zone prefix is brackets holding optional digits and then 区. [区] therefore goes although it
    // has no digits, repeated prefixes all go, and [] or [a区] stays as part of the name.
    struct Case {
        const char* name;
        const char* shows;
    } names[] = {{"[]甲", "[]甲"}, {"[区]甲", "甲"}, {"[12区][3区]甲", "甲"}, {"[a区]甲", "[a区]甲"}};
    for (const Case& c : names) {
        LuaScript::script(std::string("guildwar`16+1+1+") + c.name + ",5");
        ASSERT_EQ(p.rowCount(), 1);
        EXPECT_EQ(p.row(0)->name(), c.shows) << c.name;
    }

    // A long ranking shows every row, in order.
    std::string many = "guildwar`16+1+1";
    // Scores are 1000 - i, so the last row, p250, must show 750. Distinct names and scores make a
    // lost or swapped row visible at either end.
    for (int i = 1; i <= 250; ++i) many += "+p" + std::to_string(i) + "," + std::to_string(1000 - i);
    LuaScript::script(many);
    ASSERT_EQ(p.rowCount(), 250);
    EXPECT_EQ(p.row(0)->name(), "p1");
    EXPECT_EQ(p.row(249)->name(), "p250");
    EXPECT_EQ(p.row(249)->score(), "750");
}

// On its map, as the HUD's mode opens it, each side panel slides out of the
// way at a tap on its arrow, leaving its tab and the arrow at the screen's
// edge over nothing of its own, and a tap on the tab brings it back; the
// contest's countdown keeps ticking.
TEST_F(Activity, OnItsMapEachPanelSlidesToItsTabAndBackAtATap)
{
    // The lambdas read the static instances when called. The panels do not exist yet when this
    // table is built, so storing the pointers themselves would store null.
    struct Case {
        int map;
        std::function<std::shared_ptr<ActivityMapPanel>()> panel;
    } cases[] = {{TREASURE_MAP, [] { return std::shared_ptr<ActivityMapPanel>(active_duobaoinfo::instance); }},
                 {CONTEST_MAP, [] { return std::shared_ptr<ActivityMapPanel>(active_zhengfenginfo::instance); }},
                 {CARNIVAL_MAP, [] { return std::shared_ptr<ActivityMapPanel>(active_jianianhuainfo::instance); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        gamemap::getme().setMapIdForTest(c.map);
        // A map change applies the mode twice: when it completes and when it ends.
        hud().special_mapUI_Fun();
        hud().special_mapUI_Fun();
        runFor(1100);
        const std::shared_ptr<ActivityMapPanel> p = c.panel();
        ASSERT_TRUE(shown(p));
        // Counts the other two panels if they are on screen. From the second map on, this also
        // checks that the previous map's panel went away with the mode change.
        int others = 0;
        for (const std::shared_ptr<VzDialog>& other : {std::shared_ptr<VzDialog>(active_duobaoinfo::instance),
                                                      std::shared_ptr<VzDialog>(active_zhengfenginfo::instance),
                                                      std::shared_ptr<VzDialog>(active_jianianhuainfo::instance)})
            others += other != p && shown(other) ? 1 : 0;
        EXPECT_EQ(others, 0) << "one panel on the map";
        auto body = p->getPanel(ActivityMapPanel::BODY);
        auto arrow = p->getButton(ActivityMapPanel::SLIDE);
        auto tab = p->getComponent(ActivityMapPanel::COLLAPSED);
        // Code 20 is ignored by a hidden panel, so it is sent only after the panel is known to be
        // shown. The second that follows lets the countdown write its text before it is read as
        // the starting value.
        if (c.map == CONTEST_MAP) {
            code("20+300+17+2");
            runFor(1000);
        }
        const std::string before = label(*p, active_zhengfenginfo::COUNTDOWN);
        ASSERT_TRUE(tapButton(arrow));
        runFor(1000);
        EXPECT_EQ(body->x(), ActivityMapPanel::SLID_OUT_X);
        EXPECT_TRUE(tab->visible());
        // Converts the body's right edge to screen coordinates, where it must lie at or left of 0.
        // Half a pixel is allowed for scaling.
        EXPECT_LE(body->localToGlobal({body->width(), 0}).x, 0.5f) << "the body is off the screen";
        EXPECT_NEAR(arrow->getBounds(nullptr).x, 0, 0.5f) << "the arrow at the screen's edge";
        if (c.map == CONTEST_MAP) EXPECT_NE(label(*p, active_zhengfenginfo::COUNTDOWN), before) << "the countdown ticks on";
        // The player taps the tab's caption: the stage finds what lies under the finger.
        const platform::Point at = tab->localToGlobal({tab->width() / 2, tab->height() / 2});
        ASSERT_TRUE(tab->stage());
        platform::DisplayObject* under = tab->stage()->hitTest(at);
        ASSERT_TRUE(under && under->isInside(tab.get())) << "the tab lies on top";
        touchOn(under->sharedFromThis(), platform::TouchPhase::Began, at.x, at.y);
        touchOn(under->sharedFromThis(), platform::TouchPhase::Ended, at.x, at.y);
        runFor(300);
        EXPECT_EQ(body->x(), 0);
        EXPECT_FALSE(tab->visible());
    }
    // Leaves the last activity map so that its mode is undone before the fixture is torn down.
    gamemap::getme().setMapIdForTest(0);
    hud().special_mapUI_Fun();
}

// A ranking the server pushes just after the player left the activity map
// builds the rank panel on a map without a mode: the next map's mode closes
// it, as it closes the panel it opened itself.
TEST_F(Activity, ARankingPushedOffItsMapClosesWithTheNextMapsMode)
{
    // Neither map has a row in the fixture's map table, so neither has a mode. Two are needed so
    // that the test can move from one plain map to another. They share their numbers with two item
    // ids, but have nothing to do with them.
    constexpr int PLAIN_MAP = 1001, OTHER_PLAIN_MAP = 1002;
    gamemap::getme().setMapIdForTest(PLAIN_MAP);
    hud().special_mapUI_Fun();
    LuaScript::script("guildwar`15+:甲+120");
    ASSERT_TRUE(ActRankInfoDialog::instance) << "a late ranking builds the panel";
    gamemap::getme().setMapIdForTest(OTHER_PLAIN_MAP);
    hud().special_mapUI_Fun();
    EXPECT_FALSE(ActRankInfoDialog::instance) << "a map without a mode closes the rank panel";
    // Any map side panel, whoever built it.
    active_zhengfenginfo::getme().setVisible(true);
    gamemap::getme().setMapIdForTest(PLAIN_MAP);
    hud().special_mapUI_Fun();
    EXPECT_FALSE(active_zhengfenginfo::instance) << "a contest panel not opened by a mode closes too";
    gamemap::getme().setMapIdForTest(0);
    hud().special_mapUI_Fun();
}

TEST_F(Activity, RankPanelSlidesOutOfTheWayAndBack)
{
    auto& p = ActRankInfoDialog::getme();
    p.setVisible(true);
    auto body = p.getPanel(ActRankInfoDialog::BODY);
    auto button = p.getButton(ActRankInfoDialog::SLIDE);
    p.slide();
    // The slide is checked halfway and at its end. bodyShown() turns false only at the end, while
    // the way back changes the button's picture at the start, so the two directions are not mirror
    // images.
    runFor(100);
    EXPECT_TRUE(p.bodyShown()) << "marked hidden only when the move ends";
    runFor(100);
    EXPECT_FALSE(p.bodyShown());
    EXPECT_EQ(body->x(), -body->width());
    EXPECT_EQ(button->x(), body->width());
    EXPECT_EQ(button->getImageURL(), "main_rTaskBtn");
    p.slide();
    EXPECT_EQ(button->getImageURL(), "main_lTaskBtn") << "the picture changes at once";
    runFor(200);
    EXPECT_TRUE(p.bodyShown());
    EXPECT_EQ(body->x(), 0);
}

TEST_F(Activity, RefiningShowsTheReachableLevelTheCostColourAndItsCountdown)
{
    MainPlayer& me = Game::mainPlayer();
    me.m_nLevel = 50;
    me.baseability.SetValue("i64NowExp", int64_t(100));
    me.baseability.SetValue("i64MaxExp", int64_t(1000));
    // At level 50 with 100 of 1000, 900 is needed for 51, another 2000 for 52 and another 3000 for
    // 53. The offer must exceed a step, not just equal it: 900 stays at 50 and 2900 at 51, while
    // 3000 passes 2900 and gives 52. Ten million passes the last step and stops at 53, where the
    // table has no further row.
    struct Case {
        int64_t offer;
        int level;
    } cases[] = {{1500, 51}, {900, 50}, {2900, 51}, {3000, 52}, {0, 50}, {10'000'000, 53}};
    for (const Case& c : cases) EXPECT_EQ(yunexplvlDialog::reachableLevel(c.offer), c.level) << c.offer;

    me.m_dwMoney = 300;
    sent.clear();
    auto& d = yunexplvlDialog::getme();
    // Showing the dialog is what asks the server for the offer. Until the reply arrives, the
    // countdown reads zero.
    d.setVisible(true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"jingyanlianzhi_sys(yunexplvlDialog`1,0)"}));
    EXPECT_EQ(label(d, yunexplvlDialog::COUNTDOWN), "00:00:00");
    // The last field is seconds: 3725 = 3600 + 2 * 60 + 5, shown as 01:02:05. 1500 is the offered
    // experience, which gives level 51 as in the table above, and 300 is the cost. It equals the
    // player's money, so it is still affordable; 301 below is not and turns red.
    LuaScript::script("opendialog`yunexplvlDialog`1+3+1500+300+3725");
    EXPECT_EQ(label(d, yunexplvlDialog::LEVEL), "51");
    EXPECT_EQ(d.getLabel(yunexplvlDialog::COST)->textColor(), 0x00FF00u) << "a cost equal to the money";
    EXPECT_EQ(d.getButton(yunexplvlDialog::REFINE)->getRecordID(), 181);
    // At 16 ms a frame, 62 frames pass the 61-frame refresh once, and that first refresh shows the
    // full value. Another 61 frames bring the next refresh and take one second off.
    runFor(16 * 62);
    EXPECT_EQ(label(d, yunexplvlDialog::COUNTDOWN), "01:02:05");
    runFor(16 * 61);
    EXPECT_EQ(label(d, yunexplvlDialog::COUNTDOWN), "01:02:04") << "refreshed once every 61 frames";
    LuaScript::script("opendialog`yunexplvlDialog`1+3+1500+301+5");
    EXPECT_EQ(d.getLabel(yunexplvlDialog::COST)->textColor(), 0xFF0000u);
    // 496 frames hold eight refreshes, more than the five seconds left, so this also shows that
    // the countdown stops at zero.
    runFor(16 * 62 * 8);
    EXPECT_EQ(label(d, yunexplvlDialog::COUNTDOWN), "00:00:00");

    sent.clear();
    d.refine();
    // The server's answer to a refine makes the dialog ask for a fresh offer, so the second call
    // in the list below comes from the reply and not from the button.
    LuaScript::script("opendialog`yunexplvlDialog`2");
    EXPECT_EQ(calls(), (std::vector<std::string>{"jingyanlianzhi_sys(yunexplvlDialog`2,1)",
                                                 "jingyanlianzhi_sys(yunexplvlDialog`1,0)"}));
    // A malformed offer and an unknown kind are both dropped, and the per-frame countdown goes on
    // as before.
    LuaScript::script("opendialog`yunexplvlDialog`1+x+y");
    LuaScript::script("opendialog`yunexplvlDialog`9");
    EXPECT_TRUE(d.ticking());
    const size_t before = listeners();
    d.Close(); // the back key: onClose does not run
    EXPECT_EQ(listeners(), before - 1) << "no per-frame callback is left";
}

TEST_F(Activity, LevelGiftByLevelSexAndJobDrawnInDigitsAndClaimed)
{
    // The code gives just the level; sex and job come from the player, and together they pick the
    // record.
    code("6+30");
    ASSERT_TRUE(levelUpDialog::instance);
    auto& d = *levelUpDialog::instance;
    EXPECT_TRUE(d.visible());
    ASSERT_EQ(d.items().size(), 2u);
    EXPECT_EQ(d.items()[0]->getCount(), 1);
    EXPECT_EQ(d.items()[1]->getCount(), 5);
    EXPECT_EQ(d.items()[0]->x(), 0);
    EXPECT_EQ(d.items()[1]->x(), 75);
    EXPECT_EQ(d.getPanel(levelUpDialog::ITEMS)->width(), 83 * 2 - 8);
    sent.clear();
    // Claiming closes the dialog and clears the instance, so d must not be used after this line.
    d.claim();
    EXPECT_EQ(calls(), (std::vector<std::string>{"quest_plvgetitem(30)"}));
    EXPECT_TRUE(StrongEqManager::isChangeEq);
    EXPECT_FALSE(levelUpDialog::instance);

    code("6+105");
    ASSERT_TRUE(levelUpDialog::instance);
    // The level is drawn as one picture per digit, in reading order: 105 gives 1, 0 and 5, with
    // the zero in the middle kept.
    EXPECT_EQ(levelUpDialog::instance->digitPictures(),
              (std::vector<std::string>{"lvupaward_num1", "lvupaward_num0", "lvupaward_num5"}));
    const auto& digits = levelUpDialog::instance->getPanel(levelUpDialog::DIGITS)->children();
    ASSERT_EQ(digits.size(), 3u);
    EXPECT_EQ(digits[2]->x(), 68);
    levelUpDialog::instance->Close();

    Game::mainPlayer().m_nSex = 0;
    code("6+30");
    EXPECT_FALSE(levelUpDialog::instance) << "no gift for that sex: closed";
    for (const char* bad : {"6+x", "6+3a", "6"}) {
        code(bad);
        EXPECT_FALSE(levelUpDialog::instance) << bad;
    }
}

TEST_F(Activity, ComingSoonPreviewFollowsTheLevelAndItsDialogClosesWithoutARow)
{
    // 30, 31 and 33 have rows in the comingsoon string and 32 has none. Ending on 33 also shows
    // that the preview comes back after being hidden.
    struct Case {
        int level;
        bool shown;
    } cases[] = {{30, true}, {31, true}, {32, false}, {33, true}};
    for (const Case& c : cases) {
        hud().setcomingsoon(c.level);
        EXPECT_EQ(hud().panel(287)->visible(), c.shown) << c.level;
    }
    // This row is 33+3x+4+0. The bad second field becomes 0, but the row itself is kept, which is
    // why the level-33 preview is shown above.
    ASSERT_TRUE(comingsoonManager::getLvData(33));
    EXPECT_EQ(comingsoonManager::getLvData(33)->clvl, 0) << "a field that is no number holds 0";
    Game::mainPlayer().m_nLevel = 30;
    hud().onOpenComingsoon();
    ASSERT_TRUE(comingsoondialog::instance);
    // Both values come from the row 30+35+4+0: the second field is the level shown, and the third
    // ends the picture's name.
    EXPECT_EQ(label(*comingsoondialog::instance, comingsoondialog::LEVEL), "35");
    EXPECT_EQ(comingsoondialog::instance->getPanel(comingsoondialog::PICTURE)->getImageURL(), "coming_pic_txt4");
    comingsoondialog::instance->onClose();
    EXPECT_FALSE(comingsoondialog::instance);

    Game::mainPlayer().m_nLevel = 32;
    hud().onOpenComingsoon();
    runFor(32);
    EXPECT_FALSE(comingsoondialog::instance) << "no preview row at 32: closed at once";
}

TEST_F(Activity, FullPackageTipClaimsOrOpensOnlyAWebAddress)
{
    std::vector<std::string> opened;
    platform::setBrowserOpener([&opened](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    code("51+1");
    ASSERT_TRUE(downloadfullpackage::instance) << "state 1 builds the tip, hidden";
    EXPECT_FALSE(downloadfullpackage::instance->visible());
    // The address field is empty here. The tip may be closed or merely hidden, and the check
    // accepts both.
    code("51+0++<i id='1001' co='2'/>-<i id='1002' co='3'/>");
    EXPECT_TRUE(!downloadfullpackage::instance || !downloadfullpackage::instance->visible()) << "no address";

    platform::Settings s;
    // This setting decides what the button does. With it the tip is in mode 1, where the button
    // claims the gift from the server and opens nothing. Without it, the same code further down
    // gives mode 0, where the button opens the address and sends no call.
    s.set("bundle.ISFULLPACKAGE", "1");
    deviceInfo::configure(s);
    code("51+0+https://dl.example.com/full.apk+<i id='1001' co='2'/>-<i id='1002' co='3'/>");
    ASSERT_TRUE(downloadfullpackage::instance);
    auto& t = *downloadfullpackage::instance;
    EXPECT_TRUE(t.visible());
    EXPECT_EQ(t.mode(), 1);
    EXPECT_EQ(t.getButton(downloadfullpackage::ACTION)->text(), "点击领取");
    ASSERT_EQ(t.slots().size(), 2u);
    EXPECT_EQ(t.slots()[1]->getCount(), 3);
    EXPECT_EQ(t.slots()[1]->x(), 264);
    sent.clear();
    t.action();
    EXPECT_EQ(calls(), (std::vector<std::string>{"download_gift()"}));
    EXPECT_TRUE(opened.empty());

    deviceInfo::configure(platform::Settings());
    // The open tip is updated in place. The reference t is used from here to the end of the test,
    // which would break if the code built a new dialog.
    code("51+0+https://dl.example.com/full.apk+<i id='1001' co='2'/>-<i id='1002' co='3'/>");
    EXPECT_EQ(t.mode(), 0);
    EXPECT_EQ(t.getButton(downloadfullpackage::ACTION)->text(), "立即下载");
    sent.clear();
    t.action();
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(opened, (std::vector<std::string>{"https://dl.example.com/full.apk"}));

    code("51+1");
    EXPECT_FALSE(t.visible());
    // None of these addresses may replace the stored one or show the tip: two have other schemes,
    // one has a host without a dot and one has a space in its host. The stored address is not
    // empty at this point, so an overwrite would be noticed.
    for (const char* bad : {"51+0+javascript:x", "51+0+file:///etc/passwd", "51+0+http://x", "51+0+http://a b.com"}) {
        code(bad);
        EXPECT_FALSE(t.visible()) << bad;
        EXPECT_EQ(downloadfullpackage::m_szUrl, "https://dl.example.com/full.apk") << bad;
    }
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(Activity, MerchantGridTakesOnlyPlainRebornOrnamentsOfItsSubtypes)
{
    // The bag is filled before the panel is first built, so the grid reads these items as it is
    // created. Each item after the first fails one condition, and only item 1 may appear.
    bagItem(1, RING);
    bagItem(2, RING, 1);    // strengthened
    bagItem(3, RING, 0, 1); // soul-injected
    bagItem(4, HIGH);       // quality 2
    bagItem(5, PLAIN);      // revive level 0
    bagItem(6, BRACELET);   // subtype 4 is not listed
    bagItem(7, 1001);       // no equipment
    auto& m = YunMerchantDialog::getme();
    size_t filled = 0;
    for (const auto& s : m.gridSlots()) filled += s->hasItem() ? 1 : 0;
    EXPECT_EQ(filled, 1u);
    EXPECT_EQ(m.gridSlots().size(), size_t(bag::COUNT_MAX));
    // Cell 5 lies outside both the first row and the first column, which fits rows of four cells
    // (5 = 4 + 1). The position is read from the slot's parent, the cell that holds it.
    EXPECT_EQ(m.gridSlots()[5]->parent()->x(), 109);
    EXPECT_EQ(m.gridSlots()[5]->parent()->y(), 109);
    EXPECT_EQ(m.candidates().size(), 2u) << "one slot in each listed panel";
    EXPECT_FALSE(m.getTouchSheet(YunMerchantDialog::GRID)->m_isCross()) << "the grid is not dragged past its ends";
}

// A bag change between a pick and its preview: the preview still belongs to
// the item picked, wherever the refilled grid now holds it.
TEST_F(Activity, MerchantPreviewAfterABagChangeShowsTheItemPicked)
{
    auto first = bagItem(1, RING);
    auto picked = bagItem(2, RING);
    auto& m = YunMerchantDialog::getme();
    m.setVisible(true);
    sent.clear();
    m.gridSlots()[1]->callclick(false);
    EXPECT_EQ(calls(), (std::vector<std::string>{"JieRishengmishangrenChange(YunMerchantDialog`1,1," + picked->getItemId2() + ")"}));
    bag::m_cAllItemMap.remove(HashKey(first->getItemId()));
    bag::bagItemChange();
    // The reply carries a price and candidate items but not the item it was asked for, so the
    // panel has to remember the picked item by its id. A remembered cell number would fail here,
    // because the ring has moved from cell 1 to cell 0.
    LuaScript::script("opendialog`YunMerchantDialog`1+3000+1001=1=0");
    EXPECT_EQ(m.chosenIndex(), 0) << "the picked ring now stands first";
    ASSERT_TRUE(m.recastSlot()->hasItem());
    EXPECT_EQ(m.recastSlot()->getStitem().getItemId2(), picked->getItemId2());
    EXPECT_EQ(m.price(), "3000");

    // A picked item that left the bag takes no preview.
    sent.clear();
    // The new ring takes cell 1, behind the one already chosen. Its preview is requested and the
    // ring is then removed, so the late reply has no item to belong to, and the price and recast
    // slot keep what they had.
    auto third = bagItem(3, RING);
    bag::bagItemChange();
    m.gridSlots()[1]->callclick(false);
    ASSERT_EQ(calls().size(), 1u);
    bag::m_cAllItemMap.remove(HashKey(third->getItemId()));
    bag::bagItemChange();
    LuaScript::script("opendialog`YunMerchantDialog`1+10+1001=1=0");
    EXPECT_EQ(m.price(), "3000") << "nothing is pending";
    EXPECT_EQ(m.recastSlot()->getStitem().getItemId2(), picked->getItemId2());
}

TEST_F(Activity, MerchantPicksPreviewsRecastsAndShowsEachResultItsOwnFiveSeconds)
{
    auto ring = bagItem(1, RING);
    auto other = bagItem(2, RING);
    auto& m = YunMerchantDialog::getme();
    m.setVisible(true);
    const std::string id1 = ring->getItemId2(), id2 = other->getItemId2();
    sent.clear();
    // Nothing is chosen yet, so recasting shows the tip from merchant entry 1 and sends nothing to
    // the server.
    m.recast();
    EXPECT_TRUE(calls().empty()) << "nothing chosen";
    EXPECT_NE(centreTip().find("先选饰品"), std::string::npos);

    m.gridSlots()[0]->callclick(false);
    EXPECT_EQ(calls(), (std::vector<std::string>{"JieRishengmishangrenChange(YunMerchantDialog`1,1," + id1 + ")"}));
    LuaScript::script("opendialog`YunMerchantDialog`1+3000+1001=1=0+1002=1=0+1001=9=0");
    EXPECT_EQ(m.price(), "3000");
    EXPECT_EQ(m.chosenIndex(), 0);
    EXPECT_TRUE(m.recastSlot()->hasItem());
    EXPECT_TRUE(m.candidates()[0]->hasItem());
    EXPECT_TRUE(m.candidates()[1]->hasItem());
    sent.clear();
    m.gridSlots()[0]->callclick(false);
    EXPECT_TRUE(calls().empty()) << "the chosen item again";
    LuaScript::script("opendialog`YunMerchantDialog`1+1+1001=1=0");
    EXPECT_EQ(m.price(), "3000") << "a preview with none pending is ignored";

    // The price is 3000. One less shows the tip from merchant entry 2 and sends nothing, while
    // exactly 3000 is enough and the recast call goes out.
    Game::mainPlayer().m_dwMoney = 2999;
    m.recast();
    EXPECT_TRUE(calls().empty());
    EXPECT_NE(centreTip().find("元宝不足"), std::string::npos);
    Game::mainPlayer().m_dwMoney = 3000;
    m.recast();
    EXPECT_EQ(calls(), (std::vector<std::string>{"JieRishengmishangrenChange(YunMerchantDialog`2,2," + id1 + ")"}));

    LuaScript::script("opendialog`YunMerchantDialog`2+1001=1=0");
    EXPECT_TRUE(m.resultShown());
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_EQ(m.recordText(m.recordCount() - 1), "阿明得到<font color='#bdff'>金创药</font>")
        << "the name colour in six hex digits, its leading zeros kept";
    // The first result is due to end at 5000 ms and the second, which arrives at 4000 ms, at 9000
    // ms. The check at 5500 ms fails if the first timer still hides the result, and the one at
    // 9100 ms shows that the second has ended. When it ends, the choice and the price are cleared
    // too.
    runFor(4000);
    LuaScript::script("opendialog`YunMerchantDialog`2+1002=1=0");
    runFor(1500);
    EXPECT_TRUE(m.resultShown()) << "the second result keeps its own 5000 ms";
    runFor(3600);
    EXPECT_FALSE(m.resultShown());
    EXPECT_EQ(m.price(), "0");
    EXPECT_FALSE(m.recastSlot()->hasItem());
    EXPECT_EQ(m.chosenIndex(), -1);

    // A bag change refills the grid and keeps the chosen item.
    sent.clear();
    m.gridSlots()[1]->callclick(false);
    EXPECT_EQ(calls(), (std::vector<std::string>{"JieRishengmishangrenChange(YunMerchantDialog`1,1," + id2 + ")"}));
    LuaScript::script("opendialog`YunMerchantDialog`1+10+1001=1=0");
    bag::m_cAllItemMap.remove(HashKey(ring->getItemId()));
    bag::bagItemChange();
    EXPECT_EQ(m.chosenIndex(), 0) << "the chosen ring moved to the first cell and keeps its mark";
    EXPECT_TRUE(m.recastSlot()->hasItem());

    // The record list: rows of 30, not dragged past its ends, and the kit's
    // cap of rows (the cap and the row just added; the oldest go first).
    auto list = m.getListBox(YunMerchantDialog::RECORDS);
    ASSERT_TRUE(list);
    EXPECT_FLOAT_EQ(list->rowHeight(), 30);
    EXPECT_FALSE(list->m_isCross());
    std::string many = "0";
    // 70 rows are sent and the first one left is P9, so 61 remain: the cap of 60 plus one. The
    // search for P9 cannot match a later row, since the names stop at P69.
    for (int i = 0; i < 70; ++i) many += "+P" + std::to_string(i) + "=1001";
    LuaScript::script("opendialog`YunMerchantDialog`" + many);
    ASSERT_EQ(m.recordCount(), VzListBox::kDefaultMaxCount + 1);
    EXPECT_NE(m.recordText(0).find("P9"), std::string::npos);
    EXPECT_NE(m.recordText(m.recordCount() - 1).find("P69"), std::string::npos);

    // A payload of kind 0 replaces the whole record list, so the 61 earlier rows are gone. The
    // last name loses its zone prefix, and its angle brackets are escaped because the row is
    // markup text in which a raw <b> would be read as a tag.
    LuaScript::script("opendialog`YunMerchantDialog`0+甲=1001+乙=99999+[5区]<b>=1002");
    EXPECT_EQ(m.recordCount(), 2) << "an item without a base row is not shown";
    EXPECT_EQ(m.recordText(1), "&lt;b&gt;得到<font color='#e9e0c3'>魔法药</font>");
    // The price is read just before the loop, so each bad payload is checked against the state it
    // found: no result shown, no row added and no price changed.
    const std::string price = m.price();
    for (const char* bad : {"1+abc", "2", "2+x=y", "9+1", "abc"}) {
        LuaScript::script(std::string("opendialog`YunMerchantDialog`") + bad);
        EXPECT_FALSE(m.resultShown()) << bad;
        EXPECT_EQ(m.recordCount(), 2) << bad;
        EXPECT_EQ(m.price(), price) << bad;
    }
}

} // namespace
} // namespace kit
