// Channel login end to end: 259 in its channel form with the signature over
// the account, login time, zone and signing key; a first login without roles
// (reported once, recorded in regdata.json); role creation (300, 301) and the
// new role list (304), which enters the game at once; the game server named
// by a host name; then two server changes (522), a zone change first (relogin
// type 2) and a plain change second (relogin type 1).
#include <filesystem>

#include "LoginRoadHarness.h"
#include "platform/Files.h"

using namespace e2e;

namespace {

// Scripts the server side of a whole channel session, from the first login over role creation to
// two server changes, and plays a real client against it. loginPart gives the opening up to the
// answer to 259, and the test appends the later steps. Most steps answer a message the client
// sends in response to the step before, so the test waits with until() before it checks or acts.
// Session and host state are checked while the client runs, the bytes of 259 after the server has
// finished.
json loginPart(const json& afterPreLogin)
{
    return json::array({{{"on", "connect"}, {"timeout_ms", 5000}},
                        {{"on", {{"message", 257}}}, {"send", {{{"message", 258}}}}},
                        {{"on", {{"message", 259}}}, {"send", afterPreLogin}}});
}

TEST(LoginChannelE2E, SignatureFirstLoginCreationAndServerChanges)
{
    // The token and the check number 5 sent here must come back in the first 261. Playercount 0
    // makes this a login without roles.
    json steps = loginPart(
        {{{"message", 265}, {"fields", {{"tokencheck", 5}, {"logintoken", std::string(48, 'b')}}}},
         {{"message", 260}, {"fields", {{"nSvrZoneid", 12}, {"Playercount", 0}}}}});
    // The first 522 has changesvr_type 1 and zone 2020, and the next 261 must carry relogin type
    // 2. The second 522 has changesvr_type 0 and names no zone, so type 1 is expected with zone
    // 2020 kept.
    const json rest = json::parse(R"([
      {"on": {"message": 300}, "expect": {"fields": {"szAccount": "abc@12",
         "playerinfo": {"szName": "新人", "countryId": 1, "Feature": {"sex": 2, "job": 3}}}},
       "send": [{"message": 301, "fields": {"errorcode": 0, "szPlayerName": "新人"}},
                {"message": 304, "fields": {"nCount": 1,
                  "roles": [{"szName": "新人", "nlevel": 1, "lastlogintime": -7}]}}]},
      {"on": {"message": 263}, "expect": {"fields": {"nselectidx": 0, "szName": "新人"}},
       "send": [{"message": 264, "fields": {"szName": "新人", "ip": "01020304", "szVJRip": "localhost",
                 "port": "$game_port", "gamesvr_id_type": 4}}]},
      {"on": "connect", "timeout_ms": 5000},
      {"on": {"message": 261}, "expect": {"fields": {"btReloginType": 0, "logintoken": "%TOKEN%",
         "tokencheck": 5, "szPlayerName": "新人", "gamesvr_id_type": 4}},
       "send": [{"message": 262}, {"message": 513, "fields": {"szMapName": "新手村"}}]},
      {"on": {"after_ms": 100},
       "send": [{"message": 522, "fields": {"ip": "7f000001", "port": "$game_port", "gamesvr_id_type": 8,
                 "changesvr_type": 1, "dwTrueZoneid": 2020, "szAccount": "cross@1", "szName": "新人.S1"}}]},
      {"on": "connect", "timeout_ms": 5000},
      {"on": {"message": 261}, "expect": {"fields": {"btReloginType": 2, "gamesvr_id_type": 8,
         "dwTrueZoneid": 2020, "szPlayerName": "新人.S1", "szUserExtendJson": "", "logintoken": "%TOKEN%"}},
       "send": [{"message": 262}, {"message": 513, "fields": {"szMapName": "跨服"}},
                {"message": 522, "fields": {"szVJRip": "127.0.0.1", "port": "$game_port", "gamesvr_id_type": 9,
                 "changesvr_type": 0}}]},
      {"on": "connect", "timeout_ms": 5000},
      {"on": {"message": 261}, "expect": {"fields": {"btReloginType": 1, "gamesvr_id_type": 9,
         "dwTrueZoneid": 2020}}},
      {"on": "close", "timeout_ms": 8000}
    ])");
    for (json step : rest) {
        std::string text = step.dump();
        // Puts the 48-letter token in place of the seven characters of the placeholder. The loop
        // ends because the token does not contain the placeholder.
        for (size_t at; (at = text.find("%TOKEN%")) != std::string::npos;) text.replace(at, 7, std::string(48, 'b'));
        steps.push_back(json::parse(text));
    }
    TestServerRun server("login_channel", {{"name", "channel login"}, {"timeout_ms", 25000}, {"steps", steps}});
    ASSERT_TRUE(server.started());

