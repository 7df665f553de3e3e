#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GfxFixture.h"
#include "platform/ProgrammaticTextEntryFactory.h"
#include "platform/Runtime.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/InputScript.h"
#include "platform/backend/TreeDump.h"
#include "platform/display/Image.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"
#include "platform/gfx/TexturePack.h"
#include "platform/gfx/TtfFontEngine.h"

using namespace client::platform;
using gfxfixture::pixelOf;

namespace {

// A headless runtime on a manual clock with a 200 x 100 frame showing a
// 200 x 100 stage one to one.
class BackendHeadless : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::reset();
        Runtime::install(std::make_unique<Runtime>(std::make_unique<ManualClock>()));
        fonts = std::make_shared<TtfFontEngine>();
        setFontEngine(fonts);
        backend = std::make_unique<HeadlessBackend>(rt(), 200, 100, fonts);
        ASSERT_TRUE(backend->ok());
        rt().stage().setStageSize(200, 100);
        rt().stage().setViewport({0, 0, 200, 100});
    }
    void TearDown() override {
        backend.reset();
        Runtime::reset();
    }
    Runtime& rt() { return Runtime::get(); }
    Stage& stage() { return rt().stage(); }

    // A pack with a 10x10 page: the left half blue, the right half green.
    std::shared_ptr<TexturePack> pack() {
        gfxfixture::PackWriter w;
        w.page("demo", gfxfixture::pngBytes(10, 10, [](int x, int) { return x < 5 ? 0xFF0000FFu : 0xFF00FF00u; }));
        w.region({.name = "blue", .w = 5, .h = 10});
        w.region({.name = "green", .x = 5, .w = 5, .h = 10});
        return TexturePack::parse(w.bytes(), "demo.vmpk");
    }

    std::shared_ptr<TtfFontEngine> fonts;
    std::unique_ptr<HeadlessBackend> backend;
};

int brightPixels(SDL_Surface* s, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (((pixelOf(s, x, y) >> 8) & 0xFF) > 200) ++n;
    return n;
}

} // namespace

TEST_F(BackendHeadless, ScreenshotShowsQuadImageAndChineseText) {
    auto p = pack();
    ASSERT_TRUE(p);
    auto quad = Quad::create(40, 40, 0xFFFF0000);
    quad->setPosition(0, 0);
    stage().addChild(quad);
    auto image = Image::create(p->texture("blue"));
    image->setScale(4); // 20 x 40
    image->setPosition(50, 0);
    stage().addChild(image);
    auto greyed = Image::create(p->texture("green"));
    greyed->setScale(2);
    greyed->setPosition(50, 60);
    greyed->setColorFilter(ColorFilter::grey());
    stage().addChild(greyed);
    // Clipped: only the top-left 10 x 10 of a 40 x 40 white quad shows.
    auto clip = Sprite::create();
    clip->setPosition(0, 50);
    clip->setClipRect(Rectangle{0, 0, 10, 10});
    clip->addChild(Quad::create(40, 40, 0xFFFFFFFF));
    stage().addChild(clip);
    auto text = TextField::create(100, 100, "欢迎");
    text->setFontName("msyh");
    text->setFontSize(40);
    text->setColor(0xFFFFFF);
    text->setPosition(100, 0);
    stage().addChild(text);
    rt().runFrames(1);

    auto file = gfxfixture::scratchDir("backend_screenshot") / "frame.png";
    std::string error;
    ASSERT_TRUE(backend->screenshot(file, &error)) << error;
    SDL_Surface* shot = gfxfixture::loadArgb(file);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 200);
    EXPECT_EQ(shot->h, 100);
    EXPECT_EQ(pixelOf(shot, 20, 20) & 0xFFFFFF, 0xFF0000u) << "quad";
    EXPECT_EQ(pixelOf(shot, 60, 20) & 0xFFFFFF, 0x0000FFu) << "image from the pack";
    EXPECT_EQ(pixelOf(shot, 45, 20) & 0xFFFFFF, 0u) << "between them the stage colour";
    uint32_t g = pixelOf(shot, 55, 70);
    EXPECT_EQ(g >> 16 & 0xFF, g >> 8 & 0xFF) << std::hex << g;
    EXPECT_EQ(g >> 8 & 0xFF, g & 0xFF);
    EXPECT_GT(g & 0xFF, 100u) << "grey of green";
    EXPECT_EQ(pixelOf(shot, 5, 55) & 0xFFFFFF, 0xFFFFFFu) << "inside the clip";
    EXPECT_EQ(pixelOf(shot, 15, 55) & 0xFFFFFF, 0u) << "outside the clip";
    // Two Chinese characters of 40 pixels leave a good many white pixels in
    // the text box, none outside the laid out text.
    Rectangle tb = text->textBounds();
    EXPECT_GT(brightPixels(shot, 100, 0, 200, 100), 150);
    EXPECT_EQ(brightPixels(shot, 100, 0, 100 + int(tb.x) - 2, 100), 0);
    SDL_FreeSurface(shot);
}

