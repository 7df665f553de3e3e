/*
 * Holds the cells of a reward hall: its tabs, the calendar days, the online awards and the login
 * days. Each cell copies a template, keeps its own state and redraws itself when that state is
 * set, while taps and requests leave through callbacks the owner supplies. The online award also
 * runs a countdown on the stage's frame listener, so it has to take that listener off before it
 * goes away.
 */
#include "ui/yunhub/YunRewardHallCells.h"

#include <cstdio>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "engine/StageEngine.h"
#include "engine/VzFilter.h"
#include "ui/DialogBits.h"
#include "engine/BaseFunctions.h"

namespace client {

namespace {

constexpr const char* kAtlas = "ui_yunhub:";

// Gives 0 when no engine is running. Countdowns subtract their reference from this value, so the
// reference must come from the same clock.
int64_t nowMs()
{
    auto* e = StageEngine::current();
    return e ? e->clock().nowMs() : 0;
}

} // namespace

// ---------------------------------------------------------------- tab

YunRewardHallCell::YunRewardHallCell(const std::shared_ptr<VzComponent>& tmpl)
{
    copyTemplate(tmpl);
    // The id table is filled first, since wireTap names its button by a key of it.
    tbl_.ids = {{"btnId", BTN_ID}, {"tipId", TIP_ID}};
    wireTap("btnId");
    showTip(false);
}

void YunRewardHallCell::setInfo(const BdfRow& row, Touch onTouch)
{
    keep(row, std::move(onTouch));
    if (auto b = button()) b->setFontSize(26);
}

// Without a row, this getter and the two below give 0.
int YunRewardHallCell::getIndex() const { return row_ ? int(row_.getInt("id")) : 0; }
int YunRewardHallCell::getSerKey() const { return row_ ? int(row_.getInt("serId")) : 0; }
int YunRewardHallCell::getAwardId() const { return row_ ? int(row_.getInt("awardId")) : 0; }

// ---------------------------------------------------------------- calendar day

YunCalendarCell::YunCalendarCell(const std::shared_ptr<VzComponent>& tmpl)
{
    if (tmpl) bits::cloneRow(*this, *tmpl);
    setVisible(true);
    setTouchable(false);
    if (auto m = getPanel(TODAY_MARK)) m->setVisible(false);
    restyle();
}

void YunCalendarCell::setDay(int day, int type)
{
    day_ = day;
    if (auto l = getLabel(DAY_LABEL)) l->setText(std::to_string(day));
    showType(type);
}

void YunCalendarCell::showType(int type)
{
    type_ = type;
    restyle();
}

void YunCalendarCell::showToday(bool shown)
{
    today_ = shown;
    if (auto m = getPanel(TODAY_MARK)) m->setVisible(shown);
    restyle();
}

void YunCalendarCell::state(int s)
{
    state_ = s;
    restyle();
}

// A day in STATE_HAVE takes its colour from that state whatever its type; the type decides only
// for the other days.
uint32_t YunCalendarCell::numberColour() const
{
    if (state_ == STATE_HAVE) return COLOR_HAVE;
    return type_ == TYPE_PREV ? COLOR_PREV : type_ == TYPE_NEXT ? COLOR_NEXT : COLOR_CUR;
}

void YunCalendarCell::restyle()
{
    if (auto l = getLabel(DAY_LABEL)) l->setTextColor(numberColour());
    // STATE_HAVE outranks today: a current day in that state gets rewardHall_signIn_cellBg2, while
    // its TODAY_MARK stays visible because showToday controls it separately.
    if (state_ == STATE_HAVE) setBgImage(std::string(kAtlas) + "rewardHall_signIn_cellBg2", "1");
    else if (today_) setBgImage(std::string(kAtlas) + "rewardHall_signIn_cellBg1", "1");
    else setBgImage("");
}

// ---------------------------------------------------------------- online award

YunRewardHallOnLineCell::YunRewardHallOnLineCell(const std::shared_ptr<VzComponent>& tmpl, Ask ask, Claim claim)
    : ask_(std::move(ask)), claim_(std::move(claim))
{
    if (tmpl) bits::cloneRow(*this, *tmpl);
    setVisible(true);
    setTouchable(false);
    if (auto p = getComponent(STATE_PIC)) p->setVisible(false);
    if (auto a = getComponent(ANIMATION)) {
        a->setVisible(false);
        a->setTouchable(false);
        setChildIndex(a.get(), 0); // behind the cell's other parts
    }
    if (auto l = getLabel(COUNTDOWN)) {
        l->setVisible(false);
        l->setNativeFilter({VzFilter::nameNativeFilter});
    }
    if (auto p = getComponent(GOT_OVERLAY)) p->setVisible(false);
    addEventListener(VzEvent::Triggered, [this](platform::Event&) {
        // The state is checked at the moment of the tap, and claim_ is empty once dispose has run.
        if (state_ == STATE_CAN && claim_) claim_(index_);
    });
}

// The frame listener captures this, so it must not outlive the cell.
YunRewardHallOnLineCell::~YunRewardHallOnLineCell() { stopCountdown(); }

void YunRewardHallOnLineCell::setIndex(int index)
{
    // An index of 0 is ignored and the cell keeps the one it had.
    if (index != 0) index_ = index;
}

void YunRewardHallOnLineCell::setState(int state, int64_t secondsLeft, int64_t referenceMs)
{
    // A countdown from the former state ends before the new values go in; only STATE_CANT starts
    // another one below.
    stopCountdown();
    state_ = state;
    // secondsLeft holds as of referenceMs, not as of this call, so time that passed in between is
    // deducted by tick.
    left_ = secondsLeft;
    reference_ = referenceMs;
    setBgImage(std::string(kAtlas) + (state == STATE_GOT ? "rewardHall_onLine_awardGrayBg" : "rewardHall_onLine_awardBg"), "1");
    if (auto p = getComponent(GOT_OVERLAY)) p->setVisible(state == STATE_GOT);
    if (auto p = getComponent(NORMAL_OVERLAY)) p->setVisible(state != STATE_GOT);
    if (auto p = getPanel(STATE_PIC)) {
        p->setVisible(state == STATE_CAN || state == STATE_GOT);
        if (state == STATE_CAN) p->setBgImage(std::string(kAtlas) + "rewardHall_onLine_canGet", "1");
        else if (state == STATE_GOT) p->setBgImage(std::string(kAtlas) + "rewardHall_onLine_got", "1");
    }
    if (auto l = getLabel(COUNTDOWN)) l->setVisible(state == STATE_CANT);
    setTouchable(state == STATE_CAN);
    if (auto a = std::dynamic_pointer_cast<VzAnimation>(getComponent(ANIMATION))) {
        a->setVisible(state == STATE_CAN);
        if (state == STATE_CAN) a->start();
        else a->stop();
    }
    if (state != STATE_CANT) return;
    // The listener goes on before the first tick, because that tick may already stop the
    // countdown; added afterwards, it would keep running. The direct tick also fills the label
    // without waiting for a frame.
    if (auto* e = StageEngine::current()) e->addStageEnterFrameListener(key(), [this] { tick(); });
    tick();
}

bool YunRewardHallOnLineCell::counting() const
{
    auto* e = StageEngine::current();
    return e && e->hasStageEnterFrameListener(key());
}

std::string YunRewardHallOnLineCell::countdownText() const
{
    auto* self = const_cast<YunRewardHallOnLineCell*>(this);
    auto l = self->getLabel(COUNTDOWN);
    return l ? l->text() : std::string();
}

void YunRewardHallOnLineCell::tick()
{
    if (left_ <= 0) {
        // Reported in state 1 with its time already reached: the hall asks
        // at once, or once its interval for such reports has passed.
        if (!ask_ || ask_(index_, true)) stopCountdown();
        return;
    }
    // The rest is worked out from the clock on each frame rather than counted down, so the frame
    // rate does not matter. With left_ 90, a reference of 10000 and a clock at 25900, 15 whole
    // seconds have passed and 75 remain.
    const int64_t left = left_ - (nowMs() - reference_) / 1000;
    if (left > 0) {
        if (auto l = getLabel(COUNTDOWN)) l->setText(BaseFunctions::secondtofulltime(left));
        return;
    }
    // Stopping comes before asking: if ask_ leads to a setState that starts a new countdown, that
    // one is not removed here, and the expiry is reported once.
    stopCountdown();
    if (ask_) ask_(index_, false);
}

void YunRewardHallOnLineCell::stopCountdown()
{
    auto* e = StageEngine::current();
    // The listener is found by the cell's key, so calling this with no countdown running, or with
    // no engine, does nothing.
    if (e && e->hasStageEnterFrameListener(key())) e->removeStageEnterFrameListener(key());
}

void YunRewardHallOnLineCell::dispose()
{
    // The countdown ends before the callbacks are emptied, so no later frame runs tick on a
    // disposed cell.
    stopCountdown();
    ask_ = nullptr;
    claim_ = nullptr;
    VzPanel::dispose();
}

// ---------------------------------------------------------------- login day

YunRewardHallLoginCell::YunRewardHallLoginCell(const std::shared_ptr<VzComponent>& tmpl)
{
    if (tmpl) bits::cloneRow(*this, *tmpl);
    setVisible(true);
    if (auto l = getComponent(LINE)) l->setVisible(false);
    if (auto b = getButton(BUTTON))
        b->addActionListener([this](platform::Event&) {
            if (touch_) touch_(*this);
        });
    if (auto l = getLabel(TITLE)) l->setTextColor(COLOR_UNSELECTED);
}

void YunRewardHallLoginCell::setInfo(int day)
{
    day_ = day;
    const auto titles = bits::cut(bits::text("system", 28), '#');
    // Days count from 1 and the titles from 0, so day 3 takes titles[2]; a day outside the list
    // gets an empty title.
    if (auto l = getLabel(TITLE)) l->setText(day >= 1 && size_t(day) <= titles.size() ? titles[size_t(day - 1)] : std::string());
    if (auto p = getPanel(NAME_PIC)) p->setBgImage(std::string(kAtlas) + "rewardHall_login_name" + std::to_string(day), "1");
    if (auto b = getButton(BUTTON)) {
        auto icon = std::make_shared<VzPanel>();
        icon->setSize(b->width(), b->height());
        icon->setPosition(b->x(), b->y());
        // The icon covers the button's area, so it must not take touches, or the button's listener
        // would miss the taps.
        icon->setTouchable(false);
        icon->setBgImage(std::string(kAtlas) + "rewardHall_login_icon" + std::to_string(day), "1");
        addChild(icon);
    }
    if (auto l = getComponent(LINE)) l->setVisible(day >= 1 && day <= 6);
}

void YunRewardHallLoginCell::isSelected(bool on)
{
    selected_ = on;
    if (auto b = getButton(BUTTON)) b->Selected(on);
    if (auto l = getLabel(TITLE)) l->setTextColor(on ? COLOR_SELECTED : COLOR_UNSELECTED);
}

void YunRewardHallLoginCell::state(int s)
{
    state_ = s;
    // The badge is made the first time the day reaches STATE_GOT and afterwards only shown or
    // hidden. It lands above the day's icon only if setInfo has added that icon before.
    if (s == STATE_GOT && !got_) {
        auto b = getButton(BUTTON);
        got_ = std::make_shared<VzPanel>();
        got_->setSize(ICON_WIDTH, ICON_HEIGHT);
        got_->setTouchable(false);
        got_->setBgImage(std::string(kAtlas) + "rewardHall_login_got", "1");
        // Half the difference in size on each axis centres the badge on the button; without a
        // button it keeps its default position.
        if (b) got_->setPosition(b->x() + (b->width() - ICON_WIDTH) / 2, b->y() + (b->height() - ICON_HEIGHT) / 2);
        addChild(got_);
    }
    if (got_) got_->setVisible(s == STATE_GOT);
}

bool YunRewardHallLoginCell::gotShown() const { return got_ && got_->visible(); }

void YunRewardHallLoginCell::dispose()
{
    // The button's listener tests touch_ before calling it, so a tap arriving after this does
    // nothing.
    touch_ = nullptr;
    got_.reset();
    VzPanel::dispose();
}

} // namespace client
