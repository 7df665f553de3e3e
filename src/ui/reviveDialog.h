#pragma once
#include <memory>

#include "ui/StandInDialog.h"

namespace client {

// The revival dialog (the real one comes with the main-player subsystem).
class reviveDialog : public StandInDialog {
public:
    reviveDialog() : StandInDialog("reviveDialog") {}
    static inline std::shared_ptr<reviveDialog> instance;
    static reviveDialog& getme() { return getmeOf(instance); }

};

} // namespace client
