#pragma once
// The festival events' hub: every festival kind with its opening call and
// its replies, the definition cache of its kinds, and the links it leads to
// (festival maps, the festival merchant, top-up and treasure).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/yunhub/Turntable.h"
#include "ui/yunhub/YunRevelryLadder.h"
#include "ui/yunhub/YunSiegePanel.h"
#include "ui/yunhub/YunHubDialog.h"
#include "ui/yunhub/YunShopPage.h"

namespace client {

class itembox;

class YunFestivalDialog : public YunHubDialog {
public:
    static constexpr uint32_t COLOR_BTN = 0xFFFFCC, COLOR_UNENABLE = 0x999999, COLOR_WHITE = 0xFFFFFF;
    static constexpr const char* PEOPLE_FORMAT = "YunFestivalDialog`97,%s,%s";
    static constexpr const char* RANK_FORMAT = "YunFestivalDialog`96,%s,%s";
    // The navigation buttons of the sample layout: kind 2's enter button, the
    // one kinds 6, 7 and 8 share, the merchant's and the treasure's.
    static constexpr int ENTER_BTN = 250, ENTER_SHARED_BTN = 251, MERCHANT_BTN = 252, TREASURE_BTN = 253;

    // A kind's server function, its opening sub-command text ("" sends
    // nothing; "%k" stands for the kind id) and the reply sub-commands that
    // belong to it.
    struct Kind {
        std::string fn;
        std::string open;
        std::vector<int> replies;
    };
    static const std::map<int, Kind>& kinds();

    static inline std::shared_ptr<YunFestivalDialog> instance;
    static YunFestivalDialog& getme();
    // The HUD's call (the maker is in the client's dialog table).
    static void registerCalls();

    // The class-level definition cache (it outlives the hub).
    static inline award::DefinitionCache s_actDatas;
    static void resetStores() {
        s_actDatas.clear();
        s_shopData.clear();
    }

    YunFestivalDialog();

    // The turntable kind's wheel: layout ids of its page.
    static constexpr int WHEEL_POINTER = 131, WHEEL_BET_BTN = 132, WHEEL_CHANCES = 133;
    static constexpr int WHEEL_SECTOR_FIRST = 121, TURNTABLE_SCORES = 8;
    static constexpr float TURNTABLE_PIVOT_X = 17, TURNTABLE_PIVOT_Y = 68;
    Turntable* turntable() const { return wheel_.get(); }
    const std::vector<std::shared_ptr<itembox>>& sectorSlots() const { return sectorSlots_; }

    // Treasure links: true when the dialog opens (the hub then closes and the
    // modal cover shows again for it).
    bool treasureLink();
    bool exchangeLink();

    // ---- layout ids and widget tables of the kinds' pages
    static constexpr int GIFT_SHEET = 76, GIFT_TEMPLATE = 77, RANK_SHEET = 96, RANK_TEMPLATE = 97;
    static constexpr float GIFT_PITCH = 144, RANK_PITCH = 112;
    static constexpr int EXCHANGE_SHEET = 75, EXCHANGE_TEMPLATE = 70, RUSH_SHEET = 85, RUSH_TEMPLATE = 86;
    static constexpr int FGIFT_SHEET = 208, FGIFT_TEMPLATE = 209, FGIFT_COVER = 213, FGIFT_DES = 214;
    static constexpr float FGIFT_ROW_HEIGHT = 110; // rows of 106 and a gap of 4
    static constexpr int RES_SHEET = 215, RES_TEMPLATE = 216, RES_DES = 221;
    static constexpr float RESCELL_GAP_H = 24, RESCELL_GAP_V = 10, CELL_HEIGHT = 106, CELL_GAP = 6;
    static constexpr int SHOP_SHEET = 109, SHOP_TEMPLATE = 110, SHOP_REFRESH = 116, SHOP_TIME = 117, SHOP_AFTER = 118,
                         SHOP_DES = 119;
    static constexpr float SHOP_CELL_WIDTH = 320, SHOP_CELL_HEIGHT = 182;
    static constexpr int BAG_AWARDS = 66, BAG_BTN = 67, BAG_GOT = 68, BAG_CANT = 69;
    static constexpr int CHARGE_AWARDS = 57, CHARGE_BTN = 56;
    static constexpr int GIFT_CAN = 0, GIFT_GOT = 1, GIFT_CANT = 2;
    static constexpr int ZQH_AWARDS = 53, ZQH_TEXT1 = 54, ZQH_TEXT2 = 55, ZQH_BTN = 52, ZQH_ITEM_GAP = 16;
    static constexpr int PEO_ITEM = 180, PEO_BUY = 181, PEO_COUNT = 182, PEO_GOALS = 183, PEO_TEMPLATE = 184,
                         PEO_TEXT1 = 187, PEO_STATE_START = 7;
    static constexpr int LUCKY_ITEM = 190, LUCKY_BTN1 = 191, LUCKY_BTN2 = 192, LUCKY_LABEL1 = 193, LUCKY_LABEL2 = 194,
                         LUCKY_INFO = 195, LUCKY_RECORDS = 196, LUCKY_RECORD_TEMPLATE = 197, LUCKY_RECORD_LABEL = 198;
    static constexpr int REVELRY_BAR = YunRevelryLadder::BAR;
    static constexpr const float* REVELRY_X = YunRevelryLadder::X;
    static constexpr int WHEEL_INFO = 135, WHEEL_CAN_PANEL = 136, WHEEL_CANT_PANEL = 140, WHEEL_CHARGE = 141,
                         WHEEL_NOTE = 142, WHEEL_RULES = 143, WHEEL_RULES_PANEL = 144, WHEEL_RECORDS = 145,
                         WHEEL_RECORD_TEMPLATE = 146, WHEEL_RECORD_LABEL = 147, WHEEL_RULES_BTN = 148, WHEEL_DECOR = 149;
    static constexpr int64_t BET_COOLDOWN_MS = 5000;

