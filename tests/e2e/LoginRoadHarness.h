/*
 * Joins a complete client in one object, so that a test can drive a login and compare what the
 * host was told with what the server received. LoginClient::frame polls the sockets, dispatches
 * messages, pings and fires due timers; the login road then calls RecordingHost, which notes the
 * call and in some cases calls back into the road. Connection, pump, road and keep-alive are
 * static, so one LoginClient may live at a time. The free helpers serve the server's side:
 * receivedOf and RecordBytes read its record, roleRecord and mapEntry build its data.
 */
#pragma once
// The login road end to end: the real connection, pump and login road against
// the test server on loopback, with a recording host in place of the entry
// class and the login screens. The host does what the entry class does for the
// road (Part of the shell): entering role selection during a silent reconnect
// enters the game with the role chosen before, entering the game ends the
// reconnect and sends the stage-ready message 500 ms later. Timers run on a
// manual clock that only the test moves; the sockets run in real time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestServerRun.h"
#include "core/LoginHost.h"
#include "core/MsgProc.h"
#include "core/MsgProc_KeepAlive.h"
#include "core/MsgProc_Login.h"
#include "core/MsgProc_Reconnect.h"
#include "network/TcpSock.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Poll.h"
#include "platform/Settings.h"
#include "platform/Timers.h"
#include "ui/login/MsgDef/AvaterStageReadyEncoder.h"
#include "ui/login/MsgDef/InitGameStageDecoder.h"
#include "ui/login/MsgDef/stSelectPlayerInfo.h"

namespace e2e {

using client::LoginHost;
using client::MsgProc_Login;
using nlohmann::json;

// Many overrides merely note the call, but those that change progress, log in again or choose a
// role also act on the static session. Timers and clock are held by reference and must outlive the
// host.
class RecordingHost : public LoginHost {
public:
    explicit RecordingHost(client::platform::Timers& timers, client::platform::ManualClock& clock)
        : timers_(timers), clock_(clock)
    {
    }

    int progress = PROG_LOGIN;
    // Repeated values are kept too, so the order of the stages can be compared as a whole.
    std::vector<int> progressLog;
    std::vector<std::string> calls;
    // Entry i here belongs to entry i of alertButtons; alerts refused while another was open
    // appear in neither.
    std::vector<std::string> alerts;
    std::vector<std::string> alertButtons;
    std::function<void()> alertOk;
    bool alertOpen = false;
    std::string notice;
    std::vector<std::string> roles;
    std::vector<int> pings;
    // Filled by the test, keyed by section and index.
    std::map<std::pair<std::string, int>, std::string> strings;
    // Manual clock time in ms; -1 means it has not happened yet.
    int64_t readySentAt = -1;
    int64_t gameEnteredAt = -1;
    std::string appIdText = "com.example.game";

