// The welfare hall through the script channel and the HUD: the tab list
// (order, selection, clearing), red dots, closing, the sign-in calendar and
// its cumulative awards, the online and login awards, supreme gifts,
// offline experience and the redeem code.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "component/VzButton.h"
#include "component/VzEdit.h"
#include "component/VzLabel.h"
#include "ui/DialogBits.h"
#include "ui/item/itembox.h"

using namespace client;

namespace kit {
namespace {

using Calls = std::vector<std::string>;
using Hall = YunRewardHallDialog;
// The call by which the hall asks for its red dots. The 12 inside it is the number that leads the
// answer, as in the payload "12+103=1".
const std::string kDots = "shifouyoujianglingqu(YunRewardHallDialog`12,1)";

// Each test plays the server: it feeds payloads in and compares the script calls that come out. A
// payload's first number picks its handler, and the parts after it are split at "+". State codes
// differ from payload to payload: 1 is claimable for the sign-in counts of payload 2, but 0 is for
// the online, login and supreme awards of payloads 3, 4 and 5.
class RewardHall : public HubTest {
protected:
    // The hall opened as the HUD's button opens it, showing the listed serIds.
    Hall& hall(const std::string& list = "") {
        // The bare message opens the hall, and the list goes in as a second one. The calls made by
        // both stay queued, so a test that wants only later calls runs skipCalls() or newCalls()
        // first.
        server("YunRewardHallDialog");
        EXPECT_TRUE(Hall::instance);
        if (!list.empty()) server("YunRewardHallDialog", "11+" + list);
        return *Hall::instance;
    }
    void msg(const std::string& payload) { server("YunRewardHallDialog", payload); }
};

// ---------------------------------------------------------------- frame

TEST_F(RewardHall, TabsSortByTableIdKeepTheSelectionAndAskForRedDots)
{
    // Opened without a list, so that the request for the list can be seen on its own before any
    // tab exists.
    auto& h = hall();
    EXPECT_EQ(newCalls(), Calls{"huodong_mianban()"}) << "the script channel asks for the list";
    // The serIds arrive out of order on purpose. Tabs follow the table's index instead: 19, 17 and
    // 15 have indexes 1, 3 and 5, so 19 comes first and is selected although 15 leads the list.
    msg("11+15+19+17+99+x+15");
    const auto tabs = h.tabs();
    ASSERT_EQ(tabs.size(), 3u) << "99 and x have no rows; 15 listed twice is one tab";
    std::vector<int> ids, ys;
    for (const auto& t : tabs) ids.push_back(t->getIndex()), ys.push_back(int(t->y()));
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 5}));
    // Positions close up over the missing indexes 2 and 4: the step is 78 per shown tab, not per
    // index.
    EXPECT_EQ(ys, (std::vector<int>{0, 78, 156}));
    EXPECT_EQ(h.currentTab()->getSerKey(), 19);
    EXPECT_EQ(newCalls(), (Calls{"QianDao_QianDaoData()", "QianDao_DaKai()", kDots}));
    EXPECT_TRUE(h.getPanel(100)->visible());

    msg("11+17+19");
    EXPECT_EQ(h.currentTab()->getSerKey(), 19) << "still listed: still selected";
    EXPECT_EQ(newCalls(), Calls{kDots}) << "its panel is built: no opening calls again";

    // The first visit to a tab builds its panel and sends that panel's opening call. Switching
    // tabs does not ask for red dots; a new list does.
    press(h.tabOf(17)->button());
    EXPECT_EQ(newCalls(), Calls{"leijidenglu_minbandakai,0()"});
    EXPECT_FALSE(h.getPanel(100)->visible());
    // A panel's id is a hundred times the tab's index: 100 for index 1, 300 for index 3.
    EXPECT_TRUE(h.getPanel(300)->visible());

    // Drops 17 while it is the selected tab, so the selection has to move as well as the panel go.
    // The panel of 19 is still built, which is why only the dots are asked for.
    msg("11+19");
    EXPECT_EQ(h.currentTab()->getSerKey(), 19) << "the dropped kind's tab is gone: the first one";
    EXPECT_FALSE(h.built(3)) << "the dropped kind is cleared";
    EXPECT_TRUE(h.loginCells().empty());
    EXPECT_EQ(newCalls(), Calls{kDots});

    msg("11");
    msg("11+abc");
    EXPECT_EQ(h.tabs().size(), 1u) << "a list without known ids changes nothing";
}

