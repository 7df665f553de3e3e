// The synthesis window: its three openings, the tabs and categories, the
// ingredient checks of the three recipe kinds against the bag, the bag
// picker, the compose call with its one request per check, the server's
// success reply, and broken table rows and replies.
#include <gtest/gtest.h>

#include <climits>

#include "SocialFixture.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "creatures/MainPlayer.h"
#include "ui/ClientDialogs.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/strengthensystem/equipSynDialog.h"
#include "ui/tongtiantar/activenpcNormalDialog.h"

using namespace client;

namespace kit {
namespace {

// Item bases: id, type, wear level, job.
struct Base {
    // The wear level sets the tier: 60 and 65 both count as tier 60, and 70 does not. Job 0 fits
    // any player.
    int id, type, wearlvl, job;
};
// Several tests depend on these exact values. 601 must stay in tier 60 with another job, to show
// that an ingredient's job is not checked, and 603 must keep the level of a tier-60 piece without
// being equipment.
constexpr Base kBases[] = {
    {600, 2, 60, 1},  // a tier-60 piece
    {601, 2, 65, 2},  // a tier-60 piece of another job, preferred by the first recipe
    {602, 2, 70, 1},  // a tier-70 piece
    {603, 11, 60, 0}, // a material of wear level 60: no equipment
    {700, 11, 1, 0},  // the ingredient of the id recipes
    {20, 0, 1, 0},    // yuanbao
    {800, 2, 70, 0},  // the result, any job
    {801, 2, 70, 2},  // a result for wizards only
};

using Row = std::vector<std::string>; // fftype, ftype, fname, needtype, needs, needcount, showneeditem, needbag, firsttest, sid

// Fixture for the synthesis window. It loads recipes and item bases from tables built in memory,
// fills the bag through piece(), and drives the window with the taps a player would make. A check
// leaves the ids to send in wantitmid, compose sends them once, and a server reply of 1 starts the
// next check. The bag, the main player and the dialog instances are shared state, which TearDown
// clears.
class Synthesis : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        useLayout("ui_equipSyndialog");
        useLayout("activeNpcDialog");
        using namespace client::testing;
        BdfTestWriter s;
        // The tips are compared by text, so these strings must match what the tests pass to tip().
        s.section("system", 94, "材料不足").section("system", 95, "已放满").section("system", 213, "打开失败");
        ASSERT_TRUE(BdfManager::loadContainer("string", s.build()));
        ASSERT_TRUE(BdfManager::setGlobalString("string"));
        // The rows are out of order on purpose. Tab 3 lists categories 33, 31, 32, 34 and 4, and
        // the two rows of 31 are apart, so sorting and grouping both show. Category 4 exists on
        // tabs 2 and 3 with different numbers of recipes. The recipe on tab 1 makes item 801,
        // which is for job 2 only.
        load({
            {"3", "33", "宝石", "id_fixed", "700#700", "0", "700=2", "0", "", "800"},
            {"3", "31", "战神", "level_fixed", "60", "3", "600=1+601=1+600=1", "0", "601", "800"},
            {"3", "32", "自选", "level_fixed", "60", "2", "0", "1", "", "800"},
            {"3", "34", "元宝", "id_rmb_fixed", "700=500", "0", "0", "0", "", "800"},
            {"3", "4", "材料", "id_fixed", "700", "0", "0", "0", "", "800"},
            {"3", "31", "战神", "level_fixed", "70", "1", "0", "0", "", "800"},
            {"1", "11", "法师", "id_fixed", "700", "0", "0", "0", "", "801"},
            {"2", "4", "二号", "id_fixed", "700", "0", "0", "0", "", "800"},
            {"2", "4", "二号", "id_fixed", "700", "0", "0", "0", "", "800"},
        });
        registerClientDialogs();
        Game::setMainPlayer(std::make_shared<MainPlayer>());
        // Job 1 may use result 800, which has job 0, but not 801. The empty tab 1 depends on this.
        Game::mainPlayer().m_nJob = 1;
    }
    void TearDown() override
    {
        // The windows are closed while the bag, the main player and the registered calls still
        // exist; those are cleared afterwards.
        if (equipSynDialog::instance) equipSynDialog::instance->Close();
        if (activenpcNormalDialog::instance) activenpcNormalDialog::instance->Close();
        bag::m_cAllItemMap.clear();
        hud::resetCalls();
        Game::setMainPlayer(nullptr);
        SocialTest::TearDown();
    }
    // Replaces the whole table container, so the item bases are written again together with the
    // recipes. A test may call it again for recipes of its own, and the config is then initialised
    // anew. A window that is already open should be closed and reopened to show the new rows.
    static void load(const std::vector<Row>& recipes)
    {
        using namespace client::testing;
        BdfTestWriter w;
        std::vector<std::optional<std::vector<BdfTestWriter::Cell>>> items;
        for (const Base& b : kBases)
            items.push_back(std::vector{N(b.id), T("物品" + std::to_string(b.id)), N(b.type), N(b.wearlvl), N(b.job),
                                        N(12)});
        w.table("mydb_item_base_tbl", {ICol("id"), TCol("name"), ICol("type"), ICol("wearlvl"), ICol("job"), ICol("icon")},
                items);
        std::vector<std::optional<std::vector<BdfTestWriter::Cell>>> rows;
        int id = 1;
        // The cells must follow the column list below, not the order of Row: the result's sid is
        // the last field of a Row but the second column. Ids are numbered from 1 in the order
        // given, which makes that order the table order.
        for (const Row& r : recipes)
            rows.push_back(std::vector{N(id++), N(std::stoi(r[9])), T(r[0]), T(r[1]), T(r[2]), T("说明" + r[1]), T(r[3]),
                                       T(r[4]), N(std::stoll(r[5])), T(r[6]), T(r[7]), T(r[8])});
        w.table("clientdb_equip_syn",
                {ICol("id"), ICol("sid"), TCol("fftype"), TCol("ftype"), TCol("fname"), TCol("dis"), TCol("needtype"),
                 TCol("needs"), ICol("needcount"), TCol("showneeditem"), TCol("needbag"), TCol("firsttest")},
                rows);
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    }
    // A bag item under an id of its own.
    std::shared_ptr<stItem> piece(int base, int count = 1, int streng = 0, int soul = 0)
    {
        auto it = std::make_shared<stItem>();
        // Only the first byte of the id is set, so ids stay distinct for up to 255 pieces in one
        // test.
        it->i64ItemID[0] = uint8_t(++nextId);
        it->dwBaseID = base;
        it->dwCount = count;
        it->btStrengCount = streng;
        it->btSoulCount = soul;
        // The base id has to be set before the base is fetched, and the item is complete before it
        // goes into the bag under its id.
        it->getbase();
        bag::m_cAllItemMap.put(HashKey(it->getItemId()), it);
        return it;
    }
    // Opens the window by the HUD's button and waits until its delayed press of the third tab is
    // through. Without the wait the window would still be on tab 0, with no categories to tap.
    equipSynDialog& open()
    {
        hud().onequipsyn();
        EXPECT_TRUE(equipSynDialog::instance);
        runFor(equipSynDialog::TAB_DELAY_MS + 20);
        showWithPictures(*equipSynDialog::instance);
        return *equipSynDialog::instance;
    }
    // Shows the category of that ftype on the shown tab and opens its recipe i.
    void recipe(equipSynDialog& d, const std::string& ftype, size_t i = 0)
    {
        for (const auto& c : d.categories())
            if (c->ftype == ftype) ASSERT_TRUE(tapButton(bits::find<VzButton>(*c, equipSynDialog::CATEGORY_BUTTON)));
        // If no category has this ftype, nothing was tapped and the window still shows another
        // one. This check stops the helper there, before it opens the wrong recipe.
        ASSERT_EQ(d.shownFtype(), ftype);
        ASSERT_LT(i, d.recipes().size());
        tapRecipe(d, i);
    }
    // The player's tap on the grid's recipe i (back to the grid first when a
    // detail covers it).
    void tapRecipe(equipSynDialog& d, size_t i)
    {
        if (d.detailShown()) ASSERT_TRUE(tapButton(bits::find<VzButton>(d, equipSynDialog::BACK)));
        ASSERT_TRUE(tapThrough(*d.recipes().at(i)));
    }
    // The player's tap on the bag picker's piece i (its cell takes the tap).
    void tapPiece(equipSynDialog& d, size_t i) { ASSERT_TRUE(tapThrough(*d.pickerPieces().at(i)->parent())); }
    // The server's answer to the compose call.
    static void reply(const std::string& payload) { LuaScript::script("opendialog`equipSynDialog`" + payload); }
    void compose(equipSynDialog& d) { ASSERT_TRUE(tapButton(bits::find<VzButton>(d, equipSynDialog::COMPOSE))); }
    // The count label reads owned/needed, for instance 2/3 for two pieces where three are
    // required.
    static std::string tally(equipSynDialog& d, size_t slot) { return d.slots().at(slot)->box->countLabelText(); }
    // The 800 is fixed because every recipe composed in these tests makes that item. The ids are
    // joined with plus signs, and an empty picker slot leaves an empty field between them.
    static std::string composeCall(const std::string& ftype, const std::string& ids)
    {
        return "zhuangbeihecheng_sys(equipSynDialog`1,800," + ftype + "," + ids + ")";
    }
    bool tip(const std::string& text) { return centreTip().find(text) != std::string::npos; }
    int nextId = 0;
};