    int gameProgress() const override { return progress; }
    // Each change drops a pending stage-ready message, so leaving the game within 500 ms of
    // entering it sends none. Entered at 1000 on the manual clock, the game gets its message once
    // the clock reaches 1500 and a frame runs.
    void SetGameProgress(int p) override
    {
        progress = p;
        progressLog.push_back(p);
        if (readyTimer_) timers_.cancel(readyTimer_);
        readyTimer_ = 0;
        client::LoginSession& s = MsgProc_Login::session();
        // During a reconnect nobody is there to pick a role, so the host enters with the stored
        // choice at once.
        if (p == PROG_SELCHAR && s.isReconnect) EnterGame();
        if (p == PROG_GAME) {
            client::MsgProc_Reconnect::reconnectEnded();
            gameEnteredAt = clock_.nowMs();
            readyTimer_ = timers_.after(500, [this] {
                // The timer has fired, so its id is forgotten first; otherwise the next progress
                // change would cancel an id that is no longer pending.
                readyTimer_ = 0;
                client::AvaterStageReadyEncoder m;
                m.send();
                m.Clear();
                readySentAt = clock_.nowMs();
            });
        }
    }
    void toSelectServer() override
    {
        calls.push_back("toSelectServer");
        // The connection is closed before the progress goes back to login.
        client::TcpSock::getMe().close();
        SetGameProgress(PROG_LOGIN);
    }
    void stageNotice(const std::string& text, bool show) override { notice = show ? text : ""; }
    void alert(const std::string& text, const std::string& button, std::function<void()> onOk) override
    {
        // A second alert is dropped, not queued: its text, button and callback are all lost until
        // the first is tapped away.
        if (alertOpen) return;
        alertOpen = true;
        alerts.push_back(text);
        alertButtons.push_back(button);
        alertOk = std::move(onOk);
    }
    // The player taps the alert's button.
    void tapAlert()
    {
        // The alert is closed and its callback moved out before it runs, so the callback can open
        // a new alert without having it refused or overwritten. A tap with no alert open does
        // nothing.
        alertOpen = false;
        if (auto ok = std::exchange(alertOk, nullptr)) ok();
    }
    // Null means that the test set no such string. A found pointer leads into the map and stays
    // valid while that entry exists.
    const std::string* globalString(const std::string& section, int index) const override
    {
        auto it = strings.find({section, index});
        return it == strings.end() ? nullptr : &it->second;
    }
    std::string deviceId() override { return "dev-42"; }
    std::string deviceJson() override { return R"({"mac":"00:11","loginsrc":"21"})"; }
    std::string appId() override { return appIdText; }
    std::string appVersion() override { return "1.0.2"; }

