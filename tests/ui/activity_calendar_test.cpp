// The activity calendar through the HUD's codes and the script channel: the
// day's progress kept while it is closed, the daily and timed rows with
// their counts, start times and states, the recycle tab's level gate, the
// liveness and recycle bars, the walk-to commands of the rows, the detail
// and the activity tip, and bad input dropped.
#include <gtest/gtest.h>

#include <set>

#include "HubFixture.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzProgressBar.h"
#include "ui/DialogBits.h"
#include "ui/active/ActivityDialogs.h"
#include "ui/active/ActivityElement.h"
#include "ui/active/activeDialog.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"

using namespace client;

namespace kit {
namespace {

using Calls = std::vector<std::string>;
// Feeds both the string table's gate and the player's level in the recycle test, so the two move
// together. The tip text 40级开启 and the first recycle row's level spell the 40 out and have to be
// changed with it.
constexpr int kRecycleLevel = 40;

// Minutes since midnight, the unit of the calendar's clock: at(9, 30) is 570.
int at(int h, int m) { return h * 60 + m; }

// Fixture that fills small tables, sets the player and the clock, and feeds the calendar in two
// ways: msg() hands a payload to the dialog for its bars, code() sends the HUD's numbers, which
// are stored even with the dialog closed. Code 22 carries daily counts, 23 a single count, 24 the
// open timed ids and 32 the timed ids to list. The tests then read rows, cells and the requests in
// newCalls().
class Calendar : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        using namespace client::testing;
        // Rows put their status together from these parts: 11 turns 9:30 into 9:30开启, and 15 with
        // 11 gives 等级60开启. recycleAct 0 holds the level gate and 1 the tip shown when it isn't
        // met.
        BdfTestWriter s;
        s.section("system", 10, "开启时间")
            .section("system", 11, "开启")
            .section("system", 12, "已结束")
            .section("system", 13, "已完成")
            .section("system", 14, "进行中")
            .section("system", 15, "等级")
            .section("system", 16, "转生")
            .section("system", 17, "回收点")
            .section("system", 18, "前往")
            .section("system", 19, "未开启")
            .section("system", 210, "活跃")
            .section("system", 213, "打开失败")
            .section("recycleAct", 0, std::to_string(kRecycleLevel))
            .section("recycleAct", 1, "40级开启");
        ASSERT_TRUE(BdfManager::loadContainer("string", s.build()));
        ASSERT_TRUE(BdfManager::setGlobalString("string"));
        BdfTestWriter w;
        w.table("mydb_item_base_tbl", {ICol("id"), TCol("name"), ICol("type"), ICol("icon"), TCol("namecolor")},
                {std::vector{N(1001), T("金币"), N(0), N(1), T("1")}, std::vector{N(1002), T("宝石"), N(0), N(2), T("2")},
                 std::vector{N(1003), T("神羽"), N(0), N(3), T("3")}});
        // time is the daily target that counts are held against, and award is a list split by #
        // with an optional =count. The level 60 of the last row is above the player's 30 set
        // below.
        const auto cols = std::vector<BdfTestWriter::Column>{
            ICol("id"), ICol("serId"), TCol("name"), TCol("icon"), TCol("liveness"), TCol("time"), TCol("enterType"),
            TCol("npclocal"), TCol("limitType"), TCol("level"), TCol("vipLevel"), TCol("award")};
        // Two rows share serId 3: the later one is listed.
        w.table("clientdb_daily_activity_tbl", cols,
                {std::vector{N(1), N(1), T("签到"), T("1001"), T("10"), T("5"), T("1"), T("1001#88#30#40"), T(""), T("0"), T(""), T("1001=2#1002")},
                 std::vector{N(2), N(2), T("首领"), T(""), T("20"), T("5"), T("1"), T("1001#0#30#40"), T(""), T("0"), T(""), T("")},
                 std::vector{N(3), N(3), T("旧"), T(""), T("5"), T("1"), T("0"), T(""), T(""), T("0"), T(""), T("")},
                 std::vector{N(4), N(3), T("新"), T(""), T("5"), T("1"), T("0"), T(""), T("1"), T("60"), T(""), T("")}});
        // The rows carry the odd cases: row 1 has two starts out of order and a backtick inside
        // npclocal, row 3 has tipType 0 and so no tip, and row 4 has 14 awards for a wide award
        // strip.
        w.table("clientdb_time_activity_tbl",
                {ICol("id"), TCol("name"), TCol("startTime"), TCol("tipType"), TCol("enterType"), TCol("npclocal"),
                 TCol("limitType"), TCol("level"), TCol("vipLevel"), TCol("time"), TCol("introduce"), TCol("award")},
                {std::vector{N(1), T("晚间"), T("20:00#9:30"), T("1"), T("1"), T("1001#8`8#30#40"), T(""), T("0"), T(""), T("<b>20点</b>"), T("介绍"), T("1001#1002#1003")},
                 std::vector{N(2), T("午间"), T("22:00"), T("1"), T("2"), T("bossChallengeDialog"), T(""), T("0"), T(""), T(""), T(""), T("")},
                 std::vector{N(3), T("清晨"), T("09:30"), T("0"), T("0"), T(""), T(""), T("0"), T(""), T(""), T(""), T("")},
                 std::vector{N(12), T("跨服"), T("12:00"), T("1"), T("0"), T(""), T(""), T("0"), T(""), T(""), T(""), T("")},
                 std::vector{N(4), T("盛典"), T("19:00"), T("1"), T("0"), T(""), T(""), T("0"), T(""), T(""), T(""),
                             T("1001#1002#1003#1001#1002#1003#1001#1002#1003#1001#1002#1003#1001#1002")}});
        // limitType 1 holds level against the player's level and 2 against ZSlevel; 3 is unknown
        // and keeps the row shut.
        w.table("clientdb_recycle_activity_tbl",
                {ICol("id"), TCol("name"), TCol("headImage"), TCol("nameImage"), TCol("bgImage"), TCol("introduce"),
                 TCol("limitType"), TCol("level"), TCol("npclocal")},
                {std::vector{N(1), T("装备"), T(""), T(""), T(""), T("回收"), T("1"), T("40"), T("1001#0#5#6")},
                 std::vector{N(2), T("材料"), T(""), T(""), T(""), T("回收"), T("2"), T("1"), T("1001#0#5#6")},
                 std::vector{N(3), T("其他"), T(""), T(""), T(""), T("回收"), T("3"), T("0"), T("1001#0#5#6")}});
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        // The dialogs' layouts go into the test's own asset folder. overwrite_existing matters, as
        // copy_file fails when the target is already there.
        for (const char* name : {"activeDialog", "activityDetail", "activeTipDialog"})
            std::filesystem::copy_file(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/ui" / (std::string(name) + ".Xml"),
                                       dir / "app/assets/ui" / (std::string(name) + ".Xml"),
                                       std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/res_and/textures/ui_active.vmpk",
                                   dir / "app/assets/res_and/textures/ui_active.vmpk",
                                   std::filesystem::copy_options::overwrite_existing);
        // The stored counts and ids are static and outlive the dialog, so each test starts by
        // emptying them.
        activeDialog::resetStores();
        // Reads the field now on each call, so a test moves the time by assigning to it.
        activeDialog::clock = [this] { return now; };
        me = std::make_shared<MainPlayer>();
        me->m_nLevel = 30;
        Game::setMainPlayer(me);
    }
    void TearDown() override {
        // The pointers are gathered before the first Close, so the calendar has to come last:
        // closing it also closes its detail, and a detail pointer still waiting in the list would
        // then be stale. The casts give the list one element type.
        for (VzDialog* d : {static_cast<VzDialog*>(ActiveTipDialog::instance.get()),
                            static_cast<VzDialog*>(ActivityDetailDialog::instance.get()),
                            static_cast<VzDialog*>(activeDialog::instance.get())})
            if (d) d->Close();
        activeDialog::resetStores();
        activeDialog::clock = nullptr;
        HubTest::TearDown();
    }
    // The calendar as the daily-activity icon opens it.
    activeDialog& open() {
        LuaScript::script("opendialog`ui_activeDialog");
        // The atlas arrives over some frames; the limit of 50 keeps a missing one from looping
        // forever.
        for (int i = 0; i < 50 && !assets->getTextureAtlas("ui_active"); ++i) frame();
        frame();
        // EXPECT, since ASSERT returns without a value and this function has to return a
        // reference.
        EXPECT_TRUE(activeDialog::instance);
        return *activeDialog::instance;
    }
    void msg(const std::string& payload) { LuaScript::script("opendialog`activeDialog`" + payload); }
    // First row with that name, or null, which the tests also use to show that a row isn't listed.
    std::shared_ptr<ActivityElement> daily(activeDialog& d, const std::string& name) {
        for (auto& r : d.dailyRows())
            if (r->tblData().getText("name") == name) return r;
        return nullptr;
    }
    std::shared_ptr<ActivityElement> timed(activeDialog& d, int id) {
        for (auto& r : d.timedRows())
            if (r->tblData().getInt("id") == id) return r;
        return nullptr;
    }
    // A single timed row outside the calendar's lists, in a chosen state. Its template panel
    // belongs to the calendar, which is opened first if needed.
    std::shared_ptr<ActivityElement> timedRowWidget(int id, int state) {
        if (!activeDialog::instance) open();
        auto row = std::make_shared<ActivityElement>(activeDialog::instance->getPanel(activeDialog::ROW_TMPL),
                                                     ActivityElement::TYPE_TIME);
        row->setTblData(mydb_gamecfg::mydb_time_activity_get(id));
        row->setState(state, now);
        return row;
    }
    // Empty for a missing or hidden label as well, so one comparison covers both text and
    // visibility.
    static std::string status(ActivityElement& r) {
        auto l = r.statusLabel();
        return l && l->visible() ? l->text() : std::string();
    }

