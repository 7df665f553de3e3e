// The top-up's payment roads against the test server's payment service: the
// order, the channel SDK's pay, the pending-order match, and the refusal of
// answers that are no order.
#include "../core/ShellFixture.h"
#include "../e2e/TestServerRun.h"

#include "com/ostrel/deviceInfo.h"
#include "platform/Settings.h"
#include "ui/alertdialogmanager.h"
#include "ui/mall/ChongZhiDialog.h"

using namespace client;
using shelltest::ShellFixture;

namespace {

nlohmann::json orderScenario(const std::string& name, const nlohmann::json& route) {
    return {{"name", name},
            {"timeout_ms", 20000},
            {"steps", nlohmann::json::array({{{"on", {{"http", "/InitOrder.php"}}}}})},
            {"http", {{"routes", {{"/InitOrder.php", route}}}}}};
}

class TopUpPayment : public ShellFixture {
protected:
    void start(const e2e::TestServerRun& server) {
        settings.set("payment.service", "http://127.0.0.1:" + std::to_string(server.httpPort()));
        settings.set("payment.plainHttpHosts", nlohmann::json::array({"127.0.0.1"}));
        startToLogin("android");
        device = std::make_shared<platform::ScriptedExtension>();
        extensions->install(deviceInfo::kExtension, device);
        Brov_Main::nTrueZoneid = "12";
    }
    // Real sockets: frames with a generous real-time deadline.
    bool runUntilTrue(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            rt().runFrames(1, 16);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    std::vector<nlohmann::json> finishes() const {
        std::vector<nlohmann::json> out;
        for (const auto& [m, args] : device->calls())
            if (m == "dataStatitics" && args.is_array() && !args.empty() && args[0] == "payfinish") out.push_back(args);
        return out;
    }
    static ChongZhiDialog::Pack pack(int rmb) {
        ChongZhiDialog::Pack p;
        p.rmb = rmb;
        p.yb = rmb * 100;
        return p;
    }
    std::shared_ptr<platform::ScriptedExtension> device;
};

TEST_F(TopUpPayment, SdkRoadPaysTheOrderAndTheRiseFinishesIt) {
    e2e::TestServerRun server("pay_sdk", orderScenario("pay_sdk", {{"text", "ORD1"}}));
    ASSERT_TRUE(server.started());
    start(server);
    ChongZhiDialog::pay(pack(98));
    ASSERT_TRUE(runUntilTrue([&] { return channelSdk->callCount("pay") == 1; }));
    const nlohmann::json args = channelSdk->calls().back().second;
    const std::string service = "http://127.0.0.1:" + std::to_string(server.httpPort());
    ASSERT_EQ(args.size(), 5u);
    EXPECT_EQ(args[0], 9800);
    EXPECT_EQ(args[2], 1);
    EXPECT_EQ(nlohmann::json::parse(args[3].get<std::string>()),
              nlohmann::json({{"userId", Brov_Main::getAccount()}, {"order", "ORD1"}, {"zoneId", "12"}}));
    EXPECT_EQ(args[4], service + "/pay.php");
    ASSERT_EQ(ChongZhiDialog::orders.count("ORD1"), 1u);
    EXPECT_EQ(ChongZhiDialog::orders["ORD1"].record["money"], "98");
    EXPECT_EQ(ChongZhiDialog::orders["ORD1"].record["virtualmoney"], "9800");
    EXPECT_EQ(server.finish(), 0);
    const auto record = server.record();
    auto sent = std::find_if(record.begin(), record.end(),
                             [](const nlohmann::json& l) { return l.value("path", "") == "/InitOrder.php"; });
    ASSERT_NE(sent, record.end());
    EXPECT_EQ((*sent)["http"], "POST");
    EXPECT_EQ(nlohmann::json::parse((*sent)["body"].get<std::string>()).value("zoneId", ""), "12");

    rt().runFrames(10, 16); // the order has an age
    ChongZhiDialog::checkFinishPay(660);
    EXPECT_TRUE(finishes().empty()) << "not a tier amount";
    ChongZhiDialog::checkFinishPay(9800);
    ASSERT_EQ(finishes().size(), 1u);
    EXPECT_EQ(finishes()[0][1], "ORD1");
    EXPECT_TRUE(ChongZhiDialog::orders.empty());
}

TEST_F(TopUpPayment, AnErrorPageOrAnEmptyAnswerIsNoOrder) {
    for (const nlohmann::json& route : {nlohmann::json{{"status", 500}, {"text", "<html>busy</html>"}},
                                        nlohmann::json{{"text", ""}}, nlohmann::json{{"text", "<html>ok</html>"}}}) {
        e2e::TestServerRun server("pay_bad", orderScenario("pay_bad", route));
        ASSERT_TRUE(server.started());
        start(server);
        ChongZhiDialog::pay(pack(6));
        ASSERT_TRUE(runUntilTrue([] { return alertdialogmanager::isOpen(); })) << route.dump();
        EXPECT_EQ(alertdialogmanager::message()->text(), "订单号错误,请重新发起!");
        EXPECT_EQ(channelSdk->callCount("pay"), 0u);
        EXPECT_TRUE(ChongZhiDialog::orders.empty());
        EXPECT_FALSE(ChongZhiDialog::lock) << "free for the next tap";
        EXPECT_EQ(server.finish(), 0);
        TearDown();
        SetUp();
    }
}

} // namespace
