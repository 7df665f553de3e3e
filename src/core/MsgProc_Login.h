#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "core/LoginHost.h"
#include "core/LoginSession.h"
#include "network/StructBase.h"

namespace client {

namespace platform {
class Clock;
class Settings;
class Timers;
} // namespace platform
class TcpSock;

// The login road on the wire. On every new connection it sends the first
// message of the progress state (257 to a login server, 261 to a game
// server); it answers the login family of command group 1 in the pump's own
// table (258, 260, 262, 264, 265, 301, 304) and handles the login messages
// that arrive in the world group (513, 517, 521, 522, 587, 600, 601) from a
// handler slot of its own behind the world handler.
//
// The road's settings, agreed with the server side and never built in:
//   login.checkCode      pre-login check code (signed 32-bit)
//   login.signKey        channel signing key (never logged)
//   login.clientKind     client-kind text of the channel login
//   login.Jxinvkey, login.Jxitime, login.Jxiopenid   filler texts
//   login.storeChannelMarker  an application id containing it sends no
//                        first-login role report to the channel SDK
//   login.host, login.port    the login server used when none is chosen
//
// Until the login screens exist, startLogin, selectRole and createRole are the
// entry operations those screens call. Main thread only; reset() for tests.
class MsgProc_Login {
public:
    static void Init(LoginHost& host, TcpSock& sock, platform::Timers& timers, const platform::Clock& clock,
                     const platform::Settings& settings);
    static void reset();

    static LoginSession& session();
    static LoginHost& host();
    static bool initialised();

    // Server selection: connects to the login server and records it as the
    // last login server (the silent reconnect goes there). An empty host takes
    // login.host and login.port.
    static void startLogin(const std::string& host = {}, int port = 0);
    // Role selection: 263 with the index and name, and the sub-line.
    static void selectRole(int index, const std::string& name);
    // Role creation: 300 with the name, country 1, sex and job.
    static void createRole(const std::string& name, int sex, int job);

    // The connected handler (installed by Init).
    static void onConnected();
    // Group-1 answers (registered in the pump's own table by Init).
    static int handleLogin(int number, const Bytes& buffer);
    // The login messages of the world group; other numbers are left alone.
    // Returns 500 for the map entry, else 0.
    static int handleWorld(int number, const Bytes& buffer);

    // Set when the server confirms a new role; the map view reports the role
    // at the next map entry and clears it.
    static bool boSendCreateRole;
    // The store channel's marker (login.storeChannelMarker): an application
    // id containing it sends no role-created report to the channel SDK.
    static const std::string& storeChannelMarker();
    // Wall time in whole Unix seconds (tests fix it).
    static std::function<int64_t()> unixTime;
    // Where "regdata.json" lives: the application storage folder.
    static void setStorageFolder(const std::filesystem::path& folder);

    // How long a login server may take to give its first answer after
    // startLogin before the attempt counts as a failed connection.
    static constexpr int64_t FIRST_ANSWER_MS = 10000;

    // The handler slot behind the world handler in group 2.
    static constexpr int WORLD_SLOT = 100;
};

} // namespace client
