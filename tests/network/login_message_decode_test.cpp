// Decoding the login answers from hand-built buffers (record head, then the
// fields at the protocol's offsets): role lists, refused counts, ports above
// 32767, and the error report's text tail.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "network/StructError.h"
#include "ui/login/MsgDef/SelectAvaterDecoder.h"
#include "ui/login/MsgDef/stChangeGameSvrCmd.h"
#include "ui/login/MsgDef/stClientErrorMsg.h"
#include "ui/login/MsgDef/stUpdateUserListDecoder.h"
#include "ui/login/MsgDef/stUserLoginRet.h"

using namespace client;

namespace {

// Makes a zeroed record of `size` bytes in all, which must be at least 8. The length in the head
// leaves out the first 6 bytes, and the number follows with its high byte first: record(260, 36)
// stores length 30 and the bytes 1 and 4.
Bytes record(int number, size_t size)
{
    Bytes b(size, 0);
    const uint32_t s = static_cast<uint32_t>(size - 6);
    std::memcpy(b.data(), &s, 4);
    b[6] = static_cast<uint8_t>(number >> 8);
    b[7] = static_cast<uint8_t>(number & 0xFF);
    return b;
}

// These writers do not check bounds: `at` plus the width must lie inside the buffer.
void put32(Bytes& b, size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); }
void put16(Bytes& b, size_t at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); }
// Writes no closing zero; the zeroed buffer supplies it as long as the text is shorter than its
// field.
void putText(Bytes& b, size_t at, const std::string& ascii) { std::memcpy(b.data() + at, ascii.data(), ascii.size()); }

// A role record of 102 bytes: name at 0, level at 48, job at 62 + 1, last
// login time at 90.
Bytes role(const std::string& name, int level, int job, int lastLogin)
{
    Bytes r(102, 0);
    putText(r, 0, name);
    put32(r, 48, level);
    r[63] = static_cast<uint8_t>(job);
    put32(r, 90, lastLogin);
    return r;
}

// `count` is written as given and not taken from `roles`, so a test can announce more records than
// it sends. The length in the head stays at 30 for the fixed 36 bytes, even with roles appended.
Bytes loginAnswer(int count, const std::vector<Bytes>& roles)
{
    Bytes b = record(260, 36);
    put32(b, 8, 0);
    put32(b, 12, 77);
    put16(b, 20, 12);
    put32(b, 28, 1);
    put32(b, 32, count);
    for (const Bytes& r : roles) b.insert(b.end(), r.begin(), r.end());
    return b;
}

TEST(LoginAnswerDecode, ReadsTheFixedPartAndEveryRoleRecordInOrder)
{
    // The role records of 102 bytes follow the fixed part directly, at offsets 36 and 138.
    stUserLoginRet m(loginAnswer(2, {role("alpha", 10, 1, 100), role("beta", 61, 3, -5)}));
    EXPECT_EQ(m.GetInt("loginsvr_id_type"), 77);
    EXPECT_EQ(m.GetInt("nSvrZoneid"), 12);
    EXPECT_EQ(m.GetInt("LastPlayer"), 1);
    // The sizes are asserted before the records are indexed, so a wrong count stops the test here.
    ASSERT_EQ(m.ncount, 2);
    ASSERT_EQ(m.playsers.size(), 2u);
    EXPECT_EQ(m.playsers[0]->GetString("szName"), "alpha");
    EXPECT_EQ(m.playsers[1]->GetString("szName"), "beta");
    EXPECT_EQ(m.playsers[1]->GetInt("nlevel"), 61);
    EXPECT_EQ(m.playsers[1]->GetInt("lastlogintime"), -5);
    // The appearance is the linked record.
    EXPECT_EQ(m.playsers[1]->feature.GetInt("job"), 3);
    m.Clear();
    EXPECT_TRUE(m.playsers.empty());
}

