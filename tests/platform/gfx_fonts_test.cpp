/*
 * Checks the two ways text gets its glyphs: bitmap fonts described by JSON with a texture pack,
 * and TrueType fonts measured and rendered by an engine. The bitmap tests write a description and
 * its pack into a scratch folder, load them, and compare the glyph values or the error text. The
 * TrueType tests build an engine for each case and hold its measured widths against rendered runs,
 * against a second engine made with video open, and against a font file that cannot be opened.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "GfxFixture.h"
#include "platform/gfx/BitmapFontLoader.h"
#include "platform/gfx/TexturePack.h"
#include "platform/gfx/TtfFontEngine.h"

using namespace client::platform;

namespace {

const std::string kWelcome = "欢迎来到游戏世界";

// A digits font: regions "0" and "1" on one 16x8 page.
std::filesystem::path writeDigitsFont(const std::filesystem::path& dir, const std::string& json) {
    // The pack and the description go into the same folder because the JSON names the pack by a
    // relative file name.
    gfxfixture::PackWriter w;
    w.page("num_gold", gfxfixture::solidPng(16, 8, 0xFFFFD700));
    w.region({.name = "0", .w = 8, .h = 8});
    // A trimmed glyph: 6x8 pixels are kept from an 8x8 picture, and fx = -1 puts them one pixel in
    // from its left edge. Layout must see a width of 8, not 6.
    w.region({.name = "1", .x = 8, .w = 6, .h = 8, .fx = -1, .fy = 0, .fw = 8, .fh = 8});
    gfxfixture::writeAll(dir / "num_gold.vmpk", w.bytes());
    auto path = dir / "num_gold.fnt.json";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the caller loads it.
    std::ofstream(path) << json;
    return path;
}

// Keys are decimal character codes: "48" is '0' and "49" is '1'. "50" names a region the pack does
// not have, and "x" is no number, so two of the four entries survive.
const char* kGoodFont = R"({"face": "num_gold", "size": 24, "lineHeight": 28, "base": 22, "pack": "num_gold.vmpk",
  "chars": {"48": {"region": "0", "xoffset": 0, "yoffset": 1, "xadvance": 9},
            "49": {"region": "1", "xoffset": 1, "yoffset": 0, "xadvance": 7},
            "50": {"region": "2", "xadvance": 9},
            "x": {"region": "0", "xadvance": 9}}})";

} // namespace

TEST(GfxBitmapFont, ReadsGlyphsFromThePackBesideIt) {
    auto dir = gfxfixture::scratchDir("gfx_bitmap_font");
    auto font = loadBitmapFontData(writeDigitsFont(dir, kGoodFont));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->face, "num_gold");
    EXPECT_EQ(font->lineHeight, 28);
    EXPECT_EQ(font->base, 22);
    // Fatal on a mismatch, since the at() calls below would throw for an absent glyph.
    ASSERT_EQ(font->chars.size(), 2u) << "the glyph without a region and the non-numeric key are left out";
    const auto& one = font->chars.at(U'1');
    EXPECT_EQ(one.xadvance, 7);
    EXPECT_EQ(one.xoffset, 1);
    EXPECT_EQ(one.texture->width(), 8) << "trimmed glyph keeps its full width";
    EXPECT_EQ(font->chars.at(U'0').yoffset, 1);
}

TEST(GfxBitmapFont, BrokenDescriptionsAreRefused) {
    auto dir = gfxfixture::scratchDir("gfx_bitmap_font_bad");
    struct Case {
        const char* name;
        std::string json;
        std::string expect;
    };
    for (const Case& c : {
             Case{"not json", "{\"face\": ", "not a JSON object"},
             Case{"no size", R"({"lineHeight": 28, "pack": "num_gold.vmpk", "chars": {}})", "size"},
             Case{"missing pack file", R"({"size": 24, "lineHeight": 28, "pack": "other.vmpk", "chars": {}})", "other.vmpk"},
             Case{"pack outside the folder", R"({"size": 24, "lineHeight": 28, "pack": "../../x.vmpk", "chars": {}})", "leaves"},
             Case{"no chars", R"({"size": 24, "lineHeight": 28, "pack": "num_gold.vmpk"})", "chars"},
         }) {
        // Each case overwrites the same two files. The pack is good every time, so only the JSON
        // can cause the refusal.
        auto path = writeDigitsFont(dir, c.json);
        std::string error;
        EXPECT_FALSE(loadBitmapFontData(path, &error)) << c.name;
        // The error names the description file even when the trouble lies in the pack it refers
        // to.
        EXPECT_NE(error.find("num_gold.fnt.json"), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(loadBitmapFontData(dir / "absent.fnt.json", &error));
    EXPECT_NE(error.find("absent.fnt.json"), std::string::npos);
}

TEST(GfxTtfFont, ChineseTextMeasuresWhatItDraws) {
    TtfFontEngine fonts;
    ASSERT_TRUE(fonts.usable()) << "the default font file " << TtfFontEngine::kDefaultFontFile;
    float w = fonts.width(kWelcome, "msyh", 24);
    // At size 24 eight square characters come to about 192; the bounds of 160 and 224 leave room
    // for the font's own advances.
    EXPECT_GT(w, 8 * 20.f) << "eight full-width characters";
    EXPECT_LT(w, 8 * 28.f);
    auto run = fonts.render(kWelcome, "msyh", 24);
    ASSERT_TRUE(run);
    // Exact equality matters: layout reserves width() and then draws the run, so a difference
    // would clip or shift the text.
    EXPECT_EQ(run->width(), w);
    EXPECT_GE(run->height(), 24.f);
    EXPECT_GT(fonts.metrics("msyh", 24).lineHeight, 24.f);
    EXPECT_EQ(fonts.width(kWelcome, "unregistered name", 24), w) << "unknown names use the default font";
    EXPECT_EQ(fonts.render(kWelcome, "msyh", 24), run) << "the run comes from the cache";
    // Empty text yields no run at all, so a caller has to check for null before using the result.
    EXPECT_EQ(fonts.render("", "msyh", 24), nullptr);
}

TEST(GfxTtfFont, MetricsDoNotDependOnTheVideoBackend) {
    // Measured with no video at all (headless), then again with a window and
    // its renderer open: the layout must not move.
    float before, lineBefore;
    {
        TtfFontEngine fonts;
        before = fonts.width(kWelcome + " 123 abc", "msyh", 20);
        lineBefore = fonts.metrics("msyh", 20).lineHeight;
    }
    // SDL picks its video driver during initialisation, so the hint has to be set before the next
    // call.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"); // a window, but never on a real display
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("metrics", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    // May be null where no renderer is available; the measurements still run, and the cleanup
    // checks for it.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    {
        TtfFontEngine fonts;
        EXPECT_EQ(fonts.width(kWelcome + " 123 abc", "msyh", 20), before);
        EXPECT_EQ(fonts.metrics("msyh", 20).lineHeight, lineBefore);
    }
    // Teardown runs in reverse order: renderer, window, then the video subsystem they belong to.
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(GfxTtfFont, UnopenableFontFileIsLoggedNotFatal) {
    TtfFontEngine fonts("/nonexistent/font.ttf");
    EXPECT_FALSE(fonts.usable());
    EXPECT_EQ(fonts.width("abc", "msyh", 12), 0);
    EXPECT_EQ(fonts.render("abc", "msyh", 12), nullptr);
    // A default file that failed to open does not disable the engine: a name registered later with
    // a good file measures normally.
    fonts.registerFont("real", TtfFontEngine::kDefaultFontFile);
    EXPECT_GT(fonts.width("abc", "real", 12), 0) << "a setting may name another file";
}
