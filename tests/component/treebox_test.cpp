// The tree box: rows of expanded nodes, expanding by the button, selection by
// text and by a tap, keys, removal of subtrees, and nodes refused as their
// own ancestors.
#include "KitFixture.h"
#include "LogCapture.h"
#include "component/TreeNode.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzTreeBox.h"

namespace kit {
namespace {

// The tree sits in a 200 x 300 box, and the visible nodes are the children of its content, one row
// each from top to bottom. Tests therefore read the expanded state twice: from the nodes
// themselves, and from the number and place of the rows. Changes through the tree's methods
// rebuild the rows, while a flag set directly on a node shows only after refreshView.
class TreeBoxTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        tree = std::make_shared<VzTreeBox>();
        tree->setSize(200, 300);
        uiRoot->addChild(tree);
    }
    int rows() const { return tree->getContentNumChild(); }
    // The index must be that of an existing row; the child is used without a check for null.
    platform::Point rowAt(int i) const {
        auto r = tree->getContentChild(i);
        return {r->x(), r->y()};
    }
    std::shared_ptr<VzTreeBox> tree;
};

TEST_F(TreeBoxTest, CollapsedNodesHideTheirChildren) {
    // A null parent makes the node a root, which has a row even while it is collapsed.
    auto root = tree->appendNode(nullptr, "root", "r");
    tree->appendNode(root, "a", "a");
    tree->appendNode(root, "b", "b");
    EXPECT_EQ(rows(), 1);
    // The content is moved off the top first, so the check for y 0 further down can tell that the
    // rebuild has put it back.
    tree->getContents()->setY(-5);
    // The expand button of the root row: the row's first child.
    auto row = std::dynamic_pointer_cast<VzPanel>(tree->getContentChild(0));
    auto button = std::dynamic_pointer_cast<VzButton>(row->getChildAt(-2));
    ASSERT_TRUE(button);
    button->onClick();
    EXPECT_TRUE(root->expend);
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(rowAt(0), (platform::Point{0, 0}));
    // Each row is 22 high, and a child is indented by 10 against its parent.
    EXPECT_EQ(rowAt(1), (platform::Point{10, 22}));
    EXPECT_EQ(rowAt(2), (platform::Point{10, 44}));
    EXPECT_EQ(tree->getContents()->y(), 0) << "a rebuild scrolls back to the top";
    EXPECT_EQ(root->childs()[1]->mc()->parent(), tree->getContentChild(2).get());
}

TEST_F(TreeBoxTest, SelectItemTakesTheLastMatchAndExpandsItsAncestors) {
    auto a = tree->appendNode(nullptr, "A");
    auto a1 = tree->appendNode(a, "same");
    auto b = tree->appendNode(nullptr, "B");
    auto b1 = tree->appendNode(b, "B1");
    auto deep = tree->appendNode(b1, "same");
    // Two nodes carry this text. The later one in tree order wins, so B and B1 are opened while A,
    // which holds the first match, stays closed.
    tree->selectItem("same");
    EXPECT_EQ(tree->getLastSelectedNode(), deep);
    EXPECT_TRUE(b->expend);
    EXPECT_TRUE(b1->expend);
    EXPECT_TRUE(deep->expend);
    EXPECT_FALSE(a->expend);
    auto labelBefore = deep->mc();
    tree->selectItem("same");
    EXPECT_EQ(deep->mc(), labelBefore) << "the same selection again rebuilds nothing";
    // A text that matches no node leaves the selection alone instead of clearing it.
    tree->selectItem("nothing");
    EXPECT_EQ(tree->getLastSelectedNode(), deep);
}

TEST_F(TreeBoxTest, LabelTapSelectsAndFiresTheNode) {
    tree->setSelectRectEffect(true);
    auto a = tree->appendNode(nullptr, "first", "k1");
    tree->appendNode(nullptr, "second", "k2");
    TreeNode::Ptr fired;
    int bubbled = 0;
    tree->addEventListener(VzEvent::Triggered, [&](platform::Event& e) {
        // The event carries the node's shared pointer, so fired stays null if a tap event with
        // other data arrives.
        if (auto* n = e.dataAs<TreeNode::Ptr>()) fired = *n;
        EXPECT_FALSE(e.bubbles());
    });
    uiRoot->addEventListener(VzEvent::Triggered, [&](platform::Event&) { ++bubbled; });
    // The point is taken from the second row and turned into stage coordinates, so the tap follows
    // the row wherever the layout puts it.
    const platform::Point at = tree->getContentChild(1)->localToGlobal({30, 10});
    tap(at.x, at.y);
    ASSERT_TRUE(fired);
    EXPECT_EQ(fired->text(), "second");
    EXPECT_EQ(tree->getLastSelectedNode(), fired);
    EXPECT_EQ(bubbled, 0);
    // The selection mark is a child of the selected node's own display object and so moves from
    // node to node with the selection.
    EXPECT_EQ(tree->selectRectPanel()->parent(), fired->mc().get());
    EXPECT_FALSE(tree->getContents()->y() != 0);
    (void)a;
}

