#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "component/VzDialog.h"

namespace client {

class itembox;
class VzLabel;
struct lvstrengstruct;

// The forging window: one equipment grid (worn or bag page) beside four tabs,
// strengthen (0), strengthen transfer (1), soul inject (2) and soul recycle
// (3). A tap on a grid slot hands a copy of its item to the current tab;
// every action is a script call, and the server's answers (sub-commands 1 to
// 7) redraw the page from the item as the item messages left it.
class forgingDialog : public VzDialog {
public:
    static inline std::shared_ptr<forgingDialog> instance;
    static forgingDialog& getme();
    ~forgingDialog() override;

    static constexpr int ITEM_H_GAP = 18, ITEM_V_GAP = 14, HERO_COUNT = 28, MAX_SHOW_COUNT = 5;
    static constexpr int STAR_WIDTH = 36, STAR_GAP = 6;
    static constexpr int kRows = 15, kCols = 4, kCells = kRows * kCols;
    static constexpr uint32_t kEnough = 0xFFCC00, kShort = 0xFF3300;
    // Payload fields are cut at "+"; a payload past this many is cut short.
    static constexpr size_t kMaxFields = 16;

    // Puts an item into the current tab (the grid's and the soul slots' taps).
    void setItembaseMsg(const stItem& item);
    // One grid cell follows an item update while its page shows.
    void RefeqItem_single(const stItem& item);
    void RefbagItem_single(const stItem& item);
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;
    void dispose() override;
    // Resets the page of a tab.
    void changePanel(int tab);
    void setIntensifyOdds(int rate);

    // Tabs, grid pages and the buttons, as taps reach them.
    void selectTab(int tab);
    void showPage(int page);
    void onStrengthen();
    void onCertainBox();
    void onTransfer();
    void onSoulInject();
    void onSoulRecycle();
    void onDrawerToggle();
    void onBuy(int row);
    void onTopUp();

    // The attribute text of an item at strengthen level s and soul level u.
    static std::string attributeText(const stItem& item, int s, int u);

    int m_nType = 0;
    std::string m_dwI64ID;
    std::string m_cCurSelectedItemID2;
    int bagtmptype = 0;
    std::vector<std::string> tmp_bagEqLocals;
    bool m_nIsNeedAdd = false;
    static constexpr const char* kForgeAction = "forge:";
    static constexpr const char* kForgeGap = "forgeGap";
    int64_t m_iBtnClickGap = 0;
    std::string m_sBtnCantTip;
    int m_nSoleNum = 0;

    // What the pages show, for the caller that reads them.
    std::shared_ptr<itembox> cell(int index) const;
    std::shared_ptr<itembox> slot(int which) const; // kStrengthSlot ... kRecycleSlot
    int starsShown() const;
    int starsLit() const;
    const std::string& lastAnimation() const { return lastAnim_; }
    int lastAnimationFrames() const { return lastAnimFrames_; }
    bool drawerOpen() const { return drawerOpen_; }
    bool tabBuilt(int tab) const { return built_[size_t(tab)]; }
    enum Slot { kStrengthSlot, kSourceSlot, kTargetSlot, kPreviewSlot, kSoulSlot, kRecycleSlot, kSlotCount };

private:
    void LoadokInit() override;
    void buildTab(int tab);
    void clearStrengthPage();
    void showStrengthPage(const stItem& item);
    void starState(const stItem& item);
    void setTransferItem(const stItem& item);
    void setSoulItem(const stItem& item);
    void setRecycleItem(const stItem& item);
    void markChosen(const std::string& id2);
    void refreshRequested();
    std::shared_ptr<stItem> requestedItem() const;
    bool clickGapPassed(const std::string& itemId);
    void play(const std::string& name, int frames);
    void playSound(const std::string& name);
    void refreshBalances();
    void soulPointsCall();
    void showSoulPoints();
    void setCost(int labelId, int captionId, int64_t cost, bool yuanbao);
    void fitText(int id, const std::string& markup);
    void centreText(int id, bool acrossParent);
    void setDescription(const std::string& markup);

    std::array<std::shared_ptr<itembox>, kCells> cells_;
    std::array<std::shared_ptr<VzPanel>, kCells> frames_; // each cell's framed panel in the grid
    std::array<std::shared_ptr<itembox>, kSlotCount> slots_;
    std::array<bool, 4> built_{};
    std::vector<std::shared_ptr<itembox>> buyBoxes_;
    std::string lastAnim_;
    int lastAnimFrames_ = 0;
    int starCount_ = 0, starLit_ = 0;
    bool drawerOpen_ = false;
    // The layout's places of the drawer and its toggle (closed).
    float drawerHomeX_[2] = {0, 0};
    std::map<int, platform::Rectangle> boxes_;
    float descTop_ = 0, descPad_ = 0;
};

} // namespace client
