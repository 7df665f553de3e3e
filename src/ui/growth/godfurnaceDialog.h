#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "component/VzDialog.h"
#include "component/VzPanel.h"

namespace client {

class itembox;
class VzLabel;

// One fragment of a furnace track: its item and name, and a mark while the
// player has received it.
class debrispanel : public VzPanel {
public:
    explicit debrispanel(VzComponent& tmpl);
    void setIndex(int n) { index_ = n; }
    int index() const { return index_; }
    void setItemID(int id);
    int itemID() const { return item_; }
    void setIsReceive(bool on);
    bool received() const { return received_; }

private:
    std::shared_ptr<itembox> slot_;
    int index_ = 0, item_ = 0;
    bool received_ = false;
};

// The god furnace: four server-kept tracks, each bound to one worn slot. The
// chosen track shows the current and the next item with their attributes,
// the upgrade cost and the fragments received; tracks 3 and 4 offer a small
// shop of fragments sliding up from below. The server decides everything;
// the dialog asks for pages, upgrades and the tracks that can be raised.
class godfurnaceDialog : public VzDialog {
public:
    static constexpr const char* NAME = "godfurnaceDialog";
    static constexpr const char* LAYOUT = "godfurnace";
    // Controls of the layout.
    enum : int {
        CLOSE = 2, CONTENT = 3, TAB1 = 11, EXTRA_TAB1 = 15, EXTRA_TAB2 = 16, HELP = 17, HELP_BOX = 150, HELP_TEXT = 151,
        DOT1 = 21, CUR_PANEL = 30, CUR_TEXT = 31, NEXT_PANEL = 32, NEXT_TEXT = 33, NEXT_SLOT = 34, TOP_MARK = 35,
        EFFECT = 36, TRACK_CAPTION = 37, ARROW = 38, UPGRADE = 40, COST_CAPTION1 = 41, COST_NEED = 42,
        COST_CAPTION2 = 43, COST_HAVE = 44, EXTRA_CAPTION1 = 45, EXTRA_NEED = 46, EXTRA_CAPTION2 = 47,
        EXTRA_HAVE = 48, EXTRA_COST = 50, MAIN_COST = 51, FRAGMENTS = 60, ROW_TEMPLATE = 61, ROW_SLOT = 62,
        ROW_NAME = 63, ROW_RECEIVED = 64, SHOP = 70, SHOP_TOGGLE = 71, TOP_UP = 72, YUANBAO = 73, BOUND_YUANBAO = 74,
        SHOP_GROUP1 = 75, SHOP_GROUP2 = 76,
        // Shop row k: the row at SHOP_ROW + 10k, its slot +1, name +2, price +3, buy +4, currency picture +5.
        SHOP_ROW = 80,
    };
    static constexpr int kShopItems[5] = {53, 54, 55, 56, 57};
    static constexpr float kRowHeight = 112;
    static constexpr float kShopIn = 63, kShopOut = 668;
    static constexpr int kMaxShown = 5;
    // The list box keeps this many rows; older ones go first.
    static constexpr size_t kMaxRows = 61;

    static inline std::shared_ptr<godfurnaceDialog> instance;
    static godfurnaceDialog& getme();
    ~godfurnaceDialog() override;

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;

    void selectTrack(int track);
    void upgrade();
    void toggleShop();
    void buy(int row);
    void topUp();
    void toggleHelp();
    void setdescription(int type);
    // The attribute text of an item record, with the worn piece's bonuses.
    static std::string setBaseitemProp(const stItem& item);

    int selectedTrack() const { return track_; }
    bool shopIn() const { return shopIn_; }
    const std::vector<int>& fragments(int track) const { return lists_[size_t(track - 1)]; }
    size_t shownLength(int track) const { return shown_[size_t(track - 1)]; }
    const std::vector<std::shared_ptr<debrispanel>>& rows() const { return rows_; }
    int currentId() const { return curId_; }
    int nextId() const { return nextId_; }
    bool topLayout() const { return top_; }
    int effectsPlayed() const { return effects_; }
    int shopDigit(int row) const { return digits_[size_t(row)]; }
    // The currency picture of a catalogue cost type (none for an unknown type).
    static std::string currencyPicture(int costType);
    itembox* nextSlot() const { return nextSlot_.get(); }

private:
    void LoadokInit() override;
    void showPage(const std::vector<std::string>& f);
    void showDots(const std::vector<std::string>& f);
    void buildRows(int track, int received);
    void fillShop();
    void refreshMoney();
    void setTop(bool top);
    void fit(int labelId, const std::string& markup);
    void hideHelp();

    std::array<std::vector<int>, 4> lists_;
    std::array<size_t, 4> shown_{};
    int track_ = 1;
    int curId_ = 0, nextId_ = 0;
    std::optional<int> lastTrack_;
    bool shopIn_ = false, top_ = false;
    std::array<int, 5> digits_{1, 1, 1, 1, 1};
    int gap_ = 0;
    int effects_ = 0;
    std::optional<float> curX_;
    stItem current_;
    std::shared_ptr<itembox> nextSlot_;
    std::shared_ptr<VzComponent> rowTemplate_;
    std::shared_ptr<VzPanel> rowHolder_;
    std::vector<std::shared_ptr<debrispanel>> rows_;
    std::vector<std::shared_ptr<itembox>> shopBoxes_;
};

} // namespace client