    // 8:00 lies before each start in the timed table.
    int now = at(8, 0);
    std::shared_ptr<MainPlayer> me;
};

// ---------------------------------------------------------------- rows

TEST_F(Calendar, DailyCountsAgainstTheTargetAndOnlyTheLastRowOfASerIdIsListed)
{
    auto& d = open();
    EXPECT_EQ(newCalls(), (Calls{"HuoYueDuSys(activeDialog`1,0)", "huishouandhuoyudu(activeDialog`3)"}));
    ASSERT_EQ(d.dailyRows().size(), 3u);
    EXPECT_FALSE(daily(d, "旧")) << "serId 3 is listed once, by its last row";
    ASSERT_TRUE(daily(d, "新"));
    EXPECT_EQ(daily(d, "签到")->joinButton()->getRecordID(), 243);

    struct Case {
        std::string count;
        std::string shown;
        int state;
    };
    // The shown number is the target 5 less the count and stops at 0: 3 leaves 2/5, 5 leaves 0/5,
    // and 7 gives 0/5 too, not -2/5. Once nothing is left the row is over.
    for (const Case& c : {Case{"3", "2/5", ActivityElement::STATE_OPEN}, Case{"5", "0/5", ActivityElement::STATE_OVER},
                          Case{"7", "0/5", ActivityElement::STATE_OVER}}) {
        code("22+1=" + c.count + "+2=0");
        auto row = daily(d, "签到");
        EXPECT_EQ(row->dailyTime(), c.shown) << c.count;
        EXPECT_EQ(row->state(), c.state) << c.count;
        if (c.state == ActivityElement::STATE_OVER) EXPECT_EQ(status(*row), "已完成");
        else EXPECT_TRUE(row->joinButton()->visible());
    }
    // Open rows first in the grid: two columns, 4 apart.
    EXPECT_EQ(d.dailyRows().front()->tblData().getText("name"), "首领");
    // Margin 4 and gap 4: the second row sits one width plus 4 to the right of the first, and the
    // third starts the next line.
    EXPECT_FLOAT_EQ(d.dailyRows()[0]->x(), 4);
    EXPECT_FLOAT_EQ(d.dailyRows()[1]->x(), 4 + 4 + d.dailyRows()[0]->width());
    EXPECT_FLOAT_EQ(d.dailyRows()[2]->y(), 4 + 4 + d.dailyRows()[0]->height());

    // With 0 of 1 done the count would leave this row open; the level limit goes before it.
    code("22+3=0");
    EXPECT_EQ(daily(d, "新")->state(), ActivityElement::STATE_LEVEL) << "level 60 needed, the player is 30";
    EXPECT_EQ(status(*daily(d, "新")), "等级60开启");
}

