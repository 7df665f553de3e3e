/*
 * Runs a TCP connection as a state machine that poll() moves forward without waiting on the
 * network. connect() drops the old connection and prepares a Resolution record; poll() then goes
 * from Resolving through Connecting to Connected, and reset() leads back to Idle. write() appends
 * to out, which flush() sends, while poll() fills in and read() takes from it. Handlers run inside
 * poll() and may close, reconnect or destroy the socket, so poll() checks again before it goes on
 * after one. A name lookup on another thread shares only the Resolution record with the socket.
 */
#include "platform/TcpSocket.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/Uncaught.h"
#include "platform/Poll.h"

namespace client::platform {

namespace {

constexpr std::string_view kTag = "tcp";
constexpr int kDefaultTimeoutMs = 10000; // for a timeout that is not positive

// Host names are resolved on a short-lived thread so that a slow name server
// never stalls the frame; the thread only fills this shared record.
struct Resolution {
    std::mutex mutex;
    bool done = false;
    int error = 0; // getaddrinfo code
    std::vector<sockaddr_storage> addresses;
    std::vector<socklen_t> lengths;
};

void resolveInto(Resolution& r, const std::string& host, uint16_t port, bool numericOnly) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | (numericOnly ? AI_NUMERICHOST : 0);
    addrinfo* list = nullptr;
    std::string service = std::to_string(port);
    int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
    // Taken only after getaddrinfo returns: poll() locks the same mutex on the main thread and
    // would otherwise wait for the name server.
    std::lock_guard lock(r.mutex);
    r.error = rc;
    if (rc == 0) {
        for (addrinfo* a = list; a; a = a->ai_next) {
            sockaddr_storage s{};
            std::memcpy(&s, a->ai_addr, a->ai_addrlen);
            r.addresses.push_back(s);
            r.lengths.push_back(a->ai_addrlen);
        }
        freeaddrinfo(list);
    }
    r.done = true;
}

bool isNumericHost(const std::string& host) {
    addrinfo hints{};
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(host.c_str(), "1", &hints, &list) != 0) return false;
    freeaddrinfo(list);
    return true;
}

} // namespace

struct TcpSocket::Impl {
    enum class State { Idle, Resolving, Connecting, Connected };

    explicit Impl(const Clock* c) : clock(c) {
        if (!clock) {
            ownClock = std::make_unique<SteadyClock>();
            clock = ownClock.get();
        }
    }

    std::unique_ptr<SteadyClock> ownClock;
    const Clock* clock;
    int pollId = 0;
    State state = State::Idle;
    int fd = -1;
    std::string host;
    uint16_t port = 0;
    int64_t deadline = 0;
    std::shared_ptr<Resolution> resolution;
    size_t nextAddress = 0;
    std::string lastConnectError;
    Bytes in;          // received, not yet read
    size_t inStart = 0; // bytes before this are read
    Bytes out;         // queued, not yet sent
    size_t outStart = 0;
    std::string pendingError; // a failure found outside poll(), raised by the next poll()
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    std::string where() const { return host + ":" + std::to_string(port); }

    void closeFd() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    // Drops unsent bytes but keeps in, so bytes already received can still be read after a close;
    // connect() clears them. Raises no event.
    void reset() {
        closeFd();
        state = State::Idle;
        resolution.reset();
        out.clear();
        outStart = 0;
        pendingError.clear();
    }

    // Starts a non-blocking connect to the next resolved address. Returns
    // false when no address is left (lastConnectError tells why).
    bool connectNext() {
        closeFd();
        while (resolution && nextAddress < resolution->addresses.size()) {
            // Advanced before the attempt, so an address is tried at most once per connect(), also
            // when poll() comes back here after a failure.
            size_t i = nextAddress++;
            const sockaddr_storage& a = resolution->addresses[i];
            fd = ::socket(a.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0) {
                lastConnectError = std::strerror(errno);
                continue;
            }
            int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&a), resolution->lengths[i]);
            // EINPROGRESS means the handshake is still running. A connect that succeeds at once
            // enters Connecting too, so poll() is the one place that switches to Connected and
            // raises onConnected.
            if (rc == 0 || errno == EINPROGRESS) {
                state = State::Connecting;
                return true;
            }
            lastConnectError = std::strerror(errno);
            closeFd();
        }
        return false;
    }

    // Sends what the kernel takes now. False (with pendingError) when the
    // connection broke.
    bool flush() {
        while (fd >= 0 && outStart < out.size()) {
            // MSG_NOSIGNAL turns a broken connection into an error code; without it SIGPIPE would
            // by default end the process. If the kernel takes 600 of 1000 bytes, outStart becomes
            // 600 and the next round offers the other 400.
            ssize_t n = ::send(fd, out.data() + outStart, out.size() - outStart, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                outStart += static_cast<size_t>(n);
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            if (n < 0 && errno == EINTR) continue;
            pendingError = std::string("send failed: ") + std::strerror(errno);
            return false;
        }
        if (outStart == out.size()) {
            out.clear();
            outStart = 0;
        }
        return true;
    }
};

