#pragma once
// The revelry score ladder of the festival and hundred-server hubs.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/yunhub/AwardDefs.h"

namespace client {

class VzDialog;
class YunRevelryCell;

// Five reward steps on a progress bar that fills with the player's score,
// and the links to the treasure dialogs. Both hubs' layouts give the page
// the same ids; each hub sends its own calls.
class YunRevelryLadder {
public:
    static constexpr int LINK1 = 154, LINK2 = 155, TREASURE = 156, SCORE = 157, BAR = 158, PANEL = 159, TEMPLATE = 160;
    static constexpr float X[5] = {38, 168, 292, 422, 552};
    static constexpr float Y = -94, CELL_WIDTH = 83;

    // The first opening in a hub wires the treasure button, the two links,
    // the bar and the score label; an opening after a clear makes the five
    // step cells again.
    void open(VzDialog& hub, std::function<void()> treasure, std::function<void()> exchange);
    // True once the first opening wired the links.
    bool wired() const { return wired_; }
    // A reply whose definitions the hub has cached: the steps take them at
    // the first reply that finds some (later ones wait for another opening),
    // then the score, the steps' states and the bar. claim gets the step (1 to 5).
    void onReply(VzDialog& hub, const award::Fields& f, std::span<const std::string> defs, std::function<void(int)> claim);
    // The kind left the list or the hub closes: the cells go, the ladder is unbuilt.
    void clear();

    // The bar's value (0 to 100) for a score: it reaches the centre of a
    // step's slot at that step's threshold and runs linearly between two
    // steps; the last stretch runs to the bar's end.
    static double progress(double score, const std::vector<int>& thresholds, float barX, float width);

    const std::vector<std::shared_ptr<YunRevelryCell>>& cells() const { return cells_; }

private:
    std::vector<std::shared_ptr<YunRevelryCell>> cells_;
    bool wired_ = false, filled_ = false;
};

} // namespace client
