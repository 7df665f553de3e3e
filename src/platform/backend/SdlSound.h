#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/Sound.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace client::platform {

// Sound through SDL2_mixer for the window. Names are resolved to files by
// the resolver (an asset name to its file); a name that resolves to nothing
// or does not decode plays nothing and is logged once. When no audio device
// opens, every call still keeps its state (volumes, the current track) and
// plays nothing.
class SdlSound final : public Sound {
public:
    using Resolver = std::function<std::filesystem::path(const std::string& name)>;
    // Default resolver: the name as a path when that file exists, else
    // soundFolder/name with ".ogg", ".mp3" or ".wav".
    static Resolver folderResolver(std::filesystem::path soundFolder);

    explicit SdlSound(Resolver resolver);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    bool deviceOpen() const { return open_; }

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
    void setMusicMuted(bool muted) override;
    void setEffectsMuted(bool muted) override;
    float musicVolume() const override { return musicVolume_; }
    float effectVolume() const override { return effectVolume_; }
    bool musicMuted() const override { return musicMuted_; }
    bool effectsMuted() const override { return effectsMuted_; }

    // True while the effect plays (a one-shot effect ends by itself).
    bool effectPlaying(Channel channel) const;
    const std::string& currentMusic() const { return musicName_; }

private:
    _Mix_Music* music(const std::string& name);
    Mix_Chunk* chunk(const std::string& name);
    int mixChannel(Channel channel) const; // -1 when it no longer plays
    void applyMusicVolume();
    void applyEffectVolume(int mixChannel);

    Resolver resolver_;
    bool open_ = false;
    std::map<std::string, _Mix_Music*> musics_; // nullptr: could not load
    std::map<std::string, Mix_Chunk*> chunks_;
    std::string musicName_;
    bool musicPaused_ = false;
    // Which of our handles owns each mixer channel; a handle is alive while
    // its channel still plays and nothing else took the channel since.
    std::map<int, Channel> owner_;
    std::map<Channel, int> channels_;
    Channel next_ = 1;
    float musicVolume_ = 1.0f, effectVolume_ = 1.0f;
    bool musicMuted_ = false, effectsMuted_ = false;
};

} // namespace client::platform
