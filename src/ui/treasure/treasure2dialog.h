#pragma once
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "component/VzPanel.h"
#include "ui/treasure/treasureData.h"

namespace client {

class itembox;

// One exchange entry row: the item, its cost (points, and for some entries
// an item of the bag) and the exchange button while the player can pay.
class treasureEqCell : public VzPanel {
public:
    explicit treasureEqCell(const std::shared_ptr<VzComponent>& tmpl);
    void setInfo(int idid, int needid, int jf, int index);
    bool exchangeable() const { return m_exchangeable; }
    int costItem() const { return m_costItem; }
    void onExchange();

private:
    std::shared_ptr<itembox> m_box;
    int m_index = 0, m_costItem = 0;
    bool m_exchangeable = false;
};

// The treasure points exchange: five tabs of the catalogue by job and sex,
// the points, the rules and the server-wide exchange records.
class treasure2dialog : public VzDialog {
public:
    static constexpr const char* NAME = "treasure2dialog";
    static constexpr const char* LAYOUT = "treasure2dialog";
    static constexpr int ENTRIES = 8, POINTS = 21, RULES = 22, LOTTERY = 23, ENTRY_TEMPLATE = 25, RECORDS = 43,
                         RECORD_TEMPLATE = 44, TAB1 = 31, CLOSE = 50;

    // As treasuredialog::checkOpen, with the exchange's refusal text and
    // "opendialog`ui_treasure2".
    static bool checkOpen();
    // A catalogue field ("key&item=x&cost"): its tab (1..5, 0 for none) and entry.
    static int parseEntry(const std::string& field, treasureData::ExchangeEntry& out);

    static inline std::shared_ptr<treasure2dialog> instance;
    static bool shownNow() { return instance && (instance->visible() || instance->isloading()); }
    static treasure2dialog& getme();
    static void registerMaker();

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void showtreasureItemLst(int tab);
    void showtreasureInfo();
    void onLottery();
    bool hasCloseBtn() const override { return false; }
    void dispose() override;

    int cur_showlst = 1;
    std::vector<std::shared_ptr<treasureEqCell>> rows() const;
    int recordRows() const;

protected:
    void LoadokInit() override;

private:
    void buildCatalogue(const std::vector<std::string>& f);
    std::shared_ptr<VzComponent> m_entryTemplate, m_recordTemplate;
};

} // namespace client
