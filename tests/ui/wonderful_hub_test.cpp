// The wonderful-event hub: its tab list and calls, the reward, rank and
// gift-bag claims, the rush purchase and the mystery shop with its countdown,
// the turntable's page, bets and records (each result its own spin), the gold
// party's way out, the HUD's red dots, and bad replies.
#include <gtest/gtest.h>

#include <numbers>

#include "HubFixture.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "ui/DialogBits.h"
#include "ui/item/itembox.h"

using namespace client;

namespace kit {
namespace {

using Calls = std::vector<std::string>;
using Wd = YunWonderfulDailog;

// Plays the server to the hub: payloads go in through the script function and the calls that come
// back are compared as text. Payload fields are separated by "+", the first being the reply's
// code.
class WonderfulHub : public HubTest {
protected:
    void wd(const std::string& payload) { server("YunWonderfulDailog", payload); }
    // Opens the hub in two steps, as the server does: an empty payload creates the dialog and code
    // 0 delivers the tab kinds. The calls this causes are dropped, so a test sees only its own.
    // The reference is good until the hub closes.
    Wd& hub(const std::string& list) {
        wd("");
        EXPECT_TRUE(Wd::instance);
        wd("0+" + list);
        skipCalls();
        return *Wd::instance;
    }
    // False for a missing component as well as for a hidden one, so a negative check does not
    // prove that the component exists.
    static bool shown(const std::shared_ptr<VzComponent>& c) { return c && c->visible(); }
    void spinOut(Wd& h) {
        for (int i = 0; i < 2000 && h.turntable()->isRuning(); ++i) frame();
    }
    // Eight parts, one per sector, each item=count and joined by "-". Items repeat, so the counts
    // 1 to 8 are what tell the sectors apart.
    static std::string wheelDefinition() { return "100=1-101=2-1001=3-1002=4-1003=5-100=6-101=7-1001=8"; }
};

TEST_F(WonderfulHub, ListBuildsTabsSelectsTheFirstAndClosingAsksTheHudDots)
{
    wd("");
    // Opening alone asks for the tab list; no page is requested until the list has arrived.
    EXPECT_EQ(newCalls(), Calls{"Wonderful_viewControl(YunWonderfulDailog`0)"});
    auto& h = *Wd::instance;
    wd("0+7+1+17");
    // The tabs keep the order of the reply, 7, 1, 17, and are not sorted by kind. That order
    // decides which page opens first.
    const auto tabs = h.cellsInOrder();
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[0]->getId(), "7");
    EXPECT_EQ(tabs[2]->getId(), "17");
    // Selecting the first tab asks for its page (7,0) and its remaining time (98,7); the question
    // for the red dots (99) comes last.
    EXPECT_EQ(newCalls(), (Calls{"Wonderful_xianshiqianggou(YunWonderfulDailog`7,0)", "Wonderful_shengyushijian(YunWonderfulDailog`98,7)",
                                 "Wonderful_shifoulingqu(YunWonderfulDailog`99)"}));
    press(h.getCloseBtn());
    EXPECT_FALSE(Wd::instance);
    // On closing, the same question goes out without arguments, because the hub is no longer there
    // to take the answer.
    EXPECT_EQ(newCalls(), Calls{"Wonderful_shifoulingqu()"});
}

TEST_F(WonderfulHub, RankRowsShowTheHolderAndClaimByRank)
{
    auto& h = hub("4");
    // After two unused fields come the states, rank=state=holder, then the prizes,
    // rank-item=count. Rank 1 has state 0 and can be claimed, rank 2 has state 2 and is claimed,
    // and the holder "null" is shown as a system text.
    wd("3+x+y+1=0=Alpha+2=2=null+1-100=1=1+2-100=1=0");
    const auto& rows = h.rankRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->y(), 112);
    EXPECT_TRUE(shown(rows[0]->getComponent(54)));
    EXPECT_EQ(rows[0]->getLabel(94)->text(), "Alpha");
    EXPECT_TRUE(shown(rows[1]->getComponent(97))) << "claimed";
    EXPECT_EQ(rows[1]->getLabel(94)->text(), bits::text("system", 242));
    press(rows[0]->getButton(54));
    // The arguments are the reply code 3, the rank 1 and the tab's kind 4; the code and the kind
    // are different numbers here.
    EXPECT_EQ(newCalls(), Calls{"Wonderful_Haoli(YunWonderfulDailog`3,1,4)"});
}

