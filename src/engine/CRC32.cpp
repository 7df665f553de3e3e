#include "engine/CRC32.h"

#include <algorithm>

#include "platform/Digest.h"

namespace client {

void CRC32::update(std::span<const uint8_t> bytes, size_t first, size_t end) {
    end = std::min(end, bytes.size());
    if (first >= end) return;
    value_ = platform::crc32(bytes.data() + first, end - first, value_);
}

} // namespace client
