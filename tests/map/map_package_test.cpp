/*
 * Checks how MapPackage turns archive entry names into stored names, unpacks an archive held in
 * memory, refuses broken archives and keeps a checksum in a small mark file. The name and mark
 * checks are mostly plain tables of input and expected result. The unpack tests build a zip in
 * memory, unpack it into a scratch folder and then look at the disk itself, so a file written to a
 * wrong place is found even when the returned result looks right.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "map/MapPackage.h"
#include "platform/Files.h"
#include "ZipWriter.h"

using namespace client;
using namespace client::testing;
namespace fs = std::filesystem;

namespace {

// Wipes the folder first, so files of an earlier run cannot satisfy a check. Each test needs a
// name of its own, or one would delete the other's files.
fs::path scratch(const std::string& name) {
    const fs::path p = fs::path(CLIENT_TEST_BINARY_DIR) / "mappackage" / name;
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

std::vector<uint8_t> text(const std::string& s) { return {s.begin(), s.end()}; }

} // namespace

TEST(MapPackageNames, WhatEachEntryBecomes) {
    // A stored name drops the folders and everything from the first dot on, so "a.b.c" becomes
    // "a". Both slash directions count as separators on every platform.
    struct Case {
        const char* entry;
        MapPackage::Name kind;
        const char* stored;
    } cases[] = {
        {"tiles/map_7_nyx_00_01.bin", MapPackage::Name::Stored, "map_7_nyx_00_01"},
        {"a.b.c", MapPackage::Name::Stored, "a"},
        {"mapdata_7", MapPackage::Name::Stored, "mapdata_7"},
        {"win\\tiles\\map_7_nyx_00_02.png", MapPackage::Name::Stored, "map_7_nyx_00_02"},
        {"tiles/", MapPackage::Name::Folder, ""},
        {"tiles\\", MapPackage::Name::Folder, ""},
        {"..\\x", MapPackage::Name::Refused, ""},
        {"../x", MapPackage::Name::Refused, ""},
        {"tiles/../../x", MapPackage::Name::Refused, ""},
        {"/x", MapPackage::Name::Refused, ""},
        {"\\x", MapPackage::Name::Refused, ""},
        {"C:x", MapPackage::Name::Refused, ""},
        {"./x", MapPackage::Name::Refused, ""},
        {"..", MapPackage::Name::Refused, ""},
        {".hidden", MapPackage::Name::Refused, ""},
        {"", MapPackage::Name::Refused, ""},
    };
    for (const auto& c : cases) {
        // Starts empty for each case, so a name left behind for a folder or a refused entry would
        // show.
        std::string out;
        EXPECT_EQ(MapPackage::storedName(c.entry, out), c.kind) << c.entry;
        EXPECT_EQ(out, c.stored) << c.entry;
    }
}

TEST(MapPackageUnpack, HostileNamesAreRefusedAndNothingLandsOutside) {
    const fs::path root = scratch("hostile");
    // Four levels below root, so "tiles/../../../y" would land in root/assets/res_and, where the
    // walk over root further down finds it.
    const fs::path folder = root / "assets/res_and/map/7";
    const auto zip = storedZip({
        {"..\\x", text("evil")},
        {"/x", text("evil")},
        {"tiles/../../../y", text("evil")},
        {"tiles/", {}},
        {"tiles/map_7_nyx_00_00.png", text("tile")},
        {"mapdata_7.bin", text("data")},
    });
    std::vector<double> shares;
    const auto r = MapPackage::unpack(zip, folder, [&](double s) { shares.push_back(s); });
    ASSERT_TRUE(r.ok) << r.error;
    // Of the six entries three are refused and two written; the folder entry "tiles/" counts as
    // neither.
    EXPECT_EQ(r.written, 2);
    EXPECT_EQ(r.refused.size(), 3u);
    // The checksum covers the bytes of the whole archive, not those of its entries.
    EXPECT_EQ(r.crc, MapPackage::crc32(zip));
    EXPECT_EQ(platform::readFile(folder / "map_7_nyx_00_00"), text("tile"));
    EXPECT_EQ(platform::readFile(folder / "mapdata_7"), text("data"));
    // Only the two files, nothing above the folder.
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) {
            ++files;
            EXPECT_EQ(e.path().parent_path(), folder) << e.path();
        }
    EXPECT_EQ(files, 2u);
    EXPECT_FALSE(fs::exists(root / "x"));
    EXPECT_FALSE(fs::exists(fs::path(CLIENT_TEST_BINARY_DIR) / "mappackage" / "x"));
    ASSERT_FALSE(shares.empty());
    EXPECT_LE(shares.back(), 1.0);
    EXPECT_GT(shares.back(), 0.5);
}

TEST(MapPackageUnpack, NotAnArchive) {
    const auto r = MapPackage::unpack(text("PK but not really"), scratch("broken"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    const auto cut = [] {
        auto z = storedZip({{"mapdata_7", text("data")}});
        // Cuts into the end of the archive, where the zip format keeps the record that leads to
        // its directory.
        z.resize(z.size() - 10);
        return z;
    }();
    EXPECT_FALSE(MapPackage::unpack(cut, scratch("cut")).ok);
}

TEST(MapPackageMark, ReadBackAndDamaged) {
    // Two length bytes, high byte first, then the number as decimal digits: 1234 gives 0, 4 and
    // four characters.
    EXPECT_EQ(MapPackage::markBytes(1234), (std::vector<uint8_t>{0, 4, '1', '2', '3', '4'}));
    EXPECT_EQ(MapPackage::parseMark(MapPackage::markBytes(4294967295u)), 4294967295u);
    const fs::path folder = scratch("mark");
    ASSERT_TRUE(MapPackage::writeMark(folder / "crc.data", 77));
    EXPECT_EQ(MapPackage::readMark(folder / "crc.data"), 77u);
    struct Case {
        // In turn: no bytes, half a length, length 5 with two digits, length 0, a character that
        // is no digit, and eleven nines, which exceed 32 bits.
        std::vector<uint8_t> bytes;
    } damaged[] = {{{}}, {{0}}, {{0, 5, '1', '2'}}, {{0, 0}}, {{0, 2, '1', 'x'}}, {{0, 11, '9', '9', '9', '9', '9', '9', '9', '9', '9', '9', '9'}}};
    for (const auto& c : damaged) EXPECT_EQ(MapPackage::parseMark(c.bytes), std::nullopt);
    EXPECT_EQ(MapPackage::readMark(folder / "none"), std::nullopt);
}