    void enableEnterButton() override { calls.push_back("enableEnterButton"); }
    void loginSuccess(bool withRoles) override { calls.push_back(withRoles ? "loginSuccess" : "loginSuccess(false)"); }
    // Goes back to the address kept in the session. nPort is text and has to start with a number,
    // or std::stoi throws.
    void reSendLogin() override
    {
        calls.push_back("reSendLogin");
        client::LoginSession& s = MsgProc_Login::session();
        MsgProc_Login::startLogin(s.szIp, std::stoi(s.nPort));
    }
    void showServerSelection() override { calls.push_back("showServerSelection"); }
    void clearUser() override { roles.clear(); }
    void pushUser(const client::stSelectPlayerInfo& role, int index) override
    {
        // Roles may arrive in any order: index 2 on an empty list makes three entries, with 0 and
        // 1 blank until they are pushed.
        if (roles.size() <= static_cast<size_t>(index)) roles.resize(index + 1);
        roles[index] = const_cast<client::stSelectPlayerInfo&>(role).GetString("szName");
    }
    void setSelect(int index) override
    {
        calls.push_back("setSelect:" + std::to_string(index));
        MsgProc_Login::session().selectroleid = index;
    }
    // The role screen's enter: the index and name chosen before.
    void EnterGame() override
    {
        client::LoginSession& s = MsgProc_Login::session();
        const int index = s.selectroleid;
        std::string name = s.selectrolename;
        // The stored name wins; the list is asked only when it is empty and the index is in range.
        // Index 1 with roles a and b gives b, while index 5 leaves the name empty and still goes
        // on to selectRole.
        if (name.empty() && index >= 0 && static_cast<size_t>(index) < roles.size()) name = roles[index];
        calls.push_back("EnterGame:" + name);
        MsgProc_Login::selectRole(index, name);
    }
    void startLoading() override { calls.push_back("startLoading"); }
    void stopLoading() override { calls.push_back("stopLoading"); }
    void clearLuaReady() override { calls.push_back("clearLuaReady"); }
    void showPing(int ms) override { pings.push_back(ms); }
    void reportFirstLogin(const std::string& account, bool toChannel) override
    {
        calls.push_back("reportFirstLogin:" + account + (toChannel ? ":sdk" : ":nosdk"));
    }
    void reportRoleCreated(const std::string& name) override { calls.push_back("roleCreated:" + name); }
    void sdkLogout() override { calls.push_back("sdkLogout"); }
    void clearMainPlayerBuffs() override { calls.push_back("clearBuffs"); }
    // There is no loading stage in between: the map message leads straight to PROG_GAME and so
    // starts the 500 ms wait.
    void enterMap(const client::InitGameStageDecoder& m) override
    {
        calls.push_back("enterMap:" + const_cast<client::InitGameStageDecoder&>(m).GetString("szMapName"));
        SetGameProgress(PROG_GAME);
    }
    // Compares whole entries, so loginSuccess does not match loginSuccess(false), and EnterGame
    // has to be asked for with its role name.
    bool called(const std::string& c) const
    {
        for (const auto& x : calls)
            if (x == c) return true;
        return false;
    }

private:
    client::platform::Timers& timers_;
    client::platform::ManualClock& clock_;
    // 0 stands for no timer pending.
    client::platform::Timers::Id readyTimer_ = 0;
};

// One test's client: connection, pump, road and keep-alive on a manual clock.
class LoginClient {
public:
    // Static modules are reset before anything is set up, so nothing from an earlier client leaks
    // in. The pump is initialised before handlers and connection events are added to it.
    explicit LoginClient(const json& settings = json::object())
        : timers(clock), host(timers, clock)
    {
        client::TcpSock::resetForTest();
        client::MsgProc::reset();
        client::platform::Settings st(json{{"login",
                                            {{"checkCode", 20240601},
                                             {"signKey", "0123456789abcdef0123456789abcdef"},
                                             {"clientKind", "pcx"},
                                             {"Jxinvkey", "12345678901"},
                                             {"Jxitime", "20240601"},
                                             {"Jxiopenid", "10987654321"}}}});
        // The caller's values go in after the defaults and before Init, so the road starts with
        // them.
        for (auto it = settings.begin(); it != settings.end(); ++it) st.set(it.key(), it.value());
        client::TcpSock& sock = client::TcpSock::getMe();
        client::MsgProc::Init(sock, clock);
        MsgProc_Login::Init(host, sock, timers, clock, st);
        client::MsgProc_KeepAlive::Init(sock, clock);
        // A fixed time keeps whatever the road derives from it the same in each run.
        MsgProc_Login::unixTime = [] { return int64_t{1700000000}; };
        // Nothing of the ping may reach the pump.
        client::MsgProc::setMessageHandler(286, [this](int, const client::Bytes&) {
            // Counts pings that got past the keep-alive; a test expects 0.
            pingsAtPump++;
            return 0;
        });
        closedId = client::MsgProc::addConnectionEvents({[this] { connects++; }, [this] { closes++; }, nullptr});
        logSink = client::platform::addLogSink(
            [this](client::platform::LogLevel, std::string_view tag, std::string_view m) {
                logLines.push_back(std::string(tag) + ": " + std::string(m));
            });
    }
    ~LoginClient()
    {
        // The sink captures this, so it goes first. The modules are reset here in the body because
        // the members they were given, host, timers and clock, are destroyed only after it.
        client::platform::removeLogSink(logSink);
        client::MsgProc_KeepAlive::reset();
        MsgProc_Login::reset();
        client::MsgProc::reset();
        client::TcpSock::resetForTest();
    }

    client::LoginSession& session() { return MsgProc_Login::session(); }

