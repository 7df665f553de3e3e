// The consignment market: its requests as the server reads them, the pages
// it shows of the server's results, the sell page's checks and the guard
// against a request confirmed twice.
#include "MarketFixture.h"
#include "component/VzEdit.h"
#include "component/VzTab.h"
#include "component/VzTabButton.h"
#include "ui/consignSales/ConsignSalesDialog.h"
#include "ui/consignSales/MsgDef/ConsignMessages.h"
#include "ui/consignSales/MsgProc_Consignment.h"
#include "ui/item/itembox.h"
#include "platform/ProgrammaticTextEntry.h"

namespace kit {
namespace {

using D = ConsignSalesDialog;

// Drives the market dialog against a played server: deliver() brings results in, and taps and
// typed text go out as requests 7937, 7938, 7940, 7942 and 7946. A sale, a purchase and a take-off
// wait for a confirmation, so nothing is sent for them until pressOk(). In a result, list kind 0
// is the market and 1 the player's own shelf.
class ConsignTest : public MarketTest {
protected:
    void SetUp() override {
        MarketTest::SetUp();
        MsgProc_Consignment::Init();
        // The HUD's button opens the market through the registry, which needs this maker; the
        // other tests call getme() themselves.
        D::registerMaker();
    }
    void TearDown() override {
        // The dialog is a static instance that would live on into the next test. It is closed
        // before the message handling is reset.
        if (D::instance) D::instance->Close();
        MsgProc_Consignment::reset();
        MarketTest::TearDown();
    }
    // The market as the player sees it: drawn with its pictures, so that a
    // tap through the stage reaches its buttons.
    D& open() {
        D& d = D::getme();
        showWithPictures(d);
        // Opening the market sends a search of its own. Dropping it here lets the tests count from
        // zero.
        sent.clear();
        return d;
    }
    // A tap on the page's tab.
    void select(D& d, int page) {
        auto tabs = d.getTab(D::TAB);
        // ASSERT macros need a function that returns void. A failure leaves only this helper, and
        // the calling test runs on.
        ASSERT_TRUE(tabs && tabs->entry(page)) << page;
        ASSERT_TRUE(stageTap(tabs->entry(page)->button)) << "tab " << page;
    }
    // Taps on the market's buttons and rows, as the player makes them.
    void tapId(D& d, int id) { ASSERT_TRUE(stageTap(d.getButton(id))) << "button " << id; }
    void sell(D& d) { tapId(d, D::SELL); }
    void buyRow(D& d, size_t row) {
        // The tap on the row chooses the listing that the buy button then acts on, so the order
        // matters.
        ASSERT_TRUE(stageTap(d.buyCells()[row])) << "row " << row;
        tapId(d, D::BUY);
    }
    void type(D& d, int id, const std::string& text) {
        auto e = d.getEdit(id);
        e->setText(text);
        // The page follows its entries through this event, so the total and the checks see the new
        // text.
        e->dispatchEventWith(VzEdit::Change);
    }
    // Opens the sell page with the bag as it stands and chooses the first slot.
    D& selling() {
        // The bag has to be filled before this call, because the first slot must hold an item.
        // open() has already dropped the opening search, so later counts hold the sale's requests
        // only.
        D& d = open();
        select(d, 1);
        d.addSalesItem(*d.bagSlots()[0]);
        return d;
    }
    // A missing button counts as off.
    static bool on(const std::shared_ptr<VzButton>& b) { return b && b->touchable(); }
};

TEST_F(ConsignTest, RequestsHaveTheServersSizesAndFields) {
    // getme() and not open(), which would throw away the opening search that is checked next.
    D& d = D::getme();
    showWithPictures(d);
    ASSERT_EQ(sentOf(7937).size(), 1u) << "the opening search";
    const Sent first = sentOf(7937)[0];
    EXPECT_EQ(first.bytes.size(), 137u);
    EXPECT_EQ(first.i16(56), 0) << "the first kind button's kind (\"consign\" 10: 11,0)";
    EXPECT_EQ(first.bytes[60], 1);
    EXPECT_EQ(first.bytes[81], 1);
    EXPECT_EQ(first.u32(61), 1u) << "the last level range (\"consign\" 9: 43,1,999,0,99)";
    EXPECT_EQ(first.u32(65), 999u);
    EXPECT_EQ(first.u32(73), 99u);
    // The name field is the 48 bytes from offset 8 up to the kind at 56.
    for (size_t i = 8; i < 56; ++i) ASSERT_EQ(first.bytes[i], 0) << "no name while no name search runs";

    d.onKindButton(12);
    type(d, D::NAME_EDIT, "屠龙");
    d.onSearch();
    // The steps before may each have sent a search, so the newest one is read.
    const Sent named = sentOf(7937).back();
    EXPECT_EQ(named.i16(56), 2);
    EXPECT_EQ(named.bytes[8], 0xCD) << "the typed name in GB2312 while searching";
    d.onEndSearch();
    EXPECT_EQ(sentOf(7937).back().bytes[8], 0);

    tapId(d, D::NEXT);
    ASSERT_EQ(sentOf(7938).size(), 1u);
    // After the head come a 4-byte page and a byte for the list kind.
    EXPECT_EQ(sentOf(7938)[0].bytes.size(), 13u);

    bagItem(1, ORE, 20);
    select(d, 1);
    d.addSalesItem(*d.bagSlots()[0]);
    type(d, D::PRICE_EDIT, "30");
    // 68 is the button for 24 hours and 69 the one for 48; with neither pressed the sale runs 12.
    d.onDuration(68);
    sell(d);
    pressOk();
    ASSERT_EQ(sentOf(7940).size(), 1u);
    const Sent sale = sentOf(7940)[0];
    EXPECT_EQ(sale.bytes.size(), 290u);
    EXPECT_EQ(sale.bytes[8], 1);
    EXPECT_EQ(sale.bytes[15], 7) << "the item's eight id bytes as the bag holds them";
    EXPECT_EQ(sale.u32(16), 20u);
    EXPECT_EQ(sale.u32(20), 24u * 60) << "the chosen duration's hours in minutes";
    // The price typed for one piece is sent, not the total of 20 * 30 = 600.
    EXPECT_EQ(sale.u32(24), 30u);

    select(d, 0);
    // A result is given as total, page, list kind and listings; a listing as id, item, count,
    // price, commission and seconds left.
    deliver(7939, result(1, 0, 0, {listing(77, ORE, 3, 100, 5, 60)}));
    buyRow(d, 0);
    pressOk();
    ASSERT_EQ(sentOf(7942).size(), 1u);
    EXPECT_EQ(sentOf(7942)[0].bytes.size(), 21u);
    // The purchase names the listing's id, 77, and not the item or the row.
    EXPECT_EQ(sentOf(7942)[0].u32(8), 77u);

    select(d, 2);
    deliver(7939, result(1, 0, 1, {listing(88, ORE, 3, 100, 5, 60)}));
    d.shelfCells()[0]->takeOff();
    pressOk();
    ASSERT_EQ(sentOf(7946).size(), 1u);
    EXPECT_EQ(sentOf(7946)[0].bytes.size(), 13u);
    EXPECT_EQ(sentOf(7946)[0].u32(8), 88u);
    // The last byte is 1 here, the same value that marks the shelf in a page request.
    EXPECT_EQ(sentOf(7946)[0].bytes[12], 1);
}

// The level list as the player uses it: the panel opens the list, a tap on a
// range's text chooses it and searches with it, the chosen one again only
// closes the list.
TEST_F(ConsignTest, ALevelRangeIsChosenWithATapOnItsText) {
    D& d = open();
    ASSERT_TRUE(stageTap(d.getPanel(D::LEVEL_PANEL))) << "the level panel";
    ASSERT_TRUE(d.getPanel(D::LEVEL_LIST)->visible());
    EXPECT_EQ(d.getPanel(D::LEVEL_ARROW)->m_BgName, "consign_up");
    ASSERT_TRUE(stageTap(d.getLabel(41))) << "the range 50-69";
    EXPECT_FALSE(d.getPanel(D::LEVEL_LIST)->visible());
    EXPECT_EQ(d.getPanel(D::LEVEL_ARROW)->m_BgName, "consign_down");
    EXPECT_EQ(d.getLabel(D::LEVEL_LABEL)->text(), d.getLabel(41)->text());
    // Exactly one search: choosing the range sends it, opening the list does not.
    ASSERT_EQ(sentOf(7937).size(), 1u);
    EXPECT_EQ(sentOf(7937)[0].u32(61), 50u) << "\"consign\" 9: 41,50,69,0,0";
    EXPECT_EQ(sentOf(7937)[0].u32(65), 69u);
    ASSERT_TRUE(stageTap(d.getPanel(D::LEVEL_PANEL)));
    ASSERT_TRUE(stageTap(d.getLabel(41))) << "the chosen range again";
    EXPECT_FALSE(d.getPanel(D::LEVEL_LIST)->visible());
    EXPECT_EQ(sentOf(7937).size(), 1u) << "the chosen range sends no search";
}

TEST_F(ConsignTest, PageButtonsFollowTheTotal) {
    D& d = open();
    struct Case {
        int total, page;
        // A page holds five listings, so a total of 5 fits on the first and 6 needs a second. An
        // empty result still shows page 1 with both buttons off. The server counts pages from 0,
        // the label from 1.
        bool prev, next;
    } cases[] = {{5, 0, false, false}, {0, 0, false, false}, {6, 0, false, true}, {6, 1, true, false}};
    for (const Case& c : cases) {
        deliver(7939, result(c.total, c.page, 0, {}));
        EXPECT_EQ(d.buyPage(), c.page + 1);
        EXPECT_EQ(d.getLabel(D::PAGE)->text(), std::to_string(c.page + 1));
        EXPECT_EQ(on(d.getButton(D::PREV)), c.prev) << c.total << " on page " << c.page + 1;
        EXPECT_EQ(on(d.getButton(D::NEXT)), c.next) << c.total << " on page " << c.page + 1;
    }
    // The last case left the market on page 2 of 2.
    EXPECT_FALSE(tapButton(d.getButton(D::NEXT))) << "the last page's next takes no tap";
    tapId(d, D::PREV);
    ASSERT_EQ(sentOf(7938).size(), 1u);
    EXPECT_EQ(sentOf(7938)[0].u32(8), 0u) << "previous of page 2: page 0 counted from 0";
    // Brings page 1 back, so that next asks for the page the server numbers 1.
    deliver(7939, result(6, 0, 0, {}));
    tapId(d, D::NEXT);
    ASSERT_EQ(sentOf(7938).size(), 2u);
    EXPECT_EQ(sentOf(7938)[1].u32(8), 1u) << "next of page 1";
    EXPECT_EQ(sentOf(7938)[1].bytes[12], 0);
}

TEST_F(ConsignTest, RowsShowPriceWithCommissionAndTimeLeft) {
    const ConsignTimeWords words{"d", "h", "m"};
    struct Case {
        uint32_t seconds;
        // Zero units below the largest one are kept, as in "1d0h0m", but leading ones are not
        // written. Seconds are cut off: 90061 is one day, one hour, one minute and a second that
        // is lost, and 59 leaves an empty text.
        const char* text;
    } cases[] = {{3600, "1h0m"}, {86400, "1d0h0m"}, {59, ""}, {90061, "1d1h1m"}, {61, "1m"}};
    for (const Case& c : cases) EXPECT_EQ(consignFormatTime(c.seconds, words), c.text) << c.seconds;

    D& d = open();
    deliver(7939, result(7, 0, 0, {listing(1, ORE, 3, 4000000000u, 400000000u, 3600), listing(2, POTION, 9, 1, 2, 59)}));
    ASSERT_TRUE(d.buyCells()[0]->visible());
    // 4000000000 + 400000000 = 4400000000, past the 4294967295 a 32-bit sum could hold, so the
    // addition has to be done in a wider type.
    EXPECT_EQ(d.buyCells()[0]->priceText(), "4400000000") << "the sum beyond 32 bits";
    EXPECT_EQ(d.buyCells()[0]->timeText(), "1小时0分") << "the words of \"system\" 253 and 254";
    EXPECT_EQ(d.buyCells()[0]->countText(), "3");
    EXPECT_EQ(d.buyCells()[0]->nameText(), "金刚石");
    EXPECT_EQ(d.buyCells()[1]->timeText(), "");
    // The total of 7 only feeds the page buttons; rows are shown for the two listings that came.
    EXPECT_FALSE(d.buyCells()[2]->visible());
    buyRow(d, 0);
    EXPECT_NE(alertdialogmanager::message()->text().find("4400000000"), std::string::npos) << "the confirmation quotes the sum";
}

TEST_F(ConsignTest, SellChecksRefuseInOrder) {
    bagItem(1, ORE, 20);
    D& d = open();
    select(d, 1);
    struct Case {
        const char* price;
        const char* count;
        uint32_t gold;
        int notice; // -1: the confirmation
    };
    sell(d);
    EXPECT_TRUE(tipShows(bits::text("consign", 0))) << "no item chosen";
    d.addSalesItem(*d.bagSlots()[0]);
    // The checks run price (1), count (2), stock (6), then gold (7), and the first to fail gives
    // the notice. 21 of 20 pieces is refused, exactly 20 passes; 999 gold is too little for the
    // fee and exactly 1000 is enough. The last row fails on the stock although its total is huge.
    const Case cases[] = {{"", "5", 5000, 1},      {"0", "5", 5000, 1},     {"10", "0", 5000, 2},
                          {"10", "", 5000, 2},     {"10", "21", 5000, 6},   {"10", "20", 999, 7},
                          {"10", "20", 1000, -1},  {"99999999", "9999", 1000, 6}};
    for (const Case& c : cases) {
        // Clears the dialog and the notice of the case before, which could otherwise satisfy this
        // case's checks.
        alertdialogmanager::reset();
        stagenoticelabel::resetForTest();
        Game::mainPlayer().m_dwGold = c.gold;
        type(d, D::PRICE_EDIT, c.price);
        type(d, D::COUNT_EDIT, c.count);
        sell(d);
        if (c.notice < 0) {
            EXPECT_TRUE(alertdialogmanager::isOpen()) << "equal count and equal fee pass";
            EXPECT_EQ(centreTip(), "");
        } else {
            EXPECT_TRUE(tipShows(bits::text("consign", c.notice))) << c.price << " x " << c.count << " gold " << c.gold;
            EXPECT_FALSE(alertdialogmanager::isOpen());
        }
    }
    // The last case's texts are still in the entries: 99999999 * 9999 = 999899990001.
    EXPECT_EQ(d.totalText(), "999899990001") << "the total is exact beyond 32 bits";
    // One case did open the confirmation, but no one pressed OK, and that alone sends the sale.
    EXPECT_TRUE(sentOf(7940).empty());
}

// The player chooses a bag item with a tap and types the price and the count:
// the total follows every key, in either entry.
TEST_F(ConsignTest, TheTotalFollowsWhatThePlayerTypes) {
    bagItem(1, ORE, 20);
    D& d = open();
    select(d, 1);
    ASSERT_TRUE(stageTap(d.bagSlots()[0])) << "the ore's bag slot";
    ASSERT_TRUE(d.saleSlot()->hasItem());
    // An item without a price is worth nothing yet, so the total starts at 0.
    EXPECT_EQ(d.totalText(), "0");
    // Goes through the native text entry key by key, where type() only sets the text. The field
    // has to gain focus from a real tap before it takes any keys.
    auto typeInto = [&](int id, const std::string& keys) {
        auto e = d.getEdit(id);
        ASSERT_TRUE(stageTap(e)) << "entry " << id;
        // The cast is unchecked: it holds only while the tests run with the programmatic entry as
        // the platform's text input.
        auto& entry = static_cast<platform::ProgrammaticTextEntry&>(e->nativeEntry());
        ASSERT_TRUE(entry.focused()) << "entry " << id;
        while (!entry.text().empty()) entry.backspace();
        entry.type(keys);
        entry.tapOutside();
    };
    typeInto(D::PRICE_EDIT, "15");
    // The count was never typed: choosing the ore filled in its whole stack.
    EXPECT_EQ(d.totalText(), "300") << "15 x the whole stack of 20";
    typeInto(D::COUNT_EDIT, "4");
    EXPECT_EQ(d.totalText(), "60");
}

TEST_F(ConsignTest, TheSaleFollowsTheBag) {
    auto ore = bagItem(1, ORE, 20);
    // The potion lies between two sellable items in the bag, so the slots must close up over it.
    bagItem(2, POTION, 3, 1); // bound: never shown
    auto sword = bagItem(3, SWORD, 1);
    D& d = selling();
    EXPECT_TRUE(d.bagSlots()[0]->hasItem());
    EXPECT_EQ(d.bagSlots()[1]->getStitem().dwBaseID, SWORD) << "the bound potion is skipped";
    EXPECT_FALSE(d.bagSlots()[2]->hasItem());
    type(d, D::PRICE_EDIT, "15");
    d.onDuration(69);
    // The entry is shared with the bag, so this changes the stack in place; the page learns of it
    // from bagItemChange().
    ore->dwCount = 12;
    bag::bagItemChange();
    ASSERT_TRUE(d.saleSlot()->hasItem()) << "still in the bag: the sale stays";
    EXPECT_EQ(d.getEdit(D::PRICE_EDIT)->text(), "15");
    EXPECT_EQ(d.chosenDuration(), 48);
    // The map is keyed by the item's own id, so this removes the very ore that is on sale.
    bag::m_cAllItemMap.remove(HashKey(ore->getItemId()));
    bag::bagItemChange();
    EXPECT_FALSE(d.saleSlot()->hasItem()) << "gone from the bag: the sale is cleared";
    EXPECT_EQ(d.getEdit(D::PRICE_EDIT)->text(), "0");
    // A cleared sale falls back to the starting duration of 12 hours, not the 48 chosen before.
    EXPECT_EQ(d.chosenDuration(), 12);
    // With the ore gone the sword has moved up into the first slot.
    d.addSalesItem(*d.bagSlots()[0]);
    EXPECT_EQ(d.getEdit(D::COUNT_EDIT)->text(), "1");
    EXPECT_FALSE(d.getEdit(D::COUNT_EDIT)->touchable()) << "equipment sells whole";
    (void)sword;
}

TEST_F(ConsignTest, BadResultsChangeNothingOrShowWholeListings) {
    // A result does not build the dialog: only the player opens the market.
    deliver(7939, result(9, 0, 0, {listing(1, ORE, 1, 1, 1, 1)})); // closed: dropped, nothing opens
    EXPECT_FALSE(D::instance);
    D& d = open();
    Bytes cut = result(9, 1, 0, {listing(1, ORE, 1, 1, 1, 1), listing(2, ORE, 1, 1, 1, 1)});
    // Cuts off the end of the second listing, so the count still says two while only one is whole.
    cut.resize(cut.size() - 500);
    deliver(7939, cut, false);
    EXPECT_TRUE(d.buyCells()[0]->visible()) << "the whole listing before the cut";
    EXPECT_FALSE(d.buyCells()[1]->visible());
    // The page number stands before the listings and is used even though they were cut short: 1 on
    // the wire is page 2.
    EXPECT_EQ(d.buyPage(), 2);
    // List kind 2 is neither the market nor the shelf. Had it been taken, the page would now be 5.
    deliver(7939, result(9, 4, 2, {listing(1, ORE, 1, 1, 1, 1)}));
    EXPECT_EQ(d.buyPage(), 2) << "an unknown list kind is dropped";
    // A count of -5 shows no rows, but the rest of the result is still used: page 3 becomes 4.
    deliver(7939, result(9, 3, 0, {}, -5));
    EXPECT_EQ(d.buyPage(), 4);
    EXPECT_FALSE(d.buyCells()[0]->visible());
    // The claimed count is two billion. The rows have to follow the bytes that came, not that
    // number.
    deliver(7939, result(40, 0, 0, {listing(1, ORE, 1, 1, 1, 1)}, 2000000000));
    EXPECT_TRUE(d.buyCells()[0]->visible());
}

TEST_F(ConsignTest, ShelfResultsWaitForTheShelfPage) {
    D& d = open();
    deliver(7939, result(3, 0, 1, {listing(5, ORE, 1, 1, 1, 1)}));
    // Both results are for the shelf while the buy page shows. There is room for one, so the later
    // takes the place of the earlier.
    deliver(7939, result(8, 1, 1, {listing(6, ORE, 1, 1, 1, 1)}));
    EXPECT_TRUE(d.holdsShelfResult());
    select(d, 2);
    EXPECT_FALSE(d.holdsShelfResult());
    EXPECT_EQ(d.shelfPage(), 2) << "the newer held result";
    EXPECT_EQ(d.shelfCells()[0]->indexText(), "6");
    // The held result fills the page at once, but it may be out of date, so the first page is
    // asked for as well.
    ASSERT_EQ(sentOf(7938).size(), 1u) << "the shelf's first page asked for";
    EXPECT_EQ(sentOf(7938)[0].u32(8), 0u);
    EXPECT_EQ(sentOf(7938)[0].bytes[12], 1);
    select(d, 0);
    EXPECT_EQ(sentOf(7937).size(), 1u) << "back on the buy page: a search";
}

TEST_F(ConsignTest, AConfirmedRequestIsSentOncePerListingOrItem) {
    bagItem(1, ORE, 20);
    bagItem(2, POTION, 5);
    D& d = selling();
    type(d, D::PRICE_EDIT, "3");
    // The sale stays on the page after the first OK, so the player can confirm it again. The
    // second confirmation must send nothing, or the same stack would be offered twice.
    for (int i = 0; i < 2; ++i) {
        sell(d);
        pressOk();
    }
    EXPECT_EQ(sentOf(7940).size(), 1u);
    d.addSalesItem(*d.bagSlots()[1]);
    type(d, D::PRICE_EDIT, "3");
    sell(d);
    pressOk();
    EXPECT_EQ(sentOf(7940).size(), 2u) << "another item stays free";
    // The change of the bag is what frees the ore: its pending request no longer blocks a new
    // sale.
    bag::bagItemChange();
    d.addSalesItem(*d.bagSlots()[0]);
    type(d, D::PRICE_EDIT, "3");
    sell(d);
    pressOk();
    EXPECT_EQ(sentOf(7940).size(), 3u) << "after the bag changed the item may be sold again";

    select(d, 0);
    deliver(7939, result(2, 0, 0, {listing(11, ORE, 1, 1, 1, 1), listing(12, ORE, 1, 1, 1, 1)}));
    // Row 0 is confirmed twice and row 1 once. The repeat is dropped by listing id, so the second
    // request is for listing 12.
    for (int row : {0, 0, 1}) {
        buyRow(d, size_t(row));
        pressOk();
    }
    ASSERT_EQ(sentOf(7942).size(), 2u) << "one for each listing";
    EXPECT_EQ(sentOf(7942)[1].u32(8), 12u);

    select(d, 2);
    deliver(7939, result(1, 0, 1, {listing(21, ORE, 1, 1, 1, 1)}));
    // A listing on the shelf is guarded in the same way: two confirmed take-offs, one request.
    for (int i = 0; i < 2; ++i) {
        d.shelfCells()[0]->takeOff();
        pressOk();
    }
    EXPECT_EQ(sentOf(7946).size(), 1u);
}

// The market button sits on the HUD's bottom bar: the player slides the bar
// out with a tap on its centre, then taps the button.
TEST_F(ConsignTest, TheHudButtonOnItsBottomBarOpensTheMarketThroughTheRegistry) {
    control& h = hud();
    showWithPictures(h);
    // The bar first has to finish closing by itself, or the tap on its centre would meet it in
    // motion.
    runFor(600); // the HUD's first collapse of the bar
    ASSERT_TRUE(stageTap(h.panel(88))) << "the bottom bar's centre";
    runFor(600);
    ASSERT_TRUE(h.bottomBarOpen());
    ASSERT_TRUE(stageTap(h.getButton(434))) << "the market button";
    EXPECT_FALSE(D::instance) << "without the unlock key \"35\" the market stays closed";
    EXPECT_TRUE(tipShows(bits::text("system", 255)));
    // The button looks for its key in this list when it is tapped, so the same HUD opens the
    // market without being rebuilt.
    h.openBtnindexLst = {"35"};
    runFor(400);
    ASSERT_TRUE(stageTap(h.getButton(434))) << "the market button";
    EXPECT_TRUE(D::instance) << "unlocked, the market opens";
}

} // namespace
} // namespace kit
