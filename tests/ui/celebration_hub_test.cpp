// The celebration hub: its charge kind's countdown and the list it asks for
// once per expiry, the generic kinds' award rows (built, trimmed, styled by
// state, claimed, scrolled to the next claimable row or today's row), the
// special and description texts, clearing, and the HUD's red dots.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzTouchSheet.h"
#include "platform/display/Image.h"
#include "ui/DialogBits.h"
#include "ui/item/itembox.h"

using namespace client;

namespace kit {
namespace {

using Calls = std::vector<std::string>;
using Cb = YunCelebrationDialog;

// Tests here play the server: a payload's first field says what is answered (0 the list of kinds,
// 99 the red dots, otherwise a kind's id), and the calls the hub sends back are compared as text.
class CelebrationHub : public HubTest {
protected:
    void cb(const std::string& payload) { server("YunCelebrationDialog", payload); }
    // The empty payload creates the hub, its opening calls are dropped, then the list goes in.
    // Calls made in answer to that list stay unread, so a test that checks later ones skips again.
    // The reference is valid only until the hub closes.
    Cb& hub(const std::string& list) {
        cb("");
        EXPECT_TRUE(Cb::instance);
        skipCalls();
        cb("0+" + list);
        return *Cb::instance;
    }
    // n definitions "key-type-day-name-items" with keys 1..n; type per row.
    static std::string defs(int n, const std::string& type = "lq", int dayFrom = 1) {
        std::string out;
        // defs(1) gives "+1-lq-1-第1天-1001=1=1-1002=1". The leading plus lets the result be
        // appended straight to the fields before it.
        for (int i = 1; i <= n; ++i)
            out += "+" + std::to_string(i) + "-" + type + "-" + std::to_string(dayFrom + i - 1) + "-第" + std::to_string(i) +
                   "天-1001=" + std::to_string(i) + "=1-1002=1";
        return out;
    }
    // {0, 2} gives "+1=0+2=2": keys count from 1 by position, so they match the keys that defs
    // writes.
    static std::string states(std::initializer_list<int> s) {
        std::string out;
        int k = 1;
        for (int v : s) out += "+" + std::to_string(k++) + "=" + std::to_string(v);
        return out;
    }
    // 0 is the top of the list and scrolling down makes the value negative: -127 means one row has
    // gone above the edge.
    float scroll(Cb& h) { return h.getTouchSheet(Cb::SHEET)->getContents()->y(); }
    // Frames until the sheet's move arrives (a bounded number).
    void settle(Cb& h) {
        // The limit turns a move that never ends into a failed comparison in the test instead of a
        // hang.
        for (int i = 0; i < 100 && h.getTouchSheet(Cb::SHEET)->getContents()->moving(); ++i) frame();
    }
    // A missing component counts as not shown, so a negative check passes for null as well as for
    // a hidden one.
    static bool shown(const std::shared_ptr<VzComponent>& c) { return c && c->visible(); }
};

// ---------------------------------------------------------------- charge kind

TEST_F(CelebrationHub, ChargeKindAsksItsFunctionAndCountsDownInClockDigits)
{
    cb("");
    EXPECT_EQ(newCalls(), Calls{"kaifuqingdian_tubiao(YunCelebrationDialog`0)"});
    auto& h = *Cb::instance;
    cb("0+1+2");
    EXPECT_EQ(newCalls(), (Calls{"qd_fn1(YunCelebrationDialog`1)", "kaifuqingdian_kelingqujiangli(YunCelebrationDialog`99)"}))
        << "the bare kind id, and no time query: the hub has none";
    ASSERT_TRUE(h.chargeImage());
    EXPECT_TRUE(h.chargeImage()->parent()) << "the charge picture stands in its panel";

    // 3725 seconds are 1 * 3600 + 2 * 60 + 5, hence 01:02:05 after the first frame.
    cb("1+3725");
    frame();
    EXPECT_EQ(h.getLabel(Cb::CHARGE_TIME)->text(), "01:02:05");
    frame(3000);
    EXPECT_EQ(h.getLabel(Cb::CHARGE_TIME)->text(), "01:02:02");
    EXPECT_EQ(newCalls(), Calls{});
    // Three of the 3725 seconds have passed, so a frame of 3722 seconds, given in milliseconds,
    // lands exactly on 0. The plain frame after it proves that staying at 0 does not ask again.
    frame(3722 * 1000);
    EXPECT_EQ(newCalls(), Calls{"kaifuqingdian_tubiao(YunCelebrationDialog`0)"}) << "at 0 the list, once";
    frame();
    EXPECT_EQ(newCalls(), Calls{});
}

TEST_F(CelebrationHub, FormatClockPadsEveryFieldToTwoDigits)
{
    // Hours are neither capped nor turned into days (360000 seconds are 100 hours), and negative
    // time reads as zero.
    const std::pair<int64_t, const char*> cases[] = {
        {3725, "01:02:05"}, {360000, "100:00:00"}, {59, "00:00:59"}, {0, "00:00:00"}, {-5, "00:00:00"}};
    for (const auto& [s, text] : cases) EXPECT_EQ(YunHubDialog::formatClock(s), text) << s;
}

TEST_F(CelebrationHub, NoTimeLeftAsksForTheListOncePerExpiryNotForEveryAnswer)
{
    hub("1+2");
    skipCalls();
    cb("1+0");
    EXPECT_EQ(newCalls(), Calls{"kaifuqingdian_tubiao(YunCelebrationDialog`0)"});
    // The server lists the kind again, the hub asks it again, it answers 0 again.
    cb("0+1+2");
    EXPECT_EQ(newCalls().at(0), "qd_fn1(YunCelebrationDialog`1)");
    // Zero, text, a negative number and a missing field all mean no time left. The expiry was
    // already reported above, so neither the answer nor the following frame may send anything.
    for (const char* again : {"1+0", "1+abc", "1+-3", "1"}) {
        cb(again);
        frame();
        EXPECT_EQ(newCalls(), Calls{}) << again << ": no endless exchange";
    }
    // A new period, then its end: the list once more.
    cb("1+2");
    frame();
    frame(2000);
    EXPECT_EQ(newCalls(), Calls{"kaifuqingdian_tubiao(YunCelebrationDialog`0)"});
}

TEST_F(CelebrationHub, BadChargeTimeReQueriesTheList)
{
    hub("1");
    skipCalls();
    cb("1+abc");
    EXPECT_EQ(newCalls(), Calls{"kaifuqingdian_tubiao(YunCelebrationDialog`0)"}) << "not a number counts as 0";
}

TEST_F(CelebrationHub, ChargeButtonClosesWithoutRedDotsAndOpensTopUp)
{
    auto& h = hub("1");
    skipCalls();
    // The press destroys the hub, so h must not be used after this line.
    press(h.getButton(Cb::CHARGE_BTN));
    EXPECT_FALSE(Cb::instance);
    for (const auto& c : newCalls()) EXPECT_EQ(c.find("kaifuqingdian_kelingqujiangli"), std::string::npos) << c;
}

TEST_F(CelebrationHub, ChargeKindNoLongerListedStopsItsCountdownAndDropsItsPicture)
{
    auto& h = hub("1+2");
    cb("1+100");
    frame();
    ASSERT_TRUE(h.countdownRunning());
    cb("0+2");
    // The countdown has to stop with its kind, or it would later run out and ask for the list on
    // behalf of a kind that is gone.
    EXPECT_FALSE(h.countdownRunning());
    EXPECT_FALSE(h.chargeImage());
    cb("0+1+2");
    press(h.cell("1")->button());
    EXPECT_TRUE(h.chargeImage()) << "listed again: made again";
}

// ---------------------------------------------------------------- generic kinds

TEST_F(CelebrationHub, GenericRowsFollowTheLatestDefinitionsAndStandOneUnderAnother)
{
    auto& h = hub("2");
    // The second argument is 0 for a plain query; a claim puts the row's key in that place.
    EXPECT_EQ(newCalls().at(0), "qd_fn2(YunCelebrationDialog`2,0)");
    // Field order: kind, open day, special number, key=state pairs, title&description, then the
    // definitions.
    cb("2+1+0" + states({0, 0, 0, 0, 0, 0, 0, 0}) + "+八天&说明" + defs(8));
    ASSERT_EQ(h.rows("2").size(), 8u);
    // This copy of the pointer outlives the next answer, so identity can be compared and not just
    // equal content.
    const auto first = h.rows("2")[0];
    // State 0 can be claimed, 1 is already claimed and 2 cannot be claimed yet. The mark for 1 or
    // 2 takes the place of the claim button.
    cb("2+1+0" + states({0, 1, 2, 0, 0}) + "+五天&说明" + defs(5));
    const auto& rows = h.rows("2");
    ASSERT_EQ(rows.size(), 5u) << "five definitions after eight: five rows";
    EXPECT_EQ(rows[0], first) << "rows are reused";
    auto sheet = h.getTouchSheet(Cb::SHEET);
    EXPECT_EQ(sheet->getContentNumChild(), 5);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows start 4 below the top and repeat every 127, which gives 4, 131, 258 and so on.
        EXPECT_EQ(rows[i]->y(), 4 + float(i) * 127) << i;
        EXPECT_EQ(rows[i]->x(), 0);
        EXPECT_EQ(rows[i]->getIndex(), int(i) + 1);
    }
    EXPECT_EQ(rows[1]->getState(), 1);
    EXPECT_TRUE(shown(rows[1]->getComponent(28))) << "done";
    EXPECT_FALSE(shown(rows[1]->getComponent(29)));
    EXPECT_TRUE(shown(rows[2]->getComponent(40))) << "not yet";
    EXPECT_FALSE(shown(rows[2]->getComponent(29)));
    // Each definition carries two items, 1001 and 1002, so the second box starts at 66 + 12 = 78.
    EXPECT_EQ(rows[0]->items().size(), 2u);
    EXPECT_EQ(rows[0]->items()[1]->x(), 78) << "66 wide and 12 apart";
    EXPECT_FLOAT_EQ(rows[0]->items()[0]->scaleX(), 0.8f);
    EXPECT_EQ(h.getLabel(Cb::TITLE)->text(), "五天");
    EXPECT_EQ(h.getLabel(Cb::DES)->text(), "说明");
    EXPECT_FALSE(shown(h.getComponent(Cb::DES_MORE))) << "one line of description";
}

TEST_F(CelebrationHub, RowCaptionByTypeAndTapClaimsThenAsksTheRedDots)
{
    auto& h = hub("3");
    cb("3+1+0+1=0+2=0+3=7+d&e+1-gm-1-买-1001=1+2-lq-1-领-1001=1+3-lq-1-?-1001=1");
    const auto& rows = h.rows("3");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->getButton(29)->text(), bits::text("system", 20)) << "gm in state 0";
    EXPECT_EQ(rows[1]->getButton(29)->text(), bits::text("system", 21)) << "lq in state 0";
    EXPECT_TRUE(rows[1]->getButton(29)->touchable());
    EXPECT_EQ(rows[2]->getButton(29)->text(), "") << "another state: no caption";
    EXPECT_FALSE(rows[2]->getButton(29)->touchable());
    EXPECT_TRUE(shown(rows[2]->getButton(29)));
    skipCalls();
    press(rows[1]->getButton(29));
    // The claim sends kind 3 and the row's key 2, not its index 1.
    EXPECT_EQ(newCalls(), (Calls{"qd_fn3(YunCelebrationDialog`3,2)", "kaifuqingdian_kelingqujiangli(YunCelebrationDialog`99)"}));
}

