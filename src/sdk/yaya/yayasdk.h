#pragma once
#include <string>

namespace client {

class CallbackEvent;

namespace platform {
class Settings;
}

// Voice chat as the game calls it: every call is guarded by the service's
// state, the music pauses while the player records or a voice message
// plays and comes back afterwards, and a finished recording becomes a chat
// message. The desktop edition has no voice service.
class yayasdk {
public:
    // "voice.appId": the voice service's application id.
    static void configure(const platform::Settings& settings);

    static inline bool inited = false;
    static inline bool logined = false;

    static void init(const std::string& uid, const std::string& nickname, const std::string& roomid);
    static void login(const std::string& roomid, const std::string& uid, const std::string& nickName);
    static void openMic();
    static void closeMic();
    static void record(int type);
    static void stoprecord();
    static void cancelrecord();
    static void stopAudio();
    static void playAudio(const std::string& url);
    static void onCallback(const CallbackEvent& event);

    // The chat text of a recording: {"text", "soundaddr" (Base64 of the
    // address), "time" (milliseconds as a text)}; none when data is unreadable.
    static std::string voiceMessageText(const std::string& data);

    static void reset();

private:
    static inline bool listening_ = false;
    static inline bool playing_ = false;
    // The channel the recording in progress was started with.
    static inline int recordChannel_ = 0;
};

} // namespace client
