#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "network/BufferQueue.h"
#include "network/PacketCodec.h"
#include "network/StructBase.h"

namespace client {

namespace platform {
class Clock;
class Settings;
class TcpSocket;
} // namespace platform

// The one connection of the client, reused for every server (a login server,
// then game servers). It writes packets, cuts the received stream into
// messages, inflates compressed bodies and queues each message buffer in
// m_MsgList for the pump.
//
// Received message buffer (what the queue holds and decoders read from offset
// 0): for a compressed packet its 6 head bytes followed by the inflated body;
// for a plain packet the whole packet with its padding. The message number is
// at offsets 6 and 7, the fields start at 8.
//
// Framing faults: a packet head whose length is 0 or negative, or a packet or
// declared body larger than maxPacketBytes(), leaves the stream with no sound
// place to continue. That is a protocol error: the connection is closed and
// onClosed is raised, exactly as when the server closes it. A compressed body
// that does not inflate to its declared length is only dropped (logged); the
// packets after it are delivered.
class TcpSock {
public:
    static constexpr const char* SOCKET_ACTIVE = "socket_active";
    static constexpr int DEFAULT_PORT = 8001;
    static constexpr size_t DEFAULT_MAX_PACKET_BYTES = 4u << 20;

    static TcpSock& getMe();
    // Drops the instance (tests): the next getMe() makes a fresh one.
    static void resetForTest();

    TcpSock();
    ~TcpSock();
    TcpSock(const TcpSock&) = delete;
    TcpSock& operator=(const TcpSock&) = delete;

    // Starts connecting and remembers host and port; an empty host means the
    // last host and port. An open connection is closed first without any
    // notification, and bytes left over from it are discarded so they are
    // never read ahead of the new server's bytes.
    void ConnectServer(const std::string& host = "", int port = DEFAULT_PORT);
    // Closes the connection if it is open or opening; raises nothing.
    void close();
    bool connected() const;
    bool connecting() const;
    const std::string& host() const { return host_; }
    int port() const { return port_; }

    // Writes all bytes when connected and the bytes are not empty.
    bool Send(ByteSpan bytes);

    // Buffer pool: the oldest spare buffer (or a new one), emptied.
    std::unique_ptr<Bytes> getBuff();
    void putBuff(std::unique_ptr<Bytes> buffer);
    size_t pooledBuffers() const { return pool_.size(); }
    // Empties the queue; its buffers are freed, not pooled.
    void ClearBuff();

    // The queue of received messages, oldest first: the pump takes from the
    // front; the ping listener may take the newest from the back while
    // onSocketActive runs.
    BufferQueue m_MsgList;

    // Raised once for every message put on the queue ("socket_active"). The
    // entry class's ping listener sets it.
    std::function<void()> onSocketActive;
    // The next three are taken by MsgProc::Init, which hands them on to every
    // listener added with MsgProc::addConnectionEvents; listen there.
    // The connection is open.
    std::function<void()> onConnected;
    // The server closed the connection, or the stream broke its framing.
    std::function<void()> onClosed;
    // Connecting failed or the connection broke.
    std::function<void(const std::string& error)> onIoError;
    // When set, ConnectServer only records the address and calls this instead
    // of opening a socket (fuzzers and tests that must not reach the network).
    std::function<void(const std::string& host, int port)> connectHook;

    // Appends received bytes and cuts every whole packet (what a data
    // notification of the socket does; tests and the fuzzer feed it directly).
    void receive(ByteSpan bytes);
    // Bytes received and not yet cut.
    size_t pendingBytes() const { return recv_.size() - recvStart_; }

    void setMaxPacketBytes(size_t n) { maxPacket_ = n; }
    size_t maxPacketBytes() const { return maxPacket_; }
    // Takes "network.maxPacketBytes" (the limit above; a value below 64 KiB
    // is refused with a log line and the limit stays).
    void applySettings(const platform::Settings& settings);
    // The clock for connect timeouts (the runtime's); before the first connect.
    void setClock(const platform::Clock& clock) { clock_ = &clock; }

    PacketCodec& codec() { return codec_; }

private:
    std::unique_ptr<Bytes> takeForCut();
    void onSocketData();
    void cut();
    // Closes and raises onClosed as after a close by the server.
    void protocolError(const std::string& why);
    void resetReceive();

    std::unique_ptr<platform::TcpSocket> socket_;
    const platform::Clock* clock_ = nullptr;
    std::string host_;
    int port_ = DEFAULT_PORT;
    Bytes recv_;
    size_t recvStart_ = 0;
    BufferQueue pool_;
    PacketCodec codec_;
    size_t maxPacket_ = DEFAULT_MAX_PACKET_BYTES;
    // Bumped whenever the receive state is reset, so a cut that raised an event
    // whose handler reconnected stops touching the old bytes.
    uint64_t generation_ = 0;
    bool cutting_ = false;
};

} // namespace client
