#pragma once
#include <array>
#include <memory>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace client {

// The guide's dim mask: four black rectangles around a hole, at alpha 0.3,
// in one container made once and reused. The rectangles take touches, so
// only the hole lets taps through to what lies below.
class guideCavens {
public:
    // Lays the rectangles out around the hole (x, y, w, h), fractions cut.
    static std::shared_ptr<platform::Sprite> getCavens(float x, float y, float w, float h);
    // top, left, right, bottom
    static const std::array<std::shared_ptr<platform::Quad>, 4>& pieces();
    static void reset();
};

} // namespace client
