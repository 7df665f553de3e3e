// The device bridge (identifiers, analytics, notifications), in-app purchase
// and its signals, and the voice bridge; each edition's branch.
#include "../core/ShellFixture.h"
#include "platform/Log.h"

#include "com/ostrel/CallbackEvent.h"
#include "com/ostrel/YaYaVoiceSDK.h"
#include "com/ostrel/event/DeviceEvent.h"
#include "com/ostrel/utils/Base64.h"
#include "engine/Base64.h"
#include "MsgDefines/ChatMessageEnDecoder.h"
#include "component/VzEdit.h"
#include "platform/Gb2312.h"
#include "sdk/yaya/yayasdk.h"
#include "ui/chatsystem/chatDialog.h"

using namespace client;
using shelltest::ShellFixture;

namespace {

class DeviceBridge : public ShellFixture {
protected:
    void on(const std::string& edition) {
        make(edition);
        device = std::make_shared<platform::ScriptedExtension>();
        extensions->install(deviceInfo::kExtension, device);
    }
    void report(const std::string& code, const std::string& level) {
        device->emit(code, level);
        rt().runFrames(1, 16);
    }
    std::vector<nlohmann::json> statistics() const {
        std::vector<nlohmann::json> out;
        for (const auto& [m, args] : device->calls())
            if (m == "dataStatitics") out.push_back(args);
        return out;
    }
    std::shared_ptr<platform::ScriptedExtension> device;
};

TEST_F(DeviceBridge, DesktopAnswersEveryGetterWithoutANativeCall) {
    on("desktop");
    device->on("getDeviceID", nlohmann::json("dev-1"));
    EXPECT_EQ(deviceInfo::getDeviceid(), "context is null");
    for (auto* get : {&deviceInfo::getMacAddress, &deviceInfo::getIMSI, &deviceInfo::getOSVersion,
                      &deviceInfo::getHardware, &deviceInfo::getDevicePower})
        EXPECT_EQ(get(), "context is null");
    for (auto* get : {&deviceInfo::getDeviceModel, &deviceInfo::getDeviceBuildVersion, &deviceInfo::getADIdentifier,
                      &deviceInfo::getIDFV})
        EXPECT_EQ(get(), "");
    EXPECT_EQ(deviceInfo::getLongitude(), std::nullopt);
    EXPECT_EQ(deviceInfo::getBaseStation(), std::nullopt);
    EXPECT_EQ(deviceInfo::getAppID(), "com.ostrel.test");
    EXPECT_EQ(deviceInfo::getBundleInfo("VUKE_ADTRACKING"), std::string());
    EXPECT_EQ(deviceInfo::Width(), 0);
    deviceInfo::data_init();
    deviceInfo::onResume();
    EXPECT_TRUE(device->calls().empty());
}

TEST_F(DeviceBridge, AndroidReadsTheExtension) {
    on("android");
    device->on("getDeviceID", nlohmann::json("dev-1"));
    device->on("getLongitude", nlohmann::json("31.2|121.5"));
    device->on("getBaseStation", nlohmann::json("cell-7"));
    device->on("getAppID", nlohmann::json("com.store.app"));
    device->on("Width", nlohmann::json(2340));
    device->on("getManifestMeta", [](const nlohmann::json& a) {
        return a[0] == "GAME_ID" ? nlohmann::json("g1") : nlohmann::json();
    });
    EXPECT_EQ(deviceInfo::getDeviceid(), "dev-1");
    EXPECT_EQ(deviceInfo::getLongitude(), std::make_pair(std::string("31.2"), std::string("121.5")));
    EXPECT_EQ(deviceInfo::getBaseStation(), std::nullopt); // no "|"
    EXPECT_EQ(deviceInfo::getAppID(), "com.store.app");
    EXPECT_EQ(deviceInfo::getAppID(), "com.store.app");
    EXPECT_EQ(device->callCount("getAppID"), 1u); // kept after the first read
    EXPECT_EQ(deviceInfo::Width(), 2340);
    EXPECT_EQ(deviceInfo::getBundleInfo("GAME_ID"), "g1");
    EXPECT_EQ(deviceInfo::getBundleInfo("QX_CHANNEL_ID"), std::nullopt);
    deviceInfo::data_register("abc_c9");
    EXPECT_EQ(statistics().back(), nlohmann::json({"register", "abc_c9"}));
    deviceInfo::GPS_Init(); // iOS only
    EXPECT_EQ(device->callCount("gps_init"), 0u);
}

TEST_F(DeviceBridge, PayFinishReportsThePaidOrderOnce) {
    on("ios");
    deviceInfo::data_paystart({{"orderId", "A"}, {"money", "6"}});
    deviceInfo::data_paystart({{"orderId", "B"}, {"money", "30"}});
    deviceInfo::data_payfinish("A"); // paid is the first order, not the last started
    deviceInfo::data_payfinish("A");
    deviceInfo::data_payfinish("C"); // never started
    std::vector<nlohmann::json> finishes;
    for (const auto& s : statistics())
        if (s[0] == "payfinish") finishes.push_back(nlohmann::json::parse(s[1].get<std::string>()));
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0]["orderId"], "A"); // iOS: the whole order
}

