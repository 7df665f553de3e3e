#pragma once
#include <memory>

#include "core/StandInCalls.h"

namespace client {

// The lottery data (the real one comes with the shop subsystem); `_self` is
// null until it is made.
class treasureData {
public:
    static inline std::shared_ptr<treasureData> _self;
    void disposedata() {
        StandInCalls::note("treasureData.disposedata");
        _self.reset();
    }
};

} // namespace client
