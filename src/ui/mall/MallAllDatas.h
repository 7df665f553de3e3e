#pragma once

#include "core/StandInCalls.h"

namespace client {

// The mall's data (the real one comes with the shop subsystem).
class MallAllDatas {
public:
    // Asks the server for the mall catalogue.
    static void onGetAllMall() { StandInCalls::note("MallAllDatas.onGetAllMall"); }
};

} // namespace client
