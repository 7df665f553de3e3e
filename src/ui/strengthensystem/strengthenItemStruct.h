#pragma once

#include "core/StandInCalls.h"

namespace client {

// The strengthen and soul-inject tables (the real ones come with the
// enhancement subsystem), built once from two configuration tables.
class strengthenItemStruct {
public:
    static void init() { StandInCalls::note("strengthenItemStruct.init"); }
};

} // namespace client
