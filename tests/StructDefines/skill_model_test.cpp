// Learned skills and the character model: the skill messages, cooldowns and
// their lock, shortcut rows, worn items and attribute rows.
#include <gtest/gtest.h>

#include "ItemFixture.h"
#include "MsgDefines/AvatarAllSkillsDecoder.h"
#include "MsgDefines/AvatarDelSkillShortCutsEnDeCoder.h"
#include "MsgDefines/AvatarMagicCold.h"
#include "MsgDefines/AvatarSetSkillShortCutsEnDeCoder.h"
#include "MsgDefines/AvatarSkillAddDecoder.h"
#include "core/MsgProc_Cret.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stSkillLvl.h"
#include "creatures/MainPlayer.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/item/MsgProc_Item.h"

using namespace itemtest;
using wiretest::Wire;

namespace {

// Fields of a skill record (17 bytes).
Wire& skill(Wire& w, int id, int level, bool continuous = false)
{
    // Appends to w and returns it, so several records can follow a count in one message.
    return w.i32(id).i32(level).i32(0).u8(0).u8(0).u8(continuous ? 1 : 0).u8(0).u8(1);
}

// A world message as the connection queues it, handed to the world handler.
void world(int number, const Wire& fields) { MsgProc_Cret::ProcessMsg(number, wiretest::received(number, fields.bytes())); }

void allSkills(std::initializer_list<int> ids, int continuousId = 0)
{
    // The count goes first, then the records, each at level 1. With continuousId left at 0 none is
    // marked, as no skill in these tests has id 0.
    Wire w;
    w.i32(static_cast<int>(ids.size()));
    for (int id : ids) skill(w, id, 1, id == continuousId);
    world(675, w);
}

void oneSkill(int id, int level)
{
    Wire w;
    skill(w, id, level);
    world(665, w);
}

void cooldown(uint32_t id, uint32_t publicTick, uint32_t selfTick)
{
    Wire w;
    // The first tick is public and reaches other learnt skills as well; the second belongs to the
    // named skill alone. Swapping them would turn the cooldown tests around.
    w.u32(id).u32(publicTick).u32(selfTick);
    world(678, w);
}

// The server's answer to a shortcut set (666) or delete (667).
void shortcutReply(int number, int error, int id, int kind, int row)
{
    Wire w;
    // The error byte, then the 16-byte shortcut: id 8, kind 4, and one byte each for btShortCuts,
    // btRow, btCol and btPlan. Only the answer to a set goes on with oldrow and oldcol, here the
    // same row and 0.
    w.i8(error).i64(uint64_t(id)).i32(kind).i8(0).i8(row).i8(0).i8(0);
    if (number == 666) w.i8(row).i8(0);
    world(number, w);
}

void flags(uint32_t id, bool locked, bool continuous)
{
    Wire w;
    w.u32(id).u8(locked ? 1 : 0).u8(continuous ? 1 : 0);
    world(681, w);
}

// The character model and the control instance are static and outlive a test, so both are reset
// before and after each one. The base fixture is set up first and torn down last, so the resets
// run while it is in place.
class SkillModel : public ItemFixture {
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        characterDialog::resetModel();
        control::instance.reset();
    }
    void TearDown() override
    {
        characterDialog::resetModel();
        control::instance.reset();
        ItemFixture::TearDown();
    }
    static std::shared_ptr<stSkillLvl> onRow(int row)
    {
        // Null means either an empty row or a row that holds something other than a skill, since
        // get_if gives null for another alternative. Tests that need a row to be empty therefore
        // ask m_cShortMagicArr.count.
        auto it = characterDialog::m_cShortMagicArr.find(row);
        if (it == characterDialog::m_cShortMagicArr.end()) return nullptr;
        auto* s = std::get_if<std::shared_ptr<stSkillLvl>>(&it->second);
        return s ? *s : nullptr;
    }
};

TEST_F(SkillModel, ANewSkillAtLevelZeroResolvesItsLevelOneRow)
{
    // Level 0 is looked up as level 1, so a skill at level 0 still gets its base data.
    oneSkill(1001, 0);
    auto s = characterDialog::getMagic(1001);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->level, 0) << "the wire level stays";
    ASSERT_TRUE(s->m_magicbase);
    EXPECT_EQ(s->m_magicbase->skilllvl, 1);
    EXPECT_TRUE(s->isopen());
}

