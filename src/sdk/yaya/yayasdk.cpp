/*
 * Forwards the game's voice requests to YaYaVoiceSDK and turns its events into state flags and
 * chat messages. Control runs in stages: configure stores the application id, init subscribes
 * onCallback and starts the service, and login and the audio calls do nothing until onCallback has
 * seen the matching success code. Requests return before their result is known; a recording's
 * outcome and the end of a playback arrive later as events. All state is static and shared by
 * every caller.
 */
#include "sdk/yaya/yayasdk.h"

#include <nlohmann/json.hpp>

#include "com/ostrel/CallbackEvent.h"
#include "com/ostrel/YaYaVoiceSDK.h"
#include "com/ostrel/deviceInfo.h"
#include "core/gamemap.h"
#include "engine/AssetManager.h"
#include "engine/Base64.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "ui/chatsystem/chatDialog.h"

namespace client {

namespace {

constexpr const char* kTag = "voice";

// Empty until configure has run, so configure must come before init.
std::string& voiceAppId() {
    static std::string s;
    return s;
}

void pauseMusic() {
    if (auto* am = AssetManager::current()) am->changeOutSound();
}

void resumeMusic() {
    if (gamemap::ins) gamemap::ins->playBgSound();
}

// Gives the number as text, dropping any fraction: 1500.7 becomes "1500". A string passes only if
// it is all digits, so "12a" gives an empty text, as do null and other types.
std::string digitsOf(const nlohmann::json& v) {
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    if (v.is_number()) return std::to_string(int64_t(v.get<double>()));
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        for (char c : s)
            if (c < '0' || c > '9') return {};
        return s;
    }
    return {};
}

} // namespace

void yayasdk::configure(const platform::Settings& settings) { voiceAppId() = settings.getString("voice.appId"); }

// listening_ is cleared along with the dealloc, so the next init adds its listener again.
void yayasdk::reset() {
    inited = false;
    logined = false;
    listening_ = false;
    playing_ = false;
    YaYaVoiceSDK::dealloc();
}

void yayasdk::init(const std::string& uid, const std::string& nickname, const std::string& roomid) {
    if (deviceInfo::isWindows() || inited) return;
    YaYaVoiceSDK& sdk = YaYaVoiceSDK::getInstance();
    sdk.newIntent();
    // inited turns true only in the callback, so init can run twice before that; this flag keeps a
    // second listener from sending each recording twice.
    if (!listening_) {
        listening_ = true;
        sdk.addEventListener(Constants::VOICE_CALLBACK, [](platform::Event& e) {
            if (auto* cb = dynamic_cast<CallbackEvent*>(&e)) onCallback(*cb);
        });
    }
    nlohmann::ordered_json tt;
    tt["uid"] = uid;
    tt["nickname"] = nickname;
    sdk.init(voiceAppId(), false, tt.dump(), roomid);
}

void yayasdk::login(const std::string& roomid, const std::string& uid, const std::string& nickName) {
    if (inited) YaYaVoiceSDK::getInstance().loginBinding(roomid, uid, nickName);
}

void yayasdk::openMic() {
    if (logined) YaYaVoiceSDK::getInstance().openMic();
}

void yayasdk::closeMic() {
    if (logined) YaYaVoiceSDK::getInstance().closeMic();
}

void yayasdk::record(int type) {
    if (!logined) return;
    // Kept for onCallback, which needs the channel when the finished recording arrives.
    recordChannel_ = type;
    pauseMusic();
    YaYaVoiceSDK::getInstance().record(type);
}

void yayasdk::stoprecord() {
    if (!logined) return;
    YaYaVoiceSDK::getInstance().stoprecord();
    resumeMusic();
}

void yayasdk::cancelrecord() {
    if (!logined) return;
    YaYaVoiceSDK::getInstance().cancelrecord();
    resumeMusic();
}

void yayasdk::stopAudio() {
    if (logined) YaYaVoiceSDK::getInstance().stopAudio();
}

// The music pauses only for a playback that really starts; "playend"
// brings it back.
void yayasdk::playAudio(const std::string& url) {
    if (!logined) return;
    pauseMusic();
    playing_ = true;
    YaYaVoiceSDK::getInstance().playAudio(url, url);
}

std::string yayasdk::voiceMessageText(const std::string& data) {
    // With exceptions off, malformed text yields a discarded value, which fails the object check
    // below.
    auto d = nlohmann::json::parse(data, nullptr, false);
    if (!d.is_object()) return {};
    auto text = d.find("text");
    auto url = d.find("url");
    if (url == d.end() || !url->is_string()) return {};
    nlohmann::ordered_json out;
    out["text"] = text != d.end() && text->is_string() ? text->get<std::string>() : std::string();
    out["soundaddr"] = Base64::encode(url->get<std::string>());
    // A missing "voicetime" becomes null here and so an empty "time"; only a missing or non-string
    // "url" rejects the message.
    out["time"] = digitsOf(d.value("voicetime", nlohmann::json()));
    return out.dump();
}

void yayasdk::onCallback(const CallbackEvent& e) {
    if (e.callbackType == Constants::SDKINITED) {
        // A failed start leaves inited false, so init may be called again.
        if (e.code == 0) inited = true;
    } else if (e.callbackType == Constants::LOGIN) {
        if (e.code == 0) logined = true;
    } else if (e.callbackType == Constants::LOGOUT) {
        logined = false;
    } else if (e.callbackType == Constants::VOICE_MESSAGE) {
        if (e.code != 0) {
            chatDialog::AddChat(3, "", e.data, "");
            return;
        }
        const std::string msg = voiceMessageText(e.data);
        if (msg.empty()) {
            platform::logWarn(kTag, "a voice message without a readable address; not sent");
            return;
        }
        chatDialog::sendVoice(msg, recordChannel_);
    } else if (e.callbackType == Constants::PLAYEND) {
        if (chatDialog::instance) chatDialog::instance->stopAudio();
        // Cleared even when no chat dialog exists.
        chatDialog::isPlayingAudio = false;
        playing_ = false;
        resumeMusic();
    }
}

} // namespace client
