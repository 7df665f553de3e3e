// The shared wire records against the protocol's layout, and the behaviour
// they add to the record model: the basic look refilled inside a full
// appearance, the shortcut setters writing through a message, the getters.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../MsgDefines/WireBuilder.h"
#include "MsgDefines/AvatarSetSkillShortCutsEnDeCoder.h"
#include "MsgDefines/AvaterInSightCreationDecoder.h"
#include "StructDefines/NewCreatureFeature.h"
#include "StructDefines/NewFeatureCretType.h"
#include "StructDefines/stARpgAbility.h"
#include "StructDefines/stCretFeature.h"
#include "StructDefines/stCretFeatureEXItem.h"
#include "StructDefines/stCretLocation.h"
#include "StructDefines/stShortCuts.h"
#include "StructDefines/stSimpleFeature.h"

using namespace client;
using wiretest::Wire;

namespace {

TEST(RecordLayout, SizesFieldCountsAndOffsets)
{
    struct Case {
        std::unique_ptr<StructBase> rec;
        int size;
        size_t fields;
    };
    // Sizes follow from the fields: the ability is 31 ints of 4 bytes and a block of 48, 172 in
    // all; a shortcut is an 8-byte id, a 4-byte kind and four single bytes, 16. The rows own their
    // records through unique_ptr, so the loop has to take them by reference.
    Case records[] = {
        {std::make_unique<stARpgAbility>(), 172, 32},     {std::make_unique<stSimpleFeature>(), 15, 6},
        {std::make_unique<stCretFeature>(), 113, 33},     {std::make_unique<NewFeatureCretType>(), 5, 2},
        {std::make_unique<NewCreatureFeature>(), 129, 27}, {std::make_unique<stCretLocation>(), 10, 4},
        {std::make_unique<stCretFeatureEXItem>(), 12, 3}, {std::make_unique<stShortCuts>(), 16, 6},
    };
    for (auto& c : records) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(c.rec->size(), c.size);
        EXPECT_EQ(c.rec->FieldOrder().size(), c.fields);
        EXPECT_FALSE(c.rec->HasProperty("_size")); // plain records carry no message head
    }

    struct Offset {
        StructBase* rec;
        const char* field;
        int offset;
        int type;
    };
    stARpgAbility ability;
    stSimpleFeature simple;
    stCretFeature full;
    NewCreatureFeature masked;
    stShortCuts shortcut;
    stCretLocation location;
    // Offsets count from the start of the record, without alignment: dwFaceId stands at 3, right
    // behind three single bytes. A nested record takes its full size in place, so Feature at 33
    // with the 15 bytes of a stSimpleFeature puts nTitleId at 48.
    const Offset offsets[] = {
        {&ability, "nRebound", 108, StructBase::TYPE_INT},
        {&ability, "nScRate", 120, StructBase::TYPE_INT},
        {&ability, "ExtensionProperty", 124, StructBase::TYPE_BYTES},
        {&simple, "dwFaceId", 3, StructBase::TYPE_DWORD},
        {&simple, "dress", 11, StructBase::TYPE_DWORD},
        {&full, "dwCretTypeId", 10, StructBase::TYPE_INT},
        {&full, "btGroupId", 23, StructBase::TYPE_DWORD},
        {&full, "Feature", 33, StructBase::TYPE_BYTES},
        {&full, "nTitleId", 48, StructBase::TYPE_INT},
        {&full, "n_bo_AllFeature", 57, StructBase::TYPE_DWORD},
        {&full, "dwVip", 63, StructBase::TYPE_DWORD},
        {&full, "dwMasterTmpID", 80, StructBase::TYPE_DWORD},
        {&full, "TopId", 104, StructBase::TYPE_INT},
        {&full, "btMinGuildMaster", 112, StructBase::TYPE_BYTE},
        {&masked, "CretType", 67, StructBase::TYPE_BYTES},
        {&masked, "szShowName", 76, StructBase::TYPE_STRING},
        {&masked, "lifestate", 128, StructBase::TYPE_BYTE},
        {&shortcut, "emShortCuts", 8, StructBase::TYPE_INT},
        {&shortcut, "btRow", 13, StructBase::TYPE_BYTE},
        {&location, "ncurz", 8, StructBase::TYPE_WORD},
    };
    for (const Offset& o : offsets) {
        SCOPED_TRACE(o.field);
        const stStructInfo* f = o.rec->FieldInfo(o.field);
        // Ends the test when the record lacks the field, so that f is not dereferenced as null.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->nPosition, o.offset);
        EXPECT_EQ(f->nType, o.type);
    }
}

