/*
 * Draws textures, filled quads and clips through an SDL_Renderer, and takes over many copies
 * itself when that renderer is SDL's software one. A draw is either only hashed (between
 * beginTally() and endTally()) or carried out: from a kept scaled or rotated picture, written
 * straight to the target surface where possible, or from an uploaded texture through SDL. On a
 * direct target the clear and a first full-size opaque picture are only owed; settle() pays them,
 * and must run before a draw that needs what lies beneath. purge() ages both caches, and finish()
 * closes a frame.
 */
#include "platform/backend/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL2/SDL.h>
#include <immintrin.h>

#include "platform/Log.h"
#include "platform/gfx/TextureData.h"

namespace client::platform {

namespace {

// Rounds to the nearest whole number and then clamps: 127.5 gives 128, -3 gives 0 and 300 gives
// 255.
uint8_t toByte(float v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

// Folds the bit pattern of each factor into one number for the cache keys. Factors are compared by
// their bits, so 0.0 and -0.0 give different keys, which costs a second copy of the picture.
uint64_t filterKey(const SdlRenderer::ColorMatrix& m) {
    uint64_t h = 1469598103934665603ull;
    for (float f : m) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        h = (h ^ bits) * 1099511628211ull;
    }
    return h | 1; // never 0, which means unfiltered
}

// An ARGB8888 copy of a picture with a colour matrix applied to every pixel.
SDL_Surface* filteredCopy(SDL_Surface* source, const SdlRenderer::ColorMatrix& filter) {
    // The conversion makes a new surface even when the format already fits, so the source keeps
    // its pixels; the caller frees the copy.
    SDL_Surface* filtered = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!filtered) return nullptr;
    for (int y = 0; y < filtered->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(filtered->pixels) + y * filtered->pitch);
        for (int x = 0; x < filtered->w; ++x) row[x] = applyColorMatrix(filter, row[x]);
    }
    return filtered;
}

size_t surfaceBytes(const SDL_Surface* s) { return s ? size_t(s->pitch) * size_t(s->h) : 0; }

// Whether every pixel of a kept picture is opaque, and per row the columns
// from its first to past its last pixel that is not transparent.
template <class Entry>
Entry describe(const std::shared_ptr<TextureData>& owner, SDL_Surface* picture) {
    Entry e;
    e.owner = owner;
    e.surface = picture;
    const int w = picture->w, h = picture->h;
    // Span columns are stored in 16 bits. A wider picture is given out as not opaque and without
    // spans, and blitDirect() then blends it over its full width.
    e.opaque = w <= 0xFFFF;
    if (!e.opaque) return e;
    e.spans.resize(size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch);
        // For alphas 0, 9, 0, 0 the two scans stop at first = 1 and last = 2, so the span is
        // columns 1 up to 2. A row with nothing visible gives first = last = w, an empty span.
        int first = 0, last = w;
        while (first < w && (row[first] >> 24) == 0) ++first;
        while (last > first && (row[last - 1] >> 24) == 0) --last;
        e.spans[size_t(y)] = {uint16_t(first), uint16_t(last)};
        for (int x = 0; e.opaque && x < w; ++x)
            if ((row[x] >> 24) != 0xFF) e.opaque = false;
    }
    return e;
}

SDL_Color vertexColor(uint32_t rgb, float alpha) {
    return SDL_Color{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), toByte(alpha * 255.f)};
}

} // namespace

namespace {

// The blend of one pixel that is neither transparent nor opaque.
inline uint32_t blendOne(uint32_t s, uint32_t d) {
    // The colours are weighted by the source's alpha, its alpha channel by 255, and each product
    // is shifted down by 8 instead of divided by 255. 0x80FF0000 over 0xFF0000FF gives 0xFD7F007E:
    // alpha 127 + 126, red 127, blue 126. By the same sums a white pixel of alpha 255 would come
    // out as 254, and one of alpha 0 would darken what is under it, which is why the callers treat
    // both apart.
    const uint32_t a = s >> 24;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t f = shift == 24 ? 255 : a;
        const uint32_t v = ((((s >> shift) & 0xFF) * f) >> 8) + ((((d >> shift) & 0xFF) * (255 - a)) >> 8);
        out |= std::min<uint32_t>(v, 255) << shift;
    }
    return out;
}

void blendTail(uint32_t* dst, const uint32_t* src, int from, int n) {
    for (int i = from; i < n; ++i) {
        const uint32_t s = src[i], a = s >> 24;
        if (a == 0) continue;
        dst[i] = a == 255 ? s : blendOne(s, dst[i]);
    }
}

// Blends groups of four pixels and returns how many it did, a multiple of 4; the up to three
// pixels left are the caller's.
int blendSse2(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(255);
    const __m128i ff = _mm_set1_epi16(0xFF);
    const __m128i alphaLanes = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(a, zero), solid = _mm_cmpeq_epi32(a, opaque);
        // A group that is wholly transparent or wholly opaque is left or stored without any
        // blending; a mixed group is sorted out by the same masks at the end of the loop.
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        if (_mm_movemask_epi8(solid) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        auto half = [&](__m128i s16, __m128i d16) {
            // Each pixel's alpha in its four lanes; the alpha lane takes 255 for the source.
            const __m128i a16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
            // OR with 255 turns any alpha into 255, and XOR with 255 gives 255 - alpha, for alphas
            // of 0 to 255.
            const __m128i sf = _mm_or_si128(a16, alphaLanes), df = _mm_xor_si128(a16, ff);
            // The largest product, 255 * 255 = 65025, still fits an unsigned 16-bit lane, so the
            // low half of the multiplication is the whole of it.
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, sf), 8), _mm_srli_epi16(_mm_mullo_epi16(d16, df), 8));
        };
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        // No lane passes 254 here: the two products together are at most 255 * 255, so the
        // saturating pack only narrows.
        __m128i out = _mm_packus_epi16(lo, hi);
        // The blend can give the opaque and transparent pixels of a mixed group one step too
        // little, so the masks put back the source for the first and the target for the second.
        out = _mm_or_si128(_mm_and_si128(solid, s), _mm_andnot_si128(solid, out));
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
    return i;
}

