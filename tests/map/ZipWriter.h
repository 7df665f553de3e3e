/*
 * Builds a ZIP archive in memory from pairs of name and bytes. Each entry goes into the output as
 * local header, name and data, while its directory record gathers in a second buffer that is
 * appended at the end, followed by the closing record. Names are copied byte for byte without any
 * check.
 */
#pragma once
// Stored (uncompressed) ZIP archives for tests and fuzz seeds, written by
// hand so that the names can be anything a hostile package might carry.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace client::testing {

inline std::vector<uint8_t> storedZip(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    std::vector<uint8_t> out, central;
    // ZIP fields are little-endian, so the low byte goes first whatever the host's order.
    auto put16 = [](std::vector<uint8_t>& b, uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    auto put32 = [](std::vector<uint8_t>& b, uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    for (const auto& [name, data] : entries) {
        const uint32_t crc = uint32_t(crc32(0, data.data(), uInt(data.size())));
        // Must be read before the local header is written, as the directory record points to that
        // header's first byte.
        const uint32_t offset = uint32_t(out.size());
        put32(out, 0x04034b50);
        // Method 0 means stored, so both size fields below hold the same number.
        put16(out, 20), put16(out, 0), put16(out, 0), put16(out, 0), put16(out, 0x21);
        put32(out, crc), put32(out, uint32_t(data.size())), put32(out, uint32_t(data.size()));
        put16(out, uint16_t(name.size())), put16(out, 0);
        out.insert(out.end(), name.begin(), name.end());
        out.insert(out.end(), data.begin(), data.end());
        put32(central, 0x02014b50);
        put16(central, 20), put16(central, 20), put16(central, 0), put16(central, 0), put16(central, 0),
            put16(central, 0x21);
        put32(central, crc), put32(central, uint32_t(data.size())), put32(central, uint32_t(data.size()));
        put16(central, uint16_t(name.size())), put16(central, 0), put16(central, 0), put16(central, 0),
            put16(central, 0);
        put32(central, 0), put32(central, offset);
        central.insert(central.end(), name.begin(), name.end());
    }
    // Taken before the directory is appended, because the closing record needs its start.
    const uint32_t cdOffset = uint32_t(out.size());
    out.insert(out.end(), central.begin(), central.end());
    put32(out, 0x06054b50);
    put16(out, 0), put16(out, 0), put16(out, uint16_t(entries.size())), put16(out, uint16_t(entries.size()));
    put32(out, uint32_t(central.size())), put32(out, cdOffset);
    put16(out, 0);
    return out;
}

} // namespace client::testing
