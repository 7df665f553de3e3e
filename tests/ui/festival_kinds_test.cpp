// The festival hub's kinds: reward and rank lists with their claims and
// scrolling, the exchange and shop lists, single rewards and their fill
// from the cache, the people purchase, the lucky box, the revelry ladder and
// the turntable's bets, spins and records; bad and early replies.
#include <gtest/gtest.h>

#include <numbers>

#include "HubFixture.h"
#include "component/ActionGate.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzProgressBar.h"
#include "component/VzTouchSheet.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/item/itembox.h"

using namespace client;

namespace kit {
namespace {

using Calls = std::vector<std::string>;
using Fest = YunFestivalDialog;

// Each test plays the server: it feeds "+"-separated reply strings to the hub through fest(), taps
// what the hub built, and compares the requests sent with exact strings. hub() opens a fresh hub
// and lists its kinds, and the first kind listed is the one open. A reply's first field is not
// always the kind's number: kind 9 is filled by 5, kind 24 by 96, and kinds 18 and 20 both by 97,
// so the open kind decides who takes it. newCalls() hands over the requests since it was last
// read, so every check covers only the steps just before it.
class FestivalKinds : public HubTest {
protected:
    // The empty reply creates the hub and the "0+" reply lists its kinds, in that order. The
    // opening requests are then dropped so that a test counts only its own. The check is an EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value. The
    // reference is good only while this hub lives: a test that closes it calls hub() again.
    Fest& hub(const std::string& list) {
        fest("");
        EXPECT_TRUE(Fest::instance);
        fest("0+" + list);
        skipCalls();
        return *Fest::instance;
    }
    // Opens another listed kind by a tap on its tab.
    void open(Fest& h, const std::string& kind) { press(h.cell(kind)->button()); }
    // A null component counts as not shown, so a false result alone does not prove that the
    // component exists.
    static bool shown(const std::shared_ptr<VzComponent>& c) { return c && c->visible(); }
    // Frames until the wheel stops (a bounded number).
    void spinOut(Fest& h) {
        // The bound turns a wheel that never stops into a failed check later on instead of a
        // hanging test.
        for (int i = 0; i < 2000 && h.turntable()->isRuning(); ++i) frame();
    }
};

// ---------------------------------------------------------------- reward lists

TEST_F(FestivalKinds, AClaimWaitsForTheHubsAnswerOrTheTimeout)
{
    auto& h = hub("9+20+18");
    // Three row states (0, 2, 0) come first, then three definitions of the form key-item=count,
    // then the title and the description.
    fest("5+x+0+2+0+10-1001=1+30-1002=2-1003=1+60-1001=3+在线好礼+说明");
    showWithPictures(h);
    // The button is looked up anew for each tap, so the test does not depend on a reply keeping
    // the same row objects.
    auto claim = [&h] { return h.giftRows()[0]->getButton(80); };
    ASSERT_TRUE(tapButton(claim()));
    frame(100);
    tapButton(claim());
    EXPECT_EQ(newCalls(), Calls{"zaixianhaoli(YunFestivalDialog`5,1)"}) << "two taps, one claim";
    // The hub's answer (the row still claimable) frees it: one tap, one claim.
    fest("5+x+0+2+0");
    // The reply just before carried states only. The row stays usable because its definition came
    // with the first reply.
    ASSERT_TRUE(tapButton(claim()));
    tapButton(claim());
    EXPECT_EQ(newCalls(), Calls{"zaixianhaoli(YunFestivalDialog`5,1)"});
    // No answer: the button comes back by itself.
    runFor(ActionGate::kReplyTimeoutMs + 20);
    // The 20 ms step past the timeout; without a reply nothing else in this test would release the
    // button.
    ASSERT_TRUE(tapButton(claim()));
    EXPECT_EQ(newCalls(), Calls{"zaixianhaoli(YunFestivalDialog`5,1)"});
}

TEST_F(FestivalKinds, GiftListsBuildFromTheCacheClaimByRowAndScrollOnAKindSwitch)
{
    // Kind 9 is open first. Kinds 20 and 18 share the reply number 97, which lets the test tell a
    // new reply of one kind from a switch between kinds.
    auto& h = hub("9+20+18");
    EXPECT_EQ(newCalls(), Calls{}) << "the opening calls went with the list";
    fest("5+x+0+2+1+10-1001=1+30-1002=2-1003=1+60-1001=3+在线好礼+说明");
    auto rows = h.giftRows();
    ASSERT_EQ(rows.size(), 3u) << "hasDes 1: five cached fields, three rows";
    EXPECT_EQ(rows[1]->y(), 144);
    EXPECT_TRUE(shown(rows[0]->getComponent(80))) << "state 0: the claim button";
    EXPECT_TRUE(shown(rows[1]->getComponent(81))) << "state 2: claimed";
    EXPECT_FALSE(shown(rows[1]->getComponent(80)));
    EXPECT_TRUE(shown(rows[2]->getComponent(82))) << "state 1: not reachable";
    EXPECT_EQ(rows[1]->getLabel(78)->text(), "30") << "an empty format shows the key";
    EXPECT_EQ(h.getLabel(YunHubDialog::TITLE_LABEL)->text(), "在线好礼");
    // The button object exists in every row and is merely hidden in a claimed one, so the tap goes
    // to where it lies.
    tapOver(rows[1]->getButton(80));
    EXPECT_EQ(newCalls(), Calls{}) << "a claimed row's hidden button takes no tap";
    tapOver(rows[0]->getButton(80));
    // The request carries the reply number and the row counted from 1, so row index 0 sends 1.
    EXPECT_EQ(newCalls(), Calls{"zaixianhaoli(YunFestivalDialog`5,1)"});

    auto sheet = h.getTouchSheet(Fest::GIFT_SHEET);
    // Moving the contents by hand stands for a player's scroll, which the next reply must leave
    // alone.
    sheet->getContents()->setY(-120);
    fest("5+x+0+2+2");
    EXPECT_EQ(sheet->getContents()->y(), -120) << "a second reply of the same kind keeps the scroll";
    // The row pointers were taken before this reply, so the change from state 1 to state 2 shows
    // that the rows are updated in place and not replaced.
    EXPECT_TRUE(shown(rows[2]->getComponent(81)));

    open(h, "20");
    EXPECT_EQ(newCalls().at(0), "JieRi_Wholepeople(YunFestivalDialog`97,0,20)");
    EXPECT_EQ(rows[0]->parent() != nullptr, true) << "the last kind's rows stay until the new reply";
    fest("97+x+0+2+1+5-1001=1+10-1002=1+15-1003=1");
    EXPECT_EQ(sheet->getContents()->y(), 0) << "another kind scrolls to the start";
    // The rows are read again after the switch, because another kind may lay out its list with
    // other rows.
    rows = h.giftRows();
    EXPECT_TRUE(shown(rows[0]->getComponent(80)));
    EXPECT_TRUE(shown(rows[1]->getComponent(81)));
    EXPECT_TRUE(shown(rows[2]->getComponent(82)));
    tapOver(rows[0]->getButton(80));
    // Kinds that share reply number 97 add their own number as a last argument, here 20, which
    // tells their claims apart.
    EXPECT_EQ(newCalls(), Calls{"JieRi_Wholepeople(YunFestivalDialog`97,1,20)"});

    open(h, "18");
    skipCalls();
    // One state and one definition with the key 7: the key is set into the kind's format and gives
    // 全民登录7人. Only one row is needed, and the other two stay in the pool without a parent.
    fest("97+x+0+7-1001=1");
    EXPECT_EQ(h.giftRows()[0]->getLabel(78)->text(), "全民登录7人") << "kind 18 formats its key with active 20";
    EXPECT_FALSE(h.giftRows()[1]->parent()) << "a shorter list leaves the pooled rows detached";
    EXPECT_EQ(h.giftRows().size(), 3u);
    // Four states meet the single row defined before. The first one applies and the three 9s have
    // no row to go to, so the pool does not grow.
    fest("97+x+0+9+9+9");
    EXPECT_EQ(h.giftRows().size(), 3u) << "states without rows are ignored";
}

TEST_F(FestivalKinds, RankRowsClaimByRankAndShowTheHolder)
{
    auto& h = hub("24");
    // Each holder field reads rank=state=name, and the word null as a name means an empty place.
    // The definitions follow as rank-item=count, where further items are joined by "-", as in rank
    // 3.
    fest("96+x+x+1=0=null+2=2=<b>王五</b>+3=0=李四+1-1001=1+2-1002=1+3-1003=1-1001=2");
    const auto rows = h.rankRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]->y(), 112);
    EXPECT_EQ(rows[0]->getLabel(99)->text(), bits::text("system", 242)) << "null: nobody holds it";
    EXPECT_TRUE(shown(rows[1]->getComponent(102)));
    // The rows are 112 apart, so the third starts at 224 and is dragged into view before it is
    // pressed.
    dragIntoView(rows[2]);
    press(rows[2]->getButton(101));
    // The arguments are the reply number, the rank and the kind.
    EXPECT_EQ(newCalls(), Calls{"JieRi_Haoli(YunFestivalDialog`96,3,24)"});
}

