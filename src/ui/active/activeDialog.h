#pragma once
// The activity calendar: the day's daily, timed and recycle activities under
// three tabs, with the liveness bar (daily and timed tabs) and the recycle
// bar (recycle tab) and their claimable awards. The server pushes the day's
// progress to the HUD at any time; the HUD hands it to the static operations
// here, which keep it for the whole run so that a calendar built later shows
// it and the HUD's daily-activity icon can ask for its red dot.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "engine/BdfRow.h"

namespace client {

class ActivityElement;
class RecycleActElement;
class ActivityAwardCell;

class activeDialog : public VzDialog {
public:
    static constexpr int TAB_DAILY = 0, TAB_TIME = 1, TAB_RECYCLE = 2;
    // Layout ids.
    static constexpr int TAB_BTN[3] = {10, 11, 12};
    static constexpr int TIME_DOT = 13, REC_DOT = 14;
    static constexpr int PAGE[3] = {20, 22, 24};
    static constexpr int SHEET[3] = {21, 23, 25};
    static constexpr int ROW_TMPL = 30, RECYCLE_TMPL = 40, CELL_TMPL = 50;
    static constexpr int LIVE_BAR_PANEL = 60, LIVE_BAR = 61, LIVE_LABEL = 62;
    static constexpr int REC_BAR_PANEL = 63, REC_BAR = 64, REC_LABEL = 65;
    static constexpr int CLOSE = 66;
    static constexpr float ELEMENT_MARGIN = 4, ELEMENT_HGAP = 4, ELEMENT_VGAP = 4;
    static constexpr float RECYCLE_LEFT = 24, RECYCLE_TOP = 2, RECYCLE_HEIGHT = 134, RECYCLE_VERTICAL = 2;
    static constexpr float CELL_Y = -92, CELL_HALF = 41;

    static inline std::shared_ptr<activeDialog> instance;
    static activeDialog& getme();
    ~activeDialog() override;

    // ---- the day's progress, kept for the whole run
    static inline std::map<std::string, std::string> m_sDailyData;
    static inline std::vector<std::string> m_sTimeStateData;
    static inline std::vector<std::string> m_sTimeOpenData;
    static inline std::vector<std::vector<std::string>> m_livenessData;
    static inline std::vector<std::vector<std::string>> m_recAwardData;
    static void setDailyData(const std::vector<std::string>& f);
    static void updateDailyData(const std::vector<std::string>& f);
    static void setTimeStateData(const std::vector<std::string>& f);
    static void setTimeOpenData(const std::vector<std::string>& f);
    static bool isShowTimeRedTip();
    static bool isShowRecRedTip(const std::vector<std::string>& f);
    // The HUD's calls and the channel's maker.
    static void registerCalls();
    static void resetStores();
    // The time of day in minutes (local time); tests put their own.
    static inline std::function<int()> clock;
    static int nowMinutes();

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void setRecEVE() { selectTab(TAB_RECYCLE); }
    void showRecAwardRedTip(const std::vector<std::string>& f);
    void refreshReccycle();
    void onClose() override;
    void dispose() override;

    void selectTab(int tab);
    int currentTab() const { return m_cCurTab; }
    bool pageBuilt(int tab) const { return built_[tab]; }
    const std::vector<std::shared_ptr<ActivityElement>>& dailyRows() const { return daily_; }
    const std::vector<std::shared_ptr<ActivityElement>>& timedRows() const { return timed_; }
    const std::vector<std::shared_ptr<RecycleActElement>>& recycleRows() const { return recycle_; }
    const std::map<std::string, std::shared_ptr<ActivityAwardCell>>& awardCells(int bar) const {
        return bar == 1 ? liveCells_ : recCells_;
    }

private:
    void LoadokInit() override;
    void buildDaily();
    void redrawDaily();
    void buildTimed();
    void redrawTimed();
    void buildRecycle();
    void layoutGrid(const std::vector<std::shared_ptr<ActivityElement>>& rows);
    void onBar(int bar, const std::vector<std::string>& f);
    void makeCells(int bar, int maximum);
    void newDay();
    void refreshDetail();

    int m_cCurTab = TAB_DAILY;
    bool built_[3] = {true, false, false};
    std::vector<std::shared_ptr<ActivityElement>> daily_, timed_;
    std::map<std::string, std::shared_ptr<ActivityElement>> dailyById_;
    std::vector<std::shared_ptr<RecycleActElement>> recycle_;
    std::map<std::string, std::shared_ptr<ActivityAwardCell>> liveCells_, recCells_;
    int barMax_[3] = {0, 0, 0};
};

} // namespace client
