/*
 * Scrolls a content sprite inside a clipped window. Children go into contents, not the sheet, and
 * dragging moves contents as a whole. A one-finger move drags it and starts sampling its place
 * once a frame; on release with inertia on, motion_ decides from the samples whether it glides on,
 * and onEnterFrame then moves it until motion_ reports the end. Two fingers turn and scale it when
 * m_mutitouch is set. sampleListener_ and motionListener_ are 0 while their frame listener is off.
 */
#include "component/VzTouchSheet.h"

#include <cmath>

#include "platform/Runtime.h"
#include "platform/display/EnterFrameEvent.h"
#include "platform/display/TouchEvent.h"

namespace client {

using platform::DisplayObject;
using platform::Point;
using platform::Rectangle;
using platform::Touch;
using platform::TouchEvent;
using platform::TouchPhase;

namespace {
int64_t nowMs() { return platform::Runtime::get().nowMs(); }
} // namespace

VzTouchSheet::VzTouchSheet() {
    contents = platform::Sprite::create();
    contents->setName("contents");
    addSuperChild(contents);
    // On the content, not on the sheet: a touch on a content child and one on
    // an empty part of the sheet (whose target is the content, see hitTest)
    // both reach the handler once.
    contentTouchListener_ = contents->addEventListener(platform::EventType::Touch, [this](platform::Event& e) {
        if (auto* te = dynamic_cast<TouchEvent*>(&e)) onTouch(*te);
    });
    updateClip();
}

VzTouchSheet::~VzTouchSheet() = default;

VzComponent::ListenerId VzTouchSheet::addEventListener(const std::string& type, Listener fn) {
    // Past VzComponent: listening to "triggered" must not switch the kit's tap
    // recognition on, or a drag would be handled twice.
    return platform::Sprite::addEventListener(type, std::move(fn));
}

// ---------------------------------------------------------------- content

VzComponent::Ptr VzTouchSheet::addChild(Ptr child) {
    // Null means that the child was not added.
    if (!child || disposed()) return nullptr;
    // A full sheet drops and disposes its first child to make room: with a limit of 50, the 51st
    // pushes out the oldest in the list. A child that is already in the content pushes nothing
    // out.
    if (m_nMaxChildNumber > 0 && contents->numChildren() >= m_nMaxChildNumber && child->parent() != contents.get())
        contents->removeChildAt(0, true);
    if (auto* k = dynamic_cast<VzComponent*>(child.get()); k && k->needSetSuperAltes && !k->disposed())
        k->setAtlas(m_AtlasName);
    return contents->addChild(std::move(child));
}

VzComponent::Ptr VzTouchSheet::getContentChild(int i) const {
    if (i < 0 || i >= contents->numChildren()) return nullptr;
    return contents->getChildAt(i);
}

int VzTouchSheet::getContentNumChild() const { return contents->numChildren(); }

VzComponent::Ptr VzTouchSheet::removeContentsChild(DisplayObject* child, bool dispose) {
    Ptr out = contents->removeChild(child, dispose);
    // Content that now fits the height returns to the origin, as an old scroll offset could leave
    // the remaining children out of view.
    if (extent().contentH <= height()) contents->setPosition(0, 0);
    return out;
}

VzComponent::Ptr VzTouchSheet::removeContentsChildAt(int index, bool dispose) {
    // A negative index removes nothing and gives null.
    Ptr out = index >= 0 ? contents->removeChildAt(index, dispose) : nullptr;
    if (extent().contentH <= height()) contents->setPosition(0, 0);
    return out;
}

void VzTouchSheet::Clear(bool dispose) {
    contents->removeChildren(0, -1, dispose);
    contents->setPosition(0, 0);
}

void VzTouchSheet::freshLocal() {
    // Only the scrolling axis is reset, and another style moves nothing.
    if (m_Style == TOUCH_STYLE_VERTICAL) contents->setY(0);
    else if (m_Style == TOUCH_STYLE_HORIZONTAL) contents->setX(0);
}

void VzTouchSheet::OverMaxHeight() {
    const float h = extent().contentH;
    // Scrolls to the end: content 500 high in a sheet of 300 goes to y = -200. Content of 100 at y
    // = 0 already ends inside the sheet and stays.
    if (contents->y() + h > height()) contents->setY(height() - h);
}

TouchSheetMotion::Extent VzTouchSheet::extent() const {
    TouchSheetMotion::Extent e;
    // Empty content keeps the default content size of Extent.
    if (contents && contents->numChildren() > 0) {
        e.contentW = contents->width();
        e.contentH = contents->height();
    }
    e.sheetW = width();
    e.sheetH = height();
    return e;
}

// ---------------------------------------------------------------- size, clip, hit

void VzTouchSheet::updateClip() { setClipRect(Rectangle{0, 0, width(), height()}); }

void VzTouchSheet::setWidth(float w) {
    VzComponent::setWidth(w);
    // Comes after the base call, because the clip is made from the new width.
    updateClip();
}

void VzTouchSheet::setHeight(float h) {
    VzComponent::setHeight(h);
    updateClip();
}

DisplayObject* VzTouchSheet::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // Tested before the content, so children scrolled out of the window cannot be touched.
    if (!Rectangle{0, 0, width(), height()}.contains(local)) return nullptr;
    // Undoes the scroll, turn and scale of the content: at y = -200 and otherwise unchanged, a
    // touch at 50 in the sheet is at 250 in the content.
    const Point inContent = contents->transformationMatrix().inverted().transformPoint(local);
    if (DisplayObject* hit = contents->hitTest(inContent)) return hit;
    // An empty part of the sheet: the content is the target, so the drag still scrolls.
    return contents->visible() && contents->touchable() ? contents.get() : nullptr;
}

