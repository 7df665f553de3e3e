// Geometry of the display tree: transforms, bounds, hit tests and clipping.
#include <gtest/gtest.h>

#include <numbers>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace client::platform;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Rotations go through float sines and cosines, so edges are compared with a small tolerance.
void expectRect(const Rectangle& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3);
    EXPECT_NEAR(r.y, y, 1e-3);
    EXPECT_NEAR(r.width, w, 1e-3);
    EXPECT_NEAR(r.height, h, 1e-3);
}
} // namespace

TEST(DisplayTransform, HitTestFollowsScaleRotationAndPivot) {
    auto stage = Stage::create();
    auto holder = Sprite::create();
    holder->setPosition(100, 100);
    holder->setScale(2);
    stage->addChild(holder);
    // A 40 x 20 quad turned a quarter clockwise around its centre.
    auto q = Quad::create(40, 20);
    // The pivot is the point of the quad that lands on its position. Its centre goes to (50, 50)
    // in the holder, which is 100 + 2 * 50 = 200 on the stage.
    q->setPivot(20, 10);
    q->setPosition(50, 50);
    q->setRotation(kPi / 2);
    holder->addChild(q);
    // In stage space the quad's centre is at (200, 200) and it spans 40 wide, 80 high.
    struct Case {
        // The points lie a unit or more inside or outside an edge, never on it, where rounding
        // could decide the result.
        float x, y;
        bool hit;
    } cases[] = {
        {200, 200, true}, {219, 200, true}, {221, 200, false}, // 20 right of centre is outside (half width 20)
        {200, 239, true}, {200, 241, false},                  // 40 below is the edge
        {181, 161, true}, {179, 200, false},
    };
    for (auto& c : cases) {
        DisplayObject* hit = stage->hitTest({c.x, c.y});
        EXPECT_EQ(hit == q.get(), c.hit) << c.x << "," << c.y;
        if (!c.hit) {
            EXPECT_EQ(hit, stage.get()) << "the stage itself is hit where nothing else is";
        }
    }
    // With a null target the bounds come in the space of the topmost container. The doubled quad
    // is 80 x 40, and the quarter turn swaps the sides.
    expectRect(q->getBounds(nullptr), 180, 160, 40, 80);
}

TEST(DisplayTransform, BoundsOfNestedTransformedContainers) {
    auto root = Sprite::create();
    auto outer = Sprite::create();
    outer->setPosition(10, 20);
    outer->setScaleX(2);
    root->addChild(outer);
    auto inner = Sprite::create();
    inner->setPosition(5, 5);
    inner->setRotation(kPi); // half a turn: children extend to the upper left
    outer->addChild(inner);
    auto a = Quad::create(10, 10);
    auto b = Quad::create(4, 4);
    // This child covers x -20 to -16, so the joint bounds reach further left than a alone.
    b->setPosition(-20, 0);
    inner->addChild(a);
    inner->addChild(b);
    // In inner's space: x from -20 to 10, y from 0 to 10. Turned: x -10..20, y -10..0.
    expectRect(inner->getBounds(inner.get()), -20, 0, 30, 10);
    // The position (5, 5) is added after the turn: x -10..20 becomes -5..25, and y -10..0 becomes
    // -5..5.
    expectRect(inner->getBounds(outer.get()), -5, -5, 30, 10);
    // outer scales x by 2 and moves by (10, 20).
    expectRect(inner->getBounds(root.get()), 0, 15, 60, 10);
    expectRect(outer->getBounds(nullptr), 0, 15, 60, 10);
    // The width is measured in the parent's space, so it includes the object's own scale: 30 * 2.
    EXPECT_NEAR(outer->width(), 60, 1e-3);
    // Between siblings of different branches.
    auto other = Sprite::create();
    other->setPosition(100, 100);
    root->addChild(other);
    // In root's space a covers x 0 to 20 and y 15 to 25. Taking away other's position of (100,
    // 100) gives the expected corner.
    expectRect(a->getBounds(other.get()), -100 + 0, -100 + 15, 20, 10);
    // The corner (10, 10) is turned and moved to (-5, -5) in outer, then to (0, 15) in root. Going
    // back must undo both steps.
    Point g = a->localToGlobal({10, 10});
    Point back = a->globalToLocal(g);
    EXPECT_NEAR(back.x, 10, 1e-3);
    EXPECT_NEAR(back.y, 10, 1e-3);
}

TEST(DisplayTransform, InvisibleUntouchableAndClippedContentIsNotHit) {
    auto stage = Stage::create();
    auto box = Sprite::create();
    stage->addChild(box);
    auto under = Quad::create(100, 100);
    auto over = Quad::create(100, 100);
    box->addChild(under);
    box->addChild(over);
    // Later children lie above earlier ones, so the search has to meet them first.
    EXPECT_EQ(stage->hitTest({50, 50}), over.get()) << "the topmost child wins";
    over->setTouchable(false);
    EXPECT_EQ(stage->hitTest({50, 50}), under.get());
    over->setTouchable(true);
    // The quad is made touchable again first, so that only its visibility can explain the miss.
    over->setVisible(false);
    EXPECT_EQ(stage->hitTest({50, 50}), under.get());
    box->setTouchable(false);
    EXPECT_EQ(stage->hitTest({50, 50}), stage.get()) << "an untouchable container hides its whole content";
    box->setTouchable(true);

    box->setClipRect(Rectangle{0, 0, 30, 30});
    EXPECT_EQ(stage->hitTest({20, 20}), under.get());
    EXPECT_EQ(stage->hitTest({50, 50}), stage.get()) << "outside the clip rectangle nothing inside is hit";
    // Clipping limits the bounds too: the content is 100 x 100, but only 30 x 30 of it counts.
    expectRect(box->getBounds(nullptr), 0, 0, 30, 30);
    EXPECT_EQ(stage->hitTest({-5, 5}), nullptr) << "outside the stage nothing is hit";
}

