#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <SDL2/SDL.h>

#include "GfxFixture.h"
#include "platform/backend/SdlRenderer.h"
#include "platform/gfx/TextureData.h"
#include "platform/gfx/TexturePack.h"

using namespace client::platform;
using gfxfixture::pixelOf;

namespace {

// A 64x64 software-rendered frame, cleared to black for each test.
class BackendRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(sdl) << SDL_GetError();
        renderer = std::make_unique<SdlRenderer>(sdl);
        renderer->clear(0xFF000000);
        // 8x4 page: left half red, right half blue; "trim" keeps the blue 4x4
        // as the right half of an 8x4 picture.
        gfxfixture::PackWriter w;
        w.page("p", gfxfixture::pngBytes(8, 4, [](int x, int) { return x < 4 ? 0xFFFF0000u : 0xFF0000FFu; }));
        w.region({.name = "whole", .w = 8, .h = 4});
        w.region({.name = "trim", .x = 4, .w = 4, .h = 4, .fx = -4, .fy = 0, .fw = 8, .fh = 4});
        pack = TexturePack::parse(w.bytes(), "p.vmpk");
        ASSERT_TRUE(pack);
    }
    void TearDown() override {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    uint32_t at(int x, int y) {
        SDL_RenderFlush(sdl);
        return pixelOf(surface, x, y) & 0xFFFFFF;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::shared_ptr<TexturePack> pack;
};

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kBlack = 0;

// A w x h frame of a software renderer (its surface the renderer's known
// target when onTarget), cleared, drawn by draw(renderer, sdl), as pixels;
// then(renderer) runs after they are read.
template <class Draw, class Then = void (*)(SdlRenderer&)>
std::vector<uint32_t> softwareFrame(int w, int h, bool onTarget, Draw&& draw, Then then = [](SdlRenderer&) {}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(s);
    std::vector<uint32_t> px;
    {
        SdlRenderer r(sdl, onTarget ? s : nullptr);
        r.clear(0xFF203040);
        draw(r, sdl);
        r.finish();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px.push_back(pixelOf(s, x, y));
        then(r);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(s);
    return px;
}

// "" when two frames of width w are the same, else how many pixels differ and where the first is.
std::string differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int w) {
    if (a.size() != b.size()) return "sizes differ";
    int differ = 0, firstX = -1, firstY = -1;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && differ++ == 0) firstX = int(i % size_t(w)), firstY = int(i / size_t(w));
    return differ ? std::to_string(differ) + " differ, the first at " + std::to_string(firstX) + ", " + std::to_string(firstY) : "";
}

} // namespace

TEST_F(BackendRenderer, TrimmedRegionIsDrawnWhereItSatInItsPicture) {
    // The 8x4 picture scaled 4x at (8, 8): 32x16; the kept blue half covers x 24..40.
    renderer->drawTexture(*pack->texture("trim"), Affine::translate(8, 8), 32, 16);
    EXPECT_EQ(at(12, 12), kBlack) << "trimmed-away space stays empty";
    EXPECT_EQ(at(26, 12), kBlue);
    EXPECT_EQ(at(38, 22), kBlue);
    EXPECT_EQ(at(42, 12), kBlack);
}

TEST_F(BackendRenderer, TransformsPlaceThePictureCorrectly) {
    auto whole = pack->texture("whole"); // red left, blue right
    struct Case {
        const char* name;
        Affine m;
        int redX, redY, blueX, blueY;
    };
    const float pi = 3.14159265f;
    Affine rot90{std::cos(pi / 2), std::sin(pi / 2), -std::sin(pi / 2), std::cos(pi / 2), 40, 8};
    Affine mirrored = Affine::translate(48, 8) * Affine::scale(-1, 1);
    Affine rot90mirror = rot90 * Affine::scale(1, -1);
    Affine skew{1, 0, 0.5f, 1, 8, 8};
    for (const Case& c : {
             // 32x16 at (8, 8): red x 8..24, blue 24..40.
             Case{"plain", Affine::translate(8, 8), 12, 16, 36, 16},
             // Flipped horizontally about x = 48: red at 40..48 mapped to 16..32 ... (scale -1 on a 32 wide)
             Case{"mirrored", mirrored, 44, 16, 20, 16},
             // 90 degrees clockwise about (40, 8): x runs down, y runs left.
             Case{"rotated", rot90, 32, 12, 32, 36},
             // Rotated and mirrored in y: y runs right instead of left.
             Case{"rotated mirror", rot90mirror, 48, 12, 48, 36},
             // Skewed: the top rows are where plain puts them.
             Case{"skewed", skew, 12, 9, 36, 9},
         }) {
        renderer->clear(0xFF000000);
        renderer->drawTexture(*whole, c.m, 32, 16);
        EXPECT_EQ(at(c.redX, c.redY), kRed) << c.name;
        EXPECT_EQ(at(c.blueX, c.blueY), kBlue) << c.name;
    }
}

