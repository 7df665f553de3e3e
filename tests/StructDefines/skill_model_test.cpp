// Learned skills and the character model: the skill messages, cooldowns and
// their lock, shortcut rows, worn items and attribute rows.
#include <gtest/gtest.h>

#include "ItemFixture.h"
#include "MsgDefines/AvatarAllSkillsDecoder.h"
#include "MsgDefines/AvatarDelSkillShortCutsEnDeCoder.h"
#include "MsgDefines/AvatarMagicCold.h"
#include "MsgDefines/AvatarSetSkillShortCutsEnDeCoder.h"
#include "MsgDefines/AvatarSkillAddDecoder.h"
#include "MsgDefines/WorldMessageCatalogue.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stSkillLvl.h"
#include "creatures/MainPlayer.h"
#include "network/StructError.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"

using namespace itemtest;
using wiretest::Wire;

namespace {

Wire head(int number)
{
    Wire w;
    w.i32(0).i8(0).i8(0).u8(number >> 8).u8(number & 0xFF);
    return w;
}

Wire& skill(Wire& w, int id, int level, bool continuous = false)
{
    return w.i32(id).i32(level).i32(0).u8(0).u8(0).u8(continuous ? 1 : 0).u8(0).u8(1);
}

wiretest::Bytes allSkills(std::initializer_list<int> ids)
{
    Wire w = head(675);
    w.i32(static_cast<int>(ids.size()));
    for (int id : ids) skill(w, id, 1);
    return w.bytes();
}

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
    void replySet(int id, int kind, int row)
    {
        AvatarSetSkillShortCutsEnDeCoder r;
        r.SetValue("ErrorCode", 0);
        r.shortcuts.i64Id(std::array<uint8_t, 8>{uint8_t(id & 0xFF), uint8_t(id >> 8), 0, 0, 0, 0, 0, 0});
        r.shortcuts.emShortCuts(kind);
        r.shortcuts.btRow(row);
        characterDialog::onShortcutSet(r);
    }
};

TEST_F(SkillModel, RecordResolvesLevelOneForLevelZero)
{
    Wire w;
    skill(w, 1001, 0);
    stSkillLvl s(w.bytes());
    EXPECT_EQ(s.level, 0);
    ASSERT_TRUE(s.magicbase());
    EXPECT_EQ(s.magicbase()->skilllvl, 1);
    ASSERT_TRUE(s.buffInfobase());
    ASSERT_TRUE(s.magicdes());
    EXPECT_EQ(s.magicdes()->getshowname(), "基本剑术");
    EXPECT_EQ(s.magicdes()->nowtrain(1), 200);
    EXPECT_EQ(s.magicdes()->nowtrain(5), 0);
    EXPECT_EQ(s.magicdes()->trainitemname(1), "金创药");
    EXPECT_EQ(s.magicdes()->trainitemname(6), "");
    EXPECT_TRUE(s.isopen());
}

TEST_F(SkillModel, CooldownExtendsNeverShortensAndTheLockEndsByItself)
{
    stSkillLvl s;
    s.SetColdTime(3000);
    s.SetColdTime(1000); // 3000 left: kept
    clock.advance(2999);
    EXPECT_TRUE(s.isColdIng());
    clock.advance(1);
    EXPECT_FALSE(s.isColdIng());

    s.SetColdTime(500);
    s.SetColdTime(1000); // 500 left: restarts at 1000
    clock.advance(999);
    EXPECT_TRUE(s.isColdIng());
    clock.advance(1);
    s.SetColdTime(0);
    EXPECT_FALSE(s.isColdIng()) << "a cooldown of 0 leaves it idle";

    s.SetColdTime(2000);
    s.SetColdLock();
    EXPECT_FALSE(s.isColdLocked()) << "no lock while cooling";
    clock.advance(2000);

    s.SetColdLock();
    EXPECT_TRUE(s.isColdIng());
    s.SetColdTime(0);
    EXPECT_FALSE(s.isColdIng()) << "the next cooldown ends the lock";

    // A refused automatic cast: no cooldown comes, and the lock runs out.
    s.SetColdLock();
    clock.advance(stSkillLvl::COLDLOCK_MIN_MS - 1);
    EXPECT_TRUE(s.isColdIng());
    clock.advance(1);
    EXPECT_FALSE(s.isColdIng());
}

