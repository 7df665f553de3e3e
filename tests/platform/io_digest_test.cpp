#include <gtest/gtest.h>

#include <zlib.h>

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

// The folding form of the CRC takes short, unaligned and long runs apart
// differently: each length and start gives zlib's own value, and a value
// carried on from a first piece goes on as zlib's does.
TEST(Digest, Crc32IsZlibsAtEveryLengthAndStart) {
    Bytes data(70000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    for (size_t length : {size_t(1), size_t(7), size_t(15), size_t(16), size_t(31), size_t(63), size_t(64),
                          size_t(65), size_t(127), size_t(255), size_t(256), size_t(1000), size_t(4096),
                          size_t(65537)})
        for (size_t start : {size_t(0), size_t(1), size_t(3), size_t(8), size_t(13)}) {
            const uint8_t* p = data.data() + start;
            const uint32_t zlib = static_cast<uint32_t>(::crc32_z(0, p, length));
            EXPECT_EQ(crc32(p, length), zlib) << length << " bytes from " << start;
            const uint32_t carried = static_cast<uint32_t>(::crc32_z(0x12345678u, p, length));
            EXPECT_EQ(crc32(p, length, 0x12345678u), carried) << length << " bytes from " << start;
        }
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