TEST_F(BackendRenderer, TintAlphaAndColourMatrix) {
    auto whole = pack->texture("whole");
    renderer->drawTexture(*whole, Affine::translate(0, 0), 32, 16, 0xFFFFFF, 0.5f);
    uint32_t half = at(4, 4);
    EXPECT_NEAR(int(half >> 16), 128, 2) << std::hex << half;
    EXPECT_EQ(half & 0xFFFF, 0u);

    // Grey: every channel the same luminance mix.
    SdlRenderer::ColorMatrix grey{0.3f, 0.59f, 0.11f, 0, 0, 0.3f, 0.59f, 0.11f, 0, 0,
                                  0.3f, 0.59f, 0.11f, 0, 0, 0,     0,     0,     1, 0};
    renderer->drawTexture(*whole, Affine::translate(0, 20), 32, 16, 0xFFFFFF, 1.f, &grey);
    uint32_t g = at(4, 24);
    EXPECT_NEAR(int(g >> 16), 77, 2);
    EXPECT_EQ(g >> 16, (g >> 8) & 0xFF);
    EXPECT_EQ(g >> 16, g & 0xFF);
    // The unfiltered copy is still drawn as it was.
    renderer->drawTexture(*whole, Affine::translate(0, 40), 32, 16);
    EXPECT_EQ(at(4, 44), kRed);
    // Drawn scaled, the page is kept scaled, once per filter.
    EXPECT_EQ(renderer->cachedTextures() + renderer->scaledPictures(), 2u) << "one plain and one filtered copy of the page";
}

TEST_F(BackendRenderer, ClipsNestByIntersection) {
    renderer->pushClip(10, 10, 20, 20);
    renderer->pushClip(20, 0, 40, 40); // leaves 20..30 x 10..30
    renderer->fillRect(Affine::translate(0, 0), 64, 64, kRed);
    EXPECT_EQ(at(15, 15), kBlack);
    EXPECT_EQ(at(25, 15), kRed);
    EXPECT_EQ(at(35, 15), kBlack);
    renderer->pushClip(50, 50, 5, 5); // disjoint: nothing at all
    EXPECT_TRUE(renderer->clippedAway());
    renderer->fillRect(Affine::translate(0, 0), 64, 64, kBlue);
    EXPECT_EQ(at(52, 52), kBlack);
    renderer->popClip();
    renderer->popClip();
    renderer->popClip();
    renderer->fillRect(Affine::translate(0, 0), 4, 4, kBlue);
    EXPECT_EQ(at(2, 2), kBlue) << "all clips popped";
}

TEST_F(BackendRenderer, CopiesOfReleasedTexturesAreFreed) {
    {
        auto t = Texture::solid(4, 4, 0xFF00FF00);
        renderer->drawTexture(*t, Affine::translate(0, 0), 4, 4);
        EXPECT_EQ(renderer->cachedTextures(), 1u);
        EXPECT_EQ(at(1, 1), 0x00FF00u);
    }
    renderer->purge();
    EXPECT_EQ(renderer->cachedTextures(), 0u);
}

