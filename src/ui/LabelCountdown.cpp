/*
 * Counts a label down from a start time instead of subtracting per frame, so slow or skipped
 * frames cause no drift. start registers tick as a stage frame listener under owner and slot, and
 * stop, also run by the destructor, removes it.
 */
#include "ui/LabelCountdown.h"

#include <cmath>

#include "component/VzLabel.h"
#include "engine/BaseFunctions.h"
#include "engine/StageEngine.h"

namespace client {

namespace {
int64_t nowMs()
{
    StageEngine* e = StageEngine::current();
    return e ? e->clock().nowMs() : 0;
}
} // namespace

LabelCountdown::LabelCountdown(const void* owner, int slot, LabelOf label)
    : owner_(owner), slot_(slot), label_(std::move(label)) {}

LabelCountdown::~LabelCountdown() { stop(); }

void LabelCountdown::start(double seconds)
{
    seconds_ = seconds;
    begin_ = double(nowMs());
    // The listener is already registered, so new times are enough to restart the count.
    if (running_) return;
    StageEngine* e = StageEngine::current();
    if (!e) return;
    running_ = true;
    e->addStageEnterFrameListener(StageListenerKey(owner_, slot_), [this] { tick(); });
}

void LabelCountdown::tick()
{
    // Elapsed time is floored: 1500 ms into a start of 90 leaves 90 - 1 = 89.
    const int64_t left = int64_t(seconds_) - int64_t(std::floor((double(nowMs()) - begin_) / 1000));
    auto label = label_ ? label_() : nullptr;
    if (left > 0) {
        if (label) label->setText(BaseFunctions::secondtofulltime(left));
        return;
    }
    if (label) label->setText("00:00:00");
    stop();
}

void LabelCountdown::stop()
{
    if (running_)
        if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(owner_, slot_));
    running_ = false;
}

} // namespace client
