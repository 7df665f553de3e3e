#pragma once
#include <memory>

#include "core/StandInCalls.h"

namespace client {

class stItem;

// The better-gear manager (stand-in until it is built): what the character
// model and the item messages tell it.
class StrongEqManager {
public:
    static inline bool isChangeEq = false;
    static void RoleEqAddTest(const stItem&) { StandInCalls::note("StrongEqManager.RoleEqAddTest"); }
};

} // namespace client