TEST_F(RewardHall, RedDotsFromTheServerAndTheHudAndClosing)
{
    auto& h = hall("19+17+15");
    // Dot keys are 100 plus the tab's index, not the serId: 101 is 19, 103 is 17 and 105 is 15.
    // Keys without a tab, 999 and x, are skipped.
    msg("12+101=1+103=0+105=2+999=1+x=1");
    EXPECT_TRUE(h.tabOf(19)->tipShown());
    EXPECT_FALSE(h.tabOf(17)->tipShown()) << "flag 0";
    EXPECT_TRUE(h.tabOf(15)->tipShown()) << "any other flag";
    // A dot list replaces the one before it instead of merging with it, so a tab that is left out
    // loses its dot.
    msg("12+103=1");
    EXPECT_FALSE(h.tabOf(19)->tipShown()) << "not named in the latest list";
    EXPECT_TRUE(h.tabOf(17)->tipShown());
    // Entries with a third part: 103=0=1 must read as 0 and 105=1=0 as 1.
    msg("12+103=0=1+105=1=0");
    EXPECT_FALSE(h.tabOf(17)->tipShown()) << "the flag is the second part only";
    EXPECT_TRUE(h.tabOf(15)->tipShown());

    code("21+105=1+1=0");
    EXPECT_TRUE(h.tabOf(15)->tipShown()) << "the HUD's code 21 reaches the shown hall";
    EXPECT_FALSE(h.tabOf(17)->tipShown());

    skipCalls();
    press(h.getCloseBtn());
    EXPECT_FALSE(Hall::instance);
    // Closing by the button asks for dots once more, now addressed to the HUD: the 21 in the call
    // is the code under which the HUD takes the answer.
    EXPECT_EQ(newCalls(), Calls{"shifouyoujianglingqu(control`21,1)"});
    code("21+105=1"); // no hall: nothing to reach, nothing fails
}

TEST_F(RewardHall, TheBackKeyCloseStopsEveryClockAndCountdown)
{
    auto& h = hall("18");
    // Ten seconds online and four awards in state 1 (not reached), at 60, 120, 300 and 600
    // seconds, so all four cells count down, from 50, 110, 290 and 590 seconds.
    msg("3+1-1+2+10+1+1+1+1+60-1001=1+120-1001=1+300-1001=1+600-1001=1");
    ASSERT_TRUE(h.onlineClockRunning());
    ASSERT_TRUE(h.onlineCells()[0]->counting());
    const size_t before = engine->stageListenerCount();
    h.Close(); // what the back key calls: no onClose
    EXPECT_FALSE(Hall::instance);
    // A lower bound and not an exact count, since closing may take other stage listeners away too.
    EXPECT_LE(engine->stageListenerCount() + 5, before) << "the clock and four countdowns went with the hall";
    skipCalls();
    // Time has to move on after the close: a clock still attached to the stage would only show
    // itself on a later tick.
    runFor(2000, 100);
    EXPECT_TRUE(newCalls().empty());
}

// ---------------------------------------------------------------- sign-in

TEST_F(RewardHall, MonthArithmetic)
{
    struct Case {
        // Weekdays count from Sunday as 0; 1 September 2024 was a Sunday. The February rows cover
        // the leap rule: 2024 by four, 2000 by four hundred, 2100 a century without a leap day,
        // 2023 an ordinary year.
        int y, m, days, firstWeekday;
    } cases[] = {{2024, 2, 29, 4}, {2000, 2, 29, 2}, {2100, 2, 28, 1}, {2023, 2, 28, 3},
                 {2024, 9, 30, 0}, {2024, 10, 31, 2}, {2025, 6, 30, 0}, {2024, 12, 31, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Hall::daysInMonth(c.y, c.m), c.days) << c.y << "-" << c.m;
        EXPECT_EQ(Hall::weekday(c.y, c.m, 1), c.firstWeekday) << c.y << "-" << c.m;
    }
    // A month past December has zero days, so no day number can be valid in it.
    EXPECT_EQ(Hall::daysInMonth(2024, 13), 0);
}

