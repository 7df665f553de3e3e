// Variable tails: counted items and texts are read by the class, and a count
// or size that the received bytes cannot hold is refused before anything is
// allocated or read.
#include <gtest/gtest.h>

#include <string>

#include "MsgDefines/ChatMessageEnDecoder.h"
#include "MsgDefines/WorldMessageCatalogue.h"
#include "MsgDefines/stCretFeatureEx.h"
#include "MsgDefines/stTipMsg.h"
#include "WireBuilder.h"
#include "network/StructError.h"

using namespace client;
using wiretest::Bytes;
using wiretest::Wire;

namespace {

// The announced count and the number of items written are separate arguments, so a buffer can
// claim more than it holds. Item i carries 88 + i, i + 1 and 600 - i: item 2 is 90, 3, 598.
Bytes extraItems(uint32_t count, int itemsSent, bool pad = false)
{
    Wire w;
    w.u32(4321).u32(count);
    for (int i = 0; i < itemsSent; ++i) w.u32(88 + i).u32(static_cast<uint64_t>(i + 1)).u32(600 - i);
    return wiretest::received(stCretFeatureEx::value, w.bytes(), pad);
}

TEST(VariableTails, ExtraItemsAreReadInOrder)
{
    // The count decides where reading stops, not the end of the buffer, so padding cannot turn
    // into a fourth item.
    stCretFeatureEx m(extraItems(3, 3, true)); // padding after the items is skipped
    EXPECT_EQ(m.dwTmpId, 4321u);
    ASSERT_EQ(m.FeatureExArr.size(), 3u);
    EXPECT_EQ(m.FeatureExArr[0]->GetInt("dwbaseId"), 88);
    EXPECT_EQ(m.FeatureExArr[0]->GetInt("dwTmpTime"), 600);
    EXPECT_EQ(m.FeatureExArr[2]->GetInt("dwbaseId"), 90);
    EXPECT_EQ(m.FeatureExArr[2]->GetInt("dwCount"), 3);

    stCretFeatureEx none(extraItems(0, 0));
    EXPECT_TRUE(none.FeatureExArr.empty());
}

TEST(VariableTails, CountsAndSizesBeyondTheBytesLeftAreRefused)
{
    // 0xFFFFFFFF and 0x80000000 turn negative when taken as a signed int and would then pass a
    // plain "larger than what is left" test. The chat text of 10 is built without padding, so that
    // nothing can make up for the seven bytes missing after "abc".
    const struct {
        const char* label;
        int number;
        Bytes buffer;
    } cases[] = {
        {"one item more than sent", 516, extraItems(3, 2)},
        {"a count near 2^32", 516, extraItems(0xFFFFFFFFu, 1)},
        {"chat text past the end", 569, wiretest::received(569, Wire().zeros(139).i32(10).raw("abc").bytes(), false)},
        {"negative chat size", 569, wiretest::received(569, Wire().zeros(139).i32(-1).raw("abc").bytes())},
        {"tip text past the end", 648, wiretest::received(648, Wire().u32(0x7FFFFFF0u).raw("a`0`b").bytes())},
        {"tip size with the sign bit", 648, wiretest::received(648, Wire().u32(0x80000000u).raw("x").bytes())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The exception has to come through decode itself; null is its answer for an unknown
        // number.
        EXPECT_THROW(WorldMessageCatalogue::decode(c.number, c.buffer), StructError);
    }
}

TEST(VariableTails, TextTailsDecodeExactlyTheirSize)
{
    const std::string hello = "\xc4\xe3\xba\xc3"; // "你好"
    Wire chat;
    // These fields add up to 139 bytes, which puts the text size that follows at its offset in the
    // body.
    chat.u32(0).i8(-58).i8(1).text("sender", 48).zeros(8).text("", 48).zeros(8).i32(0).u8(1).zeros(16);
    // The size of 7 covers four bytes of hello, the "!", the zero and the "t" of the tail. The
    // text still ends at the zero, and the rest of the tail is ignored.
    chat.i32(7).raw(hello).raw("!").u8(0).raw("tail after the text");
    ChatMessageEnDecoder m(wiretest::received(569, chat.bytes()));
    EXPECT_EQ(m.szChatMsg, "你好!");
    // The type byte is read as signed: -58 + 256 gives 198, the value to compare with the
    // constant.
    EXPECT_EQ(m.GetInt("btChatType") + 256, ChatMessageEnDecoder::CHAT_TYPE_MONSTER);
    EXPECT_EQ(m.GetString("szName"), "sender");
    EXPECT_TRUE(m.GetBool("boBanner"));

    // A zero byte inside ends the text; a size of 0 is an empty text.
    stTipMsg tip(wiretest::received(648, Wire().u32(6).raw("bag`3").u8(0).raw("x").bytes()));
    // Size 6 takes the five characters and the zero, leaving the "x" outside.
    EXPECT_EQ(tip.strmsg, "bag`3");
    stTipMsg empty(wiretest::received(648, Wire().u32(0).bytes()));
    EXPECT_EQ(empty.strmsg, "");
}

} // namespace
