// Every world message class against the protocol's layout: its number, the
// length of its fixed body, `_size`, and the offsets of fields that sit after
// texts, nested records and odd widths.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "MsgDefines/WorldMessageCatalogue.h"

using client::Struct;
using client::StructBase;
using client::WorldMessageCatalogue;

namespace {

// What one message number has to look like when its class is made without received bytes.
struct Body {
    const char* name;
    // Texts and items of variable length are not counted. 569 stands at 143, its size before a
    // chat text is set.
    int bytes; // fixed fields after cmd and subcmd
    bool setsNumber; // the constructor sets cmd (classes the client sends, and a few others)
};

// Keyed by message number. A number listed twice would keep just its first row and lower the count
// that the layout test compares first.
const std::map<int, Body> kBodies = {
    {514, {"AvaterInSightCreationDecoder", 254, false}},
    {515, {"AvaterInSightDecreationDecoder", 6, false}},
    {516, {"stCretFeatureEx", 8, false}},
    {542, {"AvaterMoveEncoder", 13, true}},
    {543, {"AvaterMoveDecoder", 19, false}},
    {545, {"AvatarMapMoveDecoder", 12, false}},
    {552, {"AvaterIconDecoder", 118, false}},
    {562, {"AvatorMagicEncoder", 20, true}},
    {563, {"AvatorMagicDecoder", 19, false}},
    {564, {"LifeOrMagicChangeDecoder", 29, false}},
    {566, {"GoldChangeDecoder", 9, false}},
    {567, {"ExperienceUpDecoder", 16, false}},
    {568, {"GradeUpDecoder", 25, false}},
    {569, {"ChatMessageEnDecoder", 143, true}},
    {571, {"AvatorAbilityDecoder", 348, false}},
    {572, {"AvaterstMapCreateMonster", 26, false}},
    {573, {"AvaterstMapCreatePlayer", 41, false}},
    {574, {"stMapCreatePet", 74, false}},
    {575, {"stNewCreatureChangeFeature", 13, false}},
    {576, {"AvatarBaseAbilityDecoder", 122, false}},
    {582, {"CretLifestateChangeDecoder", 7, false}},
    {583, {"stCretNGValueChange", 16, false}},
    {585, {"stCretBaseAbility", 176, false}},
    {603, {"AvatarguildJiFenDecoder", 8, false}},
    {620, {"AvatarUseItemEncoder", 16, true}},
    {648, {"stTipMsg", 4, false}},
    {655, {"stCretChuanNeigongzhifasong", 12, false}},
    {656, {"stCretChuanNeiGongAddExp", 4, false}},
    {657, {"AvatarguildgongxianDecoder", 8, false}},
    {662, {"AvatorSpellDecoder", 25, true}},
    {663, {"AvaterBeatenDecoder", 34, false}},
    {664, {"AvatorNextHitEffectDecoder", 14, false}},
    {665, {"AvatarSkillAddDecoder", 17, false}},
    {666, {"AvatarSetSkillShortCutsEnDeCoder", 19, true}},
    {667, {"AvatarDelSkillShortCutsEnDeCoder", 17, true}},
    {669, {"MapItemEventDel", 12, false}},
    {670, {"MapMagicEventAdd", 16, false}},
    {671, {"MapMagicEventDel", 12, false}},
    {672, {"AvatarPickItemEndecoder", 13, true}},
    {675, {"AvatarAllSkillsDecoder", 4, false}},
    {676, {"AvatarSpellChangeDecoder", 17, false}},
    {678, {"AvatarMagicCold", 12, false}},
    {679, {"stCretPkModelEnDecoder", 1, true}},
    {681, {"stSkillSetCmd", 6, true}},
    {683, {"stCretSafeZoneTypeDecoder", 4, false}},
    {685, {"stCretPetDie", 5, false}},
    {687, {"stCretGetAbility", 176, true}},
    {694, {"stCretBindGoldChangeCmd", 9, false}},
    {696, {"MapItemEventAdd", 33, false}},
    {774, {"SHItemArrangeEncoder", 1, true}},
    {789, {"AvatarUseItemDecoder", 9, false}},
};

TEST(MessageLayout, EveryClassHasItsNumberFixedBodyAndSize)
{
    // Equal counts, together with a row found for each entry below, leave no row of the table
    // untested as long as no entry repeats a number.
    ASSERT_EQ(WorldMessageCatalogue::entries().size(), kBodies.size());
    for (const auto& e : WorldMessageCatalogue::entries()) {
        SCOPED_TRACE(std::to_string(e.number) + " " + std::string(e.name));
        auto it = kBodies.find(e.number);
        // Has to stop the test here, since the next lines read through the iterator.
        ASSERT_NE(it, kBodies.end());
        EXPECT_EQ(e.name, it->second.name);
        // nullopt stands for no received bytes, so the sizes checked below come from the field
        // layout and not from data.
        std::unique_ptr<Struct> m = e.make(std::nullopt);
        ASSERT_TRUE(m);
        // The 8 bytes before the body are the 6-byte head plus cmd and subcmd. `_size` leaves the
        // head out, hence bytes + 2: for 543 with 19 body bytes, size() is 27 and `_size` 21.
        EXPECT_EQ(m->size(), 8 + it->second.bytes);
        EXPECT_EQ(m->GetInt("_size"), it->second.bytes + 2);
        // A class whose constructor leaves cmd alone reports 0 here, although the catalogue lists
        // it under its number. Changing a constructor to set cmd means changing setsNumber in its
        // row.
        EXPECT_EQ(m->cmd(), it->second.setsNumber ? e.number : 0);
        // The first body field sits right after the head.
        ASSERT_FALSE(m->FieldOrder().empty());
        // front() needs a non-empty order, which the assertion above makes certain.
        EXPECT_EQ(m->FieldInfo(m->FieldOrder().front())->nPosition, 8);
    }
}

TEST(MessageLayout, NumbersAreFoundAndUnknownOnesAreNot)
{
    EXPECT_EQ(WorldMessageCatalogue::find(543)->name, "AvaterMoveDecoder");
    EXPECT_EQ(WorldMessageCatalogue::find(789)->name, "AvatarUseItemDecoder");
    // 513 lies just below the lowest number in the table and 544 in the gap between 543 and 545,
    // so a lookup that takes the nearest entry instead of an exact match would show.
    for (int n : {0, 513, 544, 65534, -1}) EXPECT_EQ(WorldMessageCatalogue::find(n), nullptr) << n;
    // An unknown number gives a null pointer, not an exception, so callers have to test the
    // result.
    EXPECT_EQ(WorldMessageCatalogue::decode(544, std::nullopt), nullptr);
}

TEST(MessageLayout, FieldsSitAtTheirBodyOffsets)
{
    struct Case {
        int number;
        const char* field;
        // Relative to the body, so that it can be compared with Body::bytes; the check adds the 8
        // bytes in front.
        int offset; // from the first body byte
        int type;
        int len;
    };
    // Many rows name the last field of a body, so offset plus length must meet the length in
    // kBodies. In 514, feature starts at 140 and takes 113 bytes, bCreate follows at 253 and the
    // body ends at 254; in 571, 176 + 172 gives 348. Names do not settle the type: i64OwnerId of
    // 696 is TYPE_BYTES, while i64id of 789 is TYPE_INT64, both 8 bytes long. A field inserted or
    // widened in a class moves the offset of each later one.
    const Case cases[] = {
        {514, "dwTmpId", 10, StructBase::TYPE_INT, 4},
        {514, "szShowName", 62, StructBase::TYPE_STRING, 48},
        {514, "lifestate", 110, StructBase::TYPE_BYTE, 1},
        {514, "btDir", 139, StructBase::TYPE_BYTE, 1},
        {514, "feature", 140, StructBase::TYPE_BYTES, 113},
        {514, "bCreate", 253, StructBase::TYPE_BOOL, 1},
        {543, "dwTmpId", 10, StructBase::TYPE_INT, 4},
        {543, "btMoveType", 18, StructBase::TYPE_BYTE, 1},
        {545, "ncurx", 6, StructBase::TYPE_WORD, 2},
        {552, "feature", 5, StructBase::TYPE_BYTES, 113},
        {563, "nMagicId", 13, StructBase::TYPE_INT, 4},
        {662, "nX", 9, StructBase::TYPE_INT, 4},
        {664, "dwTime", 5, StructBase::TYPE_DWORD, 4},
        {664, "nValue", 10, StructBase::TYPE_INT, 4},
        {573, "mask", 33, StructBase::TYPE_DWORD, 4},
        {574, "szMasterName", 8, StructBase::TYPE_STRING, 48},
        {574, "mask", 66, StructBase::TYPE_DWORD, 4},
        {575, "nCount", 9, StructBase::TYPE_INT, 4},
        {685, "dwPetBaseId", 1, StructBase::TYPE_DWORD, 4},
        {567, "dwAdd", 8, StructBase::TYPE_INT64, 8},
        {568, "dwLevel", 20, StructBase::TYPE_DWORD, 4},
        {569, "dwSrcOnlyId", 54, StructBase::TYPE_BYTES, 8},
        {569, "boBanner", 122, StructBase::TYPE_BOOL, 1},
        {569, "nSize", 139, StructBase::TYPE_INT, 4},
        {571, "Fightability", 176, StructBase::TYPE_BYTES, 172},
        {576, "btPkModel", 68, StructBase::TYPE_BYTE, 1},
        {576, "i64Fame", 82, StructBase::TYPE_INT64, 8},
        {576, "nNeigongMax", 106, StructBase::TYPE_INT, 4},
        {576, "dwBindRmb", 118, StructBase::TYPE_DWORD, 4},
        {666, "shortcuts", 1, StructBase::TYPE_BYTES, 16},
        {666, "oldcol", 18, StructBase::TYPE_BYTE, 1},
        {672, "wY", 11, StructBase::TYPE_WORD, 2},
        {687, "TargetAbility", 4, StructBase::TYPE_BYTES, 172},
        {696, "btQuality", 24, StructBase::TYPE_BYTE, 1},
        {696, "i64OwnerId", 25, StructBase::TYPE_BYTES, 8},
        {789, "i64id", 1, StructBase::TYPE_INT64, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + "." + c.field);
        // Field positions are known as soon as the object exists, so no buffer is needed to check
        // them.
        auto m = WorldMessageCatalogue::decode(c.number, std::nullopt);
        ASSERT_TRUE(m);
        const client::stStructInfo* f = m->FieldInfo(c.field);
        // A misspelt or renamed field gives null here and ends the test before f is read.
        ASSERT_NE(f, nullptr);
        // For 514.dwTmpId the position is 8 + 10 = 18 in the whole message.
        EXPECT_EQ(f->nPosition, 8 + c.offset);
        EXPECT_EQ(f->nType, c.type);
        EXPECT_EQ(f->nLen, c.len);
    }
}

} // namespace
