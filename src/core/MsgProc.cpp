/*
 * Takes received messages from the socket's queue to the registered handlers and passes connection
 * events on to listeners. The static methods share one state object, and DoMsg does nothing until
 * Init has given it a socket and a clock. Handlers are looked up first by group, then by single
 * number. Exceptions are caught in DoMsg, so a direct caller of ProcessMsg receives them itself.
 */
#include "core/MsgProc.h"

#include <map>
#include <memory>
#include <vector>

#include "network/Struct.h"
#include "network/TcpSock.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace client {

namespace {

constexpr std::string_view kTag = "msgproc";

struct State {
    // The socket and the clock are borrowed, so both must outlive their use here.
    TcpSock* sock = nullptr;
    const platform::Clock* clock = nullptr;
    // group -> slot -> handler
    std::map<int, std::map<int, MsgProc::Handler>> groups;
    std::map<int, MsgProc::Handler> ownMessages;
    // Shared pointers let a listener remove itself while it runs: the snapshot keeps its callbacks
    // alive.
    std::map<int, std::shared_ptr<MsgProc::ConnectionEvents>> listeners;
    int nextListener = 1;
    std::function<void(const std::string&)> reporter;
};

State& state()
{
    static State s;
    return s;
}

template <class F>
void forEachListener(F&& f)
{
    // Snapshot: a listener may add or remove listeners while it runs.
    std::vector<std::pair<int, std::shared_ptr<MsgProc::ConnectionEvents>>> snap(state().listeners.begin(),
                                                                                 state().listeners.end());
    for (auto& [id, ev] : snap) {
        // A listener removed earlier in the same round is skipped; one added during the round
        // first hears the next event.
        if (!state().listeners.count(id)) continue;
        f(*ev);
    }
}

} // namespace

void MsgProc::Init(TcpSock& sock, const platform::Clock& clock)
{
    State& s = state();
    s.sock = &sock;
    s.clock = &clock;
    sock.onConnected = [] {
        forEachListener([](ConnectionEvents& e) {
            if (e.connected) e.connected();
        });
    };
    sock.onClosed = [] {
        forEachListener([](ConnectionEvents& e) {
            if (e.closedByServer) e.closedByServer();
        });
    };
    sock.onIoError = [](const std::string& error) {
        platform::logTrace(kTag, "connection i/o error: " + error);
        forEachListener([&](ConnectionEvents& e) {
            if (e.ioError) e.ioError(error);
        });
    };
}

void MsgProc::setClock(const platform::Clock& clock) { state().clock = &clock; }

void MsgProc::DoMsg()
{
    State& s = state();
    if (!s.sock || !s.clock) return;
    TcpSock& sock = *s.sock;
    const int64_t t0 = s.clock->nowMs();
    while (!sock.m_MsgList.empty() && s.clock->nowMs() - t0 < BUDGET_MS) {
        // Taken off the queue before it is handled, so a message whose handler throws is not tried
        // again.
        std::unique_ptr<Bytes> buf = sock.m_MsgList.popFront();
        const int number = Struct::ReadPackCmd(*buf);
        try {
            ProcessMsg(number, *buf);
        } catch (const std::exception& e) {
            reportFailure(number, buf->size(), e.what());
        } catch (...) {
            reportFailure(number, buf->size(), "unknown error");
        }
        // The pump's own object may have been replaced by a handler (tests).
        if (state().sock) state().sock->putBuff(std::move(buf));
    }
}

int MsgProc::ProcessMsg(int number, const Bytes& buffer)
{
    State& s = state();
    // The second byte of the number: 545 is 0x0221, which gives group 2.
    const int group = (number & 0xFF00) >> 8;
    // A group with a handler never reaches the single-message table, not even group 1 or 255. A
    // group whose slots were all removed counts as having none.
    if (auto it = s.groups.find(group); it != s.groups.end() && !it->second.empty()) {
        // Copy: a handler may register or remove handlers while it runs.
        std::vector<Handler> handlers;
        handlers.reserve(it->second.size());
        for (auto& [slot, h] : it->second) handlers.push_back(h);
        int result = 0;
        for (size_t i = 0; i < handlers.size(); ++i) {
            int r = handlers[i](number, buffer);
            // The lowest slot's result is the one kept; the later handlers still run.
            if (i == 0) result = r;
        }
        return group == CMD_CLIENT_GAMESVR_CRET ? result : 0;
    }
    if (group == CMD_CLIENT_GAMESVR_Login || group == CMD_HEARTBEAT_GROUP) {
        if (auto it = s.ownMessages.find(number); it != s.ownMessages.end()) {
            // A copy, because the handler may remove its own entry during the call.
            Handler h = it->second;
            h(number, buffer);
        }
    }
    // Every other message (no route, no handler of its number) is dropped
    // without a word.
    return 0;
}

void MsgProc::setGroupHandler(int group, Handler handler, int slot)
{
    // Removing from an unknown group leaves an empty entry, which ProcessMsg treats as no route.
    auto& slots = state().groups[group];
    if (handler)
        slots[slot] = std::move(handler);
    else
        slots.erase(slot);
}

void MsgProc::setMessageHandler(int number, Handler handler)
{
    if (handler)
        state().ownMessages[number] = std::move(handler);
    else
        state().ownMessages.erase(number);
}

int MsgProc::addConnectionEvents(ConnectionEvents events)
{
    State& s = state();
    // Ids count up and are not reused before a reset.
    const int id = s.nextListener++;
    s.listeners[id] = std::make_shared<ConnectionEvents>(std::move(events));
    return id;
}

void MsgProc::removeConnectionEvents(int id) { state().listeners.erase(id); }

void MsgProc::reportFailure(int number, size_t length, const std::string& what)
{
    const std::string text =
        "message " + std::to_string(number) + " (" + std::to_string(length) + " bytes) failed: " + what;
    platform::logError(kTag, text);
    if (state().reporter) state().reporter(text);
}

void MsgProc::setErrorReporter(std::function<void(const std::string& error)> reporter)
{
    state().reporter = std::move(reporter);
}

// Init has to run again before the pump handles anything. Ids start at 1 again, so one kept from
// before may then name a different listener.
void MsgProc::reset()
{
    // The connection's hooks stay: they only forward into this (now empty) state.
    state() = State{};
}

} // namespace client
