#pragma once
#include <deque>
#include <string>
#include <memory>

#include "core/StandInCalls.h"

namespace client {

// The lottery data (the real one comes with the shop subsystem); `_self` is
// null until it is made.
class treasureData {
public:
    static inline std::shared_ptr<treasureData> _self;
    // The server-wide draw records and the exchange records (three fields
    // joined with "+", newest first; at most eleven kept).
    static inline std::deque<std::string> infolst;
    static inline std::deque<std::string> infolst2;
    void disposedata() {
        StandInCalls::note("treasureData.disposedata");
        _self.reset();
    }
};

} // namespace client
