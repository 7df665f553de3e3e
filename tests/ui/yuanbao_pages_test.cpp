// The treasure lottery and its exchange, the VIP dialog, the top-up gifts
// and the membership page: what they ask the server's scripts, how they show
// the answers and the data kept while they are closed.
#include <set>

#include "MarketFixture.h"
#include "component/VzButton.h"
#include "component/VzCheckBox.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzProgressBar.h"
#include "component/VzTab.h"
#include "../component/LogCapture.h"
#include "platform/Browser.h"
#include "platform/WebView.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/tipmsg/tipmsgStaticClass.h"
#include "ui/VVvip/vvVipDialog.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/topup/TopUpGiftDialogs.h"
#include "ui/treasure/treasure2dialog.h"
#include "ui/treasure/treasureData.h"
#include "ui/treasure/treasuredialog.h"
#include "ui/vip/vipDialog.h"

namespace kit {
namespace {

// Holds the makers, server call handlers and static data that the treasure, top-up, VIP and
// membership tests share. Much of that data lives in static members and outlasts its dialog, so
// each test must leave it empty.
class YuanbaoPagesTest : public MarketTest {
protected:
    void SetUp() override {
        MarketTest::SetUp();
        // showDialog finds a dialog by its registered name, so the makers and the handlers of the
        // server's codes must be in place before a test opens one or sends it a payload.
        treasuredialog::registerMaker();
        treasure2dialog::registerMaker();
        vipDialog::registerMaker();
        FirstTopUpDialog::registerMaker();
        DailyTopUpDialog::registerMaker();
        vvVipDialog::registerMaker();
        treasureData::registerCalls();
        registerTopUpGiftCalls();
    }
    void TearDown() override {
        // The dialogs close first, while the data they show still exists; the base fixture goes
        // last because the steps before it still use the HUD.
        for (const char* n : {"treasuredialog", "treasure2dialog", "vipDialog", "FirstTopUpDialog", "DailyTopUpDialog",
                              "vvVipDialog"})
            hud::closeDialog(n);
        treasureData::getme().disposedata();
        // These are static members: without the clearing, a gift list or config stored by one test
        // would show up in the next.
        FirstTopUpDialog::m_aItemsData.clear();
        DailyTopUpDialog::m_sAwardsData.clear();
        DailyTopUpDialog::states.clear();
        vvVipDialog::config = {};
        // The makers and openers are lambdas of a single test, and one of them holds a reference
        // to a local of its test, so neither may stay installed after it.
        platform::setWebViewMaker(nullptr);
        platform::setBrowserOpener(nullptr);
        hud::resetCalls();
        MarketTest::TearDown();
    }
    // Shown as the script channel shows it (a payload reaches only a shown dialog).
    template <class T> T& shown() {
        // The reference points at the object the static instance holds. It is good only until that
        // dialog closes, which some payloads and buttons cause.
        EXPECT_TRUE(hud::showDialog(T::NAME));
        return *T::instance;
    }
    // The text is a row of fields joined by '+', and the first is the dialog's own code for the
    // kind of answer: "1+2" is code 1 with the value 2.
    void payload(const std::string& dialog, const std::string& text) { LuaScript::script("opendialog`" + dialog + "`" + text); }
    // Builds the fields of a code 7 answer: the code, the points (0 here), then n entries with the
    // counts 1 to n. warehouse(3) gives five fields, of which setLst keeps the last three as the
    // warehouse.
    static std::vector<std::string> warehouse(int n) {
        std::vector<std::string> f{"7", "0"};
        for (int i = 0; i < n; ++i) f.push_back(std::to_string(ORE) + "=" + std::to_string(i + 1));
        return f;
    }
};

// ---------------------------------------------------------------- lottery

TEST_F(YuanbaoPagesTest, TheWarehouseGridFillsToWholeRows) {
    // Rows hold eleven cells and six rows are the least: 0 entries give 66. A full grid gets one
    // more row, so 66 entries give 77. 275 entries fill 25 rows and would go on to 286, but 280 is
    // the limit for padding; beyond it the cells equal the entries, as with 300.
    struct Case {
        int entries, cells;
    } cases[] = {{0, 66}, {66, 77}, {70, 77}, {275, 280}, {280, 280}, {300, 300}};
    for (const Case& c : cases) EXPECT_EQ(treasuredialog::gridCells(c.entries), c.cells) << c.entries;

    treasureData::getme().setLst(warehouse(70));
    treasuredialog& d = shown<treasuredialog>();
    // Index 1 is the warehouse page. Its grid holds 70 filled slots and 7 empty cells, which makes
    // the 77 of the table above.
    d.getTab(treasuredialog::TAB)->setSelectIndex(1);
    EXPECT_EQ(d.slots().size(), 70u);
    EXPECT_EQ(d.slots().size() + d.emptyCells().size(), 77u);
    // The addresses serve only to recognise the slots again and are not dereferenced. After the
    // list shrinks to three entries, all three slots must be among the 70 made before, and 66 - 3
    // = 63 cells are empty.
    std::set<itembox*> made;
    for (const auto& s : d.slots()) made.insert(s.get());
    treasureData::getme().setLst(warehouse(3));
    d.showmytreasure();
    for (const auto& s : d.slots()) EXPECT_TRUE(made.count(s.get())) << "slots come back from the pool";
    EXPECT_EQ(d.emptyCells().size(), 63u);
}

// A whole row of the warehouse grid (eleven columns 93 apart) lies inside
// its sheet, and the sheet inside the dialog: no column is cut off.
TEST_F(YuanbaoPagesTest, TheWarehouseGridsRowsFitItsSheetWhole) {
    treasureData::getme().setLst(warehouse(12));
    treasuredialog& d = shown<treasuredialog>();
    showWithPictures(d);
    // Here the page is reached by a tap on component 114, not by setSelectIndex, so the way a
    // player gets there is covered too.
    auto tabBtn = d.getComponent(114);
    ASSERT_TRUE(tapButton(tabBtn)) << "the warehouse page's tab";
    frame();
    auto sheet = d.getComponent(treasuredialog::SHEET);
    ASSERT_TRUE(sheet && sheet->stage() && sheet->visible());
    // Slots, sheet and dialog have different parents, so their corners are compared in global
    // coordinates, which include every offset and scale between them.
    const platform::Point s0 = sheet->localToGlobal({0, 0}), s1 = sheet->localToGlobal({sheet->width(), sheet->height()});
    const platform::Point d0 = d.localToGlobal({0, 0}), d1 = d.localToGlobal({d.width(), d.height()});
    EXPECT_TRUE(s0.x >= d0.x && s1.x <= d1.x && s0.y >= d0.y && s1.y <= d1.y) << "the sheet inside the dialog";
    ASSERT_EQ(d.slots().size(), 12u);
    // Twelve entries fill one row of eleven and start a second. Indexes 0 to 10 are the first row,
    // and its last slot begins 10 * 93 = 930 to the right of the first.
    for (size_t i = 0; i < 11; ++i) {
        // The slot's own box (its glow may reach past it).
        const auto& slot = *d.slots()[i];
        const platform::Point b0 = slot.localToGlobal({0, 0}), b1 = slot.localToGlobal({slot.width(), slot.height()});
        // One unit of slack on each side allows for rounding in the conversion to global
        // coordinates.
        EXPECT_GE(b0.x, s0.x - 1) << "column " << i;
        EXPECT_LE(b1.x, s1.x + 1) << "column " << i << " runs past the sheet's right edge";
        EXPECT_LE(b1.y, s1.y + 1) << "the first row shows whole";
    }
    // A filled cell keeps its slot frame, a picture of the lottery's own
    // atlas: items floated on black when the slot looked for it in its own.
    for (const auto& slot : d.slots()) {
        EXPECT_EQ(slot->bgName(), "treasure__tex_h_1");
        ASSERT_TRUE(slot->backgroundImage());
        EXPECT_TRUE(slot->backgroundImage()->texture()) << "the frame picture is drawn";
        EXPECT_GT(slot->backgroundImage()->width(), 0);
    }
}

TEST_F(YuanbaoPagesTest, AClaimRemovesEachNamedPositionOnceAndOnlyInside) {
    treasureData::getme().setLst({"7", "12", "1=1", "2=1", "3=1", "4=1", "5=1", "6=1"});
    // The first field is the code, the rest are positions counted from 1 in the list as it was
    // before the claim. Positions 2 and 5 take out "2=1" and "5=1"; if 2 were applied first and 5
    // to the shortened list, "6=1" would go instead. The repeated 5, the 9 past the end, the -1
    // and the "x" change nothing.
    treasureData::getme().Delitem({"5", "2", "5", "5", "9", "-1", "x"});
    EXPECT_EQ(treasureData::getme().getLst(), (std::vector<std::string>{"1=1", "3=1", "4=1", "6=1"}));

    treasureData::getme().setLst({"7", "12", "1=1", "2=1", "3=1", "4=1", "5=1", "6=1"});
    treasuredialog& d = shown<treasuredialog>();
    d.getTab(treasuredialog::TAB)->setSelectIndex(1);
    d.toggle(2);
    d.toggle(5);
    // With false the selected positions are sent after a 1, joined by '+'; with true the call
    // carries 0,0 and no positions. Both name treasuredialog`5 as the place for the answer, which
    // is why the payload below begins with 5.
    d.onClaim(false);
    EXPECT_EQ(callCount("cangbaoge_lingqu(1,2+5,treasuredialog`5)"), 1u) << "in the order selected";
    d.onClaim(true);
    EXPECT_EQ(callCount("cangbaoge_lingqu(0,0,treasuredialog`5)"), 1u);
    // One answer must do four things: shorten the stored list from 6 to 4, drop the selection,
    // whose positions no longer fit, rebuild the slots and show the notice.
    payload("treasuredialog", "5+2+5+5+9");
    EXPECT_EQ(treasureData::getme().getLst().size(), 4u);
    EXPECT_TRUE(d.cur_selectlst.empty());
    EXPECT_EQ(d.slots().size(), 4u);
    EXPECT_TRUE(tipShows(bits::text("system", 204)));
}

TEST_F(YuanbaoPagesTest, DrawsKeepTheirGapOnTheManualClock) {
    treasuredialog& d = shown<treasuredialog>();
    // The first draw goes out at 0 ms. The second, at 1000 ms, falls inside the gap and is dropped
    // without a call, so the count stays at 1.
    d.onDraw(10);
    clock->advance(1000);
    d.onDraw(10);
    EXPECT_EQ(callCount("cangbaoge_choujiang(10,treasuredialog`4)"), 1u);
    // The answer comes before the gap ends: the gap still holds.
    payload("treasuredialog", "4+0");
    // 1000 + 1199 = 2199 ms after the first draw is still too early; one more millisecond reaches
    // 2200 and the draw goes out. The gap runs from the last draw sent: counted from the dropped
    // one at 1000 ms, it would still hold here.
    clock->advance(1199);
    d.onDraw(10);
    EXPECT_EQ(callCount("cangbaoge_choujiang(10,treasuredialog`4)"), 1u);
    clock->advance(1);
    d.onDraw(10);
    EXPECT_EQ(callCount("cangbaoge_choujiang(10,treasuredialog`4)"), 2u) << "2200 ms after the first";

    // The 5000 ms take the gap out of play, so only the missing confirmation can hold this draw
    // back. The alert's first button then sets m_check.
    d.m_check = false;
    clock->advance(5000);
    d.onDraw(1);
    EXPECT_EQ(callCount("cangbaoge_choujiang(1,treasuredialog`4)"), 0u) << "unconfirmed: the alert only";
    ASSERT_TRUE(alertdialogmanager::isOpen());
    alertdialogmanager::firstButton()->dispatchEventWith(VzEvent::Triggered, false);
    EXPECT_TRUE(d.m_check);

    // The answer's fields are code 4, the new points 77 and one prize. The prize joins the 25
    // stored entries to make 26, while the log shows no more than LOG_MAX rows of them.
    treasureData::getme().setLst(warehouse(25));
    payload("treasuredialog", "4+77+" + std::to_string(POTION) + "=2");
    EXPECT_EQ(treasureData::myjf, 77);
    EXPECT_EQ(d.getLabel(treasuredialog::POINTS)->text(), "77");
    EXPECT_EQ(treasureData::getme().getLst().size(), 26u);
    EXPECT_EQ(d.logRows(), treasuredialog::LOG_MAX) << "the newest 19";
    EXPECT_TRUE(d.animationPlaying());
}

// The lottery's and the gifts' top-up buttons close their dialog and open the
// top-up dialog. A map that refuses top-up says so with its own notice; a
// top-up dialog that cannot be built gives the alert "system" 213; neither
// leaves the cover over the HUD.
TEST_F(YuanbaoPagesTest, TopUpButtonsLeaveNoCoverWithoutTheTopUpDialog) {
    useLayout("ui_chong");
    ChongZhiDialog::registerMaker();
    // Only 1004 is on the shielded list. Map 3101 is not on it and is still refused, with a notice
    // of its own, so the two refusals are told apart by their text.
    useShieldedMaps("1004");
    struct Case {
        int map;
        bool builds;
        bool opens;
        const char* notice;
    };
    // On 1003 the dialog opens, or fails to build in the last case. On 1004 and 3101 it could be
    // built but the map refuses it, so no alert may appear there.
    const Case cases[] = {{1003, true, true, ""},
                          {1004, true, false, "本地图禁止使用"},
                          {3101, true, false, "跨服地图无法充值！"},
                          {1003, false, false, ""}};
    for (const char* from : {treasuredialog::NAME, FirstTopUpDialog::NAME}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(from) + " on map " + std::to_string(c.map) + (c.builds ? "" : ", not built"));
            gamemap::getme().setMapIdForTest(c.map);
            // The maker is registered anew in each round, because the last case of the first pass
            // leaves the throwing one behind for the second.
            if (c.builds) ChongZhiDialog::registerMaker();
            else LuaScript::registerDialog("ChongZhiDialog", []() -> std::shared_ptr<VzDialog> { throw std::runtime_error("no layout"); });
            std::shared_ptr<VzButton> button;
            if (from == std::string(treasuredialog::NAME)) {
                treasuredialog& lottery = shown<treasuredialog>();
                showWithPictures(lottery);
                button = lottery.getButton(treasuredialog::CHARGE);
            } else {
                FirstTopUpDialog& gift = shown<FirstTopUpDialog>();
                showWithPictures(gift);
                // Button 9 of the gift dialog is shown by a code 1 answer with the value 2, so the
                // payload must come before the tap.
                payload(FirstTopUpDialog::NAME, "1+2");
                button = gift.getButton(9);
            }
            ASSERT_TRUE(stageTap(button));
            // The dialog that held the button must be gone in all four cases, also when the map
            // refuses or the build fails.
            EXPECT_FALSE(treasuredialog::instance);
            EXPECT_FALSE(FirstTopUpDialog::instance);
            EXPECT_EQ(bool(ChongZhiDialog::instance), c.opens);
            EXPECT_EQ(hud().bgPanelVisible(), c.opens) << "the cover stands only under the top-up dialog";
            EXPECT_EQ(alertdialogmanager::isOpen(), !c.builds) << "only a failure to build alerts";
            if (!c.builds) EXPECT_EQ(alertdialogmanager::message()->text(), "打开失败");
            if (*c.notice) EXPECT_TRUE(tipShows(c.notice));
            // Each round starts without the top-up dialog, the alert or the last notice of the
            // round before; otherwise an old one could satisfy the checks.
            if (ChongZhiDialog::instance) hud().ClosethisDialog(ChongZhiDialog::instance.get());
            alertdialogmanager::reset();
            tipmsgStaticClass::m_nLastStr.clear();
        }
    }
    // The last round registered the throwing maker. TearDown does not deal with ChongZhiDialog, so
    // the working maker is put back and its state reset here.
    ChongZhiDialog::registerMaker();
    ChongZhiDialog::reset();
}

