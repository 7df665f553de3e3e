#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "engine/BdfManager.h"

namespace client {

class VzPanel;
class itembox;

// Offline idling: the player picks one of the idling maps, may use or buy
// the two experience items and claim the VIP double, and starts idling;
// the character then goes on fighting on the server. While idling the
// dialog writes a made-up fight log about the map's monsters and, a minute
// after the server confirmed the start, returns to server selection by
// itself. Everything about idling itself is the server's: the dialog shows
// its view and sends the player's choices.
class offlinedialog : public VzDialog {
public:
    static constexpr const char* NAME = "offlinedialog";
    static constexpr const char* LAYOUT = "offlinedialog";
    // Controls of the layout.
    static constexpr int MAPS = 2, MAP_INFO = 3, ITEM_PANEL = 4, TOGGLE = 5, START_SECTION = 6, CLAIM = 7, STOP = 8,
                         RETURN = 9, STATE0_TEXT = 10, IDLING_TEXT = 11, STATE2_TEXT = 12, LOG = 13, GAIN = 14,
                         REWARDS = 15, BUFF1 = 16, BUFF2 = 17, VIP_DOUBLE = 18, VIP_NOTICE = 19, BECOME_VIP = 20,
                         START = 21, CLOSE = 22, MAP_TITLE = 31, MAP_DESC = 32, DROPS = 33;
    // The map row and the experience item sub-panel, templates of the layout.
    static constexpr int ROW_TEMPLATE = 50, ROW_TEXT = 51, ROW_MARK = 52;
    static constexpr int ITEM_TEMPLATE = 40, ITEM_SLOT = 41, ITEM_NAME = 42, ITEM_FIGURE = 43, ITEM_COUNT_CAPTION = 44,
                         ITEM_PRICE_MARK = 45, ITEM_ACTION = 46;
    static constexpr int ROW_GAP = 82, REWARD_GAP = 88, DROP_GAP = 90, ITEM_PANEL_GAP = 175;
    static constexpr int64_t RETURN_AFTER_MS = 60000;
    static constexpr size_t MAX_LOG = 7;

    static inline std::shared_ptr<offlinedialog> instance;
    static offlinedialog& getme();
    static void registerMaker();
    ~offlinedialog() override;

    // Random numbers from 0 up to 1 for the log; tests seed their own.
    static inline std::function<double()> random;
    // Going back to server selection; tests watch it.
    static inline std::function<void()> returnToServers;

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;
    void dispose() override;

    void selectRow(size_t index);
    void start();
    void stop();
    void claim();
    void useItem(int which);
    void vipDouble();
    void becomeVip();
    void askReturn();
    void toggleItems();
    void timerStep();
    void checkuseitemCount();

    // Milliseconds as hours, minutes and seconds ("00:00:00"); negative is 0.
    static std::string timeFormate(int64_t ms);

    bool cur_status = false;
    int Gj_param_type = 0;
    int64_t openTime = -1;
    BdfRow cur_gjData;
    int buyitemid1 = 32, buyitemnees1 = 420000, buyitemid2 = 33, buyitemnees2 = 800000;
    bool p1tyep = false, p2tyep = false;
    std::vector<std::string> msglst;
    std::string cur_monName;
    int cur_monType = 100;
    int64_t lasttimer = 0, buff_lasttime = 0;

    size_t rowCount() const { return rows_.size(); }
    int selectedRow() const { return selected_; }
    itembox* reward(size_t i) const { return i < rewards_.size() ? rewards_[i].get() : nullptr; }
    size_t dropCount() const { return drops_.size(); }

private:
    static constexpr const char* kStart = "start";
    static constexpr const char* kStop = "stop";
    static constexpr const char* kClaim = "claim";
    // An item's use is kUse and the item's index.
    static constexpr const char* kUse = "use";
    static constexpr const char* kVipDouble = "vipDouble";
    // The view the VIP double asks for a second later: its answer is the
    // double's.
    static constexpr const char* kVipView = "vipView";

    struct Row {
        BdfRow data;
        std::vector<std::string> ids, typs;
        std::shared_ptr<VzPanel> panel;
    };
    struct ExpItem {
        std::shared_ptr<VzPanel> panel;
        std::shared_ptr<itembox> slot;
    };

    void LoadokInit() override;
    void applyView(int state);
    void addLine(const std::string& line);
    void showLog();
    void progress(const std::vector<std::string>& f);
    void closeAndLeave();
    void closeNow();
    void show(int id, bool on);

    std::vector<Row> rows_;
    int selected_ = -1;
    std::vector<std::shared_ptr<itembox>> rewards_;
    std::vector<std::shared_ptr<itembox>> drops_;
    ExpItem items_[2];
    std::shared_ptr<VzComponent> rowTemplate_, itemTemplate_;
};

} // namespace client
