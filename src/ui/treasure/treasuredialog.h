#pragma once

namespace client {

// The treasure lottery (its dialog comes with the shop subsystem; the
// script channel opens it by name).
class treasuredialog {
public:
    // When the feature is unlocked: opens the lottery ("opendialog`ui_treasure")
    // and gives true; otherwise shows the refusal notice and gives false.
    static bool checkOpen();
};

} // namespace client
