// The channel-SDK bridge and its facade, on a phone edition whose channel SDK
// is a scripted extension, and on the desktop edition, which has none.
#include "../core/ShellFixture.h"

#include "com/qk/GameProxy.h"
#include "com/qk/QkConst.h"
#include "launcher/jwsdkLoader.h"
#include "platform/Log.h"
#include "ui/mall/ChongZhiDialog.h"
#include "component/VzButton.h"
#include "com/ostrel/deviceInfo.h"
#include "ui/login/NewselectserverDialog.h"

using namespace client;
using shelltest::ShellFixture;

namespace {

const char* kUser = R"({"userID":"u1","username":"Ann","channelUserID":"c9","token":"t-secret","channelID":"ch","productCode":"p1"})";

struct Logs {
    Logs() {
        id = platform::addLogSink([this](platform::LogLevel, std::string_view tag, std::string_view m) {
            lines.push_back(std::string(tag) + ": " + std::string(m));
        });
    }
    ~Logs() { platform::removeLogSink(id); }
    bool has(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    int id = 0;
    std::vector<std::string> lines;
};

class ChannelSdk : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        startToLogin("android");
        channelSdk->on("get_channel_label", nlohmann::json("abc"));
    }
    void report(const std::string& code, const std::string& level) {
        channelSdk->emit(code, level);
        rt().runFrames(1, 16);
    }
};

TEST_F(ChannelSdk, LoginSuccessMakesTheChannelAccountAndTheCheckParameters) {
    jwSdk::getMe().login();
    EXPECT_EQ(channelSdk->callCount("login"), 1u);
    report("login_success", kUser);
    EXPECT_TRUE(jwSdk::isSDKLogined);
    EXPECT_EQ(jwSdk::getMe().getAccountId(), "abc_c9");
    EXPECT_EQ(Brov_Main::szISPCheckParams,
              R"({"pf":"abc","productCode":"p1","channel":"ch","userId":"u1","token":"t-secret"})");
    EXPECT_EQ(deviceInfo::roleData["userId"], "abc_c9");
    EXPECT_TRUE(NewselectserverDialog::getme().isLogined());
    EXPECT_NE(Brov_Main::m_pushNotifi, nullptr);
    // The logout report drops the user and goes back to server selection.
    report("logout", "");
    EXPECT_FALSE(jwSdk::getMe().getUser().has_value());
}

TEST_F(ChannelSdk, UnreadableNotificationsAreIgnoredWithALogLine) {
    Logs logs;
    const std::pair<const char*, const char*> bad[] = {
        {"login_success", "{not json"},
        {"login_success", "[1,2]"},
        {"no_such_status", "x"},
    };
    for (const auto& [code, level] : bad) report(code, level);
    EXPECT_FALSE(jwSdk::isSDKLogined);
    EXPECT_FALSE(NewselectserverDialog::getme().isLogined());
    EXPECT_TRUE(logs.has("without a readable user"));
    EXPECT_TRUE(logs.has("unknown status \"no_such_status\""));
    EXPECT_FALSE(logs.has("t-secret"));
}

TEST_F(ChannelSdk, LoginFailureGivesTheLoginButtonBack) {
    NewselectserverDialog::getme().onLoginPlat(); // the login button waits for the SDK
    EXPECT_FALSE(NewselectserverDialog::getme().loginButtonEnabled());
    report("login_failure", "cancelled");
    EXPECT_TRUE(NewselectserverDialog::getme().loginButtonEnabled());
    EXPECT_FALSE(jwSdk::isSDKLogined);

    // A success without a channel user id would log in as the channel label
    // and "_" alone: it counts as a failure, and the button comes back at once.
    Logs logs;
    NewselectserverDialog::getme().onLoginPlat();
    EXPECT_FALSE(NewselectserverDialog::getme().loginButtonEnabled());
    report("login_success", R"({"userID":"u1","token":"t"})");
    EXPECT_TRUE(NewselectserverDialog::getme().loginButtonEnabled());
    EXPECT_FALSE(jwSdk::isSDKLogined);
    EXPECT_FALSE(NewselectserverDialog::getme().isLogined());
    EXPECT_FALSE(jwSdk::getMe().getUser().has_value());
    EXPECT_TRUE(logs.has("without a channel user id"));
}

