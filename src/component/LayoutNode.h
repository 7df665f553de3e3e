#pragma once
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

namespace client {

// One control of a dialog layout with the controls attached to it, in layout
// order. The UI manager turns the flat control list into these; a tab keeps
// the nodes of the pages it builds on their first selection.
struct LayoutNode {
    nlohmann::json item = nlohmann::json::object(); // the control element, attributes as members
    std::vector<std::shared_ptr<LayoutNode>> childs;
    bool hasItem = false; // false while only children named it as their parent
};

} // namespace client
