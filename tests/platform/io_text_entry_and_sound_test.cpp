/*
 * Drives a text entry and a sound player that need no device and checks them by the record they
 * leave. The factory knows which of its entries has the focus, so focusing one takes it away from
 * another. Entry handlers append to one shared log, and comparing the whole log checks both the
 * order of events and the absence of extra ones. The sound test makes calls first, then reads back
 * the current state and the list of recorded events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ProgrammaticTextEntryFactory.h"
#include "platform/RecordingSound.h"

using namespace client::platform;

namespace {

// The handlers capture this, and onChange also holds the entry by reference, so an EntryEvents has
// to stay where it is while attached entries are in use.
struct EntryEvents {
    std::vector<std::string> log;
    void attach(TextEntry& e, const std::string& name) {
        e.onFocusIn = [this, name] { log.push_back(name + ":focusin"); };
        e.onFocusOut = [this, name](bool toOther) { log.push_back(name + (toOther ? ":focusout-other" : ":focusout")); };
        e.onChange = [this, name, &e] { log.push_back(name + ":change=" + e.text()); };
        e.onEnter = [this, name] { log.push_back(name + ":enter"); };
    }
};

TEST(ProgrammaticTextEntry, TypingHonoursFocusLimitAndAllowedCharacters) {
    ProgrammaticTextEntryFactory factory;
    auto entry = factory.create();
    auto& e = static_cast<ProgrammaticTextEntry&>(*entry);
    EntryEvents ev;
    ev.attach(e, "a");
    // The 5 limits the length in characters, not bytes: 中文ab counts as four, so one more character
    // fits although its UTF-8 form already takes eight bytes.
    e.show({10, 20, 200, 66}, "", 5, false, 50.0f, 0xFFFFFF);
    e.type("lost"); // no focus: nothing
    EXPECT_EQ(e.text(), "");
    e.focus();
    e.type("中文ab");
    e.type("cdef"); // only one more character fits
    EXPECT_EQ(e.text(), "中文abc");
    e.backspace();
    // The restriction filters what is typed from now on and leaves existing text alone: 中文ab stays
    // although it holds no digit.
    e.setRestrict("0-9");
    e.type("x");
    EXPECT_EQ(e.text(), "中文ab");
    // Replacing the text from code raises no change event; the log goes straight from 中文ab to 12.
    e.setText("");
    e.setCaret(0);
    e.type("a1b2");
    EXPECT_EQ(e.text(), "12");
    e.pressEnter();
    EXPECT_EQ(ev.log, (std::vector<std::string>{"a:focusin", "a:change=中文ab", "a:change=中文abc", "a:change=中文ab",
                                                "a:change=12", "a:enter"}));
}

TEST(ProgrammaticTextEntry, FocusMovingToAnotherEntryIsReportedAsSuch) {
    ProgrammaticTextEntryFactory factory;
    auto a = factory.create();
    auto b = factory.create();
    EntryEvents ev;
    ev.attach(*a, "a");
    ev.attach(*b, "b");
    a->focus();
    b->focus();
    EXPECT_FALSE(a->focused());
    EXPECT_EQ(factory.focusedEntry(), b.get());
    // With no other entry taking over, the handler gets false, which logs the plain focusout.
    factory.focusedEntry()->tapOutside();
    EXPECT_EQ(ev.log, (std::vector<std::string>{"a:focusin", "a:focusout-other", "b:focusin", "b:focusout"}));
    EXPECT_EQ(factory.focusedEntry(), nullptr);
}

TEST(ProgrammaticTextEntry, MaskingCaretAndSnapshotSize) {
    ProgrammaticTextEntry e;
    e.setText("密码12");
    e.setPassword(true);
    EXPECT_EQ(e.shownText(), "****");
    e.focus();
    // An out-of-range caret is clamped to the text length, four characters here, so the next typed
    // x lands at the end.
    e.setCaret(100);
    EXPECT_EQ(e.caret(), 4);
    e.type("x");
    EXPECT_EQ(e.text(), "密码12x");
    e.setRect({0, 0, 200, 66});
    auto shot = e.snapshot();
    EXPECT_EQ(shot.width, 200);
    EXPECT_EQ(shot.height, 66);
    EXPECT_EQ(shot.argb.size(), 200u * 66u);
    e.setRect({0, 0, 0, 66});
    EXPECT_TRUE(e.snapshot().argb.empty());
}

TEST(ProgrammaticTextEntry, AHandlerMayDisposeItsEntry) {
    ProgrammaticTextEntryFactory factory;
    auto owned = factory.create();
    auto* e = static_cast<ProgrammaticTextEntry*>(owned.get());
    bool completed = false;
    // The entry is destroyed inside its own handler, so type must not touch it afterwards, and the
    // factory must forget it as the focused one.
    e->onChange = [&] { owned.reset(); };
    e->onComplete = [&] { completed = true; };
    e->focus();
    e->type("a");
    EXPECT_EQ(owned, nullptr);
    EXPECT_FALSE(completed);
    EXPECT_EQ(factory.focusedEntry(), nullptr);
}

TEST(RecordingSound, RecordsMusicAndEffectsWithTheirParameters) {
    RecordingSound s;
    s.playMusic("bgsound_login");
    // Starting other music replaces the current one without a MusicStopped event, as the two
    // starts in a row show.
    s.playMusic("bgsound_openDoor", 1);
    EXPECT_EQ(s.currentMusic(), "bgsound_openDoor");
    EXPECT_EQ(s.currentMusicLoops(), 1);
    s.pauseMusic();
    EXPECT_TRUE(s.musicPaused());
    s.stopMusic();
    s.stopMusic(); // nothing playing: nothing recorded
    auto walk = s.playEffect("sound_obj_3_walk", 0.2f, 0.8f, true);
    auto click = s.playEffect("sound_sys_click", 1.0f);
    EXPECT_NE(walk, click);
    // A pan change alters the playing effect but records no event.
    s.setEffectPan(walk, 0.5f, 1.5f);
    EXPECT_EQ(s.effectPan(walk), (std::pair<float, float>{0.5f, 1.0f})); // volumes stay within 0..1
    s.stopEffect(walk);
    EXPECT_FALSE(s.effectPlaying(walk));
    EXPECT_EQ(s.effectNames(), (std::vector<std::string>{"sound_obj_3_walk", "sound_sys_click"}));

    using K = RecordingSound::Event::Kind;
    std::vector<K> kinds;
    for (const auto& e : s.events()) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::MusicStarted, K::MusicStarted, K::MusicPaused, K::MusicStopped,
                                     K::EffectPlayed, K::EffectPlayed, K::EffectStopped}));
    EXPECT_EQ(s.events()[0].loops, 0);
    EXPECT_TRUE(s.events()[4].loop);
    // The event keeps the volume the effect started with, not the 0.5 set later.
    EXPECT_FLOAT_EQ(s.events()[4].left, 0.2f);

    s.setMusicMuted(true);
    s.setEffectVolume(0.5f);
    EXPECT_TRUE(s.musicMuted());
    EXPECT_FLOAT_EQ(s.effectVolume(), 0.5f);
    s.stopAll();
    EXPECT_EQ(s.playingEffects(), 0u);
}

} // namespace