// A glowing sprite is ringed by its shape in the glow colour, out to the
// glow's reach and no farther; its own pixels stay its own, and without the
// glow nothing is drawn around it.
TEST_F(BackendHeadless, AGlowRingsItsObjectInTheGlowColour) {
    auto box = Sprite::create();
    box->setPosition(80, 30);
    box->addChild(Quad::create(40, 40, 0xFF0000FF));
    stage().addChild(box);
    backend->draw();
    EXPECT_EQ(backend->pixel(78, 50) & 0xFFFFFF, 0u) << "no glow yet";

    box->setGlowFilter(GlowFilter{.color = 0xFFFF00, .alpha = 1, .blur = 6});
    backend->draw();
    EXPECT_EQ(backend->pixel(100, 50) & 0xFFFFFF, 0x0000FFu) << "the object itself";
    for (auto [x, y] : {std::pair{77, 50}, {123, 50}, {100, 27}, {100, 73}}) {
        const uint32_t p = backend->pixel(x, y);
        EXPECT_GT((p >> 16) & 0xFF, 60u) << x << "," << y << std::hex << " " << p;
        EXPECT_GT((p >> 8) & 0xFF, 60u) << x << "," << y;
        EXPECT_LT(p & 0xFF, 30u) << x << "," << y << ": yellow, not the object's blue";
    }
    EXPECT_EQ(backend->pixel(70, 50) & 0xFFFFFF, 0u) << "beyond the reach";
    EXPECT_EQ(backend->pixel(100, 20) & 0xFFFFFF, 0u) << "beyond the reach";

    box->setGlowFilter(std::nullopt);
    backend->draw();
    EXPECT_EQ(backend->pixel(77, 50) & 0xFFFFFF, 0u) << "the glow is gone";
}

