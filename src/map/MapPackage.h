#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"

namespace client {

// A map package: a ZIP archive with the map data file and the tile pictures
// of one map, unpacked into the map's own folder. Each entry is stored under
// its base name without extension ("tiles/map_7_nyx_00_01.png" becomes
// "map_7_nyx_00_01"). The folder's mark file "crc.data" holds the CRC-32 of
// the package it was unpacked from: a 2-byte big-endian length, then the CRC
// as decimal digits.
class MapPackage {
public:
    static constexpr const char* MARK_FILE = "crc.data";

    enum class Name { Stored, Folder, Refused };
    // What an entry name becomes. Names split at "/" and "\"; a name ending
    // in a separator is a folder (skipped); an absolute name ("/x", "\x",
    // "C:x"), one with a "." or ".." part, or one whose base name is empty
    // before its first "." is refused, so nothing lands outside the folder.
    static Name storedName(std::string_view entry, std::string& out);

    struct Result {
        bool ok = false;     // the archive was read
        uint32_t crc = 0;    // CRC-32 of all package bytes
        int written = 0;     // entries stored
        std::vector<std::string> refused; // entry names refused or unreadable, with why
        std::string error;   // why the archive was not read
    };
    // Unpacks the package into folder (created when missing), replacing files
    // of the same name. progress gets the share of the package read, 0..1.
    static Result unpack(const platform::Bytes& package, const std::filesystem::path& folder,
                         const std::function<void(double)>& progress = nullptr);

    static uint32_t crc32(const platform::Bytes& bytes);
    // The mark file's CRC, or none when it is missing or damaged.
    static std::optional<uint32_t> readMark(const std::filesystem::path& file);
    static bool writeMark(const std::filesystem::path& file, uint32_t crc);
    static platform::Bytes markBytes(uint32_t crc);
    static std::optional<uint32_t> parseMark(const platform::Bytes& bytes);
};

} // namespace client
