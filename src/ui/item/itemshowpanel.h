#pragma once
#include <memory>

#include "ui/StandInDialog.h"

namespace client {

// The item tooltip (the real one comes with the item subsystem).
class itemshowpanel : public StandInDialog {
public:
    itemshowpanel() : StandInDialog("itemshowpanel") {}
    static inline std::shared_ptr<itemshowpanel> instance;
    static itemshowpanel& getme() { return getmeOf(instance); }

};

} // namespace client
