#pragma once

#include "core/StandInCalls.h"

namespace client {

// The cross-server war dialog (the real one comes with the guild subsystem).
class kf_zqhdialog {
public:
    // Resets the matching and purchase flags.
    static void clear() { StandInCalls::note("kf_zqhdialog.clear"); }
};

} // namespace client
