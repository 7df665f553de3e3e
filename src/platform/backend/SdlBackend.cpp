/*
 * Runs the client in an SDL window: the constructor opens window and renderer and hands the
 * runtime a stage renderer and services, pumpEvents() feeds the window's events to the stage, and
 * the destructor takes it all back, users before what they use. A frame goes through the stage
 * renderer, then the text entries over it, then the present. A constructor that fails returns
 * early with renderer_ still null, which is what ok() reports. The touch state (mouseDown_,
 * fingers_) serves to pair presses with releases and is cleared when the window loses focus.
 */
#include "platform/backend/SdlBackend.h"

#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Uncaught.h"
#include "platform/Sound.h"
#include "platform/backend/KeyNames.h"
#include "platform/backend/SdlRenderer.h"
#include "platform/backend/SdlTextEntry.h"
#include "platform/backend/SdlTextEntryFactory.h"
#include "platform/backend/StageRenderer.h"
#include "platform/display/KeyCode.h"

namespace client::platform {

namespace {
// Mouse touches use id 0; fingers count from 1.
constexpr int kMouseTouch = 0;

// When the X display goes away (the server ended, the connection broke)
// nothing of the window can be used any more, and X's own handler would end
// the process through exit(), whose teardown runs while the other threads
// still draw and play: the client ends here instead, with a line of why.
int displayLost(void*) {
    logError("window", "the connection to the X display was lost; the client ends (exit code " +
                           std::to_string(SdlBackend::kDisplayLostExit) + ")");
    // _Exit flushes no stdio buffers and runs no exit handlers, so the line just logged is pushed
    // out by hand.
    std::fflush(stderr);
    std::_Exit(SdlBackend::kDisplayLostExit);
}

// X is loaded by SDL's video driver, not linked: its handler is set through
// the library SDL loaded.
void endWhenTheDisplayGoes() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "x11") return;
    // RTLD_NOLOAD gives a handle only when the library is already in the process; the dlclose
    // below returns that reference alone, and the handler stays set.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetIOErrorHandler"))) set(displayLost);
    dlclose(x11);
}
} // namespace

SdlBackend::SdlBackend(Runtime& runtime, int width, int height, const std::string& title,
                       std::shared_ptr<TtfFontEngine> fonts, std::shared_ptr<Sound> sound)
    : runtime_(runtime), fonts_(std::move(fonts)), replay_(runtime, [this]() -> ProgrammaticTextEntry* {
          // Looked up at each call, since entries_ is still null while replay_ is built and the
          // focused entry changes later.
          SdlTextEntry* e = entries_ ? entries_->focusedEntry() : nullptr;
          return e ? &e->rules() : nullptr;
      }, [this](const std::string& file) { return screenshot(file); }) {
    // Touches arrive as finger events; SDL's mouse copies of them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // And the other way round: no finger events made up from the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError("backend", std::string("no video: ") + SDL_GetError());
        return;
    }
    // Set before the checks that may still return, so the destructor quits the subsystems however
    // far the constructor got.
    videoStarted_ = true;
    // Without a display SDL falls back to a driver that draws nowhere, and the
    // player would face a run with no window at all. A driver chosen on
    // purpose (SDL_VIDEODRIVER, as the scripts choose "dummy") is kept.
    if (const char* driver = SDL_GetCurrentVideoDriver(); !SDL_getenv("SDL_VIDEODRIVER") && driver &&
                                                          (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) {
        logError("backend", std::string("no display to open a window on (SDL fell back to its ") + driver +
                                " driver); set DISPLAY, or SDL_VIDEODRIVER to choose a driver");
        return;
    }
    endWhenTheDisplayGoes();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        logError("backend", std::string("no window: ") + SDL_GetError());
        return;
    }
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) {
        logError("backend", std::string("no renderer: ") + SDL_GetError());
        return;
    }
    if (SDL_RendererInfo info{}; SDL_GetRendererInfo(sdl_, &info) == 0)
        logInfo("backend", std::string("the window draws with SDL's ") + (info.name ? info.name : "?") + " renderer");
    renderer_ = std::make_unique<SdlRenderer>(sdl_);
    entries_ = std::make_shared<SdlTextEntryFactory>(*fonts_);
    stageRenderer_ = std::make_shared<StageRenderer>(*renderer_, fonts_);
    stageRenderer_->drawOver = [this] { entries_->draw(*renderer_, runtime_.nowMs()); };
    stageRenderer_->afterDraw = [this] {
        SDL_RenderPresent(sdl_);
        countPresented();
    };
    setStillRedrawMs(kStillRedrawMs);
    runtime_.setRenderer(stageRenderer_);
    runtime_.setService<TextEntryFactory>(entries_);
    if (sound) runtime_.setService<Sound>(std::move(sound));
    int w = width, h = height;
    // The window manager may give another size than asked; the stage is laid out for the real one.
    SDL_GetWindowSize(window_, &w, &h);
    runtime_.stage().resizeWindow(w, h);
}

