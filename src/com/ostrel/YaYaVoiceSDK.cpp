/*
 * Forwards voice calls to the native extension and turns its JSON notifications into events on a
 * shared, lazily created instance. Outgoing calls look up the registry afresh in invoke(), but
 * listening starts in the constructor, so a runtime must be installed before the first
 * getInstance() for notifications to arrive. After dealloc(), the next getInstance() builds and
 * subscribes a new instance.
 */
#include "com/ostrel/YaYaVoiceSDK.h"

#include "com/ostrel/CallbackEvent.h"
#include "platform/Log.h"
#include "platform/NativeExtensions.h"
#include "platform/Runtime.h"

namespace client {

namespace {

constexpr const char* kTag = "voice";

std::shared_ptr<YaYaVoiceSDK>& slot() {
    static std::shared_ptr<YaYaVoiceSDK> me;
    return me;
}

platform::NativeExtensions* registry() {
    return platform::Runtime::installed() ? platform::Runtime::get().service<platform::NativeExtensions>() : nullptr;
}

} // namespace

YaYaVoiceSDK& YaYaVoiceSDK::getInstance() {
    if (!slot()) slot() = std::make_shared<YaYaVoiceSDK>();
    return *slot();
}

YaYaVoiceSDK::YaYaVoiceSDK() {
    registry_ = registry();
    if (!registry_) return;
    // The lambda holds a plain this, so the destructor must unsubscribe it before the object goes
    // away. The registry serves other extensions too, hence the filter by name.
    listener_ = registry_->addStatusListener([this](const platform::ExtensionStatus& s) {
        if (s.extension == kExtension) onStatus(s.code);
    });
}

YaYaVoiceSDK::~YaYaVoiceSDK() {
    // registry_ may belong to a runtime that is gone, so it is compared with the current registry
    // before it is used.
    if (listener_ && registry_ && registry_ == registry()) registry_->removeStatusListener(listener_);
}

// References obtained from getInstance() must not be used after this.
void YaYaVoiceSDK::dealloc() { slot().reset(); }

void YaYaVoiceSDK::invoke(const char* fn, nlohmann::json args) {
    auto* r = registry();
    if (!r || !r->installed(kExtension)) return;
    r->call(kExtension, fn, std::move(args));
}

void YaYaVoiceSDK::newIntent() { invoke("quenmooryayanewIntent"); }

void YaYaVoiceSDK::init(const std::string& appid, bool isTest, const std::string& tt, const std::string& seq) {
    invoke("quenmooryayainit", {appid, isTest, tt, seq});
}

void YaYaVoiceSDK::login(const std::string& roomid, const std::string& uid, const std::string& nickName) {
    invoke("quenmooryayalogin", {roomid.empty() ? std::string("null") : roomid, uid, nickName});
}

void YaYaVoiceSDK::loginBinding(const std::string& roomid, const std::string& uid, const std::string& nickName) {
    invoke("quenmooryayaloginBinding", {roomid.empty() ? std::string("null") : roomid, uid, nickName});
}

void YaYaVoiceSDK::logout() { invoke("quenmooryayalogout"); }
// A single braced value still becomes an array: mode 2 is sent as [2].
void YaYaVoiceSDK::setMicMode(int mode) { invoke("quenmooryayasetMicMode", {mode}); }
void YaYaVoiceSDK::openMic() { invoke("quenmooryayaopenMic"); }
void YaYaVoiceSDK::closeMic() { invoke("quenmooryayacloseMic"); }
void YaYaVoiceSDK::cancelrecord() { invoke("quenmooryayacancelrecord"); }
void YaYaVoiceSDK::record(int type) { invoke("quenmooryayarecord", {type}); }
void YaYaVoiceSDK::stoprecord() { invoke("quenmooryayastoprecord"); }
void YaYaVoiceSDK::stopAudio() { invoke("quenmooryayastopAudio"); }
void YaYaVoiceSDK::playAudio(const std::string& nativeUrl, const std::string& url) {
    invoke("quenmooryayaplayAudio", {nativeUrl, url});
}

void YaYaVoiceSDK::onStatus(const std::string& code) {
    // With exceptions off, bad JSON gives a discarded value, which fails the is_object() test
    // below.
    auto j = nlohmann::json::parse(code, nullptr, false);
    if (!j.is_object() || !j.contains("callbackType") || !j["callbackType"].is_string()) {
        platform::logWarn(kTag, "a voice notification that is not a callback; ignored");
        return;
    }
    const std::string type = j["callbackType"].get<std::string>();
    // A missing or fractional code stays -1, and the event is still dispatched.
    int c = -1;
    if (auto it = j.find("code"); it != j.end() && it->is_number_integer()) c = int(it->get<int64_t>());
    else platform::logWarn(kTag, "a voice callback \"" + type + "\" without a whole-number code");
    std::string data;
    // Text is passed as it is and other values as JSON text, so 5 becomes "5"; null or no data
    // gives an empty string.
    if (auto it = j.find("data"); it != j.end() && !it->is_null()) data = it->is_string() ? it->get<std::string>() : it->dump();
    // Set before dispatchEvent(), so a handler of this event already sees initialised() as true.
    if (type == "SDKINITED") initialised_ = true;
    CallbackEvent e(type, c, data);
    dispatchEvent(e);
}

} // namespace client