TEST_F(SkillModel, SkillMessagesDecodeAndBadCountsAreRefused)
{
    Wire one = head(665);
    skill(one, 2001, 2);
    auto add = WorldMessageCatalogue::decode(665, ByteSpan(one.bytes()));
    ASSERT_TRUE(add);
    EXPECT_EQ(static_cast<AvatarSkillAddDecoder&>(*add).skilllvl.skillid, 2001);

    auto all = WorldMessageCatalogue::decode(675, ByteSpan(allSkills({1001, 2006, 1002})));
    ASSERT_EQ(static_cast<AvatarAllSkillsDecoder&>(*all).skills.size(), 3u);

    // 3 records announced in 34 bytes of records.
    Wire shortMsg = head(675);
    shortMsg.i32(3);
    skill(shortMsg, 1001, 1);
    skill(shortMsg, 1002, 1);
    EXPECT_THROW(WorldMessageCatalogue::decode(675, ByteSpan(shortMsg.bytes())), StructError);
    Wire negative = head(675);
    negative.i32(-1);
    EXPECT_THROW(WorldMessageCatalogue::decode(675, ByteSpan(negative.bytes())), StructError);

    Wire cold = head(678);
    cold.u32(1002).u32(800).u32(2000);
    auto c = WorldMessageCatalogue::decode(678, ByteSpan(cold.bytes()));
    EXPECT_EQ(c->GetInt("dwSelfTick"), 2000);
}

TEST_F(SkillModel, FullListSkips2006AndRebindsShortcutsToTheNewRecords)
{
    AvatarAllSkillsDecoder first(allSkills({1001, 2006, 1002}));
    characterDialog::onAllSkills(first);
    EXPECT_EQ(characterDialog::m_cMagicArr.size(), 2u);
    EXPECT_FALSE(characterDialog::getMagic(2006));
    replySet(1002, stShortCuts::SHORTCUTS_MAGIC, 3);
    ASSERT_TRUE(characterDialog::m_cShortMagicArr.count(3));

    AvatarAllSkillsDecoder second(allSkills({1001, 1002}));
    characterDialog::onAllSkills(second);
    characterDialog::onMagicCold(1002, 500, 2000);
    const auto& onRow = std::get<std::shared_ptr<stSkillLvl>>(characterDialog::m_cShortMagicArr.at(3));
    EXPECT_EQ(onRow, characterDialog::getMagic(1002)) << "the row follows the new record";
    EXPECT_EQ(onRow->shortcuts.btRow(), 3);
    EXPECT_TRUE(onRow->isColdIng()) << "so the wheel sees the cooldown";
    clock.advance(600);
    EXPECT_FALSE(characterDialog::getMagic(1001)->isColdIng()) << "the public tick";
    EXPECT_TRUE(onRow->isColdIng());

    // A cooldown for a skill that is not learnt changes nothing at all.
    characterDialog::onMagicCold(3001, 9000, 9000);
    EXPECT_FALSE(characterDialog::getMagic(1001)->isColdIng());
}

