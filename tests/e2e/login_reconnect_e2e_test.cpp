// Silent reconnection end to end. The server closes the game connection: the
// wait notice shows, 2000 ms later the client runs the whole road again on the
// last login server without its screens and enters with the same role. A
// login server that accepts but never answers: the 5000 ms watchdog cuts the
// attempt and the attempts go on. A close followed by no server at all: the
// client gives up at the first tick more than 600000 ms after the loss. All
// timing on the manual clock.
#include "LoginRoadHarness.h"

using namespace e2e;

namespace {

json road(bool reconnect)
{
    json steps = json::array();
    steps.push_back({{"on", "connect"}, {"timeout_ms", 8000}});
    steps.push_back({{"on", {{"message", 257}}}, {"send", {{{"message", 258}, {"fields", {{"passkey", "0011223344556677"}}}}}}});
    steps.push_back(
        {{"on", {{"message", 259}}},
         {"send",
          {{{"message", 265}, {"fields", {{"tokencheck", reconnect ? 2 : 1}, {"logintoken", std::string(48, reconnect ? 'd' : 'c')}}}},
           {{"message", 260},
            {"fields",
             // The role just played has the latest login time on the reconnect.
             {{"roles", {roleRecord("甲", 10, 500, "0100000000000000"),
                         roleRecord("乙", 20, reconnect ? 900 : 100, "0200000000000000")}}}}}}}});
    steps.push_back({{"on", {{"message", 263}}},
                     {"expect", {{"fields", {{"nselectidx", 1}, {"szName", "乙"}}}}},
                     {"send", {{{"message", 264}, {"fields", {{"szName", "乙"}, {"ip", "7f000001"}, {"port", "$game_port"}}}}}}});
    steps.push_back({{"on", "connect"}, {"timeout_ms", 5000}});
    steps.push_back({{"on", {{"message", 261}}},
                     {"expect", {{"fields", {{"btReloginType", 0}, {"szPlayerName", "乙"}, {"tokencheck", reconnect ? 2 : 1}}}}},
                     {"send", {{{"message", 262}}, {{"message", 513}, {"fields", mapEntry("盟重")}}}}});
    steps.push_back({{"on", {{"message", 521}}}, {"timeout_ms", 8000}, {"close", true}});
    return steps;
}

TEST(LoginReconnectE2E, SilentRoadWatchdogAndGiveUp)
{
    json steps = road(false);
    for (const json& s : road(true)) steps.push_back(s);
    // A login server that accepts and never answers, then closes and is gone.
    steps.push_back({{"on", "connect"}, {"timeout_ms", 8000}});
    steps.push_back({{"on", {{"message", 257}}}});
    steps.push_back({{"on", "close"}, {"timeout_ms", 8000}});
    steps.push_back({{"on", "connect"}, {"timeout_ms", 8000}});
    steps.push_back({{"on", {{"message", 257}}}, {"close", true}});
    TestServerRun server("login_reconnect", {{"name", "reconnect"}, {"timeout_ms", 40000}, {"steps", steps}});
    ASSERT_TRUE(server.started());

    LoginClient c;
    client::LoginSession& s = c.session();
    s.szAccount = "abc";
    s.setPassword("secret");
    s.nSvrZoneid = "12";
    MsgProc_Login::startLogin("127.0.0.1", server.gamePort());
    ASSERT_TRUE(c.until([&] { return c.host.progress == LoginHost::PROG_SELCHAR; }));
    // The player taps the second role (this sets the name the reconnect uses).
    s.selectroleid = 1;
    s.selectrolename = "乙";
    c.host.EnterGame();
    ASSERT_TRUE(c.until([&] { return c.host.progress == LoginHost::PROG_GAME; }));
    c.advance(500);

    // The server closes after the stage-ready message.
    ASSERT_TRUE(c.until([&] { return c.closes == 1; }));
    const int64_t lost = c.clock.nowMs();
    EXPECT_TRUE(s.isReconnect);
    EXPECT_EQ(c.host.notice, "重登陆中,请稍候");
    EXPECT_TRUE(c.host.alerts.empty());
    EXPECT_TRUE(c.host.called("clearLuaReady"));
    EXPECT_TRUE(client::MsgProc_Reconnect::watchdogRunning());
    EXPECT_EQ(client::MsgProc_Reconnect::m_reconnectStartTime(), lost);
    c.host.calls.clear();
    c.host.progressLog.clear();

    c.advance(1900);
    c.settle(200);
    EXPECT_EQ(c.connects, 2); // none yet
    c.advance(100);
    EXPECT_EQ(c.host.progress, LoginHost::PROG_LOGIN);
    ASSERT_TRUE(c.until([&] { return c.host.progress == LoginHost::PROG_GAME; }));
    EXPECT_EQ(c.host.progressLog, (std::vector<int>{LoginHost::PROG_LOGIN, LoginHost::PROG_SELCHAR,
                                                    LoginHost::PROG_LOADMAP, LoginHost::PROG_LOADMAP,
                                                    LoginHost::PROG_GAME}));
    EXPECT_TRUE(c.host.called("EnterGame:乙"));
    EXPECT_FALSE(c.host.called("startLoading")); // no loading screen
    EXPECT_FALSE(c.host.called("loginSuccess") && !c.host.called("EnterGame:乙"));
    EXPECT_FALSE(s.isReconnect);
    EXPECT_EQ(c.host.notice, "");
    EXPECT_FALSE(client::MsgProc_Reconnect::watchdogRunning());
    EXPECT_FALSE(client::MsgProc_Reconnect::timerRunning());
    EXPECT_EQ(s.tokencheck, 2);
    c.advance(500);

    // Closed again; the next login server never answers.
    ASSERT_TRUE(c.until([&] { return c.closes == 2; }));
    c.advance(2000);
    ASSERT_TRUE(c.until([&] { return c.connects == 5; })); // the silent server
    EXPECT_EQ(client::MsgProc_Reconnect::m_reconnectStartTime(), INT32_MAX);
    const int64_t watchdogStart = c.clock.nowMs() - 2000;
    c.advance(5000 - 2000 - 100);
    c.settle(200);
    EXPECT_TRUE(client::TcpSock::getMe().connected());
    c.advance(100); // 5000 ms since the watchdog started: the attempt is cut
    EXPECT_EQ(c.clock.nowMs(), watchdogStart + 5000);
    EXPECT_FALSE(client::TcpSock::getMe().connected());
    EXPECT_EQ(c.closes, 2); // the client's own cut raises nothing
    c.advance(2000);
    ASSERT_TRUE(c.until([&] { return c.closes == 3; })); // the server closes on 257, then is gone
    const int64_t lostAgain = c.clock.nowMs();
    EXPECT_TRUE(c.host.alerts.empty());
    EXPECT_EQ(server.finish(), 0);

    // Nothing listens any more: a tick every 2000 ms, the give-up at the first
    // tick more than 600000 ms after the loss.
    c.host.calls.clear();
    while (!c.host.called("toSelectServer") && c.clock.nowMs() < lostAgain + 700000) c.advance(1000, 1000);
    ASSERT_TRUE(c.host.called("toSelectServer"));
    EXPECT_GT(c.clock.nowMs() - lostAgain, 600000);
    EXPECT_LE(c.clock.nowMs() - lostAgain, 600000 + 5000 + 2000);
    EXPECT_FALSE(s.isReconnect);
    EXPECT_EQ(c.host.notice, "");
    EXPECT_FALSE(client::MsgProc_Reconnect::timerRunning());
    EXPECT_FALSE(client::MsgProc_Reconnect::watchdogRunning());
    EXPECT_TRUE(c.host.alerts.empty());
    for (const json& line : server.received()) EXPECT_FALSE(line.contains("problems")) << line.dump();
}

} // namespace
