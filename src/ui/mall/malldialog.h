#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "component/VzPanel.h"
#include "ui/mall/MallAllDatas.h"

namespace client {

class control;
class itembox;
class malldialog;

// One cell of the shop's grid, a copy of the template panel: the entry's
// item, name, currency, unit price and buy button.
class mallitemcell : public VzPanel {
public:
    explicit mallitemcell(VzComponent& tmpl);
    void setInfo(const MallAllDatas::Entry& entry);
    const MallAllDatas::Entry& entry() const { return m_entry; }
    itembox* slot() const { return m_box.get(); }
    // The buy button's handler: opens the buy panel for the entry.
    void onBuy();
    void dispose() override;

private:
    MallAllDatas::Entry m_entry;
    std::shared_ptr<itembox> m_box;
};

// The shop: four tabs of the catalogue in three columns, the four balances,
// the top-up button and the buy panel, where a count of 1 to 100 is chosen
// with minus and plus, the slider or the entry; the total and the purchase
// always follow the one count.
class malldialog : public VzDialog {
public:
    static constexpr const char* NAME = "malldialog";
    static constexpr const char* LAYOUT = "shopdialog";
    static constexpr int MIN_COUNT = 1, MAX_COUNT = 100, COLUMNS = 3;
    static constexpr int GOLD = 27, MONEY = 28, BIND_MONEY = 29, BIND_GOLD = 30, CELL_TEMPLATE = 39, CHARGE = 45,
                         CLOSE = 51, TAB1 = 55, TAB3 = 56, TAB2 = 57, TAB4 = 58, BUY_PANEL = 68, BUY_CLOSE = 70,
                         BUY_HOLDER = 71, BUY_NAME = 72, MINUS = 76, PLUS = 77, TRACK = 80, THUMB = 81, BUY = 82,
                         COUNT_EDIT = 83, COST_PIC = 84, TOTAL = 85, PRICE_LINE = 86, GRID = 88;

    static inline std::shared_ptr<malldialog> instance;
    static malldialog& getme();
    static void registerMaker();
    // The top-up button: leaves the shop for the top-up dialog.
    static void onCharge();
    static const char* costPicture(int costType);

    void setBuyItem(int id, int count, int tab, int costType, uint32_t price, int itemCount);
    void showTab(int tab);
    void onTabButton(int id);
    void setCount(int count);
    void onMinus();
    void onPlus();
    // A slider value (1..100): the track, the count and the entry.
    void setSliderValue(double v, bool inEntry = true);
    // The thumb's touch: begins on the thumb, moves by dx, ends.
    void thumbBegan();
    void thumbMoved(float dx);
    void thumbEnded();
    // The entry's text changed (typed): brought into 1..100 at once.
    void onCountTyped();
    void onBuy();
    void hideBuyPanel();
    bool hasCloseBtn() const override { return false; }
    void dispose() override;

    int tabtyep = 1;
    int _buyID = 0;
    int buyCount = 1;
    int _buybtType = 0, _buyCostType = 0;
    uint32_t _prices = 0;
    int state = 0;
    const std::vector<std::shared_ptr<mallitemcell>>& cells() const { return m_cells; }
    std::string totalText() const;
    float thumbCentre() const;

protected:
    void LoadokInit() override;

private:
    void showBalances();
    void placeThumb(bool inEntry = true);
    void showEntry();
    float trackLeft() const;
    float trackWidth() const;

    std::shared_ptr<itembox> m_cItem;
    std::vector<std::shared_ptr<mallitemcell>> mCellPool;
    std::vector<std::shared_ptr<mallitemcell>> m_cells;
    std::shared_ptr<VzComponent> m_template;
    uint64_t m_goldListener = 0;
    std::weak_ptr<control> m_goldSource;
};

} // namespace client
