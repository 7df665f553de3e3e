#pragma once
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "component/VzDialog.h"
#include "engine/HashMap.h"

namespace client {

class itembox;
class VzButton;
class VzComponent;
class VzLabel;
class VzTouchSheet;

// The warehouse map and the storage window. The map (static) mirrors the
// server's warehouse; the window shows it as a grid of four cells a row, whose
// open and locked cell counts come from the server's script, and an arrange
// button blocked for the cooldown the server gives. The window comes from
// layout "warehouse"; cell counts from the server are clamped to MAX_CELLS.
class warehouseDialog : public VzDialog {
public:
    static constexpr int COLUMNS = 4;
    static constexpr int MAX_CELLS = 400;
    static inline HashMap<std::shared_ptr<stItem>> m_cWareItemMap;
    static inline std::shared_ptr<warehouseDialog> instance;
    static warehouseDialog& getme();

    static std::shared_ptr<stItem> addItem(const stItem& item);
    static void clearAllItem();
    static void delItem(const stItem* item);
    static std::shared_ptr<stItem> getstItem(const std::string& key);
    static int NowNullIndex();
    static void resetModel();

    void Refresh(const std::string& id = "");
    void setItem(const stItem& item);
    void setSortCD(int seconds);
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void setVisible(bool v) override;
    void addtexture() override;
    void Close() override;
    void LoadokInit() override;
    // Its close button: closes through the HUD, and the bag shown beside it with it.
    void onClose() override;

    int m_iGridCur = 40;
    int m_iGridMax = 40;
    int m_iLockerCount = 4;
    int m_cTimeCD = 0;
    const std::vector<std::shared_ptr<itembox>>& cells() const { return m_cells; }
    size_t lockedCells() const { return m_locked.size(); }
    bool arrangeBlocked() const;
    float contentsY() const;

private:
    void addCells(int n);
    void rebuildLocked();
    void setCapacityLabel();
    void tick();

    std::vector<std::shared_ptr<itembox>> m_cells;
    std::vector<std::shared_ptr<VzPanel>> m_locked;
    // The 83 x 83 panels the open cells stand in, one a cell.
    std::vector<std::shared_ptr<VzPanel>> m_holders;
    std::shared_ptr<VzTouchSheet> m_sheet;
    std::shared_ptr<VzButton> m_arrange;
    std::shared_ptr<VzLabel> m_capacity;
    std::shared_ptr<VzComponent> m_lockedTemplate; // panel 15, taken out of the layout
    bool m_ticking = false;
};

} // namespace client
