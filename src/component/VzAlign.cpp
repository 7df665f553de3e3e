/*
 * Translates layout alignment words to enum values and back by exact, case-sensitive comparison.
 * fromWord() reports an unknown word as no value, while the single-axis functions fall back to
 * center.
 */
#include "component/VzAlign.h"

namespace client {

using platform::HAlign;
using platform::VAlign;

std::optional<std::pair<HAlign, VAlign>> VzAlign::fromWord(std::string_view w) {
    // A word naming one edge centres the other axis: "top" becomes Center and Top.
    if (w == "left") return std::pair{HAlign::Left, VAlign::Center};
    if (w == "right") return std::pair{HAlign::Right, VAlign::Center};
    if (w == "center") return std::pair{HAlign::Center, VAlign::Center};
    if (w == "bottom") return std::pair{HAlign::Center, VAlign::Bottom};
    if (w == "top") return std::pair{HAlign::Center, VAlign::Top};
    if (w == "topleft") return std::pair{HAlign::Left, VAlign::Top};
    if (w == "topright") return std::pair{HAlign::Right, VAlign::Top};
    if (w == "bottomleft") return std::pair{HAlign::Left, VAlign::Bottom};
    if (w == "bottomright") return std::pair{HAlign::Right, VAlign::Bottom};
    return std::nullopt;
}

HAlign VzAlign::horizontal(std::string_view n) {
    // The whole word is compared, so "topleft" gives Center here; combined words need fromWord().
    return n == "left" ? HAlign::Left : n == "right" ? HAlign::Right : HAlign::Center;
}
VAlign VzAlign::vertical(std::string_view n) {
    return n == "top" ? VAlign::Top : n == "bottom" ? VAlign::Bottom : VAlign::Center;
}
// The names are string literals, so the caller must not free them.
const char* VzAlign::name(HAlign a) { return a == HAlign::Left ? "left" : a == HAlign::Right ? "right" : "center"; }
const char* VzAlign::name(VAlign a) { return a == VAlign::Top ? "top" : a == VAlign::Bottom ? "bottom" : "center"; }

} // namespace client
