/*
 * Turns a TCP byte stream into whole packets and holds the connection that carries them. Socket
 * data or bytes fed to receive() are appended to recv_, where cut() takes off one packet at a
 * time, inflates it if flagged, queues it in m_MsgList and calls onSocketActive. Buffers come from
 * a pool and go back through putBuff(). recvStart_ marks how much of recv_ is consumed, and
 * generation_ tells a running cut() that a handler has reset the stream.
 */
#include "network/TcpSock.h"

#include <bit>
#include <cstring>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/TcpSocket.h"

namespace client {

namespace {

constexpr std::string_view kTag = "net";
// A new pool buffer starts with room for nearly every world message, and one
// that must grow goes to the next power of two, so the pool is warm after its
// first burst instead of growing buffer by buffer.
constexpr size_t kInitialBufferCapacity = 2048;

// Grows capacity only, never the length: a request for 5000 bytes on a 2048-byte buffer reserves
// 8192.
void fit(Bytes& b, size_t n)
{
    if (b.capacity() < n) b.reserve(std::bit_ceil(n));
}

// Assembles the bytes one by one, so neither alignment nor host byte order matters. 00 01 00 00
// gives 256; FF FF FF FF gives -1, which is why callers test for negative lengths.
int32_t le32(const uint8_t* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

std::unique_ptr<TcpSock>& instance()
{
    static std::unique_ptr<TcpSock> sock;
    return sock;
}

} // namespace

TcpSock& TcpSock::getMe()
{
    auto& s = instance();
    if (!s) s = std::make_unique<TcpSock>();
    return *s;
}

// The next getMe() builds a new object, so references taken before this call are no longer valid.
void TcpSock::resetForTest() { instance().reset(); }

TcpSock::TcpSock() = default;
TcpSock::~TcpSock() = default;

void TcpSock::ConnectServer(const std::string& host, int port)
{
    std::string h = host;
    int p = port;
    // An empty host means reconnect to the last stored address; the port argument is then ignored
    // too.
    if (h.empty()) {
        h = host_;
        p = port_;
    }
    if (h.empty() || p <= 0 || p > 65535) {
        platform::logWarn(kTag, "cannot connect: no host or a port outside 1..65535 (" + std::to_string(p) + ")");
        // As a refused connect: what was open goes first, then the error.
        close();
        if (onIoError) onIoError("invalid server address");
        return;
    }
    // Closing and resetting come before the new connect, so leftover bytes of the old stream
    // cannot be read as the start of the new one. The reset also stops a cut() that is running
    // further up the call stack.
    close();
    resetReceive();
    host_ = h;
    port_ = p;
    if (connectHook) {
        connectHook(host_, port_);
        return;
    }
    // The socket is created once and reused for later connects. Its callbacks look up the on...
    // handlers when they fire, so those can be set or replaced afterwards.
    if (!socket_) {
        socket_ = clock_ ? std::make_unique<platform::TcpSocket>(*clock_) : std::make_unique<platform::TcpSocket>();
        socket_->onConnected = [this] {
            platform::logInfo(kTag, "connected to " + host_ + ":" + std::to_string(port_));
            if (onConnected) onConnected();
        };
        socket_->onData = [this] { onSocketData(); };
        socket_->onClosed = [this] {
            platform::logInfo(kTag, "closed by the server");
            if (onClosed) onClosed();
        };
        socket_->onIoError = [this](const std::string& error) {
            platform::logTrace(kTag, "i/o error: " + error);
            if (onIoError) onIoError(error);
        };
    }
    platform::logInfo(kTag, "connecting to " + host_ + ":" + std::to_string(port_));
    socket_->connect(host_, static_cast<uint16_t>(port_));
}

void TcpSock::applySettings(const platform::Settings& settings)
{
    constexpr int64_t kMin = 64 * 1024;
    const int64_t n = settings.getInt("network.maxPacketBytes", static_cast<int64_t>(maxPacket_), 0, int64_t(1) << 30);
    // A result under 65536 leaves the current limit in force rather than being raised to the
    // minimum.
    if (n < kMin) {
        platform::logWarn(kTag, "network.maxPacketBytes " + std::to_string(n) + " is below " + std::to_string(kMin) +
                                    ", keeping " + std::to_string(maxPacket_));
        return;
    }
    maxPacket_ = static_cast<size_t>(n);
}

void TcpSock::close()
{
    if (socket_ && (socket_->connected() || socket_->connecting())) socket_->close();
}

bool TcpSock::connected() const { return socket_ && socket_->connected(); }

bool TcpSock::connecting() const { return socket_ && socket_->connecting(); }

// Returns false without writing when there is nothing to send or no connection.
bool TcpSock::Send(ByteSpan bytes)
{
    if (bytes.empty() || !connected()) return false;
    return socket_->write(bytes.data(), bytes.size());
}

std::unique_ptr<Bytes> TcpSock::getBuff()
{
    std::unique_ptr<Bytes> b = pool_.popFront();
    if (!b) {
        b = std::make_unique<Bytes>();
        b->reserve(kInitialBufferCapacity);
    }
    b->clear();
    return b;
}

std::unique_ptr<Bytes> TcpSock::takeForCut()
{
    // Unlike getBuff() the old length stays: the resize that follows then
    // zero-fills only what the buffer has never held, not the whole body that
    // inflate is about to write anyway.
    std::unique_ptr<Bytes> b = pool_.popFront();
    if (!b) {
        b = std::make_unique<Bytes>();
        b->reserve(kInitialBufferCapacity);
    }
    return b;
}

void TcpSock::putBuff(std::unique_ptr<Bytes> buffer)
{
    if (buffer) pool_.pushBack(std::move(buffer));
}

void TcpSock::ClearBuff() { m_MsgList.clear(); }

void TcpSock::resetReceive()
{
    recv_.clear();
    recvStart_ = 0;
    ++generation_;
}

void TcpSock::onSocketData()
{
    if (!socket_) return;
    // Compact first so the socket appends behind the unconsumed remainder.
    if (recvStart_) {
        recv_.erase(recv_.begin(), recv_.begin() + static_cast<ptrdiff_t>(recvStart_));
        recvStart_ = 0;
    }
    socket_->read(recv_);
    cut();
}

void TcpSock::receive(ByteSpan bytes)
{
    // While cut() is on the stack the consumed front stays in place and bytes are only appended;
    // the nested cut() returns at once and the outer loop goes on.
    if (recvStart_ && !cutting_) {
        recv_.erase(recv_.begin(), recv_.begin() + static_cast<ptrdiff_t>(recvStart_));
        recvStart_ = 0;
    }
    recv_.insert(recv_.end(), bytes.begin(), bytes.end());
    cut();
}

void TcpSock::cut()
{
    // A handler of onSocketActive that feeds more bytes only appends them; the
    // loop below picks them up.
    if (cutting_) return;
    cutting_ = true;
    const uint64_t gen = generation_;
    std::string broken;

    while (recv_.size() - recvStart_ >= static_cast<size_t>(PacketCodec::HEAD_SIZE)) {
        const size_t avail = recv_.size() - recvStart_;
        // Fetched anew on each pass, because a handler that feeds bytes can make recv_ reallocate.
        const uint8_t* p = recv_.data() + recvStart_;
        const int32_t len = le32(p);
        const bool compressed = p[5] != 0;
        // A bad length leaves no way to find the next packet, so it ends the connection. A bad
        // body further down costs only its own packet, since that packet's end is known.
        if (len <= 0) {
            broken = "packet head with length " + std::to_string(len);
            break;
        }
        // Tested before waiting for the rest, so an oversized length is refused at once instead of
        // letting recv_ fill up towards it.
        if (static_cast<size_t>(len) > maxPacket_) {
            broken = "packet of " + std::to_string(len) + " bytes exceeds the limit of " + std::to_string(maxPacket_);
            break;
        }
        // len counts neither the head nor the padding, so both are added to get the bytes this
        // packet takes in the stream.
        const size_t whole = PacketCodec::padTo8(static_cast<size_t>(len) +
                                                 (compressed ? PacketCodec::COMPRESSED_HEAD_SIZE : PacketCodec::HEAD_SIZE));
        if (avail < whole) break;

        // Stays null when the packet is dropped; its bytes are still skipped below.
        std::unique_ptr<Bytes> buf;
        if (compressed) {
            // Safe to read here because the whole packet, including the longer head, has already
            // arrived.
            const int32_t declared = le32(p + 6);
            if (declared > 0 && static_cast<size_t>(declared) > maxPacket_) {
                broken = "packet body of " + std::to_string(declared) + " bytes exceeds the limit of " +
                         std::to_string(maxPacket_);
                break;
            }
            if (declared < 0) {
                platform::logWarn(kTag, "dropped a packet declaring a body of " + std::to_string(declared) + " bytes");
            } else {
                buf = takeForCut();
                const size_t msgSize = static_cast<size_t>(PacketCodec::HEAD_SIZE) + static_cast<size_t>(declared);
                // Inflate with room to spare (see INFLATE_SLACK), then trim.
                fit(*buf, msgSize + PacketCodec::INFLATE_SLACK);
                buf->resize(msgSize + PacketCodec::INFLATE_SLACK);
                // The head is copied as received, so its length still describes the compressed
                // body; the buffer's size gives the inflated one.
                std::memcpy(buf->data(), p, PacketCodec::HEAD_SIZE);
                auto res = codec_.inflateExact(ByteSpan(p + PacketCodec::COMPRESSED_HEAD_SIZE, static_cast<size_t>(len)),
                                               buf->data() + PacketCodec::HEAD_SIZE, static_cast<size_t>(declared),
                                               static_cast<size_t>(declared) + PacketCodec::INFLATE_SLACK);
                buf->resize(msgSize);
                if (res != PacketCodec::InflateResult::Ok) {
                    platform::logWarn(kTag, std::string("dropped a packet whose body ") +
                                                (res == PacketCodec::InflateResult::WrongLength
                                                     ? "does not inflate to its declared " + std::to_string(declared) + " bytes"
                                                     : "cannot be inflated"));
                    putBuff(std::move(buf));
                }
            }
        } else {
            buf = takeForCut();
            fit(*buf, whole);
            // The padding is kept, so the buffer can be longer than head plus len.
            buf->assign(p, p + whole);
        }
        // Advanced before the handler runs, so a nested call never sees this packet as unread.
        recvStart_ += whole;
        if (buf) {
            m_MsgList.pushBack(std::move(buf));
            if (onSocketActive) onSocketActive();
            if (generation_ != gen) {
                // The handler reconnected: what was left belongs to the old connection.
                cutting_ = false;
                return;
            }
        }
    }

    // A partial packet stays in recv_ and is moved to the front when more data arrives.
    if (recvStart_ == recv_.size()) {
        recv_.clear();
        recvStart_ = 0;
    }
    // Cleared before reporting the error, so an onClosed handler that reconnects can have new
    // bytes cut.
    cutting_ = false;
    if (!broken.empty()) protocolError(broken);
}

void TcpSock::protocolError(const std::string& why)
{
    platform::logWarn(kTag, "protocol error, closing the connection: " + why);
    close();
    resetReceive();
    // Called last: a handler that reconnects would otherwise have its new connection closed and
    // reset by the lines above.
    if (onClosed) onClosed();
}

} // namespace client
