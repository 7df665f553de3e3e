// The widget types in the UI manager's factory, from one layout: each
// control's set-up attributes, the text of a progress bar only on request,
// a touch sheet's style 0 by default, the joystick's home at its layout place.
#include "KitFixture.h"
#include "component/VzComboBox.h"
#include "component/VzDialog.h"
#include "component/VzEdit.h"
#include "component/VzJoyStick.h"
#include "component/VzListBox.h"
#include "component/VzProgressBar.h"
#include "component/VzSliderBar.h"
#include "component/VzTab.h"
#include "component/VzTouchSheet.h"
#include "component/VzTreeBox.h"

namespace kit {
namespace {

// Adds no state to the shared fixture: each test writes a layout under a name, builds a dialog
// from that name and looks its controls up by id.
class WidgetLayoutTest : public KitTest {};

TEST_F(WidgetLayoutTest, EveryWidgetTypeIsBuiltWithItsSetUp) {
    writeLayout("widgets", R"(<dialog rect="0,0,800,600" atlas="ui_t">
        <control type="progressbar" id="1" rect="0,0,200,20" maxvalue="250" barstyle="2" hideshowtext="0"/>
        <control type="progressbar" id="2" rect="0,30,200,20"/>
        <control type="touchsheet" id="3" rect="0,60,100,100"/>
        <control type="label" id="4" parentid="3" rect="0,0,50,20" title="in the sheet"/>
        <control type="touchsheet" id="5" rect="0,60,100,100" touchstyle="1"/>
        <control type="combobox" id="6" rect="300,0,100,30" title="a,b,c"/>
        <control type="listbox" id="7" rect="300,40,100,100"/>
        <control type="panel" id="8" parentid="7" rect="0,0,100,20"/>
        <control type="tree" id="9" rect="300,150,100,100"/>
        <control type="edit" id="10" rect="300,260,100,30"/>
        <control type="sliderbar" id="11" rect="300,300,200,30" sliderstyle="1"/>
        <control type="joystick" id="12" rect="500,400,200,200"/>
        <control type="tab" id="13" rect="0,300,200,200"/>
    </dialog>)");
    auto d = VzUIManager::createdialog("widgets");
    ASSERT_TRUE(d);
    auto p1 = d->getProgressbar(1);
    ASSERT_TRUE(p1);
    // The attribute's value "0" is what turns the text on; the second bar leaves the attribute out
    // and shows none.
    EXPECT_TRUE(p1->showtext());
    EXPECT_EQ(p1->maxValue(), 250);
    EXPECT_EQ(p1->style(), 2);
    // A new bar is full, so its value equals the maximum from the layout.
    EXPECT_EQ(p1->text(), "250/250");
    ASSERT_TRUE(d->getProgressbar(2));
    EXPECT_FALSE(d->getProgressbar(2)->showtext()) << "no hideshowtext: no value text";
    auto sheet = d->getTouchSheet(3);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->getStyle(), 0) << "no touchstyle gives style 0";
    EXPECT_EQ(sheet->getContentNumChild(), 1) << "the nested control is the sheet's content";
    EXPECT_EQ(d->getTouchSheet(5)->getStyle(), 1);
    auto combo = d->getComboBox(6);
    ASSERT_TRUE(combo);
    // The title is split at its commas into the items, and none of them is selected at first,
    // which the index -1 stands for.
    EXPECT_EQ(combo->items(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(combo->selectIndex(), -1);
    auto list = d->getListBox(7);
    ASSERT_TRUE(list);
    EXPECT_TRUE(d->getPanel(8)) << "a row template is built and registered";
    // Panel 8 names the list box as its parent, so it becomes the row template: it can be found by
    // id but hangs on no parent.
    EXPECT_EQ(d->getPanel(8)->parent(), nullptr) << "but never shown";
    EXPECT_TRUE(d->getTyped<VzTreeBox>(9));
    EXPECT_TRUE(d->getEdit(10));
    ASSERT_TRUE(d->getSliderBar(11));
    EXPECT_EQ(d->getSliderBar(11)->style(), 1);
    auto stick = d->getTyped<VzJoyStick>(12);
    ASSERT_TRUE(stick);
    // Home is the corner of the layout rectangle, 500,400, not its centre at 600,500.
    EXPECT_EQ(stick->homePosition(), (platform::Point{500, 400}));
    EXPECT_TRUE(d->getTab(13));
}

TEST_F(WidgetLayoutTest, AllPagesAtOnceWithCreateTab) {
    // Three panels give pages 0 to 2 through tabidx, and the last one names the tab as its parent
    // without saying which page it belongs to.
    writeLayout("pages", R"(<dialog rect="0,0,400,300" atlas="ui_t">
        <control type="tab" id="1" rect="0,0,400,300"/>
        <control type="panel" id="2" parentid="1" tabidx="0" rect="0,0,10,10"/>
        <control type="panel" id="3" parentid="1" tabidx="1" rect="0,0,10,10"/>
        <control type="panel" id="4" parentid="1" tabidx="2" rect="0,0,10,10"/>
        <control type="panel" id="5" parentid="1" rect="0,0,10,10"/>
    </dialog>)");
    auto lazy = VzUIManager::createdialog("pages");
    ASSERT_TRUE(lazy);
    EXPECT_TRUE(lazy->getPanel(2));
    // Only page 0 is built with the dialog. A control on a later page can't be found until its
    // page is built, so callers must expect a null result here.
    EXPECT_FALSE(lazy->getPanel(3));
    EXPECT_FALSE(lazy->getPanel(5)) << "a tab child without a tab index is never built";
    // The last argument asks for all pages at once; the ones before it are passed empty just to
    // reach it.
    auto all = VzUIManager::createdialog("pages", nullptr, std::nullopt, std::nullopt, true);
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->getPanel(3));
    EXPECT_TRUE(all->getPanel(4));
    // Pages are asked for by tabidx, so index 2 is the page holding panel 4.
    EXPECT_TRUE(all->getTab(1)->isInitedAt(2));
}

} // namespace
} // namespace kit
