#pragma once
// Small fixtures for the picture and texture-pack tests: PNG bytes made with
// SDL_image and a texture-pack writer that follows docs/formats.md.
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace gfxfixture {

using Bytes = std::vector<uint8_t>;

inline std::filesystem::path scratchDir(const std::string& name) {
    // ctest runs every test case in its own process at the same time, so the
    // folder is the test's own even when cases of a suite share a name.
    auto dir = std::filesystem::path(CLIENT_TEST_BINARY_DIR) / "scratch" / name;
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        dir /= std::string(info->test_suite_name()) + "." + info->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline Bytes readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeAll(const std::filesystem::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// A PNG of w x h whose pixel (x, y) is argb(x, y).
inline Bytes pngBytes(int w, int h, const std::function<uint32_t(int, int)>& argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = argb(x, y);
    // Encoded straight into memory: tests run in parallel processes, so a
    // shared scratch file would be written by several of them at once.
    Bytes b;
    SDL_RWops* rw = SDL_AllocRW();
    rw->hidden.unknown.data1 = &b;
    rw->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t n) -> size_t {
        auto* out = static_cast<Bytes*>(ctx->hidden.unknown.data1);
        out->insert(out->end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + size * n);
        return n;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    rw->seek = [](SDL_RWops* ctx, Sint64, int) -> Sint64 {
        return Sint64(static_cast<Bytes*>(ctx->hidden.unknown.data1)->size());
    };
    rw->size = [](SDL_RWops* ctx) -> Sint64 { return Sint64(static_cast<Bytes*>(ctx->hidden.unknown.data1)->size()); };
    IMG_SavePNG_RW(s, rw, 1);
    SDL_FreeSurface(s);
    return b;
}

inline Bytes solidPng(int w, int h, uint32_t argb) {
    return pngBytes(w, h, [argb](int, int) { return argb; });
}

// Pixel (x, y) of a picture file as 0xAARRGGBB; 0 outside it.
inline uint32_t pixelOf(SDL_Surface* s, int x, int y) {
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// Opens a PNG as ARGB8888 (nullptr when it does not load); free with SDL_FreeSurface.
inline SDL_Surface* loadArgb(const std::filesystem::path& p) {
    SDL_Surface* raw = IMG_Load(p.string().c_str());
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return s;
}

// Writes a texture pack as docs/formats.md lays it out.
class PackWriter {
public:
    struct Region {
        std::string name;
        uint16_t page = 0;
        int16_t x = 0, y = 0, w = 0, h = 0;
        int16_t fx = 0, fy = 0, fw = 0, fh = 0;
        uint8_t rotated = 0;
    };
    PackWriter& page(const std::string& name, const Bytes& image) {
        pages_.push_back({name, image});
        return *this;
    }
    PackWriter& region(Region r) {
        regions_.push_back(r);
        return *this;
    }
    Bytes bytes() const {
        Bytes out = {'V', 'M', 'P', 'K'};
        u32(out, 1);
        u32(out, uint32_t(pages_.size()));
        for (const auto& [name, image] : pages_) {
            u32(out, uint32_t(name.size()));
            out.insert(out.end(), name.begin(), name.end());
            u32(out, uint32_t(image.size()));
            out.insert(out.end(), image.begin(), image.end());
        }
        u32(out, uint32_t(regions_.size()));
        for (const auto& r : regions_) {
            u16(out, uint16_t(r.name.size()));
            out.insert(out.end(), r.name.begin(), r.name.end());
            u16(out, r.page);
            for (int16_t v : {r.x, r.y, r.w, r.h, r.fx, r.fy, r.fw, r.fh}) u16(out, uint16_t(v));
            out.push_back(r.rotated);
        }
        return out;
    }

    static void u16(Bytes& b, uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    }
    static void u32(Bytes& b, uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    }

private:
    std::vector<std::pair<std::string, Bytes>> pages_;
    std::vector<Region> regions_;
};

} // namespace gfxfixture