TEST_F(YuanbaoPagesTest, RecordsKeepElevenAndEscapeNames) {
    for (int i = 0; i < 11; ++i) code("8+p" + std::to_string(i) + "+" + std::to_string(ORE) + "+1");
    EXPECT_EQ(treasureData::infolst.size(), 11u);
    // The twelfth record pushes the oldest out and stands at the front. The stored text keeps its
    // zone prefix; the 7 counts bytes, since '[', '1', '2' and ']' take one each and the Chinese
    // character three in UTF-8.
    code("8+[12区]<b>x</b>+" + std::to_string(ORE) + "+1");
    EXPECT_EQ(treasureData::infolst.size(), 11u) << "eleven stored keep eleven";
    EXPECT_EQ(treasureData::infolst.front().substr(0, 7), "[12区]");
    // Code 16 carries exchange records and fills infolst2, apart from the lottery records of code
    // 8 in infolst.
    code("16+q+" + std::to_string(ORE) + "+1");
    EXPECT_EQ(treasureData::infolst2.size(), 1u);

    // Each bracketed zone is cut out wherever it stands, with or without a number. What is left is
    // escaped because a player's name could otherwise bring its own markup into the row.
    EXPECT_EQ(treasureRecordName("[12区]小明"), "小明");
    EXPECT_EQ(treasureRecordName("a[区]b[3区]c"), "abc");
    EXPECT_EQ(treasureRecordName("<font color='red'>&"), "&lt;font color=&#39;red&#39;&gt;&amp;");

    treasuredialog& d = shown<treasuredialog>();
    EXPECT_EQ(d.recordRows(), 11);
    code("8+late+" + std::to_string(ORE) + "+1");
    EXPECT_EQ(d.recordRows(), 11) << "a refresh within 5000 ms is dropped";
}

