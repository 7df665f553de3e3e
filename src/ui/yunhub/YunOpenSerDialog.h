#pragma once
// The event hub of a newly opened server: a tab per event kind the server
// offers, the selected kind's page, and the state store that outlives the
// hub. Its frame is its own (sub-command numbers, lists, countdown), not the
// shared hub frame of the other event hubs.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "engine/BdfRow.h"
#include "ui/yunhub/KindPictures.h"
#include "ui/yunhub/Turntable.h"
#include "ui/yunhub/YunHubCells.h"

namespace client {

namespace platform {
class Image;
}

class YunRecordCell;
class VzListBox;
class itembox;

// What the open-server kinds keep for the whole run: payload field k at
// position k (position 0 a placeholder); a payload overwrites only the
// positions it reaches.
struct yunData {
    using Store = std::vector<std::string>;
    static inline Store yunOpenSerActive1{"-1"}, yunOpenSerActive2{"-1"}, yunOpenSerActive3{"-1"},
        yunOpenSerActive5{"-1"}, yunOpenSerActive6{"-1"}, yunOpenSerActive7{"-1"}, yunOpenSerActive8{"-1"};
    static void put(Store& store, const std::vector<std::string>& fields);
    static Store* listStore(int type);
    static void reset();
};

// A tab of the hub's list.
class YunOpenSerCell : public VzPanel {
public:
    using Handler = std::function<void(YunOpenSerCell&)>;
    static constexpr int BUTTON = 8, DOT = 9;
    YunOpenSerCell() = default;
    explicit YunOpenSerCell(const std::shared_ptr<VzComponent>& tmpl);
    void setInfo(const BdfRow& row, Handler handler);
    void showRedTip(bool on);
    bool redTipShown();
    void setSelected(bool on);
    bool selected() const { return selected_; }
    int getId() const;
    const BdfRow& getTbl() const { return row_; }
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<YunOpenSerCell>(); }
    void dispose() override;

private:
    BdfRow row_;
    Handler handler_;
    bool selected_ = false;
};

// A milestone row of the competition lists (list types 5 to 8).
class YunOpenListCell : public VzPanel {
public:
    static constexpr int ICON = 140, TEXT = 141, AWARDS = 142, CLAIM = 143, MARK1 = 144, MARK2 = 145, OPEN = 146,
                         TARGET = 147, TARGET_NAME = 148;
    YunOpenListCell(const std::shared_ptr<VzComponent>& tmpl, int type);
    int type() const { return type_; }
    void setInfo(const std::string& state, const std::string& definition, const std::string& rowKey);
    void setbtnrecid(int claim, int open);
    // The hub sends the claim (through its gate) and remembers the row.
    void setGetBtnHanler(std::function<void(YunOpenListCell&)> hook) { hook_ = std::move(hook); }
    // The claim's sub-command text: 90 + the list type, the list's key, the row's key.
    std::string claimArgs() const;
    const std::string& getIndex() const { return rowKey_; }
    const std::string& key() const { return key_; }
    int rowState() const { return state_; }
    const std::vector<std::shared_ptr<itembox>>& slots() const { return slots_; }
    void claim();
    void openGrowth();
    void dispose() override;

private:
    int type_;
    std::string rowKey_, key_;
    int state_ = -1;
    std::vector<std::shared_ptr<itembox>> slots_;
    std::shared_ptr<itembox> target_;
    std::function<void(YunOpenListCell&)> hook_;
};

// A finance row.
class YunOpenFinanceCell : public VzPanel {
public:
    static constexpr int VALUE1 = 304, VALUE2 = 305, CLAIM = 306, MARK1 = 307, MARK2 = 308;
    static constexpr int STATE_CAN = 0, STATE_CANT = 1, STATE_GOT = 2;
    // `claim` sends the row's claim through the hub.
    YunOpenFinanceCell(const std::shared_ptr<VzComponent>& tmpl, std::function<void(YunOpenFinanceCell&)> claim);
    void setInfo(const std::string& entry, int row);
    int getState() const { return state_; }
    int row() const { return row_; }

private:
    int row_ = -1, state_ = -1;
    std::function<void(YunOpenFinanceCell&)> claim_;
};

class yunOpenserDialog : public VzDialog {
public:
    // Frame ids.
    static constexpr int TAB_SHEET = 5, TAB_TMPL = 7, TITLE_BG = 11, DES_BOX = 12, DES_LABEL = 13, DES_TIME = 14,
                         COUNT_BOX = 15, COUNT_LABEL = 17, CLOSE = 18;
    static constexpr float CELL_HEIGHT = 78;
    static constexpr int MAX_PERIOD = 3;

    static inline std::shared_ptr<yunOpenserDialog> instance;
    static yunOpenserDialog& getme();
    static void registerCalls();
    static void resetStores();
    ~yunOpenserDialog() override;

    // Class caches that outlive the hub.
    static inline std::map<int, std::vector<std::string>> m_sLevelData;
    static inline std::map<int, std::vector<std::string>> m_snatchData;
    static inline std::vector<std::string> m_rankData;

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void refreshRedTip(const std::vector<std::string>& fields);
    void onClose() override;
    void dispose() override;
    void select(YunOpenSerCell& cell);
    static std::string formatTime(int64_t seconds);
    // The stake as typed: digits only, within 32 bits; none otherwise.
    static std::optional<int> stakeOf(const std::string& text);
    // Vertical list scroll (row from 1): the contents' y afterwards.
    static float scrollTarget(float listHeight, float rowHeight, int rowCount, int row, float current);

