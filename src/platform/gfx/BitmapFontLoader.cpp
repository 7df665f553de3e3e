/*
 * Parses a JSON font description, loads the texture pack beside it and joins each character to its
 * picture. A fault in the general fields or the pack ends the load with null, while a fault in one
 * character just skips that character. The display font is then built from the finished data.
 */
#include "platform/gfx/BitmapFontLoader.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/display/BitmapFont.h"
#include "platform/gfx/TexturePack.h"

namespace client::platform {

namespace {

// Returns the null pointer itself, so a caller can log, report and leave in one statement.
std::shared_ptr<BitmapFontData> refuse(const std::filesystem::path& file, const std::string& why, std::string* error) {
    std::string message = file.string() + ": bitmap font refused: " + why;
    logError("gfx", message);
    if (error) *error = message;
    return nullptr;
}

// False means a wrong type or an absent required key. An absent optional key gives true and leaves
// out untouched, so whatever the caller put there beforehand acts as the default.
bool numberField(const nlohmann::json& o, const char* key, float& out, bool required) {
    auto it = o.find(key);
    if (it == o.end()) return !required;
    if (!it->is_number()) return false;
    out = it->get<float>();
    return true;
}

} // namespace

std::shared_ptr<BitmapFontData> loadBitmapFontData(const std::filesystem::path& fntJson, std::string* error) {
    std::string readError;
    auto text = readTextFile(fntJson, &readError);
    if (!text) return refuse(fntJson, "cannot read: " + readError, error);
    std::string jsonError;
    nlohmann::json doc = parseJson(*text, &jsonError);
    if (doc.is_discarded()) return refuse(fntJson, "not a JSON object (" + jsonError + ")", error);
    if (!doc.is_object()) return refuse(fntJson, "not a JSON object", error);

    auto font = std::make_shared<BitmapFontData>();
    if (auto f = doc.find("face"); f != doc.end() && f->is_string()) font->face = f->get<std::string>();
    if (!numberField(doc, "size", font->size, true)) return refuse(fntJson, "\"size\" missing or not a number", error);
    if (!numberField(doc, "lineHeight", font->lineHeight, true))
        return refuse(fntJson, "\"lineHeight\" missing or not a number", error);
    // Preset to the line height, which stays when "base" is absent; this has to come after
    // lineHeight is read.
    font->base = font->lineHeight;
    if (!numberField(doc, "base", font->base, false)) return refuse(fntJson, "\"base\" is not a number", error);
    auto packName = doc.find("pack");
    if (packName == doc.end() || !packName->is_string() || packName->get<std::string>().empty())
        return refuse(fntJson, "\"pack\" missing", error);
    // The pack lies beside the description; a name that climbs out of its folder is refused.
    auto folder = fntJson.parent_path();
    auto packPath = folder / packName->get<std::string>();
    // A bare file name has an empty parent path, so "." stands in for the current folder.
    if (!pathInside(folder.empty() ? "." : folder, packPath))
        return refuse(fntJson, "pack path leaves the font's folder", error);
    std::string packError;
    font->pack = TexturePack::load(packPath, &packError);
    if (!font->pack) return refuse(fntJson, packError, error);

    auto chars = doc.find("chars");
    if (chars == doc.end() || !chars->is_object()) return refuse(fntJson, "\"chars\" missing", error);
    for (auto it = chars->begin(); it != chars->end(); ++it) {
        const std::string& key = it.key();
        uint32_t cp = 0;
        // The whole key must be decimal digits: "65" gives 65, while "65x", "+65" and an empty key
        // are skipped. A number too big for 32 bits comes back as an error in ec.
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), cp);
        if (ec != std::errc() || end != key.data() + key.size() || cp > 0x10FFFF) {
            logWarn("gfx", fntJson.string() + ": character key '" + key + "' is not a code point; left out");
            continue;
        }
        const auto& c = it.value();
        BitmapFontData::Glyph g;
        auto region = c.is_object() ? c.find("region") : c.end();
        // The order of these tests matters: region is dereferenced only after it is known to
        // exist. Absent offsets stay 0, but the advance is required.
        if (!c.is_object() || region == c.end() || !region->is_string() || !numberField(c, "xoffset", g.xoffset, false) ||
            !numberField(c, "yoffset", g.yoffset, false) || !numberField(c, "xadvance", g.xadvance, true)) {
            logWarn("gfx", fntJson.string() + ": character " + key + " is malformed; left out");
            continue;
        }
        g.texture = font->pack->texture(region->get<std::string>());
        // This applies to blank characters too: a space needs a region in the pack to be kept.
        if (!g.texture) {
            logWarn("gfx", fntJson.string() + ": character " + key + ": region '" + region->get<std::string>() +
                               "' is not in the pack; left out");
            continue;
        }
        // Keys such as "065" and "65" give the same code point; the one visited later replaces the
        // other.
        font->chars[char32_t(cp)] = std::move(g);
    }
    return font;
}

std::shared_ptr<BitmapFont> loadBitmapFont(const std::filesystem::path& fntJson, std::string* error) {
    auto data = loadBitmapFontData(fntJson, error);
    if (!data) return nullptr;
    std::string name = data->face;
    if (name.empty()) {
        name = fntJson.filename().string();
        // Cuts at the first dot, so "title.fnt.json" becomes "title".
        if (auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);
    }
    auto font = std::make_shared<BitmapFont>(name, data->size, data->lineHeight, data->base);
    for (const auto& [cp, g] : data->chars) font->addGlyph(cp, BitmapFont::Glyph{g.texture, g.xoffset, g.yoffset, g.xadvance});
    return font;
}

} // namespace client::platform
