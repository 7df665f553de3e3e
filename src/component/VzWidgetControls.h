#pragma once

namespace client {

// The control types of the scrolling and input widgets in the UI manager's
// factory: "tabbutton", "tab", "touchsheet", "listbox", "combobox", "tree",
// "edit", "progressbar", "sliderbar" and "joystick".
class VzWidgetControls {
public:
    // Registers (or replaces) the types; the factory calls it with its own.
    static void registerAll();
};

} // namespace client
