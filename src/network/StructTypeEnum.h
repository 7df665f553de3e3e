#pragma once

namespace client {

// Read modes of an 8-byte id field (StructBase::TYPE_INT64) for GetValue.
struct StructTypeEnum {
    static constexpr int TYPE_DEFAULT = 0; // the eight raw bytes
    static constexpr int TYPE_STRING = 1;  // decimal text of the unsigned value
    static constexpr int TYPE_STRING2 = 2; // low word "_" high word, hexadecimal ("0_0" for zero)
};

} // namespace client
