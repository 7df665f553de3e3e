#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Image.h"

namespace client {

class BdfRow;
class VzComponent;
class VzDialog;
class VzLabel;

// One step of the guide table "clientdb_guildconfig_tbl".
struct GuideStep {
    int taskid = 0;
    int guideType = 1;
    std::string dialog;
    int daley = 0;
    std::string compType, compIndex, text, arrow;
    int isforce = 0, complete = 0, isicon = 0;
    std::string param1, param2;
    static GuideStep of(const BdfRow& row);
};

// The newcomer guide: for each new main quest, the quest's steps of the
// guide table, one at a time. A step points the guide arrow at a control of
// a dialog (or of the HUD) and completes on a tap on it; forced steps dim the
// screen but for the control and close unrelated dialogs; other kinds run a
// HUD action, show an alert or present a newly opened function.
class guildManager {
public:
    static std::unique_ptr<guildManager> self;
    static guildManager& Instance();
    static void reset();

    // Set while a step is attached to its target.
    static inline bool isGuiding = false;
    std::string Cur_GuideDialog;
    int count = 0;
    int curTask = -1;

    // The rows of the guide table, in table order (read at creation).
    std::vector<GuideStep> table;
    std::deque<GuideStep> steps;
    std::vector<std::string> dialogNames;

    void setCurTask(int tid);
    void openDialog(const std::string& name);
    void closeDialog(const std::string& name);
    void dialogAddGuild(const std::shared_ptr<VzDialog>& dialog);
    // One guide tick (the 16 ms timer).
    void updata();
    void jjflyGuildnext();
    void closeForceGuide();
    // A tap on the current target (stage position when known).
    void onTargetTap(std::optional<std::pair<float, float>> stagePos);

    // What the guide needs of the HUD; the HUD plugs them in when it is built
    // (without a HUD the guide finds no icon and its HUD actions do nothing).
    static inline std::function<std::shared_ptr<VzComponent>(int iconId)> hudIcon;
    static inline std::function<void(const std::string& action)> hudAction;
    static inline std::function<void(const std::string& call)> questPanel; // "useRunticText", "useflyticText"

    // State readers (tests, the hero-summon dialog).
    bool alertPaused() const { return alertPause_; }
    int delayCounter() const { return delay_; }
    std::shared_ptr<VzComponent> currentTarget() const { return target_.lock(); }
    bool revealShown() const { return bool(iconCopy_); }
    int revealFrame() const { return revealFrame_; }
    int flightCountdown() const { return flyCountdown_; }
    int draws() const { return draws_; }

private:
    struct Drawn {
        std::string arrow, text, compType, compIndex;
        int isforce = 0;
        float x = 0, y = 0, w = 0, h = 0;
        int frame = 0;
        bool operator==(const Drawn&) const = default;
    };
    void attachTo(const std::string& dialogName);
    void draw();
    void drawReveal(VzDialog& d);
    void closeOthers();
    void completeStep();
    void runMustdo(const std::string& action);
    void showAlert(const GuideStep& s);
    void stopAuto(bool attack);
    void resumeQuest();
    void clearLayer();
    Drawn recordOf(const GuideStep& s) const;

    std::weak_ptr<VzDialog> attached_;
    std::string attachedName_;
    std::vector<std::shared_ptr<platform::Image>> revealPictures_;
    std::shared_ptr<VzLabel> revealDesc_, revealTapLine_;
    // The reveal's frames: the looping base effect and the new-function effect.
    static std::string loopName(int counter);
    static std::string newFunName(int counter);
    void setRevealPicture(size_t i, const std::string& name);
    void placeReveal();
    void addRevealToLayer();
    std::weak_ptr<VzComponent> target_;
    std::weak_ptr<VzComponent> listened_;
    int listenerId_ = 0;
    bool pointStep_ = false, sheetStep_ = false, revealStep_ = false;
    float px_ = 0, py_ = 0;
    float rx_ = -1, ry_ = -1, rw_ = 0, rh_ = 0;
    int delay_ = 0;
    int complete_ = 0;
    bool alertPause_ = false;
    int revealFrame_ = 0, flyCountdown_ = 0;
    float destX_ = 0, destY_ = 0;
    bool flying_ = false;
    std::shared_ptr<platform::Image> iconCopy_;
    std::weak_ptr<VzComponent> revealButton_;
    std::optional<Drawn> last_;
    int draws_ = 0;
};

} // namespace client
