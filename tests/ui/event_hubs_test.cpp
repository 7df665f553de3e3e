// The event hubs' frame through the festival and merge-server hubs: the tab
// list, selection, clearing, the countdown and its expiry, red dots from the
// server and the HUD, late replies, closing (button and back key), and the
// kinds of both hubs with their calls.
#include <gtest/gtest.h>

#include <algorithm>

#include "HubFixture.h"
#include "component/VzUIManager.h"
#include "ui/DialogBits.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzTouchSheet.h"
#include "ui/item/itembox.h"

using namespace client;

namespace kit {
namespace {

using Calls = std::vector<std::string>;

// The helpers below open a hub the way the server does, by sending it an empty message, and hand
// back a reference to the class's single instance. That reference dies with the hub, so a test
// that closes one must read instance again or call the helper again before going on.
class Hubs : public HubTest {
protected:
    // The check here is EXPECT_TRUE because gtest's ASSERT_TRUE returns without a value and so
    // cannot stand in a function that returns one.
    YunFestivalDialog& festival() {
        fest("");
        EXPECT_TRUE(YunFestivalDialog::instance);
        return *YunFestivalDialog::instance;
    }
    YunMergeSerDialog& mergeHub() {
        merge("");
        EXPECT_TRUE(YunMergeSerDialog::instance);
        return *YunMergeSerDialog::instance;
    }
    // The text is redrawn on a frame, so the tests run frame() between a time reply and this read.
    std::string countdownText(YunHubDialog& h) { return h.getLabel(YunHubDialog::COUNTDOWN_LABEL)->text(); }
    bool countdownShown(YunHubDialog& h) { return h.getPanel(YunHubDialog::COUNTDOWN_PANEL)->visible(); }
};

TEST_F(Hubs, FestivalListSelectsTheFirstKnownKindAndAsksItsCallTimeAndRedDots)
{
    festival();
    // newCalls() hands out what was sent since it was last read, so each expectation below covers
    // only the step before it.
    EXPECT_EQ(newCalls(), Calls{"JieRiHuoDongViewControl(YunFestivalDialog`0)"}) << "opening asks for the list";
    // In a list message 0 is the sub-command and every later field a kind id. Here kind 3 gets a
    // tab and 99 gets none.
    fest("0+3+99");
    auto& h = *YunFestivalDialog::instance;
    ASSERT_EQ(h.cellsInOrder().size(), 1u) << "99 has no table row";
    EXPECT_EQ(h.currentKind(), "3");
    // The order is part of the rule: first the kind's own page, then its time under sub-command
    // 98, then the red dots under 99. The replies come back with the same numbers in front.
    EXPECT_EQ(newCalls(), (Calls{"QuanmingLibao(YunFestivalDialog`3,0)", "jierihuodong_shijian(YunFestivalDialog`98,3)",
                                 "jieriqingdian_kelingqujiangli(YunFestivalDialog`99)"}));
    EXPECT_TRUE(h.getPanel(303)->visible());
    EXPECT_TRUE(h.getPanel(YunHubDialog::DES_PANEL)->visible()) << "kind 3 has a description";
    EXPECT_TRUE(h.currentCell()->button()->isSelected());

    press(h.currentCell()->button());
    EXPECT_TRUE(newCalls().empty()) << "a tap on the selected tab sends nothing";

    // Kind 9 now stands first, yet 3 stays selected because the list still names it. The three
    // queries go out again, since every new list refreshes the shown page.
    fest("0+9+3");
    EXPECT_EQ(h.currentKind(), "3") << "a list that still holds the kind keeps it";
    EXPECT_EQ(newCalls(), (Calls{"QuanmingLibao(YunFestivalDialog`3,0)", "jierihuodong_shijian(YunFestivalDialog`98,3)",
                                 "jieriqingdian_kelingqujiangli(YunFestivalDialog`99)"}));
    // Kind 3 is gone, so the selection falls to 13, the first one listed. 13 has no page query,
    // which leaves two calls instead of three.
    fest("0+13+9");
    EXPECT_EQ(h.currentKind(), "13") << "the first listed kind once the old one is gone";
    EXPECT_EQ(newCalls(), (Calls{"jierihuodong_shijian(YunFestivalDialog`98,13)", "jieriqingdian_kelingqujiangli(YunFestivalDialog`99)"}))
        << "kind 13 has no call of its own";

    // The hub is destroyed here, so h must not be touched afterwards. The closing query carries no
    // dialog name, unlike the one sent while the hub is open.
    fest("0");
    EXPECT_FALSE(YunFestivalDialog::instance) << "a list without kinds closes the hub";
    EXPECT_EQ(newCalls(), Calls{"jieriqingdian_kelingqujiangli()"});
}

TEST_F(Hubs, EachSelectionAsksForItsKindsPageAndTimeBeforeAnyAnswer)
{
    auto& h = festival();
    fest("0+3+9");
    skipCalls();
    // Away and back before the server answers: the time that answers last is
    // the one asked for the kind shown.
    press(h.cell("9")->button());
    press(h.cell("3")->button());
    const Calls calls = newCalls();
    // This must be fatal: back() on an empty vector is undefined behaviour.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "jierihuodong_shijian(YunFestivalDialog`98,3)");
    EXPECT_EQ(calls[calls.size() - 2], "QuanmingLibao(YunFestivalDialog`3,0)") << "and its page";
    // Kind 9's time is asked for once, by the tap that selected it. Leaving the kind does not take
    // the query back, so its answer may still arrive while 3 is shown.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "jierihuodong_shijian(YunFestivalDialog`98,9)"), 1);
}

TEST_F(Hubs, UnknownAndBadListIdsMakeNoTabs)
{
    auto& h = festival();
    skipCalls();
    // Three sorts of bad id in one list: not a number, a number without a table row, and the empty
    // field after the last plus sign. The hub stays open with no tabs, whereas a bare "0" closes
    // it, and the red dots are still asked for.
    fest("0+abc+77+");
    EXPECT_TRUE(h.cellsInOrder().empty());
    EXPECT_FALSE(h.currentCell());
    EXPECT_EQ(newCalls(), Calls{"jieriqingdian_kelingqujiangli(YunFestivalDialog`99)"});
    // Red dots for tabs that do not exist, an unknown sub-command and an empty message must all
    // leave the hub able to take the proper list that follows.
    fest("99+3=1");
    fest("x+1");
    fest("");
    fest("0+3");
    EXPECT_EQ(h.currentKind(), "3") << "the hub is still usable";
}

TEST_F(Hubs, CountdownShowsUnitWordsAndRunsOutOncePerExpiry)
{
    auto& h = festival();
    fest("0+3");
    skipCalls();
    // 3725 seconds is 3600 + 2 * 60 + 5, hence 1 hour, 2 minutes, 5 seconds. Once there is an
    // hour, zero minutes and seconds are still written out, as 3600 shows; below a minute, as with
    // 59, only the seconds remain.
    fest("98+3725");
    EXPECT_TRUE(countdownShown(h));
    frame();
    EXPECT_EQ(countdownText(h), "1小时2分5秒");
    fest("98+3600");
    frame();
    EXPECT_EQ(countdownText(h), "1小时0分0秒");
    fest("98+59");
    frame();
    EXPECT_EQ(countdownText(h), "59秒");
    // Three time replies have replaced each other by now. Replacing a running countdown must not
    // count as its expiry.
    EXPECT_TRUE(newCalls().empty());

    // 2100 ms in steps of 100 ms takes the two seconds just past their end.
    fest("98+2");
    runFor(2100, 100);
    EXPECT_FALSE(h.countdownRunning());
    EXPECT_EQ(newCalls(), Calls{"JieRiHuoDongViewControl(YunFestivalDialog`0)"}) << "running out asks for the list";

    // The server keeps listing the kind and answers its time with 0: one
    // more list query at most, not one per answer.
    fest("0+3");
    fest("98+0");
    EXPECT_TRUE(countdownShown(h)) << "0 still shows the panel";
    runFor(200);
    fest("0+3");
    fest("98+0");
    runFor(200);
    // Each list reply also triggers the page, time and red-dot queries, so only the calls that
    // begin with the list query's name are counted.
    Calls lists;
    for (const auto& c : newCalls())
        if (c.rfind("JieRiHuoDongViewControl", 0) == 0) lists.push_back(c);
    EXPECT_TRUE(lists.empty()) << "the expiry already asked once";

    // A time above 0 allows one list query again. The five seconds run out and use it up, and the
    // 0 that follows adds none, so the total is exactly one.
    fest("98+5");
    runFor(5200, 100);
    fest("98+0");
    runFor(200);
    lists.clear();
    for (const auto& c : newCalls())
        if (c.rfind("JieRiHuoDongViewControl", 0) == 0) lists.push_back(c);
    EXPECT_EQ(lists.size(), 1u) << "a new period runs out once again";

    // A negative, a missing and a non-numeric time each hide the panel and stop the countdown,
    // unlike 0, which keeps the panel visible.
    for (const char* bad : {"98+-1", "98", "98+x"}) {
        fest(bad);
        EXPECT_FALSE(countdownShown(h)) << bad;
        EXPECT_FALSE(h.countdownRunning()) << bad;
    }
}

TEST_F(Hubs, ACountdownBeyondAnyClockShowsABoundedTime)
{
    auto& h = festival();
    fest("0+3");
    // The value is a 1 followed by 30 zeros, too large for any integer type. It is held at
    // 2147483647 seconds: 596523 hours make 2147482800, and the remaining 847 are 14 minutes and 7
    // seconds.
    fest("98+1" + std::string(30, '0'));
    frame();
    ASSERT_TRUE(h.countdownRunning());
    EXPECT_EQ(countdownText(h), "596523小时14分7秒") << "counted down from the longest time a countdown shows";
    EXPECT_EQ(h.residueTime(), 2147483647);
}

TEST_F(Hubs, AZeroTimeReplyAsksForTheListOnceOnTheNextFrame)
{
    festival();
    fest("0+3");
    skipCalls();
    // The query waits for the frame, so handling a reply never sends the next list query from
    // inside itself.
    fest("98+0");
    EXPECT_TRUE(newCalls().empty()) << "not before the next frame";
    frame();
    EXPECT_EQ(newCalls(), Calls{"JieRiHuoDongViewControl(YunFestivalDialog`0)"});

    // Half a second is more than 0: it runs out once a whole second is gone.
    fest("0+3");
    skipCalls();
    // The zero reply above has used up its one query. 0.5 counts as a new period, so the query is
    // allowed once more, and it goes out only after the 1000 ms frame.
    fest("98+0.5");
    frame();
    EXPECT_TRUE(newCalls().empty());
    frame(1000);
    EXPECT_EQ(newCalls(), Calls{"JieRiHuoDongViewControl(YunFestivalDialog`0)"});
}

TEST_F(Hubs, RedDotsFromTheServerAndFromTheHud)
{
    auto& h = festival();
    // Flags that arrive before the list have no tab to land on and must be harmless.
    fest("99+7=1");
    fest("0+7+8+9");
    // 7=0 clears the dot, and 8=2 sets it because any value other than 0 does.
    fest("99+7=0+8=2+9");
    EXPECT_FALSE(h.cell("7")->tipShown());
    EXPECT_TRUE(h.cell("8")->tipShown());
    EXPECT_TRUE(h.cell("9")->tipShown()) << "an id without \"=\" is a set flag";

    // A message replaces the whole set of flags: 9 is not named here, so its dot goes out although
    // nothing cleared it explicitly.
    code("45+7=1+8=0");
    EXPECT_TRUE(h.cell("7")->tipShown()) << "the HUD hands its code to the shown hub";
    EXPECT_FALSE(h.cell("8")->tipShown());
    EXPECT_FALSE(h.cell("9")->tipShown());
}

TEST_F(Hubs, ALateReplyOfAnotherKindIsDropped)
{
    auto& h = festival();
    fest("0+3+9+29");
    // Kind 3 is selected; a reply for the online gift (sub 5) is not its.
    fest("5+0+0+100-1001=1=1-1002=2+title+text");
    EXPECT_FALSE(YunFestivalDialog::s_actDatas.has("3"));
    // Sub-command 3 belongs to the selected kind, so it is stored. Four fields follow it but three
    // are kept, and the last two become the title and the description.
    fest("3+0+1-1001=1+T+D");
    ASSERT_EQ(YunFestivalDialog::s_actDatas.get("3").size(), 3u);
    EXPECT_EQ(h.getLabel(YunHubDialog::TITLE_LABEL)->text(), "T");
    EXPECT_EQ(h.getLabel(YunHubDialog::DES_LABEL)->text(), "D");
    // Neither reply may add an entry, so the store still holds only kind 3's.
    fest("13+1");
    fest("12+0+1-1001=1");
    EXPECT_EQ(YunFestivalDialog::s_actDatas.size(), 1u) << "sub 13 is nobody's; 12 is not kind 3's";
}

TEST_F(Hubs, FestivalNavigationKinds)
{
    festival();
    // The first listed kind is the selected one, so the order of the two ids decides which page
    // the button belongs to. Below they are swapped to reach kind 14.
    fest("0+6+14");
    skipCalls();
    press(YunFestivalDialog::instance->getButton(YunFestivalDialog::ENTER_SHARED_BTN));
    EXPECT_FALSE(YunFestivalDialog::instance);
    // The two navigation buttons differ in order: this one sends its call while the hub still
    // exists, the merchant's closes the hub first. The closing query marks the moment in the list
    // of calls.
    EXPECT_EQ(newCalls(), (Calls{"jierishuaguai_enter(6)", "jieriqingdian_kelingqujiangli()"})) << "the call, then closed";

    festival();
    fest("0+14+6");
    skipCalls();
    press(YunFestivalDialog::instance->getButton(YunFestivalDialog::MERCHANT_BTN));
    EXPECT_FALSE(YunFestivalDialog::instance);
    EXPECT_EQ(newCalls(), (Calls{"jieriqingdian_kelingqujiangli()", "JieRishengmishangrenMove()"})) << "closed, then the call";

    festival();
    fest("0+28");
    skipCalls();
    press(YunFestivalDialog::instance->getButton(YunFestivalDialog::TREASURE_BTN));
    EXPECT_TRUE(YunFestivalDialog::instance) << "the treasure feature is locked: the hub stays";
    // The feature is unlocked by its entry in the HUD's list of open buttons. The check runs at
    // the tap, so the hub already on screen picks it up.
    hud().openBtnindexLst = {"4"};
    press(YunFestivalDialog::instance->getButton(YunFestivalDialog::TREASURE_BTN));
    EXPECT_FALSE(YunFestivalDialog::instance);
    EXPECT_TRUE(control::showBGPanel) << "the cover shows again for the treasure dialog";
}

TEST_F(Hubs, TheWheelSpinsToTheBetAndAClearedWheelTakesTheNextBet)
{
    auto& h = festival();
    fest("29+x+1+1+3+1001+1");
    EXPECT_FALSE(h.turntable()) << "a bet reply before the wheel's first opening is ignored";
    fest("0+29+3");
    ASSERT_TRUE(h.turntable());
    // Sub-command 28 fills the wheel: the chances text is shown as sent, and the last field lists
    // the prizes as id=count joined by "-". Three prizes still give eight slots, and slot 1 holds
    // 1002 with its count of 2.
    fest("28+0+5次+1+2+0+1001=1-1002=2-1003=3");
    EXPECT_EQ(h.getLabel(YunFestivalDialog::WHEEL_CHANCES)->text(), "5次");
    ASSERT_EQ(h.sectorSlots().size(), 8u);
    EXPECT_EQ(h.sectorSlots()[1]->getCount(), 2);
    skipCalls();
    press(h.getButton(YunFestivalDialog::WHEEL_BET_BTN));
    EXPECT_EQ(newCalls(), Calls{"JieRi_zhuanpan_sys(YunFestivalDialog`29,1)"});
    // Sub-command 29 is the bet's answer and starts the pointer. Ten frames later it must still be
    // turning, or the tap below would prove nothing.
    fest("29+4次+1+2+3+1001+1");
    for (int i = 0; i < 10; ++i) frame();
    ASSERT_TRUE(h.turntable()->isRuning());
    press(h.getButton(YunFestivalDialog::WHEEL_BET_BTN));
    EXPECT_TRUE(newCalls().empty()) << "no bet while the pointer turns";

    // Selecting another kind clears the wheel in the middle of its turn. If it still counted as
    // running, the guard against a second bet would block every later one.
    fest("0+3");
    EXPECT_FALSE(h.turntable()->isRuning()) << "the kind cleared mid-spin leaves the wheel idle";
    EXPECT_TRUE(h.sectorSlots().empty());
    fest("0+29");
    EXPECT_EQ(h.sectorSlots().size(), 8u) << "its slots are made again";
    // The earlier tap started the button's own cool-down, which is separate from the turning
    // pointer. Without this wait the bet below could be swallowed by it.
    runFor(YunFestivalDialog::BET_COOLDOWN_MS, 100); // the bet button's cool-down
    skipCalls();
    press(h.getButton(YunFestivalDialog::WHEEL_BET_BTN));
    EXPECT_EQ(newCalls(), Calls{"JieRi_zhuanpan_sys(YunFestivalDialog`29,1)"}) << "and the next bet goes out";
}

TEST_F(Hubs, KindPictureNamesArePlainNames)
{
    // The capture has to exist before the list arrives, because selecting the kind is what asks
    // for its pictures and logs the refusal.
    LogCapture log;
    auto& h = festival();
    fest("0+9");
    EXPECT_TRUE(log.has("not a plain name")) << "the row's op \"../up\" is refused";
    EXPECT_TRUE(h.loadedOps("9").empty());
}

TEST_F(Hubs, TheBackKeyCloseStopsTheCountdowns)
{
    auto& h = mergeHub();
    merge("0+4");
    // Sub-command 98 starts the hub's own countdown of 100 seconds, and the shop reply on the next
    // line starts a second one of 60.
    merge("98+100");
    merge("4+0+60+1=0+1-1001=1=1+1-x=10+desc");
    ASSERT_TRUE(h.countdownRunning());
    ASSERT_TRUE(h.shopCountdownRunning());
    const size_t before = engine->stageListenerCount();
    h.Close(); // what the back key calls: no onClose
    EXPECT_FALSE(YunMergeSerDialog::instance);
    // At least two stage listeners must be gone, one per countdown. The frames after this check
    // would run any that was left behind against a destroyed hub.
    EXPECT_LE(engine->stageListenerCount() + 2, before) << "both countdowns went with the hub";
    runFor(200);
}

// ---------------------------------------------------------------- merge-server

TEST_F(Hubs, MergeShopRowsStatesCountdownAndCache)
{
    auto& h = mergeHub();
    merge("0+4");
    skipCalls();
    // After the sub-command come one field, the 65 seconds until the refresh, then three groups of
    // equal length: states as id=state, definitions as id-item=..., and prices as id-x=price. The
    // description is last. Three goods therefore need nine fields between the seconds and the
    // text.
    merge("4+0+65+7=2+8=0+9=0+7-1001=1=1+8-1002=5+9-1003=2+7-x=100+8-x=200+9-x=300+<b>desc</b>");
    ASSERT_EQ(h.shopCells().size(), 3u);
    // The cards fill two columns, 320 wide and 176 high, so the third starts the second row.
    EXPECT_EQ(h.shopCells()[0]->x(), 0);
    EXPECT_EQ(h.shopCells()[0]->y(), 0);
    EXPECT_EQ(h.shopCells()[1]->x(), 320);
    EXPECT_EQ(h.shopCells()[1]->y(), 0);
    EXPECT_EQ(h.shopCells()[2]->x(), 0);
    EXPECT_EQ(h.shopCells()[2]->y(), 176);
    EXPECT_EQ(h.shopCells()[1]->getLabel(41)->text(), "200");
    auto buy0 = h.shopCells()[0]->getButton(42);
    EXPECT_FALSE(buy0->touchable()) << "7=2 greys the first cell";
    EXPECT_EQ(buy0->text(), "已购买");
    EXPECT_TRUE(h.shopCells()[1]->getButton(42)->touchable());

    frame();
    auto l45 = h.getLabel(45), l44 = h.getLabel(44);
    EXPECT_EQ(l45->text(), "1分5秒");
    // The caption is placed 6 to the right of the countdown's text, so it has to move whenever the
    // width of that text changes.
    EXPECT_FLOAT_EQ(l44->x(), l45->x() + l45->width() + 6);

    press(h.shopCells()[1]->getButton(42));
    EXPECT_EQ(newCalls(), (Calls{"hefuhuodong_shengmishangdian(YunMergeSerDialog`4,8)",
                                 "hefuqingdian_kelingqujiangli(YunMergeSerDialog`99)"}));
    // 66 seconds is one more than the 65 sent, so the shop's countdown has ended. Only the hub's
    // own countdown asks for the list on expiry.
    runFor(66000, 500);
    EXPECT_FALSE(h.shopCountdownRunning());
    EXPECT_TRUE(newCalls().empty()) << "the shop's countdown asks nothing at 0";

    LogCapture log;
    // These definitions are one "=" part shorter than the ones above. They are logged and dropped,
    // and the three earlier cards stay as they were.
    merge("4+0+60+1=0+7-1001=1+8-1002=1+7-x=1+8-x=2");
    EXPECT_TRUE(log.has("shop definitions"));
    EXPECT_EQ(h.shopCells().size(), 3u) << "an even definitions part keeps the rows";
    merge("4+0+60+k=z+7=x");
    merge("4");
    EXPECT_FALSE(h.shopCountdownRunning()) << "no countdown field stops it";

    // Reopened: the rows come from the class-level store before any definitions.
    press(h.getCloseBtn());
    mergeHub();
    merge("0+4");
    // This reply has a state but no definitions and no prices, so three rows can only come from
    // what the earlier hub stored.
    merge("4+0+30+7=0");
    EXPECT_EQ(YunMergeSerDialog::instance->shopCells().size(), 3u);
}

// A long shop description wraps inside its box: it reaches no card, neither
// the countdown nor its caption, nor the refresh button.
TEST_F(Hubs, TheMergeShopsLongDescriptionStaysInItsBox)
{
    auto& h = mergeHub();
    merge("0+4");
    // Four goods fill both rows of the grid, which leaves the description the least room.
    merge("4+0+65+7=0+8=0+9=0+10=0+7-1001=1=1+8-1002=5+9-1003=2+10-1004=1+7-x=100+8-x=200+9-x=300+10-x=50+"
          "<font color='#ffcc00'>神秘商店每10分钟刷新一次，每次刷新的商品随机出现，购买次数每日零点重置，元宝不足时请先充值再来购买</font>");
    frame();
    ASSERT_EQ(h.shopCells().size(), 4u);
    auto des = h.getLabel(46);
    ASSERT_TRUE(des && des->hasTextField());
    const auto& field = des->m_TextField();
    EXPECT_LE(field.textBounds().width, des->width() + 1) << "the text runs out of its box";
    const auto text = field.getBounds(nullptr);
    // Two upright rectangles are apart when one lies wholly to a side of, above or below the
    // other. Touching edges count as apart. Both are compared in stage coordinates, since the
    // objects have different parents.
    const auto apart = [&](const platform::DisplayObject& o) {
        const platform::Point a = o.localToGlobal({0, 0}), b = o.localToGlobal({o.width(), o.height()});
        return text.x >= b.x || text.x + text.width <= a.x || text.y >= b.y || text.y + text.height <= a.y;
    };
    for (const auto& cell : h.shopCells()) EXPECT_TRUE(apart(*cell)) << "the description over a card";
    for (int id : {44, 45}) EXPECT_TRUE(apart(*h.getLabel(id))) << "the description over label " << id;
    EXPECT_TRUE(apart(*h.getButton(36))) << "the description over the refresh button";
    const platform::Point right = h.localToGlobal({h.width(), h.height()});
    EXPECT_LE(text.x + text.width, right.x) << "past the hub's right edge";
    EXPECT_LE(text.y + text.height, right.y) << "past the hub's bottom";
}

TEST_F(Hubs, MergeSiegeLimitedChargeAndMaps)
{
    auto& h = mergeHub();
    merge("0+3+5+6+2");
    // Entry 0 is the list query from opening the hub, so the page query of the first listed kind
    // is entry 1.
    EXPECT_EQ(newCalls().at(1), "hefuhuodong_gongchengzhan(YunMergeSerDialog`3,0)");
    merge("3+1+1001=2-1002=1=1+first+second");
    ASSERT_EQ(h.zqhAwards().size(), 2u);
    EXPECT_EQ(h.zqhAwards()[1]->x(), 164);
    // The label below each slot reads the item's name, "*" and the count.
    EXPECT_EQ(std::dynamic_pointer_cast<VzPanel>(h.zqhAwards()[0])->getLabel(28)->text(), "金币*2");
    EXPECT_EQ(std::dynamic_pointer_cast<VzPanel>(h.zqhAwards()[1])->getLabel(28)->text(), "宝石*1");
    // State 1 greys the button but keeps the claim text; state 2 changes the text to claimed.
    EXPECT_FALSE(h.getButton(29)->touchable());
    EXPECT_EQ(h.getButton(29)->text(), "领取");
    merge("3+2");
    EXPECT_EQ(h.getButton(29)->text(), "已领取");

    // Limited purchases: only purchases 1 to 4.
    press(h.cell("5")->button());
    skipCalls();
    // Purchase 1 is in state 2, so its button 47 is off; purchase 3 is in state 0, so button 51
    // can be tapped. 9=0 lies outside 1 to 4 and has no button.
    merge("5+1=2+3=0+9=0+x+2");
    EXPECT_FALSE(h.getButton(47)->touchable());
    EXPECT_TRUE(h.getButton(51)->touchable());
    press(h.getButton(51));
    EXPECT_EQ(newCalls(), (Calls{"hefuhuodong_xianshiqianggou(YunMergeSerDialog`5,3)",
                                 "hefuqingdian_kelingqujiangli(YunMergeSerDialog`99)"}));

    press(h.cell("2")->button());
    skipCalls();
    press(h.getButton(24));
    EXPECT_EQ(newCalls(), Calls{"hefushuaguai_enter(2)"});
    EXPECT_TRUE(YunMergeSerDialog::instance) << "the hub stays open";

    press(h.cell("6")->button());
    // The states mean something else here than on the siege page: 0 can be claimed, 1 is already
    // claimed and 2 leads to the top-up.
    merge("6+0+x+1001=1-1002=3=1");
    ASSERT_EQ(h.chargeGiftItems().size(), 2u);
    EXPECT_EQ(h.chargeGiftItems()[1]->x(), 104);
    skipCalls();
    press(h.getButton(54));
    EXPECT_EQ(newCalls(), (Calls{"hequhuodong_meirichongzhi(YunMergeSerDialog`6,1)",
                                 "hefuqingdian_kelingqujiangli(YunMergeSerDialog`99)"}));
    merge("6+1+x");
    EXPECT_FALSE(h.getButton(54)->touchable());
    EXPECT_EQ(h.getButton(54)->text(), "已领取");
    merge("6+2+x");
    EXPECT_EQ(h.getButton(54)->text(), "前往充值");
    skipCalls();
    LogCapture log;
    press(h.getButton(54));
    EXPECT_FALSE(YunMergeSerDialog::instance);
    EXPECT_EQ(newCalls(), Calls{"hefuqingdian_kelingqujiangli()"});
    EXPECT_TRUE(log.has("ChongZhiDialog")) << "the top-up goes through the local script command";

    // A kind that is no longer listed loses its cells; its store stays.
    auto& again = mergeHub();
    merge("0+3");
    merge("3+0");
    EXPECT_EQ(again.zqhAwards().size(), 2u) << "the reopened hub draws the cached awards";
    // Dropping kind 3 removes its drawn slots but not the stored data, which is what lets a later
    // list draw them again.
    merge("0+5");
    EXPECT_TRUE(again.zqhAwards().empty());
    EXPECT_TRUE(YunMergeSerDialog::s_zqhData.has("3"));
}

TEST_F(Hubs, TheThreeSiegePagesKeepOneRule)
{
    // other is a second kind of the same hub. Listing it alone takes the tested kind off the list
    // without closing the hub.
    struct Case {
        std::string hub, kind, other;
        int button;
    };
    for (const Case& c : {Case{"YunFestivalDialog", "12", "3", YunFestivalDialog::ZQH_BTN}, Case{"YunMergeSerDialog", "3", "5", 29},
                          Case{"YunHundredSerDialog", "8", "3", YunHundredSerDialog::SIEGE_BTN}}) {
        SCOPED_TRACE(c.hub);
        server(c.hub);
        server(c.hub, "0+" + c.kind + "+" + c.other);
        // The hub is fetched by name through the manager, so one body serves three classes. The
        // raw pointer is valid until Close() at the end of the round.
        auto* hub = dynamic_cast<YunHubDialog*>(VzUIManager::creategetmeDialog(c.hub).get());
        ASSERT_TRUE(hub);
        auto awards = [&] {
            if (c.hub == "YunFestivalDialog") return YunFestivalDialog::instance->siegeAwards().size();
            if (c.hub == "YunMergeSerDialog") return YunMergeSerDialog::instance->zqhAwards().size();
            return YunHundredSerDialog::instance->siegeAwards().size();
        };
        const std::string sub = c.hub == "YunFestivalDialog" ? "12" : c.hub == "YunMergeSerDialog" ? "3" : "8";
        server(c.hub, sub);
        EXPECT_TRUE(hub->getButton(c.button)->touchable()) << "a missing state counts as 0";
        EXPECT_EQ(awards(), 0u) << "nothing stored yet";
        server(c.hub, sub + "+1+1001=1-1002=1+<b>一</b>+二");
        EXPECT_EQ(awards(), 2u);
        EXPECT_FALSE(hub->getButton(c.button)->touchable());
        server(c.hub, "0+" + c.other); // the kind leaves the list
        EXPECT_EQ(awards(), 0u);
        server(c.hub, "0+" + c.kind);
        // Only the state is sent this time, so the two awards must come from the store filled by
        // the earlier reply.
        server(c.hub, sub + "+2");
        EXPECT_EQ(awards(), 2u) << "drawn again from the store";
        EXPECT_EQ(hub->getButton(c.button)->text(), bits::text("btnText", 1)) << "claimed";
        hub->Close();
    }
}

TEST_F(Hubs, MergeKindPictureLoadsForItsKind)
{
    // The picture has to be on disk before the list selects kind 4, because that selection starts
    // the load.
    assetfixture::writeAll(dir / "app/assets/icon/picture/mergeSer_shop.jpg", assetfixture::solidPng(8, 4, 0x336699ff));
    auto& h = mergeHub();
    merge("0+4");
    // Loading takes a number of frames. The limit of 50 makes a load that never ends fail at the
    // next check instead of hanging the test.
    for (int i = 0; i < 50 && h.loadedOps("4").empty(); ++i) frame();
    EXPECT_EQ(h.loadedOps("4"), std::vector<std::string>{"mergeSer_shop"});
    ASSERT_TRUE(h.activeOp()->texture());
    merge("0+3");
    EXPECT_TRUE(h.loadedOps("4").empty()) << "a kind no longer listed releases its picture";
    EXPECT_FALSE(assets->getTexture("mergeSer_shop"));
}

} // namespace
} // namespace kit
