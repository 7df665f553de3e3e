/*
 * Fills one buff row and keeps its time label current. setInfo writes the texts and then, by
 * showtype, starts a per-frame countdown or shows a fixed count. tick works out the time left from
 * the clock rather than by counting frames, so a slow frame rate does not stretch it. The frame
 * listener holds a bare pointer to the row, so stop runs before a refill, on dispose and in the
 * destructor.
 */
#include "ui/hud/BuffListCell.h"

#include "component/VzLabel.h"
#include "engine/BdfRow.h"
#include "engine/StageEngine.h"
#include "platform/Runtime.h"
#include "ui/DialogBits.h"
#include "ui/hud/HudBuffs.h"

namespace client {

namespace {

int64_t nowMs() { return platform::Runtime::installed() ? platform::Runtime::get().nowMs() : 0; }

} // namespace

BuffListCell::Row BuffListCell::Row::of(const BdfRow& r)
{
    return {r.getText("buffname"), r.getText("bufftips"), int(r.getInt("showtype"))};
}

BuffListCell::~BuffListCell() { stop(); }

void BuffListCell::init()
{
    if (auto l = bits::find<VzLabel>(*this, 394)) l->setHVAlign("left"), l->setAutoSize(platform::TextAutoSize::Horizontal);
    if (auto l = bits::find<VzLabel>(*this, 395)) l->setHVAlign("left");
    if (auto l = bits::find<VzLabel>(*this, 396)) l->setHVAlign("left"), l->setAutoSize(platform::TextAutoSize::Horizontal);
}

void BuffListCell::setInfo(const Row& row, int64_t seconds, int residue)
{
    if (auto l = bits::find<VzLabel>(*this, 394)) l->setText(bits::cut(row.buffname, '_')[0]);
    if (auto l = bits::find<VzLabel>(*this, 395)) l->setHtmlText(row.bufftips);
    // A reused row may still be counting for its previous buff, and that countdown would overwrite
    // a fixed count.
    stop();
    auto time = bits::find<VzLabel>(*this, 396);
    if (row.showtype == 1) {
        seconds_ = seconds;
        start_ = nowMs();
        counting_ = true;
        if (auto* e = StageEngine::current()) e->addStageEnterFrameListener(StageListenerKey(this, 0), [this] { tick(); });
        // Fills the label now instead of on the next frame; with seconds at 0 or below it ends the
        // countdown at once.
        tick();
    } else if (row.showtype == 2 && time) {
        time->setText(std::to_string(residue));
        placeTime();
    }
    if (time) time->setVisible(row.showtype > 0);
}

void BuffListCell::tick()
{
    if (!counting_) return;
    // Elapsed time is cut to whole seconds: 90 seconds with 2500 ms gone leaves 88, shown as
    // 00:01:28.
    const int64_t left = seconds_ - (nowMs() - start_) / 1000;
    if (left <= 0) {
        stop();
        return;
    }
    auto time = bits::find<VzLabel>(*this, 396);
    if (!time) return;
    const std::string t = hud::formatTime(left);
    if (time->text() != t) {
        time->setText(t);
        placeTime();
    }
}

std::string BuffListCell::timeText() const
{
    auto time = bits::find<VzLabel>(*this, 396);
    return time ? time->text() : std::string();
}

void BuffListCell::placeTime()
{
    // Right-aligns by the measured text, so it must follow a text change: width 200 and text 60
    // give x 130.
    if (auto time = bits::find<VzLabel>(*this, 396)) time->setPosition(width() - time->gettextBounds().width - 10, time->y());
}

void BuffListCell::stop()
{
    counting_ = false;
    if (auto* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, 0));
}

void BuffListCell::dispose()
{
    stop();
    VzPanel::dispose();
}

} // namespace client
