// The list box: the row cap, batched relayout, row placement, the visible
// band, pooling, keys that go with their rows, scrolling to a row.
#include <stdexcept>

#include "KitFixture.h"
#include "LogCapture.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzPanel.h"

namespace kit {
namespace {

// A row cell as features write them: built from the template it is given.
struct Cell : VzPanel {
    // Dereferences the template unchecked, so a Cell can't be built from a null pointer.
    explicit Cell(std::shared_ptr<VzComponent> tmpl) { clone(*tmpl); }
};
// A row class that only takes a label as its template; anything else makes it
// fall back to an empty row that copies the template.
struct Picky : VzPanel {
    // The list builds the fallback row through this constructor when the one below throws.
    Picky() = default;
    explicit Picky(std::shared_ptr<VzComponent> tmpl) {
        if (!std::dynamic_pointer_cast<VzLabel>(tmpl)) throw std::invalid_argument("needs a label");
    }
};

// Puts a 100x100 list on the UI root with a 100x20 row template, so rows 0 to 4 fill the visible
// band exactly and row 5 only touches its bottom edge. The tests count on these sizes wherever
// they don't set their own.
class ListBoxTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        list = std::make_shared<VzListBox>();
        list->setSize(100, 100);
        uiRoot->addChild(list);
        rowTemplate = std::make_shared<VzPanel>();
        rowTemplate->setSize(100, 20);
        list->setTemplateClass<VzPanel>(rowTemplate);
        // Counts context size events, so a test can tell one batched relayout from several.
        list->addEventListener(VzListBox::ContextSizeEvent, [this](platform::Event&) { ++contextEvents; });
    }
    void fill(int n) {
        for (int i = 0; i < n; ++i) list->Addcom();
    }
    // A row is shown only while its parent is the content sheet; a row scrolled out of the band
    // stays in the list with another parent or none. The index must name an existing row.
    bool attached(int i) const { return list->getcom(i)->parent() == list->getContents().get(); }

    std::shared_ptr<VzListBox> list;
    std::shared_ptr<VzPanel> rowTemplate;
    int contextEvents = 0;
};

// The cap trims before an add while the list holds more rows than the cap, so
// a full list holds the cap and one more.
TEST_F(ListBoxTest, CapLeavesSixtyOneRowsAfterAnAdd) {
    // Holds its own references, so a row can still be asked whether it is disposed after the list
    // has dropped it.
    std::vector<std::shared_ptr<VzComponent>> made;
    for (int i = 0; i < 62; ++i) made.push_back(list->Addcom());
    // With a cap of 60, add 61 finds 60 rows and trims nothing; add 62 finds 61, disposes the
    // oldest and brings the count back to 61.
    EXPECT_EQ(list->comCount(), 61);
    EXPECT_TRUE(made[0]->disposed());
    EXPECT_FALSE(made[1]->disposed());
    EXPECT_EQ(list->getcom(0), made[1]);
    EXPECT_EQ(list->getcom(60), made[61]);

    // The next add trims 61 rows down to 3 and then appends one, which gives 4.
    list->setMaxComCount(3);
    list->Addcom();
    EXPECT_EQ(list->comCount(), 4);

    // A cap of 0 keeps only the row just added.
    list->setMaxComCount(0);
    list->Addcom();
    auto last = list->Addcom();
    EXPECT_EQ(list->comCount(), 1);
    EXPECT_EQ(list->getcom(0), last);
}