SdlBackend::~SdlBackend() {
    // Taken back only while they are still this backend's own: others may have been put in their
    // place since.
    if (runtime_.renderer() == stageRenderer_) runtime_.setRenderer(nullptr);
    if (entries_ && runtime_.service<TextEntryFactory>() == entries_.get()) runtime_.removeService<TextEntryFactory>();
    // The stage renderer was built on *renderer_, and SdlRenderer destroys textures that belong to
    // the SDL renderer, so they go in this order and before sdl_.
    stageRenderer_.reset();
    entries_.reset();
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Does nothing when the constructor failed and there is no stage renderer.
void SdlBackend::setStillRedrawMs(int64_t ms) {
    if (stageRenderer_) stageRenderer_->drawStillScreensEvery(ms, [this] { return runtime_.nowMs(); });
}

int64_t SdlBackend::framesDrawn() const { return stageRenderer_ ? stageRenderer_->framesDrawn() : 0; }
int64_t SdlBackend::framesLeftOut() const { return stageRenderer_ ? stageRenderer_->framesLeftOut() : 0; }

// Presents 250 ms apart, from time 0 on, make the first report 41 frames in 10000 ms, as the one
// at 0 counts, and the later ones 40. lastPresent_ outlives the reset, so a gap that spans two
// reports is still measured.
void SdlBackend::countPresented() {
    const int64_t now = runtime_.nowMs();
    if (countFrom_ < 0) countFrom_ = now;
    if (lastPresent_ >= 0) longestGap_ = std::max(longestGap_, now - lastPresent_);
    lastPresent_ = now;
    ++presented_;
    if (now - countFrom_ < 10000) return;
    logTrace("window", std::to_string(presented_) + " frames presented in " + std::to_string(now - countFrom_) +
                           " ms, at most " + std::to_string(longestGap_) + " ms apart");
    presented_ = 0;
    longestGap_ = 0;
    countFrom_ = now;
}

void SdlBackend::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) guardCall("input", [&] { handleEvent(e); });
    // Once after the whole batch, so the shape follows the last event handled.
    showCursor();
}