// ---------------------------------------------------------------- exchange and shop lists

TEST_F(FestivalKinds, ExchangeRushAndFestivalGiftRowsFromTheirReplies)
{
    auto& h = hub("5+10+17");
    // Three states (1, 0, 1) stand before three definitions. The last two fields are title and
    // content and must not become rows four and five.
    fest("4+1+0+1+1001=2-1002=1-1003=1+1002=3-1003=1+1001=9-1002=1+标题+内容");
    ASSERT_EQ(h.tradeRows().size(), 3u) << "three definitions, a title and a content";
    EXPECT_TRUE(h.tradeRows()[0]->getButton(74)->touchable()) << "exchange state 1 can";
    EXPECT_FALSE(h.tradeRows()[1]->getButton(74)->touchable());
    dragIntoView(h.tradeRows()[2]);
    press(h.tradeRows()[2]->getButton(74));
    EXPECT_EQ(newCalls(), Calls{"duihuan_system(YunFestivalDialog`4,3)"});

    open(h, "10");
    skipCalls();
    // A rush definition starts with its price: 200-1002=5 shows 200 as the price and the name of
    // item 1002.
    fest("7+0+2+100-1001=1+200-1002=5+t+c");
    ASSERT_EQ(h.tradeRows().size(), 2u);
    EXPECT_EQ(h.tradeRows()[1]->getLabel(91)->text(), "200");
    EXPECT_EQ(h.tradeRows()[1]->getLabel(87)->text(), "宝石");
    press(h.tradeRows()[0]->getButton(92));
    EXPECT_EQ(newCalls(), Calls{"xianshiqianggou(YunFestivalDialog`7,1)"});

    // Back on the exchange its rows are still the ones built, states and all:
    // a reply with one state changes row 1 only.
    const auto third = h.tradeRows(5).size() == 3 ? h.tradeRows(5)[2] : nullptr;
    // tradeRows(5) asks for the rows of a given kind, while tradeRows() gives those of the open
    // one. The pointer taken before the switch proves that the same row object comes back, not an
    // equal copy.
    open(h, "5");
    skipCalls();
    ASSERT_EQ(h.tradeRows(5).size(), 3u) << "the exchange rows live while the kind is listed";
    EXPECT_EQ(h.tradeRows(5)[2], third);
    fest("4+0");
    EXPECT_FALSE(h.tradeRows(5)[0]->getButton(74)->touchable());
    EXPECT_TRUE(h.tradeRows(5)[2]->getButton(74)->touchable()) << "a row without a state keeps its state";
    // Going back to the exchange leaves the rush rows alive too, since kind 10 is still listed.
    EXPECT_EQ(h.tradeRows(10).size(), 2u);

    open(h, "17");
    skipCalls();
    // State 1 locks the button here, whereas on the exchange 1 is the state that allows it. The
    // leading 4, 5 and 6 are the gifts' own numbers.
    fest("17+1+0+0+4-1001=1-1002=1+5-1002=2-1003=1+6-1003=1-1001=5+<b>节日好礼</b>");
    ASSERT_EQ(h.tradeRows().size(), 3u) << "four definition fields: three rows and the description";
    // The rows are the gift list's own, 110 apart.
    auto gifts = h.getListBox(Fest::FGIFT_SHEET);
    ASSERT_TRUE(gifts);
    EXPECT_EQ(gifts->comCount(), 3);
    EXPECT_EQ(gifts->getcom(1), h.tradeRows()[1]);
    EXPECT_FALSE(gifts->m_isCross());
    EXPECT_EQ(h.tradeRows()[1]->y(), 110);
    EXPECT_FALSE(h.tradeRows()[0]->getButton(212)->touchable());
    press(h.tradeRows()[1]->getButton(212));
    // The request sends the gift's own number, 5, and not its place in the list, which would be 2.
    EXPECT_EQ(newCalls(), Calls{"jieirhaoli_dakai(YunFestivalDialog`17,5)"});

    // Three states but only one definition: the number of rows follows the definitions, and the
    // surplus states are dropped.
    fest("17+0+0+0+4-1001=1-1002=1+<b>一行</b>");
    EXPECT_EQ(gifts->comCount(), 1) << "the list is emptied and built anew";

    // A new hub whose first reply carries only states builds from the cache.
    h.onClose();
    // The definitions outlive the hub that received them. The two rows here come from the reply
    // 7+0+2+... earlier in this test, as the new reply brings only the states 1 and 0.
    auto& again = hub("10");
    fest("7+1+0");
    EXPECT_EQ(again.tradeRows().size(), 2u);
}

