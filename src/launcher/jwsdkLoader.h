#pragma once
#include <memory>
#include <optional>
#include <string>

#include "com/qk/QkUser.h"
#include "platform/display/EventDispatcher.h"

namespace client {

class jwSdk;

// The launcher's starter of the channel SDK: it initialises the SDK before
// the main module exists, keeps the result, and once the main module's
// facade is handed over (setJwsdk) passes that result and every later
// callback on to it. On the desktop the SDK "initialises" 200 ms later with
// an empty message.
class jwsdkLoader : public platform::EventDispatcher {
public:
    static constexpr const char* SDK_INITED = "sdkinited";
    static constexpr int kDesktopInitDelayMs = 200;

    static jwsdkLoader& getMe();
    static void reset();
    static inline bool isInited = false;

    void init();
    jwSdk* jwsdk() const { return jwsdk_; }
    // Hands the facade over; a result that already arrived goes to it at once.
    void setJwsdk(jwSdk* facade);

    void onInit(int code, const std::string& msg);
    void onLogin(int code, const std::string& msg, const std::optional<QkUser>& user);
    void onLogout(int code, const std::string& msg);
    void onPay(int code, const std::string& msg);
    void onChannelExit(const std::string& msg);
    void onGameExit(const std::string& msg);

    bool hasResult() const { return result_.has_value(); }

private:
    template <class F> void forward(const char* what, F&& f);
    jwSdk* jwsdk_ = nullptr;
    std::optional<std::pair<int, std::string>> result_;
    uint64_t timer_ = 0;
};

} // namespace client
