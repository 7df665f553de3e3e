#include "creatures/BaseCreature.h"

namespace client {

bool BaseCreature::inTouch(float x, float y) const {
    if (disposed() || !m_boTouchEnabled || !bodyBounds) return false;
    return bodyBounds->contains(x, y);
}

} // namespace client
