// The window backend on SDL's dummy video driver: no display is needed and
// nothing shows, but windows, renderers and events behave as on a screen.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "GfxFixture.h"
#include "platform/RecordingSound.h"
#include "platform/Runtime.h"
#include "platform/backend/InputScript.h"
#include "platform/backend/SdlBackend.h"
#include "platform/backend/SdlTextEntry.h"
#include "platform/backend/SdlTextEntryFactory.h"
#include "platform/display/Image.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/gfx/TtfFontEngine.h"

using namespace client::platform;

namespace {

// Tests hand SDL events straight to handleEvent, without the system's queue, and compare what
// arrives at the stage. The listeners set up here collect it in touches and keys. Time moves only
// when a test moves the manual clock.
class BackendWindow : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        // The runtime is global, so anything left by an earlier test goes first. The new one must
        // be installed before the backend, which is built on rt().
        Runtime::reset();
        Runtime::install(std::make_unique<Runtime>(std::make_unique<ManualClock>()));
        fonts = std::make_shared<TtfFontEngine>();
        backend = std::make_unique<SdlBackend>(rt(), 400, 300, "test", fonts, std::make_shared<RecordingSound>());
        // When this fails, gtest skips the test body but still runs TearDown.
        ASSERT_TRUE(backend->ok());
        // A 800 x 600 stage shown at half size, 0,0 in the window.
        rt().stage().setStageSize(800, 600);
        // Window points double on their way to the stage: (100, 50) in the window is (200, 100)
        // there.
        rt().stage().setViewport({0, 0, 400, 300});
        // A touch event can also carry touches that did not change. Dropping the stationary ones
        // leaves one entry per real step, which the size checks in the tests count on.
        rt().stage().addEventListener(EventType::Touch, [this](Event& e) {
            for (const Touch& t : static_cast<TouchEvent&>(e).touches())
                if (t.phase != TouchPhase::Stationary) touches.push_back(t);
        });
        // The flag is kept beside the key code because a key typed into an entry reaches the stage
        // too, and only the flag tells the two apart.
        rt().stage().addEventListener(EventType::KeyDown, [this](Event& e) {
            auto& k = static_cast<KeyboardEvent&>(e);
            keys.push_back({k.keyCode(), k.inTextEntry()});
        });
    }
    void TearDown() override {
        // The backend was given a reference to the runtime, so it has to go first. The runtime
        // follows while touches and keys still exist, since the stage's listeners write to them.
        backend.reset();
        Runtime::reset();
    }
    Runtime& rt() { return Runtime::get(); }

    // SDL_Event is a union, so the part that is filled must match the type. Any type other than
    // motion is filled in as a left button event.
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event key(SDL_Keycode sym, Uint32 type = SDL_KEYDOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    }
    static SDL_Event text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds a fixed array. SDL_strlcpy cuts longer text to fit and always ends it
        // with a zero.
        SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        return e;
    }

    std::shared_ptr<TtfFontEngine> fonts;
    std::unique_ptr<SdlBackend> backend;
    std::vector<Touch> touches;
    std::vector<std::pair<uint32_t, bool>> keys;
};

} // namespace

TEST_F(BackendWindow, MouseAndFingersBecomeStageTouchesThroughTheViewport) {
    // No button is down yet, so this motion is a hover. The same kind of event after the press
    // becomes Moved.
    backend->handleEvent(mouse(SDL_MOUSEMOTION, 10, 10)); // hovering
    backend->handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    backend->handleEvent(mouse(SDL_MOUSEMOTION, 110, 60));
    backend->handleEvent(mouse(SDL_MOUSEBUTTONUP, 120, 70));
    ASSERT_EQ(touches.size(), 4u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Hover);
    EXPECT_EQ(touches[1].phase, TouchPhase::Began);
    EXPECT_EQ(touches[1].globalX, 200) << "window pixels scaled into stage units";
    EXPECT_EQ(touches[1].globalY, 100);
    EXPECT_EQ(touches[2].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[3].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[3].globalX, 240);

    touches.clear();
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window: 0.5 of 400 is pixel 200, which is 400
    // on the stage.
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.5f;
    backend->handleEvent(f);
    // The event is reused so that the release carries the same finger id and position as the
    // press.
    f.type = SDL_FINGERUP;
    backend->handleEvent(f);
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].globalX, 400) << "a finger at the window's middle is the stage's middle";
    EXPECT_EQ(touches[0].globalY, 300);
    EXPECT_NE(touches[0].id, 0) << "fingers do not share the mouse's touch";
    EXPECT_EQ(touches[1].phase, TouchPhase::Ended);
}