TEST_F(SkillModel, NewSkillTakesTheFirstRowHoldingNothing)
{
    AvatarAllSkillsDecoder list(allSkills({1001, 1002}));
    characterDialog::onAllSkills(list);
    replySet(1001, stShortCuts::SHORTCUTS_MAGIC, 0);
    replySet(POTION, stShortCuts::SHORTCUTS_ITEM, 1);
    replySet(1002, stShortCuts::SHORTCUTS_MAGIC, 2);
    sent.clear();

    Wire w;
    skill(w, 2001, 1);
    characterDialog::alterMagic(stSkillLvl(w.bytes()));
    ASSERT_EQ(sentCount(666), 1u);
    const Bytes& m = sent[0].bytes;
    // head 8, ErrorCode, shortcuts: id 8, kind 4, btShortCuts, btRow...
    EXPECT_EQ(m[9] | m[10] << 8, 2001);
    EXPECT_EQ(m[17], 1) << "a skill shortcut";
    EXPECT_EQ(m[22], 3) << "row 1 holds an item: row 3 is the first free one";
    EXPECT_EQ(m[25], 3) << "oldrow";
    EXPECT_EQ(control::getme().shownSkill(), 2001) << "the new-skill popup";

    // A known skill changes in place: no message, no popup, same record.
    const auto before = characterDialog::getMagic(1002);
    Wire up;
    skill(up, 1002, 3);
    characterDialog::alterMagic(stSkillLvl(up.bytes()));
    EXPECT_EQ(characterDialog::getMagic(1002), before);
    EXPECT_EQ(before->level, 3);
    EXPECT_EQ(sentCount(666), 1u);

    for (int id : {2006, 1020, 2020, 3020}) {
        Wire x;
        skill(x, id, 1);
        characterDialog::alterMagic(stSkillLvl(x.bytes()));
        EXPECT_FALSE(characterDialog::getMagic(id)) << id;
    }
    EXPECT_EQ(sentCount(666), 1u);

    // Deleting the skill row empties its shortcut record.
    AvatarDelSkillShortCutsEnDeCoder del;
    del.SetValue("ErrorCode", 0);
    del.shortcuts.emShortCuts(stShortCuts::SHORTCUTS_MAGIC);
    del.shortcuts.btRow(0);
    characterDialog::onShortcutDel(del);
    EXPECT_FALSE(characterDialog::m_cShortMagicArr.count(0));
    EXPECT_EQ(characterDialog::getMagic(1001)->shortcuts.btRow(), 0);
    EXPECT_EQ(characterDialog::getMagic(1001)->shortcuts.emShortCuts(), 0);
}

TEST_F(SkillModel, WornItemsAndAttributeRows)
{
    stItem unknown(ItemFixture::block(1, 999, 1, {}, 0, 0, 1, 3));
    auto copy = characterDialog::addItem(unknown);
    EXPECT_TRUE(copy);
    EXPECT_TRUE(characterDialog::getEquipArr().isEmpty()) << "no row, not stored";

    stItem sword(ItemFixture::block(2, SWORD, 1, {}, 0, 0, 1, 3));
    characterDialog::addItem(sword);
    EXPECT_EQ(characterDialog::getIndexstItem(stItem::EQUIP_WEAPONS)->getItemId(), "2");
    EXPECT_EQ(characterDialog::getEquipSuptype(3)->getItemId(), "2");
    characterDialog::delItem(sword);
    EXPECT_FALSE(characterDialog::getstItem("2"));

    characterDialog::setStrengthLevel(12, 5);
    EXPECT_EQ(characterDialog::getStrengthHashmap().size(), 10u);
    characterDialog::setStrengthLevel(4, 7);
    EXPECT_EQ(characterDialog::getStrengthHashmap().get(HashKey(4))->Strengthlevel, 7);

    // Hidden window: no rows, but the fight score follows the job.
    Game::mainPlayer().m_nJob = 2;
    stARpgAbility a;
    a.SetValue("nMaxMC", 77);
    characterDialog::SetAbility(nullptr, a);
    EXPECT_TRUE(characterDialog::m_cProperHashmap.isEmpty());
    EXPECT_EQ(control::getme().fightImage, 77);

    const struct {
        int value, divisor;
        const char* text;
    } shown[] = {{5000, 10000, "0.5"}, {300, 100, "3"}, {150, 100, "1.5"}, {7, 0, "7"}, {2900, 100, "29"}};
    for (const auto& s : shown) EXPECT_EQ(AbilityStruct("x", s.value, s.divisor).getPropValue(), s.text);
    EXPECT_EQ(AbilityStruct::ratioText(2900 * 100, 10000), "29") << "no real cut to 28";
    EXPECT_EQ(AbilityStruct::ratioText(-1, 3, 2), "-0.33");
}

} // namespace
