#pragma once
#include <memory>
#include <string>

#include "core/LoginHost.h"

namespace client {

namespace platform {
class Runtime;
class Settings;
} // namespace platform

// The login road's host in the running client: each call goes to the entry
// class (progress states, the way back to server selection, the wait notice,
// the device JSON), the login screens, the alert box, the HUD's reconnect
// flags and ping display, the device and channel-SDK bridges and the map view.
//
// install() puts the road on the connection at start-up (MsgProc_Login and
// MsgProc_KeepAlive) with this host; uninstall() takes it off again. Besides
// the road it takes the connection's failed attempts on the login screen:
// the enter button comes back and the alert "服务器连接失败请重试" shows
// (silent during a reconnection, whose timer tries again).
class ShellLoginHost : public LoginHost {
public:
    static constexpr const char* CONNECT_FAILED_TEXT = "服务器连接失败请重试";
    static constexpr const char* CONNECT_FAILED_BUTTON = "确 定";
    static constexpr const char* GOLD_EVENT = "REF#_GOLDEVENT";

    int gameProgress() const override;
    void SetGameProgress(int progress) override;
    void toSelectServer() override;
    void stageNotice(const std::string& text, bool show) override;
    void alert(const std::string& text, const std::string& button = {}, std::function<void()> onOk = {}) override;
    void connectFailed(const std::string& why) override { onConnectFailed(why); }

    std::string deviceId() override;
    std::string deviceJson() override;
    std::string appId() override;
    std::string appVersion() override;
    bool isWindows() const override;

    void enableEnterButton() override;
    void loginSuccess(bool withRoles) override;
    void reSendLogin() override;
    void showServerSelection() override;
    void clearUser() override;
    void pushUser(const stSelectPlayerInfo& role, int index) override;
    void setSelect(int index) override;
    void EnterGame() override;
    void startLoading() override;
    void stopLoading() override;

    bool whNoReconnect() const override;
    void setWhNoReconnect(bool v) override;
    void clearLuaReady() override;
    void showPing(int ms) override;

    void reportFirstLogin(const std::string& account, bool toChannelSdk) override;
    void reportRoleCreated(const std::string& roleName) override;
    void sdkLogout() override;

    void setPremiumCurrency(uint32_t amount) override;
    void setBoundPremiumCurrency(uint32_t amount) override;
    void clearMainPlayerBuffs() override;
    void enterMap(const InitGameStageDecoder& msg) override;
    void stageReadyConfirmed() override;

    // The road on the connection, with the entry class's runtime and settings.
    static void install(platform::Runtime& runtime, const platform::Settings& settings);
    static void uninstall();
    static bool installed();

    // A failed connection attempt (the connection's i/o error).
    static void onConnectFailed(const std::string& error);
};

} // namespace client
