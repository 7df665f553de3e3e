// The forging window: the strengthen page and its calls, the star states and
// their costs, the replies, the transfer and soul tabs, and bad replies.
#include <algorithm>

#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzCheckBox.h"
#include "component/VzLabel.h"
#include "component/VzTouchSheet.h"
#include "creatures/MainPlayer.h"
#include "ui/ClientDialogs.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/strengthensystem/forgingDialog.h"
#include "ui/strengthensystem/strengthenItemStruct.h"

using namespace client;

namespace kit {
namespace {

// Fixture for the forging window: each test gets a fresh player, one kind of sword in four star
// and soul variants, and cost tables with known numbers. Most tests place a sword with
// setItembaseMsg, tap or call the window, then read the recorded calls, the labels or the
// animation. A call ends in "forgingDialog`N", and its reply starts with the same N: the soul
// inject asks with `4 and is answered by "4+1".
class Forging : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        useLayout("forging");
        using namespace client::testing;
        BdfTestWriter w;
        // The cells follow the column order of the table below: stars lands under strengmaxcount
        // and soul under injectsoul. A column added or moved there needs the same change in every
        // row here.
        std::vector<std::optional<std::vector<BdfTestWriter::Cell>>> rows;
        for (auto [stars, soul] : kBases)
            rows.push_back(
                std::vector{N(base(stars, soul)), T("铁剑"), N(2), N(3), N(1), N(stars), N(soul), N(12), N(kEffect)});
        w.table("mydb_item_base_tbl",
                {ICol("id"), TCol("name"), ICol("type"), ICol("subtype"), ICol("job"), ICol("strengmaxcount"),
                 ICol("injectsoul"), ICol("icon"), ICol("effectid1")},
                rows);
        // Every sword hits for 10 to 20.
        w.table("mydb_effect_base_tbl", {ICol("effectid"), ICol("maxdc"), ICol("mindc")},
                {std::vector{N(kEffect), N(20), N(10)}});
        // A fatal failure here skips the test body, but TearDown still runs, so TearDown has to
        // cope with a fixture that is only half set up.
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        me = std::make_shared<MainPlayer>();
        // Gold and bound gold add up to 5000, exactly the needgold of every level below, so the
        // cost tests start on the border where the amount is still not enough. One more bound
        // gold, 2001, tips it over.
        me->m_dwGold = 3000;
        me->m_dwBindGold = 2000;
        me->m_dwMoney = 40;
        Game::setMainPlayer(me);
        auto& t = strengthenItemStruct::m_cForStruct;
        // Strengthening reads the row of the level to be reached. A sword at 1 uses row 2 with
        // success 100 and counts as sure; a sword at 4 uses row 5 with success 50. The two
        // add-star costs differ, 97 in gold and 96 in yuanbao, so that a label shows which one was
        // taken. They only happen to equal the text ids 97 and 96 of the two captions.
        for (int lv = 1; lv <= 12; ++lv) {
            lvstrengstruct& r = t.put(1, 3, lv).set(1, lv, 2 * lv);
            r.success = lv <= 3 ? 100 : 50;
            r.needgold = 5000;
            r.perfacemoney = 40;
            r.increasegold = 97;
            r.increasemoney = 96;
        }
        // The two soul pages read different rows for the same sword. With soul 3 the inject page
        // takes the need from row 4, 300 points, while the recovery page takes the return from row
        // 3, 120 points.
        strengthenItemStruct::m_cSoulStruct.put(1, 3, 4).usesoul = 300;
        strengthenItemStruct::m_cSoulStruct.put(1, 3, 3).recoverysoul = 120;
    }
    void TearDown() override
    {
        // A test may have closed the window already, as the cover test does, so the pointer is
        // checked first. The window goes before the tables, the bag and the player it draws from.
        // All of these are shared by the whole program, and whatever stayed behind would show up
        // in the next test.
        if (forgingDialog::instance) forgingDialog::instance->Close();
        strengthenItemStruct::reset();
        bag::m_cAllItemMap.clear();
        characterDialog::resetModel();
        Game::setMainPlayer(nullptr);
        // The calls registered for the dialogs go with them.
        hud::resetCalls();
        SocialTest::TearDown();
    }
    static constexpr int kEffect = 9100;
    // The pairs of star maximum and soul maximum that have a row in the item table. A test that
    // asks sword() for any other pair finds no base row and fails there, so a new pair has to be
    // added here first.
    static constexpr std::pair<int, int> kBases[] = {{12, 12}, {10, 12}, {9, 12}, {12, 0}};
    // Gives every pair in kBases its own id: 12 stars with soul is 612, 9 stars is 609, and 12
    // stars without soul is 662. The 50 keeps the soulless sword apart from the one with equally
    // many stars.
    static int base(int stars, int soulMax) { return 600 + stars + (soulMax == 0 ? 50 : 0); }
    // A sword of job 1 in the bag under the id.
    std::shared_ptr<stItem> sword(uint32_t id, int level, int stars = 12, int blocked = 0, int soul = 0, int soulMax = 12)
    {
        auto it = std::make_shared<stItem>();
        // Only the low byte of the id is kept, so ids must stay below 256 and differ between
        // swords that a test has to tell apart; 1 and 257 would give the same item. The base id
        // has to be set before getbase(), which looks the row up by it.
        it->i64ItemID[0] = uint8_t(id);
        it->dwBaseID = base(stars, soulMax);
        it->getbase();
        EXPECT_TRUE(it->ItemBase) << stars << " stars, soul " << soulMax;
        it->btStrengCount = level;
        it->btStrengKongCount0 = blocked;
        it->btSoulCount = soul;
        bag::m_cAllItemMap.put(HashKey(it->getItemId()), it);
        return it;
    }
    forgingDialog& dlg() { return forgingDialog::getme(); }
    // An empty text is refused because find("") succeeds in any string: a text id missing from the
    // tables would otherwise pass every tip check.
    bool tipShows(const std::string& text) { return !text.empty() && centreTip().find(text) != std::string::npos; }
    std::shared_ptr<VzLabel> label(int id) { return dlg().getLabel(id); }
    // Shows the window only when it is not yet up or still loading, so repeated taps act on the
    // same open window. The assertion inside ends this helper alone; the calling test runs on
    // after a failed tap.
    void tapStrengthen()
    {
        if (!dlg().visible() || dlg().isloading()) showWithPictures(dlg());
        ASSERT_TRUE(tapButton(dlg().getButton(40)));
    }

public:
    // framesShown is a free function outside the class and advances the loop through this public
    // wrapper.
    void step() { frame(); }

protected:
    std::shared_ptr<MainPlayer> me;
};

