#pragma once
#include <memory>

#include "ui/StandInDialog.h"

namespace client {

// The game-master panel (the real one comes with the chat and social
// subsystem). Showing it grants nothing: the server decides every command.
class GMDialog : public StandInDialog {
public:
    GMDialog() : StandInDialog("GMDialog") {}
    static inline std::shared_ptr<GMDialog> instance;
    static GMDialog& getme() { return getmeOf(instance); }
};

} // namespace client
