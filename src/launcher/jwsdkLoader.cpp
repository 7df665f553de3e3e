/*
 * Starts the channel SDK and relays its callbacks to the main module's facade, which may be set
 * before or after the SDK answers. init() leads to onInit, by a timer or through GameProxy; the
 * result is stored so that setJwsdk can replay it. The other callbacks are not stored: forward
 * drops them while no facade is set.
 */
#include "launcher/jwsdkLoader.h"

#include "com/ostrel/deviceInfo.h"
#include "com/qk/GameProxy.h"
#include "com/qk/QkConst.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "sdk/jwSdk.h"

namespace client {

namespace {

std::shared_ptr<jwsdkLoader>& slot() {
    static std::shared_ptr<jwsdkLoader> me;
    return me;
}

} // namespace

jwsdkLoader& jwsdkLoader::getMe() {
    if (!slot()) slot() = std::make_shared<jwsdkLoader>();
    return *slot();
}

void jwsdkLoader::reset() {
    // The timer is cancelled only while a runtime exists, since reset() may also run without one.
    // isInited is static and outlives the instance, so it is cleared by hand.
    if (slot() && slot()->timer_ && platform::Runtime::installed()) platform::Runtime::get().timers().cancel(slot()->timer_);
    slot().reset();
    isInited = false;
}

void jwsdkLoader::init() {
    if (deviceInfo::isWindows()) {
        // Without a runtime there is no timer to wait on, so success is reported before init()
        // returns.
        if (!platform::Runtime::installed()) return onInit(QkConst::CODE_SUCCESS, "");
        std::weak_ptr<jwsdkLoader> self = std::static_pointer_cast<jwsdkLoader>(shared_from_this());
        timer_ = platform::Runtime::get().timers().after(kDesktopInitDelayMs, [self] {
            if (auto me = self.lock()) {
                me->timer_ = 0;
                me->onInit(QkConst::CODE_SUCCESS, "");
            }
        });
        return;
    }
    std::weak_ptr<jwsdkLoader> self = std::static_pointer_cast<jwsdkLoader>(shared_from_this());
    // Wraps a member function so that each call first locks the weak pointer. GameProxy may keep
    // the handlers after reset(); they then do nothing and do not keep the loader alive.
    auto with = [self](auto fn) {
        return [self, fn](auto&&... a) {
            if (auto me = self.lock()) ((*me).*fn)(a...);
        };
    };
    GameProxy::Handlers h;
    h.onInit = with(&jwsdkLoader::onInit);
    h.onLogin = with(&jwsdkLoader::onLogin);
    h.onLogout = with(&jwsdkLoader::onLogout);
    h.onPay = with(&jwsdkLoader::onPay);
    h.onChannelExit = with(&jwsdkLoader::onChannelExit);
    h.onGameExit = with(&jwsdkLoader::onGameExit);
    GameProxy::getInstance().init2(std::move(h));
}

void jwsdkLoader::setJwsdk(jwSdk* facade) {
    jwsdk_ = facade;
    if (jwsdk_ && result_) {
        // A copy, so the values hold even if the facade's handler leads to another onInit.
        const auto [code, msg] = *result_;
        forward("onInit", [&] { jwsdk_->onInit(code, msg); });
    }
}

// A failure inside the facade is only logged: the launcher goes on.
template <class F> void jwsdkLoader::forward(const char* what, F&& f) {
    if (!jwsdk_) return;
    try {
        f();
    } catch (const std::exception& e) {
        platform::logWarn("jwsdkLoader", std::string(what) + " failed in the main module: " + e.what());
    }
}

void jwsdkLoader::onInit(int code, const std::string& msg) {
    isInited = code == QkConst::CODE_SUCCESS;
    // Stored before the event goes out, so a listener of SDK_INITED already finds hasResult()
    // true. A failure code is kept as well, but sends no event.
    result_ = std::make_pair(code, msg);
    if (isInited) dispatchEventWith(SDK_INITED);
    forward("onInit", [&] { jwsdk_->onInit(code, msg); });
}

void jwsdkLoader::onLogin(int code, const std::string& msg, const std::optional<QkUser>& user) {
    forward("onLogin", [&] { jwsdk_->onLogin(code, msg, user); });
}
void jwsdkLoader::onLogout(int code, const std::string& msg) {
    forward("onLogout", [&] { jwsdk_->onLogout(code, msg); });
}
void jwsdkLoader::onPay(int code, const std::string& msg) {
    forward("onPay", [&] { jwsdk_->onPay(code, msg); });
}
void jwsdkLoader::onChannelExit(const std::string& msg) {
    forward("onChannelExit", [&] { jwsdk_->onChannelExit(msg); });
}
void jwsdkLoader::onGameExit(const std::string& msg) {
    forward("onGameExit", [&] { jwsdk_->onGameExit(msg); });
}

} // namespace client
