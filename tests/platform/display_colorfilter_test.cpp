// Colour matrices: the helpers and their composition.
#include <gtest/gtest.h>

#include "platform/display/ColorFilter.h"

using namespace client::platform;

TEST(DisplayColorFilter, HelpersAndConcat) {
    // Colours are ARGB, and alpha comes through unchanged in each case, as 0x7F does in "dark".
    // Halves round up: 0.5 * 255 = 127.5 becomes 0x80.
    struct Case {
        const char* name;
        ColorFilter f;
        uint32_t in, out;
    } cases[] = {
        {"identity", ColorFilter(), 0x80123456, 0x80123456},
        {"grey", ColorFilter::grey(), 0xFFFF0000, 0xFF4C4C4C}, // 0.299 * 255
        {"bright", ColorFilter::brightness(0.5f), 0xFF000000, 0xFF808080},
        {"dark", ColorFilter::brightness(-1), 0x7FFFFFFF, 0x7F000000},
        {"tint", ColorFilter::tint(0x0000FF, 1), 0xFFFF0000, 0xFF0000FF},
        {"half tint", ColorFilter::tint(0xFFFFFF, 0.5f), 0x40000000, 0x40808080},
    };
    for (auto& c : cases) EXPECT_EQ(c.f.apply(c.in), c.out) << c.name;

    // Grey then full brightness is white; brightness then grey is grey of white.
    ColorFilter a = ColorFilter::tint(0xFF0000, 1), b = ColorFilter::grey();
    uint32_t px = 0xFF00FF00;
    // a.concat(b) means a first, then b. Green becomes red and then the grey 0x4C in each channel.
    // The other order ends in the tint, so swapping the two changes the colour.
    EXPECT_EQ(a.concat(b).apply(px), b.apply(a.apply(px)));
    EXPECT_EQ(b.concat(a).apply(px), a.apply(b.apply(px)));
    EXPECT_TRUE(ColorFilter().isIdentity());
    EXPECT_FALSE(b.isIdentity());
}
