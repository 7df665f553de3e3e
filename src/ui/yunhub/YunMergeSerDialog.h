/*
 * Builds on YunHubDialog, whose overridden hooks hand over a kind or a message's sub number;
 * private handlers take the payload fields, one for each group of awards. Award cells and shop
 * rows are panels that own their itembox, and the siege page is left to a YunSiegePanel, which
 * gets its cells from a lambda here. Definitions and shop rows are static, so they are shared by
 * whichever hub object is held in instance.
 */
#pragma once
// The hub the server opens after a merge of servers: castle-siege awards, a
// mystery shop with its refresh countdown, four limited purchases, a daily
// charge gift and four monster maps.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/yunhub/YunHubCells.h"
#include "ui/yunhub/YunHubDialog.h"
#include "ui/yunhub/YunSiegePanel.h"

namespace client {

// Enough for the shared_ptr members; code that calls into a slot needs the itembox header as well.
class itembox;

// One siege award: an item slot and its name and count.
class YunMergeSerZqhAward : public VzPanel {
public:
    explicit YunMergeSerZqhAward(const std::shared_ptr<VzComponent>& tmpl);
    void setInfo(int id, int count, int binding = 0);
    const std::shared_ptr<itembox>& slot() const { return slot_; }
    void dispose() override;

private:
    std::shared_ptr<itembox> slot_;
};

// One row of the mystery shop.
class YunMergeSerShopCell : public VzPanel {
public:
    // The callback receives the cell itself, so the receiver can read the goods from row().
    YunMergeSerShopCell(const std::shared_ptr<VzComponent>& tmpl, std::function<void(YunMergeSerShopCell&)> onBuy);
    void setInfo(const ShopGoods& row);
    void setState(int state);
    const ShopGoods& row() const { return row_; }
    const std::shared_ptr<itembox>& slot() const { return slot_; }
    void dispose() override;

private:
    // Held by value, so row() stays valid whatever happens to the list the goods came from.
    ShopGoods row_;
    std::shared_ptr<itembox> slot_;
    std::function<void(YunMergeSerShopCell&)> onBuy_;
};

class YunMergeSerDialog : public YunHubDialog {
public:
    static constexpr int ITEM_WIDTH = 82, ZQH_GAP = 82, ZQH_ROW = 26, ZQH_TEMPLATE = 27;
    static constexpr int SHOP_CELL_WIDTH = 320, SHOP_CELL_HEIGHT = 176;
    static constexpr int GIFT_ITEM_GAP = 22;
    // The limited purchases say got with 2 and the charge gift says it with 1, so the two sets of
    // states must not be mixed.
    static constexpr int LIMIT_CAN = 0, LIMIT_GOT = 2;
    static constexpr int GIFT_CAN = 0, GIFT_GOT = 1, GIFT_CONT = 2;
    static const std::map<int, int> ID_BTN; // purchase number to button
    static const std::map<int, int> BTN_ID;

    // Owns the hub: the object lives at least until this pointer is reset or replaced.
    static inline std::shared_ptr<YunMergeSerDialog> instance;
    static YunMergeSerDialog& getme();
    // The HUD's call (the maker is in the client's dialog table).
    static void registerCalls();

    // The class-level stores (they outlive the hub).
    static inline award::DefinitionCache s_zqhData;
    // empty() looks at the rows alone, so a shop with a description but no goods still counts as
    // empty.
    struct Shop {
        std::vector<ShopGoods> rows;
        std::string description;
        bool empty() const { return rows.empty(); }
    };
    static inline Shop s_shopData;
    static inline std::vector<award::AwardItem> m_chargeGiftData;
    static void resetStores();

    YunMergeSerDialog();

    // ---- state, for tests
    const std::vector<std::shared_ptr<VzComponent>>& zqhAwards() const { return siege_.awards(); }
    const std::vector<std::shared_ptr<YunMergeSerShopCell>>& shopCells() const { return m_shopCells; }
    const std::vector<std::shared_ptr<itembox>>& chargeGiftItems() const { return m_chargeGiftItems; }
    int chargeGiftState() const { return m_chargeGiftState; }
    bool shopCountdownRunning() const;

protected:
    void initCurCell(int kind) override;
    void removeUnusedActByKey(int kind) override;
    void clearAllKinds() override;
    bool kindTakes(int kind, int sub) const override;
    void onKindMsg(int sub, const award::Fields& f) override;
    // Subs 3, 4, 5 and 6 are accepted; 2 and 7 are not.
    bool isKindSub(int sub) const override { return sub >= 3 && sub <= 6; }

private:
    void send(const std::string& fn, const std::string& subText, bool thenRedDots);
    void wireOnce(int kind, const std::function<void()>& wire);
    // Siege.
    void onZqh(const award::Fields& f);
    // Shop.
    void onShop(const award::Fields& f);
    void buildShop();
    void clearShop();
    void shopTick();
    void stopShopCountdown();
    // Limited purchases.
    void onLimit(const award::Fields& f);
    // Charge gift.
    void onCharge(const award::Fields& f);
    void buildCharge();
    void clearCharge();
    void styleCharge();
    void onChargeTap();

    // The lambda keeps this and looks up template 27 when a cell is asked for, not while the hub
    // is being constructed.
    YunSiegePanel siege_{{ZQH_ROW, 30, 31, 29, "mergeSer_btn", "mergeSer_btnGray", yunhub::COLOR_ENABLE, 0, float(ITEM_WIDTH),
                          float(ZQH_GAP)},
                         [this](const award::AwardItem& a) {
                             auto cell = std::make_shared<YunMergeSerZqhAward>(getComponent(ZQH_TEMPLATE));
                             cell->setInfo(a.id, a.count, a.binding);
                             return std::shared_ptr<VzComponent>(cell);
                         }};
    std::vector<std::shared_ptr<YunMergeSerShopCell>> m_shopCells;
    std::vector<std::shared_ptr<itembox>> m_chargeGiftItems;
    double m_shopResidueTime = 0, m_shopBeginTime = 0;
    bool m_bTLHaveInited = false;
    // Starts as GIFT_CONT, so before a payload sets it the gift counts as neither claimable nor
    // taken.
    int m_chargeGiftState = GIFT_CONT;
    std::map<int, bool> wired_;
};

} // namespace client
