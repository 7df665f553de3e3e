#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "component/VzDialog.h"

namespace client {

class itembox;
class XilianprotView;

// The refine window: one equipment grid (worn or bag list) beside three
// pages, refine (0), decompose (1) and transfer (2). A tap on a grid slot
// hands a copy of its item to the page on show; every action is a script
// call, and the server's answers (sub-commands 2 to 9) fill the attribute
// lists, the decomposition results and the transfer preview.
class XilianDialog : public VzDialog {
public:
    static inline std::shared_ptr<XilianDialog> instance;
    static XilianDialog& getme();
    ~XilianDialog() override;

    static constexpr int kRows = 15, kCols = 4, kCells = kRows * kCols, kWornCells = 24;
    static constexpr int kMaterial1 = 172, kMaterial2 = 173;
    static constexpr int kTapGuardMs = 1500, kPassMs = 500, kButtonGapMs = 500, kDecomposeGapMs = 3000,
                         kResultShowMs = 5000;
    // The dialog's actions that wait for their answers.
    static constexpr const char* kRefineAction = "refine:";
    static constexpr const char* kPassAction = "pass";
    static constexpr const char* kMaxAction = "max";
    static constexpr const char* kDecomposeAction = "decompose";
    static constexpr const char* kTransferAction = "transfer";
    // Payload fields are cut at "+"; a payload past this many is cut short.
    static constexpr size_t kMaxFields = 32;
    static constexpr float kResultStep = 106;

    // Items from the grid's tooltip hand-over, by the page on show.
    void setItemBaseMsg(const stItem& item);
    // One grid cell follows an item update while its list shows.
    void RefbagItem_single(const stItem& item);
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;
    void dispose() override;
    void setItemboxSelect(const stItem& item);
    void Compare();

    // Pages, lists and the buttons, as taps reach them.
    void selectPage(int page);
    void showList(int list); // 0 worn, 1 bag
    void onRefine();
    void onSave();
    void onAutoMode();
    void onBack();
    void onStartStop();
    void onMaxValue();
    void onMaterial(int which); // 0 the first, 1 the second, 2 the shop option
    void onPageBlocker();
    void onDecompose();
    void onTransfer();
    void unpick(int slot);

    int m_nType = 0;
    int m_cCurTab = 0;
    bool BeiBao = false;
    stItem ST;
    bool m_bItemHasOpen = false;
    bool xlIn = false;
    bool m_cbool = false;
    std::string CleraR;
    bool checkBox = false, isAUTO = false, ZNhuangzhuangBei = false, PanDuan = false;
    std::array<std::string, 4> FJ_showlst;
    std::shared_ptr<stItem> STYS, STMB;
    int LEFT = 0, Job1 = 9999, RIGHT = 0, Job2 = 9999;

    // What the window shows, for the caller that reads it.
    std::shared_ptr<itembox> cell(int index) const;
    std::shared_ptr<itembox> refineSlot() const { return refineSlot_; }
    std::shared_ptr<itembox> pickSlot(int i) const { return i >= 0 && i < 4 ? picks_[size_t(i)] : nullptr; }
    std::shared_ptr<itembox> sourceSlot() const { return source_; }
    std::shared_ptr<itembox> targetSlot() const { return target_; }
    const std::vector<std::shared_ptr<itembox>>& results() const { return resultBoxes_; }
    XilianprotView* current() const { return left_.get(); }
    XilianprotView* fresh() const { return right_.get(); }
    XilianprotView* maxList() const { return max_.get(); }
    XilianprotView* shiftL() const { return shiftL_.get(); }
    XilianprotView* shiftR() const { return shiftR_.get(); }
    int list() const { return list_; }
    const std::string& selectedId() const { return selected_; }
    const std::string& lastEffect() const { return lastEffect_; }
    bool passInFlight() const { return actionGate()->held(kPassAction); }
    bool transferHeld() const { return actionGate()->held(kTransferAction); }
    // The id text recorded for a cell of the list on show ("" when none).
    std::string cellId(int index) const;

    // The bag rule of the decompose page, and the kind used to pair transfers.
    static bool decomposable(const stItem& item);
    static bool refinable(const stItem& item);
    static int kindOf(int subtype);

private:
    struct Effect {
        std::string picture;
        int frames = 0;
        float x = 0, y = 0;
    };
    void LoadokInit() override;
    void buildDecomposePage();
    void buildTransferPage();
    void cleanPage(int page);
    void setupPage(int page);
    void chooseForRefine(const stItem& item);
    void pickForDecompose(const stItem& item);
    void chooseForTransfer(const stItem& item);
    void clearTransfer();
    void enterAuto();
    void leaveAuto();
    void stopLoop();
    void pass();
    int material() const;
    void play(int entry, bool decompose);
    void showResults();
    void hideResults();
    void hidePopups(const VzComponent* except);
    void notice(const char* section, int index);
    std::shared_ptr<itembox> slotIn(int holderId, bool tip);

    std::array<std::shared_ptr<itembox>, kCells> cells_;
    std::array<std::shared_ptr<VzPanel>, kCells> frames_; // each cell's framed panel in the grid
    std::array<std::string, kCells> ids_;
    std::vector<std::shared_ptr<VzComponent>> keptCells_;
    std::shared_ptr<itembox> refineSlot_, source_, target_;
    std::array<std::shared_ptr<itembox>, 4> picks_;
    std::vector<std::shared_ptr<itembox>> resultBoxes_;
    std::shared_ptr<XilianprotView> left_, right_, max_, shiftL_, shiftR_;
    std::vector<Effect> effects_;
    std::vector<std::string> stored_;
    bool hasStored_ = false;
    int resultShowings_ = 0;
    bool decomposeBuilt_ = false, transferBuilt_ = false;
    bool hasRefineItem_ = false;
    // The running loop has sent a pass.
    bool passSent_ = false;
    int list_ = 0;
    std::string selected_;
    std::string lastEffect_;
};

} // namespace client
