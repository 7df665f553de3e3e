// The pieces the event hubs are built from: the payload reader, the row
// cells fed by widget tables, and the turntable.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "HubFixture.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "ui/item/itembox.h"
#include "ui/yunhub/AwardDefs.h"
#include "ui/yunhub/YunHubCells.h"

using namespace client;

namespace kit {
namespace {

// The expected values fit one rule: the result is the index of the first field holding both a "-"
// and a "=", in either order, or the number of fields when none does. In the first case "3600-0"
// has only the dash and "2=1" only the equals sign, so both are passed over and "5-1001=1=1" at
// index 5 is taken. "1001=5=1" never qualifies, so the second case ends at its size, 2.
TEST(AwardGrammar, WhereTheDefinitionsBegin)
{
    struct Case {
        award::Fields fields;
        size_t begin;
    } cases[] = {
        {{"3", "1", "2", "3600-0", "2=1", "5-1001=1=1", "t"}, 5},
        {{"3", "1001=5=1"}, 2},
        {{"3", "3=-1", "x"}, 1},
        {{"0"}, 1},
        {{}, 0},
        {{"-=", "1"}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(award::getAwardBegin(c.fields), c.begin) << ::testing::PrintToString(c.fields);
}

TEST(AwardGrammar, NumbersItemsAndStatesNeverThrowOrOverflow)
{
    EXPECT_EQ(award::int32("12"), 12);
    EXPECT_EQ(award::int32(" -7 "), -7);
    EXPECT_EQ(award::int32("+3"), 3);
    // The whole field must be one number that fits 32 bits. A trailing letter, a decimal point, a
    // doubled sign or a sign alone gives no value at all, not the part that could be read, and
    // 99999999999 is refused for exceeding 2147483647.
    for (const char* bad : {"", "abc", "1x", "99999999999", "1.5", "--1", "+"}) EXPECT_FALSE(award::int32(bad)) << bad;
    // Twenty nines exceed the 64-bit range too, so the wider reader must also report failure and
    // not wrap around.
    EXPECT_FALSE(award::number("99999999999999999999"));
    EXPECT_EQ(award::real("3725"), 3725.0);
    EXPECT_FALSE(award::real("nan"));
    // 1e400 is above the largest double, about 1.8e308. It has to come back as no value, since an
    // infinity would spread through later arithmetic.
    EXPECT_FALSE(award::real("1e400"));

    // The elements are id, count and binding. A fourth one is ignored.
    const auto a = award::AwardItem::parse("1001=5=1=9");
    EXPECT_EQ(a.id, 1001);
    EXPECT_EQ(a.count, 5);
    EXPECT_EQ(a.binding, 1);
    const auto b = award::AwardItem::parse("1001");
    EXPECT_EQ(b.count, 0);
    // An element that is unreadable, too large or missing reads as 0, so parsing an item always
    // yields a usable value and callers need no error path here.
    const auto c = award::AwardItem::parse("x=99999999999=");
    EXPECT_EQ(c.id, 0);
    EXPECT_EQ(c.count, 0);

    // Only the first two "=" separate key and state. The holder comes through with its zone tag
    // still on it; recordName is what strips such tags.
    const auto k = award::KeyedState::parse("7=2=[12区]name");
    EXPECT_EQ(k.key, "7");
    EXPECT_EQ(k.state, 2);
    EXPECT_EQ(k.holder, "[12区]name");
    // The state is optional: an unreadable one stays empty, which keeps it distinct from a real
    // state 0.
    EXPECT_FALSE(award::KeyedState::parse("k=z").state);
    EXPECT_FALSE(award::RedDot::parse("7=0").on);
    // A key without a value counts as lit, so only the explicit 0 of the line before turns the dot
    // off.
    EXPECT_TRUE(award::RedDot::parse("7").on);
}

TEST(AwardGrammar, APayloadKeepsEveryField)
{
    // The capture has to exist before the split, or a "dropped" message logged during it would be
    // missed.
    LogCapture log;
    std::string text = "5";
    for (int i = 0; i < 1500; ++i) text += "+" + std::to_string(i);
    const auto f = award::splitPayload(text);
    ASSERT_EQ(f.size(), 1501u);
    EXPECT_EQ(f.back(), "1499");
    EXPECT_FALSE(log.has("dropped"));
    // Empty text still gives one empty field, so field 0 can be read after any split. Likewise "+"
    // gives two fields, one for each side of the separator.
    EXPECT_EQ(award::splitPayload("").size(), 1u);
    EXPECT_EQ(award::splitPayload("a++b"), (award::Fields{"a", "", "b"}));
    EXPECT_EQ(award::splitPayload("+"), (award::Fields{"", ""}));
}

TEST(AwardGrammar, ShopGoodsNeedTheirOddForm)
{
    std::vector<ShopGoods> goods;
    std::string des;
    // The form is n goods, then n prices, then one description, 2n+1 fields in all. With five
    // fields n is 2, so goods 0 pairs with field 2 and goods 1 with field 3, and field 4 is the
    // description.
    ASSERT_TRUE(readShopGoods({"7-1001=2=1", "8-1002", "7-x=100", "8-y=200", "d"}, goods, des));
    ASSERT_EQ(goods.size(), 2u);
    EXPECT_EQ(goods[0].key, "7");
    EXPECT_EQ(goods[0].item.count, 2);
    EXPECT_EQ(goods[1].consume, "200");
    EXPECT_EQ(des, "d");
    EXPECT_FALSE(readShopGoods({"7-1001", "7-x=1"}, goods, des)) << "no description";
    // One field is an odd count as well, but it leaves n at 0, and a list without goods is
    // refused.
    EXPECT_FALSE(readShopGoods({"d"}, goods, des));
}

// Odd goods and price fields: each is read as far as it goes, never refused.
TEST(AwardGrammar, ShopGoodsReadOddFields)
{
    struct Case {
        const char* item;
        const char* price;
        const char* key;
        int id;
        const char* consume;
    };
    const Case cases[] = {
        {"7-1001=2", "7-a=50=9", "7", 1001, "50"},  // the price is the second element
        {"71001", "7-a=50", "71001", 0, "50"},      // no "-": all key, no item
        {"7-1001", "750", "7", 1001, ""},           // a price without "-": no price
        {"7-1001", "7-a", "7", 1001, ""},           // no "=" after the "-"
    };
    for (const Case& c : cases) {
        std::vector<ShopGoods> goods;
        std::string des;
        // The pair under test goes second, behind a well-formed one. The checks on goods[0] and
        // the description then show that an odd field spoils nothing around it.
        ASSERT_TRUE(readShopGoods({"1-5=1", c.item, "1-x=9", c.price, "d"}, goods, des)) << c.item;
        ASSERT_EQ(goods.size(), 2u);
        EXPECT_EQ(goods[0].consume, "9");
        EXPECT_EQ(goods[1].key, c.key) << c.item;
        EXPECT_EQ(goods[1].item.id, c.id) << c.item;
        EXPECT_EQ(goods[1].consume, c.consume) << c.price;
        EXPECT_EQ(des, "d");
    }
}

// ---------------------------------------------------------------- cells

class Cells : public HubTest {
protected:
    // A template panel with children of the given ids (panels, buttons, labels).
    static std::shared_ptr<VzPanel> tmpl(std::vector<int> panels, std::vector<int> buttons, std::vector<int> labels)
    {
        auto t = std::make_shared<VzPanel>();
        t->setSize(400, 100);
        for (int id : panels) {
            auto p = std::make_shared<VzPanel>();
            p->setID(id);
            p->setSize(83, 83);
            t->addChild(p);
        }
        for (int id : buttons) {
            auto b = std::make_shared<VzButton>();
            b->setID(id);
            b->setSize(100, 40);
            t->addChild(b);
        }
        for (int id : labels) {
            auto l = std::make_shared<VzLabel>();
            l->setID(id);
            t->addChild(l);
        }
        return t;
    }
    static std::vector<std::shared_ptr<itembox>> slots(VzPanel& p)
    {
        std::vector<std::shared_ptr<itembox>> out;
        // Children come out in the order they were added, and anything that is not an item box is
        // skipped, so index i is the i-th slot made and not necessarily the i-th field of the
        // payload.
        for (auto& c : p.children())
            if (auto s = std::dynamic_pointer_cast<itembox>(c)) out.push_back(s);
        return out;
    }
};

TEST_F(Cells, GiftRowLabelSlotsAndStates)
{
    auto cell = std::make_shared<YunActGiftCell>(tmpl({79}, {80}, {78, 81, 82}));
    // The table maps role names to component ids. These must be the ids given to the template
    // above, and the table has to be set before setInfo and setState, which reach the controls
    // through it.
    cell->setComTbl({{{"label", 78}, {"panel", 79}, {"getBtn", 80}, {"gotLabel", 81}, {"cantLabel", 82}}, "", ""});
    int taps = 0;
    // Split at "-", the first field is the label's value and each further one an item. "1001=2=1"
    // is bound, while "1002=3" has no third element and so counts as unbound.
    cell->setInfo("1000-1001=2=1-1002=3", 4, [&taps](YunHubCell&) { ++taps; }, "%s");
    EXPECT_EQ(cell->getLabel(78)->text(), "1000");
    auto s = slots(*cell->getPanel(79));
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0]->x(), 0);
    EXPECT_EQ(s[1]->x(), 93);
    EXPECT_FLOAT_EQ(s[0]->scaleX(), 0.9f);
    EXPECT_FLOAT_EQ(s[1]->scaleX(), 0.9f);
    EXPECT_EQ(s[0]->getStitem().btBinding, 1);
    EXPECT_EQ(s[1]->getStitem().btBinding, 0);
    EXPECT_EQ(s[1]->getCount(), 3);

    // At most one of the three controls shows at a time: 0 can be claimed, 1 cannot yet, 2 has
    // been claimed. An unknown state such as 5 hides them all.
    struct { int state; bool btn, got, cant; } looks[] = {{0, true, false, false}, {1, false, false, true},
                                                          {2, false, true, false}, {5, false, false, false}};
    for (auto l : looks) {
        cell->setState(l.state);
        EXPECT_EQ(cell->getButton(80)->visible(), l.btn) << l.state;
        EXPECT_EQ(cell->getLabel(81)->visible(), l.got) << l.state;
        EXPECT_EQ(cell->getLabel(82)->visible(), l.cant) << l.state;
    }
    // The handler is called directly, so it runs even though state 5 has just hidden the button.
    cell->getButton(80)->onClick();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(cell->getIndex(), 4);
    // A null callback is accepted, and the format wraps the label's value: "第%s天" with 5 becomes
    // "第5天".
    cell->setInfo("5-1003", 1, nullptr, "第%s天");
    EXPECT_EQ(cell->getLabel(78)->text(), "第5天");
    EXPECT_EQ(slots(*cell->getPanel(79)).size(), 1u) << "a refill replaces the items";
    cell->dispose();
}

TEST_F(Cells, RevelryCoverBlinksWithOneCallback)
{
    auto cell = std::make_shared<YunRevelryCell>(tmpl({161, 162, 163}, {}, {164}));
    cell->setComTbl({{{"item", 161}, {"cover", 162}, {"line", 163}, {"score", 164}}, "", ""}, true);
    EXPECT_FALSE(cell->getPanel(163)->visible()) << "the last milestone has no line";
    cell->setInfo("300-1001=1", 3, nullptr);
    EXPECT_EQ(cell->getScore(), 300);
    EXPECT_EQ(cell->getLabel(164)->text(), "300");
    // Blinking is driven by a stage listener, so the listener count shows whether a repeated state
    // 0 registers a second one, which would double the speed.
    const size_t before = engine->stageListenerCount();
    cell->setState(0);
    cell->setState(0);
    EXPECT_EQ(engine->stageListenerCount(), before + 1) << "state 0 twice registers once";

    std::vector<int> shown; // the running value before each frame, in hundredths
    for (int i = 0; i < 32; ++i) {
        shown.push_back(int(std::lround(cell->runningAlpha() * 100)));
        engine->runStageTimers();
    }
    // The list has 14 rising values, the repeated peak, 13 falling ones, the repeated 0 and 3
    // rising ones, 32 in all to match the frames above. A value repeats at each end because the
    // frame that turns the direction does not move it.
    std::vector<int> want;
    for (int i = 0; i <= 13; ++i) want.push_back(i * 8);
    want.push_back(104);
    for (int i = 12; i >= 0; --i) want.push_back(i * 8);
    want.push_back(0);
    for (int i = 1; i <= 3; ++i) want.push_back(i * 8);
    EXPECT_EQ(shown, want) << "0, 0.08 ... 1.04, 1.04, 0.96 ... 0, 0, 0.08";
    // The last value recorded before a frame was 0.24, and the cover still has it after that
    // frame. A frame therefore applies the running value first and steps it afterwards.
    EXPECT_FLOAT_EQ(cell->getPanel(162)->alpha(), 0.24f) << "the cover shows the value of the last frame";

    cell->setState(2);
    EXPECT_FALSE(cell->blinking());
    EXPECT_FALSE(cell->getPanel(162)->visible());
    // Blinking is started again so that dispose has a live listener to remove.
    cell->setState(0);
    cell->dispose();
    EXPECT_FALSE(cell->blinking()) << "disposal stops the blinking";
}

TEST_F(Cells, RankShopAndExchangeRows)
{
    auto rank = std::make_shared<YunActRankCell>(tmpl({100}, {101}, {98, 99, 102, 103}));
    rank->setComTbl({{{"rank", 98}, {"name", 99}, {"panel", 100}, {"getBtn", 101}, {"gotLabel", 102}, {"cantLabel", 103}}, "", ""});
    rank->setInfo("2-1001=1-1002=1", nullptr);
    EXPECT_EQ(rank->getIndex(), 2);
    EXPECT_EQ(slots(*rank->getPanel(100))[1]->x(), 105);
    // The holder "null" stands for nobody and is shown as "暂无". State 1 swaps the button for the
    // label that says it cannot be claimed.
    rank->setState("x=1=null");
    EXPECT_EQ(rank->getLabel(99)->text(), "暂无");
    EXPECT_TRUE(rank->getLabel(103)->visible());
    EXPECT_FALSE(rank->getButton(101)->visible());

    auto shop = std::make_shared<YunMysteryShopCell>(tmpl({112}, {115}, {111, 114}));
    shop->setComTbl({{{"name", 111}, {"item", 112}, {"money", 114}, {"buyBtn", 115}}, "festival_btn1", "festival_btnGray1"});
    // The name on the row is looked up from item id 1002, since the goods record carries only key,
    // item and price.
    shop->setInfo({"7", {1002, 1, 0}, "88"}, nullptr);
    EXPECT_EQ(shop->getLabel(111)->text(), "宝石");
    EXPECT_EQ(shop->getKey(), 7);
    shop->setState(0);
    EXPECT_EQ(shop->getButton(115)->text(), "购买");
    EXPECT_TRUE(shop->getButton(115)->touchable());
    // Once bought, text, touch and picture change together. The gray picture is the last string
    // given to setComTbl.
    shop->setState(2);
    EXPECT_EQ(shop->getButton(115)->text(), "已购买");
    EXPECT_FALSE(shop->getButton(115)->touchable());
    EXPECT_EQ(shop->getButton(115)->getImageURL(), "festival_btnGray1");

    auto word = std::make_shared<YunCollectionWordCell>(tmpl({71, 73}, {74}, {}));
    word->setComTbl({{{"consume", 71}, {"awards", 73}, {"getBtn", 74}}, "a", "b"});
    word->setInfo("1001=1-1002=1-1003=1", 1, nullptr);
    EXPECT_EQ(slots(*word->getPanel(71))[1]->x(), 91);
    EXPECT_EQ(slots(*word->getPanel(73)).size(), 1u);
    // State 1 enables the button here, whereas in the gift row 0 is the state that can be claimed.
    // The two meanings must not be merged.
    word->setState(1);
    EXPECT_TRUE(word->getButton(74)->touchable()) << "exchange rows: 1 can";

    auto gift = std::make_shared<YunFestivalGiftCell>(tmpl({210, 211}, {212}, {}));
    gift->setComTbl({{{"panel", 210}, {"consume", 211}, {"getBtn", 212}}, "a", "b"}, nullptr);
    EXPECT_FALSE(gift->visible()) << "hidden until the hub shows it";
    // The fields are index 3, the consumed item 1001, an empty award and the award 1002. The empty
    // one makes no slot but still uses up the place at x 0.
    gift->setInfo("3-1001=1--1002=1");
    EXPECT_EQ(gift->getIndex(), 3);
    auto g = slots(*gift->getPanel(210));
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0]->x(), 91) << "an empty award field keeps its place";
    for (auto* c : std::initializer_list<VzComponent*>{rank.get(), shop.get(), word.get(), gift.get()}) c->dispose();
}

