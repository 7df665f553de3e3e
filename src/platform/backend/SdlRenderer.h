#pragma once
#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Texture.h"
#include "platform/backend/Affine.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace client::platform {

struct TextureData;
class TtfFontEngine;

// Drawing primitives on one SDL_Renderer (a window's, or the software
// renderer of a surface), and the GPU copies of the textures drawn on it.
// The copies are made on first use from the pixels every Texture keeps, so
// after a lost device dropCache() is all it takes to restore them.
//
// On a software renderer SDL scales (and mirrors) a picture anew at every
// copy, into a surface it allocates and frees each time; the map's tiles and
// the creatures are all scaled. There a scaled or mirrored copy is drawn
// from a picture scaled once, with the same SDL stretch, and kept while it is
// drawn: the copy itself is then a plain blit, and what lands on the screen
// is what SDL's own scaled copy gives. Copies that fall outside the clip are
// dropped before anything else happens.
class SdlRenderer {
public:
    // A colour matrix of 4 rows of 5 (r, g, b, a, offset); offsets in 0..255.
    using ColorMatrix = std::array<float, 20>;

    // Does not take the renderer. target: the ARGB8888 surface a software
    // renderer draws into, when the caller knows it; the picture copies that
    // need neither tint nor alpha are then put there directly (the same
    // pixels as SDL's blit, several at a time).
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    void outputSize(int& w, int& h) const;

    void clear(uint32_t argb);
    // Puts every draw so far on the output (call before its pixels are read).
    void finish();
    // Draws the texture's untrimmed picture scaled to w x h in local space
    // (the region placed inside its trim frame), transformed to output pixels
    // by m, multiplied by tint (0xRRGGBB) and alpha, optionally through a
    // colour matrix.
    void drawTexture(const Texture& t, const Affine& m, float w, float h, uint32_t tint = 0xFFFFFF,
                     float alpha = 1.f, const ColorMatrix* filter = nullptr);
    // A w x h rectangle in local space; colours 0xRRGGBB at the corners
    // (top-left, top-right, bottom-left, bottom-right).
    void fillRect(const Affine& m, float w, float h, const std::array<uint32_t, 4>& rgb, float alpha = 1.f,
                  const ColorMatrix* filter = nullptr);
    void fillRect(const Affine& m, float w, float h, uint32_t rgb, float alpha = 1.f, const ColorMatrix* filter = nullptr) {
        fillRect(m, w, h, {rgb, rgb, rgb, rgb}, alpha, filter);
    }

    // State for the draws that follow: additive blending instead of normal
    // blending, and bilinear instead of nearest sampling of scaled textures.
    void setAdditive(bool v) { additive_ = v; }
    void setSmooth(bool v) { smooth_ = v; }

    // Clip rectangles in output pixels; each push intersects with the one before.
    void pushClip(float x, float y, float w, float h);
    void popClip();
    // True when the current clip leaves nothing to draw.
    bool clippedAway() const { return !clips_.empty() && clips_.back().empty; }

    // A tally instead of drawing: between beginTally() and endTally() the
    // calls above put nothing on the output; each adds what it would draw
    // (the picture and its pixels' version, where, its colours, blending,
    // sampling and clip) to a hash that endTally() returns. Two passes that
    // would draw the same frame give the same tally.
    void beginTally();
    uint64_t endTally();
    bool tallying() const { return tallying_; }

    // Forgets every GPU copy (after a device reset, before the renderer goes).
    void dropCache();
    // Releases the copies of textures nobody holds any more, and the scaled
    // pictures not drawn for a while; cheap, call once a frame.
    void purge();
    size_t cachedTextures() const { return cache_.size(); }
    size_t scaledPictures() const { return scaled_.size(); }
    // The pixels kept in scaled, mirrored and rotated pictures, in bytes, and
    // the most they may take: past it the pictures drawn longest ago go.
    size_t keptBytes() const { return keptBytes_; }
    void setKeptBytesLimit(size_t bytes) { keptLimit_ = bytes; }
    static constexpr size_t kKeptBytesLimit = size_t(256) << 20;
    bool software() const { return software_; }