TEST(RecordLayout, AbilityGettersReadTheirOwnFields)
{
    using Getter = int32_t (stARpgAbility::*)() const;
    // In wire order: entry i has to read the int at byte 4 * i, such as nRebound at 27 * 4 = 108.
    // A getter added in the middle must go in at its field's place, and the 31 in both loops must
    // grow with it.
    const Getter getters[] = {
        &stARpgAbility::nMaxHP,      &stARpgAbility::nMaxMP,       &stARpgAbility::nMaxDC,
        &stARpgAbility::nMinDC,      &stARpgAbility::nMaxMC,       &stARpgAbility::nMinMC,
        &stARpgAbility::nMaxSC,      &stARpgAbility::nMinSC,       &stARpgAbility::nMaxAC,
        &stARpgAbility::nMinAC,      &stARpgAbility::nMaxMAC,      &stARpgAbility::nMinMAC,
        &stARpgAbility::nHit,        &stARpgAbility::nJuck,        &stARpgAbility::nRestoreHp,
        &stARpgAbility::nRestoreMp,  &stARpgAbility::nLucky,       &stARpgAbility::nCurse,
        &stARpgAbility::nAtkSpeed,   &stARpgAbility::nAtkVampire,  &stARpgAbility::nAtkVamMp,
        &stARpgAbility::nCrit,       &stARpgAbility::nCritResi,    &stARpgAbility::nAtkCrit,
        &stARpgAbility::nToughness,  &stARpgAbility::nPenetrating, &stARpgAbility::nReduceInjuries,
        &stARpgAbility::nRebound,    &stARpgAbility::nDcRate,      &stARpgAbility::nMcRate,
        &stARpgAbility::nScRate,
    };
    Wire w;
    // Distinct values make a getter that reads a neighbour's field show up; the last one is
    // negative to prove that the sign is kept.
    for (int i = 0; i < 31; ++i) w.i32(i == 30 ? -7 : 1000 + i);
    // Fills ExtensionProperty and brings the bytes to the record's full 172.
    w.zeros(48);
    stARpgAbility a;
    a.read(w.bytes());
    for (int i = 0; i < 31; ++i) EXPECT_EQ((a.*getters[i])(), i == 30 ? -7 : 1000 + i) << i;
}