void SdlBackend::showCursor() {
    if (!window_) return;
    const Stage::Cursor want = runtime_.stage().cursor();
    if (int(want) == shownCursor_) return;
    // A reference to the member, so a cursor made here is kept for the next change and freed by
    // the destructor.
    SDL_Cursor*& cursor = want == Stage::Cursor::Button ? hand_ : arrow_;
    if (!cursor)
        cursor = SDL_CreateSystemCursor(want == Stage::Cursor::Button ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
    // A driver without system cursors keeps whatever it shows.
    if (cursor) SDL_SetCursor(cursor);
    // Noted even when no cursor could be made, so the attempt is not repeated on every pump.
    shownCursor_ = int(want);
}

// Gives a finger the lowest touch id from 1 up that no other finger holds: with ids 1 and 2 in use
// and the first lifted, the next finger gets 1 again. A finger already known keeps its id.
int SdlBackend::touchId(int64_t finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    int id = 1;
    for (bool used = true; used; ++id) {
        used = false;
        for (auto& [f, t] : fingers_)
            if (t == id) used = true;
        if (!used) break;
    }
    fingers_[finger] = id;
    return id;
}

void SdlBackend::handleEvent(const SDL_Event& e) {
    Stage& stage = runtime_.stage();
    switch (e.type) {
    case SDL_QUIT: runtime_.requestQuit(); break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            stage.resizeWindow(e.window.data1, e.window.data2);
            // The size changed but the stage's content may not have, and a still frame could
            // otherwise be left out.
            stageRenderer_->redrawNext();
            break;
        case SDL_WINDOWEVENT_EXPOSED: stageRenderer_->redrawNext(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: runtime_.activate(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            // The releases may go to another window, so the open touches end here. With mouseDown_
            // and fingers_ cleared, a late release is ignored instead of ending a touch twice.
            stage.cancelTouches();
            mouseDown_ = false;
            fingers_.clear();
            runtime_.deactivate();
            break;
        default: break;
        }
        break;
    case SDL_DISPLAYEVENT:
        if (e.display.event == SDL_DISPLAYEVENT_ORIENTATION) {
            // SDL names the turn from the portrait a phone is held in.
            Orientation to = Orientation::Unknown;
            switch (e.display.data1) {
            case SDL_ORIENTATION_PORTRAIT: to = Orientation::Default; break;
            case SDL_ORIENTATION_PORTRAIT_FLIPPED: to = Orientation::UpsideDown; break;
            case SDL_ORIENTATION_LANDSCAPE: to = Orientation::RotatedLeft; break;
            case SDL_ORIENTATION_LANDSCAPE_FLIPPED: to = Orientation::RotatedRight; break;
            default: break;
            }
            // A refused turn leaves the stage as it is laid out.
            runtime_.reportOrientationChanging(to);
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // Only a device reset loses all textures; the flag tells the two events apart.
        restoreAfterDeviceLoss(runtime_, renderer_.get(), stageRenderer_.get(), e.type == SDL_RENDER_DEVICE_RESET);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        // A press the entries take does not become a touch; mouseDown_ is not set for it, so its
        // release is dropped too.
        if (entries_ && entries_->handleEvent(e)) break;
        // A second press without a release between them first ends the old touch, so the stage
        // sees Began and Ended in pairs.
        if (mouseDown_) stage.injectTouch(kMouseTouch, TouchPhase::Ended, float(e.button.x), float(e.button.y));
        stage.injectTouch(kMouseTouch, TouchPhase::Began, float(e.button.x), float(e.button.y));
        mouseDown_ = true;
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        stage.injectTouch(kMouseTouch, mouseDown_ ? TouchPhase::Moved : TouchPhase::Hover, float(e.motion.x),
                          float(e.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        stage.injectTouch(kMouseTouch, TouchPhase::Ended, float(e.button.x), float(e.button.y));
        mouseDown_ = false;
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are 0..1 of the window.
        float x = e.tfinger.x * float(stage.windowWidth()), y = e.tfinger.y * float(stage.windowHeight());
        bool known = fingers_.count(e.tfinger.fingerId) != 0;
        if (e.type == SDL_FINGERDOWN) {
            // A repeated press of a finger that is down would begin its touch twice.
            if (known) break;
            stage.injectTouch(touchId(e.tfinger.fingerId), TouchPhase::Began, x, y);
        } else if (known) {
            // The id is read before the erase that frees it for the next finger.
            int id = fingers_[e.tfinger.fingerId];
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            stage.injectTouch(id, e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, x, y);
        }
        break;
    }
    case SDL_TEXTINPUT:
        if (entries_) entries_->handleEvent(e);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Asked before the entries get the key, as the key itself may end the editing.
        bool inEntry = entries_ && entries_->focusedEntry() != nullptr;
        if (entries_) entries_->handleEvent(e);
        auto code = keyCodeOfSdl(e.key.keysym.sym);
        if (!code) break;
        SDL_Keycode sym = e.key.keysym.sym;
        // Only printable ASCII has a character: the A key gives 97 even with Shift held, since
        // keysym.sym names the key and Shift goes as a flag; F1 gives 0.
        uint32_t charCode = sym >= 32 && sym < 127 ? uint32_t(sym) : 0;
        // Keys reach the stage also while an entry edits; the stage's listeners see inTextEntry.
        stage.injectKey(e.type == SDL_KEYDOWN, *code, charCode, (e.key.keysym.mod & KMOD_CTRL) != 0,
                        (e.key.keysym.mod & KMOD_SHIFT) != 0, (e.key.keysym.mod & KMOD_ALT) != 0, inEntry);
        break;
    }
    default: break;
    }
}

void SdlBackend::waitUntil(int64_t ms) {
    // Wake up early and spin the last millisecond: SDL_Delay oversleeps.
    for (;;) {
        int64_t left = ms - runtime_.nowMs();
        if (left <= 0) return;
        // With 10 ms left this sleeps 9; from 2 ms down it only yields, round after round, until
        // the clock reaches ms.
        SDL_Delay(left > 2 ? Uint32(left - 1) : 0);
        if (left <= 2) SDL_Delay(0);
    }
}

bool SdlBackend::screenshot(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        std::string message = file.string() + ": cannot write the screenshot: " + why;
        logError("backend", message);
        if (error) *error = message;
        return false;
    };
    if (!ok()) return fail("no window");
    stageRenderer_->draw(runtime_.stage());
    // The entries are not part of the stage, so they are drawn over it here as well.
    stageRenderer_->drawOver();
    int w = 0, h = 0;
    renderer_->outputSize(w, h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return fail(SDL_GetError());
    // Read before the present, after which the back buffer's contents are undefined.
    bool read = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    // Copied at once: later SDL calls may overwrite the error text.
    std::string why = read ? "" : SDL_GetError();
    if (read && file.has_parent_path() && !makeFolders(file.parent_path())) why = "cannot make its folder";
    if (why.empty() && IMG_SavePNG(shot, file.string().c_str()) != 0) why = IMG_GetError();
    SDL_FreeSurface(shot);
    SDL_RenderPresent(sdl_);
    return why.empty() ? true : fail(why);
}

} // namespace client::platform