TEST_F(WonderfulHub, RewardRowsLeaveOutTheDescriptionAndClaimWithTheKind)
{
    auto& h = hub("5+12");
    EXPECT_EQ(h.currentKind(), "5");
    // The last two fields are texts, the goal and the description. Counting them as rewards would
    // add two rows without prizes.
    wd("2+x+0+100-1001=1+目标+说明");
    ASSERT_EQ(h.giftRows().size(), 1u) << "three fields less the two trailing texts";
    press(h.giftRows()[0]->getButton(80));
    EXPECT_EQ(newCalls(), Calls{"Wonderful_Wholepeople(YunWonderfulDailog`2,1,5)"});
    // The title takes the goal, the field before the last, not the description.
    EXPECT_EQ(h.getLabel(YunHubDialog::TITLE_LABEL)->text(), "目标");
}

TEST_F(WonderfulHub, RushPurchaseRowsBuyByRow)
{
    auto& h = hub("7");
    // Each row's definition starts with the price, 50 and 80, up to the "-"; the item and its
    // count follow. The title and the text at the end are not rows.
    wd("7+0+1+50-100=1=1+80-101=2=0+title+text");
    const auto& rows = h.tradeRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->getLabel(91)->text(), "50");
    EXPECT_EQ(rows[0]->getLabel(87)->text(), "金条");
    EXPECT_TRUE(rows[0]->getButton(92)->touchable());
    EXPECT_FALSE(rows[1]->getButton(92)->touchable());
    EXPECT_EQ(rows[1]->y(), 112);
    press(rows[0]->getButton(92));
    // The second argument is the row counted from 1; 0 in its place asks for the page, as on
    // opening.
    EXPECT_EQ(newCalls(), Calls{"Wonderful_xianshiqianggou(YunWonderfulDailog`7,1)"});
}

// The longest countdown (a day less a second) and its "after" caption stay
// inside the shop page and the window; the road's short note stands on one
// line instead of leaving its last character alone on a second one.
TEST_F(WonderfulHub, ShopCountdownAndNoteStayInsideThePage)
{
    auto& h = hub("15");
    // 86399 seconds are 23 hours, 59 minutes and 59 seconds: all three units with two digits, the
    // widest text the countdown has to fit.
    wd("15+0+86399+12=0+13=0+12-1001=1+13-1002=2=1+12-0=88+13-0=99+<font color='#ffcc00'>神秘商店定时刷新</font>");
    // Positions and text bounds are measured below, so one frame runs first to let the page
    // settle.
    frame();
    auto time = h.getLabel(Wd::SHOP_TIME);
    auto after = h.getLabel(Wd::SHOP_AFTER);
    auto des = h.getLabel(Wd::SHOP_DES);
    // A missing label gives a null page here, which the assertion below reports before anything is
    // measured.
    auto* page = time ? dynamic_cast<VzComponent*>(time->parent()) : nullptr;
    ASSERT_TRUE(after && des && page);
    const auto box = after->getBounds(page);
    EXPECT_GE(box.x, time->getBounds(page).x + time->width()) << "the caption follows the countdown";
    EXPECT_LE(box.x + box.width, page->width() + 1) << "past the page's right edge";
    const auto inWindow = after->getBounds(&h);
    EXPECT_LE(inWindow.x + inWindow.width, h.width() - 10) << "on the window's right border";
    // The height of the full note is kept, then the same label gets a single character, which
    // cannot wrap. Equal heights mean the note had one line.
    const float lines = des->gettextBounds().height;
    des->setHtmlText("神");
    EXPECT_FLOAT_EQ(lines, des->gettextBounds().height) << "the note wrapped";
}

