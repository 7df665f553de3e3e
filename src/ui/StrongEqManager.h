#pragma once
#include <memory>

#include "core/StandInCalls.h"

namespace client {

class stItem;

// The better-gear tests of equipment against what the player wears, which
// decide the bag's and the warehouse's cell marks; the suggestion popup of
// the HUD is told of candidates (AddNewitem) and of worn pieces.
class StrongEqManager {
public:
    static inline bool isChangeEq = false;
    // 0: better than what is worn in its slot; 1: not better, or a slot that
    // takes no part; 3: another job's; 4: clothes of the other sex.
    static int testWearingEq(const stItem& item);
    // 2: the player may not wear it yet; 1: wearable.
    static int testWearingLvl(const stItem& item);
    static void AddNewitem(const stItem& item);
    static void RoleEqAddTest(const stItem&) { StandInCalls::note("StrongEqManager.RoleEqAddTest"); }
};

} // namespace client