    // ---- what tests and pictures look at
    const std::vector<std::shared_ptr<YunOpenSerCell>>& tabs() const { return tabs_; }
    YunOpenSerCell* tabOf(int kind);
    int selectedKind() const;
    std::vector<std::shared_ptr<YunOpenListCell>> listRows() const;
    std::shared_ptr<VzListBox> competitionList() const { return competitionList_; }
    // The rows of the finance and record lists, in order.
    std::vector<std::shared_ptr<YunOpenFinanceCell>> financeRows() const;
    std::vector<std::shared_ptr<YunRecordCell>> records() const;
    std::shared_ptr<VzListBox> financeList() const { return financeList_; }
    std::shared_ptr<VzListBox> recordList() const { return recordList_; }
    Turntable* turntable() const { return turntable_.get(); }
    bool countdownRunning() const { return countLeft_ >= 0; }
    int fundLevel() const { return fundLevel_; }
    // The picture at the back of the fund's page (made on its first selection).
    const std::shared_ptr<platform::Image>& fundPicture() const { return fundPicture_; }
    void bet();
    void tapBag(int tab);
    void tapFundLevel(int level);
    void claimFund();
    void buyFund();
    void pressLevelTab(bool list);
    void showBossPage(int page);
    int bossPage() const { return bossPage_; }
    void setSnatchPeriod(int period, bool tapped = false);
    int getSnatchPeriod() const { return snatchPeriod_; }
    const std::vector<std::shared_ptr<VzPanel>>& snatchCells() const { return snatchCells_; }
    std::vector<std::shared_ptr<itembox>> bagSlots(int bag);

private:
    void LoadokInit() override;
    void onTabList(const std::vector<std::string>& f);
    void openKind(int kind);
    void openKindPage(int kind);
    void startCountdown(int64_t seconds);
    // The end of the one countdown asks for the kind selected then.
    void countdownOver();
    void stopCountdown();
    void tick();
    void sendRedDots();
    // The hub's calls, each held in its gate until the hub's next answer;
    // `tapped` (the button that sent it) shows the hold.
    void send(const std::string& fn, const std::string& sub, const std::shared_ptr<VzButton>& tapped = nullptr);
    // A query that spends and claims nothing: it goes out every time, past
    // the gate of the claims.
    void ask(const std::string& fn, const std::string& sub);
    // True while a kind's opening runs: its queries are asks.
    bool opening_ = false;
    // Kinds.
    void onGiftBags(const std::vector<std::string>& f);
    void onSiege(const std::vector<std::string>& f);
    void onList(int type, const std::vector<std::string>& f);
    void onRowUpdate(int type, const std::vector<std::string>& f);
    void scrollToNextAward(int type, bool animate);
    void onAvailability(const std::vector<std::string>& f);
    void onRank(const std::vector<std::string>& f);
    // The rank rows of the competitions (ids per place: background or 0,
    // award panel, name, claim, claimed) or of the consume rank.
    using RankIds = int[3][5];
    void drawRankRows(const std::vector<std::string>& cache, const RankIds& ids, int rows);
    void setRankState(const std::string& field, const RankIds& ids);
    void onBoss(const std::vector<std::string>& f);
    void onSnatch(const std::vector<std::string>& f);
    void startSnatchCountdown();
    void onConsumeRank(const std::vector<std::string>& f);
    void onFund(const std::vector<std::string>& f);
    void onTurntable(const std::vector<std::string>& f);
    void onTurnResult(const std::vector<std::string>& f);
    void onStop();
    void addRecord(const std::string& name, const std::string& v1, const std::string& v2);
    void showTurns(const std::string& count);
    void onFinance(const std::vector<std::string>& f);
    void onCharge();
    // Scrolls a list box to a row (from 1); a glide refreshes the visible rows on arrival.
    static void scrollListTo(VzListBox& list, int row, bool animate);

    std::vector<std::shared_ptr<YunOpenSerCell>> tabs_;
    std::map<std::string, std::shared_ptr<YunOpenSerCell>> byId_;
    YunOpenSerCell* selected_ = nullptr;
    bool setUp_[13] = {};
    // Countdown.
    int64_t countLeft_ = -1, countStart_ = 0;
    // Gift bags.
    int bagTab_ = 20;
    bool bagSlotsDrawn_ = false;
    std::map<int, std::vector<std::shared_ptr<itembox>>> bagSlots_;
    std::vector<std::shared_ptr<itembox>> siegeSlots_;
    // Competition lists.
    int shownListType_ = -1, levelKind_ = 0;
    bool listAvailable_ = true, rankTab_ = false;
    std::string claimedRow_;
    std::shared_ptr<VzListBox> competitionList_;
    std::map<int, std::vector<std::shared_ptr<itembox>>> rankSlots_;
    // Boss kill.
    int bossPage_ = 1;
    std::vector<std::shared_ptr<itembox>> bossSlots_;
    // Consume snatch and rank.
    int snatchPeriod_ = -1, openPeriod_ = 1;
    bool snatchTapped_ = false;
    int64_t snatchSeconds_ = 0, snatchStart_ = 0;
    std::vector<std::shared_ptr<VzPanel>> snatchCells_;
    std::map<VzPanel*, std::vector<std::shared_ptr<itembox>>> snatchSlots_;
    // The kinds' pictures, removed with the hub.
    yunhub::KindPictures pictures_{"yunOpenserDialog", yunhub::KindPictures::Source::Files};
    // Fund.
    std::shared_ptr<platform::Image> fundPicture_;
    std::vector<std::string> fundData_;
    bool fundSelectable_ = true;
    int fundKey_ = -1, fundLevel_ = 0;
    // Turntable.
    std::unique_ptr<Turntable> turntable_;
    WheelResult<std::vector<std::string>> result_; // the result's fields from the sector on
    std::shared_ptr<VzListBox> recordList_;
    // Finance.
    std::shared_ptr<VzListBox> financeList_;
};

} // namespace client
