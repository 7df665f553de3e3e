#pragma once
#include <map>
#include <memory>

#include "component/VzComponent.h"

namespace client {

// The panel a dialog keeps its controls in. Its table holds every control
// built from the dialog's layout under its layout id, at any depth of the
// dialog's tree and also those attached nowhere; it owns them with the
// display tree, and disposing the panel disposes each of them once.
class VzContentPanel : public VzComponent {
public:
    std::map<int, std::shared_ptr<VzComponent>> m_ALlChildren;

    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<VzContentPanel>(); }
    void dispose() override;
};

} // namespace client