TEST_F(Synthesis, EveryOpeningReachesTheRealWindowOnTabThree)
{
    hud().onequipsyn();
    ASSERT_TRUE(equipSynDialog::instance) << "the HUD's button builds the window through the registry";
    EXPECT_TRUE(control::showBGPanel);
    // Checked before any time passes: the window exists at once, while the tab press is still
    // waiting.
    EXPECT_EQ(equipSynDialog::instance->shownTab(), 0) << "the third tab is pressed 100 ms later";
    runFor(equipSynDialog::TAB_DELAY_MS + 20);
    auto& d = *equipSynDialog::instance;
    EXPECT_EQ(d.shownTab(), 3);
    showWithPictures(d);
    ASSERT_TRUE(tapButton(bits::find<VzButton>(d, equipSynDialog::CLOSE)));
    EXPECT_FALSE(equipSynDialog::instance) << "closing disposes it";
    EXPECT_FALSE(control::showBGPanel);

    // The script command is a second way in. The window was disposed of just above, so this has to
    // build a new one.
    LuaScript::script("opendialog`ui_equipsyn");
    ASSERT_TRUE(equipSynDialog::instance) << "the script command builds it when it does not exist";
    EXPECT_TRUE(shown(equipSynDialog::instance));
    equipSynDialog::instance->Close();

    // The activity NPC's option: the window, then its tab call; the second press changes nothing.
    activenpcNormalDialog::Content c;
    // The third way in is an NPC option whose string names the window and the action. Tapping
    // option 0 has to end in the same state as the HUD's button: background panel shown, tab 3 and
    // its first category.
    c.luastr = "openUI#eqsyn_hecheng";
    activenpcNormalDialog::getme().setLuaUIinfo(c);
    activenpcNormalDialog::getme().tap(0);
    ASSERT_TRUE(equipSynDialog::instance);
    EXPECT_TRUE(control::showBGPanel);
    runFor(equipSynDialog::TAB_DELAY_MS + 20);
    EXPECT_EQ(equipSynDialog::instance->shownTab(), 3);
    EXPECT_EQ(equipSynDialog::instance->shownFtype(), "4");
}

