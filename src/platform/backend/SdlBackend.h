#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/backend/InputReplay.h"

struct SDL_Cursor;
struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace client::platform {

class Runtime;
class SdlRenderer;
class SdlTextEntryFactory;
class StageRenderer;
class TtfFontEngine;
class Sound;

// The backend of the players' window: draws the stage with SDL_Renderer
// after each frame, turns mouse, touch and key events into the stage's
// injections (window pixels; the stage maps them through its viewport),
// reports resizes to the stage, focus changes as activate / deactivate,
// draws the native text entries over the stage and routes typed text to
// them, and plays sound through SDL2_mixer.
//
// After the renderer lost its textures (a device reset) they are uploaded
// again from the pixels the textures keep, and the runtime dispatches
// "texturesRestored". A frame that would draw what the window already shows
// is drawn again only after kStillRedrawMs: a still screen costs a few draws
// a second, while the frames' updates run at the full rate.
class SdlBackend {
public:
    SdlBackend(Runtime& runtime, int width, int height, const std::string& title, std::shared_ptr<TtfFontEngine> fonts,
               std::shared_ptr<Sound> sound);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    // Handles every waiting window event; a close request asks the runtime to quit.
    void pumpEvents();
    void handleEvent(const SDL_Event& e);
    // Draws the current frame and writes it as PNG (what the window shows).
    bool screenshot(const std::filesystem::path& file, std::string* error = nullptr);
    // Waits until the given time on the runtime clock (frame pacing).
    void waitUntil(int64_t ms);
    // Scripted input replayed in real time (times count from the first
    // feedInput(), which the frame loop calls before each frame).
    void setInput(InputScript script) { replay_.set(std::move(script)); }
    void feedInput() { replay_.feed(); }
    const InputReplay& input() const { return replay_; }
    // A still screen is drawn every kStillRedrawMs (see StageRenderer), or
    // every ms set here (0: every frame is drawn); the frames drawn and left
    // out so far.
    static constexpr int64_t kStillRedrawMs = 250;
    void setStillRedrawMs(int64_t ms);
    // The exit code of a client whose X display went away (with a log line).
    static constexpr int kDisplayLostExit = 4;
    int64_t framesDrawn() const;
    int64_t framesLeftOut() const;

private:
    int touchId(int64_t finger);
    // Shows the stage's pointer shape (the hand over buttons) when it changed.
    void showCursor();

    Runtime& runtime_;
    std::shared_ptr<TtfFontEngine> fonts_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::shared_ptr<StageRenderer> stageRenderer_;
    std::shared_ptr<SdlTextEntryFactory> entries_;
    bool mouseDown_ = false;
    std::map<int64_t, int> fingers_; // SDL finger id -> touch id
    bool videoStarted_ = false;
    SDL_Cursor* hand_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    int shownCursor_ = -1; // the Stage::Cursor shown, -1 none yet
    // Frames presented in the current 10 s, for the trace line that reports them.
    void countPresented();
    int presented_ = 0;
    int64_t countFrom_ = -1, lastPresent_ = -1, longestGap_ = 0;
    InputReplay replay_;
};

} // namespace client::platform