// Built for AVX2 whatever the rest is built for, so it may run only where kHasAvx2 is true;
// elsewhere its instructions are illegal.
__attribute__((target("avx2"))) inline __m256i blendHalfAvx2(__m256i s16, __m256i d16, __m256i alphaLanes, __m256i ff) {
    const __m256i a16 = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
    const __m256i sf = _mm256_or_si256(a16, alphaLanes), df = _mm256_xor_si256(a16, ff);
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s16, sf), 8), _mm256_srli_epi16(_mm256_mullo_epi16(d16, df), 8));
}

// The same, eight pixels at a time, on processors that have AVX2.
__attribute__((target("avx2"))) int blendAvx2(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(255);
    const __m256i ff = _mm256_set1_epi16(0xFF);
    const __m256i alphaLanes = _mm256_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i a = _mm256_srli_epi32(s, 24);
        const __m256i clear = _mm256_cmpeq_epi32(a, zero), solid = _mm256_cmpeq_epi32(a, opaque);
        if (_mm256_movemask_epi8(clear) == -1) continue;
        if (_mm256_movemask_epi8(solid) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        // Unpacking and packing work within each 128-bit half, so the pixels come back in place.
        const __m256i lo = blendHalfAvx2(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), alphaLanes, ff);
        const __m256i hi = blendHalfAvx2(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), alphaLanes, ff);
        __m256i out = _mm256_packus_epi16(lo, hi);
        // The choice goes by the top bit of each byte; the compare masks are all ones or all zeros
        // across a pixel, so pixels are taken whole.
        out = _mm256_blendv_epi8(out, s, solid);
        out = _mm256_blendv_epi8(out, d, clear);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
    }
    return i;
}

const bool kHasAvx2 = __builtin_cpu_supports("avx2");

// x / 255 rounded down, exactly, for x up to 255 * 255.
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Multiplies the source by mod (tint and alpha as ARGB) and then blends it, with exact divisions
// by 255. With source alpha 200 and mod alpha 128, 25600 / 255 gives 100. No clamp is needed: the
// source part is at most a and the target part at most 255 - a. A pixel whose alpha comes to 0
// gives back the target unchanged, the same as the groups the vector loops skip.
void blendModulatedTail(uint32_t* dst, const uint32_t* src, int n, uint32_t mod) {
    for (int i = 0; i < n; ++i) {
        const uint32_t s = src[i], d = dst[i];
        const uint32_t a = div255((s >> 24) * (mod >> 24));
        uint32_t out = (a + div255((255 - a) * (d >> 24))) << 24;
        for (int shift = 0; shift < 24; shift += 8) {
            const uint32_t c = div255(div255(((s >> shift) & 0xFF) * ((mod >> shift) & 0xFF)) * a);
            out |= (c + div255((255 - a) * ((d >> shift) & 0xFF))) << shift;
        }
        dst[i] = out;
    }
}

int blendModulatedSse2(uint32_t* dst, const uint32_t* src, int n, uint32_t mod) {
    int i = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i ff = _mm_set1_epi16(0xFF);
    const __m128i alphaLanes = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    const __m128i m16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(mod)), zero);
    // div255() on eight lanes. At its largest, 65025 + 1 + 254 = 65280, the sum still fits 16
    // bits.
    auto div = [&](__m128i x) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8); };
    auto half = [&](__m128i s16, __m128i d16) {
        // Modulated first, alpha included, so the alpha spread over the lanes below is the
        // modulated one.
        s16 = div(_mm_mullo_epi16(s16, m16));
        const __m128i a16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
        const __m128i c = div(_mm_mullo_epi16(s16, _mm_or_si128(a16, alphaLanes)));
        return _mm_add_epi16(c, div(_mm_mullo_epi16(d16, _mm_xor_si128(a16, ff))));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Transparent pixels leave what is under them.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xFFFF) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    return i;
}

__attribute__((target("avx2"))) inline __m256i div255Avx2(__m256i x, __m256i one) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, one), _mm256_srli_epi16(x, 8)), 8);
}

__attribute__((target("avx2"))) int blendModulatedAvx2(uint32_t* dst, const uint32_t* src, int n, uint32_t mod) {
    int i = 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i one = _mm256_set1_epi16(1);
    const __m256i ff = _mm256_set1_epi16(0xFF);
    const __m256i alphaLanes = _mm256_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    const __m256i m16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(mod)), zero);
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_srli_epi32(s, 24), zero)) == -1) continue;
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        __m256i halves[2];
        for (int h = 0; h < 2; ++h) {
            __m256i s16 = h ? _mm256_unpackhi_epi8(s, zero) : _mm256_unpacklo_epi8(s, zero);
            const __m256i d16 = h ? _mm256_unpackhi_epi8(d, zero) : _mm256_unpacklo_epi8(d, zero);
            s16 = div255Avx2(_mm256_mullo_epi16(s16, m16), one);
            const __m256i a16 = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
            const __m256i c = div255Avx2(_mm256_mullo_epi16(s16, _mm256_or_si256(a16, alphaLanes)), one);
            halves[h] = _mm256_add_epi16(c, div255Avx2(_mm256_mullo_epi16(d16, _mm256_xor_si256(a16, ff)), one));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(halves[0], halves[1]));
    }
    return i;
}

} // namespace

// Hands the row from the widest loop to the narrowest: 15 pixels are 8 by AVX2, 4 by SSE2 and 3
// one at a time. The three give the same bytes, so wide = false or a processor without AVX2
// changes only the speed.
void blendPixels(uint32_t* dst, const uint32_t* src, int n, bool wide) {
    int done = wide && kHasAvx2 ? blendAvx2(dst, src, n) : 0;
    done += blendSse2(dst + done, src + done, n - done);
    blendTail(dst + done, src + done, 0, n - done);
}

void blendModulatedPixels(uint32_t* dst, const uint32_t* src, int n, uint32_t mod, bool wide) {
    int done = wide && kHasAvx2 ? blendModulatedAvx2(dst, src, n, mod) : 0;
    done += blendModulatedSse2(dst + done, src + done, n - done, mod);
    blendModulatedTail(dst + done, src + done, n - done, mod);
}

