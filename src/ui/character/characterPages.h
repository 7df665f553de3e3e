#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace client {

// A bar as the pages draw it: a maximum of 0 or less draws full.
struct PageBar {
    double maxValue = 0, value = 0;
    // The filled share 0..1.
    double ratio() const { return maxValue <= 0 ? 1.0 : std::clamp(value / maxValue, 0.0, 1.0); }
};

class VzDialog;
class itembox;

// The inner-power tab (track 5): level, rate, the experience bar, value and
// the top-level sign. A level-up fills the bar first: the bar runs up a
// hundredth of its maximum a frame, and a fill that reaches the maximum asks
// for the level-up; once one was asked for, each answer that reaches the new
// maximum fills and asks again, so one tap can climb several levels.
class neigongPanel {
public:
    // The window whose page controls it draws into (none: texts only).
    explicit neigongPanel(VzDialog* window = nullptr);
    ~neigongPanel();
    neigongPanel(const neigongPanel&) = delete;
    neigongPanel& operator=(const neigongPanel&) = delete;

    void onMsg(int level, double held, double needed, int rate, int value, int maxlvl);
    void lvlupanim();
    // Selecting the tab: the next page shows at once.
    void isUpdataNull() { m_boIsUp = false; }
    void setLevel(int level);
    // The upgrade button.
    void tapUpgrade();
    // One frame of a running fill.
    void fillStep();
    bool filling() const { return m_listening; }
    // With the window: stops the fill, and when a level-up was asked for
    // tells the server to finish them and the HUD to refresh its dots.
    void dispose();

    std::string levelText, rateText, expText, valueText;
    PageBar bar;
    bool topShown = false;
    int m_clv = 0;
    bool levelUpAnim = false;
    double nRecordNowExp = 0, nRecordMaxExp = 0, nRecordcurrExp = 0;
    bool m_boIsUp = false, m_bClickLevelUp = false;

    // The page's animation pack arrived: the background turns, the level-up
    // burst waits hidden and plays once.
    void animationsLoaded();
    bool animationsReady() const { return m_animsReady; }

private:
    void startFill(double maxExp, double start);
    void listen(bool on);
    void draw();
    VzDialog* m_window;
    bool m_listening = false;
    bool m_disposed = false;
    bool m_animsReady = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The rebirth tab (track 6): the two property columns, the cultivation
// needed and held, the exchange drawer's levels and the drawer that slides in
// from below the page.
class revivepanel {
public:
    // The window whose page controls it draws into (none: texts only).
    explicit revivepanel(VzDialog* window = nullptr);
    ~revivepanel();
    revivepanel(const revivepanel&) = delete;
    revivepanel& operator=(const revivepanel&) = delete;

    void onMsg(const std::string& lv, const std::string& nowprop, const std::string& nextprop,
               const std::string& needxw, const std::string& havexw);
    void onUpMsg(const std::string& xw, const std::string& have, const std::string& money);
    // The tab's own formatting of a property string (markup lines).
    static std::string formatProps(const std::string& props);
    // The drawer button: in view (and the server is asked for its figures) or out.
    void toggleDrawer();
    void upgrade();
    void exchange();
    // The window's gate keys of the rebirth (answered by code 6) and the
    // exchange (answered by code 7).
    static constexpr const char* kRebirthAction = "rebirth";
    static constexpr const char* kExchangeAction = "rebirthExchange";
    std::string levelText, nowText, nextText, needText, heldText, gainedText, countText, goldText;
    uint32_t heldColour = 0;
    bool captionShown = false, topShown = false, reviveAnim = false;
    std::string drawerLevel, drawerAfter;
    uint32_t drawerAfterColour = 0;
    int m_nNowLevel = 0;
    bool isBuyShow = false;
    // Whether the top-level page moved its current column (it does so once).
    bool topLaidOut = false;

    static constexpr float DRAWER_X = 643, DRAWER_IN_Y = 63, DRAWER_OUT_Y = 668;

private:
    void drawerLevels();
    void draw();
    void playRevive();
    VzDialog* m_window;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The reincarnation tab (track 11): road and layer pictures, beads, the
// current and next stage columns, the cultivation bar and the exchange drawer
// with the two materials.
class lunhuiPanel {
public:
    explicit lunhuiPanel(VzDialog* window = nullptr);
    ~lunhuiPanel();
    lunhuiPanel(const lunhuiPanel&) = delete;
    lunhuiPanel& operator=(const lunhuiPanel&) = delete;

    void setinfo(int dao, int ceng, int clv, int nlv, int num, int barx);
    // The cultivate button: at most one request every 2000 ms.
    void cultivate();
    void exchange();
    // The window's gate keys of cultivating and of the exchange (answered by code 9).
    static constexpr const char* kCultivateAction = "cultivate";
    static constexpr const char* kExchangeAction = "lunhuiExchange";
    void toggleDrawer();
    // The materials' slots again (their icons arrived).
    void redrawItems();
    std::string roadPicture, layerPicture, nowNeigong, nextNeigong, nowAtk, nextAtk, barText;
    std::string drawerLevel, drawerAfter, drawerGain;
    int beadsLit = 0;
    bool lastStage = false, hasRow = false;
    bool drawerIn = false;
    PageBar bar;

    static constexpr float DRAWER_IN_Y = 52, DRAWER_OUT_Y = 656;
    static constexpr int64_t CULTIVATE_INTERVAL_MS = 2000;

private:
    void draw();
    VzDialog* m_window;
    std::vector<std::shared_ptr<itembox>> m_items;
};

// The soul tab (tracks 13 to 16): four parts with level and experience,
// their table attributes, purchase counts and costs, red dots and the help.
class wuhunpanel {
public:
    explicit wuhunpanel(VzDialog* window = nullptr);
    ~wuhunpanel();
    wuhunpanel(const wuhunpanel&) = delete;
    wuhunpanel& operator=(const wuhunpanel&) = delete;

    struct Part {
        bool yuan_type = false;
        int yuan_lvl = 0;
        double yuan_exp = 0, yuan_needexp = 0, yuan_totalexp = 0;
        void setdata(int lvl, double exp, double need, double total)
        {
            yuan_lvl = lvl;
            yuan_exp = exp;
            yuan_needexp = need;
            yuan_totalexp = total;
            yuan_type = true;
        }
    };
    Part mgongji, mfangyu, mshengming, mneigong;
    bool up_gongji = false, up_fangyu = false, up_shengming = false, up_neigong = false;
    int curtype = 13;
    std::array<std::string, 4> levelTexts; // attack, life, defence, inner power
    // The table attributes: DC, MC, SC (attack), AC, MAC (defence), HP (life), inner power.
    std::array<std::string, 7> attrTexts;
    std::string heldText, needText, goldCount, goldCost, rmbCount, rmbCost;
    uint32_t heldColour = 0;
    bool levelUpAnim = false;
    bool helpShown = false;
    std::array<bool, 4> dots{}; // attack, life, defence, inner power

    Part* part(int code);
    void setinfo();
    void select(int track);
    void upfresh();
    void expchange();
    void maichange(int gcount, int gcost, int rcount, int rcost);
    void lvlupanim();
    // The upgrade call (the button sends it at most once every 1500 ms).
    void upgrade();
    void buy(int kind);
    void toggleHelp();

    static constexpr int64_t TAP_INTERVAL_MS = 1500;

private:
    void draw();
    // True when the button's action may go now; it then holds for TAP_INTERVAL_MS.
    bool tapFree(const char* action);
    VzDialog* m_window;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace client