// ---------------------------------------------------------------- turntable

class Turntables : public HubTest {
protected:
    static double degrees(const VzPanel& p)
    {
        // Rotation is in radians. One full turn is added to a negative angle, so -22.5 reads as
        // 337.5 and compares with the sector middles.
        double d = double(p.rotation()) * 180 / std::numbers::pi;
        return d < 0 ? d + 360 : d;
    }
    // Frames until the wheel stops.
    int spin(Turntable& t, int index)
    {
        t.startRotate(index);
        int frames = 0;
        // The cap keeps a wheel that never stops from hanging the run; the frame bounds in the
        // test then fail instead.
        while (t.isRuning() && frames < 1000) {
            engine->runStageTimers();
            ++frames;
        }
        return frames;
    }
};

TEST_F(Turntables, StopsInTheMiddleOfTheSectorInItsFrames)
{
    {
        auto pointer = std::make_shared<VzPanel>();
        pointer->setPosition(100, 50);
        Turntable t(pointer, 8, nullptr, 17, 68);
        EXPECT_EQ(pointer->x(), 117) << "moved by the pivot, so it stays where the layout put it";
        EXPECT_EQ(pointer->pivotY(), 68);
    }
    // Each from the home direction (the frame counts hold from there).
    struct Case {
        // With 8 sectors of 45 degrees, the middle of sector i is (i - 0.5) * 45: 22.5 for 1 and
        // 337.5 for 8. Other indexes wrap modulo 8, with 0 meaning sector 8: 2147483647 leaves 7,
        // hence 292.5, and -3 wraps to 5, hence 202.5.
        double u;
        int index;
        double at;
    } cases[] = {{0.0, 1, 22.5}, {0.9, 1, 22.5}, {0.0, 8, 337.5}, {0.7, 0, 337.5}, {0.3, 5, 202.5}, {0.99, 8, 337.5},
                 // Any 32-bit number from the server lands on a sector within the usual frames.
                 {0.0, 2147483647, 292.5}, {0.99, 2147483647, 292.5}, {0.5, -3, 202.5}, {0.99, -2147483647 - 1, 337.5},
                 {0.0, 9, 22.5}, {0.0, 16, 337.5}};
    for (const Case& c : cases) {
        auto pointer = std::make_shared<VzPanel>();
        int stops = 0;
        Turntable t(pointer, 8, [&stops] { ++stops; });
        // The random source is static and shared by all wheels, so each case sets its own before
        // spinning.
        Turntable::random = [u = c.u] { return u; };
        const int frames = spin(t, c.index);
        EXPECT_NEAR(degrees(*pointer), c.at, 2.0) << "sector " << c.index;
        EXPECT_GE(frames, 95) << "sector " << c.index;
        EXPECT_LE(frames, 125) << "sector " << c.index;
        // Counted before the second spin below, which fires the callback again.
        EXPECT_EQ(stops, 1) << "one stop callback a spin";
        // From where it stopped, the next spin ends in its sector all the same.
        spin(t, 3);
        EXPECT_NEAR(degrees(*pointer), 112.5, 2.0);
    }
}

