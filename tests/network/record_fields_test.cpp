/*
 * Checks how record fields turn values into wire bytes and back, and how declarations fix a
 * record's layout. Most tests write through SetValue, or place raw bytes with clone or read, and
 * then compare the typed getters with GetData. Integer and text rules are tables run through
 * parameterized tests, while the layout tests use a message with an 8-byte head in front of its
 * fields. Every test builds its own records, so their order does not matter. The log sink in the
 * text test is registered outside the record and has to be removed again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "network/Struct.h"
#include "network/StructBase.h"
#include "platform/Gb2312.h"
#include "platform/Log.h"

using namespace client;

namespace {

// A record whose only field is "f", so GetData is exactly that field's bytes. Numeric types take
// their width from the type, and their callers pass length 0.
class OneField : public StructBase {
public:
    OneField(int type, int len) { AddProperty("f", type, len); }
};

// One row: the value written, the value expected back after wrapping, and the exact bytes. Writing
// 128 as TYPE_BYTE stores 0x80, which reads as -128.
struct IntCase {
    int type;
    int64_t written;
    int64_t readBack;
    Bytes wire;
};

class RecordIntegerFields : public ::testing::TestWithParam<IntCase> {};

TEST_P(RecordIntegerFields, WrapToTheirWidthAndSignAndAreLittleEndian)
{
    const IntCase& c = GetParam();
    OneField r(c.type, 0);
    r.SetValue("f", c.written);
    EXPECT_EQ(r.GetInt("f"), c.readBack);
    // The direct getter and the variant value are two ways to read the same field and must agree
    // on the sign.
    EXPECT_EQ(r.GetValue("f").toInt(), c.readBack);
    EXPECT_EQ(r.GetData(), c.wire);
}

// The type decides the sign: 0xFF reads as -1 from TYPE_BYTE but as 255 from TYPE_CHAR. TYPE_WORD
// and TYPE_INT are signed, TYPE_DWORD is not. Integers keep their low bytes, so 256 in TYPE_CHAR
// becomes 0, whereas TYPE_BOOL turns 5 into 1 instead of cutting it.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordIntegerFields,
    ::testing::Values(IntCase{StructBase::TYPE_BYTE, 127, 127, {0x7F}}, IntCase{StructBase::TYPE_BYTE, 128, -128, {0x80}},
                      IntCase{StructBase::TYPE_BYTE, -1, -1, {0xFF}}, IntCase{StructBase::TYPE_CHAR, -1, 255, {0xFF}},
                      IntCase{StructBase::TYPE_CHAR, 256, 0, {0x00}}, IntCase{StructBase::TYPE_BOOL, 5, 1, {0x01}},
                      IntCase{StructBase::TYPE_WORD, 65535, -1, {0xFF, 0xFF}},
                      IntCase{StructBase::TYPE_WORD, 0x1234, 0x1234, {0x34, 0x12}},
                      IntCase{StructBase::TYPE_INT, 4294967295LL, -1, {0xFF, 0xFF, 0xFF, 0xFF}},
                      IntCase{StructBase::TYPE_INT, -2, -2, {0xFE, 0xFF, 0xFF, 0xFF}},
                      IntCase{StructBase::TYPE_DWORD, -1, 4294967295LL, {0xFF, 0xFF, 0xFF, 0xFF}},
                      IntCase{StructBase::TYPE_DWORD, 0x01020304, 0x01020304, {0x04, 0x03, 0x02, 0x01}}));

TEST(RecordFields, FlagReadsAnyNonZeroByteAsTrue)
{
    OneField r(StructBase::TYPE_BOOL, 0);
    // clone places the raw byte directly, since SetValue with a bool writes only 0 or 1.
    r.clone(Bytes{0x80});
    EXPECT_TRUE(r.GetBool("f"));
    EXPECT_TRUE(r.GetValue("f").isBool());
    r.SetValue("f", false);
    EXPECT_EQ(r.GetData(), Bytes{0});
    r.SetValue("f", true);
    EXPECT_EQ(r.GetData(), Bytes{1});
}

TEST(RecordFields, FloatsAndDoublesRoundTripInIeeeLittleEndian)
{
    OneField f(StructBase::TYPE_FLOAT, 0);
    f.SetValue("f", 1.5f);
    // 1.5 is 0x3FC00000 as a 32-bit float, sent lowest byte first.
    EXPECT_EQ(f.GetData(), (Bytes{0x00, 0x00, 0xC0, 0x3F}));
    EXPECT_DOUBLE_EQ(f.GetDouble("f"), 1.5);

    OneField d(StructBase::TYPE_DOUBLE, 0);
    d.SetValue("f", -0.1);
    EXPECT_DOUBLE_EQ(d.GetValue("f").toDouble(), -0.1);
    EXPECT_EQ(d.size(), 8);
    // The last byte holds the sign and the upper exponent bits, so a negative number of this size
    // ends in 0xBF.
    EXPECT_EQ(d.GetData()[7], 0xBF);
}

TEST(RecordFields, WireFloatsReadAsWholeNumbersTruncateAndSaturate)
{
    // Float fields come from the server: NaN, infinities and values beyond the
    // 64-bit range must give a defined whole number.
    struct Case {
        double value;
        int64_t expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int type : {StructBase::TYPE_FLOAT, StructBase::TYPE_DOUBLE}) {
        // 1e30 lies far outside the 64-bit integer range but within the range of a float, so it
        // stays finite in both passes. Fractions are cut toward zero: -2.7 gives -2, not -3.
        for (const Case& c : {Case{2.7, 2}, Case{-2.7, -2}, Case{nan, 0}, Case{1e30, INT64_MAX}, Case{-1e30, INT64_MIN},
                              Case{inf, INT64_MAX}, Case{-inf, INT64_MIN}}) {
            SCOPED_TRACE(std::to_string(type) + ": " + std::to_string(c.value));
            OneField r(type, 0);
            // size() is 4 or 8 here, matching the memcpy below. The copy uses the host's byte
            // order, so the case expects a little-endian host.
            Bytes wire(static_cast<size_t>(r.size()));
            if (type == StructBase::TYPE_FLOAT) {
                const float f = static_cast<float>(c.value);
                std::memcpy(wire.data(), &f, 4);
            } else {
                std::memcpy(wire.data(), &c.value, 8);
            }
            r.read(wire);
            EXPECT_EQ(r.GetInt("f"), c.expected);
        }
    }
}

TEST(RecordFields, Int64IsRawBytesWithTwoTextForms)
{
    OneField r(StructBase::TYPE_INT64, 0);
    EXPECT_EQ(r.GetValue("f", StructTypeEnum::TYPE_STRING2).toString(), "0_0");
    const Bytes id{0x01, 0, 0, 0, 0x02, 0, 0, 0};
    r.SetValue("f", id);
    EXPECT_EQ(r.GetValue("f").toBytes(), id);
    // The underscore form prints the two 32-bit halves in hex, low half first. The plain form is
    // one unsigned decimal: 2 * 4294967296 + 1 = 8589934593.
    EXPECT_EQ(r.GetValue("f", StructTypeEnum::TYPE_STRING2).toString(), "1_2");
    EXPECT_EQ(r.GetValue("f", StructTypeEnum::TYPE_STRING).toString(), "8589934593");

    const Bytes big{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    r.SetValue("f", big);
    EXPECT_EQ(r.GetValue("f", StructTypeEnum::TYPE_STRING).toString(), "18446744073709551615");
    EXPECT_EQ(r.GetValue("f", StructTypeEnum::TYPE_STRING2).toString(), "ffffffff_ffffffff");

    // Fewer than eight bytes cannot make an id: the field keeps its value.
    r.SetValue("f", Bytes{1, 2, 3});
    EXPECT_EQ(r.GetData(), big);
}

// stored says whether the text, once encoded, leaves at least one zero byte in a field of fieldLen
// bytes.
struct TextCase {
    std::string text;
    int fieldLen;
    bool stored;
};

class RecordTextFields : public ::testing::TestWithParam<TextCase> {};

TEST_P(RecordTextFields, StoreOnlyTextsThatLeaveOneZeroByte)
{
    const TextCase& c = GetParam();
    OneField r(StructBase::TYPE_STRING, c.fieldLen);
    r.SetValue("f", "previous");
    std::vector<std::string> warnings;
    // The sink is added after the first write because "previous" is eight letters long and would
    // log its own warning in an 8-byte field. It refers to a local vector, so it must be removed
    // before that vector goes away; the check in between is an EXPECT, which does not return
    // early.
    const int sink = platform::addLogSink([&](platform::LogLevel l, std::string_view, std::string_view m) {
        if (l >= platform::LogLevel::Warn) warnings.emplace_back(m);
    });
    EXPECT_EQ(r.textFits("f", c.text), c.stored);
    r.SetValue("f", c.text);
    platform::removeLogSink(sink);
    EXPECT_EQ(r.GetString("f"), c.stored ? c.text : std::string());
    // A blanked text is never silent: the log names its field.
    if (!c.stored) {
        // Exactly one warning also shows that textFits, called earlier with the sink active, logs
        // nothing itself.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("SetValue(f)"), std::string::npos) << warnings[0];
    } else {
        EXPECT_TRUE(warnings.empty());
    }
    if (c.stored) {
        auto gb = platform::utf8ToGb2312(c.text);
        ASSERT_TRUE(gb);
        EXPECT_EQ(0, std::memcmp(r.GetData().data(), gb->data(), gb->size()));
    }
    // Whatever happened, nothing of the previous text is left behind.
    const Bytes& b = r.GetData();
    // A refused text uses no bytes, so the whole field must be zero. "战士abc" encodes to 2 * 2 + 3
    // = 7 bytes, which leaves only byte 7 to check.
    const size_t used = c.stored ? platform::utf8ToGb2312(c.text)->size() : 0;
    for (size_t i = used; i < b.size(); ++i) EXPECT_EQ(b[i], 0) << "byte " << i;
}

std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Length is counted in GB2312 bytes, not in UTF-8 bytes or characters. "中" takes three bytes in
// UTF-8 but two in the field, so 23 of them fit into 48 although the source string has 69 bytes.
INSTANTIATE_TEST_SUITE_P(Table, RecordTextFields,
                         ::testing::Values(TextCase{std::string(47, 'a'), 48, true},
                                           TextCase{std::string(48, 'a'), 48, false},
                                           TextCase{std::string(60, 'a'), 48, false},
                                           TextCase{repeat("中", 23), 48, true},  // 46 bytes
                                           TextCase{repeat("中", 24), 48, false}, // 48 bytes
                                           TextCase{"", 8, true},
                                           TextCase{"战士abc", 8, true},
                                           TextCase{"\xF0\x9F\x98\x80", 8, false})); // no GB2312 form

TEST(RecordFields, TextFullToItsLastByteReadsWhole)
{
    OneField r(StructBase::TYPE_STRING, 4);
    // SetValue would refuse four letters in a 4-byte field, but received bytes can look like this.
    // Reading must then stop at the field's end, or at the first zero if one comes earlier.
    r.clone(Bytes{'a', 'b', 'c', 'd'});
    EXPECT_EQ(r.GetString("f"), "abcd");
    r.clone(Bytes{'a', 0, 'c', 'd'});
    EXPECT_EQ(r.GetString("f"), "a");
}

class Layout : public Struct {
public:
    Layout()
    {
        AddProperty("a", TYPE_CHAR);
        AddProperty("b", TYPE_INT);
        AddProperty("name", TYPE_STRING, 8);
    }
};

TEST(RecordLayout, OffsetsAndSizesComeFromTheDeclarations)
{
    Layout m;
    EXPECT_EQ(m.size(), 21); // 8 head + 13 body
    // _size counts the message without its first 6 bytes: 21 - 6 = 15.
    EXPECT_EQ(m.GetInt("_size"), 15);
    ASSERT_EQ(m.FieldOrder(), (std::vector<std::string>{"a", "b", "name"}));
    EXPECT_EQ(m.FieldInfo("a")->nPosition, 8);
    // Fields are packed without alignment: the 4-byte number starts right after the one-byte field
    // at 8. Index and order lookups skip the head fields, so index 2 is "name".
    EXPECT_EQ(m.FieldInfo("b")->nPosition, 9);
    EXPECT_EQ(m.FieldInfo("name")->nPosition, 13);
    EXPECT_EQ(m.GetStructInfo(2)->nLen, 8);

    // A second declaration of a name changes nothing.
    m.AddProperty("b", StructBase::TYPE_DOUBLE);
    EXPECT_EQ(m.size(), 21);
    EXPECT_EQ(m.GetInt("_size"), 15);
    EXPECT_EQ(m.FieldOrder().size(), 3u);
    EXPECT_EQ(m.FieldInfo("b")->nType, StructBase::TYPE_INT);

    // Valid indexes are 0 to 2, so 3 is the first one past the end.
    for (int bad : {-1, 3, 100}) {
        EXPECT_TRUE(m.GetNValue(bad).isNone()) << bad;
        EXPECT_EQ(m.GetStructInfo(bad), nullptr) << bad;
    }
    m.SetValue("b", 7);
    EXPECT_EQ(m.GetNValue(1).toInt(), 7);
}

// Reading an unknown field, or text as a number, throws. Writing to an unknown field or with the
// wrong kind leaves the bytes untouched. Callers therefore get no exception from a mistaken write.
TEST(RecordLayout, MisuseFailsLoudlyOrIsIgnoredAsDocumented)
{
    Layout m;
    try {
        m.GetValue("missing");
        FAIL() << "no error";
    } catch (const StructError& e) {
        EXPECT_STREQ(e.what(), "GetValue(missing) 属性不存在");
    }
    EXPECT_THROW(m.GetInt("nope"), StructError);
    EXPECT_THROW(m.GetInt("name"), StructError); // not a number

    const Bytes before = m.GetData();
    m.SetValue("missing", 5);
    m.SetValue("a", "text for a number"); // wrong kind: logged and ignored
    EXPECT_EQ(m.GetData(), before);

    StructBase r;
    try {
        r.AddProperty("s", StructBase::TYPE_STRING);
        FAIL() << "no error";
    } catch (const StructError& e) {
        EXPECT_STREQ(e.what(), "结构中 TYPE_STRING 的长度是必须的 属性名:s");
    }
    try {
        r.AddProperty("raw", StructBase::TYPE_BYTES, 0);
        FAIL() << "no error";
    } catch (const StructError& e) {
        EXPECT_STREQ(e.what(), "结构中 TYPE_BYTES 的长度是必须的 属性名:raw");
    }
    // Both refused declarations threw before reserving any space.
    EXPECT_EQ(r.size(), 0);
}

TEST(RecordLayout, MessageWithoutFieldsHasSizeTwo)
{
    Struct m;
    m.cmd(0xFFFE);
    EXPECT_EQ(m.size(), 8);
    EXPECT_EQ(m.GetInt("_size"), 2);
    EXPECT_EQ(m.cmd(), 65534);
    // The size sits at the front, lowest byte first, but the command fills the last two head bytes
    // with its high byte first: 0xFFFE is stored as FF FE.
    EXPECT_EQ(m.GetData(), (Bytes{2, 0, 0, 0, 0, 0, 0xFF, 0xFE}));
    EXPECT_TRUE(m.FieldOrder().empty());
}

class TwoBlobs : public StructBase {
public:
    TwoBlobs()
    {
        AddProperty("x", TYPE_BYTES, 2);
        AddProperty("y", TYPE_BYTES, 2);
    }
};

// GetBytes returns a reference into one buffer per record, and the next call overwrites it. Copy
// the result if it has to survive another read.
TEST(RecordFields, BytesReadsShareTheRecordsReturnBuffer)
{
    TwoBlobs r;
    r.clone(Bytes{1, 2, 3, 4});
    const Bytes& first = r.GetBytes("x");
    EXPECT_EQ(first, (Bytes{1, 2}));
    r.GetBytes("y");
    EXPECT_EQ(first, (Bytes{3, 4})); // the same buffer, now the second field

    // A bytes write fills from the start and zeroes the rest of the field.
    r.SetValue("x", Bytes{9});
    // Three bytes go into a two-byte field: the 6 is dropped and does not spill over.
    r.SetValue("y", Bytes{7, 8, 6});
    EXPECT_EQ(r.GetData(), (Bytes{9, 0, 7, 8}));
}

} // namespace
