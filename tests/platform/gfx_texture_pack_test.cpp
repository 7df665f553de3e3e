#include <gtest/gtest.h>

#include "GfxFixture.h"
#include "platform/Log.h"
#include "platform/gfx/ImageLoader.h"
#include "platform/gfx/TexturePack.h"

using namespace client::platform;
using gfxfixture::Bytes;
using gfxfixture::PackWriter;

namespace {

// Collects error lines so a test can tell that a refusal was logged.
class ErrorLog {
public:
    ErrorLog() {
        handle_ = addLogSink([this](LogLevel level, std::string_view, std::string_view m) {
            if (level == LogLevel::Error) lines.emplace_back(m);
        });
    }
    ~ErrorLog() { removeLogSink(handle_); }
    std::vector<std::string> lines;

private:
    int handle_;
};

// Two pages: "ui_base" 32x16 (left half red, right half green) and "icons" 8x8 blue.
PackWriter twoPagePack() {
    PackWriter w;
    w.page("ui_base", gfxfixture::pngBytes(32, 16, [](int x, int) { return x < 16 ? 0xFFFF0000u : 0xFF00FF00u; }));
    w.page("icons", gfxfixture::solidPng(8, 8, 0xFF0000FF));
    w.region({.name = "btn_red", .page = 0, .x = 0, .y = 0, .w = 16, .h = 16});
    // Trimmed: a 10x12 picture of which the 6x8 at (2, 3) was kept.
    w.region({.name = "btn_green", .page = 0, .x = 16, .y = 0, .w = 6, .h = 8, .fx = -2, .fy = -3, .fw = 10, .fh = 12});
    w.region({.name = "icon_2", .page = 1, .x = 0, .y = 0, .w = 4, .h = 4});
    w.region({.name = "icon_1", .page = 1, .x = 4, .y = 4, .w = 4, .h = 4});
    return w;
}

} // namespace

