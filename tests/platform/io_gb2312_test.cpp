/*
 * Checks the conversion between UTF-8 and GB2312 in both directions, the byte count that goes with
 * it, and what happens to input that has no counterpart. Encoding is strict and gives no value on
 * failure, while decoding puts in replacement characters and carries on.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/Gb2312.h"

using namespace client::platform;

namespace {

TEST(Gb2312, RoundTripsWithByteCounts) {
    struct Case {
        const char* name;
        std::string utf8;
        // ASCII takes one byte and a Chinese character two: the mixed text has seven Chinese
        // characters and three ASCII ones, so 14 + 3 = 17.
        int gbBytes;
        std::string gb; // expected bytes, when checked
    };
    const std::vector<Case> cases = {
        {"ascii", "abc@12", 6, "abc@12"},
        {"empty", "", 0, ""},
        {"chinese", "与服务器断开连接", 16, ""},
        {"mixed", "重登陆中,请稍候 1", 17, ""},
        {"known bytes", "中文", 4, "\xD6\xD0\xCE\xC4"},
        {"full-width punctuation", "确 定", 5, "\xC8\xB7 \xB6\xA8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto gb = utf8ToGb2312(c.utf8);
        ASSERT_TRUE(gb.has_value());
        EXPECT_EQ(static_cast<int>(gb->size()), c.gbBytes);
        EXPECT_EQ(gb2312ByteCount(c.utf8), c.gbBytes);
        if (!c.gb.empty()) {
            EXPECT_EQ(*gb, c.gb);
        }
        EXPECT_EQ(gb2312ToUtf8(*gb), c.utf8);
    }
}

TEST(Gb2312, TextWithoutAGb2312FormIsRefused) {
    for (const std::string s : {"ok \xF0\x9F\x98\x80", "\xE2\x82\xAC", "bad utf8 \xFF"}) {
        EXPECT_FALSE(utf8ToGb2312(s).has_value()) << s;
        // Refusal is -1, since 0 is the valid count of an empty text.
        EXPECT_EQ(gb2312ByteCount(s), -1) << s;
    }
}

TEST(Gb2312, UndecodableBytesBecomeReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one.
    EXPECT_EQ(gb2312ToUtf8("a\xFF" "b"), "a" + fffd + "b");
    EXPECT_EQ(gb2312ToUtf8("\xD6\xD0\xD6"), "中" + fffd); // a lead byte cut off at the end
    // The explicit length keeps the NUL inside the text; without it the string would end after x.
    EXPECT_EQ(gb2312ToUtf8(std::string("x\0y", 3)), std::string("x\0y", 3));
}

TEST(Gb2312, ConvertsOnSeveralThreadsAtOnce) {
    std::vector<std::thread> threads;
    // Each thread writes only its own element, and the vector is read after the joins, so no lock
    // is needed.
    std::vector<int> bad(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &bad] {
            for (int i = 0; i < 500; ++i) {
                std::string s = "地图下载失败" + std::to_string(i);
                auto gb = utf8ToGb2312(s);
                if (!gb || gb2312ToUtf8(*gb) != s) ++bad[t];
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(bad, std::vector<int>(4, 0));
}

} // namespace
