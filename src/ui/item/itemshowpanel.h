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
    static constexpr float WIDTH = 626;
    static constexpr float BUTTON_W = 150;
    // The count selector's bar and knob (in the selector panel).
    static constexpr float BAR_X = 80, BAR_W = 300, KNOB_W = 36;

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

    // Everything the tooltip writes for an item, worked out apart from the
    // drawing. Lines are markup; block positions follow the fixed offsets of
    // the tooltip's frame (28 units per line).
    struct Content {
        bool equip = false;
        bool aborted = false; // equipment without an effect row: nothing is shown
        std::string typeText, jobText, sexText, levelCaption, levelText, bindingText;
        uint32_t jobColour = 0, sexColour = 0, levelColour = 0;
        int starsShown = 0, starsLit = 0;
        std::string strengText; // "+5", "" without strengthening
        bool starRow = false, soulRow = false;
        int soulValue = 0, soulMax = 0;
        std::vector<std::string> baseLines;
        std::string strengColumn, soulColumn;
        std::vector<std::string> otherLeft, otherRight, refineLeft, refineRight;
        std::string recycle1, recycle2;
        bool recycle1Shown = false, recycle2Shown = false;
        std::string dis, dis2;
        // Layout (frame coordinates; 70, 107 and 79 inside the body panel).
        float bodyY = 160, baseY = 96, refineY = 0, otherY = 0, lowerY = 0, selectorY = 0, rowY = 0, frameH = 0;
    };
    // descHeight: the drawn height of the description (label 65); without
    // one, 28 units a line of its text.
    static Content describe(const stItem& item, bool showButtons, float descHeight = -1);
    // "1.5", "1", "0.07": a value in hundredths in its shortest form.
    static std::string hundredths(int v);

    // Fills and shows the tooltip for an item of a slot.
    void showitempanel(const stItem& item, int containerType, itembox* box, int unused, float x, float y,
                       bool showOpera = true, int guildMode = -1, bool besideChat = false, int liantiLevel = 0,
                       int liantiSlot = -1);
    // A bag item changed or left the bag: a tooltip showing it shows its new
    // count (the count selector kept where it was, within the new count), or
    // hides when the item is gone, so its buttons never act on a stale copy.
    static void followBagItem(const std::string& key);
    const stItem* getItem() const { return m_hasItem ? &m_item : nullptr; }
    // Clears the item copy (its extra properties first) and forgets the icon slot.
    void dispose() override;
    // The tooltip's own icon slot: a tap on it closes the tooltip.
    itembox* getItemBox() const { return m_icon.get(); }
    // The slot the shown item was opened from (the moves go out through the
    // tooltip's own icon slot, which holds the copy).
    itembox* ownerBox() const { return m_ownerBox; }
    const std::vector<int>& shownButtons() const { return m_buttons; }
    bool buttonsVisible() const { return m_rowVisible; }
    // Presses one of the action buttons (what a tap on it does).
    void press(int buttonId);
    // The gate key of an item's request ("use" for a batch use).
    static std::string requestKey(const std::string& action, const std::string& itemId);
    void setSelectCount(int n);
    int selectCount() const { return m_selectCount; }
    const std::string& headerText() const { return m_header; }
    const Content& content() const { return m_content; }
    float frameX() const;
    float frameY() const;
    float frameHeight() const { return m_frameH; }

    // The count selector: minus, plus, and a drag of the knob by dx.
    void countMinus();
    void countPlus();
    bool selectorShown() const { return m_selectorShown; }
    float knobX() const { return m_knobX; }
    void beginKnobDrag();
    void moveKnob(float dx);
    void endKnobDrag();
    bool knobDragging() const { return m_knobState == KnobState::Dragging; }

    // The body-training line ("" when hidden) and the server's reply to the
    // request of the equipment shown.
    void showLianTiInfo(int level = 0);
    const std::string& liantiText() const { return m_liantiText; }
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    const std::string& rememberedId() const { return m_rememberedId; }

    void setVisible(bool v) override;
    void addtexture() override;
    void LoadokInit() override;
    void Close() override;

    // The strengthen stars' layout ids, in star order.
    static constexpr int STAR_IDS[12] = {33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 86, 87};

private:
    enum class KnobState { Idle, Dragging, Stopped };
    void layoutButtons();
    void changeSound();
    void drawContent();
    void syncSelector();
    void place(float x, float y, bool hasPoint, bool besideChat);

    Content m_content;
    float m_frameH = 0;
    bool m_selectorShown = false;
    bool m_showOpera = true;
    float m_knobX = 0;
    KnobState m_knobState = KnobState::Idle;
    float m_lastTouchX = 0;
    std::string m_liantiText;
    std::string m_liantiPending; // the item whose body-training line was asked for
    // Body-training requests not yet answered. The reply names no item, so
    // only the answer to the last request is taken; the count starts again
    // when the tooltip closes.
    int m_liantiInFlight = 0;
    std::string m_rememberedId;
    int m_guildMode = -1;

    stItem m_item;
    bool m_hasItem = false;
    int m_container = 0;
    float m_anchorX = 0, m_anchorY = 0; // the point of the last show
    itembox* m_ownerBox = nullptr;
    std::vector<int> m_buttons;
    std::vector<int> m_chosen; // the buttons the choice gave, before a guild mode
    bool m_rowVisible = false;
    int m_selectCount = 1;
    std::string m_header;
    std::shared_ptr<itembox> m_icon;
    std::shared_ptr<VzButton> m_guild1, m_guild2;
    std::vector<std::pair<int, std::shared_ptr<VzButton>>> m_buttonObjs;
};

} // namespace client