// An exchange record row: a space before its word, and a record of count 0
// still shows who took which item (the count is not shown).
TEST_F(YuanbaoPagesTest, ExchangeRecordRowsShowEveryRecordWithTheirLeadingSpace) {
    // The record arrives before the dialog exists, so the row must be built from the stored list
    // when the dialog opens.
    code("16+q+" + std::to_string(ORE) + "+0");
    treasure2dialog& d = shown<treasure2dialog>();
    auto list = d.getListBox(treasure2dialog::RECORDS);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->comCount(), 1);
    auto row = std::dynamic_pointer_cast<VzComponent>(list->getAllChild().at(0));
    ASSERT_TRUE(row);
    // In the row, label 46 holds the word, 47 the name and 45 the item. The space is part of the
    // expected text, so trimming it would fail here.
    EXPECT_EQ(bits::find<VzLabel>(*row, 46)->text(), " " + bits::text("system", 234) + "：");
    EXPECT_EQ(bits::find<VzLabel>(*row, 47)->text(), "q");
    EXPECT_FALSE(bits::find<VzLabel>(*row, 45)->text().empty());
}

TEST_F(YuanbaoPagesTest, TheWarehouseCodeFeedsTheOpenLog) {
    treasuredialog& d = shown<treasuredialog>();
    // Code 7 comes by the general code channel, not as a payload to the dialog: 15 is the points,
    // and each of the two entries becomes one row of the log that is already open.
    code("7+15+" + std::to_string(ORE) + "=1+" + std::to_string(POTION) + "=3");
    EXPECT_EQ(treasureData::myjf, 15);
    EXPECT_EQ(d.logRows(), 2);
}

