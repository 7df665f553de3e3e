// The hundred-server hub: the event map and treasure ways out, the fight
// rank and castle siege from their caches, the mystery shop, the charge
// tiers and the revelry ladder with their bars (interpolated between the
// marks), the HUD's red dots and bad replies.
#include <gtest/gtest.h>

#include <cmath>

#include "HubFixture.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzProgressBar.h"
#include "ui/DialogBits.h"
#include "engine/Sprintf.h"
#include "ui/item/itembox.h"

using namespace client;

namespace kit {
namespace {

using Calls = std::vector<std::string>;
using Hs = YunHundredSerDialog;

// Base of the hub tests. A test opens the hub with hub(), feeds it replies with hs() and reads
// either the dialog's components or the calls it sent. In a reply the first field is the kind it
// is for and the rest is split at '+'; a reply starting with 0 carries the list of kinds to show
// as tabs.
class HundredHub : public HubTest {
protected:
    void hs(const std::string& payload) { server("YunHundredSerDialog", payload); }
    // Opens the hub the way the server does: an empty payload makes the instance, then "0+" with
    // the kinds fills the tabs. The calls this sends are dropped, so a later newCalls() holds just
    // what the test itself caused. The reference is good until the hub closes; after a close or a
    // button that leaves, call hub() again.
    Hs& hub(const std::string& list) {
        hs("");
        EXPECT_TRUE(Hs::instance);
        hs("0+" + list);
        skipCalls();
        return *Hs::instance;
    }
    // A component that was not found counts as not shown, so a wrong id fails an EXPECT_TRUE but
    // passes an EXPECT_FALSE.
    static bool shown(const std::shared_ptr<VzComponent>& c) { return c && c->visible(); }
};

TEST_F(HundredHub, ChargeBarBetweenTheTiersMarks)
{
    // The marks stand at 145.5 and 509 on a bar of 600. 50 is half of the first tier: 145.5 / 2 /
    // 600 = 12.125 %. 300 is halfway from 100 to 500: (145.5 + 509) / 2 = 327.25, which is 54.54
    // %. At 499 the bar is still near the second mark, 84.68 %, and reaching the last threshold
    // jumps it to 100.
    const std::vector<int> thresholds{100, 500};
    const std::vector<float> xs{145.5f, 509};
    const std::pair<double, double> cases[] = {{0, 0},      {50, 12.125},          {100, 24.25}, {300, 54.541666666666664},
                                               {499, 84.681875}, {500, 100},         {900, 100}};
    for (const auto& [amount, value] : cases)
        EXPECT_NEAR(Hs::chargeProgress(amount, thresholds, xs, 600), value, 1e-9) << amount;
    EXPECT_EQ(Hs::chargeProgress(7, {0, 0}, xs, 600), 100) << "no thresholds: full";
}

TEST_F(HundredHub, RevelryBarRunsToTheBarsEndOnTheLastStretch)
{
    // The expected values are percentages, and a length n on a bar of 600 is n / 6 percent: 29.75
    // gives 4.958 and 521.75 gives 86.958. At the last score and above it the bar stays at 100.
    const std::vector<int> scores{100, 200, 300, 400, 500};
    const std::pair<double, double> cases[] = {
        {0, 0}, {50, 29.75 / 6}, {150, 20.75}, {450, 521.75 / 6}, {500, 100}, {700, 100}};
    for (const auto& [score, value] : cases) EXPECT_NEAR(YunRevelryLadder::progress(score, scores, 20, 600), value, 1e-9) << score;
    EXPECT_NEAR(YunRevelryLadder::progress(50, scores, 20, 600), 4.96, 0.005);
    EXPECT_NEAR(YunRevelryLadder::progress(450, scores, 20, 600), 86.96, 0.005);
}

TEST_F(HundredHub, EnterMapKindSendsOnlyTheTimeAndItsButtonLeaves)
{
    // Kind 2 heads the list, so it is the page that opens. hub() has thrown away the calls of that
    // opening, so the next line sends the same list again to have them recorded.
    auto& h = hub("2+3");
    hs("0+2+3");
    EXPECT_EQ(newCalls(), (Calls{"BaiFuhuodong_shijian(YunHundredSerDialog`98,2)", "BaiFuqingdian_kelingqujiangli(YunHundredSerDialog`99)"}));
    press(h.getButton(Hs::ENTER_BTN));
    EXPECT_FALSE(Hs::instance);
    // Leaving sends the enter call with the kind, then the second call of the opening again, this
    // time without arguments.
    EXPECT_EQ(newCalls(), (Calls{"BaiFushuaguai_enter(2)", "BaiFuqingdian_kelingqujiangli()"}));
}

TEST_F(HundredHub, ChargeTiersFromTheirDefinitionsStatesAndBar)
{
    auto& h = hub("1");
    EXPECT_EQ(h.currentKind(), "1");
    // Fields in order: kind 1, amount 50, the states of the two tiers (1 and 2), their item
    // definitions, then the thresholds 100 and 500. Tier 1 has two items, tier 2 has three.
    hs("1+50+1+2+1-1001=1-1002=2+2-1003=1-1001=1-1002=1+100+500");
    EXPECT_EQ(h.currentTier(), 1) << "the definitions select tier 1";
    EXPECT_TRUE(shown(h.getComponent(197)));
    EXPECT_FALSE(shown(h.getComponent(198)));
    EXPECT_EQ(h.getProgressbar(Hs::CHARGE_BAR)->value(), std::round(12.125)) << "the bar keeps whole values";
    auto tier1 = h.getButton(199), tier2 = h.getButton(208);
    EXPECT_EQ(tier1->text(), bits::text("btnText", 6)) << "state 1: top up";
    EXPECT_TRUE(tier1->touchable());
    EXPECT_EQ(tier2->text(), bits::text("btnText", 1));
    EXPECT_FALSE(tier2->touchable()) << "claimed: grey";
    EXPECT_EQ(h.getLabel(206)->text(), client::sprintf(bits::text("active", 17), "100"));
    // Three children, as many as the second definition has items: three widths of 83 with two gaps
    // of 22 make 293.
    auto awards = h.getPanel(202);
    EXPECT_EQ(awards->numChildren(), 3);
    EXPECT_EQ(awards->width(), 3 * 83 + 2 * 22);

    ASSERT_TRUE(tapShown(*h.getComponent(205)));
    EXPECT_EQ(h.currentTier(), 2);
    EXPECT_TRUE(shown(h.getComponent(198)));
    // A reply that ends after the states moves the bar and the buttons but leaves the player's
    // choice of tier alone; with the definitions added, as in the longer reply below, the choice
    // goes back to tier 1.
    hs("1+300+0+2");
    EXPECT_EQ(h.currentTier(), 2) << "states only: the tier stays";
    EXPECT_EQ(h.getProgressbar(Hs::CHARGE_BAR)->value(), std::round(54.541666));
    hs("1+300+0+2+1-1001=1+2-1003=1+100+500");
    EXPECT_EQ(h.currentTier(), 1) << "definitions select tier 1 again";
    skipCalls();
    // Tier 1 is now in state 0, in which its button claims: the call names kind 1 and tier 1. In
    // state 1 the same button leads to the top-up, and in state 2 it is grey.
    press(tier1);
    EXPECT_EQ(newCalls(), Calls{"BaiFu_meirichongzhi(YunHundredSerDialog`1,1)"});
    hs("1+300+1+2");
    press(tier1);
    EXPECT_FALSE(Hs::instance) << "top up: the hub closes for the top-up dialog";
}

TEST_F(HundredHub, RevelryCellsFillFromTheFirstReplyThatFindsDefinitions)
{
    // The cells take their scores once per opening, from the first reply that has definitions. The
    // three replies below cover the order that matters: one without definitions, one with them,
    // and one with different definitions that must not overwrite the first.
    auto& h = hub("9");
    ASSERT_EQ(h.revelryCells().size(), 5u);
    hs("9+0+1+1+1+1+1");
    EXPECT_EQ(h.revelryCells()[0]->getScore(), 0) << "an empty cache does not use up the fill";
    hs("9+150+0+1+1+1+1+100-1001=1+200-1001=2+300-1002=1+400-1002=2+500-1003=1+狂欢+说明");
    EXPECT_EQ(h.revelryCells()[4]->getScore(), 500);
    // The score stands after its caption, on its row.
    auto score = h.getLabel(YunRevelryLadder::SCORE);
    ASSERT_TRUE(score);
    EXPECT_EQ(score->text(), "150");
    // Joins each visible label that stands on the score's row and ends at or before its left edge,
    // so the check holds however many labels the caption is split into.
    std::string caption;
    for (const auto& c : score->parent()->children())
        if (auto* l = dynamic_cast<VzLabel*>(c.get()); l && l != score.get() && l->visible() && l->y() == score->y() &&
                                                     l->x() + l->width() <= score->x())
            caption += l->text();
    EXPECT_EQ(caption, "寻宝积分：");
    EXPECT_TRUE(h.revelryCells()[0]->blinking()) << "claimable";
    EXPECT_EQ(h.getProgressbar(Hs::REVELRY_BAR)->value(), std::round(20.75));
    // The state of cell 0 goes to 2 and that of cell 1 to 0, so the blinking moves on by one cell,
    // while the new first score of 900 is ignored.
    hs("9+150+2+0+1+1+1+900-1001=1+1-1+1-1+1-1+1-1+a+b");
    EXPECT_EQ(h.revelryCells()[0]->getScore(), 100) << "later definitions wait for another opening";
    EXPECT_FALSE(h.revelryCells()[0]->blinking());
    EXPECT_TRUE(h.revelryCells()[1]->blinking());
    skipCalls();
    ASSERT_TRUE(tapShown(*h.revelryCells()[1]->getComponent(162)->getChildAt(0))) << "the blinking cover's picture";
    // The call counts the cells from 1, so the cell at index 1 is sent as 2.
    EXPECT_EQ(newCalls(), Calls{"BaiFu_xunbao_dakai(YunHundredSerDialog`9,2)"});
}

TEST_F(HundredHub, FightRankNamesWithoutZoneTagsEscapedAndDrawnFromTheCache)
{
    auto& h = hub("3");
    // Fields: kind 3, state 0, three names by rank, the award item and the text. Rank 2 has an
    // empty name and rank 3 has no '=' at all; both must show the same placeholder text.
    hs("3+0+1=[12区]<b>甲</b>+2=+3+1001=2+<font color='#ff0000'>前三名奖励</font>");
    EXPECT_EQ(h.getLabel(184)->text().find("12区"), std::string::npos);
    EXPECT_EQ(h.getLabel(184)->text().find("<b>"), std::string::npos) << "a name adds no markup";
    EXPECT_EQ(h.getLabel(185)->text(), bits::text("system", 242));
    EXPECT_EQ(h.getLabel(186)->text(), bits::text("system", 242));
    EXPECT_EQ(h.rankSlot()->getStitem().dwBaseID, 1001);
    EXPECT_TRUE(h.getButton(Hs::RANK_BTN)->touchable());
    skipCalls();
    press(h.getButton(Hs::RANK_BTN));
    EXPECT_EQ(newCalls(), Calls{"BaiFuFightRank(YunHundredSerDialog`3,1)"});
    // In state 2 the button's text changes and the new item 1002 goes to the cache alone. The
    // reply after the reopening carries no item, so 1002 appearing there proves that the cache
    // outlives the dialog.
    hs("3+2+1=a+2=b+3=c+1002=1+new");
    EXPECT_EQ(h.rankSlot()->getStitem().dwBaseID, 1001) << "cached, not drawn while the text shows";
    EXPECT_EQ(h.getButton(Hs::RANK_BTN)->text(), bits::text("btnText", 1));
    h.Close();
    auto& again = hub("3");
    hs("3+1+1=a+2=b+3=c");
    EXPECT_EQ(again.rankSlot()->getStitem().dwBaseID, 1002) << "drawn from the cache after a reopening";
}

TEST_F(HundredHub, SiegeItemsCentredAndButtonLooks)
{
    auto& h = hub("8");
    hs("8+2+1001=1-1002=1-1003=1+说明+其他");
    auto awards = h.getPanel(Hs::SIEGE_AWARDS);
    EXPECT_EQ(awards->width(), 281);
    auto* parent = dynamic_cast<VzComponent*>(awards->parent());
    ASSERT_TRUE(parent);
    EXPECT_NEAR(awards->x(), (parent->width() - 281) / 2, 0.5) << "centred (on the whole unit)";
    // Each row is a state, whether the button can be pressed, and the index of its caption. The
    // replies in the loop hold a state and nothing else, which is enough to change the button.
    const std::tuple<int, bool, int> looks[] = {{2, false, 1}, {1, false, 12}, {0, true, 12}};
    for (const auto& [state, bright, caption] : looks) {
        hs("8+" + std::to_string(state));
        EXPECT_EQ(h.getButton(Hs::SIEGE_BTN)->touchable(), bright) << state;
        EXPECT_EQ(h.getButton(Hs::SIEGE_BTN)->text(), bits::text("btnText", caption)) << state;
    }
}

TEST_F(HundredHub, TheChargeAndRevelryPagesOutlineTheirLabels)
{
    for (const char* kind : {"1", "9"}) {
        auto& h = hub(kind);
        auto page = h.getComponent(h.cell(kind)->getPanelId());
        ASSERT_TRUE(page);
        // Comparing with an empty vector instead of calling empty() makes a failure print the
        // entries that were found.
        EXPECT_EQ(unoutlined(*page), std::vector<int>{}) << "kind " << kind;
        h.Close();
    }
}

TEST_F(HundredHub, ShopFromItsRecordsAndCountdown)
{
    auto& h = hub("6");
    // 3725 seconds are 3600 + 120 + 5, hence 1, 2 and 5 in the label. The records 7 and 8 are
    // named in each group of fields, and the first row stands for 7.
    hs("6+0+3725+7=0+8=2+7-1001=1+8-1002=1+7-0=10+8-0=20+说明");
    ASSERT_EQ(h.shopRows().size(), 2u);
    frame();
    EXPECT_EQ(h.getLabel(Hs::SHOP_TIME)->text(),
              "1" + bits::text("system", 27) + "2" + bits::text("system", 26) + "5" + bits::text("system", 25));
    skipCalls();
    press(h.shopRows()[0]->getButton(115));
    EXPECT_EQ(newCalls(), Calls{"BaiFu_huodong_shengmishangdian(YunHundredSerDialog`6,7)"});
    hs("6+0+0");
    frame();
    EXPECT_FALSE(h.shopCountdownRunning()) << "0 stops it on the next frame";
    h.Close();
    auto& again = hub("6");
    // This reply has the records' states but no items or prices, so two rows can come only from
    // what the earlier opening left in the cache.
    hs("6+0+10+7=2+8=0");
    EXPECT_EQ(again.shopRows().size(), 2u) << "built from the records kept";
    // A shop reply under another tab is the shop's all the same.
    again.Close();
    auto& third = hub("1+6");
    hs("6+0+3725+7=0+8=0+7-1001=1+8-1002=1+7-0=10+8-0=20+说明");
    EXPECT_EQ(third.shopRows().size(), 2u);
    EXPECT_TRUE(third.shopCountdownRunning());
    press(third.cell("6")->button());
    ASSERT_FALSE(third.shopRows().empty());
    press(third.shopRows()[0]->getButton(115));
    // Just the last call is compared, because pressing the tab may have sent calls of its own
    // before the purchase.
    EXPECT_EQ(newCalls().back(), "BaiFu_huodong_shengmishangdian(YunHundredSerDialog`6,7)");
}

TEST_F(HundredHub, HudCodeFortySevenAndBadReplies)
{
    auto& h = hub("1+4+9");
    LuaScript::script("opendialog`control`47+9=1");
    EXPECT_TRUE(h.cell("9")->tipShown());
    // Replies cut short or with text where numbers belong, for kinds on the list and for others.
    // None may throw or change the page.
    for (const char* bad : {"1+abc", "1", "9+x", "3+0", "8", "6+a+b+1-2", "5+1", "7+1"}) hs(bad);
    EXPECT_EQ(h.currentKind(), "1");
    press(h.cell("4")->button());
    // Nothing was skipped since hub(), so this single call also shows that the red dot and the bad
    // replies sent nothing.
    EXPECT_EQ(newCalls(), Calls{"BaiFuhuodong_shijian(YunHundredSerDialog`98,4)"}) << "kind 4: only the time query";
}

} // namespace
} // namespace kit