TEST_F(ListBoxTest, BurstOfAddsGivesOneRelayoutAndOneContextEventAfterTheLastAdd) {
    for (int i = 0; i < 10; ++i) {
        list->Addcom();
        clock->advance(5);
    }
    // The clock moves on 5 ms after each add, so the last add lies 5 ms before now.
    const int64_t lastAdd = clock->nowMs() - 5;
    EXPECT_FALSE(attached(0)) << "rows wait for the relayout";
    int64_t sawAt = -1;
    for (int f = 0; f < 20; ++f) {
        frame(16);
        if (contextEvents == 1 && sawAt < 0) sawAt = clock->nowMs();
    }
    EXPECT_EQ(contextEvents, 1);
    EXPECT_EQ(list->relayoutCount(), 1);
    // The wait runs from the last add. The first add was 45 ms earlier, so a wait of 100 ms
    // counted from there could end too soon to pass.
    EXPECT_GE(sawAt - lastAdd, 100);
    // A refresh time of 0 means no change is waiting for a relayout.
    EXPECT_EQ(list->refreshTime(), 0);
    EXPECT_TRUE(attached(0));
    EXPECT_FALSE(engine->hasStageEnterFrameListener(StageListenerKey(list.get(), 1))) << "the tick is gone";
}

TEST_F(ListBoxTest, ChangeAtTheClocksStartIsStillLaidOut) {
    // The stamp uses 0 for "nothing pending", so a change made at clock time 0 needs another value
    // or it would never be laid out.
    clock->set(0);
    list->Addcom();
    EXPECT_NE(list->refreshTime(), 0);
    runFor(200);
    EXPECT_EQ(list->relayoutCount(), 1);
    EXPECT_TRUE(attached(0));
}

TEST_F(ListBoxTest, TenThousandRowsInOneFrameRelayoutOnce) {
    // Raises the cap above the row count, since otherwise the adds would trim the list all along.
    list->setMaxComCount(20000);
    fill(10000);
    runFor(300);
    EXPECT_EQ(list->relayoutCount(), 1);
    EXPECT_EQ(contextEvents, 1);
    EXPECT_EQ(list->backdropSize().y, 200000);
    EXPECT_EQ(list->getContents()->height(), 200000) << "the backdrop holds the whole extent";
    // Only the band is on the content: rows 0..5 (row 5 touches the bottom) and the backdrop.
    EXPECT_EQ(list->getContents()->numChildren(), 7);
}

TEST_F(ListBoxTest, FractionalPitchPlacesRowsOnWholePixels) {
    list->setRowHeight(22.5f);
    fill(4);
    list->refresh();
    std::vector<float> ys;
    for (int i = 0; i < 4; ++i) ys.push_back(list->getcom(i)->y());
    // Each row starts at the previous whole position plus 22.5, cut: 22.5 gives 22, 44.5 gives 44,
    // 66.5 gives 66. Multiplying the index by the pitch would put row 3 at 67 instead.
    EXPECT_EQ(ys, (std::vector<float>{0, 22, 44, 66}));
    EXPECT_EQ(list->backdropSize().y, 88) << "the end of the last row: 66 + 22.5, cut";
}

TEST_F(ListBoxTest, VisibleBandCountsRowsTouchingItsEdges) {
    fill(10); // rows at 0, 20, ... 180, 20 high
    list->refresh();
    // The band now covers 40 to 140 of the content. Row 1 spans 20 to 40 and row 7 spans 140 to
    // 160, so both just touch it, while row 0 ends at 20 and row 8 starts at 160.
    list->getContents()->setY(-40);
    list->refreshview();
    EXPECT_FALSE(attached(0));
    EXPECT_TRUE(attached(1)) << "its bottom lies exactly on the band's top";
    EXPECT_TRUE(attached(7)) << "its top lies exactly on the band's bottom";
    EXPECT_FALSE(attached(8));
    // The band moves to 100 to 200, which ends exactly where row 9 does.
    list->getContents()->setY(-100);
    list->refreshview();
    EXPECT_FALSE(attached(1));
    EXPECT_TRUE(attached(9));
    EXPECT_FALSE(list->getcom(1)->disposed()) << "rows outside the band are detached, not disposed";
}

