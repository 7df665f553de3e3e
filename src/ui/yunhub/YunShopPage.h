#pragma once
// A hub's mystery shop page: its goods cells in a two-column grid, their
// states and the refresh countdown. The goods records outlive the hub in the
// hub's class-level store; the page builds its cells from there when a reply
// brings no definitions. Nothing is sent when the countdown ends.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/StageListenerKey.h"
#include "ui/yunhub/AwardDefs.h"
#include "ui/yunhub/YunHubCells.h"

namespace client {

class YunHubDialog;

class YunShopPage {
public:
    static constexpr float CELL_WIDTH = 320, CELL_HEIGHT = 182;
    struct Ids {
        int sheet, tmpl, time, after, des;
    };
    struct Store {
        std::vector<ShopGoods> goods;
        std::string description;
        void clear() {
            goods.clear();
            description.clear();
        }
    };
    using Buy = std::function<void(YunMysteryShopCell&)>;

    YunShopPage(YunHubDialog& hub, Ids ids, yunhub::WidgetTable tbl, ShopFieldPart part = ShopFieldPart::AfterFirstDash)
        : hub_(hub), ids_(ids), tbl_(std::move(tbl)), part_(part) {}
    ~YunShopPage();
    YunShopPage(const YunShopPage&) = delete;
    YunShopPage& operator=(const YunShopPage&) = delete;

    // The page's controls, once per hub: no drag past the ends, the
    // countdown growing with its text, the labels outlined.
    void setUp();
    // A shop reply (head field 2 the seconds to the refresh, then "key=state"
    // fields, then the definitions). The countdown's label is written at
    // once or on the next frame.
    void onReply(const award::Fields& f, Store& store, const Buy& buy, bool writeAtOnce);
    void clear();
    bool countdownRunning() const;
    const std::vector<std::shared_ptr<YunMysteryShopCell>>& cells() const { return cells_; }

private:
    void build(const Store& store, const Buy& buy);
    void tick();
    void stop();
    StageListenerKey key() const { return StageListenerKey(this, 0); }

    YunHubDialog& hub_;
    Ids ids_;
    yunhub::WidgetTable tbl_;
    ShopFieldPart part_;
    std::vector<std::shared_ptr<YunMysteryShopCell>> cells_;
    double left_ = 0, begin_ = 0;
};

} // namespace client
