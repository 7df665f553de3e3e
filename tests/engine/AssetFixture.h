/*
 * Builds test inputs on disk for the asset loader. A test takes an emptied folder from scratchDir,
 * makes file contents in memory with solidPng or PackWriter, and puts them there with writeAll.
 * PackWriter collects pages and regions through chained calls and turns them into bytes on
 * request; the page pictures come from solidPng. PNG numbers are written high byte first and pack
 * numbers low byte first, so the two sets of helpers are not interchangeable.
 */
#pragma once
// Fixtures of the asset tests: small PNG files (zlib only) and texture packs
// laid out as docs/formats.md says, in a scratch folder per test.
#include <cstdint>
#include <filesystem>

#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include <vector>

#include <zlib.h>

namespace assetfixture {

using Bytes = std::vector<uint8_t>;

inline std::filesystem::path scratchDir(const std::string& name) {
    // ctest runs every test case in its own process at the same time, so the
    // folder is the test's own even when cases of a suite share a name.
    auto dir = std::filesystem::path(CLIENT_TEST_BINARY_DIR) / "scratch" / "engine" / name;
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        dir /= std::string(info->test_suite_name()) + "." + info->name();
    // Files of an earlier run would otherwise be found by the loader, for instance a stored
    // download that a test expects to be absent.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void writeAll(const std::filesystem::path& p, const Bytes& b) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}
inline void writeAll(const std::filesystem::path& p, const std::string& s) { writeAll(p, Bytes(s.begin(), s.end())); }

inline void put32be(Bytes& b, uint32_t v) {
    for (int i = 3; i >= 0; --i) b.push_back(uint8_t(v >> (8 * i)));
}

// An RGBA PNG of w x h in one colour (0xRRGGBBAA).
inline Bytes solidPng(int w, int h, uint32_t rgba) {
    // Each row is one filter byte and four bytes per pixel, so a 4 x 2 picture has 2 * (1 + 16) =
    // 34 raw bytes.
    Bytes raw;
    for (int y = 0; y < h; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < w; ++x)
            for (int i = 3; i >= 0; --i) raw.push_back(uint8_t(rgba >> (8 * i)));
    }
    uLongf zlen = compressBound(uLong(raw.size()));
    Bytes z(zlen);
    compress(z.data(), &zlen, raw.data(), uLong(raw.size()));
    // compress has lowered zlen from the upper bound to the real length; without the cut the IDAT
    // chunk would carry trailing zeros.
    z.resize(zlen);

    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto chunk = [&png](const char* type, const Bytes& data) {
        // The length counts the data alone, while the checksum below covers the type and the data.
        // For IEND that is length 0 and a checksum over four bytes.
        put32be(png, uint32_t(data.size()));
        Bytes td(type, type + 4);
        td.insert(td.end(), data.begin(), data.end());
        png.insert(png.end(), td.begin(), td.end());
        put32be(png, uint32_t(crc32(0, td.data(), uInt(td.size()))));
    };
    Bytes ihdr;
    put32be(ihdr, uint32_t(w));
    put32be(ihdr, uint32_t(h));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    chunk("IHDR", ihdr);
    chunk("IDAT", z);
    chunk("IEND", {});
    return png;
}

class PackWriter {
public:
    struct Region {
        std::string name;
        // Index into the pages in the order of the page() calls, from 0; it is stored as given.
        uint16_t page;
        int16_t x, y, w, h;
    };
    PackWriter& page(const std::string& name, int w = 16, int h = 16) {
        pages_.push_back({name, solidPng(w, h, 0xff0000ff)});
        return *this;
    }
    PackWriter& region(const std::string& name, uint16_t page, int16_t x, int16_t y, int16_t w, int16_t h) {
        regions_.push_back({name, page, x, y, w, h});
        return *this;
    }
    Bytes bytes() const {
        Bytes b{'V', 'M', 'P', 'K'};
        u32(b, 1);
        u32(b, uint32_t(pages_.size()));
        for (const auto& [name, image] : pages_) {
            u32(b, uint32_t(name.size()));
            b.insert(b.end(), name.begin(), name.end());
            u32(b, uint32_t(image.size()));
            b.insert(b.end(), image.begin(), image.end());
        }
        u32(b, uint32_t(regions_.size()));
        for (const Region& r : regions_) {
            u16(b, uint16_t(r.name.size()));
            b.insert(b.end(), r.name.begin(), r.name.end());
            u16(b, r.page);
            // Four zeros follow the rectangle, and one zero byte ends the record: a region named x
            // takes 2 + 1 + 2 + 16 + 1 = 22 bytes.
            for (int16_t v : {r.x, r.y, r.w, r.h, int16_t(0), int16_t(0), int16_t(0), int16_t(0)}) u16(b, uint16_t(v));
            b.push_back(0);
        }
        return b;
    }

private:
    static void u32(Bytes& b, uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    }
    static void u16(Bytes& b, uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    }
    std::vector<std::pair<std::string, Bytes>> pages_;
    std::vector<Region> regions_;
};

} // namespace assetfixture
