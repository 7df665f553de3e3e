/*
 * Disposes the panel's display tree first, then those controls in its table that are not yet
 * disposed.
 */
#include "component/VzContentPanel.h"

namespace client {

void VzContentPanel::dispose() {
    if (disposed()) return;
    VzComponent::dispose();
    auto table = std::move(m_ALlChildren);
    m_ALlChildren.clear();
    for (auto& [id, control] : table)
        if (control && !control->disposed()) control->dispose();
}

} // namespace client
