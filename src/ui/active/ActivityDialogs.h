/*
 * Declares two dialogs, each reached through a static getme() and a static instance pointer that
 * the class itself holds. Both are filled after they are obtained: one is given the live row
 * element of the calendar, the other a plain table row. Award boxes are kept in slots_ and lent
 * out by const reference, so a caller that needs them for longer must copy the pointers.
 */
#pragma once
// The two small dialogs around the activity calendar: the detail of a tapped
// row, and the tip the HUD offers while a timed activity is open.
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "engine/BdfRow.h"


namespace client {

class ActivityElement;
class itembox;

class ActivityDetailDialog : public VzDialog {
public:
    static constexpr int NAME = 1, TIME = 2, ICON = 3, TIME_PANEL = 10, TIME_TEXT = 11, LEVEL_PANEL = 12,
                         LEVEL_TEXT = 13, INTRO_PANEL = 14, INTRO = 15, BELOW_PANEL = 16, LIVENESS = 17, AWARDS = 18,
                         AWARD_CELL = 19;
    static constexpr float AWARD_GAP = 6;

    static inline std::shared_ptr<ActivityDetailDialog> instance;
    static ActivityDetailDialog& getme();
    static void registerMaker();

    void setActivity(const std::shared_ptr<ActivityElement>& row);
    void updateDailyTime();
    const std::vector<std::shared_ptr<itembox>>& awardSlots() const { return slots_; }
    std::shared_ptr<platform::DisplayObject> stageLayer() const { return layer_; }
    void closeFromLayer();
    void dispose() override;

private:
    void LoadokInit() override;
    void clearSlots();
    // Weak, so an open detail does not keep a calendar row alive; lock it before each use, since
    // the row may be gone.
    std::weak_ptr<ActivityElement> row_;
    std::vector<std::shared_ptr<itembox>> slots_;
    std::vector<std::shared_ptr<VzComponent>> cells_;
    std::shared_ptr<platform::DisplayObject> layer_;
    float belowY_ = 0, levelY_ = 0;
};

class ActiveTipDialog : public VzDialog {
public:
    static constexpr int NAME = 1, INTRO = 2, AWARD_PARENT = 3, AWARD_PANEL = 4, ENTER = 5, CLOSE = 6;
    static constexpr float ITEM_WIDTH = 82, ITEM_GAP = 12;

    static inline std::shared_ptr<ActiveTipDialog> instance;
    static ActiveTipDialog& getme();
    static void registerMaker();

    void setInfo(const BdfRow& row);
    void enter();
    const std::vector<std::shared_ptr<itembox>>& awardSlots() const { return slots_; }
    void dispose() override;

private:
    void LoadokInit() override;
    // Held by value, unlike the weak row of the detail dialog, so enter() needs no row element.
    BdfRow row_;
    std::vector<std::shared_ptr<itembox>> slots_;
};

} // namespace client
