/*
 * Tests how received messages travel from the socket's queue to their handlers. Bytes given to the
 * socket wait in m_MsgList until DoMsg takes them out within a time budget per call, and the
 * message number picks the handler: its high byte is the group, so 0x0405 belongs to group 4,
 * while a single number can also have a handler of its own. The pump and the socket are shared
 * state, reset around every test, and time passes only where a test advances the clock. Handlers
 * have to be registered before the messages are pumped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../network/WirePackets.h"
#include "core/MsgProc.h"
#include "network/Struct.h"
#include "network/TcpSock.h"
#include "network/WireReader.h"
#include "platform/Clock.h"
#include "platform/Log.h"

using namespace client;
using wiretest::body;
using wiretest::plainPacket;

namespace {

class Pump : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both are process-wide, so handlers or queued messages of an earlier test would leak into
        // this one without the resets. The socket pointer is taken after its reset and before Init
        // ties the two together.
        MsgProc::reset();
        TcpSock::resetForTest();
        sock = &TcpSock::getMe();
        MsgProc::Init(*sock, clock);
    }
    void TearDown() override
    {
        // Runs after the test body has returned, when the locals that the handlers captured by
        // reference are gone, so no message may be pumped from here on.
        MsgProc::reset();
        TcpSock::resetForTest();
    }

    // Goes through receive with a complete packet, as network data would, instead of pushing onto
    // m_MsgList directly.
    void queue(int number, const Bytes& fields = {}) { sock->receive(plainPacket(body(number, fields))); }

    platform::ManualClock clock{1000};
    TcpSock* sock = nullptr;
};

TEST_F(Pump, BudgetOfFiftyMillisecondsSpreadsABurstOverFramesInOrder)
{
    std::vector<int> handled;
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_CRET, [&](int number, const Bytes&) {
        handled.push_back(number & 0xFF);
        // One message costs one millisecond, so the 50th uses up the frame's 50 ms and the 51st
        // waits for the next DoMsg: 200 messages take four frames.
        clock.advance(1);
        return 0;
    });
    for (int i = 0; i < 200; ++i) queue(0x0200 | (i & 0xFF));

    std::vector<size_t> perFrame;
    // The cap of ten frames ends the loop even if DoMsg stops draining the queue, so a broken pump
    // fails the test instead of hanging it.
    while (!sock->m_MsgList.empty() && perFrame.size() < 10) {
        const size_t before = handled.size();
        MsgProc::DoMsg();
        perFrame.push_back(handled.size() - before);
    }
    EXPECT_EQ(perFrame, (std::vector<size_t>{50, 50, 50, 50}));
    ASSERT_EQ(handled.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(handled[static_cast<size_t>(i)], i & 0xFF);
}

TEST_F(Pump, ASlowHandlerFinishesAndEndsTheFrame)
{
    std::vector<int> handled;
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_ITEM, [&](int number, const Bytes&) {
        handled.push_back(number);
        // The overrun happens inside the first handler. It is not interrupted, but the budget is
        // spent when it returns, so 0x0302 stays queued for the second DoMsg.
        if (number == 0x0301) clock.advance(80);
        return 0;
    });
    queue(0x0301);
    queue(0x0302);
    MsgProc::DoMsg();
    EXPECT_EQ(handled, (std::vector<int>{0x0301}));
    MsgProc::DoMsg();
    EXPECT_EQ(handled, (std::vector<int>{0x0301, 0x0302}));

    // An empty queue costs nothing and handles nothing.
    MsgProc::DoMsg();
    EXPECT_EQ(handled.size(), 2u);
}

TEST_F(Pump, HandlerSeesTheWholeBufferFromPositionZero)
{
    Bytes seen;
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_MISSION, [&](int number, const Bytes& b) {
        EXPECT_EQ(number, 0x0901);
        seen = b;
        return 0;
    });
    queue(0x0901, {1, 2, 3});
    MsgProc::DoMsg();
    // The packet header is still in the buffer, so a handler that reads fields must skip it
    // itself, as the decoding test below does by starting its reader at 8.
    EXPECT_EQ(seen, plainPacket(body(0x0901, {1, 2, 3})));
}

TEST_F(Pump, GroupFourGoesToTradeThenToTheShop)
{
    std::vector<std::string> calls;
    // Registered in the other order on purpose: the slot decides.
    MsgProc::setGroupHandler(
        MsgProc::CMD_CLIENT_GAMESVR_TRADE, [&](int, const Bytes&) { return calls.push_back("mall"), 0; },
        MsgProc::SLOT_MALL);
    // Same group but another slot, so this adds a handler instead of replacing the first. The
    // comma supplies the int result, because push_back returns nothing.
    MsgProc::setGroupHandler(
        MsgProc::CMD_CLIENT_GAMESVR_TRADE, [&](int, const Bytes&) { return calls.push_back("trade"), 0; },
        MsgProc::SLOT_TRADE);
    queue(0x0405);
    MsgProc::DoMsg();
    EXPECT_EQ(calls, (std::vector<std::string>{"trade", "mall"}));
}

TEST_F(Pump, WorldHandlerResultIsTheRoutingResult)
{
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_CRET, [](int, const Bytes&) { return 7; });
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_MAIL, [](int, const Bytes&) { return 7; });
    // This buffer carries 0x0201 for both calls. Routing goes by the number argument: had the
    // buffer decided, the second call would return 7 as well.
    const Bytes b = plainPacket(body(0x0201));
    EXPECT_EQ(MsgProc::ProcessMsg(0x0201, b), 7);
    EXPECT_EQ(MsgProc::ProcessMsg(0x0801, b), 0);
}

TEST_F(Pump, UnroutedMessagesAreDroppedSilentlyAndTheirBuffersReturned)
{
    int routed = 0;
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_CRET, [&](int, const Bytes&) { return ++routed, 0; });
    int ownCalls = 0;
    // 258 is 0x0102 and is found by its full number; 300 is 0x012C, with the same high byte, and
    // finds no handler.
    MsgProc::setMessageHandler(258, [&](int, const Bytes&) { return ++ownCalls, 0; });

    std::vector<std::string> lines;
    int sink = platform::addLogSink([&](platform::LogLevel, std::string_view, std::string_view m) { lines.emplace_back(m); });
    // Stall (33), the groups without a route (16, 17, 41), a group with no
    // constant at all (7), a login number outside the table (300) and one in it.
    for (int number : {0x2101, 0x1001, 0x1101, 0x2901, 0x0705, 300, 258, 0x0201}) queue(number, {0xAB, 0xCD});
    const size_t queued = sock->m_MsgList.size();
    // Measured after queueing, since receiving may itself draw on the pool. The eight messages,
    // routed or not, must then give back one buffer each.
    const size_t pooledBefore = sock->pooledBuffers();
    MsgProc::DoMsg();
    platform::removeLogSink(sink);

    EXPECT_EQ(routed, 1);
    EXPECT_EQ(ownCalls, 1);
    EXPECT_TRUE(sock->m_MsgList.empty());
    EXPECT_EQ(sock->pooledBuffers(), pooledBefore + queued);
    EXPECT_TRUE(lines.empty()) << "a dropped message leaves no trace: " << (lines.empty() ? "" : lines.front());
}

TEST_F(Pump, AMessageThatFailsToDecodeIsReportedAndTheNextStillHandled)
{
    std::vector<std::string> reports;
    MsgProc::setErrorReporter([&](const std::string& e) { reports.push_back(e); });
    std::vector<int> handled;
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_RELATION, [&](int number, const Bytes& b) {
        WireReader r(b, 8);
        r.checkCount(r.i32(), 64, "friends"); // throws for the bad message
        handled.push_back(number);
        return 0;
    });
    // Read low byte first, these bytes are 0x7FFFFFFF, or 2147483647, far above the limit of 64,
    // so the handler throws before it records the number. The zero count of the next message
    // passes.
    queue(0x0A01, {0xFF, 0xFF, 0xFF, 0x7F});
    queue(0x0A02, {0, 0, 0, 0});
    const size_t pooledBefore = sock->pooledBuffers();
    MsgProc::DoMsg();
    EXPECT_EQ(handled, (std::vector<int>{0x0A02}));
    ASSERT_EQ(reports.size(), 1u);
    // The report gives the message number in decimal: 0x0A01 is 2561.
    EXPECT_NE(reports[0].find("2561"), std::string::npos);
    EXPECT_EQ(sock->pooledBuffers(), pooledBefore + 2);
}

TEST_F(Pump, HandlerMayClearTheQueue)
{
    int calls = 0;
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_CRET, [&](int, const Bytes&) {
        ++calls;
        sock->ClearBuff(); // a server change empties the queue
        return 0;
    });
    queue(0x0201);
    queue(0x0202);
    // The first handler empties the list while 0x0202 is still in it, so DoMsg must look at the
    // list afresh after a handler returns and keep no reference into it across the call.
    MsgProc::DoMsg();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sock->m_MsgList.empty());
}

TEST_F(Pump, ConnectionEventsReachEveryListenerAndProtocolErrorsCountAsAClose)
{
    std::vector<std::string> events;
    // Declared ahead of the first listener so that its close callback can capture it by reference;
    // the id is filled in before an event fires.
    int second = 0;
    int first = MsgProc::addConnectionEvents({
        [&] { events.push_back("connected"); },
        [&] {
            events.push_back("closed");
            MsgProc::removeConnectionEvents(second); // changes during a dispatch are safe
        },
        [&](const std::string&) { events.push_back("error"); },
    });
    second = MsgProc::addConnectionEvents({nullptr, [&] { events.push_back("closed-2"); }, nullptr});

    Bytes broken = plainPacket(body(0x0201));
    // Zeroing the first four bytes spoils the header, which receive reports as a close. The first
    // listener removes the second during that dispatch, so "closed-2" never appears.
    broken[0] = broken[1] = broken[2] = broken[3] = 0;
    sock->receive(broken);
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));

    sock->ConnectServer("127.0.0.1", 0); // refused at once: no usable port
    EXPECT_EQ(events.back(), "error");
    MsgProc::removeConnectionEvents(first);
    sock->receive(broken);
    EXPECT_EQ(events.size(), 2u);
}

} // namespace