// The two-button edition's login gives back its own two buttons, by a
// failed login as by the 5000 ms timer; button 2 is not that edition's.
TEST_F(ShellFixture, TheTwoButtonEditionGetsItsOwnLoginButtonsBack) {
    settings.set("login.twoButtonAppId", deviceInfo::getAppID());
    startToLogin("android");
    NewselectserverDialog& dialog = NewselectserverDialog::getme();
    auto button = [&](int id) { return std::dynamic_pointer_cast<VzButton>(dialog.getComponent(id)); };
    ASSERT_TRUE(button(2) && button(68) && button(69));
    ASSERT_TRUE(button(68)->visible());
    auto enabled = [&] {
        return std::vector<bool>{button(2)->enabled(), button(68)->enabled(), button(69)->enabled()};
    };
    button(68)->callclick();
    EXPECT_EQ(channelSdk->callCount("login"), 1u);
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false}));
    channelSdk->emit("login_failure", "cancelled");
    rt().runFrames(1, 16);
    EXPECT_EQ(enabled(), (std::vector<bool>{false, true, true}));
    button(69)->callclick();
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false}));
    rt().runFrames(1, NewselectserverDialog::LOGIN_LOCK_MS);
    EXPECT_EQ(enabled(), (std::vector<bool>{false, true, true}));
}

TEST_F(ChannelSdk, PayCancelledShowsNothingButEveryAnswerReleasesTheLock) {
    report("login_success", kUser);
    ChongZhiDialog::lockCell(true);
    jwSdk::getMe().pay(600, 1, "{}", "http://pay/pay.php");
    ASSERT_EQ(channelSdk->callCount("pay"), 1u);
    EXPECT_EQ(channelSdk->calls().back().second, nlohmann::json({600, "元宝", 1, "{}", "http://pay/pay.php"}));
    report("pay_failure", jwSdk::PAY_CANCELLED);
    EXPECT_FALSE(ChongZhiDialog::busy());
    EXPECT_FALSE(alertdialogmanager::isOpen());

    ChongZhiDialog::lockCell(true);
    report("pay_failure", "余额不足");
    EXPECT_FALSE(ChongZhiDialog::busy());
    ASSERT_TRUE(alertdialogmanager::isOpen());
    EXPECT_EQ(alertdialogmanager::message()->text(), "支付失败:余额不足");
}

TEST_F(ChannelSdk, ChannelLabelRulesAndExitRoads) {
    channelSdk->on("get_channel_label", nlohmann::json("vivo123"));
    EXPECT_EQ(jwSdk::getMe().getChannelLabel(), "vivo123"); // no rule set
    platform::Settings s;
    s.set("sdk.suffixLabel", "vivo");
    s.set("sdk.aliasFrom", "longname");
    s.set("sdk.aliasTo", "ln");
    jwSdk::configure(s);
    EXPECT_EQ(jwSdk::getMe().getChannelLabel(), "vivo");
    channelSdk->on("get_channel_label", nlohmann::json("vivoX"));
    EXPECT_EQ(jwSdk::getMe().getChannelLabel(), "vivoX");
    channelSdk->on("get_channel_label", nlohmann::json("longname"));
    EXPECT_EQ(jwSdk::getMe().getChannelLabel(), "ln");
    channelSdk->on("get_channel_label", nlohmann::json());
    EXPECT_EQ(jwSdk::getMe().getChannelLabel(), "null");
    channelSdk->fail("get_channel_label");
    EXPECT_EQ(jwSdk::getMe().getChannelLabel(), "pc");

    // The channel asked the player itself: release and quit.
    jwSdk::getMe().exit();
    report("exit_by_channel", "");
    EXPECT_EQ(channelSdk->callCount("release"), 1u);
    EXPECT_TRUE(rt().quitRequested());
}

