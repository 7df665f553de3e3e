#pragma once
#include <memory>
#include <string>

#include "component/VzDialog.h"

namespace client {

// What the three activity-map side panels share: a body that slides out of
// the way to the left and back, the slide button riding on it, a collapsed
// tab that also slides it back, the activity's description and a back button
// that leaves the activity map by a teleport to a fixed target.
class ActivityMapPanel : public VzDialog {
public:
    // Layout ids every panel's layout shares.
    static constexpr int BODY = 10, DESCRIPTION = 12, BACK = 13, SLIDE = 14, COLLAPSED = 15;
    static constexpr float SLID_OUT_X = -274, SLIDE_OUT_BUTTON_X = 274;
    static constexpr const char* DEFAULT_TARGET = "1001~50~35~";

    struct Look {
        std::string layout;
        std::string section; // the description's global string, index 0
        float descriptionHeight;
        std::string slidOutPicture, shownPicture;
        float shownButtonX;
    };

    void slide();
    void back();
    bool bodyShown() const;
    const std::string& backTarget() const { return target_; }
    void onClose() override;

protected:
    explicit ActivityMapPanel(Look look) : look_(std::move(look)) {}
    void LoadokInit() override;
    // A global string's text when not empty, else the default target.
    void readTarget(const std::string& section);
    void setTarget(std::string t) { target_ = std::move(t); }
    // The award slots of a panel, with count and x = position * 96.
    void showAwards(int panelId, const std::vector<std::pair<int, int>>& items);
    int64_t nowMs() const;

private:
    Look look_;
    std::string target_ = DEFAULT_TARGET;
};

// The treasure-snatch panel: a title picture the server chooses.
class active_duobaoinfo : public ActivityMapPanel {
public:
    static constexpr int TITLE = 16;
    active_duobaoinfo();
    static inline std::shared_ptr<active_duobaoinfo> instance;
    static active_duobaoinfo& getme();
    static void registerMaker();
    void setStyle(int style = 1);
    const std::string& titlePicture() const { return title_; }

private:
    void LoadokInit() override;
    std::string title_;
};

// The contest panel: a minutes-and-seconds countdown ticking each second,
// the player count and the activity's award items.
class active_zhengfenginfo : public ActivityMapPanel {
public:
    static constexpr int COUNTDOWN = 20, PAIR1_A = 21, PAIR1_B = 22, PAIR2_A = 23, COUNT = 24, AWARDS = 25;
    active_zhengfenginfo();
    ~active_zhengfenginfo() override;
    static inline std::shared_ptr<active_zhengfenginfo> instance;
    static active_zhengfenginfo& getme();
    static void registerMaker();
    void settime(int seconds);
    void showPlayerCount(const std::string& text);
    void setStyle(int style = 1);
    void Close() override;

    int m_nSeconds = 60;
    int64_t m_nStartMs = 0;

private:
    void LoadokInit() override;
    void tick();
};

// The gold-carnival panel: a countdown in minutes from its own payload and
// award items from a global string.
class active_jianianhuainfo : public ActivityMapPanel {
public:
    static constexpr int COUNTDOWN = 20, AWARDS = 25;
    active_jianianhuainfo();
    ~active_jianianhuainfo() override;
    static inline std::shared_ptr<active_jianianhuainfo> instance;
    static active_jianianhuainfo& getme();
    static void registerMaker();
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void Close() override;
    bool counting() const { return counting_; }

    int64_t m_nSeconds = 0;
    int64_t m_nStartMs = 0;

private:
    void LoadokInit() override;
    void tick();
    void stop();
    bool counting_ = false;
};

} // namespace client
