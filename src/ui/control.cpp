#include "ui/control.h"

#include <algorithm>

namespace client {

std::shared_ptr<control> control::instance;

void control::setBGpanelVisible(bool visible, float) {
    bgPanel_ = visible;
    StandInCalls::note(visible ? "control.setBGpanelVisible(true)" : "control.setBGpanelVisible(false)");
}

void control::pingCount(int ms) { shownPing = std::min(999, std::max(0, ms)); }

} // namespace client
