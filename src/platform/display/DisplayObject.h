#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/BlendMode.h"
#include "platform/display/ColorFilter.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace client::platform {

class DisplayObjectContainer;
class Stage;

// A glow around an object and everything inside it: its shape in one colour,
// spread `blur` pixels out on every side and drawn under it. The defaults are
// the engine's default glow (a selected row, a highlighted slot).
struct GlowFilter {
    uint32_t color = 0xFFFF00; // 0xRRGGBB
    float alpha = 1;
    float blur = 4; // how far out the glow reaches, in pixels
    bool operator==(const GlowFilter&) const = default;
};

// A node of the display tree. Display objects live in std::shared_ptr (make
// them with std::make_shared); a container owns its children, the parent
// pointer does not own, and everyone else keeps a std::weak_ptr.
//
// Its transform, relative to the parent: the pivot (in local coordinates) is
// put at (x, y), scaled by scaleX/scaleY and turned by rotation (radians,
// clockwise, since y grows downward).
//
// Events it raises: "added" (bubbling) and "addedToStage" (to the whole
// subtree) when it is attached, "removed" and "removedFromStage" when it is
// detached, "movecomplete" when a moveTo tween arrives.
class DisplayObject : public EventDispatcher {
public:
    DisplayObject() = default;
    ~DisplayObject() override = default;

    float x() const { return x_; }
    float y() const { return y_; }
    void setX(float v) { x_ = v; }
    void setY(float v) { y_ = v; }
    void setPosition(float x, float y) { x_ = x, y_ = y; }
    float pivotX() const { return pivotX_; }
    float pivotY() const { return pivotY_; }
    void setPivotX(float v) { pivotX_ = v; }
    void setPivotY(float v) { pivotY_ = v; }
    void setPivot(float x, float y) { pivotX_ = x, pivotY_ = y; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScaleX(float v) { scaleX_ = v; }
    void setScaleY(float v) { scaleY_ = v; }
    void setScale(float v) { scaleX_ = scaleY_ = v; }
    float rotation() const { return rotation_; }
    // Kept between -pi and pi.
    void setRotation(float radians);
    float alpha() const { return alpha_; }
    void setAlpha(float v); // clamped to 0..1
    bool visible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode m) { blendMode_ = m; }
    // Applies to the object and everything inside it.
    const std::optional<ColorFilter>& colorFilter() const { return colorFilter_; }
    void setColorFilter(std::optional<ColorFilter> f) { colorFilter_ = std::move(f); }
    const std::optional<GlowFilter>& glowFilter() const { return glowFilter_; }
    void setGlowFilter(std::optional<GlowFilter> f) { glowFilter_ = std::move(f); }

    // A free slot for the caller's data.
    std::any& data() { return data_; }
    const std::any& data() const { return data_; }

    DisplayObjectContainer* parent() const { return parent_; }
    // The topmost ancestor (the stage when the object is on it; itself when
    // it has no parent).
    DisplayObject* root();
    // The stage the object is on, or nullptr.
    Stage* stage() const;
    // This object or one of its ancestors is `ancestor`.
    bool isInside(const DisplayObject* ancestor) const;

    // From local coordinates to the parent's.
    Matrix transformationMatrix() const;
    // From local coordinates to those of targetSpace (nullptr: the topmost
    // ancestor, i.e. stage coordinates on the stage). Works for any two
    // objects of one tree.
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    // The bounds in targetSpace (nullptr: stage coordinates).
    virtual Rectangle getBounds(const DisplayObject* targetSpace) const;
    // Bounds in the parent's space. Setting them scales the object, as phone
    // engines do; text fields and widgets of the UI kit replace this.
    virtual float width() const;
    virtual float height() const;
    virtual void setWidth(float w);
    virtual void setHeight(float h);

    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    // The object hit at a point of local coordinates, or nullptr. Invisible
    // and untouchable objects hit nothing (nor does anything inside them).
    virtual DisplayObject* hitTest(Point local);

    void removeFromParent(bool dispose = false);

    // Detaches the object from its parent, removes all its listeners, stops
    // its tween and disposes its children. Idempotent. A disposed object is
    // not added to containers again.
    virtual void dispose();
    bool disposed() const { return disposed_; }
    bool isDisposed() const { return disposed_; }

    // Moves the object to (x, y) over durationMs (default 300 ms) with the
    // frames; at the end it stands exactly there, onComplete is called and
    // "movecomplete" dispatched. A new call replaces a running tween; the
    // replaced one completes nothing. durationMs <= 0 arrives in the next frame.
    static constexpr int64_t DefaultMoveMs = 300;
    void moveTo(float x, float y, int64_t durationMs = DefaultMoveMs, std::function<void()> onComplete = {});
    bool moving() const { return tween_.has_value(); }
    void stopMove();

    // Called once a frame by the stage for objects on it that animate()
    // (see Stage::advanceTime). The base advances the moveTo tween.
    virtual void advanceTime(int64_t passedMs);
    // A subclass that answers differently calls animationChanged() whenever
    // its answer may have changed: the stage keeps the objects that animate
    // or listen for "enterFrame" in a list instead of walking its tree.
    virtual bool animating() const { return tween_.has_value(); }
    bool listensForEnterFrame() const { return enterFrame_; }

    // Set by containers when the object is attached or detached; widgets
    // replace it to learn of a new parent (call the base).
    virtual void setParent(DisplayObjectContainer* parent) { parent_ = parent; }

    std::shared_ptr<DisplayObject> sharedFromThis() {
        return std::static_pointer_cast<DisplayObject>(weak_from_this().lock());
    }
    std::weak_ptr<DisplayObject> weakFromThis() { return sharedFromThis(); }

protected:
    EventDispatcher* bubbleParent() const override;
    void listenersChanged() override;
    void animationChanged();
    // Bounds of a rectangle given in local coordinates, in targetSpace.
    Rectangle localRectIn(const Rectangle& local, const DisplayObject* targetSpace) const;
    void markDisposed() { disposed_ = true; }

private:
    struct Tween {
        float fromX, fromY, toX, toY;
        int64_t durationMs, elapsedMs;
        std::function<void()> onComplete;
    };

    float x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true, touchable_ = true, disposed_ = false;
    std::string name_;
    BlendMode blendMode_ = BlendMode::Auto;
    std::optional<ColorFilter> colorFilter_;
    std::optional<GlowFilter> glowFilter_;
    std::any data_;
    DisplayObjectContainer* parent_ = nullptr;
    std::optional<Tween> tween_;
    // What the stage's frame pass needs, kept up to date as things change:
    // whether this object animates or listens for "enterFrame" (selfAnimates_),
    // and how many objects of its subtree, itself included, do.
    bool enterFrame_ = false, selfAnimates_ = false, isContainer_ = false, isStage_ = false;
    uint32_t animatedInside_ = 0;
    // Adds delta to this object's count and its ancestors'; a stage at the
    // top learns that its list changed.
    void addAnimated(int64_t delta);
    // The subtree's order or membership on a stage changed.
    void animatedOrderChanged();
    // A container that goes away clears its children's parent pointer.
    friend class DisplayObjectContainer;
    friend class Stage;
};

} // namespace client::platform