TEST_F(FestivalKinds, MaterialExchangeAsksFirstInColoursWithoutLeadingZeros)
{
    auto& h = hub("30");
    // States come as number-state pairs in any order. 2-1 and 1-0 are matched to the definitions 2
    // and 1 by number, so the first row is locked although the first pair says 1. The pair 9-1 has
    // no definition and makes no row.
    fest("30+2-1+1-0+9-1+1-布料-1003=2-1002=1+2-丝绸-1001=5-2001=1+<b>材料兑换</b>");
    ASSERT_EQ(h.tradeRows().size(), 2u);
    const auto w = h.getComponent(Fest::RES_TEMPLATE)->width();
    // The cells lie side by side with a gap of 24, so the second starts one template width plus 24
    // to the right.
    EXPECT_EQ(h.tradeRows()[1]->x(), w + 24);
    EXPECT_FALSE(h.tradeRows()[0]->getButton(220)->touchable()) << "matched by index: 1-0";
    EXPECT_TRUE(h.tradeRows()[1]->getButton(220)->touchable());
    tapOver(h.tradeRows()[0]->getButton(220));
    EXPECT_FALSE(alertdialogmanager::isOpen()) << "an exchange that cannot be made takes no tap";
    press(h.tradeRows()[1]->getButton(220));
    ASSERT_TRUE(alertdialogmanager::isOpen());
    const std::string text = alertdialogmanager::message()->text();
    // The closing quote is part of the search, so the colour must end after the four digits bdff;
    // together with the "#" before them this rules out 00bdff.
    EXPECT_NE(text.find("#bdff'"), std::string::npos) << "0x00BDFF without its leading zeros: " << text;
    alertdialogmanager::cancel();
    EXPECT_TRUE(newCalls().empty()) << "declined: nothing sent";
    // Declining must leave the row usable: the same button has to open the question a second time
    // before the accepted exchange sends its request.
    press(h.tradeRows()[1]->getButton(220));
    ASSERT_TRUE(alertdialogmanager::isOpen());
    frame(); // the alert shows
    press(alertdialogmanager::firstButton());
    EXPECT_EQ(newCalls(), Calls{"JieRi_cailiaoduihuan(YunFestivalDialog`30,2)"});
}

