// The combo box: list heights, selection rules, opening below or above,
// choosing an item by a tap, and bad item lists.
#include "KitFixture.h"
#include "LogCapture.h"
#include "component/VzComboBox.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"

namespace kit {
namespace {

// The combo box stays at 0,0 and measures 120 x 22 unless a test moves it, so a tap at 10,10 hits
// it. The events counter holds the Triggered events, which lets the tests tell silent changes from
// reported ones.
class ComboBoxTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        combo = std::make_shared<VzComboBox>();
        combo->setFontsize(16);
        combo->setSize(120, 22);
        uiRoot->addChild(combo);
        combo->addEventListener(VzEvent::Triggered, [this](platform::Event&) { ++events; });
    }
    // Gives n distinct, non-empty texts, "item0" onwards, so no row is skipped as empty or
    // mistaken for another.
    std::vector<std::string> items(int n) {
        std::vector<std::string> v;
        for (int i = 0; i < n; ++i) v.push_back("item" + std::to_string(i));
        return v;
    }
    std::shared_ptr<VzComboBox> combo;
    int events = 0;
};

TEST_F(ComboBoxTest, ListHeightFollowsTheItemCountUpToItsLimit) {
    struct Case {
        int n;
        float height;
    };
    // Rows count 22 each: 3 give 66 and 11 give 242, the last count under the limit. 12 would need
    // 264 and 20 would need 440, so both stop at 250.
    for (Case c : {Case{3, 66}, Case{11, 242}, Case{12, 250}, Case{20, 250}}) {
        combo->setView(items(c.n));
        EXPECT_EQ(combo->listBox()->height(), c.height) << c.n << " items";
        EXPECT_EQ(combo->listBox()->comCount(), c.n);
        EXPECT_FALSE(combo->isOpen()) << "setting the items closes the list";
    }
    // 22 a row whatever the font: rows of a larger font (font size + 6 high)
    // scroll into view.
    combo->setFontsize(20);
    // At font size 20 a row is 26 high and three need 78, yet the list keeps 3 x 22 = 66.
    combo->setView(items(3));
    EXPECT_EQ(combo->listBox()->height(), 66);
}

TEST_F(ComboBoxTest, EmptyItemListIsLoggedAndHarmless) {
    LogCapture log;
    combo->setView({});
    EXPECT_TRUE(log.has("empty item list"));
    EXPECT_EQ(combo->listBox()->comCount(), 0);
    EXPECT_EQ(combo->listBox()->height(), 0);
    // With no items even index 0 is out of range, so the selection stays at -1 and nothing is
    // reported. A tap still opens the list, at height 0.
    combo->setSelectIndex(0);
    combo->setText("x");
    EXPECT_EQ(combo->selectIndex(), -1);
    EXPECT_EQ(events, 0);
    tap(10, 10);
    EXPECT_TRUE(combo->isOpen());
}

TEST_F(ComboBoxTest, SelectionRules) {
    // The items hold "b" twice and one empty text, so the test can tell choosing by index from
    // choosing by text.
    combo->setView({"a", "b", "", "b"});
    combo->setText("nothing of these");
    EXPECT_EQ(combo->selectIndex(), -1);
    EXPECT_EQ(combo->text(), "");
    // Setting a text picks the first match, index 1, and not the later one at 3.
    combo->setText("b");
    EXPECT_EQ(combo->selectIndex(), 1);
    EXPECT_EQ(events, 0) << "setting the text fires nothing";

    // Only -1 clears the selection. Other negative numbers count as out of range, just like 5, and
    // leave the old choice alone.
    combo->setSelectIndex(5);
    combo->setSelectIndex(-2);
    combo->setSelectIndex(2); // an empty item
    EXPECT_EQ(combo->selectIndex(), 1);
    EXPECT_EQ(events, 0) << "out of range and empty items change nothing";

    combo->setSelectIndex(3);
    EXPECT_EQ(combo->selectIndex(), 3) << "the index, though an earlier item has the same text";
    EXPECT_EQ(events, 1);
    // The search by text finds index 1 while 3 is selected. The text does not change but the index
    // does, so an event fires.
    combo->setSelectItem("b");
    EXPECT_EQ(combo->selectIndex(), 1);
    EXPECT_EQ(events, 2);
    combo->setSelectItem("b");
    EXPECT_EQ(events, 2) << "the same item again";
    combo->setSelectItem("zzz");
    EXPECT_EQ(combo->selectIndex(), 1);
    // An empty text clears the selection; it does not select the empty item at index 2.
    combo->setSelectItem("");
    EXPECT_EQ(combo->selectIndex(), -1);
    EXPECT_EQ(events, 3);
    // Clearing by index reports even though nothing was selected, unlike choosing the same item
    // twice.
    combo->setSelectIndex(-1);
    EXPECT_EQ(events, 4);
}

