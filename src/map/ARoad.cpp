/*
 * Grows a search outward from the start cell until the end cell is taken from the open heap, then
 * follows the father links back. searchRoad opens cells through push and takes them with pop,
 * while siftUp and siftDown keep the heap ordered. Search state stays in the grid's nodes, so two
 * searches must not run over one grid at the same time.
 */
#include "map/ARoad.h"

#include <chrono>
#include <cstdlib>

namespace client {

ARoad::ARoad(Clock clock) : clock_(std::move(clock)) {
    if (!clock_)
        clock_ = [] {
            return int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count());
        };
}

void ARoad::push(stARoadPoint* n) {
    n->heapSlot = int32_t(heap_.size());
    heap_.push_back(n);
    siftUp(n->heapSlot);
}

// The heap must not be empty. The last node fills the root and sinks to its place; when the heap
// held one node, top and last are the same and nothing is left to sink.
stARoadPoint* ARoad::pop() {
    stARoadPoint* top = heap_.front();
    stARoadPoint* last = heap_.back();
    heap_.pop_back();
    if (!heap_.empty()) {
        heap_[0] = last;
        last->heapSlot = 0;
        siftDown(0);
    }
    top->heapSlot = -1;
    return top;
}

// Parents slide down into the gap and n is stored once at the end. Each move rewrites heapSlot,
// because searchRoad later uses it to find an open node in the heap.
void ARoad::siftUp(int32_t slot) {
    stARoadPoint* n = heap_[size_t(slot)];
    while (slot > 0) {
        const int32_t parent = (slot - 1) / 2;
        if (!less(n, heap_[size_t(parent)])) break;
        heap_[size_t(slot)] = heap_[size_t(parent)];
        heap_[size_t(slot)]->heapSlot = slot;
        slot = parent;
    }
    heap_[size_t(slot)] = n;
    n->heapSlot = slot;
}

void ARoad::siftDown(int32_t slot) {
    const int32_t size = int32_t(heap_.size());
    stARoadPoint* n = heap_[size_t(slot)];
    for (;;) {
        int32_t child = 2 * slot + 1;
        if (child >= size) break;
        if (child + 1 < size && less(heap_[size_t(child + 1)], heap_[size_t(child)])) ++child;
        if (!less(heap_[size_t(child)], n)) break;
        heap_[size_t(slot)] = heap_[size_t(child)];
        heap_[size_t(slot)]->heapSlot = slot;
        slot = child;
    }
    heap_[size_t(slot)] = n;
    n->heapSlot = slot;
}

bool ARoad::searchRoad(stARoadPoint* start, stARoadPoint* end, stMapData& grid, std::vector<stARoadPoint*>& route) {
    route.clear();
    heap_.clear();
    expanded_ = 0;
    if (!start || !end) return false;
    start->father = nullptr;
    // A blocked end fails at once, but the start's own go is not tested, so a search may leave a
    // blocked cell.
    if (end->go != 0) return false;

    serial_ = ++grid.searchSerial;
    if (serial_ == 0) { // the stamps wrapped: forget every old one
        for (stARoadPoint& n : grid.nodes()) n.searchId = 0;
        serial_ = grid.searchSerial = 1;
    }
    seq_ = 0;
    const int w = grid.width() - 1;
    const int h = grid.height() - 1;
    const int64_t began = clock_();

    start->searchId = serial_;
    start->searchState = OPEN;
    start->openSeq = seq_++;
    start->G = start->H = start->F = 0;
    push(start);

    auto passable = [&](int x, int y) { return grid.node(x, y)->go == 0; };
    // A node stamped by an earlier search reads as 0, neither open nor closed, so its old costs
    // are never used.
    auto state = [&](const stARoadPoint* n) -> uint8_t { return n->searchId == serial_ ? n->searchState : 0; };
    auto reach = [&](stARoadPoint* c, int x, int y, int step) {
        stARoadPoint* n = grid.node(x, y);
        const uint8_t s = state(n);
        if (s == CLOSED) return;
        if (s == OPEN) {
            // Only a straight step may lower an open node's cost.
            if (step == 10 && c->G + 10 <= n->G) {
                n->G = c->G + 10;
                n->F = n->H + n->G;
                n->father = c;
                // F can only fall or stay equal here and openSeq is kept, so the node never has to
                // sink.
                siftUp(n->heapSlot);
            }
            return;
        }
        n->searchId = serial_;
        n->searchState = OPEN;
        n->openSeq = seq_++;
        n->G = c->G + step;
        n->H = 10 * (std::abs(x - end->px) + std::abs(y - end->py));
        n->F = n->G + n->H;
        n->father = c;
        push(n);
    };

    while (!heap_.empty()) {
        // The clock is first read after 255 nodes, then after 511, which keeps its cost low.
        // Giving up leaves route empty, just like finding no way.
        if ((expanded_ & 255) == 255 && clock_() - began > TIME_LIMIT_MS) break;
        stARoadPoint* c = pop();
        ++expanded_;
        if (c == end) {
            for (stARoadPoint* n = end; n; n = n->father) {
                route.push_back(n);
                if (n == start) break;
            }
            if (route.size() == 1) route.push_back(start);
            heap_.clear();
            return true;
        }
        c->searchState = CLOSED;
        const int x = c->px, y = c->py;
        // The order of these neighbours sets openSeq and so decides ties of F; reordering the
        // calls can change which route is found.
        if (x > 0 && passable(x - 1, y)) {
            reach(c, x - 1, y, 10);
            if (y > 0 && passable(x - 1, y - 1) && passable(x, y - 1)) reach(c, x - 1, y - 1, 14);
            if (y < h && passable(x - 1, y + 1) && passable(x, y + 1)) reach(c, x - 1, y + 1, 14);
        }
        if (x < w && passable(x + 1, y)) {
            reach(c, x + 1, y, 10);
            if (y > 0 && passable(x + 1, y - 1) && passable(x, y - 1)) reach(c, x + 1, y - 1, 14);
            if (y < h && passable(x + 1, y + 1) && passable(x, y + 1)) reach(c, x + 1, y + 1, 14);
        }
        if (y > 0 && passable(x, y - 1)) reach(c, x, y - 1, 10);
        if (y < h && passable(x, y + 1)) reach(c, x, y + 1, 10);
    }
    heap_.clear();
    return false;
}

} // namespace client
