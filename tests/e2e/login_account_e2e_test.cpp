// Account login end to end on a free port: 257 and 259 checked at their
// offsets, the role list and the chosen role, 263, 264 naming the game
// server by dotted IP, 261 with the token and device values, 262, the map
// entry and the game state, 521 500 ms later; then the heartbeat in both
// acknowledgement kinds and pings every 3000 ms with their round trip, the
// replies never reaching the pump.
#include "LoginRoadHarness.h"

using namespace e2e;

namespace {

TEST(LoginAccountE2E, FromPreLoginToTheGameStateWithKeepAlive)
{
    const json scenario = {
        {"name", "account login"},
        {"timeout_ms", 25000},
        {"replies", {{{"on", {{"message", 286}}}, {"send", {{{"message", 286}}}}}}},
        {"steps",
         {{{"on", "connect"}, {"timeout_ms", 5000}},
          {{"on", {{"message", 257}}},
           {"expect", {{"fields", {{"dwCheckCode", 20240601}, {"fclientver", 1}}}}},
           {"send", {{{"message", 258}, {"fields", {{"passkey", "0011223344556677"}}}}}}},
          {{"on", {{"message", 259}}},
           {"send",
            {{{"message", 265}, {"fields", {{"tokencheck", 99}, {"logintoken", std::string(48, 'a')}}}},
             {{"message", 260},
              {"compressed", true},
              {"fields",
               {{"loginsvr_id_type", 7},
                {"nSvrZoneid", 12},
                {"LastPlayer", 0},
                {"roles",
                 {roleRecord("甲", 10, 100, "0100000002000000"), roleRecord("乙", 20, 300, "0300000004000000"),
                  roleRecord("丙", 30, 300, "0500000006000000")}}}}}}}},
          // 100, 300, 300: the later of the two greatest times, index 2.
          {{"on", {{"message", 263}}},
           {"expect", {{"fields", {{"nselectidx", 2}, {"szName", "丙"}, {"btmapsubline", 1}}}}},
           {"send",
            {{{"message", 264},
              {"fields",
               {{"szName", "丙"},
                {"ip", "7f000001"},
                {"port", "$game_port"},
                {"gamesvr_id_type", 33},
                {"dwUserOnlyId", "0500000006000000"},
                {"btmapsubline", 2}}}}}}},
          {{"on", "close"}, {"timeout_ms", 5000}},
          {{"on", "connect"}, {"timeout_ms", 5000}},
          {{"on", {{"message", 261}}},
           {"expect",
            {{"fields",
              {{"loginsvr_id_type", 7},
               {"tokencheck", 99},
               {"ip_type", 255},
               {"fclientver", 2},
               {"logintoken", std::string(48, 'a')},
               {"gamesvr_id_type", 33},
               {"btReloginType", 0},
               {"szAccount", "abc@12"},
               {"szPlayerName", "丙"},
               {"szJxSubPlatformName", "com.example.game*1.0.2"},
               {"szMac", "dev-42"},
               {"dwUserOnlyId", "0500000006000000"},
               {"btmapsubline", 2},
               {"dwTrueZoneid", 1012},
               {"szUserExtendJson", R"({"mac":"00:11","loginsrc":"21"})"}}}}},
           {"send",
            {{{"message", 262}, {"fields", {{"nErrorCode", 0}}}},
             {{"message", 513}, {"fields", mapEntry("比奇城")}}}}},
          {{"on", {{"message", 521}}}, {"timeout_ms", 8000}},
          {{"on", "previous"}, {"send", {{{"message", 65534}, {"fields", {{"isneedACK", 1}, {"checknum", 7}}}}}}},
          {{"on", {{"message", 65534}}}, {"expect", {{"fields", {{"isneedACK", 1}, {"checknum", 7}}}}}},
          {{"on", "previous"}, {"send", {{{"message", 65534}, {"fields", {{"isneedACK", 0}, {"checknum", 9}}}}}}},
          {{"on", {{"no_message", 65534}, {"for_ms", 400}}}},
          {{"on", {{"message", 286}}}, {"expect", {{"fields", {{"boAct", false}}}}}},
          {{"on", {{"message", 286}}}, {"timeout_ms", 8000}},
          {{"on", "close"}, {"timeout_ms", 8000}}}}};
    TestServerRun server("login_account", scenario);
    ASSERT_TRUE(server.started()) << "the test server did not start";

    LoginClient c;
    client::LoginSession& s = c.session();
    s.isISP = false;
    s.szAccount = "abc";
    s.setPassword("secret");
    s.nSvrZoneid = "12";
    s.nTrueZoneid = "1012";
    s.isForceKick = true; // from a kick earlier in the run
    MsgProc_Login::startLogin("127.0.0.1", server.gamePort());
    EXPECT_EQ(s.szLastLoginIP, "127.0.0.1");
    EXPECT_EQ(s.nLastLoginPort, std::to_string(server.gamePort()));

    ASSERT_TRUE(c.until([&] { return c.host.progress == LoginHost::PROG_SELCHAR; }, 10000));
    c.host.EnterGame(); // the player enters with the selected role
    ASSERT_TRUE(c.until([&] { return c.host.progress == LoginHost::PROG_GAME; }, 10000));
    EXPECT_FALSE(s.isForceKick); // cleared by the successful login
    EXPECT_EQ(c.host.roles, (std::vector<std::string>{"甲", "乙", "丙"}));
    EXPECT_TRUE(c.host.called("setSelect:2"));
    EXPECT_TRUE(c.host.called("loginSuccess"));
    EXPECT_TRUE(c.host.called("startLoading"));
    EXPECT_TRUE(c.host.called("enterMap:比奇城"));
    EXPECT_EQ(c.host.progressLog, (std::vector<int>{LoginHost::PROG_SELCHAR, LoginHost::PROG_LOADMAP,
                                                    LoginHost::PROG_LOADMAP, LoginHost::PROG_GAME}));
    EXPECT_EQ(s.szName, "丙");
    EXPECT_EQ(s.gamesvr_id_type, 33);
    EXPECT_EQ(s.btSubline, 2);
    EXPECT_EQ(client::TcpSock::getMe().port(), server.gamePort()); // the game server 264 named
    EXPECT_EQ(c.closes, 0); // the client's own close of the login server raises nothing

    c.advance(400);
    EXPECT_EQ(c.host.readySentAt, -1);
    c.advance(100);
    EXPECT_EQ(c.host.readySentAt, c.host.gameEnteredAt + 500);

    // Heartbeats come while the client runs; then two pings 3000 ms apart.
    c.settle(600);
    c.advance(3000 - 500, 500);
    ASSERT_TRUE(c.until([&] { return c.host.pings.size() == 1; }, 3000));
    c.advance(2900);
    c.settle(200);
    EXPECT_EQ(c.host.pings.size(), 1u);
    c.advance(100);
    ASSERT_TRUE(c.until([&] { return c.host.pings.size() == 2; }, 3000));
    EXPECT_EQ(c.host.pings[0], 0); // answered before the manual clock moved
    EXPECT_EQ(c.pingsAtPump, 0);
    c.settle(300);
    client::TcpSock::getMe().close();

    EXPECT_EQ(server.finish(), 0);
    const std::vector<json> pre = receivedOf(server, 257);
    ASSERT_EQ(pre.size(), 1u);
    RecordBytes p(pre[0]);
    EXPECT_EQ(p.size(), 16u);
    EXPECT_EQ(p.u32(8), 20240601u);
    EXPECT_FLOAT_EQ(p.f32(12), 1.0f);

    const std::vector<json> login = receivedOf(server, 259);
    ASSERT_EQ(login.size(), 1u);
    RecordBytes l(login[0]);
    EXPECT_EQ(l.size(), 222u);
    EXPECT_EQ(l.i8(8), 0);   // queryhistory
    EXPECT_EQ(l.i8(9), 0);   // tokenlogin: account login
    EXPECT_EQ(l.i8(10), 1);  // force_login
    EXPECT_EQ(l.i8(12), -1); // ip_type 255
    EXPECT_FLOAT_EQ(l.f32(13), 1.0f);
    EXPECT_EQ(l.text(17, 48), "dev-42");
    EXPECT_EQ(l.text(65, 48), "abc@12");
    EXPECT_EQ(l.text(113, 16), "12");
    EXPECT_EQ(l.text(129, 64), "com.example.game*1.0.2");
    EXPECT_EQ(l.u32(193), 12u);
    EXPECT_EQ(l.u32(197), 1012u);
    // MD5 of the pass key bytes and the password, and CRC-32 of the password.
    EXPECT_EQ(l.hex(201, 16), "20a0969ca3f51f426af5b902d537b86d");
    EXPECT_EQ(l.u32(217), 1554180325u);
    EXPECT_EQ(l.i8(221), 0);

    for (const json& line : server.received()) EXPECT_FALSE(line.contains("problems")) << line.dump();
    for (const std::string& line : c.logLines) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

} // namespace
