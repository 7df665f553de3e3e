// Every request the client makes to the operator's services and the content
// server obeys the client's one address rule, redirects included: each
// service answers 307 to another host (localhost, the same test server under
// a name the settings do not list), and the client refuses the hop with a log
// line, sends no second request and takes nothing from the answer.
#include "../core/ShellFixture.h"
#include "../e2e/TestServerRun.h"

#include "com/ostrel/deviceInfo.h"
#include "com/ostrel/inAppPurchase/IAPTransaction.h"
#include "engine/AssetManager.h"
#include "engine/RequestController.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "sdk/PushNotifications.h"
#include "sdk/jwSdk.h"
#include "ui/alertdialogmanager.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/mall/ChongZhiDialog.h"

using namespace client;
using shelltest::ShellFixture;

namespace {

class RedirectProbe : public ShellFixture {
public:
    using ShellFixture::settings;
    using ShellFixture::startToLogin;

    // Points a service setting at the server and starts the shell to the login screen.
    void setService(const std::string& key, const std::string& value) {
        settings.set(key, value);
        startToLogin(probeEdition);
        device = std::make_shared<platform::ScriptedExtension>();
        extensions->install(deviceInfo::kExtension, device);
    }
    platform::ScriptedExtension& sdk() { return *channelSdk; }

    std::string probeEdition;
    std::shared_ptr<platform::ScriptedExtension> device;
    nlohmann::json listBefore;
    std::optional<platform::HttpResponse> content;

protected:
    // A server whose `path` answers 307 to another host; `others` answer as given.
    std::unique_ptr<e2e::TestServerRun> serve(const std::string& name, const std::string& path,
                                              nlohmann::json others = nlohmann::json::object()) {
        others[path] = {{"status", 307},
                        {"location", "http://localhost:$http_port/stolen?key=S3CR3T"},
                        {"text", "ORD9"}};
        others["/stolen"] = {{"text", "ORD9"}};
        // The server ends a second after the probed path was asked (or after
        // 20 s): long enough to see a second request if one came.
        nlohmann::json scenario = {{"name", name},
                                   {"timeout_ms", 20000},
                                   {"steps", nlohmann::json::array({{{"on", {{"http", path}}}}, {{"on", {{"after_ms", 1000}}}}})},
                                   {"http", {{"routes", others}}}};
        auto server = std::make_unique<e2e::TestServerRun>(name, scenario);
        base = "http://127.0.0.1:" + std::to_string(server->httpPort());
        return server;
    }

    // Listens for the client's refusal of the hop (and for the redirect's query in any line).
    void watch() {
        refused = leaked = false;
        sink = platform::addLogSink([this](platform::LogLevel level, std::string_view, std::string_view m) {
            if (level >= platform::LogLevel::Warn && m.find("redirect to http://localhost:") != std::string_view::npos &&
                m.find("refused") != std::string_view::npos)
                refused = true;
            if (m.find("S3CR3T") != std::string_view::npos) leaked = true;
        });
    }

    // Frames (real sockets: a generous real-time deadline) until the client
    // logged that it refused the hop.
    bool runUntilRefused() {
        bool& seen = refused;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!seen && std::chrono::steady_clock::now() < deadline) {
            rt().runFrames(1, 16);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A few frames more: a second request, if one were sent, would be on its way.
        for (int i = 0; i < 5; ++i) {
            rt().runFrames(1, 16);
            platform::HttpClient::waitSettled(200);
        }
        platform::removeLogSink(sink);
        return seen;
    }

    // The paths the server saw.
    static std::vector<std::string> paths(e2e::TestServerRun& server) {
        server.finish();
        std::vector<std::string> out;
        for (const auto& l : server.record())
            if (l.contains("http")) out.push_back(l.value("path", ""));
        return out;
    }