TEST_F(ListBoxTest, DraggingWalksTheBand) {
    list->setMaxComCount(1000);
    fill(1000);
    list->refresh();
    touch(TouchPhase::Began, 50, 90);
    touch(TouchPhase::Moved, 50, 40); // content y -50
    touch(TouchPhase::Moved, 50, 0);  // content y -90
    EXPECT_EQ(list->getContents()->y(), -90);
    // No refreshview call is needed here, as the drag itself updates the band. At y -90 it covers
    // 90 to 190: row 4 spans 80 to 100, row 9 spans 180 to 200, and row 3 ends at 80.
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(attached(i), i >= 4 && i <= 9) << "row " << i;
    touch(TouchPhase::Ended, 50, 0);
}

TEST_F(ListBoxTest, FreeStyleShowsNoRows) {
    list->setStyle(VzTouchSheet::TOUCH_STYLE_FREE);
    fill(3);
    list->refresh();
    // The rows are still in the list and can be fetched by index, but even an explicit relayout
    // puts none of them on the content.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(attached(i));
}

TEST_F(ListBoxTest, ClearPoolsRowsAndClearWithDisposeDoesNot) {
    fill(3);
    list->refresh();
    auto first = list->getcom(0);
    list->Clear();
    EXPECT_EQ(list->comCount(), 0);
    EXPECT_EQ(list->poolSize(), 3u);
    EXPECT_EQ(first->parent(), nullptr);
    // The pool hands back the very object that was row 0, which leaves two rows in it.
    EXPECT_EQ(list->Addcom(), first);
    EXPECT_FALSE(first->disposed());
    // Disposes the one row in the list; the two already pooled stay where they are.
    list->Clear(true);
    EXPECT_TRUE(first->disposed());
    EXPECT_EQ(list->poolSize(), 2u);
    EXPECT_FALSE(list->backdrop()->disposed()) << "a clear never disposes the backdrop";
    list->Addcom();
    list->refresh();
    EXPECT_EQ(list->backdrop()->parent(), list->getContents().get());
}

TEST_F(ListBoxTest, RowsComeFromTheTemplateEitherWay) {
    list->setTemplateClass<Cell>(rowTemplate);
    auto a = list->AddcomAs<Cell>();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->height(), 20);
    // The template is a panel, not a label, so the constructor taking it throws and the list has
    // to use the empty one.
    list->setTemplateClass<Picky>(rowTemplate);
    auto b = list->AddcomAs<Picky>();
    ASSERT_TRUE(b) << "the empty row copies the template instead";
    EXPECT_EQ(b->width(), 100);
}

TEST_F(ListBoxTest, KeysGoWithTheirRows) {
    LogCapture log;
    auto a = list->Addcom("a");
    auto b = list->Addcom("b");
    auto c = list->Addcom("c");
    EXPECT_EQ(list->getComponentByKey("a"), a);
    list->Removecom(a.get());
    EXPECT_EQ(list->getComponentByKey("a"), nullptr) << "a removed row keeps no key";
    // With "a" gone, index 0 is now row "b".
    list->removeContentsChildAt(0, true);
    EXPECT_EQ(list->getComponentByKey("b"), nullptr);
    // The row is disposed directly, not through the list, and its key must still go.
    c->dispose();
    EXPECT_EQ(list->getComponentByKey("c"), nullptr) << "a disposed row keeps no key";

    list->setMaxComCount(1);
    auto d = list->Addcom("d");
    list->Addcom();
    // The list holds "d" and the unnamed row by now, one over the cap of 1, so this add trims "d".
    auto e = list->Addcom("e");
    EXPECT_TRUE(d->disposed());
    EXPECT_EQ(list->getComponentByKey("d"), nullptr) << "a capped row keeps no key";
    list->Clear();
    EXPECT_EQ(list->getComponentByKey("e"), nullptr) << "a pooled row keeps no key";

    // Leaves room for both rows of the same key, so that the cap can't remove the first.
    list->setMaxComCount(10);
    auto f = list->Addcom("k");
    auto g = list->Addcom("k");
    EXPECT_EQ(list->getComponentByKey("k"), g);
    EXPECT_TRUE(log.has("list key \"k\" bound again"));
    // The key now belongs to the second row, so a removal may drop a binding only if it still
    // points to the row being removed.
    list->Removecom(f.get());
    EXPECT_EQ(list->getComponentByKey("k"), g) << "removing the earlier row leaves the new binding";
}

