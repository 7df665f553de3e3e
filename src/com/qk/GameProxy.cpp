/*
 * Sends the game's login, payment and exit requests to a native extension by method name and turns
 * the statuses it sends back into callbacks. Requests go through invoke(), while their outcome
 * normally arrives later through onStatus(). A single instance lives in slot(), and getInstance()
 * creates it and attaches its listener to the current registry. Callers should therefore fetch it
 * through getInstance() rather than keep a reference across reset().
 */
#include "com/qk/GameProxy.h"

#include "com/qk/QkConst.h"
#include "platform/Log.h"
#include "platform/NativeExtensions.h"
#include "platform/Runtime.h"

namespace client {

namespace {

constexpr const char* kTag = "channelsdk";

std::unique_ptr<GameProxy>& slot() {
    static std::unique_ptr<GameProxy> me;
    return me;
}

// Looked up afresh on each use, because the runtime may not be installed yet or may have been
// replaced; null means there is no registry now.
platform::NativeExtensions* registry() {
    return platform::Runtime::installed() ? platform::Runtime::get().service<platform::NativeExtensions>() : nullptr;
}

// A missing or null member gives an empty string, and a value that is not a string gives its JSON
// text, so a numeric id 42 reads as "42".
std::string field(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

} // namespace

std::string nativeText(const nlohmann::json& v) {
    if (v.is_null()) return "null";
    if (v.is_string()) return v.get<std::string>();
    return v.dump();
}

GameProxy::GameProxy() = default;

GameProxy::~GameProxy() {
    // registry_ is only compared, not followed, unless it is still the current registry; an older
    // one may already be destroyed.
    if (listener_ && registry_ && registry_ == registry()) registry_->removeStatusListener(listener_);
}

GameProxy& GameProxy::getInstance() {
    if (!slot()) slot().reset(new GameProxy());
    slot()->listen();
    return *slot();
}

void GameProxy::reset() { slot().reset(); }

void GameProxy::listen() {
    platform::NativeExtensions* now = registry();
    // Repeated calls with the same registry change nothing, so there is one listener however often
    // getInstance() runs. An id of 0 means not listening, and the next call tries again.
    if (now == registry_ && listener_) return;
    registry_ = now;
    // The old id belongs to the previous registry, so it is dropped without being removed there.
    listener_ = 0;
    if (!now) return;
    // The lambda captures no pointer and goes through slot(), so a status that arrives after
    // reset() is ignored instead of reaching a destroyed proxy.
    listener_ = now->addStatusListener([](const platform::ExtensionStatus& s) {
        if (s.extension != kExtension || !slot()) return;
        slot()->onStatus(s.code, s.level);
    });
}

bool GameProxy::available() const {
    platform::NativeExtensions* r = registry();
    return r && r->installed(kExtension);
}

// Exceptions from the native call end here and become an empty optional. That differs from a call
// that worked and answered null, which gives an optional holding a null value.
std::optional<nlohmann::json> GameProxy::invoke(const std::string& method, nlohmann::json args) {
    platform::NativeExtensions* r = registry();
    if (!r) return std::nullopt;
    auto ext = r->find(kExtension);
    if (!ext) return std::nullopt;
    try {
        return ext->call(method, args);
    } catch (const std::exception& e) {
        platform::logWarn(kTag, "the call \"" + method + "\" failed: " + e.what());
    } catch (...) {
        platform::logWarn(kTag, "the call \"" + method + "\" failed");
    }
    return std::nullopt;
}

void GameProxy::init2(Handlers handlers) {
    // Stored before the availability check, so that the failure below already reaches the new
    // handlers.
    handlers_ = std::move(handlers);
    if (!available()) return callInit(QkConst::CODE_FAILURE, "extContext is null");
    invoke(QkConst::REQ_INIT);
}

void GameProxy::init(std::shared_ptr<QkCallback> callback) {
    // Handlers set earlier by init2() stay in place and still come before this callback.
    callback_ = std::move(callback);
    if (!available()) return callInit(QkConst::CODE_FAILURE, "extContext is null");
    invoke(QkConst::REQ_INIT);
}

void GameProxy::login() {
    if (!available()) return callLogin(QkConst::CODE_FAILURE, "extContent is null", std::nullopt);
    invoke(QkConst::REQ_LOGIN);
}

void GameProxy::logout() {
    if (!available()) return callLogout(QkConst::CODE_FAILURE, "extContext is null");
    invoke(QkConst::REQ_LOGOUT);
}

void GameProxy::pay(int total, const std::string& unitName, int count, const std::string& callBackInfo,
                    const std::string& callBackUrl) {
    if (!available()) return callPay(QkConst::CODE_FAILURE, "extContext is null");
    // The arguments travel as a positional JSON array, so their order is part of the contract.
    // charge() starts with the item name instead, yet both report through callPay().
    invoke(QkConst::REQ_PAY, {total, unitName, count, callBackInfo, callBackUrl});
}

void GameProxy::charge(const std::string& itemName, int unitPrice, int defaultCount, const std::string& callBackInfo,
                       const std::string& callBackUrl) {
    if (!available()) return callPay(QkConst::CODE_FAILURE, "extContext is null");
    invoke(QkConst::REQ_CHARGE, {itemName, unitPrice, defaultCount, callBackInfo, callBackUrl});
}

void GameProxy::exit() {
    if (!available()) return callGameExit("extContent is null");
    // Only a missing result counts as failure here; a null answer does not. The exit callback then
    // runs at once with an empty message, so the game is not left waiting for a status.
    if (!invoke(QkConst::REQ_EXIT)) callGameExit("");
}

void GameProxy::setExtRoleData(const nlohmann::json& obj) {
    if (!available()) return;
    // The role data is sent as one string argument holding JSON text, not as a nested object.
    invoke(QkConst::REQ_SET_ROLE_DATA, {obj.dump()});
}

std::optional<std::string> GameProxy::getMetaDataConfig(const std::string& key) {
    if (!available()) return std::nullopt;
    auto v = invoke(QkConst::REQ_GET_METADATA_CONFIG, {key});
    if (!v) return std::nullopt;
    return nativeText(*v);
}

std::optional<std::string> GameProxy::getChannelLabel() {
    if (!available()) return std::nullopt;
    auto v = invoke(QkConst::REQ_GET_CHANNEL_LABEL);
    if (!v) return std::nullopt;
    return nativeText(*v);
}

void GameProxy::release() {
    if (!available()) return;
    invoke(QkConst::REQ_RELEASE);
}

void GameProxy::onStatus(const std::string& code, const std::string& level) {
    if (code == QkConst::RESP_INIT_SUCCESS) return callInit(QkConst::CODE_SUCCESS, level);
    if (code == QkConst::RESP_INIT_FAILURE) return callInit(QkConst::CODE_FAILURE, level);
    if (code == QkConst::RESP_LOGIN_SUCCESS) {
        // With exceptions turned off, unreadable text gives a discarded value, which fails the
        // is_object() test just as an array or number does.
        auto o = nlohmann::json::parse(level, nullptr, false);
        if (!o.is_object()) {
            platform::logWarn(kTag, "a login success without a readable user; ignored");
            return;
        }
        QkUser user;
        user.UserId = field(o, "userID");
        user.UserName = field(o, "username");
        user.ChannelUserId = field(o, "channelUserID");
        user.Token = field(o, "token");
        user.ChannelId = field(o, "channelID");
        user.ProductCode = field(o, "productCode");
        // Without a channel user id the account would be the channel label
        // and "_" alone, one account shared by every such user: the login is
        // refused as a failed one, so the login button comes back.
        if (user.ChannelUserId.empty()) {
            platform::logWarn(kTag, "a login success without a channel user id; taken as a failed login");
            return callLogin(QkConst::CODE_FAILURE, "a login success without a channel user id", std::nullopt);
        }
        return callLogin(QkConst::CODE_SUCCESS, "login success", user);
    }
    if (code == QkConst::RESP_LOGIN_FAILURE) return callLogin(QkConst::CODE_FAILURE, level, std::nullopt);
    if (code == QkConst::RESP_LOGOUT) return callLogout(QkConst::CODE_SUCCESS, "logout success");
    if (code == QkConst::RESP_PAY_SUCCESS) return callPay(QkConst::CODE_SUCCESS, level);
    if (code == QkConst::RESP_PAY_FAILURE) return callPay(QkConst::CODE_FAILURE, level);
    if (code == QkConst::RESP_EXIT_CHANNEL) return callChannelExit("exit by channel");
    if (code == QkConst::RESP_EXIT_GAME) return callGameExit("exit by game");
    platform::logInfo(kTag, "an unknown status \"" + code + "\"; ignored");
}

// The choice between handler and callback is made separately for each event, here and in the five
// methods below. If init2() set only onPay, payments go to that handler while logins still go to
// callback_. With neither set, the event is dropped.
void GameProxy::callInit(int code, const std::string& msg) {
    if (handlers_.onInit) handlers_.onInit(code, msg);
    else if (callback_) callback_->onInit(code, msg);
}

void GameProxy::callLogin(int code, const std::string& msg, const std::optional<QkUser>& user) {
    if (handlers_.onLogin) handlers_.onLogin(code, msg, user);
    else if (callback_) callback_->onLogin(code, msg, user);
}

void GameProxy::callLogout(int code, const std::string& msg) {
    if (handlers_.onLogout) handlers_.onLogout(code, msg);
    else if (callback_) callback_->onLogout(code, msg);
}

void GameProxy::callPay(int code, const std::string& msg) {
    if (handlers_.onPay) handlers_.onPay(code, msg);
    else if (callback_) callback_->onPay(code, msg);
}

void GameProxy::callChannelExit(const std::string& msg) {
    if (handlers_.onChannelExit) handlers_.onChannelExit(msg);
    else if (callback_) callback_->onChannelExit(msg);
}

void GameProxy::callGameExit(const std::string& msg) {
    if (handlers_.onGameExit) handlers_.onGameExit(msg);
    else if (callback_) callback_->onGameExit(msg);
}

} // namespace client