TEST_F(Calendar, TimedRowsShowNextAndLatestStartsAndSortOverRowsByToday)
{
    struct Case {
        int now;
        std::string status;
        uint32_t colour;
    };
    // The starts are 20:00#9:30. At 8:00 the nearest one ahead is 9:30, though listed second, and
    // it shows in grey; at 21:00 both are past and the row reads as ended.
    for (const Case& c : {Case{at(8, 0), "9:30开启", 0x999999u}, Case{at(21, 0), "已结束", 0xFF3300u}}) {
        now = c.now;
        auto row = timedRowWidget(1, ActivityElement::STATE_OVER);
        EXPECT_EQ(status(*row), c.status);
        EXPECT_EQ(row->statusLabel()->textColor(), c.colour);
    }
    // An open row reports its latest start: at 21:00 that is today's 20:00, and at 1:00, before
    // either start, the 20:00 of the evening before.
    for (int t : {at(21, 0), at(1, 0)}) {
        now = t;
        auto row = timedRowWidget(1, ActivityElement::STATE_OPEN);
        EXPECT_EQ(row->getTimeStart(t), "20:00") << t;
        // The time label is the caption alone; the starts show in the status.
        EXPECT_EQ(row->getLabel(ActivityElement::TIME)->text(), "开启时间") << t;
    }

    now = at(21, 5);
    // The widgets above opened the calendar; it is closed so that code 32 is stored first and read
    // when it opens again.
    activeDialog::instance->Close();
    code("32+3+2+99+1");
    auto& d = open();
    d.selectTab(activeDialog::TAB_TIME);
    ASSERT_EQ(d.timedRows().size(), 3u) << "99 has no row";
    std::vector<std::string> order;
    // At 21:05 row 2 still has 22:00 today, while rows 3 and 1 both wait for 9:30 tomorrow and so
    // come after it.
    for (auto& r : d.timedRows()) order.push_back(r->getTimeNext(now));
    EXPECT_EQ(order[0], "22:00") << "22:00 today before 09:30 tomorrow";
    // The minutes carry no day: tomorrow's 9:30 is 570, not 570 + 1440, so the sorting has to tell
    // the days apart by other means.
    EXPECT_EQ(activeDialog::instance->timedRows()[1]->nextStartMinutes(now), at(9, 30));
    code("24+3");
    EXPECT_EQ(d.timedRows().front()->tblData().getInt("id"), 3) << "the open row first";
    EXPECT_EQ(status(*d.timedRows().front()), "进行中") << "enterType 0: no join button";
}

