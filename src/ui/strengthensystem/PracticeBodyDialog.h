#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "component/VzDialog.h"

namespace client {

// Body training: fourteen body points, each tied to an equipment slot, rise
// through levels shown as a grade (1 to 5, each with its colour) and a stage
// (1 to 8). The dialog shows the state the server sends for the selected
// point and asks the server for every training attempt, once or every 500 ms
// while automatic training runs. The grade rule and the colours are the item
// tooltip's too, so they need no open dialog.
class PracticeBodyDialog : public VzDialog {
public:
    static constexpr const char* NAME = "PracticeBodyDialog";
    static constexpr const char* LAYOUT = "ui_lianti";
    // Controls of the layout: a point's tap area is POINT + part, its glow GLOW + part.
    static constexpr int CLOSE = 9, FIGURE = 20, MARK = 30, TITLE = 31, EXP_BAR = 32, EXP_TEXT = 33, ATTR = 34,
                         ATTR_PANEL = 35, ATTR2 = 36, ORDER = 38, ORDER_PANEL = 39, COST_PANEL = 41, COST = 42,
                         AUTOBUY_PANEL = 43, AUTOBUY = 44, MAX_PANEL = 45, TRAIN = 46, AUTO = 47, EFFECT1 = 48,
                         EFFECT2 = 49, HELP = 50, HELP_PANEL = 51, HELP_TEXT = 52, NOTE = 53, POINT = 100, GLOW = 200;
    static constexpr std::array<int, 14> PARTS = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 18, 19};
    static constexpr int MAX_GRADE = 5, STAGES = 8;
    // The material the server may buy by itself when the player lets it.
    static constexpr int AUTOBUY_MATERIAL = 172;
    static constexpr int REPEAT_MS = 500;
    static constexpr const char* kTrainAction = "train";
    // Longer lists than a body has points or attributes are cut short.
    static constexpr size_t MAX_FIELDS = 16, MAX_PAIRS = 32;

    static inline std::shared_ptr<PracticeBodyDialog> instance;
    static PracticeBodyDialog& getme();
    static void registerMaker();
    ~PracticeBodyDialog() override;

    // Grade and stage of a level into pin and jie. Levels past the last
    // grade stay at its last stage (there is no colour or glow beyond it);
    // a negative level reads as 0.
    static void ShowNum(int64_t level);
    static inline int pin = 1, jie = 0;
    // Colours of grades 1 to 5 (index grade - 1).
    static constexpr std::array<uint32_t, MAX_GRADE> Colour = {0xE9E0C3, 0x66CC00, 0x0CBDFF, 0xC158F2, 0xFF8A18};
    static uint32_t colourOf(int grade);
    static const char* glowOf(int grade);

    // An attribute list ("code=value" joined by "-") as the markup of the
    // attribute text: one line per attribute in display order.
    static std::string attributeText(std::string_view list);
    // The point levels of a state reply ("part=level" joined by "-"); bad pairs are skipped.
    static std::vector<std::pair<int, int64_t>> levelsOf(std::string_view list);
    // A whole number of a field; anything else reads as 0.
    static int64_t number(std::string_view s);

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;
    void dispose() override;

    void selectPoint(int part);
    // One train call, unless the last is still held; true when it went out.
    bool train();
    void toggleAuto();
    void startAuto();
    void stopAuto();

    int selectedPart() const { return part_; }
    bool autoRunning() const { return auto_; }
    bool atMaximum() const { return max_; }
    bool orderFlag() const { return order_; }
    int64_t needed() const { return needed_; }
    int costMaterial() const { return costId_; }
    // The auto-buy flag of the next train call.
    bool autoBuy();

private:
    void LoadokInit() override;
    void stateReply(const std::vector<std::string>& f);
    void trainingReply(const std::vector<std::string>& f);
    void setButtons(bool usable);
    void showExp(int64_t now);
    void playSuccess();
    // A firing of the automatic run's timer.
    void autoStep();
    void hidePopups(const platform::DisplayObject* target);

    int part_ = 0;
    bool auto_ = false, max_ = false, order_ = false;
    // The running automatic run has sent a step.
    bool stepSent_ = false;
    int64_t needed_ = 0;
    int costId_ = 0;
};

} // namespace client
