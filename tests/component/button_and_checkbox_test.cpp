// Buttons: state pictures with their fallbacks, the pressed and disabled
// looks, cool-downs, touch sheets, Selected, captions; check boxes.
#include "KitFixture.h"

#include "component/VzButton.h"
#include "component/VzCheckBox.h"
#include "component/VzPanel.h"

namespace kit {
namespace {

// Stands in for a real touch sheet: it only answers true to isTouchSheet, which is enough for the
// controls placed inside it to follow the sheet's rule for cancelled taps.
class FakeSheet : public VzComponent {
public:
    bool isTouchSheet() const override { return true; }
};

// Each test gets a fresh pair of atlases and builds its buttons through button(), so every button
// lies at 100,100 unless a test moves it.
class ButtonTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // Pictures of one set differ in width by a pixel (100, 101, 102, 103), so a width alone
        // tells which state picture is shown. The set "only" has nothing but its up picture, and
        // "all" has the four that button() asks for.
        loadAtlas("ui_b", {{"only_1", 100, 40}, {"all_1", 100, 40}, {"all_11", 101, 40}, {"all_21", 102, 40},
                           {"all_31", 103, 40}, {"icon_1", 20, 20}, {"icon_21", 22, 22}, {"cb_1", 24, 24},
                           {"cb_11", 25, 25}});
        // The set "fb" is in this atlas alone and has just pictures 1 and 21, so a button that
        // names ui_b can find it only by falling back.
        loadAtlas("ui_base", {{"fb_1", 60, 30}, {"fb_21", 61, 30}});
    }
    // Without a parent the button goes straight onto uiRoot. The numbers 1,11,21,31 are the
    // suffixes for up, over, down and disabled, in that order.
    std::shared_ptr<VzButton> button(const std::string& bg, platform::DisplayObjectContainer* parent = nullptr) {
        auto b = std::make_shared<VzButton>(std::nullopt, "", "ui_b");
        (parent ? *parent : static_cast<platform::DisplayObjectContainer&>(*uiRoot)).addChild(b);
        b->setAtlas("ui_b");
        b->setBgImage(bg, "1,11,21,31");
        b->setPosition(100, 100);
        return b;
    }
};

TEST_F(ButtonTest, OnlyAnUpPictureShrinksWhenPressedAndFadesWhenDisabled) {
    auto b = button("only");
    EXPECT_EQ(b->width(), 100);
    touch(TouchPhase::Began, 150, 120);
    EXPECT_EQ(b->state(), "down");
    EXPECT_EQ(b->body()->texture()->name(), "only_1");
    // With no down picture the contents shrink to 0.9 about their centre. 100 x 40 becomes 90 x
    // 36, so they move in by half the loss: (100 - 90) / 2 = 5 and (40 - 36) / 2 = 2.
    EXPECT_FLOAT_EQ(b->contents()->scaleX(), 0.9f);
    EXPECT_FLOAT_EQ(b->contents()->x(), 5);
    EXPECT_FLOAT_EQ(b->contents()->y(), 2);
    touch(TouchPhase::Ended, 150, 120);
    // The press has to end first, so that the faded look comes from the disabled state and not on
    // top of a held press.
    b->setEnabled(false);
    EXPECT_FLOAT_EQ(b->contents()->alpha(), 0.5f);
    EXPECT_EQ(b->state(), "disabled");
}

TEST_F(ButtonTest, AllFourPicturesShowAtFullSize) {
    auto b = button("all");
    b->setState("over");
    EXPECT_EQ(b->body()->texture()->name(), "all_11");
    EXPECT_EQ(b->width(), 101) << "the button takes the size of the picture it shows";
    b->setState("down");
    EXPECT_EQ(b->body()->texture()->name(), "all_21");
    // A button with its own down picture swaps the texture and must not shrink as well. The same
    // goes for fading below: with picture 31 present, alpha stays 1.
    EXPECT_FLOAT_EQ(b->contents()->scaleX(), 1);
    b->setEnabled(false);
    EXPECT_EQ(b->body()->texture()->name(), "all_31");
    EXPECT_FLOAT_EQ(b->contents()->alpha(), 1);
}