TEST_F(SkillModel, CooldownExtendsNeverShortensAndTheLockEndsByItself)
{
    allSkills({1001, 1002});
    auto a = characterDialog::getMagic(1001), b = characterDialog::getMagic(1002);
    // 1002 gets 3000 of its own while 1001 gets the public 1000. The fixture's clock lets the
    // checks sit on the last millisecond: 1002 is still cooling at 2999 and free at 3000.
    cooldown(1002, 1000, 3000);
    cooldown(1001, 1000, 500); // 1002 has 3000 left: the public 1000 keeps it
    clock.advance(2999);
    EXPECT_TRUE(b->isColdIng());
    EXPECT_FALSE(a->isColdIng());
    clock.advance(1);
    EXPECT_FALSE(b->isColdIng());

    cooldown(1001, 0, 500);
    // The public tick reaches 1001 although the message names 1002: its 500 left are raised to
    // 1000, counted from now.
    cooldown(1002, 1000, 0); // 1001 has 500 left: restarts at 1000
    clock.advance(999);
    EXPECT_TRUE(a->isColdIng());
    clock.advance(1);
    EXPECT_FALSE(a->isColdIng());
    cooldown(1002, 0, 0);
    EXPECT_FALSE(a->isColdIng()) << "a cooldown of 0 leaves an idle skill idle";

    cooldown(1001, 0, 2000);
    a->SetColdLock(); // cooling: no effect
    clock.advance(2000);
    EXPECT_FALSE(a->isColdIng());

    a->SetColdLock();
    // Even a message with both ticks at 0 lifts the lock; otherwise a skill without a cooldown
    // would stay blocked until the lock ran out.
    cooldown(1001, 0, 0);
    EXPECT_FALSE(a->isColdIng()) << "its next cooldown ends the lock";
    a->SetColdLock();
    cooldown(1002, 0, 0);
    EXPECT_FALSE(a->isColdIng()) << "so does a public tick";

    // A refused automatic cast: no cooldown comes, and the lock runs out.
    a->SetColdLock();
    clock.advance(stSkillLvl::COLDLOCK_MIN_MS - 1);
    EXPECT_TRUE(a->isColdIng());
    clock.advance(1);
    EXPECT_FALSE(a->isColdIng());

    // A cooldown for a skill that is not learnt changes nothing, the public
    // tick included.
    cooldown(3001, 9000, 9000);
    EXPECT_FALSE(a->isColdIng());
    EXPECT_FALSE(b->isColdIng());
}

TEST_F(SkillModel, AllSkillsListsThatTheirBytesCannotHoldChangeNothing)
{
    allSkills({1001, 1002});
    Wire shortList; // 3 records announced in the bytes of 2
    shortList.i32(3);
    skill(shortList, 2001, 1);
    skill(shortList, 2002, 1);
    Wire negative;
    negative.i32(-1);
    // The bytes of the first message hold two whole records, as many as the old list, so the size
    // alone could not show a partial load. Finding 1001 does.
    for (const Wire* w : {&shortList, &negative}) {
        world(675, *w);
        EXPECT_EQ(characterDialog::m_cMagicArr.size(), 2u);
        EXPECT_TRUE(characterDialog::getMagic(1001));
    }
    // A count of 0 is a valid list and does empty the model, unlike the -1 above.
    allSkills({});
    EXPECT_TRUE(characterDialog::m_cMagicArr.isEmpty());
}

TEST_F(SkillModel, FullListSkips2006AndRebindsShortcutsToTheNewRecords)
{
    allSkills({1001, 2006, 1002}, 1002);
    EXPECT_EQ(characterDialog::m_cMagicArr.size(), 2u);
    EXPECT_FALSE(characterDialog::getMagic(2006));
    EXPECT_EQ(Game::mainPlayer().m_AutoMagics.at(1002), characterDialog::getMagic(1002)) << "continuous casting";
    shortcutReply(666, 0, 1002, stShortCuts::SHORTCUTS_MAGIC, 3);
    ASSERT_EQ(onRow(3), characterDialog::getMagic(1002));

    // The new list brings new record objects. The row must be pointed at the new 1002, and that
    // record must take over row number 3, which the list message does not carry; a row left on the
    // old object would miss the cooldown that follows.
    allSkills({1001, 1002});
    cooldown(1002, 500, 2000);
    EXPECT_EQ(onRow(3), characterDialog::getMagic(1002)) << "the row follows the new record";
    EXPECT_EQ(onRow(3)->shortcuts.btRow(), 3);
    EXPECT_TRUE(onRow(3)->isColdIng()) << "so the wheel sees the cooldown";
    clock.advance(600);
    EXPECT_FALSE(characterDialog::getMagic(1001)->isColdIng()) << "the public tick";
    EXPECT_TRUE(onRow(3)->isColdIng());

    // A shortcut answer for a skill not learnt is dropped; so is a refusal.
    shortcutReply(666, 0, 3001, stShortCuts::SHORTCUTS_MAGIC, 4);
    shortcutReply(666, 1, 1001, stShortCuts::SHORTCUTS_MAGIC, 5);
    EXPECT_FALSE(characterDialog::m_cShortMagicArr.count(4));
    EXPECT_FALSE(characterDialog::m_cShortMagicArr.count(5));
}

