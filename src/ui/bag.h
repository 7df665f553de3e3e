#pragma once
#include <memory>

#include "ui/StandInDialog.h"

namespace client {

// The backpack window (stand-in until the bag is built on the UI kit).
class bag : public StandInDialog {
public:
    bag() : StandInDialog("bag") {}
    static inline std::shared_ptr<bag> instance;
    static bag& getme() { return getmeOf(instance); }
};

} // namespace client
