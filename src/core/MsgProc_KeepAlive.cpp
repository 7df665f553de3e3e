/*
 * Answers server heartbeats, times the client's own pings and forwards error texts. After Init,
 * pingTick decides when startping sends, and the socket-active hook catches the reply and ends in
 * finishping. These steps share one State object, which holds the time of the last decision, the
 * time of the last send and the last round trip.
 */
#include "core/MsgProc_KeepAlive.h"

#include <algorithm>
#include <functional>

#include "core/LoginHost.h"
#include "core/MsgProc.h"
#include "core/MsgProc_Login.h"
#include "engine/SystemUtil.h"
#include "network/Struct.h"
#include "network/TcpSock.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "ui/login/MsgDef/HeartbeatCheckDecoder.h"
#include "ui/login/MsgDef/HeartbeatCheckEncoder.h"
#include "ui/login/MsgDef/stClientErrorMsg.h"
#include "ui/login/MsgDef/stCretPing.h"

namespace client {

namespace {

constexpr std::string_view kTag = "keepalive";

struct State {
    TcpSock* sock = nullptr;
    const platform::Clock* clock = nullptr;
    int64_t mPingTime = 0;
    int64_t pingTime = 0;
    // -1 means that no round trip has been measured since Init or reset.
    int lastRtt = -1;
    bool initialised = false;
};

State& state()
{
    static State s;
    return s;
}

// Without a clock, before Init and after reset, the time stands at 0.
int64_t now() { return state().clock ? state().clock->nowMs() : 0; }

int onHeartbeat(int, const Bytes& buffer)
{
    HeartbeatCheckDecoder in;
    if (buffer.size() < static_cast<size_t>(in.size())) {
        platform::logWarn(kTag, "heartbeat dropped: " + std::to_string(buffer.size()) + " bytes");
        return 0;
    }
    in.read(buffer);
    if (in.GetInt("isneedACK") != 0) {
        HeartbeatCheckEncoder out;
        out.SetValue("isneedACK", 1);
        // The number goes back unchanged, so the answer carries the value of the heartbeat it
        // belongs to.
        out.SetValue("checknum", in.GetInt("checknum"));
        out.send();
        out.Clear();
    }
    in.Clear();
    return 0;
}

} // namespace

void MsgProc_KeepAlive::Init(TcpSock& sock, const platform::Clock& clock)
{
    reset();
    State& s = state();
    s.sock = &sock;
    s.clock = &clock;
    MsgProc::setMessageHandler(HeartbeatCheckDecoder::value, onHeartbeat);
    // The earlier handler is captured by value and runs only when the newest message was no ping
    // reply.
    std::function<void()> before = sock.onSocketActive;
    sock.onSocketActive = [before] {
        if (!takePingReply() && before) before();
    };
    MsgProc::setErrorReporter([](const std::string& error) { reportError("0", error); });
    s.initialised = true;
}

void MsgProc_KeepAlive::reset()
{
    // Without a preceding Init the pump's handlers are left alone.
    if (state().initialised) {
        MsgProc::setMessageHandler(HeartbeatCheckDecoder::value, nullptr);
        MsgProc::setErrorReporter(nullptr);
    }
    state() = State{};
}

bool MsgProc_KeepAlive::pingTick()
{
    State& s = state();
    if (!s.sock) return false;
    // The decision comes every 3000 ms of the game root's spare frames, also
    // while a silent reconnect runs; a ping goes out only in the game state.
    const int64_t t = now();
    if (t - s.mPingTime < PING_INTERVAL_MS) return false;
    // Noted before the state is checked, so a refused decision uses up the interval too: refused
    // at 3000 and in the game from 3100, the first ping goes out at 6000.
    s.mPingTime = t;
    if (MsgProc_Login::host().gameProgress() != LoginHost::PROG_GAME || MsgProc_Login::session().isReconnect)
        return false;
    startping();
    return true;
}

void MsgProc_KeepAlive::startping()
{
    stCretPing ping;
    ping.SetValue("boAct", false);
    ping.send();
    ping.Clear();
    state().pingTime = now();
}

void MsgProc_KeepAlive::finishping()
{
    State& s = state();
    // A round trip of 1250 ms is stored and shown as 999, and a clock that stepped back gives 0.
    const int64_t rtt = std::clamp<int64_t>(now() - s.pingTime, 0, MAX_SHOWN_PING_MS);
    s.lastRtt = static_cast<int>(rtt);
    MsgProc_Login::host().showPing(s.lastRtt);
}

bool MsgProc_KeepAlive::takePingReply()
{
    State& s = state();
    if (!s.sock || s.sock->m_MsgList.empty()) return false;
    // The command is read while the message is still queued, so anything but a ping reply keeps
    // its place.
    if (Struct::ReadPackCmd(s.sock->m_MsgList.back()) != stCretPing::value) return false;
    s.sock->putBuff(s.sock->m_MsgList.popBack());
    finishping();
    return true;
}

void MsgProc_KeepAlive::reportError(std::string_view title, std::string_view text)
{
    stClientErrorMsg::sendClientError(title, text);
    if (SystemUtil* util = SystemUtil::current()) util->filelog("error", {title, text});
}

int64_t MsgProc_KeepAlive::pingTime() { return state().pingTime; }
int MsgProc_KeepAlive::lastRoundTrip() { return state().lastRtt; }

} // namespace client
