/*
 * Plays a short pop on a display object and then takes it off its parent. The frame listener is
 * added on construction, idles until start, and is removed once the time is up.
 */
#include "ui/porpertyBomb.h"

#include <algorithm>

#include "engine/StageEngine.h"
#include "platform/display/DisplayObjectContainer.h"

namespace client {

porpertyBomb::porpertyBomb(float seconds) : m_durationMs(static_cast<int64_t>(seconds * 1000))
{
    if (StageEngine* e = StageEngine::current()) {
        e->addStageEnterFrameListener(StageListenerKey(this), [this] { onFrame(); });
        m_listening = true;
    }
}

porpertyBomb::~porpertyBomb()
{
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
}

void porpertyBomb::start()
{
    m_step = 0;
    m_started = true;
    if (StageEngine* e = StageEngine::current()) m_startedAt = e->clock().nowMs();
    setScale(0.6f);
}

void porpertyBomb::onFrame()
{
    if (!m_started) return;
    StageEngine* e = StageEngine::current();
    if (!e) return;
    ++m_step;
    if (e->clock().nowMs() - m_startedAt > m_durationMs) {
        // Last frame of its life: stop listening and leave the display tree.
        e->removeStageEnterFrameListener(StageListenerKey(this));
        m_listening = false;
        // The parent may hold the last reference, so no member is touched after this.
        if (auto* p = parent()) p->removeChild(this);
        return;
    }
    // From 0.6, nine frames grow it to 1.5 and four more shrink it to 1.1, where it stays until
    // its time is up.
    if (m_step <= 9)
        setScale(std::min(1.5f, scaleX() + 0.1f));
    else if (m_step <= 13)
        setScale(std::max(1.1f, scaleX() - 0.1f));
}

} // namespace client
