#pragma once
#include <memory>

#include "component/LayoutNode.h"

namespace client {

// What the dialog base and the UI manager need of a tab control: the layout
// nodes of pages to build on their first selection, and the selection itself.
class IVzTabControl {
public:
    virtual ~IVzTabControl() = default;
    // The page of this tab index is built from node when it is first selected.
    virtual void storeTabPage(int tabidx, std::shared_ptr<LayoutNode> node) = 0;
    virtual void setSelectIndex(int index, bool must = false) = 0;
};

} // namespace client