TEST_F(Synthesis, TabsListTheJobsCategoriesInNumberOrderAndSelectOne)
{
    auto& d = open();
    std::vector<std::string> order;
    for (const auto& c : d.categories()) order.push_back(c->ftype + ":" + c->index);
    // Sorted as text, 31 would come before 4. Each index is the tab number and the position after
    // sorting, so category 4 gets 3_0 although its row comes fifth in the table.
    EXPECT_EQ(order, (std::vector<std::string>{"4:3_0", "31:3_1", "32:3_2", "33:3_3", "34:3_4"}))
        << "by number, not by text nor table order";
    EXPECT_TRUE(d.categories()[0]->selected());
    EXPECT_EQ(d.getLabel(equipSynDialog::CATEGORY_NAME)->text(), "材料");
    EXPECT_EQ(d.recipes().size(), 1u);

    ASSERT_TRUE(tapButton(bits::find<VzButton>(*d.categories()[1], equipSynDialog::CATEGORY_BUTTON)));
    EXPECT_EQ(d.shownFtype(), "31");
    EXPECT_EQ(d.recipes().size(), 2u) << "rows of one category in table order";
    EXPECT_TRUE(d.categories()[1]->selected());
    EXPECT_FALSE(d.categories()[0]->selected()) << "the other cells let go";

    // Re-selecting the shown category closes the detail and keeps the grid.
    tapRecipe(d, 0);
    EXPECT_TRUE(d.detailShown());
    const auto cell = d.recipes()[0];
    // The handler is called directly here while the detail is open. The next checks want the
    // detail closed and the very same cell object kept, which shows that the grid was not built
    // again.
    bits::find<VzButton>(*d.categories()[1], equipSynDialog::CATEGORY_BUTTON)->onClick();
    EXPECT_FALSE(d.detailShown());
    EXPECT_EQ(d.recipes()[0], cell);
    // A tap on the detail's backdrop goes back as well.
    tapRecipe(d, 0);
    EXPECT_EQ(d.resultSlot()->getStitem().dwBaseID, 800);
    // The backdrop is no button, so the event is dispatched to it by hand. Going back must also
    // drop the pending ids, or compose could later send ids for a recipe that is no longer shown.
    bits::find<VzComponent>(d, equipSynDialog::BACKDROP)->dispatchEventWith(VzEvent::Triggered, false);
    EXPECT_FALSE(d.detailShown());
    EXPECT_TRUE(d.wantitmid().empty());

    // Tab 1 holds only another job's recipe.
    ASSERT_TRUE(tapButton(bits::find<VzButton>(d, equipSynDialog::TAB1)));
    EXPECT_TRUE(d.categories().empty());
    EXPECT_TRUE(d.recipes().empty());
    // Tab 2's category has the number tab 3 showed first: its own grid is shown.
    ASSERT_TRUE(tapButton(bits::find<VzButton>(d, equipSynDialog::TAB3)));
    ASSERT_TRUE(tapButton(bits::find<VzButton>(d, equipSynDialog::TAB2)));
    EXPECT_EQ(d.shownFtype(), "4");
    EXPECT_EQ(d.recipes().size(), 2u);
}

