// The top-up's payment roads against the test server's payment service: the
// order, the channel SDK's pay, the pending-order match, and the refusal of
// answers that are no order.
#include "../core/ShellFixture.h"
#include "../e2e/TestServerRun.h"

#include "com/ostrel/deviceInfo.h"
#include "creatures/MainPlayer.h"
#include "core/Game.h"
#include "platform/Digest.h"
#include "platform/Http.h"
#include "platform/PaymentStandIns.h"
#include "platform/Settings.h"
#include "ui/alertdialogmanager.h"
#include "ui/mall/ChongZhiDialog.h"

using namespace client;
using shelltest::ShellFixture;

namespace {

// Follows a top-up from ChongZhiDialog::pay through the order request to its end, with a test
// server on loopback as the payment service. On the SDK road an accepted order id leads to one
// channel pay call, and checkFinishPay later matches an amount to the pending order. On the store
// road the receipt goes to /applepay.php, whose status decides whether the transaction is
// finished. The server must exist before the shell starts, because its port goes into the
// settings, and its record is read after finish(). ChongZhiDialog holds orders and lock
// statically, so the looping tests rebuild the fixture between rounds.
nlohmann::json orderScenario(const std::string& name, const nlohmann::json& route) {
    return {{"name", name},
            {"timeout_ms", 20000},
            {"steps", nlohmann::json::array({{{"on", {{"http", "/InitOrder.php"}}}}})},
            {"http", {{"routes", {{"/InitOrder.php", route}}}}}};
}

class TopUpPayment : public ShellFixture {
protected:
    // The zone id set here comes back twice in the SDK test: in the body of the order request and
    // in the JSON text handed to the channel's pay.
    void start(const e2e::TestServerRun& server) {
        settings.set("payment.service", "http://127.0.0.1:" + std::to_string(server.httpPort()));
        startToLogin("android");
        device = std::make_shared<platform::ScriptedExtension>();
        extensions->install(deviceInfo::kExtension, device);
        Brov_Main::nTrueZoneid = "12";
    }
    // Real sockets: frames with a generous real-time deadline.
    bool runUntilTrue(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            // Each turn moves the game 16 ms on but sleeps only 2 ms, so game timers can come due
            // up to about eight times sooner than by the wall clock; the sleep gives the socket
            // real time to deliver.
            rt().runFrames(1, 16);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asks once more, so a condition met by the last frame before the deadline still counts;
        // done must therefore bear being called again after it was true.
        return done();
    }
    std::vector<nlohmann::json> finishes() const {
        std::vector<nlohmann::json> out;
        // The same extension method carries other reports too, so the first argument picks the
        // kind; its shape is checked before args[0] is read.
        for (const auto& [m, args] : device->calls())
            if (m == "dataStatitics" && args.is_array() && !args.empty() && args[0] == "payfinish") out.push_back(args);
        return out;
    }
    // Sets yb to 100 per rmb: pack(98) has yb 9800, and pack(6) has yb 600, the number that ends
    // the store's product id.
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
    // The fourth argument is JSON as text; parsing it makes the comparison independent of key
    // order and still fails on an extra key.
    EXPECT_EQ(nlohmann::json::parse(args[3].get<std::string>()),
              nlohmann::json({{"userId", Brov_Main::getAccount()}, {"order", "ORD1"}, {"zoneId", "12"}}));
    EXPECT_EQ(args[4], service + "/pay.php");
    // Asserted before the lookups below, because [] on a standard map would create the missing
    // entry instead of failing.
    ASSERT_EQ(ChongZhiDialog::orders.count("ORD1"), 1u);
    EXPECT_EQ(ChongZhiDialog::orders["ORD1"].record["money"], "98");
    EXPECT_EQ(ChongZhiDialog::orders["ORD1"].record["virtualmoney"], "9800");
    EXPECT_EQ(server.finish(), 0);
    const auto record = server.record();
    // Record lines need not have a path, hence the lookup with a default, which passes over such
    // lines instead of throwing.
    auto sent = std::find_if(record.begin(), record.end(),
                             [](const nlohmann::json& l) { return l.value("path", "") == "/InitOrder.php"; });
    ASSERT_NE(sent, record.end());
    EXPECT_EQ((*sent)["http"], "POST");
    EXPECT_EQ(nlohmann::json::parse((*sent)["body"].get<std::string>()).value("zoneId", ""), "12");

