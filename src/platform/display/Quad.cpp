/*
 * Bounds and hit tests use the unscaled rectangle from (0, 0); an invisible or untouchable quad is
 * not hit.
 */
#include "platform/display/Quad.h"

namespace client::platform {

Rectangle Quad::getBounds(const DisplayObject* targetSpace) const { return localRectIn({0, 0, w_, h_}, targetSpace); }

DisplayObject* Quad::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    return Rectangle{0, 0, w_, h_}.contains(local) ? this : nullptr;
}

} // namespace client::platform
