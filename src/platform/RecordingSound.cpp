/*
 * Each request updates a small model of what is playing, and starts, stops and pauses are also
 * appended to an event log. Volume, mute and pan changes alter the state without an event, and
 * requests with nothing to act on, such as stopping an unknown channel, are ignored. Nothing ends
 * by itself, so effects stay in the model until they are stopped.
 */
#include "platform/RecordingSound.h"

#include <algorithm>

namespace client::platform {

namespace {
float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }
} // namespace

void RecordingSound::playMusic(const std::string& name, int loops) {
    music_ = name;
    musicLoops_ = loops;
    paused_ = false;
    events_.push_back({Event::Kind::MusicStarted, name, loops});
}

void RecordingSound::stopMusic() {
    if (music_.empty() && !paused_) return;
    music_.clear();
    paused_ = false;
    events_.push_back({Event::Kind::MusicStopped, {}});
}

void RecordingSound::pauseMusic() {
    if (music_.empty() || paused_) return;
    // The track name is kept, so stopMusic still finds a paused track to stop.
    paused_ = true;
    events_.push_back({Event::Kind::MusicPaused, music_});
}

Sound::Channel RecordingSound::playEffect(const std::string& name, float left, float right, bool loop) {
    // Channel numbers count up and are not reused after a stop, so an old number cannot reach a
    // later effect.
    Channel c = next_++;
    left = clampVolume(left);
    right = clampVolume(right);
    effects_[c] = Playing{name, left, right, loop};
    Event e{Event::Kind::EffectPlayed, name};
    e.left = left;
    e.right = right;
    e.loop = loop;
    e.channel = c;
    events_.push_back(e);
    return c;
}

void RecordingSound::setEffectPan(Channel channel, float left, float right) {
    auto it = effects_.find(channel);
    if (it == effects_.end()) return;
    it->second.left = clampVolume(left);
    it->second.right = clampVolume(right);
}

void RecordingSound::stopEffect(Channel channel) {
    if (effects_.erase(channel) == 0) return;
    Event e{Event::Kind::EffectStopped, {}};
    e.channel = channel;
    events_.push_back(e);
}

// Going through the single stops logs one event for each: the music first, then the effects by
// rising channel number.
void RecordingSound::stopAll() {
    stopMusic();
    while (!effects_.empty()) stopEffect(effects_.begin()->first);
}

void RecordingSound::setMusicVolume(float volume) { musicVolume_ = clampVolume(volume); }
void RecordingSound::setEffectVolume(float volume) { effectVolume_ = clampVolume(volume); }

std::pair<float, float> RecordingSound::effectPan(Channel c) const {
    auto it = effects_.find(c);
    // Stored volumes lie within 0 and 1, so -1 cannot be mistaken for a real one.
    if (it == effects_.end()) return {-1.0f, -1.0f};
    return {it->second.left, it->second.right};
}

// Read from the log, so stopped effects are still listed, while clearEvents() empties the result.
std::vector<std::string> RecordingSound::effectNames() const {
    std::vector<std::string> names;
    for (const auto& e : events_)
        if (e.kind == Event::Kind::EffectPlayed) names.push_back(e.name);
    return names;
}

} // namespace client::platform
