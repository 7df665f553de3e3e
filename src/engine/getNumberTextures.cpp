/*
 * Turns each character into a picture name, looks the picture up and lays the found ones in a row
 * inside one sprite. Without a current AssetManager every lookup misses and the sprite comes back
 * empty.
 */
#include "engine/getNumberTextures.h"

#include "engine/AssetManager.h"
#include "platform/Log.h"
#include "platform/display/Image.h"

namespace client {

// The prefix "num_damage", critical, kind 2 and '+' give "num_damage_crit_2_plus".
std::string numberPictureName(std::string_view prefix, bool critical, int kind, char c) {
    std::string name(prefix);
    if (critical) name += "_crit";
    if (kind != 0) name += "_" + std::to_string(kind);
    name += "_";
    if (c == '+') name += "plus";
    else if (c == '-') name += "minus";
    else name += c;
    return name;
}

std::shared_ptr<platform::Sprite> getNumberTextures(std::string_view text, bool critical, std::string_view prefix,
                                                    std::shared_ptr<platform::Sprite> target, int kind) {
    auto sprite = target ? std::move(target) : platform::Sprite::create();
    sprite->removeChildren(0, -1, true);
    AssetManager* assets = AssetManager::current();
    float x = 0;
    for (char c : text) {
        const std::string name = numberPictureName(prefix, critical, kind, c);
        auto texture = assets ? assets->getTexture(name) : nullptr;
        if (!texture) {
            platform::logTrace("numbers", "no picture " + name);
            continue;
        }
        auto image = platform::Image::create(texture);
        image->setX(x);
        // x advances only for pictures that were found, so a missing one leaves no gap: widths 10
        // and 12 put the third at 22.
        x += image->width();
        sprite->addChild(image);
    }
    return sprite;
}

} // namespace client
