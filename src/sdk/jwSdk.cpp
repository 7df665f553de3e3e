#include "sdk/jwSdk.h"

#include "core/StandInCalls.h"
#include "platform/Log.h"
#include "platform/NativeExtensions.h"
#include "platform/Runtime.h"
#include "sdk/deviceInfo.h"

namespace client {

namespace {

std::shared_ptr<jwSdk>& slot() {
    static std::shared_ptr<jwSdk> me;
    return me;
}

platform::NativeExtensions* extensions() {
    return platform::Runtime::installed() ? platform::Runtime::get().service<platform::NativeExtensions>() : nullptr;
}

} // namespace

bool jwSdk::isInited = false;

jwSdk& jwSdk::getMe() {
    if (!slot()) slot() = std::make_shared<jwSdk>();
    return *slot();
}

void jwSdk::reset() {
    if (slot() && slot()->statusListener_) {
        if (auto* ext = extensions()) ext->removeStatusListener(slot()->statusListener_);
    }
    slot().reset();
    isInited = false;
}

void jwSdk::init() {
    if (isInited) return;
    jwSdk& me = getMe();
    if (deviceInfo::isWindows()) {
        isInited = true;
        me.dispatchEventWith(SDK_INITED);
        return;
    }
    auto* ext = extensions();
    if (!ext || !ext->installed(kExtension)) {
        platform::logWarn("jwsdk", "no channel SDK is installed; its initialisation fails");
        me.dispatchEventWith(SDK_INIT_FAILED);
        return;
    }
    if (me.initStarted_) return;
    me.initStarted_ = true;
    me.statusListener_ = ext->addStatusListener([](const platform::ExtensionStatus& s) {
        if (s.extension != kExtension || isInited || !slot()) return;
        jwSdk& sdk = *slot();
        if (s.code == "initSuccess") {
            isInited = true;
            sdk.dispatchEventWith(SDK_INITED);
        } else if (s.code == "initFail") {
            sdk.initStarted_ = false;
            platform::logWarn("jwsdk", "the channel SDK did not initialise: " + s.level);
            sdk.dispatchEventWith(SDK_INIT_FAILED);
        }
    });
    ext->call(kExtension, "init");
}

void jwSdk::exit() {
    StandInCalls::note("jwSdk.exit");
    if (auto* ext = extensions(); ext && !deviceInfo::isWindows()) ext->call(kExtension, "exit");
}

void jwSdk::logout() {
    if (deviceInfo::isWindows()) return;
    if (auto* ext = extensions()) ext->call(kExtension, "logout");
    user_.reset();
}

void jwSdk::setExtRoleData() {
    StandInCalls::note("jwSdk.setExtRoleData");
    if (deviceInfo::isWindows() || !user_) return;
    if (auto* ext = extensions()) ext->call(kExtension, "setExtRoleData", jwObj);
}

} // namespace client