// ---------------------------------------------------------------- exchange

TEST_F(YuanbaoPagesTest, ExchangeEntriesGoToTheirTabsAndShowWhatThePlayerCanPay) {
    treasureData::ExchangeEntry e;
    // An entry is id&goods&costs, and the id's first digit picks the tab: 305 goes to tab 3. Costs
    // are joined by '-', where item 0 stands for points, so "20017=1-0=9" sets needid 20017 and jf
    // 9. A cost in points alone leaves needid 0, and a bad id or unknown tab returns 0.
    EXPECT_EQ(treasure2dialog::parseEntry("305&" + std::to_string(ORE) + "=1&0=50", e), 3);
    EXPECT_EQ(e.jf, 50);
    EXPECT_EQ(e.needid, 0);
    EXPECT_EQ(treasure2dialog::parseEntry("512&1=1&20017=1-0=9", e), 5);
    EXPECT_EQ(e.needid, 20017);
    EXPECT_EQ(e.jf, 9);
    EXPECT_EQ(treasure2dialog::parseEntry("612&1=1&0=9", e), 0) << "no tab 6";
    EXPECT_EQ(treasure2dialog::parseEntry("5x&1=1", e), 0);

    Game::mainPlayer().m_nJob = 1;
    Game::mainPlayer().m_nSex = 0;
    // One POTION in the bag is what separates entry 503, which can be paid, from 504, which asks
    // for a SWORD.
    bagItem(1, POTION, 1);
    treasure2dialog& d = shown<treasure2dialog>();
    EXPECT_EQ(callCount("cbg_jifen(0,0,treasure2dialog`3)"), 1u);
    const std::string ore = std::to_string(ORE);
    // The answer is code 3, the player's 50 points and five entries for tab 5. 501 costs exactly
    // 50 and can be had, 505 costs 51 and cannot. 502 also names 20017, yet shows no cost item and
    // stays exchangeable.
    payload("treasure2dialog", "3+50+501&" + ore + "=1&0=50+502&" + ore + "=1&20017=1-0=50+503&" + ore + "=1&" +
                                   std::to_string(POTION) + "=1-0=50+504&" + ore + "=1&" + std::to_string(SWORD) +
                                   "=1-0=50+505&" + ore + "=1&0=51");
    d.showtreasureItemLst(5);
    const auto rows = d.rows();
    ASSERT_EQ(rows.size(), 5u);
    struct Want {
        bool exchangeable;
        int costItem;
    } want[] = {{true, 0}, {true, 0}, {true, POTION}, {false, SWORD}, {false, 0}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->exchangeable(), want[i].exchangeable) << "entry " << 501 + i;
        EXPECT_EQ(rows[i]->costItem(), want[i].costItem) << "entry " << 501 + i;
    }
    // The exchange sends the entry's id with a count of 1, then asks for the catalogue again,
    // which makes the second cbg_jifen(0,0) call.
    rows[0]->onExchange();
    EXPECT_EQ(callCount("cbg_jifen(501,1,treasure2dialog`4,control`16)"), 1u);
    EXPECT_EQ(callCount("cbg_jifen(0,0,treasure2dialog`3)"), 2u);
    // Of the second answer only the points are taken: entry 511 does not replace the five rows,
    // but with 0 points the first row, at 50, can no longer be paid.
    payload("treasure2dialog", "3+0+511&" + ore + "=1&0=1");
    d.showtreasureItemLst(5);
    EXPECT_EQ(d.rows().size(), 5u) << "a later catalogue keeps the first";
    EXPECT_FALSE(d.rows()[0]->exchangeable()) << "but the points are new";
}

