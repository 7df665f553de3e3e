// The HUD script codes: what the server's scripts send to the dialog name
// "control", the requests they answer, and payloads that do not fit.
#include "HudFixture.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "ui/bag.h"
#include "ui/guild/myguildTemData.h"
#include "ui/treasure/treasureData.h"
#include "MsgDefines/ChatMessageEnDecoder.h"
#include "component/VzEdit.h"
#include "platform/Gb2312.h"
#include "sdk/yaya/yayasdk.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/ClientDialogs.h"
#include "ui/hud/HudDialogs.h"
#include "ui/hud/HudPeriphery.h"

namespace kit {
namespace {

class HudCodes : public HudTest {
protected:
    // The record lists are static and outlive a test, so they are emptied here; otherwise the size
    // checks would count entries left by an earlier test.
    void SetUp() override {
        HudTest::SetUp();
        hud();
        treasureData::infolst.clear();
        myguildTemData::myguildHBGetinfos.clear();
    }
    void TearDown() override {
        HudTest::TearDown();
        // The feature dialogs' calls a test registered.
        hud::resetCalls();
    }
};

TEST_F(HudCodes, PayloadsThatDoNotFitChangeNothing) {
    control& h = hud();
    // The list mixes codes that are no number, known codes with fields missing, fields that are
    // not numbers, and a code too large for 32 bits. SCOPED_TRACE names the payload if one of them
    // fails.
    for (const char* bad : {"abc", "", "+", "99+9+x", "99", "13", "192", "4+x+y", "15+a+b", "41+-5", "1234567890123+1"}) {
        SCOPED_TRACE(bad);
        code(bad);
    }
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(h.Icon_Config, (std::vector<int>{90, -8, 410, 100, 630, 209, 539}));
    EXPECT_GE(bag::COUNT_MAX, 1); // a capacity of -5 is clamped
    // The capacity is static as well. It is put back so that the next check starts from a known 90
    // and later tests are not affected.
    bag::setCapacity(90);
    // A code field with letters after its digits is still its code.
    code("41x+60");
    EXPECT_EQ(bag::COUNT_MAX, 60);
    bag::setCapacity(90);
}

TEST_F(HudCodes, TowerInfoHidesTheTaskPanelUnderTheTowerPanel) {
    control& h = hud();
    // Checked first, so that the panel being hidden below is the work of code 18.
    ASSERT_TRUE(h.panel(21)->visible());
    code("18+1+600+0");
    EXPECT_FALSE(h.panel(21)->visible()) << "the tower panel takes the task panel's place";
}

TEST_F(HudCodes, FirstTopUpDotCountsAnEmptyFieldAsZeroButNotAnAbsentOne) {
    control& h = hud();
    code("25+");
    EXPECT_FALSE(h.isBtnShowRedTip(18)) << "no icon 18 on the bar: no dot";
    // An icon needs both codes: 192 brings its record (id 18, picture, command) and 19 unlocks it.
    // The dot is lit only once the icon is on the bar.
    code("192+90&-8&410&100&630&209&539+3+5+18=1=control_icon_shouchong=opendialog*FirstTopUpDialog");
    code("19+18");
    ASSERT_TRUE(h.hasIcon(18));
    // After the "+" there is an empty field, which reads as 0 and lights the dot. A bare "25" has
    // no such field and turns it off, as does a 1.
    code("25+");
    EXPECT_TRUE(h.isBtnShowRedTip(18));
    code("25+1");
    EXPECT_FALSE(h.isBtnShowRedTip(18));
    code("25+0");
    EXPECT_TRUE(h.isBtnShowRedTip(18));
    code("25");
    EXPECT_FALSE(h.isBtnShowRedTip(18));
}

TEST_F(HudCodes, ScriptsReadyAsksForTheStartUpDataByLevelAndClearsTheNoReconnectFlag) {
    control& h = hud();
    // Set by hand, because the flag has to be up before code 11 can be seen to clear it.
    h.wh_no_reconnect = true;
    Game::mainPlayer().m_nLevel = 70;
    code("11");
    EXPECT_TRUE(control::isluaReady);
    EXPECT_FALSE(h.wh_no_reconnect);
    const std::vector<std::string> expected = {
        "baoguo_mianbandakai(control`41)", "shuxingxitong_huoqukeshengji(control`13)",
        "zaixian_fasongdaojishi(control`15)", "shifouyoujianglingqu(control`21,1)", "wakuangnumget(control`28)",
        "huanrenwu_huoquhuanshu(control`4)"};
    std::vector<std::string> got;
    // Calls starting with "pingtai_sys" are left out; the others must match in content and in
    // order.
    for (const auto& c : calls())
        if (c.rfind("pingtai_sys", 0) != 0) got.push_back(c);
    EXPECT_EQ(got, expected);
    ASSERT_EQ(sentOf(10272).size(), 1u) << "the join mode from the settings";
    // at() throws on a message shorter than nine bytes, so a truncated one fails the test instead
    // of reading past the end.
    EXPECT_EQ(sentOf(10272)[0].bytes.at(8), 2);
    ASSERT_EQ(sentOf(2561).size(), 1u) << "the blacklist";
    EXPECT_EQ(sentOf(2561)[0].bytes.at(8), 1);
    // The equipment alert shows for 7000 ms above level 55.
    EXPECT_TRUE(h.panel(302)->visible());
    runFor(7100, 100);
    EXPECT_FALSE(h.panel(302)->visible());
}

TEST_F(HudCodes, RedDotsOfTheUpgradeCodes) {
    control& h = hud();
    // Dot 220 is shared by 221 (code 13) and 420 (code 38) and stays lit while either is. That is
    // why 38+0 leaves it on here, and it goes out only when 13+9 clears 221 as well.
    code("13+2");
    EXPECT_TRUE(h.panel(221)->visible());
    EXPECT_TRUE(h.panel(220)->visible());
    code("38+0");
    EXPECT_FALSE(h.panel(420)->visible());
    EXPECT_TRUE(h.panel(220)->visible());
    code("13+9");
    EXPECT_FALSE(h.panel(221)->visible());
    EXPECT_FALSE(h.panel(220)->visible());
    code("38+1");
    EXPECT_TRUE(h.panel(420)->visible());
    EXPECT_TRUE(h.panel(220)->visible());
    // Track 7 shows the achievement dot, and no code 13 hides it.
    h.panel(195)->setVisible(false);
    code("13+7");
    EXPECT_TRUE(h.panel(195)->visible());
    code("13+2");
    EXPECT_TRUE(h.panel(195)->visible());
    // The strengthen dot (282): track 5 at any level, 6 from level 80, 11 from level 110.
    const struct {
        const char* payload;
        int level;
        bool dot;
    } strengthen[] = {{"13+5", 1, true},  {"13+6", 79, false},  {"13+6", 80, true},
                      {"13+11", 109, false}, {"13+11", 110, true}, {"13+1+4", 200, false}};
    // The level is set before the code is sent because the dot is worked out when the code
    // arrives. Both limits are inclusive: 79 is too low for track 6 and 80 is enough.
    for (const auto& c : strengthen) {
        Game::mainPlayer().m_nLevel = c.level;
        code(c.payload);
        EXPECT_EQ(h.panel(282)->visible(), c.dot) << c.payload << " at level " << c.level;
    }
    // Achievement dot: counts above 0 while the achievement button shows.
    code("10+1=0+2=3");
    EXPECT_TRUE(h.panel(195)->visible());
    code("10+1=0");
    EXPECT_FALSE(h.panel(195)->visible());
}

TEST_F(HudCodes, UpgradableTrackListsLightTheCharacterDotByLevelAndTheAchievementDotOnlyOn) {
    control& h = hud();
    Game::mainPlayer().m_nLevel = 1;
    const struct {
        const char* list;
        int level;
        bool character;
    } cases[] = {
        {"13+6", 80, true},      {"13+6", 79, false},      {"13+11", 110, true}, {"13+11", 109, false},
        {"13+5", 1, true},       {"13+13+14", 200, false}, {"13+16", 200, false}, {"13+55+111", 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        Game::mainPlayer().m_nLevel = c.level;
        code(c.list);
        EXPECT_EQ(h.panel(282)->visible(), c.character);
        EXPECT_FALSE(h.panel(221)->visible()) << "no furnace track listed";
    }
    // Hidden by hand, since a code 13 only ever switches this dot on and the cases above could not
    // have cleared it.
    h.panel(195)->setVisible(false);
    code("13+7");
    EXPECT_TRUE(h.panel(195)->visible());
    code("13+5");
    EXPECT_TRUE(h.panel(195)->visible()) << "a list without 7 leaves the achievement dot";
    code("13+17");
    EXPECT_FALSE(h.panel(221)->visible()) << "\"17\" is none of tracks 1 to 4";
}

TEST_F(HudCodes, AttributeRefreshSendsTheTablesCallsOnly) {
    // The id before "=" picks the calls. 77777 is not in the table and sends nothing, while the
    // two known ids together give the three calls, in the order of the list.
    code("12+20003=1+77777=1+20010=4");
    EXPECT_EQ(calls(), (std::vector<std::string>{"shuxingxitong_minabandakai(characterDialog`5,6)",
                                                 "shuxingxitong_minabandakai(achievementdialog`2,7)",
                                                 "shuxingxitong_huoqukeshengji(achievementdialog`5)"}));
}

TEST_F(HudCodes, RecordListsKeepElevenNewestFirstAndTheRedPacketLogSixty) {
    // Twelve records meet a limit of eleven. New ones go to the front, so the oldest, a0, falls
    // off the back.
    for (int i = 0; i < 12; ++i) code("8+a" + std::to_string(i) + "+b+c");
    ASSERT_EQ(treasureData::infolst.size(), 11u);
    EXPECT_EQ(treasureData::infolst.front(), "a11+b+c");
    EXPECT_EQ(treasureData::infolst.back(), "a1+b+c");
    // This log grows at the back and drops from the front: of p0 to p60 the first is lost. The
    // last entry was sent with kind "2" and is stored as type 1, one less than sent.
    for (int i = 0; i < 61; ++i) code("17+" + std::string(i % 2 ? "1" : "2") + "+p" + std::to_string(i) + "+5+6");
    ASSERT_EQ(myguildTemData::myguildHBGetinfos.size(), 60u);
    EXPECT_EQ(myguildTemData::myguildHBGetinfos.front().Name, "p1");
    const auto& last = myguildTemData::myguildHBGetinfos.back();
    EXPECT_EQ(last.type, 1);
    EXPECT_EQ(last.count, 5);
}

TEST_F(HudCodes, RingQuestCountersAndTheOnlineGiftCountdown) {
    control& h = hud();
    // The remaining count is the total less the current circle: 10 - 3 = 7.
    code("4+3+10+0+2");
    EXPECT_EQ(h.randomcount_store, 7);
    EXPECT_EQ(h.cur_HuanTaskInfo["circle"], "3");
    EXPECT_EQ(h.cur_HuanTaskInfo["totalcircle"], "10");
    // 10 s left of 60: the requests go out when they have passed.
    code("15+50+60");
    EXPECT_TRUE(h.onlineGiftRunning());
    // 9000 ms is short of the 10 s left, and 1200 more makes 10200, just past it. Each request
    // goes out once and the countdown ends.
    runFor(9000, 100);
    EXPECT_EQ(callCount("zaixian_fasongdaojishi(control`15)"), 0u);
    runFor(1200, 100);
    EXPECT_EQ(callCount("zaixian_fasongdaojishi(control`15)"), 1u);
    EXPECT_EQ(callCount("shifouyoujianglingqu(control`21,1)"), 1u);
    EXPECT_FALSE(h.onlineGiftRunning());
    code("15+5+60");
    // A pair of zeros stops a countdown that is already running.
    code("15+0+0");
    EXPECT_FALSE(h.onlineGiftRunning());
}

TEST_F(HudCodes, NoticesByKind) {
    control& h = hud();
    // The notice text may itself contain "+", so all fields after the kind are joined again with
    // it.
    code("99+1+停机+维护原因+见公告");
    EXPECT_EQ(h.label(264)->text(), "停机+维护原因+见公告");
    EXPECT_TRUE(h.wh_no_reconnect);
    code("99+5+a+b");
    ASSERT_TRUE(chatDialog::msgs.exists(0));
    EXPECT_EQ(chatDialog::msgs.slot(0).back().type, 3);
    EXPECT_EQ(chatDialog::msgs.slot(0).back().msg, "a+b");
    code("99+4+20013+0");
    EXPECT_EQ(h.gainNumbersQueued(), 0u) << "no number for a gain of 0";
    code("99+4+20010+12");
    EXPECT_EQ(h.gainNumbersQueued(), 1u);
    // A field that is no number is shown as a tip in the centre, not queued as a gain number.
    code("99+4+奖励到账+1");
    EXPECT_NE(centreTip().find("奖励到账"), std::string::npos);
    // Without a field the code switches the flag on; only the explicit 0 switches it off.
    code("29");
    EXPECT_TRUE(h.IsOpen_zhuan_recEq);
    code("29+0");
    EXPECT_FALSE(h.IsOpen_zhuan_recEq);
}

// The unlock list waits for the icon bar's configuration: a code 192 that
// brings no icon record still is one.
TEST_F(HudCodes, UnlockListWaitsForTheFirstIconBarConfigurationEvenWithoutRecords) {
    control& h = hud();
    // A recognisable old value shows whether code 19 was held back. When applied, the new list
    // replaces the old one and is not added to it.
    h.openBtnindexLst = {"9"};
    code("19+3+5");
    EXPECT_EQ(h.openBtnindexLst, (std::vector<std::string>{"9"})) << "held until the icon bar's configuration";
    code("192+1&2&3&4&5&6&7+4+4");
    EXPECT_EQ(h.openBtnindexLst, (std::vector<std::string>{"3", "5"}));
    EXPECT_FALSE(h.cur_tmplstAsynMsg);
    code("19+7");
    EXPECT_EQ(h.openBtnindexLst, (std::vector<std::string>{"7"})) << "applied at once after it";
}

// Code 34 lights the daily-activity icon's dot from the calendar's open
// activities and recycle awards (field 2) and from the flags of field 3 on.
TEST_F(HudCodes, DailyActivityDotFromTheCalendarAndTheFlagsWhileItsIconExists) {
    // The dot depends on what the feature dialogs register here; TearDown resets those calls.
    registerClientDialogs();
    control& h = hud();
    Game::mainPlayer().m_nLevel = 200; // past the daily recycling's level
    code("34+0+a=0+b=1");
    EXPECT_FALSE(h.isBtnShowRedTip(6)) << "no icon 6: nothing";
    code("192+90&-8&410&100&630&209&539+3+5+6=6=control_icon_huodong=opendialog*ui_activeDialog");
    code("19+6");
    ASSERT_TRUE(h.periphery()->getIcon(6));
    // Lit and unlit cases alternate, so each payload has to change the dot itself and cannot pass
    // on what the one before left. In "34+0+a=0" there are no flags at all, which counts as
    // nothing to show.
    const struct {
        const char* payload;
        bool dot;
    } cases[] = {
        {"34+0+a=0+b=0+c=0", false},
        {"34+0+a=0+b=0+c=2", true},
        {"34+0+a=0+b", true}, // a flag without "=" is not "0"
        {"34+0+a=0", false},
        {"34+0+a=1", true},   // the calendar's recycle award
    };
    for (const auto& c : cases) {
        code(c.payload);
        EXPECT_EQ(h.isBtnShowRedTip(6), c.dot) << c.payload;
    }
}

} // namespace
} // namespace kit