TEST_F(WonderfulHub, ShopGridCountdownAndBuyThenRedDots)
{
    auto& h = hub("15");
    // After the 3700 seconds come the states (12=0, 13=2), the goods (12-1001=1), the prices
    // (12-0=88) and a closing text. Goods, prices and text make five fields, so (5 - 1) / 2 = 2
    // goods.
    wd("15+0+3700+12=0+13=2+12-1001=1+13-1002=2=1+12-0=88+13-0=99+说明");
    const auto& cells = h.shopRows();
    ASSERT_EQ(cells.size(), 2u) << "five fields: two goods in one grid row";
    EXPECT_EQ(cells[1]->x(), 320);
    EXPECT_EQ(cells[1]->y(), 0);
    // State 0 and state 2 show as two different button texts, 2 and 3 of btnText.
    EXPECT_EQ(cells[0]->getButton(114)->text(), bits::text("btnText", 2));
    EXPECT_EQ(cells[1]->getButton(114)->text(), bits::text("btnText", 3));
    // 3700 = 1 * 3600 + 1 * 60 + 40, written with the unit texts 27, 26 and 25.
    EXPECT_EQ(h.getLabel(Wd::SHOP_TIME)->text(),
              "1" + bits::text("system", 27) + "1" + bits::text("system", 26) + "40" + bits::text("system", 25));
    frame(1000);
    EXPECT_EQ(h.getLabel(Wd::SHOP_TIME)->text().substr(0, 1), "1");
    EXPECT_NE(h.getLabel(Wd::SHOP_TIME)->text().find("39"), std::string::npos);
    press(cells[0]->getButton(114));
    // A purchase names the goods by their id, 12, not by row. The question for the red dots
    // follows, since buying may change them.
    EXPECT_EQ(newCalls(), (Calls{"Wonderful_huodong_shengmishangdian(YunWonderfulDailog`15,12)",
                                 "Wonderful_shifoulingqu(YunWonderfulDailog`99)"}));

    // Seven definition fields give three goods. Two fit in a grid row, so the third starts the
    // next one at x 0.
    wd("15+0+5+1=0+2=0+3=0+1-1001=1+2-1001=1+3-1001=1+1-0=1+2-0=2+3-0=3+d");
    ASSERT_EQ(h.shopRows().size(), 3u);
    EXPECT_EQ(h.shopRows()[2]->x(), 0);
    EXPECT_EQ(h.shopRows()[2]->y(), 182) << "the third alone in the second grid row";
    // Goods, price and two texts are four fields, which cannot be split into pairs plus one text,
    // so the reply is dropped whole.
    wd("15+0+5+1=0+1-1001=1+2-0=1+d+x");
    EXPECT_EQ(h.shopRows().size(), 3u) << "an even definition part is not a shop: the last stays";
    // The item and the price are read from the part between the first and a
    // second "-" only.
    wd("15+0+5+1=0+1-1002=4=1-77+1-x=50-9+d");
    ASSERT_EQ(h.shopRows().size(), 1u);
    EXPECT_EQ(h.shopRows()[0]->getLabel(113)->text(), "50");
    auto slot = std::dynamic_pointer_cast<itembox>(h.shopRows()[0]->getComponent(111)->getChildAt(0));
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->getCount(), 4);
    EXPECT_EQ(slot->getStitem().dwBaseID, 1002);
    press(h.getButton(Wd::SHOP_REFRESH));
    EXPECT_EQ(newCalls().back(), "Wonderful_shifoulingqu(YunWonderfulDailog`99)");
    ASSERT_TRUE(h.shopCountdownRunning());
    // A new list without 15 must also stop the countdown, or it would go on ticking for a page
    // that is gone.
    wd("0+1");
    EXPECT_FALSE(h.shopCountdownRunning()) << "the shop left the list";
    EXPECT_TRUE(h.shopRows().empty());
}

TEST_F(WonderfulHub, GiftBagFillsFromTheFirstReplyThatFindsDefinitions)
{
    auto& h = hub("9");
    wd("9+1");
    EXPECT_TRUE(h.bagItems().empty()) << "an empty cache does not use up the fill";
    EXPECT_TRUE(shown(h.getComponent(Wd::BAG_CANT)));
    // The number after the code is the state: 0 can be claimed, 1 cannot, 2 is already claimed.
    // The definitions are joined by "-", so this reply brings two items, placed 101 apart.
    wd("9+0+1001=1-1002=2=1");
    ASSERT_EQ(h.bagItems().size(), 2u);
    EXPECT_EQ(h.bagItems()[1]->x(), 101);
    wd("9+2+1003=1");
    EXPECT_EQ(h.bagItems().size(), 2u) << "later definitions wait for another opening";
    EXPECT_TRUE(shown(h.getComponent(Wd::BAG_GOT)));
    EXPECT_FALSE(shown(h.getComponent(Wd::BAG_BTN)));
    // A state without definitions still updates the buttons; the two items from before stay.
    wd("9+0");
    press(h.getButton(Wd::BAG_BTN));
    EXPECT_EQ(newCalls(), Calls{"Wonderful_QuanmingLibao(YunWonderfulDailog`9,1)"});
}

