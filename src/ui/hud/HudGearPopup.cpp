/*
 * Offers a stronger piece of equipment in a HUD popup and accepts it on a button press, on an
 * outside call or once the waiting time runs out. Showing the popup moves it from the HUD to the
 * top UI root, and hiding it puts it back. The acceptance paths meet in oneqStrongerEq, which runs
 * the stored handler once. The static calls at the end reach the popup through the live HUD and do
 * nothing without one.
 */
#include "ui/hud/HudGearPopup.h"

#include <cstdio>

#include "component/VzButton.h"
#include "component/VzDialog.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "component/VzUIManager.h"
#include "engine/StageEngine.h"
#include "ui/StrongEqManager.h"
#include "ui/control.h"
#include "ui/hud/HudText.h"
#include "ui/item/itembox.h"

namespace client {

namespace {

constexpr int kPopup = 101, kSlot = 104, kLines = 178, kName = 179, kAccept = 106;
int64_t nowMs() { return StageEngine::current() ? StageEngine::current()->clock().nowMs() : 0; }

} // namespace

HudGearPopup::HudGearPopup(control& hud) : hud_(hud)
{
    if (auto b = std::dynamic_pointer_cast<VzButton>(hud_.getComponent(kAccept)))
        b->addActionListener([this](platform::Event&) { oneqStrongerEq(); });
}

HudGearPopup::~HudGearPopup()
{
    // A lifted popup is a child of the top root, not of the HUD, so it has to be taken down here.
    if (auto p = lifted_.lock()) p->removeFromParent();
}

void HudGearPopup::lift(const std::shared_ptr<VzComponent>& popup)
{
    const auto& top = VzUIManager::TopUIRoot();
    auto* parent = popup->parent();
    // A popup already on the top root returns here, which keeps the home and position saved by the
    // first lift.
    if (!top || !parent || parent == top.get()) return;
    home_ = std::static_pointer_cast<platform::DisplayObjectContainer>(parent->sharedFromThis());
    homeX_ = popup->x();
    homeY_ = popup->y();
    // Must be measured before addChild, while the old parent chain still defines where the popup
    // appears on screen.
    const auto at = top->globalToLocal(popup->localToGlobal({0, 0}));
    top->addChild(popup);
    popup->DisplayObject::setPosition(at.x, at.y);
    lifted_ = popup;
}

void HudGearPopup::settle()
{
    auto popup = lifted_.lock();
    lifted_.reset();
    if (!popup) return;
    if (auto home = home_.lock()) {
        home->addChild(popup);
        popup->DisplayObject::setPosition(homeX_, homeY_);
    } else {
        // The former parent no longer exists, so the popup is only taken off the top root.
        popup->removeFromParent();
    }
}

bool HudGearPopup::shown() const
{
    auto p = hud_.getComponent(kPopup);
    return p && p->visible();
}

void HudGearPopup::hasStrongerEqUI(const stItem& st, std::function<void(int)> handle, int index)
{
    // A new offer replaces the pending one, whose handler is then never run.
    handle_ = std::move(handle);
    index_ = index;
    auto popup = hud_.getComponent(kPopup);
    if (!popup) return;
    popup->setVisible(true);
    if (auto* parent = popup->parent()) parent->setChildIndex(popup.get(), int(parent->numChildren()) - 1);
    lift(popup);
    if (auto holder = hud_.getComponent(kSlot)) {
        holder->removeChildren(0, -1, true);
        auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_NOTIP);
        box->init();
        box->isShowTip = false;
        box->setBaseItiemMsg(int(st.dwBaseID));
        holder->addChild(box);
    }
    name_ = st.ItemBase ? st.ItemBase->showname() : std::string();
    if (auto l = std::dynamic_pointer_cast<VzLabel>(hud_.getComponent(kName))) {
        // The name goes into HTML text, hence the escaping; an item without base data gets an
        // empty white name.
        const std::string colour = hud::colourHex(st.ItemBase ? st.ItemBase->namecolor : 0xFFFFFFu);
        l->setHtmlText("<font color=\"#" + colour + "\">" + hud::escapeHtml(name_) + "</font>");
    }
    start_ = nowMs();
    if (auto lines = hud_.getComponent(kLines)) {
        lines->removeChildren(0, -1, true);
        if (auto contrast = StrongEqManager::EquipContrast(st, index)) {
            contrast->setPosition(0, 0);
            lines->addChild(contrast);
        }
    }
    // An offer made while the timer runs only restarts the wait through start_. The callback asks
    // the HUD for the popup on each run instead of capturing this.
    if (!autoOn())
        hud_.every(control::kGearPopupTimer, 0, [](control& c) {
            if (HudGearPopup* p = c.gearPopup()) p->frame();
        });
}

bool HudGearPopup::autoOn() const { return hud_.timerRunning(control::kGearPopupTimer); }

void HudGearPopup::frame()
{
    // Checks the clock on one call in FRAMES + 1: the counter runs down to 0, and the next call
    // passes and refills it.
    if (frames_-- > 0) return;
    frames_ = FRAMES;
    if (nowMs() - start_ >= AUTO_ACCEPT_MS) oneqStrongerEq();
}

void HudGearPopup::removeAutoOn() { hud_.stopTimer(control::kGearPopupTimer); }

void HudGearPopup::hide()
{
    if (auto p = hud_.getComponent(kPopup)) p->setVisible(false);
    settle();
}

void HudGearPopup::oneqStrongerEq()
{
    hide();
    frames_ = FRAMES;
    start_ = 0;
    removeAutoOn();
    // The handler is moved out and the fields cleared before it runs, so a handler that shows
    // another offer keeps the new handler and index. The timer is already stopped by then, so that
    // offer can start its own.
    auto handle = std::move(handle_);
    const int index = index_;
    handle_ = nullptr;
    index_ = -1;
    if (handle) handle(index);
    StrongEqManager::serverDelHandle();
}

// ---------------------------------------------------------------- the manager's calls

namespace {

HudGearPopup* hudPopup() { return control::instance && !control::instance->disposed() ? control::instance->gearPopup() : nullptr; }

} // namespace

void HudGearPopup::show(const stItem& st, std::function<void(int)> handle, int index)
{
    if (HudGearPopup* p = hudPopup()) p->hasStrongerEqUI(st, std::move(handle), index);
}

void HudGearPopup::accept()
{
    if (HudGearPopup* p = hudPopup()) p->oneqStrongerEq();
}

void HudGearPopup::hideAndStop()
{
    // Takes the offer down without running its handler.
    if (HudGearPopup* p = hudPopup()) {
        p->hide();
        p->removeAutoOn();
    }
}

} // namespace client
