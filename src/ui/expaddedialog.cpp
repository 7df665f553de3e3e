/*
 * Plays an experience gain as an orb: the number is shown, flies to the end of the HUD's bar,
 * pours into it and bursts. Each phase runs on its own stage listener, which removes itself and
 * starts the next, so at most one of them drives the orb. The amounts come separately through
 * getExpValue() and setUpExp() and are used from the landing on. The flag
 * control::m_boExpbloodpause is shared with the HUD and is lowered by dispose() or by a timeout.
 */
#include "ui/expaddedialog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "component/VzAnimation.h"
#include "component/VzProgressBar.h"
#include "core/Brov_Main.h"
#include "engine/StageEngine.h"
#include "engine/moveto.h"
#include "ui/DialogBits.h"
#include "ui/HudFrames.h"
#include "ui/control.h"

namespace client {

namespace {

// Slots that form a listener's key together with its owner. The first four belong to the dialog;
// PAUSE belongs to pauseOwner, so stopAll() does not cancel it.
enum Slot { START = 1, FLIGHT, FILL, BURST, PAUSE };

StageEngine* engine() { return StageEngine::current(); }

void stopTimer(const void* owner, int slot)
{
    if (auto* e = engine()) e->removeStageEnterFrameListener(StageListenerKey(owner, slot));
}

// Its address lasts as long as the program, so the timeout works without any dialog having been
// built.
int pauseOwner; // the key owner of the recycling pause timeout

} // namespace

// ---------------------------------------------------------------- the HUD's bar

double expaddedialog::barValue()
{
    // A callback set in bar takes the place of the HUD here and in the three functions below. With
    // neither, the value is 0.
    if (bar.value) return bar.value();
    return control::instance && control::instance->frames() ? control::instance->frames()->getExpValue() : 0;
}

double expaddedialog::barMax()
{
    if (bar.max) return bar.max();
    return control::instance && control::instance->frames() ? control::instance->frames()->getExpMaxValue() : 0;
}

void expaddedialog::setBar(double v, double m)
{
    if (bar.set) bar.set(v, m);
    else if (control::instance && control::instance->frames()) control::instance->frames()->setMyExpbar(v, m);
}

std::pair<int, int> expaddedialog::barEnd()
{
    if (bar.end) return bar.end();
    if (!control::instance) return {0, 0};
    // The HUD gives the point as "x,y".
    const std::string xy = control::instance->getExpstageXY();
    const size_t comma = xy.find(',');
    if (comma == std::string::npos) return {0, 0};
    // The first number ends at the comma, so "640,20" gives {640, 20}.
    return {int(std::strtol(xy.c_str(), nullptr, 10)), int(std::strtol(xy.c_str() + comma + 1, nullptr, 10))};
}

void expaddedialog::release()
{
    control::m_boExpbloodpause = false;
    stopTimer(&pauseOwner, PAUSE);
}

void expaddedialog::pauseForRecycling()
{
    control::m_boExpbloodpause = true;
    if (auto* e = engine())
        e->addStageEnterFrameListener(StageListenerKey(&pauseOwner, PAUSE), [](const StageTimerData&) {
            // A running orb keeps the pause past the timeout; its dispose() then lowers the flag
            // through release().
            if (!m_boRunning) control::m_boExpbloodpause = false;
            stopTimer(&pauseOwner, PAUSE);
        }, int(kPauseTimeoutMs), 1);
}

// A gain starts the orb, which ends the pause when it is disposed. Without a gain there is no orb
// to do so, so the pause ends here, unless an earlier orb is still running.
void expaddedialog::recyclingAnswer(int64_t gain)
{
    if (gain > 0) {
        getme().setVisible(true);
        getme().showfly(gain);
    } else if (!m_boRunning) {
        release();
    }
}

void control::getExpValue(double gain) { expaddedialog::getme().getExpValue(gain); }
void control::setUpExp(int64_t now, int64_t max) { expaddedialog::getme().setUpExp(now, max); }

// ---------------------------------------------------------------- the orb

expaddedialog& expaddedialog::getme()
{
    if (!instance) {
        instance = std::make_shared<expaddedialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName("expaddedialog");
        bits::build("expadd", instance);
        instance->setDialogName("expaddedialog");
    }
    return *instance;
}

void expaddedialog::LoadokInit()
{
    VzDialog::LoadokInit();
    setNoCloseBtn(true);
    if (auto a = getAnimation(1)) a->playOnce(true), a->setUseNativeStageEnterFrame(true);
}

std::vector<std::string> expaddedialog::digitPictures() const
{
    std::vector<std::string> out;
    if (auto p = const_cast<expaddedialog*>(this)->getPanel(2))
        for (const auto& c : p->children())
            if (auto k = std::dynamic_pointer_cast<VzComponent>(c)) out.push_back(k->getImageURL());
    return out;
}

void expaddedialog::showfly(int64_t n)
{
    if (n > 0) {
        // Ends the phases of an orb still under way, so two runs never move it at once. Amounts
        // and levels already handed in are kept for the landing.
        stopAll();
        if (auto p = getPanel(2)) {
            p->removeChildren(0, -1, true);
            const std::string digits = std::to_string(n);
            // Centres the digits at 24 units each: in a panel 200 wide, 1234 starts at (200 - 96)
            // / 2 = 52, and its digits stand at 52, 76, 100 and 124.
            const float x0 = (p->width() - 24 * float(digits.size())) / 2;
            for (size_t i = 0; i < digits.size(); ++i) {
                auto d = std::make_shared<VzPanel>();
                d->setTouchable(false);
                p->addChild(d);
                d->setAtlas("ui_control");
                d->setBgImage(std::string("expad_num_") + digits[i], "1", true);
                d->setPosition(x0 + 24 * float(i), 2);
            }
        }
    }
    setVisible(true);
    if (auto a = getAnimation(1)) a->start();
    if (auto p = getPanel(2)) p->setVisible(true);
    m_boRunning = true;
    phase_ = Phase::Shown;
    const auto end = barEnd();
    desX_ = end.first, desY_ = end.second;
    setBgImage("expad_bg", "1", true);
    setPosition(float(int((Brov_Main::StageWidth - width()) / 2)), float(int((Brov_Main::StageHeight - height()) / 2)));
    if (auto* e = engine())
        e->addStageEnterFrameListener(StageListenerKey(this, START), [this](const StageTimerData&) {
            stopTimer(this, START);
            startFlight();
        }, 2000, 1);
}

void expaddedialog::showFrame() { setBgImage(prefix_ + std::to_string(frame_), "1", true); }

void expaddedialog::startFlight()
{
    phase_ = Phase::Flying;
    if (auto a = getAnimation(1)) a->setVisible(false);
    if (auto p = getPanel(2)) p->setVisible(false);
    prefix_ = "expad_ballfly_", frame_ = 1, lastFrame_ = 9;
    showFrame();
    setPosition(float(int((Brov_Main::StageWidth - width()) / 2)), float(int((Brov_Main::StageHeight - height()) / 2)));
    // To the bar's end in 500 ms, landing on whole units (the fraction cut).
    moveto(*this, float(landX()), float(landY()), 500);
    if (auto* e = engine()) e->addStageEnterFrameListener(StageListenerKey(this, FLIGHT), [this] { flightFrame(); });
}

// The cast cuts the fraction, so a bar end at 640 gives 569.
int expaddedialog::landX() const { return int(double(desX_) - 70.5); }
int expaddedialog::landY() const { return desY_ - 68; }

void expaddedialog::flightFrame()
{
    // The exact comparison works because the move was given these same whole numbers as its
    // target. Both places must keep using landX() and landY(), or the flight would not end.
    if (x() == float(landX()) && y() == float(landY())) {
        stopTimer(this, FLIGHT);
        land();
        return;
    }
    // The test comes before the increment, so the pictures run from 1 to 10 and then repeat from
    // 2.
    if (frame_ > lastFrame_) frame_ = 1;
    ++frame_;
    showFrame();
}

void expaddedialog::land()
{
    phase_ = Phase::Filling;
    prefix_ = "expad_ballboom_", frame_ = 1, lastFrame_ = 6;
    showFrame();
    setPosition(float(desX_ - 102), float(desY_ - 96));
    landing_.reset();
    if (!poured_) {
        // No amount came: fill from where the bar stands (not from 0 of 0).
        running_ = barValue(), max_ = barMax(), remaining_ = 0;
    }
    // With level-ups waiting, the first pour is what the current level still lacks: 300 for a bar
    // at 700 of 1000. It replaces any amount given before. The last queued pair is copied, since
    // the queue is emptied on the way and the bar must end on that pair.
    if (!queue_.empty()) {
        getExpValue(barMax() - barValue());
        levelMode_ = true;
        landing_ = queue_.back();
    }
    if (auto* e = engine()) e->addStageEnterFrameListener(StageListenerKey(this, FILL), [this] { fillFrame(); });
}

// Pours one step per frame. Take 700 of 1000 with (200, 1500) queued: two frames use up the 300,
// the pair is popped, the bar restarts at 0 of 1500 and 200 is poured, ending at exactly 200.
void expaddedialog::fillFrame()
{
    setBar(running_, max_);
    setPosition(float(barEnd().first - 102), y());
    if (levelMode_ && !queue_.empty()) {
        remaining_ -= step_;
        running_ += step_;
        if (remaining_ <= 0) {
            queue_.pop_front();
            if (!queue_.empty()) {
                const auto [v, m] = queue_.front();
                // A pair whose value has reached its maximum starts from an empty bar, so that the
                // whole level is seen filling.
                if (v >= m) setBar(0, double(m));
                else setBar(double(v), double(m));
                const double left = barMax() - barValue();
                getExpValue(left > 0 ? left : barMax());
            } else {
                const double m = landing_ ? double(landing_->second) : max_;
                // The bar must be set before getExpValue(), which reads its starting value and
                // maximum back from it.
                setBar(0, m);
                getExpValue(landing_ ? double(landing_->first) : 0);
                levelMode_ = false;
            }
        }
    } else {
        if (remaining_ <= 0) {
            // Sets the queued pair itself, so the bar's final place does not depend on the size of
            // the steps.
            if (landing_) setBar(double(landing_->first), double(landing_->second));
            else setBar(running_, max_);
            levelMode_ = false;
        }
        running_ += step_;
    }
    if (remaining_ <= 0 && queue_.empty() && !levelMode_) {
        stopTimer(this, FILL);
        phase_ = Phase::Bursting;
        if (auto* e = engine())
            e->addStageEnterFrameListener(StageListenerKey(this, BURST), [this](const StageTimerData&) { burst(); }, 100);
        return;
    }
    // In level-up mode the amount left thus falls by two steps a frame while
    // the bar rises by one: the remainder of a level is poured in half the frames.
    remaining_ -= step_;
}

void expaddedialog::burst()
{
    // land() has set the frame to 1, so six ticks show pictures 1 to 6 and the seventh closes the
    // dialog.
    if (frame_ > 6) {
        stopTimer(this, BURST);
        m_boRunning = false;
        setVisible(false);
        dispose();
        if (control::instance) control::instance->ClosethisDialog(this);
        else Close();
        // Closing can drop the last reference to this object, so no member may be used after it.
        return;
    }
    showFrame();
    ++frame_;
}

// Also marks that an amount came, so land() does not replace it. An amount of 300 gives steps of
// 100, 1200 gives 200, and 5000000 gives 1000000, so huge gains still finish in a few frames.
void expaddedialog::getExpValue(double amount)
{
    poured_ = true;
    remaining_ = amount;
    running_ = barValue();
    max_ = barMax();
    // The whole part of amount / 500, at least 1, times 100 (taken as a real:
    // a bar maximum from the server may be far past the int range).
    step_ = 100 * std::max(1.0, std::trunc(amount / 500));
}

// Pairs are used in the order they came, and only once the orb has landed.
void expaddedialog::setUpExp(int64_t value, int64_t max) { queue_.emplace_back(value, max); }

void expaddedialog::stopAll()
{
    for (int s : {START, FLIGHT, FILL, BURST}) stopTimer(this, s);
    stopMove();
}

// The listeners capture this and must go first. release() runs even when the orb is cut short, so
// the HUD's pause does not stay on.
void expaddedialog::dispose()
{
    stopAll();
    release();
    levelMode_ = false;
    m_boRunning = false;
    if (auto p = getPanel(2)) p->removeChildren(0, -1, true);
    VzDialog::dispose();
}

} // namespace client