TEST_F(FestivalKinds, MysteryShopCellsRefreshAndACountdownThatAsksNothing)
{
    auto& h = hub("27");
    // Field 2 is the countdown in seconds. Three lists follow, each tied to a good by its number:
    // states (8=2), goods (8-1002=5) and prices (8-x=200).
    fest("27+0+65+7=0+8=2+9=0+7-1001=1=1+8-1002=5+9-1003=2+7-x=100+8-x=200+9-x=300+<b>节日神秘商店每10分钟刷新一次</b>");
    auto des = h.getLabel(Fest::SHOP_DES);
    ASSERT_TRUE(des);
    // The extra 1 allows for rounding in the measured text width.
    EXPECT_LE(des->gettextBounds().width, des->width() + 1) << "the description wraps inside its column";
    const auto& rows = h.shopRows();
    ASSERT_EQ(rows.size(), 3u);
    std::vector<std::pair<float, float>> at;
    for (const auto& r : rows) at.emplace_back(r->x(), r->y());
    // Two cards fit in a row, 320 apart, so the third starts the next row at 182.
    EXPECT_EQ(at, (std::vector<std::pair<float, float>>{{0, 0}, {320, 0}, {0, 182}}));
    EXPECT_FALSE(rows[1]->getButton(115)->touchable());
    press(rows[2]->getButton(115));
    // The third card sends 9, the good's own number, not its position.
    EXPECT_EQ(newCalls(), Calls{"JieRi_huodong_shengmishangdian(YunFestivalDialog`27,9)"});
    press(h.getButton(Fest::SHOP_REFRESH));
    EXPECT_EQ(newCalls(), Calls{"JieRi_shenmishangdian_shuaxin(YunFestivalDialog`27,0)"});
    frame();
    // 65 seconds read as 1 minute and 5 seconds; a single frame is too short to use up a second.
    EXPECT_EQ(h.getLabel(Fest::SHOP_TIME)->text(), "1分5秒");
    // 66 seconds in steps of 500 ms run past the 65 of the reply, so the countdown has reached 0
    // when the checks follow.
    runFor(66000, 500);
    EXPECT_FALSE(h.shopCountdownRunning());
    // rfind with position 0 matches only at the start of the string, so this rejects requests that
    // begin with JieRi and lets others through.
    for (const auto& c : newCalls()) EXPECT_NE(c.rfind("JieRi", 0), 0u) << "the shop's 0 asks nothing: " << c;

    h.onClose();
    auto& again = hub("27");
    fest("27+0+30+7=2");
    EXPECT_EQ(again.shopRows().size(), 3u) << "the goods kept from the last hub";

    // The price is the second "="-element of everything after the first "-".
    fest("27+0+30+7=0+7-1002=4=1+7-x=50-9=1+d");
    // Worked through: 7-x=50-9=1 leaves x=50-9=1 after its first "-", and the second element of
    // that is 50-9. Cutting at every "-" would lose the 9. The reply defines one good, so the
    // three kept cards shrink to one.
    ASSERT_EQ(again.shopRows().size(), 1u);
    EXPECT_EQ(again.shopRows()[0]->getLabel(114)->text(), "50-9");
}

// A description longer than its box wraps inside it, beside the cards: it
// reaches no card.
TEST_F(FestivalKinds, TheMysteryShopsDescriptionStaysInItsBoxBesideTheCards)
{
    auto& h = hub("27");
    fest("27+0+65+7=0+8=2+7-1001=1=1+8-1002=5+7-x=100+8-x=200+节日神秘商店每10分钟刷新一次");
    ASSERT_EQ(h.shopRows().size(), 2u);
    auto des = h.getLabel(Fest::SHOP_DES);
    // The text field is checked for first, as the next lines measure it directly.
    ASSERT_TRUE(des && des->hasTextField());
    const auto& field = des->m_TextField();
    EXPECT_LE(field.textBounds().width, des->width() + 1) << "the text runs out of its box";
    const auto text = field.getBounds(nullptr);
    for (const auto& row : h.shopRows()) {
        // Both corners are taken to global coordinates, so the position and scale of the card's
        // parents are counted in.
        const platform::Point r0 = row->localToGlobal({0, 0}), r1 = row->localToGlobal({row->width(), row->height()});
        // Two rectangles are apart if one lies wholly right, left, below or above the other, so
        // one true part is enough. Touching edges count as apart.
        EXPECT_TRUE(text.x >= r1.x || text.x + text.width <= r0.x || text.y >= r1.y || text.y + text.height <= r0.y)
            << "the description over a card";
    }
}

// ---------------------------------------------------------------- single rewards

