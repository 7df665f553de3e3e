/*
 * Makes textures out of SDL surfaces, rewrites their pixels in place and cuts pieces that share
 * one page. The page record owns its surface and is held by shared pointers, so the pixels live as
 * long as one texture refers to them. Both uploads copy row by row and then raise the page's
 * version, which marks the change for every texture on that page. Cutting copies no pixels, it
 * only works out a new region and trim frame.
 */
#include "platform/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/gfx/TextureData.h"

namespace client::platform {

static std::atomic<uint64_t> nextTextureDataId{1};

TextureData::TextureData(SDL_Surface* s) : surface(s), id(nextTextureDataId++) {}

// The surface given to the constructor belongs to this object from then on; nothing else may free
// it.
TextureData::~TextureData() {
    if (surface) SDL_FreeSurface(surface);
}

// The result is a new surface for the caller to free; the input stays the caller's too.
SDL_Surface* toArgbSurface(SDL_Surface* in) {
    if (!in) return nullptr;
    return SDL_ConvertSurfaceFormat(in, SDL_PIXELFORMAT_ARGB8888, 0);
}

Texture::Texture(std::shared_ptr<TextureData> data, float pageW, float pageH, Rect region, Rect frame, std::string name)
    : data_(std::move(data)), pageW_(pageW), pageH_(pageH), region_(region), frame_(frame), name_(std::move(name)) {}

std::shared_ptr<Texture> Texture::solid(int w, int h, uint32_t argb) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, argb);
    auto data = std::make_shared<TextureData>(s);
    Rect r{0, 0, float(w), float(h)};
    return std::make_shared<Texture>(std::move(data), float(w), float(h), r, Rect{}, "solid");
}

std::shared_ptr<Texture> Texture::fromArgb(int w, int h, const std::vector<uint32_t>& argb) {
    // Widened before multiplying, so a large w * h does not overflow int.
    if (w <= 0 || h <= 0 || argb.size() < size_t(w) * size_t(h)) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto t = std::make_shared<Texture>(std::make_shared<TextureData>(s), float(w), float(h),
                                       Rect{0, 0, float(w), float(h)}, Rect{}, "pixels");
    t->uploadArgb(w, h, argb);
    return t;
}

bool Texture::uploadArgb(int w, int h, const std::vector<uint32_t>& argb) {
    if (!data_ || !data_->surface || w != data_->surface->w || h != data_->surface->h) return false;
    if (argb.size() < size_t(w) * size_t(h)) return false;
    SDL_Surface* s = data_->surface;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    // Rows are addressed by pitch, which may be larger than w * 4 bytes.
    for (int y = 0; y < h; ++y)
        std::copy_n(argb.data() + size_t(y) * size_t(w), size_t(w),
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch)));
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    ++data_->version;
    return true;
}

bool Texture::uploadFrom(const Texture& other) {
    if (!data_ || !data_->surface || !other.data_ || !other.data_->surface) return false;
    SDL_Surface* d = data_->surface;
    SDL_Surface* s = other.data_->surface;
    // Both share one page, so there is nothing to copy and the version stays.
    if (d == s) return true;
    if (d->w != s->w || d->h != s->h) return false;
    if (SDL_MUSTLOCK(d)) SDL_LockSurface(d);
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = 0; y < d->h; ++y)
        std::memcpy(static_cast<uint8_t*>(d->pixels) + size_t(y) * size_t(d->pitch),
                    static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(d->w) * 4);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (SDL_MUSTLOCK(d)) SDL_UnlockSurface(d);
    ++data_->version;
    return true;
}

std::shared_ptr<Texture> Texture::sub(Rect r, std::string name) const {
    auto t = std::make_shared<Texture>(piece(r));
    t->name_ = std::move(name);
    return t;
}

Texture Texture::piece(Rect r) const {
    // r is in this texture's own (untrimmed) space: shift by the trim offset,
    // then clip to the region actually stored on the page.
    float offX = frame_.w > 0 ? -frame_.x : 0;
    float offY = frame_.h > 0 ? -frame_.y : 0;
    // With frame x -4 and width 20 over a region 10 wide at page x 100, r.x 0 and r.w 20 give x0 =
    // 0 and x1 = 10: the piece draws page pixels 100 to 110.
    float x0 = std::clamp(r.x - offX, 0.f, region_.w);
    float y0 = std::clamp(r.y - offY, 0.f, region_.h);
    float x1 = std::clamp(r.x + r.w - offX, 0.f, region_.w);
    float y1 = std::clamp(r.y + r.h - offY, 0.f, region_.h);
    Rect region{region_.x + x0, region_.y + y0, x1 - x0, y1 - y0};
    Rect frame{};
    // When part of r falls on trimmed-away space the piece keeps r's size
    // through a trim frame of its own, so layouts still measure r.
    if (region.w != r.w || region.h != r.h) {
        // In that example the frame gets x = -(0 + 4 - 0) = -4 and width 20, so the drawn part
        // keeps its place inside r.
        frame = Rect{-(x0 + offX - r.x), -(y0 + offY - r.y), r.w, r.h};
    }
    return Texture(data_, pageW_, pageH_, region, frame, {});
}

} // namespace client::platform