    // ---- state, for tests
    std::vector<std::shared_ptr<YunActGiftCell>> giftRows() const { return gifts_.rows; }
    std::vector<std::shared_ptr<YunActRankCell>> rankRows() const { return ranks_.rows; }
    // The rows of an exchange or shop-list kind (5, 10, 17, 30); without a
    // kind, of the kind selected.
    const std::vector<std::shared_ptr<YunHubCell>>& tradeRows(int kind = 0) const;
    const std::vector<std::shared_ptr<YunMysteryShopCell>>& shopRows() const { return shop_.cells(); }
    bool shopCountdownRunning() const;
    // The award slots of a single-reward kind (3 or 4).
    const std::vector<std::shared_ptr<itembox>>& kindSlots(int kind) const;
    const std::vector<std::shared_ptr<YunPeoPurchaseCell>>& goalCells() const { return goalCells_; }
    const std::vector<std::shared_ptr<YunRevelryCell>>& revelryCells() const { return ladder_.cells(); }
    const std::vector<std::shared_ptr<VzComponent>>& siegeAwards() const { return siege_.awards(); }
    bool hasPendingBet() const { return win_.pending(); }
    // A record line's html: the name without zone tags and escaped; the
    // item's name colour in lower-case hex digits without leading zeros for
    // equipment.
    static std::string recordLine(const std::string& name, int itemId, int count);
    // The turntable's win notice text.
    static std::string winNotice(int itemId, int count);
    // The mystery shop goods kept across hubs.
    static inline YunShopPage::Store s_shopData;

protected:
    void initCurCell(int kind) override;
    void removeUnusedActByKey(int kind) override;
    void clearAllKinds() override;
    bool kindTakes(int kind, int sub) const override;
    void onKindMsg(int sub, const award::Fields& f) override;
    bool isKindSub(int sub) const override;

private:
    void wireOnce(int button, const std::function<void()>& onTap);
    void enterMap();
    void goToMerchant();
    bool followLink(bool opened);

    void openWheel();
    void clearWheelSlots();
    void onWheel(int sub, const award::Fields& f);
    void onWheelStop();
    void bet();
    void showPendingWin(bool withRecord);

    // Reward lists.
    // The outline on every label of the selected kind's page.
    void outlinePage();
    // A call whose whole argument text is given (the claim formats).
    void callWith(const std::string& fn, const std::string& args);
    void onGiftList(const award::Fields& f);
    void onRankList(const award::Fields& f);
    // Exchange, rush purchase, festival gift, material exchange.
    void onTradeList(int kind, const award::Fields& f);
    void buildTradeRows(int kind);
    void clearTradeRows(int kind);
    // The festival gift list: its row class, template and row height.
    void setUpGiftList();
    void confirmResExchange(YunResExchangeCell& c);
    // Mystery shop.
    void openShop();
    // Single rewards.
    void onGiftBag(const award::Fields& f);
    void onCharge(const award::Fields& f);
    void onSiege(const award::Fields& f);
    void fillSlots(int kind, int panelId, std::string_view items, float pitch, float gap, bool centre, bool covers);
    void clearKindSlots(int kind);
    // People purchase and lucky box.
    void openPeople();
    void onPeople(const award::Fields& f);
    void clearPeople();
    void openLucky();
    void onLucky(const award::Fields& f);
    void addRecord(int listId, int labelId, const std::string& html);
    void scrollRecordsToEnd(int listId);
    // Revelry ladder.
    void openRevelry();
    void onRevelry(const award::Fields& f);

    std::map<int, bool> wired_;
    std::unique_ptr<Turntable> wheel_;
    std::vector<std::shared_ptr<itembox>> sectorSlots_;
    struct Win {
        int itemId = 0, count = 0;
    };
    WheelResult<Win> win_;
    bool wheelSetUp_ = false;

    YunRowPool<YunActGiftCell> gifts_;
    YunRowPool<YunActRankCell> ranks_;
    // Each kind keeps its rows until it leaves the list or the hub closes.
    std::map<int, std::vector<std::shared_ptr<YunHubCell>>> tradeRows_;
    YunShopPage shop_;
    struct KindSlots {
        std::vector<std::shared_ptr<itembox>> slots;
        std::vector<std::shared_ptr<VzComponent>> covers;
    };
    std::map<int, KindSlots> kindSlots_;
    bool bagFilled_ = false, chargeFilled_ = false;
    int chargeState_ = GIFT_CANT;
    std::vector<std::shared_ptr<YunPeoPurchaseCell>> goalCells_;
    std::shared_ptr<itembox> peoSlot_, luckySlot_;
    bool goalsFilled_ = false, peopleSetUp_ = false, luckySetUp_ = false, giftPageSetUp_ = false;
    YunRevelryLadder ladder_;
    YunSiegePanel siege_{{ZQH_AWARDS, ZQH_TEXT1, ZQH_TEXT2, ZQH_BTN, "festival_btn2", "festival_btnGray2", COLOR_WHITE, 12, 83,
                          ZQH_ITEM_GAP},
                         YunSiegePanel::itemSlot};
};

} // namespace client