// The window's renderer batches its draws; the scaling mode of a texture is
// read when the batch runs. A frame piece drawn unsmoothed keeps hard joints
// even when the same atlas is drawn smoothed later in the same batch.
TEST(BackendRendererBatched, UnsmoothedPiecesStayUnsmoothedWhateverIsQueuedAfterThem) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("batch", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_TRUE(sdl) << SDL_GetError();
    {
        gfxfixture::PackWriter w;
        w.page("p", gfxfixture::pngBytes(8, 4, [](int x, int) { return x < 4 ? 0xFFFF0000u : 0xFF0000FFu; }));
        w.region({.name = "whole", .w = 8, .h = 4});
        auto pack = TexturePack::parse(w.bytes(), "p.vmpk");
        ASSERT_TRUE(pack);
        SdlRenderer renderer(sdl);
        renderer.clear(0xFF000000);
        renderer.setSmooth(false);
        renderer.drawTexture(*pack->texture("whole"), Affine::translate(0, 0), 64, 16);
        renderer.setSmooth(true);
        renderer.drawTexture(*pack->texture("whole"), Affine::translate(0, 32), 64, 16);
        SDL_RenderFlush(sdl);
        std::vector<uint32_t> px(64 * 64);
        SDL_Rect all{0, 0, 64, 64};
        ASSERT_EQ(SDL_RenderReadPixels(sdl, &all, SDL_PIXELFORMAT_ARGB8888, px.data(), 64 * 4), 0) << SDL_GetError();
        for (int x = 24; x < 40; ++x)
            EXPECT_EQ(px[8 * 64 + x] & 0xFFFFFF, x < 32 ? kRed : kBlue) << "unsmoothed, x " << x;
        const uint32_t mid = px[40 * 64 + 31] & 0xFFFFFF;
        EXPECT_TRUE(mid != kRed && mid != kBlue) << "the smoothed copy blends across the joint";
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A scaled or mirrored copy on the software renderer is drawn from a picture
// scaled once; it must put exactly the pixels on the screen that SDL's own
// scaled copy puts there: smoothed and not, mirrored, over the output's edge,
// inside and across a clip, with tint and alpha; and so must the copies put
// on a known target surface directly (scaled or 1:1). Drawn twice, the second
// frame allocates no new picture.
TEST(BackendRendererScaled, KeptScaledPicturesGiveSdlsOwnPixels) {
    const int W = 96, H = 64;
    // A picture with detail and soft alpha edges, on a page with neighbours.
    gfxfixture::PackWriter w;
    w.page("p", gfxfixture::pngBytes(40, 24, [](int x, int y) {
        const uint32_t a = (x == 0 || y == 0 || x == 39 || y == 23) ? 0x80u : 0xFFu;
        return a << 24 | uint32_t((x * 37) & 0xFF) << 16 | uint32_t((y * 53) & 0xFF) << 8 | uint32_t(((x ^ y) * 29) & 0xFF);
    }));
    w.region({.name = "piece", .x = 3, .y = 2, .w = 30, .h = 17});
    auto pack = TexturePack::parse(w.bytes(), "p.vmpk");
    ASSERT_TRUE(pack);
    auto piece = pack->texture("piece");
    struct Copy {
        float x, y, sx, sy;
        bool smooth;
        uint32_t tint;
        float alpha;
        bool clip;
    };
    const Copy copies[] = {
        {5.3f, 4.7f, 1.4f, 1.4f, true, 0xFFFFFF, 1.f, false},   // inside
        {-9.6f, 30.2f, 1.4f, 1.4f, true, 0xFFFFFF, 1.f, false}, // over the left edge
        {70.1f, 50.5f, 2.1f, 1.3f, true, 0xFF8040, 0.6f, false}, // over the right and bottom edges, tinted
        {40.4f, 3.3f, -1.4f, 1.4f, true, 0xFFFFFF, 1.f, false},  // mirrored
        {60.f, 40.f, 1.4f, -1.7f, false, 0xFFFFFF, 0.8f, true}, // mirrored vertically, unsmoothed, across the clip
        {8.f, 20.f, 1.6f, 1.6f, false, 0xFFFFFF, 1.f, false},   // unsmoothed, over no edge
        {12.f, 14.f, 1.2f, 1.2f, true, 0xFFFFFF, 1.f, true},    // smoothed inside the clip
        {-3.f, -5.f, 2.5f, 2.5f, false, 0xFFFFFF, 1.f, false},  // unsmoothed over two edges
        {20.5f, 33.2f, 1.f, 1.f, true, 0xFFFFFF, 1.f, false},   // 1:1 over what is drawn
        {50.7f, 30.f, 1.f, 1.f, true, 0xFFFFFF, 1.f, true},     // 1:1 across the clip
        {80.f, -6.f, 1.f, 1.f, true, 0xFFFFFF, 1.f, false},     // 1:1 over two edges
        {30.f, 40.f, 1.f, 1.f, true, 0x80FF80, 1.f, false},     // 1:1 tinted
    };
    enum class Mode { Sdl, Ours, OursOnTarget };
    auto frameOf = [&](Mode mode) {
        const bool ours = mode != Mode::Sdl;
        return softwareFrame(W, H, mode == Mode::OursOnTarget, [&](SdlRenderer& r, SDL_Renderer* sdl) {
            for (const Copy& c : copies) {
                if (c.clip) r.pushClip(10, 10, 50, 30);
                if (ours) {
                    r.setSmooth(c.smooth);
                    r.drawTexture(*piece, Affine::translate(c.x, c.y) * Affine::scale(c.sx, c.sy), 30, 17, c.tint, c.alpha);
                    r.setSmooth(true);
                } else {
                    // SDL's own copy of the same rectangle, as the renderer computed it before.
                    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, piece->data()->surface);
                    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(t, c.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
                    SDL_SetTextureColorMod(t, uint8_t(c.tint >> 16), uint8_t(c.tint >> 8), uint8_t(c.tint));
                    SDL_SetTextureAlphaMod(t, uint8_t(std::lround(c.alpha * 255.f)));
                    const SDL_Rect src{3, 2, 30, 17};
                    float px0 = c.x, py0 = c.y, dw = 30 * c.sx, dh = 17 * c.sy;
                    int flip = SDL_FLIP_NONE;
                    if (dw < 0) { flip |= SDL_FLIP_HORIZONTAL; px0 += dw; dw = -dw; }
                    if (dh < 0) { flip |= SDL_FLIP_VERTICAL; py0 += dh; dh = -dh; }
                    SDL_FRect dst{px0, py0, dw, dh};
                    if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(sdl, t, &src, &dst);
                    else SDL_RenderCopyExF(sdl, t, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
                    SDL_RenderFlush(sdl);
                    SDL_DestroyTexture(t);
                }
                if (c.clip) r.popClip();
            }
            if (mode == Mode::Ours) {
                // The unsmoothed copy inside the output SDL scales as it copies, without a surface of its own.
                EXPECT_EQ(r.scaledPictures(), 6u) << "seven kept copies, two of one size";
                EXPECT_EQ(r.cachedTextures(), 2u) << "the page unsmoothed, and smoothed for the 1:1 copies";
            }
        });
    };
    const auto sdls = frameOf(Mode::Sdl);
    EXPECT_EQ(differences(sdls, frameOf(Mode::Ours), W), "") << "through SDL";
    EXPECT_EQ(differences(sdls, frameOf(Mode::OursOnTarget), W), "") << "on the target";
}

// The direct blend against SDL's own blit of a picture with per-pixel alpha,
// for every source alpha, source channel and destination channel (colour
// and alpha lanes alike), in runs of every length the loop cuts into.
TEST(BackendRendererScaled, DirectBlendIsSdlsBlendForEveryValue) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* sdlDst = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* ourDst = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(src && sdlDst && ourDst);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    auto row = [](SDL_Surface* s, int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch); };
    int differ = 0;
    for (bool wide : {true, false})
    for (uint32_t a = 0; a < 256 && differ == 0; ++a) {
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                // Source channels run along x, destination channels along y; alpha
                // cycles through its neighbours every few pixels, so that runs of
                // four mix transparent, opaque and partial pixels.
                const uint32_t sa = (x % 7 == 3) ? 0 : (x % 11 == 5) ? 255 : a;
                row(src, y)[x] = sa << 24 | uint32_t(x) << 16 | uint32_t(255 - x) << 8 | uint32_t(x ^ 0x5A);
                row(sdlDst, y)[x] = row(ourDst, y)[x] = uint32_t(y) << 24 | uint32_t(y) << 16 | uint32_t(255 - y) << 8 | uint32_t(y ^ 0xA5);
            }
        ASSERT_EQ(SDL_BlitSurface(src, nullptr, sdlDst, nullptr), 0);
        for (int y = 0; y < 256; ++y) {
            // Rows cut at odd places: every length from 0 to 255 is blended once.
            const int cut = y;
            blendPixels(row(ourDst, y), row(src, y), cut, wide);
            blendPixels(row(ourDst, y) + cut, row(src, y) + cut, 256 - cut, wide);
        }
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                if (row(sdlDst, y)[x] != row(ourDst, y)[x] && differ++ == 0)
                    ADD_FAILURE() << (wide ? "wide: " : "four at a time: ") << "alpha " << a << " at " << x << ", " << y << ": SDL " << std::hex << row(sdlDst, y)[x]
                                  << ", ours " << row(ourDst, y)[x];
    }
    EXPECT_EQ(differ, 0);
    SDL_FreeSurface(src);
    SDL_FreeSurface(sdlDst);
    SDL_FreeSurface(ourDst);
}

