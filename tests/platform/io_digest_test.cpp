#include <gtest/gtest.h>

#include "platform/Digest.h"

using namespace client::platform;

namespace {

TEST(Digest, KnownValues) {
    EXPECT_EQ(crc32(""), 0u);
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u); // the check value of the standard CRC-32
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5Hex("中文"), "a7bac2239fcdcb3a067903d8077c4a07");
}

TEST(Digest, Crc32OverPiecesEqualsTheWhole) {
    Bytes data(100000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 31 + 7);
    Crc32 c;
    c.update(data.data(), 1);
    c.update(data.data() + 1, 49999);
    c.update(data.data() + 50000, 50000);
    EXPECT_EQ(c.value(), crc32(data));
}

TEST(Digest, Base64RoundTripsAndKnownForms) {
    struct Case {
        std::string plain, encoded;
    };
    const std::vector<Case> cases = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {std::string("\0\xff\xfe", 3), "AP/+"}, {"中文", "5Lit5paH"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base64Encode(c.plain), c.encoded);
        auto back = base64Decode(c.encoded);
        ASSERT_TRUE(back.has_value()) << c.encoded;
        EXPECT_EQ(std::string(back->begin(), back->end()), c.plain);
    }
    // Line breaks and missing padding are accepted.
    EXPECT_EQ(base64Decode("Zm9v\r\nYg"), (Bytes{'f', 'o', 'o', 'b'}));
}

TEST(Digest, Base64RefusesWhatIsNotBase64) {
    for (std::string bad : {"Zm9v!", "Z", "Zg=a", "Zg===", "=Zg=", "Zm 9v"}) EXPECT_FALSE(base64Decode(bad).has_value()) << bad;
}

} // namespace
