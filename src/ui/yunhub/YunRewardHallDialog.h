#pragma once
// The welfare hall: a column of tabs built from the server's list of open
// kinds and the hall table, and beside it the selected kind's panel: the
// sign-in calendar with its cumulative awards, the online and login awards,
// the supreme gifts, the offline experience and the redeem code. The server
// decides every state; the hall draws them and sends one script call per
// claim.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "ui/yunhub/AwardDefs.h"
#include "ui/yunhub/YunRewardHallCells.h"

namespace client {

class VzEdit;
class VzTouchSheet;
class itembox;
namespace platform {
class Image;
}

class YunRewardHallDialog : public VzDialog {
public:
    static constexpr const char* NAME = "YunRewardHallDialog";
    static constexpr float ROW_HEIGHT = 78;
    static constexpr uint32_t COLOR_CAN = 0xFFFFCC, COLOR_CANT = 0x999999;
    // Layout ids of the frame.
    static constexpr int TAB_SHEET = 5, TAB_TEMPLATE = 7, AWARD_FRAME = 10;
    // Sign-in.
    static constexpr int CAL_PANEL = 101, CAL_CELL = 102, MONTH_PANEL = 105, COUNT_PANEL = 106, SIGN_BTN = 107,
                         SIGN_CLAIM_BTN = 108, SIGN_AWARDS = 109;
    static constexpr float CAL_X = 9, CAL_Y = 105, CAL_W = 103, CAL_H = 45, CAL_GAP = 4;
    static constexpr int NUM_WIDTH = 27;
    static constexpr const char* NUM_PREFIX = "rewardHall_signIn_num";
    static constexpr std::array<std::pair<int, int>, 5> DAY_TABS{{{40, 2}, {41, 5}, {42, 10}, {43, 17}, {44, 26}}};
    // Online.
    static constexpr int ONLINE_DES = 201, ONLINE_TIME = 202, ONLINE_V1 = 203, ONLINE_V2 = 204, ONLINE_SPARE1 = 205,
                         ONLINE_SPARE2 = 206, ONLINE_CELLS = 207, ONLINE_CELL = 208, ONLINE_CLAIM = 214, ONLINE_WEEK = 215;
    static constexpr int MAX_ONLINE = 4;
    static constexpr float ONLINE_CELL_WIDTH = 178, ONLINE_CELL_GAP = 8;
    // A reached award that the server still reports unreached is asked
    // about again only after this long.
    static constexpr int64_t ONLINE_ASK_INTERVAL_MS = 10000;
    // Login.
    static constexpr int LOGIN_BG = 301, LOGIN_CELLS = 302, LOGIN_CELL = 303, LOGIN_AWARDS = 308, LOGIN_CLAIM = 309;
    static constexpr int MAX_LOGIN = 7;
    static constexpr float LOGIN_CELL_WIDTH = 106, LOGIN_CELL_BEGIN_X = 14;
    // Supreme gifts, offline experience, redeem code.
    static constexpr int SUP_PIC = 401, SUP_COUNT1 = 402, SUP_COUNT2 = 403, SUP_BTN1 = 404, SUP_BTN2 = 405,
                         SUP_GOT1 = 406, SUP_GOT2 = 407;
    static constexpr int OFF_PIC = 501, OFF_TIME = 502, OFF_EXP = 503, OFF_BTN = 504, OFF_MARK = 505;
    static constexpr int CODE_PIC = 601, CODE_EDIT = 602, CODE_BTN = 603;
    static constexpr int CODE_MAX_CHARS = 32;

    static inline std::shared_ptr<YunRewardHallDialog> instance;
    static YunRewardHallDialog& getme();
    // The HUD's calls (the maker is in the client's dialog table).
    static void registerCalls();

    // ---- class-level data (outlives the hall)
    static inline std::map<int, std::vector<std::string>> s_signInDefs;   // day count -> award items
    static inline std::map<int, std::vector<std::string>> s_onlineDefs;   // row 1.. -> definition parts
    static inline std::map<std::string, std::vector<std::string>> s_loginDefs; // day -> award items
    static inline std::vector<std::string> s_outLineExp;                  // seconds, experience, flag
    static inline bool s_hasOutLineExp = false;
    static void resetStores();
    static void setOutLineExpSerData(const award::Fields& fields);

    YunRewardHallDialog();
    ~YunRewardHallDialog() override;

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void showRedTip(const award::Fields& fields);
    void refreshCurAct();
    void onClose() override;
    void dispose() override;

    // ---- the calendar's arithmetic (pure)
    // 0 Sunday to 6 Saturday.
    static int weekday(int year, int month, int day);
    static int daysInMonth(int year, int month);
    // The time text: hours, minutes, seconds, each with its unit word and
    // only when not zero.
    static std::string timeText(int64_t seconds);
    // Whether the text may go into the redeem call: up to 32 characters,
    // none of them one that would change the call.
    static bool codeSendable(const std::string& code);