// Follows the tap on the strengthen button through its outcomes: an empty slot gives a tip and no
// call, a normal sword sends mode 2, a ticked box sends mode 3, and a sword that has filled its
// unblocked stars sends a different call.
TEST_F(Forging, StrengthenCallsByModeWithTheClickGapAndAnEmptySlot)
{
    registerClientDialogs();
    ASSERT_TRUE(hud::openDialog("forgingDialog"));
    ASSERT_TRUE(forgingDialog::instance) << "the registry builds the real window";
    EXPECT_EQ(hud::liveDialog("forgingDialog").get(), forgingDialog::instance.get());
    sent.clear();
    tapStrengthen();
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(tipShows(bits::text("system", 101)));

    auto a = sword(7, 4);
    dlg().setItembaseMsg(*a);
    // The tap on the empty slot did not start the click gap: without any wait in between, the
    // first of these two taps is sent. Only the second falls into the gap and gets the tip
    // instead.
    tapStrengthen();
    tapStrengthen();
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeiqianghua(2," + a->getItemId2() + ",forgingDialog`1)"}));
    EXPECT_TRUE(tipShows(bits::text("system", 240))) << "a second tap in the gap";

    // A ticked box counts while hidden: a sure level hides it.
    runFor(1100);
    dlg().getCheckbox(38)->setSelected(true);
    auto easy = sword(8, 1);
    dlg().setItembaseMsg(*easy);
    EXPECT_FALSE(dlg().getCheckbox(38)->visible());
    sent.clear();
    tapStrengthen();
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeiqianghua(3," + easy->getItemId2() + ",forgingDialog`1)"}));

    runFor(1100);
    // Twelve stars less 2 blocked leaves 10, which the level has reached, so the button now asks
    // to clear a blocked star. That call carries no mode, and the box still ticked from before
    // does not show in it.
    auto full = sword(9, 10, 12, 2);
    dlg().setItembaseMsg(*full);
    sent.clear();
    tapStrengthen();
    EXPECT_EQ(calls(), (std::vector<std::string>{"qianghua_qingchushibai(," + full->getItemId2() + ",forgingDialog`6)"}));
}

