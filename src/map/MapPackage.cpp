/*
 * Unpacks a zip package into one flat folder and keeps a package's CRC-32 in a small mark file.
 * unpack passes each entry's name through storedName, writes the accepted files and lists the
 * refused ones in its result. The crc in that result is the number writeMark stores and readMark
 * gives back.
 */
#include "map/MapPackage.h"

#include <algorithm>
#include <charconv>

#include "platform/Digest.h"
#include "platform/Log.h"
#include "platform/ZipReader.h"

namespace client {

namespace fs = std::filesystem;

// Folders are dropped and the base name is cut at its first dot: "a/b/x.map.txt" gives "x", "a/b/"
// is a folder, and ".x" is refused since nothing remains. Entries that differ only in folder or
// extension get the same name.
MapPackage::Name MapPackage::storedName(std::string_view entry, std::string& out) {
    out.clear();
    if (entry.empty()) return Name::Refused;
    if (entry.front() == '/' || entry.front() == '\\' || entry.find(':') != std::string_view::npos)
        return Name::Refused;
    if (entry.find('\0') != std::string_view::npos) return Name::Refused;
    size_t start = 0;
    std::string_view base;
    for (;;) {
        const size_t end = entry.find_first_of("/\\", start);
        const std::string_view part = entry.substr(start, end == std::string_view::npos ? entry.npos : end - start);
        if (part == "." || part == "..") return Name::Refused;
        if (end == std::string_view::npos) {
            base = part;
            break;
        }
        start = end + 1;
    }
    if (base.empty()) return Name::Folder;
    base = base.substr(0, base.find('.'));
    if (base.empty()) return Name::Refused;
    out.assign(base);
    return Name::Stored;
}

uint32_t MapPackage::crc32(const platform::Bytes& bytes) { return platform::crc32(bytes); }

MapPackage::Result MapPackage::unpack(const platform::Bytes& package, const fs::path& folder,
                                      const std::function<void(double)>& progress) {
    Result r;
    // Taken over the whole package before the zip is opened, so failed results carry it too.
    r.crc = crc32(package);
    platform::ZipReader zip(package);
    if (!zip.ok()) {
        r.error = zip.error();
        return r;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        r.error = "the folder " + folder.string() + " cannot be made: " + ec.message();
        return r;
    }
    platform::ZipReader::Entry entry;
    std::string why;
    while (zip.next(entry, &why)) {
        std::string name;
        const Name kind = storedName(entry.name, name);
        if (kind == Name::Refused) {
            r.refused.push_back(entry.name + ": refused name");
        } else if (kind == Name::Stored && !entry.isFolder) {
            if (!why.empty()) {
                r.refused.push_back(entry.name + ": " + why);
            } else if (!platform::writeFile(folder / name, entry.bytes).ok) {
                r.refused.push_back(entry.name + ": not written");
            } else {
                ++r.written;
            }
        }
        if (progress && !package.empty()) progress(double(entry.consumed) / double(package.size()));
    }
    // Refused or unwritten entries do not clear ok; a caller that needs the full set must also
    // look at refused.
    r.ok = true;
    return r;
}

// The mark is a two-byte length, high byte first, then the crc in decimal: 305 becomes 0, 3, '3',
// '0', '5'.
platform::Bytes MapPackage::markBytes(uint32_t crc) {
    const std::string digits = std::to_string(crc);
    platform::Bytes b(2 + digits.size());
    b[0] = uint8_t(digits.size() >> 8);
    b[1] = uint8_t(digits.size() & 0xFF);
    std::copy(digits.begin(), digits.end(), b.begin() + 2);
    return b;
}

// Bytes after the announced digits are ignored, but the digits must fill the whole length and fit
// 32 bits. With length 3 and text "30x", from_chars stops one short and the mark is rejected.
std::optional<uint32_t> MapPackage::parseMark(const platform::Bytes& b) {
    if (b.size() < 2) return std::nullopt;
    const size_t n = size_t(b[0]) << 8 | b[1];
    if (n == 0 || b.size() < 2 + n) return std::nullopt;
    const char* first = reinterpret_cast<const char*>(b.data() + 2);
    uint32_t v = 0;
    auto [p, err] = std::from_chars(first, first + n, v);
    if (err != std::errc() || p != first + n) return std::nullopt;
    return v;
}

// An unreadable file and a malformed mark give the same empty result.
std::optional<uint32_t> MapPackage::readMark(const fs::path& file) {
    auto bytes = platform::readFile(file);
    return bytes ? parseMark(*bytes) : std::nullopt;
}

bool MapPackage::writeMark(const fs::path& file, uint32_t crc) { return platform::writeFile(file, markBytes(crc)).ok; }

} // namespace client
