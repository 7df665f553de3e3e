#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/Files.h"

namespace client::launcher {

// One file of a manifest: its CRC-32 and its length in bytes.
struct ManifestEntry {
    uint32_t crc = 0;
    uint64_t size = 0;
    bool operator==(const ManifestEntry&) const = default;
};

// A file manifest: the packaged and remote "filesversion.json" and the
// installed "lastversion.json". Stored as the GB2312 text of one JSON object
// {"ver": ..., "files": {"path": {"crc": n, "size": n}, ...}}, plain or as one
// zlib stream; readers accept both, the update worker writes plain text.
class FileManifest {
public:
    std::string ver;
    // Keyed by the path relative to the per-installation folder and to the
    // content server's base address ("/" between folders).
    std::map<std::string, ManifestEntry> files;

    // Bytes as stored: inflated when they are one zlib stream, else taken as
    // they are; GB2312 text; a JSON object with a "files" object. nullopt
    // (with the reason) otherwise. A "files" member named "ver", and members
    // without a usable crc, are left out.
    static std::optional<FileManifest> parse(const platform::Bytes& stored, std::string* error = nullptr);
    static std::optional<FileManifest> read(const std::filesystem::path& path, std::string* error = nullptr);
    // The plain GB2312 JSON text.
    platform::Bytes toBytes() const;
    // Written through a temporary file and a rename.
    bool write(const std::filesystem::path& path) const;

    const ManifestEntry* find(const std::string& path) const;
};

// A manifest path that stays inside the folder it is joined to: relative,
// "/" between folders, no "..", "." or empty step, no "\" or ":" and no
// control character. Paths from a downloaded manifest that fail this are
// never written or deleted.
bool safeManifestPath(const std::string& path);

// "update.info" of the per-installation folder: the update version and the
// content-server address of the last completed update, GB2312 JSON.
struct UpdateInfo {
    std::string ver;
    std::string cdn;
    // nullopt when the file is missing, unreadable, not a JSON object or has no "ver".
    static std::optional<UpdateInfo> read(const std::filesystem::path& path);
    // The file's bytes as stored; nullopt as for read().
    static std::optional<UpdateInfo> parse(const platform::Bytes& stored);
    bool write(const std::filesystem::path& path) const;
};

// The zlib stream inflated, or nullopt when the bytes are not one.
std::optional<platform::Bytes> inflateStream(const platform::Bytes& in);

} // namespace client::launcher
