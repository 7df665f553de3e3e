/*
 * Places a node in the display tree: it builds the matrix from local to parent coordinates, chains
 * these along the parent pointers to reach another object's space, and derives bounds, sizes and
 * hit tests from them. It also runs the moveTo tween and keeps in each node a count of the
 * animating objects in its subtree. Changes to that count travel up the parent pointers and raise
 * a flag on the stage, so code that starts or ends an animation has to call animationChanged.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace client::platform {

void DisplayObject::setRotation(float radians) {
    if (!std::isfinite(radians)) return;
    constexpr float pi = std::numbers::pi_v<float>;
    // fmod keeps the sign and leaves less than one full turn, so a single correction is enough:
    // 3/2 pi becomes -1/2 pi.
    radians = std::fmod(radians, 2 * pi);
    if (radians < -pi) radians += 2 * pi;
    if (radians > pi) radians -= 2 * pi;
    rotation_ = radians;
}

void DisplayObject::setAlpha(float v) {
    // NaN fails both comparisons below and would be stored as it is; infinities clamp normally.
    if (std::isnan(v)) return;
    alpha_ = v < 0 ? 0 : (v > 1 ? 1 : v);
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

bool DisplayObject::isInside(const DisplayObject* ancestor) const {
    if (!ancestor) return false;
    for (const DisplayObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }

Matrix DisplayObject::transformationMatrix() const {
    Matrix m;
    if (rotation_ == 0) {
        m.a = scaleX_;
        m.d = scaleY_;
        m.tx = x_ - pivotX_ * scaleX_;
        m.ty = y_ - pivotY_ * scaleY_;
    } else {
        float c = std::cos(rotation_), s = std::sin(rotation_);
        m.a = scaleX_ * c;
        m.b = scaleX_ * s;
        m.c = -scaleY_ * s;
        m.d = scaleY_ * c;
        // The offset subtracts the scaled and turned pivot, so that the pivot lands on (x, y).
        // Unrotated, with x 100, pivotX 10 and scaleX 2, tx is 80, and local x 10 maps to 10 * 2 +
        // 80 = 100.
        m.tx = x_ - pivotX_ * m.a - pivotY_ * m.c;
        m.ty = y_ - pivotX_ * m.b - pivotY_ * m.d;
    }
    return m;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return {};
    if (targetSpace == parent_ || (!targetSpace && !parent_)) return transformationMatrix();

    // Up to the target (or to the top) when it is an ancestor.
    auto toAncestor = [](const DisplayObject* from, const DisplayObject* ancestor) {
        Matrix m;
        // The innermost transform is applied first and each parent's after it; the ancestor's own
        // transform is left out, because the result is in its local coordinates.
        for (const DisplayObject* o = from; o && o != ancestor; o = o->parent_) m = m.concat(o->transformationMatrix());
        return m;
    };
    if (!targetSpace || isInside(targetSpace)) return toAncestor(this, targetSpace);

    // Through the common ancestor: up from here, then down to the target.
    const DisplayObject* common = nullptr;
    // Climbing from this object finds the nearest common ancestor first. If this object itself
    // holds the target, common is this object and the way up is the identity.
    for (const DisplayObject* o = this; o && !common; o = o->parent_)
        if (targetSpace->isInside(o)) common = o;
    Matrix up = toAncestor(this, common);
    Matrix targetUp = toAncestor(targetSpace, common);
    // Objects of different trees share no space; the top of each counts as the same.
    return up.concat(targetUp.inverted());
}

Rectangle DisplayObject::localRectIn(const Rectangle& local, const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformRect(local);
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    // A plain display object has no extent: its origin.
    return localRectIn({0, 0, 0, 0}, targetSpace);
}

float DisplayObject::width() const { return getBounds(parent_).width; }
float DisplayObject::height() const { return getBounds(parent_).height; }

void DisplayObject::setWidth(float w) {
    if (!std::isfinite(w)) return;
    // Scale so that the bounds in the parent's space get the width; a zero
    // scale is first reset to 1 to find the unscaled width.
    float actual;
    if (std::fabs(scaleX_) < 1e-8f) {
        scaleX_ = 1;
        actual = width();
    } else {
        // Dividing by the current scale gives the unscaled width: 50 wide at scale 0.5 is 100
        // unscaled, so asking for 200 sets the scale to 2. An object without extent keeps its
        // scale, or the 1 set above, as there is nothing to divide by.
        actual = std::fabs(width() / scaleX_);
    }
    if (actual > 0) scaleX_ = w / actual;
}

void DisplayObject::setHeight(float h) {
    if (!std::isfinite(h)) return;
    float actual;
    if (std::fabs(scaleY_) < 1e-8f) {
        scaleY_ = 1;
        actual = height();
    } else {
        actual = std::fabs(height() / scaleY_);
    }
    if (actual > 0) scaleY_ = h / actual;
}

Point DisplayObject::localToGlobal(Point local) const { return getTransformationMatrix(nullptr).transformPoint(local); }

Point DisplayObject::globalToLocal(Point global) const {
    return getTransformationMatrix(nullptr).inverted().transformPoint(global);
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!visible_ || !touchable_) return nullptr;
    return getBounds(this).contains(local) ? this : nullptr;
}

void DisplayObject::removeFromParent(bool dispose) {
    auto self = sharedFromThis(); // the parent may hold the last reference
    if (parent_) parent_->removeChild(this, false);
    if (dispose) this->dispose();
}

void DisplayObject::dispose() {
    if (disposed_) return;
    // Leaving the parent may drop the last reference, and the members below are still written
    // after that.
    auto self = sharedFromThis();
    // Detached first, so that its "removed" listeners still hear of it and a
    // disposed object never stays in a tree (it would be drawn and hit).
    if (parent_) parent_->removeChild(this, false);
    disposed_ = true;
    tween_.reset();
    removeEventListeners();
    // Runs after disposed_ is set, which makes the object count as not animating. The old
    // ancestors already lost its count in removeChild.
    animationChanged();
}

void DisplayObject::moveTo(float x, float y, int64_t durationMs, std::function<void()> onComplete) {
    // A negative duration becomes 0. advanceTime then takes the arrival branch at once and does
    // not divide by the duration.
    tween_ = Tween{x_, y_, x, y, durationMs < 0 ? 0 : durationMs, 0, std::move(onComplete)};
    animationChanged();
}

void DisplayObject::stopMove() {
    tween_.reset();
    animationChanged();
}

void DisplayObject::listenersChanged() {
    enterFrame_ = hasEventListener(EventType::EnterFrame);
    animationChanged();
}

void DisplayObject::animationChanged() {
    // The count moves only when the combined answer flips. An object that both listens for frames
    // and runs a tween counts once, and repeated calls change nothing.
    const bool now = !disposed_ && (enterFrame_ || animating());
    if (now == selfAnimates_) return;
    selfAnimates_ = now;
    addAnimated(now ? 1 : -1);
}

void DisplayObject::addAnimated(int64_t delta) {
    if (delta == 0) return;
    DisplayObject* top = this;
    for (DisplayObject* o = this; o; o = o->parent_) {
        // Counted in signed 64 bits, so that a negative delta subtracts. A detached subtree with 3
        // animating objects passes -3, and each former ancestor drops by 3.
        o->animatedInside_ = uint32_t(int64_t(o->animatedInside_) + delta);
        top = o;
    }
    if (top->isStage_) static_cast<Stage*>(top)->animatedChanged_ = true;
}

void DisplayObject::animatedOrderChanged() {
    if (animatedInside_ == 0) return;
    DisplayObject* top = this;
    while (top->parent_) top = top->parent_;
    if (top->isStage_) static_cast<Stage*>(top)->animatedChanged_ = true;
}

void DisplayObject::advanceTime(int64_t passedMs) {
    if (!tween_) return;
    tween_->elapsedMs += passedMs;
    Tween& t = *tween_;
    if (t.elapsedMs < t.durationMs) {
        // Positions come from the stored end points, not from the last position, so rounding does
        // not build up and a setX during the tween is overwritten. From 0 to 100 over 300 ms, 75
        // ms gives k 0.25 and x 25.
        float k = static_cast<float>(t.elapsedMs) / static_cast<float>(t.durationMs);
        x_ = t.fromX + (t.toX - t.fromX) * k;
        y_ = t.fromY + (t.toY - t.fromY) * k;
        return;
    }
    x_ = t.toX;
    y_ = t.toY;
    // Moved out first, because the reset destroys the tween and the callback with it; t must not
    // be used after that.
    auto done = std::move(t.onComplete);
    tween_.reset(); // before the callbacks, which may start a new tween
    animationChanged();
    // The callback may drop the last reference to this object or dispose it, hence the held
    // pointer and the check before the event.
    auto self = sharedFromThis();
    if (done) done();
    if (!disposed_) dispatchEventWith(EventType::MoveComplete);
}

} // namespace client::platform