uint32_t applyColorMatrix(const SdlRenderer::ColorMatrix& m, uint32_t argb) {
    // The matrix has four rows of five, giving red, green, blue and alpha in that order; the fifth
    // factor is added as it is, in steps of 0..255. A row 1, 0, 0, 0, 50 turns red 220 into 270,
    // which toByte() cuts to 255.
    const float a = float(argb >> 24), r = float((argb >> 16) & 0xFF), g = float((argb >> 8) & 0xFF), b = float(argb & 0xFF);
    auto row = [&](int i) { return m[i * 5] * r + m[i * 5 + 1] * g + m[i * 5 + 2] * b + m[i * 5 + 3] * a + m[i * 5 + 4]; };
    return (uint32_t(toByte(row(3))) << 24) | (uint32_t(toByte(row(0))) << 16) | (uint32_t(toByte(row(1))) << 8) |
           uint32_t(toByte(row(2)));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Direct writes need the very pixels SDL draws into: target has to be the surface this
    // software renderer was made for, in ARGB8888 and reachable without locking. Otherwise target_
    // is not set here and the drawing goes through SDL.
    if (software_ && target && target->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(target)) target_ = target;
    outputSize(outW_, outH_);
}

// Freeing the kept pictures can still settle() an owed one onto the target, and the textures
// belong to the SDL renderer, so both must outlive this object.
SdlRenderer::~SdlRenderer() { dropCache(); }

void SdlRenderer::outputSize(int& w, int& h) const {
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) w = h = 0;
}

void SdlRenderer::dropCache() {
    for (auto& [key, e] : cache_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    cache_.clear();
    for (auto& [key, e] : scaled_) freeScaled(e);
    scaled_.clear();
    used_.clear();
    keptBytes_ = 0;
}

// From here to endTally() the draws only fold their values into tally_ and reach neither SDL nor
// the target. The start value is fixed, so two frames with the same draws in the same order give
// the same number.
void SdlRenderer::beginTally() {
    tallying_ = true;
    tally_ = 14695981039346656037ull;
}

uint64_t SdlRenderer::endTally() {
    tallying_ = false;
    return tally_;
}

void SdlRenderer::tallyBytes(const void* p, size_t n) {
    // FNV-1a over the bytes of the draw's values.
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) tally_ = (tally_ ^ b[i]) * 1099511628211ull;
}

void SdlRenderer::tallyDraw(const Affine& m, float w, float h, float alpha, const ColorMatrix* filter) {
    // A draw adds whatever changes its pixels: the matrix, the size, the alpha, the blend and
    // smoothing modes and the filter. A new state that alters the picture has to be added here, or
    // a changed frame would give the old sum.
    for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty, w, h, alpha}) tallyOf(v);
    tallyOf(uint8_t((additive_ ? 1 : 0) | (smooth_ ? 2 : 0) | (filter ? 4 : 0)));
    if (filter) tallyBytes(filter->data(), filter->size() * sizeof(float));
}

// Counts a frame and, at every 60th, sweeps both caches. A tally draws nothing, so it must not age
// the pictures.
void SdlRenderer::purge() {
    if (tallying_) return;
    ++frame_;
    if (--purgeCountdown_ > 0) return;
    purgeCountdown_ = 60;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
    // A scaled picture stays while it is drawn at that size; one that was not
    // drawn for two seconds of frames (an animation frame, a size of a
    // passing zoom) goes.
    constexpr uint64_t kKeepFrames = 120;
    // A picture last drawn in frame 100 is still kept at frame 220 and goes with the first sweep
    // after that.
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.owner.expired() || frame_ - it->second.lastFrame > kKeepFrames) {
            it = dropScaled(it);
        } else {
            ++it;
        }
    }
}

const SdlRenderer::ScaledEntry* SdlRenderer::scaledPicture(const std::shared_ptr<TextureData>& data,
                                                           const ColorMatrix* filter, const SDL_Rect& src, int dw,
                                                           int dh, int flip) {
    // The key holds what shapes the pixels, the data's version included, so a changed picture
    // makes a new entry and the old one ages out. Tint and alpha are left out: they are applied
    // when the picture is drawn.
    ScaledKey key{data->id, filter ? filterKey(*filter) : 0, data->version, src.x, src.y, src.w, src.h, dw, dh,
                  uint8_t(flip), smooth_};
    auto it = scaled_.find(key);
    if (it != scaled_.end() && !it->second.owner.expired()) {
        touch(it->second);
        return &it->second;
    }
    // The key is about to be filled again, and keep() expects it to be free: writing over an entry
    // would lose its surface and its place in used_.
    if (it != scaled_.end()) dropScaled(it);
    SDL_Surface* source = data->surface;
    SDL_Surface* filtered = nullptr;
    if (filter) {
        filtered = filteredCopy(source, *filter);
        if (!filtered) return nullptr;
        source = filtered;
    }
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = scaled != nullptr;
    if (ok) {
        // SDL's software copy stretches the region with blending off into a
        // surface of the output size, then blends that in; the same stretch here.
        SDL_Rect from = src;
        SDL_BlendMode mode;
        // The surface belongs to the texture data, so its blend mode is put back after the
        // stretch; without blending the alpha is copied as it stands instead of being mixed with
        // the empty target.
        SDL_GetSurfaceBlendMode(source, &mode);
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        if (src.w == dw && src.h == dh) ok = SDL_BlitSurface(source, &from, scaled, nullptr) == 0;
        else ok = (smooth_ ? SDL_SoftStretchLinear(source, &from, scaled, nullptr) : SDL_SoftStretch(source, &from, scaled, nullptr)) == 0;
        SDL_SetSurfaceBlendMode(source, mode);
    }
    // The flip is applied to the stretched pixels: left to right by reversing each row, top to
    // bottom by swapping rows from the outside in, which leaves the middle row of an odd height
    // where it is.
    if (ok && flip != SDL_FLIP_NONE) {
        for (int y = 0; y < dh; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(scaled->pixels) + y * scaled->pitch);
            if (flip & SDL_FLIP_HORIZONTAL) std::reverse(row, row + dw);
        }
        if (flip & SDL_FLIP_VERTICAL)
            for (int y = 0; y < dh / 2; ++y) {
                auto* a = static_cast<uint8_t*>(scaled->pixels) + y * scaled->pitch;
                auto* b = static_cast<uint8_t*>(scaled->pixels) + (dh - 1 - y) * scaled->pitch;
                std::swap_ranges(a, a + size_t(dw) * 4, b);
            }
    }
    if (filtered) SDL_FreeSurface(filtered);
    if (!ok) {
        if (scaled) SDL_FreeSurface(scaled);
        return nullptr;
    }
    // keep() takes the surface over in any case; its null, for a picture above the limit, sends
    // the caller back to SDL.
    return keep(key, describe<ScaledEntry>(data, scaled));
}

