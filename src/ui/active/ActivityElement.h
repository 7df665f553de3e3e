#pragma once
// The rows of the activity calendar: a daily or timed activity with its count
// or start times and its state, a daily-recycle activity with its enter
// button, and the award cells standing over the liveness and recycle bars.
// Rows are copies of the calendar's templates; they read their table row and
// the main player, and talk to the server only through script calls.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/VzPanel.h"
#include "engine/BdfRow.h"

namespace client {

class VzButton;
class VzLabel;
class itembox;

// Minutes since midnight of a start time "h:mm" (leading zeros optional);
// none for anything else.
std::optional<int> minutesOfDay(const std::string& text);
// The walk-to command of "map#npc#x#y": "findnpc`npc`x`y" when the NPC id is
// above 0, else "findpoint`map`x`y". Every part must be a decimal number;
// anything else (a backtick would add fields to the command) gives none.
std::optional<std::vector<std::string>> walkCommand(const std::string& npclocal);

class ActivityElement : public VzPanel {
public:
    static constexpr int TYPE_NONE = 0, TYPE_DAILY = 1, TYPE_TIME = 2;
    static constexpr int STATE_OVER = 1, STATE_LEVEL = 2, STATE_OPEN = 3;
    static constexpr float INVALID_RIGHT = 10;
    // The template's parts.
    static constexpr int ICON = 31, NAME = 32, TIME = 33, LIVENESS = 34, STATUS_BOX = 35, STATUS = 36, JOIN = 37;
    static constexpr uint32_t COLOR_GREY = 0x999999, COLOR_RED = 0xFF3300, COLOR_OPEN = 0x74E60E;

    ActivityElement() = default;
    ActivityElement(const std::shared_ptr<VzComponent>& tmpl, int type);

    void setTblData(const BdfRow& row);
    const BdfRow& tblData() const { return row_; }
    void setcellbtnrecid(int id);
    int state() const { return state_; }
    int type() const { return type_; }
    // `now` is the time of day in minutes.
    void setState(int state, int now);
    void setDailyTime(const std::string& count);
    std::string dailyTime() const;
    std::string getTimeNext(int now) const;
    std::string getTimeStart(int now) const;
    // The sort keys of the timed tab (minutes of day; -1 without start times).
    int nextStartMinutes(int now) const;
    int latestStartMinutes(int now) const;
    const std::vector<std::pair<int, std::string>>& startTimes() const { return starts_; }
    std::shared_ptr<VzLabel> statusLabel();
    std::shared_ptr<VzButton> joinButton();

    // Takes the player to the activity of a table row.
    static void enterActivity(const BdfRow& row);
    // The row's tap (outside the icon and the join button) opens the detail.
    void openDetail();

    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<ActivityElement>(); }
    void dispose() override;

private:
    void placeStatus();
    int type_ = TYPE_NONE;
    int state_ = STATE_OVER;
    BdfRow row_;
    std::vector<std::pair<int, std::string>> starts_; // minutes, text; sorted
    std::shared_ptr<itembox> icon_;
};

class RecycleActElement : public VzPanel {
public:
    static constexpr int HEAD = 41, NAME = 42, DESC = 43, ENTER = 44;
    static constexpr uint32_t COLOR_CAN = 0xFFFFCC, COLOR_CANT = 0x999999;

    RecycleActElement() = default;
    explicit RecycleActElement(const std::shared_ptr<VzComponent>& tmpl);
    void setInfo(const BdfRow& row);
    void showState();
    bool canEnter() const { return can_; }
    void enter();
    const BdfRow& tblData() const { return row_; }
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<RecycleActElement>(); }

private:
    BdfRow row_;
    bool can_ = false;
};

// An award over a bar: its definition "key-threshold-id=count=binding".
class ActivityAwardCell : public VzPanel {
public:
    // GLOW is the claim's tap area, GLOW_ANIM the glow drawn over it.
    static constexpr int SLOT = 51, LABEL = 52, GLOW = 53, GLOW_ANIM = 54;
    static constexpr float CELL_WIDTH = 82;
    ActivityAwardCell() = default;
    // `bar` 1 is the liveness bar, 2 the recycle bar.
    ActivityAwardCell(const std::shared_ptr<VzComponent>& tmpl, int bar);
    void setInfo(const std::vector<std::string>& definition);
    void setState(int state);
    const std::string& key() const { return key_; }
    int threshold() const { return threshold_; }
    bool glowing() const;
    // Sends the claim once; another waits for the bar's state (its answer).
    void claim();
    // The start of the claim keys of a bar on the activity window's gate.
    static std::string claimPrefix(int bar);
    std::shared_ptr<itembox> slot() const { return slot_; }
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<ActivityAwardCell>(); }
    void dispose() override;

private:
    int bar_ = 1;
    std::string key_;
    int threshold_ = 0;
    std::shared_ptr<itembox> slot_;
};

class LivenessCell : public ActivityAwardCell {
public:
    explicit LivenessCell(const std::shared_ptr<VzComponent>& tmpl) : ActivityAwardCell(tmpl, 1) {}
};
class RecAwardCell : public ActivityAwardCell {
public:
    explicit RecAwardCell(const std::shared_ptr<VzComponent>& tmpl) : ActivityAwardCell(tmpl, 2) {}
};

} // namespace client