// ---------------------------------------------------------------- VIP

TEST_F(YuanbaoPagesTest, TheVipStatusShowsBarTableAndClaims) {
    vipDialog& d = shown<vipDialog>();
    // Going to the other tab and back before any status has arrived must not keep the payload
    // below from filling the page.
    d.getTab(vipDialog::TAB)->setSelectIndex(1);
    d.getTab(vipDialog::TAB)->setSelectIndex(0);
    // The fields are code 1, VIP level 5, 350 of 1000, then the claim states of levels 1, 2 and 3.
    // The amount still needed is 1000 - 350 = 650.
    payload("vipDialog", "1+5+350+1000+0+1+2");
    auto bar = d.getProgressbar(vipDialog::BAR);
    EXPECT_EQ(d.getLabel(vipDialog::BAR_TEXT)->text(), "350/1000");
    EXPECT_NE(d.getLabel(vipDialog::NEED)->text().find("650"), std::string::npos);
    ASSERT_EQ(d.columns().size(), 4u);
    // Columns 1 to 3 start at the current level, so they show 5, 6 and 7, and only the first is
    // marked as the player's own.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(d.columns()[size_t(i)]->m_nLevel, 4 + i);
    EXPECT_TRUE(d.columns()[1]->marked());
    EXPECT_FALSE(d.columns()[2]->marked());
    EXPECT_EQ(d.m_nShowVipLevel, 5);
    EXPECT_EQ(bar->maxValue(), 1000);
    EXPECT_EQ(bar->value(), 350);

    struct Case {
        int level;
        bool tappable;
        int caption;
    } cases[] = {{1, true, 9}, {2, false, 9}, {3, false, 1}};
    // The states 0, 1 and 2 follow the levels: 0 at level 1 can be claimed, 1 at level 2 has the
    // same caption but takes no touch, and 2 at level 3 has another caption and takes none either.
    for (const Case& c : cases) {
        d.browse(c.level);
        auto b = d.getButton(vipDialog::CLAIM);
        EXPECT_EQ(b->touchable(), c.tappable) << c.level;
        EXPECT_EQ(b->text(), bits::text("btnText", c.caption)) << c.level;
    }
    // The status gave no state for level 4, so the button keeps what level 3 left on it. The check
    // depends on level 3 being browsed just before.
    d.browse(4);
    EXPECT_EQ(d.getButton(vipDialog::CLAIM)->text(), bits::text("btnText", 1)) << "no state: the look stays";

    d.browse(5);
    auto link = d.getLabel(vipDialog::DOUBLE_EXP);
    ASSERT_TRUE(link->visible());
    touchOn(link, platform::TouchPhase::Began, 1000, 600);
    touchOn(link, platform::TouchPhase::Ended, 1000, 600);
    EXPECT_EQ(callCount("vip_shuangbeilingqu()"), 1u);
    d.browse(1);
    EXPECT_FALSE(link->visible()) << "only at the current level";
    // The claim is for the browsed level 1, not the current level 5. Its answer, code 2, makes the
    // dialog ask for the status again, and that status arrives as code 1.
    d.onClaim();
    EXPECT_EQ(callCount("vip_dengjijianglilingqu(vipDialog`2,1)"), 1u);
    payload("vipDialog", "2");
    EXPECT_EQ(callCount("vip_dengjijianglilingqu(vipDialog`1,0)"), 1u);
    payload("vipDialog", "1+5+350+1000+2+1+2");
    EXPECT_EQ(d.m_nShowVipLevel, 1) << "the browser stays on the claimed level";
}

