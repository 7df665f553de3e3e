#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "map/stMapData.h"

namespace client {

// The route search over a map's cell grid: A* with straight steps costing 10
// and diagonal steps 14, the heuristic 10 x the Manhattan distance, and no
// corner cutting (a diagonal step needs both cells beside it passable).
//
// The open set is scanned in the order nodes joined it: of the open nodes
// with the smallest F, the one that joined first is taken. The set is a
// binary heap ordered by (F, joining order), which picks exactly that node.
//
// The costs, predecessors and set membership live in the grid's nodes,
// stamped with the search's serial number, so a search allocates nothing
// once the heap and the route have grown to the size they need. One object
// serves many searches.
class ARoad {
public:
    using Clock = std::function<int64_t()>;
    static constexpr int64_t TIME_LIMIT_MS = 5000;

    // clock: milliseconds, read every few hundred steps to give up after
    // TIME_LIMIT_MS; none uses the steady clock.
    explicit ARoad(Clock clock = nullptr);

    // The route from end back to start (start included; a start equal to the
    // end gives it twice) into route; false, and route empty, when there is none.
    bool searchRoad(stARoadPoint* start, stARoadPoint* end, stMapData& grid, std::vector<stARoadPoint*>& route);

    // Nodes taken from the open set by the last search.
    int64_t expanded() const { return expanded_; }

private:
    static constexpr uint8_t OPEN = 1;
    static constexpr uint8_t CLOSED = 2;

    bool less(const stARoadPoint* a, const stARoadPoint* b) const {
        return a->F != b->F ? a->F < b->F : a->openSeq < b->openSeq;
    }
    void push(stARoadPoint* n);
    stARoadPoint* pop();
    void siftUp(int32_t slot);
    void siftDown(int32_t slot);

    Clock clock_;
    std::vector<stARoadPoint*> heap_;
    uint32_t serial_ = 0;
    uint32_t seq_ = 0;
    int64_t expanded_ = 0;
};

} // namespace client