TEST_F(Forging, AStrengthenAnswerFreesTheItemAskedLongestAgoOnly)
{
    // The answer names no item: strengthening two items and one answer
    // leave the second item's strengthen owed.
    auto a = sword(7, 4), b = sword(8, 4);
    // Counts the recorded calls that name the item. The commas on both sides keep an id from
    // matching inside a longer one, and the local copy makes begin and end belong to the same
    // list.
    const auto sends = [&](const std::shared_ptr<stItem>& it) {
        const auto c = calls();
        return std::count_if(c.begin(), c.end(),
                             [&](const std::string& x) { return x.find("," + it->getItemId2() + ",") != std::string::npos; });
    };
    dlg().setItembaseMsg(*a);
    tapStrengthen();
    runFor(1100);
    dlg().setItembaseMsg(*b);
    tapStrengthen();
    ASSERT_EQ(sends(a), 1);
    ASSERT_EQ(sends(b), 1);

    // A failed strengthen is an answer too and settles one request. Requests are settled in the
    // order they were sent, so this one belongs to the first sword.
    dlg().OnScriptMsg({"1+2"});
    runFor(1100);
    tapStrengthen();
    EXPECT_EQ(sends(b), 1) << "the second item's strengthen is still owed";
    // No wait is needed before this tap: the refused tap on the second sword sent nothing and
    // started no new gap.
    dlg().setItembaseMsg(*a);
    tapStrengthen();
    EXPECT_EQ(sends(a), 2) << "the answer was the first item's";
}

// The HUD's forging entry opens the window over the modal cover; a tap on
// the cover beside the window closes it.
TEST_F(Forging, ATapOnTheCoverClosesTheWindow)
{
    registerClientDialogs();
    hud().setVisible(true);
    hud().onForging();
    ASSERT_TRUE(forgingDialog::instance);
    showWithPictures(dlg());
    ASSERT_TRUE(control::showBGPanel);
    tap(40, 384); // left of the window
    EXPECT_FALSE(forgingDialog::instance);
    EXPECT_FALSE(control::showBGPanel);
}

// The worn page has 28 cells: the others leave the grid, so the sheet is
// seven rows long and does not scroll empty rows; the bag page has all 60.
TEST_F(Forging, TheWornPageHasItsCellsOnlyAndTheBagPageAll)
{
    showWithPictures(dlg());
    auto grid = dlg().getTouchSheet(20);
    ASSERT_TRUE(grid);
    // Counts the cells in the sheet, not the rows. With four cells to a row, 28 cells make seven
    // rows and cell 4 is the first of the second row, which is how the row pitch below is
    // measured.
    const auto rows = [&] { return grid->getContents()->numChildren(); };
    const float rowPitch = dlg().cell(4)->parent()->y() - dlg().cell(0)->parent()->y();
    EXPECT_EQ(rows(), 28u) << "the worn page is shown first";
    const float worn = grid->extent().contentH;
    ASSERT_TRUE(stageTap(dlg().getButton(22)));
    EXPECT_EQ(rows(), 60u);
    // The sheet ends the same way below its last cell on both pages.
    const float below = grid->extent().contentH - (dlg().cell(59)->parent()->y() + 83);
    EXPECT_FLOAT_EQ(worn, dlg().cell(27)->parent()->y() + 83 + below) << "seven rows of cells";
    EXPECT_EQ(grid->getContents()->getChildIndex(dlg().cell(28)->parent()), 28) << "the cells come back in order";
    ASSERT_TRUE(stageTap(dlg().getButton(21)));
    EXPECT_EQ(rows(), 28u);
    EXPECT_GT(rowPitch, 83);
}

