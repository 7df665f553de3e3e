#pragma once
#include <memory>

#include "ui/StandInDialog.h"

namespace client {

// The tower's in-map side panel (the real one comes with the dungeon subsystem).
class tongtianinfoDailog : public StandInDialog {
public:
    tongtianinfoDailog() : StandInDialog("tongtianinfoDailog") {}
    static inline std::shared_ptr<tongtianinfoDailog> instance;
    static tongtianinfoDailog& getme() { return getmeOf(instance); }
    // The tower's own answer to a death in it.
    void onClickcanceltt() { StandInCalls::note("tongtianinfoDailog.onClickcanceltt"); }
};

} // namespace client