// Recipe 31 needs three pieces of tier 60 and lists 601 as preferred. A piece counts when it is
// equipment of that tier with no strengthening and no soul. The tally counts all that fit, while
// the ids sent stop as soon as the need is met.
TEST_F(Synthesis, LevelPickCountsPlainPiecesOfTheTierAndPrefersTheListedOnes)
{
    struct Case {
        const char* what;
        std::vector<std::tuple<int, int, int, int>> bag; // base, count, strengthen, soul
        const char* tally;
        bool shortage;
        // For the preferred case the bag is 600, 601, 600, 601. The two 601 at positions 1 and 3
        // go first, then the 600 at position 0 fills the third place, so the tally says 4/3 but
        // three ids are sent.
        std::vector<int> chosen; // positions in the bag of the ids sent
    } cases[] = {
        {"a stack of three for three", {{600, 3, 0, 0}}, "3/3", false, {0}},
        {"upgraded pieces never count",
         {{600, 1, 0, 0}, {600, 1, 2, 0}, {600, 1, 0, 1}, {600, 1, 0, 0}},
         "2/3",
         true,
         {}},
        {"other tiers and other kinds never count",
         {{602, 5, 0, 0}, {603, 5, 0, 0}, {600, 2, 0, 0}},
         "2/3",
         true,
         {}},
        {"the listed pieces go first",
         {{600, 1, 0, 0}, {601, 1, 0, 0}, {600, 1, 0, 0}, {601, 1, 0, 0}},
         "4/3",
         false,
         {1, 3, 0}},
        {"a stack past the need is named once", {{600, 1, 0, 0}, {601, 7, 0, 0}}, "8/3", false, {1}},
    };
    for (const Case& c : cases) {
        bag::m_cAllItemMap.clear();
        std::vector<std::string> ids;
        for (const auto& [base, count, streng, soul] : c.bag) ids.push_back(piece(base, count, streng, soul)->getItemId2());
        auto& d = open();
        recipe(d, "31");
        EXPECT_EQ(tally(d, 0), c.tally) << c.what;
        EXPECT_EQ(d.slots()[0]->notOwnedShown(), c.shortage) << c.what;
        // The number of slots comes from the recipe's three shown items, not from the bag, so it
        // is the same in each case.
        EXPECT_EQ(d.slots().size(), 3u) << c.what;
        std::string want;
        for (int at : c.chosen) want += (want.empty() ? "" : "+") + ids[size_t(at)];
        sent.clear();
        compose(d);
        if (c.shortage) {
            EXPECT_TRUE(calls().empty()) << c.what;
            EXPECT_TRUE(tip("材料不足")) << c.what;
        } else {
            EXPECT_EQ(calls(), (std::vector<std::string>{composeCall("31", want)})) << c.what;
        }
        // Closing disposes of the window, so the next case starts from a fresh one with the new
        // bag.
        d.Close();
    }
}

