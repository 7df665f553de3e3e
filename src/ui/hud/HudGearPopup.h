#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "StructDefines/stItem.h"

namespace client {

class control;
class VzComponent;
namespace platform {
class DisplayObjectContainer;
}

// The HUD's better-equipment popup (panel 101 of the layout "control"): the
// suggested piece in an item slot (104), its name in its colour (179), the
// comparison lines against the worn piece (178) and the accept button (106).
// The better-gear manager drives it: a popup left alone is accepted at the
// first check after 10 seconds, the check running every 61st frame.
class HudGearPopup {
public:
    static constexpr int64_t AUTO_ACCEPT_MS = 10000;
    static constexpr int FRAMES = 60;

    explicit HudGearPopup(control& hud);
    ~HudGearPopup();
    HudGearPopup(const HudGearPopup&) = delete;
    HudGearPopup& operator=(const HudGearPopup&) = delete;

    // Shows the piece; the handle equips it (called with `index` on accept).
    void hasStrongerEqUI(const stItem& st, std::function<void(int)> handle, int index);
    // The button, the auto-accept or the manager: hides the popup, stops the
    // auto-accept, calls the handle once, then the manager shows the next.
    void oneqStrongerEq();
    void removeAutoOn();
    // Hides panel 101 (the manager, when the slot got an equal or better piece).
    void hide();
    bool shown() const;
    bool autoOn() const;
    int index() const { return index_; }
    const std::string& shownName() const { return name_; }
    // One frame of the auto-accept.
    void frame();

    // The manager's calls: they act on the HUD's popup; with no HUD built
    // they do nothing.
    static void show(const stItem& st, std::function<void(int)> handle, int index);
    static void accept();
    static void hideAndStop();

private:
    // While shown the popup stands in the top layer, where no dialog (the
    // bag with the warehouse docked beside it covers nearly the whole
    // stage) hides the piece that is about to be worn; hidden, it is back
    // in its HUD panel.
    void lift(const std::shared_ptr<VzComponent>& popup);
    void settle();

    control& hud_;
    std::weak_ptr<VzComponent> lifted_;
    std::weak_ptr<platform::DisplayObjectContainer> home_;
    float homeX_ = 0, homeY_ = 0;
    std::function<void(int)> handle_;
    int index_ = -1;
    int frames_ = FRAMES;
    int64_t start_ = 0;
    std::string name_;
};

} // namespace client
