// Better gear (suggestions, the popup's auto-wear, signed comparison lines,
// the gain float), the attribute-system track calls, and what the item
// tooltip writes: attribute columns, stars, refine lines, the count selector,
// the body-training reply, guild buttons, hand-over and placement.
#include <gtest/gtest.h>

#include <utility>

#include "../MsgDefines/WireBuilder.h"
#include "../engine/BdfTestWriter.h"
#include "PromptFixture.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzProgressBar.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "network/Struct.h"
#include "ui/StrongEqManager.h"
#include "component/VzListBox.h"
#include "ui/bag.h"
#include "ui/character/AttributeTrack.h"
#include "ui/character/characterDialog.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"
#include "ui/hud/HudGearPopup.h"
#include "ui/guild/guildDialog.h"
#include "ui/item/MsgProc_Item.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/strengthensystem/Moshi.h"
#include "ui/strengthensystem/XilianDialog.h"
#include "ui/strengthensystem/forgingDialog.h"
#include "ui/strengthensystem/strengthenItemStruct.h"
#include "ui/warehouseDialog.h"

using namespace client;
using namespace client::testing;

namespace {

// Bases: score = the effect row's HP (AC, MAC and attacks 0) unless noted.
enum Base {
    // These numbers are the keys of the item table built in SetUp, and the tests compare them
    // directly with dwBaseID and with call texts such as "LoopUseItem(401,5,15_0)", where 401 is
    // POTION. The value of a base comes from its effect row, so HELM40 points at row 40 and scores
    // 40.
    HELM50 = 301, HELM40 = 302, BRACE50 = 303, BRACE40 = 304, BRACE30 = 305, SHOES = 306, SWORD = 307,
    STAFF = 308, ROBE_F = 309, JEWEL = 310, DEEP = 311, SWORD2 = 312, BLOOD = 313, SHOES30 = 314, POTION = 401, PLAIN = 402,
    // Its table row differs from POTION's in id, name and the empty batchuse cell, yet adding it
    // to the bag sends a use message at once while POTION stays in the bag.
    USED_AT_ONCE = 298
};

// One message as the send observer saw it: the command number and a copy of the whole packet,
// header included, so byte offsets in the tests count from the start of the packet or back from
// its end.
struct Sent {
    int number;
    Bytes bytes;
    // Cuts 16 leading bytes and one trailing byte, which leaves the text of a script call. The
    // packet must hold at least 17 bytes, otherwise the two iterators would cross; calls()
    // therefore applies it to command 2330 alone.
    std::string callText() const { return std::string(bytes.begin() + 16, bytes.end() - 1); }
};

// Fixture that gives each test the same small item world and a warrior of level 30, and records
// what the client sends. The models and dialogs it touches are process-wide, so SetUp empties the
// two item models and TearDown takes down what a test may have opened.
class BetterGear : public kit::PromptTest {
protected:
    void SetUp() override
    {
        PromptTest::SetUp();
        // Nothing carried or worn, whatever ran before.
        bag::resetModel();
        characterDialog::resetModel();
        BdfTestWriter w;
        // Cells follow the column list by position. The subtype is also the slot the tests ask
        // for: 0 for helmets, 2 for clothes, 3 for weapons, 4 and 5 for the two bracelet sides, 8
        // for shoes. The 12 and 10 at the end of the helmets and the two swords are the star and
        // soul limits the tooltip shows.
        w.table("mydb_item_base_tbl",
                {ICol("id"), TCol("name"), ICol("type"), ICol("subtype"), ICol("sontype"), ICol("effectid1"),
                 TCol("namecolor"), ICol("job"), ICol("sex"), ICol("wearlvl"), ICol("revielvl"), ICol("batchuse"),
                 ICol("strengmaxcount"), ICol("injectsoul")},
                {
                    std::vector{N(HELM50), T("铜盔"), N(2), N(0), N(2), N(50), T("2"), N(0), N(0), N(1), E, E, N(12), N(10)},
                    std::vector{N(HELM40), T("铁盔"), N(2), N(0), N(2), N(40), T("2"), N(0), N(0), N(1), E, E, N(12), N(10)},
                    std::vector{N(BRACE50), T("金镯"), N(2), N(4), N(2), N(50), T("3"), N(0), N(0), N(1), E, E, E, E},
                    std::vector{N(BRACE40), T("银镯"), N(2), N(4), N(2), N(40), T("2"), N(0), N(0), N(1), E, E, E, E},
                    std::vector{N(BRACE30), T("铜镯"), N(2), N(5), N(2), N(30), T("1"), N(0), N(0), N(1), E, E, E, E},
                    std::vector{N(SHOES), T("布靴"), N(2), N(8), N(2), N(50), T("1"), N(0), N(0), N(1), E, E, E, E},
                    std::vector{N(SWORD), T("青锋剑"), N(2), N(3), N(2), N(60), T("4"), N(1), N(0), N(1), E, E, N(12), N(10)},
                    std::vector{N(STAFF), T("法杖"), N(2), N(3), N(2), N(60), T("4"), N(2), N(0), N(1), E, E, E, E},
                    std::vector{N(ROBE_F), T("霓裳"), N(2), N(2), N(2), N(50), T("3"), N(0), N(2), N(1), E, E, E, E},
                    std::vector{N(JEWEL), T("宝珠"), N(2), N(12), N(2), N(50), T("3"), N(0), N(0), N(1), E, E, E, E},
                    std::vector{N(DEEP), T("深渊甲"), N(2), N(2), N(2), N(50), T("5"), N(0), N(0), N(99), N(2), E, E, E},
                    std::vector{N(SWORD2), T("旧剑"), N(2), N(3), N(2), N(61), T("1"), N(1), N(0), N(1), E, E, N(12), N(10)},
                    std::vector{N(BLOOD), T("血符"), N(2), N(10), N(2), N(50), T("2"), N(0), N(0), N(0), E, E, E, E},
                    std::vector{N(SHOES30), T("草鞋"), N(2), N(8), N(2), N(30), T("1"), N(0), N(0), N(1), E, E, E, E},
                    std::vector{N(POTION), T("金创药"), N(3), E, N(3), E, T("1"), N(0), N(0), N(1), E, N(1), E, E},
                    std::vector{N(PLAIN), T("回城石"), N(0), E, N(0), E, T("1"), N(0), N(0), N(1), E, E, E, E},
                    std::vector{N(USED_AT_ONCE), T("经验丹"), N(3), E, N(3), E, T("1"), N(0), N(0), N(1), E, E, E, E},
                });
        // Each maximum stands before its minimum here. Row 60 therefore reads attack 10-20 and
        // magic 4-8, and row 61 attack 12-25. The tests rely on the gaps between these two rows,
        // so a changed cell also changes the expected comparison lines.
        w.table("mydb_effect_base_tbl",
                {ICol("effectid"), ICol("maxhp"), ICol("maxdc"), ICol("mindc"), ICol("maxmc"), ICol("minmc"),
                 ICol("crit"), ICol("hit"), ICol("dodge"), ICol("toughness")},
                {
                    std::vector{N(50), N(50), E, E, E, E, E, E, E, E},
                    std::vector{N(40), N(40), E, E, E, E, E, E, E, E},
                    std::vector{N(30), N(30), E, E, E, E, E, E, E, E},
                    std::vector{N(60), E, N(20), N(10), N(8), N(4), N(150), N(150), E, E},
                    std::vector{N(61), E, N(25), N(12), E, E, E, E, N(5), N(100)},
                });
        // A fatal failure here leaves SetUp, and gtest then skips the test body but still runs
        // TearDown, so TearDown has to cope with a half-built fixture.
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        // The tooltip is built from its layout of the sample set.
        std::filesystem::create_directories(dir / "app/assets/ui");
        // overwrite_existing is needed because copy_file throws when the target is already there,
        // as it may be after an earlier test used the same directory.
        for (const char* layout : {"itemshowpanel.Xml", "bag.Xml", "warehouse.Xml"})
            std::filesystem::copy_file(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/ui" / layout,
                                       dir / "app/assets/ui" / layout, std::filesystem::copy_options::overwrite_existing);
        // The observer captures this, so it must be taken away before the fixture is destroyed. It
        // keeps every message in sending order, whatever its command; of() picks from them later.
        Struct::sendObserver = [this](const Struct& m) { sent.push_back({m.cmd(), m.GetData()}); };
        MainPlayer& me = Game::mainPlayer();
        // These four values decide what may be worn: job 1 allows SWORD and bars STAFF (job 2),
        // sex 1 bars ROBE_F (sex 2), and level 30 with revive level 0 bars DEEP, which asks for
        // wear level 99 and revive level 2.
        me.m_nJob = 1;
        me.m_nSex = 1;
        me.m_nLevel = 30;
        me.ZSlevel = 0;
    }
    void TearDown() override
    {
        // Cleared before the dialogs are closed, so that nothing they may send on closing reaches
        // the recorder, and so that no pointer to this fixture outlives it.
        Struct::sendObserver = nullptr;
        StrongEqManager::reset();
        strengthenItemStruct::reset();
        itemshowpanel::instance.reset();
        // Most dialogs exist only once a test has asked for them, hence the null checks before
        // closing.
        if (guildDialog::instance) guildDialog::instance->Close();
        if (forgingDialog::instance) forgingDialog::instance->Close();
        bag::resetModel();
        warehouseDialog::resetModel();
        characterDialog::resetModel();
        if (control::instance) control::instance->Close();
        control::instance.reset();
        Game::reset();
        mydb_gamecfg::reset();
        // The base class goes last, the reverse of SetUp, because the resets above still run
        // inside its environment.
        PromptTest::TearDown();
    }