// The up picture decides for the whole set: since fb_1 is not in ui_b, the down picture comes from
// ui_base too. A name found in neither atlas leaves the up state empty and does not throw.
TEST_F(ButtonTest, AnUpPictureMissingFromTheAtlasTakesAllFourFromTheBase) {
    auto b = button("fb");
    ASSERT_TRUE(b->upState());
    EXPECT_EQ(b->upState()->name(), "fb_1");
    EXPECT_EQ(b->downState()->name(), "fb_21");
    auto none = button("nowhere");
    EXPECT_FALSE(none->upState());
}

TEST_F(ButtonTest, InvalidStateFailsWithItsName) {
    auto b = button("all");
    try {
        b->setState("pressed");
        // Without this line a setState that quietly took the unknown name would pass, because the
        // catch block would never run.
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid button state: pressed");
    }
}

TEST_F(ButtonTest, CoolDownDropsEarlyTapsButEveryTapIsCounted) {
    auto b = button("all");
    b->setRecordID(31);
    int reported = 0;
    // The clock steps put the taps at 0, 300 and 600. The first reports, the second falls within
    // 500 and is dropped, and the third reports because it is 600 after the first. A dropped tap
    // therefore does not restart the cool-down, or the third would be only 300 late.
    b->addActionListener([&](platform::Event&) { ++reported; }, 500);
    tap(150, 120);
    clock->advance(300);
    tap(150, 120);
    clock->advance(300);
    tap(150, 120);
    EXPECT_EQ(reported, 2);
    // The record ID is noted for the dropped tap as well, so counting clicks must come before the
    // cool-down check.
    EXPECT_EQ(clicks, (std::vector<int>{31, 31, 31}));

    // The cool-down belongs to the button and not to one listener: adding a listener without a
    // time sets it back to 0 for all of them.
    b->addActionListener([](platform::Event&) {});
    EXPECT_EQ(b->coolDown(), 0) << "the last call wins";
}

TEST_F(ButtonTest, PressSurvivesWanderingAndSelectedFreezes) {
    auto b = button("only"); // stage bounds 100..200 x 100..140 in every state
    int reported = 0;
    b->addActionListener([&](platform::Event&) { ++reported; });
    // The point 210,150 is exactly 10 past the right and bottom edges and still counts as on the
    // button. The next drag goes to 211, one too far, and coming back to the start does not revive
    // the press.
    drag(150, 120, {{210, 150}, {150, 120}});
    EXPECT_EQ(reported, 1) << "up to 10 beyond the edges keeps the press";
    drag(150, 120, {{211, 120}, {150, 120}});
    EXPECT_EQ(reported, 1) << "a cancelled press stays cancelled";

    // Selected holds the down look and ignores touches, but onClick bypasses that and reaches the
    // listeners.
    b->Selected(true);
    tap(150, 120);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(b->state(), "down");
    b->onClick();
    EXPECT_EQ(reported, 2) << "a tap by code still reports";
}