TEST_F(BackendWindow, WindowEventsReachStageAndRuntime) {
    int resized = 0;
    rt().stage().addEventListener(EventType::Resize, [&](Event&) { ++resized; });
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 640;
    e.window.data2 = 360;
    // One size event must give exactly one Resize, so listeners do not lay out twice.
    backend->handleEvent(e);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(rt().stage().windowWidth(), 640);

    // This press gets no release, so there is a touch for the loss of focus to end.
    backend->handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    // The event keeps its type, and only the window event inside it changes. The old size in data1
    // and data2 means nothing for focus events.
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    backend->handleEvent(e);
    EXPECT_FALSE(rt().active());
    EXPECT_EQ(rt().stage().activeTouches(), 0u) << "a press held when the focus went is ended";
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    backend->handleEvent(e);
    EXPECT_TRUE(rt().active());

    int restored = 0;
    rt().addEventListener("texturesRestored", [&](Event&) { ++restored; });
    SDL_Event reset{};
    // SDL sends this when the render device was reset and textures must be made again. Listeners
    // hear of it through texturesRestored, once per reset.
    reset.type = SDL_RENDER_DEVICE_RESET;
    backend->handleEvent(reset);
    EXPECT_EQ(restored, 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    backend->handleEvent(quit);
    // Quitting is only noted as a request, so the runtime is still usable after the event.
    EXPECT_TRUE(rt().quitRequested());
}

TEST_F(BackendWindow, TextEntriesTakeTypingAndKeysStillReachTheStage) {
    // The service is looked up by its interface. The cast gives null if another kind of factory is
    // installed, and the next line stops the test before it is used.
    auto* factory = dynamic_cast<SdlTextEntryFactory*>(rt().service<TextEntryFactory>());
    ASSERT_TRUE(factory);
    auto entry = factory->create();
    int focusIn = 0, changes = 0, enters = 0, focusOut = 0;
    entry->onFocusIn = [&] { ++focusIn; };
    entry->onChange = [&] { ++changes; };
    entry->onEnter = [&] { ++enters; };
    entry->onFocusOut = [&](bool) { ++focusOut; };
    // The rectangle is in window pixels. The press at (60, 60) lies within x 50 to 250 and y 50 to
    // 80, while its stage point (120, 120) would miss it.
    entry->setRect({50, 50, 200, 30});
    entry->setFontSize(20);
    entry->setColor(0xFF0000);
    // The limit counts characters, not bytes: the four that fit below take 3 + 3 + 1 + 1 = 8 bytes
    // in UTF-8.
    entry->setMaxChars(4);
    entry->setVisible(true);

    backend->handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 60, 60));
    EXPECT_TRUE(entry->focused());
    EXPECT_EQ(focusIn, 1);
    EXPECT_TRUE(touches.empty()) << "a press on a shown entry does not reach the stage";
    backend->handleEvent(text("游戏"));
    // Two places are left, so a and b go in and c is dropped. Text that is too long is cut, not
    // refused whole.
    backend->handleEvent(text("abc"));
    EXPECT_EQ(entry->text(), "游戏ab") << "the length limit holds";
    backend->handleEvent(key(SDLK_BACKSPACE));
    EXPECT_EQ(entry->text(), "游戏a");
    // Home puts the caret before the first character, so Delete removes that one. Backspace and
    // Delete each take a whole character, not one byte of it.
    backend->handleEvent(key(SDLK_HOME));
    backend->handleEvent(key(SDLK_DELETE));
    EXPECT_EQ(entry->text(), "戏a");
    backend->handleEvent(key(SDLK_RETURN));
    EXPECT_EQ(enters, 1);
    // The two text events, Backspace and Delete make four. Home and Return leave the text alone
    // and must not count.
    EXPECT_EQ(changes, 4);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back(), (std::pair<uint32_t, bool>{Key::Enter, true}));

    // The snapshot shows the text in its colour on transparent pixels.
    auto shot = entry->snapshot();
    ASSERT_EQ(shot.width, 200);
    ASSERT_EQ(shot.height, 30);
    int red = 0, other = 0;
    // The top byte is alpha. Pixels with none are background, and the rest are compared by colour
    // alone, so a half-covered edge pixel still has to be pure red.
    for (uint32_t p : shot.argb) {
        if ((p >> 24) == 0) continue;
        ((p & 0xFFFFFF) == 0xFF0000 ? red : other)++;
    }
    // A loose lower bound proves that glyphs were drawn without tying the test to how a font is
    // rasterised.
    EXPECT_GT(red, 20);
    EXPECT_EQ(other, 0);

    // (10, 10) is outside the entry. One press both takes the focus away and arrives as a touch.
    backend->handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    EXPECT_FALSE(entry->focused());
    EXPECT_EQ(focusOut, 1);
    EXPECT_EQ(touches.size(), 1u) << "a press elsewhere ends editing and reaches the stage";
    // With the focus gone, a key is recorded with a false flag.
    backend->handleEvent(key(SDLK_o));
    EXPECT_EQ(keys.back(), (std::pair<uint32_t, bool>{Key::O, false}));
}