// The mode depends on the level against the star maximum less the blocked stars. With 12 stars and
// 2 blocked, level 10 equals the effective 10 and switches to add-star mode, while level 11 lies
// above it and stays normal. Equal with nothing blocked, as 10 of 10, is the maximum. Every amount
// held must exceed its cost to count as enough.
TEST_F(Forging, StarStatesAndCostsEnoughOnlyAboveTheCost)
{
    dlg();
    // 12 stars, 2 blocked, at 10: add-star mode with 10 stars shown.
    dlg().setItembaseMsg(*sword(1, 10, 12, 2));
    EXPECT_TRUE(dlg().m_nIsNeedAdd);
    EXPECT_EQ(dlg().starsShown(), 10);
    EXPECT_EQ(dlg().starsLit(), 10);
    EXPECT_EQ(dlg().getButton(40)->text(), bits::text("btnText", 19));
    EXPECT_EQ(label(35)->text(), "96");
    EXPECT_EQ(label(36)->text(), bits::text("system", 96)) << "from level 8 the add-star is paid in yuanbao";
    EXPECT_FALSE(dlg().getPanel(41)->visible());

    // Effective star count 7: gold.
    dlg().setItembaseMsg(*sword(2, 7, 9, 2));
    EXPECT_EQ(label(35)->text(), "97");
    EXPECT_EQ(label(36)->text(), bits::text("system", 97));
    me->m_dwGold = 97, me->m_dwBindGold = 0;
    // The sword is set again after each change of the player's gold, because the colours are
    // checked as they stand after the item has been placed.
    dlg().setItembaseMsg(*sword(3, 7, 9, 2));
    EXPECT_EQ(label(35)->textColor(), forgingDialog::kShort) << "exactly the cost is not enough";
    me->m_dwGold = 97, me->m_dwBindGold = 1;
    dlg().setItembaseMsg(*sword(3, 7, 9, 2));
    EXPECT_EQ(label(35)->textColor(), forgingDialog::kEnough) << "gold and bound gold count together";

    // Normal mode: the next level's cost against gold plus bound gold.
    me->m_dwGold = 3000, me->m_dwBindGold = 2000;
    dlg().setItembaseMsg(*sword(4, 5));
    EXPECT_FALSE(dlg().m_nIsNeedAdd);
    EXPECT_EQ(label(35)->text(), "5000");
    EXPECT_EQ(label(35)->textColor(), forgingDialog::kShort) << "5000 held for 5000";
    me->m_dwBindGold = 2001;
    dlg().setItembaseMsg(*sword(4, 5));
    EXPECT_EQ(label(35)->textColor(), forgingDialog::kEnough);
    EXPECT_EQ(dlg().starsShown(), 12);
    EXPECT_EQ(dlg().starsLit(), 5);
    EXPECT_NE(label(37)->text().find("50"), std::string::npos);
    EXPECT_NE(label(39)->text().find("#ffcc00"), std::string::npos) << "40 yuanbao held for 40";

    // Full without blocked slots: the maximum, cost 0 in gold, also right
    // after an add-star paid in yuanbao.
    dlg().setItembaseMsg(*sword(7, 10, 12, 2));
    ASSERT_EQ(label(36)->text(), bits::text("system", 96));
    dlg().setItembaseMsg(*sword(5, 10, 10));
    EXPECT_TRUE(label(43)->visible());
    EXPECT_EQ(label(35)->text(), "0");
    EXPECT_EQ(label(36)->text(), bits::text("system", 97)) << "the maximum shows the gold caption";
    // A level above the effective count stays normal, all stars lit.
    dlg().setItembaseMsg(*sword(6, 11, 12, 2));
    EXPECT_FALSE(dlg().m_nIsNeedAdd);
    EXPECT_EQ(dlg().starsShown(), 10);
    EXPECT_EQ(dlg().starsLit(), 10);
}

TEST_F(Forging, RepliesAnimateRefreshAndSurviveBadPayloads)
{
    auto a = sword(7, 4);
    dlg().setItembaseMsg(*a);
    tapStrengthen();
    a->btStrengCount = 5; // the item message came first
    dlg().OnScriptMsg({"1+1"});
    EXPECT_EQ(dlg().lastAnimation(), "forging_suc");
    EXPECT_EQ(dlg().lastAnimationFrames(), 10);
    EXPECT_EQ(dlg().starsLit(), 5) << "the page follows the item";
    // The one request was settled by the answer before, yet this reply still plays its animation:
    // playing does not depend on an open request.
    dlg().OnScriptMsg({"1+2"});
    EXPECT_EQ(dlg().lastAnimation(), "forging_sb");
    EXPECT_EQ(dlg().lastAnimationFrames(), 8);
    // Replies with missing fields, text in place of numbers, a number too large for 32 bits,
    // unknown codes and no separator at all. None may start an animation, so the failure from
    // before must still be the last one played.
    for (const char* bad : {"1+abc", "3+1=x", "3+1+x=y", "", "+", "7", "9+9+9", "4+99999999999999", "3+1+5000"})
        EXPECT_NO_FATAL_FAILURE(dlg().OnScriptMsg({bad})) << bad;
    EXPECT_EQ(dlg().lastAnimation(), "forging_sb");
    bag::m_cAllItemMap.clear();
    EXPECT_NO_FATAL_FAILURE(dlg().OnScriptMsg({"1+1"})) << "the requested item is gone";
}

