/*
 * Keeps a tree whose child lists own the nodes while raw pointers lead back up. addChild(),
 * removeChild() and dispose() change list and parent pointer together, since contains() relies on
 * those pointers to refuse cycles. The walks downward use copies of the child lists, so a callback
 * may change the tree.
 */
#include "component/TreeNode.h"

#include <algorithm>

#include "platform/Log.h"

namespace client {

namespace {
constexpr const char* kTag = "kit";
} // namespace

bool TreeNode::contains(const TreeNode* node) const {
    for (const TreeNode* n = node; n; n = n->m_parent)
        if (n == this) return true;
    return false;
}

bool TreeNode::addChild(const Ptr& child) {
    if (!child) return false;
    if (child->contains(this)) {
        platform::logWarn(kTag, "tree node \"" + child->text() + "\" cannot go under " +
                                    (child.get() == this ? std::string("itself") : "its own descendant \"" + m_text + "\"") +
                                    "; left where it was");
        return false;
    }
    if (m_disposed || child->m_disposed) {
        platform::logWarn(kTag, "tree node \"" + child->text() + "\": a disposed node takes no part in a tree");
        return false;
    }
    // The reference may point into the very list erased from below, as with an element of
    // childs(); the copy keeps the right node alive.
    Ptr keep = child;
    if (child->m_parent == this) {
        auto it = std::find(m_childs.begin(), m_childs.end(), child);
        if (it != m_childs.end()) m_childs.erase(it);
    } else if (child->m_parent) {
        child->m_parent->removeChild(child.get());
    }
    m_childs.push_back(keep);
    keep->m_parent = this;
    keep->m_parenttreebox = m_parenttreebox;
    return true;
}

void TreeNode::removeChild(TreeNode* child) {
    auto it = std::find_if(m_childs.begin(), m_childs.end(), [child](const Ptr& p) { return p.get() == child; });
    if (it == m_childs.end()) return;
    Ptr keep = *it;
    m_childs.erase(it);
    keep->m_parent = nullptr;
    keep->m_parenttreebox = nullptr;
}

void TreeNode::expandRow(int n) {
    if (n == 0) {
        expend = true;
        return;
    }
    // Numbers grow on the way down, so only a negative n can reach a child: -3 gives the first
    // three children -2, -1 and 0, and the third expands.
    int k = n + 1;
    for (const Ptr& c : std::vector<Ptr>(m_childs)) c->expandRow(k++);
}

void TreeNode::forEach(const std::function<void(TreeNode&)>& fn) {
    // Holds the node in case fn drops its last owner; the node must already be owned by a
    // shared_ptr.
    Ptr keep = shared_from_this();
    fn(*this);
    for (const Ptr& c : std::vector<Ptr>(m_childs)) c->forEach(fn);
}

void TreeNode::dispose() {
    if (m_disposed) return;
    m_disposed = true;
    // Leaving the parent may drop the last owner, so the node is held until the end.
    Ptr keep = weak_from_this().lock();
    if (m_parent) m_parent->removeChild(this);
    m_parent = nullptr;
    m_parenttreebox = nullptr;
    m_text.clear();
    m_data.reset();
    std::vector<Ptr> children;
    children.swap(m_childs);
    for (const Ptr& c : children) {
        c->m_parent = nullptr; // already out of this node's list
        c->dispose();
    }
    m_mc.reset();
}

} // namespace client