// Removes one entry from all the books: the size is taken off while the surface is still there,
// and the used_ node goes before the entry that points to it. Returns the next entry, so a sweep
// can go on from it.
SdlRenderer::ScaledMap::iterator SdlRenderer::dropScaled(ScaledMap::iterator it) {
    keptBytes_ -= std::min(keptBytes_, surfaceBytes(it->second.surface));
    used_.erase(it->second.used);
    freeScaled(it->second);
    return scaled_.erase(it);
}

// Moves the entry's key to the front of used_. A splice keeps the node, so e.used stays valid.
void SdlRenderer::touch(ScaledEntry& e) {
    e.lastFrame = frame_;
    used_.splice(used_.begin(), used_, e.used);
}

// Takes over the surface and makes room for it by dropping the pictures unused the longest, from
// the back of used_. The key must not be in scaled_ yet. A picture larger than the whole limit is
// freed at once and null comes back; otherwise the pointer holds until the entry is dropped, which
// a later keep() can do.
SdlRenderer::ScaledEntry* SdlRenderer::keep(const ScaledKey& key, ScaledEntry entry) {
    const size_t bytes = surfaceBytes(entry.surface);
    if (bytes > keptLimit_) {
        freeScaled(entry);
        return nullptr;
    }
    while (keptBytes_ + bytes > keptLimit_ && !used_.empty()) dropScaled(scaled_.find(used_.back()));
    entry.lastFrame = frame_;
    used_.push_front(key);
    entry.used = used_.begin();
    keptBytes_ += bytes;
    return &(scaled_[key] = std::move(entry));
}

void SdlRenderer::freeScaled(ScaledEntry& e) {
    // The picture still owed under the frame is put there before it goes.
    if (underlay_ && e.surface == underlay_) settle();
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.surface) SDL_FreeSurface(e.surface);
    e.texture = nullptr;
    e.surface = nullptr;
}

void SdlRenderer::blitDirect(SDL_Surface* picture, const SDL_Rect& src, int x, int y, bool opaque,
                             const std::vector<std::pair<uint16_t, uint16_t>>* spans, uint32_t mod) {
    // What SDL queued lands first, so the order of the copies holds.
    SDL_RenderFlush(renderer_);
    SDL_Rect clip = clipBounds();
    const SDL_Rect whole{0, 0, target_->w, target_->h};
    if (!SDL_IntersectRect(&clip, &whole, &clip)) return;
    // The source region cut to the picture, then the copy cut to the clip, as SDL's blit cuts them.
    int sx = src.x, sy = src.y, w = src.w, h = src.h;
    if (sx < 0) { w += sx; x -= sx; sx = 0; }
    if (sy < 0) { h += sy; y -= sy; sy = 0; }
    w = std::min(w, picture->w - sx);
    h = std::min(h, picture->h - sy);
    // With clip.x = 10, x = 4 and w = 20, 6 columns fall away: 14 are copied to x = 10, from 6
    // further into the picture.
    if (int dx = clip.x - x; dx > 0) { w -= dx; x += dx; sx += dx; }
    if (int dx = x + w - clip.x - clip.w; dx > 0) w -= dx;
    if (int dy = clip.y - y; dy > 0) { h -= dy; y += dy; sy += dy; }
    if (int dy = y + h - clip.y - clip.h; dy > 0) h -= dy;
    if (w <= 0 || h <= 0) return;
    if (opaque && clearPending_ && !underlay_ && x <= 0 && y <= 0 && x + w >= target_->w && y + h >= target_->h) {
        // Over the whole output: owed in place of the clear.
        clearPending_ = false;
        // Nothing is copied yet: output pixel (X, Y) will be picture pixel (X - underlayX_, Y -
        // underlayY_). Only drawKept() passes opaque copies, so this is a kept picture, and
        // freeScaled() settles it before its surface goes.
        underlay_ = picture;
        underlayX_ = x - sx;
        underlayY_ = y - sy;
        return;
    }
    // An opaque copy needs nothing from below, so over an owed picture it is written now and its
    // rectangle noted for settle() to spare. A blended one reads the target, so what is owed has
    // to be there first.
    if (opaque && underlay_) covered_.push_back(SDL_Rect{x, y, w, h});
    else settle();
    for (int row = 0; row < h; ++row) {
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) + size_t(y + row) * target_->pitch) + x;
        const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) +
                                                          size_t(sy + row) * picture->pitch) + sx;
        if (opaque) {
            std::memcpy(d, s, size_t(w) * 4);
            continue;
        }
        int from = 0, to = w;
        if (spans) {
            // The spans are in the picture's columns.
            const auto [first, last] = (*spans)[size_t(sy + row)];
            // With sx = 5, a span of 3 to 9 and w = 10, only the copy's columns 0 up to 4 are
            // blended.
            from = std::max(0, int(first) - sx);
            to = std::min(w, int(last) - sx);
        }
        if (to <= from) continue;
        // Without modulation SDL blends with its own shifts, with it by exact divisions.
        if (mod == 0xFFFFFFFF) blendPixels(d + from, s + from, to - from);
        else blendModulatedPixels(d + from, s + from, to - from, mod);
    }
}

SDL_Rect SdlRenderer::clipBounds() const {
    if (clips_.empty()) return SDL_Rect{0, 0, outW_, outH_};
    const Clip& c = clips_.back();
    return SDL_Rect{c.x, c.y, c.w, c.h};
}

