#pragma once
#include <memory>

#include "ui/StandInDialog.h"

namespace client {

// An activity map's side panel (the real one comes with the activity subsystem).
class active_zhengfenginfo : public StandInDialog {
public:
    active_zhengfenginfo() : StandInDialog("active_zhengfenginfo") {}
    static inline std::shared_ptr<active_zhengfenginfo> instance;
    static active_zhengfenginfo& getme() { return getmeOf(instance); }

};

} // namespace client
