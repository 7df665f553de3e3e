#pragma once
#include <memory>

namespace client {

// The NPC dialog. Until the quest subsystem is built only its automatic step exists.
class npcdialog {
public:
    static npcdialog& getme();
    static void reset();
    // Presses the complete button on a running automatic quest.
    void autoTaskUpdate();
};

} // namespace client
