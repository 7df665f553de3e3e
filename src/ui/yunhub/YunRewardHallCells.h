#pragma once
// The welfare hall's cells: its tab (a hub tab cell with the hall table's
// row), the sign-in calendar's day cell, the online award cell with its
// countdown and the login day cell. Each is a copy of a template panel of
// the hall's layout.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/StageListenerKey.h"
#include "ui/yunhub/YunHubCells.h"

namespace client {

class VzButton;
class VzLabel;

// A tab of the hall: caption button 8, red dot 9; the row of the hall table.
class YunRewardHallCell : public YunHubTabCell {
public:
    static constexpr int BTN_ID = 8, TIP_ID = 9;
    explicit YunRewardHallCell(const std::shared_ptr<VzComponent>& tmpl);
    void setInfo(const BdfRow& row, Touch onTouch);
    int getIndex() const;
    int getSerKey() const;
    int getAwardId() const;
};

// A day of the month calendar; not touchable.
class YunCalendarCell : public VzPanel {
public:
    static constexpr int TYPE_PREV = 0, TYPE_CUR = 1, TYPE_NEXT = 2;
    static constexpr int STATE_NOT = 0, STATE_HAVE = 1;
    static constexpr uint32_t COLOR_PREV = 0x493C33, COLOR_CUR = 0x201815, COLOR_NEXT = 0x805F40, COLOR_HAVE = 0xFFA94F;
    static constexpr int DAY_LABEL = 103, TODAY_MARK = 104;

    explicit YunCalendarCell(const std::shared_ptr<VzComponent>& tmpl);
    void setDay(int day, int type);
    int day() const { return day_; }
    int showType() const { return type_; }
    void showType(int type);
    void showToday(bool shown);
    bool isToday() const { return today_; }
    int state() const { return state_; }
    void state(int s);
    // The day number's colour as the cell shows it.
    uint32_t numberColour() const;

private:
    void restyle();
    int day_ = 0, type_ = TYPE_CUR, state_ = STATE_NOT;
    bool today_ = false;
};

// An online award: state picture, claimable animation, countdown, overlays.
class YunRewardHallOnLineCell : public VzPanel {
public:
    static constexpr int STATE_CAN = 0, STATE_CANT = 1, STATE_GOT = 2;
    static constexpr int STATE_PIC = 209, ANIMATION = 210, COUNTDOWN = 211, GOT_OVERLAY = 212, NORMAL_OVERLAY = 213;
    // Asks the hall for the online data again: `reported` when the award
    // arrived in state 1 with its seconds already reached, not when a
    // countdown ran out. False when the hall did not send (the cell asks
    // again on a later frame).
    using Ask = std::function<bool(int index, bool reported)>;
    using Claim = std::function<void(int index)>;

    YunRewardHallOnLineCell(const std::shared_ptr<VzComponent>& tmpl, Ask ask, Claim claim);
    ~YunRewardHallOnLineCell() override;
    void setIndex(int index);
    int index() const { return index_; }
    void setState(int state, int64_t secondsLeft, int64_t referenceMs);
    int state() const { return state_; }
    bool counting() const;
    std::string countdownText() const;
    void dispose() override;

private:
    void tick();
    void stopCountdown();
    StageListenerKey key() const { return StageListenerKey(this, 0); }
    int index_ = -1, state_ = STATE_CANT;
    int64_t left_ = 0, reference_ = 0;
    Ask ask_;
    Claim claim_;
};

// A login day: title, name picture, button, connecting line, claimed mark.
class YunRewardHallLoginCell : public VzPanel {
public:
    static constexpr int STATE_CAN = 0, STATE_CANT = 1, STATE_GOT = 2;
    static constexpr uint32_t COLOR_UNSELECTED = 0x81672C, COLOR_SELECTED = 0xE4CE95;
    static constexpr float ICON_WIDTH = 93, ICON_HEIGHT = 66;
    static constexpr int TITLE = 304, NAME_PIC = 305, BUTTON = 306, LINE = 307;
    using Touch = std::function<void(YunRewardHallLoginCell&)>;

    explicit YunRewardHallLoginCell(const std::shared_ptr<VzComponent>& tmpl);
    void setInfo(int day);
    void setOnTouch(Touch t) { touch_ = std::move(t); }
    int getIndex() const { return day_; }
    bool isSelected() const { return selected_; }
    void isSelected(bool on);
    int state() const { return state_; }
    void state(int s);
    bool gotShown() const;
    void dispose() override;

private:
    int day_ = 0, state_ = STATE_CANT;
    bool selected_ = false;
    std::shared_ptr<VzPanel> got_;
    Touch touch_;
};

} // namespace client
