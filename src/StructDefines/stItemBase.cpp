/*
 * Keeps an item row's use cooldown on the stage clock, as a start time and a length in
 * milliseconds.
 */
#include "StructDefines/stItemBase.h"

#include <algorithm>

#include "engine/StageEngine.h"

namespace client {

namespace {
int64_t now() { return StageEngine::getme().clock().nowMs(); }
} // namespace

void stItemBase::SetColdTime(int64_t ms)
{
    const int64_t length = std::max<int64_t>(ms, coldtime);
    const int64_t t = now();
    // With coldtime 3000 and ms 1000, 2000 ms left restarts at 3000; 3000 ms left changes nothing.
    if (m_nStartTime + m_nColdTime - t < length) {
        m_nStartTime = t;
        m_nColdTime = length;
    }
}

bool stItemBase::isColdIng() const { return now() - m_nStartTime < m_nColdTime; }

} // namespace client