// Answers true when the copy is done or has nothing to show, false when the caller should let SDL
// draw it.
bool SdlRenderer::copyScaled(const Texture& t, const ColorMatrix* filter, const SDL_Rect& src, float x, float y, float w,
                             float h, int flip, uint32_t tint, uint8_t alpha) {
    // Whole output pixels, as SDL's software copy takes them.
    const int ix = int(x), iy = int(y), iw = int(w), ih = int(h);
    if (iw <= 0 || ih <= 0) return true;
    const bool scaling = iw != src.w || ih != src.h;
    if (!scaling && flip == SDL_FLIP_NONE) {
        // A plain blit already; on the target directly when it is blended normally.
        if (filter || !onTarget()) return false;
        blitDirect(t.data()->surface, src, ix, iy, false, nullptr, modulation(tint, alpha));
        return true;
    }
    const bool crossesOutput = ix < 0 || iy < 0 || ix + iw > outW_ || iy + ih > outH_;
    const SDL_Rect clip = clipBounds();
    const bool insideClip = ix >= clip.x && iy >= clip.y && ix + iw <= clip.x + clip.w && iy + ih <= clip.y + clip.h;
    // Where SDL stretches the whole copy first and then clips it pixel for
    // pixel (a mirrored copy, one that crosses the output's edge, a smoothed
    // one that needs no clipping), the kept picture gives the same pixels;
    // a scaled copy cut by an inner clip SDL scales from the cut region.
    if (flip == SDL_FLIP_NONE && !crossesOutput && !(smooth_ && insideClip)) return false;
    ScaledEntry* picture = const_cast<ScaledEntry*>(scaledPicture(t.data(), filter, src, iw, ih, flip));
    if (!picture) return false;
    drawKept(*picture, ix, iy, tint, alpha);
    return true;
}

void SdlRenderer::drawKept(ScaledEntry& picture, int x, int y, uint32_t tint, uint8_t alpha) {
    // Blending an opaque pixel over the frame gives the pixel itself: a plain
    // copy then, much faster (the map's tiles).
    const bool plain = picture.opaque && !additive_ && alpha == 255 && (tint & 0xFFFFFF) == 0xFFFFFF;
    const SDL_Rect whole{0, 0, picture.surface->w, picture.surface->h};
    if (onTarget()) {
        blitDirect(picture.surface, whole, x, y, plain, picture.spans.empty() ? nullptr : &picture.spans,
                   modulation(tint, alpha));
        return;
    }
    // Copies that do not go straight to the target need a texture; it is made at the first such
    // copy and lives as long as the kept picture.
    if (!picture.texture) picture.texture = SDL_CreateTextureFromSurface(renderer_, picture.surface);
    SDL_Texture* tex = picture.texture;
    if (!tex) return;
    SDL_SetTextureBlendMode(tex, plain ? SDL_BLENDMODE_NONE : additive_ ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, uint8_t(tint >> 16), uint8_t(tint >> 8), uint8_t(tint));
    SDL_SetTextureAlphaMod(tex, alpha);
    const SDL_Rect dst{x, y, whole.w, whole.h};
    // What is owed has to lie under the copy before SDL blends it; paid later, it would land on
    // top.
    settle();
    SDL_RenderCopy(renderer_, tex, &whole, &dst);
}

bool SdlRenderer::copyRotated(const Texture& t, const ColorMatrix* filter, const SDL_Rect& src, float fx, float fy,
                              float fw, float fh, double angle, float cx, float cy, int flip, uint32_t tint,
                              uint8_t alpha) {
    // SDL's software renderer rotates the copy rectangle taken in whole
    // pixels, so the rotated pixels depend on its size, the angle, the
    // centre and the flip, not on where it lands.
    const int iw = int(fw), ih = int(fh);
    if (iw <= 0 || ih <= 0) return true;
    auto bits32 = [](float f) { uint32_t b; std::memcpy(&b, &f, 4); return b; };
    uint64_t angleBits;
    std::memcpy(&angleBits, &angle, 8);
    const auto& data = t.data();
    ScaledKey key{data->id, filter ? filterKey(*filter) : 0, data->version, src.x, src.y, src.w, src.h, iw, ih,
                  uint8_t(flip), smooth_};
    key.angle = angleBits | 1; // never 0, which means not rotated
    // The float sizes and centre go in bit by bit: the rotation below is handed them unrounded, so
    // a fraction can change its pixels.
    key.fw = bits32(fw);
    key.fh = bits32(fh);
    key.cx = bits32(cx);
    key.cy = bits32(cy);
    ScaledEntry* picture = nullptr;
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        if (!it->second.owner.expired()) {
            picture = &it->second;
            touch(*picture);
        } else {
            dropScaled(it);
        }
    }
    if (!picture) {
        // SDL's own rotation of the copy, drawn without blending onto a clear
        // surface big enough for any angle: what lands there is the rotated
        // picture itself, kept from its first to its last pixel that is not transparent.
        const int reach = int(std::ceil(std::hypot(double(iw), double(ih)) + std::fabs(cx) + std::fabs(cy))) + 2;
        // For a 30 by 40 copy turned about its corner, reach is 50 + 2 = 52 and side 105: the
        // corner sits in the middle, with room for the whole diagonal in every direction.
        const int side = 2 * reach + 1;
        // A rotation too large to keep is left to SDL (its scratch would outweigh what is kept).
        if (size_t(side) * size_t(side) * 4 > keptLimit_) return false;
        SDL_Surface* source = data->surface;
        SDL_Surface* filtered = filter ? filteredCopy(source, *filter) : nullptr;
        if (filter && !filtered) return false;
        if (filtered) source = filtered;
        SDL_Surface* scratch = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* scratchRenderer = scratch ? SDL_CreateSoftwareRenderer(scratch) : nullptr;
        SDL_Texture* tex = scratchRenderer ? SDL_CreateTextureFromSurface(scratchRenderer, source) : nullptr;
        bool ok = tex != nullptr;
        if (ok) {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(tex, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            const SDL_FRect dst{float(reach), float(reach), fw, fh};
            const SDL_FPoint centre{cx, cy};
            ok = SDL_RenderCopyExF(scratchRenderer, tex, &src, &dst, angle, &centre, SDL_RendererFlip(flip)) == 0;
            // SDL queues render commands, so the pixels are sure to be in scratch only after the
            // flush.
            SDL_RenderFlush(scratchRenderer);
        }
        // The box starts inside out, so x1 < x0 afterwards means that no visible pixel was found.
        int x0 = side, y0 = side, x1 = -1, y1 = -1;
        if (ok) {
            for (int y = 0; y < side; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(scratch->pixels) + y * scratch->pitch);
                for (int x = 0; x < side; ++x)
                    if (row[x] >> 24) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
            }
        }
        SDL_Surface* rotated = nullptr;
        if (ok && x1 >= x0) {
            rotated = SDL_CreateRGBSurfaceWithFormat(0, x1 - x0 + 1, y1 - y0 + 1, 32, SDL_PIXELFORMAT_ARGB8888);
            if (rotated)
                for (int y = y0; y <= y1; ++y)
                    std::memcpy(static_cast<uint8_t*>(rotated->pixels) + (y - y0) * rotated->pitch,
                                static_cast<const uint8_t*>(scratch->pixels) + y * scratch->pitch + x0 * 4,
                                size_t(x1 - x0 + 1) * 4);
        }
        if (tex) SDL_DestroyTexture(tex);
        if (scratchRenderer) SDL_DestroyRenderer(scratchRenderer);
        if (scratch) SDL_FreeSurface(scratch);
        if (filtered) SDL_FreeSurface(filtered);
        // From here a null rotated has two meanings: nothing was visible, and true reports the
        // copy as done, or its surface could not be made, and false passes the copy to SDL.
        if (!ok) return false;
        // Nothing visible at all: the copy draws nothing.
        if (!rotated) return x1 < x0;
        ScaledEntry e = describe<ScaledEntry>(data, rotated);
        // Where the kept box lies from the copy's corner: x0 = 40 with reach = 52 gives ox = -12,
        // added to the position at each draw.
        e.ox = x0 - reach;
        e.oy = y0 - reach;
        picture = keep(key, std::move(e));
        if (!picture) return false;
    }
    drawKept(*picture, int(fx) + picture->ox, int(fy) + picture->oy, tint, alpha);
    return true;
}

