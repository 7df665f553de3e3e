#pragma once
#include <cstdint>

#include "platform/display/Event.h"
#include "platform/display/KeyCode.h"

namespace client::platform {

// "keyDown" / "keyUp", dispatched on the stage (not bubbling). Keys reach the
// stage also while a native text entry has the focus; inTextEntry tells.
class KeyboardEvent final : public Event {
public:
    KeyboardEvent(const char* type, uint32_t keyCode, uint32_t charCode = 0, bool ctrl = false, bool shift = false,
                  bool alt = false, bool inTextEntry = false)
        : Event(type), keyCode_(keyCode), charCode_(charCode), ctrl_(ctrl), shift_(shift), alt_(alt),
          inTextEntry_(inTextEntry) {}

    uint32_t keyCode() const { return keyCode_; }
    uint32_t charCode() const { return charCode_; } // the typed character, 0 when none
    bool ctrlKey() const { return ctrl_; }
    bool shiftKey() const { return shift_; }
    bool altKey() const { return alt_; }
    // A native text entry had the focus when the key was pressed.
    bool inTextEntry() const { return inTextEntry_; }

    // Suppresses the key's default action (the back key leaving the application).
    void preventDefault() { defaultPrevented_ = true; }
    bool isDefaultPrevented() const { return defaultPrevented_; }

private:
    uint32_t keyCode_, charCode_;
    bool ctrl_, shift_, alt_, inTextEntry_;
    bool defaultPrevented_ = false;
};

} // namespace client::platform