// The modulated blend (a tinted or faded copy) against SDL's own blit with
// colour and alpha modulation: every modulation value for the alpha and for
// each colour, each with every source alpha, source channel and destination
// channel, in runs of every length the loop cuts into. One case a path (wide
// or four at a time) and a kind of modulation, so that each runs in its own
// process.
class ModulatedBlend : public testing::TestWithParam<std::tuple<bool, int>> {};

TEST_P(ModulatedBlend, IsSdlsModulatedBlendForEveryValue) {
    const auto [wide, kind] = GetParam();
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* sdlDst = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* ourDst = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(src && sdlDst && ourDst);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    auto row = [](SDL_Surface* s, int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch); };
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // Source channels run along x, destination channels along y, the
            // source alpha through every value along both (transparent and
            // opaque pixels mixed into the runs).
            const uint32_t sa = uint32_t(x * 7 + y * 13) & 0xFF;
            row(src, y)[x] = sa << 24 | uint32_t(x) << 16 | uint32_t(255 - x) << 8 | uint32_t(x ^ 0x5A);
        }
    int differ = 0;
    for (uint32_t m = 0; m < 256 && differ == 0; ++m) {
        // Alpha alone, the colours alone (each channel its own value), both.
        const uint32_t a = kind == 1 ? 255 : m;
        const uint32_t r = kind == 0 ? 255 : m, g = kind == 0 ? 255 : 255 - m, b = kind == 0 ? 255 : m ^ 0x3C;
        if (a == 255 && r == 255 && g == 255 && b == 255) continue; // no modulation: the plain blend
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                row(sdlDst, y)[x] = row(ourDst, y)[x] = uint32_t(y) << 24 | uint32_t(y) << 16 | uint32_t(255 - y) << 8 | uint32_t(y ^ 0xA5);
        SDL_SetSurfaceAlphaMod(src, uint8_t(a));
        SDL_SetSurfaceColorMod(src, uint8_t(r), uint8_t(g), uint8_t(b));
        ASSERT_EQ(SDL_BlitSurface(src, nullptr, sdlDst, nullptr), 0);
        const uint32_t mod = a << 24 | r << 16 | g << 8 | b;
        for (int y = 0; y < 256; ++y) {
            const int cut = y;
            blendModulatedPixels(row(ourDst, y), row(src, y), cut, mod, wide);
            blendModulatedPixels(row(ourDst, y) + cut, row(src, y) + cut, 256 - cut, mod, wide);
        }
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                if (row(sdlDst, y)[x] != row(ourDst, y)[x] && differ++ == 0)
                    ADD_FAILURE() << (wide ? "wide: " : "four at a time: ") << "modulation " << std::hex << mod << " at "
                                  << std::dec << x << ", " << y << ": source " << std::hex << row(src, y)[x] << ", SDL "
                                  << row(sdlDst, y)[x] << ", ours " << row(ourDst, y)[x];
    }
    EXPECT_EQ(differ, 0);
    SDL_FreeSurface(src);
    SDL_FreeSurface(sdlDst);
    SDL_FreeSurface(ourDst);
}

