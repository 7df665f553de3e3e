#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace client::platform {

// Text metrics for text fields. The window and the headless runtime use the
// same TrueType engine (registered by the backend with setFontEngine), so a
// layout measured in a test is the layout on screen. Until one is registered
// a deterministic fallback measures: every code point advances half the font
// size, wide (CJK, full-width) ones the whole size.
class FontEngine {
public:
    struct Metrics {
        float ascent = 0;     // from the top of a line to its baseline
        float lineHeight = 0; // from one line's top to the next's
    };

    virtual ~FontEngine() = default;
    virtual Metrics metrics(const std::string& font, float size, bool bold) = 0;
    // The advance width of one line of text (no line breaks inside).
    virtual float measure(std::string_view utf8, const std::string& font, float size, bool bold) = 0;
    // Whether the font has a picture of the code point; a font that cannot
    // be asked (the fallback) draws everything.
    virtual bool hasGlyph(char32_t, const std::string&) { return true; }
};

// nullptr brings the fallback back.
void setFontEngine(std::shared_ptr<FontEngine> engine);
FontEngine& fontEngine();

// The fallback, also usable on its own (tests).
class FallbackFontEngine final : public FontEngine {
public:
    Metrics metrics(const std::string& font, float size, bool bold) override;
    float measure(std::string_view utf8, const std::string& font, float size, bool bold) override;
    static bool isWide(char32_t cp);
};

} // namespace client::platform
