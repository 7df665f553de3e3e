#pragma once
// The open-server celebration's hub: a charge kind (its countdown and the way
// to the top-up dialog) and generic kinds, each served by the server function
// its table row names, whose award rows are claimed or bought day by day.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/yunhub/YunHubDialog.h"

namespace client {

class YunCelebrationDialog : public YunHubDialog {
public:
    static constexpr int TOP_MARGIN = 4, GAP_VERTICAL = 2, CELL_HEIGHT = 125, LINE_HEIGHT = 32, LINE_LEADING = 6;
    static constexpr int CHARGE_KIND = 1, SPECIAL_KIND = 4, TODAY_KIND = 6;
    // Layout ids of the pages.
    static constexpr int CHARGE_PICTURE = 19, CHARGE_TIME = 22, CHARGE_BTN = 23;
    static constexpr int SHEET = 33, ROW_TEMPLATE = 24, TITLE = 10, DES = 11, DES_MORE = 38, SPECIAL = 39,
                         SPECIAL_LABEL = 35;

    static inline std::shared_ptr<YunCelebrationDialog> instance;
    static YunCelebrationDialog& getme();
    // The HUD's call (the maker is in the client's dialog table).
    static void registerCalls();

    // A generic kind's definitions, as last sent: the title and description
    // ("title&text"), then one split definition per award row.
    struct General {
        std::string des;
        std::vector<YunCbGeneralCell::Definition> rows;
    };
    // Kept for the whole run, by kind id.
    static inline std::map<std::string, General, std::less<>> m_generalData;
    static void resetStores() { m_generalData.clear(); }
    // The generic reply's definitions from the definition start on: the
    // field before them is the description; false when there are none.
    static bool readGeneral(const award::Fields& f, size_t begin, General& out);

    YunCelebrationDialog();
    void LoadokInit() override;

    // ---- state, for tests
    const std::vector<std::shared_ptr<YunCbGeneralCell>>& rows(const std::string& kind) const;
    std::shared_ptr<YunCbGeneralCell> row(const std::string& kind, const std::string& key) const;
    const std::string& curOpenDay() const { return m_curOpenDay; }
    const std::shared_ptr<platform::Image>& chargeImage() const { return m_chargeImage; }
    // The sheet's furthest scroll offset for n rows (0 when they fit).
    float maxScroll(size_t n) const;

protected:
    void initCurCell(int kind) override;
    void removeUnusedActByKey(int kind) override;
    void clearAllKinds() override;
    bool kindTakes(int kind, int sub) const override;
    void onKindMsg(int sub, const award::Fields& f) override;
    // Every sub-command but the frame's is a kind's: 1 the charge, any other
    // the generic kind of that id.
    bool isKindSub(int) const override { return true; }

private:
    std::string lua() const;
    // Charge kind.
    void onCharge(const award::Fields& f);
    void clearCharge();
    // Generic kinds.
    void onGeneral(const std::string& kind, const award::Fields& f);
    void initGeneralCells(const std::string& kind);
    void setGCellsData(const std::string& kind);
    void setGCellsState(const std::string& kind, const award::Fields& f, size_t from, size_t to);
    void showGeneralCells(const std::string& kind);
    void showNext(const std::string& kind);
    void showSpecial(const std::string& kind, const std::string& value);
    void showGeneralDes(const std::string& kind);
    void onRowTapped(YunCbGeneralCell& c);
    void clearGeneral(std::string kind);

    std::shared_ptr<platform::Image> m_chargeImage;
    bool m_chargeWired = false;
    std::string m_curOpenDay;
    YunCbGeneralCell* m_cCurGetCell = nullptr;
    bool m_tappedSinceSelect = false;
    std::map<std::string, std::vector<std::shared_ptr<YunCbGeneralCell>>, std::less<>> m_generalArrayCells;
    std::map<std::string, std::map<std::string, YunCbGeneralCell*, std::less<>>, std::less<>> m_generalHashCells;
    // The kind whose rows stand on the sheet, and whether they changed since.
    std::string m_shownKind;
    bool m_rowsChanged = true;
};

} // namespace client
