#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "com/qk/QkCallback.h"
#include "com/qk/QkUser.h"

namespace client {

namespace platform {
class NativeExtensions;
struct ExtensionStatus;
} // namespace platform

// The bridge to the channel-SDK extension: issues its calls by their names
// and turns its status notifications into the six callbacks. Without the
// extension every call answers through its callback as a failure (or with
// nothing), and the game goes on.
class GameProxy {
public:
    static constexpr const char* kExtension = "com.ostrel.channelsdk";

    using InitFn = std::function<void(int, const std::string&)>;
    using LoginFn = std::function<void(int, const std::string&, const std::optional<QkUser>&)>;
    using CodeFn = std::function<void(int, const std::string&)>;
    using MsgFn = std::function<void(const std::string&)>;

    struct Handlers {
        InitFn onInit;
        LoginFn onLogin;
        CodeFn onLogout;
        CodeFn onPay;
        MsgFn onChannelExit;
        MsgFn onGameExit;
    };

    // The one proxy; listens to the extension's notifications from the first call.
    static GameProxy& getInstance();
    static void reset();

    void init2(Handlers handlers);
    void init(std::shared_ptr<QkCallback> callback);
    void login();
    void logout();
    void pay(int total, const std::string& unitName, int count, const std::string& callBackInfo,
             const std::string& callBackUrl);
    void charge(const std::string& itemName, int unitPrice, int defaultCount, const std::string& callBackInfo,
                const std::string& callBackUrl);
    void exit();
    void setExtRoleData(const nlohmann::json& obj);
    // The extension's answer as text ("null" for no value); none without the extension.
    std::optional<std::string> getMetaDataConfig(const std::string& key);
    std::optional<std::string> getChannelLabel();
    void release();

    bool available() const;
    // One status notification (also what the registry's listener calls).
    void onStatus(const std::string& code, const std::string& level);

    ~GameProxy();

private:
    GameProxy();
    // The answer, or none when the extension is missing or the call failed.
    std::optional<nlohmann::json> invoke(const std::string& method, nlohmann::json args = nlohmann::json::array());
    void listen();

    void callInit(int code, const std::string& msg);
    void callLogin(int code, const std::string& msg, const std::optional<QkUser>& user);
    void callLogout(int code, const std::string& msg);
    void callPay(int code, const std::string& msg);
    void callChannelExit(const std::string& msg);
    void callGameExit(const std::string& msg);

    Handlers handlers_;
    std::shared_ptr<QkCallback> callback_;
    platform::NativeExtensions* registry_ = nullptr;
    int listener_ = 0;
};

// The answer of a native call as text: strings as they are, no value as
// "null", anything else as its JSON text.
std::string nativeText(const nlohmann::json& v);

} // namespace client
