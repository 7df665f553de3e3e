#pragma once
#include <optional>
#include <string_view>
#include <utility>

#include "platform/display/TextFormat.h"

namespace client {

// The alignment words of labels and check boxes: "left", "right", "center",
// "bottom", "top", "topleft", "topright", "bottomleft", "bottomright".
struct VzAlign {
    static std::optional<std::pair<platform::HAlign, platform::VAlign>> fromWord(std::string_view word);
    static platform::HAlign horizontal(std::string_view name); // "left", "center", "right"
    static platform::VAlign vertical(std::string_view name);   // "top", "center", "bottom"
    static const char* name(platform::HAlign a);
    static const char* name(platform::VAlign a);
};

} // namespace client