    // ---- state, for tests
    std::vector<std::shared_ptr<YunRewardHallCell>> tabs() const { return tabOrder_; }
    std::shared_ptr<YunRewardHallCell> currentTab() const { return cur_; }
    std::shared_ptr<YunRewardHallCell> tabOf(int serId) const;
    bool built(int kind) const { return built_[size_t(kind) % built_.size()]; }
    const std::vector<std::shared_ptr<YunCalendarCell>>& calendar() const { return calCells_; }
    std::shared_ptr<YunCalendarCell> calendarCell(int row, int col) const;
    int selectedDayCount() const { return dayTab_; }
    const std::vector<std::shared_ptr<YunRewardHallOnLineCell>>& onlineCells() const { return onlineCells_; }
    int onlineClaimIndex() const { return onlineClaim_; }
    bool onlineClockRunning() const;
    const std::vector<std::shared_ptr<YunRewardHallLoginCell>>& loginCells() const { return loginCells_; }
    int selectedLoginDay() const { return loginSel_ ? loginSel_->getIndex() : 0; }
    int giftState(int n) const { return n == 1 || n == 2 ? giftStates_[size_t(n - 1)] : -1; }
    std::vector<std::string> loadedPictures(int key) const;
    // The number pictures of a panel, in order.
    static std::vector<std::string> numberPictures(VzComponent& panel);

private:
    using Fields = award::Fields;
    void send(const std::string& fn, const std::string& args = "") const;
    void askRedDots() const;
    void wireOnce(int id, std::function<void()> onTap);
    static void look(VzButton& b, bool usable, const std::string& can, const std::string& cant, int caption);

    // Tabs.
    void initTabs(const Fields& f);
    void onTab(YunRewardHallCell& c);
    void deselect();
    void clearTabs();
    void startKind(int kind);
    void clearKind(int kind);

    // Shared panel pieces.
    struct AwardRow {
        std::vector<std::shared_ptr<itembox>> slots;
        std::vector<std::shared_ptr<VzComponent>> frames;
    };
    void showAwardRow(int panelId, AwardRow& row, const std::vector<std::string>& items, float gap);
    static void disposeAwardRow(AwardRow& row);
    void showNumber(int panelId, const std::string& text);
    void loadPicture(const std::string& name, int key, const std::shared_ptr<platform::Image>& target);
    void releasePictures(int key);
    std::shared_ptr<platform::Image> pictureIn(int panelId, std::shared_ptr<platform::Image>& keep);

    // Sign-in.
    void buildSignIn();
    void onSignedDays(const Fields& f);
    void onMonth(const Fields& f);
    void drawCalendar(int year, int month, int day);
    void markSigned();
    void chooseDayTab(const Fields& f, size_t begin);
    void onDayTab(int dayCount);
    void clearSignIn();

    // Online.
    void buildOnline();
    void onOnline(const Fields& f);
    void onlineTick();
    // False when a reported-reached award was asked about within the interval.
    bool askOnline(int index, bool reported);
    void clearOnline();

    // Login.
    void buildLogin();
    void onLogin(const Fields& f);
    void onLoginCell(YunRewardHallLoginCell& c);
    void clearLogin();

    // Supreme gifts, offline experience, redeem code.
    void buildSupreme();
    void onSupreme(const Fields& f);
    void onGift(int n);
    void buildOffline();
    void refreshOffline();
    void buildRedeem();
    void redeem();
    void clearPictureKind(int kind);

    std::shared_ptr<VzTouchSheet> sheet_;
    std::shared_ptr<VzComponent> tabTemplate_;
    std::map<int, std::shared_ptr<YunRewardHallCell>> tabs_; // by serId
    std::vector<std::shared_ptr<YunRewardHallCell>> tabOrder_;
    std::vector<int> open_;
    std::shared_ptr<YunRewardHallCell> cur_;
    std::array<bool, 7> built_{};
    std::map<int, bool> wired_;
    std::map<int, std::vector<std::string>> pictures_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    // Sign-in.
    std::vector<std::shared_ptr<YunCalendarCell>> calCells_;
    int drawnYear_ = 0, drawnMonth_ = 0, drawnDay_ = 0;
    std::vector<int> signedDays_;
    std::map<int, int> awardStates_;
    int dayTab_ = 0;
    AwardRow signAwards_;
    bool noticeDue_ = false;

    // Online.
    std::vector<std::shared_ptr<YunRewardHallOnLineCell>> onlineCells_;
    int onlineClaim_ = -1;
    int64_t onlineRef_ = 0, onlineSeconds_ = 0;
    std::map<int, int64_t> onlineAsked_; // award index -> when it was last asked about

    // Login.
    std::vector<std::shared_ptr<YunRewardHallLoginCell>> loginCells_;
    std::shared_ptr<YunRewardHallLoginCell> loginSel_;
    AwardRow loginAwards_;
    std::shared_ptr<platform::Image> loginBg_;

    // Supreme gifts, offline, redeem.
    std::array<int, 2> giftStates_{2, 2};
    std::shared_ptr<platform::Image> supPic_, offPic_, codePic_;
};

} // namespace client