TEST_F(RewardHall, CalendarDrawsTheMonthOfTheServersDate)
{
    auto& h = hall("19");
    auto day = [&](int r, int c) { return h.calendarCell(r, c)->day(); };
    // The fields are year, month, day, days signed and a signed-today flag. September 2024 begins
    // on a Sunday, and such a month still gets a full leading row of the previous one, 25 to 31
    // August. Day d then sits at cell 7 + d - 1: the 15th at 21, which is row 3, column 0.
    msg("2+2024+9+15+3+0");
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(day(0, c), 25 + c);
        EXPECT_EQ(h.calendarCell(0, c)->showType(), YunCalendarCell::TYPE_PREV);
        EXPECT_EQ(h.calendarCell(0, c)->numberColour(), 0x493C33u);
    }
    EXPECT_EQ(day(1, 0), 1);
    EXPECT_EQ(h.calendarCell(1, 0)->numberColour(), 0x201815u);
    EXPECT_TRUE(h.calendarCell(3, 0)->isToday());
    EXPECT_EQ(day(3, 0), 15);
    EXPECT_EQ(day(5, 1), 30);
    EXPECT_EQ(day(5, 2), 1) << "then the next month";
    EXPECT_EQ(h.calendarCell(5, 2)->numberColour(), 0x805F40u);
    // The month is drawn with two digits, 9 as 0 and 9, while the count of signed days has no
    // leading zero.
    EXPECT_EQ(Hall::numberPictures(*h.getPanel(Hall::MONTH_PANEL)),
              (std::vector<std::string>{"rewardHall_signIn_num0", "rewardHall_signIn_num9"}));
    EXPECT_EQ(Hall::numberPictures(*h.getPanel(Hall::COUNT_PANEL)), std::vector<std::string>{"rewardHall_signIn_num3"});

    // Payload 1 lists the signed days and is only stored; the marks change when payload 2 draws
    // the month. 40 is no day of any month and marks nothing.
    msg("1+1+15+40");
    EXPECT_EQ(h.calendarCell(1, 0)->state(), YunCalendarCell::STATE_NOT) << "the month payload marks the days";
    msg("2+2024+9+15+3+0");
    EXPECT_EQ(h.calendarCell(1, 0)->state(), YunCalendarCell::STATE_HAVE);
    EXPECT_EQ(h.calendarCell(1, 0)->numberColour(), YunCalendarCell::COLOR_HAVE);
    EXPECT_EQ(h.calendarCell(3, 0)->state(), YunCalendarCell::STATE_HAVE);
    // The new list replaces the old one, so day 1 loses its mark and day 2 gains it, although the
    // date is unchanged.
    msg("1+2");
    msg("2+2024+9+15+3+0");
    EXPECT_EQ(h.calendarCell(1, 0)->state(), YunCalendarCell::STATE_NOT) << "the same day re-marks";
    EXPECT_EQ(h.calendarCell(1, 1)->state(), YunCalendarCell::STATE_HAVE);

    // 1 October 2024 is a Tuesday, so two September days lead and the 10th is at cell 2 + 9 = 11,
    // row 1, column 4.
    msg("2+2024+10+10+3+0");
    EXPECT_EQ(day(0, 0), 29);
    EXPECT_EQ(day(0, 1), 30);
    EXPECT_EQ(day(0, 2), 1);
    EXPECT_EQ(h.calendarCell(0, 2)->showType(), YunCalendarCell::TYPE_CUR);
    EXPECT_TRUE(h.calendarCell(1, 4)->isToday());

    msg("2+2025+6+30+3+0");
    EXPECT_TRUE(h.calendarCell(5, 1)->isToday());
    EXPECT_EQ(day(5, 1), 30);
    EXPECT_EQ(day(0, 0), 25) << "June began on a Sunday: row 0 is May's";

    // The June drawing above is the yardstick: 30 June stays today in row 5, column 1 only if a
    // refused date leaves the calendar alone. 2024 is a leap year, yet 30 February is still past
    // its 29 days.
    for (const char* bad : {"2+2024+2+30+1+0", "2+x+1+1", "2+2024+0+1", "2"}) {
        msg(bad);
        EXPECT_TRUE(h.calendarCell(5, 1)->isToday()) << bad << ": no valid date, no redraw";
    }
}

