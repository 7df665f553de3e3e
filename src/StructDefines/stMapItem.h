#pragma once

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
};

} // namespace client