// The transfer moves the level together with the blocked stars, so the target needs room for both.
// A source at 9 with 2 blocked does not fit a target of 10 stars, as 10 - 2 = 8, but fits one of
// 12, as 12 - 2 = 10. The preview shows the moved 9 and 2.
TEST_F(Forging, TransferFitsByStarsAndPricesTheSourceLevel)
{
    dlg().selectTab(1);
    auto src = sword(1, 9, 12, 2), small = sword(2, 0, 10), big = sword(3, 0, 12);
    dlg().setItembaseMsg(*small);
    sent.clear();
    dlg().setItembaseMsg(*src);
    EXPECT_TRUE(tipShows(bits::text("system", 100)));
    EXPECT_FALSE(dlg().slot(forgingDialog::kSourceSlot)->hasItem()) << "9 does not fit 10 - 2";
    dlg().setItembaseMsg(*big);
    ASSERT_TRUE(dlg().slot(forgingDialog::kTargetSlot)->hasItem());
    EXPECT_EQ(dlg().slot(forgingDialog::kTargetSlot)->getStitem().getItemId2(), big->getItemId2());
    dlg().setItembaseMsg(*src);
    ASSERT_TRUE(dlg().slot(forgingDialog::kSourceSlot)->hasItem());
    // Filling the second slot asks for the price at once, without a tap. The list holds exactly
    // this call, so the refused pairing before it asked for nothing.
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeiqianghuazhuanyi(forgingDialog`3," + src->getItemId2() + "," +
                                                 big->getItemId2() + ",1)"}));
    const stItem& preview = dlg().slot(forgingDialog::kPreviewSlot)->getStitem();
    EXPECT_EQ(preview.btStrengCount, 9);
    EXPECT_EQ(preview.btStrengKongCount0, 2);
    me->m_dwMoney = 5000;
    // The price is the number after the equals sign. The field before it may be text, as here, or
    // a number, as in "3+1+0=70" further down.
    dlg().OnScriptMsg({"3+1+x=5000"});
    EXPECT_EQ(label(55)->text(), bits::text("system", 96));
    EXPECT_EQ(label(54)->text(), "5000");
    EXPECT_EQ(label(54)->textColor(), forgingDialog::kShort) << "exactly the cost is not enough";
    me->m_dwMoney = 5001;
    dlg().OnScriptMsg({"3+1+x=5000"});
    EXPECT_EQ(label(54)->textColor(), forgingDialog::kEnough);

    sent.clear();
    dlg().onTransfer();
    EXPECT_EQ(calls().size(), 1u);
    EXPECT_FALSE(dlg().slot(forgingDialog::kTargetSlot)->hasItem());
    // After a transfer the slots are filled anew, this time from a sword at level 8. Its price
    // gets the gold caption, where the source at level 9 got the yuanbao one.
    auto eight = sword(4, 8);
    dlg().setItembaseMsg(*eight);
    dlg().setItembaseMsg(*big);
    dlg().OnScriptMsg({"3+1+0=70"});
    EXPECT_EQ(label(55)->text(), bits::text("system", 97));
    sent.clear();
    // Selecting the tab again, even though it is already the current one, must leave the transfer
    // with nothing to send.
    dlg().selectTab(1);
    dlg().onTransfer();
    EXPECT_TRUE(calls().empty());
}

// The points may arrive before the soul page exists: they are kept in m_nSoleNum, do not build the
// page, and fill its label once it is built. Opening the page asks for them again. At full soul
// the need drops to 0, and a sword whose base takes no soul is turned down with a tip.
TEST_F(Forging, SoulPointsWaitForTheTabsAndOnlyMoreThanTheNeedIsEnough)
{
    dlg().OnScriptMsg({"7+300"});
    EXPECT_EQ(dlg().m_nSoleNum, 300);
    EXPECT_FALSE(dlg().tabBuilt(2));
    sent.clear();
    dlg().selectTab(2);
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeizhuling(3,0,forgingDialog`7)"}));
    EXPECT_EQ(label(66)->text(), "300") << "stored points shown when the tab is built";
    dlg().setItembaseMsg(*sword(1, 0, 12, 0, 3));
    EXPECT_EQ(label(67)->text(), "300");
    EXPECT_EQ(label(66)->textColor(), forgingDialog::kShort) << "as many points as needed are not enough";
    dlg().OnScriptMsg({"7+301"});
    EXPECT_EQ(label(66)->text(), "301");
    EXPECT_EQ(label(66)->textColor(), forgingDialog::kEnough);
    dlg().setItembaseMsg(*sword(2, 0, 12, 0, 12));
    EXPECT_TRUE(label(68)->visible());
    EXPECT_EQ(label(67)->text(), "0");
    dlg().setItembaseMsg(*sword(3, 0, 12, 0, 0, 0));
    EXPECT_TRUE(tipShows(bits::text("system", 98)));

    dlg().selectTab(3);
    dlg().setItembaseMsg(*sword(4, 0, 12, 0, 3));
    EXPECT_EQ(label(95)->text(), "120");
    dlg().setItembaseMsg(*sword(5, 0, 12, 0, 0));
    EXPECT_EQ(label(95)->text(), "0");
}