    // Builds an item record whose id fills the lowest byte, the other seven being 0, so ids must
    // stay below 256 to remain distinct. item(6, BRACE50) reads back as getItemId() "6". Location
    // 3 is the bag and 1 the equipment, where index is the slot.
    static stItem item(int id, int base, int count = 1, int loc = 3, int index = 0)
    {
        stItem it;
        it.i64ItemID = {static_cast<uint8_t>(id), 0, 0, 0, 0, 0, 0, 0};
        it.dwBaseID = base;
        it.dwCount = count;
        it.location = stItemLocationNew(loc, 0, index);
        // Looks the base row up by dwBaseID, so it has to follow that assignment.
        it.getbase();
        return it;
    }
    // The HUD as the client builds it at login, from the sample set's
    // layout: the better-gear popup is its panel 101.
    control& hud()
    {
        // The layout file must be in place before the first getme(), which builds the HUD from it.
        // Tests that don't call hud() run without one, and the gain float test depends on that.
        std::filesystem::copy_file(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/ui/control.Xml",
                                   dir / "app/assets/ui/control.Xml", std::filesystem::copy_options::overwrite_existing);
        return control::getme();
    }
    // The popup as the player sees it: shown, and the name on its label.
    static bool popupShown(control& h) { return h.panel(101) && h.panel(101)->visible(); }
    // A missing label gives an empty string, so a failed name check prints what was found instead
    // of crashing.
    static std::string popupName(control& h) { return h.label(179) ? h.label(179)->text() : std::string(); }
    static bool popupNames(control& h, const std::string& name)
    {
        // The name must fill the text between a tag's end and the closing font tag, so a longer
        // name that merely contains it doesn't match.
        return popupName(h).find(">" + name + "</font>") != std::string::npos;
    }
    // Puts a piece straight into the worn equipment, with no move message sent. The suggestion
    // manager still reacts to it: a stronger piece drops the pending suggestion of its slot, and a
    // weaker one closes the popup for a new choice.
    static void wear(int id, int base, int slot) { characterDialog::addItem(item(id, base, 1, 1, slot)); }
    // Returns copies, so the result stays valid while further messages are being recorded.
    std::vector<Sent> of(int number) const
    {
        std::vector<Sent> out;
        for (auto& s : sent)
            if (s.number == number) out.push_back(s);
        return out;
    }
    // Command 2330 carries the script calls, and the list holds their texts in sending order since
    // the start of the test.
    std::vector<std::string> calls() const
    {
        std::vector<std::string> out;
        for (auto& s : of(2330)) out.push_back(s.callText());
        return out;
    }
    // Grows through the whole test and is not emptied between steps, so counts are cumulative and
    // a later step looks at back() or at the total.
    std::vector<Sent> sent;
};

// Walks one slot through an equal and a lower score, then the paired bracelet slots, then pieces
// that can't be worn. A suggestion appears where the new score is strictly higher than the worn
// one.
TEST_F(BetterGear, SuggestionsBeatBothTheWornPieceAndThePendingOne)
{
    StrongEqManager& m = StrongEqManager::Instance();
    wear(1, HELM50, 0);
    StrongEqManager::AddNewitem(item(2, HELM50));
    EXPECT_FALSE(m.suggestion(0)) << "an equal score is not suggested";
    StrongEqManager::AddNewitem(item(3, HELM40));
    EXPECT_FALSE(m.suggestion(0));

    // A left bracelet of 50 against worn 40 (left) and 30 (right) replaces the weaker right side.
    wear(4, BRACE40, 4);
    // The new bracelet's own subtype is 4, but slot 5 holds 30 and slot 4 holds 40, so the larger
    // gain decides and the suggestion lands in slot 5.
    wear(5, BRACE30, 5);
    StrongEqManager::AddNewitem(item(6, BRACE50));
    EXPECT_FALSE(m.suggestion(4));
    ASSERT_TRUE(m.suggestion(5));
    EXPECT_EQ(m.suggestion(5)->getItemId(), "6");

    // Another job's piece, or one above the player's level, is refused at once.
    StrongEqManager::AddNewitem(item(7, STAFF));
    // Slots 3 and 2 are empty at this point, so any wearable piece would be suggested there. The
    // missing suggestions thus come from the job and level checks and not from the score.
    StrongEqManager::AddNewitem(item(8, DEEP));
    EXPECT_FALSE(m.suggestion(3));
    EXPECT_FALSE(m.suggestion(2));
}

TEST_F(BetterGear, BothBraceletSidesEmptyTakeTheOwnSide)
{
    // With nothing worn on either side there is no weaker one to replace, and the subtype 4 of the
    // piece picks the slot.
    StrongEqManager::AddNewitem(item(6, BRACE50));
    EXPECT_TRUE(StrongEqManager::Instance().suggestion(4));
    EXPECT_FALSE(StrongEqManager::Instance().suggestion(5));
}

// Follows two pending suggestions through one popup: shown, kept while another arrives, closed by
// a worn piece, chosen again by lowest slot, and worn by the timer, after which the remaining one
// takes its place.
TEST_F(BetterGear, LowestSlotShowsFirstAndAnUntouchedPopupWearsAfterTenSeconds)
{
    control& h = hud();
    StrongEqManager& m = StrongEqManager::Instance();
    StrongEqManager::AddNewitem(item(9, SHOES, 1, 3, 4)); // slot 8, shown at once
    EXPECT_EQ(m.shownSlot(), 8);
    EXPECT_TRUE(popupShown(h));
    EXPECT_TRUE(popupNames(h, "布靴")) << popupName(h);
    // Bag index 7 is chosen to be recognised later as the source cell in the move message.
    StrongEqManager::AddNewitem(item(10, SWORD, 1, 3, 7));
    EXPECT_EQ(m.shownSlot(), 8) << "a showing popup is not replaced by another slot";
    // Weaker shoes worn by hand: the popup closes, both suggestions wait, the lowest slot shows.
    wear(11, SHOES30, 8);
    // The straw shoes score 30 against the 50 of the suggested ones, so the suggestion for slot 8
    // survives although something is worn there now.
    EXPECT_TRUE(m.suggestion(8));
    EXPECT_EQ(m.shownSlot(), 3) << "slot 3 before slot 8";
    EXPECT_TRUE(popupShown(h));
    EXPECT_TRUE(popupNames(h, "青锋剑")) << popupName(h);

    // The ten seconds count from the popup for the sword, so 9 s must stay quiet and 11 s in all
    // must have passed the limit.
    runFor(9000);
    EXPECT_TRUE(of(775).empty()) << "not before 10 s";
    runFor(2000);
    auto moves = of(775);
    ASSERT_EQ(moves.size(), 1u);
    // i64ItemId, then source (bag, 0, 7) and destination (equipment, 0, slot 3).
    const Bytes& b = moves[0].bytes;
    // The packet ends with two three-byte places, so the last six bytes start at size - 6, and the
    // eight id bytes before them start at at - 8. The lowest id byte comes first, which is why the
    // sword's 10 is found there.
    const size_t at = b.size() - 6;
    EXPECT_EQ(b[at - 8], 10);
    EXPECT_EQ((std::vector<int>{b[at], b[at + 1], b[at + 2], b[at + 3], b[at + 4], b[at + 5]}),
              (std::vector<int>{3, 0, 7, 1, 0, 3}));
    EXPECT_FALSE(m.suggestion(3));
    EXPECT_EQ(m.shownSlot(), 8) << "the next suggestion follows";
    EXPECT_TRUE(popupShown(h));
    EXPECT_TRUE(popupNames(h, "布靴")) << popupName(h);
    // Set when the wear is asked for. The gain float reads this flag to tell an equipment change
    // from any other change of abilities.
    EXPECT_TRUE(StrongEqManager::isChangeEq);
}

// The counterpart of the weaker shoes above: here the worn helmet scores 50 against the pending
// 40, so the suggestion goes away, and the popup and its countdown with it.
TEST_F(BetterGear, AWornPieceAsGoodDropsTheSuggestionOfItsSlot)
{
    control& h = hud();
    StrongEqManager& m = StrongEqManager::Instance();
    StrongEqManager::AddNewitem(item(11, HELM40));
    ASSERT_TRUE(m.suggestion(0));
    EXPECT_TRUE(popupShown(h));
    wear(12, HELM50, 0); // worn by hand, scoring more
    EXPECT_FALSE(m.suggestion(0));
    EXPECT_FALSE(popupShown(h));
    ASSERT_TRUE(h.gearPopup());
    EXPECT_FALSE(h.gearPopup()->autoOn()) << "the 10 s stopped";
    // Runs past the ten seconds on purpose, since a countdown left running behind a hidden popup
    // would show up as a 775 here.
    runFor(11000);
    EXPECT_TRUE(of(775).empty()) << "nothing worn by the stopped popup";
}

// What the bag does with each record it takes: equipment is offered as
// better gear below the level limit, a few items are used as they arrive.
TEST_F(BetterGear, TheBagOffersEquipmentBelowTheLevelLimitAndUsesSomeItemsAtOnce)
{
    struct Case {
        int level;
        bool offered;
    };
    for (const Case c : {Case{69, true}, Case{70, false}}) {
        // Both models start empty in each round. Otherwise the helmet pending from level 69 would
        // still be there at level 70 and the second case would prove nothing.
        StrongEqManager::reset();
        bag::resetModel();
        Game::mainPlayer().m_nLevel = c.level;
        bag::addItem(item(20, HELM50));
        EXPECT_EQ(bool(StrongEqManager::Instance().suggestion(0)), c.offered) << "level " << c.level;
    }

    bag::addItem(item(21, USED_AT_ONCE));
    ASSERT_EQ(of(620).size(), 1u) << "used as soon as it arrives";
    // The id starts 16 bytes before the end: eight bytes of id, then eight for the two creature
    // ids. The size check comes before the index because size() is unsigned and would wrap on a
    // shorter packet.
    const Bytes use = of(620)[0].bytes;
    ASSERT_GE(use.size(), 16u);
    EXPECT_EQ(use[use.size() - 16], 21) << "the record's own id, before the two creature ids";

    // Without the upgraded pieces the strengthened and the soul-injected ones are left out.
    stItem streng = item(22, HELM40), soul = item(23, HELM40), plain = item(24, HELM40, 2);
    // The three records hold 1, 1 and 2 pieces, so the full count is 4. Leaving out the
    // strengthened and the soul-injected one gives 2, and the stack of two yields a single id, one
    // per record and not one per piece.
    streng.btStrengCount = 1;
    soul.btSoulCount = 1;
    for (const stItem* it : {&streng, &soul, &plain}) bag::addItem(*it);
    EXPECT_EQ(bag::getItemCount(HELM40), 4);
    EXPECT_EQ(bag::getItemCount(HELM40, false), 2);
    EXPECT_EQ(bag::getitemOnlyids(HELM40, false), (std::vector<std::string>{plain.getItemId2()}));

    // A worn piece the server moves to the bag is offered like any new record.
    StrongEqManager::reset();
    // The loop above left the player at level 70, where nothing is offered, so the level goes back
    // below the limit before the move.
    Game::mainPlayer().m_nLevel = 30;
    wear(30, HELM50, 0);
    wiretest::Wire w;
    // The command number goes high byte first: 775 is 3 * 256 + 7, so the bytes are 3 and 7. They
    // close an eight-byte header.
    w.i32(0).i8(0).i8(0).u8(775 >> 8).u8(775 & 0xFF); // the move answer, code 0
    // After the code come the id 30, the source (equipment, 0, slot 0) and the destination (bag,
    // 0, cell 9), in the same order as in the client's own move request.
    w.i32(0).u32(0).i64(30).u8(1).u8(0).u8(0).u8(3).u8(0).u8(9);
    MsgProc_Item::porcessMsg(Struct::ReadPackCmd(w.bytes()), w.bytes());
    // The record must leave one model and enter the other. The suggestion below depends on both:
    // the helmet has to be in the bag and its slot has to be empty.
    EXPECT_FALSE(characterDialog::getstItem("30"));
    ASSERT_TRUE(bag::getstItem("30"));
    EXPECT_EQ(bag::getstItem("30")->location.btIndex, 9);
    ASSERT_TRUE(StrongEqManager::Instance().suggestion(0)) << "the slot it left is empty now";
    EXPECT_EQ(StrongEqManager::Instance().suggestion(0)->getItemId(), "30");
}

// Checks the result codes behind the marks on item cells: 0 for a piece worth wearing, 1 for one
// that brings nothing, 3 and 4 for a wrong job and sex. The level test has codes of its own, 1 for
// met and 2 for not met.
TEST_F(BetterGear, WearTestsForCellMarks)
{
    EXPECT_EQ(StrongEqManager::testWearingEq(item(1, STAFF)), 3) << "a weapon of another job";
    EXPECT_EQ(StrongEqManager::testWearingEq(item(2, ROBE_F)), 4) << "clothes of the other sex";
    EXPECT_EQ(StrongEqManager::testWearingEq(item(3, JEWEL)), 1) << "a jewel takes no part";
    EXPECT_EQ(StrongEqManager::testWearingEq(item(4, HELM40)), 0);
    wear(5, HELM40, 0);
    // The same helmet that gave 0 on an empty slot gives 1 now, because an equal score is no gain.
    EXPECT_EQ(StrongEqManager::testWearingEq(item(4, HELM40)), 1);
    Game::mainPlayer().ZSlevel = 2;
    EXPECT_EQ(StrongEqManager::testWearingLvl(item(6, DEEP)), 1) << "revive level 2 met, wear level 99 not looked at";
    Game::mainPlayer().ZSlevel = 1;
    EXPECT_EQ(StrongEqManager::testWearingLvl(item(6, DEEP)), 2);
}

// Without a worn piece the lines list the item's own values; with one they list differences. The
// text gives the size of a difference without a sign, so weaker and stronger pieces read alike.
TEST_F(BetterGear, ComparisonLinesShowTheSizeOfEachDifference)
{
    // No worn piece: the piece's own values, the other jobs' attacks too.
    auto own = StrongEqManager::contrastLines(item(1, SWORD), 3);
    ASSERT_GE(own.size(), 2u);
    EXPECT_EQ(own[0].code, 1);
    EXPECT_EQ(own[0].valueText(), "10-20");
    EXPECT_EQ(own[1].code, 2) << "the wizard's attack is listed without a worn piece";

    // Against a stronger worn sword each line shows how far the values lie apart.
    wear(2, SWORD2, 3);
    // Row 60 against row 61: the minimum differs by 12 - 10 = 2 and the maximum by 25 - 20 = 5,
    // hence "2-5". Code 10 is 5 because the worn sword has 5 where the new one has nothing.
    auto lines = StrongEqManager::contrastLines(item(1, SWORD), 3);
    std::map<int, StrongEqManager::Contrast> by;
    for (auto& l : lines) by[l.code] = l;
    EXPECT_FALSE(by.count(2)) << "another job's attack is skipped";
    // Stops here if the line is missing, since by[1] would otherwise insert an empty entry and
    // report a misleading text.
    ASSERT_TRUE(by.count(1));
    EXPECT_EQ(by[1].valueText(), "2-5");
    EXPECT_EQ(by[10].valueText(), "5") << "one value above code 5";
    EXPECT_EQ(by[11].valueText(), "150");
}

TEST_F(BetterGear, ComparisonLinesAreAsWideAsTheirTextWithTheArrowBeside)
{
    EXPECT_FALSE(StrongEqManager::EquipContrast(item(1, SWORD), 3)) << "no arrow picture: no lines";
    // One region is enough: the lines need the arrow's picture, and without it the call above
    // returned no group at all.
    loadAtlas("ui_bag", {{"main_up_1", 16, 20}});
    wear(2, SWORD2, 3);
    auto group = StrongEqManager::EquipContrast(item(1, SWORD), 3);
    ASSERT_TRUE(group);
    const size_t lines = std::min<size_t>(5, StrongEqManager::contrastLines(item(1, SWORD), 3).size());
    ASSERT_EQ(size_t(group->numChildren()), 2 * lines) << "a label and its arrow per line, five at most";
    for (size_t i = 0; i < lines; ++i) {
        // The raw pointer outlives the temporary returned by getChildAt because the group still
        // owns its children. Children alternate, so line i has its label at 2i and its arrow at 2i
        // + 1.
        auto* label = dynamic_cast<VzLabel*>(group->getChildAt(int(2 * i)).get());
        auto arrow = group->getChildAt(int(2 * i + 1));
        ASSERT_TRUE(label);
        // Lines stand 26 apart, and the arrow follows its own label's width by 12, so arrows of
        // different lines need not be aligned.
        EXPECT_FLOAT_EQ(label->y(), 26.f * float(i));
        EXPECT_GT(label->width(), 0);
        EXPECT_LT(label->width(), 240) << "as wide as its text";
        EXPECT_FLOAT_EQ(arrow->x(), label->width() + 12);
        EXPECT_FLOAT_EQ(arrow->y(), label->y()) << "on its line";
    }
}

// The job chooses which attack is floated; job 2 gets the magic one under the kind "mfgj". The
// current abilities must be set first, because the float shows the new values less the current
// ones.
TEST_F(BetterGear, GainFloatShowsTheRiseOfTheJobsAttack)
{
    MainPlayer& me = Game::mainPlayer();
    me.m_nJob = 2;
    stARpgAbility now;
    now.SetValue("nMinMC", 10);
    now.SetValue("nMaxMC", 20);
    me.setability(now);
    stARpgAbility next;
    next.SetValue("nMinMC", 7);
    next.SetValue("nMaxMC", 32);
    // The flag isChangeEq is still false, so even a real rise is ignored.
    StrongEqManager::showParamsAdd(next);
    EXPECT_EQ(StrongEqManager::lastFloatKind(), "") << "no equipment change asked: nothing floats";

    StrongEqManager::isChangeEq = true;
    StrongEqManager::showParamsAdd(next);
    // The call uses the flag up, so one equipment change gives one float.
    EXPECT_FALSE(StrongEqManager::isChangeEq);
    EXPECT_EQ(StrongEqManager::lastFloatKind(), "mfgj");
    // The minimum falls from 10 to 7 and is shown as 0, not as -3; the maximum rises by 32 - 20 =
    // 12.
    EXPECT_EQ(StrongEqManager::lastFloatValue(), "0-12");
    // No HUD was built in this test, so the kind and value are recorded although there is no group
    // to show them in.
    EXPECT_FALSE(StrongEqManager::floatGroup()) << "without the HUD nothing floats";
}

// Pins the exact text of the script calls, the digit the payment type adds to a purchase, and the
// rules that turn a list of upgradable tracks into the HUD's dots.
TEST_F(BetterGear, AttributeTrackCallsListsAndQuickBuy)
{
    namespace A = AttributeTrack;
    A::pageRequest("characterDialog", 3, 5);
    A::upgradeRequest("shenyiDialog", 2, 9, {1, 0});
    A::upgradableQuery("control", 13);
    ActionGate gate;
    // The pay digit is appended to the track number: type 2 gives digit 1, so 29 becomes 291, and
    // type 3 gives digit 2, so 30 becomes 302. payDigit is empty for a type that can't pay, so
    // callers must test it before dereferencing.
    A::quickBuy(gate, 29, *A::payDigit(2));
    A::quickBuy(gate, 30, *A::payDigit(3));
    EXPECT_EQ(calls(), (std::vector<std::string>{"shuxingxitong_minabandakai(characterDialog`3,5)",
                                                 "shuxingxitong_shengji(shenyiDialog`2,9,1,0)",
                                                 "shuxingxitong_huoqukeshengji(control`13)", "goumai_sys,291()",
                                                 "goumai_sys,302()"}));
    EXPECT_FALSE(A::payDigit(1)) << "another cost type buys nothing";

    // Pairs on both sides of a threshold fix it exactly: track 6 lights the character dot from
    // level 80 and track 11 from 110, while 5 does so already at level 1. Tracks 13 and 14 light
    // nothing even at 200.
    const struct {
        std::vector<std::string> list;
        int level;
        bool furnace, achievement, character;
    } cases[] = {
        {{"13", "6"}, 80, false, false, true},   {{"13", "6"}, 79, false, false, false},
        {{"13", "11"}, 109, false, false, false}, {{"13", "11"}, 110, false, false, true},
        {{"13", "5"}, 1, false, false, true},    {{"13", "13", "14"}, 200, false, false, false},
        {{"13", "2", "7"}, 1, true, true, false}, {{"13", "1"}, 1, true, false, false},
    };
    for (const auto& c : cases) {
        const auto d = A::hudDots(c.list, c.level);
        EXPECT_EQ(d.furnace, c.furnace) << c.list.back() << " at " << c.level;
        EXPECT_EQ(d.achievementOn, c.achievement) << c.list.back();
        EXPECT_EQ(d.character, c.character) << c.list.back() << " at " << c.level;
    }
    // Entries are compared whole and not as a substring of the list.
    EXPECT_FALSE(A::listed({"99", "11"}, 1)) << "\"1\" does not match \"11\"";
    EXPECT_TRUE(A::listed({"99", "11"}, 11));
}

// describe() computes the tooltip's texts without touching a control, so the columns, colours and
// counts can be checked here before any layout is involved.
TEST_F(BetterGear, TooltipAttributeColumnsStarsAndRequirements)
{
    // Gives a sword strengthened 3 times an extra 2-4. The base line adds it in, 10 + 2 and 20 + 4
    // making 12-24, while the strengthen column shows the bonus by itself.
    strengthenItemStruct::m_cForStruct.put(1, 3, 3).set(1, 2, 4);
    stItem sword = item(1, SWORD);
    sword.btStrengCount = 3;
    auto c = itemshowpanel::describe(sword, true);
    ASSERT_EQ(c.baseLines.size(), 2u);
    EXPECT_NE(c.baseLines[0].find("攻击 12-24"), std::string::npos) << c.baseLines[0];
    EXPECT_NE(c.strengColumn.find("+(2-4)"), std::string::npos);
    EXPECT_EQ(c.soulColumn, "") << "soul level 0 adds no column";
    // crit 150 is a rate, hit 150 a plain number; they alternate left and right.
    ASSERT_EQ(c.otherLeft.size(), 1u);
    ASSERT_EQ(c.otherRight.size(), 1u);
    EXPECT_NE(c.otherLeft[0].find("命中：150"), std::string::npos) << c.otherLeft[0];
    EXPECT_NE(c.otherRight[0].find("暴击：1.5%"), std::string::npos) << c.otherRight[0];

    // Stars: 12 of the row less 4 closed, 5 lit.
    sword.btStrengCount = 5;
    sword.btStrengKongCount0 = 4;
    c = itemshowpanel::describe(sword, true);
    EXPECT_EQ(c.starsShown, 8);
    EXPECT_EQ(c.starsLit, 5);
    EXPECT_EQ(c.strengText, "+5");

    // Five other-attribute lines: three rows, left 1, 3, 5.
    stItem many = item(2, SWORD2);
    // The old sword brings two lines of its own, dodge 5 and toughness 100, and the three records
    // here follow them. The third line overall is therefore the first record, which makes it the
    // second entry on the left.
    many.Nonpareils = {{1, 17, 2}, {1, 13, 30}, {1, 1, 99}};
    c = itemshowpanel::describe(many, true);
    EXPECT_EQ(c.otherLeft.size(), 3u);
    EXPECT_EQ(c.otherRight.size(), 2u);
    EXPECT_NE(c.otherLeft[1].find("幸运： +2"), std::string::npos) << c.otherLeft[1];

    // Refine: MaxDC 30 with MinDC 10 is one line under code 4; a crit of 1234 is 12.34%.
    stItem refined = item(3, SWORD);
    // Three records give two lines, because the minimum and maximum of one attack are joined. 1234
    // divided by 100 gives the 12.34% on the right.
    refined.XL_Nonpareils = {{0, 3, 30}, {0, 4, 10}, {0, 22, 1234}};
    c = itemshowpanel::describe(refined, true);
    ASSERT_EQ(c.refineLeft.size() + c.refineRight.size(), 2u);
    EXPECT_NE(c.refineLeft[0].find("攻击：10-30"), std::string::npos) << c.refineLeft[0];
    EXPECT_NE(c.refineRight[0].find("12.34%"), std::string::npos) << c.refineRight[0];

    // Requirements: the wizard's staff is red for a warrior; a level-0 blood item reads text 50.
    c = itemshowpanel::describe(item(4, STAFF), true);
    EXPECT_EQ(c.jobColour, 0xC10D0Cu);
    c = itemshowpanel::describe(item(5, HELM40), true);
    EXPECT_EQ(c.jobColour, 0xF6E1A0u) << "an item for any job is never red";
    c = itemshowpanel::describe(item(6, BLOOD), true);
    EXPECT_EQ(c.levelText, "无");
    EXPECT_FALSE(c.starRow);
    Game::mainPlayer().ZSlevel = 0;
    // DEEP has both a wear level of 99 and a revive level of 2; the revive level takes the place
    // of the wear level in the caption and the value.
    c = itemshowpanel::describe(item(7, DEEP), true);
    EXPECT_EQ(c.levelCaption, "需要转生");
    EXPECT_EQ(c.levelText, "2");
}

// Shows one tooltip object in turn for a sword, a blood item, a stack, a guild mode and a chat
// link. Because the object is reused, each step also checks that the state of the item before it
// is gone, apart from what is expected to stay.
TEST_F(BetterGear, TooltipFillsTheControlsOfItsLayout)
{
    itemshowpanel& tip = itemshowpanel::getme();
    // Every control the show writes comes with the layout.
    for (int id : {30, 32, 14, 66, 48, 67, 68, 69, 31, 46, 91, 19, 64, 55, 56, 57, 58, 62, 60, 70, 74, 75, 76, 107, 109,
                   110, 79, 81, 83, 44, 45, 47, 49, 53, 54, 88, 89, 90, 78, 65, 95, 97, 98, 100, 106, 102, 111, 113, 21,
                   22, 23, 24, 25, 26, 28, 29, 50, 51, 101, 93, 94, 52, 92})
        EXPECT_TRUE(tip.getComponent(id)) << "control " << id;
    for (int id : itemshowpanel::STAR_IDS) EXPECT_TRUE(tip.getPanel(id)) << "star " << id;
    auto shown = [&](int id) { return tip.getComponent(id) && tip.getComponent(id)->isVisible(); };
    auto at = [&](int id) { return std::pair{tip.getComponent(id)->x(), tip.getComponent(id)->y()}; };

    // A sword of 12 stars less 4 closed, strengthened 5 times, soul 3 of 10.
    auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_BAG);
    box->init();
    stItem sword = item(51, SWORD);
    sword.btStrengCount = 5;
    sword.btStrengKongCount0 = 4;
    sword.btSoulCount = 3;
    tip.showitempanel(sword, 3, box.get(), 0, 100, 100);
    for (int k = 0; k < 12; ++k) {
        auto star = tip.getPanel(itemshowpanel::STAR_IDS[k]);
        // Of the twelve controls, 0 to 4 show the lit picture, 5 to 7 the unlit one, and 8 to 11
        // are hidden for the four closed ones.
        EXPECT_EQ(star->isVisible(), k < 8) << "star " << k;
        if (k < 8) {
            EXPECT_EQ(star->getImageURL(), k < 5 ? "itempanel_star1" : "itempanel_star2") << "star " << k;
        }
    }
    EXPECT_EQ(tip.getLabel(57)->text(), "+5");
    EXPECT_TRUE(shown(56));
    auto soul = tip.getProgressbar(62);
    // The bar's maximum is the injectsoul cell of the sword's row, 10, and its value the item's
    // own soul count.
    EXPECT_DOUBLE_EQ(soul->maxValue(), 10);
    EXPECT_DOUBLE_EQ(soul->value(), 3);
    EXPECT_EQ(tip.getLabel(60)->text(), "3/10");
    EXPECT_EQ(tip.getLabel(14)->text(), "青锋剑");
    EXPECT_TRUE(shown(19));
    EXPECT_FALSE(shown(64));
    EXPECT_FALSE(shown(95)) << "equipment has no count selector";
    EXPECT_EQ(at(30), (std::pair{-27.0f, -180.0f}));
    EXPECT_FLOAT_EQ(tip.getPanel(30)->height(), tip.content().frameH) << "a row of buttons keeps the full height";
    // Wear and discard, 100 apart, the row centred in the frame.
    EXPECT_EQ(at(22), (std::pair{0.0f, 0.0f}));
    // A button is 150 wide, so with a gap of 100 the second starts at 250 and the row measures 150
    // + 100 + 150 = 400, the number used for centring below.
    EXPECT_EQ(at(50), (std::pair{250.0f, 0.0f}));
    EXPECT_EQ(tip.getButton(22)->text(), "穿戴");
    EXPECT_FALSE(shown(23));
    EXPECT_EQ(at(21), (std::pair{(itemshowpanel::WIDTH - 400) / 2, tip.content().rowY}));

