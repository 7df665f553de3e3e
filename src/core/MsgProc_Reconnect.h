#pragma once
#include <cstdint>

namespace client {

namespace platform {
class Clock;
class Timers;
} // namespace platform
class TcpSock;

// What follows a lost connection. A close by the server in the game or while
// a map loads (and the player was not forced off) starts a silent reconnect:
// the wait notice shows, and every 2000 ms, while not connected, the client
// connects to the last login server and runs the whole login road without its
// screens (MsgProc_Login), entering with the same role. A 5000 ms watchdog cuts
// an attempt that has not reached the game and starts anew. After 600000 ms
// without a successful connection since the last loss the client gives up and
// returns to server selection. In other states the loss shows the disconnect
// alert; with the HUD's wh_no_reconnect set it returns to server selection.
//
// Closing from the client's side raises nothing, so a server change, the
// watchdog or the client's own close never count as a loss.
class MsgProc_Reconnect {
public:
    static constexpr int64_t RECONNECT_INTERVAL_MS = 2000;
    static constexpr int64_t WATCHDOG_MS = 5000;
    static constexpr int64_t GIVE_UP_MS = 600000;
    static constexpr const char* WAIT_TEXT = "重登陆中,请稍候";
    static constexpr const char* LOST_TEXT = "与服务器断开连接";
    static constexpr const char* LOST_BUTTON = "确 定";

    static void Init(platform::Timers& timers, const platform::Clock& clock, TcpSock& sock);
    static void reset();

    // The server closed the connection.
    static void onClosedByServer();
    // The network type changed while logging in or playing: the connection is
    // closed from this side and handled as a loss at this moment.
    static void onNetworkLost();
    // The entry class's network-change handling, which has closed the
    // connection itself: a loss at lossMs.
    static void startAfterLossAt(int64_t lossMs);
    static void startreconnecting();
    // Stops and drops the watchdog.
    static void stopTestTime();
    // Every new connection: the loss time is cleared; in PROG_LOGIN the
    // reconnect timer stops.
    static void onConnected(int progress);
    // The entry class calls this when PROG_GAME is entered during a silent
    // reconnect: the flag clears, the notice goes and the watchdog stops.
    static void reconnectEnded();

    static bool timerRunning();
    static bool watchdogRunning();
    // The loss time, or INT32_MAX when cleared.
    static int32_t m_reconnectStartTime();
};

} // namespace client