TEST_F(ListBoxTest, ScrollsToARowAndToTheEnd) {
    rowTemplate->setSize(100, 40);
    fill(10);
    list->refresh();
    // Row 3 starts at 3 * 40 = 120, which becomes the top of the band, now 120 to 220.
    list->setchildnumberHeight(3);
    EXPECT_EQ(list->getContents()->y(), -120);
    EXPECT_TRUE(attached(3));
    EXPECT_TRUE(attached(2)) << "its bottom touches the band";
    EXPECT_FALSE(attached(1));
    list->ScrollToEnd();
    // Ten rows of 40 make 400, and the band shows the last 100 of them.
    EXPECT_EQ(list->getContents()->y(), 100 - 400);
}

// A glide to the end takes its time and shows the last rows on arrival.
TEST_F(ListBoxTest, GlidesToTheEnd) {
    rowTemplate->setSize(100, 40);
    fill(10);
    list->refresh();
    list->ScrollToEnd(250);
    // The call only starts the glide; the content moves as frames run.
    EXPECT_EQ(list->getContents()->y(), 0);
    EXPECT_FALSE(attached(9));
    runFor(260);
    EXPECT_EQ(list->getContents()->y(), 100 - 400);
    EXPECT_TRUE(attached(9));
}

// Rows added just before the scroll (a chat line, a record) are part of the
// end it scrolls to, not left below the band until the batched relayout.
TEST_F(ListBoxTest, ScrollingToTheEndCountsRowsNotYetLaidOut) {
    rowTemplate->setSize(100, 40);
    fill(3);
    list->refresh();
    fill(7);
    list->ScrollToEnd();
    // The last layout knew 3 rows, 120 high, whose end would be at y -20. Reaching -300 shows that
    // the seven new rows were counted.
    EXPECT_EQ(list->getContents()->y(), 100 - 400);
    list->refreshview();
    EXPECT_TRUE(attached(9));
    EXPECT_EQ(list->getcom(9)->y(), 360);
}

TEST_F(ListBoxTest, AddingAGivenComponentAtAnIndex) {
    fill(2);
    auto x = std::make_shared<VzLabel>();
    list->Addcom2(x, 1);
    EXPECT_EQ(list->getcom(1), x);
    // Adding a row the list already holds moves it to the new index, so the count stays at 3.
    list->Addcom2(x, 0);
    EXPECT_EQ(list->getcom(0), x);
    EXPECT_EQ(list->comCount(), 3);
    // An index past the end puts the row last.
    list->Addcom2(x, 99);
    EXPECT_EQ(list->getcom(2), x);
    list->Clear();
    EXPECT_EQ(list->poolSize(), 2u) << "rows of another class are not pooled";
    // The label is neither pooled nor disposed, so it stays usable for whoever holds it.
    EXPECT_FALSE(x->disposed());
}

TEST_F(ListBoxTest, RowResizeStampsAChangeAndDisposeReleasesEverything) {
    fill(2);
    list->refresh();
    // Changes the row directly; the list has to notice by itself that the rows below must move.
    // Row 1 goes from 20 to 50 at the next relayout.
    list->getcom(0)->setHeight(50);
    EXPECT_NE(list->refreshTime(), 0);
    list->refresh();
    EXPECT_EQ(list->getcom(1)->y(), 50);
    list->Clear();
    list->Addcom();
    // Both adds draw on the two rows just pooled, so this one is back in the list when the list is
    // disposed.
    auto pooled = list->Addcom();
    list->dispose();
    EXPECT_TRUE(pooled->disposed());
    // The adds left a relayout pending. The listener key holds the list's address, so the tick
    // must not outlive the list.
    EXPECT_FALSE(engine->hasStageEnterFrameListener(StageListenerKey(list.get(), 1)));
}

} // namespace
} // namespace kit