TEST_F(TreeBoxTest, AppendingABoundKeyMovesTheNode) {
    auto p1 = tree->appendNode(nullptr, "p1");
    auto p2 = tree->appendNode(nullptr, "p2");
    auto n = tree->appendNode(p1, "child", "key");
    // The key is already bound, so no new node is made: the existing one gets the new text and
    // goes from p1 to p2.
    auto again = tree->appendNode(p2, "renamed", "key");
    EXPECT_EQ(again, n);
    EXPECT_EQ(n->parent(), p2.get());
    EXPECT_EQ(n->text(), "renamed");
    EXPECT_TRUE(p1->childs().empty());
    tree->appendNode(nullptr, "root now", "key");
    EXPECT_EQ(n->parent(), nullptr) << "a node is in one place only";
    EXPECT_TRUE(p2->childs().empty());
    tree->appendNode(nullptr, "root now", "key");
    // Appending a root again under the same key must not list it twice, or it would get a second
    // row.
    EXPECT_EQ(std::count(tree->roots().begin(), tree->roots().end(), n), 1);
    EXPECT_EQ(rows(), 3);
}

TEST_F(TreeBoxTest, RemovingANodeTakesItsSubtreeKeysAndSelection) {
    auto root = tree->appendNode(nullptr, "root", "r");
    auto child = tree->appendNode(root, "child", "c");
    tree->appendNode(child, "grandchild", "g");
    tree->appendNode(nullptr, "other", "o");
    // Selecting the deepest node opens its ancestors, so all four nodes have rows before the
    // removal.
    tree->selectItem("grandchild");
    ASSERT_TRUE(tree->getLastSelectedNode());
    EXPECT_EQ(rows(), 4);
    auto removed = tree->removeNodebyObjHash("r");
    // The returned pointer still holds the node, so its disposed state can be read after it has
    // left the tree.
    EXPECT_TRUE(removed->disposed());
    EXPECT_TRUE(child->disposed());
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(tree->getNodeByObjectHash("c"), nullptr) << "descendants' keys go too";
    EXPECT_EQ(tree->getNodeByObjectHash("g"), nullptr);
    EXPECT_EQ(tree->getLastSelectedNode(), nullptr) << "a removed selection is cleared";
    // If removal left the key bound, this call would find the disposed node and put it back into
    // the tree.
    auto fresh = tree->appendNode(nullptr, "again", "c");
    EXPECT_FALSE(fresh->disposed()) << "the key gives a new node, not the disposed one";
    EXPECT_EQ(tree->removeNodebyObjHash("nothing"), nullptr);
}

TEST_F(TreeBoxTest, ExpandRowNumbersThroughTheRoots) {
    std::vector<TreeNode::Ptr> roots;
    for (const char* t : {"r0", "r1", "r2"}) {
        auto r = tree->appendNode(nullptr, t);
        tree->appendNode(r, std::string(t) + "c0");
        roots.push_back(r);
    }
    // The number is counted down from root to root, and the node that receives 0 opens: r0 gets 1,
    // r1 gets 0 and r2 gets -1.
    tree->expandRow(1);
    EXPECT_FALSE(roots[0]->expend);
    EXPECT_TRUE(roots[1]->expend);
    EXPECT_FALSE(roots[2]->expend);
    EXPECT_TRUE(roots[2]->childs()[0]->expend) << "it receives -1 + 1 = 0";
    // The three roots and r1's child have rows. r2's child is marked as expanded too, but it stays
    // hidden because r2 itself is closed.
    EXPECT_EQ(rows(), 4);
}

TEST_F(TreeBoxTest, NodeUnderItselfOrItsDescendantIsRefused) {
    LogCapture log;
    auto root = tree->appendNode(nullptr, "root", "r");
    auto child = tree->appendNode(root, "child", "c");
    auto grand = tree->appendNode(child, "grand", "g");
    EXPECT_FALSE(root->addChild(root));
    // The key leads back to root, so this call asks to move root below its own grandchild.
    // Accepting it would close a circle, and a walk down the tree would never end.
    tree->appendNode(grand, "root", "r"); // its own descendant as the parent
    EXPECT_TRUE(log.has("cannot go under"));
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(grand->parent(), child.get());
    tree->appendNode(root, "root", "r");
    EXPECT_EQ(root->parent(), nullptr);
    root->expend = child->expend = true;
    tree->refreshView();
    // Three rows show that root is still among the roots after both refusals and that the chain
    // below it is whole.
    EXPECT_EQ(rows(), 3);
}

TEST_F(TreeBoxTest, KeyBoundTwiceIsLoggedAndInitTreeEmptiesEverything) {
    LogCapture log;
    auto a = tree->appendNode(nullptr, "a", "k");
    auto b = TreeNode::create("b");
    // The newer binding wins: the key now leads to b, while a stays in the tree without a key.
    tree->putNodeToHash("k", b);
    EXPECT_TRUE(log.has("tree key \"k\" bound again"));
    EXPECT_EQ(tree->getNodeByObjectHash("k"), b);
    tree->selectItem("a");
    tree->initTree();
    // The node a is disposed although its key no longer leads to it, so clearing the tree cannot
    // rely on the key table alone.
    EXPECT_TRUE(a->disposed());
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(tree->roots().empty());
    EXPECT_EQ(tree->getNodeByObjectHash("k"), nullptr);
    EXPECT_EQ(tree->getLastSelectedNode(), nullptr);
}

} // namespace
} // namespace kit
