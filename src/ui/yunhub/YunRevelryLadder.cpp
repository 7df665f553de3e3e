/*
 * Builds the step cells of a score ladder, fills them from cached definitions and replies, and
 * works out how far the bar reaches. open has to run before onReply, because a reply only writes
 * to cells that open has made. clear drops the cells but leaves the wiring, so the next open makes
 * new cells without adding a second set of listeners. The bar reads its thresholds back from the
 * cells, which ties it to the definitions set there.
 */
#include "ui/yunhub/YunRevelryLadder.h"

#include <algorithm>

#include "component/VzButton.h"
#include "component/VzDialog.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "component/VzProgressBar.h"
#include "ui/DialogBits.h"
#include "ui/yunhub/YunHubCells.h"

namespace client {

namespace {

const yunhub::WidgetTable REVELRY_TBL{{{"item", 161}, {"cover", 162}, {"line", 163}, {"score", 164}}, "", ""};

} // namespace

void YunRevelryLadder::open(VzDialog& hub, std::function<void()> treasure, std::function<void()> exchange)
{
    // The listeners hold copies of the callbacks from this first pass, so those given to a later
    // open are ignored.
    if (!wired_) {
        wired_ = true;
        if (auto b = hub.getButton(TREASURE)) b->addActionListener([treasure](platform::Event&) { treasure(); });
        if (auto l = hub.getLabel(LINK1)) {
            l->setHtmlText(bits::text("active", 12));
            l->addEventListener(VzEvent::Triggered, [treasure](platform::Event&) { treasure(); });
        }
        if (auto l = hub.getLabel(LINK2)) {
            l->setHtmlText(bits::text("active", 13));
            l->addEventListener(VzEvent::Triggered, [exchange](platform::Event&) { exchange(); });
        }
        if (auto bar = hub.getProgressbar(BAR)) {
            bar->setShowtext(false);
            bar->setMaxValue(100);
            bar->setValue(0);
        }
        if (auto l = hub.getLabel(SCORE)) yunhub::outline(*l);
    }
    // With the cells still there, filled_ stays as it is and the definitions already set are kept.
    if (!cells_.empty()) return;
    auto panel = hub.getPanel(PANEL);
    for (int i = 0; i < 5; ++i) {
        auto c = std::make_shared<YunRevelryCell>(hub.getComponent(TEMPLATE));
        c->setComTbl(REVELRY_TBL, i == 4);
        c->setPosition(X[i], Y);
        c->setVisible(true);
        if (panel) panel->addChild(c);
        cells_.push_back(c);
    }
    filled_ = false;
}

void YunRevelryLadder::onReply(VzDialog& hub, const award::Fields& f, std::span<const std::string> defs,
                               std::function<void(int)> claim)
{
    const size_t b = award::getAwardBegin(f);
    if (!filled_ && !defs.empty()) {
        filled_ = true;
        for (size_t i = 0; i < cells_.size() && i < defs.size(); ++i)
            cells_[i]->setInfo(defs[i], int(i) + 1,
                               [claim](YunHubCell& h) { claim(static_cast<YunHubRowCell&>(h).getIndex()); });
    }
    if (auto l = hub.getLabel(SCORE)) l->setText(f.size() > 1 ? f[1] : std::string());
    // States start at field 2, after the score, and end before b: field 2 goes to the first cell,
    // field 3 to the second. Fields beyond the last cell are skipped.
    for (size_t j = 2; j < b && j - 2 < cells_.size(); ++j) cells_[j - 2]->setState(award::intOr(f[j], 1));
    auto bar = hub.getProgressbar(BAR);
    if (!bar) return;
    std::vector<int> thresholds;
    for (auto& c : cells_) thresholds.push_back(c->getScore());
    bar->setValue(progress(f.size() > 1 ? award::intOr(f[1]) : 0, thresholds, float(int(bar->x())), bar->width()));
}

void YunRevelryLadder::clear()
{
    for (auto& c : cells_) c->removeFromParent(true);
    cells_.clear();
    filled_ = false;
}

double YunRevelryLadder::progress(double score, const std::vector<int>& thresholds, float barX, float width)
{
    if (width <= 0 || thresholds.empty()) return 0;
    // i becomes the first step not yet reached, which needs thresholds in ascending order. A score
    // equal to a threshold counts as reached.
    size_t i = 0;
    while (i < thresholds.size() && thresholds[i] <= score) ++i;
    if (i == thresholds.size()) return 100;
    const size_t last = std::min<size_t>(thresholds.size(), 5) - 1;
    auto centre = [barX](size_t j) { return double(X[std::min<size_t>(j, 4)]) + CELL_WIDTH / 2 - barX; };
    const double start = i == 0 ? 0 : centre(i - 1);
    const double end = i >= last ? width : centre(i);
    const double low = i == 0 ? 0 : thresholds[i - 1], high = thresholds[i];
    // Only the first step can end here, with a threshold of 0 or less and a score below it; for
    // later steps high > score >= low.
    if (high <= low) return 0;
    // With thresholds 10, 20, 30, 40, 50, score 15, barX 38 and width 600, i is 1: start is 41.5,
    // end 171.5, the point halfway 106.5, and the bar gets 17.75.
    return std::clamp((start + (score - low) / (high - low) * (end - start)) / width * 100, 0.0, 100.0);
}

} // namespace client