TEST_F(YuanbaoPagesTest, TheVipBrowserReachesOneAboveTheCurrentLevel) {
    vipDialog& d = shown<vipDialog>();
    EXPECT_FALSE(d.getButton(vipDialog::PREV)->touchable()) << "level 0 browses level 1";
    EXPECT_TRUE(d.getButton(vipDialog::NEXT)->touchable());
    payload("vipDialog", "1+0+0+100");
    // At VIP 0 the browser starts at level 1, so one step reaches level 2 and the next button must
    // then go dead.
    d.onNext();
    EXPECT_FALSE(d.getButton(vipDialog::NEXT)->touchable()) << "level 2 at VIP 0";
    payload("vipDialog", "1+12+0+0");
    EXPECT_FALSE(d.getPanel(vipDialog::NEXT_GROUP)->visible());
    EXPECT_EQ(d.m_nShowVipLevel, 12);
    // The top level may need nothing more: the bar shows 0 of 0, an empty bar.
    EXPECT_EQ(d.getProgressbar(vipDialog::BAR)->maxValue(), 0);
    // With a maximum of 0 the share of the bar cannot be worked out by division; the width must
    // come out as 0.
    EXPECT_EQ(d.getProgressbar(vipDialog::BAR)->getPositionWidth(), 0);
    EXPECT_EQ(d.getLabel(vipDialog::BAR_TEXT)->text(), "0/0");
}

// ---------------------------------------------------------------- gifts

