// The connection against the independent test server on loopback: what the
// client sends must be well-formed there, and what the server frames must be
// cut here, up to a zero-length head that ends the connection from our side.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "network/Struct.h"
#include "network/TcpSock.h"
#include "platform/Poll.h"

using namespace client;

namespace {

// Command 4660 is 0x1234. The fixed part is a 4-byte number and a 16-byte text field, and the text
// has to leave one of those bytes zero.
class Echo : public Struct {
public:
    static constexpr int value = 4660;
    Echo()
    {
        AddProperty("a", TYPE_DWORD);
        AddProperty("name", TYPE_STRING, 16);
        cmd(value);
    }
};

class EchoBack : public Struct {
public:
    static constexpr int value = 4661;
    explicit EchoBack(ReadData data = std::nullopt)
    {
        AddProperty("a", TYPE_INT);
        AddProperty("blob", TYPE_BYTES, 300);
        // read comes last because bytes can only be laid over fields that are already declared.
        // Without data the record stays as built.
        read(data);
    }
};

// Drives the poll registry on this thread until the predicate holds, giving up after five seconds.
// The predicate is tested before the deadline, so a condition met by the last poll still counts as
// success.
template <class Pred>
bool pollUntil(Pred done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        platform::PollRegistry::pollAll();
    }
    return true;
}

TEST(PacketLoopback, TestServerAcceptsOurPacketsAndWeCutItsPackets)
{
    const std::string cmd = std::string("python3 ") + CLIENT_TEST_SOURCE_DIR + "/tools/testserver/server.py --scenario " +
                            CLIENT_TEST_SOURCE_DIR + "/tests/network/fixtures/packet_loopback.json --game-port 0 --http-port 0";
    FILE* server = popen(cmd.c_str(), "r");
    ASSERT_NE(server, nullptr);
    char line[256] = {};
    ASSERT_NE(fgets(line, sizeof line, server), nullptr) << "the test server did not start";
    // The first line of output is JSON. An object without "game" gives port 0, which the next
    // assertion rejects.
    const int port = nlohmann::json::parse(line, nullptr, false).value("game", 0);
    ASSERT_GT(port, 0) << line;

    TcpSock::resetForTest();
    TcpSock& sock = TcpSock::getMe();
    bool connected = false;
    int closed = 0;
    // Both handlers capture locals by reference, so they must not run after this test returns.
    sock.onConnected = [&] { connected = true; };
    sock.onClosed = [&] { ++closed; };
    sock.ConnectServer("127.0.0.1", port);
    ASSERT_TRUE(pollUntil([&] { return connected; }));

    Echo echo;
    echo.SetValue("a", 7);
    echo.SetValue("name", "战士");
    EXPECT_TRUE(echo.send());

    ASSERT_TRUE(pollUntil([&] { return closed > 0; }));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(sock.connected()); // the zero-length head closed it from our side
    ASSERT_EQ(sock.m_MsgList.size(), 2u);
    auto first = sock.m_MsgList.popFront();
    auto second = sock.m_MsgList.popFront();
    EchoBack a(*first), b(*second);
    EXPECT_EQ(a.cmd(), EchoBack::value);
    EXPECT_EQ(a.GetInt("a"), 8);
    EXPECT_EQ(a.GetBytes("blob")[15], 0x10);
    EXPECT_EQ(b.GetInt("a"), -9);
    EXPECT_EQ(b.GetBytes("blob")[0], 0);

    // pclose waits for the process to exit, so it comes after the connection has closed. Status 0
    // means a normal exit with code 0.
    const int status = pclose(server);
    EXPECT_EQ(status, 0) << "the test server found a problem with what we sent";
    TcpSock::resetForTest();
}

} // namespace
