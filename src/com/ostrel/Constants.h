#pragma once

namespace client {

// The voice bridge's event type and the voice service's callback types.
struct Constants {
    static constexpr const char* VOICE_CALLBACK = "yayaVoiceCallback";
    static constexpr const char* SDKINITED = "SDKINITED";
    static constexpr const char* LOGIN = "Login";
    static constexpr const char* MICMODE = "MICMODE";
    static constexpr const char* VOICE_MESSAGE = "voice_message";
    static constexpr const char* LOGOUT = "LogOut";
    static constexpr const char* ERRORMESSAGE = "errormessage";
    static constexpr const char* ISTALKTING = "istalking";
    static constexpr const char* PLAYEND = "playend";
};

} // namespace client
