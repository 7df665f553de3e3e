#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "network/Struct.h"

namespace client {

// Ground items. Until the map subsystem is built there is no queue of
// additions and removals, so the per-frame step has nothing to apply.
class stMapItem {
public:
    static void Process() {}
    // A map change: the items of the old map and those still queued go.
    static void onMapChange() {}
    // The server confirmed the stage: items far from the player are dropped.
    static void CheckMapItem() {}
    // The main player jumped to (x, y): items that many cells away or more go.
    static void disposeFar(int /*x*/, int /*y*/, int /*cells*/) {}
    // An add (696) or remove (669) message for the queue, which owns it.
    static void onMsg(std::unique_ptr<Struct> message) {
        if (message) message->Clear();
    }
    // The answers to a pick-up request, by the item's 8 id bytes: the gained
    // text ("name" "x" count) of the first such item, empty when none lies
    // here; no automatic pick-up of it before untilMs; it is gone from (x, y).
    static std::string pickedText(const std::vector<uint8_t>& /*id*/) { return {}; }
    static void pausePick(const std::vector<uint8_t>& /*id*/, int64_t /*untilMs*/) {}
    static void removeGone(const std::vector<uint8_t>& /*id*/, int /*x*/, int /*y*/) {}
};

} // namespace client