TEST_F(SkillModel, SkillFlagsSetContinuousCastingAndClearTheSwitchFlag)
{
    allSkills({1004});
    auto s = characterDialog::getMagic(1004);
    // m_AutoMagics follows the second flag: the skill goes in with true and comes out again with
    // false.
    flags(1004, true, true);
    EXPECT_TRUE(s->boContinuousCasting());
    EXPECT_FALSE(s->isopen());
    EXPECT_TRUE(s->GetBool("boLocked"));
    EXPECT_EQ(Game::mainPlayer().m_AutoMagics.count(1004), 1u);
    flags(1004, false, false);
    EXPECT_FALSE(s->GetBool("boLocked"));
    EXPECT_EQ(Game::mainPlayer().m_AutoMagics.count(1004), 0u);
}

TEST_F(SkillModel, NewSkillTakesTheFirstRowHoldingNothing)
{
    allSkills({1001, 1002});
    shortcutReply(666, 0, 1001, stShortCuts::SHORTCUTS_MAGIC, 0);
    shortcutReply(666, 0, POTION, stShortCuts::SHORTCUTS_ITEM, 1);
    shortcutReply(666, 0, 1002, stShortCuts::SHORTCUTS_MAGIC, 2);
    // Drops what was sent so far, so that sent[0] is the request made by learning 2001.
    sent.clear();

    oneSkill(2001, 1);
    ASSERT_EQ(sentCount(666), 1u);
    const Bytes& m = sent[0].bytes;
    // head 8, ErrorCode, shortcuts: id 8, kind 4, btShortCuts, btRow, btCol, btPlan; oldrow, oldcol
    EXPECT_EQ(m[8], 0);
    // 2001 is 0x07D1, sent with the low byte 0xD1 first; the six upper bytes of the id are zero.
    EXPECT_EQ(m[9] | m[10] << 8, 2001);
    for (int at = 11; at < 17; ++at) EXPECT_EQ(m[at], 0) << at;
    EXPECT_EQ(m[17], 1) << "a skill shortcut";
    EXPECT_EQ(m[21], 0);
    EXPECT_EQ(m[22], 3) << "row 1 holds an item: row 3 is the first free one";
    EXPECT_EQ(m[23], 0);
    EXPECT_EQ(m[24], 0);
    EXPECT_EQ(m[25], 3) << "oldrow";
    EXPECT_EQ(m[26], 0) << "oldcol";
    EXPECT_EQ(control::getme().shownSkill(), 2001) << "the new-skill popup";
    EXPECT_FALSE(characterDialog::m_cShortMagicArr.count(3)) << "the row waits for the server";

    // A known skill changes in place: no message, no popup, same record.
    const auto before = characterDialog::getMagic(1002);
    // Row 2 shares its record with the skill list, so changing that record in place is what makes
    // the new level show there; a fresh object would leave the row behind.
    oneSkill(1002, 3);
    EXPECT_EQ(characterDialog::getMagic(1002), before);
    EXPECT_EQ(onRow(2)->level, 3) << "its row shows the new level";
    EXPECT_EQ(sentCount(666), 1u);
    EXPECT_EQ(control::getme().shownSkill(), 2001) << "no popup for a known skill";

    for (int id : {2006, 1020, 2020, 3020}) {
        oneSkill(id, 1);
        EXPECT_FALSE(characterDialog::getMagic(id)) << id;
    }
    EXPECT_EQ(sentCount(666), 1u);

    // Deleting the skill row empties its shortcut record.
    shortcutReply(667, 0, 1001, stShortCuts::SHORTCUTS_MAGIC, 0);
    EXPECT_FALSE(characterDialog::m_cShortMagicArr.count(0));
    // The row was 0 before as well, so it is the kind going from 1 to 0 that shows the record was
    // emptied.
    EXPECT_EQ(characterDialog::getMagic(1001)->shortcuts.btRow(), 0);
    EXPECT_EQ(characterDialog::getMagic(1001)->shortcuts.emShortCuts(), 0);
    shortcutReply(667, 0, POTION, stShortCuts::SHORTCUTS_ITEM, 1);
    EXPECT_FALSE(characterDialog::m_cShortMagicArr.count(1));
}