// The frames an animation shows while the loop runs, until it hides (or
// the time runs out), each frame's picture drawn.
std::vector<std::string> framesShown(Forging& t, const std::shared_ptr<VzAnimation>& a, int64_t ms);

TEST_F(Forging, EveryResultAnimationRunsItsFramesToTheEndAndHides)
{
    // One row per result: the tab to stand on, the reply, and the animation it must start with its
    // frame count. All five play on the same control, 44, so each row also checks that the
    // previous name was replaced.
    struct Case {
        int tab;
        const char* reply;
        const char* name;
        int frames;
    };
    const Case cases[] = {
        {0, "1+1", "forging_suc", 10}, {0, "1+2", "forging_sb", 8},   {1, "3+2", "forging3_suc", 10},
        {2, "4+1", "forging1_suc", 10}, {3, "5+1", "forging2_suc", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        showWithPictures(dlg());
        dlg().selectTab(c.tab);
        auto a = dlg().getAnimation(44);
        ASSERT_TRUE(a);
        // Sends the reply along the script path, with the dialog's name and the payload split by
        // backquotes, instead of calling OnScriptMsg directly. No sword was placed in this test,
        // so the reply alone starts the animation.
        LuaScript::script(std::string("opendialog`forgingDialog`") + c.reply);
        const auto seen = framesShown(*this, a, 3000);
        std::vector<std::string> want;
        for (int f = 1; f <= c.frames; ++f) want.push_back(std::string(c.name) + "_" + std::to_string(f));
        EXPECT_EQ(seen, want);
        EXPECT_FALSE(a->visible()) << "hidden after its last frame";
    }
    // Other codes play nothing.
    LuaScript::script("opendialog`forgingDialog`1+3");
    frame();
    EXPECT_FALSE(dlg().getAnimation(44)->visible());
}

TEST_F(Forging, AStrengthenSuccessPlaysTheStarOverTheNewLevel)
{
    auto a = sword(7, 4);
    showWithPictures(dlg());
    dlg().setItembaseMsg(*a);
    ASSERT_TRUE(stageTap(dlg().getButton(40)));
    a->btStrengCount = 5; // the item update comes before the answer
    LuaScript::script("opendialog`forgingDialog`1+1");
    auto star = dlg().getAnimation(45);
    ASSERT_TRUE(star);
    // Centred on the fifth star of the twelve, the row centred in its panel.
    auto row = dlg().getPanel(34);
    // The row of twelve stars is 12 * 36 + 11 * 6 = 498 wide, and x0 is its left edge once centred
    // in the panel. Stars follow each other every 42, so the centre of the fifth lies at 4 * 42 +
    // 18 = 186 from x0. The new level, 5, picks the star, which is why the item has to be updated
    // before the answer.
    const float x0 = row->x() + (row->width() - (12 * 36 + 11 * 6)) / 2;
    ASSERT_TRUE(star->frameImage()->texture());
    EXPECT_FLOAT_EQ(star->x() + star->frameImage()->width() / 2, x0 + 4 * (36 + 6) + 18);
    EXPECT_FLOAT_EQ(star->y() + star->frameImage()->height() / 2, row->y() + 18);
    const auto seen = framesShown(*this, star, 3000);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.front(), "forging_staranim_1");
    EXPECT_FALSE(star->visible());
}

