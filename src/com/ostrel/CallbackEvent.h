#pragma once
#include <string>

#include "com/ostrel/Constants.h"
#include "platform/display/Event.h"

namespace client {

// One report of the voice service: its callback type, a code (0 is
// success) and its data as text (an object arrives as its JSON text).
class CallbackEvent : public platform::Event {
public:
    CallbackEvent(std::string callbackType, int code, std::string data)
        : platform::Event(Constants::VOICE_CALLBACK), callbackType(std::move(callbackType)), code(code),
          data(std::move(data)) {}
    std::string callbackType;
    int code = 0;
    std::string data;
};

} // namespace client
