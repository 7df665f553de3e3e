/*
 * Gives a panel typed access to its children, timed fades and an optional whole-area touch target.
 * A fade is a stage listener that moves alpha by a tenth per tick and removes itself at the end,
 * so its state lives in alpha and a direction flag. The listeners capture a bare this, which is
 * why disposal and destruction both take them off.
 */
#include "component/VzPanel.h"

#include <cmath>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzCheckBox.h"
#include "component/VzLabel.h"
#include "engine/StageEngine.h"

namespace client {

namespace {
// The slot tells this panel's two listeners apart, so each can be found and removed on its own.
constexpr int kFadeSlot = 1;
constexpr int kPulseSlot = 2;
// Steps of a tenth, kept on tenths so ten steps make exactly one.
float step(float a, float d) { return std::round((a + d) * 10.0f) / 10.0f; }
} // namespace

VzPanel::~VzPanel() {
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
}

std::shared_ptr<VzButton> VzPanel::getButton(int id) { return getTyped<VzButton>(id); }
std::shared_ptr<VzCheckBox> VzPanel::getCheckbox(int id) { return getTyped<VzCheckBox>(id); }
std::shared_ptr<VzLabel> VzPanel::getLabel(int id) { return getTyped<VzLabel>(id); }
std::shared_ptr<VzPanel> VzPanel::getPanel(int id) { return getTyped<VzPanel>(id); }
std::shared_ptr<VzAnimation> VzPanel::getAnimation(int id) { return getTyped<VzAnimation>(id); }

// True fades in, false fades out. The flag is read on each tick, so a call in mid-fade turns it
// round from the current alpha. From 0, ten ticks reach 1 and the eleventh ends the fade.
void VzPanel::fadeoutvisible(bool show) {
    isfade = show;
    StageEngine::getme().addStageEnterFrameListener(
        StageListenerKey(this, kFadeSlot),
        [this](const StageTimerData&) {
            if (isfade) {
                if (alpha() < 1) {
                    setAlpha(step(alpha(), 0.1f));
                    return;
                }
                StageEngine::getme().removeStageEnterFrameListener(StageListenerKey(this, kFadeSlot));
                setVisible(true);
            } else {
                if (alpha() > 0) {
                    setAlpha(step(alpha(), -0.1f));
                    return;
                }
                StageEngine::getme().removeStageEnterFrameListener(StageListenerKey(this, kFadeSlot));
                setVisible(false);
            }
        },
        100);
}

// time is the interval between ticks, not the total. Ten ticks go up, one turns round, ten go down
// and one hides the panel: 22 ticks, or about 1100 ms for a time of 50.
void VzPanel::fadeInToOut(int time) {
    ischange = true;
    setAlpha(0);
    if (!visible()) setVisible(true);
    StageEngine::getme().addStageEnterFrameListener(
        StageListenerKey(this, kPulseSlot),
        [this](const StageTimerData&) {
            if (ischange) {
                if (alpha() < 1) setAlpha(step(alpha(), 0.1f));
                else ischange = false;
                return;
            }
            if (alpha() > 0) {
                setAlpha(step(alpha(), -0.1f));
                return;
            }
            StageEngine::getme().removeStageEnterFrameListener(StageListenerKey(this, kPulseSlot));
            setAlpha(0);
            setVisible(false);
        },
        time);
}

bool VzPanel::fading() const {
    StageEngine* e = StageEngine::current();
    return e && (e->hasStageEnterFrameListener(StageListenerKey(this, kFadeSlot)) ||
                 e->hasStageEnterFrameListener(StageListenerKey(this, kPulseSlot)));
}

// Leaves alpha and visibility as the last tick set them.
void VzPanel::stopFades() {
    if (StageEngine* e = StageEngine::current()) {
        e->removeStageEnterFrameListener(StageListenerKey(this, kFadeSlot));
        e->removeStageEnterFrameListener(StageListenerKey(this, kPulseSlot));
    }
}

platform::DisplayObject* VzPanel::hitTest(platform::Point local) {
    // The normal test goes first, so whatever it finds wins; the panel offers its whole rectangle
    // only where that finds nothing.
    if (auto* hit = VzComponent::hitTest(local)) return hit;
    if (!touchesWholeArea_ || !visible() || !touchable()) return nullptr;
    return platform::Rectangle{0, 0, width(), height()}.contains(local) ? this : nullptr;
}

void VzPanel::dispose() {
    // Stopped first, so no later tick changes a disposed panel.
    stopFades();
    VzComponent::dispose();
}

// Works on the caller's own pointer: repeating the same state changes nothing, and switching off
// disposes the frame and nulls the pointer. The frame takes no touches, so taps still reach the
// row beneath.
void VzPanel::setSelectRect(std::shared_ptr<VzPanel>& rect, bool on, const std::string& atlas) {
    if (on && !rect) {
        rect = std::make_shared<VzPanel>();
        rect->setTouchable(false);
        rect->setAtlas(atlas);
        rect->setBgImage("selectrect", "1,2,3,4,5,6,7,8,9");
    } else if (!on && rect) {
        rect->dispose();
        rect = nullptr;
    }
}

} // namespace client
