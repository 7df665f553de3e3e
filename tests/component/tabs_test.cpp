// Tabs: one "tabselected" per change, reselection with and without must,
// pages built on their first selection, taps on the tab buttons, and a tab
// index given twice.
#include <stdexcept>

#include "KitFixture.h"
#include "LogCapture.h"
#include "component/VzDialog.h"
#include "component/VzPanel.h"
#include "component/VzTab.h"
#include "component/VzTabButton.h"

namespace kit {
namespace {

// Every test starts from the same dialog, built from layout text: one tab, four buttons and four
// pages, with a label on the last page. The two listeners write into one event list, so a test can
// check the order of page creation and selection as well as the number of reports. Buttons and
// pages are looked up again on each call, because a page that is still stored has no panel yet.
class TabsTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        loadAtlas("ui_t", {{"tb_1", 80, 22}, {"tb_21", 80, 22}});
        std::string xml = R"(<dialog rect="0,0,400,300" atlas="ui_t" noclosebtn="1">
            <control type="tab" id="10" rect="0,0,400,300"/>)";
        // Button i covers x from 80 * i to 80 * i + 80 and y from 0 to 22, which is where the
        // tapping test aims. The ids run in step with the tab index: buttons 11 to 14, pages 21 to
        // 24.
        for (int i = 0; i < 4; ++i) {
            xml += "<control type=\"tabbutton\" id=\"" + std::to_string(11 + i) + "\" parentid=\"10\" tabidx=\"" +
                   std::to_string(i) + "\" rect=\"" + std::to_string(80 * i) +
                   ",0,80,22\" bgimageurl=\"tb\" bgimageidx=\"1,21\"/>";
            xml += "<control type=\"panel\" id=\"" + std::to_string(21 + i) + "\" parentid=\"10\" tabidx=\"" +
                   std::to_string(i) + "\" rect=\"0,30,400,270\"/>";
        }
        // Parent 24 is the page with tab index 3, so this label exists only once that page has
        // been built.
        xml += "<control type=\"label\" id=\"31\" parentid=\"24\" rect=\"0,0,50,20\" title=\"on page 3\"/></dialog>";
        writeLayout("tabs", xml);
        dialog = VzUIManager::createdialog("tabs");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the dialog
        // and the tab without checking them again.
        ASSERT_TRUE(dialog);
        dialog->setVisible(true);
        tab = dialog->getTab(10);
        ASSERT_TRUE(tab);
        // The listeners are added after the dialog is built, so the selection of page 0 during the
        // build is not in the list and each test starts with no events.
        tab->addEventListener(VzTab::TabSelected, [this](platform::Event&) { events.push_back("tabselected"); });
        tab->addEventListener(VzTab::TabComponentCreated, [this](platform::Event& e) {
            auto* p = e.dataAs<std::shared_ptr<VzComponent>>();
            auto* t = p ? dynamic_cast<IVzTabableComponent*>(p->get()) : nullptr;
            // -9 marks an event with no component or with one that cannot sit in a tab. The layout
            // uses only 0 to 3, so it cannot be mistaken for a page.
            events.push_back("created " + std::to_string(t ? t->tabidx() : -9));
        });
    }
    std::shared_ptr<VzTabButton> button(int i) { return dialog->getTabButton(11 + i); }
    // Null covers two cases: an index without an entry, and an entry whose page is still stored.
    std::shared_ptr<VzComponent> panel(int i) { return tab->entry(i) ? tab->entry(i)->panel : nullptr; }

    std::shared_ptr<VzDialog> dialog;
    std::shared_ptr<VzTab> tab;
    std::vector<std::string> events;
};

TEST_F(TabsTest, BuildSelectsPageZeroAndStoresTheOthers) {
    EXPECT_EQ(tab->selectindex(), 0);
    EXPECT_EQ(tab->childcount(), 4);
    EXPECT_TRUE(tab->isInitedAt(0));
    EXPECT_FALSE(tab->isInitedAt(2));
    // Index 7 has no entry at all; asking about it must answer false just as for a page that is
    // only stored.
    EXPECT_FALSE(tab->isInitedAt(7));
    EXPECT_EQ(panel(2), nullptr);
    EXPECT_EQ(dialog->getLabel(31), nullptr) << "a stored page's controls are not built yet";
    EXPECT_EQ(button(0)->state(), "down");
    EXPECT_EQ(panel(0)->parent(), tab.get());
}

