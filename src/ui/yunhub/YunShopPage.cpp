/*
 * Fills a shop page from a server reply and counts its refresh time down. onReply parses new
 * definitions into the caller's store, builds the cells from that store, sets their states by
 * position and restarts the countdown as a stage frame listener. left_ holds the seconds the reply
 * gave and begin_ the clock reading taken then; tick works out the remainder from both. stop ends
 * the countdown, also on clear and destruction.
 */
#include "ui/yunhub/YunShopPage.h"

#include <cmath>

#include "component/VzLabel.h"
#include "component/VzTouchSheet.h"
#include "engine/StageEngine.h"
#include "platform/Log.h"
#include "ui/yunhub/YunHubDialog.h"

namespace client {

namespace {

int64_t nowMs()
{
    auto* e = StageEngine::current();
    return e ? e->clock().nowMs() : 0;
}

} // namespace

// The frame listener captures this, so it must be gone before the page is.
YunShopPage::~YunShopPage() { stop(); }

void YunShopPage::setUp()
{
    if (auto s = hub_.getTouchSheet(ids_.sheet)) s->setCross(false);
    if (auto l = hub_.getLabel(ids_.time)) {
        l->setHVAlign("left");
        l->setAutoSize(platform::TextAutoSize::Horizontal);
    }
    // The description wraps inside its box instead of running past the
    // page's edge and over the cards.
    if (auto l = hub_.getLabel(ids_.des)) {
        l->setWordWrap(true);
        l->setHVAlign("topleft");
    }
    for (int id : {ids_.time, ids_.after, ids_.des})
        if (auto l = hub_.getLabel(id)) yunhub::outline(*l);
}

void YunShopPage::onReply(const award::Fields& f, Store& store, const Buy& buy, bool writeAtOnce)
{
    const size_t b = award::getAwardBegin(f);
    if (b < f.size()) {
        const award::Fields defs(f.begin() + std::ptrdiff_t(b), f.end());
        // Parsed into a local first, so a failed read cannot leave the store half overwritten.
        Store read;
        // n goods, n prices and the description; any other shape keeps the
        // last shop rather than show goods without prices.
        if (readShopGoods(defs, read.goods, read.description, part_)) {
            store = std::move(read);
            build(store, buy);
        } else {
            platform::logWarn(hub_.spec().className, "shop definitions not of goods, prices and a description: kept the last");
        }
    }
    if (cells_.empty()) build(store, buy);
    // States run parallel to the goods: field 3 belongs to cell 0, field 4 to cell 1. They are set
    // after build, which makes new cells; a state that does not parse becomes -1.
    for (size_t j = 3; j < b && j - 3 < cells_.size(); ++j)
        cells_[j - 3]->setState(award::KeyedState::parse(f[j]).state.value_or(-1));
    stop();
    const auto left = f.size() > 2 ? award::real(f[2]) : std::nullopt;
    if (!left) return;
    left_ = *left;
    begin_ = double(nowMs());
    if (writeAtOnce) {
        tick();
        // When tick finds no time left it calls stop, which zeroes left_; returning here keeps an
        // ended countdown from being registered again.
        if (left_ <= 0) return;
    }
    if (auto* e = StageEngine::current()) e->addStageEnterFrameListener(key(), [this] { tick(); });
}

void YunShopPage::build(const Store& store, const Buy& buy)
{
    for (auto& c : cells_) c->removeFromParent(true);
    cells_.clear();
    auto sheet = hub_.getTouchSheet(ids_.sheet);
    auto tmpl = hub_.getComponent(ids_.tmpl);
    if (sheet) sheet->Clear(true);
    for (size_t i = 0; i < store.goods.size(); ++i) {
        auto c = std::make_shared<YunMysteryShopCell>(tmpl);
        c->setComTbl(tbl_);
        // buy is captured by value, because the cell keeps this handler after the call has
        // returned.
        c->setInfo(store.goods[i], [buy](YunHubCell& h) {
            if (buy) buy(static_cast<YunMysteryShopCell&>(h));
        });
        // Two columns: index 3 lands in column 1 of row 1, at (320, 182).
        c->setPosition(float(i % 2) * CELL_WIDTH, float(i / 2) * CELL_HEIGHT);
        c->setVisible(true);
        if (sheet) sheet->addChild(c);
        cells_.push_back(c);
    }
    if (auto l = hub_.getLabel(ids_.des); l && !store.goods.empty()) l->setHtmlText(store.description);
}

void YunShopPage::tick()
{
    // Only whole elapsed seconds are subtracted: with 90 given and 2500 ms gone, floor(2.5) is 2
    // and 88 remain.
    const double left = left_ - std::floor((double(nowMs()) - begin_) / 1000);
    if (left > 0) {
        auto l = hub_.getLabel(ids_.time);
        if (l) l->setText(hub_.formatTime(int64_t(left)));
        if (auto after = hub_.getLabel(ids_.after); after && l) after->setPosition(l->x() + l->width() + 6, after->y());
        return;
    }
    // Nothing is sent at 0: the shop refreshes when the player asks. The
    // label keeps its last text.
    stop();
}

void YunShopPage::stop()
{
    left_ = begin_ = 0;
    if (auto* e = StageEngine::current()) e->removeStageEnterFrameListener(key());
}

bool YunShopPage::countdownRunning() const
{
    auto* e = StageEngine::current();
    return e && e->hasStageEnterFrameListener(key());
}

void YunShopPage::clear()
{
    for (auto& c : cells_) c->removeFromParent(true);
    cells_.clear();
    stop();
}

} // namespace client
