#include "ui/control.h"

#include <algorithm>

#include "component/VzDialog.h"

namespace client {

std::shared_ptr<control> control::instance;

void control::setBGpanelVisible(bool visible, float) {
    bgPanel_ = visible;
    StandInCalls::note(visible ? "control.setBGpanelVisible(true)" : "control.setBGpanelVisible(false)");
}

void control::ClosethisDialog(const std::shared_ptr<VzDialog>& dialog) {
    if (dialog) dialog->Close();
}

void control::pingCount(int ms) { shownPing = std::min(999, std::max(0, ms)); }

} // namespace client
