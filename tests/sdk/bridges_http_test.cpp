// What the bridges send to the operator's services, seen by the test
// server's HTTP service: the device-id report and the push token report.
#include "../core/ShellFixture.h"
#include "../e2e/TestServerRun.h"

#include "creatures/MainPlayer.h"
#include "engine/Base64.h"
#include "platform/Log.h"
#include "sdk/PushNotifications.h"

using namespace client;
using shelltest::ShellFixture;

namespace {

nlohmann::json scenarioFor(const std::string& name, const std::string& path, int status, const std::string& text = "") {
    return {{"name", name},
            {"timeout_ms", 20000},
            {"steps", nlohmann::json::array({{{"on", {{"http", path}}}}})},
            {"http", {{"routes", {{path, {{"status", status}, {"text", !text.empty() ? text : status == 200 ? "ok" : "busy"}}}}}}}};
}

std::optional<nlohmann::json> requestTo(const e2e::TestServerRun& server, const std::string& path) {
    for (const auto& line : server.record())
        if (line.value("path", "") == path) return line;
    return std::nullopt;
}

class BridgesHttp : public ShellFixture {
protected:
    // Frames until a log line holds `part`; that line is kept in `logged`.
    bool runUntilLogged(const std::string& part) {
        bool seen = false;
        int sink = platform::addLogSink([&](platform::LogLevel, std::string_view, std::string_view m) {
            if (!seen && m.find(part) != std::string_view::npos) {
                seen = true;
                logged = std::string(m);
            }
        });
        // Real sockets: wait by polling with a generous real-time deadline.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!seen && std::chrono::steady_clock::now() < deadline) {
            rt().runFrames(1, 16);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        platform::removeLogSink(sink);
        return seen;
    }
    std::string logged;
};

TEST_F(BridgesHttp, DeviceIdReportCarriesEncodedValuesAndLogsTheStartOfTheAnswer) {
    // An answer of 200 kB: the log line holds its start, not all of it.
    const std::string answer = "accepted " + std::string(200000, 'x');
    e2e::TestServerRun server("bridges_idfa", scenarioFor("bridges_idfa", "/idfa.php", 200, answer));
    ASSERT_TRUE(server.started());
    settings.set("services.login", "http://127.0.0.1:" + std::to_string(server.httpPort()));
    startToLogin("android");
    auto device = std::make_shared<platform::ScriptedExtension>();
    device->on("getADIdentifier", nlohmann::json("ad id&x=1"));
    device->on("getDeviceID", nlohmann::json("dev/1"));
    extensions->install(deviceInfo::kExtension, device);
    channelSdk->on("get_channel_label", nlohmann::json("a b"));
    channelSdk->emit("login_success", R"({"userID":"u1","channelUserID":"c9","token":"t"})");
    Brov_Main::szAccount = "a b_c9";
    ASSERT_TRUE(runUntilLogged("device-id report answered"));
    EXPECT_EQ(server.finish(), 0);
    auto got = requestTo(server, "/idfa.php");
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ((*got)["query"], "&idfa=ad%20id%26x%3D1&mac=&deviceid=dev%2F1&account=a%20b_c9");
    EXPECT_NE(logged.find("device-id report answered: accepted xxx"), std::string::npos) << logged.substr(0, 80);
    EXPECT_LT(logged.size(), 400u);
}

TEST_F(BridgesHttp, PushTokenStaysUntilTheServiceAcceptsIt) {
    startToLogin("android");
    Brov_Main::szAccount = "abc_c9";
    Brov_Main::selectrolename = ""; // no row was tapped: the role came in by itself
    Game::mainPlayer().m_szName = "阿明";
    Brov_Main::setDwUserOnlyId(platform::Bytes{0x05, 0, 0, 0, 0x01, 0, 0, 0});
    PushNotifications push;
    push.sendTokenToGame(); // no token yet: nothing is posted
    auto notify = std::make_shared<platform::ScriptedExtension>();
    extensions->install(PushNotifications::kExtension, notify);
    notify->emit("token", "tok-1");
    rt().runFrames(1, 16);
    ASSERT_EQ(push.sToken, std::optional<std::string>("tok-1"));
    for (int status : {500, 200}) {
        const std::string name = "bridges_push_" + std::to_string(status);
        e2e::TestServerRun server(name, scenarioFor(name, "/addtoken.php", status));
        ASSERT_TRUE(server.started());
        platform::Settings s;
        s.set("services.push", "http://127.0.0.1:" + std::to_string(server.httpPort()));
        PushNotifications::configure(s);
        push.sendTokenToGame();
        ASSERT_TRUE(runUntilLogged(status == 200 ? "took the token" : "did not take the token"));
        EXPECT_EQ(server.finish(), 0);
        auto got = requestTo(server, "/addtoken.php");
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ((*got)["http"], "POST");
        EXPECT_EQ(Base64::decode((*got)["body"].get<std::string>()),
                  PushNotifications::report("abc_c9", Brov_Main::dwUserOnlyId2(), "阿明", "tok-1"));
        EXPECT_EQ(push.sToken, std::optional<std::string>(status == 200 ? "" : "tok-1"));
    }
    EXPECT_EQ(PushNotifications::report("a", "1_2", "n", "t"), R"({"account":"a","onlyid":"1_2","name":"n","token":"t"})");
}

// One loader serves every post: a token delivered while a post waits for
// its answer goes out at the next post, which takes the waiting one's place,
// and the service's 200 to it empties the token.
TEST_F(BridgesHttp, APostTakesThePlaceOfOneStillWaiting) {
    startToLogin("android");
    Brov_Main::szAccount = "abc_c9";
    Game::mainPlayer().m_szName = "阿明";
    Brov_Main::setDwUserOnlyId(platform::Bytes{0x05, 0, 0, 0, 0x01, 0, 0, 0});
    auto notify = std::make_shared<platform::ScriptedExtension>();
    extensions->install(PushNotifications::kExtension, notify);
    PushNotifications push;
    e2e::TestServerRun server("bridges_push_again", scenarioFor("bridges_push_again", "/addtoken.php", 200));
    ASSERT_TRUE(server.started());
    platform::Settings s;
    s.set("services.push", "http://127.0.0.1:" + std::to_string(server.httpPort()));
    PushNotifications::configure(s);
    notify->emit("token", "tok-1");
    rt().runFrames(1, 16);
    push.sendTokenToGame();
    notify->emit("token", "tok-2");
    rt().runFrames(1, 16);
    push.sendTokenToGame(); // the first post has no answer yet
    ASSERT_TRUE(runUntilLogged("took the token"));
    EXPECT_EQ(push.sToken, std::optional<std::string>(""));
    EXPECT_EQ(server.finish(), 0);
    const std::string second = PushNotifications::report("abc_c9", Brov_Main::dwUserOnlyId2(), "阿明", "tok-2");
    bool posted = false;
    for (const auto& line : server.record())
        if (line.value("path", "") == "/addtoken.php" && Base64::decode(line.value("body", "")) == second) posted = true;
    EXPECT_TRUE(posted) << "the newer token went out";
}

TEST(PushEndpoint, BareHostTakesHttpsOnItsPort) {
    platform::Settings s;
    s.set("services.push", "push.example");
    PushNotifications::configure(s);
    EXPECT_EQ(PushNotifications::endpoint(), "https://push.example:2195/addtoken.php");
    s.set("services.push", "");
    PushNotifications::configure(s);
    EXPECT_EQ(PushNotifications::endpoint(), "");
}

} // namespace