TEST(DisplayTransform, SizeSettersScaleImagesAndImagesWithoutTexture) {
    auto img = Image::create();
    EXPECT_EQ(img->width(), 0);
    // An image without a texture has no size of its own, so this one stands in until the first
    // texture comes.
    img->setTempSize(1, 1);
    EXPECT_EQ(img->width(), 1);
    EXPECT_EQ(img->height(), 1);
    auto tex = Texture::solid(20, 10, 0xFFFF0000);
    img->setTexture(tex);
    EXPECT_EQ(img->width(), 20) << "the first texture gives the image its size";
    // Setting a width changes the scale and not the texture: 60 / 20 = 3.
    img->setWidth(60);
    EXPECT_NEAR(img->scaleX(), 3, 1e-5);
    EXPECT_NEAR(img->width(), 60, 1e-3);
    img->setTexture(Texture::solid(5, 5, 0xFF00FF00));
    EXPECT_NEAR(img->width(), 60, 1e-3) << "a later texture keeps the size";
    // The size is taken from the current texture again and the scale stays: 5 * 3 = 15.
    img->readjustSize();
    EXPECT_NEAR(img->width(), 15, 1e-3);
    // The current width is now 0, so the new scale cannot be worked out as a ratio to it.
    img->setScaleX(0);
    img->setWidth(10);
    EXPECT_NEAR(img->width(), 10, 1e-3) << "a zero scale can be set back through the width";
}

TEST(DisplayTransform, ChildListOperations) {
    auto box = Sprite::create();
    auto a = Quad::create(1, 1), b = Quad::create(1, 1), c = Quad::create(1, 1);
    a->setName("a"), b->setName("b"), c->setName("c");
    box->addChild(a);
    box->addChild(b);
    box->addChildAt(c, 0);
    auto names = [&] {
        std::string s;
        for (auto& ch : box->children()) s += ch->name();
        return s;
    };
    EXPECT_EQ(names(), "cab");
    box->swapChildren(c.get(), b.get());
    EXPECT_EQ(names(), "bac");
    // An index past the end is brought back to the last place instead of failing.
    box->setChildIndex(b.get(), 99);
    EXPECT_EQ(names(), "acb");
    box->sortChildren([](const DisplayObject& x, const DisplayObject& y) { return x.name() < y.name(); });
    EXPECT_EQ(names(), "abc");
    // Negative indexes count from the end, so -1 is the last child. An index past the end gives
    // null, as checked below.
    EXPECT_EQ(box->getChildAt(-1), c);
    EXPECT_EQ(box->getChildByName("b"), b);
    EXPECT_EQ(box->getChildAt(3), nullptr);

    auto other = Sprite::create();
    other->addChild(b);
    EXPECT_EQ(names(), "ac") << "adding to another container moves the child";
    EXPECT_EQ(b->parent(), other.get());
    EXPECT_EQ(box->addChild(box), nullptr) << "a container cannot hold itself";
    other->addChild(box);
    EXPECT_EQ(box->addChild(other), nullptr) << "nor its own ancestor";
    EXPECT_TRUE(other->contains(a.get()));
    // The count goes through all levels: b and box, then a and c inside box.
    EXPECT_EQ(other->countDescendants(), 4u);
    box->removeChildren();
    EXPECT_EQ(box->numChildren(), 0);
    EXPECT_EQ(a->parent(), nullptr);

    // A child kept elsewhere outlives its container: it is left without a
    // parent and can be added anew (it used to point at freed memory).
    auto layer = Sprite::create();
    {
        auto holder = Sprite::create();
        holder->addChild(layer);
    }
    EXPECT_EQ(layer->parent(), nullptr);
    other->addChild(layer);
    EXPECT_EQ(layer->parent(), other.get());
}

TEST(DisplayTransform, FlattenedObjectsAreNeverHit) {
    // A zero scale squashes the object to a line: its transform has no
    // inverse, and no point may come out as a hit.
    auto stage = Stage::create();
    auto q = Quad::create(50, 50);
    stage->addChild(q);
    q->setScaleY(0);
    // The point lies on the line the quad was squashed to, so this is the likeliest place for a
    // false hit.
    EXPECT_EQ(stage->hitTest({10, 0}), stage.get());
    auto box = Sprite::create();
    box->setScale(0);
    box->addChild(Quad::create(50, 50));
    stage->addChild(box);
    // Both scales are 0, so the whole content falls on the very point that is tested, and still
    // only the stage is hit.
    EXPECT_EQ(stage->hitTest({0, 0}), stage.get());
}