TEST_F(RewardHall, DayCountTabsClaimAndTheSignInNotice)
{
    auto& h = hall("19");
    skipCalls();
    // After the five date fields come pairs of day count and state (0 not reached, 1 claimable, 2
    // claimed), then the awards of each count, with items joined by "-". Here 5 and 17 are
    // claimable.
    const std::string month = "2+2024+9+15+3+0+2=2+5=1+10=0+17=1+26=0+2=1001=5=1-1002=1=0+5=1003=1-1001=2+"
                              "10=1002=2-1001=1+17=1003=3-1001=1+26=1001=9-1002=9";
    msg(month);
    EXPECT_EQ(h.selectedDayCount(), 5) << "no tab selected: the smallest claimable";
    EXPECT_EQ(Hall::s_signInDefs[2], (std::vector<std::string>{"1001=5=1", "1002=1=0"}));
    // Button 42 is the tab for 10 days.
    press(h.getButton(42));
    EXPECT_EQ(h.selectedDayCount(), 10);
    EXPECT_FALSE(h.getButton(Hall::SIGN_CLAIM_BTN)->touchable()) << "10=0 cannot be claimed";
    // The same payload gives another answer than the first time because the search starts at the
    // selected 10: 17 is taken, though 5 is claimable too.
    msg(month);
    EXPECT_EQ(h.selectedDayCount(), 17) << "the smallest claimable from the selected one on";
    auto claim = h.getButton(Hall::SIGN_CLAIM_BTN);
    EXPECT_TRUE(claim->touchable());
    EXPECT_EQ(claim->text(), bits::text("btnText", 12));
    skipCalls();
    press(claim);
    EXPECT_EQ(newCalls(), (Calls{"qiandaolingqu,17()", kDots}));
    auto row = h.getPanel(Hall::SIGN_AWARDS);
    ASSERT_EQ(row->numChildren(), 2u);
    EXPECT_EQ(row->getChildAt(1)->x(), 83 + 16);

    // Now 17 is claimed and the signed-today flag is 1. The search does not wrap round to 5.
    msg("2+2024+9+15+3+1+2=2+5=1+10=0+17=2+26=0");
    EXPECT_EQ(h.selectedDayCount(), 17) << "nothing claimable from 17 on: it stays";
    EXPECT_EQ(claim->text(), bits::text("btnText", 1));
    EXPECT_FALSE(h.getButton(Hall::SIGN_BTN)->touchable()) << "signed today";

    skipCalls();
    tapOver(h.getButton(Hall::SIGN_BTN));
    EXPECT_TRUE(newCalls().empty()) << "signed today: the greyed button takes no tap";
    // The flag goes back to 0 to free the sign button for a real press, which is what makes the
    // notice due.
    msg("2+2024+9+15+3+0+2=2+5=1+10=0+17=2+26=0");
    skipCalls();
    press(h.getButton(Hall::SIGN_BTN));
    EXPECT_EQ(newCalls(), Calls{"QianDao_ZengJia()"});
    // The due notice has to outlive the sign-in panel: clearing the kind must not clear it, and
    // the month payload must be handled with no calendar to draw on.
    msg("11+17"); // the sign-in kind leaves the list before the server answers
    EXPECT_FALSE(h.built(1));
    skipCalls();
    msg("2+2024+9+15+4+1");
    EXPECT_EQ(newCalls(), Calls{kDots}) << "the notice is due until the next month payload";
    EXPECT_NE(centreTip().find(bits::text("system", 23)), std::string::npos);
    msg("2+2024+9+15+4+1");
    EXPECT_TRUE(newCalls().empty()) << "the notice once";

    msg("11+19+17");
    // 17 took over the selection when 19 was dropped and keeps it in the new list, so 19 has to be
    // pressed to build its panel again.
    press(h.tabOf(19)->button());
    skipCalls();
    msg(month);
    EXPECT_EQ(h.selectedDayCount(), 5) << "the rebuilt kind chooses afresh";
    EXPECT_EQ(h.getPanel(Hall::SIGN_AWARDS)->numChildren(), 2u) << "and shows the chosen tab's awards";
}

// ---------------------------------------------------------------- online and login

