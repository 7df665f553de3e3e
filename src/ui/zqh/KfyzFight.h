#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"

namespace client {

class BaseCreature;
class VzPanel;

// The matching overlay: the time spent matching (minutes and seconds within
// the hour), then the view waiting for the confirmation. It lets taps through
// and, while matching, refuses to close except on the way to the login.
class KfyzMatching : public VzDialog {
public:
    static constexpr int MAX_TIME = 3600;
    static constexpr const char* kName = "KfyzMatching";
    static inline std::shared_ptr<KfyzMatching> instance;
    static KfyzMatching& getme();
    static void registerMaker();

    void start();
    void stop();
    void ready();
    void Close() override;
    bool matching() const { return m_bIsMatching; }

private:
    void LoadokInit() override;
    void tick();
    int64_t m_beginTime = 0;
    bool m_bIsMatching = false;
};

// The five-against-five fight display: a 600 s countdown, both camps' scores
// and bars, the kill count in digit pictures, the kill-streak notices one
// after another, and the win or lose animation.
class KfyzFighting : public VzDialog {
public:
    static constexpr int NUM_WITH = 34;
    static constexpr int FIGHT_SECONDS = 600;
    static constexpr int SLIDE_MS = 250, POP_MS = 60, SHOW_MS = 1060;
    static constexpr const char* kName = "KfyzFighting";
    static inline std::shared_ptr<KfyzFighting> instance;
    static KfyzFighting& getme();
    static void registerMaker();

    void setScore(const std::vector<std::string>& res);
    void setKill(const std::vector<std::string>& res);
    void addKillAch(const std::vector<std::string>& res);
    void showOver(const std::vector<std::string>& res);
    void dispose() override;

    int scoreMax() const { return m_scoreMax; }
    bool showingNotice() const { return m_bIsShowing; }
    size_t queued() const { return m_skillAchs.size(); }
    const std::vector<std::shared_ptr<VzPanel>>& digits() const { return m_digits; }

private:
    struct Ach {
        std::string kind, text;
    };
    void LoadokInit() override;
    void tick();
    void showNextAch();
    void clipBar(int panelId, int score);

    int m_scoreMax = 200;
    int m_residueTime = FIGHT_SECONDS;
    int64_t m_beginTime = 0;
    bool m_bCountDown = false;
    bool m_bIsShowing = false;
    std::deque<Ach> m_skillAchs;
    std::vector<std::shared_ptr<VzPanel>> m_digits;
    float m_barW[2] = {0, 0}, m_barH[2] = {0, 0};
};

// The flag-capture bar: the player stands still by a flag NPC while the bar
// grows by 33.5 of 3000 a frame (about 1.5 s at 60 frames a second, 3 s at
// 30); a timer fills it 3000 ms after the start, whichever comes first.
class kfyzFlag : public VzDialog {
public:
    static constexpr int STATE_CAN = 0, STATE_CANT = 1, TIME_MAX = 3000;
    static constexpr double STEP = 33.5;
    static constexpr const char* kName = "kfyzFlag";
    static inline std::weak_ptr<BaseCreature> m_cNpc;
    static inline std::shared_ptr<kfyzFlag> instance;
    static kfyzFlag& getme();
    static void registerMaker();

    void start();
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void dispose() override;
    double value() const { return m_value; }
    bool running() const { return m_bRunning; }

private:
    void LoadokInit() override;
    void tick();
    void finish();
    void setFill(double v);
    int typeId() const;
    double m_value = 0;
    int m_iStartX = 0, m_iStartY = 0;
    bool m_bRunning = false;
};

} // namespace client