TEST(GfxTexturePack, PagesBecomeAtlasesWithTheirRegions) {
    auto bytes = twoPagePack().bytes();
    auto pack = TexturePack::parse(bytes, "two.vmpk");
    ASSERT_TRUE(pack);
    ASSERT_EQ(pack->atlases().size(), 2u);
    auto base = pack->atlas("ui_base");
    ASSERT_TRUE(base);
    EXPECT_EQ(base->page()->pageWidth(), 32);
    EXPECT_EQ(base->size(), 2u);
    EXPECT_FALSE(base->texture("icon_1")) << "regions stay on their own page";

    auto green = base->texture("btn_green");
    ASSERT_TRUE(green);
    EXPECT_EQ(green->width(), 10) << "layouts measure the untrimmed picture";
    EXPECT_EQ(green->height(), 12);
    EXPECT_EQ(green->region().x, 16);
    EXPECT_EQ(green->region().w, 6);
    EXPECT_EQ(green->frame().x, -2);
    EXPECT_EQ(green->data(), base->page()->data()) << "regions share the page's pixels";

    auto red = pack->texture("btn_red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->width(), 16);
    EXPECT_EQ(red->frame().w, 0);

    auto icons = pack->atlas("icons");
    ASSERT_TRUE(icons);
    EXPECT_EQ(icons->names("icon_"), (std::vector<std::string>{"icon_1", "icon_2"})) << "frames come in name order";
    EXPECT_EQ(icons->textures("icon_").front()->region().x, 4);
    EXPECT_TRUE(icons->names("none").empty());
    EXPECT_FALSE(pack->atlas("missing"));
    EXPECT_FALSE(pack->texture("missing"));
}

TEST(GfxTexturePack, SubTextureOfTrimmedRegionKeepsItsSize) {
    auto pack = TexturePack::parse(twoPagePack().bytes(), "two.vmpk");
    ASSERT_TRUE(pack);
    auto green = pack->texture("btn_green"); // 10x12, kept 6x8 at (2, 3)
    // The left 5 columns: 2 empty + 3 kept ones.
    auto left = green->sub({0, 0, 5, 12}, "left");
    EXPECT_EQ(left->width(), 5);
    EXPECT_EQ(left->height(), 12);
    EXPECT_EQ(left->region().x, 16);
    EXPECT_EQ(left->region().w, 3);
    EXPECT_EQ(left->region().h, 8);
    EXPECT_EQ(left->frame().x, -2);
    EXPECT_EQ(left->frame().y, -3);
    // Wholly inside the kept part: no frame needed.
    auto inner = green->sub({3, 4, 2, 2}, "inner");
    EXPECT_EQ(inner->region().x, 17);
    EXPECT_EQ(inner->region().y, 1);
    EXPECT_EQ(inner->frame().w, 0);
    EXPECT_EQ(inner->width(), 2);
}

TEST(GfxTexturePack, BadPacksAreRefusedWithErrorNamingTheFile) {
    const Bytes good = twoPagePack().bytes();
    auto corruptPng = gfxfixture::solidPng(8, 8, 0xFFFFFFFF);
    for (size_t i = 20; i < corruptPng.size(); i += 3) corruptPng[i] ^= 0x5A;

    auto with = [](auto edit) {
        PackWriter w = twoPagePack();
        edit(w);
        return w.bytes();
    };
    struct Case {
        std::string name;
        Bytes bytes;
        std::string expect; // part of the error
    };
    Bytes badMagic = good;
    badMagic[0] = 'X';
    Bytes version2 = good;
    version2[4] = 2;
    Bytes hugePages = good;
    hugePages[8] = hugePages[9] = hugePages[10] = hugePages[11] = 0xFF;
    Bytes rotated = with([](PackWriter& w) { w.region({.name = "r", .w = 1, .h = 1, .rotated = 1}); });
    std::vector<Case> cases = {
        {"empty", {}, "magic"},
        {"bad magic", badMagic, "bad magic"},
        {"unknown version", version2, "version 2"},
        {"page count too large", hugePages, "page count"},
        {"corrupt page picture", PackWriter().page("p", corruptPng).bytes(), "page 0 (p)"},
        {"not a picture at all", PackWriter().page("p", Bytes{1, 2, 3}).bytes(), "page 0 (p)"},
        {"region on missing page", with([](PackWriter& w) { w.region({.name = "x", .page = 5, .w = 1, .h = 1}); }), "page 5"},
        {"region outside page", with([](PackWriter& w) { w.region({.name = "x", .x = 30, .w = 4, .h = 1}); }), "outside"},
        {"negative region", with([](PackWriter& w) { w.region({.name = "x", .w = -1, .h = 1}); }), "outside"},
        {"rotated region", rotated, "rotated"},
    };
    for (const auto& c : cases) {
        ErrorLog log;
        std::string error;
        EXPECT_FALSE(TexturePack::parse(c.bytes, "bad.vmpk", &error)) << c.name;
        EXPECT_NE(error.find("bad.vmpk"), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.name << ": " << error;
        EXPECT_FALSE(log.lines.empty()) << c.name << " was not logged";
    }
}

TEST(GfxTexturePack, EveryTruncationIsRefused) {
    const Bytes good = twoPagePack().bytes();
    ASSERT_TRUE(TexturePack::parse(good, "good.vmpk"));
    for (size_t n = 0; n < good.size(); ++n) {
        Bytes cut(good.begin(), good.begin() + long(n));
        std::string error;
        EXPECT_FALSE(TexturePack::parse(cut, "cut.vmpk", &error)) << "cut at " << n;
        EXPECT_FALSE(error.empty());
    }
}

TEST(GfxTexturePack, FilesMissingOrCorruptGiveErrorsNotCrashes) {
    auto dir = gfxfixture::scratchDir("gfx_pack_files");
    auto png = gfxfixture::solidPng(4, 4, 0xFF112233);
    gfxfixture::writeAll(dir / "logo.png", png);
    Bytes broken = png;
    broken.resize(broken.size() / 2);
    gfxfixture::writeAll(dir / "broken.png", broken);
    gfxfixture::writeAll(dir / "pack.vmpk", twoPagePack().bytes());
    gfxfixture::writeAll(dir / "text.vmpk", Bytes{'h', 'e', 'l', 'l', 'o'});

    auto logo = loadImageFile(dir / "logo.png");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->name(), "logo");
    EXPECT_EQ(logo->width(), 4);
    EXPECT_TRUE(TexturePack::load(dir / "pack.vmpk"));

    struct Case {
        std::string file;
        bool pack;
    };
    for (const Case& c : {Case{"missing.png", false}, Case{"broken.png", false}, Case{"missing.vmpk", true},
                          Case{"text.vmpk", true}, Case{"logo.png", true}}) {
        ErrorLog log;
        std::string error;
        bool loaded = c.pack ? bool(TexturePack::load(dir / c.file, &error)) : bool(loadImageFile(dir / c.file, &error));
        EXPECT_FALSE(loaded) << c.file;
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_FALSE(log.lines.empty()) << c.file;
    }
}
