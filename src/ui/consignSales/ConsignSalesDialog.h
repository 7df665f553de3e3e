#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "component/VzPanel.h"

namespace client {

class VzButton;
class VzLabel;
class itembox;
class stConsignItem;
class stConsignSearchRet;
class stItem;
class control;

// The words a row's time left is written with (day, hour, minute).
struct ConsignTimeWords {
    std::string day, hour, minute;
};
// Days, hours and minutes of a time left in seconds; seconds are never
// shown, and under one minute the text is empty.
std::string consignFormatTime(uint32_t seconds, const ConsignTimeWords& words);

// A list row copied from a template panel of the layout: the listing's item
// in a display slot, its name, count, price with commission and time left.
class ConsignSalesRow : public VzPanel {
public:
    struct Ids {
        int holder, name, count, price, time;
    };
    ConsignSalesRow(VzComponent& tmpl, Ids ids);
    void setInfo(const stConsignItem& item);
    // The listing key as decimal text; empty until a listing was shown.
    const std::string& indexText() const { return m_index; }
    std::string nameText() const;
    std::string priceText() const;
    std::string countText() const;
    std::string timeText() const;
    itembox* slot() const { return m_box.get(); }
    void dispose() override;

protected:
    std::shared_ptr<itembox> m_box;
    std::shared_ptr<VzLabel> m_name, m_count, m_price, m_time;
    std::string m_index;
    ConsignTimeWords m_words;
};

class ConsignSalesBuyCell : public ConsignSalesRow {
public:
    ConsignSalesBuyCell(VzComponent& tmpl, std::function<void(ConsignSalesBuyCell&)> touchHandler);
    bool selected() const { return m_selected; }
    void selected(bool on);
    // Asks the buy confirmation.
    void buy();

private:
    std::function<void(ConsignSalesBuyCell&)> m_handler;
    bool m_selected = false;
};

class ConsignSalesShelfCell : public ConsignSalesRow {
public:
    explicit ConsignSalesShelfCell(VzComponent& tmpl);
    // Asks the take-off confirmation (button 112).
    void takeOff();
};

// The consignment market: buy page (search, pages of five listings, buy),
// sell page (the unbound bag, one item with a price, count and duration for
// a fee in gold) and shelf page (own listings with take-off). The dialog
// sends requests and shows the search results; what a sale, a purchase or a
// take-off changes reaches it through the bag and balance updates.
class ConsignSalesDialog : public VzDialog {
public:
    static constexpr const char* NAME = "ConsignSalesDialog";
    static constexpr const char* LAYOUT = "consignSales";
    static constexpr int CELL_MAX = 5, CELL_HEIGHT = 100, CELL_GAP = 4, ROW_MAX = 5, ITEM_GAP = 12;
    static constexpr int TAB = 1;
    // Buy page.
    static constexpr int LEVEL_PANEL = 8, LEVEL_LABEL = 9, LEVEL_ARROW = 10, HELP_BUY_BTN = 20, BUY_ROWS = 28,
                         NAME_EDIT = 30, END_SEARCH = 31, SEARCH = 32, PREV = 33, PAGE = 35, NEXT = 36, REFRESH = 37,
                         BUY = 38, LEVEL_LIST = 39, BUY_TEMPLATE = 45, HELP_BUY = 114, HELP_BUY_TEXT = 115;
    // Sell page.
    static constexpr int BAG_SHEET = 57, SALE_HOLDER = 58, SALE_NAME = 59, PRICE_EDIT = 63, COUNT_EDIT = 66,
                         TOTAL = 72, FEE = 76, SELL = 79, CLEAR = 80, HELP_SELL_BTN = 81, GOLD = 86, MONEY = 89,
                         HELP_SELL = 116, HELP_SELL_TEXT = 117;
    // Shelf page.
    static constexpr int SHELF_ROWS = 99, SHELF_PREV = 103, SHELF_NEXT = 104, SHELF_PAGE = 105,
                         SHELF_TEMPLATE = 106, TAKE_OFF = 112;

    static inline std::shared_ptr<ConsignSalesDialog> instance;
    static ConsignSalesDialog& getme();
    static void registerMaker();

