#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"

namespace client::platform {
class Image;
}

namespace client {

// The god wing: the wing track's current and next wing side by side, each
// with its animated picture from the wing's own pack, name picture, stage
// text and attributes, the experience bar and the feather and gold cost.
// One upgrade per tap, or an automatic run that asks at most once a second
// until the wing levels up, the server stops it or the player does.
class shenyiDialog : public VzDialog {
public:
    static constexpr const char* NAME = "shenyiDialog";
    static constexpr const char* LAYOUT = "godwingnew";
    static constexpr int FEATHER = 51;
    static constexpr int kFrames = 6;
    static constexpr int kPictureMs = 200;
    // Controls of the layout.
    enum : int {
        CLOSE = 2, CUR_PICTURE = 11, CUR_NAME = 12, CUR_STAGE = 13, CUR_TEXT = 14, NEXT_PICTURE = 21, NEXT_NAME = 22,
        NEXT_STAGE = 23, NEXT_TEXT = 24, NEXT_MARKER = 25, NEXT_FRAME = 18, NEXT_COSTS = 27, TOP_MARK = 30,
        EXP_BAR = 31, EXP_LABEL = 32, GOLD = 33, FEATHERS = 34, UPGRADE = 40, AUTO = 41, AUTO_BUY = 42, EFFECT = 43,
    };

    static inline std::shared_ptr<shenyiDialog> instance;
    static shenyiDialog& getme();
    // Shows the dialog centred on the stage after asking for its page, with
    // the cover; the alert when it cannot open.
    static bool openCentred();
    ~shenyiDialog() override;

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;
    void dispose() override;

    void upgrade();
    void toggleAuto();
    void autoBuyTicked();
    void pictureStep();
    // The attribute text of a wing item.
    static std::string wingText(int itemId);
    // "assets/<platform>/godwing/wingimg_<picture>.vmpk" under the platform folder.
    static std::string packPath(int picture);

    bool autoOn() const { return auto_; }
    bool topFlag() const { return top_; }
    int currentPicture() const { return curPic_; }
    int nextPicture() const { return nextPic_; }
    int frame() const { return frame_; }
    int feathersNeeded() const { return needFeathers_; }
    int effectsPlayed() const { return effects_; }
    bool stepPending() const;

private:
    void LoadokInit() override;
    void showPage(int current, int next, int64_t exp, int64_t expNeed, int64_t gold, int feathers);
    void progress(const std::vector<std::string>& f);
    void startRun();
    void autoStep();
    void restoreButtons();
    void disableButton(int id);
    void featherLine();
    void setExp(int64_t exp, int64_t need);
    void playEffect();
    void side(bool next, int itemId);
    void showFrame(int picture, int panelId, bool first, std::shared_ptr<platform::Image>& image);

    bool auto_ = false, top_ = false;
    int curPic_ = 0, nextPic_ = 0;
    int needFeathers_ = 0;
    static constexpr const char* kUpgradeAction = "upgrade";
    int64_t lastAuto_ = -999999, gap_ = 0;
    int frame_ = 1;
    int effects_ = 0;
    std::shared_ptr<platform::Image> curImage_, nextImage_;
};

// The wing's unlock splash: its bar fills over fifty display frames, then it
// opens the wing dialog and closes itself.
class godwingSp : public VzDialog {
public:
    static constexpr const char* NAME = "godwingSp";
    static constexpr const char* LAYOUT = "ui_godwinSp";
    enum : int { BAR = 6 };
    static inline std::shared_ptr<godwingSp> instance;
    static godwingSp& getme();
    ~godwingSp() override;
    void dispose() override;
    int progress() const { return progress_; }
    void frameStep();

private:
    void LoadokInit() override;
    int progress_ = 0;
    bool done_ = false;
};

} // namespace client
