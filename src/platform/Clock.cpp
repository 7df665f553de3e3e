/*
 * Reports whole milliseconds since construction; the origin is subtracted in nanoseconds first, so
 * rounding happens just once, on the difference.
 */
#include "platform/Clock.h"

#include <chrono>

namespace client::platform {

static int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

SteadyClock::SteadyClock() : originNs_(steadyNs()) {}

int64_t SteadyClock::nowMs() const { return (steadyNs() - originNs_) / 1000000; }

} // namespace client::platform