// ---------------------------------------------------------------- textures

void VzTouchSheet::setAtlas(const std::string& path) {
    // A copy of the list is walked, so a child may change the content while it is being updated.
    for (const auto& c : std::vector<Ptr>(contents->children()))
        if (auto* k = dynamic_cast<VzComponent*>(c.get()); k && k->needSetSuperAltes && !k->disposed()) k->setAtlas(path);
    VzComponent::setAtlas(path);
}

void VzTouchSheet::addtexture() {
    VzComponent::addtexture();
    if (!contents) return;
    for (const auto& c : std::vector<Ptr>(contents->children()))
        if (auto* k = dynamic_cast<VzComponent*>(c.get()); k && !k->disposed()) k->addtexture();
}

// ---------------------------------------------------------------- dragging

void VzTouchSheet::onTouch(TouchEvent& e) {
    const std::vector<Touch> moved = e.getTouches(this, TouchPhase::Moved);
    if (moved.size() == 1) {
        startSampling();
        // A finger takes over from a glide; left running, onEnterFrame would move the content
        // against the drag.
        stopMotion();
        const Touch& t = moved.front();
        const Point d = t.getMovement(parent());
        const Point next = TouchSheetMotion::dragStep(m_Style, _m_isCross, {contents->x(), contents->y()}, extent(), d.x, d.y);
        contents->setPosition(next.x, next.y);
    } else if (moved.size() == 2 && m_mutitouch) {
        pinch(moved[0], moved[1]);
    }
    if (m_inertia && e.getTouch(this, TouchPhase::Ended)) {
        stopSampling();
        // release gets the final place and time; when it returns false the content stays where it
        // is.
        if (motion_.release({contents->x(), contents->y()}, nowMs())) startMotion();
    } else if (!m_inertia && e.getTouch(this, TouchPhase::Ended)) {
        // Without inertia the content stays where the finger left it; the
        // sampling has nothing more to feed.
        stopSampling();
    }
}

void VzTouchSheet::pinch(const Touch& a, const Touch& b) {
    const Point ca = a.getLocation(parent()), cb = b.getLocation(parent());
    const Point pa = a.getPreviousLocation(parent()), pb = b.getPreviousLocation(parent());
    // The change in the angle of the line between the fingers since the last event, in radians, is
    // added to the rotation.
    const float turn = std::atan2(ca.y - cb.y, ca.x - cb.x) - std::atan2(pa.y - pb.y, pa.x - pb.x);
    contents->setRotation(contents->rotation() + turn);
    const Point prevA = a.getPreviousLocation(this), prevB = b.getPreviousLocation(this);
    contents->setPivot((prevA.x + prevB.x) / 2, (prevA.y + prevB.y) / 2);
    contents->setPosition((ca.x + cb.x) / 2, (ca.y + cb.y) / 2);
    const float before = (pa - pb).length(), after = (ca - cb).length();
    // Fingers that were 100 apart and are now 150 apart scale the content by 1.5. Two equal
    // previous places would divide by zero, so the scale is then left alone.
    if (before > 0) {
        contents->setScaleX(contents->scaleX() * after / before);
        contents->setScaleY(contents->scaleY() * after / before);
    }
}

void VzTouchSheet::startSampling() {
    // Called on every one-finger move, but a second listener would record each frame twice.
    if (sampleListener_) return;
    sampleListener_ = platform::Sprite::addEventListener(platform::EventType::EnterFrame, [this](platform::Event&) {
        // Runs on frames without a move too, so a finger held still before release is recorded as
        // standing still.
        motion_.addSample({contents->x(), contents->y()});
    });
}

void VzTouchSheet::stopSampling() {
    if (!sampleListener_) return;
    platform::Sprite::removeEventListener(platform::EventType::EnterFrame, sampleListener_);
    sampleListener_ = 0;
}

void VzTouchSheet::startMotion() {
    if (motionListener_) return;
    motionListener_ =
        platform::Sprite::addEventListener(platform::EventType::EnterFrame, [this](platform::Event&) { onEnterFrame(); });
}

void VzTouchSheet::stopMotion() {
    // Called even with no glide running, so motion_ is told of each new drag.
    motion_.interrupt();
    if (!motionListener_) return;
    platform::Sprite::removeEventListener(platform::EventType::EnterFrame, motionListener_);
    motionListener_ = 0;
}

void VzTouchSheet::onEnterFrame() {
    Point pos{contents->x(), contents->y()};
    const bool running = motion_.step(m_Style, pos, extent(), nowMs());
    // Written before the stop, so the last step's place is not lost.
    contents->setPosition(pos.x, pos.y);
    if (!running) stopMotion();
}

void VzTouchSheet::dispose() {
    if (disposed()) return;
    // The frame listeners go first because both use contents. The base dispose comes last, after
    // the content and its children are gone.
    stopSampling();
    stopMotion();
    VzTouchSheet::Clear(true);
    contents->dispose();
    VzComponent::dispose();
}

} // namespace client
