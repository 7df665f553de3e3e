#pragma once
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"

namespace client {

class itembox;
class VzListBox;
class VzPanel;

// The festival merchant: the player picks a plain ornament from the bag, the
// server names its price and the items a recast may yield, and on the recast
// button recasts it into one of them. A list of recent recasts and an
// explanation panel go with it.
class YunMerchantDialog : public VzDialog {
public:
    // Layout "merchant".
    static constexpr int GRID = 10, RECAST_SLOT = 11, PRICE = 12, RECAST = 13, RESULT = 14, RESULT_SLOT = 15,
                         RECORDS = 16, RECORD_TEMPLATE = 17, RECORD_LABEL = 33, EXPLAIN_BUTTON = 18, EXPLAIN = 19,
                         EXPLAIN_LABEL = 20, CLOSE = 21;
    static constexpr int CELL = 91, CELL_GAP = 18, PER_ROW = 4, RECORD_HEIGHT = 30;
    static constexpr int64_t RESULT_MS = 5000;
    // Records of one payload past this many are not read.

    static inline std::shared_ptr<YunMerchantDialog> instance;
    static YunMerchantDialog& getme();
    ~YunMerchantDialog() override;

    void addRecastItem(itembox* slot);
    void refreshBag();
    void recast();
    void closeResult();
    void toggleExplanation();
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;
    void Close() override;

    // The cells, as the grid shows them.
    const std::vector<std::shared_ptr<itembox>>& gridSlots() const { return grid_; }
    const std::vector<std::shared_ptr<itembox>>& candidates() const { return candidates_; }
    itembox* recastSlot() const { return recastSlot_.get(); }
    itembox* resultSlot() const { return resultSlot_.get(); }
    std::string price() const;
    bool resultShown() const;
    int chosenIndex() const { return chosen_; }
    int pendingIndex() const { return pending_; }
    int recordCount() const;
    std::string recordText(int i) const;
    static bool eligible(const class stItem& item);

private:
    void LoadokInit() override;
    void resetChoice();
    void preview(const std::vector<std::string>& f);
    void result(const std::vector<std::string>& f);
    void addRecord(const std::string& entry);
    void scrollToEnd();
    int slotIndex(const itembox* slot) const;
    const std::vector<std::string>& subtypes();

    std::vector<std::shared_ptr<itembox>> grid_, candidates_;
    std::shared_ptr<itembox> recastSlot_, resultSlot_;
    std::shared_ptr<VzListBox> records_;
    std::shared_ptr<VzPanel> cover_;
    std::vector<std::string> subtypes_;
    bool subtypesRead_ = false;
    int chosen_ = -1, pending_ = -1;
    std::string pendingId_; // the item of the pending slot
    std::string chosenId_;
};

} // namespace client
