// Masked appearances: only the fields whose mask bits are set come, in bit
// order and in their compact encoding; the rest keep their values.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "../MsgDefines/WireBuilder.h"
#include "MsgDefines/AvaterstMapCreateMonster.h"
#include "MsgDefines/stNewCreatureChangeFeature.h"
#include "StructDefines/NewCreatureFeature.h"
#include "StructDefines/stCretFeature.h"
#include "network/StructError.h"

using namespace client;
using wiretest::Bytes;
using wiretest::Wire;

namespace {

// Message 575 (2/63) with its fixed part and the given tail.
Bytes changeFeature(uint32_t mask, const Bytes& tail, int32_t count = 0, bool pad = true)
{
    // The fixed part is 4 + 1 + 4 + 4 = 13 bytes, so behind the 8-byte head the tail starts at
    // byte 21. With pad false the message ends at the last byte of the tail, which the checks of
    // cut tails and end positions rely on.
    Wire w;
    w.u32(77).i8(1).u32(mask).i32(count).raw(tail);
    return wiretest::received(stNewCreatureChangeFeature::value, w.bytes(), pad);
}

// Four bytes, two per character, so a length byte of 4 goes before it; GetString gives the name
// back in UTF-8.
const std::string kZhanShi = "\xd5\xbd\xca\xbf"; // "战士" in GB2312

TEST(MaskedFeature, SelectedFieldsArriveInBitOrder)
{
    struct Expect {
        const char* field;
        int64_t number; // for number fields
        const char* text; // for the name (UTF-8), else nullptr
    };
    struct Case {
        const char* label;
        uint32_t mask;
        Bytes tail;
        std::deque<std::string> values;
        std::vector<Expect> fields;
    };
    // The masks can be taken apart by hand: 0x1000018 is bits 3, 4 and 24, so its tail is a u32
    // clan id, one byte for the position and a name led by its length. In the second row 0xFF
    // comes back as -1 because btGroupMaster is signed, while the two u32 fields read as unsigned.
    // The five-byte name ends at its first zero, yet nLevel is read after all five. Bits 27 to 31
    // name no field and take no bytes.
    const Case cases[] = {
        {"clan, clan position and name", 0x1000018u, Wire().u32(0x01020304u).i8(2).u8(3).raw("abc").bytes(),
         {"dwClanId", "btClanMaster", "szShowName"},
         {{"dwClanId", 0x01020304, nullptr}, {"btClanMaster", 2, nullptr}, {"szShowName", 0, "abc"}}},
        {"signed and unsigned extremes", 0x7u, Wire().u32(0xFFFFFFFFu).u32(0x80000000u).u8(0xFF).bytes(),
         {"dwpkSword", "dwGroupId", "btGroupMaster"},
         {{"dwpkSword", 4294967295LL, nullptr}, {"dwGroupId", 2147483648LL, nullptr}, {"btGroupMaster", -1, nullptr}}},
        {"name of five bytes holding three", (1u << 24) | (1u << 25),
         Wire().u8(5).raw("abc").zeros(2).i32(61).bytes(),
         {"szShowName", "nLevel"},
         {{"szShowName", 0, "abc"}, {"nLevel", 61, nullptr}}},
        {"Chinese name, then level and life state", (1u << 24) | (1u << 25) | (1u << 26),
         Wire().u8(4).raw(kZhanShi).i32(-3).i8(1).bytes(),
         {"szShowName", "nLevel", "lifestate"},
         {{"szShowName", 0, "战士"}, {"nLevel", -3, nullptr}, {"lifestate", 1, nullptr}}},
        {"look ids and god-equipment levels", (1u << 13) | (1u << 14) | (1u << 20) | (1u << 21),
         Wire().i32(7).i32(8).u32(3001).u32(4002).bytes(),
         {"nShengZhuangLv", "nShenZhuanglv", "weapon", "dress"},
         {{"nShengZhuangLv", 7, nullptr}, {"nShenZhuanglv", 8, nullptr}, {"weapon", 3001, nullptr},
          {"dress", 4002, nullptr}}},
        {"only bits that name no field", 0xF8000000u, Bytes{}, {}, {{"dwpkSword", 0, nullptr}, {"nLevel", 0, nullptr}}},
        {"only bit 31", 0x80000000u, Bytes{}, {}, {{"lifestate", 0, nullptr}}},
        {"no bits, whatever nCount says", 0u, Bytes{}, {}, {{"dwClanId", 0, nullptr}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // No row has 9 fields, so a reader that took its field count from nCount and not from the
        // mask would fail here.
        stNewCreatureChangeFeature m(changeFeature(c.mask, c.tail, 9));
        EXPECT_EQ(m.feature.values, c.values);
        for (const Expect& e : c.fields) {
            if (e.text)
                EXPECT_EQ(m.feature.GetString(e.field), e.text) << e.field;
            else
                EXPECT_EQ(m.feature.GetInt(e.field), e.number) << e.field;
        }
        // The tail ends exactly where its last selected field ends.
        NewCreatureFeature f;
        Bytes buf = changeFeature(c.mask, c.tail, 0, false);
        WireReader r(buf, 8 + 13);
        EXPECT_EQ(NewCreatureFeature::readDataValue(f, r, 0, c.mask), buf.size());
    }
}

TEST(MaskedFeature, EveryFieldWithTheCreatureType)
{
    // All 27 fields in the order of bits 0 to 26: the first statement writes bits 0 to 21, the
    // next bit 22, the last bits 23 to 26. Dropping one value would shift what the later fields
    // read.
    Wire t;
    t.u32(3).u32(11).i8(1).u32(12).i8(2).i8(5).u32(stCretFeature::STATE_Yinshen).i8(0).u32(16).u32(301).u32(0)
        .u32(0).i32(4).i32(5).i32(6).i32(2).u32(13).i8(1).i8(2).i8(1).u32(501).u32(601);
    t.i8(3).i32(60012); // CretType: monster, type id
    t.u32(900).u8(4).raw(kZhanShi).i32(45).i8(0);
    stNewCreatureChangeFeature m(changeFeature(0x07FFFFFFu, t.bytes()));
    // Has to stop the test on a mismatch, because front() and back() on an empty deque are
    // undefined.
    ASSERT_EQ(m.feature.values.size(), 27u);
    EXPECT_EQ(m.feature.values.front(), "dwpkSword");
    EXPECT_EQ(m.feature.values.back(), "lifestate");
    EXPECT_EQ(m.feature.GetInt("btBattleCamp"), 5);
    EXPECT_EQ(m.feature.GetInt("n_bo_AllFeature"), stCretFeature::STATE_Yinshen);
    EXPECT_EQ(m.feature.GetInt("shuxingtitle"), 2);
    EXPECT_EQ(m.feature.GetInt("job"), 2);
    EXPECT_EQ(m.feature.GetInt("dress"), 601);
    EXPECT_EQ(m.feature.GetInt("dwMasterTmpID"), 900);
    EXPECT_EQ(m.feature.GetString("szShowName"), "战士");
    EXPECT_EQ(m.feature.GetInt("nLevel"), 45);
    EXPECT_EQ(m.feature.cretType.GetInt("btCretType"), 3);
    EXPECT_EQ(m.feature.cretType.GetInt("dwCretTypeId"), 60012);
}

TEST(MaskedFeature, CreatureTypeIsZeroWithoutItsBitAndMinusOneMarksAnObstacle)
{
    // Only bit 25 is set, so the four tail bytes are nLevel and nothing is read into cretType.
    stNewCreatureChangeFeature player(changeFeature(1u << 25, Wire().i32(10).bytes()));
    EXPECT_EQ(player.feature.cretType.GetInt("btCretType"), 0);
    EXPECT_EQ(player.feature.cretType.GetInt("dwCretTypeId"), 0);
    // Bit 22 brings five bytes, one for the type and four for the signed id; -1 must stay
    // negative.
    stNewCreatureChangeFeature gone(changeFeature(1u << 22, Wire().i8(3).i32(-1).bytes()));
    EXPECT_EQ(gone.feature.cretType.GetInt("dwCretTypeId"), -1);
}

TEST(MaskedFeature, NamesThatDoNotFitTheFieldAreStoredEmpty)
{
    // The closing zero counts towards the 48 bytes of the field, so 47 bytes is the longest name
    // that is kept.
    const std::string n47(47, 'x'), n48(48, 'y');
    stNewCreatureChangeFeature fits(
        changeFeature((1u << 24) | (1u << 25), Wire().u8(47).raw(n47).i32(5).bytes()));
    EXPECT_EQ(fits.feature.GetString("szShowName"), n47);
    EXPECT_EQ(fits.feature.GetInt("nLevel"), 5);
    // 48 bytes leave no room for the zero: empty, and the next field still
    // follows all 48 bytes.
    stNewCreatureChangeFeature tooLong(
        changeFeature((1u << 24) | (1u << 25), Wire().u8(48).raw(n48).i32(6).bytes()));
    EXPECT_EQ(tooLong.feature.GetString("szShowName"), "");
    EXPECT_EQ(tooLong.feature.GetInt("nLevel"), 6);
    // 255 is the largest length the length byte can announce; such a name is stored empty too, not
    // cut down to 47 bytes.
    stNewCreatureChangeFeature longest(changeFeature(1u << 24, Wire().u8(255).raw(std::string(255, 'z')).bytes()));
    EXPECT_EQ(longest.feature.GetString("szShowName"), "");
}

TEST(MaskedFeature, TailsThatEndBeforeTheirFieldsAreRefused)
{
    // Each tail stops inside or before a selected field. In the fourth row the name claims 10
    // bytes but has 3, which a name in last place survives; here the read position is then past
    // the end, so nLevel has nothing to read. The creature type needs 5 bytes and gets 3.
    const struct {
        const char* label;
        uint32_t mask;
        Bytes tail;
    } cases[] = {
        {"half a number", 1u << 0, Wire().i16(1).bytes()},
        {"a later field missing", (1u << 3) | (1u << 9), Wire().u32(1).bytes()},
        {"no length byte", 1u << 24, Bytes{}},
        {"a field after a name cut by the end", (1u << 24) | (1u << 25), Wire().u8(10).raw("abc").bytes()},
        {"creature type cut short", 1u << 22, Wire().i8(3).i16(0).bytes()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Without padding there is nothing behind the tail that could be taken for the missing
        // bytes.
        EXPECT_THROW(stNewCreatureChangeFeature(changeFeature(c.mask, c.tail, 0, false)), StructError);
    }
}

// A name whose length reaches past the end of the message is what its bytes
// hold up to the end; the position then lies past all of its length.
TEST(MaskedFeature, ANameCutByTheEndOfTheMessageIsWhatItsBytesHold)
{
    stNewCreatureChangeFeature m(changeFeature(1u << 24, Wire().u8(10).raw("abc").bytes(), 0, false));
    EXPECT_EQ(m.feature.GetString("szShowName"), "abc");
    ASSERT_EQ(m.feature.values.size(), 1u);
    EXPECT_EQ(m.feature.values.front(), "szShowName");
    // The tail is 4 bytes, the length byte and abc, so size - 4 is where the length byte stands.
    // The returned position counts the claimed 10 bytes and not the 3 present: size - 4 + 1 + 10
    // is 7 past the end.
    const Bytes buf = changeFeature(1u << 24, Wire().u8(10).raw("abc").bytes(), 0, false);
    NewCreatureFeature f;
    WireReader r(buf, buf.size() - 4);
    EXPECT_EQ(NewCreatureFeature::readDataValue(f, r, 0, 1u << 24), buf.size() - 4 + 1 + 10);
}

TEST(MaskedFeature, MonsterInSightWithAMaskedTail)
{
    Wire w;
    // The monster's own 18 bytes come before the mask here, 4 + 2 + 2 + 4 + 4 + 1 + 1, and the
    // masked tail behind the count is read as in message 575.
    w.u32(123456).i16(17).i16(-2).i32(900).i32(1000).i8(6).u8(1);
    w.u32((1u << 22) | (1u << 24)).i32(2);
    w.i8(3).i32(8001).u8(2).raw("ab");
    AvaterstMapCreateMonster m(wiretest::received(AvaterstMapCreateMonster::value, w.bytes()));
    EXPECT_EQ(m.GetInt("dwTmpId"), 123456);
    EXPECT_EQ(m.GetInt("ncury"), -2);
    EXPECT_EQ(m.GetInt("btDir"), 6);
    EXPECT_EQ(m.feature.values, (std::deque<std::string>{"CretType", "szShowName"}));
    EXPECT_EQ(m.feature.cretType.GetInt("dwCretTypeId"), 8001);
    EXPECT_EQ(m.feature.GetString("szShowName"), "ab");
}

} // namespace