TEST_F(DeviceBridge, AndroidPayFinishSendsTheOrderId) {
    on("android");
    deviceInfo::data_paystart({{"orderId", "A"}});
    deviceInfo::data_payfinish("A");
    EXPECT_EQ(statistics().back(), nlohmann::json({"payfinish", "A"}));
}

TEST_F(DeviceBridge, NotificationsBecomeDeviceEventsExceptTheLog) {
    on("android");
    ASSERT_TRUE(deviceInfo::isSupported()); // the first use opens the extension
    std::vector<std::string> got;
    rt().addEventListener(DeviceEvent::NSLOG, [&](platform::Event&) { got.push_back("NSLOG"); });
    for (const char* type : {DeviceEvent::MUTE_CHANGE, DeviceEvent::ANDROID_WINDOW_FOCUS_IN, DeviceEvent::NEWWORK_STATUS})
        rt().addEventListener(type, [&](platform::Event& e) {
            auto* d = dynamic_cast<DeviceEvent*>(&e);
            got.push_back(e.type() + "=" + (d ? d->text() : "?"));
        });
    report("NSLOG", ostrel::Base64::encode("hello"));
    report("mutechange", "1");
    report("androidWindowFocusIn", "");
    report("networkstatus", "WWAN");
    report("whatever", "x");
    EXPECT_EQ(got, (std::vector<std::string>{"mutechange=1", "androidWindowFocusIn=", "networkstatus=WWAN"}));
    EXPECT_EQ(rt().networkType(), "WWAN");
}

