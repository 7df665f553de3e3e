/*
 * Checks that texture packs and single pictures load into the right regions, and that damaged
 * input is refused with a logged error. Most tests build a pack in memory with PackWriter,
 * sometimes alter its bytes, and hand it to TexturePack::parse; the file tests go through load and
 * loadImageFile instead. Refusals are checked by an empty result and by the error text, and in
 * most cases also by an ErrorLog that listens while the call runs. The picture limits are
 * process-wide state, so the test that changes them puts the defaults back.
 */
#include <gtest/gtest.h>

#include <zlib.h>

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
        // The sink holds this, so the object must stay where it is until the destructor
        // unregisters it.
        handle_ = addLogSink([this](LogLevel level, std::string_view, std::string_view m) {
            // The message arrives as a view, so its text is copied to outlast the logging call.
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
    // Regions refer to pages by index in the order of the page() calls: 0 is "ui_base", 1 is
    // "icons".
    PackWriter w;
    w.page("ui_base", gfxfixture::pngBytes(32, 16, [](int x, int) { return x < 16 ? 0xFFFF0000u : 0xFF00FF00u; }));
    w.page("icons", gfxfixture::solidPng(8, 8, 0xFF0000FF));
    w.region({.name = "btn_red", .page = 0, .x = 0, .y = 0, .w = 16, .h = 16});
    // Trimmed: a 10x12 picture of which the 6x8 at (2, 3) was kept.
    w.region({.name = "btn_green", .page = 0, .x = 16, .y = 0, .w = 6, .h = 8, .fx = -2, .fy = -3, .fw = 10, .fh = 12});
    // icon_2 is written before icon_1, so file order and name order differ and the sorting of
    // names() can be seen.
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
    // The frame offset is negative: the kept pixels start 2 to the right of the untrimmed
    // picture's left edge, so the frame starts at -2 relative to them.
    EXPECT_EQ(green->frame().x, -2);
    EXPECT_EQ(green->data(), base->page()->data()) << "regions share the page's pixels";

    // The pack-level lookup finds a region by name alone, while an atlas knows only the regions of
    // its own page.
    auto red = pack->texture("btn_red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->width(), 16);
    // A frame width of 0 marks an untrimmed region, whose size is then the region's own.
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
    // Rectangles given to sub() are in untrimmed coordinates, so they have to be cut against the
    // kept part, which covers x 2 to 8 and y 3 to 11.
    auto green = pack->texture("btn_green"); // 10x12, kept 6x8 at (2, 3)
    // The left 5 columns: 2 empty + 3 kept ones.
    auto left = green->sub({0, 0, 5, 12}, "left");
    EXPECT_EQ(left->width(), 5);
    EXPECT_EQ(left->height(), 12);
    EXPECT_EQ(left->region().x, 16);
    // Columns 0 to 5 overlap the kept 2 to 8 in 2 to 5, which is 3 pixels starting at page x 16.
    // The frame supplies the 2 empty columns and keeps the reported width at 5.
    EXPECT_EQ(left->region().w, 3);
    EXPECT_EQ(left->region().h, 8);
    EXPECT_EQ(left->frame().x, -2);
    EXPECT_EQ(left->frame().y, -3);
    // Wholly inside the kept part: no frame needed.
    auto inner = green->sub({3, 4, 2, 2}, "inner");
    // Taking off the trim offset turns (3, 4) into (1, 1) within the kept part, so the page
    // position is 16 + 1 = 17 and 0 + 1 = 1.
    EXPECT_EQ(inner->region().x, 17);
    EXPECT_EQ(inner->region().y, 1);
    EXPECT_EQ(inner->frame().w, 0);
    EXPECT_EQ(inner->width(), 2);
}

TEST(GfxTexturePack, BadPacksAreRefusedWithErrorNamingTheFile) {
    const Bytes good = twoPagePack().bytes();
    auto corruptPng = gfxfixture::solidPng(8, 8, 0xFFFFFFFF);
    // The first 20 bytes stay intact, so the data still carries the PNG signature and must be
    // refused for what follows it.
    for (size_t i = 20; i < corruptPng.size(); i += 3) corruptPng[i] ^= 0x5A;

    // Each edit works on a fresh two-page pack, so cases cannot affect one another and every other
    // part of the pack is valid.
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
    // The version field starts at byte 4 with its low byte first, so this pack reads as version 2.
    version2[4] = 2;
    Bytes hugePages = good;
    // Fills the page count field with 4294967295, which must be turned down before anything is
    // sized by it.
    hugePages[8] = hugePages[9] = hugePages[10] = hugePages[11] = 0xFF;
    Bytes rotated = with([](PackWriter& w) { w.region({.name = "r", .w = 1, .h = 1, .rotated = 1}); });
    // Each case pairs damaged bytes with words its error must contain. For "region outside page",
    // x 30 plus width 4 ends at 34 on a page 32 wide.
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
        // A new collector for each case, so a line logged by an earlier one cannot stand in for a
        // missing one.
        ErrorLog log;
        std::string error;
        EXPECT_FALSE(TexturePack::parse(c.bytes, "bad.vmpk", &error)) << c.name;
        EXPECT_NE(error.find("bad.vmpk"), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.name << ": " << error;
        EXPECT_FALSE(log.lines.empty()) << c.name << " was not logged";
    }
}

// Pictures as a hostile content server would send them: each is refused from
// its first bytes, before a decoder allocates what the picture claims.
TEST(GfxTexturePack, HostilePicturesAreRefusedBeforeDecoding) {
    auto put32 = [](Bytes& b, size_t at, uint32_t v) {
        // PNG stores its numbers with the high byte first: i = 0 writes bits 24 to 31.
        for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
    };
    auto fixCrc = [&](Bytes& png, size_t chunk) { // chunk: offset of its length field
        const uint32_t len = uint32_t(png[chunk]) << 24 | uint32_t(png[chunk + 1]) << 16 | uint32_t(png[chunk + 2]) << 8 | png[chunk + 3];
        // A chunk is length, type, data, CRC, and the CRC covers type and data. For the header
        // chunk at 8 with length 13, it covers 17 bytes from offset 12 and is stored at 29.
        put32(png, chunk + 8 + len, uint32_t(crc32(0, png.data() + chunk + 4, uInt(len + 4))));
    };
    const std::string svgText = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="20000"><rect width="1" height="1"/></svg>)";
    const Bytes svg(svgText.begin(), svgText.end());
    Bytes huge = gfxfixture::solidPng(1, 1, 0xFFFFFFFF); // the header says 20000 x 20000, its CRC agrees
    put32(huge, 16, 20000);
    put32(huge, 20, 20000);
    // With a matching CRC the header is well formed, so the refusal has to come from the claimed
    // size and not from a checksum error.
    fixCrc(huge, 8);
    Bytes bomb = gfxfixture::solidPng(2, 2, 0xFF00FF00); // the first chunk after IHDR claims 0x260001a3 bytes
    // Offset 33 follows the 8-byte signature and the 25-byte header chunk, so this overwrites the
    // length field of the next chunk.
    put32(bomb, 33, 0x260001a3);
    const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'};
    struct Case {
        std::string name;
        Bytes bytes;
        std::string expect;
    };
    const std::vector<Case> cases = {
        {"svg", svg, "not a PNG or JPEG"},
        {"gif", gif, "not a PNG or JPEG"},
        {"huge header", huge, "20000 x 20000 is outside"},
        {"chunk beyond the data", bomb, "claims 637534627 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorLog log;
        std::string error;
        EXPECT_FALSE(TexturePack::parse(PackWriter().page("p", c.bytes).bytes(), "hostile.vmpk", &error));
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
        // The same bytes go straight to the decoder too, so the refusal does not depend on the
        // pack reader.
        EXPECT_FALSE(decodeImage(c.bytes, "p", "p.png"));
    }
    // The limit is a setting: a smaller one refuses a picture the default takes.
    const Bytes sixteen = gfxfixture::solidPng(16, 16, 0xFF0000FF);
    EXPECT_TRUE(decodeImage(sixteen, "s", "s.png"));
    setImageLimits({8, 8});
    std::string error;
    EXPECT_FALSE(decodeImage(sixteen, "s", "s.png", &error));
    EXPECT_NE(error.find("outside 1 x 1 .. 8 x 8"), std::string::npos) << error;
    // Restores the default limits; otherwise the JPEG below and later tests in this process would
    // be held to 8 x 8.
    setImageLimits({});
    // The JPEG pictures of the sample set still decode.
    auto jpeg = gfxfixture::readAll(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/res_and/textures/background.jpg");
    auto header = readImageHeader(jpeg.data(), jpeg.size());
    ASSERT_TRUE(header);
    auto picture = decodeImage(jpeg, "bg", "background.jpg");
    ASSERT_TRUE(picture);
    // The header is read separately from decoding, so both must agree on the size for a limit
    // check on the header to mean anything.
    EXPECT_EQ(picture->width(), header->width);
    EXPECT_EQ(picture->height(), header->height);
}

TEST(GfxTexturePack, EveryTruncationIsRefused) {
    const Bytes good = twoPagePack().bytes();
    // The whole pack must load first; otherwise the loop would pass for a pack that was broken at
    // any length.
    ASSERT_TRUE(TexturePack::parse(good, "good.vmpk"));
    // Covers every proper prefix, from no bytes at all to one byte short of the full pack.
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
    // The texture takes its name from the file name without the extension.
    EXPECT_EQ(logo->name(), "logo");
    EXPECT_EQ(logo->width(), 4);
    EXPECT_TRUE(TexturePack::load(dir / "pack.vmpk"));

    struct Case {
        std::string file;
        bool pack;
    };
    // Covers absent files, a picture cut in half, text under a pack name, and a valid picture
    // opened as a pack.
    for (const Case& c : {Case{"missing.png", false}, Case{"broken.png", false}, Case{"missing.vmpk", true},
                          Case{"text.vmpk", true}, Case{"logo.png", true}}) {
        ErrorLog log;
        std::string error;
        // Both loaders' results are turned into bool so that the two arms share one type; pack
        // selects the loader.
        bool loaded = c.pack ? bool(TexturePack::load(dir / c.file, &error)) : bool(loadImageFile(dir / c.file, &error));
        EXPECT_FALSE(loaded) << c.file;
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_FALSE(log.lines.empty()) << c.file;
    }
}
