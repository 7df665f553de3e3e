#pragma once
// A pop-up that any other tap in its window puts away: a help box, a
// description. Its own button toggles it, so taps on that button are left to
// the button.
#include <functional>
#include <memory>

#include "component/VzComponent.h"
#include "platform/display/TouchEvent.h"

namespace client {

// Calls hide for every touch that ends inside owner (on a button, a slot, a
// row or the box itself) unless it ends on what opener gives.
inline void hideOnTapsElsewhere(VzComponent& owner, std::function<std::shared_ptr<VzComponent>()> opener,
                                std::function<void()> hide)
{
    VzComponent* self = &owner;
    owner.addEventListener(platform::EventType::Touch, [self, opener = std::move(opener), hide = std::move(hide)](
                                                           platform::Event& e) {
        auto* te = dynamic_cast<platform::TouchEvent*>(&e);
        if (!te || !te->getTouch(self, platform::TouchPhase::Ended)) return;
        const auto button = opener ? opener() : nullptr;
        if (button && te->interactsWith(button.get())) return;
        hide();
    });
}

} // namespace client