TEST_F(Calendar, WalkCommandsTakeFourPartsAndCloseTheCalendar)
{
    struct Case {
        std::string npclocal;
        std::string command;
    };
    // An npc above 0 walks to the npc, any other (also one that is no
    // number) to the point; only the number of parts is checked.
    for (const Case& c : {Case{"1001#88#30#40", "findnpc`88`30`40"}, Case{"1001#0#30#40", "findpoint`1001`30`40"},
                          Case{"1001#8`8#30#40", ""}, Case{"1001#88#30", ""}, Case{"1001#-1#30#40", "findpoint`1001`30`40"},
                          Case{"1001#88#30#40#5", ""}, Case{"a#1#2#3", "findnpc`1`2`3"},
                          Case{"1001#x#30#40", "findpoint`1001`30`40"}}) {
        // With an npc above 0 the first part is left out, which is why a#1#2#3 still gives
        // findnpc`1`2`3; otherwise it becomes the first argument of findpoint. The backtick
        // separates the command's arguments, so a part that holds one, as 8`8, yields no command,
        // and nor do three or five parts.
        const auto cmd = walkCommand(c.npclocal);
        std::string joined;
        if (cmd)
            for (size_t i = 0; i < cmd->size(); ++i) joined += (i ? "`" : "") + (*cmd)[i];
        EXPECT_EQ(joined, c.command) << c.npclocal;
    }
    auto& d = open();
    showWithPictures(d);
    code("22+1=0");
    // Static and kept from earlier walks, so it is emptied before each check.
    LuaScript::flynpc.clear();
    ASSERT_TRUE(tapButton(daily(d, "签到")->joinButton()));
    EXPECT_EQ(LuaScript::flynpc, "findnpc`88`30`40");
    EXPECT_FALSE(activeDialog::instance) << "the row closes the calendar";

    LuaScript::flynpc.clear();
    ActivityElement::enterActivity(mydb_gamecfg::mydb_time_activity_get(1));
    EXPECT_EQ(LuaScript::flynpc, "") << "a backtick in npclocal runs nothing";
}

