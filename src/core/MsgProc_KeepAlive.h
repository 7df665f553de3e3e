#pragma once
#include <cstdint>
#include <string_view>

namespace client {

namespace platform {
class Clock;
}
class TcpSock;

// The small traffic that keeps a game connection alive or tells the server
// about the client: the heartbeat answer (65534, in the pump's own table), the
// ping of the game state (286) with its round trip, and client error reports
// (759).
//
// The ping reply never reaches the pump: it is taken off the receive queue as
// soon as it is queued (the connection's socket-active event), its buffer goes
// back to the pool and the round trip, at most 999 ms, goes to the host's ping
// display.
class MsgProc_KeepAlive {
public:
    static constexpr int64_t PING_INTERVAL_MS = 3000;
    static constexpr int MAX_SHOWN_PING_MS = 999;

    // Registers the heartbeat, hooks the socket-active event (keeping any
    // handler that was there before) and routes the pump's message errors into
    // error reports.
    static void Init(TcpSock& sock, const platform::Clock& clock);
    static void reset();

    // The game root's step: every 3000 ms a ping decision, which sends a ping
    // in PROG_GAME outside a silent reconnect. Returns true when one was sent.
    static bool pingTick();
    // Sends one ping and notes its send time.
    static void startping();
    // The round trip of the ping reply just taken off the queue.
    static void finishping();
    // Takes the newest queued message off when it is a ping reply; true then.
    static bool takePingReply();

    // Sends a client error report and writes it to the file log. Reports are
    // dropped while not connected.
    static void reportError(std::string_view title, std::string_view text);

    static int64_t pingTime();
    static int lastRoundTrip();
};

} // namespace client
