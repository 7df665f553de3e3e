#pragma once
#include <memory>
#include <vector>

#include "platform/ProgrammaticTextEntry.h"
#include "platform/TextEntry.h"

union SDL_Event;
struct SDL_Renderer;

namespace client::platform {

class SdlTextEntry;
class SdlRenderer;
class TtfFontEngine;

// Makes the window's text entries, which share one focus, and carries the
// window's events to them: a press on a shown entry focuses it, a press
// elsewhere ends editing; typed text, Backspace, Delete, arrows, Home/End
// and Enter go to the focused entry. Entries may outlive the factory.
class SdlTextEntryFactory final : public TextEntryFactory {
public:
    // windowInput false: no window's text input to switch on (headless runs,
    // where typing comes from the input script).
    explicit SdlTextEntryFactory(TtfFontEngine& fonts, bool windowInput = true);
    ~SdlTextEntryFactory() override;

    std::unique_ptr<TextEntry> create() override;

    SdlTextEntry* focusedEntry() const;
    // True when the event was taken by an entry and must not reach the stage.
    // Mouse positions are window pixels, like the entries' rectangles.
    bool handleEvent(const SDL_Event& e);
    // Draws the shown entries over the frame; nowMs blinks the caret.
    void draw(SdlRenderer& renderer, int64_t nowMs);

private:
    friend class SdlTextEntry;
    void updateTextInput();

    TtfFontEngine& fonts_;
    std::shared_ptr<ProgrammaticTextEntry::FocusGroup> group_ = std::make_shared<ProgrammaticTextEntry::FocusGroup>();
    // Entries know their factory through this; it is emptied when the factory goes.
    std::shared_ptr<SdlTextEntryFactory*> self_;
    std::vector<SdlTextEntry*> entries_;
    bool windowInput_ = true;
    bool textInputOn_ = false;
};

} // namespace client::platform
