#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/Sound.h"

namespace client::platform {

// The headless sound: plays nothing and records every request, so a test can
// read which music started or stopped and which effects played.
class RecordingSound final : public Sound {
public:
    struct Event {
        enum class Kind { MusicStarted, MusicStopped, MusicPaused, EffectPlayed, EffectStopped };
        Kind kind;
        std::string name;   // empty for MusicStopped/MusicPaused/EffectStopped
        int loops = 0;      // MusicStarted
        float left = 1.0f;  // EffectPlayed
        float right = 1.0f; // EffectPlayed
        bool loop = false;  // EffectPlayed
        Channel channel = 0; // EffectPlayed, EffectStopped
    };

    void playMusic(const std::string& name, int loops = 0) override;
    void stopMusic() override;
    void pauseMusic() override;
    using Sound::playEffect;
    Channel playEffect(const std::string& name, float left, float right, bool loop = false) override;
    void setEffectPan(Channel channel, float left, float right) override;
    void stopEffect(Channel channel) override;
    void stopAll() override;
    void setMusicVolume(float volume) override;
    void setEffectVolume(float volume) override;
    void setMusicMuted(bool muted) override { musicMuted_ = muted; }
    void setEffectsMuted(bool muted) override { effectsMuted_ = muted; }
    float musicVolume() const override { return musicVolume_; }
    float effectVolume() const override { return effectVolume_; }
    bool musicMuted() const override { return musicMuted_; }
    bool effectsMuted() const override { return effectsMuted_; }

    const std::vector<Event>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    // The track that plays now (empty when none or paused) and its loop count.
    const std::string& currentMusic() const { return music_; }
    bool musicPaused() const { return paused_; }
    int currentMusicLoops() const { return musicLoops_; }
    // Effects started and not stopped (a one-shot effect counts until stopped,
    // since nothing here knows its length).
    size_t playingEffects() const { return effects_.size(); }
    bool effectPlaying(Channel c) const { return effects_.count(c) != 0; }
    // Left and right volume of a playing effect; {-1, -1} when unknown.
    std::pair<float, float> effectPan(Channel c) const;
    // Names of the effects played so far, in order.
    std::vector<std::string> effectNames() const;

private:
    struct Playing {
        std::string name;
        float left, right;
        bool loop;
    };
    std::vector<Event> events_;
    std::string music_;
    int musicLoops_ = 0;
    bool paused_ = false;
    std::map<Channel, Playing> effects_;
    Channel next_ = 1;
    float musicVolume_ = 1.0f, effectVolume_ = 1.0f;
    bool musicMuted_ = false, effectsMuted_ = false;
};

} // namespace client::platform