// ---------------------------------------------------------------- the HUD's codes while closed

TEST_F(Calendar, CodesLandWhileClosedAndTheTimedDotFollowsTheOpenIds)
{
    code("22+1=3");
    // 23 updates one count and needs three fields, as 23+1+4 below. 23+1 has two and 23+1=2+3+4
    // has four, so the stored 3 stays.
    code("23+1");
    code("23+1=2+3+4");
    const std::map<std::string, std::string> kept{{"1", "3"}};
    EXPECT_EQ(activeDialog::m_sDailyData, kept) << "two or four fields change nothing";
    code("23+1+4");
    EXPECT_EQ(activeDialog::m_sDailyData["1"], "4");
    // One request for each of the four codes so far, the two dropped ones included.
    EXPECT_EQ(callCount("huishouandhuoyudu(control`34)"), 4u) << "each code asks the HUD's red dot";

    struct Case {
        std::string payload;
        bool dot;
    };
    // The ids 3 and 12 don't light the dot when they come alone but do so together, and 99 has no
    // table row. A bare 24 and an empty id both leave it dark.
    for (const Case& c : {Case{"24+1", true}, Case{"24+3", false}, Case{"24+12", false}, Case{"24+99", false},
                          Case{"24+3+12", true}, Case{"24", false}, Case{"24+", false}}) {
        code(c.payload);
        EXPECT_EQ(activeDialog::isShowTimeRedTip(), c.dot) << c.payload;
    }
    code("32+1+2");
    EXPECT_EQ(activeDialog::m_sTimeOpenData, (std::vector<std::string>{"1", "2"}));
    // Count 4 was stored before this dialog was opened, which leaves 5 - 4 = 1.
    auto& d = open();
    EXPECT_EQ(daily(d, "签到")->dailyTime(), "1/5") << "read from the stored counts";
}

TEST_F(Calendar, RecycleTabIsGatedByLevelAndClosingRefreshesTheHud)
{
    auto& d = open();
    showWithPictures(d);
    skipCalls();
    // The first tap builds the page and asks for its bar, then the level
    // test keeps the player where they were.
    const auto recycleTab = d.getButton(activeDialog::TAB_BTN[activeDialog::TAB_RECYCLE]);
    ASSERT_TRUE(stageTap(recycleTab));
    EXPECT_NE(centreTip().find("40级开启"), std::string::npos);
    EXPECT_EQ(d.currentTab(), activeDialog::TAB_DAILY);
    EXPECT_EQ(newCalls(), Calls{"meirihuishou(activeDialog`2,0)"});
    EXPECT_EQ(d.recycleRows().size(), 3u);

    // The level-up under the daily tab: the page's enter buttons follow it.
    me->m_nLevel = kRecycleLevel;
    ASSERT_TRUE(stageTap(recycleTab));
    EXPECT_EQ(d.currentTab(), activeDialog::TAB_RECYCLE);
    EXPECT_EQ(newCalls(), Calls{}) << "the page was built";
    ASSERT_EQ(d.recycleRows().size(), 3u);
    EXPECT_FLOAT_EQ(d.recycleRows()[1]->y(), 2 + 136);
    EXPECT_TRUE(d.recycleRows()[0]->canEnter()) << "level 40 met";
    EXPECT_FALSE(d.recycleRows()[1]->canEnter()) << "rebirth 1 not met";
    EXPECT_FALSE(d.recycleRows()[2]->canEnter()) << "an unknown limit type";
    me->ZSlevel = 1;
    // ZSlevel is set directly on the player, so the refresh that tests the buttons again is called
    // by hand.
    if (auto d2 = activeDialog::instance) d2->refreshReccycle();
    EXPECT_TRUE(d.recycleRows()[1]->canEnter()) << "the rebirth re-evaluates the buttons";

    code("22+1=1");
    EXPECT_EQ(newCalls(), (Calls{"HuoYueDuSys(activeDialog`1,0)", "huishouandhuoyudu(control`34)"}))
        << "no recycle cells yet: no recycle request";
    d.onClose();
    EXPECT_FALSE(activeDialog::instance);
    EXPECT_EQ(newCalls(), Calls{"huishouandhuoyudu(control`34)"});
}