TEST_F(RewardHall, OnlineAwardsClaimCountDownAndTheWeekAward)
{
    auto& h = hall("18");
    EXPECT_EQ(newCalls().back(), kDots);
    // The 0 after the dash is the week award's state and 100 the seconds online. Then come four
    // cell states (0 claimable, 1 not reached, 2 claimed) and the definitions as
    // seconds-item=count. There are five definitions but four cells.
    msg("3+4-0+7+100+2+0+0+1+60-1001=1+120-1002=1+300-1003=1+600-1001=2+900-1002=2");
    // Claim numbers count from 1: cell 0 is claimed, so the first claimable one, cells[1], is
    // claim 2.
    EXPECT_EQ(h.onlineClaimIndex(), 2);
    const auto& cells = h.onlineCells();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[1]->x(), 186);
    EXPECT_EQ(cells[1]->state(), 0);
    EXPECT_TRUE(cells[1]->touchable());
    EXPECT_TRUE(cells[2]->getComponent(YunRewardHallOnLineCell::ANIMATION)->visible());
    EXPECT_FALSE(cells[0]->touchable());
    EXPECT_EQ(cells[3]->countdownText(), "00:08:20") << "600 needed, 100 online";
    EXPECT_EQ(h.getLabel(Hall::ONLINE_TIME)->text(), bits::text("system", 24) + "1分40秒");
    skipCalls();
    press(h.getButton(Hall::ONLINE_CLAIM));
    EXPECT_EQ(newCalls(), (Calls{"zaixiangjiangli_minbandakai,2()", kDots}));
    press(h.getButton(Hall::ONLINE_WEEK));
    EXPECT_EQ(newCalls(), Calls{"zaixiangjiangli_minbandakai,6()"}) << "five definitions: the sixth claim, no dots";

    runFor(10000, 1000);
    EXPECT_EQ(cells[3]->countdownText(), "00:08:10");
    EXPECT_EQ(h.getLabel(Hall::ONLINE_TIME)->text(), bits::text("system", 24) + "1分50秒");
    // The countdown began at 600 - 100 = 500 seconds. 10 have run, and 491 more carry it just past
    // zero.
    runFor(491000, 1000);
    EXPECT_FALSE(cells[3]->counting());
    EXPECT_EQ(newCalls(), (Calls{"zaixiangjiangli_minbandakai,0()", kDots})) << "the end of a countdown asks again";

    // No definitions this time, only states: everything is claimed, the week award included.
    msg("3+4-2+7+100+2+2+2+2");
    EXPECT_FALSE(h.getButton(Hall::ONLINE_CLAIM)->touchable());
    EXPECT_EQ(h.getButton(Hall::ONLINE_CLAIM)->text(), bits::text("btnText", 1));
    EXPECT_EQ(h.getButton(Hall::ONLINE_WEEK)->text(), bits::text("btnText", 1));
}

// The server answers each ask for the online data. An answer a second
// behind starts a one-second countdown whose end asks again; a report that
// keeps calling a reached award unreached is asked about once per interval.
TEST_F(RewardHall, ACountdownEndAsksAgainAndAReachedAwardReportedUnreachedOncePerInterval)
{
    const Calls ask{"zaixiangjiangli_minbandakai,0()", kDots};
    auto& h = hall("18");
    // Brings the definitions in with all four awards claimed, so nothing counts down yet. The
    // later payloads carry states only and rely on the thresholds kept from here.
    msg("3+1-1+2+10+2+2+2+2+60-1001=1+120-1001=1+300-1001=1+600-1001=1");
    skipCalls();
    msg("3+1-1+2+59+1+2+2+2"); // 60 needed, 59 online
    EXPECT_EQ(h.onlineCells()[0]->countdownText(), "00:00:01");
    EXPECT_TRUE(newCalls().empty());
    runFor(1000, 100);
    EXPECT_EQ(newCalls(), ask) << "the countdown's end asks";
    EXPECT_FALSE(h.onlineCells()[0]->counting());

    // Every later answer: reached (60 online) and still in state 1. The
    // server answers each ask the client sends, and only those.
    const std::string stuck = "3+1-1+2+60+1+2+2+2";
    // Simulated times at which the client asked again. The ask made by the countdown's end is not
    // among them; it is the one the first answer replies to.
    std::vector<int64_t> asked;
    int64_t now = 0;
    bool waiting = true; // the countdown's ask waits for its answer
    while (now <= 30000) {
        // An answer arrives without time moving, and an ask it provokes is noted at the same
        // moment. That gives the entry at 0: the first stuck answer is questioned at once, the
        // second has to wait for the interval.
        if (waiting) {
            msg(stuck);
            const Calls c = newCalls();
            waiting = !c.empty();
            if (waiting) {
                EXPECT_EQ(c, ask);
                asked.push_back(now);
            }
            continue;
        }
        // With no answer due, time moves in steps of 100 ms, so an ask noted below comes from the
        // hall's own clock.
        runFor(100, 100);
        now += 100;
        const Calls c = newCalls();
        waiting = !c.empty();
        if (waiting) {
            EXPECT_EQ(c, ask);
            asked.push_back(now);
        }
    }
    // Four entries fit only while the interval is above 7500 ms and at most 10000 ms, because the
    // loop runs to 30000 ms. Another interval needs another run length.
    EXPECT_EQ(asked, (std::vector<int64_t>{0, Hall::ONLINE_ASK_INTERVAL_MS, 2 * Hall::ONLINE_ASK_INTERVAL_MS,
                                           3 * Hall::ONLINE_ASK_INTERVAL_MS}));
    // The client does not promote the award by itself: the state stays as the server reported it,
    // even with the time reached.
    EXPECT_EQ(h.onlineCells()[0]->state(), 1);
}

