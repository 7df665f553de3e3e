#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/TreeNode.h"
#include "component/VzPanel.h"
#include "component/VzTouchSheet.h"
#include "engine/HashMap.h"

namespace client {

// The kit's tree view: a touch sheet that shows a forest of TreeNodes as
// indented rows (one per node whose ancestors are all expanded), each with an
// expand or collapse button when the node has children and a label with its
// text. A tap on a label selects the node and fires "triggered" (not
// bubbling, data: the TreeNode::Ptr); a tap on the button expands or
// collapses. Nodes can be bound to keys. Every change rebuilds all rows,
// which suits the small trees it is made for.
class VzTreeBox : public VzTouchSheet {
public:
    static constexpr float kRowWidth = 200;
    static constexpr float kRowHeight = 22;
    static constexpr float kIndent = 10;
    static constexpr float kButtonSize = 15;

    VzTreeBox();
    ~VzTreeBox() override;

    // Gets or makes the node of the key, puts it under parentNode (or among
    // the roots) and rebuilds the view. A node cannot go under itself or its
    // own descendants: that is logged and the node stays where it was.
    TreeNode::Ptr appendNode(const TreeNode::Ptr& parentNode, const std::string& text,
                             std::optional<HashKey> key = std::nullopt, bool allowsChildren = true);
    TreeNode::Ptr putObjectToHash(std::optional<HashKey> key, const std::string& text, bool allowsChildren = true);
    void putNodeToHash(const HashKey& key, const TreeNode::Ptr& node);
    TreeNode::Ptr getNodeByObjectHash(const HashKey& key) const;
    // Takes the node of the key out of the tree with its subtree (their keys
    // and a selection among them go too) and rebuilds the view.
    TreeNode::Ptr removeNodebyObjHash(const HashKey& key);
    // Every node disposed, roots and keys emptied, rows cleared.
    void initTree();
    void refreshView();
    // Selects the last node (depth first) with the text, expanding it and its ancestors.
    void selectItem(const std::string& text);
    TreeNode::Ptr getLastSelectedNode() const;
    // Root i runs TreeNode::expandRow(n - i); then the view is rebuilt.
    void expandRow(int n);
    bool selectRectEffect() const { return m_selectRect != nullptr; }
    void setSelectRectEffect(bool on);
    const std::shared_ptr<VzPanel>& selectRectPanel() const { return m_selectRect; }
    const std::vector<TreeNode::Ptr>& roots() const { return m_rootNotes; }

    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<VzTreeBox>(); }
    void dispose() override;

private:
    void layoutNode(const TreeNode::Ptr& node, int depth, float& y);
    void onLabelTap(platform::Event& e);
    void frameOnLabel(const TreeNode::Ptr& node);
    void forget(TreeNode& subtree);
    void takeOutOfRoots(const TreeNode* node);

    std::vector<TreeNode::Ptr> m_rootNotes;
    HashMap<TreeNode::Ptr> m_cNodeBindObjectHash;
    std::weak_ptr<TreeNode> m_lastselectNode;
    std::shared_ptr<VzPanel> m_selectRect;
};

} // namespace client
