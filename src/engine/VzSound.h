#pragma once
#include "platform/Sound.h"

namespace client {

// The handle of a playing sound effect. A flying spell keeps it and pans the
// channel every frame by its distance to the player; 0 means nothing plays.
struct VzSound {
    platform::Sound::Channel m_soundchannel = 0;

    explicit operator bool() const { return m_soundchannel != 0; }
};

} // namespace client