TEST_F(BackendHeadless, ViewportScalesTheStageIntoTheFrame) {
    // A 400 x 200 stage in the 200 x 100 frame: half size.
    stage().setStageSize(400, 200);
    stage().setViewport({0, 0, 200, 100});
    auto quad = Quad::create(100, 100, 0xFF00FF00);
    quad->setPosition(200, 0);
    stage().addChild(quad);
    backend->draw();
    EXPECT_EQ(backend->pixel(110, 10) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(backend->pixel(90, 10) & 0xFFFFFF, 0u);
    EXPECT_EQ(backend->pixel(160, 10) & 0xFFFFFF, 0u);
}

TEST_F(BackendHeadless, ScreenshotToAnUnwritablePlaceIsAnError) {
    std::string error;
    EXPECT_FALSE(backend->screenshot("/proc/no/such/folder/x.png", &error));
    EXPECT_NE(error.find("x.png"), std::string::npos);
}

TEST_F(BackendHeadless, TreeDumpListsNamesClassesBoundsAndTexts) {
    auto panel = Sprite::create();
    panel->setName("panel");
    panel->setPosition(10, 20);
    auto label = TextField::create(80, 20, "你好");
    label->setName("label");
    label->setPosition(5, 5);
    panel->addChild(label);
    auto hidden = Quad::create(10, 10);
    hidden->setName("hidden");
    hidden->setVisible(false);
    panel->addChild(hidden);
    stage().addChild(panel);

    nlohmann::json tree = dumpTree(stage());
    EXPECT_EQ(tree["class"], "Stage");
    EXPECT_EQ(tree["width"], 200);
    ASSERT_EQ(tree["children"].size(), 1u);
    const auto& p = tree["children"][0];
    EXPECT_EQ(p["name"], "panel");
    EXPECT_EQ(p["class"], "Sprite");
    ASSERT_EQ(p["children"].size(), 2u);
    const auto& l = p["children"][0];
    EXPECT_EQ(l["class"], "TextField");
    EXPECT_EQ(l["text"], "你好");
    EXPECT_EQ(l["x"], 15) << "stage coordinates";
    EXPECT_EQ(l["y"], 25);
    EXPECT_EQ(l["width"], 80);
    EXPECT_EQ(l["visible"], true);
    EXPECT_EQ(p["children"][1]["visible"], false);

    panel->setVisible(false);
    auto file = gfxfixture::scratchDir("backend_dump") / "tree.json";
    ASSERT_TRUE(writeTreeDump(stage(), file));
    auto reread = nlohmann::json::parse(gfxfixture::readAll(file));
    EXPECT_EQ(reread["children"][0]["children"][0]["visible"], false) << "hidden with its parent";
}

TEST_F(BackendHeadless, InputReplayProducesTheTouchesKeysAndTextOfTheScript) {
    struct Seen {
        TouchPhase phase;
        float x, y;
        int64_t at;
    };
    std::vector<Seen> touches;
    std::vector<uint32_t> keys;
    stage().addEventListener(EventType::Touch, [&](Event& e) {
        for (const Touch& t : static_cast<TouchEvent&>(e).touches())
            if (t.phase != TouchPhase::Stationary) touches.push_back({t.phase, t.globalX, t.globalY, t.timestamp});
    });
    stage().addEventListener(EventType::KeyDown, [&](Event& e) { keys.push_back(static_cast<KeyboardEvent&>(e).keyCode()); });
    auto entry = rt().service<TextEntryFactory>()->create();

    std::string error;
    auto script = InputScript::parse("# a tap, a drag and typing\n"
                                     "tap 10 20\n"
                                     "wait 100\n"
                                     "drag 0 50 60 50 48\n"
                                     "key Escape\n"
                                     "text 你好\n",
                                     16, "script", &error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->lengthMs(), 16 + 100 + 48);
    backend->setInput(*script);
    entry->setRect({0, 0, 100, 100}); // every press lands inside the entry
    entry->setVisible(true);
    entry->focus();
    for (int i = 0; i < 15; ++i) {
        rt().manualClock()->advance(16);
        backend->feedInput();
        rt().runFrame();
    }
    EXPECT_TRUE(backend->inputDone());
    ASSERT_EQ(touches.size(), 7u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches[0].x, 10);
    EXPECT_EQ(touches[0].y, 20);
    EXPECT_EQ(touches[1].phase, TouchPhase::Ended);
    EXPECT_GT(touches[1].at, touches[0].at) << "a tap lets go a frame later";
    EXPECT_EQ(touches[2].phase, TouchPhase::Began);
    EXPECT_GE(touches[2].at - touches[1].at, 100);
    EXPECT_EQ(touches[3].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[3].x, 20);
    EXPECT_EQ(touches[5].x, 60);
    EXPECT_EQ(touches[6].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[6].x, 60);
    EXPECT_EQ(keys, std::vector<uint32_t>{Key::Escape});
    EXPECT_EQ(entry->text(), "你好");
}

// On a loaded machine one frame moves the clock on by far more than a frame's
// length. A touch due in that stretch lands on the stage as the frame that
// reaches its time leaves it: here the button is laid out by a timer that is
// due before the tap but runs only in that frame. The press is held through a
// frame of its own before it lets go.
TEST_F(BackendHeadless, ATapOnALoadedMachineWaitsForTheFrameThatReachesItsTime) {
    auto button = Quad::create(40, 20, 0xFFFFFFFF);
    button->setPosition(100, 40);
    button->setVisible(false);
    stage().addChild(button);
    std::vector<std::pair<TouchPhase, uint64_t>> onButton; // phase, frame
    button->addEventListener(EventType::Touch, [&](Event& e) {
        for (const Touch& t : static_cast<TouchEvent&>(e).touches())
            if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended) onButton.push_back({t.phase, rt().frameCount()});
    });
    auto script = InputScript::parse("wait 50\ntap 120 50\n", 16, "script");
    ASSERT_TRUE(script);
    backend->setInput(*script);
    // The script starts in the first frame (at 100 ms); the layout is due at
    // 150 ms, before the tap (at 150 ms as well, 50 ms into the script).
    rt().timers().after(150, [&] { button->setVisible(true); });
    for (int i = 0; i < 6; ++i) {
        rt().manualClock()->advance(100);
        backend->feedInput();
        rt().runFrame();
    }
    EXPECT_TRUE(backend->input().over());
    ASSERT_EQ(onButton.size(), 2u) << "the tap landed before the button was laid out";
    EXPECT_EQ(onButton[0].first, TouchPhase::Began);
    EXPECT_EQ(onButton[1].first, TouchPhase::Ended);
    EXPECT_GT(onButton[1].second, onButton[0].second) << "let go in a later frame than the press";
}