    const std::filesystem::path storage = std::filesystem::path(CLIENT_TEST_BINARY_DIR) / "e2e" / "login_channel" / "store";
    // A regdata.json left by an earlier run would satisfy the file check below even if this run
    // wrote nothing.
    std::filesystem::remove_all(storage);
    LoginClient c;
    MsgProc_Login::setStorageFolder(storage);
    client::LoginSession& s = c.session();
    s.isISP = true;
    s.szAccount = "abc";
    s.szISPCheckParams = R"({"pf":"x","userId":"7"})";
    s.nSvrZoneid = "12";
    s.nTrueZoneid = "1012";
    s.nPlatformID = 6;
    MsgProc_Login::startLogin("127.0.0.1", server.gamePort());

    ASSERT_TRUE(c.until([&] { return c.host.progress == LoginHost::PROG_SELCHAR; }));
    EXPECT_TRUE(c.host.called("loginSuccess(false)"));
    EXPECT_TRUE(c.host.called("reportFirstLogin:abc:sdk"));
    EXPECT_TRUE(client::platform::fileExists(storage / "regdata.json"));
    // The signature takes the place of the password.
    EXPECT_EQ(s.password(), "888454ff9bf5041627bf81774d722af5");
    // The login time is part of the signed text, so the signature literal holds only for this
    // value.
    EXPECT_EQ(s.szLoginTime, "1700000000");

    MsgProc_Login::createRole("新人", 2, 3);
    // The scripted 304 is enough to get here; the test makes no EnterGame call.
    ASSERT_TRUE(c.until([&] { return c.host.progress == LoginHost::PROG_GAME; }));
    EXPECT_TRUE(MsgProc_Login::boSendCreateRole);
    EXPECT_TRUE(c.host.called("roleCreated:新人"));
    // 304's times are all negative: index 0.
    EXPECT_TRUE(c.host.called("setSelect:0"));
    // 264 carried both the address 01020304 and a host name, and the host name wins.
    EXPECT_EQ(client::TcpSock::getMe().host(), "localhost");

    // The two server changes.
    ASSERT_TRUE(c.until([&] { return c.host.called("enterMap:跨服"); }));
    // The host alone proves little, as the login server has the same address. Four connections are
    // the login server, the game server and the two changes.
    ASSERT_TRUE(c.until([&] { return client::TcpSock::getMe().host() == "127.0.0.1" && c.connects >= 4; }));
    // Leaves time for the last 261 to go out before the close below, which the script awaits as
    // its final step.
    c.settle(400);
    EXPECT_EQ(s.nTrueZoneid, "2020");
    EXPECT_EQ(s.szCrossSvrAccount, "cross@1");
    EXPECT_EQ(s.szName, "新人.S1");
    EXPECT_FALSE(s.m_boChangeZone);
    EXPECT_TRUE(c.host.called("clearBuffs"));
    EXPECT_EQ(c.closes, 0); // a server change is no loss
    EXPECT_FALSE(s.isReconnect);
    client::TcpSock::getMe().close();

    EXPECT_EQ(server.finish(), 0);
    const std::vector<json> login = receivedOf(server, 259);
    // The server changes log in again through 261, so 259 is sent just once.
    ASSERT_EQ(login.size(), 1u);
    RecordBytes l(login[0]);
    // The last field starts at 809 and takes 2048 bytes, which gives 2857.
    EXPECT_EQ(l.size(), 2857u);
    EXPECT_EQ(l.i8(9), 1); // tokenlogin: channel login
    EXPECT_EQ(l.text(65, 48), "abc@12");
    // The account form carries the zone text at this offset; the channel form leaves it empty and
    // has the zone at 305.
    EXPECT_EQ(l.text(113, 16), "");
    EXPECT_EQ(l.u32(193), 12u);
    EXPECT_EQ(l.u32(201), 6u); // dwTradeID
    EXPECT_EQ(l.u32(205), 0u);
    EXPECT_EQ(l.text(209, 48), "1700000000");
    EXPECT_EQ(l.text(257, 48), "888454ff9bf5041627bf81774d722af5");
    EXPECT_EQ(l.text(305, 48), "12");
    EXPECT_EQ(l.u32(613), 12u);
    EXPECT_EQ(l.text(617, 48), "pcx");
    EXPECT_EQ(l.text(665, 48), "12345678901");
    EXPECT_EQ(l.text(713, 48), "20240601");
    EXPECT_EQ(l.text(761, 48), "10987654321");
    EXPECT_EQ(l.text(809, 2048), R"({"pf":"x","userId":"7"})");
    for (const json& line : server.received()) EXPECT_FALSE(line.contains("problems")) << line.dump();
    for (const std::string& line : c.logLines) EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos) << line;
}

} // namespace