TEST_F(Synthesis, ComposeSendsOncePerCheckAndTheSuccessChecksAgain)
{
    const std::string id = piece(600, 3)->getItemId2();
    auto& d = open();
    recipe(d, "31");
    sent.clear();
    // The first press sends and uses up the checked ids. The second finds none pending, which is
    // what keeps a double tap from composing twice.
    compose(d);
    compose(d);
    EXPECT_EQ(calls(), (std::vector<std::string>{composeCall("31", id)})) << "pressed twice: one request";
    sent.clear();
    reply("2");
    compose(d);
    EXPECT_TRUE(calls().empty()) << "only reply 1 checks again";
    // The bag is not changed by the reply here, so the new check finds the same stack of three,
    // and the next press sends the same id.
    reply("1");
    EXPECT_TRUE(d.getAnimation(equipSynDialog::SUCCESS)->visible());
    compose(d);
    EXPECT_EQ(calls(), (std::vector<std::string>{composeCall("31", id)}));
    // The detail closed, the request is dropped; opening it again checks again.
    sent.clear();
    ASSERT_TRUE(tapButton(bits::find<VzButton>(d, equipSynDialog::BACK)));
    // This reply arrives after the detail was closed. It must neither open the detail again nor
    // leave ids pending.
    reply("1");
    EXPECT_FALSE(d.detailShown());
    EXPECT_TRUE(d.wantitmid().empty());
}

// The need 700=500 means one item 700 plus 500 yuanbao, which gives two slots. The balance comes
// from the player's m_dwMoney and not from the bag, so the yuanbao slot shows the price alone. The
// cases sit on the limit: 500 is enough and 499 is not.
TEST_F(Synthesis, YuanbaoRecipeNeedsTheItemAndAsMuchYuanbaoAsItCosts)
{
    const std::string id = piece(700, 1)->getItemId2();
    struct Case {
        int yuanbao;
        bool enough;
    } cases[] = {{500, true}, {499, false}, {0, false}};
    for (const Case& c : cases) {
        Game::mainPlayer().m_dwMoney = c.yuanbao;
        auto& d = open();
        recipe(d, "34");
        ASSERT_EQ(d.slots().size(), 2u);
        EXPECT_EQ(d.slots()[1]->box->getStitem().dwBaseID, 20);
        EXPECT_EQ(d.slots()[1]->box->countLabelText(), "500");
        EXPECT_FALSE(d.slots()[0]->notOwnedShown());
        EXPECT_EQ(d.slots()[1]->notOwnedShown(), !c.enough) << c.yuanbao;
        sent.clear();
        compose(d);
        // Only the item's id is named in the call; the yuanbao is not listed.
        if (c.enough) EXPECT_EQ(calls(), (std::vector<std::string>{composeCall("34", id)}));
        else EXPECT_TRUE(calls().empty()) << c.yuanbao;
        d.Close();
    }
    // The reverse case: plenty of yuanbao but no item. Each slot must report its own shortage,
    // independent of the other.
    bag::m_cAllItemMap.clear();
    Game::mainPlayer().m_dwMoney = 1000;
    auto& d = open();
    recipe(d, "34");
    EXPECT_TRUE(d.slots()[0]->notOwnedShown()) << "without the item";
    EXPECT_FALSE(d.slots()[1]->notOwnedShown());
}

TEST_F(Synthesis, IdRecipeTalliesEachEntryFromOneStockAndCutsTheIds)
{
    // Plain stock is 2 + 1 + 2 = 5; the stack of nine is strengthened and left out. Both entries
    // draw on the same stock with a need of 2 each: the first sees 5/2 and takes two, so the
    // second sees 3/2.
    const auto a = piece(700, 2), b = piece(700, 1), strong = piece(700, 9, 1), c = piece(700, 2);
    auto& d = open();
    recipe(d, "33");
    ASSERT_EQ(d.slots().size(), 2u);
    EXPECT_EQ(tally(d, 0), "5/2") << "the upgraded stack is not stock";
    EXPECT_EQ(tally(d, 1), "3/2");
    EXPECT_FALSE(d.slots()[1]->notOwnedShown());
    sent.clear();
    compose(d);
    // Of the three plain stacks a, b and c, two ids are left in the call, matching the last
    // entry's need of 2. The recipe of ten entries below keeps one id for a need of 1.
    EXPECT_EQ(calls(), (std::vector<std::string>{composeCall("33", a->getItemId2() + "+" + b->getItemId2())}));

    // Without c the stock is 3. The first entry shows 3/2 and takes two, which leaves 1/2 for the
    // second, so the recipe is short although the first slot looks filled. Tapping the recipe
    // again is what runs the new check.
    bag::m_cAllItemMap.remove(HashKey(c->getItemId()));
    tapRecipe(d, 0);
    EXPECT_EQ(tally(d, 0), "3/2");
    EXPECT_EQ(tally(d, 1), "1/2");
    EXPECT_TRUE(d.slots()[1]->notOwnedShown());
    EXPECT_TRUE(d.wantitmid().empty()) << "short: nothing pending";
    sent.clear();
    compose(d);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(tip("材料不足"));
}

