/*
 * Tests both directions of the packet format: Struct building compressed packets, and TcpSock
 * cutting received bytes into messages. The receiving tests pass bytes straight to receive(), so
 * no server is needed. Complete messages go into m_MsgList and onSocketActive is called for each;
 * drain() then copies them out and hands their buffers back to the pool. Most tests share the one
 * socket of TcpSock::getMe(), which the fixture resets before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "WirePackets.h"
#include "network/Struct.h"
#include "network/TcpSock.h"
#include "platform/Log.h"
#include "platform/Settings.h"

using namespace client;
using wiretest::body;
using wiretest::compressedPacket;
using wiretest::concat;
using wiretest::plainPacket;

namespace {

// Both groups of tests use this class under two alias names. The counters tell how often the
// socket reported a message and a close.
class Fixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes before getMe(), so the pointer and the handlers belong to the socket the
        // test will use.
        TcpSock::resetForTest();
        sock = &TcpSock::getMe();
        sock->onSocketActive = [this] { ++active; };
        sock->onClosed = [this] { ++closed; };
    }
    // The handlers hold a pointer to this fixture, which is gone after the test, so the shared
    // socket must not go on with them.
    void TearDown() override { TcpSock::resetForTest(); }

    // Takes the messages in order of arrival. The bytes are copied before putBuff takes the buffer
    // over, and each buffer goes back, which the tests that count the pool rely on.
    std::vector<Bytes> drain()
    {
        std::vector<Bytes> out;
        while (!sock->m_MsgList.empty()) {
            auto b = sock->m_MsgList.popFront();
            out.push_back(*b);
            sock->putBuff(std::move(b));
        }
        return out;
    }

    TcpSock* sock = nullptr;
    int active = 0;
    int closed = 0;
};

class MsgWithBody : public Struct {
public:
    explicit MsgWithBody(int bodyBytes)
    {
        // With no body bytes the field is left out, and the message has only its number.
        if (bodyBytes > 0) AddProperty("data", TYPE_BYTES, bodyBytes);
        cmd(0x0201);
    }
};

using PacketSend = Fixture;

TEST_F(PacketSend, EveryMessageIsCompressedAndPaddedToEight)
{
    for (int bodyBytes : {0, 4, 13, 100, 3000}) {
        MsgWithBody m(bodyBytes);
        Bytes fill(static_cast<size_t>(bodyBytes));
        // Varying bytes, so a shifted or swapped part of the body would show after inflating.
        for (size_t i = 0; i < fill.size(); ++i) fill[i] = static_cast<uint8_t>(i * 7);
        if (bodyBytes) m.SetValue("data", fill);

        const Bytes p = m.buildPacket();
        SCOPED_TRACE(bodyBytes);
        ASSERT_GE(p.size(), 16u);
        EXPECT_EQ(p.size() % 8, 0u);
        // The first length counts the compressed bytes only, without the 10 bytes before them and
        // without the padding.
        const int32_t n = Struct::ReadPackSize(p);
        EXPECT_EQ(p[4], 0);
        EXPECT_EQ(p[5], 128);
        EXPECT_TRUE(Struct::ReadPackCompress(p));
        // Declared body length is the record's _size: cmd, subcmd and the fields.
        EXPECT_EQ(Struct::ReadPackSize(ByteSpan(p).subspan(6)), bodyBytes + 2);
        // Rounds up to a multiple of 8: with n = 12 the 22 bytes become 29 / 8 * 8 = 24.
        EXPECT_EQ(p.size(), static_cast<size_t>((n + 10 + 7) / 8 * 8));
        for (size_t i = static_cast<size_t>(10 + n); i < p.size(); ++i) EXPECT_EQ(p[i], 0);
        const Bytes inflated = wiretest::inflated(p.data() + 10, static_cast<size_t>(n), static_cast<size_t>(bodyBytes + 2));
        // The first 6 bytes of the record are not part of the compressed data; it starts at the
        // message number.
        EXPECT_EQ(inflated, Bytes(m.GetData().begin() + 6, m.GetData().end()));
    }
}

TEST_F(PacketSend, HeartbeatAnswerCarriesItsFourByteBodyLength)
{
    class Heartbeat : public Struct {
    public:
        Heartbeat()
        {
            AddProperty("wCheck", TYPE_WORD);
            cmd(65534);
        }
    } hb;
    const Bytes& p = hb.buildPacket();
    EXPECT_EQ(p[5], 128);
    // Byte 6 is the low byte of the declared body length: two bytes of number and a two-byte
    // field.
    EXPECT_EQ(p[6], 4);
    EXPECT_EQ(p.size() % 8, 0u);
}

TEST_F(PacketSend, SendingWhileNotConnectedIsDropped)
{
    MsgWithBody m(4);
    EXPECT_FALSE(m.send());
    EXPECT_FALSE(sock->Send(Bytes{1, 2, 3}));
    sock->close(); // not open: nothing happens
    // Closing a socket that is not open must not call onClosed.
    EXPECT_EQ(closed, 0);
}

using PacketCut = Fixture;

TEST_F(PacketCut, PlainPacketsKeepTheirPaddingAndSizeRoundsUp)
{
    struct Case {
        size_t fields;
        size_t wireLength;
    };
    // The wire length is 6 head bytes, 2 number bytes and the fields, rounded up to 8. With 10
    // fields bytes these are 18, so 24; with none, exactly 8 and no padding.
    for (Case c : {Case{0, 8}, Case{2, 16}, Case{10, 24}, Case{11, 24}}) {
        const Bytes p = plainPacket(body(0x0203, Bytes(c.fields, 0x5A)));
        ASSERT_EQ(p.size(), c.wireLength);
        sock->receive(p);
        auto msgs = drain();
        ASSERT_EQ(msgs.size(), 1u);
        // The message is the packet as received, so its tail may hold padding that belongs to no
        // field.
        EXPECT_EQ(msgs[0], p);
        EXPECT_EQ(Struct::ReadPackCmd(msgs[0]), 0x0203);
    }
}

TEST_F(PacketCut, CompressedPacketBecomesHeadPlusInflatedBody)
{
    const Bytes b = body(543, {1, 2, 3, 4, 5});
    const Bytes p = compressedPacket(b);
    sock->receive(p);
    auto msgs = drain();
    ASSERT_EQ(msgs.size(), 1u);
    // The declared length and the padding are gone: 6 head bytes and 7 body bytes make 13. The
    // head itself is copied unchanged, so its length and flag still describe the compressed form.
    EXPECT_EQ(msgs[0].size(), 6 + b.size());
    EXPECT_TRUE(std::equal(p.begin(), p.begin() + 6, msgs[0].begin()));
    EXPECT_TRUE(std::equal(b.begin(), b.end(), msgs[0].begin() + 6));
    EXPECT_EQ(Struct::ReadPackCmd(msgs[0]), 543);
}

TEST_F(PacketCut, PacketSplitOverManyReadsIsDeliveredOnceWhenComplete)
{
    const Bytes first = compressedPacket(body(0x0210, Bytes(300, 1)));
    const Bytes p = concat({first, plainPacket(body(0x0211, {9}))});
    for (size_t i = 0; i < p.size(); ++i) {
        sock->receive(ByteSpan(&p[i], 1));
        // i + 1 bytes have been passed in by now. The packet sizes include the padding, so a
        // message is reported only when its last padding byte has arrived.
        const int expected = i + 1 < first.size() ? 0 : i + 1 < p.size() ? 1 : 2;
        ASSERT_EQ(active, expected) << "after byte " << i;
    }
    auto msgs = drain();
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(active, 2);
    EXPECT_EQ(Struct::ReadPackCmd(msgs[0]), 0x0210);
    EXPECT_EQ(Struct::ReadPackCmd(msgs[1]), 0x0211);
    EXPECT_EQ(sock->pendingBytes(), 0u);
}

TEST_F(PacketCut, ThreePacketsInOneReadAreThreeMessagesInOrder)
{
    std::vector<int> order;
    // Reads the newest message at each call. This gives the right order only if the handler runs
    // after each packet and not once at the end of the read.
    sock->onSocketActive = [&] { order.push_back(Struct::ReadPackCmd(sock->m_MsgList.back())); };
    sock->receive(concat({plainPacket(body(0x0301)), compressedPacket(body(0x0302, Bytes(40, 3))),
                          plainPacket(body(0x0303, {1, 2, 3}))}));
    EXPECT_EQ(order, (std::vector<int>{0x0301, 0x0302, 0x0303}));
    EXPECT_EQ(sock->m_MsgList.size(), 3u);
}

TEST_F(PacketCut, FiveBytesAfterAPacketWaitForTheRest)
{
    const Bytes second = plainPacket(body(0x0402, {1, 2}));
    // Five bytes are less than the 6-byte head, so the kind of the second packet is not even known
    // yet.
    sock->receive(concat({plainPacket(body(0x0401)), Bytes(second.begin(), second.begin() + 5)}));
    EXPECT_EQ(active, 1);
    EXPECT_EQ(sock->pendingBytes(), 5u);
    sock->receive(ByteSpan(second).subspan(5));
    EXPECT_EQ(active, 2);
    EXPECT_EQ(Struct::ReadPackCmd(drain().back()), 0x0402);
}

TEST_F(PacketCut, BodyThatInflatesToTheWrongLengthIsDroppedAndTheNextDelivered)
{
    // The true length is 99, so declaring 100 makes the body too short and 98 makes it too long.
    const Bytes b99 = body(0x0501, Bytes(97, 4)); // 99 bytes
    struct Case {
        Bytes bad;
        const char* what;
    };
    Bytes garbage = compressedPacket(body(0x0501, Bytes(50, 1)));
    // Byte 12 follows the 10 bytes of head and declared length and the 2 bytes of the zlib header.
    garbage[12] ^= 0xFF; // corrupt the deflate data
    // Spare buffers in the pool for both packets, so a dropped packet that
    // kept its buffer shows as one buffer fewer.
    sock->putBuff(std::make_unique<Bytes>());
    sock->putBuff(std::make_unique<Bytes>());
    for (const Case& c : {Case{compressedPacket(b99, 100), "shorter than declared"},
                          Case{compressedPacket(b99, 98), "longer than declared"},
                          Case{compressedPacket(body(0x0501, Bytes(997, 4)), 100),
                               "longer than declared by more than the inflate's spare room"},
                          Case{compressedPacket(b99, 0), "declared empty"}, Case{garbage, "corrupt"}}) {
        SCOPED_TRACE(c.what);
        const size_t pooledBefore = sock->pooledBuffers();
        // The outer length is intact in each case, so the start of the next packet is still known
        // and only the bad one is lost.
        sock->receive(concat({c.bad, plainPacket(body(0x0502, {7}))}));
        auto msgs = drain();
        ASSERT_EQ(msgs.size(), 1u);
        EXPECT_EQ(Struct::ReadPackCmd(msgs[0]), 0x0502);
        EXPECT_EQ(closed, 0);
        // The dropped packet's buffer went back to the pool.
        EXPECT_EQ(sock->pooledBuffers(), pooledBefore);
    }
}

TEST_F(PacketCut, BrokenFramingIsAProtocolErrorThatEndsTheConnection)
{
    // Lowers the limit to 65536, so a length just one above it can be tested without sending that
    // much.
    sock->setMaxPacketBytes(1 << 16);
    Bytes zeroLen = plainPacket(body(0x0601));
    zeroLen[0] = zeroLen[1] = zeroLen[2] = zeroLen[3] = 0;
    Bytes negative = plainPacket(body(0x0601));
    // Sets the sign bit of the length, whose highest byte comes last.
    negative[3] = 0x80;
    Bytes huge = plainPacket(body(0x0601));
    huge[0] = 0x01;
    huge[2] = 0x01; // 65537 bytes
    // The compressed data is small and within the limit; only the declared length of 131072 breaks
    // it.
    Bytes bigBody = compressedPacket(body(0x0601), 1 << 17);
    struct Case {
        Bytes head;
        const char* what;
    };
    for (const Case& c : {Case{zeroLen, "length 0"}, Case{negative, "negative length"}, Case{huge, "over the limit"},
                          Case{bigBody, "declared body over the limit"}}) {
        SCOPED_TRACE(c.what);
        // Set back for each case, as every broken packet adds one close.
        closed = 0;
        std::vector<std::string> lines;
        int sink = platform::addLogSink([&](platform::LogLevel, std::string_view, std::string_view m) {
            lines.emplace_back(m);
        });
        sock->receive(concat({plainPacket(body(0x0600)), c.head, plainPacket(body(0x0602))}));
        // The sink writes to `lines`, so it has to be removed before that variable goes out of
        // scope.
        platform::removeLogSink(sink);
        auto msgs = drain();
        // The packet after the fault is lost as well: once a length is wrong, nothing tells where
        // the next packet starts.
        ASSERT_EQ(msgs.size(), 1u); // what came before the fault is delivered
        EXPECT_EQ(Struct::ReadPackCmd(msgs[0]), 0x0600);
        EXPECT_EQ(closed, 1); // raised like a close by the server
        EXPECT_EQ(sock->pendingBytes(), 0u);
        bool logged = false;
        for (auto& l : lines) logged |= l.find("protocol error") != std::string::npos;
        EXPECT_TRUE(logged);

        // The stream does not stay stalled: later bytes are cut again.
        sock->receive(plainPacket(body(0x0603)));
        EXPECT_EQ(drain().size(), 1u);
    }
}

TEST_F(PacketCut, ANewConnectionDiscardsAnIncompletePacketOfTheOldOne)
{
    const Bytes p = plainPacket(body(0x0701, Bytes(20, 1)));
    // The whole packet has 32 bytes: 6 of head, 22 of body and 4 of padding.
    sock->receive(ByteSpan(p).first(10));
    ASSERT_EQ(sock->pendingBytes(), 10u);
    // No server has to answer; starting the connection already discards the old bytes.
    sock->ConnectServer("127.0.0.1", 1);
    EXPECT_EQ(sock->pendingBytes(), 0u);
    sock->close();
    sock->receive(plainPacket(body(0x0702)));
    auto msgs = drain();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(Struct::ReadPackCmd(msgs[0]), 0x0702);
}

TEST_F(PacketCut, AHandlerThatReconnectsStopsTheCutOfTheOldBytes)
{
    int seen = 0;
    sock->onSocketActive = [&] {
        // Runs inside receive(), while the second packet is still waiting to be cut. Those bytes
        // belong to the old connection, so the handler must not see them.
        if (++seen == 1) sock->ConnectServer("127.0.0.1", 1);
    };
    sock->receive(concat({plainPacket(body(0x0801)), plainPacket(body(0x0802))}));
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(sock->pendingBytes(), 0u);
    sock->close();
}

TEST_F(PacketCut, EmptyHostReconnectsToTheLastAddressAndBadPortsAreRefused)
{
    sock->ConnectServer("127.0.0.1", 9);
    sock->close();
    sock->ConnectServer("");
    EXPECT_EQ(sock->host(), "127.0.0.1");
    // The port comes back too, although the call did not give one.
    EXPECT_EQ(sock->port(), 9);
    sock->close();

    // A bad address ends the connection under way before the error is told,
    // so a handler finds no socket of the old address still open.
    sock->ConnectServer("127.0.0.1", 9);
    ASSERT_TRUE(sock->connecting() || sock->connected());
    std::string error;
    bool openWhenTold = true;
    sock->onIoError = [&](const std::string& e) {
        error = e;
        openWhenTold = sock->connecting() || sock->connected();
    };
    // Ports end at 65535. The refused call reports an error and leaves the remembered port at 9.
    sock->ConnectServer("127.0.0.1", 70000);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(openWhenTold);
    EXPECT_EQ(sock->port(), 9);
}

TEST_F(PacketCut, WarmPoolHandsBuffersBackWithoutNewOnes)
{
    const Bytes burst = concat({compressedPacket(body(0x0201, Bytes(1500, 2))), plainPacket(body(0x0202, {1})),
                                compressedPacket(body(0x0203, Bytes(10, 3)))});
    sock->receive(burst);
    drain();
    // Let every pool buffer grow to the largest message once.
    for (int round = 0; round < 3; ++round) {
        sock->receive(burst);
        drain();
    }
    // Counted when all buffers are back in the pool, so each later round must return to this
    // number.
    const size_t pooled = sock->pooledBuffers();
    std::set<const uint8_t*> storage;
    for (int round = 0; round < 3; ++round) {
        sock->receive(burst);
        // The addresses are taken before drain() gives the buffers back. A buffer that had to grow
        // or was newly made would normally add an address.
        for (size_t i = 0; i < sock->m_MsgList.size(); ++i) storage.insert(sock->m_MsgList.at(i).data());
        drain();
        EXPECT_EQ(sock->pooledBuffers(), pooled);
    }
    // The same few buffers and their storage serve every round.
    EXPECT_LE(storage.size(), pooled);
}

TEST_F(PacketCut, ClearBuffEmptiesTheQueue)
{
    sock->receive(concat({plainPacket(body(0x0901)), plainPacket(body(0x0902))}));
    sock->ClearBuff();
    EXPECT_TRUE(sock->m_MsgList.empty());
}

} // namespace

namespace {

TEST(PacketLimit, ComesFromTheSettingsWithinSaneBounds)
{
    // A socket of its own instead of the shared one, so the changed limit does not reach other
    // tests.
    TcpSock sock;
    EXPECT_EQ(sock.maxPacketBytes(), TcpSock::DEFAULT_MAX_PACKET_BYTES);
    platform::Settings s;
    s.set("network.maxPacketBytes", 1 << 20);
    sock.applySettings(s);
    EXPECT_EQ(sock.maxPacketBytes(), 1u << 20);
    s.set("network.maxPacketBytes", 0);
    sock.applySettings(s);
    // 0 is refused and the limit set before stays; it does not fall back to the default.
    EXPECT_EQ(sock.maxPacketBytes(), 1u << 20);
}

} // namespace
