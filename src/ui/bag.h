#pragma once
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "component/VzDialog.h"
#include "engine/HashMap.h"

namespace client {

class control;
class itembox;
class VzLabel;
class VzTouchSheet;
class VzListBox;

// The bag map and the backpack window. The map (static) mirrors the server's
// bag whether or not the window exists: the item handler fills it, and many
// dialogs count and find items in it. The window shows it as a grid of item
// slots with the four money amounts and an arrange button.
//
// A record is refused only while more than COUNT_MAX are held; then every add
// is refused, an update of a record the bag holds included.
class bag : public VzDialog {
public:
    static inline int COUNT_W = 6;
    static inline int COUNT_H = 15;
    static inline int COUNT_MAX = 90;
    static constexpr int MAX_CELLS = 600; // the largest grid a server number may ask for
    static inline HashMap<std::shared_ptr<stItem>> m_cAllItemMap;

    static inline std::shared_ptr<bag> instance;
    static bag& getme();

    // Sets the capacity from the server (HUD code 41): clamped to 1..MAX_CELLS.
    static void setCapacity(int count);

    static void addItem(const stItem& item);
    static void delItem(const stItem* item);
    static std::shared_ptr<stItem> getstItem(const std::string& key);
    static std::shared_ptr<stItem> getbasestItem(int baseId);
    // The summed count of the bag's items of a base id (without the
    // strengthened or soul-injected ones when withUpgraded is false), and
    // their instance ids in bag order. A count the server wrote below 1 adds
    // nothing; the sum of the map's counts is taken in 64 bits and given up
    // to the largest int.
    static int getItemCount(int baseId, bool withUpgraded = true);
    static std::vector<std::string> getitemOnlyids(int baseId, bool withUpgraded = true);
    // The same of any item map (the rules that are read apart from the bag).
    static int64_t countIn(const HashMap<std::shared_ptr<stItem>>& items, int baseId, bool withUpgraded);
    static std::vector<std::string> onlyIdsIn(const HashMap<std::shared_ptr<stItem>>& items, int baseId,
                                              bool withUpgraded);
    static bool isBagFull();
    static void bagItemChange();
    static bool isWarehouse();
    // Applies a move the server confirmed.
    static void setMouseItemToContainer(const std::string& key, const stItemLocationNew& dest,
                                        const stItemLocationNew& src);
    // The first cell showing no item, -1 when none (or without the window).
    static int NowNullIndex();
    static void resetModel();

    void Refresh(const std::string& id = "");
    void setGold(uint32_t v);
    void setBingGold(uint32_t v);
    void setMoney(uint32_t v);
    void setBingMoney(uint32_t v);
    // The four labels from the main player's money.
    void showMoney();
    void openWarehouse();
    // Docks the equipment-recycling panel at the bag's right and shows the bag
    // (the shop panel hidden); the caller shows the panel.
    void EquipRecoverytoBag();
    void setVisible(bool v) override;
    // The window's pictures are in: its controls take theirs and the cells are drawn.
    void addtexture() override;
    void onClose() override;
    void Close() override;

    const std::vector<std::shared_ptr<itembox>>& cells() const { return m_cells; }

    // The bag's dialog script payload: 1 fills the portable shop (field 1:
    // base ids joined by ","), 2 the arrange notice, 3 the arrange sound.
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    // One good of the portable shop.
    struct ShopRow {
        std::shared_ptr<VzPanel> panel;
        std::shared_ptr<itembox> box;
        std::shared_ptr<VzLabel> name, price;
        std::shared_ptr<VzButton> buy;
        int baseId = 0;
    };
    const std::vector<ShopRow>& shopRows() const { return m_shopRows; }
    bool shopShown() const;
    // The shop button (13) and the shop's close button (25).
    void onShopButton();
    void onShopClose();
    const std::shared_ptr<VzButton>& shopButton() const { return m_shopBtn; }
    float getAllwidth() const;

private:
    void LoadokInit() override;
    // The bag and another dialog side by side, 2 apart, centred together.
    void dockBeside(VzDialog& other);
    void drawCell(const stItem& item, bool whole);

    std::vector<std::shared_ptr<itembox>> m_cells;
    std::shared_ptr<VzTouchSheet> m_sheet;
    // The grid's four layers in the sheet, bottom to top.
    std::shared_ptr<VzPanel> m_bgLayer, m_iconLayer, m_countLayer, m_slotLayer;
    std::shared_ptr<VzButton> m_arrange;
    int m_iconsListener = 0;
    std::weak_ptr<control> m_goldSource;
    uint64_t m_goldListener = 0;
    std::shared_ptr<VzLabel> m_gold, m_bindGold, m_money, m_bindMoney;
    void setShopItem(ShopRow& row, int id);
    void centreAlone();
    std::shared_ptr<VzPanel> m_shop;
    std::shared_ptr<VzListBox> m_shopList;
    std::shared_ptr<VzComponent> m_shopTemplate; // row 27 of the layout, taken out of the panel
    std::shared_ptr<VzButton> m_shopBtn, m_shopClose;
    std::vector<ShopRow> m_shopRows;
};

} // namespace client
