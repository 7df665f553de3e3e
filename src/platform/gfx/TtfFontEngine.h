#pragma once
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/Files.h"
#include "platform/Texture.h"
#include "platform/display/FontEngine.h"

typedef struct _TTF_Font TTF_Font;

namespace client::platform {

// Text through SDL2_ttf, the same in the window and headless (SDL2_ttf needs
// no video), so a layout measured in a test is the layout on screen.
//
// Fonts are registered under names; "msyh" and every unregistered name use
// the default file. Runs of text are rendered white (callers tint them) and
// kept in a bounded cache: measuring and drawing go through the same call of
// SDL2_ttf, so the measured width is exactly the drawn width.
class TtfFontEngine final : public FontEngine {
public:
    static constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    explicit TtfFontEngine(std::filesystem::path defaultFile = kDefaultFontFile, size_t cacheRuns = 1024);
    ~TtfFontEngine() override;
    TtfFontEngine(const TtfFontEngine&) = delete;
    TtfFontEngine& operator=(const TtfFontEngine&) = delete;

    void registerFont(const std::string& name, std::filesystem::path file);
    const std::filesystem::path& defaultFile() const { return defaultFile_; }
    // The file a font name resolves to.
    const std::filesystem::path& fileFor(const std::string& name) const;
    // False when the default font file cannot be opened (then nothing measures or draws).
    bool usable();

    Metrics metrics(const std::string& font, float size, bool bold) override;
    Metrics metrics(const std::string& font, float size) { return metrics(font, size, false); }
    // Width of one line (no line breaks inside) in pixels.
    float measure(std::string_view utf8, const std::string& font, float size, bool bold) override;
    // Whether the font's file has a glyph of the code point.
    bool hasGlyph(char32_t codePoint, const std::string& font) override;
    float width(const std::string& utf8, const std::string& font, float size, bool bold = false) {
        return measure(utf8, font, size, bold);
    }
    // The line drawn white on transparent, lineHeight tall; nullptr for an
    // empty line or when the font cannot be used.
    std::shared_ptr<Texture> render(const std::string& utf8, const std::string& font, float size, bool bold = false);

    size_t cachedRuns() const { return runs_.size(); }

private:
    TTF_Font* open(const std::string& font, float size, bool bold);

    struct FontKey {
        std::string file;
        int size;
        bool bold;
    };
    // Looked up without making a key (every drawn run asks for its font).
    struct FontKeyView {
        std::string_view file;
        int size;
        bool bold;
    };
    struct FontLess {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            using View = std::tuple<std::string_view, int, bool>;
            return View(a.file, a.size, a.bold) < View(b.file, b.size, b.bold);
        }
    };
    std::filesystem::path defaultFile_;
    std::map<std::string, std::filesystem::path> files_;
    std::map<std::string, Bytes, std::less<>> fileBytes_; // what the fonts read their glyphs from; outlives them
    std::map<FontKey, TTF_Font*, FontLess> fonts_; // nullptr remembered for files that do not open
    size_t cacheRuns_;
    // Least recently used first.
    std::list<std::string> order_;
    std::unordered_map<std::string, std::pair<std::shared_ptr<Texture>, std::list<std::string>::iterator>> runs_;
    // The key of the run being looked up, reused (every drawn run is looked up every frame).
    std::string key_;
    bool ttfReady_ = false;
};

} // namespace client::platform