// Buttons and check boxes in a touch sheet follow the distance rule on every
// device: a scroll of more than 10 in any direction cancels, a wobble of the
// mouse or finger does not.
TEST_F(ButtonTest, InATouchSheetAScrollInAnyDirectionCancelsAndAWobbleDoesNot) {
    for (auto edition : {platform::Edition::Android, platform::Edition::Desktop}) {
        rt->setEdition(edition);
        // Sheet, button and counters are made anew for each edition, so nothing carries over from
        // the round before.
        auto sheet = std::make_shared<FakeSheet>();
        sheet->setSize(800, 600);
        uiRoot->addChild(sheet);
        auto b = button("all", sheet.get());
        int reported = 0;
        b->addActionListener([&](platform::Event&) { ++reported; });
        // 120,120 is still inside the button, so outside a sheet this press would survive. Here
        // the distance from the starting point counts, and 30 is over 10. The next drag covers the
        // vertical case with 11.
        drag(150, 120, {{120, 120}});
        EXPECT_EQ(reported, 0) << "30 to the left scrolls the sheet, no tap";
        drag(150, 120, {{150, 131}});
        EXPECT_EQ(reported, 0);
        // 4 left and 3 up is a distance of 5, well within 10, so this one reports.
        drag(150, 120, {{146, 117}, {150, 120}});
        EXPECT_EQ(reported, 1);
        drag(150, 120, {{151, 121}, {152, 120}});
        EXPECT_EQ(reported, 2) << "a 1 or 2 px wobble keeps the click";

        auto c = std::make_shared<VzCheckBox>();
        sheet->addChild(c);
        c->setAtlas("ui_b");
        c->setBgImage("cb", "1,11");
        c->setPosition(300, 300);
        c->setSize(120, 30);
        int toggled = 0;
        c->addEventListener(VzEvent::Triggered, [&](platform::Event&) { ++toggled; });
        drag(320, 310, {{322, 311}});
        EXPECT_TRUE(c->selected()) << "a wobble toggles";
        // The box is already selected, so a wrongly accepted tap would switch it off. The path
        // stays inside the 120 x 30 control, which leaves the 20 px of travel as the only reason
        // to cancel.
        drag(320, 310, {{340, 310}});
        EXPECT_TRUE(c->selected()) << "a scroll does not";
        EXPECT_GE(toggled, 1);
        // The listeners refer to counters local to this round, so the sheet and its controls leave
        // the stage before those go out of scope.
        sheet->removeFromParent(true);
    }
}

// Each check follows a new hover, so the test fixes what the next pointer move shows and not what
// the cursor is right after a setting changes.
TEST_F(ButtonTest, ThePointerShowsTheHandOverAnEnabledButton) {
    auto b = button("all");
    b->addActionListener([](platform::Event&) {});
    using Cursor = platform::Stage::Cursor;
    touch(TouchPhase::Hover, 150, 120);
    EXPECT_EQ(rt->stage().cursor(), Cursor::Button);
    touch(TouchPhase::Hover, 600, 500);
    EXPECT_EQ(rt->stage().cursor(), Cursor::Auto) << "off the button: the arrow";
    b->setUseHandCursor(false);
    touch(TouchPhase::Hover, 150, 120);
    EXPECT_EQ(rt->stage().cursor(), Cursor::Auto);
    b->setUseHandCursor(true);
    b->setEnabled(false);
    touch(TouchPhase::Hover, 151, 120);
    EXPECT_EQ(rt->stage().cursor(), Cursor::Auto) << "a disabled button keeps the arrow";
    b->setEnabled(true);
    touch(TouchPhase::Hover, 150, 121);
    EXPECT_EQ(rt->stage().cursor(), Cursor::Button);
    // The button goes while the pointer is over it and the hand is showing, the case where the
    // cursor could stay stuck.
    b->removeFromParent(true);
    touch(TouchPhase::Hover, 150, 120);
    EXPECT_EQ(rt->stage().cursor(), Cursor::Auto) << "a button gone leaves no hand behind";
}

// A button that never had a listener still reacts to touches, but one whose last listener was
// removed does not: the press leaves it "up". The id returned by addActionListener is the handle
// for removing that listener.
TEST_F(ButtonTest, LastListenerGoneMeansNoTouches) {
    auto b = button("all");
    touch(TouchPhase::Began, 150, 120);
    EXPECT_EQ(b->state(), "down") << "pictures follow touches without any listener";
    touch(TouchPhase::Ended, 150, 120);
    auto id = b->addActionListener([](platform::Event&) {});
    b->removeActionListener(id);
    touch(TouchPhase::Began, 150, 120);
    EXPECT_EQ(b->state(), "up");
    touch(TouchPhase::Ended, 150, 120);
}