TEST_F(TabsTest, SelectingAStoredPageBuildsItFirstThenReportsOnce) {
    tab->setSelectIndex(3);
    // The order matters: a listener of the selection can already use the new page, because its
    // creation is reported first.
    EXPECT_EQ(events, (std::vector<std::string>{"created 3", "tabselected"}));
    EXPECT_EQ(tab->selectindex(), 3);
    EXPECT_TRUE(tab->isInitedAt(3));
    ASSERT_TRUE(panel(3));
    EXPECT_EQ(panel(3)->parent(), tab.get());
    EXPECT_EQ(tab->getChildIndex(panel(3).get()), tab->numChildren() - 1) << "on top";
    // The page left behind is detached but not disposed, so going back to it needs no second
    // build.
    EXPECT_EQ(panel(0)->parent(), nullptr);
    EXPECT_FALSE(panel(0)->disposed());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(button(i)->state(), i == 3 ? "down" : "up") << i;
    EXPECT_TRUE(dialog->getLabel(31)) << "the page's controls are in the dialog's table";

    events.clear();
    tab->setSelectIndex(3);
    EXPECT_TRUE(events.empty()) << "reselecting without must sends nothing";
    // With must set, the page already selected is reported again, though nothing else changes.
    tab->setSelectIndex(3, true);
    EXPECT_EQ(events, (std::vector<std::string>{"tabselected"}));
    tab->setSelectIndex(0);
    tab->setSelectIndex(3);
    // The list was last cleared before the forced reselection, so the three entries are that one,
    // the change to 0 and the change back to 3. A second "created 3" would show that the page had
    // been built again.
    EXPECT_EQ(events, (std::vector<std::string>{"tabselected", "tabselected", "tabselected"})) << "built once";
}

TEST_F(TabsTest, IndexWithoutAnEntryOnlyReports) {
    // An index above the known ones is still reported, but the selection and the buttons stay as
    // they were. A negative index is dropped without a report, so the count stays at 1.
    tab->setSelectIndex(9);
    EXPECT_EQ(events, (std::vector<std::string>{"tabselected"}));
    EXPECT_EQ(tab->selectindex(), 0);
    EXPECT_EQ(button(0)->state(), "down");
    tab->setSelectIndex(-1);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TabsTest, TappingTheButtons) {
    tap(90, 10); // button 1
    EXPECT_EQ(tab->selectindex(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"created 1", "tabselected"}));
    int taps = 0;
    // This listener is added after the first tap, so it counts only what happens while the
    // button's page is already selected.
    button(1)->addEventListener(VzEvent::Triggered, [&](platform::Event&) { ++taps; });
    tap(90, 10); // the selected page's button
    EXPECT_EQ(taps, 1) << "other listeners still hear it";
    EXPECT_EQ(events.size(), 2u) << "but nothing is selected again";
    EXPECT_EQ(button(1)->state(), "down");
    // A drag off the selected page's button leaves it down.
    drag(90, 10, {{90, 80}});
    EXPECT_EQ(button(1)->state(), "down");
    EXPECT_EQ(taps, 1);
}

TEST_F(TabsTest, TabIndexGivenTwiceIsAnArgumentError) {
    LogCapture log;
    auto dup = std::make_shared<VzTabButton>();
    // The fixture's button 1 already holds this index, so adding a second button object for it
    // must throw.
    dup->setTabidx(1);
    try {
        tab->addChild(dup);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "已包含tabidx = 1 的VzTabButton控件");
    }
    EXPECT_TRUE(log.has("已包含tabidx = 1 的VzTabButton控件"));
    // The check compares the button itself, not just the index: giving an index the button it
    // already has is no conflict.
    EXPECT_NO_THROW(tab->addTabButton(1, button(1))) << "the same button again is fine";
}

TEST_F(TabsTest, LayoutWithATabIndexGivenTwiceBuildsTheRest) {
    LogCapture log;
    writeLayout("tabs_dup", R"(<dialog rect="0,0,400,300" atlas="ui_t" noclosebtn="1">
        <control type="tab" id="10" rect="0,0,400,300"/>
        <control type="tabbutton" id="11" parentid="10" tabidx="0" rect="0,0,80,22" bgimageurl="tb" bgimageidx="1,21"/>
        <control type="tabbutton" id="12" parentid="10" tabidx="0" rect="80,0,80,22" bgimageurl="tb" bgimageidx="1,21"/>
        <control type="label" id="13" rect="0,40,50,20" title="after"/></dialog>)");
    std::shared_ptr<VzDialog> built;
    // While a direct addChild throws, the layout build has to keep the same error inside: it is
    // logged, the second button is refused and the dialog is still returned.
    ASSERT_NO_THROW(built = VzUIManager::createdialog("tabs_dup"));
    ASSERT_TRUE(built);
    EXPECT_TRUE(built->getTabButton(11));
    EXPECT_TRUE(built->getLabel(13)) << "controls after the refused one are built";
    EXPECT_TRUE(log.has("已包含tabidx = 0 的VzTabButton控件"));
}

