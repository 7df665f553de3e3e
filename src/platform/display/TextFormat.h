#pragma once
#include <cstdint>
#include <string>

namespace client::platform {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
// Which sides of a text field follow its text.
enum class TextAutoSize { None, Horizontal, Vertical, Both };

// A filter drawn together with a text (outlines of names and captions).
struct TextFilter {
    enum class Kind { Outline, Glow, Shadow };
    Kind kind = Kind::Outline;
    uint32_t color = 0x000000; // 0xRRGGBB
    float alpha = 1;
    float strength = 1; // outline / glow width in pixels
    float dx = 0, dy = 0; // shadow offset
    bool operator==(const TextFilter&) const = default;
};

// The look of a stretch of text.
struct TextStyle {
    std::string font;
    float size = 12;
    uint32_t color = 0xFFFFFF; // 0xRRGGBB
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string href; // a link (<a href>), empty when none
    bool operator==(const TextStyle&) const = default;
};

} // namespace client::platform
