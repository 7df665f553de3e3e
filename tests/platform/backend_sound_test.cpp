// Window sound on SDL2_mixer with SDL's dummy audio driver: the mixer runs,
// nothing is heard.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "GfxFixture.h"
#include "platform/backend/SdlSound.h"

using namespace client::platform;

namespace {

// A mono 16-bit WAV of `ms` milliseconds of a square wave.
gfxfixture::Bytes wav(int ms) {
    // The sum runs left to right in 32 bits: 2000 ms gives 22050 * 2000 / 1000 = 44100 samples and
    // 88200 bytes. The product would wrap above about 194,000 ms.
    const uint32_t rate = 22050, samples = rate * uint32_t(ms) / 1000, data = samples * 2;
    gfxfixture::Bytes b = {'R', 'I', 'F', 'F'};
    using gfxfixture::PackWriter;
    // A RIFF size leaves out the tag and the size field itself: 36 header bytes plus the samples.
    PackWriter::u32(b, 36 + data);
    for (char c : std::string("WAVEfmt ")) b.push_back(uint8_t(c));
    PackWriter::u32(b, 16);
    PackWriter::u16(b, 1);
    PackWriter::u16(b, 1);
    PackWriter::u32(b, rate);
    PackWriter::u32(b, rate * 2);
    PackWriter::u16(b, 2);
    PackWriter::u16(b, 16);
    for (char c : std::string("data")) b.push_back(uint8_t(c));
    PackWriter::u32(b, data);
    // The level flips each 50 samples, so a wave takes 100 samples, about 220 Hz. 0xE000 is
    // -0x2000 as a signed sample.
    for (uint32_t i = 0; i < samples; ++i) PackWriter::u16(b, (i / 50) % 2 ? 0x2000 : 0xE000);
    return b;
}

} // namespace

TEST(BackendSound, EffectsHaveHandlesUntilStoppedAndMissingSoundsPlayNothing) {
    // SDL reads the hint when audio starts, so it must be set before SdlSound is built.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    auto dir = gfxfixture::scratchDir("backend_sound");
    // Two seconds outlast the checks, so a sound that is no longer playing was stopped and did not
    // just run out.
    gfxfixture::writeAll(dir / "sound_sys_click.wav", wav(2000));
    // This file exists but ends right after its tag, so it tests a failed load, not a failed
    // lookup.
    gfxfixture::writeAll(dir / "broken.wav", gfxfixture::Bytes{'R', 'I', 'F', 'F', 1, 2});
    SdlSound sound(SdlSound::folderResolver(dir));
    ASSERT_TRUE(sound.deviceOpen());

    auto a = sound.playEffect("sound_sys_click", 1.f, 0.2f, true);
    auto b = sound.playEffect("sound_sys_click");
    // Handle 0 means nothing was played. Two plays of one name get separate handles, so each can
    // be stopped alone.
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(sound.effectPlaying(a));
    sound.setEffectPan(a, 0.5f, 0.5f);
    sound.stopEffect(a);
    EXPECT_FALSE(sound.effectPlaying(a));
    EXPECT_TRUE(sound.effectPlaying(b));
    sound.stopEffect(a); // twice is harmless
    sound.setEffectPan(12345, 1, 1); // unknown handle ignored

    EXPECT_EQ(sound.playEffect("no_such_sound"), 0u);
    EXPECT_EQ(sound.playEffect("broken"), 0u);

    sound.playMusic("no_such_music");
    EXPECT_EQ(sound.currentMusic(), "no_such_music") << "the track is known even when it cannot play";
    sound.setMusicVolume(7.f);
    EXPECT_EQ(sound.musicVolume(), 1.f) << "volumes are clamped";
    sound.setEffectsMuted(true);
    EXPECT_TRUE(sound.effectsMuted());
    sound.stopAll();
    // b was not stopped by its handle, so stopAll has to cover effects as well as the music name.
    EXPECT_FALSE(sound.effectPlaying(b));
    EXPECT_TRUE(sound.currentMusic().empty());
}