TEST_F(DeviceBridge, PurchasesOnIos) {
    on("ios");
    std::vector<std::string> got;
    auto received = std::make_shared<std::function<void(const std::vector<IAPProduct>&)>>(
        [&](const std::vector<IAPProduct>& l) { got.push_back("products " + std::to_string(l.size())); });
    deviceInfo::productInformationReceived.add(received);
    std::string logged;
    const int sink = platform::addLogSink([&](platform::LogLevel, std::string_view, std::string_view m) {
        logged += std::string(m) + "\n";
    });
    deviceInfo::IAP_getProducts({});
    EXPECT_EQ(device->callCount("IAP_getProductInformation"), 0u);
    device->on("IAP_getStoredProductInformation", nlohmann::json::array({{{"id", "p6"}, {"price", 6.0}}, 5}));
    deviceInfo::IAP_getProducts({"p6"});
    report("fetchProductsSuccess", "k1");
    report("fetchProductsSuccess", "k1"); // a second answer to the one request
    platform::removeLogSink(sink);
    EXPECT_EQ(got, (std::vector<std::string>{"products 0", "products 1", "products 1"}));
    // The bridge logs the products of each request once, then stops listening.
    size_t lines = 0;
    for (size_t at = logged.find("product p6"); at != std::string::npos; at = logged.find("product p6", at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << logged;
    EXPECT_EQ(deviceInfo::productInformationReceived.numListeners(), 1u) << "only the test's own";
    EXPECT_EQ(deviceInfo::productInformationFailed.numListeners(), 0u);

    deviceInfo::IAP_purchaseProduct("", 1);
    deviceInfo::IAP_purchaseProduct("p6", 0);
    EXPECT_EQ(device->callCount("IAP_purchaseProduct"), 0u);
    deviceInfo::IAP_purchaseProduct("p6");
    EXPECT_EQ(device->calls().back().second, nlohmann::json({"p6", 1}));

    // A purchase: the receipt text on the event, the transaction kept until finished.
    device->on("IAP_getStoredTransaction", nlohmann::json({{"id", "T1"}, {"productId", "p6"}, {"state", 1},
                                                           {"receipt", ostrel::Base64::encode("RECEIPT")}}));
    std::string receipt;
    rt().addEventListener(DeviceEvent::transactionPurchased, [&](platform::Event& e) {
        receipt = dynamic_cast<DeviceEvent&>(e).text();
    });
    report("transactionPurchased", "k2");
    EXPECT_EQ(receipt, "RECEIPT");
    ASSERT_EQ(deviceInfo::completedPurchases.count("T1"), 1u);
    device->on("IAP_finishTransaction", nlohmann::json(false));
    EXPECT_FALSE(deviceInfo::IAP_finishTransaction("T1"));
    EXPECT_EQ(deviceInfo::completedPurchases.count("T1"), 0u); // gone whatever the answer

    // No stored transaction: no purchase event; a failure event without object.
    device->on("IAP_getStoredTransaction", nlohmann::json());
    receipt = "none";
    bool failed = false;
    rt().addEventListener(DeviceEvent::transactionFailed, [&](platform::Event& e) {
        failed = !dynamic_cast<DeviceEvent&>(e).object().has_value();
    });
    report("transactionPurchased", "k3");
    report("transactionFailed", "k4");
    EXPECT_EQ(receipt, "none");
    EXPECT_TRUE(failed);

    // A failure with its transaction reaches the listeners before it is finished.
    device->on("IAP_getStoredTransaction", nlohmann::json({{"id", "T5"}, {"productId", "p6"}, {"state", 2}}));
    device->on("IAP_finishTransaction", nlohmann::json(true));
    bool keptWhileShown = false;
    rt().addEventListener(DeviceEvent::transactionFailed, [&](platform::Event&) {
        keptWhileShown = deviceInfo::failedPurchases.count("T5") == 1;
    });
    report("transactionFailed", "k5");
    EXPECT_TRUE(keptWhileShown);
    EXPECT_EQ(deviceInfo::failedPurchases.count("T5"), 0u) << "finished after the event";
}

TEST_F(DeviceBridge, PurchasesDoNothingOffIos) {
    on("android");
    deviceInfo::IAP_Init();
    deviceInfo::IAP_purchaseProduct("p6");
    EXPECT_FALSE(deviceInfo::IAP_canMakePayments());
    EXPECT_TRUE(deviceInfo::IAP_getCurrentTransactions().empty());
    EXPECT_TRUE(device->calls().empty());
}

TEST(IapSignals, OnceRemoveDuringDispatchAndRemoveAll) {
    IAPSignal0 s;
    std::vector<std::string> got;
    using Fn = std::function<void()>;
    auto a = std::make_shared<Fn>();
    auto b = std::make_shared<Fn>([&] { got.push_back("b"); });
    auto c = std::make_shared<Fn>([&] { got.push_back("c"); });
    *a = [&] {
        got.push_back("a");
        s.remove(a); // itself
        s.remove(c); // a later one
    };
    s.add(a);
    s.addOnce(b);
    s.add(b); // registered once; the once flag stays
    s.add(c);
    s.dispatch();
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b"}));
    got.clear();
    s.dispatch();
    EXPECT_TRUE(got.empty());
    s.add(c);
    s.removeAll();
    s.dispatch();
    EXPECT_TRUE(got.empty());
    s.add(c);
    s.dispatch();
    EXPECT_EQ(got, std::vector<std::string>{"c"});

    // A once listener is still registered during its own call: adding it
    // again there does nothing, and it is gone after the call.
    s.removeAll();
    got.clear();
    auto d = std::make_shared<Fn>();
    *d = [&] {
        got.push_back("d");
        s.add(d);
    };
    s.addOnce(d);
    s.dispatch();
    s.dispatch();
    EXPECT_EQ(got, std::vector<std::string>{"d"});
}

TEST(DeviceBase64, StandardAndLenient) {
    EXPECT_EQ(ostrel::Base64::encode("阿明"), "6Zi/5piO");
    EXPECT_EQ(ostrel::Base64::decode("6Zi/5piO"), "阿明");
    EXPECT_EQ(ostrel::Base64::decode("aGVsbG8="), "hello");
    EXPECT_EQ(ostrel::Base64::decode("a*Vs"), ostrel::Base64::decode("aAVs")); // outside the alphabet counts as 0
}

// ---- voice

class Voice : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        startToLogin("android");
        voice = std::make_shared<platform::ScriptedExtension>();
        extensions->install(YaYaVoiceSDK::kExtension, voice);
        yayasdk::init("42_7", "阿明", "10.0.0.1");
    }
    void callback(const nlohmann::json& j) {
        voice->emit(j.dump(), "");
        rt().runFrames(1, 16);
    }
    std::shared_ptr<platform::ScriptedExtension> voice;
};

TEST_F(Voice, StartsOnceAndGuardsEveryCallByItsState) {
    ASSERT_EQ(voice->callCount("quenmooryayainit"), 1u);
    const auto& args = voice->calls().back().second;
    EXPECT_EQ(args[2], R"({"uid":"42_7","nickname":"阿明"})");
    EXPECT_EQ(args[3], "10.0.0.1");
    yayasdk::record(1);
    EXPECT_EQ(voice->callCount("quenmooryayarecord"), 0u);
    callback({{"callbackType", "SDKINITED"}, {"code", 0}});
    yayasdk::init("x", "y", "z");
    EXPECT_EQ(voice->callCount("quenmooryayainit"), 1u);
    callback({{"callbackType", "Login"}, {"code", 0}});
    yayasdk::record(1);
    EXPECT_EQ(voice->callCount("quenmooryayarecord"), 1u);
    callback({{"callbackType", "LogOut"}, {"code", 0}});
    EXPECT_FALSE(yayasdk::logined);
}