// ---------------------------------------------------------------- bars

TEST_F(Calendar, BarsPlaceTheirAwardsAndKeepDefinitionsAcrossOpenings)
{
    auto& d = open();
    showWithPictures(d);
    // Bar 1 at 30 of 100, then id=state pairs, then definitions that start with
    // id-threshold-item=count. State 0 is claimable, 1 is not, and 2 is claimed.
    msg("1+30+100+1=0+2=1+1-20-1001=2=0+2-60-1002=1=0");
    const auto& cells = d.awardCells(1);
    ASSERT_EQ(cells.size(), 2u);
    auto bar = d.getPanel(activeDialog::LIVE_BAR_PANEL)->getProgressbar(activeDialog::LIVE_BAR);
    // The award stands at its threshold's share of the bar: 20 hundredths of the width, plus the
    // bar's x, less 41.
    EXPECT_FLOAT_EQ(cells.at("1")->x(), 20 * (bar->width() / 100) - 41 + bar->x());
    EXPECT_FLOAT_EQ(cells.at("1")->y(), -92);
    EXPECT_TRUE(cells.at("1")->glowing());
    EXPECT_FALSE(cells.at("2")->glowing()) << "state 1: no glow, no claim";
    EXPECT_EQ(d.getPanel(activeDialog::LIVE_BAR_PANEL)->getLabel(activeDialog::LIVE_LABEL)->text(), "30/100");

    skipCalls();
    // Called directly, so it is claim() itself that has to refuse state 1, not a hidden button.
    cells.at("2")->claim();
    EXPECT_EQ(newCalls(), Calls{});
    ASSERT_TRUE(tapButton(cells.at("1")->getButton(ActivityAwardCell::GLOW)));
    EXPECT_EQ(newCalls(), (Calls{"HuoYueDuSys(activeDialog`1,1)", "huishouandhuoyudu(control`34)"}));

    msg("1+40+999+1=2");
    EXPECT_EQ(d.getPanel(activeDialog::LIVE_BAR_PANEL)->getLabel(activeDialog::LIVE_LABEL)->text(), "40/100")
        << "no definitions: the maximum stays";
    EXPECT_FALSE(d.awardCells(1).at("1")->glowing());

    d.onClose();
    auto& again = open();
    msg("1+10+50+1=0");
    ASSERT_EQ(again.awardCells(1).size(), 2u) << "the definitions of the earlier payload";

    // A bar without a maximum stands its awards at its start instead of dividing by zero.
    msg("1+0+0+1-20-1001=2=0");
    EXPECT_FLOAT_EQ(again.awardCells(1).at("1")->x(), bar->x() - 41);
    // First a number that belongs to no bar, then one that isn't a number; both must be dropped
    // without an exception.
    msg("9+1");
    msg("x+1");
}