    // A market result (list kind 0); the caller releases it afterwards.
    void showBuyCells(stConsignSearchRet& ret);
    // An own-shelf result (list kind 1), taken over: shown, or held until
    // the shelf page is built.
    void showShelfCells(std::unique_ptr<stConsignSearchRet> ret);
    // After every change of the bag's items; nothing before the sell page.
    void refreshBag();
    // A tapped bag slot of the sell page.
    void addSalesItem(itembox& box);
    void onClose() override;
    void dispose() override;
    bool hasCloseBtn() const override { return true; }

    // The requests a player's choices lead to (also reached by the buttons).
    void sendSearch();
    void onLevelPanel();
    void onLevelLabel(int id);
    void onKindButton(int id);
    void onSearch();
    void onEndSearch();
    void onPage(bool list, bool next);
    void onBuyRow(ConsignSalesBuyCell& row);
    void onBuy();
    void onDuration(int id);
    void onSell();
    void resetScalesItem();
    void onTab(int page);

    // What the dialog shows (tests and the play road read it).
    int buyPage() const { return m_iBuyPage; }
    int shelfPage() const { return m_iShelfPage; }
    const std::vector<std::shared_ptr<ConsignSalesBuyCell>>& buyCells() const { return m_buyCells; }
    const std::vector<std::shared_ptr<ConsignSalesShelfCell>>& shelfCells() const { return m_shelfCells; }
    const std::vector<std::shared_ptr<itembox>>& bagSlots() const { return m_items; }
    itembox* saleSlot() const { return m_cSalesItem.get(); }
    bool searching() const { return m_bSearching; }
    bool shelfBuilt() const { return m_boinitGoodsSelf; }
    bool holdsShelfResult() const { return mSavedMsg != nullptr; }
    int chosenDuration() const;
    std::string totalText() const;

    // The duration buttons' data: hours and fee.
    struct Duration {
        int id = 0, hours = 0;
        uint32_t fee = 0;
    };
    // A level range: its label, wear levels and rebirth levels.
    struct LevelRange {
        int id = 0;
        uint32_t minWear = 0, maxWear = 0, minRebirth = 0, maxRebirth = 0;
    };

protected:
    void LoadokInit() override;

private:
    void initBuy();
    void initSales();
    void initGoodsShelf();
    void showPageButtons(int prevId, int nextId, int labelId, int page, int total);
    void showShelf(stConsignSearchRet& ret);
    void showBalances();
    void changeSalesTotal();
    void sendSales();
    void closeHelps(int tappedId);
    void setPage(int page);
    const Duration* duration(int id) const;

    int m_cCurLevelLabel = 0;
    int m_cCurTypeBtn = 0;
    int m_iBuyPage = 1;
    ConsignSalesBuyCell* m_cCurBuyCell = nullptr;
    bool m_bSearching = false;
    std::shared_ptr<itembox> m_cSalesItem;
    int m_cCurTiemTab = 0;
    int m_cFirstTimeTab = 0;
    itembox* m_cClickItem = nullptr;
    bool m_boinitGoodsSelf = false;
    int m_iShelfPage = 1;
    std::unique_ptr<stConsignSearchRet> mSavedMsg;
    std::vector<std::shared_ptr<ConsignSalesBuyCell>> m_buyCells;
    std::vector<std::shared_ptr<itembox>> m_items;
    std::vector<std::shared_ptr<ConsignSalesShelfCell>> m_shelfCells;

    std::vector<LevelRange> m_levels;
    std::vector<std::pair<int, int>> m_kinds; // button id, item kind
    std::vector<Duration> m_durations;
    bool m_salesBuilt = false;
    bool m_levelListOpen = false;
    uint64_t m_goldListener = 0;
    std::weak_ptr<control> m_goldSource;

public:
    // Requests already confirmed, each sent once until the list or the bag
    // it came from changes: a second confirmation of the same listing or
    // item (two alerts queued for it) sends nothing.
    std::set<uint32_t> m_boughtIndexes;
    std::set<uint32_t> m_takenIndexes;
    std::set<std::string> m_soldItems;
};

} // namespace client