TEST_F(ChannelSdk, GameExitAsksThePlayer) {
    jwSdk::getMe().exit();
    report("exit_by_game", "");
    ASSERT_TRUE(alertdialogmanager::isOpen());
    EXPECT_EQ(alertdialogmanager::message()->text(), "是否退出游戏?");
    alertdialogmanager::secondButton()->onClick();
    EXPECT_FALSE(rt().quitRequested());
    EXPECT_EQ(channelSdk->callCount("release"), 0u);
}

TEST_F(ChannelSdk, WithoutTheExtensionEveryCallAnswersThroughItsCallback) {
    extensions->uninstall(GameProxy::kExtension);
    std::vector<std::string> got;
    GameProxy::Handlers h;
    h.onInit = [&](int c, const std::string& m) { got.push_back("init " + std::to_string(c) + " " + m); };
    h.onLogin = [&](int c, const std::string& m, const std::optional<QkUser>& u) {
        got.push_back("login " + std::to_string(c) + " " + m + (u ? " user" : ""));
    };
    h.onLogout = [&](int c, const std::string& m) { got.push_back("logout " + std::to_string(c) + " " + m); };
    h.onPay = [&](int c, const std::string& m) { got.push_back("pay " + std::to_string(c) + " " + m); };
    h.onGameExit = [&](const std::string& m) { got.push_back("exit " + m); };
    GameProxy& p = GameProxy::getInstance();
    p.init2(h);
    p.login();
    p.logout();
    p.pay(1, "元宝", 1, "", "");
    p.charge("元宝", 1, 1, "", "");
    p.exit();
    p.setExtRoleData({{"_id", "x"}});
    EXPECT_EQ(got, (std::vector<std::string>{"init 0 extContext is null", "login 0 extContent is null",
                                             "logout 0 extContext is null", "pay 0 extContext is null",
                                             "pay 0 extContext is null", "exit extContent is null"}));
    EXPECT_EQ(p.getMetaDataConfig("VV_ID"), std::nullopt);
    EXPECT_EQ(jwSdk::getMe().getChannelLabel(), "pc");
}

// The launcher initialised the SDK before the main module existed: the hand-
// over passes the result on and no second "init" goes out.
TEST_F(ChannelSdk, LauncherHandOverPassesAnEarlierInitResult) {
    jwSdk::isInited = false;
    jwsdkLoader& loader = jwsdkLoader::getMe();
    loader.init();
    rt().runFrames(1, 16);
    EXPECT_TRUE(jwsdkLoader::isInited);
    const size_t inits = channelSdk->callCount("init");
    Brov_Main::setJwsdkLoader(loader);
    EXPECT_TRUE(jwSdk::isInited);
    jwSdk::getMe().init();
    EXPECT_EQ(channelSdk->callCount("init"), inits);
    // Later callbacks go through the loader to the facade.
    report("login_success", kUser);
    EXPECT_TRUE(jwSdk::isSDKLogined);
}

TEST_F(ShellFixture, DesktopEditionHasNoChannelSdk) {
    startToLogin("desktop");
    jwSdk& sdk = jwSdk::getMe();
    EXPECT_EQ(sdk.getChannelLabel(), "pc");
    bool inited = false;
    sdk.addEventListener(jwSdk::SDK_INITED, [&](platform::Event&) { inited = true; });
    sdk.init();
    EXPECT_TRUE(inited); // at once, without an extension
    EXPECT_FALSE(jwSdk::isInited);
    sdk.login();
    sdk.pay(1, 1, "", "");
    EXPECT_FALSE(alertdialogmanager::isOpen());
    // Exit asks the player with the desktop's own alert.
    sdk.exit();
    EXPECT_TRUE(alertdialogmanager::isOpen());

    // The loader's desktop start answers 200 ms later with an empty message.
    jwsdkLoader& loader = jwsdkLoader::getMe();
    loader.init();
    rt().runFrames(1, 100);
    EXPECT_FALSE(jwsdkLoader::isInited);
    rt().runFrames(1, 120);
    EXPECT_TRUE(jwsdkLoader::isInited);
}

} // namespace
