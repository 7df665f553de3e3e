#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "questMsg/NpcSidePanel.h"

namespace client {

class itembox;

// The temple NPC's side panel: the player's status in the event and its
// three exchanges. It slides in and out as the NPC side panels do, but no
// distance closes it.
class jlsdDialog : public NpcSidePanel {
public:
    static inline std::shared_ptr<jlsdDialog> instance;
    static jlsdDialog& getme();
    ~jlsdDialog() override;
    // The makers of the temple and fire dialogs and the HUD's calls on them.
    static void registerMaker();

    void setlab(const std::string& tmp);
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;
    void exchange(int which); // 1 to 3

protected:
    int anchorNpc() const override { return 0; }

private:
    void LoadokInit() override;
};

// The temple map's side panel: the event's description, the time left
// (minutes and seconds, ticking each second) and the leave button.
class jialanshendianPanel : public VzDialog {
public:
    static inline std::shared_ptr<jialanshendianPanel> instance;
    static jialanshendianPanel& getme();
    ~jialanshendianPanel() override;

    static constexpr int TICK_MS = 1000;
    static constexpr float CONTENT_OUT_X = -271, BUTTON_OUT_X = 0, BUTTON_IN_X = 217;

    void settime(int min);
    void leave();
    void toggle();
    void Close() override;
    std::string timeText();

    int timerem = 60;
    int64_t startTime = 0;

private:
    void LoadokInit() override;
    void tick();
};

// The fire event's NPC dialog: when the event opens and the enter button.
class ymyNpc : public VzDialog {
public:
    static inline std::shared_ptr<ymyNpc> instance;
    static ymyNpc& getme();
    ~ymyNpc() override;
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;
    void enter();
    std::string openingText();

private:
    void LoadokInit() override;
};

// The fire event's map side panel: the current floor's two goals with their
// counts, the floor reward and one button that claims it, goes down a floor
// or, on the last floor, leaves. The HUD's codes 60 to 62 fill it.
class YanmoYu : public VzDialog {
public:
    static inline std::shared_ptr<YanmoYu> instance;
    static YanmoYu& getme();
    ~YanmoYu() override;

    static constexpr int ITEM_WIDTH = 70, ITEM_HEIGHT = 70, LAST_FLOOR = 3069, TAP_DELAY_MS = 1000;
    static constexpr float CONTENT_OUT_X = -275, BUTTON_OUT_X = 272, BUTTON_IN_X = 216;

    void setinfo(const std::vector<std::string>& arr);
    void Brashmap(const std::vector<std::string>& arr);
    void Change(const std::vector<std::string>& arr);
    void act();
    void toggle();

    bool m_cfinal = false;
    // The server reported floor state 2: the button goes on instead of claiming.
    bool m_bool = false;
    std::string buttonText();
    const std::shared_ptr<itembox>& reward() const { return reward_; }

private:
    void LoadokInit() override;
    void showGoal1(bool on);
    void showGoal2(bool on);
    void setCounts(const std::vector<std::string>& arr);
    void setState(int state, bool spacedLeave);
    std::shared_ptr<itembox> reward_;
};

} // namespace client
