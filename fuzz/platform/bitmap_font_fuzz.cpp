// Arbitrary bytes as a bitmap font's ".fnt.json" beside the sample set's
// glyph pack: refused with an error naming the file, or read with every
// character's glyph on the pack.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Log.h"
#include "platform/display/BitmapFont.h"
#include "platform/gfx/BitmapFontLoader.h"
#include "stored_files_fuzz.h"

using namespace client::platform;

namespace {
std::filesystem::path font;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    addLogSink([](LogLevel, std::string_view, std::string_view) {});
    const auto dir = fuzzfiles::scratch("bitmap_font_fuzz");
    std::filesystem::copy_file(std::filesystem::path(CLIENT_SOURCE_ASSETS) / "fonts" / "num_white.vmpk", dir / "num_white.vmpk",
                               std::filesystem::copy_options::overwrite_existing);
    font = dir / "num_white.fnt.json";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzfiles::write(font, data, size);
    std::string error;
    auto f = loadBitmapFontData(font, &error);
    if (!f) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    for (const auto& [code, glyph] : f->chars)
        if (glyph.texture) (void)glyph.texture->width();
    (void)loadBitmapFont(font, &error);
    return 0;
}