TEST_F(Voice, ARecordingBecomesTheVoiceChatText) {
    std::vector<std::pair<int, std::string>> sent; // channel, text
    Struct::sendObserver = [&sent](const Struct& m) {
        if (m.cmd() == ChatMessageEnDecoder::value)
            sent.emplace_back(m.GetData()[8 + 4], std::string(m.GetData().begin() + 8 + 143, m.GetData().end() - 1));
    };
    callback({{"callbackType", "voice_message"}, {"code", 0},
              {"data", R"({"text":"你好","url":"http://v/1.amr","voicetime":3200})"}});
    // The same data given as an object.
    callback({{"callbackType", "voice_message"}, {"code", 0},
              {"data", {{"text", "你好"}, {"url", "http://v/1.amr"}, {"voicetime", "3200"}}}});
    const std::string want = R"({"text":"你好","soundaddr":")" + Base64::encode("http://v/1.amr") + R"(","time":"3200"})";
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].second, *platform::utf8ToGb2312(want));
    EXPECT_EQ(sent[1].second, *platform::utf8ToGb2312(want));
    // On the channel its recording started with (a HUD button's guild channel).
    callback({{"callbackType", "Login"}, {"code", 0}});
    yayasdk::record(5);
    callback({{"callbackType", "voice_message"}, {"code", 0},
              {"data", R"({"text":"会","url":"http://v/2.amr","voicetime":100})"}});
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].first, 5);
    callback({{"callbackType", "voice_message"}, {"code", 5}, {"data", "上传失败"}});
    ASSERT_TRUE(chatDialog::msgs.exists(0));
    EXPECT_EQ(chatDialog::msgs.slot(0).back().msg, "上传失败");
    EXPECT_EQ(chatDialog::msgs.slot(0).back().type, 3);
    EXPECT_EQ(sent.size(), 3u);
    Struct::sendObserver = nullptr;
}

TEST_F(Voice, BadNotificationsAreIgnored) {
    size_t sent = 0;
    Struct::sendObserver = [&sent](const Struct& m) { sent += m.cmd() == ChatMessageEnDecoder::value; };
    for (const char* bad : {"not json", "[1]", R"({"code":0})", R"({"callbackType":"voice_message","code":0,"data":"{bad"})",
                            R"({"callbackType":"voice_message","code":"zero"})", R"({"callbackType":"odd","code":0})"}) {
        voice->emit(bad, "");
        rt().runFrames(1, 16);
    }
    EXPECT_EQ(sent, 0u);
    EXPECT_FALSE(yayasdk::logined);
    Struct::sendObserver = nullptr;
}

// The music pauses only for a playback that really starts, and comes back
// when it ends.
TEST_F(Voice, PlaybackPausesTheMusicOnlyWhenItPlaysAndResumesAfter) {
    // The map being shown has music.
    ASSERT_TRUE(gamemap::InitMapInfo(R"(<mapinfo><map id="7" music="bg_field"/></mapinfo>)"));
    gamemap::getme().m_nMapFileID = 7;
    recorder().clearEvents();
    yayasdk::playAudio("http://v/1.amr");
    EXPECT_EQ(voice->callCount("quenmooryayaplayAudio"), 0u);
    EXPECT_NE(recorder().currentMusic(), "bg_field");
    callback({{"callbackType", "SDKINITED"}, {"code", 0}});
    callback({{"callbackType", "Login"}, {"code", 0}});
    chatDialog::isPlayingAudio = true;
    yayasdk::playAudio("http://v/1.amr");
    EXPECT_EQ(voice->calls().back().second, nlohmann::json({"http://v/1.amr", "http://v/1.amr"}));
    callback({{"callbackType", "playend"}, {"code", 0}});
    EXPECT_FALSE(chatDialog::isPlayingAudio);
    EXPECT_EQ(recorder().currentMusic(), "bg_field") << "the map's music comes back";
}

TEST_F(ShellFixture, DesktopHasNoVoice) {
    startToLogin("desktop");
    auto voice = std::make_shared<platform::ScriptedExtension>();
    extensions->install(YaYaVoiceSDK::kExtension, voice);
    yayasdk::init("1", "a", "r");
    EXPECT_TRUE(voice->calls().empty());
}

} // namespace
