#include <gtest/gtest.h>

#include <vector>

#include <SDL2/SDL.h>

#include "GfxFixture.h"
#include "platform/backend/SdlRenderer.h"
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
    EXPECT_EQ(renderer->cachedTextures(), 2u) << "one plain and one filtered copy of the page";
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