    // One picture copy that reaches the output: its page, the rectangle taken
    // from the page and the output rectangle it lands in (whole pixels).
    struct Copy {
        SDL_Surface* page;
        int sx, sy, sw, sh;
        int dx, dy, dw, dh;
    };
    // While set, every picture copy that reaches the output is added here
    // (measurements hold the drawing against plain copies of the same pictures).
    std::vector<Copy>* copies = nullptr;

private:
    struct Entry {
        std::weak_ptr<TextureData> owner;
        uint32_t version = 0;
        SDL_Texture* texture = nullptr;
    };
    // The scaling mode is a property of the device texture that SDL reads
    // when its queued draws run, not when they are queued: a picture drawn
    // both smoothed and unsmoothed gets one device texture for each, so that
    // the last setting cannot win for every queued draw of a shared atlas.
    struct Key {
        uint64_t id;
        uint64_t filter; // 0: unfiltered
        bool smooth;
        bool operator==(const Key& o) const { return id == o.id && filter == o.filter && smooth == o.smooth; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<uint64_t>()((k.id * 1000003u ^ k.filter) * 2 + (k.smooth ? 1 : 0));
        }
    };
    struct Clip {
        int x, y, w, h;
        bool empty;
    };

    // A picture scaled once to a size (or rotated by an angle) and kept while
    // it is drawn so. A rotated one keeps SDL's own rotation exactly: the
    // float size, angle and centre it was asked with (bit for bit).
    struct ScaledKey {
        uint64_t id, filter;
        uint32_t version;
        int sx, sy, sw, sh, dw, dh;
        uint8_t flip;
        bool smooth;
        uint64_t angle = 0;                  // the rotation's double, 0 when not rotated
        uint32_t fw = 0, fh = 0, cx = 0, cy = 0; // its float size and centre
        bool operator==(const ScaledKey& o) const {
            return id == o.id && filter == o.filter && version == o.version && sx == o.sx && sy == o.sy && sw == o.sw &&
                   sh == o.sh && dw == o.dw && dh == o.dh && flip == o.flip && smooth == o.smooth && angle == o.angle &&
                   fw == o.fw && fh == o.fh && cx == o.cx && cy == o.cy;
        }
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const {
            uint64_t h = k.id * 0x9E3779B97F4A7C15ull ^ k.filter ^ k.angle;
            for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh, int(k.flip) * 2 + (k.smooth ? 1 : 0), int(k.version),
                          int(k.fw), int(k.fh), int(k.cx), int(k.cy)})
                h = (h ^ uint64_t(uint32_t(v))) * 1099511628211ull;
            return size_t(h);
        }
    };
    struct ScaledEntry {
        std::weak_ptr<TextureData> owner;
        SDL_Surface* surface = nullptr; // the scaled pixels, copied directly onto the target
        SDL_Texture* texture = nullptr; // made from them when SDL draws the copy
        uint64_t lastFrame = 0;
        bool opaque = false; // every pixel's alpha is 255
        // Per row, the columns from the first to past the last pixel that is
        // not transparent (a transparent pixel changes nothing it is blended on).
        std::vector<std::pair<uint16_t, uint16_t>> spans;
        // A rotated picture: where its top left lands from the copy's whole-pixel corner.
        int ox = 0, oy = 0;
        // Its place in the list of kept pictures by last use.
        std::list<ScaledKey>::iterator used;
    };

    SDL_Texture* upload(const std::shared_ptr<TextureData>& data, const ColorMatrix* filter, bool smooth);
    // The region src of the picture scaled to dw x dh (and mirrored), kept; nullptr when it cannot be made.
    const ScaledEntry* scaledPicture(const std::shared_ptr<TextureData>& data, const ColorMatrix* filter,
                                     const SDL_Rect& src, int dw, int dh, int flip);
    // Draws a copy that needs scaling or mirroring from a kept scaled picture
    // when that gives SDL's own result; false leaves the copy to SDL.
    bool copyScaled(const Texture& t, const ColorMatrix* filter, const SDL_Rect& src, float x, float y, float w, float h,
                    int flip, uint32_t tint, uint8_t alpha);
    // The current clip in output pixels (the whole output without one).
    SDL_Rect clipBounds() const;
    // True when copies can be put on the target directly (blended normally;
    // a tint or an alpha of their own is applied there too, as SDL's blit does).
    bool onTarget() const { return target_ && !additive_; }
    static uint32_t modulation(uint32_t tint, uint8_t alpha) { return uint32_t(alpha) << 24 | (tint & 0xFFFFFF); }
    // Blends (or, opaque, copies) the region src of an ARGB8888 picture onto
    // the target at (x, y), cut by the clip, after what SDL has queued.
    // mod: the colour and alpha factors (0xFFFFFFFF: none).
    void blitDirect(SDL_Surface* picture, const SDL_Rect& src, int x, int y, bool opaque,
                    const std::vector<std::pair<uint16_t, uint16_t>>* spans = nullptr, uint32_t mod = 0xFFFFFFFF);
    // The copy rotated about (cx, cy) of the copy rectangle (fx, fy, fw, fh),
    // from a rotated picture kept as SDL's rotation makes it; false leaves it to SDL.
    bool copyRotated(const Texture& t, const ColorMatrix* filter, const SDL_Rect& src, float fx, float fy, float fw,
                     float fh, double angle, float cx, float cy, int flip, uint32_t tint, uint8_t alpha);
    // Keeps a new picture under the byte limit, making room by the least recently drawn; nullptr when it
    // cannot be kept (the surface is freed then).
    ScaledEntry* keep(const ScaledKey& key, ScaledEntry entry);
    // Draws a kept picture 1:1 at (x, y) with the current tint, alpha and blending.
    void drawKept(ScaledEntry& picture, int x, int y, uint32_t tint, uint8_t alpha);
    using ScaledMap = std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash>;
    // Forgets a kept picture; the entry after it.
    ScaledMap::iterator dropScaled(ScaledMap::iterator it);
    // Marks a kept picture drawn in this frame.
    void touch(ScaledEntry& e);
    void freeScaled(ScaledEntry& e);
    // Puts what is still owed on the output: the clear colour, or the
    // opaque picture under everything outside the opaque copies drawn over it.
    void settle();
    void applyClip();
    void noteCopy(const Texture& t, const Affine& m, float w, float h);
    void tallyBytes(const void* p, size_t n);
    template <class T> void tallyOf(const T& v) { tallyBytes(&v, sizeof v); }
    void tallyDraw(const Affine& m, float w, float h, float alpha, const ColorMatrix* filter);

    SDL_Renderer* renderer_;
    SDL_Surface* target_ = nullptr;
    std::unordered_map<Key, Entry, KeyHash> cache_;
    ScaledMap scaled_;
    std::list<ScaledKey> used_; // the kept pictures, the most recently drawn first
    size_t keptBytes_ = 0, keptLimit_ = kKeptBytesLimit;
    bool clearPending_ = false;
    uint32_t clearColour_ = 0;
    // A first copy of opaque pixels over the whole output (the map's
    // preview picture) is owed as well: the opaque copies over it are put on
    // the output at once and only what they leave uncovered is taken from it.
    SDL_Surface* underlay_ = nullptr;
    int underlayX_ = 0, underlayY_ = 0; // where the picture's top left lies on the output
    std::vector<SDL_Rect> covered_;     // the opaque copies drawn over it
    std::vector<std::pair<int, int>> rowSpans_;
    std::vector<Clip> clips_;
    int purgeCountdown_ = 0;
    uint64_t frame_ = 0;
    int outW_ = 0, outH_ = 0;
    bool additive_ = false, smooth_ = true, software_ = false;
    bool tallying_ = false;
    uint64_t tally_ = 0;
};

// Blends n source pixels over n destination pixels (both 0xAARRGGBB) as
// SDL's software blit of a picture with per-pixel alpha does on this
// machine: a transparent pixel leaves the destination, an opaque one
// replaces it, others give (s * a >> 8) + (d * (255 - a) >> 8) per colour and
// (255 * a >> 8) + (d * (255 - a) >> 8) for alpha. wide: eight at a time
// where the processor can (false keeps to four, for a test of that path).
void blendPixels(uint32_t* dst, const uint32_t* src, int n, bool wide = true);

// The same blend with the picture's colours and alpha modulated (mod is
// 0xAARRGGBB: the alpha and colour factors), as SDL's blit with colour and
// alpha modulation does: each channel times its factor / 255, the colours
// then times the alpha / 255, out = c + (255 - a) * d / 255 per channel and
// a + (255 - a) * d / 255 for alpha, every division rounding down.
void blendModulatedPixels(uint32_t* dst, const uint32_t* src, int n, uint32_t mod, bool wide = true);

// Applies a colour matrix to one 0xAARRGGBB colour.
uint32_t applyColorMatrix(const SdlRenderer::ColorMatrix& m, uint32_t argb);

} // namespace client::platform
