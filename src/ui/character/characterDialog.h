#pragma once
#include <memory>

#include "ui/StandInDialog.h"

namespace client {

// The character window (the real one comes with the character subsystem).
class characterDialog : public StandInDialog {
public:
    characterDialog() : StandInDialog("characterDialog") {}
    static inline std::shared_ptr<characterDialog> instance;
    static characterDialog& getme() { return getmeOf(instance); }

};

} // namespace client