namespace {
// The sockets alive (main thread only, like the sockets), for anyInUse.
// Never destroyed: the connection is a static that closes its socket at exit,
// after this file's statics are gone when it was made before the first socket.
std::set<const TcpSocket*>& liveSockets() {
    static auto* s = new std::set<const TcpSocket*>;
    return *s;
}
} // namespace

TcpSocket::TcpSocket() : impl_(std::make_unique<Impl>(nullptr)) {
    impl_->pollId = PollRegistry::add([this] { poll(); });
    liveSockets().insert(this);
}

TcpSocket::TcpSocket(const Clock& clock) : impl_(std::make_unique<Impl>(&clock)) {
    impl_->pollId = PollRegistry::add([this] { poll(); });
    liveSockets().insert(this);
}

bool TcpSocket::anyInUse() {
    for (const TcpSocket* s : liveSockets())
        if (s->impl_->state != Impl::State::Idle) return true;
    return false;
}

TcpSocket::~TcpSocket() {
    liveSockets().erase(this);
    // Unregistered before impl_ goes away, so the registry does not keep a callback to a dead
    // socket. Clearing alive then tells a poll() further up the stack, whose handler destroyed the
    // socket, to touch nothing more.
    PollRegistry::remove(impl_->pollId);
    *impl_->alive = false;
    impl_->reset();
}

void TcpSocket::connect(const std::string& host, uint16_t port, int timeoutMs) {
    Impl& d = *impl_;
    d.reset(); // an open connection is closed silently
    d.in.clear();
    d.inStart = 0;
    d.host = host;
    d.port = port;
    // One deadline covers the lookup and all address attempts together. At time 5000 with a
    // timeout of 0 it becomes 15000.
    d.deadline = d.clock->nowMs() + (timeoutMs > 0 ? timeoutMs : kDefaultTimeoutMs);
    d.nextAddress = 0;
    d.lastConnectError.clear();
    // A fresh record for each connect(): a lookup still running for an earlier one holds its own
    // shared pointer and fills a record this socket no longer reads.
    d.resolution = std::make_shared<Resolution>();
    d.state = Impl::State::Resolving;
    if (host.empty()) {
        std::lock_guard lock(d.resolution->mutex);
        d.resolution->error = EAI_NONAME;
        d.resolution->done = true;
    } else if (isNumericHost(host)) {
        resolveInto(*d.resolution, host, port, true);
    } else {
        std::thread([r = d.resolution, host, port] { resolveInto(*r, host, port, false); }).detach();
    }
    logInfo(kTag, "connecting to " + d.where());
}

void TcpSocket::close() {
    // Queued bytes that were not yet sent are dropped, not flushed.
    if (impl_->state != Impl::State::Idle) logInfo(kTag, "closed by us: " + impl_->where());
    impl_->reset();
}

bool TcpSocket::connected() const { return impl_->state == Impl::State::Connected; }

bool TcpSocket::connecting() const {
    return impl_->state == Impl::State::Resolving || impl_->state == Impl::State::Connecting;
}

bool TcpSocket::write(const void* data, size_t size) {
    Impl& d = *impl_;
    // Once a send has failed, further writes are refused even while the state is still Connected.
    if (d.state != Impl::State::Connected || !d.pendingError.empty()) return false;
    if (size == 0) return true;
    auto p = static_cast<const uint8_t*>(data);
    d.out.insert(d.out.end(), p, p + size);
    d.flush(); // a failure is kept and raised by the next poll()
    return true;
}

size_t TcpSocket::bytesAvailable() const { return impl_->in.size() - impl_->inStart; }

