// Login errors end to end: the codes of 260 with their texts and actions (and
// the silent cases during a silent reconnect), a login error that ends a
// silent reconnect, bad answers (cut short, a role count beyond its bytes, a
// game server without an address) dropped with a log line while the client
// stays usable, the codes -1 and -3 of 262, a close on the role screen, and a
// ban followed by the close.
#include "LoginRoadHarness.h"

using namespace e2e;

namespace {

json loginTo260(const json& answer)
{
    return json::array({{{"on", "connect"}, {"timeout_ms", 8000}},
                        {{"on", {{"message", 257}}}, {"send", {{{"message", 258}}}}},
                        {{"on", {{"message", 259}}}, {"send", answer}}});
}

json code260(int code) { return {{{"message", 260}, {"fields", {{"nErrorCode", code}}}}}; }

json okRoles() { return {{{"message", 260}, {"fields", {{"roles", {roleRecord("甲", 1, 1, "0100000000000000")}}}}}}; }

void append(json& steps, const json& more)
{
    for (const json& s : more) steps.push_back(s);
}

TEST(LoginErrorsE2E, CodesTextsBadInputAndLosses)
{
    json steps = json::array();
    for (int code : {65535, -101, -56, -6, -3, -56, -3}) append(steps, loginTo260(code260(code)));
    // Bad answers on one connection, then a good one.
    append(steps, loginTo260(json::array(
                      {{{"body_hex", "010400000000"}},
                       // Three roles announced, one sent.
                       {{"body_hex", "0104" + std::string(48, '0') + "03000000" + std::string(204, '0')}}})));
    steps.push_back({{"on", {{"message", 759}}}, {"send", okRoles()}});
    steps.push_back({{"on", {{"message", 263}}}, {"send", {{{"message", 264}, {"fields", {{"port", "$game_port"}}}}}}});
    steps.push_back({{"on", {{"after_ms", 300}}},
                     {"send", {{{"message", 264}, {"fields", {{"ip", "7f000001"}, {"port", "$game_port"}}}}}}});
    steps.push_back({{"on", "connect"}, {"timeout_ms", 5000}});
    steps.push_back({{"on", {{"message", 261}}}, {"send", {{{"message", 262}, {"fields", {{"nErrorCode", -1}}}}}}});
    append(steps, loginTo260(okRoles()));
    steps.push_back({{"on", {{"message", 263}}},
                     {"send", {{{"message", 264}, {"fields", {{"ip", "7f000001"}, {"port", "$game_port"}}}}}}});
    steps.push_back({{"on", "connect"}, {"timeout_ms", 5000}});
    steps.push_back({{"on", {{"message", 261}}}, {"send", {{{"message", 262}, {"fields", {{"nErrorCode", -3}}}}}}});
    // A close on the role screen.
    append(steps, loginTo260(okRoles()));
    steps.push_back({{"on", {{"after_ms", 200}}}, {"close", true}});
    // A ban in the game, then the close.
    append(steps, loginTo260(okRoles()));
    steps.push_back({{"on", {{"message", 263}}},
                     {"send", {{{"message", 264}, {"fields", {{"szVJRip", "127.0.0.1"}, {"port", "$game_port"}}}}}}});
    steps.push_back({{"on", "connect"}, {"timeout_ms", 5000}});
    steps.push_back({{"on", {{"message", 261}}},
                     {"send", {{{"message", 262}}, {{"message", 513}}, {{"message", 517}, {"fields", {{"dwBanTime", 1700003600}}}}}}});
    steps.push_back({{"on", {{"after_ms", 300}}}, {"close", true}});
    TestServerRun server("login_errors", {{"name", "login errors"}, {"timeout_ms", 40000}, {"steps", steps}});
    ASSERT_TRUE(server.started());

    LoginClient c;
    RecordingHost& h = c.host;
    for (int code : {-101, -56, -6, -3}) h.strings[{"login", code}] = "login text " + std::to_string(code);
    h.strings[{"system", 247}] = "banned until %s";
    h.strings[{"system", 8}] = "OK";
    client::LoginSession& s = c.session();
    s.szAccount = "abc";
    s.setPassword("pw");
    s.nSvrZoneid = "12";
    const int port = server.gamePort();
    auto login = [&] {
        h.tapAlert();
        h.calls.clear();
        const int before = c.connects;
        MsgProc_Login::startLogin("127.0.0.1", port);
        return c.until([&] { return c.connects > before; });
    };
    auto alertFor = [&](size_t n) { return c.until([&] { return h.alerts.size() >= n; }, 5000); };

    struct Case {
        int code;
        bool reconnecting;
        const char* alert; // nullptr: nothing shown
        bool closes;
    };
    const Case cases[] = {{65535, false, "服务器维护中... ", false}, {-101, false, "login text -101", false},
                          {-56, false, "login text -56", false},     {-6, false, "login text -6", true},
                          {-3, false, "login text -3", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        ASSERT_TRUE(login());
        const size_t before = h.alerts.size();
        ASSERT_TRUE(alertFor(before + 1));
        EXPECT_EQ(h.alerts.back(), k.alert);
        EXPECT_TRUE(h.called("enableEnterButton"));
        c.settle(100);
        EXPECT_EQ(client::TcpSock::getMe().connected(), !k.closes);
        EXPECT_EQ(h.progress, LoginHost::PROG_LOGIN);
    }

    // -56 during a silent reconnect: nothing shown, the connection stays.
    s.isReconnect = true;
    ASSERT_TRUE(login());
    c.settle(400);
    EXPECT_EQ(h.alerts.size(), 5u);
    EXPECT_FALSE(h.called("enableEnterButton"));
    EXPECT_TRUE(client::TcpSock::getMe().connected());
    EXPECT_TRUE(s.isReconnect);

    // -3 during a silent reconnect ends it: the notice goes, server selection
    // comes back, and then the error is shown.
    h.notice = "重登陆中,请稍候";
    ASSERT_TRUE(login());
    ASSERT_TRUE(alertFor(6));
    EXPECT_EQ(h.alerts.back(), "login text -3");
    EXPECT_FALSE(s.isReconnect);
    EXPECT_EQ(h.notice, "");
    EXPECT_TRUE(h.called("toSelectServer"));

    // Bad answers: dropped with their log lines; the report of the refused
    // role list goes to the server, whose good answer is then taken.
    ASSERT_TRUE(login());
    ASSERT_TRUE(c.until([&] { return h.progress == LoginHost::PROG_SELCHAR; }));
    EXPECT_TRUE(c.logged("message 260 dropped: 16 bytes, its fixed part needs 36"));
    EXPECT_TRUE(c.logged("role records"));
    EXPECT_EQ(h.roles, std::vector<std::string>{"甲"});
    h.EnterGame();
    ASSERT_TRUE(c.until([&] { return c.logged("message 264 refused"); }));
    EXPECT_EQ(h.progress, LoginHost::PROG_SELCHAR);
    EXPECT_TRUE(client::TcpSock::getMe().connected());
    ASSERT_TRUE(c.until([&] { return h.progress == LoginHost::PROG_LOADMAP; }));

    // 262 with -1: nothing for 2000 ms, then the login state and a new login.
    ASSERT_TRUE(c.until([&] { return c.connects == 9; })); // the game server
    c.settle(300);
    h.calls.clear();
    c.advance(1900);
    EXPECT_EQ(h.progress, LoginHost::PROG_LOADMAP);
    c.advance(100);
    EXPECT_EQ(h.progress, LoginHost::PROG_LOGIN);
    EXPECT_TRUE(h.called("reSendLogin"));
    ASSERT_TRUE(c.until([&] { return h.progress == LoginHost::PROG_SELCHAR; }));
    h.EnterGame();
    ASSERT_TRUE(c.until([&] { return h.progress == LoginHost::PROG_LOADMAP; }));
    // 262 with -3: the login state at once, no alert.
    const size_t alertsBefore = h.alerts.size();
    ASSERT_TRUE(c.until([&] { return h.progress == LoginHost::PROG_LOGIN; }));
    EXPECT_EQ(h.alerts.size(), alertsBefore);

    // A close on the role screen: the disconnect alert; its button returns to
    // server selection.
    ASSERT_TRUE(login());
    ASSERT_TRUE(c.until([&] { return h.progress == LoginHost::PROG_SELCHAR; }));
    ASSERT_TRUE(alertFor(alertsBefore + 1));
    EXPECT_EQ(h.alerts.back(), "与服务器断开连接");
    EXPECT_EQ(h.alertButtons.back(), "确 定");
    EXPECT_FALSE(s.isReconnect);
    h.calls.clear();
    h.tapAlert();
    EXPECT_TRUE(h.called("toSelectServer"));

    // A ban, then the close: server selection at once, the ban text 1000 ms
    // after the ban message, no reconnection.
    ASSERT_TRUE(login());
    ASSERT_TRUE(c.until([&] { return h.progress == LoginHost::PROG_SELCHAR; }));
    h.EnterGame();
    ASSERT_TRUE(c.until([&] { return h.whNoReconnect(); }));
    ASSERT_TRUE(c.until([&] { return h.called("toSelectServer"); }));
    EXPECT_FALSE(s.isReconnect);
    const size_t n = h.alerts.size();
    c.advance(900);
    EXPECT_EQ(h.alerts.size(), n);
    c.advance(100);
    ASSERT_EQ(h.alerts.size(), n + 1);
    EXPECT_EQ(h.alerts.back().rfind("banned until ", 0), 0u);
    EXPECT_EQ(h.alertButtons.back(), "OK");
    EXPECT_FALSE(client::MsgProc_Reconnect::timerRunning());

    EXPECT_EQ(server.finish(), 0);
    for (const json& line : server.received()) EXPECT_FALSE(line.contains("problems")) << line.dump();
}

} // namespace

// A text too long for its wire field goes out as an empty field: the login
// with a 60-byte account sends 259 with an empty account, the role creation
// with a name of 60 GB2312 bytes sends 300 with an empty name; no alert.
TEST(LoginErrorsE2E, ATextTooLongForItsFieldGoesOutAsAnEmptyField) {
    json steps = loginTo260(code260(0));
    steps.push_back({{"on", {{"message", 300}}}});
    steps.push_back({{"on", "close"}, {"timeout_ms", 5000}});
    TestServerRun server("login_too_long", {{"name", "too long"}, {"timeout_ms", 15000}, {"steps", steps}});
    ASSERT_TRUE(server.started()) << "the test server did not start";

    LoginClient c;
    RecordingHost& h = c.host;
    client::LoginSession& s = c.session();
    s.isISP = false;
    s.szAccount = std::string(60, 'a');
    s.setPassword("secret");
    s.nSvrZoneid = "12";
    MsgProc_Login::startLogin("127.0.0.1", server.gamePort());
    ASSERT_TRUE(c.until([&] { return h.progress == LoginHost::PROG_SELCHAR; }, 10000));
    std::string name;
    for (int i = 0; i < 30; ++i) name += "名"; // 60 GB2312 bytes
    MsgProc_Login::createRole(name, 1, 1);
    c.settle(300);
    client::TcpSock::getMe().close();
    EXPECT_EQ(server.finish(), 0);
    EXPECT_TRUE(h.alerts.empty());

    const std::vector<json> logins = receivedOf(server, 259);
    ASSERT_EQ(logins.size(), 1u);
    const RecordBytes login(logins[0]);
    EXPECT_EQ(login.i8(65), 0) << "szAccount is empty";
    EXPECT_EQ(login.i8(113), '1') << "szAccountDis still holds the zone";
    const std::vector<json> creates = receivedOf(server, 300);
    ASSERT_EQ(creates.size(), 1u);
    const RecordBytes create(creates[0]);
    EXPECT_EQ(create.i8(104), 0) << "the role name is empty";
    EXPECT_EQ(create.i8(104 + 60), 1) << "countryId is still 1";
}