TEST_F(BackendWindow, AScriptedTapGoesThroughTheViewportAndScriptedTextIntoTheFocusedEntry) {
    auto entry = rt().service<TextEntryFactory>()->create();
    entry->setRect({50, 50, 200, 30});
    entry->setVisible(true);
    entry->focus();
    std::string error;
    // The tap lands on the entry: a press elsewhere would end the edit.
    auto script = InputScript::parse("tap 60 70\nwait 50\ntext ab\n", 16, "script", &error);
    // A script that does not parse gives an empty result and puts the reason in error, so this
    // check must come before the script is dereferenced.
    ASSERT_TRUE(script) << error;
    backend->setInput(*script);
    // The script plays on the stage's frames: its 66 ms are over a frame
    // after the clock has passed them.
    for (int i = 0; i < 8; ++i) {
        // Eight steps of 16 ms reach 128 ms, which leaves room for the script's 66 ms and the
        // extra frame.
        rt().manualClock()->advance(16);
        backend->feedInput();
        rt().runFrame();
    }
    // The mouse press on a shown entry in the typing test stays off the stage, but a scripted tap
    // on one is seen there, with both its phases.
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches[0].globalX, 120) << "window pixels, mapped to the stage shown at half size";
    EXPECT_EQ(touches[0].globalY, 140);
    EXPECT_EQ(touches[1].phase, TouchPhase::Ended);
    EXPECT_EQ(entry->text(), "ab");
}

TEST_F(BackendWindow, EntryDestroyedBeforeOrAfterItsFactoryIsSafe) {
    auto* factory = dynamic_cast<SdlTextEntryFactory*>(rt().service<TextEntryFactory>());
    ASSERT_TRUE(factory);
    auto first = factory->create();
    auto second = factory->create();
    first->setRect({0, 0, 100, 20});
    first->setVisible(true);
    first.reset();
    // The point lies in the rectangle the destroyed entry had, 100 by 20 from the corner. The
    // factory must have forgotten it, so the press goes on to the stage.
    backend->handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 5, 5)); // nothing left there
    EXPECT_EQ(touches.size(), 1u);
    // The factory pointer must not be used after this. TearDown resets the backend again, which
    // does nothing on an empty pointer.
    backend.reset(); // the factory goes first
    second->setText("still fine");
    EXPECT_EQ(second->text(), "still fine");
    // The entry is destroyed last, so its cleanup has to cope with a factory that is already gone.
    second.reset();
}

TEST_F(BackendWindow, ScreenshotOfTheWindow) {
    // The quad fills the 800 x 600 stage and so the whole 400 x 300 window.
    rt().stage().addChild(Quad::create(800, 600, 0xFF0000FF));
    auto file = gfxfixture::scratchDir("backend_window_shot") / "window.png";
    ASSERT_TRUE(backend->screenshot(file));
    SDL_Surface* png = gfxfixture::loadArgb(file);
    // Only this check is fatal. The ones after it let the test run on, so the surface is freed
    // even when they fail.
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, 400);
    EXPECT_EQ(gfxfixture::pixelOf(png, 200, 150) & 0xFFFFFF, 0x0000FFu);
    SDL_FreeSurface(png);
}

// A window draws a frame only when it differs from the one on the screen, or
// when that one is kStillRedrawMs old: a still screen costs a few draws a
// second, while every frame's update runs.
class BackendWindowStillScreen : public BackendWindow {
protected:
    void SetUp() override {
        BackendWindow::SetUp();
        // The count goes up on each EnterFrame, drawn or not, which separates updates from draws.
        rt().stage().addEventListener(EventType::EnterFrame, [this](Event&) { ++updates; });
        quad = Quad::create(100, 100, 0xFF0000FF);
        rt().stage().addChild(quad);
        picture = Texture::fromArgb(4, 4, std::vector<uint32_t>(16, 0xFF10C060));
        image = Image::create(picture);
        image->setX(300);
        rt().stage().addChild(image);
    }
    // Frames of 16 ms on the manual clock; the frames drawn among them.
    int64_t framesDrawnIn(int frames, const std::function<void(int)>& each = {}) {
        const int64_t before = backend->framesDrawn();
        for (int i = 0; i < frames; ++i) {
            if (each) each(i);
            rt().manualClock()->advance(16);
            rt().runFrame();
        }
        return backend->framesDrawn() - before;
    }
    int updates = 0;
    std::shared_ptr<Quad> quad;
    std::shared_ptr<Texture> picture;
    std::shared_ptr<Image> image;
};