TEST_F(Synthesis, AnIdRecipeOfTenEntriesChecksEveryOne)
{
    // Ten entries of one ingredient, one each: the tenth is the one short.
    std::string ten = "700";
    for (int i = 1; i < 10; ++i) ten += "#700";
    load({{"3", "35", "十件", "id_fixed", ten, "0", "0", "0", "", "800"}});
    const auto a = piece(700, 9);
    auto& d = open();
    recipe(d, "35");
    ASSERT_EQ(d.slots().size(), 10u);
    EXPECT_FALSE(d.slots()[8]->notOwnedShown());
    EXPECT_TRUE(d.slots()[9]->notOwnedShown()) << "the tenth entry finds no stock left";
    EXPECT_TRUE(d.wantitmid().empty());
    sent.clear();
    compose(d);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(tip("材料不足"));

    // One more piece brings the stock to ten. The open detail does not follow the bag by itself,
    // so the recipe is tapped again.
    piece(700, 1);
    tapRecipe(d, 0);
    EXPECT_FALSE(d.slots()[9]->notOwnedShown());
    sent.clear();
    compose(d);
    EXPECT_EQ(calls(), (std::vector<std::string>{composeCall("35", a->getItemId2())})) << "cut to the last entry's need of 1";
}

// Recipe 32 lets the player choose two pieces from the bag. Each pick goes to the first empty
// slot, the slot keeps the piece's id in sperda, and releasing the piece empties that slot without
// moving the others.
TEST_F(Synthesis, BagPickerPicksReleasesFillsAndIsRebuiltAfterSuccess)
{
    // p1, p2 and p3 are the plain tier-60 pieces. The strengthened 600 and the tier-70 piece added
    // after them must not appear in the picker.
    const auto p1 = piece(600), p2 = piece(601), p3 = piece(600);
    piece(600, 1, 3);
    piece(602);
    auto& d = open();
    recipe(d, "32");
    EXPECT_TRUE(d.pickerShown());
    ASSERT_EQ(d.pickerPieces().size(), 3u) << "plain pieces of the tier only";
    EXPECT_EQ(d.pickerCells(), size_t(equipSynDialog::PICKER_CELLS)) << "empty cells fill seven rows";
    ASSERT_EQ(d.slots().size(), 2u);
    EXPECT_TRUE(d.slots()[0]->hintShown());

    sent.clear();
    compose(d);
    EXPECT_TRUE(calls().empty()) << "nothing picked: nothing sent";
    // Piece 1 is tapped first and so lands in slot 0, with piece 0 after it in slot 1. The order
    // of taps decides the slot, not the order in the picker.
    tapPiece(d, 1);
    EXPECT_EQ(d.slots()[0]->sperda, p2->getItemId2());
    EXPECT_FALSE(d.slots()[0]->hintShown());
    EXPECT_TRUE(d.pickerPieces()[1]->isSelected);
    tapPiece(d, 0);
    // Both slots are taken, so the third tap gives the tip and leaves the piece unselected.
    tapPiece(d, 2);
    EXPECT_TRUE(tip("已放满"));
    EXPECT_FALSE(d.pickerPieces()[2]->isSelected);

    tapPiece(d, 1);
    EXPECT_FALSE(d.slots()[0]->hasinfo) << "releasing a piece empties its slot";
    EXPECT_TRUE(d.slots()[0]->hintShown());
    compose(d);
    // Slot 0 was just released and p1 stays in slot 1, so the id list starts with the plus sign.
    // The empty field keeps p1 at its place.
    EXPECT_EQ(calls(), (std::vector<std::string>{composeCall("32", "+" + p1->getItemId2())})) << "the empty slot: an empty field";

    // The fill leaves p1 in slot 1 and skips it among the pieces, so p2 is the first free one for
    // slot 0.
    ASSERT_TRUE(tapButton(bits::find<VzButton>(d, equipSynDialog::AUTOSELECT)));
    EXPECT_EQ(d.slots()[0]->sperda, p2->getItemId2()) << "the first piece not yet picked";
    // Removing both pieces stands for what a successful compose takes from the bag. The reply then
    // has to rebuild the picker from p3 alone and empty both slots, since their old ids no longer
    // exist.
    bag::m_cAllItemMap.remove(HashKey(p1->getItemId()));
    bag::m_cAllItemMap.remove(HashKey(p2->getItemId()));
    reply("1");
    EXPECT_EQ(d.pickerPieces().size(), 1u) << "the picker is built again from the bag";
    EXPECT_FALSE(d.slots()[0]->hasinfo);
    EXPECT_TRUE(d.slots()[1]->hintShown());
    ASSERT_TRUE(tapButton(bits::find<VzButton>(d, equipSynDialog::AUTOSELECT)));
    EXPECT_EQ(d.slots()[0]->sperda, p3->getItemId2());
    EXPECT_FALSE(d.slots()[1]->hasinfo) << "more slots than pieces: the rest stay empty";
}