TEST(LoginAnswerDecode, RefusesCountsTheBytesCannotHold)
{
    struct Case {
        const char* what;
        int count;
        size_t roles;
    };
    // The huge count times 102 does not fit in 32 bits, so a size check that multiplied in 32 bits
    // could wrap around and accept it.
    for (const Case& c : {Case{"one more than sent", 3, 2}, Case{"negative", -1, 0}, Case{"huge", 0x7FFFFFFF, 1}}) {
        SCOPED_TRACE(c.what);
        std::vector<Bytes> roles(c.roles, role("x", 1, 1, 0));
        EXPECT_THROW(stUserLoginRet{loginAnswer(c.count, roles)}, StructError);
    }
    Bytes list = record(304, 16);
    // Announces one role while the buffer ends right after the count. The same buffer is accepted
    // below once the record is appended.
    put32(list, 12, 1);
    EXPECT_THROW(stUpdateUserListDecoder{list}, StructError);
    Bytes r = role("gamma", 5, 2, 0);
    list.insert(list.end(), r.begin(), r.end());
    stUpdateUserListDecoder ok(list);
    ASSERT_EQ(ok.ncount, 1);
    EXPECT_EQ(ok.playsers[0]->GetString("szName"), "gamma");
}

TEST(LoginAddressDecode, PortsFrom32768UpReadAsTheirUnsignedValue)
{
    // 32768 is the first port with the top bit of its 16 bits set; read as a signed number it
    // would be -32768, and 40000 would be -25536.
    for (uint16_t port : {uint16_t{80}, uint16_t{32767}, uint16_t{32768}, uint16_t{40000}, uint16_t{65535}}) {
        SCOPED_TRACE(port);
        Bytes sel = record(264, 343);
        put16(sel, 64, port);
        EXPECT_EQ(SelectAvaterDecoder(sel).port(), port);
        Bytes change = record(522, 384);
        put16(change, 12, port);
        EXPECT_EQ(stChangeGameSvrCmd(change).port(), port);
    }
}

TEST(ClientErrorReport, TextTailCountsItsGb2312BytesAndOneZero)
{
    // What sendClientError builds, without a connection: 10 GB2312 bytes
    // (three Chinese characters and four digits) give nSize 11.
    struct Probe : stClientErrorMsg {
        // The derived type calls AddTextTail directly, so the tail can be examined without going
        // through a send.
        bool tail(const std::string& t) { return AddTextTail("nSize", t); }
    } m;
    m.SetValue("szErrorType", "title");
    ASSERT_TRUE(m.tail("错误码1234"));
    EXPECT_EQ(m.GetInt("nSize"), 11);
    // The fixed part takes 62 bytes and the tail 11, which makes 73. `_size` leaves out 6 of them,
    // and byte 72 is the closing zero.
    EXPECT_EQ(m.size(), 73);
    EXPECT_EQ(m.GetInt("_size"), 67);
    EXPECT_EQ(m.GetData()[72], 0);
    // Dropped without an open connection.
    EXPECT_FALSE(stClientErrorMsg::sendClientError("t", "x"));
}

TEST(ClientErrorReport, ATitleOfFiftyBytesOrMoreIsSentEmptyWithTheWholeText)
{
    // Lengths count in GB2312, not in the UTF-8 of the source. 24 characters are 72 bytes here but
    // 48 in GB2312, so that title is kept; 25 characters reach 50 and it is sent empty.
    std::string chinese;
    for (int i = 0; i < 25; ++i) chinese += "错"; // 50 GB2312 bytes
    const struct {
        std::string title, sent;
    } cases[] = {
        {"short", "short"},
        {std::string(49, 'a'), std::string(49, 'a')},
        {std::string(50, 'a'), ""},
        {std::string(60, 'a'), ""},
        {chinese.substr(0, 24 * 3), chinese.substr(0, 24 * 3)}, // 48 bytes
        {chinese, ""},
    };
    for (const auto& c : cases) {
        stClientErrorMsg m;
        ASSERT_TRUE(m.fill(c.title, "text"));
        EXPECT_EQ(m.GetString("szErrorType"), c.sent) << c.title;
        EXPECT_EQ(m.GetString("str"), "text");
        // Four characters and the closing zero; an emptied title does not change the text.
        EXPECT_EQ(m.GetInt("nSize"), 5);
    }
}

} // namespace