TEST_F(SkillModel, WornItemsAndAttributeRows)
{
    // The worn list (771, container 1): an item the table lacks is not kept.
    Wire list;
    list.i8(0).u8(1).i8(0).i32(0).i32(2);
    list.raw(ItemFixture::block(1, 999, 1, {}, 0, 0, 1, 2));
    list.raw(ItemFixture::block(2, SWORD, 1, {{1, 17, 2}, {3, 4, 10}}, -1000, 0, 1, 3));
    MsgProc_Item::porcessMsg(771, wiretest::received(771, list.bytes()));
    EXPECT_FALSE(characterDialog::getstItem("1")) << "no row, not stored";
    ASSERT_EQ(characterDialog::getEquipArr().size(), 1u);
    auto worn = characterDialog::getIndexstItem(stItem::EQUIP_WEAPONS);
    ASSERT_TRUE(worn);
    EXPECT_EQ(worn->getItemId(), "2");
    EXPECT_EQ(worn->Nonpareils, std::vector{cNpProperty(1, 17, 2)});
    EXPECT_EQ(worn->XL_Nonpareils, std::vector{cNpProperty(3, 4, 10)});
    EXPECT_EQ(characterDialog::getEquipSuptype(3), worn);
    EXPECT_FALSE(characterDialog::getIndexstItem(stItem::EQUIP_HEADDRESS));
    EXPECT_TRUE(characterDialog::addItem(stItem(ItemFixture::block(5, 999, 1, {}, 0, 0, 1, 4))))
        << "the copy comes back, stored or not";
    characterDialog::delItem(*worn);
    EXPECT_FALSE(characterDialog::getstItem("2"));
    characterDialog::delItem(*worn); // gone already: nothing

    // A part out of range is dropped, but the call still fills the table with the ten valid parts.
    characterDialog::setStrengthLevel(12, 5);
    EXPECT_EQ(characterDialog::m_cStrengthLvHm.size(), 10u) << "parts 0 to 9 at level 0; part 12 dropped";
    characterDialog::setStrengthLevel(4, 7);
    EXPECT_EQ(characterDialog::m_cStrengthLvHm.get(HashKey(4))->Strengthlevel, 7);

    // Hidden window: no rows, but the fight score follows the job.
    Game::mainPlayer().m_nJob = 2;
    stARpgAbility a;
    // Only nMaxMC is set, so a score of 77 shows that job 2 takes it from that field.
    a.SetValue("nMaxMC", 77);
    characterDialog::SetAbility(nullptr, a);
    EXPECT_TRUE(characterDialog::m_cProperHashmap.isEmpty());
    EXPECT_EQ(control::getme().fightImage, 77);

    // A divisor of 0 leaves the value undivided, so 7 stays 7. Otherwise the quotient is shown
    // without trailing zeros: 300 / 100 gives 3 and 150 / 100 gives 1.5.
    const struct {
        int value, divisor;
        const char* text;
    } shown[] = {{5000, 10000, "0.5"}, {300, 100, "3"}, {150, 100, "1.5"}, {7, 0, "7"}, {2900, 100, "29"}};
    for (const auto& s : shown) EXPECT_EQ(AbilityStruct("x", s.value, s.divisor).getPropValue(), s.text);
    EXPECT_EQ(AbilityStruct::ratioText(2900 * 100, 10000), "29") << "no real cut to 28";
    // -1 / 3 has a whole part of 0, which carries no sign, so the minus must be kept separately;
    // the third argument limits the decimals to 2.
    EXPECT_EQ(AbilityStruct::ratioText(-1, 3, 2), "-0.33");
}

} // namespace