// A shot after a wait shows what the steps before it led to by then, however
// long the frame in which the press or its letting go lands: the panel the
// tap slides away (150 ms) has arrived and the label a timer of the tap sets
// 500 ms later shows. On a loaded machine one frame can move the clock on by
// more than the whole wait; then the shot is put off by as much as the press
// or its letting go landed late, and so sees the wait run after the tap.
TEST_F(BackendHeadless, AShotAfterATapShowsTheSlideAndLabelTheTapLedTo) {
    struct Case {
        const char* what;
        int longFrame; // the frame that moves the clock on by 1500 ms (0: none)
    };
    for (const Case& c : {Case{"steady frames", 0}, Case{"the press lands in a long frame", 4},
                          Case{"the letting go lands in a long frame", 5}}) {
        SCOPED_TRACE(c.what);
        // A fresh runtime: the clock and the frames start from 0 again.
        TearDown();
        SetUp();
        auto panel = Quad::create(40, 20, 0xFFFFFFFF);
        panel->setPosition(0, 40);
        stage().addChild(panel);
        auto label = TextField::create(200, 30, "");
        label->setFontName("msyh");
        label->setFontSize(24);
        label->setColor(0xFFFFFF);
        stage().addChild(label);
        panel->addEventListener(EventType::Touch, [&](Event& e) {
            for (const Touch& t : static_cast<TouchEvent&>(e).touches()) {
                if (t.phase != TouchPhase::Ended) continue;
                panel->moveTo(150, 40, 150);
                rt().timers().after(500, [&] { label->setText("88"); });
            }
        });
        const auto file = gfxfixture::scratchDir("backend_shot_after_tap") / "shot.png";
        std::filesystem::remove(file);
        auto script = InputScript::parse("wait 200\ntap 20 50\nwait 1200\nshot " + file.string() + "\n", 16, "script");
        ASSERT_TRUE(script);
        backend->setInput(*script);
        // Frames 100 ms apart: the script starts in the first, the press is due in the fourth.
        for (int i = 1; i <= 100 && !backend->input().over(); ++i) {
            rt().manualClock()->advance(i == c.longFrame ? 1500 : 100);
            backend->feedInput();
            rt().runFrame();
        }
        ASSERT_TRUE(backend->input().over());
        SDL_Surface* shot = gfxfixture::loadArgb(file);
        ASSERT_TRUE(shot);
        EXPECT_EQ(pixelOf(shot, 170, 50) & 0xFFFFFF, 0xFFFFFFu) << "the panel has slid to its place";
        EXPECT_EQ(pixelOf(shot, 20, 50) & 0xFFFFFF, 0u) << "the panel has left where it was";
        EXPECT_GT(brightPixels(shot, 0, 0, 100, 30), 20) << "the label shows";
        SDL_FreeSurface(shot);
    }
}