    // A blood item hides the star and soul rows and lifts the blocks by 85.
    tip.showitempanel(item(52, BLOOD), 3, box.get(), 0, 100, 100);
    EXPECT_FALSE(shown(55));
    EXPECT_FALSE(shown(58));
    EXPECT_FLOAT_EQ(tip.getPanel(70)->y(), 96 - 85);

    // A stack in the bag: the other body, the selector, use, discard and split 30 apart.
    stItem potions = item(53, POTION, 20);
    tip.showitempanel(potions, 3, box.get(), 0, 100, 100);
    EXPECT_EQ(at(30), (std::pair{-8.0f, -124.0f}));
    EXPECT_FALSE(shown(19));
    EXPECT_TRUE(shown(64));
    EXPECT_TRUE(shown(95));
    // The selector starts at the full stack, not at 1.
    EXPECT_EQ(tip.getLabel(102)->text(), "20");
    EXPECT_EQ(at(26).first, 0.0f);
    // The gap is 30 here, so the steps are 150 + 30 = 180 and then 360.
    EXPECT_EQ(at(50).first, 180.0f);
    EXPECT_EQ(at(101).first, 360.0f);
    EXPECT_FALSE(shown(22)) << "the sword's wear button went with the sword";

    // A guild mode hides the nine; split keeps its state and its place, the
    // guild button stands at the row's start, the row is one button wide.
    tip.showitempanel(potions, 3, box.get(), 0, 100, 100, false, 0);
    EXPECT_FALSE(shown(26));
    EXPECT_FALSE(shown(50));
    EXPECT_TRUE(shown(101));
    EXPECT_EQ(at(101).first, 360.0f);
    EXPECT_TRUE(shown(itemshowpanel::BTN_GUILD_EXCHANGE));
    EXPECT_EQ(at(itemshowpanel::BTN_GUILD_EXCHANGE), (std::pair{0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(tip.getPanel(21)->width(), itemshowpanel::BUTTON_W);

    // Without buttons (a chat link) the frame loses the row's 65.
    tip.showitempanel(potions, 3, box.get(), 0, 100, 100, false);
    EXPECT_FALSE(shown(21));
    EXPECT_FLOAT_EQ(tip.getPanel(30)->height(), tip.content().frameH - 65);
}

// Works the selector by real touches, first the plus button, then the knob, then minus, and checks
// that the chosen count reaches the messages: a count above 1 goes out as a batch call, a count of
// 1 as a plain use.
TEST_F(BetterGear, CountSelectorDrivesUseAndSplit)
{
    loadSampleAtlas("ui_bag");
    useSampleAtlas("itemicons");
    itemshowpanel& tip = itemshowpanel::getme();
    auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_BAG);
    box->init();
    stItem potions = item(21, POTION, 20);
    bag::addItem(potions);
    box->setitem(&potions);
    tip.showitempanel(potions, 3, box.get(), 0, 100, 100, false);
    // Pictures load over several frames, and taps need a visible tooltip. The bound of 50 keeps a
    // load that doesn't finish from hanging the test; the assertion below reports it instead.
    for (int i = 0; i < 50 && (tip.isloading() || !tip.visible()); ++i) frame();
    ASSERT_TRUE(tip.visible());
    EXPECT_FALSE(tip.selectorShown()) << "shown without buttons (a chat link): no selector";
    tip.showitempanel(potions, 3, box.get(), 0, 100, 100);
    frame();
    EXPECT_TRUE(tip.selectorShown());
    EXPECT_EQ(tip.selectCount(), 20);
    // Hides the fixture's helper of the same name and taps a button by its control id.
    auto tapOn = [&](int id) { return tapShown(*tip.getButton(id)); };
    ASSERT_TRUE(tapOn(98));
    EXPECT_EQ(tip.selectCount(), 20) << "plus at the count";
    // At the full count the middle of the knob sits on the right end of the bar, hence the half
    // knob width.
    EXPECT_FLOAT_EQ(tip.knobX(), itemshowpanel::BAR_X + itemshowpanel::BAR_W - itemshowpanel::KNOB_W / 2);

    // The knob dragged to the left: 300 / 20 = 15 units per piece.
    auto knob = tip.getPanel(106);
    ASSERT_TRUE(knob);
    // Bounds against nullptr are in stage coordinates, the ones touches use. They are taken before
    // the drag, so all later positions are relative to where the knob stood at 20.
    const auto kb = knob->getBounds(nullptr);
    const float kx = kb.x + kb.width / 2, ky = kb.y + kb.height / 2;
    ASSERT_TRUE(rt->stage().hitTest({kx, ky}) && rt->stage().hitTest({kx, ky})->isInside(knob.get()))
        << "the knob, as the player sees it, lands on " << describeTouched(rt->stage().hitTest({kx, ky}));
    touch(platform::TouchPhase::Began, kx, ky);
    // 150 to the left at 15 per piece takes away 10, leaving 10.
    touch(platform::TouchPhase::Moved, kx - 150, ky);
    EXPECT_EQ(tip.selectCount(), 10);
    touch(platform::TouchPhase::Moved, kx - 650, ky);
    touch(platform::TouchPhase::Moved, kx - 660, ky);
    EXPECT_EQ(tip.selectCount(), 1) << "the left stop gives 1 and ends the drag";
    EXPECT_FALSE(tip.knobDragging());
    // This lies 200 to the right of the last move, so a drag that was still alive could raise the
    // count again.
    touch(platform::TouchPhase::Moved, kx - 460, ky);
    EXPECT_EQ(tip.selectCount(), 1) << "a stopped drag ignores moves";
    touch(platform::TouchPhase::Ended, kx - 460, ky);

    // The count stood at 1 after the drag, and four more make 5.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(tapOn(98));
    EXPECT_EQ(tip.selectCount(), 5);
    ASSERT_TRUE(tapOn(itemshowpanel::BTN_USE));
    ASSERT_EQ(calls().size(), 1u);
    // The arguments are the base id, the count and the item's id in hexadecimal: 21 is 0x15.
    EXPECT_EQ(calls()[0], "LoopUseItem(401,5,15_0)");
    // Four taps lead from 5 to 1, and the fifth checks that the count doesn't fall to 0.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(tapOn(97));
    EXPECT_EQ(tip.selectCount(), 1) << "minus at 1";
    ASSERT_TRUE(tapOn(itemshowpanel::BTN_USE));
    EXPECT_TRUE(of(620).empty()) << "the batch use still holds the button";
    // The batch call got no reply in this test, so the gate opens again when its hold time has run
    // out.
    runFor(ActionGate::kNoReplyHoldMs);
    ASSERT_TRUE(tapOn(itemshowpanel::BTN_USE));
    EXPECT_EQ(of(620).size(), 1u) << "used once";
    ASSERT_TRUE(tapOn(98));
    ASSERT_TRUE(tapOn(98));
    ASSERT_TRUE(tapOn(itemshowpanel::BTN_SPLIT));
    ASSERT_EQ(of(783).size(), 1u);
    const Bytes split = of(783)[0].bytes;
    // Two taps on plus raised the count from 1 to 3. The count fills the last four bytes, low byte
    // first.
    EXPECT_EQ(split[split.size() - 4], 3) << "split by the selector's count";
}

// Answers carry a level but not the item they belong to, so the tooltip matches them by counting
// its requests. With two requests open, the first answer is for the sword and is swallowed, and
// the second is for the helmet on show.
TEST_F(BetterGear, BodyTrainingRepliesAreCountedAndOnlyTheLastRequestsAnswerIsShown)
{
    itemshowpanel& tip = itemshowpanel::getme();
    stItem sword = item(31, SWORD, 1, 1, 3);
    stItem helmet = item(32, HELM40, 1, 1, 4);
    tip.showitempanel(sword, 1, nullptr, 0, 100, 100, true, -1, false, 0, 3);
    tip.showitempanel(helmet, 1, nullptr, 0, 100, 100, true, -1, false, 0, 4);
    tip.OnScriptMsg({"1+9"}); // the sword's answer
    EXPECT_EQ(tip.liantiText(), "") << "the sword's line is not shown on the helmet";
    tip.OnScriptMsg({"1+3"}); // the helmet's own
    // Eight steps make one grade. Level 3 is step 3 of the first grade; level 9 below is past the
    // first eight and becomes step 1 of the second.
    EXPECT_EQ(tip.liantiText(), "炼体：一品3重");
    // A closed tooltip forgets what was asked: the next request's answer is taken.
    tip.showitempanel(sword, 1, nullptr, 0, 100, 100, true, -1, false, 0, 3);
    // Hiding sets the count of open requests back, so the single answer after the next show is
    // treated as the current one.
    tip.setVisible(false);
    tip.showitempanel(sword, 1, nullptr, 0, 100, 100, true, -1, false, 0, 3);
    tip.OnScriptMsg({"1+9"});
    EXPECT_EQ(tip.liantiText(), "炼体：二品1重");
    // An answer nobody asked for changes nothing.
    tip.OnScriptMsg({"1+2"});
    EXPECT_EQ(tip.liantiText(), "炼体：二品1重");
}

TEST_F(BetterGear, ATapOnTheTooltipsOwnIconClosesIt)
{
    useSampleAtlas("ui_bag");
    useSampleAtlas("itemicons");
    itemshowpanel& tip = itemshowpanel::getme();
    tip.showitempanel(item(31, SWORD, 1, 1, 3), 1, nullptr, 0, 100, 100);
    for (int i = 0; i < 50 && (tip.isloading() || !tip.visible()); ++i) frame();
    ASSERT_TRUE(tip.visible());
    // The icon is a slot of the tooltip itself, not the slot the item was opened from, which is
    // null here.
    ASSERT_TRUE(tip.getItemBox());
    ASSERT_TRUE(tapShown(*tip.getItemBox())) << "the tooltip's icon, as the player sees it";
    frame();
    EXPECT_FALSE(tip.visible());
}

TEST_F(BetterGear, BodyTrainingReplyFillsOnlyTheEquipmentItWasAskedFor)
{
    itemshowpanel& tip = itemshowpanel::getme();
    stItem sword = item(31, SWORD, 1, 1, 3);
    tip.showitempanel(sword, 1, nullptr, 0, 100, 100, true, -1, false, 0, 3);
    // The request names the dialog that should receive the answer, followed by the slot given as
    // the last argument of the show.
    EXPECT_EQ(calls().back(), "LianTiSetEquipTips(itemshowpanel`1,3)");
    // The player taps another item before the answer comes.
    tip.showitempanel(item(32, HELM40, 1, 1, 0), 1, nullptr, 0, 100, 100);
    tip.OnScriptMsg({"1+9"});
    EXPECT_EQ(tip.liantiText(), "") << "a stale reply is dropped";

    tip.showitempanel(sword, 1, nullptr, 0, 100, 100, true, -1, false, 0, 3);
    tip.OnScriptMsg({"1+9"});
    EXPECT_EQ(tip.liantiText(), "炼体：二品1重");
    // Level 8 is the last step of the first grade, not the start of the second; level 0 clears the
    // line.
    tip.showLianTiInfo(8);
    EXPECT_EQ(tip.liantiText(), "炼体：一品8重");
    tip.showLianTiInfo(0);
    EXPECT_EQ(tip.liantiText(), "");
    // A level past 32 bits is the top grade, not a wrapped number; one that is no number shows no line.
    for (const auto& [answer, line] : std::vector<std::pair<std::string, std::string>>{
             {"1+99999999999", "炼体：五品8重"}, {"1+x", ""}, {"1+4294967305", "炼体：五品8重"}}) {
        // Closing before each round drops any open request, so each answer is matched with its own
        // show.
        tip.setVisible(false);
        tip.showitempanel(sword, 1, nullptr, 0, 100, 100, true, -1, false, 0, 3);
        tip.OnScriptMsg({answer});
        EXPECT_EQ(tip.liantiText(), line) << answer;
    }
}

// Takes one sword through the ways the tooltip can be opened: from the guild, from a forging,
// refine or ornament slot, at the screen's edge, from a chat link, and without an owning slot. The
// order matters, as later placements start from where earlier ones left the tooltip.
TEST_F(BetterGear, GuildButtonsHandOverAndPlacement)
{
    loadSampleAtlas("ui_bag");
    useSampleAtlas("itemicons");
    itemshowpanel& tip = itemshowpanel::getme();
    stItem sword = item(41, SWORD);
    tip.showitempanel(sword, 3, nullptr, 0, 100, 100, false, 1);
    for (int i = 0; i < 50 && (tip.isloading() || !tip.visible()); ++i) frame();
    ASSERT_TRUE(tip.visible());
    EXPECT_TRUE(tip.buttonsVisible()) << "a guild mode shows its row without the show-buttons flag";
    EXPECT_TRUE(tip.shownButtons().empty());
    std::vector<std::pair<int, Bytes>> sent;
    // Replaces the fixture's recorder, so calls() and of() see nothing more in this test. The
    // lambda refers to the local list, which hides the member of the same name, and must be
    // removed before that list goes out of scope.
    Struct::sendObserver = [&sent](const Struct& m) {
        if (m.cmd() == 11009 || m.cmd() == 11013) sent.emplace_back(m.cmd(), m.GetData());
    };
    auto donate = tip.getButton(itemshowpanel::BTN_GUILD_DONATE);
    auto exchange = tip.getButton(itemshowpanel::BTN_GUILD_EXCHANGE);
    ASSERT_TRUE(donate && exchange);
    // The tap does land on the button, so the missing message comes from the closed guild dialog.
    ASSERT_TRUE(tapShown(*donate));
    EXPECT_TRUE(sent.empty()) << "the guild dialog closed: nothing";
    guildDialog::getme().setVisible(true);
    EXPECT_FALSE(tapShown(*exchange)) << "the other mode's button is not shown";
    ASSERT_TRUE(tapShown(*donate));
    Struct::sendObserver = nullptr;
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, 11009) << "the donation request, with the item's own id bytes";
    // The header takes eight bytes, and the item's eight id bytes follow directly.
    EXPECT_EQ(Bytes(sent[0].second.begin() + 8, sent[0].second.begin() + 16), Bytes(sword.i64ItemID.begin(), sword.i64ItemID.end()));

    // A forging slot hands the equipment over instead of showing a tooltip.
    forgingDialog::getme();
    // The forging dialog must exist before the show, because its strength slot is what receives
    // the sword.
    tip.showitempanel(sword, itemboxContainerPanel::TYPE_FORGING, nullptr, 0, 100, 100);
    ASSERT_TRUE(forgingDialog::getme().slot(forgingDialog::kStrengthSlot));
    EXPECT_EQ(forgingDialog::getme().slot(forgingDialog::kStrengthSlot)->getStitem().dwBaseID, SWORD);
    EXPECT_FALSE(tip.isVisible());
    // A refine or ornament slot hides the tooltip again, whether or not its window is there.
    for (int type : {itemboxContainerPanel::TYPE_XILIAN, itemboxContainerPanel::TYPE_MOSHI}) {
        SCOPED_TRACE(type);
        // Makes sure neither window exists, so the loop covers the case in which there is nobody
        // to take the item.
        ASSERT_FALSE(type == itemboxContainerPanel::TYPE_XILIAN ? bool(XilianDialog::instance) : bool(Moshi::instance));
        tip.showitempanel(sword, type, nullptr, 0, 100, 100);
        EXPECT_FALSE(tip.isVisible());
    }

    // Near the right edge the tooltip's x plus its frame's width is the stage's width; never above 180.
    tip.showitempanel(sword, 3, nullptr, 0, 1300, 0);
    EXPECT_FLOAT_EQ(tip.x() + itemshowpanel::WIDTH, float(Brov_Main::StageWidth));
    EXPECT_GE(tip.y(), 180.0f);

    // A chat link: beside a shown chat window, else where it stood.
    const float keptX = tip.x(), keptY = tip.y();
    // The position 0, 0 is passed on purpose: for a chat link it is ignored, and with no chat
    // window the tooltip stays where the edge case above put it.
    tip.showitempanel(sword, 3, nullptr, 0, 0, 0, false, -1, true);
    EXPECT_EQ((std::pair{tip.x(), tip.y()}), (std::pair{keptX, keptY})) << "no chat window shown";
    chatDialog& chat = chatDialog::getme();
    chat.setWidth(400);
    chat.setVisible(true); // it slides in from the left edge
    // The slide has to be stopped before x is set, or it would go on moving the window and the
    // expected 559 would not rest on fixed numbers.
    chat.stopMove();
    chat.setX(100);
    tip.showitempanel(sword, 3, nullptr, 0, 0, 0, false, -1, true);
    EXPECT_FLOAT_EQ(tip.x(), 559);
    EXPECT_FLOAT_EQ(tip.y(), std::max(keptY, 180.0f));
    // The fixture's TearDown doesn't release the chat window, so it is done here for the tests
    // that follow.
    chatDialog::instance.reset();

    // Shown without a caller's slot, the wear button still moves the piece: through the tooltip's own slot.
    size_t moves = 0;
    // The comparison adds 1 for a move message and 0 for any other.
    Struct::sendObserver = [&moves](const Struct& m) { moves += m.cmd() == 775; };
    tip.showitempanel(sword, 3, nullptr, 0, 100, 100, true);
    ASSERT_EQ(tip.ownerBox(), nullptr);
    tip.press(itemshowpanel::BTN_WEAR);
    Struct::sendObserver = nullptr;
    EXPECT_EQ(moves, 1u);

    // No free bag cell (no bag open): the take-off still goes out, to index -1, carried as 255.
    ASSERT_FALSE(bag::instance);
    Bytes takeOff;
    Struct::sendObserver = [&takeOff](const Struct& m) {
        if (m.cmd() == 775) takeOff = m.GetData();
    };
    tip.showitempanel(sword, itemboxContainerPanel::TYPE_EQUIP, nullptr, 0, 100, 100, true);
    tip.press(itemshowpanel::BTN_TAKEOFF);
    Struct::sendObserver = nullptr;
    ASSERT_EQ(takeOff.size(), 30u);
    // The 30 bytes are 16 before the id, 8 of id, 3 of source and 3 of destination, so the
    // destination starts at 27. An index of -1 stored in one byte reads 255.
    EXPECT_EQ((std::vector<int>{takeOff[27], takeOff[28], takeOff[29]}), (std::vector<int>{3, 0, 255}))
        << "to the bag, tab 0, no cell";
    EXPECT_FALSE(tip.isVisible());
}

} // namespace

