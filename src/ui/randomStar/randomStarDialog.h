#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "questMsg/NpcSidePanel.h"

namespace client {

class stQuestInfo;

// The ring quest panel (layout "randomStarTask") at the ring NPC: the offered
// ring with its stars, its words and two reward counts, the rings left, and
// the re-roll, accept, buy and continue buttons. Everything it shows comes
// from the ring state the HUD keeps, from the ring records of message 2331
// and from the HUD's ring counts (script code 4).
class randomStarDialog : public NpcSidePanel {
public:
    static inline std::shared_ptr<randomStarDialog> instance;
    static randomStarDialog& getme();
    ~randomStarDialog() override;
    // The dialog's maker and the HUD's calls on it, by name.
    static void registerMaker();

    // While set, the main player's automatic fight without a target picks
    // the nearest one.
    static inline bool m_boAutoTarget = false;

    static constexpr float ALPHA_OFFSET = 0.03f;
    static constexpr int kStars = 10;
    // The star panels for stars 1 to 10.
    static constexpr std::array<int, kStars> kStarIds{15, 14, 17, 18, 16, 19, 20, 21, 22, 23};

    // Shows a ring record (null changes nothing).
    void setTaskInfo(const stQuestInfo* info);
    void setStar(int star);
    // Rings left and purchases left.
    void setResidue(int rTaskTime, int rBuyTime);
    void showContinue();
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;

    // Continue: the walk to the ring's target, then the panel closes.
    void continueTask();
    void accept();
    void buy();
    void reroll();

    bool blinking() const;
    float blinkAlpha() const { return blink_; }

protected:
    int anchorNpc() const override;

private:
    void LoadokInit() override;
    void blink();
    void stopBlink();
    void shown(int id, bool v);
    bool isShown(int id);

    float blink_ = 0;
    bool rising_ = true;
};

// The ring completion panel (layout "randomStarOver"): the three hand-ins of
// a completed ring, and after an accepted one the way back to the ring panel.
class randomStarOver : public NpcSidePanel {
public:
    static inline std::shared_ptr<randomStarOver> instance;
    static randomStarOver& getme();
    ~randomStarOver() override;

    static constexpr int kReplyMs = 500;

    // Fills the panel from the ring state.
    void setinfo();
    // A hand-in with choice 1, 2 or 3.
    void handIn(int choice);
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;
    bool replyPending() const;

protected:
    int anchorNpc() const override;

private:
    void LoadokInit() override;
    void afterReply();
};

} // namespace client