TEST_F(Turntables, ASecondStartIsIgnoredAndClearLeavesItIdle)
{
    auto pointer = std::make_shared<VzPanel>();
    int stops = 0;
    Turntable t(pointer, 8, [&stops] { ++stops; });
    t.startRotate(1);
    // Ten frames are far fewer than the 95 a spin takes at least, so the next start surely arrives
    // while the wheel is turning.
    for (int i = 0; i < 10; ++i) engine->runStageTimers();
    t.startRotate(5);
    while (t.isRuning()) engine->runStageTimers();
    EXPECT_NEAR(degrees(*pointer), 22.5, 2.0) << "the second start changed nothing";
    EXPECT_EQ(stops, 1);

    t.startRotate(3);
    for (int i = 0; i < 10; ++i) engine->runStageTimers();
    t.clear();
    EXPECT_FALSE(t.isRuning()) << "cleared mid-spin, the wheel is idle";
    const float held = pointer->rotation();
    // One more frame shows that no timer is left turning the pointer after clear.
    engine->runStageTimers();
    EXPECT_EQ(pointer->rotation(), held) << "and stands where it was";
    EXPECT_EQ(stops, 1) << "without its stop callback";
    spin(t, 4);
    EXPECT_NEAR(degrees(*pointer), 157.5, 2.0) << "the next bet turns it";
    EXPECT_EQ(stops, 2);
}

TEST(RecordLine, NamesLoseZoneTagsAndCannotAddMarkup)
{
    // The zone tag is removed and the rest is escaped, so a player's name placed in a rich-text
    // line shows as plain characters. The second name has its tag in the middle, where it is
    // dropped just the same.
    EXPECT_EQ(recordName("[12区]<font color='#f00'>x</font>"), "&lt;font color=&#39;#f00&#39;&gt;x&lt;/font&gt;");
    EXPECT_EQ(recordName("a[3区]b"), "ab");
}

} // namespace
} // namespace kit