TEST_F(FestivalKinds, SingleRewardsFillOnTheFirstReplyWithDefinitions)
{
    auto& h = hub("3+4+12");
    // This part needs an empty cache at the start of the test, because definitions survive the
    // closing of a hub, as the end of this test shows.
    fest("3+abc");
    EXPECT_TRUE(shown(h.getComponent(Fest::BAG_BTN))) << "a field 1 that is no number counts as 0";
    EXPECT_TRUE(h.kindSlots(3).empty()) << "nothing cached yet";
    fest("3+1+1001=2-1002=1+标题+内容");
    EXPECT_EQ(h.kindSlots(3).size(), 2u) << "the first reply that brings definitions fills";
    EXPECT_EQ(h.kindSlots(3)[1]->x(), 101);
    EXPECT_TRUE(shown(h.getComponent(Fest::BAG_CANT)));
    EXPECT_FALSE(shown(h.getComponent(Fest::BAG_BTN)));
    skipCalls();
    tapOver(h.getButton(Fest::BAG_BTN));
    EXPECT_EQ(newCalls(), Calls{}) << "the hidden claim takes no tap";
    // State 0 brings the claim button back. The reply has no definitions, so the items already in
    // the slots are left as they are.
    fest("3+0");
    press(h.getButton(Fest::BAG_BTN));
    EXPECT_EQ(newCalls(), Calls{"QuanmingLibao(YunFestivalDialog`3,1)"});

    open(h, "12");
    skipCalls();
    fest("12+2+1001=1-1002=1-1003=1+<b>第一行</b>+第二行");
    EXPECT_EQ(h.siegeAwards().size(), 3u);
    // Three slots of 83 with two gaps of 16 between them make 281; there is no gap after the last
    // slot.
    EXPECT_EQ(h.getPanel(Fest::ZQH_AWARDS)->width(), 3 * 83 + 2 * 16);
    EXPECT_FALSE(h.getButton(Fest::ZQH_BTN)->touchable());
    EXPECT_EQ(h.getButton(Fest::ZQH_BTN)->text(), bits::text("btnText", 1));
    fest("12+0");
    EXPECT_EQ(h.getButton(Fest::ZQH_BTN)->fontColor(), Fest::COLOR_WHITE);

    open(h, "4");
    // Kind 4 is filled by reply number 6. State 2 turns its button into the way to the top-up
    // instead of a claim.
    fest("6+2+1001=1-1002=2");
    EXPECT_EQ(h.kindSlots(4).size(), 2u);
    EXPECT_EQ(h.getButton(Fest::CHARGE_BTN)->text(), bits::text("btnText", 6));
    skipCalls();
    // The capture has to exist before the press, since the dialog's name is logged while the hub
    // closes. After the press h refers to a closed hub and is not used again.
    LogCapture log;
    press(h.getButton(Fest::CHARGE_BTN));
    EXPECT_FALSE(Fest::instance) << "not charged yet: the hub closes for the top-up";
    EXPECT_TRUE(log.has("ChongZhiDialog"));

    // A new hub whose reply carries states only fills from the cache.
    auto& again = hub("3");
    fest("3+0");
    EXPECT_EQ(again.kindSlots(3).size(), 2u);
}

// Kinds 3 and 4 each keep their own award slots: the player's way back to
// the first one finds its items where they were.
TEST_F(FestivalKinds, TheGiftBagKeepsItsItemsAfterTheChargeRewardIsViewed)
{
    auto& h = hub("3+4");
    fest("3+0+1001=2-1002=1+标题+内容");
    ASSERT_EQ(h.kindSlots(3).size(), 2u);
    open(h, "4");
    fest("6+0+1003=1-1001=4-1002=5");
    ASSERT_EQ(h.kindSlots(4).size(), 3u);
    open(h, "3");
    // The reply has a state and no definitions, so nothing refills the slots: one lost to kind 4
    // would still be missing here.
    fest("3+0");
    const auto& bag = h.kindSlots(3);
    ASSERT_EQ(bag.size(), 2u);
    std::vector<uint32_t> ids;
    for (const auto& s : bag) {
        EXPECT_TRUE(s->parent() && s->stage()) << "a slot of the gift bag was taken from its panel";
        ids.push_back(s->getStitem().dwBaseID);
    }
    // The ids are compared as well as the count, since kind 4 used 1001 and 1002 too, in another
    // order.
    EXPECT_EQ(ids, (std::vector<uint32_t>{1001, 1002}));
    EXPECT_EQ(h.getPanel(Fest::BAG_AWARDS)->numChildren(), 2);
    // A kind no longer listed gives back its slots; the other keeps its own.
    fest("0+4");
    // A new "0+" list takes the place of the old one. Kind 3 is missing from it and its slots go,
    // while kind 4 keeps its three.
    EXPECT_TRUE(h.kindSlots(3).empty());
    EXPECT_EQ(h.kindSlots(4).size(), 3u);
}

// The wheel's rules lie over its controls: a tap anywhere else in the hub
// puts them away, and the bet button under them takes the next tap.
TEST_F(FestivalKinds, TheRulesGoAwayOnATapElsewhereAndTheBetTakesATap)
{
    auto& h = hub("29");
    showWithPictures(h);
    // Field 5 is 0, so the bet is on offer. No records follow it, and the last field holds the
    // eight sector prizes joined by "-".
    fest("28+0+剩余3次+1+3+0+1001=1-1002=2-1003=3-1001=4-1002=5-1003=6-1001=7-1002=8");
    auto rules = h.getComponent(Fest::WHEEL_RULES_PANEL);
    ASSERT_TRUE(rules);
    EXPECT_FALSE(rules->visible());
    press(h.getButton(Fest::WHEEL_RULES_BTN));
    EXPECT_TRUE(rules->visible()) << "规则 shows the rules";
    skipCalls();
    // A tap on the record list beside them, then one on the rules themselves.
    for (const auto& elsewhere : {std::static_pointer_cast<VzComponent>(h.getListBox(Fest::WHEEL_RECORDS)), rules}) {
        // The rules are shown anew in each round, because the tap of the round before has put them
        // away.
        press(h.getButton(Fest::WHEEL_RULES_BTN));
        ASSERT_TRUE(rules->visible());
        tapOver(elsewhere);
        frame();
        EXPECT_FALSE(rules->visible()) << "a tap elsewhere hides the rules";
    }
    // Neither tap may reach the bet button that lies under the rules; only the press after this
    // check places a bet.
    EXPECT_EQ(newCalls(), Calls{});
    press(h.getButton(Fest::WHEEL_BET_BTN));
    EXPECT_EQ(newCalls(), Calls{"JieRi_zhuanpan_sys(YunFestivalDialog`29,1)"});
}