TEST_F(RewardHall, LoginDaysChooseTheClaimableDayAndClaimIt)
{
    auto& h = hall("17");
    // Three login days, then a state for each of seven days (0 claimable, 1 not claimable, 2
    // claimed), then the awards by day. Day 1 is claimed, so day 2 is chosen.
    msg("4+3+2+0+1+1+1+1+1+1-1001=1-1002=2+2-1003=1+3-1001=3");
    EXPECT_EQ(h.selectedLoginDay(), 2);
    const auto& cells = h.loginCells();
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(cells[1]->x(), 14 + 106);
    EXPECT_TRUE(cells[0]->gotShown());
    EXPECT_FALSE(cells[1]->gotShown());
    EXPECT_TRUE(cells[1]->isSelected());
    EXPECT_EQ(cells[1]->getLabel(YunRewardHallLoginCell::TITLE)->textColor(), YunRewardHallLoginCell::COLOR_SELECTED);
    EXPECT_EQ(h.getPanel(Hall::LOGIN_AWARDS)->numChildren(), 1u) << "day 2's one item";
    skipCalls();
    press(h.getButton(Hall::LOGIN_CLAIM));
    EXPECT_EQ(newCalls(), (Calls{"leijidenglu_minbandakai,2()", kDots}));

    // cells[4] is day 5, whose state is 1: it can be selected to look at, but not claimed.
    press(cells[4]->getButton(YunRewardHallLoginCell::BUTTON));
    EXPECT_EQ(h.selectedLoginDay(), 5);
    EXPECT_FALSE(h.getButton(Hall::LOGIN_CLAIM)->touchable());
    msg("4+5+2+0+1+1+1+1+1");
    EXPECT_EQ(h.selectedLoginDay(), 5) << "a claimable day before the selected one is not chosen";

    // Closing drops the selection, so the reopened hall chooses without day 5 in the way.
    press(h.getCloseBtn());
    auto& again = hall("17");
    // With nothing to claim the choice falls to the number of login days, held to the seven cells:
    // 12 becomes 7.
    msg("4+12+2+2+1+1+1+1+1");
    EXPECT_EQ(again.selectedLoginDay(), 7) << "12 days, nothing claimable, nothing selected";
}

// ---------------------------------------------------------------- supreme, offline, redeem

TEST_F(RewardHall, SupremeGiftsClaimOrLeadToTopUp)
{
    auto& h = hall("16");
    // Call 0 is the request for the tab list made on opening; the supreme panel's own request
    // follows it.
    EXPECT_EQ(newCalls().at(1), "kqqd_zhizunhaoli_sys(YunRewardHallDialog`5,0)");
    // The first two pairs are the counts left for gifts 1 and 2, the last two their states: 0
    // claimable, 1 claimed, 2 not reached.
    msg("5+x+1=3+2=5+1=0+2=1");
    auto b1 = h.getButton(Hall::SUP_BTN1), b2 = h.getButton(Hall::SUP_BTN2);
    EXPECT_EQ(h.getLabel(Hall::SUP_COUNT1)->text(), "3");
    for (int id : {Hall::SUP_COUNT1, Hall::SUP_COUNT2}) {
        EXPECT_EQ(h.getLabel(id)->hAlign(), platform::HAlign::Left) << id << ": anchored top-left";
        EXPECT_EQ(h.getLabel(id)->vAlign(), platform::VAlign::Top) << id;
    }
    EXPECT_TRUE(b1->touchable());
    EXPECT_FALSE(b2->visible()) << "claimed";
    EXPECT_TRUE(h.getPanel(Hall::SUP_GOT2)->visible());
    skipCalls();
    press(b1);
    EXPECT_EQ(newCalls(), Calls{"kqqd_zhizunhaoli_sys(YunRewardHallDialog`5,1)"});

    // State 3 is never sent; the hall derives it for gift 1 from state 0 with a count of 0. The
    // "+" at the end leaves an empty part that must do no harm.
    msg("5+x+1=0+2=5+1=0+2=2+");
    EXPECT_EQ(h.giftState(1), 3) << "none left: top up first";
    EXPECT_EQ(b1->text(), bits::text("system", 20));
    EXPECT_TRUE(b1->touchable());
    EXPECT_EQ(h.giftState(2), 2);
    EXPECT_TRUE(b2->visible());
    EXPECT_FALSE(b2->touchable());
    EXPECT_EQ(b2->text(), bits::text("system", 21));
    skipCalls();
    tapOver(b2);
    EXPECT_TRUE(newCalls().empty()) << "a gift not yet reached takes no tap";
    LogCapture log;
    press(b1);
    EXPECT_FALSE(Hall::instance) << "the hall closes for the top-up";
    EXPECT_TRUE(newCalls().empty());
    EXPECT_TRUE(log.has("ChongZhiDialog")) << "the top-up goes through the local script command";
}