// As in the window, a press outside the entry being edited ends the edit
// (its text and caret are no longer drawn over what the press opens), and a
// press inside it keeps it.
TEST_F(BackendHeadless, APressOutsideTheEditedEntryEndsTheEdit) {
    auto entry = rt().service<TextEntryFactory>()->create();
    entry->setRect({100, 100, 200, 40});
    entry->setVisible(true);
    entry->focus();
    std::string error;
    auto script = InputScript::parse("tap 150 120\ntext 12\ntap 400 300\ntext 34\n", 16, "script", &error);
    ASSERT_TRUE(script) << error;
    backend->setInput(*script);
    for (int i = 0; i < 8; ++i) {
        rt().manualClock()->advance(16);
        backend->feedInput();
        rt().runFrame();
    }
    EXPECT_TRUE(backend->inputDone());
    EXPECT_FALSE(entry->focused());
    EXPECT_EQ(entry->text(), "12") << "the text typed after the press outside went nowhere";
}

// Headless text entries draw their text with the window's fonts: into the
// snapshot of a field nobody edits, and over the frame while one edits.
TEST_F(BackendHeadless, TextEntriesDrawTheirTextInSnapshotsAndWhileEditing) {
    auto entry = rt().service<TextEntryFactory>()->create();
    entry->setRect({10, 10, 180, 40});
    entry->setFontSize(24);
    entry->setColor(0xFFFFFF);
    entry->setText("Hello");
    TextEntry::Bitmap bmp = entry->snapshot();
    ASSERT_EQ(bmp.width, 180);
    int inked = 0;
    for (uint32_t p : bmp.argb)
        if (p >> 24) ++inked;
    EXPECT_GT(inked, 50) << "the snapshot shows the text";

    entry->setVisible(true);
    entry->focus();
    backend->draw();
    int bright = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 190; ++x)
            if (((backend->pixel(x, y) >> 8) & 0xFF) > 200) ++bright;
    EXPECT_GT(bright, 30) << "the edited entry is drawn over the frame";
}

// "until" holds what follows until the name shows (visible with its parents,
// not transparent), and the time after it counts from that moment; a named tap
// presses the centre of the topmost shown object of that name or text.
TEST_F(BackendHeadless, UntilWaitsForTheNameToShowAndNamedTapsPressItsCentre) {
    std::vector<std::pair<TouchPhase, Point>> touches;
    std::vector<int64_t> began;
    stage().addEventListener(EventType::Touch, [&](Event& e) {
        for (const Touch& t : static_cast<TouchEvent&>(e).touches()) {
            if (t.phase == TouchPhase::Stationary) continue;
            touches.push_back({t.phase, {t.globalX, t.globalY}});
            if (t.phase == TouchPhase::Began) began.push_back(t.timestamp);
        }
    });
    auto panel = Sprite::create();
    panel->setVisible(false);
    auto button = Quad::create(40, 20, 0xFFFFFFFF);
    button->setName("ok");
    button->setPosition(100, 50);
    panel->addChild(button);
    auto label = TextField::create(60, 10, "<font color='#ffffff'>确定</font>") /* read without its markup */;
    label->setPosition(20, 10);
    panel->addChild(label);
    auto under = Quad::create(200, 100, 0xFF000000);
    under->setName("ok"); // drawn below: the tap goes to the topmost
    stage().addChild(under);
    stage().addChild(panel);

    std::string error;
    auto script = InputScript::parse("until ok 5000\ntap ok\nwait 100\ntap \"确定\"\n", 16, "script", &error);
    ASSERT_TRUE(script) << error;
    under->setVisible(false);
    backend->setInput(*script);
    auto frame = [&] {
        rt().manualClock()->advance(16);
        backend->feedInput();
        rt().runFrame();
    };
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_TRUE(touches.empty()) << "nothing shows yet: the stretch after the until waits";
    button->setAlpha(0);
    panel->setVisible(true);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(touches.empty()) << "a transparent object does not show";
    button->setAlpha(1);
    panel->setX(-300);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(touches.empty()) << "a page slid off the stage does not show";
    panel->setX(0);
    under->setVisible(true);
    const int64_t shownAt = rt().nowMs() + 16;
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_TRUE(backend->input().over());
    EXPECT_FALSE(backend->input().failed());
    ASSERT_EQ(touches.size(), 4u);
    EXPECT_EQ(touches[0].first, TouchPhase::Began);
    EXPECT_EQ(touches[0].second.x, 120);
    EXPECT_EQ(touches[0].second.y, 60);
    EXPECT_EQ(touches[1].first, TouchPhase::Ended);
    EXPECT_EQ(touches[1].second.x, 120) << "let go where it pressed";
    EXPECT_EQ(touches[2].second.x, 50) << "the centre of the text's field";
    EXPECT_EQ(touches[2].second.y, 15);
    ASSERT_EQ(began.size(), 2u);
    EXPECT_EQ(began[0], shownAt) << "pressed in the frame it showed";
    EXPECT_GE(began[1] - began[0], 16 + 100);
}

