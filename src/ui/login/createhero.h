#pragma once
#include <memory>

#include "ui/StandInDialog.h"

namespace client {

// The role-creation dialog (the real one comes with the login screens).
class createhero : public StandInDialog {
public:
    createhero() : StandInDialog("createhero") {}
    static inline std::shared_ptr<createhero> instance;
    static createhero& getme() { return getmeOf(instance); }
    void onBack() { StandInCalls::note("createhero.onBack"); }
};

} // namespace client
