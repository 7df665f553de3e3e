#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Image.h"

namespace client {

struct stItemBase;
struct stMagicBase;
class VzComponent;
class VzLabel;
class VzPanel;
class VzProgressBar;
class VzTouchSheet;
class itembox;

// One of the eight slots of the shortcut editor (slot n is wheel row n - 1):
// its kind ("skill" or "item"), its id (0: empty) and whether a tap may place
// the selected cell into it.
class SkillSetSlot {
public:
    explicit SkillSetSlot(int index) : m_nIndex(index) {}

    int m_nIndex;
    int m_nSkillID = 0;
    std::string m_nSkillType = "skill";
    bool highlight = false;
    // What the slot shows: "skill_skillq_<id>", "itemicon_<icon>", "" when empty.
    std::string icon;

    // "skill_2001", "item_30001"; an emptied slot its kind and 0.
    std::string getSkillId() const { return m_nSkillType + "_" + std::to_string(m_nSkillID); }
    void setInfo(const std::string& idText);
    void setHighlight(bool on) { highlight = on; }
    // Shows the content at once and asks the server to set it (666).
    void setAddshort(const std::string& idText);
    // Asks the server to delete the slot's content (667) and clears it at once.
    void setDelshort();
    void clear();

private:
    std::shared_ptr<stItemBase> m_item;
};

// The skill tab's shortcut editor and skill list: the job's skills (those
// with a level-1 row) sorted by the level they need, the quick items, and the
// eight slots. Slots show what the editor sent at once; the server's replies
// confirm them, and a refused set or delete redraws the slot from the model.
class skillPanel {
public:
    // A list row shows one skill row of its skill: the level-1 row at first,
    // the learnt level's row once the skill is learnt.
    struct SkillRow {
        int skillid = 0;
        int Trainlvl = 0; // the level the shown row requires
        int skillLV = 1;  // the shown row's level
        std::string name; // the shown row's name up to its first "_"
        double barMax = 0; // the next level's training points (kept when that row is missing)
        bool open = false;
    };
    // Shows a skill row in a list row.
    static void setSkillMsg(SkillRow& r, const stMagicBase& row);

    skillPanel();
    // The page on the tab's panel: the skill list with the chosen skill's
    // levels, and the editor with the skill cells, the quick items and the
    // turntable of the eight slots. Every change of the model redraws it.
    explicit skillPanel(const std::shared_ptr<VzComponent>& page);
    ~skillPanel();

    // The detail view's texts for a skill at a level.
    void setSkilldDetailed(int skillId, int level);
    void tapRow(size_t index);
    int selectedRow() const { return m_selRow; }
    struct DetailTexts {
        std::string curName, curLevel, curDesc, nextName, nextLevel, nextDesc;
        bool top = false;
    };
    const DetailTexts& detail() const { return m_detailTexts; }
    void draw();

    // The list and the editor's cells follow the player's level and skills.
    void freshItem();
    void setQuickP();
    void back();
    bool editorShown() const { return m_editor; }
    void showSkillSheet();
    void showItemSheet();
    bool itemSheetShown() const { return m_itemSheet; }

    // Taps.
    void tapSkillCell(int skillId);
    void tapItemCell(int baseId);
    void tapSlot(int number);
    void clearAll();

    // Replies: a confirmed set or delete of row r, and a refused one (the
    // slot shows what the model holds again).
    void freshSlot(int row, const std::string& idText);
    void delItem(int row);
    void redrawFromModel(int row);

    std::array<SkillSetSlot, 8> m_skillSlots{SkillSetSlot(1), SkillSetSlot(2), SkillSetSlot(3), SkillSetSlot(4),
                                             SkillSetSlot(5), SkillSetSlot(6), SkillSetSlot(7), SkillSetSlot(8)};
    const std::vector<SkillRow>& rows() const { return m_rows; }
    const std::vector<int>& quickItems() const { return m_quickItems; }
    const std::string& selectedSkill() const { return m_selSkill; }
    const std::string& selectedItem() const { return m_selItem; }

    static constexpr int64_t CLEAR_ALL_INTERVAL_MS = 2000;
    static constexpr size_t ITEM_GRID_PLACES = 24;
    // The item sheet's places in order: the base id of the quick item shown
    // there, 0 for an empty frame.
    const std::vector<int>& itemGrid() const { return m_itemGrid; }
    // Empty frames made so far (the pool only grows when a refresh needs more).
    size_t emptyFramePool() const { return m_view.emptyFrames.size(); }

private:
    struct View {
        struct Row {
            std::shared_ptr<VzPanel> box;
            std::shared_ptr<platform::Image> icon;
            std::shared_ptr<VzLabel> name, level, train, lock;
            std::shared_ptr<VzProgressBar> bar;
        };
        struct Cell {
            std::shared_ptr<VzPanel> box, frame;
            std::shared_ptr<platform::Image> icon;
            std::shared_ptr<itembox> item;
        };
        struct Slot {
            std::shared_ptr<VzPanel> box;
            std::shared_ptr<platform::Image> icon;
        };
        std::vector<Row> rows;
        std::vector<Cell> cells, items;
        std::vector<std::shared_ptr<VzPanel>> emptyFrames;
        std::vector<Slot> slots;
        std::shared_ptr<VzTouchSheet> list;
        std::shared_ptr<VzPanel> skillSheet, itemSheet, turntable;
        std::shared_ptr<VzLabel> curName, curLevel, curDesc, nextName, nextLevel, nextDesc, top;
    };
    std::shared_ptr<VzComponent> m_page;
    std::shared_ptr<VzPanel> m_detail, m_editorView;
    View m_view;
    DetailTexts m_detailTexts;
    int m_selRow = -1;
    void clearSelections();
    void highlightFor(const std::string& a, const std::string& b);

    std::vector<SkillRow> m_rows;
    std::vector<int> m_quickItems;
    std::vector<int> m_itemGrid;
    std::string m_selSkill, m_selItem;
    bool m_editor = false;
    bool m_itemSheet = false;
    int64_t m_lastClearAll = 0;
};

} // namespace client
