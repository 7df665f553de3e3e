#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"

namespace client {

class control;
class itembox;
class VzButton;

// A category of the achievement definitions: label "-" id "#" entries.
struct AchievementCategory {
    std::string label, id, entries;
};
// The "achievement" definitions text: categories joined by "^".
std::vector<AchievementCategory> parseAchievements(const std::string& text);

// One entry of the selected category: its definition text
// ("name%id&points&money&icon"), the server's entry id and its display state
// (1 claim button, 2 not reached, 3 reached).
struct AchievementEntry {
    std::string text;
    int id = 0;
    int state = 1;
    std::string name() const;
};
// Sub-command 1's order: claimable, then not reached, then reached, each by
// entry id as a number. Empty when the state count differs from the entries.
std::vector<AchievementEntry> orderEntries(const std::string& entries, const std::vector<std::string>& fields);

// A row of the medal table.
struct MedalRow {
    int id = 0;
    std::string name;
    int icon = 0;
    std::string shuxing;
};

// A category cell (template panel 32): button 33 shows the label, panel 92
// is its red dot.
class achievementCell : public VzPanel {
public:
    void setinfo(const AchievementCategory& c);
    void setDot(bool on);
    bool dot() const;
};

// An entry row (template panel 121): name, points, money and icon from the
// entry text; the display state shows the claim button (89), the not-reached
// mark (124) or the reached mark (123). The claim button hands the row's
// entry id to onClaim.
class achievementParamCell : public VzPanel {
public:
    void setinfo(const AchievementEntry& e, std::function<void(int entryId)> onClaim);
};

// A medal row (template panel 80): the medal item with count 0, its name in
// the item's name colour, and the got mark (129). A tap does nothing.
class achievementItemscell : public VzPanel {
public:
    void setinfo(const MedalRow& r, bool got);
};

// A quick-buy cell (template panel 80): the catalogue entry's item, name,
// cost icon and price; its buy button (86) is returned for the dialog to wire.
class achievementbuyitemcell : public VzPanel {
public:
    std::shared_ptr<VzButton> setinfo(int itemId, int costType, uint32_t price);
};

// The achievements dialog: the categories with their red dots and the
// selected category's entries (achievements tab), and the medal track 7
// with its upgrade, wallet, top-up link and quick-buy drawer (medal tab).
// Everything it shows comes from the server's script payloads.
class achievementdialog : public VzDialog {
public:
    static inline std::shared_ptr<achievementdialog> instance;
    static achievementdialog& getme();
    // The medal rows (the configuration table's, or a test's), by ascending id.
    static std::vector<MedalRow> medalRows();
    static inline std::vector<MedalRow> medalRowsForTest;
    static inline bool useTestRows = false;
    // The definitions text (the global string "achievement" 0 when unset).
    static inline std::function<std::string()> definitionText;

    ~achievementdialog() override;
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;

    std::string cur_achId;
    const std::vector<AchievementCategory>& categories() const { return cats_; }
    const std::vector<AchievementEntry>& entries() const { return entries_; }
    // Row widgets of the entry list, in order.
    std::vector<std::shared_ptr<VzPanel>> entryRows() const;
    bool categoryDot(size_t i) const;
    void selectCategory(size_t i);
    void selectTab(int index);
    void upgrade();
    void topUp();
    void toggleDrawer();
    bool drawerShown() const { return drawer_; }
    void refreshWallet();
    const std::vector<std::shared_ptr<VzPanel>>& medalList() const { return medals_; }
    const std::vector<std::shared_ptr<VzPanel>>& buyCells() const { return buys_; }
    std::shared_ptr<itembox> medalSlot() const { return medalSlot_; }

private:
    void LoadokInit() override;
    void onEntryStates(const std::vector<std::string>& f);
    void onCounts(const std::vector<std::string>& f);
    void onMedal(const std::vector<std::string>& f);
    void buildMedalTab();
    void onTabSelected(int index);
    void claim(int entryId);
    void stopGoldListener();

    std::vector<AchievementCategory> cats_;
    std::vector<std::shared_ptr<achievementCell>> catCells_;
    std::string curEntries_;
    std::vector<AchievementEntry> entries_;
    std::vector<std::shared_ptr<VzPanel>> entryRows_;
    int upgradeGap_ = 0;
    std::string refusal_;
    bool drawer_ = false;
    bool medalBuilt_ = false;
    int tab_ = 0;
    std::shared_ptr<itembox> medalSlot_;
    int medalItem_ = -1;
    std::vector<std::shared_ptr<VzPanel>> medals_, buys_;
    // The HUD's money-changed event (the wallet follows it).
    std::weak_ptr<control> goldSource_;
    uint64_t goldListener_ = 0;
};

} // namespace client
