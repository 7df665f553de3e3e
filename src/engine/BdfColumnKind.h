#pragma once
#include <cstdint>

namespace client {

// How a column of a configuration table stores its cells (docs/formats.md,
// "Config container"). The numbers are the ones written in the container.
enum class BdfColumnKind : uint8_t {
    Int = 1,  // signed 32-bit; INT32_MIN marks an empty cell
    Real = 2, // 64-bit float; NaN marks an empty cell
    Text = 3, // index into the container's string directory; 0 is the empty text
};

} // namespace client
