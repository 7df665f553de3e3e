#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "component/VzPanel.h"

namespace client {

class control;
class itembox;

// A name from the server as a record row shows it: every server tag ("[",
// digits, "区", "]") removed, escaped for markup.
std::string treasureRecordName(const std::string& name);

// A row of the draw log (item, count) or of a server-wide record list
// (item, count, name), copied from the list's template panel.
class treasureRecordCell : public VzPanel {
public:
    struct Ids {
        int name, word, item; // name 0: a draw-log row
        int wordIndex;        // the global string "system" before the item
        const char* lead = ""; // put before that string
        // An item id or count of 0, or an empty name, blanks the row; else
        // only an item missing from the item table does.
        bool blankEmpty = true;
    };
    treasureRecordCell(const std::shared_ptr<VzComponent>& tmpl, Ids ids);
    void setinfo(int itemId, int count, const std::string& name = "");
    int itemId() const { return m_item; }
    std::string nameMarkup() const { return m_nameMarkup; }

private:
    Ids m_ids;
    int m_item = 0;
    std::string m_nameMarkup;
};

// The treasure lottery: two showcases, three draws, the draw log, the
// warehouse grid with claims and the server-wide records. Points, prizes
// and claims are the server's; the data outlives the dialog in treasureData.
class treasuredialog : public VzDialog {
public:
    static constexpr const char* NAME = "treasuredialog";
    static constexpr const char* LAYOUT = "treasuredialog";
    static constexpr int SHOW1 = 21, SHOW2 = 22, DRAW1 = 24, DRAW5 = 25, DRAW10 = 26, CHARGE = 37, MONEY = 40,
                         POINTS = 41, CLAIM_SELECTED = 77, CLAIM_ALL = 78, ANIM = 79, SHEET = 80, LOG = 88,
                         LOG_TEMPLATE = 89, RECORDS = 93, RECORD_TEMPLATE = 94, EXCHANGE = 107, TAB = 111,
                         CLOSE = 113, CHECK = 121;
    static constexpr int GRID_COLUMNS = 11, GRID_PITCH = 93, GRID_MIN = 66, GRID_MAX = 280, LOG_MAX = 19;

    // When the feature is unlocked: opens the lottery ("opendialog`ui_treasure")
    // and gives true; otherwise shows the refusal notice and gives false.
    static bool checkOpen();
    // Slots and empty cells of a warehouse of n entries.
    static int gridCells(int entries);

    static inline std::shared_ptr<treasuredialog> instance;
    // Open and on screen (or about to be, while its pictures load).
    static bool shownNow() { return instance && (instance->visible() || instance->isloading()); }
    static treasuredialog& getme();
    static void registerMaker();

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void freshmytinfo();
    void showtreasureInfo();
    void showmytreasure();
    void onDraw(int count);
    void onClaim(bool all);
    // A tap on a warehouse slot toggles its selection.
    void toggle(int position);
    void onClose() override;
    void dispose() override;
    bool hasCloseBtn() const override { return false; }

    int64_t cd_time = 2200, freshstep = 5000, rem_time = 0;
    bool m_check = true;
    std::vector<int> cur_selectlst;
    const std::vector<std::shared_ptr<itembox>>& slots() const { return m_slots; }
    const std::vector<std::shared_ptr<VzPanel>>& emptyCells() const { return m_empty; }
    int logRows() const;
    int recordRows() const;
    bool animationPlaying() const { return m_animating; }
    void animationDone() { m_animating = false; }

protected:
    void LoadokInit() override;

private:
    void buildShowcase();
    void leave();
    bool m_recordsShown = false;
    bool m_animating = false;
    bool m_warehouseBuilt = false;
    std::vector<std::shared_ptr<itembox>> m_showcase;
    std::vector<std::shared_ptr<itembox>> m_slots, m_slotPool;
    std::vector<std::shared_ptr<VzPanel>> m_empty, m_emptyPool;
    std::shared_ptr<VzComponent> m_logTemplate, m_recordTemplate;
    uint64_t m_goldListener = 0;
    std::weak_ptr<control> m_goldSource;
};

} // namespace client
