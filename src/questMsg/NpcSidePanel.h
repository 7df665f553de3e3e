#pragma once
#include <string>
#include <utility>

#include "component/VzDialog.h"

namespace client {

// A panel bound to an NPC: it slides in from the left edge, remembers the map
// cell it was opened at (its anchor NPC's cell, else the player's), slides out
// in 250 ms once the player stands 6 cells or more from that cell on either
// axis, and is destroyed when the slide ends, so the next use builds it anew.
class NpcSidePanel : public VzDialog {
public:
    static constexpr int kSlideOutMs = 250;
    static constexpr int kLeaveCells = 6;

    // Shows (sliding in) or hides (sliding out). Showing again during the
    // slide-out takes the panel back in, so what it now shows is not lost.
    void setVisible(bool v) override;
    // The distance check, run after each accepted walk request.
    void CheckNpcDialog();
    // The anchor cell remembered at the last show.
    std::pair<int, int> anchorCell() const { return anchor_; }
    bool shownOrLoading() const { return visible() || isloading(); }

    // The side panels that follow the distance rule, in the order a walk
    // checks them; each one that exists and is such a panel is checked.
    static void checkAll();

protected:
    // The NPC id whose cell anchors the panel.
    virtual int anchorNpc() const = 0;

private:
    void rememberAnchor();
    std::pair<int, int> anchor_{0, 0};
};

} // namespace client