// Alpha alone (0), the colours alone (1), both (2); wide and four at a time.
std::string modulatedBlendCase(const testing::TestParamInfo<std::tuple<bool, int>>& info) {
    static const char* const kinds[] = {"Alpha", "Colours", "Both"};
    return std::string(std::get<0>(info.param) ? "Wide" : "FourAtATime") + kinds[std::get<1>(info.param)];
}
INSTANTIATE_TEST_SUITE_P(BackendRendererScaled, ModulatedBlend, testing::Combine(testing::Bool(), testing::Range(0, 3)),
                         modulatedBlendCase);

TEST_F(BackendRenderer, ScaledPicturesAreKeptAndCopiesOutsideTheClipCostNothing) {
    auto whole = pack->texture("whole");
    for (int frame = 0; frame < 3; ++frame) {
        renderer->clear(0xFF000000);
        renderer->drawTexture(*whole, Affine::translate(-10, 4), 32, 16); // over the edge, scaled
        renderer->drawTexture(*whole, Affine::translate(100, 4), 32, 16); // wholly outside
        renderer->purge();
    }
    EXPECT_EQ(renderer->scaledPictures(), 1u) << "one scaled picture, made once and kept";
    EXPECT_EQ(renderer->cachedTextures(), 0u);
    EXPECT_EQ(at(0, 8), kRed);
}