// The version is compared, not part of the key, so a changed picture replaces its texture instead
// of adding one. Smoothing is in the key because the scale mode is set on the texture.
SDL_Texture* SdlRenderer::upload(const std::shared_ptr<TextureData>& data, const ColorMatrix* filter, bool smooth) {
    if (!data || !data->surface) return nullptr;
    Key key{data->id, filter ? filterKey(*filter) : 0, smooth};
    auto it = cache_.find(key);
    if (it != cache_.end() && it->second.version == data->version && !it->second.owner.expired()) return it->second.texture;
    if (it != cache_.end()) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        cache_.erase(it);
    }
    SDL_Surface* source = data->surface;
    SDL_Surface* filtered = nullptr;
    if (filter) {
        // Colour filters beyond what colour modulation can do (grey, brightening)
        // are applied to a copy of the pixels once and kept with the texture.
        filtered = filteredCopy(source, *filter);
        if (!filtered) return nullptr;
        source = filtered;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, source);
    if (filtered) SDL_FreeSurface(filtered);
    if (!tex) {
        logWarn("render", std::string("cannot upload texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    cache_[key] = Entry{data, data->version, tex};
    return tex;
}

void SdlRenderer::clear(uint32_t argb) {
    outputSize(outW_, outH_);
    if (tallying_) {
        for (uint32_t v : {argb, uint32_t(outW_), uint32_t(outH_)}) tallyOf(v);
        return;
    }
    if (target_) {
        // Filled when the first draw needs what lies under it; a first copy
        // of opaque pixels over the whole output leaves the fill out.
        SDL_RenderFlush(renderer_);
        // From here clearPending_ and underlay_ are not set together: blitDirect() drops the clear
        // when it takes an underlay.
        clearPending_ = true;
        clearColour_ = argb;
        underlay_ = nullptr; // the clear covers whatever was still owed
        covered_.clear();
        return;
    }
    SDL_SetRenderDrawColor(renderer_, uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24));
    SDL_RenderClear(renderer_);
}

// Puts what is owed onto the target: the clear's fill, or the picture that took its place. The
// paths that hand a draw to SDL call this first, so nothing of this frame is in SDL's queue that
// these direct writes could cover.
void SdlRenderer::settle() {
    if (clearPending_) {
        clearPending_ = false;
        // The whole output whatever the clip, as SDL's clear fills it.
        for (int y = 0; y < target_->h; ++y)
            std::fill_n(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) + size_t(y) * target_->pitch),
                        target_->w, clearColour_);
    }
    if (!underlay_) return;
    SDL_Surface* under = underlay_;
    underlay_ = nullptr;
    // Row by row, the columns no opaque copy covered come from the picture under them.
    for (int y = 0; y < target_->h; ++y) {
        rowSpans_.clear();
        for (const SDL_Rect& r : covered_)
            if (y >= r.y && y < r.y + r.h) rowSpans_.emplace_back(r.x, r.x + r.w);
        std::sort(rowSpans_.begin(), rowSpans_.end());
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) + size_t(y) * target_->pitch);
        const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(under->pixels) +
                                                          size_t(y - underlayY_) * under->pitch) - underlayX_;
        int x = 0;
        auto copyTo = [&](int end) {
            if (end > x) std::memcpy(d + x, s + x, size_t(end - x) * 4);
        };
        // With spans 10 to 30 and 20 to 50 on a width of 100, columns 0 to 10 and 50 to 100 are
        // copied. The spans must be sorted by their start, and max() keeps x from going back when
        // one lies inside another.
        for (const auto& [from, to] : rowSpans_) {
            copyTo(std::min(from, target_->w));
            x = std::max(x, to);
        }
        copyTo(target_->w);
    }
    covered_.clear();
}

// The target is complete only after this: a frame whose last copies were opaque may still owe the
// picture under them.
void SdlRenderer::finish() {
    settle();
    SDL_RenderFlush(renderer_);
}