// ---------------------------------------------------------------- people purchase, lucky box

// The people purchase, the lucky box, the festival gift, the revelry ladder
// (its two links and its score) and the turntable outline every label of
// their page at their first opening.
TEST_F(FestivalKinds, PagesOutlineTheirLabels)
{
    auto& h = hub("11+15+16+17+29");
    for (const char* kind : {"11", "15", "16", "17", "29"}) {
        SCOPED_TRACE(kind);
        open(h, kind);
        // The tab knows the id of its page, so the loop needs no table of panels. Comparing with
        // an empty list makes a failure print the labels without an outline.
        auto page = h.getComponent(h.cell(kind)->getPanelId());
        ASSERT_TRUE(page);
        EXPECT_EQ(unoutlined(*page), std::vector<int>{});
    }
    // The gift bag's state labels and the siege's two texts.
    auto& again = hub("3+12");
    // Kind 3 is open from the start as the first listed and kind 12 is opened here, so both pages
    // have had their first opening before the labels are checked.
    open(again, "12");
    for (int id : {Fest::BAG_GOT, Fest::BAG_CANT, Fest::ZQH_TEXT1, Fest::ZQH_TEXT2})
        EXPECT_FALSE(again.getLabel(id)->m_TextField().nativeFilters().empty()) << "label " << id;
}

// The lucky box's records glide to the player's own results in 250 ms.
TEST_F(FestivalKinds, LuckyBoxRecordsGlideToTheirEnd)
{
    auto& h = hub("16");
    // Three records of 30 take 90 of the 130 visible, so there is nothing to scroll yet.
    fest("16+0+11-0-1-单抽+12-1-10-十连+今日剩余+1001=1+甲=1001=1+乙=1001=1+丙=1001=1");
    auto list = h.getListBox(Fest::LUCKY_RECORDS);
    ASSERT_TRUE(list);
    EXPECT_FLOAT_EQ(list->getContents()->y(), 0) << "three rows of 30 fit in 130";
    fest("16+1+恭喜+1001=3+1002=1");
    // The two wins bring the list to five rows, 150 high. The contents must move up by 20 for the
    // last row to show, which gives an end of -20.
    const float end = 130 - 5 * 30;
    EXPECT_FLOAT_EQ(list->getContents()->y(), 0) << "it glides, it does not jump";
    // Half of the 250 ms: the list must be strictly between start and end, which rules out both a
    // jump and a glide that has not begun.
    frame(125);
    EXPECT_GT(list->getContents()->y(), end);
    EXPECT_LT(list->getContents()->y(), 0);
    frame(125);
    // One more frame lets the finished glide settle before the exact end is compared.
    frame();
    EXPECT_FLOAT_EQ(list->getContents()->y(), end);
    EXPECT_TRUE(list->getcom(4)->parent()) << "the last record shows once it arrives";
}

TEST_F(FestivalKinds, PeoplePurchaseGoalsAndLuckyBoxRecords)
{
    auto& h = hub("15+16");
    // Three goal states (0, 1, 2) follow the texts a, b and c. Each definition reads
    // number-item=count-text: state 0 can be opened and state 2 shows another button text.
    fest("15+0+12+1001=1+a+b+c+0+1+2+1-1002=1-<b>一</b>+2-1003=1-二+3-1001=9-三");
    const auto& goals = h.goalCells();
    ASSERT_EQ(goals.size(), 3u);
    EXPECT_EQ(goals[1]->x(), 190) << "active 15 gives the x of each goal";
    EXPECT_FLOAT_EQ(goals[0]->getLabel(185)->m_TextField().leading(), -4) << "a goal's text runs its lines close";
    EXPECT_TRUE(goals[0]->getButton(186)->touchable());
    EXPECT_EQ(goals[2]->getButton(186)->text(), bits::text("btnText", 1));
    press(h.getButton(Fest::PEO_BUY));
    press(goals[0]->getButton(186));
    EXPECT_EQ(newCalls(), (Calls{"Whole_qianggou_buy(YunFestivalDialog`15)", "Whole_qianggou_dakai(YunFestivalDialog`15,1)"}));
    fest("15+1+12+1001=1+a+b+c+0+1+2+1");
    // The goals are held by reference, so the fourth cell made by the reply's fourth state is seen
    // here. It has no definition to show and stays hidden.
    ASSERT_EQ(goals.size(), 4u);
    EXPECT_FALSE(goals[3]->visible()) << "a new goal waits for definitions";

    open(h, "16");
    skipCalls();
    // Each draw option reads number-lock-count-text: 11-0 can be pressed and 12-1 cannot. The two
    // empty fields at the end must not become records, so the list holds two.
    fest("16+0+11-0-1-单抽+12-1-10-十连+今日剩余+1001=1+[1区]张三=1001=2+<i>x</i>=1002=1++");
    auto list = h.getListBox(Fest::LUCKY_RECORDS);
    ASSERT_EQ(list->comCount(), 2);
    const auto row = std::dynamic_pointer_cast<YunRecordCell>(list->getcom(1));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->label()->text().find("<i>"), std::string::npos) << "a name cannot add markup";
    EXPECT_FALSE(h.getButton(Fest::LUCKY_BTN2)->touchable());
    press(h.getButton(Fest::LUCKY_BTN1));
    // The request carries the option's own number, 11.
    EXPECT_EQ(newCalls(), Calls{"JieRi_LuckyBox_dakai(YunFestivalDialog`16,11)"});
    fest("16+1+恭喜+1001=3+1002=1");
    EXPECT_EQ(list->comCount(), 4) << "two wins under the player's name";
    std::string many = "16+0+1-0-1-a+2-0-1-b+x+1001=1";
    for (int i = 0; i < 1199; ++i) many += "+n=1001=1";
    many += "+last=1001=7";
    // 1200 records in one reply. To test the cap their number must stay above kDefaultMaxCount +
    // 1; raise it if the cap grows.
    fest(many);
    // The list keeps the kit's row cap: the oldest records go first.
    ASSERT_EQ(list->comCount(), VzListBox::kDefaultMaxCount + 1);
    const auto tail = std::dynamic_pointer_cast<YunRecordCell>(list->getcom(list->comCount() - 1));
    ASSERT_TRUE(tail);
    EXPECT_NE(tail->label()->text().find("last"), std::string::npos) << "the payload's last record is read";
}

