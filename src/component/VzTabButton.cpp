/*
 * Runs the touch states of a tab button, whose down state outlasts the press. A press sets it down
 * and the release sends "triggered", after which setSelected fixes the state to match the selected
 * page.
 */
#include "component/VzTabButton.h"

#include "platform/display/TouchEvent.h"

namespace client {

using platform::TouchPhase;

VzTabButton::VzTabButton(std::optional<VzButtonParam> param, const std::string& text, const std::string& atlas)
    : VzButton(std::move(param), text, atlas) {}

VzTabButton::~VzTabButton() = default;

void VzTabButton::setSelected(bool selected) {
    // Kept apart from the button state, because an unselected button is down too while it is
    // pressed.
    m_pageSelected = selected;
    setState(selected ? ButtonState_DOWN : ButtonState_UP);
}

void VzTabButton::onTouch(platform::TouchEvent& e) {
    if (!mEnabled) return;
    auto keep = sharedFromThis();
    auto touch = e.getTouch(this);
    if (!touch) {
        if (mState != ButtonState_DOWN) setState(ButtonState_UP);
        return;
    }
    switch (touch->phase) {
    case TouchPhase::Hover:
        if (mState != ButtonState_DOWN) setState(ButtonState_OVER);
        break;
    case TouchPhase::Began:
        m_cancelled = false;
        _SavedPreviousX = int(touch->globalX);
        _SavedPreviousY = int(touch->globalY);
        if (mState != ButtonState_DOWN) setState(ButtonState_DOWN);
        break;
    case TouchPhase::Moved:
        if (mState == ButtonState_DOWN && !m_cancelled && moveCancelsPress(*touch, true)) {
            // Holds until the next press, so coming back to the button does not revive the tap.
            m_cancelled = true;
            // The button of the selected page stays down: its page is still selected.
            if (!m_pageSelected) setState(ButtonState_UP);
        }
        break;
    case TouchPhase::Ended:
        // A selected button is already down, so tapping it reports "triggered" again.
        if (mState == ButtonState_DOWN && !m_cancelled) dispatchEventWith(VzEvent::Triggered, true, *touch);
        m_cancelled = false;
        break;
    default:
        break;
    }
}

} // namespace client
