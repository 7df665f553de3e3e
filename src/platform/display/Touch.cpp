/*
 * Converts a touch's stored stage positions into an object's space and tests the touch's target by
 * ancestry; movement subtracts two converted points.
 */
#include "platform/display/Touch.h"

#include "platform/display/DisplayObject.h"

namespace client::platform {

Point Touch::getLocation(const DisplayObject* space) const {
    if (!space) return {globalX, globalY};
    return space->globalToLocal({globalX, globalY});
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
    if (!space) return {previousGlobalX, previousGlobalY};
    return space->globalToLocal({previousGlobalX, previousGlobalY});
}

Point Touch::getMovement(const DisplayObject* space) const { return getLocation(space) - getPreviousLocation(space); }

bool Touch::isTouching(const DisplayObject& obj) const {
    // The target is held weakly: once that object is gone, the touch is on nothing.
    auto t = target.lock();
    return t && t->isInside(&obj);
}

} // namespace client::platform