// ---------------------------------------------------------------- revelry

TEST_F(FestivalKinds, RevelryLadderFillsFromTheCacheAndMeasuresTheScore)
{
    auto& h = hub("11");
    fest("11+0+1+1+1+1+1");
    ASSERT_EQ(h.revelryCells().size(), 5u);
    EXPECT_EQ(h.revelryCells()[0]->getScore(), 0) << "no definitions yet";
    // The same five states again, now with thresholds from 100 to 500. The cells exist since the
    // first reply and are filled here.
    fest("11+0+1+1+1+1+1+100-1001=1+200-1002=1+300-1003=1+400-1001=2+500-1002=2");
    EXPECT_EQ(h.revelryCells()[4]->getScore(), 500) << "filled at the first reply with definitions";
    auto bar = h.getProgressbar(Fest::REVELRY_BAR);
    EXPECT_DOUBLE_EQ(bar->value(), 0);
    fest("11+200+2+0+1+1+1");
    // A slot's centre is 41.5 right of its x. The bar is measured by slot positions: a score of
    // 200 ends at the second slot's centre, whatever share of 500 it is.
    const double centre = (Fest::REVELRY_X[1] + 41.5 - int(bar->x())) / bar->width() * 100;
    EXPECT_NEAR(bar->value(), centre, 0.5) << "the threshold of step 2 reaches its slot's centre";
    // The second state is 0, a reward that waits to be opened; the other states, 1 and 2, do not
    // blink in this test.
    EXPECT_TRUE(h.revelryCells()[1]->blinking());
    skipCalls();
    // The event is sent straight to the component, so this checks the request and not whether a
    // touch would reach it.
    h.revelryCells()[1]->getComponent(162)->dispatchEventWith(VzEvent::Triggered);
    EXPECT_EQ(newCalls(), Calls{"JieRi_xunbao_dakai(YunFestivalDialog`11,2)"});
    fest("11+900+2+2+2+2+2");
    // A score of 900 lies beyond the last threshold of 500, and the bar stops at 100.
    EXPECT_DOUBLE_EQ(bar->value(), 100);
    EXPECT_FALSE(h.revelryCells()[1]->blinking());
}

// ---------------------------------------------------------------- turntable