TEST_F(WonderfulHub, TurntablePageRecordsAndSectors)
{
    auto& h = hub("17");
    EXPECT_EQ(h.sectorSlots().size(), 8u);
    expectDrawnOnTop(h.getPanel(Wd::WHEEL_POINTER));
    // The third field, 3, is the count on the page. Records, name=item=count, stand between the
    // fixed fields and the wheel's definition, which is last. Item 999 is in no table, so its
    // record is left out, and the "[2区]" behind a name is cut.
    wd("17+0+3+100+500+1+Alpha[2区]=100=5+Bad=999=1+" + wheelDefinition());
    EXPECT_EQ(h.getLabel(Wd::WHEEL_COUNT)->text(), "3");
    EXPECT_TRUE(shown(h.getComponent(Wd::WHEEL_BET_GROUP)));
    EXPECT_FALSE(shown(h.getComponent(Wd::WHEEL_TOPUP_GROUP)));
    auto list = h.getListBox(Wd::WHEEL_RECORDS);
    ASSERT_EQ(list->comCount(), 1) << "a record of an unknown item is not shown";
    const std::string line = std::dynamic_pointer_cast<YunRecordCell>(list->getcom(0))->label()->text();
    EXPECT_NE(line.find("Alpha"), std::string::npos);
    EXPECT_EQ(line.find("2区"), std::string::npos) << line;
    EXPECT_EQ(h.sectorSlots()[0]->getStitem().dwBaseID, 100);
    // Slot 7 takes the eighth part, 1001=8, so all eight parts have found their slots.
    EXPECT_EQ(h.sectorSlots()[7]->getStitem().dwBaseID, 1001);
    expectSlotsApart(h.sectorSlots());
    auto page = h.getComponent(h.cell("17")->getPanelId());
    ASSERT_TRUE(page);
    EXPECT_EQ(unoutlined(*page), std::vector<int>{}) << "the page's labels take the outline";
}

// Slot i shows part i of the wheel's definition: an empty part moves no
// later prize to an earlier slot.
TEST_F(WonderfulHub, EachSectorSlotTakesThePartOfItsPlace)
{
    auto& h = hub("17");
    // Split at each "-", this gives "100=1", "", "1001=2", "", "", "1002=3". The prizes belong in
    // slots 0, 2 and 5; slots 6 and 7 lie past the end and stay empty too.
    wd("17+0+3+100+500+1+100=1--1001=2---1002=3");
    ASSERT_EQ(h.sectorSlots().size(), 8u);
    const uint32_t want[] = {100, 0, 1001, 0, 0, 1002, 0, 0};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(h.sectorSlots()[i]->getStitem().dwBaseID, want[i]) << "slot " << i;
}

// The rules lie over the wheel's controls: 规则 shows them, any other tap in
// the hub (beside them or on them) puts them away, and the bet then takes
// its tap.
TEST_F(WonderfulHub, TheRulesGoAwayOnATapElsewhereAndTheBetTakesATap)
{
    auto& h = hub("17");
    showWithPictures(h);
    wd("17+0+3+100+500+1+" + wheelDefinition());
    auto rules = h.getComponent(Wd::WHEEL_RULES);
    ASSERT_TRUE(rules);
    EXPECT_FALSE(rules->visible());
    skipCalls();
    // Two places to tap: the record list beside the rules, then the rules themselves. The rules
    // are opened anew for each, as the tap before has hidden them.
    for (const auto& elsewhere : {std::static_pointer_cast<VzComponent>(h.getListBox(Wd::WHEEL_RECORDS)), rules}) {
        press(h.getButton(Wd::WHEEL_RULES_BTN));
        ASSERT_TRUE(rules->visible()) << "规则 shows the rules";
        tapOver(elsewhere);
        frame();
        EXPECT_FALSE(rules->visible()) << "a tap elsewhere hides the rules";
    }
    // Neither showing nor hiding the rules may reach the server; the only call in this test is the
    // bet below.
    EXPECT_EQ(newCalls(), Calls{});
    press(h.getButton(Wd::WHEEL_BET_BTN));
    EXPECT_EQ(newCalls(), Calls{"Wonderful_zhuanpan_sys(YunWonderfulDailog`18,1)"});
}