TEST_F(ButtonTest, CaptionKeepsItsSettingsAcrossAnEmptyText) {
    auto b = button("all");
    b->setText("OK");
    b->setFontSize(26);
    b->setFontColor(0xFFFFCC);
    // An empty text takes the field out of the contents but keeps the object, so getTextField
    // stays valid and the font settings are there when a text returns.
    b->setText("");
    EXPECT_EQ(b->getTextField()->parent(), nullptr);
    EXPECT_EQ(b->text(), "");
    b->setText("Go");
    EXPECT_EQ(b->getTextField()->parent(), b->contents().get());
    EXPECT_EQ(b->fontsize(), 26u);
    EXPECT_EQ(b->textColor(), 0xFFFFCCu);
    EXPECT_EQ(b->fontName(), "msyh");
    EXPECT_EQ(b->getTextField()->width(), b->width());
}

// clone has to copy the font settings themselves and not just the look of an existing caption,
// since the cell gets its own text only after cloning.
TEST_F(ButtonTest, AClonesCaptionLooksAsTheTemplatesDoes) {
    // A grid cell's button made from a template gets its caption later.
    auto tmpl = button("all");
    tmpl->setText("Buy");
    tmpl->setFontSize(18);
    tmpl->setFontColor(0xFFF2C0);
    tmpl->setFontBold(true);
    auto cell = std::make_shared<VzButton>();
    cell->clone(*tmpl);
    cell->setText("Sell");
    EXPECT_EQ(cell->fontsize(), 18u);
    EXPECT_EQ(cell->textColor(), 0xFFF2C0u);
    EXPECT_TRUE(cell->fontBold());
    EXPECT_EQ(cell->fontName(), tmpl->fontName());
}

TEST_F(ButtonTest, FrontImageFollowsTheState) {
    auto b = button("all");
    b->setFgImage("icon", "1,21");
    auto front = b->getFrontImage();
    EXPECT_EQ(front->width(), 20);
    // The icon is centred on the button: (100 - 20) / 2 = 40.
    EXPECT_EQ(front->x(), 40);
    b->setState("down");
    EXPECT_EQ(front->bgImages()[1]->texture()->name(), "icon_21");
    // The front image hangs on the button itself and not on contents(), which is the part that
    // gets scaled and faded.
    EXPECT_EQ(front->parent(), b.get()) << "the front image neither shrinks nor fades with the body";
}

TEST_F(ButtonTest, CheckBoxPictureFollowsItsFlags) {
    auto c = std::make_shared<VzCheckBox>();
    uiRoot->addChild(c);
    c->setAtlas("ui_b");
    c->setBgImage("cb", "1,11");
    c->setPosition(300, 300);
    c->setSize(120, 30);
    EXPECT_EQ(c->boxImage()->texture()->name(), "cb_1");
    // The caption's x equals the width of cb_1, which is 24.
    EXPECT_EQ(c->captionField().x(), 24) << "the caption starts after the box";
    int reported = 0;
    c->addEventListener(VzEvent::Triggered, [&](platform::Event&) { ++reported; });
    tap(310, 310);
    EXPECT_TRUE(c->selected());
    EXPECT_EQ(c->boxImage()->texture()->name(), "cb_11");
    EXPECT_EQ(reported, 1);
    c->setEnabled(false);
    // Disabling changes only the picture: the flag stays selected although the unticked picture
    // shows, and the tap below must not toggle it.
    EXPECT_EQ(c->boxImage()->texture()->name(), "cb_1") << "no disabled picture: slot 1";
    tap(310, 310);
    EXPECT_TRUE(c->selected());
    c->setEnabled(true);
    c->setSelected(false);
    EXPECT_EQ(reported, 1) << "setting in code reports nothing";
}

} // namespace
} // namespace kit