namespace {

// Feeds the shop panel with payloads of different length and quality. Rows are kept and refilled
// by position, so a bad entry leaves the former good of that row in place, and a shorter list
// drops rows from the end.
TEST_F(BetterGear, PortableShopRowsFollowThePayload)
{
    // The bag shown as the client shows it: its pictures in place, at rest.
    useSampleAtlas("ui_base");
    useSampleAtlas("ui_bag");
    useSampleAtlas("itemicons");
    bag& b = bag::getme();
    b.setVisible(true);
    // Waits until the bag is loaded, shown and no longer sliding, since a tap aimed at a moving
    // button could miss it.
    for (int i = 0; i < 200 && (b.isloading() || !b.visible() || b.moving()); ++i) frame();
    ASSERT_TRUE(b.stage());
    // The part before the plus sign selects the command, 1 being the list of goods; the ids after
    // it are separated by commas.
    b.OnScriptMsg({"1+401,402,310,301,302"});
    ASSERT_EQ(b.shopRows().size(), 5u);
    // The goods are rows of the layout's list 26 in the shop panel 21, each a
    // copy of the layout's row 27 (rows 112 apart) with its name 29, price 32, buy
    // button 30 and the slot in holder 28.
    auto list = b.getListBox(26);
    ASSERT_TRUE(list);
    auto* shop = dynamic_cast<VzComponent*>(list->parent());
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->ID(), 21);
    EXPECT_FLOAT_EQ(list->rowHeight(), 112);
    ASSERT_EQ(list->getAllChild().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const auto& row = b.shopRows()[i];
        EXPECT_EQ(list->getAllChild()[i], row.panel);
        EXPECT_EQ(row.panel->ID(), 27);
        ASSERT_TRUE(row.name && row.price && row.buy);
        EXPECT_EQ(row.name->ID(), 29);
        EXPECT_EQ(row.price->ID(), 32);
        EXPECT_EQ(row.buy->ID(), 30);
        auto* holder = dynamic_cast<VzComponent*>(row.box->parent());
        ASSERT_TRUE(holder);
        EXPECT_EQ(holder->ID(), 28);
    }
    b.OnScriptMsg({"1+302,abc,301"});
    ASSERT_EQ(b.shopRows().size(), 3u) << "the last two rows go";
    // The tap below uses the button's place on the stage, so the list needs some frames to settle
    // its three rows first.
    for (int i = 0; i < 4; ++i) frame(50); // the list lays its rows out
    EXPECT_EQ(b.shopRows()[0].baseId, 302);
    EXPECT_EQ(b.shopRows()[1].baseId, 402) << "a row whose id is not a number keeps what it showed";
    EXPECT_EQ(b.shopRows()[2].baseId, 301);
    EXPECT_EQ(b.shopRows()[0].price->text(), "0");
    ASSERT_TRUE(tapOn(b.shopRows()[2].buy)) << "the third row's buy button";
    // Compares the whole list, so it also shows that opening the bag and filling the shop sent no
    // script call of their own.
    EXPECT_EQ(calls(), (std::vector<std::string>{"SuiShengShangDian_BuyItem(301,1)"}));
    // Any id above 0 names a good; one without base row shows no price.
    b.OnScriptMsg({"1+302,1500000000,0"});
    EXPECT_EQ(b.shopRows()[1].baseId, 1500000000);
    EXPECT_EQ(b.shopRows()[1].price->text(), "");
    EXPECT_EQ(b.shopRows()[2].baseId, 301) << "a row whose id is 0 keeps what it showed";
    // An empty list is valid and removes all rows, unlike a bad entry inside a list.
    b.OnScriptMsg({"1+"});
    EXPECT_TRUE(b.shopRows().empty());
    // Another command number and an empty message must both pass without harm, the empty one
    // having no plus sign to split at.
    b.OnScriptMsg({"7+1"});
    b.OnScriptMsg({""});

    // The server's command reaches the bag by its name while it is shown.
    const bool mapReady = std::exchange(Brov_Main::ClientMapchangeComplete, true);
    LuaScript::script("opendialog`bag`1+401,402");
    Brov_Main::ClientMapchangeComplete = mapReady;
    EXPECT_EQ(b.shopRows().size(), 2u);

    // The shop button closes a shown shop, and opens it again asking for its goods.
    ASSERT_TRUE(b.shopShown());
    ASSERT_TRUE(tapOn(b.shopButton()));
    frame();
    EXPECT_FALSE(b.shopShown());
    ASSERT_TRUE(tapOn(b.shopButton()));
    frame();
    EXPECT_TRUE(b.shopShown());
    // Opening asks the server for the goods again instead of relying on the rows still held from
    // before.
    EXPECT_EQ(calls().back(), "SuiShengShangDian()");
}

} // namespace
