#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/display/EventDispatcher.h"

namespace client {

namespace platform {
class NativeExtensions;
}

// The bridge to the voice extension: its calls by name, and its
// notifications (a JSON text {"callbackType", "code", "data"}) as
// CallbackEvents dispatched on the instance. Without the extension every
// call is skipped.
class YaYaVoiceSDK : public platform::EventDispatcher {
public:
    static constexpr const char* kExtension = "com.ostrel.yayavoice";

    static YaYaVoiceSDK& getInstance();
    YaYaVoiceSDK();
    ~YaYaVoiceSDK() override;

    void newIntent();
    void init(const std::string& appid, bool isTest, const std::string& tt, const std::string& seq);
    void login(const std::string& roomid, const std::string& uid, const std::string& nickName);
    void loginBinding(const std::string& roomid, const std::string& uid, const std::string& nickName);
    void logout();
    void setMicMode(int mode);
    void openMic();
    void closeMic();
    void cancelrecord();
    void record(int type);
    void stoprecord();
    void stopAudio();
    void playAudio(const std::string& nativeUrl, const std::string& url);
    // Stops listening and forgets the instance.
    static void dealloc();

    bool initialised() const { return initialised_; }
    // One notification of the extension.
    void onStatus(const std::string& code);

private:
    void invoke(const char* fn, nlohmann::json args = nlohmann::json::array());
    platform::NativeExtensions* registry_ = nullptr;
    int listener_ = 0;
    bool initialised_ = false;
};

} // namespace client
