#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "com/qk/QkUser.h"
#include "platform/display/EventDispatcher.h"

namespace client {

namespace platform {
class Settings;
}

// The channel SDK as the rest of the client sees it: initialisation, login,
// logout, payment, exit, the channel label, the device-id report after each
// login and the channel role data reports. It reaches the extension through
// GameProxy; the desktop edition has no channel SDK and answers locally.
// Events are dispatched on getMe().
class jwSdk : public platform::EventDispatcher {
public:
    static constexpr const char* SDK_INITED = "sdkinited";
    // Raised when the initialisation failed, so that start-up can tell the
    // player and offer another try instead of waiting without a word.
    static constexpr const char* SDK_INIT_FAILED = "sdkinitfailed";
    static constexpr const char* PAY_CANCELLED = "pay failure by cancel";

    // The build's channel settings (read once at start-up):
    //   sdk.suffixLabel       an Android label that may carry a numeric suffix;
    //                         "<label><digits>" reads as "<label>"
    //   sdk.aliasFrom, sdk.aliasTo   a label read as a shorter alias
    //   sdk.testLabel         the label under which no channel report is sent ("test")
    //   services.login        the login web service (base address) of "/idfa.php"
    //   sdk.activeSkipMarker  application ids containing it report no "createRole"
    static void configure(const platform::Settings& settings);

    static bool isInited;
    static bool isSDKLogined;
    static jwSdk& getMe();
    static void reset();

    void init();
    void login();
    void logout();
    void pay(int total, int count, const std::string& callBackInfo, const std::string& callBackUrl);
    void charge(int unitPrice, int defaultCount, const std::string& callBackInfo, const std::string& callBackUrl);
    void exit();
    // Asked afresh on every call; "pc" without a channel SDK.
    std::string getChannelLabel();
    const std::optional<QkUser>& getUser() const { return user_; }
    // The channel label, "_" and the channel user id.
    std::string getAccountId();

    // The callbacks GameProxy (or the launcher's starter) calls.
    void onInit(int code, const std::string& msg);
    void onLogin(int code, const std::string& msg, const std::optional<QkUser>& user);
    void onLogout(int code, const std::string& msg);
    void onPay(int code, const std::string& msg);
    void onChannelExit(const std::string& msg);
    void onGameExit(const std::string& msg);

    // Channel role data: the object, the stay flag (false empties the
    // object), the report, the enter check and the pay role check.
    nlohmann::json jwObj = nlohmann::json::object();
    bool boEnterServer() const { return boEnterServer_; }
    void setBoEnterServer(bool v);
    void setExtRoleData();
    void checkExtendData();
    void checkRoleData();
    bool setRoleDataSuc = false;

    // The parameter text of the device-id report, every value percent-encoded.
    static std::string idfaQuery(const std::string& adId, const std::string& deviceId, const std::string& account);

private:
    std::optional<QkUser> user_;
    bool boEnterServer_ = false;
    bool locationStarted_ = false;
    uint64_t enterTimer_ = 0;
    void sendDeviceReport();
};

} // namespace client