TEST_F(Synthesis, BrokenRowsAndRepliesShowWhatTheyCanAndSendNothingWrong)
{
    // The rows break the tier and the count, use a negative count, mix bad ids with a good one,
    // leave out or negate the yuanbao price, name an unknown need type, and give 5000 empty
    // entries. All share category 1, so the loop below can tap through them in one grid.
    load({
        {"3", "1", "坏", "level_fixed", "x", "99999999", "0", "0", "#a#", "800"},
        {"3", "1", "坏", "level_fixed", "60", "-4", "a=b+700=2", "0", "", "800"},
        {"3", "1", "坏", "id_fixed", "x#700#", "0", "700=a#700=3", "0", "", "800"},
        {"3", "1", "坏", "id_rmb_fixed", "700", "0", "0", "0", "", "800"},
        {"3", "1", "坏", "id_rmb_fixed", "700=-5", "0", "0", "0", "", "800"},
        {"3", "1", "坏", "both", "", "0", "", "", "", "800"},
        {"3", "1", "坏", "id_fixed", std::string(5000, '#'), "0", "0", "0", "", "800"},
    });
    // Two full stacks give every level recipe more than enough pieces, so a broken row that sends
    // nothing does so because of the row and not for lack of stock. The negative stack of 700 must
    // not count as stock.
    piece(600, INT_MAX);
    piece(600, INT_MAX);
    piece(700, -3);
    auto& d = open();
    for (size_t i = 0; i < d.recipes().size(); ++i) {
        tapRecipe(d, i);
        EXPECT_LE(d.slots().size(), eqsyn::kMaxSlots) << i;
        sent.clear();
        compose(d);
        EXPECT_TRUE(calls().empty()) << i;
    }
    tapRecipe(d, 0);
    // The count of 99999999 is cut to kMaxSlots, so a bad row cannot create millions of slots.
    EXPECT_EQ(d.slots().size(), eqsyn::kMaxSlots);
    EXPECT_TRUE(d.slots()[0]->notOwnedShown()) << "no tier: nothing counts";
    // Empty, cut off, non-numeric and oversized replies, and at the end a command without any
    // payload. The window has to survive all of them and stay open.
    for (const char* payload : {"", ",", "x", "1,", "99999999999", "1+x+y", "60+a"}) reply(payload);
    LuaScript::script("opendialog`equipSynDialog");
    EXPECT_TRUE(equipSynDialog::instance);

    // Stacks of the largest count add up without wrapping.
    load({{"3", "31", "战神", "level_fixed", "60", "3", "600=1", "0", "", "800"}});
    // Closed and opened again so that the window takes its recipes from the table just loaded.
    d.Close();
    auto& again = open();
    tapRecipe(again, 0);
    // 2147483647 + 2147483647 = 4294967294, which is beyond a signed 32-bit number, so the sum has
    // to be kept in a wider type.
    EXPECT_EQ(tally(again, 0), "4294967294/3");
}

} // namespace
} // namespace kit
