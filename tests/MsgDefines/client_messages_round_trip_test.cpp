// Messages the client sends: filled, built into a packet, taken apart by hand
// with zlib and decoded again with the same class, field for field.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <zlib.h>

#include "MsgDefines/AvatarDelSkillShortCutsEnDeCoder.h"
#include "MsgDefines/AvatarPickItemEndecoder.h"
#include "MsgDefines/AvatarSetSkillShortCutsEnDeCoder.h"
#include "MsgDefines/AvatarUseItemEncoder.h"
#include "MsgDefines/AvaterMoveEncoder.h"
#include "MsgDefines/AvatorMagicEncoder.h"
#include "MsgDefines/ChatMessageEnDecoder.h"
#include "MsgDefines/SHItemArrangeEncoder.h"
#include "MsgDefines/WorldMessageCatalogue.h"
#include "MsgDefines/stCretPkModelEnDecoder.h"
#include "MsgDefines/stSkillSetCmd.h"
#include "WireBuilder.h"

using namespace client;
using wiretest::Bytes;

namespace {

// Bytes are joined low byte first, so 01 02 00 00 gives 513. The top byte goes to uint32_t before
// the shift, because a byte of 128 or more shifted by 24 would not fit an int. Indexing is
// unchecked: at + 3 has to lie inside b.
int32_t le32(const Bytes& b, size_t at)
{
    return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

// The received buffer the connection would queue for this packet: its 6 head
// bytes, then the inflated body.
Bytes takeApart(const Bytes& packet)
{
    EXPECT_EQ(packet.size() % 8, 0u);
    EXPECT_EQ(packet[4], 0);
    EXPECT_EQ(packet[5], 128);
    const int32_t n = le32(packet, 0);
    const int32_t bodyLen = le32(packet, 6);
    // Bytes 0-3 hold the deflated length n, bytes 6-9 the inflated length, and the zlib data
    // starts at 10. With a total divisible by 8, these two bounds allow a single packet size: n =
    // 21 ends at 31, so the packet has 32 bytes and one of padding.
    EXPECT_LE(static_cast<size_t>(10 + n), packet.size());
    EXPECT_GT(static_cast<size_t>(10 + n + 8), packet.size()); // at most 7 padding bytes
    for (size_t i = 10 + static_cast<size_t>(n); i < packet.size(); ++i) EXPECT_EQ(packet[i], 0);
    // The inflated length at 6-9 is left out of the copy, so the body starts at index 6 and the
    // message number can be read there.
    Bytes out(packet.begin(), packet.begin() + 6);
    out.resize(6 + static_cast<size_t>(bodyLen));
    uLongf got = static_cast<uLongf>(bodyLen);
    // uncompress takes got as the room available and returns the length written. A body longer
    // than announced gives an error instead of an overrun, and a shorter one shows in the next
    // check.
    EXPECT_EQ(uncompress(out.data() + 6, &got, packet.data() + 10, static_cast<uLong>(n)), Z_OK);
    EXPECT_EQ(got, static_cast<uLongf>(bodyLen));
    return out;
}

// Gives every field of the record (nested ones through their own fields) a
// value of its own, so a field read from the wrong place shows.
void fillAll(StructBase& r, int& seed)
{
    for (const std::string& name : r.FieldOrder()) {
        const stStructInfo* f = r.FieldInfo(name);
        // seed is a reference, so a nested record goes on counting where its parent stopped, and
        // the next message goes on after that.
        ++seed;
        switch (f->nType) {
        case StructBase::TYPE_BYTE: r.SetValue(name, -seed); break;
        case StructBase::TYPE_BOOL: r.SetValue(name, true); break;
        case StructBase::TYPE_WORD: r.SetValue(name, -1000 * seed); break;
        case StructBase::TYPE_INT: r.SetValue(name, -100000 * seed - 1); break;
        // The top bit is set, so seed 5 gives 0x80000005, a value that does not fit a signed int.
        case StructBase::TYPE_DWORD: r.SetValue(name, 0x80000000u + static_cast<uint32_t>(seed)); break;
        // The Chinese character takes the text through the wire's two-byte encoding, which plain
        // ASCII digits would leave untested.
        case StructBase::TYPE_STRING: r.SetValue(name, "名" + std::to_string(seed)); break;
        case StructBase::TYPE_INT64:
        case StructBase::TYPE_BYTES:
            // A set obj marks a nested record, which is filled field by field. Otherwise the whole
            // length is filled with raw bytes, for INT64 too: seed 2 gives 26, 27, 28 and so on.
            if (f->obj) {
                fillAll(*f->obj, seed);
            } else {
                Bytes b(static_cast<size_t>(f->nLen));
                for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(seed * 13 + static_cast<int>(i));
                r.SetValue(name, b);
            }
            break;
        // FAIL returns from this call alone and needs a void function, so the caller carries on
        // with the failure recorded.
        default: FAIL() << name;
        }
    }
}

TEST(ClientMessagesRoundTrip, EverySentClassDecodesToWhatWasSent)
{
    struct Case {
        int number;
        std::unique_ptr<Struct> msg;
    };
    Case cases[] = {
        {542, std::make_unique<AvaterMoveEncoder>()},
        {562, std::make_unique<AvatorMagicEncoder>()},
        {620, std::make_unique<AvatarUseItemEncoder>()},
        {666, std::make_unique<AvatarSetSkillShortCutsEnDeCoder>()},
        {667, std::make_unique<AvatarDelSkillShortCutsEnDeCoder>()},
        {672, std::make_unique<AvatarPickItemEndecoder>()},
        {679, std::make_unique<stCretPkModelEnDecoder>()},
        {681, std::make_unique<stSkillSetCmd>()},
        {774, std::make_unique<SHItemArrangeEncoder>()},
    };
    int seed = 0;
    for (Case& c : cases) {
        SCOPED_TRACE(c.number);
        ASSERT_EQ(c.msg->cmd(), c.number);
        fillAll(*c.msg, seed);
        const Bytes sent = c.msg->GetData();
        Bytes buffer = takeApart(c.msg->buildPacket());
        // Unlike the lengths, the number is sent high byte first: 542 arrives as 2, 30.
        ASSERT_EQ(buffer[6] * 256 + buffer[7], c.number);
        auto back = WorldMessageCatalogue::decode(c.number, buffer);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->cmd(), c.number);
        // The comparison starts at byte 6 because takeApart keeps the packet's own head, which
        // begins with the deflated length. Both GetData calls have to refer to the same buffer for
        // the iterators to form a range.
        EXPECT_EQ(Bytes(back->GetData().begin() + 6, back->GetData().end()), Bytes(sent.begin() + 6, sent.end()));
        for (const std::string& name : c.msg->FieldOrder())
            EXPECT_EQ(back->GetValue(name), c.msg->GetValue(name)) << name;
    }
}

TEST(ClientMessagesRoundTrip, ChatLineCarriesItsTextAndOneZero)
{
    ChatMessageEnDecoder m;
    m.SetValue("btChatType", ChatMessageEnDecoder::CHAT_TYPE_PRIVATE);
    m.SetValue("btCountryInfoId", 1);
    m.SetValue("szName", "我");
    m.SetValue("szTargetName", "你");
    m.SetValue("dwSrcOnlyId", Bytes{1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_TRUE(m.setString("abc"));
    // nSize counts the closing zero: three letters make 4. `_size` adds the 2 bytes of cmd and
    // subcmd and the 143 fixed bytes, giving 149, and the 6 head bytes bring the total to 155.
    EXPECT_EQ(m.GetInt("nSize"), 4);
    EXPECT_EQ(m.GetInt("_size"), 149);
    ASSERT_EQ(m.size(), 155);
    EXPECT_EQ(Bytes(m.GetData().end() - 4, m.GetData().end()), (Bytes{'a', 'b', 'c', 0}));

    ChatMessageEnDecoder back(takeApart(m.buildPacket()));
    EXPECT_EQ(back.szChatMsg, "abc");
    EXPECT_EQ(back.GetInt("btChatType"), ChatMessageEnDecoder::CHAT_TYPE_PRIVATE);
    EXPECT_EQ(back.GetString("szName"), "我");
    EXPECT_EQ(back.GetString("szTargetName"), "你");
    EXPECT_EQ(back.GetBytes("dwSrcOnlyId"), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));

    // A second text replaces the first rather than stacking another tail.
    ASSERT_TRUE(m.setString("中文"));
    // Two characters of two bytes each plus the zero make 5. Had the first tail stayed, the size
    // would be 155 + 5 instead of 156.
    EXPECT_EQ(m.GetInt("nSize"), 5);
    EXPECT_EQ(m.size(), 151 + 5);
    EXPECT_EQ(ChatMessageEnDecoder(takeApart(m.buildPacket())).szChatMsg, "中文");
}

} // namespace
