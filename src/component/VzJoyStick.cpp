/*
 * Turns a drag on the stick into the m_Dir and m_Step its owner reads. onTouch() drives it through
 * mState: 0 idle, 1 hover, 2 dragging. A press saves the home position if none was set and centres
 * the stick under the finger, moves go through JoyStickMath::solve(), and the release calls
 * goHome(). These moves use VzComponent::setPosition(), because the class's own setPosition()
 * would store the place as the new home.
 */
#include "component/VzJoyStick.h"

#include <cmath>

#include "component/JoyStickMath.h"
#include "platform/display/TouchEvent.h"

namespace client {

using platform::Point;
using platform::TouchPhase;

VzJoyStick::VzJoyStick() {
    m_JoyBtn = std::make_shared<VzComponent>();
    addChild(m_JoyBtn);
    m_JoyBtn->setLocation(9);
    // A knob that takes its picture's size later is centred again.
    m_JoyBtn->addEventListener(VzEvent::Resize, [this](platform::Event&) {
        // During a drag the knob follows the finger, so it is not centred then.
        if (m_JoyBtn && mState != 2) m_JoyBtn->autolocation();
    });
    subscribeTouch(true);
}

VzJoyStick::~VzJoyStick() = default;

void VzJoyStick::setPosition(float px, float py) {
    VzComponent::setPosition(px, py);
    // Home is read back after the move and cut to whole units: 100.7 becomes 100.
    m_oldX = int(x());
    m_oldY = int(y());
    m_homeSet = true;
}

void VzJoyStick::setJoyBtnImage(const std::string& name, const std::string& star) { m_JoyBtn->setBgImage(name, star, true); }

void VzJoyStick::addtexture() {
    VzComponent::addtexture();
    if (m_JoyBtn && !m_JoyBtn->disposed())
        m_JoyBtn->VzComponent::setPosition((width() - m_JoyBtn->width()) / 2, (height() - m_JoyBtn->height()) / 2);
}

platform::DisplayObject* VzJoyStick::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (mHitRect) {
        const float r = float(m_nRadius);
        // With radius 100, a touch at (130, 90) is tested as (30, -10).
        return mHitRect->contains(local.x - r, local.y - r) ? this : nullptr;
    }
    if (auto* hit = VzComponent::hitTest(local)) return hit;
    return platform::Rectangle{0, 0, width(), height()}.contains(local) ? this : nullptr;
}

void VzJoyStick::removeEventListener(const std::string& type, ListenerId id) {
    VzComponent::removeEventListener(type, id);
    // The removal may have taken the stick's own touch listener with it, so it subscribes again.
    if (!disposed()) subscribeTouch(true);
}

void VzJoyStick::removeEventListeners(const std::string& type) {
    VzComponent::removeEventListeners(type);
    if (!disposed()) subscribeTouch(true);
}

void VzJoyStick::goHome() {
    VzComponent::setPosition(float(m_oldX), float(m_oldY));
    m_JoyBtn->setShowBgType(0);
    m_JoyBtn->autolocation();
    m_Dir = -1;
    m_Step = 0;
}

void VzJoyStick::onTouch(platform::TouchEvent& e) {
    auto keep = sharedFromThis();
    m_nRadius = int(width() / 2);
    auto touch = e.getTouch(this);
    if (!touch) {
        mState = 0;
        m_JoyBtn->setShowBgType(0);
        return;
    }
    switch (touch->phase) {
    case TouchPhase::Hover:
        mState = 1;
        m_JoyBtn->setShowBgType(2);
        break;
    case TouchPhase::Began:
        if (mState == 2) break;
        if (!m_homeSet) {
            // Placed without setPosition (the layout's place): that is home.
            m_oldX = int(x());
            m_oldY = int(y());
            m_homeSet = true;
        }
        {
            // The press is taken in the parent's space, where the stick's position is counted: a
            // press at (300, 200) puts a 200 by 200 stick at (200, 100).
            const Point p = parent() ? touch->getLocation(parent()) : Point{touch->globalX, touch->globalY};
            VzComponent::setPosition(std::trunc(p.x - width() / 2), std::trunc(p.y - height() / 2));
        }
        mState = 2;
        m_nowJoyX = m_JoyBtn->x();
        m_nowJoyY = m_JoyBtn->y();
        break;
    case TouchPhase::Moved: {
        if (mState != 2) break;
        const Point d = touch->getMovement(parent());
        // The sum is kept apart from the knob's place and is not limited to the circle, so the
        // offset stays that of the finger even while the knob is held at the rim.
        m_nowJoyX += d.x;
        m_nowJoyY += d.y;
        const float kw = m_JoyBtn->width(), kh = m_JoyBtn->height();
        const double dx = m_nowJoyX + kw / 2 - width() / 2;
        const double dy = m_nowJoyY + kh / 2 - height() / 2;
        const auto r = JoyStickMath::solve(dx, dy, m_nRadius, m_Dir);
        if (r.onCircle) m_JoyBtn->VzComponent::setPosition(r.knobDx - kw / 2 + width() / 2, r.knobDy - kh / 2 + height() / 2);
        else m_JoyBtn->VzComponent::setPosition(m_nowJoyX, m_nowJoyY);
        m_Dir = r.direction;
        m_Step = r.step;
        break;
    }
    case TouchPhase::Ended:
        if (mState != 2) break;
        mState = 0;
        goHome();
        break;
    default:
        break;
    }
}

} // namespace client
