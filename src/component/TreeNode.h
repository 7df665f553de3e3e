#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/HashKey.h"
#include "platform/display/DisplayObject.h"

namespace client {

class VzTreeBox;

// One node of a tree box: a text, the caller's key, the expanded flag and the
// children in display order. A plain object, not a display object; the tree
// box shows it as one row while every ancestor is expanded. Parents own their
// children; the parent and tree-box pointers do not own.
class TreeNode : public std::enable_shared_from_this<TreeNode> {
public:
    using Ptr = std::shared_ptr<TreeNode>;

    explicit TreeNode(std::string text = {}) : m_text(std::move(text)) {}
    static Ptr create(std::string text = {}) { return std::make_shared<TreeNode>(std::move(text)); }

    const std::string& text() const { return m_text; }
    void setText(std::string t) { m_text = std::move(t); }
    const std::optional<HashKey>& data() const { return m_data; }
    void setData(std::optional<HashKey> key) { m_data = std::move(key); }
    TreeNode* parent() const { return m_parent; }
    VzTreeBox* parentbox() const { return m_parenttreebox; }
    void setParentbox(VzTreeBox* box) { m_parenttreebox = box; }
    // The label of the node's row in the current view (valid until the next rebuild).
    std::shared_ptr<platform::DisplayObject> mc() const { return m_mc.lock(); }
    void setMc(const std::shared_ptr<platform::DisplayObject>& label) { m_mc = label; }
    const std::vector<Ptr>& childs() const { return m_childs; }
    bool disposed() const { return m_disposed; }

    // Appends the child (moving it to the end when it is a child already,
    // taking it from its old parent otherwise). A node cannot go under itself
    // or under one of its own descendants: that is refused with a log line
    // and false.
    bool addChild(const Ptr& child);
    // Takes the child out; its parent and tree box are cleared.
    void removeChild(TreeNode* child);
    // n 0 expands this node; otherwise child k (from 0) gets n + k + 1.
    void expandRow(int n);
    // `node` is this node or lies below it.
    bool contains(const TreeNode* node) const;
    // Calls fn for this node and every descendant, parents first.
    void forEach(const std::function<void(TreeNode&)>& fn);
    // Out of its parent; parent, box, text and key cleared; every descendant disposed.
    void dispose();

    bool expend = false;

private:
    std::string m_text;
    std::optional<HashKey> m_data;
    TreeNode* m_parent = nullptr;
    VzTreeBox* m_parenttreebox = nullptr;
    std::weak_ptr<platform::DisplayObject> m_mc;
    std::vector<Ptr> m_childs;
    bool m_disposed = false;
};

} // namespace client