TEST_F(WonderfulHub, BetsSpinToTheServersSectorAndALaterResultReplacesThePendingOne)
{
    auto& h = hub("17");
    wd("17+0+3+100+500+1+" + wheelDefinition());
    auto bet = h.getButton(Wd::WHEEL_BET_BTN);
    press(bet);
    press(bet);
    EXPECT_EQ(newCalls(), Calls{"Wonderful_zhuanpan_sys(YunWonderfulDailog`18,1)"}) << "two taps within 5 s: one bet";
    // The fields are the count 2, two more numbers, the sector 3 and the prize, five of item 100.
    // The count is updated at once, while the prize waits for the wheel to stop.
    wd("18+2+100+500+3+100+5");
    EXPECT_EQ(h.getLabel(Wd::WHEEL_COUNT)->text(), "2");
    ASSERT_TRUE(h.turntable()->isRuning());
    // This result names sector 6 and two of item 101. It replaces the prize to be announced, but
    // the running spin keeps its target, sector 3.
    wd("18+1+101+499+6+101+2"); // a second result while the first turns
    EXPECT_TRUE(h.hasPendingResult());
    auto list = h.getListBox(Wd::WHEEL_RECORDS);
    // The loop is bounded, so a wheel that never stops makes the checks below fail instead of
    // hanging the test.
    for (int i = 0; i < 2000 && h.turntable()->isRuning(); ++i) frame();
    ASSERT_EQ(list->comCount(), 1) << "one spin, one own record";
    EXPECT_NE(centreTip().find("2银条"), std::string::npos) << "the later result is shown: " << centreTip();
    const double turn = 2 * std::numbers::pi;
    // The pointer may have made several turns, and fmod keeps the sign. Adding a turn and reducing
    // again gives an angle from 0 up to a full turn: -45 degrees becomes 315.
    const double at = std::fmod(std::fmod(double(h.getPanel(Wd::WHEEL_POINTER)->rotation()), turn) + turn, turn);
    // A sector is 45 degrees wide, so the middle of sector 3 is 3 * 45 - 22.5 = 112.5 degrees. The
    // tolerance of 0.05 radians is about 3 degrees, far less than the half sector of 22.5.
    EXPECT_NEAR(at, 3 * turn / 8 - std::numbers::pi / 8, 0.05) << "stopped on its own sector 3";
    EXPECT_NE(std::dynamic_pointer_cast<YunRecordCell>(list->getcom(0))->label()->text().find("2个银条"), std::string::npos);
    EXPECT_FALSE(h.hasPendingResult());
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_FALSE(h.turntable()->isRuning()) << "no second spin follows";
    EXPECT_EQ(list->comCount(), 1);

    // Clearing while it turns announces the result at once, without a record.
    runFor(5100, 100);
    press(bet);
    wd("18+0+1+2+4+1001+7");
    ASSERT_TRUE(h.turntable()->isRuning());
    // Closing in the middle of a spin must not swallow the prize: the tip with the seven pieces
    // appears without waiting for the wheel.
    h.Close();
    EXPECT_NE(centreTip().find("7金币"), std::string::npos) << centreTip();
}

TEST_F(WonderfulHub, GoldPartySendsOnlyTheTimeAndItsTapLeavesForTheMap)
{
    auto& h = hub("14+7");
    EXPECT_EQ(h.currentKind(), "14");
    // The opening calls were dropped by hub(), so the list is sent again to see them. Kind 14 asks
    // for its time and the red dots but has no page call between them.
    wd("0+14+7");
    EXPECT_EQ(newCalls(), (Calls{"Wonderful_shengyushijian(YunWonderfulDailog`98,14)", "Wonderful_shifoulingqu(YunWonderfulDailog`99)"}));
    press(h.getButton(Wd::GOLD_BTN));
    EXPECT_FALSE(Wd::instance);
    // The hub closes before the player leaves, so the closing question goes out ahead of the call
    // to enter the map.
    EXPECT_EQ(newCalls(), (Calls{"Wonderful_shifoulingqu()", "Wonderful_shuaguai_enter()"}));
}

TEST_F(WonderfulHub, HudCodeFortySixReachesTheShownHub)
{
    auto& h = hub("7+9");
    // 46 is the HUD's code, followed by kind=flag pairs. They come in another order than the tabs,
    // so each dot has to be found by kind, not by position.
    LuaScript::script("opendialog`control`46+9=1+7=0");
    EXPECT_TRUE(h.cell("9")->tipShown());
    EXPECT_FALSE(h.cell("7")->tipShown());
}

TEST_F(WonderfulHub, UnknownAndMalformedRepliesAreIgnored)
{
    auto& h = hub("1+13");
    // The payloads mix codes of tabs that are not in the list, missing fields, text in place of
    // numbers and a code too large for 32 bits. None may throw, build rows or change the selected
    // tab.
    for (const char* bad : {"5+1+2-3=4", "13+1+2", "1+abc", "1", "3+x", "7+", "15+a+b+1-1001=1+1-0=1", "17+0+a", "18+a+b+c+d",
                            "99999999999+1"})
        wd(bad);
    EXPECT_TRUE(h.giftRows().empty());
    EXPECT_TRUE(h.shopRows().empty());
    // The wheel exists only once kind 17 is in the list, so the bad 17 and 18 replies must cope
    // without one.
    EXPECT_FALSE(h.turntable());
    EXPECT_EQ(h.currentKind(), "1");
    press(h.cell("13")->button());
    EXPECT_EQ(newCalls(), Calls{"Wonderful_shengyushijian(YunWonderfulDailog`98,13)"}) << "a kind without a page call";
}

} // namespace
} // namespace kit
