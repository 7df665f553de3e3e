#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/Files.h"

namespace client::platform {

// Non-blocking TCP client socket. Events are raised from poll(), which the
// frame loop calls on the main thread (step 1), never from another thread.
// - onConnected: the connection is open.
// - onData: new bytes wait in the socket's own buffer; take them with read().
// - onClosed: the peer closed the connection (after the last onData).
// - onIoError: connecting failed (refused, unknown host, timeout) or the
//   connection broke.
// Closing from our side (close(), or connect() while open) raises nothing.
// A handler may destroy the socket it was raised on. Bytes not taken from an
// earlier connection are dropped when a new connection starts.
// The socket registers its poll() with PollRegistry for its whole life.
class TcpSocket {
public:
    TcpSocket();                            // connect timeouts on real time
    explicit TcpSocket(const Clock& clock); // connect timeouts on the given clock
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // A timeout that is not positive means the default of 10000 ms.
    void connect(const std::string& host, uint16_t port, int timeoutMs = 10000);
    void close();
    bool connected() const;
    bool connecting() const;
    // Whether any socket is connecting or connected: a peer that lives in
    // real time is on the other end.
    static bool anyInUse();

    // Queues bytes for sending; they go out during poll() (and at once when the
    // kernel takes them). Returns false when not connected.
    bool write(const void* data, size_t size);

    // Bytes received and not yet taken.
    size_t bytesAvailable() const;
    // Moves up to maxBytes of received bytes to out (appended); returns how many.
    size_t read(Bytes& out, size_t maxBytes = SIZE_MAX);

    std::function<void()> onConnected;
    std::function<void()> onData;
    std::function<void()> onClosed;
    std::function<void(const std::string& error)> onIoError;

    // Sends, receives and raises events. Called once per frame by the runtime
    // for every socket it knows; tests may call it directly.
    void poll();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace client::platform
