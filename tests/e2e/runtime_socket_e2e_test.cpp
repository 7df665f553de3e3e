// The runtime's TCP socket against the scripted test server: a compressed
// packet built here by hand goes out, a plain and a compressed answer come
// back, and the server's record shows what it received.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include <zlib.h>

#include "TestServerRun.h"
#include "platform/TcpSocket.h"

using client::platform::Bytes;
using client::platform::TcpSocket;

namespace {

void putI32(Bytes& b, int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}
int32_t getI32(const Bytes& b, size_t at) {
    return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

// Message 4660 of the scenario's own table: u32 a, text(16) t.
Bytes echoBody(uint32_t a, const std::string& gbText) {
    Bytes body{0x12, 0x34};
    putI32(body, static_cast<int32_t>(a));
    Bytes text(16, 0);
    std::memcpy(text.data(), gbText.data(), gbText.size());
    body.insert(body.end(), text.begin(), text.end());
    return body;
}

// The client's packet: i32 n, 0, 128, i32 body length, zlib body, zeros to 8.
Bytes clientPacket(const Bytes& body) {
    uLongf n = compressBound(body.size());
    Bytes packed(n);
    EXPECT_EQ(compress(packed.data(), &n, body.data(), body.size()), Z_OK);
    packed.resize(n);
    Bytes p;
    putI32(p, static_cast<int32_t>(n));
    p.push_back(0);
    p.push_back(128);
    putI32(p, static_cast<int32_t>(body.size()));
    p.insert(p.end(), packed.begin(), packed.end());
    p.resize((p.size() + 7) / 8 * 8, 0);
    return p;
}

struct Packet {
    bool compressed;
    Bytes body;
    size_t wireSize;
};

// Cuts one server packet off the front of `in`; false while it is incomplete.
bool cutPacket(Bytes& in, Packet& out) {
    if (in.size() < 6) return false;
    int32_t n = getI32(in, 0);
    bool compressed = in[5] != 0;
    size_t total = (static_cast<size_t>(n) + (compressed ? 10 : 6) + 7) / 8 * 8;
    if (n <= 0 || in.size() < total) return false;
    out.compressed = compressed;
    out.wireSize = total;
    if (compressed) {
        uLongf size = static_cast<uLongf>(getI32(in, 6));
        out.body.assign(size, 0);
        EXPECT_EQ(uncompress(out.body.data(), &size, in.data() + 10, n), Z_OK);
        EXPECT_EQ(size, out.body.size());
    } else {
        out.body.assign(in.begin() + 6, in.begin() + 6 + n);
    }
    in.erase(in.begin(), in.begin() + total);
    return true;
}

template <class Done>
bool pollUntil(TcpSocket& s, Done done, int ms = 5000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        s.poll();
    }
    return true;
}

TEST(RuntimeSocketE2E, CompressedRequestGetsPlainAndCompressedAnswersAndIsRecorded) {
    const std::string nihao = "\xc4\xe3\xba\xc3"; // "你好" in GB2312
    nlohmann::json scenario = {
        {"timeout_ms", 15000},
        {"tables", {{"messages", {{{"number", 4660}, {"name", "Echo"},
                                   {"fields", {{"a", "u32"}, {"t", "text", 16}}}}}}}},
        {"steps",
         {{{"on", "connect"}, {"timeout_ms", 5000}},
          {{"on", {{"message", "Echo"}}},
           {"expect", {{"fields", {{"a", 7}, {"t", "你好"}}}}},
           {"send", {{{"message", "Echo"}, {"fields", {{"a", 8}, {"t", "plain"}}}},
                     {{"message", "Echo"}, {"fields", {{"a", 9}, {"t", "你好"}}}, {"compressed", true}}}}},
          {{"on", "close"}, {"timeout_ms", 5000}}}}};
    e2e::TestServerRun server("runtime_socket", scenario);
    ASSERT_TRUE(server.started());

    TcpSocket sock;
    bool connected = false, closed = false;
    std::string error;
    Bytes in;
    sock.onConnected = [&] { connected = true; };
    sock.onClosed = [&] { closed = true; };
    sock.onIoError = [&](const std::string& e) { error = e; };
    sock.onData = [&] { sock.read(in); };
    sock.connect("127.0.0.1", server.gamePort());
    ASSERT_TRUE(pollUntil(sock, [&] { return connected || !error.empty(); })) << "no connection";
    ASSERT_TRUE(connected) << error;

    Bytes request = clientPacket(echoBody(7, nihao));
    ASSERT_TRUE(sock.write(request.data(), request.size()));
    std::vector<Packet> got;
    ASSERT_TRUE(pollUntil(sock, [&] {
        Packet p;
        while (cutPacket(in, p)) got.push_back(p);
        return got.size() >= 2 || closed;
    })) << "answers did not come";
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FALSE(got[0].compressed);
    EXPECT_EQ(got[0].body, echoBody(8, "plain"));
    EXPECT_EQ(got[0].wireSize, 32u); // 6 + 22 rounded up to 8
    EXPECT_TRUE(got[1].compressed);
    EXPECT_EQ(got[1].body, echoBody(9, nihao));
    EXPECT_EQ(got[1].wireSize % 8, 0u);

    sock.close(); // the scenario's last step waits for the client's close
    EXPECT_EQ(server.finish(), 0);
    auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]["number"], 4660);
    EXPECT_EQ(received[0]["compressed"], true);
    EXPECT_EQ(received[0]["flag"], 128);
    EXPECT_EQ(received[0]["fields"]["a"], 7);
    EXPECT_EQ(received[0]["fields"]["t"], "你好");
    EXPECT_FALSE(received[0].contains("problems"));
}

// A malformed packet (here: sent plain, which a client never does) fails the
// scenario, so a codec fault on our side cannot pass an end-to-end test.
TEST(RuntimeSocketE2E, ServerFailsTheScenarioOnAPlainClientPacket) {
    nlohmann::json scenario = {
        {"timeout_ms", 10000},
        {"steps", {{{"on", "connect"}, {"timeout_ms", 5000}}, {{"on", {{"message", 65534}}}}}}};
    e2e::TestServerRun server("runtime_socket_plain", scenario);
    ASSERT_TRUE(server.started());
    TcpSocket sock;
    bool connected = false;
    sock.onConnected = [&] { connected = true; };
    sock.connect("127.0.0.1", server.gamePort());
    ASSERT_TRUE(pollUntil(sock, [&] { return connected; }));
    const uint8_t plain[16] = {4, 0, 0, 0, 0, 0, 0xff, 0xfe, 1, 7, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(sock.write(plain, sizeof plain));
    pollUntil(sock, [&] { return !sock.connected(); }, 3000);
    EXPECT_EQ(server.finish(), 1);
    auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].contains("problems"));
}

} // namespace
