#pragma once
// Siblings draw in ascending layout id: a picture drawn after a progress bar
// over its middle (its trough, given a higher id than the bar) hides the
// bar's fill, so the bar reads empty whatever its value.
#include <string>

#include "component/VzPanel.h"
#include "component/VzProgressBar.h"

namespace kit {

// The picture of the first panel drawn after the bar over the bar's middle,
// or "" when none is.
inline std::string pictureOverBar(const client::VzProgressBar& bar) {
    const auto* parent = bar.parent();
    if (!parent) return "";
    const auto b = bar.getBounds(nullptr);
    const float cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    bool after = false;
    for (const auto& sibling : parent->children()) {
        if (sibling.get() == &bar) {
            after = true;
            continue;
        }
        const auto* panel = dynamic_cast<const client::VzPanel*>(sibling.get());
        if (!after || !panel || !panel->visible() || panel->m_BgName.empty()) continue;
        const auto s = panel->getBounds(nullptr);
        if (cx >= s.x && cx <= s.right() && cy >= s.y && cy <= s.bottom()) return panel->m_BgName;
    }
    return "";
}

} // namespace kit