// A claimable award glows: its glow plays frame after frame on the loop,
// lets the tap through to the claim, and stops when the award is claimed.
TEST_F(Calendar, AClaimableAwardsGlowPlaysAndStopsWithTheClaim)
{
    auto& d = open();
    showWithPictures(d);
    msg("1+30+100+1=0+2=1+1-20-1001=2=0+2-60-1002=1=0");
    const auto& cells = d.awardCells(1);
    ASSERT_EQ(cells.size(), 2u);
    auto glow = cells.at("1")->getAnimation(ActivityAwardCell::GLOW_ANIM);
    ASSERT_TRUE(glow) << "the award cell has its glow";
    EXPECT_TRUE(glow->running());
    EXPECT_TRUE(glow->visible());
    std::set<std::string> drawn;
    int undrawn = 0;
    // The picture is checked on each of the 60 frames, while the set keeps each frame name once,
    // so its size tells how many different frames were shown.
    for (int i = 0; i < 60; ++i) {
        frame();
        drawn.insert(glow->currentFrame());
        undrawn += glow->frameImage()->texture() ? 0 : 1;
    }
    EXPECT_GE(drawn.size(), 8u) << "the glow runs through its frames on the loop";
    EXPECT_EQ(undrawn, 0) << "every frame has its picture";
    auto still = cells.at("2")->getAnimation(ActivityAwardCell::GLOW_ANIM);
    ASSERT_TRUE(still);
    EXPECT_FALSE(still->running()) << "state 1: no glow";
    EXPECT_FALSE(still->visible());

    skipCalls();
    ASSERT_TRUE(stageTap(cells.at("1")->getButton(ActivityAwardCell::GLOW))) << "the glow lets the tap through";
    EXPECT_EQ(newCalls(), (Calls{"HuoYueDuSys(activeDialog`1,1)", "huishouandhuoyudu(control`34)"}));
    // No definitions come with this payload, so the cells are updated in place. glow and still are
    // held from the first payload and show the new states only if their cells were not rebuilt.
    msg("1+40+100+1=2+2=1");
    EXPECT_FALSE(glow->running()) << "claimed: the glow stops";
    EXPECT_FALSE(glow->visible());
    // Stopped means frozen and not just hidden: the frame name is the same 20 frames later.
    const std::string last = glow->currentFrame();
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(glow->currentFrame(), last);
    msg("1+40+100+1=2+2=0");
    EXPECT_TRUE(still->running()) << "the next award becomes claimable and glows";
}

TEST_F(Calendar, LongPayloadsAreReadWholeAndEveryListedIdGetsItsRow)
{
    auto& d = open();
    std::string bar = "1+0+100";
    // Each pass adds one definition such as 7-7-1001=1=0. No id=state pairs are sent, and the
    // cells have to appear all the same.
    for (int i = 0; i < 80; ++i) bar += "+" + std::to_string(i) + "-" + std::to_string(i) + "-1001=1=0";
    msg(bar);
    EXPECT_EQ(d.awardCells(1).size(), 80u) << "one cell per definition";
    std::string ids = "24";
    for (int i = 0; i < 500; ++i) ids += "+1";
    code(ids);
    EXPECT_EQ(activeDialog::m_sTimeStateData.size(), 500u);

    // An id listed twice makes two rows, and both open with it.
    code("32+2+1+2");
    d.selectTab(activeDialog::TAB_TIME);
    ASSERT_EQ(d.timedRows().size(), 3u);
    code("24+2");
    // From here on the local hides the fixture's open(). Each comparison adds 1 when true.
    int open = 0;
    for (auto& r : d.timedRows()) open += r->state() == ActivityElement::STATE_OPEN;
    EXPECT_EQ(open, 2);
    EXPECT_EQ(d.timedRows()[0]->tblData().getInt("id"), 2);
    EXPECT_EQ(d.timedRows()[1]->tblData().getInt("id"), 2);
}

// ---------------------------------------------------------------- detail and tip

