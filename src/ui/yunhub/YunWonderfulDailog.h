#pragma once
// The wonderful events' hub: reward, rank and gift-bag claims, the rush
// purchase, the exchange, the mystery shop with its refresh countdown, the
// turntable, and the gold party's and the treasure's ways out.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/yunhub/Turntable.h"
#include "ui/yunhub/YunHubDialog.h"
#include "ui/yunhub/YunShopPage.h"

namespace client {

class itembox;

class YunWonderfulDailog : public YunHubDialog {
public:
    // A kind: its server function, its opening sub-command text and its
    // action text ("%k" the kind id, "%r" the row, rank or key; "" sends
    // nothing), and the reply sub-commands that belong to it.
    struct Kind {
        std::string fn, open, action;
        std::vector<int> replies;
    };
    static const std::map<int, Kind>& kinds();

    static inline std::shared_ptr<YunWonderfulDailog> instance;
    static YunWonderfulDailog& getme();
    // The HUD's call (the maker is in the client's dialog table).
    static void registerCalls();

    // The class-level stores (they outlive the hub).
    static inline award::DefinitionCache s_actDatas;
    static inline YunShopPage::Store s_shopData;
    static void resetStores() {
        s_actDatas.clear();
        s_shopData.clear();
    }

    YunWonderfulDailog();

    // ---- layout ids of the pages
    static constexpr int GIFT_SHEET = 76, GIFT_TEMPLATE = 77, RANK_SHEET = 104, RANK_TEMPLATE = 105;
    static constexpr float GIFT_PITCH = 144, RANK_PITCH = 112, ROW_PITCH = 112;
    static constexpr int BAG_AWARDS = 66, BAG_BTN = 67, BAG_GOT = 68, BAG_CANT = 69;
    static constexpr float BAG_PITCH = 101;
    static constexpr int RUSH_SHEET = 85, RUSH_TEMPLATE = 86, EXCHANGE_SHEET = 75, EXCHANGE_TEMPLATE = 70;
    static constexpr int SHOP_SHEET = 108, SHOP_TEMPLATE = 112, SHOP_REFRESH = 116, SHOP_TIME = 117, SHOP_AFTER = 107,
                         SHOP_DES = 119;
    static constexpr int GOLD_BTN = 150, TREASURE_BTN = 151;
    static constexpr int WHEEL_POINTER = 131, WHEEL_BET_BTN = 132, WHEEL_COUNT = 130, WHEEL_TEXT = 129,
                         WHEEL_TOPUP_GROUP = 125, WHEEL_TOPUP_BTN = 126, WHEEL_TOPUP_TEXT = 127, WHEEL_BET_GROUP = 128,
                         WHEEL_STILL = 143, WHEEL_RULES_BTN = 144, WHEEL_RULES = 145, WHEEL_RULES_LABEL = 146,
                         WHEEL_RECORDS = 147, WHEEL_RECORD_TEMPLATE = 148, WHEEL_RECORD_LABEL = 134;
    static constexpr int SECTOR_PANELS[8] = {118, 135, 136, 137, 138, 139, 140, 141};
    static constexpr int TURNTABLE_SCORES = 8;
    static constexpr float TURNTABLE_PIVOT_X = 17, TURNTABLE_PIVOT_Y = 68, RECORD_HEIGHT = 30;
    static constexpr int BET_COOLDOWN_MS = 5000;

    // ---- state, for tests
    const std::vector<std::shared_ptr<YunActGiftCell>>& giftRows() const { return gifts_.rows; }
    const std::vector<std::shared_ptr<YunActRankCell>>& rankRows() const { return ranks_.rows; }
    const std::vector<std::shared_ptr<YunHubCell>>& tradeRows() const { return tradeRows_; }
    const std::vector<std::shared_ptr<YunMysteryShopCell>>& shopRows() const { return shop_.cells(); }
    const std::vector<std::shared_ptr<itembox>>& bagItems() const { return bagItems_; }
    const std::vector<std::shared_ptr<itembox>>& sectorSlots() const { return sectorSlots_; }
    Turntable* turntable() const { return wheel_.get(); }
    bool shopCountdownRunning() const;
    bool hasPendingResult() const { return result_.pending(); }

protected:
    void initCurCell(int kind) override;
    void removeUnusedActByKey(int kind) override;
    void clearAllKinds() override;
    bool kindTakes(int kind, int sub) const override;
    void onKindMsg(int sub, const award::Fields& f) override;
    bool isKindSub(int sub) const override;

private:
    struct Result {
        int itemId = 0, count = 0;
    };
    void send(const std::string& pattern, const std::string& row);
    void wireOnce(int id, const std::function<void()>& onTap);
    bool leaveFor(bool opened);
    // Reward, rank and gift-bag claims.
    void onGiftRows(const award::Fields& f);
    void onRankRows(const award::Fields& f);
    void onGiftBag(const award::Fields& f);
    void clearBag();
    // Purchases and exchanges.
    void onTradeRows(int kind, const award::Fields& f);
    void clearTradeRows();
    void openShop();
    // Turntable.
    void openWheel();
    void onWheelPage(const award::Fields& f);
    void onBet(const award::Fields& f);
    void onWheelStop();
    void announce(const Result& r, bool withRecord);
    void addRecord(const std::string& html);
    void scrollRecordsToEnd();
    void clearWheel();

    std::map<int, bool> wired_;
    YunRowPool<YunActGiftCell> gifts_;
    YunRowPool<YunActRankCell> ranks_;
    std::vector<std::shared_ptr<itembox>> bagItems_;
    bool bagFilled_ = false;
    std::vector<std::shared_ptr<YunHubCell>> tradeRows_;
    int tradeKind_ = 0;
    YunShopPage shop_;
    std::unique_ptr<Turntable> wheel_;
    bool wheelSetUp_ = false;
    std::vector<std::shared_ptr<itembox>> sectorSlots_;
    WheelResult<Result> result_;
};

} // namespace client
