// Anchoring in the parent and the background built from slice index lists:
// piece placement for one picture, a bar and a nine-slice frame, auto-size,
// smoothing, state decades, atlas prefixes; cloning, masked words, dispose.
#include "KitFixture.h"

#include "component/VzLabel.h"
#include "component/VzPanel.h"

namespace kit {
namespace {

using platform::TextureSmoothing;

// The anchor numbers run clockwise from the top left corner: 1 to 3 along the top, 4 right, 5 to 7
// back along the bottom, 8 left, 9 the centre.
class AnchorTest : public KitTest {};

TEST_F(AnchorTest, AnchorPlacesByTheTable) {
    struct Case {
        int n;
        // The parent's size, then the child's.
        float pw, ph, w, h;
        float x, y;
    } cases[] = {
        {1, 100, 101, 30, 50, 0, 0},    {2, 100, 101, 121, 50, -10, 0}, // (100-121)/2 = -10.5 -> -10
        {2, 101, 101, 30, 50, 36, 0},   {3, 100, 101, 30, 50, 70, 0},   {4, 100, 101, 30, 50, 70, 26},
        {5, 100, 101, 30, 50, 70, 51},  {6, 101, 101, 30, 50, 36, 51},  {7, 100, 101, 30, 50, 0, 51},
        {8, 100, 101, 30, 50, 0, 25},   {9, 101, 101, 30, 50, 36, 26},  {9, 100, 101, 121, 151, -10, -25},
        {8, 100, 101, 30, 152, 0, -25}, // cut toward zero, not rounded
    };
    // Halves go up for anchors 2, 4, 6 and 9 but are cut for 8. A child 50 high in a parent 101
    // high has 25.5 above it: anchor 4 gives 26, anchor 8 gives 25. Sharing one rounding between
    // them would shift controls by a pixel.
    for (const Case& k : cases) {
        auto parent = std::make_shared<VzPanel>();
        parent->setSize(k.pw, k.ph);
        auto c = std::make_shared<VzPanel>();
        c->setSize(k.w, k.h);
        // A start away from 0, so that an expected 0 shows the anchor wrote it.
        c->setPosition(5, 5);
        parent->addChild(c);
        c->setLocation(k.n);
        EXPECT_EQ(c->x(), k.x) << "anchor " << k.n << " in " << k.pw << "x" << k.ph;
        EXPECT_EQ(c->y(), k.y) << "anchor " << k.n << " in " << k.pw << "x" << k.ph;
    }
}

TEST_F(AnchorTest, AnchoredControlsFollowNewParentsRootsAndSizeChanges) {
    auto c = std::make_shared<VzPanel>();
    c->setSize(100, 40);
    // The anchor is remembered without a parent and takes effect on addChild: (300 - 100) / 2 =
    // 100 and (200 - 40) / 2 = 80.
    c->setLocation(9);
    EXPECT_EQ(c->x(), 0) << "no parent, no anchoring";

    auto parent = std::make_shared<VzPanel>();
    parent->setSize(300, 200);
    parent->addChild(c);
    EXPECT_EQ(c->x(), 100);
    EXPECT_EQ(c->y(), 80);
    parent->setWidth(500);
    EXPECT_EQ(c->x(), 200) << "re-anchored when the parent's own size changes";

    // The root is a plain sprite, so the size used is the 1366 by 768 given to InitUI: (1366 -
    // 100) / 2 = 633 and (768 - 40) / 2 = 364.
    uiRoot->addChild(c); // a UI root measures as the UI stage
    EXPECT_EQ(c->x(), 633);
    EXPECT_EQ(c->y(), 364);

    auto free = std::make_shared<VzPanel>();
    free->setPosition(7, 9);
    parent->addChild(free);
    EXPECT_EQ(free->x(), 7);
    // Location 0 means no anchor, and such a control keeps the position it was given.
    free->setLocation(12); // out of range: ignored
    EXPECT_EQ(free->getLocation(), 0);
}

class SliceTest : public KitTest {
protected:
    // A region is named by picture and index, such as bar_2, or by the bare name when there is no
    // index. The sizes differ where a test must tell from a width or height which picture was
    // used.
    void SetUp() override {
        KitTest::SetUp();
        loadAtlas("ui_t", {{"bar_1", 20, 12}, {"bar_2", 4, 12}, {"bar_3", 20, 12},
                           {"f_1", 8, 8}, {"f_2", 4, 8}, {"f_3", 8, 8}, {"f_4", 8, 4}, {"f_5", 8, 8},
                           {"f_6", 4, 8}, {"f_7", 8, 8}, {"f_8", 8, 4}, {"f_9", 4, 4},
                           {"one_1", 33, 17}, {"plain", 10, 10}, {"st_1", 30, 10}, {"st_21", 31, 11},
                           {"other", 9, 9}});
        loadAtlas("ui_x", {{"far", 5, 6}});
    }
    // The atlas is set here because setBgImage looks up plain names in it; without it no piece
    // would have a texture.
    std::shared_ptr<VzPanel> panel(float w, float h) {
        auto p = std::make_shared<VzPanel>();
        p->setSize(w, h);
        p->setAtlas("ui_t");
        return p;
    }
};

TEST_F(SliceTest, ThreeSliceBarStretchesItsMiddle) {
    auto p = panel(300, 40);
    p->setBgImage("bar", "1,2,3");
    // Pieces are indexed from 1 by their place in the list.
    const auto& b = p->bgImages();
    ASSERT_TRUE(b[1] && b[2] && b[3]);
    EXPECT_EQ(b[1]->x(), 0);
    EXPECT_EQ(b[2]->x(), 20);
    // The ends keep their 20 pixels each, which leaves 300 - 20 - 20 = 260 for the middle, and the
    // right end starts at 300 - 20 = 280.
    EXPECT_EQ(b[2]->width(), 260);
    EXPECT_EQ(b[3]->x(), 280);
    EXPECT_EQ(b[2]->height(), 12) << "pieces keep their own heights";
    EXPECT_EQ(b[2]->smoothing(), TextureSmoothing::None);
    EXPECT_EQ(p->getChildAt(0), p->bgContainer()) << "the background lies under the content";
    // Index -1 is the last child, the one drawn last.
    EXPECT_EQ(p->bgContainer()->getChildAt(-1), b[3]) << "the right end is drawn on top";
}

TEST_F(SliceTest, NineSliceFramePlacesEveryPiece) {
    auto p = panel(101, 51); // odd sizes
    // The last argument asks for auto-size, which sets the panel to its picture's size when there
    // is a single picture.
    p->setBgImage("f", "1,2,3,4,5,6,7,8,9", true);
    const auto& b = p->bgImages();
    // The pieces go clockwise from the top left like the anchors, with 9 in the middle. Corners
    // keep 8 by 8; the edges and the middle fill 101 - 16 = 85 across and 51 - 16 = 35 down.
    struct Expect {
        int k;
        float x, y, w, h;
    } expect[] = {{1, 0, 0, 8, 8},   {2, 8, 0, 85, 8},   {3, 93, 0, 8, 8},  {4, 93, 8, 8, 35}, {5, 93, 43, 8, 8},
                  {6, 8, 43, 85, 8}, {7, 0, 43, 8, 8},   {8, 0, 8, 8, 35},  {9, 8, 8, 85, 35}};
    for (const Expect& e : expect) {
        ASSERT_TRUE(b[e.k]) << e.k;
        EXPECT_EQ(b[e.k]->x(), e.x) << "piece " << e.k;
        EXPECT_EQ(b[e.k]->y(), e.y) << "piece " << e.k;
        EXPECT_EQ(b[e.k]->width(), e.w) << "piece " << e.k;
        EXPECT_EQ(b[e.k]->height(), e.h) << "piece " << e.k;
    }
    EXPECT_EQ(p->width(), 101) << "auto-size changes nothing for a frame";
    // A new size lays the pieces out again without another setBgImage. b refers to the panel's own
    // list, so it shows the result: 60 - 16 = 44 and 60 - 8 = 52.
    p->setSize(60, 30);
    EXPECT_EQ(b[9]->width(), 44);
    EXPECT_EQ(b[5]->x(), 52);
}

TEST_F(SliceTest, SinglePicturesAutoSizeAndSmoothing) {
    struct Case {
        const char* name;
        const char* star;
        float w, h;
        TextureSmoothing smoothing;
    } cases[] = {{"one", "1", 33, 17, TextureSmoothing::Bilinear},
                 {"plain", "", 10, 10, TextureSmoothing::Bilinear},
                 {"st", "1,11,21,31", 30, 10, TextureSmoothing::Bilinear}};
    // Four indices a decade apart are the states of one picture, not four slices, so "st" takes
    // the size of st_1, 30 by 10. An empty list uses the bare region name. Single pictures are
    // smoothed, unlike the pieces of the bar.
    for (const Case& k : cases) {
        auto p = panel(200, 100);
        p->setBgImage(k.name, k.star, true);
        ASSERT_TRUE(p->bgImages()[1]) << k.name;
        EXPECT_EQ(p->width(), k.w) << k.name;
        EXPECT_EQ(p->height(), k.h) << k.name;
        EXPECT_EQ(p->bgImages()[1]->smoothing(), k.smoothing) << k.name;
    }
}

TEST_F(SliceTest, StateDecadesFallBackToTheNormalPictures) {
    auto p = panel(30, 10);
    p->setBgImage("st", "1,21");
    // The type picks the decade: 2 adds 20 to the index, so 1 becomes 21.
    p->setShowBgType(2);
    EXPECT_EQ(p->bgImages()[1]->texture()->name(), "st_21");
    p->setShowBgType(0);
    EXPECT_EQ(p->bgImages()[1]->texture()->name(), "st_1");

    auto q = panel(33, 17);
    q->setBgImage("one", "1");
    // Neither the list nor the atlas has a 21 for this picture, so the normal one stays instead of
    // a gap.
    q->setShowBgType(2);
    EXPECT_EQ(q->bgImages()[1]->texture()->name(), "one_1");
}

TEST_F(SliceTest, AtlasPrefixThenPlainNameReturnsToTheEarlierAtlas) {
    auto p = panel(10, 10);
    // The part before the colon becomes the current atlas and is cut from the name that
    // getImageURL returns.
    p->setBgImage("ui_x:far");
    EXPECT_EQ(p->m_AtlasName, "ui_x");
    EXPECT_EQ(p->getImageURL(), "far");
    ASSERT_TRUE(p->bgImages()[1] && p->bgImages()[1]->texture());
    p->setBgImage("other");
    EXPECT_EQ(p->m_AtlasName, "ui_t");
    // Only ui_t has a region "other", so finding it shows that the lookup really went back.
    EXPECT_EQ(p->bgImages()[1]->texture()->name(), "other");
}

TEST_F(SliceTest, MissingPicturesAndUnloadedAtlasesLeaveGapsNotFaults) {
    auto p = panel(100, 40);
    p->setBgImage("bar", "1,2,3,44,x"); // "44" names nothing, "x" is no index
    // The bad entries take no room: the middle is still 100 - 20 - 20 = 60.
    EXPECT_EQ(p->bgImages()[2]->width(), 60);
    auto q = panel(100, 40);
    q->setBgImage("nothing", "1,2,3");
    EXPECT_EQ(q->bgContainer()->numChildren(), 0) << "pieces without textures are neither drawn nor laid out";
    auto r = std::make_shared<VzPanel>();
    r->setAtlas("ui_never");
    r->setBgImage("bar", "1,2,3");
    EXPECT_FALSE(r->bgImages()[1]);
    // The picture name and index list given earlier are kept, so setting a loaded atlas is enough
    // and setBgImage need not be called again.
    r->setAtlas("ui_t"); // the atlas arrives: the background is built
    ASSERT_TRUE(r->bgImages()[1]);
    p->setBgImage("");
    EXPECT_EQ(p->bgContainer()->parent(), nullptr) << "an empty name removes the background";
}

// The copy is a new row made from a template: looks, size and ID come along, while the record ID,
// the anchor and the extra data belong to the one control and start empty.
TEST_F(SliceTest, CloneCopiesLookAndChildrenButNotAnchorsOrData) {
    auto tmpl = panel(120, 40);
    tmpl->setBgImage("bar", "1,2,3");
    tmpl->setID(4);
    tmpl->setRecordID(9);
    tmpl->setLocation(5);
    tmpl->setExtendData(42);
    auto hidden = std::make_shared<VzLabel>();
    hidden->setID(6);
    hidden->setText("row");
    // Hidden on purpose: the clone is expected to be visible, so a template's hidden child shows
    // up in the copy.
    hidden->setVisible(false);
    tmpl->addChild(hidden);

    auto copy = std::make_shared<VzPanel>();
    copy->clone(*tmpl);
    EXPECT_EQ(copy->ID(), 4);
    EXPECT_EQ(copy->width(), 120);
    EXPECT_EQ(copy->getRecordID(), 0);
    EXPECT_EQ(copy->getLocation(), 0);
    EXPECT_FALSE(copy->getExtendData().has_value());
    ASSERT_TRUE(copy->bgImages()[2]);
    // 120 - 20 - 20 = 80, so the background was laid out for the copied size.
    EXPECT_EQ(copy->bgImages()[2]->width(), 80);
    auto label = copy->getLabel(6);
    ASSERT_TRUE(label) << "the child is cloned as its own class";
    EXPECT_TRUE(label->visible());
    EXPECT_EQ(label->text(), "row");
}

TEST_F(SliceTest, MaskedWordsBecomeOneStarEach) {
    // The list of words is static and shared by every component, which is why the fixture's
    // TearDown clears it.
    VzComponent::setFilterText("abc");
    VzComponent::setFilterText("([unclosed"); // does not compile: logged and skipped
    auto l = std::make_shared<VzLabel>();
    l->setFilter(true);
    l->setText("xABCy and abc");
    // Matching ignores case and also finds the word inside a longer one. A match of three letters
    // gives a single star.
    EXPECT_EQ(l->m_TextField().text(), "x*y and *");
    EXPECT_EQ(l->text(), "xABCy and abc") << "the label keeps the unfiltered text";
}

TEST_F(SliceTest, DisposeDropsTheSizeForGood) {
    auto p = panel(100, 40);
    p->setBgImage("bar", "1,2,3");
    p->data() = 5;
    p->dispose();
    EXPECT_EQ(p->width(), 0);
    // A disposed component ignores later sizes, so it cannot be put back into use by setting it up
    // again.
    p->setSize(50, 50);
    EXPECT_EQ(p->height(), 0);
    EXPECT_FALSE(p->data().has_value());
}

} // namespace
} // namespace kit
