#include <gtest/gtest.h>

#include <vector>

#include "engine/BaseFunctions.h"

using client::BaseFunctions;
using Bytes = std::vector<uint8_t>;

namespace {

TEST(BaseFunctionsTest, SixtyFourBitIdTexts) {
    struct Case {
        Bytes bytes;
        const char* str2;
        double value;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, "0_0", 0},
        {{1, 0, 0, 0, 2, 0, 0, 0}, "1_2", 8589934593.0},
        {{0xef, 0xbe, 0xad, 0xde, 0x0a, 0, 0, 0}, "deadbeef_a", 0x0adeadbeefULL},
        {{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}, "ffffffff_ffffffff", 18446744073709551615.0},
        {{0x10, 0, 0, 0}, "10_0", 16}, // a short field: the missing high word reads as 0
        {{}, "0_0", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BaseFunctions::ReadInt64Str2(c.bytes), c.str2);
        EXPECT_EQ(BaseFunctions::ReadInt64(c.bytes), c.value);
    }
    // The map key form: equal values, equal texts; different values, different texts.
    EXPECT_EQ(BaseFunctions::ReadInt64Str(Bytes{1, 0, 0, 0, 2, 0, 0, 0}), BaseFunctions::ReadInt64Str(Bytes{1, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_NE(BaseFunctions::ReadInt64Str(Bytes{1, 0, 0, 0, 2, 0, 0, 0}), BaseFunctions::ReadInt64Str(Bytes{2, 0, 0, 0, 1, 0, 0, 0}));

    const Bytes id = BaseFunctions::IntToInt64(0x01020304);
    EXPECT_EQ(id, (Bytes{4, 3, 2, 1, 0, 0, 0, 0}));
    EXPECT_EQ(BaseFunctions::Int64toLoDword(id), 0x01020304u);
    EXPECT_EQ(BaseFunctions::ReadInt(Bytes{0xff, 0xff, 0xff, 0xff, 9, 9, 9, 9}, true), 0xffffffffu);
}

TEST(BaseFunctionsTest, WritersAppendLittleEndian) {
    Bytes out;
    BaseFunctions::WriteInt(out, 0x11223344);
    BaseFunctions::WriteInt(out, -1);
    BaseFunctions::WriteByte(out, 0x1ff);
    EXPECT_EQ(out, (Bytes{0x44, 0x33, 0x22, 0x11, 0xff, 0xff, 0xff, 0xff, 0xff}));
}

TEST(BaseFunctionsTest, ZeroPaddingAndCountdownText) {
    EXPECT_EQ(BaseFunctions::ExtInt(7, 2), "07");
    EXPECT_EQ(BaseFunctions::ExtInt(123, 2), "123");
    EXPECT_EQ(BaseFunctions::ExtInt(5, 3), "005");
    EXPECT_EQ(BaseFunctions::ExtInt(0, 0), "0");
    EXPECT_EQ("map_" + std::to_string(3) + "_nyx_" + BaseFunctions::ExtInt(4, 2) + "_" + BaseFunctions::ExtInt(11, 2), "map_3_nyx_04_11");

    EXPECT_EQ(BaseFunctions::secondtofulltime(3661), "01:01:01");
    EXPECT_EQ(BaseFunctions::secondtofulltime(59), "00:00:59");
    EXPECT_EQ(BaseFunctions::secondtofulltime(0), "00:00:00");
    EXPECT_EQ(BaseFunctions::secondtofulltime(100 * 3600 + 5), "100:00:05");
    EXPECT_EQ(BaseFunctions::secondtofulltime(-3), "00:00:00");
}

TEST(BaseFunctionsTest, DirectionsBetweenCells) {
    struct Case {
        int x2, y2, dir;
    };
    // From (10, 10): the eight neighbours clockwise from up.
    const std::vector<Case> neighbours = {{10, 9, 0}, {11, 9, 1}, {11, 10, 2}, {11, 11, 3},
                                          {10, 11, 4}, {9, 11, 5}, {9, 10, 6}, {9, 9, 7}};
    for (const Case& c : neighbours) EXPECT_EQ(BaseFunctions::CalcTitleDir(10, 10, c.x2, c.y2), c.dir) << c.x2 << "," << c.y2;
    // Farther cells go to the nearest of the eight lines.
    const std::vector<Case> far = {{10, 0, 0}, {11, 0, 0}, {20, 0, 1}, {30, 8, 2}, {20, 20, 3},
                                   {12, 30, 4}, {0, 20, 5}, {0, 11, 6}, {4, 3, 7}, {10, 10, 4}};
    for (const Case& c : far) EXPECT_EQ(BaseFunctions::CalcTitleDir(10, 10, c.x2, c.y2), c.dir) << c.x2 << "," << c.y2;
}

TEST(BaseFunctionsTest, AddressTextAndPasswordValues) {
    EXPECT_EQ(BaseFunctions::inttoip(Bytes{127, 0, 0, 1}), "127.0.0.1");
    EXPECT_EQ(BaseFunctions::inttoip(Bytes{192, 168, 1, 254}), "192.168.1.254");
    EXPECT_EQ(BaseFunctions::inttoip(Bytes{10}), "10.0.0.0");

    const Bytes key{1, 2, 3, 4};
    const Bytes cipher = BaseFunctions::passwdCypto("secret", key);
    ASSERT_EQ(cipher.size(), 16u);
    EXPECT_EQ(cipher, BaseFunctions::passwdCypto("secret", key));
    EXPECT_NE(cipher, BaseFunctions::passwdCypto("secret", Bytes{1, 2, 3, 5}));
    EXPECT_NE(cipher, BaseFunctions::passwdCypto("secreT", key));
    // MD5("abc") with an empty key: the RFC 1321 test value.
    EXPECT_EQ(BaseFunctions::passwdCypto("abc", Bytes{}).front(), 0x90);
    EXPECT_EQ(BaseFunctions::passwordCrc32("123456789"), 0xCBF43926u);
}

} // namespace
