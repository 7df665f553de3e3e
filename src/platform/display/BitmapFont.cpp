/*
 * Looks up glyphs and kerning by code point and keeps one table of fonts by name for the whole
 * process.
 */
#include "platform/display/BitmapFont.h"

namespace client::platform {

namespace {
std::map<std::string, std::shared_ptr<BitmapFont>>& registry() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static std::map<std::string, std::shared_ptr<BitmapFont>> fonts;
    return fonts;
}
} // namespace

const BitmapFont::Glyph* BitmapFont::glyph(char32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(char32_t first, char32_t second) const {
    // The order of the pair counts: A then V is not V then A.
    auto it = kerning_.find({first, second});
    return it == kerning_.end() ? 0 : it->second;
}

void BitmapFont::registerFont(std::shared_ptr<BitmapFont> font) {
    if (!font) return;
    registry()[font->name()] = std::move(font);
}

void BitmapFont::unregisterFont(const std::string& name) { registry().erase(name); }

std::shared_ptr<BitmapFont> BitmapFont::find(const std::string& name) {
    auto it = registry().find(name);
    // The caller shares ownership, so a font unregistered later lives on with it.
    return it == registry().end() ? nullptr : it->second;
}

void BitmapFont::clearRegistry() { registry().clear(); }

} // namespace client::platform
