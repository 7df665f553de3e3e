/*
 * Turns presses and drags into a knob position and a ratio from 0 to 1. onTouch works out the
 * wanted place along the track, and updateRatio moves the knob, stores the ratio and fires
 * "triggered"; setRatio goes the other way, from ratio to knob, without an event. mState holds 0
 * when idle, 1 under a hover and 2 during a drag, and moves count only in state 2. The style picks
 * the axis that lengths, knob and finger are measured on.
 */
#include "component/VzSliderBar.h"

#include <algorithm>
#include <cmath>

#include "component/SliderTrack.h"
#include "component/VzButton.h"
#include "platform/Log.h"
#include "platform/display/TouchEvent.h"

namespace client {

using platform::Point;
using platform::TouchPhase;

namespace {
constexpr const char* kTag = "kit";
} // namespace

VzSliderBar::VzSliderBar() {
    m_slider = std::make_shared<VzButton>();
    addChild(m_slider);
    // Touches are taken from the start, so the knob can be dragged with no listener added.
    subscribeTouch(true);
}

VzSliderBar::~VzSliderBar() = default;

void VzSliderBar::setSliderBgImage(const std::string& name, const std::string& star) { m_slider->setBgImage(name, star); }

float VzSliderBar::knobLength() const { return mStyle == VzSLIDERBAR_TYPE_VERTICAL ? m_slider->height() : m_slider->width(); }

float VzSliderBar::trackLength() const {
    return SliderTrack::trackLength(mStyle == VzSLIDERBAR_TYPE_VERTICAL ? height() : width(), knobLength());
}

void VzSliderBar::placeKnob(float pos) {
    if (mStyle == VzSLIDERBAR_TYPE_VERTICAL) m_slider->setY(pos);
    else m_slider->setX(pos);
}

void VzSliderBar::setRatio(float r) {
    m_fRatio = std::isfinite(r) ? std::clamp(r, 0.0f, 1.0f) : 0.0f;
    // A slider 200 long with a knob of 40 has a track of 160, so ratio 0.25 puts the knob at 40.
    placeKnob(trackLength() * m_fRatio);
}

void VzSliderBar::updateRatio(float pos, float track) {
    placeKnob(pos);
    m_fRatio = SliderTrack::ratio(pos, track);
    // Fired last, so a listener already reads the new ratio and knob place.
    dispatchEventWith(VzEvent::Triggered);
}

platform::DisplayObject* VzSliderBar::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (auto* hit = VzComponent::hitTest(local)) return hit;
    // The bare track takes presses too.
    return platform::Rectangle{0, 0, width(), height()}.contains(local) ? this : nullptr;
}

// The drag handler is the slider's own; the kit's tap recognition comes on
// beside it while "triggered" is listened to.
VzComponent::ListenerId VzSliderBar::addEventListener(const std::string& type, Listener fn) {
    ListenerId id = VzComponent::addEventListener(type, std::move(fn));
    if (type == VzEvent::Triggered) m_tapRecognition = true;
    subscribeTouch(true);
    return id;
}

void VzSliderBar::removeEventListener(const std::string& type, ListenerId id) {
    VzComponent::removeEventListener(type, id);
    // Asked again after the removal, because another "triggered" listener may remain.
    m_tapRecognition = hasEventListener(VzEvent::Triggered);
    if (!disposed()) subscribeTouch(true);
}

void VzSliderBar::removeEventListeners(const std::string& type) {
    VzComponent::removeEventListeners(type);
    m_tapRecognition = hasEventListener(VzEvent::Triggered);
    if (!disposed()) subscribeTouch(true);
}

void VzSliderBar::onTouch(platform::TouchEvent& e) {
    // A "triggered" listener may drop the last outside reference; this one keeps the slider alive
    // to the end of the method.
    auto keep = sharedFromThis();
    auto touch = e.getTouch(this);
    const bool vertical = mStyle == VzSLIDERBAR_TYPE_VERTICAL;
    const float track = trackLength();
    if (!touch) {
        mState = 0;
    } else if (touch->phase == TouchPhase::Hover) {
        mState = 1;
    } else if (touch->phase == TouchPhase::Began && mState != 2) {
        mState = 2;
        // The press still goes on without a track; only the log tells of it.
        if (track <= 0)
            platform::logInfo(kTag, "slider " + std::to_string(ID()) + " has no room to move (its knob fills its length); ratio 0");
        const platform::Rectangle b = getBounds(nullptr);
        // The finger is taken from the slider's own left or top edge in stage coordinates. At 100,
        // with a knob of 40, the knob goes to 80.
        const float finger = vertical ? touch->globalY - b.top() : touch->globalX - b.left();
        const float pos = SliderTrack::pressPosition(finger, knobLength(), track);
        (vertical ? m_nowbtnY : m_nowbtnX) = pos;
        updateRatio(pos, track);
    } else if (touch->phase == TouchPhase::Moved && mState == 2) {
        const Point d = touch->getMovement(parent());
        float& asked = vertical ? m_nowbtnY : m_nowbtnX;
        // With a track of 160, a place of 150 moved by 30 becomes 180 and the knob stops at 160;
        // moving back by 10 gives 170, so it does not move yet.
        asked += vertical ? d.y : d.x;
        // The asked place is not clamped: a knob held at an end stays there
        // until the finger comes back past where the end was reached.
        updateRatio(SliderTrack::clampToTrack(asked, track), track);
    } else if (touch->phase == TouchPhase::Ended && mState == 2) {
        mState = 0;
    }
    // Checked after the drag steps, as a listener they called may have disposed the slider.
    if (m_tapRecognition && !disposed()) VzComponent::onTouch(e);
}

void VzSliderBar::dispose() {
    if (disposed()) return;
    VzComponent::dispose();
}

} // namespace client
