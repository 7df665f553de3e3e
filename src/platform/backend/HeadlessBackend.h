#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/InputReplay.h"
#include "platform/backend/InputScript.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace client::platform {

class Runtime;
class SdlRenderer;
class StageRenderer;
class TtfFontEngine;
class ProgrammaticTextEntry;
class ProgrammaticTextEntryFactory;
class SdlTextEntryFactory;
class TextEntryFactory;

// The backend without a window: the stage is drawn by SDL's software
// renderer into a surface of w x h pixels (no video subsystem, no display),
// but only when someone looks (a screenshot), so headless frames cost no
// drawing. Input comes from an input script replayed on the runtime clock.
// With a font engine the text entries draw their text as the window's do
// (snapshots and the entry being edited, over the frame); without one they
// are the programmatic entries, which draw nothing.
class HeadlessBackend {
public:
    // Attaches itself to the runtime: renderer, window size, text entries and
    // (unless one is set) the recording sound.
    HeadlessBackend(Runtime& runtime, int width, int height, std::shared_ptr<TtfFontEngine> fonts);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Draws the current frame and writes it as PNG; false (with an error and a
    // log line) when it cannot.
    bool screenshot(const std::filesystem::path& file, std::string* error = nullptr);
    // The current frame's pixel (0xAARRGGBB) after draw().
    void draw();
    uint32_t pixel(int x, int y) const;
    // The frame's surface and the renderer that draws into it.
    SDL_Surface* surface() const { return surface_; }
    SdlRenderer* renderer() const { return renderer_.get(); }

    // The device lost and made again, as the window's backend meets it: the
    // renderer's copies go and the runtime hears "contextCreated" and
    // "texturesRestored" (a run that checks what a device reset restores).
    void resetDevice();

    // Input replay: the script's times count from the first feedInput().
    void setInput(InputScript script) { replay_.set(std::move(script)); }
    // Injects every scripted event that is due; the frame loop calls it
    // before each frame.
    void feedInput() { replay_.feed(); }
    bool inputDone() const { return replay_.done(); }
    // When the script (including its final waits) is over, on the runtime clock.
    int64_t inputEndMs() const { return replay_.endMs(); }
    const InputReplay& input() const { return replay_; }

private:
    // The entry that has the focus (its typing rules), or nullptr.
    ProgrammaticTextEntry* focusedEntry() const;

    Runtime& runtime_;
    int width_, height_;
    std::shared_ptr<TtfFontEngine> fonts_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::shared_ptr<StageRenderer> stageRenderer_;
    std::shared_ptr<ProgrammaticTextEntryFactory> plainEntries_;
    std::shared_ptr<SdlTextEntryFactory> drawnEntries_;
    std::shared_ptr<TextEntryFactory> entries_; // one of the two
    InputReplay replay_;
};

} // namespace client::platform