// Samples the animation before every step, so the first frame is caught too, and lists a name only
// when it differs from the last one. A frame held over many steps counts once, while an animation
// that started over would add its names again and break the comparison. An animation already
// hidden gives an empty list.
std::vector<std::string> framesShown(Forging& t, const std::shared_ptr<VzAnimation>& a, int64_t ms)
{
    std::vector<std::string> seen;
    for (int64_t at = 0; at < ms && a->visible(); at += 16) {
        const std::string& now = a->currentFrame();
        if (!now.empty() && (seen.empty() || seen.back() != now)) {
            seen.push_back(now);
            EXPECT_TRUE(a->frameImage()->texture()) << now << " is drawn";
        }
        t.step();
    }
    return seen;
}

TEST_F(Forging, TheActionButtonsReportTheirClickIds)
{
    registerClientDialogs();
    showWithPictures(dlg());
    // Pairs of tab and action button; the tab buttons run from 11 to 14, hence 11 + tab. No item
    // is placed, so the clicks must be reported even when the action itself has nothing to work
    // on.
    const std::pair<int, int> buttons[] = {{0, 40}, {1, 56}, {2, 70}, {3, 96}};
    for (auto [tab, button] : buttons) {
        ASSERT_TRUE(stageTap(dlg().getButton(11 + tab))) << "tab " << tab;
        ASSERT_TRUE(stageTap(dlg().getButton(button))) << "button " << button;
    }
    for (int id : {25, 26, 27, 31}) EXPECT_NE(std::find(clicks.begin(), clicks.end(), id), clicks.end()) << id;
}

// The soul page's quick-buy drawer waits beyond the window's right edge: out
// of view and out of reach until its toggle slides it in, inside the window,
// and back out on the next tap.
TEST_F(Forging, TheSoulDrawerStaysOutOfViewUntilItsToggleSlidesItIn)
{
    registerClientDialogs();
    showWithPictures(dlg());
    ASSERT_TRUE(stageTap(dlg().getButton(13)));
    auto drawer = dlg().getPanel(72);
    ASSERT_TRUE(drawer);
    // Both the window's edge and the drawer's bounds are taken in stage coordinates, since the
    // drawer's own position is relative to its parent. The one unit added below allows for
    // rounding.
    const float windowRight = dlg().localToGlobal({1079, 0}).x;
    const auto inWindow = [&] {
        const auto b = drawer->getBounds(nullptr);
        return b.x >= dlg().localToGlobal({0, 0}).x && b.x + b.width <= windowRight + 1;
    };
    // Counts the purchase calls only, so other calls sent while the page is open do not matter.
    // The count has to stay at 1 after the drawer has closed, which shows that a tap at its old
    // place buys nothing.
    const auto buys = [&] {
        size_t n = 0;
        for (const auto& c : calls()) n += c.find("goumai_sys,681") != std::string::npos;
        return n;
    };
    EXPECT_FALSE(inWindow());
    EXPECT_FALSE(tapThrough(*drawer, platform::Point{20, 200})) << "the closed drawer takes a tap";
    ASSERT_TRUE(stageTap(dlg().getButton(73)));
    runFor(1000); // the slide
    EXPECT_TRUE(inWindow()) << "the open drawer runs past the window's edge";
    ASSERT_TRUE(stageTap(dlg().getButton(77)));
    EXPECT_EQ(buys(), 1u);
    ASSERT_TRUE(stageTap(dlg().getButton(73))) << "the toggle moves with the drawer";
    runFor(1000);
    EXPECT_FALSE(tapThrough(*drawer, platform::Point{20, 200})) << "the drawer slid back out of reach";
    EXPECT_EQ(buys(), 1u);
    // Two taps in one slide: it ends closed, where it began.
    const float home = drawer->x();
    ASSERT_TRUE(stageTap(dlg().getButton(73)));
    runFor(100);
    ASSERT_TRUE(stageTap(dlg().getButton(73)));
    runFor(1000);
    EXPECT_FLOAT_EQ(drawer->x(), home);
    EXPECT_FALSE(dlg().drawerOpen());
}

