// The shop dialog: the count's bounds on every path, the purchase as the
// server reads it and the way to the top-up dialog.
#include <filesystem>
#include <set>

#include "MarketFixture.h"
#include "component/VzEdit.h"
#include "component/VzPanel.h"
#include "component/VzProgressBar.h"
#include "component/VzTouchSheet.h"
#include "platform/ProgrammaticTextEntry.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/malldialog.h"
#include "ui/tipmsg/tipmsgStaticClass.h"

namespace kit {
namespace {

using D = malldialog;

// Gives each test a shop stocked with five entries. The tests read an entry's first value as the
// item id, the third as its price and the fourth as its tab: four entries carry tab 1, and 1001
// alone carries tab 2.
class ShopTest : public MarketTest {
protected:
    void SetUp() override {
        MarketTest::SetUp();
        useLayout("ui_chong");
        D::registerMaker();
        ChongZhiDialog::registerMaker();
        // Order matters: on tab 1 the cells follow this list, so cell 0 is the ore at 30 and cell
        // 1 the potion. Moving or repricing the ore breaks the totals expected below.
        MallAllDatas::data = std::vector<MallAllDatas::Entry>{
            {ORE, false, 30, 1, 2, 1}, {POTION, false, 5, 1, 1, 10}, {1001, false, 3, 2, 3, 1}, {SWORD, true, 7, 1, 4, 1},
            {30002, false, 6, 1, 2, 1}};
    }
    // Undoes SetUp in reverse: a test may end with either dialog open or closed, so each is closed
    // only if it exists, and the base fixture goes last, while nothing built on it is still open.
    void TearDown() override {
        if (D::instance) D::instance->Close();
        if (ChongZhiDialog::instance) ChongZhiDialog::instance->Close();
        ChongZhiDialog::reset();
        MallAllDatas::reset();
        MarketTest::TearDown();
    }
    // Opens the buy panel on the ore by calling the first cell's handler directly, without a tap.
    // The count then starts at 1.
    D& opened() {
        D& d = D::getme();
        d.cells()[0]->onBuy();
        return d;
    }
    // Replaces the whole text at once and raises Change by hand, going past the native entry.
    // Key-by-key typing is covered by ACountTypedIntoTheEntryIsTheCountBought.
    void type(D& d, const std::string& text) {
        auto e = d.getEdit(D::COUNT_EDIT);
        e->setText(text);
        e->dispatchEventWith(VzEdit::Change);
    }
};

TEST_F(ShopTest, TabsFillTheGridInThreeColumnsAndReuseCells) {
    D& d = D::getme();
    ASSERT_EQ(d.cells().size(), 4u) << "tab 1";
    EXPECT_EQ(d.cells()[3]->x(), 0) << "the fourth cell starts the second row";
    EXPECT_GT(d.cells()[3]->y(), 0);
    EXPECT_GT(d.cells()[2]->x(), d.cells()[1]->x());
    EXPECT_EQ(d.cells()[1]->entry().dwItemid, POTION);
    // Cells are compared by address, as a set: the pool may hand the same objects back in another
    // order and the test still holds.
    std::set<mallitemcell*> first;
    for (const auto& c : d.cells()) first.insert(c.get());
    d.cells()[0]->onBuy();
    d.onTabButton(D::TAB2); // shows tab 2
    EXPECT_FALSE(d.getPanel(D::BUY_PANEL)->visible()) << "a tab tap closes the buy panel";
    ASSERT_EQ(d.cells().size(), 1u);
    EXPECT_EQ(d.cells()[0]->entry().dwItemid, 1001);
    d.onTabButton(D::TAB4);
    EXPECT_TRUE(d.cells().empty()) << "a tab without entries";
    d.onTabButton(D::TAB1);
    std::set<mallitemcell*> again;
    for (const auto& c : d.cells()) again.insert(c.get());
    EXPECT_EQ(again, first) << "the cells come back from the pool";
}

TEST_F(ShopTest, TheCountStaysWithinOneToAHundredOnEveryPath) {
    D& d = opened();
    d.onMinus();
    EXPECT_EQ(d.buyCount, 1) << "minus at 1";
    // From 1, 120 steps would reach 121, so the last 21 must change nothing. The total is then 100
    // * 30 = 3000.
    for (int i = 0; i < 120; ++i) d.onPlus();
    EXPECT_EQ(d.buyCount, 100) << "plus at 100";
    EXPECT_EQ(d.totalText(), "3000");
    struct Case {
        const char* typed;
        int count;
    } cases[] = {{"0", 1}, {"9999", 100}, {"", 1}, {"37", 37}, {"100", 100}, {"101", 100}};
    // The cases share one open panel, so each starts from the count the one before left. An empty
    // text counts as 1, which keeps the total at 30 rather than 0.
    for (const Case& c : cases) {
        type(d, c.typed);
        EXPECT_EQ(d.buyCount, c.count) << c.typed;
        EXPECT_EQ(d.totalText(), std::to_string(c.count * 30)) << "the total in step with the count: " << c.typed;
    }
    type(d, "9999");
    d.onBuy();
    ASSERT_EQ(sentOf(1086).size(), 1u);
    EXPECT_EQ(sentOf(1086)[0].u32(12), 100u) << "the count sent is the count shown";
}

TEST_F(ShopTest, TheThumbStopsAtEitherEnd) {
    D& d = opened();
    // The count is already 1, so a long pull and a short one to the left both meet the stop at
    // once. That ends the drag, hence a fresh thumbBegan in each round.
    for (float dx : {-1000.f, -5.f}) {
        d.thumbBegan();
        d.thumbMoved(dx);
        EXPECT_EQ(d.buyCount, 1);
        EXPECT_EQ(d.state, 0) << "the drag ends at the stop";
    }
    const float stop = d.thumbCentre();
    d.thumbMoved(300);
    EXPECT_EQ(d.thumbCentre(), stop) << "moves after the stop are ignored until a new touch";
    d.thumbBegan();
    // A move of 100 must land between the ends; the exact count is left open. State 1 means the
    // drag is still on, so the move of 5000 below needs no new touch.
    d.thumbMoved(100);
    EXPECT_EQ(d.state, 1);
    EXPECT_GT(d.buyCount, 1);
    EXPECT_LT(d.buyCount, 100);
    d.thumbMoved(5000);
    EXPECT_EQ(d.buyCount, 100);
    EXPECT_EQ(d.state, 0);
    EXPECT_EQ(d.getEdit(D::COUNT_EDIT)->text(), "100");
}

// The buy panel with the sample pictures, as a player sees it: minus and
// plus stand clear of the count, one gap on either side, and the slider's
// thumb lies on a drawn track (not a coin alone on the panel).
TEST_F(ShopTest, TheBuyPanelsCountSitsBetweenEvenButtonsOnADrawnTrack) {
    D& d = D::getme();
    showWithPictures(d);
    ASSERT_FALSE(d.cells().empty());
    ASSERT_TRUE(tapButton(d.cells()[0]->getButton(44)));
    auto panel = d.getPanel(D::BUY_PANEL);
    ASSERT_TRUE(panel && panel->visible());
    const auto minus = d.getButton(D::MINUS)->getBounds(panel.get());
    const auto entry = d.getEdit(D::COUNT_EDIT)->getBounds(panel.get());
    const auto plus = d.getButton(D::PLUS)->getBounds(panel.get());
    // All three bounds are taken relative to the panel, so they can be subtracted. A negative gap
    // would mean that the button overlaps the entry.
    const float left = entry.x - minus.right(), right = plus.x - entry.right();
    EXPECT_GE(left, 4) << "minus runs under the count";
    EXPECT_GE(right, 4) << "plus runs under the count";
    EXPECT_NEAR(left, right, 2) << "lopsided around the count";
    auto track = d.getProgressbar(D::TRACK);
    ASSERT_TRUE(track && track->picture());
    bool drawn = false;
    // One piece with a texture and some width is enough; a picture object alone would not prove
    // that anything is drawn.
    for (const auto& piece : track->picture()->bgImages()) drawn |= piece && piece->texture() && piece->width() > 0;
    EXPECT_TRUE(drawn) << "the slider's fill shows no picture";
    const auto thumb = d.getButton(D::THUMB)->getBounds(panel.get());
    const auto bar = track->getBounds(panel.get());
    // The fill shows only the chosen share: a trough drawn before it spans the whole track.
    bool trough = false;
    // Children are drawn in list order, so only those before the track can lie beneath it, and the
    // search stops there. The trough must cover the track on all four sides, give or take 1.
    for (const auto& c : panel->children()) {
        if (c.get() == track.get()) break;
        const auto* p = dynamic_cast<const VzPanel*>(c.get());
        if (!p || !p->visible() || p->m_BgName.empty()) continue;
        const auto t = p->getBounds(panel.get());
        trough |= t.x <= bar.x + 1 && t.right() >= bar.right() - 1 && t.y <= bar.y + 1 && t.bottom() >= bar.bottom() - 1;
    }
    EXPECT_TRUE(trough) << "past the thumb the track is bare";
    EXPECT_TRUE(thumb.y <= bar.y + bar.height / 2 && thumb.bottom() >= bar.y + bar.height / 2) << "the thumb beside its track";
}

// The player types the count into the entry: the total follows each key,
// and the purchase carries the count the entry shows. A count above 100 is
// brought back to 100 in the entry itself.
TEST_F(ShopTest, ACountTypedIntoTheEntryIsTheCountBought) {
    D& d = D::getme();
    showWithPictures(d);
    ASSERT_FALSE(d.cells().empty());
    ASSERT_TRUE(stageTap(d.cells()[0]->getButton(44))) << "the ore's buy button";
    auto entry = d.getEdit(D::COUNT_EDIT);
    ASSERT_TRUE(stageTap(entry)) << "the count entry";
    // The cast is unchecked: it relies on the test setup supplying a ProgrammaticTextEntry as the
    // native entry.
    auto& keys = static_cast<platform::ProgrammaticTextEntry&>(entry->nativeEntry());
    ASSERT_TRUE(keys.focused());
    // The entry opens showing "1". Without this backspace the keys would add to it and give "137",
    // which is over the limit.
    keys.backspace();
    keys.type("37");
    EXPECT_EQ(entry->text(), "37");
    EXPECT_EQ(d.totalText(), std::to_string(37 * 30)) << "the total follows the typed count";
    keys.type("5");
    EXPECT_EQ(entry->text(), "100") << "375 is brought back to the largest count";
    EXPECT_EQ(d.totalText(), std::to_string(100 * 30));
    keys.backspace();
    keys.backspace();
    keys.backspace();
    EXPECT_EQ(entry->text(), "") << "an emptied entry is left to be typed into";
    EXPECT_EQ(d.totalText(), "30");
    keys.tapOutside();
    EXPECT_EQ(entry->text(), "1") << "left empty, the entry shows the count again";
    ASSERT_TRUE(stageTap(entry)) << "the count entry";
    // No backspace this time: the "2" joins the "1" that came back, giving 12.
    keys.type("2");
    EXPECT_EQ(entry->text(), "12");
    keys.tapOutside();
    sent.clear();
    ASSERT_TRUE(stageTap(d.getButton(D::BUY))) << "buy";
    ASSERT_EQ(sentOf(1086).size(), 1u);
    EXPECT_EQ(sentOf(1086)[0].u32(12), 12u) << "the count the entry shows";

    // The purchase closed the panel, so it is opened again. One backspace then empties the entry,
    // which shows that the earlier 12 was not kept.
    ASSERT_TRUE(stageTap(d.cells()[0]->getButton(44))) << "the ore's buy button again";
    ASSERT_TRUE(stageTap(entry)) << "the count entry";
    keys.backspace();
    ASSERT_EQ(entry->text(), "");
    ASSERT_TRUE(stageTap(d.getButton(D::BUY))) << "buy with the entry emptied";
    ASSERT_EQ(sentOf(1086).size(), 2u);
    EXPECT_EQ(sentOf(1086)[1].u32(12), 0u) << "an empty entry asks for 0";
}

TEST_F(ShopTest, APurchaseGoesOutOnceAsTheServerReadsIt) {
    D& d = D::getme();
    d.onTabButton(D::TAB2);
    d.cells()[0]->onBuy();
    for (int i = 0; i < 4; ++i) d.onPlus();
    sent.clear();
    d.onBuy();
    d.onBuy(); // a second tap lands after the panel closed
    ASSERT_EQ(sentOf(1086).size(), 1u);
    const Bytes b = sentOf(1086)[0].bytes;
    // The first 8 bytes are skipped. Numbers are little-endian: e9 03 00 00 is 0x03e9 = 1001, the
    // item; 05 00 00 00 is the opening count of 1 plus four taps; the 02 after it matches the
    // entry's tab.
    EXPECT_EQ(Bytes(b.begin() + 8, b.end()), (Bytes{0xe9, 0x03, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x02, 0x03}));
    EXPECT_FALSE(d.getPanel(D::BUY_PANEL)->visible());
}

TEST_F(ShopTest, BalancesFollowEveryChange) {
    D& d = D::getme();
    EXPECT_EQ(d.getLabel(D::GOLD)->text(), "5000");
    Game::mainPlayer().m_dwBindGold = 12;
    Game::mainPlayer().m_dwBindMoney = 34;
    // Setting the player's fields does not touch the labels by itself; this event makes the open
    // dialog read them again.
    hud().dispatchGoldEvent();
    EXPECT_EQ(d.getLabel(D::BIND_GOLD)->text(), "12");
    EXPECT_EQ(d.getLabel(D::BIND_MONEY)->text(), "34");
    // Yuanbao are unsigned 32-bit: the largest balance reads as it is.
    Game::mainPlayer().m_dwMoney = 4294967295u;
    // 4294967295 is 2^32 - 1; passed through a signed 32-bit value it would read "-1".
    Game::mainPlayer().m_dwBindMoney = 4294967295u;
    hud().dispatchGoldEvent();
    EXPECT_EQ(d.getLabel(D::MONEY)->text(), "4294967295");
    EXPECT_EQ(d.getLabel(D::BIND_MONEY)->text(), "4294967295");
}

TEST_F(ShopTest, TopUpLeavesTheShopUnlessTheMapIsShielded) {
    // The map list of "shield" refuses top-up; 3101 (the cross-server map
    // other callers test) is not on it and is no reason to stay.
    useShieldedMaps("1002+1004");
    struct Case {
        int map;
        bool leaves;
    };
    // 1003 lies between the two shielded ids and must still leave, so "1002+1004" is a list of two
    // maps and not a range.
    for (const Case& c : {Case{1004, false}, Case{3101, true}, Case{1002, false}, Case{1003, true}}) {
        SCOPED_TRACE(c.map);
        // The last message outlives a round: without this, the text from 1004 would still be there
        // when 3101 expects none.
        tipmsgStaticClass::m_nLastStr.clear();
        gamemap::getme().setMapIdForTest(c.map);
        D::getme();
        D::onCharge();
        EXPECT_EQ(!D::instance, c.leaves) << "the shop closes only when it leaves for top-up";
        EXPECT_EQ(bool(ChongZhiDialog::instance), c.leaves);
        EXPECT_EQ(tipmsgStaticClass::m_nLastStr, c.leaves ? "" : "本地图禁止使用") << "a shielded map says why";
        if (D::instance) D::instance->Close();
        if (ChongZhiDialog::instance) ChongZhiDialog::instance->Close();
    }
    // A top-up dialog that cannot be built: the alert, and no cover left behind.
    gamemap::getme().setMapIdForTest(1003);
    // Replaces the maker registered in SetUp under the same name. The map set just before is an
    // unshielded one, so onCharge gets as far as building the dialog and meets the exception.
    LuaScript::registerDialog("ChongZhiDialog", []() -> std::shared_ptr<VzDialog> { throw std::runtime_error("no layout"); });
    D::getme();
    D::onCharge();
    EXPECT_FALSE(D::instance) << "the shop has closed";
    ASSERT_TRUE(alertdialogmanager::isOpen());
    EXPECT_EQ(alertdialogmanager::message()->text(), bits::text("system", 213));
    EXPECT_FALSE(hud().bgPanelVisible()) << "no cover without the top-up dialog";
    alertdialogmanager::reset();
    // Puts the working maker back, so the throwing one does not stay registered after this test.
    ChongZhiDialog::registerMaker();
    BdfManager::reset();
}

} // namespace
} // namespace kit
