#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/Texture.h"

namespace client::platform {

// A font of pictures: one texture per code point with its placement. Loaded
// from files by the asset side; registered by name for BitmapFontText.
class BitmapFont {
public:
    struct Glyph {
        std::shared_ptr<Texture> texture; // may be null for a space
        float xOffset = 0, yOffset = 0, xAdvance = 0;
    };

    // size: the size the glyphs were drawn at; lineHeight: line to line;
    // baseline: from the top of a line to its baseline.
    BitmapFont(std::string name, float size, float lineHeight, float baseline = 0)
        : name_(std::move(name)), size_(size), lineHeight_(lineHeight), baseline_(baseline) {}

    const std::string& name() const { return name_; }
    float size() const { return size_; }
    float lineHeight() const { return lineHeight_; }
    float baseline() const { return baseline_; }

    void addGlyph(char32_t codePoint, Glyph glyph) { glyphs_[codePoint] = std::move(glyph); }
    // nullptr when the font has no picture for it.
    const Glyph* glyph(char32_t codePoint) const;
    size_t numGlyphs() const { return glyphs_.size(); }
    void addKerning(char32_t first, char32_t second, float amount) { kerning_[{first, second}] = amount; }
    float kerning(char32_t first, char32_t second) const;

    // The registry by name. registerFont replaces a font of the same name.
    static void registerFont(std::shared_ptr<BitmapFont> font);
    static void unregisterFont(const std::string& name);
    static std::shared_ptr<BitmapFont> find(const std::string& name);
    static void clearRegistry();

private:
    std::string name_;
    float size_, lineHeight_, baseline_;
    std::map<char32_t, Glyph> glyphs_;
    std::map<std::pair<char32_t, char32_t>, float> kerning_;
};

} // namespace client::platform
