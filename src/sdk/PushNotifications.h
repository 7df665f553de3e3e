#pragma once
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace client {

namespace platform {
class Settings;
}

// Remote push notifications: subscribes to the platform's notification
// service (reached like an extension, "com.ostrel.remoteNotifications"),
// keeps the device token it delivers and posts it with the account and the
// role to the push service, until the service has accepted it once. Made at
// the first channel login and kept in Brov_Main::m_pushNotifi.
class PushNotifications {
public:
    static constexpr const char* kExtension = "com.ostrel.remoteNotifications";
    static constexpr int kDefaultPort = 2195;

    // "services.push": the push service's address; a bare host takes HTTPS on
    // port 2195.
    static void configure(const platform::Settings& settings);
    static std::string endpoint();

    PushNotifications();
    ~PushNotifications();
    PushNotifications(const PushNotifications&) = delete;
    PushNotifications& operator=(const PushNotifications&) = delete;

    // Held token; none before the platform delivered one, empty once accepted.
    std::optional<std::string> sToken;

    void tokenHandler(const std::string& token);
    void notificationHandler(const std::string& data);
    void statusHandler(const std::string& status);
    void activateHandler();
    // Posts the token report when a token is held.
    void sendTokenToGame();

    // The report's JSON text (account, onlyid, name, token, in this order);
    // the body sent is its Base64.
    static std::string report(const std::string& account, const std::string& onlyId, const std::string& name,
                              const std::string& token);

private:
    void subscribe();
    struct Hooks;
    std::shared_ptr<Hooks> hooks_;
};

} // namespace client
