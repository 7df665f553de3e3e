#pragma once
// The hundred-server event's hub: the charge tiers and the revelry ladder on
// their bars, the fight rank, the castle siege, the mystery shop with its
// refresh countdown, and the ways to the event map and the treasure lottery.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/yunhub/YunHubDialog.h"
#include "ui/yunhub/YunRevelryLadder.h"
#include "ui/yunhub/YunSiegePanel.h"
#include "ui/yunhub/YunShopPage.h"

namespace client {

class itembox;

class YunHundredSerDialog : public YunHubDialog {
public:
    static inline std::shared_ptr<YunHundredSerDialog> instance;
    static YunHundredSerDialog& getme();
    // The HUD's call (the maker is in the client's dialog table).
    static void registerCalls();

    // The class-level stores (they outlive the hub).
    static inline award::DefinitionCache s_actDatas;
    static inline YunShopPage::Store s_shopData;
    static void resetStores() {
        s_actDatas.clear();
        s_shopData.clear();
    }

    YunHundredSerDialog();

    static constexpr int RANK_STATE_CAN = 0, RANK_STATE_CANT = 1, RANK_STATE_GOT = 2;
    static constexpr int CHARGE_STATE_CAN = 0, CHARGE_STATE_CANT = 1, CHARGE_STATE_GOT = 2;
    static constexpr uint32_t COLOR_WHITE = 0xFFFFFF;
    // One charge tier: its tab, page, award panel, threshold label, claim
    // button and the x of its mark along the bar.
    struct ChargeRow {
        int tab, panel, awards, label, btn;
        float x;
    };
    static constexpr std::array<ChargeRow, 2> CHARGE_TBL = {{{204, 197, 201, 206, 199, 145.5f}, {205, 198, 202, 207, 208, 509}}};
    static constexpr float CHARGE_ITEM_GAP = 22, SIEGE_ITEM_GAP = 16, SLOT_WIDTH = 83;
    // Layout ids of the pages.
    static constexpr int ENTER_BTN = 170, TREASURE_BTN = 171;
    static constexpr int RANK_BTN = 187, RANK_AWARD = 188, RANK_STILL = 189, RANK_TEXT = 183;
    static constexpr int NAME_TBL[3] = {184, 185, 186};
    static constexpr int SIEGE_BTN = 190, SIEGE_DES = 191, SIEGE_TEXT = 192, SIEGE_AWARDS = 193;
    static constexpr int SHOP_SHEET = 109, SHOP_TEMPLATE = 110, SHOP_REFRESH = 116, SHOP_TIME = 117, SHOP_AFTER = 118,
                         SHOP_DES = 119;
    static constexpr int CHARGE_BAR = 203, CHARGE_STILL = 209;
    static constexpr int REVELRY_BAR = YunRevelryLadder::BAR;

    // The bar's value (0 to 100) for an amount between the tiers'
    // thresholds, their marks at xs along a bar of the width.
    static double chargeProgress(double amount, const std::vector<int>& thresholds, const std::vector<float>& xs,
                                 float width);

    // ---- state, for tests
    const std::vector<std::shared_ptr<YunMysteryShopCell>>& shopRows() const { return shop_.cells(); }
    const std::vector<std::shared_ptr<YunRevelryCell>>& revelryCells() const { return ladder_.cells(); }
    const std::vector<std::shared_ptr<VzComponent>>& siegeAwards() const { return siege_.awards(); }
    const std::shared_ptr<itembox>& rankSlot() const { return rankSlot_; }
    bool shopCountdownRunning() const;
    int currentTier() const;

protected:
    void initCurCell(int kind) override;
    void removeUnusedActByKey(int kind) override;
    void clearAllKinds() override;
    bool kindTakes(int kind, int sub) const override { return kind == sub && isKindSub(sub); }
    void onKindMsg(int sub, const award::Fields& f) override;
    bool isKindSub(int sub) const override { return sub == 1 || sub == 3 || sub == 6 || sub == 8 || sub == 9; }
    // The shop's goods and countdown follow its replies under any tab.
    bool takesUnselected(int sub) const override { return sub == 6; }

private:
    bool wireOnce(int id, const std::function<void()>& onTap);
    bool leaveFor(bool opened);
    // Charge tiers.
    void initChargeGift();
    void showChargeGift(const award::Fields& f);
    void initChargeInfo();
    void selectTier(int tab);
    void showChargeGetBtn(size_t row, int state);
    void onChargeBtn(size_t row);
    void setChargeProgress(int amount);
    void clearCharge();
    // Revelry ladder.
    void initRevelry();
    void showRevelry(const award::Fields& f);
    // Fight rank and siege.
    void onRank(const award::Fields& f);
    void onSiege(const award::Fields& f);
    // Shop.
    void initShop();
    // Award slots in a panel, centred in its parent.
    static void fillCentred(VzPanel& panel, std::string_view items, float gap);

    std::map<int, bool> wired_;
    bool chargeSetUp_ = false, chargeWired_ = false;
    int curTierTab_ = 0;
    std::array<int, 2> tierOfTab_{0, 0}, threshold_{0, 0}, btnState_{-1, -1};
    YunRevelryLadder ladder_;
    YunSiegePanel siege_{{SIEGE_AWARDS, SIEGE_DES, SIEGE_TEXT, SIEGE_BTN, "hundredSer_btn2", "hundredSer_btnGray2", COLOR_WHITE,
                          12, SLOT_WIDTH, SIEGE_ITEM_GAP},
                         YunSiegePanel::itemSlot};
    std::shared_ptr<itembox> rankSlot_;
    YunShopPage shop_;
};

} // namespace client
