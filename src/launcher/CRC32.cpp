/*
 * Extends a running checksum by a clamped part of each buffer.
 */
#include "launcher/CRC32.h"

#include <algorithm>

#include "platform/Digest.h"

namespace client::launcher {

void CRC32::update(std::span<const uint8_t> bytes, std::array<size_t, 2> range) {
    const size_t end = range[1] == 0 ? bytes.size() : std::min(range[1], bytes.size());
    // Held to end, so {8, 5} selects nothing and leaves value_ unchanged.
    const size_t start = std::min(range[0], end);
    if (start == end) return;
    value_ = platform::crc32(bytes.data() + start, end - start, value_);
}

} // namespace client::launcher