    rt().runFrames(10, 16); // the order has an age
    EXPECT_EQ(channelSdk->callCount("pay"), 1u) << "one answer, one pay";
    // 660 matches nothing and leaves the order pending; 9800 equals the virtualmoney of ORD1, so
    // the next call reports that id and removes the entry.
    ChongZhiDialog::checkFinishPay(660);
    EXPECT_TRUE(finishes().empty()) << "not a tier amount";
    ChongZhiDialog::checkFinishPay(9800);
    ASSERT_EQ(finishes().size(), 1u);
    EXPECT_EQ(finishes()[0][1], "ORD1");
    EXPECT_TRUE(ChongZhiDialog::orders.empty());
}

TEST_F(TopUpPayment, AnErrorPageOrAnEmptyAnswerIsNoOrder) {
    std::vector<nlohmann::json> routes = {nlohmann::json{{"status", 500}, {"text", "<html>busy</html>"}},
                                          nlohmann::json{{"text", ""}}, nlohmann::json{{"text", "<html>ok</html>"}}};
    // What a service answers a failure with, in any case, though a 200:
    // failure words, negative codes, zeros and signs alone.
    for (const char* word : {"-1", "-2", "-100", "0", "00", "000", "-", "_0", "error", "false", "FAIL", "Error", "fail\n",
                             "null", "NULL", "failed", "None", "undefined", "nil"})
        routes.push_back({{"text", word}});
    // Each answer gets its own server and a freshly started shell, so no round can pass on the
    // state of the one before.
    for (const nlohmann::json& route : routes) {
        e2e::TestServerRun server("pay_bad", orderScenario("pay_bad", route));
        ASSERT_TRUE(server.started());
        start(server);
        ChongZhiDialog::pay(pack(6));
        // The alert marks the end of the refusal; checking for no pay and no order any earlier
        // would prove nothing, as the answer might still be on its way.
        ASSERT_TRUE(runUntilTrue([] { return alertdialogmanager::isOpen(); })) << route.dump();
        EXPECT_EQ(alertdialogmanager::message()->text(), "订单号错误,请重新发起!");
        EXPECT_EQ(channelSdk->callCount("pay"), 0u);
        EXPECT_TRUE(ChongZhiDialog::orders.empty());
        EXPECT_FALSE(ChongZhiDialog::lock) << "free for the next tap";
        EXPECT_EQ(server.finish(), 0);
        // Rebuilds the fixture by hand. An alert left open would end the next round's wait at
        // once; the last SetUp is paired with the TearDown that the test framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(TopUpPayment, IdsOfDigitsOrLettersStartThePayment) {
    // These border on the refused words: "0012" has leading zeros but is not all zeros, "a_b-C9"
    // has signs between letters, and the twenty-digit id is larger than an unsigned 64-bit integer
    // can hold, so ids have to stay text.
    for (const char* id : {"1024", "0012", "a_b-C9", "20240101123456789012"}) {
        e2e::TestServerRun server("pay_id", orderScenario("pay_id", {{"text", id}}));
        ASSERT_TRUE(server.started());
        start(server);
        ChongZhiDialog::pay(pack(6));
        ASSERT_TRUE(runUntilTrue([&] { return channelSdk->callCount("pay") == 1; })) << id;
        EXPECT_EQ(ChongZhiDialog::currentOrderId, id);
        EXPECT_FALSE(alertdialogmanager::isOpen()) << id;
        EXPECT_EQ(server.finish(), 0);
        TearDown();
        SetUp();
    }
}

// The status is what /applepay.php answers to each receipt. checks is the number of receipt
// requests the run waits for: with 2 the server has three steps, the order and two checks.
nlohmann::json storeScenario(const std::string& name, int status, int checks = 1) {
    nlohmann::json steps = nlohmann::json::array({{{"on", {{"http", "/InitOrder.php"}}}}});
    for (int i = 0; i < checks; ++i) steps.push_back({{"on", {{"http", "/applepay.php"}}}});
    return {{"name", name},
            {"timeout_ms", 20000},
            {"steps", steps},
            {"http",
             {{"routes", {{"/InitOrder.php", {{"text", "ORD1"}}}, {"/applepay.php", {{"json", {{"status", status}}}}}}}}}};
}

class StorePayment : public TopUpPayment {
protected:
    void startStore(const e2e::TestServerRun& server) {
        settings.set("payment.service", "http://127.0.0.1:" + std::to_string(server.httpPort()));
        settings.set("payment.channels.storeFamily", nlohmann::json::array({"store", "store-plus"}));
        settings.set("payment.prefixes.storeFamily", "com.test.yb");
        startToLogin("ios");
        // The label has to be one of the storeFamily names set above, which ties this channel to
        // the prefix com.test.yb.
        channelSdk->on("get_channel_label", nlohmann::json("store"));
        device = std::make_shared<platform::ScriptedExtension>();
        store = std::make_shared<platform::StoreStandIn>(device, std::vector<std::string>{"purchased"});
        extensions->install(deviceInfo::kExtension, store);
        Brov_Main::nTrueZoneid = "12";
        auto me = std::make_shared<MainPlayer>();
        // & and = would split a form or query field, so this name shows whether it is escaped: it
        // must arrive as A%26B%3DC.
        me->m_szName = "A&B=C";
        Game::setMainPlayer(me);
        ChongZhiDialog::getme().setVisible(true); // the store is prepared as the dialog is built
        runUntilTrue([] { return ChongZhiDialog::iapInited; });
    }
    std::vector<nlohmann::json> requests(const e2e::TestServerRun& server, const std::string& path) {
        std::vector<nlohmann::json> out;
        for (const auto& l : server.record())
            if (l.value("path", "") == path) out.push_back(l);
        return out;
    }
    std::shared_ptr<platform::StoreStandIn> store;
};

TEST_F(StorePayment, AReceiptThatPassesFinishesTheTransactionAndReportsItsOrder) {
    e2e::TestServerRun server("pay_store", storeScenario("pay_store", 0));
    ASSERT_TRUE(server.started());
    startStore(server);
    ChongZhiDialog::Pack p = pack(6);
    ChongZhiDialog::pay(p, ChongZhiDialog::productIdFor(p, "store"));
    // count comes first because at() throws while the purchase has not yet created T1.
    ASSERT_TRUE(runUntilTrue([&] { return store->transactions().count("T1") && store->transactions().at("T1").finished; }));
    EXPECT_EQ(store->transactions().at("T1").productId, "com.test.yb600");
    ASSERT_EQ(finishes().size(), 1u);
    // On this road the report carries JSON text with an orderId, where the SDK road passes the
    // bare id.
    EXPECT_EQ(nlohmann::json::parse(finishes()[0][1].get<std::string>())["orderId"], "ORD1");
    EXPECT_EQ(server.finish(), 0);
    const auto order = requests(server, "/InitOrder.php");
    ASSERT_EQ(order.size(), 1u);
    EXPECT_NE(order[0]["query"].get<std::string>().find("userName=A%26B%3DC"), std::string::npos) << order[0]["query"];
    const auto check = requests(server, "/applepay.php");
    ASSERT_EQ(check.size(), 1u);
    const std::string body = check[0]["body"];
    const std::string receipt = platform::base64Encode(platform::StoreStandIn::receiptFor("T1"));
    // Base64 can contain +, / and =, so it is URL-encoded on top; the & on both sides pins the
    // whole value, not just a part of it.
    EXPECT_NE(body.find("&description=" + platform::urlEncode(receipt) + "&"), std::string::npos) << "the receipt's own bytes";
    EXPECT_NE(body.find("userName=A%26B%3DC&"), std::string::npos);
    EXPECT_NE(body.find("&cporder=ORD1"), std::string::npos);
}

TEST_F(StorePayment, AReceiptThatFailsStaysUnfinishedAndIsCheckedAgain) {
    e2e::TestServerRun server("pay_store_bad", storeScenario("pay_store_bad", 3, 2));
    ASSERT_TRUE(server.started());
    startStore(server);
    ChongZhiDialog::Pack p = pack(6);
    ChongZhiDialog::pay(p, ChongZhiDialog::productIdFor(p, "store"));
    ASSERT_TRUE(runUntilTrue([] { return alertdialogmanager::isOpen(); }));
    EXPECT_EQ(alertdialogmanager::message()->text(), "购买失败,错误编号:3 订单编号:T1 请联系我们的客服");
    EXPECT_FALSE(store->transactions().at("T1").finished);
    EXPECT_TRUE(finishes().empty()) << "a failed payment is never reported as done";
    // Closes the first alert, or the wait after the restart would be satisfied by it and the
    // second check would go unseen.
    alertdialogmanager::reset();
    deviceInfo::IAP_Init(); // the store started again delivers what it never saw finished
    ASSERT_TRUE(runUntilTrue([] { return alertdialogmanager::isOpen(); }));
    EXPECT_FALSE(store->transactions().at("T1").finished);
    EXPECT_EQ(server.finish(), 0);
    EXPECT_EQ(requests(server, "/applepay.php").size(), 2u);
}

} // namespace