TEST(RecordLayout, FullAppearanceRefillsItsBasicLookInsideASightMessage)
{
    Wire look;
    // The 15 bytes of the basic look: three single bytes, then face id, weapon and dress as u32.
    // The weapon has bit 31 set, so a signed reading would come out negative and fail.
    look.i8(2).i8(3).i8(1).u32(77).u32(0x80000001u).u32(4242);
    Wire feature;
    // These twelve values take 33 bytes, which puts the look exactly at the offset of Feature.
    feature.i8(1).i8(0).u32(0).u32(0).i32(-1).i32(0).u32(9).i8(0).u32(0).i8(0).u32(0).i8(0);
    feature.raw(look.bytes());
    feature.zeros(113 - feature.size());
    Wire body;
    body.i32(101).i16(30).i16(40).i16(0); // location
    // The appearance starts at body byte 140: 10 + 4 + 96 + 1 + 28 + 1. With its 113 bytes and the
    // one byte behind it the body comes to 254, as asserted below.
    body.i32(555).zeros(96).i8(0).zeros(28).i8(4);
    body.raw(feature.bytes()).u8(1);
    ASSERT_EQ(body.size(), 254u);

    AvaterInSightCreationDecoder m(wiretest::received(514, body.bytes()));
    EXPECT_EQ(m.location.GetInt("mapid"), 101);
    EXPECT_EQ(m.location.GetInt("ncury"), 40);
    EXPECT_EQ(m.GetInt("dwTmpId"), 555);
    EXPECT_EQ(m.feature.GetInt("dwCretTypeId"), -1);
    EXPECT_EQ(m.feature.GetInt("dwMonsterAudioId"), 9);
    EXPECT_EQ(m.feature.Feature.GetInt("sex"), 2);
    EXPECT_EQ(m.feature.Feature.GetInt("job"), 3);
    EXPECT_EQ(m.feature.Feature.GetInt("weapon"), 0x80000001LL);
    EXPECT_EQ(m.feature.Feature.GetInt("dress"), 4242);

    // A pooled record read again from another message shows only that one.
    StructBase::resetPool();
    // The pool is shared, so it is emptied before and after this part. The instance put in still
    // holds dress 4242 and map 101; if a reread skipped the nested records, those would show in
    // place of the zeros of the second body.
    StructBase::putMsg(std::make_unique<AvaterInSightCreationDecoder>(wiretest::received(514, body.bytes())));
    Wire other;
    other.zeros(254);
    auto again = StructBase::getMsg<AvaterInSightCreationDecoder>(wiretest::received(514, other.bytes()));
    EXPECT_EQ(again->feature.Feature.GetInt("dress"), 0);
    EXPECT_EQ(again->location.GetInt("mapid"), 0);
    StructBase::resetPool();
}

TEST(RecordLayout, ShortcutSettersFillTheMessageThroughTheNestedRecord)
{
    AvatarSetSkillShortCutsEnDeCoder m;
    // Nothing copies the shortcut into the message afterwards, so each setter has to change the
    // message's own bytes.
    m.shortcuts.emShortCuts(stShortCuts::SHORTCUTS_MAGIC);
    // Low byte first: 0xE9, 0x03 is 0x03E9, the id 1001.
    m.shortcuts.i64Id({0xE9, 0x03, 0, 0, 0, 0, 0, 0});
    m.shortcuts.btRow(5);
    m.shortcuts.btCol(0);
    m.SetValue("oldrow", 5);
    const auto& b = m.GetData();
    // Body offset 1 is the shortcut slot: 8-byte id, kind, then row at +13.
    EXPECT_EQ(b[8 + 1], 0xE9);
    EXPECT_EQ(b[8 + 2], 0x03);
    EXPECT_EQ(b[8 + 1 + 8], 1);
    EXPECT_EQ(b[8 + 1 + 13], 5);
    // oldrow lies behind the slot: 8 bytes of head, 1 body byte before the slot and 16 for the
    // slot itself make byte 25.
    EXPECT_EQ(b[8 + 17], 5);
    EXPECT_EQ(m.shortcuts.btRow(), 5);
    EXPECT_EQ(m.shortcuts.i64Id()[1], 0x03);
}

TEST(RecordLayout, StateBitConstants)
{
    // Two names for one bit, so a set bit cannot tell which of the two states is meant.
    EXPECT_EQ(stCretFeature::STATE_FireWarn, stCretFeature::STATE_DEVILSTRUCT);
    EXPECT_EQ(stCretFeature::STATE_Zuijiu2, 1u << 31);
    // Bit 31 set in a received value must test true on the unsigned reading.
    stCretFeature f;
    f.SetValue("n_bo_AllFeature", 0x80000000u);
    EXPECT_TRUE(static_cast<uint32_t>(f.GetInt("n_bo_AllFeature")) & stCretFeature::STATE_Zuijiu2);
    EXPECT_EQ(stCretFeature::STATE_VIP12, 1u << 18);
}

} // namespace