    void frame()
    {
        // Polling comes first so that messages arriving now can be dispatched in the same frame.
        // Timers come last, and a message handled in this frame can still cancel one that is due.
        client::platform::PollRegistry::pollAll();
        client::MsgProc::DoMsg();
        client::MsgProc_KeepAlive::pingTick(); // the game root's step
        timers.fireDue();
    }
    // Runs frames in real time (the manual clock stands) until pred holds or
    // the real deadline passes; returns pred().
    bool until(const std::function<bool()>& pred, int realMs = 8000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        while (!pred() && std::chrono::steady_clock::now() < end) frame();
        // Asked once more after the loop, so a condition met in the very last frame still counts.
        // pred runs many times and should have no side effects. A wait for a timer can't succeed
        // here, because the manual clock stands still.
        return pred();
    }
    // Moves the manual clock in steps, a frame after each.
    void advance(int64_t ms, int64_t step = 100)
    {
        // The last step is cut to fit: 250 ms runs as 100, 100 and 50. Timers fire at step ends,
        // so with a step of 300 a 500 ms timer fires at 600. The step must be above 0, or the loop
        // never ends.
        for (int64_t done = 0; done < ms; done += step) {
            clock.advance(std::min(step, ms - done));
            frame();
        }
    }
    // Real-time frames for a while (to let the server see what was sent).
    void settle(int realMs = 300)
    {
        // Takes the full time with no early exit, which suits checks that something was not sent.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        while (std::chrono::steady_clock::now() < end) frame();
    }
    bool logged(const std::string& part) const
    {
        // Lines are stored as tag, colon and message, so the part may span the tag as well.
        for (const auto& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    // The order of these three matters: timers are built from clock and host from both, and
    // members are built in declaration order and destroyed in reverse.
    client::platform::ManualClock clock;
    client::platform::Timers timers;
    RecordingHost host;
    int connects = 0, closes = 0, pingsAtPump = 0;
    int closedId = 0, logSink = 0;
    std::vector<std::string> logLines;
};

// The received messages of a number, in order, from the server's record.
inline std::vector<json> receivedOf(const TestServerRun& server, int number)
{
    // A line without a number counts as -1 and is left out for any real message number.
    std::vector<json> out;
    for (auto& line : server.received())
        if (line.value("number", -1) == number) out.push_back(line);
    return out;
}

// Two digits make one byte: 0aff gives 10 and 255. A single digit left at the end is ignored, and
// a pair that starts with a non-hex character makes std::stoi throw.
inline std::vector<uint8_t> hexBytes(const std::string& hex)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Reads a received body (cmd, subcmd, fields) by record offsets: the body
// starts at record offset 6.
class RecordBytes {
public:
    explicit RecordBytes(const json& line) : body_(hexBytes(line.value("body_hex", ""))) {}
    // Counts the 6 leading record bytes that the body lacks, so a 10-byte body reports 16.
    size_t size() const { return body_.size() + 6; }
    // Offset 6 is the body's first byte. A smaller offset wraps round to a huge index, and at()
    // throws for it just as it does past the end.
    int i8(size_t at) const { return static_cast<int8_t>(body_.at(at - 6)); }
    uint32_t u32(size_t at) const
    {
        // Low byte first: 2c 01 00 00 is gathered from the last byte down and gives 0x012c = 300.
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = v << 8 | body_.at(at - 6 + i);
        return v;
    }
    float f32(size_t at) const
    {
        uint32_t u = u32(at);
        float f;
        // Copies the bits unchanged; a cast would convert the number instead.
        std::memcpy(&f, &u, 4);
        return f;
    }
    std::string text(size_t at, size_t width) const
    {
        std::string s;
        // Stops at the first zero byte or after width bytes. A body that ends before either makes
        // at() throw.
        for (size_t i = 0; i < width && body_.at(at - 6 + i); ++i) s.push_back(static_cast<char>(body_.at(at - 6 + i)));
        return s;
    }
    std::string hex(size_t at, size_t n) const
    {
        std::string s;
        // Two digits and the closing zero that snprintf writes.
        char two[3];
        for (size_t i = 0; i < n; ++i) {
            std::snprintf(two, sizeof two, "%02x", body_.at(at - 6 + i));
            s += two;
        }
        return s;
    }

private:
    std::vector<uint8_t> body_;
};

// A role record for the server's tables.
inline json roleRecord(const std::string& name, int level, int lastLogin, const std::string& id)
{
    // Map, sex and job are the same for each role, so tests tell roles apart by name, level, id
    // and last login.
    return {{"szName", name},
            {"nlevel", level},
            {"mapid", 3},
            {"Feature", {{"sex", 1}, {"job", 2}}},
            {"dwUserOnlyId", id},
            {"lastlogintime", lastLogin}};
}

inline json mapEntry(const std::string& mapName)
{
    // The map id 3 agrees with the one in roleRecord.
    return {{"location", {{"mapid", 3}, {"ncurx", 10}, {"ncury", 11}}},
            {"dwTmpId", 5001},
            {"szName", "勇士"},
            {"szMapName", mapName},
            {"dwPlayerCreateTime", 1600000000}};
}

} // namespace e2e
