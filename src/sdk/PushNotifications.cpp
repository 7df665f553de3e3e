/*
 * Carries a device token from the platform's notification extension to the push service. The
 * constructor hooks up the listeners and subscribes; a token then arrives as a status event and is
 * held until sendTokenToGame() posts it. A 200 answer empties the held token, and other answers
 * leave it for the next call. The callbacks share one Hooks record through weak pointers, so an
 * event that comes after the object is gone finds nothing to act on.
 */
#include "sdk/PushNotifications.h"

#include "core/Brov_Main.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "engine/Base64.h"
#include "engine/RequestController.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/NativeExtensions.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"

namespace client {

namespace {

constexpr const char* kTag = "push";

std::string& pushService() {
    static std::string s;
    return s;
}

// Looked up afresh on each call, since the runtime may come and go; null without a runtime.
platform::NativeExtensions* registry() {
    return platform::Runtime::installed() ? platform::Runtime::get().service<platform::NativeExtensions>() : nullptr;
}

} // namespace

// Ids needed to undo the registrations. Zero in activateListener or pending means there is nothing
// to remove or cancel. The owner pointer stays valid because the owner holds the lasting reference
// to this record.
struct PushNotifications::Hooks {
    PushNotifications* owner = nullptr;
    platform::NativeExtensions* registry = nullptr;
    int statusListener = 0;
    platform::EventDispatcher::ListenerId activateListener = 0;
    platform::HttpClient::Id pending = 0;
};

void PushNotifications::configure(const platform::Settings& settings) { pushService() = settings.getString("services.push"); }

// An empty setting gives an empty result, which sendTokenToGame() takes as "no service". A value
// with its own scheme keeps its port, and trailing slashes go so that the path is joined with a
// single one.
std::string PushNotifications::endpoint() {
    std::string base = pushService();
    if (base.empty()) return {};
    if (base.find("://") == std::string::npos) base = "https://" + base + ":" + std::to_string(kDefaultPort);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/addtoken.php";
}

PushNotifications::PushNotifications() : hooks_(std::make_shared<Hooks>()) {
    hooks_->owner = this;
    std::weak_ptr<Hooks> weak = hooks_;
    if (auto* r = registry()) {
        hooks_->registry = r;
        // The listener hears status events of other extensions too, hence the check of the name
        // before the code is looked at.
        hooks_->statusListener = r->addStatusListener([weak](const platform::ExtensionStatus& s) {
            auto h = weak.lock();
            if (!h || s.extension != kExtension) return;
            if (s.code == "token") h->owner->tokenHandler(s.level);
            else if (s.code == "notification") h->owner->notificationHandler(s.level);
            else if (s.code == "status") h->owner->statusHandler(s.level);
            else platform::logInfo(kTag, "an unknown notification \"" + s.code + "\"");
        });
    }
    if (platform::Runtime::installed()) {
        hooks_->activateListener = platform::Runtime::get().addEventListener(platform::EventType::Activate, [weak](platform::Event&) {
            if (auto h = weak.lock()) h->owner->activateHandler();
        });
    }
    // Comes after the listeners are in place, so that a token delivered during the call itself is
    // not missed.
    subscribe();
}

PushNotifications::~PushNotifications() {
    // The stored pointer is only compared until it proves to be the current registry; one that
    // belonged to an earlier runtime is never dereferenced.
    if (hooks_->registry && hooks_->registry == registry()) hooks_->registry->removeStatusListener(hooks_->statusListener);
    if (hooks_->activateListener && platform::Runtime::installed())
        platform::Runtime::get().removeEventListener(platform::EventType::Activate, hooks_->activateListener);
    if (hooks_->pending)
        if (auto* http = RequestController::httpClient()) http->cancel(hooks_->pending);
}

void PushNotifications::subscribe() {
    if (auto* r = registry()) r->call(kExtension, "subscribe", {nlohmann::json::array({"alert", "badge", "sound"})});
}

void PushNotifications::tokenHandler(const std::string& token) {
    // Replaces whatever is held, including the empty string left by an accepted token, so the next
    // sendTokenToGame() posts again.
    sToken = token;
    platform::logInfo(kTag, "a device token arrived");
}

void PushNotifications::notificationHandler(const std::string& data) { platform::logInfo(kTag, "notification: " + data); }

void PushNotifications::statusHandler(const std::string& status) { platform::logInfo(kTag, "status: " + status); }

void PushNotifications::activateHandler() {
    auto* r = registry();
    // Without a registry this is a null value, which fails the array test below just as an empty
    // style list does.
    auto styles = r ? r->call(kExtension, "supportedStyles") : nlohmann::json();
    if (styles.is_array() && !styles.empty()) subscribe();
    else platform::logInfo(kTag, "Remote Notifications not supported on this Platform !");
}

std::string PushNotifications::report(const std::string& account, const std::string& onlyId, const std::string& name,
                                      const std::string& token) {
    // An ordered_json keeps the order of insertion; the plain json type would sort the keys and
    // put "name" before "onlyid".
    nlohmann::ordered_json j;
    j["account"] = account;
    j["onlyid"] = onlyId;
    j["name"] = name;
    j["token"] = token;
    return j.dump();
}

void PushNotifications::sendTokenToGame() {
    if (!sToken || sToken->empty()) return;
    const std::string url = endpoint();
    auto* http = RequestController::httpClient();
    if (url.empty() || !http) {
        platform::logInfo(kTag, "no push service is set; the token waits");
        return;
    }
    // One loader for every post: a new post takes the place of one still
    // waiting for its answer.
    if (hooks_->pending) http->cancel(hooks_->pending);
    hooks_->pending = 0;
    // The role in the game: a role row's name is known only when it was tapped.
    const std::string role = Game::hasMainPlayer() ? Game::mainPlayer().m_szName : std::string();
    const std::string body = Base64::encode(report(Brov_Main::szAccount, Brov_Main::dwUserOnlyId2(), role, *sToken));
    platform::HttpRequest req;
    req.method = platform::HttpRequest::Method::Post;
    req.url = url;
    req.body = body;
    std::weak_ptr<Hooks> weak = hooks_;
    // The token may change while the post is under way. If A is posted, B arrives and A is then
    // answered with 200, the comparison below fails and B stays held for its own post.
    const std::string sent = *sToken;
    hooks_->pending = http->request(std::move(req), [weak, sent](const platform::HttpResponse& r) {
        auto h = weak.lock();
        if (!h) return;
        h->pending = 0;
        if (r.status == 200) {
            // Only the token that was posted is accepted; a newer one waits.
            if (h->owner->sToken && *h->owner->sToken == sent) h->owner->sToken = std::string();
            platform::logInfo(kTag, "the push service took the token");
        } else {
            // Nothing is sent again from here; the token stays held. The log prefers the
            // transport's error text and otherwise shows the status, such as "HTTP 500".
            platform::logInfo(kTag, "the push service did not take the token: " +
                                        (r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error));
        }
    });
}

} // namespace client
