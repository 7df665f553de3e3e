/*
 * Brings a lost connection back by calling the last login server again and again until it answers
 * or the give-up time has passed. The loss entry points note the time and call startreconnecting,
 * which arms a retry timer and a watchdog when the player was in the game or loading a map. The
 * retry timer connects, the watchdog cuts an attempt that takes too long, and reconnectEnded
 * closes the matter. Everything shares one static State, and the loss entry points do nothing
 * until Init has filled it.
 */
#include "core/MsgProc_Reconnect.h"

#include <climits>

#include "core/LoginHost.h"
#include "core/MsgProc_Login.h"
#include "network/TcpSock.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Timers.h"

namespace client {

namespace {

constexpr std::string_view kTag = "reconnect";
// Stands for no loss noted. At time 50000 the difference is 50000 - 2147483647 = -2147433647, far
// below the give-up limit.
constexpr int32_t kCleared = INT32_MAX;

struct State {
    platform::Timers* timers = nullptr;
    const platform::Clock* clock = nullptr;
    TcpSock* sock = nullptr;
    int32_t lossTime = kCleared;
    platform::Timers::Id timer = 0;
    platform::Timers::Id watchdog = 0;
};

State& state()
{
    static State s;
    return s;
}

LoginHost& H() { return MsgProc_Login::host(); }
LoginSession& S() { return MsgProc_Login::session(); }

int32_t now32() { return static_cast<int32_t>(state().clock ? state().clock->nowMs() : 0); }

// An id of 0 means no timer was started; a non-zero id counts only while the timer service still
// has it active.
bool timerActive() { return state().timers && state().timer && state().timers->active(state().timer); }

void stopTimer()
{
    State& s = state();
    if (s.timers && s.timer) s.timers->cancel(s.timer);
    s.timer = 0;
}

// Stops both timers and drops the reconnect flag, so no later tick connects again while the player
// is at server selection.
void giveUp()
{
    platform::logInfo(kTag, "no connection for 600000 ms; back to server selection");
    MsgProc_Reconnect::stopTestTime();
    state().lossTime = kCleared;
    stopTimer();
    S().isReconnect = false;
    H().toSelectServer();
    H().stageNotice("", false);
}

void tick()
{
    State& s = state();
    if (!s.sock->connected()) {
        // The loss time is milliseconds since start in 32 bits; compare in 64
        // so the cleared value can never pass.
        if (static_cast<int64_t>(now32()) - s.lossTime > MsgProc_Reconnect::GIVE_UP_MS) {
            giveUp();
            return;
        }
        // The login road picks its first message by progress, so this must be set before the
        // connection comes up.
        H().SetGameProgress(LoginHost::PROG_LOGIN);
        const LoginSession& session = S();
        int port = 0;
        try {
            // Empty, non-numeric or too large text throws and ends as port 0, which the check
            // below refuses.
            port = std::stoi(session.nLastLoginPort);
        } catch (const std::exception&) {
            port = 0;
        }
        if (session.szLastLoginIP.empty() || port <= 0 || port > 65535) {
            platform::logWarn(kTag, "no last login server to reconnect to");
            // The timer keeps running, so the next tick looks again until the give-up time.
            return;
        }
        platform::logTrace(kTag, "connecting to " + session.szLastLoginIP + ":" + session.nLastLoginPort);
        s.sock->ConnectServer(session.szLastLoginIP, port);
        return;
    }
    // Only the retry timer stops here. The watchdog runs on until reconnectEnded, so a connection
    // that comes up but gets no further is still cut.
    s.lossTime = kCleared;
    stopTimer();
}

void startTimer()
{
    if (timerActive()) return; // starting it while it runs keeps its period
    state().timer = state().timers->every(MsgProc_Reconnect::RECONNECT_INTERVAL_MS, tick);
}

void watchdogTick();

void restartWatchdog()
{
    // Cancelling first gives a full new period and keeps a second watchdog from running under a
    // lost id.
    MsgProc_Reconnect::stopTestTime();
    state().watchdog = state().timers->every(MsgProc_Reconnect::WATCHDOG_MS, watchdogTick);
}

void watchdogTick()
{
    if (!S().isReconnect) return;
    platform::logTrace(kTag, "attempt took longer than 5000 ms; cut");
    state().sock->close();
    // A tick that found the socket connected has stopped the retry timer, so it is armed again
    // after the cut.
    startTimer();
    restartWatchdog();
}

} // namespace

void MsgProc_Reconnect::Init(platform::Timers& timers, const platform::Clock& clock, TcpSock& sock)
{
    // Cancels timers on the old timer service before its pointer is replaced. The new objects are
    // kept by pointer and must live until the next reset.
    reset();
    state().timers = &timers;
    state().clock = &clock;
    state().sock = &sock;
}

void MsgProc_Reconnect::reset()
{
    State& s = state();
    if (s.timers) {
        if (s.timer) s.timers->cancel(s.timer);
        if (s.watchdog) s.timers->cancel(s.watchdog);
    }
    s = State{};
}

void MsgProc_Reconnect::onClosedByServer()
{
    if (!state().timers) return;
    state().lossTime = now32();
    if (H().whNoReconnect()) {
        H().toSelectServer();
        return;
    }
    startreconnecting();
}

void MsgProc_Reconnect::onNetworkLost()
{
    if (!state().timers) return;
    if (state().sock->connected() || state().sock->connecting()) state().sock->close();
    state().lossTime = now32();
    startreconnecting();
}

void MsgProc_Reconnect::startAfterLossAt(int64_t lossMs)
{
    if (!state().timers) return;
    // Time already gone counts towards the limit: a loss at 100000 taken up at 400000 leaves
    // 300000 of the 600000 ms.
    state().lossTime = static_cast<int32_t>(lossMs);
    startreconnecting();
}

void MsgProc_Reconnect::startreconnecting()
{
    if (!state().timers) return;
    LoginSession& s = S();
    const int progress = H().gameProgress();
    if ((progress == LoginHost::PROG_GAME || progress == LoginHost::PROG_LOADMAP) && !s.isForceKick) {
        s.isReconnect = true;
        startTimer();
        H().stageNotice(WAIT_TEXT, true);
        H().clearLuaReady();
        // Unlike the retry timer, the watchdog starts its period afresh on each call.
        restartWatchdog();
        return;
    }
    // The first tick sets the progress to login, so a further loss during a reconnect lands here
    // and stays silent.
    if (!s.isReconnect && !timerActive()) H().alert(LOST_TEXT, LOST_BUTTON, [] { H().toSelectServer(); });
}

void MsgProc_Reconnect::stopTestTime()
{
    State& s = state();
    if (s.timers && s.watchdog) s.timers->cancel(s.watchdog);
    s.watchdog = 0;
}

void MsgProc_Reconnect::onConnected(int progress)
{
    state().lossTime = kCleared;
    // For other progress values the retry timer stops at its next tick, when it finds the socket
    // connected.
    if (progress == LoginHost::PROG_LOGIN) stopTimer();
}

void MsgProc_Reconnect::reconnectEnded()
{
    // Outside a reconnect the stage notice is left alone.
    if (!S().isReconnect) return;
    S().isReconnect = false;
    H().stageNotice("", false);
    stopTestTime();
}

bool MsgProc_Reconnect::timerRunning() { return timerActive(); }
bool MsgProc_Reconnect::watchdogRunning()
{
    return state().timers && state().watchdog && state().timers->active(state().watchdog);
}
int32_t MsgProc_Reconnect::m_reconnectStartTime() { return state().lossTime; }

} // namespace client
