/*
 * Runs the non-blocking socket against plain POSIX peers on loopback, all in the test's own
 * thread. The socket makes progress when the poll registry runs, so the tests alternate between
 * blocking steps on the peer's side and pollUntil on the socket's side, while an event recorder
 * counts what was raised. The recurring rule is that closing or reconnecting from our side is
 * silent, while the peer's close and failed attempts raise one event. The last test destroys
 * sockets inside their own handlers and checks that the registry ends at its former size.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "io_test_support.h"
#include "platform/Clock.h"
#include "platform/Poll.h"
#include "platform/TcpSocket.h"

using client::platform::Bytes;
using client::platform::ManualClock;
using client::platform::PollRegistry;
using client::platform::TcpSocket;
using iotest::pollUntil;

namespace {

// A plain POSIX listener on loopback: the peer the socket talks to.
class Listener {
public:
    // The port is left at 0, so the system picks a free one and parallel runs do not collide;
    // getsockname then tells which it was.
    explicit Listener(int backlog = 8) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, backlog);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~Listener() {
        // Accepted descriptors belong to the listener. A test that ends one early must do so
        // through closeClient, or it would be closed twice.
        for (int c : clients_) ::close(c);
        if (fd_ >= 0) ::close(fd_);
    }
    uint16_t port() const { return port_; }

    // The next accepted connection, or -1 after the deadline.
    int accept(int deadlineMs = 2000) {
        pollfd p{fd_, POLLIN, 0};
        // Waiting with poll first keeps accept from blocking forever when no connection comes.
        if (::poll(&p, 1, deadlineMs) <= 0) return -1;
        int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c >= 0) clients_.push_back(c);
        return c;
    }
    // ASSERT_EQ needs a function returning void. MSG_NOSIGNAL turns writing to a closed connection
    // into a failed check instead of a signal that ends the process.
    static void send(int c, const std::string& s) { ASSERT_EQ(::send(c, s.data(), s.size(), MSG_NOSIGNAL), (ssize_t)s.size()); }
    // Reads until n bytes came or the peer closed; returns what came.
    static std::string receive(int c, size_t n, int deadlineMs = 2000) {
        std::string got;
        while (got.size() < n) {
            pollfd p{c, POLLIN, 0};
            // The deadline applies to each wait, not to the whole read, so it starts again after
            // every piece that arrives.
            if (::poll(&p, 1, deadlineMs) <= 0) break;
            char buf[4096];
            ssize_t r = ::recv(c, buf, sizeof buf, 0);
            if (r <= 0) break;
            got.append(buf, r);
        }
        return got;
    }
    // True when the other side ended the connection (a close, or a reset
    // when it closed with bytes unread).
    static bool sawEnd(int c, int deadlineMs = 2000) {
        pollfd p{c, POLLIN, 0};
        if (::poll(&p, 1, deadlineMs) <= 0) return false;
        char b;
        // recv gives 0 for an orderly close and -1 for a reset. A data byte counts as not ended,
        // and is consumed by the look.
        return ::recv(c, &b, 1, 0) <= 0;
    }
    void closeClient(int c) {
        ::close(c);
        std::erase(clients_, c);
    }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
    std::vector<int> clients_;
};

// Records every event of a socket.
struct Events {
    int connected = 0, closed = 0, errors = 0, data = 0;
    std::string lastError;
    std::string received;
    // The handlers keep pointers to this object and to the socket, so neither may move while
    // events can still be raised. Calling it again puts back handlers a test has replaced.
    void attach(TcpSocket& s) {
        s.onConnected = [this] { ++connected; };
        s.onClosed = [this] { ++closed; };
        s.onIoError = [this](const std::string& e) {
            ++errors;
            lastError = e;
        };
        s.onData = [this, &s] {
            ++data;
            Bytes b;
            s.read(b);
            received.append(b.begin(), b.end());
        };
    }
};


TEST(TcpSocket, ConnectsExchangesDataInOrderAndPeerCloseRaisesClosedAfterTheData) {
    Listener server;
    TcpSocket sock;
    Events ev;
    ev.attach(sock);
    EXPECT_FALSE(sock.write("x", 1)); // not connected yet
    // connect only starts the attempt; the outcome arrives as an event from a later poll.
    sock.connect("127.0.0.1", server.port(), 2000);
    EXPECT_TRUE(sock.connecting());
    ASSERT_TRUE(pollUntil([&] { return ev.connected == 1; }));
    EXPECT_TRUE(sock.connected());
    int peer = server.accept();
    ASSERT_GE(peer, 0);

    // Our writes reach the peer in order, also when many are queued at once.
    std::string sent;
    for (int i = 0; i < 200; ++i) {
        std::string chunk = "msg" + std::to_string(i) + ";";
        ASSERT_TRUE(sock.write(chunk.data(), chunk.size()));
        sent += chunk;
    }
    // receive does not run the registry, so all 200 chunks must have left the socket by the end of
    // this single pass.
    PollRegistry::pollAll();
    EXPECT_EQ(Listener::receive(peer, sent.size()), sent);

    // The peer's bytes arrive in order; its close comes after the last of them.
    std::string big(300000, '\0');
    // A running alphabet (byte 0 is 'a', byte 27 is 'b') makes misplaced blocks visible in the
    // comparison, which a uniform filling would hide.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
    Listener::send(peer, "first;");
    Listener::send(peer, big);
    server.closeClient(peer);
    ASSERT_TRUE(pollUntil([&] { return ev.closed == 1; }));
    // Checked as soon as the close was raised: had it overtaken the data, the tail would be
    // missing here.
    EXPECT_EQ(ev.received, "first;" + big);
    EXPECT_EQ(ev.errors, 0);
    EXPECT_FALSE(sock.connected());
    EXPECT_FALSE(sock.write("x", 1));
}

TEST(TcpSocket, CloseFromOurSideRaisesNothingAndThePeerSeesTheEnd) {
    Listener server;
    TcpSocket sock;
    Events ev;
    ev.attach(sock);
    sock.connect("127.0.0.1", server.port(), 2000);
    ASSERT_TRUE(pollUntil([&] { return ev.connected == 1; }));
    int peer = server.accept();
    ASSERT_GE(peer, 0);
    Listener::send(peer, "pending");
    // No poll happens between the peer's send and this close, so the bytes are still unread and
    // onData must not be raised for them later.
    sock.close();
    EXPECT_TRUE(Listener::sawEnd(peer));
    // Several passes give a wrongly queued event the chance to show up before the counts are
    // checked.
    for (int i = 0; i < 20; ++i) PollRegistry::pollAll();
    EXPECT_EQ(ev.closed, 0);
    EXPECT_EQ(ev.errors, 0);
    EXPECT_EQ(ev.data, 0);
    sock.close(); // closing a closed socket is harmless
}

TEST(TcpSocket, ConnectWhileOpenClosesTheOldConnectionSilently) {
    Listener first, second;
    TcpSocket sock;
    Events ev;
    ev.attach(sock);
    sock.connect("127.0.0.1", first.port(), 2000);
    ASSERT_TRUE(pollUntil([&] { return ev.connected == 1; }));
    int oldPeer = first.accept();
    ASSERT_GE(oldPeer, 0);
    // The recorder's own handler would read the bytes at once, and bytesAvailable would not stay
    // at the 5 bytes of "stale".
    sock.onData = nullptr; // leave the bytes unread
    Listener::send(oldPeer, "stale");
    ASSERT_TRUE(pollUntil([&] { return sock.bytesAvailable() == 5; }));
    ev.attach(sock);

    sock.connect("127.0.0.1", second.port(), 2000);
    EXPECT_EQ(sock.bytesAvailable(), 0u); // bytes of the old connection are gone
    EXPECT_TRUE(Listener::sawEnd(oldPeer));
    // The recorder was not reset, so 2 means one connect for each listener.
    ASSERT_TRUE(pollUntil([&] { return ev.connected == 2; }));
    EXPECT_EQ(ev.closed, 0);
    EXPECT_EQ(ev.errors, 0);
}

TEST(TcpSocket, RefusedConnectRaisesAnIoErrorWithAClearTextAndALogLine) {
    iotest::LogCapture logs;
    const iotest::ClosedPort closed;
    uint16_t port = closed.port();
    TcpSocket sock;
    Events ev;
    ev.attach(sock);
    sock.connect("127.0.0.1", port, 2000);
    ASSERT_TRUE(pollUntil([&] { return ev.errors == 1; }));
    EXPECT_NE(ev.lastError.find("refused"), std::string::npos) << ev.lastError;
    EXPECT_EQ(ev.connected, 0);
    EXPECT_EQ(ev.closed, 0);
    EXPECT_FALSE(sock.connecting());
    EXPECT_TRUE(logs.hasProblem({"127.0.0.1:" + std::to_string(port), "refused"}));
}

TEST(TcpSocket, ConnectTimesOutOnTheSocketsClock) {
    // A listener that never accepts, with its queue filled, leaves further
    // connection attempts unanswered.
    Listener server(0);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking sockets let connect return at once even when the full queue leaves the
        // attempt hanging. They stay open until the end of the test.
        int f = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(server.port());
        ::connect(f, reinterpret_cast<sockaddr*>(&a), sizeof a);
        fillers.push_back(f);
    }
    // The time limit is measured on a clock moved by hand, so the 5000 ms pass without waiting.
    ManualClock clock;
    TcpSocket sock(clock);
    Events ev;
    ev.attach(sock);
    sock.connect("127.0.0.1", server.port(), 5000);
    for (int i = 0; i < 50 && sock.connecting(); ++i) {
        PollRegistry::pollAll();
        ::poll(nullptr, 0, 1);
    }
    if (!sock.connecting()) {
        for (int f : fillers) ::close(f);
        GTEST_SKIP() << "this kernel answered the connection despite the full queue";
    }
    // At 4999 ms the attempt must still be alive; one more millisecond reaches the limit exactly
    // and has to raise the error.
    clock.advance(4999);
    PollRegistry::pollAll();
    EXPECT_EQ(ev.errors, 0);
    clock.advance(1);
    PollRegistry::pollAll();
    EXPECT_EQ(ev.errors, 1);
    EXPECT_NE(ev.lastError.find("timed out"), std::string::npos) << ev.lastError;
    EXPECT_FALSE(sock.connecting());
    for (int f : fillers) ::close(f);
}

TEST(TcpSocket, HostNamesAreResolvedAndEachAddressIsTried) {
    // "localhost" may give ::1 before 127.0.0.1; the listener is on IPv4 only.
    Listener server;
    TcpSocket sock;
    Events ev;
    ev.attach(sock);
    sock.connect("localhost", server.port(), 2000);
    // Waiting for either outcome lets a failed connect end the wait early and show its error text
    // below.
    ASSERT_TRUE(pollUntil([&] { return ev.connected == 1 || ev.errors == 1; }));
    EXPECT_EQ(ev.connected, 1) << ev.lastError;
}

TEST(TcpSocket, UnknownHostRaisesAnIoError) {
    TcpSocket sock;
    Events ev;
    ev.attach(sock);
    // Names under .invalid are reserved and never resolve, so the lookup itself has to fail.
    sock.connect("no-such-host.invalid", 80, 1500);
    ASSERT_TRUE(pollUntil([&] { return ev.errors == 1; }));
    EXPECT_EQ(ev.connected, 0);
}

TEST(TcpSocket, DestroyingTheSocketInsideItsOwnHandlersIsSafe) {
    Listener server;
    // Sockets take part in the registry, so an unchanged size at the end shows that those
    // destroyed in a handler were taken out too.
    size_t registered = PollRegistry::size();

    // Inside onConnected.
    auto a = std::make_unique<TcpSocket>();
    bool aConnected = false;
    // reset() destroys the socket while its handler is running, so the flag is set first and
    // nothing captured is used afterwards.
    a->onConnected = [&] {
        aConnected = true;
        a.reset();
    };
    a->connect("127.0.0.1", server.port(), 2000);
    ASSERT_TRUE(pollUntil([&] { return aConnected; }));
    EXPECT_EQ(a, nullptr);

    // Inside onData, with the peer's close pending behind the data.
    auto b = std::make_unique<TcpSocket>();
    bool bConnected = false, bData = false;
    b->onConnected = [&] { bConnected = true; };
    b->onData = [&] {
        bData = true;
        b.reset();
    };
    b->onClosed = [] { ADD_FAILURE() << "closed raised on a destroyed socket"; };
    b->connect("127.0.0.1", server.port(), 2000);
    ASSERT_TRUE(pollUntil([&] { return bConnected; }));
    // Connections are accepted in order of arrival, and the first one still waits in the queue
    // although its socket is gone. Without taking it off, the data below would go to the wrong
    // connection.
    server.accept(); // a's connection
    int peer = server.accept();
    ASSERT_GE(peer, 0);
    Listener::send(peer, "bye");
    server.closeClient(peer);
    ASSERT_TRUE(pollUntil([&] { return bData; }));

    // Inside onIoError.
    auto c = std::make_unique<TcpSocket>();
    // The failure is raised during a poll pass, so the socket disappears while the registry is
    // still going through its functions.
    c->onIoError = [&](const std::string&) { c.reset(); };
    const iotest::ClosedPort closed;
    c->connect("127.0.0.1", closed.port(), 2000);
    ASSERT_TRUE(pollUntil([&] { return c == nullptr; }));

    EXPECT_EQ(PollRegistry::size(), registered);
}

} // namespace
