/*
 * Plays one music track and many short effects through SDL_mixer. A name is turned into a file by
 * the resolver, loaded on first use and kept until destruction, and a failed load is kept too.
 * Effects are known to callers by rising handles, which two maps tie to mixer channels, because
 * the mixer reuses a channel once its sound ends. Volumes, mute flags and the track name are
 * stored first and passed to the mixer only when a device is open.
 */
#include "platform/backend/SdlSound.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "platform/Log.h"

namespace client::platform {

namespace {
// The most effects that can sound at once; with all of them busy playEffect gives up and returns
// 0.
constexpr int kChannels = 32;
// NaN would pass through std::clamp unchanged and make the later conversion to an integer
// undefined, so every non-finite value, infinity included, becomes 0.
float clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
} // namespace

SdlSound::Resolver SdlSound::folderResolver(std::filesystem::path soundFolder) {
    return [folder = std::move(soundFolder)](const std::string& name) -> std::filesystem::path {
        std::error_code ec;
        // The error_code overloads report an unreadable path as not a file instead of throwing.
        if (std::filesystem::is_regular_file(name, ec)) return name;
        for (const char* ext : {".ogg", ".mp3", ".wav"}) {
            auto p = folder / (name + ext);
            if (std::filesystem::is_regular_file(p, ec)) return p;
        }
        return {};
    };
}

SdlSound::SdlSound(Resolver resolver) : resolver_(std::move(resolver)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarn("sound", std::string("no audio: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarn("sound", std::string("no audio device: ") + Mix_GetError());
        // Undone here because the destructor closes audio only when open_ is set.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlSound::~SdlSound() {
    // Playback stops before the chunks and music it reads are freed, and those are freed before
    // the device closes.
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& [n, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [n, m] : musics_)
        if (m) Mix_FreeMusic(m);
    if (open_) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

_Mix_Music* SdlSound::music(const std::string& name) {
    auto it = musics_.find(name);
    if (it != musics_.end()) return it->second;
    Mix_Music* m = nullptr;
    auto path = resolver_ ? resolver_(name) : std::filesystem::path();
    if (path.empty()) logWarn("sound", "no music file for '" + name + "'");
    else if (!(m = Mix_LoadMUS(path.string().c_str()))) logWarn("sound", path.string() + ": " + Mix_GetError());
    // A null result is stored as well, so a bad name is neither resolved nor logged again.
    musics_[name] = m;
    return m;
}

Mix_Chunk* SdlSound::chunk(const std::string& name) {
    auto it = chunks_.find(name);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    auto path = resolver_ ? resolver_(name) : std::filesystem::path();
    if (path.empty()) logWarn("sound", "no sound file for '" + name + "'");
    else if (!(c = Mix_LoadWAV(path.string().c_str()))) logWarn("sound", path.string() + ": " + Mix_GetError());
    chunks_[name] = c;
    return c;
}

void SdlSound::playMusic(const std::string& name, int loops) {
    // Asking for the paused track again continues it where it stopped, and loops is ignored then.
    // The same name while not paused starts over from the beginning.
    if (open_ && name == musicName_ && musicPaused_) {
        Mix_ResumeMusic();
        musicPaused_ = false;
        return;
    }
    musicName_ = name;
    musicPaused_ = false;
    if (!open_) return;
    // The old track stops even when the new one turns out not to load.
    Mix_HaltMusic();
    if (Mix_Music* m = music(name)) {
        applyMusicVolume();
        // A count of zero or less repeats without end; 3 plays the track three times.
        if (Mix_PlayMusic(m, loops <= 0 ? -1 : loops) != 0) logWarn("sound", name + ": " + Mix_GetError());
    }
}

void SdlSound::stopMusic() {
    musicName_.clear();
    musicPaused_ = false;
    if (open_) Mix_HaltMusic();
}

void SdlSound::pauseMusic() {
    if (musicName_.empty()) return;
    musicPaused_ = true;
    if (open_) Mix_PauseMusic();
}

// A handle is good only if both maps agree and the channel still plays. If handle 5 ended on
// channel 2 and handle 9 then started there, owner_[2] is 9, so 5 gives -1 and cannot stop or pan
// the newer sound.
int SdlSound::mixChannel(Channel channel) const {
    auto it = channels_.find(channel);
    if (it == channels_.end() || !open_) return -1;
    auto own = owner_.find(it->second);
    if (own == owner_.end() || own->second != channel || !Mix_Playing(it->second)) return -1;
    return it->second;
}

Sound::Channel SdlSound::playEffect(const std::string& name, float left, float right, bool loop) {
    if (!open_) return 0;
    Mix_Chunk* c = chunk(name);
    if (!c) return 0;
    // Forget handles whose sound ended, so the maps stay as small as the mixer.
    for (auto it = channels_.begin(); it != channels_.end();) {
        if (mixChannel(it->first) < 0) {
            auto own = owner_.find(it->second);
            // The owner entry goes only if it is still this handle's, since a newer sound may have
            // taken the channel.
            if (own != owner_.end() && own->second == it->first) owner_.erase(own);
            it = channels_.erase(it);
        } else {
            ++it;
        }
    }
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0) {
        logTrace("sound", "no free channel for '" + name + "'");
        return 0;
    }
    Channel handle = next_++;
    owner_[ch] = handle;
    channels_[handle] = ch;
    applyEffectVolume(ch);
    // Factors of 0 to 1 become 0 to 255, rounded down: 0.5 gives 127.
    Mix_SetPanning(ch, Uint8(clamp01(left) * 255), Uint8(clamp01(right) * 255));
    return handle;
}

void SdlSound::setEffectPan(Channel channel, float left, float right) {
    int ch = mixChannel(channel);
    if (ch >= 0) Mix_SetPanning(ch, Uint8(clamp01(left) * 255), Uint8(clamp01(right) * 255));
}

void SdlSound::stopEffect(Channel channel) {
    int ch = mixChannel(channel);
    if (ch >= 0) Mix_HaltChannel(ch);
    // The owner_ entry may stay behind; without its channels_ entry the handle is already dead,
    // and the next sound on that channel overwrites it.
    channels_.erase(channel);
}

bool SdlSound::effectPlaying(Channel channel) const { return mixChannel(channel) >= 0; }

void SdlSound::stopAll() {
    stopMusic();
    if (open_) Mix_HaltChannel(-1);
    // next_ is not reset, so handles given out before do not match later sounds.
    channels_.clear();
    owner_.clear();
}

void SdlSound::applyMusicVolume() {
    // Muting sends 0 but leaves musicVolume_ alone, so unmuting restores the former level.
    if (open_) Mix_VolumeMusic(musicMuted_ ? 0 : int(musicVolume_ * MIX_MAX_VOLUME));
}

// A ch of -1 sets every mixer channel at once, which the volume and mute setters use.
void SdlSound::applyEffectVolume(int ch) {
    if (open_) Mix_Volume(ch, effectsMuted_ ? 0 : int(effectVolume_ * MIX_MAX_VOLUME));
}

void SdlSound::setMusicVolume(float v) {
    musicVolume_ = clamp01(v);
    applyMusicVolume();
}

void SdlSound::setMusicMuted(bool muted) {
    musicMuted_ = muted;
    applyMusicVolume();
}

void SdlSound::setEffectVolume(float v) {
    effectVolume_ = clamp01(v);
    applyEffectVolume(-1);
}

void SdlSound::setEffectsMuted(bool muted) {
    effectsMuted_ = muted;
    applyEffectVolume(-1);
}

} // namespace client::platform