// Rotated copies on the software renderer are drawn from a rotated picture
// kept as SDL's rotation made it: the same pixels as SDL's own rotated copy
// for every angle, size, mirror, smoothing, tint and alpha, across the
// output's edges and a clip, through SDL and on a known target; drawn again
// at other places, no new picture is made.
TEST(BackendRendererScaled, KeptRotatedPicturesGiveSdlsOwnPixels) {
    const int W = 96, H = 80;
    gfxfixture::PackWriter w;
    w.page("p", gfxfixture::pngBytes(40, 24, [](int x, int y) {
        const uint32_t a = (x == 0 || y == 0 || x == 39 || y == 23) ? 0x70u : (x + y) % 9 == 0 ? 0u : 0xFFu;
        return a << 24 | uint32_t((x * 37) & 0xFF) << 16 | uint32_t((y * 53) & 0xFF) << 8 | uint32_t(((x ^ y) * 29) & 0xFF);
    }));
    w.region({.name = "piece", .x = 3, .y = 2, .w = 30, .h = 17});
    auto pack = TexturePack::parse(w.bytes(), "p.vmpk");
    ASSERT_TRUE(pack);
    auto piece = pack->texture("piece");
    struct Copy {
        float x, y, degrees, sx, sy;
        bool smooth;
        uint32_t tint;
        float alpha;
        bool clip, additive;
    };
    const Copy copies[] = {
        {40.3f, 30.6f, 30.f, 1.f, 1.f, true, 0xFFFFFF, 1.f, false, false},
        {20.f, 50.f, -75.5f, 1.4f, 1.4f, true, 0xFFFFFF, 1.f, false, false},   // scaled
        {70.8f, 10.2f, 135.f, 1.2f, -1.2f, true, 0xFFFFFF, 1.f, false, false}, // mirrored
        {-5.4f, 20.f, 200.f, 1.f, 1.f, false, 0xFFFFFF, 1.f, false, false},    // over the left edge, unsmoothed
        {90.f, 70.f, 10.f, 1.5f, 1.5f, true, 0xFF8040, 0.6f, false, false},    // over two edges, tinted and faded
        {50.f, 40.f, 290.f, 1.f, 1.f, true, 0xFFFFFF, 0.5f, true, false},      // across the clip
        {30.f, 30.f, 45.f, 1.f, 1.f, true, 0x80FF80, 1.f, false, true},        // additive, tinted
        {60.f, 60.f, 89.9f, 0.7f, -0.9f, false, 0xFFFFFF, 1.f, false, false},  // mirrored, unsmoothed, shrunk
    };
    enum class Mode { Sdl, Ours, OursOnTarget };
    auto frameOf = [&](Mode mode, float shift) {
        return softwareFrame(W, H, mode == Mode::OursOnTarget, [&](SdlRenderer& r, SDL_Renderer* sdl) {
            for (const Copy& c : copies) {
                if (c.clip) r.pushClip(30, 25, 35, 30);
                const float rad = c.degrees * 3.14159265f / 180.f;
                const Affine m = Affine{std::cos(rad), std::sin(rad), -std::sin(rad), std::cos(rad), c.x + shift, c.y} *
                                 Affine::scale(c.sx, c.sy);
                if (mode != Mode::Sdl) {
                    r.setSmooth(c.smooth);
                    r.setAdditive(c.additive);
                    r.drawTexture(*piece, m, 30, 17, c.tint, c.alpha);
                    r.setSmooth(true);
                    r.setAdditive(false);
                } else {
                    // SDL's own rotated copy, as the renderer asks for it.
                    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, piece->data()->surface);
                    SDL_SetTextureBlendMode(t, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(t, c.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
                    SDL_SetTextureColorMod(t, uint8_t(c.tint >> 16), uint8_t(c.tint >> 8), uint8_t(c.tint));
                    SDL_SetTextureAlphaMod(t, uint8_t(std::lround(c.alpha * 255.f)));
                    const SDL_Rect src{3, 2, 30, 17};
                    const float scaleX = std::hypot(m.a, m.b), scaleY = std::hypot(m.c, m.d);
                    const double angle = std::atan2(m.b, m.a) * 180.0 / M_PI;
                    const float dw = scaleX * 30, dh = scaleY * 17;
                    if (m.determinant() >= 0) {
                        SDL_FRect dst{m.tx, m.ty, dw, dh};
                        SDL_FPoint centre{0, 0};
                        SDL_RenderCopyExF(sdl, t, &src, &dst, angle, &centre, SDL_FLIP_NONE);
                    } else {
                        SDL_FRect dst{m.tx, m.ty - dh, dw, dh};
                        SDL_FPoint centre{0, dh};
                        SDL_RenderCopyExF(sdl, t, &src, &dst, angle, &centre, SDL_FLIP_VERTICAL);
                    }
                    SDL_RenderFlush(sdl);
                    SDL_DestroyTexture(t);
                }
                if (c.clip) r.popClip();
            }
        }, [&](SdlRenderer& r) {
            if (mode == Mode::Sdl) return;
            EXPECT_EQ(r.scaledPictures(), std::size(copies)) << "one rotated picture per copy";
            // Moved along, the same rotations are drawn from the kept pictures.
            const size_t kept = r.keptBytes();
            for (const Copy& c : copies) {
                const float rad = c.degrees * 3.14159265f / 180.f;
                r.setSmooth(c.smooth);
                r.drawTexture(*piece, Affine{std::cos(rad), std::sin(rad), -std::sin(rad), std::cos(rad), c.x + 7.f, c.y - 3.f} *
                                          Affine::scale(c.sx, c.sy), 30, 17, c.tint, c.alpha);
            }
            r.setSmooth(true);
            EXPECT_EQ(r.scaledPictures(), std::size(copies));
            EXPECT_EQ(r.keptBytes(), kept);
        });
    };
    for (float shift : {0.f, 0.45f, -0.7f}) {
        const auto sdls = frameOf(Mode::Sdl, shift);
        EXPECT_EQ(differences(sdls, frameOf(Mode::Ours, shift), W), "") << "through SDL, shifted by " << shift;
        EXPECT_EQ(differences(sdls, frameOf(Mode::OursOnTarget, shift), W), "") << "on the target, shifted by " << shift;
    }
}

// The kept pictures stay under their byte limit: a new one makes room by
// dropping those drawn longest ago, one larger than the whole limit is not
// kept (and is still drawn), and a picture drawn again counts as recent.
TEST_F(BackendRenderer, KeptPicturesStayUnderTheirByteLimitDroppingTheLeastRecentlyDrawn) {
    auto whole = pack->texture("whole");
    // 8x4 scaled to 16x8, 24x12, 32x16: 512, 1152 and 2048 bytes.
    const size_t small = 16 * 8 * 4, mid = 24 * 12 * 4, large = 32 * 16 * 4;
    renderer->setKeptBytesLimit(small + mid + 100);
    renderer->drawTexture(*whole, Affine::translate(0, 0), 16, 8);
    renderer->drawTexture(*whole, Affine::translate(0, 10), 24, 12);
    EXPECT_EQ(renderer->scaledPictures(), 2u);
    EXPECT_EQ(renderer->keptBytes(), small + mid);
    // Drawn again, the small one is the most recent; the next new one drops the middle one.
    renderer->drawTexture(*whole, Affine::translate(0, 0), 16, 8);
    renderer->drawTexture(*whole, Affine::translate(0, 30), 20, 10); // 800 bytes
    EXPECT_EQ(renderer->scaledPictures(), 2u);
    EXPECT_EQ(renderer->keptBytes(), small + 20 * 10 * 4);
    renderer->drawTexture(*whole, Affine::translate(0, 0), 16, 8);
    EXPECT_EQ(renderer->keptBytes(), small + 20 * 10 * 4) << "the small one was kept";
    // Larger than the whole limit: drawn by SDL's own scaled copy, nothing dropped for it.
    renderer->drawTexture(*whole, Affine::translate(0, 40), 32, 16);
    EXPECT_EQ(renderer->scaledPictures(), 2u);
    EXPECT_EQ(renderer->keptBytes(), small + 20 * 10 * 4);
    EXPECT_EQ(at(2, 44), kRed) << "still drawn";
    EXPECT_EQ(at(30, 54), kBlue);
    (void)large;
    // A lower limit drops down to it at the next new picture.
    renderer->setKeptBytesLimit(mid);
    renderer->drawTexture(*whole, Affine::translate(0, 10), 24, 12);
    EXPECT_EQ(renderer->scaledPictures(), 1u);
    EXPECT_EQ(renderer->keptBytes(), mid);
}

// On a known target the clear is owed until the first draw, and an opaque
// first copy over the whole output is owed in its place, put only where the
// opaque copies over it leave gaps: every frame still shows what SDL's own
// clear and copies show (nothing drawn, a first copy that covers all, one
// under a clip, a partial one, opaque copies with seams between them and a
// blended one, the owed picture dropped from the kept ones, a fill first).
TEST(BackendRendererScaled, TheOwedClearLeavesTheFramesAsSdlsClearDoes) {
    const int W = 48, H = 32;
    auto opaque = Texture::fromArgb(4, 4, std::vector<uint32_t>(16, 0xFF10C060));
    auto soft = Texture::fromArgb(4, 4, std::vector<uint32_t>(16, 0x80FF0000));
    std::vector<uint32_t> checks(16);
    for (size_t i = 0; i < checks.size(); ++i) checks[i] = i % 3 ? 0xFF2030A0 : 0xFFE0E020;
    auto other = Texture::fromArgb(4, 4, checks);
    ASSERT_TRUE(opaque && soft && other);
    struct Case {
        const char* name;
        std::function<void(SdlRenderer&)> draw;
    };
    const Case cases[] = {
        {"nothing drawn", [](SdlRenderer&) {}},
        {"an opaque copy over all, then a soft one",
         [&](SdlRenderer& r) {
             r.drawTexture(*opaque, Affine::translate(-3, -2), 60, 40);
             r.drawTexture(*soft, Affine::translate(5, 5), 8, 8);
         }},
        {"an opaque copy over all inside a clip",
         [&](SdlRenderer& r) {
             r.pushClip(4, 4, 20, 20);
             r.drawTexture(*opaque, Affine::translate(-3, -2), 60, 40);
             r.popClip();
         }},
        {"an opaque copy over part", [&](SdlRenderer& r) { r.drawTexture(*opaque, Affine::translate(-3, -2), 30, 40); }},
        {"opaque copies over an opaque one over all, leaving seams, then a soft one",
         [&](SdlRenderer& r) {
             r.drawTexture(*opaque, Affine::translate(-3, -2), 60, 40);
             r.drawTexture(*other, Affine::translate(-1.6f, -0.7f), 14.4f, 12.3f);
             r.drawTexture(*other, Affine::translate(12.9f, -0.7f), 14.4f, 12.3f);
             r.drawTexture(*other, Affine::translate(27.3f, 11.7f), 14.4f, 12.3f);
             r.drawTexture(*other, Affine::translate(40.f, 25.f), 14.4f, 12.3f); // over two edges
             r.drawTexture(*soft, Affine::translate(10, 8), 8, 8);
             r.drawTexture(*other, Affine::translate(2.f, 20.f), 14.4f, 12.3f); // after what blends
         }},
        {"the picture over all dropped from the kept ones while it is owed",
         [&](SdlRenderer& r) {
             r.setKeptBytesLimit(60 * 40 * 4 + 100);
             r.drawTexture(*opaque, Affine::translate(-3, -2), 60, 40);
             r.drawTexture(*other, Affine::translate(-1.6f, -0.7f), 14.4f, 12.3f);
         }},
        {"a fill first",
         [&](SdlRenderer& r) {
             r.fillRect(Affine::translate(2, 2), 10, 10, 0x3040FF, 0.5f);
             r.drawTexture(*opaque, Affine::translate(-3, -2), 60, 40);
         }},
    };
    for (const Case& c : cases) {
        const auto sdls = softwareFrame(W, H, false, [&](SdlRenderer& r, SDL_Renderer*) { c.draw(r); });
        const auto ours = softwareFrame(W, H, true, [&](SdlRenderer& r, SDL_Renderer*) { c.draw(r); });
        EXPECT_EQ(differences(sdls, ours, W), "") << c.name;
    }
}
