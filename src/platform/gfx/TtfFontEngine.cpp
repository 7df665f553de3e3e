/*
 * Measures text and renders it into textures, with fonts opened on demand and kept until the
 * engine is destroyed. Each request resolves a font name to a file, then fetches the font for that
 * file, rounded size and weight; when that fails, callers get a neutral result instead of an
 * exception. Rendered runs sit in a least-recently-used cache made of a map and a list that must
 * change together.
 */
#include "platform/gfx/TtfFontEngine.h"

#include <cmath>
#include <cstdio>

#include <SDL2/SDL_ttf.h>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/gfx/TextureData.h"

namespace client::platform {

TtfFontEngine::TtfFontEngine(std::filesystem::path defaultFile, size_t cacheRuns)
    : defaultFile_(std::move(defaultFile)), cacheRuns_(std::max<size_t>(cacheRuns, 1)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) logError("font", std::string("SDL2_ttf does not start: ") + TTF_GetError());
    files_["msyh"] = defaultFile_;
}

// Fonts must be closed before TTF_Quit, and while fileBytes_ still exists, since they read from
// it. Members are destroyed only after this body, so that order holds.
TtfFontEngine::~TtfFontEngine() {
    runs_.clear();
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

void TtfFontEngine::registerFont(const std::string& name, std::filesystem::path file) {
    // Opened fonts and cached runs are keyed by file, not by name, so pointing a name at another
    // file needs no flush.
    files_[name] = std::move(file);
}

const std::filesystem::path& TtfFontEngine::fileFor(const std::string& name) const {
    auto it = files_.find(name);
    return it == files_.end() ? defaultFile_ : it->second;
}

bool TtfFontEngine::usable() { return open("", 12, false) != nullptr; }

TTF_Font* TtfFontEngine::open(const std::string& name, float size, bool bold) {
    if (!ttfReady_) return nullptr;
    // Rounds to whole pixels, at least 1: 12.4 gives 12, 12.5 gives 13 and 0.3 gives 1.
    int px = std::max(1, int(std::lround(size)));
    const std::string& file = fileFor(name).native();
    auto it = fonts_.find(FontKeyView{file, px, bold});
    // May be a remembered nullptr, so a file that failed is neither retried nor logged again.
    if (it != fonts_.end()) return it->second;
    FontKey key{file, px, bold};
    // Every size of a file reads its glyphs from one copy of the file in
    // memory: opened from the file, each size would seek and read it for each
    // glyph it loads (a screen of new texts measured hundreds of them).
    auto bytes = fileBytes_.find(file);
    // An unreadable file is stored as empty bytes, which sends it to the open by path below.
    if (bytes == fileBytes_.end()) bytes = fileBytes_.emplace(file, readFile(file).value_or(Bytes{})).first;
    TTF_Font* font = nullptr;
    if (!bytes->second.empty()) {
        // The 1 makes SDL_ttf close the stream itself. The stream does not copy the bytes, so the
        // map entry must stay untouched while the font is open.
        if (SDL_RWops* rw = SDL_RWFromConstMem(bytes->second.data(), int(bytes->second.size()))) font = TTF_OpenFontRW(rw, 1, px);
    } else {
        font = TTF_OpenFont(key.file.c_str(), px); // for its error
    }
    if (!font) {
        logError("font", "cannot open font file " + key.file + ": " + TTF_GetError());
    } else if (bold) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    fonts_[key] = font;
    return font;
}

FontEngine::Metrics TtfFontEngine::metrics(const std::string& font, float size, bool bold) {
    TTF_Font* f = open(font, size, bold);
    if (!f) return {};
    return Metrics{float(TTF_FontAscent(f)), float(TTF_FontLineSkip(f))};
}

float TtfFontEngine::measure(std::string_view utf8, const std::string& font, float size, bool bold) {
    if (utf8.empty()) return 0;
    TTF_Font* f = open(font, size, bold);
    if (!f) return 0;
    int w = 0, h = 0;
    // A string_view need not end in a zero, which SDL_ttf requires, hence the copy.
    if (TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, &h) != 0) return 0;
    return float(w);
}

bool TtfFontEngine::hasGlyph(char32_t codePoint, const std::string& font) {
    TTF_Font* f = open(font, 16, false);
    if (!f) return true; // no font to ask: nothing is refused
    return TTF_GlyphIsProvided32(f, Uint32(codePoint)) != 0;
}

std::shared_ptr<Texture> TtfFontEngine::render(const std::string& utf8, const std::string& font, float size, bool bold) {
    if (utf8.empty()) return nullptr;
    TTF_Font* f = open(font, size, bold);
    if (!f) return nullptr;
    key_.clear();
    // The key joins file, rounded size, weight and text: "a.ttf" at 12.4, regular, "Hi" becomes
    // a.ttf, 0x1f, 12r, 0x1f, Hi.
    key_ += fileFor(font).native();
    key_ += '\x1f';
    char number[24];
    key_.append(number, size_t(std::snprintf(number, sizeof number, "%ld", std::lround(size))));
    key_ += bold ? "b\x1f" : "r\x1f";
    key_ += utf8;
    const std::string& key = key_;
    auto hit = runs_.find(key);
    if (hit != runs_.end()) {
        // splice moves the node to the recently used end without invalidating the iterator stored
        // in runs_.
        order_.splice(order_.end(), order_, hit->second.second);
        return hit->second.first;
    }
    SDL_Surface* raw = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) {
        logWarn("font", std::string("cannot render text: ") + TTF_GetError());
        return nullptr;
    }
    SDL_Surface* argb = toArgbSurface(raw);
    SDL_FreeSurface(raw);
    if (!argb) return nullptr;
    float w = float(argb->w), h = float(argb->h);
    auto tex = std::make_shared<Texture>(std::make_shared<TextureData>(argb), w, h, Texture::Rect{0, 0, w, h},
                                         Texture::Rect{}, "text");
    if (runs_.size() >= cacheRuns_) {
        // The map entry goes first because its key is read from the list's front node. A texture
        // still held by a caller survives eviction.
        runs_.erase(order_.front());
        order_.pop_front();
    }
    order_.push_back(key);
    runs_[key] = {tex, std::prev(order_.end())};
    return tex;
}

} // namespace client::platform
