#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/Texture.h"

namespace client::platform {

class BitmapFont;
class TexturePack;

// A bitmap font as its ".fnt.json" describes it (docs/formats.md), with the
// glyph pictures taken from the texture pack named beside it.
struct BitmapFontData {
    struct Glyph {
        std::shared_ptr<Texture> texture;
        float xoffset = 0, yoffset = 0, xadvance = 0;
    };
    std::string face;
    float size = 0, lineHeight = 0, base = 0;
    std::map<char32_t, Glyph> chars;
    std::shared_ptr<TexturePack> pack;
};

// Reads the description and its pack (the pack path is relative to the
// description's folder). A missing or broken description or pack gives
// nullptr, a log line and an error naming the file; a character whose region
// is missing from the pack, or whose key is not a code point, is left out
// with a log line.
std::shared_ptr<BitmapFontData> loadBitmapFontData(const std::filesystem::path& fntJson, std::string* error = nullptr);

// The same, as the display tree's BitmapFont, named by its face (by the file
// name without ".fnt.json" when the face is not given). Not registered:
// callers pass it to BitmapFont::registerFont.
std::shared_ptr<BitmapFont> loadBitmapFont(const std::filesystem::path& fntJson, std::string* error = nullptr);

} // namespace client::platform