void SdlRenderer::drawTexture(const Texture& t, const Affine& m, float w, float h, uint32_t tint, float alpha,
                              const ColorMatrix* filter) {
    if (clippedAway() || alpha <= 0.f) return;
    const auto& region = t.region();
    if (region.w <= 0 || region.h <= 0 || t.width() <= 0 || t.height() <= 0 || !t.data() || !t.data()->surface) return;
    // Id and version stand for the pixels, so a picture given a new version changes the sum
    // without its pixels being read.
    if (tallying_) {
        tallyOf(uint8_t('T'));
        tallyOf(t.data()->id);
        tallyOf(t.data()->version);
        const auto& f = t.frame();
        for (float v : {region.x, region.y, region.w, region.h, f.x, f.y, f.w, f.h}) tallyOf(v);
        tallyOf(tint);
        tallyDraw(m, w, h, alpha, filter);
        return;
    }

    // The stored region inside the untrimmed picture, scaled to the asked size.
    const float sx = w / t.width(), sy = h / t.height();
    const auto& frame = t.frame();
    // For a picture 100 wide drawn at w = 200, sx is 2; a frame.x of -5, five trimmed columns at
    // the left, puts the region at x0 = 10. Without a frame the region starts at 0.
    const float x0 = (frame.w > 0 ? -frame.x : 0) * sx, y0 = (frame.h > 0 ? -frame.y : 0) * sy;
    const float qw = region.w * sx, qh = region.h * sy;
    const SDL_Rect src{int(region.x), int(region.y), int(region.w), int(region.h)};
    {
        // A copy wholly outside the clip draws nothing: dropped before any work.
        float xs[4], ys[4];
        m.apply(x0, y0, xs[0], ys[0]);
        m.apply(x0 + qw, y0, xs[1], ys[1]);
        m.apply(x0, y0 + qh, xs[2], ys[2]);
        m.apply(x0 + qw, y0 + qh, xs[3], ys[3]);
        const SDL_Rect clip = clipBounds();
        if (*std::max_element(xs, xs + 4) < float(clip.x) - 1 || *std::max_element(ys, ys + 4) < float(clip.y) - 1 ||
            *std::min_element(xs, xs + 4) > float(clip.x + clip.w) + 1 ||
            *std::min_element(ys, ys + 4) > float(clip.y + clip.h) + 1)
            return;
    }
    if (copies) noteCopy(t, m, w, h);
    SDL_Texture* tex = nullptr;
    // The texture is made only when a path gets to it: the software copies draw from kept pictures
    // and may not need one.
    auto uploaded = [&] {
        if (!tex) tex = upload(t.data(), filter, smooth_);
        if (tex) SDL_SetTextureBlendMode(tex, additive_ ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        return tex != nullptr;
    };

    // The second test takes a matrix whose axes stay at right angles, a rotation with scale: their
    // dot product is near zero.
    if (m.axisAligned() || std::fabs(m.a * m.c + m.b * m.d) < 1e-4f) {
        float px, py;
        m.apply(x0, y0, px, py);
        if (m.axisAligned()) {
            // Plain copy, flipped where a scale is negative.
            float dw = m.a * qw, dh = m.d * qh;
            int flip = SDL_FLIP_NONE;
            // With px = 100 and dw = -40 the copy spans 60 to 100: the corner moves to 60, the
            // width becomes 40 and the picture is flipped.
            if (dw < 0) { flip |= SDL_FLIP_HORIZONTAL; px += dw; dw = -dw; }
            if (dh < 0) { flip |= SDL_FLIP_VERTICAL; py += dh; dh = -dh; }
            if (software_ && copyScaled(t, filter, src, px, py, dw, dh, flip, tint, toByte(alpha * 255.f))) return;
            if (!uploaded()) return;
            SDL_SetTextureColorMod(tex, uint8_t(tint >> 16), uint8_t(tint >> 8), uint8_t(tint));
            SDL_SetTextureAlphaMod(tex, toByte(alpha * 255.f));
            SDL_FRect dst{px, py, dw, dh};
            settle();
            if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, tex, &src, &dst);
            else SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
            return;
        }
        // Rotation with scale: rotate about the corner of the quad that local (x0, y0) maps to.
        const float scaleX = std::hypot(m.a, m.b), scaleY = std::hypot(m.c, m.d);
        const double angle = std::atan2(m.b, m.a) * 180.0 / M_PI;
        const float dw = scaleX * qw, dh = scaleY * qh;
        // SDL's software rotation makes its surfaces for every copy; the rotated picture is kept instead.
        if (software_ && !(dw > 0xFFFF || dh > 0xFFFF)) {
            // A negative determinant mirrors the picture. Its rectangle goes dh above the corner
            // with the centre dh down, so the point turned about is still (px, py): with py = 200
            // and dh = 50, 150 + 50.
            const bool mirrored = m.determinant() < 0;
            if (copyRotated(t, filter, src, px, mirrored ? py - dh : py, dw, dh, angle, 0, mirrored ? dh : 0,
                            mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE, tint, toByte(alpha * 255.f)))
                return;
        }
        if (!uploaded()) return;
        SDL_SetTextureColorMod(tex, uint8_t(tint >> 16), uint8_t(tint >> 8), uint8_t(tint));
        SDL_SetTextureAlphaMod(tex, toByte(alpha * 255.f));
        if (m.determinant() >= 0) {
            SDL_FRect dst{px, py, dw, dh};
            SDL_FPoint centre{0, 0};
            settle();
            SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, &centre, SDL_FLIP_NONE);
        } else {
            // Mirrored: local y runs against the rotated frame's down direction.
            SDL_FRect dst{px, py - dh, dw, dh};
            SDL_FPoint centre{0, dh};
            settle();
            SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, &centre, SDL_FLIP_VERTICAL);
        }
        return;
    }

    // Skewed: two textured triangles.
    if (!uploaded()) return;
    // The texture may still carry the tint of an earlier copy; here tint and alpha go with the
    // vertices.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    const float pw = t.pageWidth(), ph = t.pageHeight();
    const float u0 = region.x / pw, v0 = region.y / ph, u1 = (region.x + region.w) / pw, v1 = (region.y + region.h) / ph;
    SDL_Color col = vertexColor(tint, alpha);
    SDL_Vertex v[4];
    const float lx[4] = {x0, x0 + qw, x0, x0 + qw}, ly[4] = {y0, y0, y0 + qh, y0 + qh};
    const float tu[4] = {u0, u1, u0, u1}, tv[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        m.apply(lx[i], ly[i], v[i].position.x, v[i].position.y);
        v[i].color = col;
        v[i].tex_coord = SDL_FPoint{tu[i], tv[i]};
    }
    const int idx[6] = {0, 1, 2, 1, 3, 2};
    settle();
    SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
}

