#pragma once
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "component/VzDialog.h"

namespace client {

class itembox;
class VzButton;
class VzLabel;

// The one item tooltip: the item's header, requirements, attributes and
// description, and a row of action buttons chosen by the item's kind and the
// container its slot stands for. The buttons send requests; nothing moves
// before the server answers. Every show chooses the buttons afresh, so a
// button of an earlier item never acts on the one shown now.
class itemshowpanel : public VzDialog {
public:
    // Button ids, in the order a row lays them out.
    static constexpr int BTN_WEAR = 22;
    static constexpr int BTN_TAKEOFF = 23;
    static constexpr int BTN_STRENGTHEN = 24;
    static constexpr int BTN_STORE = 25;
    static constexpr int BTN_USE = 26;
    static constexpr int BTN_SHOW = 28;
    static constexpr int BTN_TAKEOUT = 29;
    static constexpr int BTN_DISCARD = 50;
    static constexpr int BTN_FORGING = 51;
    static constexpr int BTN_SPLIT = 101;
    static constexpr int BTN_GUILD_EXCHANGE = 93;
    static constexpr int BTN_GUILD_DONATE = 94;
    static constexpr float WIDTH = 420;

    static inline std::shared_ptr<itemshowpanel> instance;
    static itemshowpanel& getme();

    // The buttons of an item kind (`sontype`) shown from a container type, in
    // layout order (the rows of the choice, a later matching row overriding
    // an earlier one; then split for a stack in the bag).
    static std::vector<int> chooseButtons(int sontype, int container, int subtype, int baseId, int count,
                                          bool warehouseOpen);
    // The batch-use call's argument text: base id, count and script id.
    static std::string loopUseArgs(const stItem& item, int count);
    // The slot a bracelet or ring goes to (the free side, else the weaker);
    // any other equipment its own slot. Stored in the item's nLocationID.
    static int isLRPosition(stItem& item);

    // Fills and shows the tooltip for an item of a slot.
    void showitempanel(const stItem& item, int containerType, itembox* box, int unused, float x, float y,
                       bool showOpera = true, int guildMode = -1, bool besideChat = false, int liantiLevel = 0,
                       int liantiSlot = -1);
    const stItem* getItem() const { return m_hasItem ? &m_item : nullptr; }
    itembox* getItemBox() const { return m_ownerBox; }
    const std::vector<int>& shownButtons() const { return m_buttons; }
    bool buttonsVisible() const { return m_rowVisible; }
    // Presses one of the action buttons (what a tap on it does).
    void press(int buttonId);
    void setSelectCount(int n);
    int selectCount() const { return m_selectCount; }
    const std::string& headerText() const { return m_header; }

    void setVisible(bool v) override;
    void addtexture() override;
    void Close() override;

private:
    void build();
    void layoutButtons();

    stItem m_item;
    bool m_hasItem = false;
    int m_container = 0;
    itembox* m_ownerBox = nullptr;
    std::vector<int> m_buttons;
    bool m_rowVisible = false;
    int m_selectCount = 1;
    std::string m_header;
    std::shared_ptr<VzPanel> m_frame, m_row;
    std::shared_ptr<itembox> m_icon;
    std::shared_ptr<VzLabel> m_name, m_info, m_desc, m_countLabel;
    std::vector<std::pair<int, std::shared_ptr<VzButton>>> m_buttonObjs;
};

} // namespace client