TEST_F(Calendar, DetailFollowsTheCountAndShowsItsAwards)
{
    auto& d = open();
    code("22+1=3");
    daily(d, "签到")->openDetail();
    ASSERT_TRUE(ActivityDetailDialog::instance);
    auto& det = *ActivityDetailDialog::instance;
    EXPECT_EQ(det.getLabel(ActivityDetailDialog::TIME)->text(), "2/5");
    EXPECT_FALSE(det.getPanel(ActivityDetailDialog::TIME_PANEL)->visible()) << "a daily row has no time panel";
    // The detail is already showing, so code 23 has to reach it as well as the stored count.
    code("23+1+4");
    EXPECT_EQ(det.getLabel(ActivityDetailDialog::TIME)->text(), "1/5") << "follows a new count";
    const auto& slots = det.awardSlots();
    // Slot 0 is the row's icon 1001; the award text 1001=2#1002 then gives item 1001 twice and
    // item 1002 once.
    ASSERT_EQ(slots.size(), 3u) << "the icon and two awards";
    EXPECT_EQ(slots[1]->getStitem().dwBaseID, 1001);
    EXPECT_EQ(slots[1]->getCount(), 2);
    EXPECT_EQ(slots[2]->getCount(), 1) << "a missing count is 1";
    // The slots sit inside cells, so the distance is measured between their parents: one cell
    // width plus a gap of 6. A parent that isn't a VzComponent casts to null and ends the test.
    auto* c1 = dynamic_cast<VzComponent*>(slots[1]->parent());
    auto* c2 = dynamic_cast<VzComponent*>(slots[2]->parent());
    ASSERT_TRUE(c1 && c2);
    EXPECT_FLOAT_EQ(c2->x() - c1->x(), c1->width() + 6);

    d.onClose();
    EXPECT_FALSE(ActivityDetailDialog::instance) << "closing the calendar closes its detail";
}

TEST_F(Calendar, HudTipRemembersTheLastOpenRowAndTheTipCentresItsAwards)
{
    hud();
    code("24+3");
    EXPECT_TRUE(hud().activeTipId_.empty()) << "tipType 0 offers no tip";
    // Both rows have tipType 1, so the order of the ids in the code decides.
    code("24+1+2");
    EXPECT_EQ(hud().activeTipId_, "2") << "the last such row";
    code("24+1");
    ASSERT_EQ(hud().activeTipId_, "1");
    EXPECT_TRUE(hud().panel(378)->visible());
    hud().button(358)->callclick();
    EXPECT_FALSE(hud().panel(378)->visible());
    ASSERT_TRUE(ActiveTipDialog::instance);
    auto& tip = *ActiveTipDialog::instance;
    EXPECT_EQ(tip.getLabel(ActiveTipDialog::NAME)->text(), "晚间：");
    EXPECT_FLOAT_EQ(tip.getLabel(ActiveTipDialog::INTRO)->m_TextField().leading(), 6) << "the introduction's line spacing";
    ASSERT_EQ(tip.awardSlots().size(), 3u);
    auto parent = tip.getPanel(ActiveTipDialog::AWARD_PARENT);
    auto panel = parent->getPanel(ActiveTipDialog::AWARD_PANEL);
    // Slots are 82 wide and 12 apart: 3 * 82 + 2 * 12 = 270, and the second starts at 82 + 12 =
    // 94.
    EXPECT_FLOAT_EQ(panel->width(), 270);
    EXPECT_FLOAT_EQ(panel->x(), (parent->width() - 270) / 2);
    EXPECT_FLOAT_EQ(tip.awardSlots()[1]->x(), 94);
    // Refills the tip that is already open. The strip grows with its 14 slots to 14 * 82 + 13 * 12
    // = 1304.
    hud::callDialog("ActiveTipDialog.setInfo", {"4"});
    ASSERT_EQ(tip.awardSlots().size(), 14u) << "every award entry";
    EXPECT_FLOAT_EQ(panel->width(), 14 * 82 + 13 * 12);
    hud::callDialog("ActiveTipDialog.setInfo", {"1"});
    // A marker other than empty tells a command left alone from one that was cleared.
    LuaScript::flynpc = "none";
    tip.enter();
    EXPECT_EQ(LuaScript::flynpc, "none") << "the row's npclocal holds a backtick: nothing runs";
    EXPECT_FALSE(ActiveTipDialog::instance) << "the tip closes";
}

} // namespace
} // namespace kit
