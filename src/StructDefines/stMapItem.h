#pragma once

namespace client {

// Ground items. Until the map subsystem is built there is no queue of
// additions and removals, so the per-frame step has nothing to apply.
class stMapItem {
public:
    static void Process() {}
};

} // namespace client