    std::string base;
    int sink = 0;
    bool refused = false, leaked = false;
};

struct Probe {
    const char* name;
    const char* path;
    const char* edition;
    // Points the setting at the server and sends the request.
    std::function<void(RedirectProbe&, const std::string& base)> send;
    // What the caller would have taken from an answer is untouched.
    std::function<void(RedirectProbe&)> nothingTaken;
};

std::shared_ptr<PushNotifications> push;

const std::vector<Probe>& probes() {
    static const std::vector<Probe> all = {
        {"the order", "/InitOrder.php", "android", [](RedirectProbe& t, const std::string& base) {
             t.setService("payment.service", base);
             ChongZhiDialog::Pack p;
             p.rmb = 6;
             p.yb = 600;
             ChongZhiDialog::pay(p);
         },
         [](RedirectProbe& t) {
             ASSERT_TRUE(alertdialogmanager::isOpen());
             EXPECT_EQ(alertdialogmanager::message()->text(), "订单号错误,请重新发起!");
             EXPECT_EQ(t.sdk().callCount("pay"), 0u);
             EXPECT_TRUE(ChongZhiDialog::orders.empty());
             EXPECT_EQ(ChongZhiDialog::currentOrderId, "");
             EXPECT_FALSE(ChongZhiDialog::lock);
         }},
        {"a store receipt", "/applepay.php", "ios", [](RedirectProbe& t, const std::string& base) {
             t.setService("payment.service", base);
             auto tr = std::make_shared<IAPTransaction>();
             tr->id = "T1";
             tr->receipt = platform::Bytes{1, 2, 3};
             ChongZhiDialog::purchaseComplete(tr);
         },
         [](RedirectProbe& t) {
             EXPECT_EQ(t.device->callCount("IAP_finishTransaction"), 0u) << "the purchase stays unfinished";
             ASSERT_TRUE(alertdialogmanager::isOpen());
             EXPECT_NE(alertdialogmanager::message()->text().find("错误编号:-88"), std::string::npos);
         }},
        {"the login notice", "/getNotice.php", "desktop", [](RedirectProbe& t, const std::string& base) {
             t.setService("services.login", base);
             NewselectserverDialog::sendNoticeRequest();
         },
         [](RedirectProbe&) {
             EXPECT_EQ(NewselectserverDialog::PAYURLSTATIC, "0");
             EXPECT_EQ(Brov_Main::PAYURLSTATIC, "0");
             EXPECT_EQ(NewselectserverDialog::noticeVersion, "");
         }},
        {"the server list", "/getServerList.php", "desktop", [](RedirectProbe& t, const std::string& base) {
             t.setService("services.login", base);
             t.listBefore = NewselectserverDialog::serverList;
             NewselectserverDialog::getme().requestServerList();
         },
         [](RedirectProbe& t) {
             EXPECT_EQ(NewselectserverDialog::serverList, t.listBefore);
             EXPECT_EQ(NewselectserverDialog::serverListVersion, "");
         }},
        {"the device-id report", "/idfa.php", "android", [](RedirectProbe& t, const std::string& base) {
             t.setService("services.login", base);
             t.sdk().emit("login_success", R"({"userID":"u1","channelUserID":"c9","token":"t"})");
         },
         [](RedirectProbe&) {}},
        {"the update check", "/getUpdate.php", "desktop", [](RedirectProbe& t, const std::string& base) {
             t.settings.set("services.url", base);
             t.startToLogin("desktop"); // asks the update service as it starts
         },
         [](RedirectProbe&) { EXPECT_EQ(AssetManager::szRemoteCDNUrl, ""); }},
        {"the push token", "/addtoken.php", "android", [](RedirectProbe& t, const std::string& base) {
             t.startToLogin("android");
             platform::Settings s;
             s.set("services.push", base);
             PushNotifications::configure(s);
             push = std::make_shared<PushNotifications>();
             push->sToken = "tok-1";
             push->sendTokenToGame();
         },
         [](RedirectProbe&) {
             EXPECT_EQ(push->sToken, std::optional<std::string>("tok-1")) << "the token waits for a service that takes it";
             push.reset();
         }},
        {"a content fetch", "/cdn/a.vmpk", "desktop", [](RedirectProbe& t, const std::string& base) {
             t.startToLogin("desktop");
             RequestController::httpClient()->request(Brov_Main::contentRequest(base + "/cdn/a.vmpk"),
                                                      [&t](const platform::HttpResponse& r) { t.content = r; });
         },
         [](RedirectProbe& t) {
             ASSERT_TRUE(t.content.has_value());
             EXPECT_FALSE(t.content->ok);
             EXPECT_TRUE(t.content->body.empty());
         }},
    };
    return all;
}

TEST_F(RedirectProbe, EveryServiceCallRefusesARedirectToAnotherHost) {
    for (const Probe& p : probes()) {
        SCOPED_TRACE(p.name);
        auto server = serve(std::string("probe_") + p.path, p.path);
        ASSERT_TRUE(server->started());
        probeEdition = p.edition;
        watch();
        p.send(*this, base);
        EXPECT_TRUE(runUntilRefused()) << "no refusal was logged";
        EXPECT_FALSE(leaked) << "the log holds the redirect's query";
        const std::vector<std::string> seen = paths(*server);
        EXPECT_GE(std::count(seen.begin(), seen.end(), p.path), 1) << "the request was not sent";
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "/stolen"), 0) << "the redirect was followed";
        p.nothingTaken(*this);
        TearDown();
        SetUp();
        content.reset();
    }
}

} // namespace