// An until that runs out and a named tap on what is not shown stop the
// replay: the line, the step and why; nothing after them is played.
TEST_F(BackendHeadless, AnUntilThatRunsOutOrATapOnNothingShownFailsTheReplayNamingItsLine) {
    int touches = 0;
    stage().addEventListener(EventType::Touch, [&](Event&) { ++touches; });
    auto hidden = Quad::create(10, 10, 0xFFFFFFFF);
    hidden->setName("hidden");
    hidden->setVisible(false);
    stage().addChild(hidden);
    struct Case {
        const char* script;
        int framesBefore; // frames in which it has not failed yet
        const char* failure;
    };
    for (const Case& c : {Case{"wait 10\n# the dialog\nuntil never 200\ntap 1 1\n", 12,
                               "script:3: until never 200: not shown after "},
                          Case{"tap 5 5\ntap hidden\ntap 1 1\n", 1, "script:2: tap hidden: nothing of that name is shown"},
                          Case{"tap \"无\"\n", 0, "script:1: tap \"无\": nothing of that text is shown"}}) {
        touches = 0;
        auto script = InputScript::parse(c.script, 16, "script");
        ASSERT_TRUE(script) << c.script;
        backend->setInput(*script);
        for (int i = 0; i < c.framesBefore; ++i) {
            rt().manualClock()->advance(16);
            backend->feedInput();
            EXPECT_FALSE(backend->input().failed()) << c.script << " frame " << i;
        }
        for (int i = 0; i < 20; ++i) {
            rt().manualClock()->advance(16);
            backend->feedInput();
        }
        EXPECT_TRUE(backend->input().failed()) << c.script;
        EXPECT_TRUE(backend->input().over());
        EXPECT_EQ(backend->input().failure().rfind(c.failure, 0), 0u) << backend->input().failure();
        EXPECT_EQ(touches, std::string(c.script).rfind("tap 5 5", 0) == 0 ? 2 : 0) << c.script;
    }
}

TEST(BackendInputScript, MalformedLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* expect;
    };
    for (const Case& c : {Case{"tap 1", "script:1: tap needs x and y"}, Case{"\n\njump 3 4", "script:3: unknown command 'jump'"},
                          Case{"drag 0 0 1 1", "script:1: drag needs"}, Case{"wait -5", "script:1: wait needs"},
                          Case{"tap a b", "script:1: tap needs"}, Case{"key", "script:1: key needs"},
                          Case{"text", "script:1: text needs"}, Case{"shot", "script:1: shot needs"},
                          // Values no replay can hold: not a number, infinite, or a drag of years.
                          Case{"wait nan", "script:1: wait needs"}, Case{"wait 1e300", "script:1: wait needs"},
                          Case{"tap inf 0", "script:1: tap needs"}, Case{"move 0 1e300", "script:1: move needs"},
                          Case{"drag 0 0 1 1 1e15", "script:1: drag needs"},
                          Case{"drag 0 0 1e40 1 10", "script:1: drag needs"},
                          Case{"until", "script:1: until needs"}, Case{"until \"open", "script:1: until needs"},
                          Case{"until \"\" 10", "script:1: until needs"}, Case{"until ok soon", "script:1: until takes"},
                          Case{"until ok -1", "script:1: until takes"}, Case{"tap \"ok\" 3", "script:1: tap needs"}}) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, 16, "script", &error)) << c.text;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(InputScript::load("/nonexistent/input.txt", 16, &error));
    EXPECT_NE(error.find("/nonexistent/input.txt"), std::string::npos);
}