TEST_F(RewardHall, OfflineExperienceFromTheHud)
{
    // Sent before the hall exists: seconds, experience and a claimed flag. 3725 seconds are 3600 +
    // 2 * 60 + 5.
    code("27+3725+5000+0");
    auto& h = hall("15");
    EXPECT_EQ(h.getLabel(Hall::OFF_TIME)->text(), "1小时2分5秒") << "kept while the hall was closed";
    EXPECT_EQ(h.getLabel(Hall::OFF_EXP)->text(), "5000");
    EXPECT_TRUE(h.getButton(Hall::OFF_BTN)->touchable());
    EXPECT_FALSE(h.getPanel(Hall::OFF_MARK)->visible());
    skipCalls();
    press(h.getButton(Hall::OFF_BTN));
    EXPECT_EQ(newCalls(), (Calls{"lixianjingyanlingqu()", kDots}));

    code("27+0+0+1");
    EXPECT_EQ(h.getLabel(Hall::OFF_TIME)->text(), "0" + bits::text("system", 25));
    EXPECT_FALSE(h.getButton(Hall::OFF_BTN)->touchable());
    EXPECT_EQ(h.getButton(Hall::OFF_BTN)->fontColor(), Hall::COLOR_CANT);
    EXPECT_TRUE(h.getPanel(Hall::OFF_MARK)->visible());
    // Parts that are zero are left out, so 60 seconds show minutes alone, while a total of zero
    // above still shows a 0 with its unit.
    code("27+60+0+0");
    EXPECT_EQ(h.getLabel(Hall::OFF_TIME)->text(), "1分");
    EXPECT_FALSE(h.getPanel(Hall::OFF_MARK)->visible());
}

TEST_F(RewardHall, RedeemSendsOnlyACodeThatCannotChangeTheCall)
{
    auto& h = hall("14");
    auto edit = h.getEdit(Hall::CODE_EDIT);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->MaxChar(), 32);
    skipCalls();
    // An empty field gives a tip and no call.
    press(h.getButton(Hall::CODE_BTN));
    EXPECT_TRUE(newCalls().empty());
    EXPECT_NE(centreTip().find(bits::text("system", 211)), std::string::npos);

    struct Case {
        std::string code;
        // The code is pasted into the text of a script call, so characters that structure calls
        // and payloads are refused: brackets, comma, backtick and plus. Dash, equals sign and
        // space pass.
        bool sent;
    } cases[] = {{"ABC123", true},
                 {std::string(32, 'K'), true},
                 {"gift-2024=a b", true},
                 {std::string(33, 'K'), false},
                 {"A)B", false},
                 {"A(B", false},
                 {"A,B", false},
                 {"A`B", false},
                 {"A+B", false}};
    for (const Case& c : cases) {
        // setText does not cut at the field's 32 characters, so the code of 33 reaches the button
        // and the press itself has to refuse it.
        edit->setText(c.code);
        press(h.getButton(Hall::CODE_BTN));
        EXPECT_EQ(newCalls(), c.sent ? Calls{"xinshouka_other_shiyong(" + c.code + ")"} : Calls{}) << c.code;
        EXPECT_EQ(edit->text(), c.code) << "the field keeps its text";
    }
}

} // namespace
} // namespace kit
