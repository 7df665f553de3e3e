#pragma once
#include <memory>

#include "ui/StandInDialog.h"

namespace client {

// The role-selection dialog (the real one comes with the login screens).
class selectrole : public StandInDialog {
public:
    selectrole() : StandInDialog("selectrole") {}
    static inline std::shared_ptr<selectrole> instance;
    static selectrole& getme() { return getmeOf(instance); }
    void EnterGame() { StandInCalls::note("selectrole.EnterGame"); }
    void onBack() { StandInCalls::note("selectrole.onBack"); }
};

} // namespace client
