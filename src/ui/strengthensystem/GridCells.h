#pragma once
// The item grids of the forging and refine windows: framed cells in a
// scrolling sheet. A page with fewer cells takes the rest out of the sheet
// (a hidden cell would still count in the sheet's size, and the page would
// scroll empty rows); a page with all cells puts them back in their order.
#include <algorithm>
#include <memory>

#include "component/VzPanel.h"
#include "component/VzTouchSheet.h"

namespace client::growth {

template <class Frames> void keepCells(VzTouchSheet* grid, const Frames& frames, size_t count)
{
    if (!grid) return;
    count = std::min(count, frames.size());
    for (size_t i = count; i < frames.size(); ++i)
        if (frames[i] && frames[i]->parent()) frames[i]->removeFromParent();
    for (size_t i = 0; i < count; ++i)
        if (frames[i] && !frames[i]->parent()) grid->addChild(frames[i]);
}

// The cells set aside go with their window.
template <class Frames> void disposeAside(const Frames& frames)
{
    for (const auto& f : frames)
        if (f && !f->parent() && !f->disposed()) f->dispose();
}

} // namespace client::growth
