/*
 * Builds a software SDL renderer over a memory surface and attaches it, the text entries and a
 * fallback sound to the runtime. The replay, driven by feedInput(), calls back here for the
 * focused entry and for pictures. The surface changes when draw() runs, directly or through
 * screenshot(), and pixel() reads what the last one left. When the surface or renderer cannot be
 * made, ok() is false but the text entries and sound are still attached.
 */
#include "platform/backend/HeadlessBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/ProgrammaticTextEntryFactory.h"
#include "platform/RecordingSound.h"
#include "platform/Runtime.h"
#include "platform/Uncaught.h"
#include "platform/backend/KeyNames.h"
#include "platform/backend/SdlRenderer.h"
#include "platform/backend/SdlTextEntry.h"
#include "platform/backend/SdlTextEntryFactory.h"
#include "platform/backend/StageRenderer.h"
#include "platform/display/KeyCode.h"

namespace client::platform {

// A width or height below 1 becomes 1. The replay's callbacks capture this before the other parts
// exist, which works because they are called later, when input is fed.
HeadlessBackend::HeadlessBackend(Runtime& runtime, int width, int height, std::shared_ptr<TtfFontEngine> fonts)
    : runtime_(runtime), width_(std::max(width, 1)), height_(std::max(height, 1)), fonts_(std::move(fonts)),
      replay_(
          runtime, [this] { return focusedEntry(); }, [this](const std::string& file) { return screenshot(file); }) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        logError("backend", std::string("headless frame cannot be made: ") + SDL_GetError());
    } else {
        renderer_ = std::make_unique<SdlRenderer>(sdl_, surface_);
        stageRenderer_ = std::make_shared<StageRenderer>(*renderer_, fonts_);
        // Frames nobody looks at are not drawn; a screenshot draws the one it takes.
        stageRenderer_->enabled = false;
        runtime_.setRenderer(stageRenderer_);
    }
    if (fonts_) {
        drawnEntries_ = std::make_shared<SdlTextEntryFactory>(*fonts_, false);
        entries_ = drawnEntries_;
    } else {
        plainEntries_ = std::make_shared<ProgrammaticTextEntryFactory>();
        entries_ = plainEntries_;
    }
    runtime_.setService<TextEntryFactory>(entries_);
    // A sound set earlier is kept, while the text entry factory above is set regardless.
    if (!runtime_.service<Sound>()) runtime_.setService<Sound>(std::make_shared<RecordingSound>());
    runtime_.stage().resizeWindow(width_, height_);
}

HeadlessBackend::~HeadlessBackend() {
    // The runtime has to let go before the parts are destroyed, and a renderer or factory that
    // someone else has set since then is left in place.
    if (runtime_.renderer() == stageRenderer_) runtime_.setRenderer(nullptr);
    if (runtime_.service<TextEntryFactory>() == entries_.get()) runtime_.removeService<TextEntryFactory>();
    // Taken down in reverse order of making: the stage renderer refers to the SdlRenderer, which
    // uses the SDL renderer, which draws into the surface.
    stageRenderer_.reset();
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessBackend::draw() {
    if (!stageRenderer_) return;
    stageRenderer_->draw(runtime_.stage());
    // The entry being edited lies over the stage, as in the window.
    if (drawnEntries_) drawnEntries_->draw(*renderer_, runtime_.nowMs());
    renderer_->finish();
}

uint32_t HeadlessBackend::pixel(int x, int y) const {
    // Outside the frame the answer is 0, which a caller cannot tell from a fully transparent black
    // pixel.
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    // The pitch is a row's length in bytes, so the row is found in bytes before x counts whole
    // pixels: with a pitch of 400, pixel (2, 1) starts at byte 400 + 2 * 4 = 408.
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch)[x];
}

bool HeadlessBackend::screenshot(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        std::string message = file.string() + ": cannot write the screenshot: " + why;
        logError("backend", message);
        if (error) *error = message;
        return false;
    };
    if (!ok()) return fail("no frame");
    // The surface still holds the last drawn frame, so without this the picture would be out of
    // date.
    draw();
    if (file.has_parent_path() && !makeFolders(file.parent_path())) return fail("cannot make its folder");
    if (IMG_SavePNG(surface_, file.string().c_str()) != 0) return fail(IMG_GetError());
    return true;
}

ProgrammaticTextEntry* HeadlessBackend::focusedEntry() const {
    if (drawnEntries_) {
        // The replay works on the rules object inside a drawn entry, so typing takes the same path
        // with or without fonts.
        SdlTextEntry* e = drawnEntries_->focusedEntry();
        return e ? &e->rules() : nullptr;
    }
    return plainEntries_ ? plainEntries_->focusedEntry() : nullptr;
}

void HeadlessBackend::resetDevice() { restoreAfterDeviceLoss(runtime_, renderer_.get(), stageRenderer_.get(), true); }

} // namespace client::platform
