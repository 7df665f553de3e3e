#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "component/VzListBox.h"
#include "ui/LabelCountdown.h"
#include "component/VzPanel.h"
#include "engine/BdfRow.h"

namespace client {

class itembox;
class VzLabel;

// One map of the sea event in the entry dialog: its name and entry condition,
// and its award items below.
class Canghaishow : public VzPanel {
public:
    static constexpr int HEIGHT = 108, AWARD_SIZE = 66, AWARD_GAP = 80;
    explicit Canghaishow(const std::shared_ptr<VzComponent>& tmpl);
    void setInfo(const std::string& mapId);
    std::string text() const;
    const std::vector<std::shared_ptr<itembox>>& awards() const { return awards_; }

private:
    std::vector<std::shared_ptr<itembox>> awards_;
};

// One record of items obtained in the event: "first=second=item id".
class fantasyShow : public VzPanel {
public:
    static constexpr int HEIGHT = 34;
    explicit fantasyShow(const std::shared_ptr<VzComponent>& tmpl);
    void setInfo(const std::string& record);
    std::string text() const;
    std::string itemName() const;
    // The tooltip of the held item; nothing for a row without one.
    void showTip();
    bool holdsItem() const;

private:
    std::shared_ptr<itembox> box_;
};

// One good of the event shop: "name,item id,price text".
class seafantasycell : public VzPanel {
public:
    static constexpr int HEIGHT = 110;
    explicit seafantasycell(const std::shared_ptr<VzComponent>& tmpl);
    void setInfo(const std::string& good);
    void buy();
    const std::string& itemId() const { return itemId_; }

private:
    std::string itemId_;
    std::shared_ptr<itembox> box_;
};

// The sea event's entry dialog at its NPC: the event's maps with their
// conditions and awards, the records of items obtained, six entry buttons
// behind one re-entry guard and the shop button.
class SeafantasyDialog : public VzDialog {
public:
    static inline std::shared_ptr<SeafantasyDialog> instance;
    static SeafantasyDialog& getme();
    ~SeafantasyDialog() override;
    // The makers of the three sea dialogs and the HUD's calls on the panel.
    static void registerMaker();

    static constexpr int ENTRIES = 6, SHOP_OFFSET_X = 756, DEFAULT_GUARD_MS = 2000;
    // The rows the record list box keeps: its cap and the row added past it.
    // Records before those would only be made to be pushed out again.
    static constexpr size_t kMaxRecords = size_t(VzListBox::kDefaultMaxCount) + 1;
    // The guard time of "canghai" 5: missing, zero or negative is 2000.
    static int guardTime();
    // The records of a sub-command 7 payload (its fields after the first),
    // the last kMaxRecords of them.
    static std::vector<std::string> recordsOf(const std::string& payload);

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;
    void enter(int which); // 1 to 6
    void openShop();

    bool m_bHasEnter = false;
    static inline int s_delayTime = -1;
    std::vector<std::shared_ptr<Canghaishow>> maps() const;
    std::vector<std::shared_ptr<fantasyShow>> records() const;

private:
    void LoadokInit() override;
    std::shared_ptr<VzComponent> mapTemplate_, recordTemplate_;
};

// The sea event's shop beside the entry dialog; its close button only hides it.
class CanghaiShopDialog : public VzDialog {
public:
    static inline std::shared_ptr<CanghaiShopDialog> instance;
    static CanghaiShopDialog& getme();
    ~CanghaiShopDialog() override;
    void onClose() override;
    std::vector<std::shared_ptr<seafantasycell>> goods() const;

private:
    void LoadokInit() override;
};

// The side panel on the sea event's maps: the goal, its progress, the time
// left, and on a sea map the reward with its claim, or on a dungeon map its
// state; leave and bag buttons. The HUD's codes 52 to 54 feed it.
class CanghaiDialog : public VzDialog {
public:
    static inline std::shared_ptr<CanghaiDialog> instance;
    static CanghaiDialog& getme();
    ~CanghaiDialog() override;

    static constexpr int TYPE_CANGHAI = 0, TYPE_FB = 1, TYEP_NONE = -1;
    static constexpr int CANGHAI_CAN = 0, CANGHAI_CANT = 1, CANGHAI_GOT = 2;
    static constexpr int FB_OVER = 0, FB_DOING = 1;

    // Payloads split at "+", element 0 the code.
    void setOpenInfo(const std::vector<std::string>& arr);
    void setDoingInfo(const std::vector<std::string>& arr);
    void showCanghaiOver(const std::vector<std::string>& arr);
    void setReward(const std::string& reward);
    void setCanghaiState(int state);
    void setFbState(int state);
    void onCanghaiGet();
    void askLeave(bool sea);
    void openBag();
    void toggle();
    void Close() override;

    BdfRow m_tbl;
    int m_iType = TYEP_NONE;
    bool m_bShow = true;
    std::shared_ptr<itembox> m_cItem;
    bool ticking() const { return countdown_ && countdown_->running(); }

private:
    void LoadokInit() override;
    void startCountdown(int seconds);
    void stopCountdown();
    void setProgress(const std::string& done, const std::string& total);
    std::unique_ptr<LabelCountdown> countdown_;
};

} // namespace client
