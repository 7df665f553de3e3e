#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Sprite.h"

namespace client {

// The family of the damage numbers (the default picture family).
inline constexpr const char* kDamageNumberFamily = "num_damage";

// The picture name of one character of a number family: the prefix, "_crit"
// in the critical-hit style, "_" and the kind number when it is not 0, then
// "_" and the character ("plus" for "+", "minus" for "-").
std::string numberPictureName(std::string_view prefix, bool critical, int kind, char c);

// The pictures of the characters of text side by side, left to right, in a
// new sprite or in target (replacing what it showed), which is returned. The
// sprite's origin is the left edge of the first character. A character
// without a picture is left out (a trace line says which).
std::shared_ptr<platform::Sprite> getNumberTextures(std::string_view text, bool critical = false,
                                                    std::string_view prefix = kDamageNumberFamily,
                                                    std::shared_ptr<platform::Sprite> target = nullptr, int kind = 0);

} // namespace client