void SdlRenderer::noteCopy(const Texture& t, const Affine& m, float w, float h) {
    // The output rectangle is the bounding box of the drawn quad.
    const auto& region = t.region();
    // The same placement as in drawTexture(); the two have to change together.
    const float sx = w / t.width(), sy = h / t.height();
    const auto& frame = t.frame();
    const float x0 = (frame.w > 0 ? -frame.x : 0) * sx, y0 = (frame.h > 0 ? -frame.y : 0) * sy;
    const float x1 = x0 + region.w * sx, y1 = y0 + region.h * sy;
    float xs[4], ys[4];
    m.apply(x0, y0, xs[0], ys[0]);
    m.apply(x1, y0, xs[1], ys[1]);
    m.apply(x0, y1, xs[2], ys[2]);
    m.apply(x1, y1, xs[3], ys[3]);
    const float l = *std::min_element(xs, xs + 4), r = *std::max_element(xs, xs + 4);
    const float top = *std::min_element(ys, ys + 4), b = *std::max_element(ys, ys + 4);
    Copy c{t.data()->surface, int(region.x), int(region.y), int(region.w), int(region.h), int(l), int(top), int(r - l), int(b - top)};
    int cx0 = 0, cy0 = 0, cx1 = outW_, cy1 = outH_;
    if (!clips_.empty()) {
        cx0 = std::max(cx0, clips_.back().x);
        cy0 = std::max(cy0, clips_.back().y);
        cx1 = std::min(cx1, clips_.back().x + clips_.back().w);
        cy1 = std::min(cy1, clips_.back().y + clips_.back().h);
    }
    if (c.dw <= 0 || c.dh <= 0 || c.dx >= cx1 || c.dy >= cy1 || c.dx + c.dw <= cx0 || c.dy + c.dh <= cy0) return;
    copies->push_back(c);
}

void SdlRenderer::fillRect(const Affine& m, float w, float h, const std::array<uint32_t, 4>& rgbIn, float alpha,
                           const ColorMatrix* filter) {
    if (clippedAway() || alpha <= 0.f || w == 0 || h == 0) return;
    if (tallying_) {
        tallyOf(uint8_t('R'));
        tallyOf(rgbIn);
        tallyDraw(m, w, h, alpha, filter);
        return;
    }
    std::array<uint32_t, 4> rgb = rgbIn;
    float a[4] = {alpha, alpha, alpha, alpha};
    if (filter) {
        for (int i = 0; i < 4; ++i) {
            // The corner enters the matrix as opaque, so the draw's own alpha stays out of the
            // filter and is multiplied in afterwards: a result of 128 with alpha 0.5 gives about
            // 0.25.
            uint32_t c = applyColorMatrix(*filter, 0xFF000000u | (rgb[i] & 0xFFFFFF));
            rgb[i] = c & 0xFFFFFF;
            a[i] = alpha * float(c >> 24) / 255.f;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, additive_ ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const bool uniform = rgb[0] == rgb[1] && rgb[0] == rgb[2] && rgb[0] == rgb[3] && a[0] == a[3];
    if (uniform && m.axisAligned()) {
        float x0, y0, x1, y1;
        m.apply(0, 0, x0, y0);
        m.apply(w, h, x1, y1);
        SDL_FRect r{std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
        SDL_SetRenderDrawColor(renderer_, uint8_t(rgb[0] >> 16), uint8_t(rgb[0] >> 8), uint8_t(rgb[0]), toByte(a[0] * 255.f));
        settle();
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    // Each corner keeps its own colour and SDL blends between them; this path also takes rotated
    // and skewed fills of one colour.
    SDL_Vertex v[4];
    const float lx[4] = {0, w, 0, w}, ly[4] = {0, 0, h, h};
    for (int i = 0; i < 4; ++i) {
        m.apply(lx[i], ly[i], v[i].position.x, v[i].position.y);
        v[i].color = vertexColor(rgb[i], a[i]);
        v[i].tex_coord = SDL_FPoint{0, 0};
    }
    const int idx[6] = {0, 1, 2, 1, 3, 2};
    settle();
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

void SdlRenderer::pushClip(float x, float y, float w, float h) {
    // Rounded outwards, so a pixel partly inside still shows: x = 10.3 and w = 5.2 give columns 10
    // up to 16. The parent's clip then cuts it, so a nested clip can only shrink.
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    int x1 = int(std::ceil(x + std::max(w, 0.f))), y1 = int(std::ceil(y + std::max(h, 0.f)));
    if (!clips_.empty()) {
        const Clip& p = clips_.back();
        x0 = std::max(x0, p.x);
        y0 = std::max(y0, p.y);
        x1 = std::min(x1, p.x + p.w);
        y1 = std::min(y1, p.y + p.h);
    }
    Clip c{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0), false};
    c.empty = c.w == 0 || c.h == 0;
    clips_.push_back(c);
    // The clip is on the stack during a tally too, so that popClip() finds its match.
    if (tallying_) {
        tallyOf(uint8_t('C'));
        for (int v : {c.x, c.y, c.w, c.h}) tallyOf(v);
        return;
    }
    applyClip();
}

void SdlRenderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    if (tallying_) {
        tallyOf(uint8_t('P'));
        return;
    }
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clips_.empty() || clips_.back().empty) {
        // An empty clip draws nothing at all (drawing is skipped), so SDL needs no rectangle for it.
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Clip& c = clips_.back();
    SDL_Rect r{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer_, &r);
}

} // namespace client::platform