TEST_F(YuanbaoPagesTest, DailyTiersShowTheClaimableOrTheMissingYuanbao) {
    DailyTopUpDialog& d = shown<DailyTopUpDialog>();
    EXPECT_EQ(callCount("meirichongzhi_sys(DailyTopUpDialog`1,0)"), 1u);
    // After the code come 50 yuanbao made and five tier states, then one prize list per tier. In
    // this answer tier 1 is 1 (claimed) and tier 2 is 0 (claimable), so the dialog shows tier 2
    // with its two prizes and the claim sends tier 2.
    payload("DailyTopUpDialog", "1+50+1+0+2+2+2+1-40001=1=1+2-40002=1=1-40001=3=0");
    EXPECT_TRUE(d.getButton(17)->visible());
    EXPECT_FALSE(d.getButton(16)->visible());
    EXPECT_EQ(d.slotCount(), 2);
    d.onClaim();
    EXPECT_EQ(callCount("meirichongzhi_sys(DailyTopUpDialog`2,2)"), 1u);
    EXPECT_TRUE(DailyTopUpDialog::hasAward());

    // Now tiers 1 and 2 are claimed and tier 3 is 2, not yet reached. The dialog moves to tier 3,
    // offers button 16 instead of the claim and names the missing 1000 - 300 = 700.
    payload("DailyTopUpDialog", "1+300+1+1+2+2+2+3-40001=1=1");
    EXPECT_EQ(d.m_nIndex, 3);
    EXPECT_TRUE(d.getButton(16)->visible());
    EXPECT_EQ(d.getButton(17)->getRecordID(), 285);
    EXPECT_NE(d.getLabel(20)->text().find(">700元宝<"), std::string::npos) << "1000 needed, 300 made";
    EXPECT_EQ(d.slotCount(), 1);
    // Five fields cannot hold all the states, so the answer must not touch the one prize list
    // stored before it.
    payload("DailyTopUpDialog", "1+300+1+1+1");
    EXPECT_EQ(DailyTopUpDialog::m_sAwardsData.size(), 1u) << "too few fields keep the lists";
    // With all five tiers claimed there is nothing left to claim or top up for, so both buttons
    // go.
    payload("DailyTopUpDialog", "1+300+1+1+1+1+1+5-40001=1=1");
    EXPECT_FALSE(d.getButton(16)->visible());
    EXPECT_FALSE(d.getButton(17)->visible());
}

TEST_F(YuanbaoPagesTest, TheFirstTopUpGiftClosesOnceClaimed) {
    // Prizes are joined by '-' and their values by '='. The second has only two values: it is
    // stored but gets no slot, and the third keeps its place, index 2, at x = 2 * 90 = 180. A
    // fourth value, 5 here, becomes btStrengCount.
    code("25+0+10001=1=1-10002=2-10003=2=0=5");
    EXPECT_EQ(FirstTopUpDialog::m_aItemsData.size(), 3u);
    FirstTopUpDialog& d = shown<FirstTopUpDialog>();
    ASSERT_EQ(d.slotCount(), 2) << "the entry of two values leaves its place empty";
    EXPECT_EQ(d.slots()[1]->x(), 2.f * 90);
    EXPECT_EQ(d.slots()[1]->getStitem().btStrengCount, 5);
    payload("FirstTopUpDialog", "1+2");
    EXPECT_TRUE(d.getButton(9)->visible());
    EXPECT_FALSE(d.getButton(10)->visible());
    // A code 2 answer is the result of a claim. A value like 3 gives a notice and leaves the
    // dialog open; 99 closes it, empties the stored prizes and asks for the gift's state once
    // more. After that d must not be used.
    payload("FirstTopUpDialog", "2+3");
    EXPECT_TRUE(tipShows(bits::text("system", 201)));
    payload("FirstTopUpDialog", "2+99");
    EXPECT_FALSE(FirstTopUpDialog::instance);
    EXPECT_TRUE(FirstTopUpDialog::m_aItemsData.empty());
    EXPECT_EQ(callCount("shouchong_sys(control`25,0)"), 1u);
}

// ---------------------------------------------------------------- membership

TEST_F(YuanbaoPagesTest, TheMembershipAddressIsSignedAndEncoded) {
    // The number after '_' goes in front and the first number is padded to eight digits: 45 and
    // 00000123. Without a '_' only the padded number remains, and a number longer than eight
    // digits is not cut.
    EXPECT_EQ(vvVipDialog::roleIdOf("123_45"), "4500000123");
    EXPECT_EQ(vvVipDialog::roleIdOf("7"), "00000007");
    EXPECT_EQ(vvVipDialog::roleIdOf("123456789_1"), "1123456789");
    // The parameters keep the order given and the signature comes last. The expected value is
    // fixed, so a change in what is signed or how it is joined fails here. The key "k" goes into
    // the signature but not into the address.
    const std::string a = vvVipDialog::signedAddress(
        "https://vip.example/m/game/embed",
        {{"appid", "1"}, {"openid", "2"}, {"openkey", "3"}, {"partition", "4"}, {"roleid", "4500000123"}}, "k");
    EXPECT_EQ(a, "https://vip.example/m/game/embed?appid=1&openid=2&openkey=3&partition=4&roleid=4500000123&"
                 "signature=66b44e4457dab29842ed0a79be69bf8e");
    // An unencoded '&' or '=' would split the value into further parameters. A space must become
    // %20, not '+'.
    const std::string odd = vvVipDialog::signedAddress("https://h/p", {{"openkey", "a&b=c d"}}, "k");
    EXPECT_NE(odd.find("openkey=a%26b%3Dc%20d&"), std::string::npos);
    EXPECT_EQ(odd.find("appkey"), std::string::npos);
}

