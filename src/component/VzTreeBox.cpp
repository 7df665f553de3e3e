/*
 * Keeps a forest of nodes and turns it into rows on the touch sheet. Changes go to the nodes
 * first; refreshView then throws the rows away and layoutNode builds them anew from m_rootNotes.
 * The roots, the key table and the selection are separate records of the same nodes, so code that
 * removes a node has to update all three. The selection frame sits on a label, so it has to leave
 * before the rows are cleared and can return only once the new labels exist.
 */
#include "component/VzTreeBox.h"

#include <algorithm>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "platform/Log.h"

namespace client {

namespace {
constexpr const char* kTag = "kit";
} // namespace

VzTreeBox::VzTreeBox() = default;
VzTreeBox::~VzTreeBox() = default;

// ---------------------------------------------------------------- nodes and keys

TreeNode::Ptr VzTreeBox::putObjectToHash(std::optional<HashKey> key, const std::string& text, bool) {
    // A live node bound to the key is reused with the new text. A disposed one counts as absent,
    // and a fresh node takes over the key.
    TreeNode::Ptr node = key ? m_cNodeBindObjectHash.get(*key) : nullptr;
    if (node && node->disposed()) node = nullptr;
    if (node) node->setText(text);
    else node = TreeNode::create(text);
    node->setData(key);
    if (key) m_cNodeBindObjectHash.put(*key, node);
    return node;
}

void VzTreeBox::putNodeToHash(const HashKey& key, const TreeNode::Ptr& node) {
    if (auto old = m_cNodeBindObjectHash.get(key); old && old != node)
        platform::logInfo(kTag, "tree key \"" + key.text() + "\" bound again: the earlier node loses it");
    m_cNodeBindObjectHash.put(key, node);
}

TreeNode::Ptr VzTreeBox::getNodeByObjectHash(const HashKey& key) const { return m_cNodeBindObjectHash.get(key); }

void VzTreeBox::takeOutOfRoots(const TreeNode* node) {
    m_rootNotes.erase(std::remove_if(m_rootNotes.begin(), m_rootNotes.end(), [node](const auto& r) { return r.get() == node; }),
                      m_rootNotes.end());
}

TreeNode::Ptr VzTreeBox::appendNode(const TreeNode::Ptr& parentNode, const std::string& text, std::optional<HashKey> key,
                                    bool allowsChildren) {
    TreeNode::Ptr node = putObjectToHash(key, text, allowsChildren);
    node->setParentbox(this);
    // A reused node may already be a root, so it is taken out before push_back; otherwise its rows
    // would appear twice. It then stands last among the roots.
    if (!parentNode) {
        // One place in the tree: out of an old parent, and listed once among the roots.
        if (TreeNode* old = node->parent()) old->removeChild(node.get());
        takeOutOfRoots(node.get());
        m_rootNotes.push_back(node);
        node->setParentbox(this);
    } else if (parentNode->addChild(node)) {
        // Only after addChild has accepted the node: a refused one must stay listed if it was a
        // root.
        takeOutOfRoots(node.get());
    }
    node->setData(key);
    refreshView();
    return node;
}

// Unbinds each node's own key only while the table still points to that very node. If
// putNodeToHash has given the key to another node, that binding stays.
void VzTreeBox::forget(TreeNode& subtree) {
    auto selected = m_lastselectNode.lock();
    subtree.forEach([this, &selected](TreeNode& n) {
        if (selected.get() == &n) {
            if (m_selectRect) m_selectRect->removeFromParent();
            m_lastselectNode.reset();
        }
        if (const auto& k = n.data())
            if (auto bound = m_cNodeBindObjectHash.get(*k); bound.get() == &n) m_cNodeBindObjectHash.remove(*k);
    });
}

TreeNode::Ptr VzTreeBox::removeNodebyObjHash(const HashKey& key) {
    TreeNode::Ptr node = m_cNodeBindObjectHash.get(key);
    if (node) {
        // Removed here as well as in forget, because putNodeToHash does not write the key into the
        // node and forget goes by n.data(). The local pointer keeps the node alive to the end; the
        // caller gets it back disposed, or null for an unknown key.
        m_cNodeBindObjectHash.remove(key);
        forget(*node);
        if (TreeNode* p = node->parent()) p->removeChild(node.get());
        takeOutOfRoots(node.get());
        node->dispose();
    }
    refreshView();
    return node;
}

void VzTreeBox::initTree() {
    if (m_selectRect) m_selectRect->removeFromParent();
    m_lastselectNode.reset();
    for (const auto& n : m_cNodeBindObjectHash.values())
        if (n) n->dispose();
    for (const auto& r : std::vector<TreeNode::Ptr>(m_rootNotes)) r->dispose();
    m_rootNotes.clear();
    m_cNodeBindObjectHash.clear();
    Clear(true);
}

TreeNode::Ptr VzTreeBox::getLastSelectedNode() const {
    auto n = m_lastselectNode.lock();
    return n && !n->disposed() ? n : nullptr;
}

// ---------------------------------------------------------------- view

void VzTreeBox::refreshView() {
    // Detached first, or the frame would still sit on a label while Clear(true) disposes the rows.
    // It is not put back here; a caller that wants it runs frameOnLabel afterwards.
    if (m_selectRect) m_selectRect->removeFromParent();
    Clear(true);
    float y = 0;
    for (const auto& root : std::vector<TreeNode::Ptr>(m_rootNotes)) layoutNode(root, 0, y);
}

// y is the running top edge shared by the whole recursion. With rows 22 high, an expanded root
// with two leaf children gives rows at (0, 0), (10, 22) and (10, 44), and the next root starts at
// y = 66.
void VzTreeBox::layoutNode(const TreeNode::Ptr& node, int depth, float& y) {
    auto row = std::make_shared<VzPanel>();
    row->setSize(kRowWidth, kRowHeight);
    std::shared_ptr<VzButton> button;
    if (!node->childs().empty()) {
        button = std::make_shared<VzButton>();
        button->setExtendData(std::weak_ptr<TreeNode>(node));
        button->setSize(kButtonSize, kButtonSize);
        // The handler holds the node weakly, and refreshView comes last in it because that
        // discards the row the button belongs to.
        std::weak_ptr<TreeNode> weak = node;
        button->addActionListener([this, weak](platform::Event& e) {
            e.stopPropagation();
            if (auto n = weak.lock()) {
                n->expend = !n->expend;
                refreshView();
            }
        });
    }
    auto label = std::make_shared<VzLabel>();
    // onLabelTap casts this back by its exact type, so both places must use
    // std::weak_ptr<TreeNode>.
    label->setExtendData(std::weak_ptr<TreeNode>(node));
    label->setFontName("msyh");
    label->setFontsize(16);
    label->setHVAlign("left");
    label->setSize(kRowWidth, kRowHeight);
    label->setText(node->text());
    label->addEventListener(VzEvent::Triggered, [this](platform::Event& e) { onLabelTap(e); });
    if (button) {
        row->addChild(button);
        button->setBgImage(node->expend ? "collapse" : "expand", "1", true);
        label->setPosition(button->width() > 0 ? button->width() : kButtonSize, 0);
    }
    row->addChild(label);
    row->setPosition(float(depth) * kIndent, y);
    VzTouchSheet::addChild(row);
    node->setMc(label);
    y += row->height();
    if (node->expend)
        for (const auto& c : std::vector<TreeNode::Ptr>(node->childs())) layoutNode(c, depth + 1, y);
}

void VzTreeBox::frameOnLabel(const TreeNode::Ptr& node) {
    if (!m_selectRect || !node) return;
    auto label = std::dynamic_pointer_cast<VzComponent>(node->mc());
    if (!label) return;
    m_selectRect->setSize(label->width(), label->height());
    label->addSuperChild(m_selectRect);
}

void VzTreeBox::onLabelTap(platform::Event& e) {
    e.stopPropagation();
    auto* label = dynamic_cast<VzComponent*>(e.currentTarget());
    if (!label) return;
    const auto* weak = std::any_cast<std::weak_ptr<TreeNode>>(&label->getExtendData());
    TreeNode::Ptr node = weak ? weak->lock() : nullptr;
    if (!node || node->disposed()) return;
    // Set before the event so that listeners can already ask getLastSelectedNode. A listener may
    // let go of the tree or rebuild its rows: keep holds the tree, and frameOnLabel finds the
    // label anew through the node.
    m_lastselectNode = node;
    auto keep = sharedFromThis();
    dispatchEventWith(VzEvent::Triggered, false, node);
    frameOnLabel(node);
}

void VzTreeBox::selectItem(const std::string& text) {
    const TreeNode::Ptr previous = getLastSelectedNode();
    TreeNode::Ptr found;
    std::function<void(const TreeNode::Ptr&)> search = [&](const TreeNode::Ptr& n) {
        if (n->text() == text) {
            found = n; // its own subtree is not searched; later branches are
            return;
        }
        for (const auto& c : n->childs()) search(c);
    };
    for (const auto& r : m_rootNotes) search(r);
    // Selecting the already selected node again changes nothing, not even its expanded state.
    if (!found || found == previous) return;
    m_lastselectNode = found;
    for (TreeNode* n = found.get(); n; n = n->parent()) n->expend = true;
    refreshView();
    frameOnLabel(found);
}

void VzTreeBox::expandRow(int n) {
    int i = 0;
    // With n = 2 the first three roots get 2, 1 and 0.
    for (const auto& r : std::vector<TreeNode::Ptr>(m_rootNotes)) r->expandRow(n - i++);
    refreshView();
}

void VzTreeBox::setSelectRectEffect(bool on) {
    VzPanel::setSelectRect(m_selectRect, on, m_AtlasName);
}

void VzTreeBox::dispose() {
    if (disposed()) return;
    // The base is disposed last, because initTree still clears rows out of the sheet's content.
    setSelectRectEffect(false);
    initTree();
    VzTouchSheet::dispose();
}

} // namespace client