TEST_F(ComboBoxTest, TapOpensBelowAndATapOnAnItemChoosesIt) {
    combo->setPosition(100, 100);
    combo->setView({"one", "two", "three"});
    tap(110, 105);
    ASSERT_TRUE(combo->isOpen());
    // The open list sits in topRoot and not inside the combo box, so its x and y are those of the
    // box on the stage.
    EXPECT_EQ(combo->listBox()->parent(), topRoot.get());
    EXPECT_EQ(combo->listBox()->x(), 100);
    EXPECT_EQ(combo->listBox()->y(), 100 + combo->label()->height());
    runFor(150); // the list lays its rows out
    auto row = std::dynamic_pointer_cast<VzLabel>(combo->listBox()->getcom(1));
    ASSERT_TRUE(row);
    const platform::Point at = row->localToGlobal({5, 5});
    int bubbled = 0;
    // The combo box is a child of uiRoot, so its Triggered event passes here when it bubbles. The
    // listener is added after the opening tap and counts the choice alone.
    uiRoot->addEventListener(VzEvent::Triggered, [&](platform::Event&) { ++bubbled; });
    tap(at.x, at.y);
    EXPECT_EQ(combo->selectIndex(), 1);
    EXPECT_EQ(combo->text(), "two");
    EXPECT_EQ(events, 1);
    EXPECT_EQ(bubbled, 1) << "the combo box's event bubbles";
    EXPECT_FALSE(combo->isOpen());
    tap(110, 105);
    EXPECT_TRUE(combo->isOpen());
    tap(110, 105);
    EXPECT_FALSE(combo->isOpen()) << "the next tap on the combo box closes it";
}

TEST_F(ComboBoxTest, OpensAboveWhenTheListWouldLeaveTheStage) {
    combo->setPosition(100, 700);
    combo->setView({"one", "two", "three"});
    tap(110, 705);
    ASSERT_TRUE(combo->isOpen());
    // Below the 22 high box the list would end near 700 + 22 + 66 = 788. It goes above instead,
    // its bottom edge on the top of the box, at y 634.
    EXPECT_EQ(combo->listBox()->y(), 700 - 66);
}

TEST_F(ComboBoxTest, DragOffTheComboBoxIsNoTap) {
    combo->setView({"one"});
    // The drag ends at y 40, 18 below the lower edge of the box.
    drag(10, 10, {{10, 40}});
    EXPECT_FALSE(combo->isOpen());
}

TEST_F(ComboBoxTest, ThePointerShowsTheHandOverTheBox) {
    using Cursor = platform::Stage::Cursor;
    combo->setView({"one"});
    touch(TouchPhase::Hover, 10, 10);
    EXPECT_EQ(rt->stage().cursor(), Cursor::Button);
    touch(TouchPhase::Hover, 600, 500);
    EXPECT_EQ(rt->stage().cursor(), Cursor::Auto) << "off the box: the arrow";
}

TEST_F(ComboBoxTest, DisposeTakesTheOpenListAway) {
    combo->setView({"one"});
    tap(10, 10);
    ASSERT_TRUE(combo->isOpen());
    // The list is not a child of the combo box, so dispose has to take it along explicitly.
    // Holding the pointer here keeps the object alive long enough to ask whether it was disposed.
    auto list = combo->listBox();
    combo->dispose();
    EXPECT_TRUE(list->disposed());
    EXPECT_EQ(topRoot->numChildren(), 0);
}

} // namespace
} // namespace kit
