#pragma once
#include <cstdint>
#include <string>

namespace client::platform {

// Sound playback: one background music track and any number of effects.
// Music and effects are named by a path or an asset name; the backend resolves
// it. Volumes run from 0 to 1. A muted kind keeps being "played" (so the
// current track is known and resumes on unmute) but makes no sound.
class Sound {
public:
    // Handle of a playing effect; 0 means none (the effect could not play).
    using Channel = uint64_t;

    virtual ~Sound() = default;

    // Starts the music track, replacing the current one. loops: how many times
    // it plays; 0 means without end.
    virtual void playMusic(const std::string& name, int loops = 0) = 0;
    virtual void stopMusic() = 0;
    // Holds the music where it is; playMusic of the same track resumes it.
    virtual void pauseMusic() = 0;

    // Plays an effect with its own left and right volume (for sounds placed in
    // the world); loop keeps it playing until stopped.
    virtual Channel playEffect(const std::string& name, float left, float right, bool loop = false) = 0;
    Channel playEffect(const std::string& name, float volume = 1.0f) { return playEffect(name, volume, volume, false); }
    // Changes the volumes of a playing effect; unknown channels are ignored.
    virtual void setEffectPan(Channel channel, float left, float right) = 0;
    virtual void stopEffect(Channel channel) = 0;
    // Stops the music and every effect.
    virtual void stopAll() = 0;

    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectVolume(float volume) = 0;
    virtual void setMusicMuted(bool muted) = 0;
    virtual void setEffectsMuted(bool muted) = 0;
    virtual float musicVolume() const = 0;
    virtual float effectVolume() const = 0;
    virtual bool musicMuted() const = 0;
    virtual bool effectsMuted() const = 0;
};

} // namespace client::platform
