#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "network/StructBase.h"

namespace client {

namespace platform {
class Clock;
}
class TcpSock;

// The dispatcher of the connection. Once per frame DoMsg() handles queued
// messages within a 50 ms budget, handing each to the handler of its command
// group (the high byte of the message number). Feature subsystems register
// their group handlers here; the login messages (group 1) and the heartbeat
// (group 255) go through the pump's own table of single messages.
//
// A handler is called with the message number and the received buffer (read
// position 0: head at 0, number at 6, fields from 8). It decodes what it needs
// during the call and keeps nothing of the buffer, which goes back to the
// connection's pool as soon as it returns. A handler that throws ends only
// its own message: the error is logged and reported, and the next message is
// handled.
//
// Everything is static, main thread only; reset() empties every table (tests).
class MsgProc {
public:
    static constexpr int CMD_CLIENT_GAMESVR_Login = 1;
    static constexpr int CMD_CLIENT_GAMESVR_CRET = 2;
    static constexpr int CMD_CLIENT_GAMESVR_ITEM = 3;
    static constexpr int CMD_CLIENT_GAMESVR_TRADE = 4;
    static constexpr int CMD_CLIENT_GLOBALSVR_MALL = 4;
    static constexpr int CMD_CLIENT_GAMESVR_MAIL = 8;
    static constexpr int CMD_CLIENT_GAMESVR_MISSION = 9;
    static constexpr int CMD_CLIENT_GAMESVR_RELATION = 10;
    static constexpr int CMD_CLIENT_GLOBALSVR_FRIENDS = 10;
    static constexpr int CMD_CLIENT_GAMESVR_GUILD = 16;
    static constexpr int CMD_CLIENT_GAMESVR_ACHIEVEMENT = 17;
    static constexpr int CMD_CLIENT_GAMESVR_AUCTION = 31;
    static constexpr int CMD_CLIENT_GAMESVR_TOP = 32;
    static constexpr int CMD_CLIENT_GAMESVR_STALL = 33;
    static constexpr int CMD_CLIENT_GAMESVR_GROUP = 40;
    static constexpr int CMD_CLIENT_GLOBALSVR_CLASS = 41;
    static constexpr int CMD_CLIENT_GLOBALSVR_GUILD = 42;
    static constexpr int CMD_CLIENT_GLOBALSVR_GUILDBAG = 43;
    static constexpr int CMD_CLIENT_GLOBALSVR_BATTLETEAM = 44;
    static constexpr int CMD_HEARTBEAT_GROUP = 255;

    // Handlers of group 4 run in slot order: trade first, then the shop.
    static constexpr int SLOT_TRADE = 0;
    static constexpr int SLOT_MALL = 1;

    static constexpr int64_t BUDGET_MS = 50;

    using Handler = std::function<int(int number, const Bytes& buffer)>;

    // What the shell, login and reconnection code hear of the connection.
    struct ConnectionEvents {
        std::function<void()> connected;
        // Closed by the server, or closed by the client because the stream broke.
        std::function<void()> closedByServer;
        std::function<void(const std::string& error)> ioError;
    };

    // Hooks the connection's events; the pump reads its budget from the clock.
    static void Init(TcpSock& sock, const platform::Clock& clock);
    static void setClock(const platform::Clock& clock);

    // The pump: handles queued messages until the queue is empty or 50 ms
    // have passed. The budget is tested before each message, so the first is
    // always handled and none is cut off.
    static void DoMsg();
    // Routes one message; returns the world handler's result for group 2, else 0.
    static int ProcessMsg(int number, const Bytes& buffer);

    // Registers (or, with an empty handler, removes) the handler of a command
    // group in a slot; slots of a group run in ascending order.
    static void setGroupHandler(int group, Handler handler, int slot = 0);
    // Registers a handler of one message of the pump's own table (numbers of
    // groups 1 and 255: login messages, heartbeat). Empty removes it.
    static void setMessageHandler(int number, Handler handler);

    // Returns an id for removeConnectionEvents. Listeners run in the order they
    // were added; one may add or remove listeners while it runs.
    static int addConnectionEvents(ConnectionEvents events);
    static void removeConnectionEvents(int id);

    // Where errors that end a message go (the client's error report); the
    // text names the message number and what went wrong.
    static void setErrorReporter(std::function<void(const std::string& error)> reporter);
    // An error that ended the handling of a message, logged and reported as
    // the pump does for a handler that throws; for handlers that catch their
    // own decoding errors.
    static void reportFailure(int number, size_t length, const std::string& what);

    static void reset();
};

} // namespace client