TEST_F(BackendWindowStillScreen, AStillScreenIsDrawnAFewTimesASecondAndEveryFrameStillUpdates) {
    // The new screen is drawn here, so the count that follows starts right after a draw.
    framesDrawnIn(1);
    updates = 0;
    // 120 frames of 16 ms: 1.92 s, a draw every 250 ms.
    const int64_t drawn = framesDrawnIn(120);
    // Draws fall on whole frames. 250 ms takes 16 frames, or 256 ms, and 1920 / 256 = 7.5, so
    // seven draws are expected and eight allowed.
    EXPECT_GE(drawn, 7);
    EXPECT_LE(drawn, 8);
    // The counter runs from the backend's start. The one earlier frame was drawn, so it adds
    // nothing here.
    EXPECT_EQ(backend->framesLeftOut(), 120 - drawn);
    EXPECT_EQ(updates, 120) << "a frame left out still runs its update";
    // A screen that moves every frame is drawn every frame.
    EXPECT_EQ(framesDrawnIn(60, [&](int i) { quad->setX(float(i + 1)); }), 60);
}

TEST_F(BackendWindowStillScreen, AnyChangeOfWhatIsDrawnIsDrawnInItsFrame) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The lambdas capture this and not the objects, so each case works on the quad, image and
    // picture that are current after the rebuild at the end of the loop.
    const Case cases[] = {
        {"moved", [this] { quad->setY(5); }},
        {"coloured", [this] { quad->setColor(0xFF00FF00); }},
        {"faded", [this] { quad->setAlpha(0.5f); }},
        {"hidden", [this] { quad->setVisible(false); }},
        {"scaled", [this] { image->setScaleX(2); }},
        {"new pixels in the same picture",
         [this] { ASSERT_TRUE(picture->uploadArgb(4, 4, std::vector<uint32_t>(16, 0xFFFF0000))); }},
        {"a child added", [this] { rt().stage().addChild(Quad::create(10, 10)); }},
        {"the window exposed", [this] {
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             // Nothing on the stage changes here, but the window's content may be lost, so this
             // must force a draw by itself.
             e.window.event = SDL_WINDOWEVENT_EXPOSED;
             backend->handleEvent(e);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These frames take up the draw owed to the new or rebuilt screen. Without them it would
        // be counted in the check below.
        framesDrawnIn(3);
        ASSERT_EQ(framesDrawnIn(3), 0) << "still: the frames 16 to 64 ms after a draw are left out";
        EXPECT_EQ(framesDrawnIn(1, [&](int) { c.change(); }), 1);
        EXPECT_EQ(framesDrawnIn(3), 0) << "then still again";
        // Back to the first screen for the next case.
        rt().stage().removeChildren();
        // New objects replace the old ones, because a case may have left its own moved, faded,
        // hidden or recoloured.
        quad = Quad::create(100, 100, 0xFF0000FF);
        picture = Texture::fromArgb(4, 4, std::vector<uint32_t>(16, 0xFF10C060));
        image = Image::create(picture);
        image->setX(300);
        rt().stage().addChild(quad);
        rt().stage().addChild(image);
    }
}

TEST_F(BackendWindowStillScreen, AFocusedEntrysCaretIsDrawnWhenItBlinks) {
    auto entry = rt().service<TextEntryFactory>()->create();
    entry->setRect({50, 50, 200, 30});
    entry->setVisible(true);
    entry->focus();
    // The clock is set to an absolute time, since the caret's blinking follows the time itself.
    // The result is 1 if that frame was drawn and 0 if not.
    auto frameAt = [&](int64_t ms) {
        const int64_t before = backend->framesDrawn();
        rt().manualClock()->set(ms);
        rt().runFrame();
        return backend->framesDrawn() - before;
    };
    // This frame only sets the time of the last draw. The later times stay within 250 ms of a
    // draw, so age alone cannot cause one.
    frameAt(1300);
    EXPECT_EQ(frameAt(1316), 0) << "the caret shows from 1000 to 1500 ms";
    EXPECT_EQ(frameAt(1504), 1) << "it hides at 1500 ms, 204 ms after the last draw";
    EXPECT_EQ(frameAt(1520), 0);
}