TEST_F(CelebrationHub, AfterAClaimTheSheetMovesToTheNextClaimableRow)
{
    auto& h = hub("2");
    // Sheet 470 high: about three and a half rows fit of ten.
    cb("2+1+0" + states({0, 0, 1, 1, 0, 0, 0, 0, 0, 0}) + "+t&d" + defs(10));
    EXPECT_EQ(scroll(h), 0) << "the first claimable row is the first";
    press(h.rows("2")[1]->getButton(29));
    // Only states are sent, so the rows keep their definitions. Row 1 is still claimable, but the
    // search runs forward from the tapped row 2, passes rows 3 and 4 in state 1 and stops at row
    // 5.
    cb("2+1+0" + states({0, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
    settle(h);
    EXPECT_EQ(scroll(h), -4 * 127.0f) << "row 5 at the top";
    // The last row lies below the sheet's end: the player drags it into view first.
    dragIntoView(h.rows("2")[9]);
    const float dragged = scroll(h);
    ASSERT_LT(dragged, -4 * 127.0f);
    press(h.rows("2")[9]->getButton(29));
    cb("2+1+0" + states({0, 1, 1, 1, 0, 0, 0, 0, 0, 1}));
    settle(h);
    EXPECT_EQ(scroll(h), dragged) << "no claimable row after the last: nothing moves";

    // Another kind selected and back: the tap is forgotten, the first claimable row comes.
    cb("0+2+3");
    cb("2+1+0" + states({1, 1, 1, 1, 1, 1, 0, 0, 0, 1}));
    const float furthest = h.maxScroll(10);
    // No frames are run here, so the position must be set at once. Six rows above row 7 ask for
    // -762; both values are negative, so max picks the one that scrolls less.
    EXPECT_EQ(scroll(h), std::max(-6 * 127.0f, furthest)) << "jumps, limited to the end of the rows";
}

TEST_F(CelebrationHub, KindSixBringsTodaysRowToTheTopAndShortListsNeverScroll)
{
    auto& h = hub("6+5");
    cb("6+3+0" + states({1, 1, 0, 0, 0, 0, 0}) + "+t&d" + defs(7));
    EXPECT_EQ(scroll(h), -2 * 127.0f) << "open day 3: its row at the top";
    // No states come with this answer and row 3 is still the first claimable one, so the move
    // shows that kind 6 follows the open day.
    cb("6+7+0");
    EXPECT_EQ(scroll(h), h.maxScroll(7)) << "day 7 cannot reach the top: as near as the end allows";

    cb("0+5");
    // Row 2 is the first claimable row and would ask for -127, but three rows take about 385 of
    // the sheet's 470, so the list stays put.
    cb("5+1+0+1=2+2=0+t&d" + defs(3, "gm"));
    EXPECT_EQ(scroll(h), 0) << "three rows fit";
}

TEST_F(CelebrationHub, SpecialKindShowsItsNumberAndLongDescriptionsTheMark)
{
    auto& h = hub("4+2");
    cb("4+1+888+1=0+活动&行一<br>行二<br>行三" + defs(1));
    EXPECT_TRUE(shown(h.getComponent(Cb::SPECIAL)));
    EXPECT_EQ(h.getLabel(Cb::SPECIAL_LABEL)->text(), "888" + bits::text("system", 22));
    EXPECT_TRUE(shown(h.getComponent(Cb::DES_MORE))) << "taller than one line";
    press(h.cell("2")->button());
    // The number 5 is present, yet kind 2 hides the special part: the kind decides, not the
    // number.
    cb("2+1+5+1=0+a&b" + defs(1));
    EXPECT_FALSE(shown(h.getComponent(Cb::SPECIAL)));
}

TEST_F(CelebrationHub, StatesWithoutRowsAreIgnoredAndDefinitionsOutliveTheHub)
{
    auto& h = hub("2");
    // Nothing is kept for kind 2 at this point, so these states have no rows to apply to.
    cb("2+1+0+1=0+2=0");
    EXPECT_TRUE(h.rows("2").empty());
    EXPECT_EQ(h.getTouchSheet(Cb::SHEET)->getContentNumChild(), 0);
    cb("2+1+0+1=0+2=1+t&d" + defs(2));
    h.Close();
    // The definitions live in static storage, not in the hub, so the new one builds its rows from
    // states alone.
    auto& again = hub("2");
    cb("2+1+0+1=1+2=0");
    ASSERT_EQ(again.rows("2").size(), 2u) << "built from the kept definitions";
    EXPECT_EQ(again.rows("2")[0]->getState(), 1);
    EXPECT_EQ(again.getLabel(Cb::TITLE)->text(), "t");
}

TEST_F(CelebrationHub, KindNoLongerListedDisposesItsRowsButKeepsItsDefinitions)
{
    auto& h = hub("2+3");
    cb("2+1+0+1=0+t&d" + defs(2));
    // Holding the pointer keeps the row alive after the hub lets go of it, so its disposal can
    // still be checked.
    const auto row = h.rows("2")[0];
    cb("0+3");
    EXPECT_TRUE(h.rows("2").empty());
    EXPECT_TRUE(row->isDisposed());
    EXPECT_EQ(Cb::m_generalData.count("2"), 1u);
}

TEST_F(CelebrationHub, HudCodeThirtyOneReachesTheShownHub)
{
    auto& h = hub("2+3");
    LuaScript::script("opendialog`control`31+3=1+2=0");
    EXPECT_TRUE(h.cell("3")->tipShown());
    EXPECT_FALSE(h.cell("2")->tipShown());
    // The answer names only kind 2 and the dot of kind 3 goes out: each list replaces the whole
    // set.
    cb("99+2=1");
    EXPECT_TRUE(h.cell("2")->tipShown());
    EXPECT_FALSE(h.cell("3")->tipShown());
}

TEST_F(CelebrationHub, BadPayloadsAreDropped)
{
    auto& h = hub("2");
    for (const char* bad : {"", "x", "2", "2+", "2+1+0+=+==+1-", "2+1+0+a&b+--=-", "99999999999+1"}) cb(bad);
    EXPECT_TRUE(Cb::instance);
    // Broken pieces may still yield one row; what counts is that the hub survives them all.
    EXPECT_LE(h.rows("2").size(), 1u);
}

} // namespace
} // namespace kit
