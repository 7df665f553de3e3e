// The item messages of command group 3 against their wire layout, and their
// refusal of counts and records the bytes cannot hold.
#include <gtest/gtest.h>

#include "../StructDefines/ItemFixture.h"
#include "MsgDefines/SHItemArrangeEncoder.h"
#include "core/MsgProc.h"
#include "network/StructError.h"
#include "ui/bagsystem/BagItemArrangeEncoder.h"
#include "ui/bagsystem/BagItemListDecoder.h"
#include "ui/bagsystem/BagItemUpdateDecoder.h"
#include "ui/bagsystem/GetOtherPlayerInfoDecoder.h"
#include "ui/bagsystem/GetOtherPlayerInfoEncoder.h"
#include "ui/bagsystem/ItemMessageCatalogue.h"
#include "ui/bagsystem/stCretItemCountChanged.h"
#include "ui/bagsystem/stCretProcessingItemEndecoder.h"
#include "ui/item/MsgProc_Item.h"

using namespace itemtest;
using wiretest::Wire;

namespace {

// Builds the 8-byte message head: a zero length, two zero bytes, then the number split into
// command group and command. For example, 771 is 0x0303 and gives 3, 3, while 829 is 0x033D and
// gives 3, 61.
Wire head(int number)
{
    Wire w;
    w.i32(0).i8(0).i8(0).u8(number >> 8).u8(number & 0xFF);
    return w;
}

class ItemMessages : public ItemFixture {};

TEST_F(ItemMessages, BodySizesAndFieldOffsets)
{
    const struct {
        int number;
        int body;
    } sizes[] = {{769, 9}, {770, 1 + 636}, {771, 11}, {773, 0}, {774, 1}, {775, 22},
                 {778, 13}, {781, 12}, {783, 16}, {786, 49}, {787, 652}, {789, 9}, {829, 13}};
    for (const auto& s : sizes) {
        // Decoding without bytes yields a default message, so its size is the fixed layout before
        // any variable records.
        auto m = ItemMessageCatalogue::decode(s.number, std::nullopt);
        ASSERT_TRUE(m) << s.number;
        EXPECT_EQ(m->size() - 8, s.body) << s.number;
        // Only the number check leaves out 789; its body size is still verified above.
        if (s.number != 789) {
            EXPECT_EQ(m->cmd(), s.number) << "a message the client builds knows its number";
        }
    }
    stCretProcessingItemEndecoder move;
    // Two 4-byte fields follow the head, so the id starts at 8 + 8 = 16. It takes 8 bytes and each
    // location 3, which gives 24 and 27 and ends the 22-byte body at 30.
    EXPECT_EQ(move.FieldInfo("i64ItemId")->nPosition, 16);
    EXPECT_EQ(move.FieldInfo("srcLocation")->nPosition, 24);
    EXPECT_EQ(move.FieldInfo("destLocation")->nPosition, 27);
    GetOtherPlayerInfoDecoder other;
    EXPECT_EQ(other.FieldInfo("szName")->nPosition, 8 + 120);
    EXPECT_EQ(other.FieldInfo("gems0")->nPosition, 8 + 568);
    EXPECT_EQ(other.FieldInfo("dwCount")->nPosition, 8 + 648);
}

TEST_F(ItemMessages, RequestsCarryOnlyWhatTheSenderSets)
{
    BagItemListDecoder ask;
    ask.SetValue("btPosition", 2);
    ask.send();
    BagItemArrangeEncoder arrange;
    arrange.send();
    stCretProcessingItemEndecoder move;
    // The id is given as raw bytes, lowest first, so these eight equal 0x0100000000000009 in the
    // expected message. The distinct end bytes would expose a reversed order.
    move.SetValue("i64ItemId", std::array<uint8_t, 8>{9, 0, 0, 0, 0, 0, 0, 1});
    move.srcLocation.SetValue("btLocation", 3);
    move.srcLocation.SetValue("btIndex", 4);
    move.destLocation.SetValue("btLocation", 1);
    move.destLocation.SetValue("btIndex", 3);
    move.send();
    ASSERT_EQ(sent.size(), 3u);
    // From the command byte on (the length in front is the framing's).
    auto body = [](const Bytes& b) { return Bytes(b.begin() + 4, b.end()); };
    auto expect = [](Wire w) { return Bytes(w.bytes().begin() + 4, w.bytes().end()); };
    EXPECT_EQ(body(sent[0].bytes), expect(head(771).i8(0).u8(2).i8(0).i32(0).i32(0)));
    EXPECT_EQ(sent[1].bytes.size(), 8u) << "the head alone";
    // Each location is three bytes, and the middle one was not set, so it goes out as zero: 3, 0,
    // 4 and then 1, 0, 3.
    EXPECT_EQ(body(sent[2].bytes),
              expect(head(775).i32(0).u32(0).i64(0x0100000000000009ull).u8(3).u8(0).u8(4).u8(1).u8(0).u8(3)));
}

TEST_F(ItemMessages, ListsUpdatesAndCountsDecode)
{
    Wire list = head(771);
    // The fixed part is 11 bytes: two single bytes around the position, then dwSortCD (5) and the
    // item count (2). The item blocks follow directly, and their number must match that count.
    list.i8(1).u8(3).i8(0).i32(5).i32(2).raw(block(1, SWORD, 1)).raw(block(2, POTION, 7));
    auto l = ItemMessageCatalogue::decode(771, ByteSpan(list.bytes()));
    auto& lm = static_cast<BagItemListDecoder&>(*l);
    ASSERT_EQ(lm.items.size(), 2u);
    EXPECT_EQ(lm.items[1]->dwCount, 7);
    EXPECT_EQ(lm.GetInt("dwSortCD"), 5);

    Wire count = head(778);
    // Both values probe signedness. Read unsigned, -3 would come back as 253; read as a signed
    // 32-bit value, 4000000000 would turn negative, being above 2147483647.
    count.i8(-3).i64(5).u32(4000000000u);
    auto c = ItemMessageCatalogue::decode(778, ByteSpan(count.bytes()));
    EXPECT_EQ(c->GetInt("btPosition"), -3) << "a signed byte here";
    EXPECT_EQ(c->GetInt("dwcount"), 4000000000ll);

    Wire update = head(770);
    update.u8(3).raw(block(77, POTION, 2));
    auto u = ItemMessageCatalogue::decode(770, ByteSpan(update.bytes()));
    EXPECT_EQ(static_cast<BagItemUpdateDecoder&>(*u).item.getItemId(), "77");
}

TEST_F(ItemMessages, CountsAndRecordsBeyondTheBytesAreRefused)
{
    Wire list = head(771);
    // Announces three items but carries one block, so the decoder has to fail instead of reading
    // past the end.
    list.i8(0).u8(3).i8(0).i32(0).i32(3).raw(block(1, SWORD, 1));
    EXPECT_THROW(ItemMessageCatalogue::decode(771, ByteSpan(list.bytes())), StructError);

    Wire update = head(770);
    // The item record takes 636 bytes, so 600 leaves it 36 short.
    update.u8(3).raw(wiretest::Bytes(600, 0));
    EXPECT_THROW(ItemMessageCatalogue::decode(770, ByteSpan(update.bytes())), StructError);

    // A negative count and a count of one with no record behind it must both be rejected.
    for (int64_t n : {-1ll, 1ll}) {
        Wire other = head(787);
        // The leading byte plus 647 zeros fill the body up to 648, so n lands exactly on dwCount.
        other.i8(0).zeros(647).i32(n);
        EXPECT_THROW(ItemMessageCatalogue::decode(787, ByteSpan(other.bytes())), StructError) << n;
    }
    Wire refused = head(787);
    // A nonzero first byte ends decoding early: this one-byte body is accepted, while the bodies
    // above, starting with 0, are read through to their count.
    refused.i8(5);
    auto r = ItemMessageCatalogue::decode(787, ByteSpan(refused.bytes()));
    EXPECT_TRUE(static_cast<GetOtherPlayerInfoDecoder&>(*r).items.empty()) << "a refusal needs no body";

    // The handler of group 3 is the item handler's; a refused message throws
    // to the pump, which logs it and goes on with the next.
    MsgProc_Item::Init();
    Wire empty = head(771);
    // A count of zero makes the fixed 11 bytes a complete message, which the handler accepts with
    // 0.
    empty.i8(0).u8(3).i8(0).i32(0).i32(0);
    EXPECT_EQ(MsgProc::ProcessMsg(771, empty.bytes()), 0);
    // Sends the short three-item list from the top of this test through the dispatcher. The error
    // must leave ProcessMsg as an exception, not as a return code.
    EXPECT_THROW(MsgProc::ProcessMsg(771, list.bytes()), StructError);
    MsgProc::reset();
}

} // namespace