TEST_F(FestivalKinds, TurntableBetsSpinsAnnouncesAndRecords)
{
    // The zone tag in the name is there for the check further down that the player's own record is
    // written without it.
    Game::mainPlayer().set_m_szName("[3区]玩家");
    auto& h = hub("29");
    // The records (name=item=count) stand between field 5 and the sector prizes. The second name
    // carries a zone tag and markup, and its item 2001 is equipment, which takes a name colour.
    fest("28+0+剩余3次+1+3+1+张三=1001=5+[12区]<b>李四</b>=2001=1+1001=1-1002=2-1003=3-1001=4-1002=5-1003=6-1001=7-1002=8");
    EXPECT_FALSE(shown(h.getComponent(Fest::WHEEL_CAN_PANEL)));
    EXPECT_TRUE(shown(h.getComponent(Fest::WHEEL_CANT_PANEL))) << "field 5 is 1";
    auto list = h.getListBox(Fest::WHEEL_RECORDS);
    ASSERT_EQ(list->comCount(), 2);
    const std::string second = std::dynamic_pointer_cast<YunRecordCell>(list->getcom(1))->label()->text();
    EXPECT_EQ(second.find("<b>"), std::string::npos) << second;
    EXPECT_NE(second.find("#bdff'"), std::string::npos) << "equipment: its name colour without leading zeros: " << second;
    EXPECT_EQ(h.sectorSlots()[7]->getStitem().dwBaseID, 1002);
    expectDrawnOnTop(h.getPanel(Fest::WHEEL_POINTER));
    expectSlotsApart(h.sectorSlots());

    auto betBtn = h.getButton(Fest::WHEEL_BET_BTN);
    press(betBtn);
    press(betBtn);
    EXPECT_EQ(newCalls(), Calls{"JieRi_zhuanpan_sys(YunFestivalDialog`29,1)"}) << "two taps within 5 s: one bet";
    // The last three fields are the sector (5), the item (1001) and its count (5).
    fest("29+3+10+20+5+1001+5");
    ASSERT_TRUE(h.turntable()->isRuning());
    EXPECT_TRUE(h.hasPendingBet());
    fest("29+2+11+19+2+1002+1"); // a second result while the first turns
    EXPECT_TRUE(h.turntable()->isRuning()) << "the turn in progress goes on";
    spinOut(h);
    ASSERT_EQ(list->comCount(), 3) << "one spin, one own record";
    const double turn = 2 * std::numbers::pi;
    // fmod keeps the sign of its first argument, so a full turn is added before the second fmod. A
    // rotation of -π/2 becomes 3π/2, and every angle ends up between 0 and 2π.
    const double at = std::fmod(std::fmod(double(h.getPanel(Fest::WHEEL_POINTER)->rotation()), turn) + turn, turn);
    // Eight sectors of 45 degrees counted from 1: the middle of sector 5 is 5 * 45 - 22.5 = 202.5
    // degrees. The pointer follows the first result, while the notice and the record below take
    // the item of the second.
    EXPECT_NEAR(at, 5 * turn / 8 - std::numbers::pi / 8, 0.05) << "it stops on its own sector 5";
    EXPECT_NE(centreTip().find("1宝石"), std::string::npos) << "the later result is shown: " << centreTip();
    const std::string own = std::dynamic_pointer_cast<YunRecordCell>(list->getcom(2))->label()->text();
    EXPECT_NE(own.find("玩家"), std::string::npos);
    EXPECT_NE(own.find("宝石"), std::string::npos) << own;
    EXPECT_EQ(own.find("3区"), std::string::npos) << "zone tags removed: " << own;
    EXPECT_FALSE(h.hasPendingBet());
    // Enough frames for a queued second spin to run and add its record, if there were one.
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_EQ(list->comCount(), 3) << "no second spin follows";

    // Any sector number stops within the usual spin.
    runFor(5100, 100);
    press(betBtn);
    // The sector is the largest 32-bit signed integer. It must neither lengthen the spin nor keep
    // it from ending.
    fest("29+3+10+20+2147483647+1001+5");
    int frames = 0;
    // The frames are counted here, with a limit of their own, because spinOut() does not tell how
    // many it took.
    while (h.turntable()->isRuning() && frames < 1000) {
        frame();
        ++frames;
    }
    EXPECT_LE(frames, 125);
    EXPECT_NE(centreTip().find("5金币"), std::string::npos) << centreTip();
    EXPECT_EQ(list->comCount(), 4);
    // The expected text is the part of the notice before %s with the item's name added. Other
    // items show their count first, as in 5金币.
    EXPECT_EQ(Fest::winNotice(2001, 1), bits::text("active", 10).substr(0, bits::text("active", 10).find("%s")) + "屠龙刀")
        << "equipment shows its name alone";

    // Closing while it turns announces the win at once, without a record.
    runFor(5100, 100);
    press(betBtn);
    fest("29+1+12+18+3+1003+2");
    ASSERT_TRUE(h.turntable()->isRuning());
    // The hub is closed in mid-turn and h is not used after it. The notice is read from outside
    // the hub, so it has to survive the closing.
    h.Close();
    EXPECT_NE(centreTip().find("2神羽"), std::string::npos) << centreTip();
}

// Sector slot k shows piece k of the definition: an empty piece leaves its
// sector empty and moves the later prizes on by none.
TEST_F(FestivalKinds, EachSectorSlotTakesThePieceOfItsPlace)
{
    auto& h = hub("29");
    fest("28+0+剩余3次+1+3+0+1001=1--1002=2---1003=3");
    const auto& slots = h.sectorSlots();
    ASSERT_EQ(slots.size(), 8u);
    // Splitting at every "-" gives 1001=1, empty, 1002=2, empty, empty, 1003=3. Those are six
    // pieces, so slots 6 and 7 get none and stay empty like the blank ones; an empty slot reads as
    // id 0.
    const uint32_t want[] = {1001, 0, 1002, 0, 0, 1003, 0, 0};
    for (size_t k = 0; k < 8; ++k) EXPECT_EQ(slots[k]->getStitem().dwBaseID, want[k]) << "slot " << k;
}

TEST_F(FestivalKinds, RepliesBeforeTheirKindOrMalformedAreIgnored)
{
    fest("");
    // No kinds are listed yet, so these replies find no page to fill. The hub has to be alive
    // afterwards, as the next lines use it.
    for (const char* early : {"15+0+1+1001=1", "16+1+x+1001=1", "28+0+a+1+2+0", "29+1+2+3+4+1001+1", "1001"}) fest(early);
    auto& h = *Fest::instance;
    fest("0+3");
    // Only kind 3 is listed now. These replies belong to other kinds, and some are also too short
    // or have text in place of numbers.
    for (const char* bad : {"15+0+1+1001=1+a+b+c+0", "16+1+x+1001=1", "28+0+a+1+2+0", "29+1+2+3+4+1001+1", "1001",
                            "96+x", "97", "27+x+y+z", "5+1+2"})
        fest(bad);
    EXPECT_TRUE(h.goalCells().empty());
    EXPECT_FALSE(h.turntable()) << "the wheel was never set up";
    EXPECT_TRUE(h.giftRows().empty());
    EXPECT_TRUE(h.shopRows().empty());
    // The open kind is unchanged, so none of the stray replies switched the page.
    EXPECT_EQ(h.currentKind(), "3") << "the hub is still usable";
}

} // namespace
} // namespace kit