size_t TcpSocket::read(Bytes& out, size_t maxBytes) {
    Impl& d = *impl_;
    // With 100 bytes in the buffer, 30 of them read, and maxBytes 50, n is 50 and inStart becomes
    // 80. The buffer is cleared only when its last byte is taken, which saves moving the rest on
    // each read.
    size_t n = std::min(maxBytes, d.in.size() - d.inStart);
    out.insert(out.end(), d.in.begin() + static_cast<std::ptrdiff_t>(d.inStart),
               d.in.begin() + static_cast<std::ptrdiff_t>(d.inStart + n));
    d.inStart += n;
    if (d.inStart == d.in.size()) {
        d.in.clear();
        d.inStart = 0;
    }
    return n;
}

void TcpSocket::poll() {
    Impl& d = *impl_;
    // A handler may destroy this socket, and d with it. This copy of the shared flag outlives
    // both, so it must be tested before d is used again.
    std::shared_ptr<bool> alive = d.alive;
    // Handlers are copied before they run: one may replace or destroy them.
    auto fail = [&](const std::string& error) {
        logWarn(kTag, d.where() + ": " + error);
        d.reset();
        auto cb = onIoError;
        if (cb) guardCall("socket ioError", [&] { cb(error); });
    };

    if (d.state == Impl::State::Resolving) {
        bool done = false;
        int error = 0;
        {
            std::lock_guard lock(d.resolution->mutex);
            done = d.resolution->done;
            error = d.resolution->error;
        }
        if (!done) {
            if (d.clock->nowMs() >= d.deadline) fail("connect timed out (resolving the host)");
            return;
        }
        if (error != 0) {
            fail("cannot resolve host " + d.host + ": " + gai_strerror(error));
            return;
        }
        // The addresses are read without the lock: done was seen set under it, and the resolver
        // writes nothing after that. A started connect is checked by the next block in the same
        // call.
        if (!d.connectNext()) {
            fail("connect failed: " + d.lastConnectError);
            return;
        }
    }

    if (d.state == Impl::State::Connecting) {
        pollfd p{d.fd, POLLOUT, 0};
        int rc = ::poll(&p, 1, 0);
        if (rc > 0) {
            int err = 0;
            socklen_t len = sizeof err;
            // A ready socket only says that the attempt has ended; SO_ERROR tells whether it
            // worked.
            if (::getsockopt(d.fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
            if (err == 0) {
                d.state = Impl::State::Connected;
                d.resolution.reset();
                logInfo(kTag, "connected to " + d.where());
                auto cb = onConnected;
                if (cb) guardCall("socket connect", cb);
                if (!*alive || d.state != Impl::State::Connected) return;
            } else {
                d.lastConnectError = std::strerror(err);
                if (!d.connectNext()) {
                    fail("connect failed: " + d.lastConnectError);
                    return;
                }
            }
        }
        if (d.state == Impl::State::Connecting) {
            if (d.clock->nowMs() >= d.deadline) fail("connect timed out");
            return;
        }
    }

    if (d.state != Impl::State::Connected) return;

    if (!d.pendingError.empty() || !d.flush()) {
        fail(d.pendingError);
        return;
    }

    // Until onData runs, in can only grow, so a larger size after the loop means new bytes, even
    // when older ones are still unread.
    size_t before = d.in.size();
    bool peerClosed = false;
    std::string readError;
    uint8_t buf[65536];
    for (;;) {
        ssize_t n = ::recv(d.fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
            d.in.insert(d.in.end(), buf, buf + n);
            continue;
        }
        if (n == 0) {
            peerClosed = true;
        } else if (errno == EINTR) {
            continue;
        } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
            readError = std::string("receive failed: ") + std::strerror(errno);
        }
        break;
    }
    // The last bytes come before the news of the end.
    if (peerClosed || !readError.empty()) d.closeFd();
    if (d.in.size() > before) {
        auto cb = onData;
        if (cb) guardCall("socket data", cb);
        if (!*alive) return;
    }
    // The descriptor was closed before onData while the state stayed Connected. An open descriptor
    // or another state here therefore means that the handler closed or reconnected the socket, and
    // the old connection's end is not reported.
    if (peerClosed) {
        // A handler of the data may have connected again; that connection is not the one that ended.
        if (d.fd >= 0 || d.state != Impl::State::Connected) return;
        logInfo(kTag, "closed by peer: " + d.where());
        // Reset before the handler, so that onClosed finds an idle socket and can call connect()
        // at once; a reset afterwards would tear down the new connection.
        d.reset();
        auto cb = onClosed;
        if (cb) guardCall("socket close", cb);
    } else if (!readError.empty()) {
        if (d.fd >= 0 || d.state != Impl::State::Connected) return;
        fail(readError);
    }
}

} // namespace client::platform