TEST_F(TabsTest, HiddenPagesHearTheStageEventsOfTheShownOne) {
    tab->setSelectIndex(1);
    // The counters are shared and captured by value, so they outlive the test body if a stage
    // event still reaches the listeners while the dialog is being torn down.
    auto removed = std::make_shared<int>(0), added = std::make_shared<int>(0);
    panel(0)->addEventListener(platform::EventType::RemovedFromStage, [removed](platform::Event&) { ++*removed; });
    panel(0)->addEventListener(platform::EventType::AddedToStage, [added](platform::Event&) { ++*added; });
    // Page 0 hangs under no parent here, so the display tree cannot bring it the dialog's stage
    // events; they have to be passed on to it by another way.
    ASSERT_EQ(panel(0)->parent(), nullptr);
    dialog->removeFromParent();
    EXPECT_GE(*removed, 1);
    uiRoot->addChild(dialog);
    EXPECT_GE(*added, 1);
}

// Nothing in this sheet scrolls, so the outcome depends only on how the tab button judges the
// pointer's path.
class FakeSheet : public VzComponent {
public:
    bool isTouchSheet() const override { return true; }
};

// A tab button in a touch sheet cancels as a button does, on every device: a
// wobble of the mouse still selects its page, a scroll does not.
TEST_F(TabsTest, ATabButtonInATouchSheetKeepsAWobbleAndDropsAScroll) {
    for (auto edition : {platform::Edition::Android, platform::Edition::Desktop}) {
        rt->setEdition(edition);
        auto sheet = std::make_shared<FakeSheet>();
        sheet->setSize(800, 600);
        // The sheet lies below the 300 high dialog, so the fixture's own buttons are not hit.
        // Stage y 410 is y 10 inside the strip.
        sheet->setPosition(0, 400);
        uiRoot->addChild(sheet);
        auto strip = std::make_shared<VzTab>();
        sheet->addChild(strip);
        strip->setAtlas("ui_t");
        for (int i = 0; i < 2; ++i) {
            auto b = std::make_shared<VzTabButton>(std::nullopt, "", "ui_t");
            // The index is set before the button is added, because the tab files a child by its
            // index at that moment and ignores one without an index.
            b->setTabidx(i);
            strip->addChild(b);
            b->setBgImage("tb", "1,21");
            b->setPosition(80.0f * i, 0);
        }
        strip->setSelectIndex(0);
        drag(90, 410, {{91, 411}, {92, 410}});
        EXPECT_EQ(strip->selectindex(), 1) << "a 1 or 2 px wobble is a tap";
        drag(10, 410, {{12, 409}, {10, 410}});
        EXPECT_EQ(strip->selectindex(), 0);
        // The pointer ends where it began, so the distance at release is zero and only the 12
        // pixel step on the way can have cancelled the tap.
        drag(90, 410, {{90, 422}, {90, 410}});
        EXPECT_EQ(strip->selectindex(), 0) << "12 down in one step scrolls the sheet";
        // The sheet is taken off the stage so that the round for the next edition finds the place
        // free.
        sheet->removeFromParent(true);
    }
}

// With no dialog around the tab, a stored page cannot be built. The selection is still reported
// and the button goes down, but the index keeps its starting value of -1 and the page counts as
// not built.
TEST(TabsOutsideADialog, StoredPageStaysUnbuiltAndTheIndexUnchanged) {
    auto tab = std::make_shared<VzTab>();
    auto btn = std::make_shared<VzTabButton>();
    btn->setTabidx(1);
    tab->addChild(btn);
    tab->storeTabPage(1, std::make_shared<LayoutNode>());
    int selected = 0;
    tab->addEventListener(VzTab::TabSelected, [&](platform::Event&) { ++selected; });
    tab->setSelectIndex(1);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(tab->selectindex(), -1);
    EXPECT_EQ(btn->state(), "down");
    EXPECT_FALSE(tab->isInitedAt(1));
    auto other = std::make_shared<VzPanel>(); // no tab index: ignored
    tab->addChild(other);
    EXPECT_EQ(other->parent(), nullptr);
    tab->dispose();
    EXPECT_TRUE(btn->disposed());
    // This test runs without the fixture, so it resets the runtime itself and leaves no state for
    // the tests that follow in the same process.
    platform::Runtime::reset();
}

} // namespace
} // namespace kit
