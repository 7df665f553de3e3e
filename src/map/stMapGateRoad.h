#pragma once
#include <memory>
#include <vector>

#include "StructDefines/stMapGate.h"

namespace client {

// A chain of map gates from one map to another: each gate leads to the next
// one's map, the last to the destination, where the route ends at
// (nDestX, nDestY).
struct stMapGateRoad {
    std::vector<std::shared_ptr<stMapGate>> mapgatelist;
    int nDestX = 0;
    int nDestY = 0;

    using List = std::vector<std::shared_ptr<stMapGateRoad>>;

    // Grows chains from the source map, breadth first, over the gates in the
    // given order; a pair of maps is crossed by one gate in the whole list and
    // no chain goes back to a map it has left. Chains that do not reach the
    // destination are emptied but stay in the list.
    static void findChains(const std::vector<std::shared_ptr<stMapGate>>& gates, int srcMap, int dstMap, List& chains);
    // The chain with the fewest gates (the earliest of equals), or null.
    static std::shared_ptr<stMapGateRoad> shortest(const List& chains);
};

} // namespace client
