#pragma once
#include <memory>

#include "ui/StandInDialog.h"

namespace client {

// An activity map's side panel (the real one comes with the activity subsystem).
class active_duobaoinfo : public StandInDialog {
public:
    active_duobaoinfo() : StandInDialog("active_duobaoinfo") {}
    static inline std::shared_ptr<active_duobaoinfo> instance;
    static active_duobaoinfo& getme() { return getmeOf(instance); }

};

} // namespace client
