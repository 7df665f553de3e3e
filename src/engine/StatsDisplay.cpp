/*
 * Shows a text line on the stage and keeps it current through a StageEngine interval timer. The
 * line pointer is the shared state: it holds the text field and also tells whether the display is
 * on, so toggling just inverts that test. Switching on creates the field, fills it and then
 * registers the timer.
 */
#include "engine/StatsDisplay.h"

#include <memory>
#include <string>

#include "engine/StageEngine.h"
#include "engine/StageListenerKey.h"
#include "platform/Runtime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"

namespace client {

namespace {

std::shared_ptr<platform::TextField> line;
// Only the address matters: it is the owner part of the timer's key, so adding and removing must
// both use it.
int listenerTag = 0;
constexpr int kRefreshMs = 500;

void refresh()
{
    if (!line) return;
    const StageEngine* e = StageEngine::current();
    const int frameMs = e && e->averageFrameTime > 0 ? e->averageFrameTime : 16;
    // Whole-number division: an average of 16 ms shows as 62.
    line->setText("FPS " + std::to_string(1000 / frameMs) + "  OBJ " + std::to_string(StatsDisplay::displayObjects()));
}

} // namespace

bool StatsDisplay::on() { return line != nullptr; }

void StatsDisplay::toggle() { setOn(!on()); }

void StatsDisplay::setOn(bool v)
{
    if (v == on() || !platform::Runtime::installed()) return;
    auto* e = StageEngine::current();
    if (!v) {
        line->removeFromParent();
        line.reset();
        if (e) e->removeStageEnterFrameListener(StageListenerKey(&listenerTag, 1));
        return;
    }
    line = platform::TextField::create(360, 24);
    line->setColor(0x00ff00);
    platform::Runtime::get().stage().addChild(line);
    // Fills the line now, since the timer's first call comes only after a full interval.
    refresh();
    if (e) e->addStageEnterFrameListener(StageListenerKey(&listenerTag, 1), [](const StageTimerData&) { refresh(); }, kRefreshMs);
}

size_t StatsDisplay::displayObjects()
{
    const StageEngine* e = StageEngine::current();
    return e ? size_t(e->getAllChildCount()) : 0;
}

void StatsDisplay::reset()
{
    if (line) line->removeFromParent();
    line.reset();
}

} // namespace client