TEST_F(Forging, StrengthenAndSoulInjectShareOneGapWhateverTheItem)
{
    auto a = sword(7, 4), b = sword(8, 4, 12, 0, 2);
    showWithPictures(dlg());
    dlg().setItembaseMsg(*a);
    ASSERT_TRUE(stageTap(dlg().getButton(40)));
    dlg().setItembaseMsg(*b);
    ASSERT_TRUE(stageTap(dlg().getButton(40)));
    EXPECT_EQ(calls().size(), 1u) << "a second item within the gap";
    EXPECT_TRUE(tipShows(bits::text("system", 240)));
    ASSERT_TRUE(stageTap(dlg().getButton(13)));
    dlg().setItembaseMsg(*b);
    sent.clear();
    ASSERT_TRUE(stageTap(dlg().getButton(70)));
    // Looks for the inject call alone, as changing the tab may send calls of its own. The exact
    // count of 1 at the end also shows that the tap refused here is not sent later.
    for (const auto& c : calls()) EXPECT_EQ(c.find("zhuangbeizhuling(2,"), std::string::npos) << "the soul inject waits too";
    runFor(1100);
    ASSERT_TRUE(stageTap(dlg().getButton(70)));
    const auto after = calls();
    EXPECT_EQ(std::count(after.begin(), after.end(), "zhuangbeizhuling(2," + b->getItemId2() + ",forgingDialog`4)"), 1);
}

TEST_F(Forging, TheDescriptionFollowsItsTextAndOtherTapsHideIt)
{
    showWithPictures(dlg());
    auto panel = dlg().getPanel(16);
    auto text = dlg().getLabel(17);
    ASSERT_TRUE(stageTap(dlg().getButton(15)));
    ASSERT_TRUE(panel->visible());
    EXPECT_EQ(text->text().find("强化说明") != std::string::npos, true);
    // The height with the strengthen tab's text, kept for comparison with the longer text of the
    // next tab. Both times the bottom of the text must lie inside the panel, so a fixed height
    // would fail one of the checks.
    const float shortText = panel->height();
    EXPECT_GE(panel->height(), text->y() + text->gettextBounds().height) << "the whole text inside";
    // A tap on a grid page button hides it.
    ASSERT_TRUE(stageTap(dlg().getButton(22)));
    EXPECT_FALSE(panel->visible());
    ASSERT_TRUE(stageTap(dlg().getButton(15)));
    ASSERT_TRUE(stageTap(dlg().getButton(15)));
    EXPECT_FALSE(panel->visible()) << "its own button toggles it";
    // A longer text: the panel grows with it.
    ASSERT_TRUE(stageTap(dlg().getButton(12)));
    ASSERT_TRUE(stageTap(dlg().getButton(15)));
    EXPECT_GT(panel->height(), shortText);
    EXPECT_GE(panel->height(), text->y() + text->gettextBounds().height);
}

TEST_F(Forging, AttributeTextsAreSizedAndCentredAndStandAloneAtTheMaximum)
{
    showWithPictures(dlg());
    auto cur = label(32), next = label(33);
    // The layout boxes: 20,160 and 30,0, both 270 by 180.
    const auto centredIn = [](const std::shared_ptr<VzLabel>& l, float x, float y, float w, float h) {
        // Within a unit: positions fall on whole units.
        EXPECT_NEAR(l->x() + l->width() / 2, x + w / 2, 1);
        EXPECT_NEAR(l->y() + l->height() / 2, y + h / 2, 1);
        EXPECT_LT(l->width(), w) << "as wide as its text";
    };
    dlg().setItembaseMsg(*sword(1, 4));
    ASSERT_FALSE(cur->text().empty());
    centredIn(cur, 20, 160, 270, 180);
    centredIn(next, 30, 0, 270, 180);
    // At the maximum the next side hides and the current text stands in the page's middle.
    dlg().setItembaseMsg(*sword(2, 10, 10));
    ASSERT_TRUE(label(43)->visible());
    EXPECT_NEAR(cur->x() + cur->width() / 2, dlg().getPanel(30)->width() / 2, 1);
    // Going back from the maximum to a normal sword must return the text to its box, since the
    // move to the middle applies only while it stands alone.
    dlg().setItembaseMsg(*sword(3, 4));
    centredIn(cur, 20, 160, 270, 180);

    // The soul page: centred in its boxes, and alone in the middle when full.
    dlg().selectTab(2);
    dlg().setItembaseMsg(*sword(4, 0, 12, 0, 3));
    centredIn(label(62), 20, 0, 270, 170);
    dlg().setItembaseMsg(*sword(5, 0, 12, 0, 12));
    ASSERT_TRUE(label(68)->visible());
    EXPECT_NEAR(label(62)->x() + label(62)->width() / 2, dlg().getPanel(71)->width() / 2, 1);
}

} // namespace
} // namespace kit
