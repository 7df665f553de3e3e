#pragma once
#include <cstdint>
#include <string>

namespace client {

// One cell of the current map's grid. The route search keeps its costs and
// bookkeeping in the nodes themselves, so a search allocates nothing per node.
struct stARoadPoint {
    int px = 0;     // column
    int py = 0;     // row
    int chflag = 0; // the cell's flag word as read from the file
    int go = 0;     // 0: passable for the route search; 1: blocked (fixed at load)
    stARoadPoint* father = nullptr;
    int G = 0;
    int H = 0;
    int F = 0;

    // Route-search bookkeeping: the search that last touched the node, whether
    // it is open or closed in that search, and its slot in the open heap.
    uint32_t searchId = 0;
    uint8_t searchState = 0;
    int32_t heapSlot = -1;
    uint32_t openSeq = 0; // when it joined the open set: the scan order among equal F

    // "3_7" for cell (3, 7): the key the route search and the ground items use.
    std::string getKey() const { return std::to_string(px) + "_" + std::to_string(py); }
};

} // namespace client
