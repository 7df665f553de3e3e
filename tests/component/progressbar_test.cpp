// The progress bar: the fill by style, the value text, maximum 0, resizing.
#include "KitFixture.h"
#include "component/VzProgressBar.h"

namespace kit {
namespace {

using R = platform::Rectangle;

// Uses a 200x20 bar with the default maximum of 100, so one unit of value is 2 pixels of fill.
class ProgressBarTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        bar = std::make_shared<VzProgressBar>();
        bar->setSize(200, 20);
        uiRoot->addChild(bar);
    }
    std::shared_ptr<VzProgressBar> bar;
};

TEST_F(ProgressBarTest, NewBarIsFullAndValueFillsFromTheLeft) {
    EXPECT_EQ(bar->position(), 1);
    EXPECT_EQ(bar->mask(), (R{0, 0, 200, 20}));
    bar->setShowtext(true);
    bar->setValue(30);
    EXPECT_EQ(bar->mask(), (R{0, 0, 60, 20}));
    EXPECT_EQ(bar->text(), "30/100");
    EXPECT_EQ(bar->getPositionWidth(), 60);
    // The bar keeps its fraction, not its value: 0.3 of 200 now reads as 60.
    bar->setMaxValue(200);
    EXPECT_EQ(bar->mask(), (R{0, 0, 60, 20})) << "the fill stays";
    EXPECT_EQ(bar->text(), "60/200");
    // While the value text is shown, a text set from outside has no effect.
    bar->setText("ignored");
    EXPECT_EQ(bar->text(), "60/200");
    bar->setShowtext(false);
    EXPECT_EQ(bar->text(), "");
}

TEST_F(ProgressBarTest, StylesFillFromTheirSide) {
    bar->setPosition(0.25);
    bar->setStyle(VzProgressBar::VzPROGRESSBAR_VERTICAL);
    EXPECT_EQ(bar->mask(), (R{0, 15, 200, 20}));
    bar->setStyle(VzProgressBar::VzPROGRESSBAR_HORIZONTALRIGHT);
    // The origin moves by the empty share, 200 * 0.75 = 150, while the last two numbers stay at
    // the bar's full size.
    EXPECT_EQ(bar->mask(), (R{150, 0, 200, 20}));
    bar->setStyle(7);
    EXPECT_EQ(bar->mask(), (R{150, 0, 200, 20})) << "another style leaves the mask";
    bar->setPosition(-3);
    EXPECT_EQ(bar->position(), 0);
}

TEST_F(ProgressBarTest, MaximumZero) {
    bar->setShowtext(true);
    bar->setMaxValue(0);
    // 0 of 0 has no quotient, so the bar has to choose a fraction itself.
    bar->setValue(0);
    EXPECT_EQ(bar->position(), 0) << "no fraction: empty, never NaN";
    EXPECT_EQ(bar->mask().width, 0);
    EXPECT_EQ(bar->text(), "0/0");
    EXPECT_EQ(bar->getPositionWidth(), 0);
    bar->setValue(7);
    EXPECT_EQ(bar->position(), 1) << "any other value makes it full";
}

TEST_F(ProgressBarTest, ResizeShowsTheWholePictureUntilTheNextChange) {
    bar->setValue(50);
    // A resize resets the mask to the whole new size although the position is still 0.5.
    bar->setWidth(300);
    EXPECT_EQ(bar->mask(), (R{0, 0, 300, 20}));
    bar->setValue(50);
    EXPECT_EQ(bar->mask(), (R{0, 0, 300, 20})) << "the same value draws nothing";
    // A changed value computes the mask from the new width: 300 * 0.4 = 120.
    bar->setValue(40);
    EXPECT_EQ(bar->mask(), (R{0, 0, 120, 20}));
    EXPECT_EQ(bar->picture()->width(), 300);
}

TEST_F(ProgressBarTest, FractionalMaximumInTheText) {
    bar->setShowtext(true);
    bar->setMaxValue(12.5);
    // The full bar's value of 12.5 is rounded to 13, while the maximum is printed as it is.
    EXPECT_EQ(bar->text(), "13/12.5");
}

} // namespace
} // namespace kit
