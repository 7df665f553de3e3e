#pragma once
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/display/EventDispatcher.h"

namespace client {

// The facade of the channel SDK (the native extension named "jwsdk"). Its
// events are dispatched on jwSdk::getMe(). The desktop edition has no channel
// SDK: init() reports success at once there. On a device, an installed
// extension answers init with a status report ("initSuccess" or anything
// else for a failure); without the extension the initialisation fails at once.
class jwSdk : public platform::EventDispatcher {
public:
    static constexpr const char* kExtension = "jwsdk";
    static constexpr const char* SDK_INITED = "SDK_INITED";
    // Not in the channel SDK's own vocabulary: raised so that start-up can go
    // on without a channel SDK instead of waiting for good.
    static constexpr const char* SDK_INIT_FAILED = "SDK_INIT_FAILED";

    static bool isInited;
    static jwSdk& getMe();
    static void init();
    static void reset();

    // The user of the current channel login, none when logged out.
    std::optional<nlohmann::json> getUser() const { return user_; }
    void setUser(std::optional<nlohmann::json> user) { user_ = std::move(user); }
    void exit();
    void logout();
    void setExtRoleData();

    nlohmann::json jwObj = nlohmann::json::object();

private:
    std::optional<nlohmann::json> user_;
    int statusListener_ = 0;
    bool initStarted_ = false;
};

} // namespace client