TEST_F(YuanbaoPagesTest, WithoutAnEmbeddedViewTheSystemBrowserOpensTheSignedAddress) {
    vvVipDialog::config = {"https://vip.example/m/game/embed", "1", "k", "2", "secret-token-77", {}};
    Brov_Main::nSvrZoneid = "4";
    std::vector<std::string> opened;
    // No web view maker is installed in this test, so the dialog turns to this opener. It holds a
    // reference to a local, and returning true reports the page as opened.
    platform::setBrowserOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    LogCapture log;
    vvVipDialog& d = shown<vvVipDialog>();
    ASSERT_FALSE(d.address().empty());
    EXPECT_NE(d.address().find("openkey=secret-token-77"), std::string::npos);
    EXPECT_EQ(opened, std::vector<std::string>{d.address()}) << "the desktop has no embedded browser";
    EXPECT_TRUE(d.openedInBrowser());
    EXPECT_FALSE(d.webView());
    // The dialog must close before it is shown again, because a new one is what asks for the page
    // a second time.
    d.onClose();

    // Headless, nothing opens and the line names the page without its query.
    platform::setBrowserOpener(nullptr);
    shown<vvVipDialog>();
    EXPECT_TRUE(log.has("vip.example/m/game/embed"));
    // The capture began before the first dialog, so this covers the lines of both openings, with a
    // browser and without.
    for (const auto& line : log.lines) EXPECT_EQ(line.find("secret-token-77"), std::string::npos) << line;
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(YuanbaoPagesTest, TheMembershipPageReloadsAfterEveryError) {
    vvVipDialog::config = {"https://vip.example/m/game/embed", "1", "k", "2", "3", {}};
    Brov_Main::nSvrZoneid = "4";
    // A backend with an embedded browser.
    platform::setWebViewMaker([] {
        auto v = std::make_shared<platform::StandInWebView>();
        // The dialog owns the view and last only observes it. The lock below takes a share, so the
        // view can still be examined after the dialog has closed and disposed of it.
        platform::StandInWebView::last = v;
        return std::shared_ptr<platform::WebView>(v);
    });
    vvVipDialog& d = shown<vvVipDialog>();
    auto view = platform::StandInWebView::last.lock();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->loads.size(), 1u);
    EXPECT_EQ(view->loads[0], d.address());
    // 1366 / 1336 is about 1.02 and the scale is held at 1, so the page is 1075 wide.
    EXPECT_EQ(view->viewport.width, 1075.f * std::min(1366 / 1336.f, 1.f));
    // One load on opening and five after errors make six. Each goes to the dialog's own signed
    // address, not to the address that failed.
    for (int i = 0; i < 5; ++i) view->fail("https://vip.example/x", "页面加载失败");
    ASSERT_EQ(view->loads.size(), 6u) << "one new load for each error, without a limit";
    EXPECT_EQ(view->loads[5], d.address()) << "the remembered address";

    EXPECT_FALSE(view->load("javascript:alert(1)"));
    EXPECT_FALSE(view->load("file:///etc/passwd"));
    EXPECT_EQ(view->loads.size(), 6u) << "other schemes are not loaded";

    hud::showDialog("vipDialog");
    EXPECT_FALSE(vvVipDialog::instance) << "another dialog closes the page";
    EXPECT_TRUE(view->disposed);
}

// Plain http only to a host the client's address rule lists (the roads'
// test server), as for every request.
TEST_F(YuanbaoPagesTest, APlainHttpMembershipPageOpensOnlyOnAListedHost) {
    Brov_Main::nSvrZoneid = "4";
    platform::setWebViewMaker([] {
        auto v = std::make_shared<platform::StandInWebView>();
        platform::StandInWebView::last = v;
        return std::shared_ptr<platform::WebView>(v);
    });
    struct Case {
        std::string page;
        std::vector<std::string> plainHosts;
        bool opens;
    } cases[] = {
        {"http://127.0.0.1:8080/m/game/embed", {}, false},
        {"http://127.0.0.1:8080/m/game/embed", {"127.0.0.1"}, true},
        {"http://vip.example/m/game/embed", {"127.0.0.1"}, false},
        {"https://vip.example/m/game/embed", {}, true},
        {"ftp://vip.example/m/game/embed", {"vip.example"}, false},
    };
    for (const Case& c : cases) {
        vvVipDialog::config = {c.page, "1", "k", "2", "3", c.plainHosts};
        vvVipDialog& d = shown<vvVipDialog>();
        auto view = platform::StandInWebView::last.lock();
        ASSERT_TRUE(view);
        // A refused page still gets its view; what shows the refusal is that nothing was loaded
        // into it.
        EXPECT_EQ(view->loads.size(), c.opens ? 1u : 0u) << c.page;
        if (c.opens) EXPECT_EQ(d.address().rfind(c.page + "?", 0), 0u) << c.page;
        // Closing lets the next round build a new dialog that reads the config of its own case.
        d.onClose();
    }
}

} // namespace
} // namespace kit
