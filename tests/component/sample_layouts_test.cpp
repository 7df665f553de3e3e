// The layouts and pictures shipped in assets/ build whole: every control of
// the demo dialog with its class and its pictures, without unknown attributes.
#include "KitFixture.h"

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzCheckBox.h"
#include "component/VzDialog.h"
#include "component/VzEdit.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzComboBox.h"
#include "component/VzProgressBar.h"
#include "component/VzTab.h"
#include "component/VzTreeBox.h"
#include "component/VzPanel.h"
#include "platform/Log.h"

namespace kit {
namespace {

class SampleLayoutTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        AssetManager::reset();
        AssetManager::Services s;
        s.clock = &rt->clock();
        s.applicationDir = CLIENT_TEST_SOURCE_DIR;
        s.userStorageDir = dir / "user";
        s.platformFolder = "assets";
        assets = &AssetManager::create(s);
        sink = platform::addLogSink([this](platform::LogLevel, std::string_view tag, std::string_view m) {
            if (tag == "VzUIManager") complaints.push_back(std::string(m));
        });
    }
    void TearDown() override {
        platform::removeLogSink(sink);
        KitTest::TearDown();
    }
    int sink = 0;
    std::vector<std::string> complaints;
};

TEST_F(SampleLayoutTest, DemoDialogBuildsEveryControlAndShowsWithItsPictures) {
    auto d = VzUIManager::createdialog("kitdemo");
    ASSERT_TRUE(d);
    EXPECT_TRUE(complaints.empty()) << complaints.front();
    d->setVisible(true);
    for (int i = 0; i < 60 && !d->visible(); ++i) frame();
    ASSERT_TRUE(d->visible());
    EXPECT_TRUE(d->getLabel(2));
    EXPECT_TRUE(d->getCheckbox(5));
    EXPECT_TRUE(d->getAnimation(9) && d->getAnimation(9)->running());
    for (int id : {10, 11, 12}) {
        auto b = d->getButton(id);
        ASSERT_TRUE(b) << id;
        EXPECT_TRUE(b->upState()) << "button " << id << " found its pictures";
    }
    EXPECT_TRUE(d->getButton(12)->getFrontImage()->bgImages()[1]->texture());
    EXPECT_TRUE(d->getPanel(1)->bgImages()[3]->texture()) << "the demo atlas's bar";
    EXPECT_TRUE(d->getPanel(3)->bgImages()[0]->texture()) << "the base atlas's nine-grid";
    EXPECT_TRUE(d->getCloseBtn()->upState()) << "the close button from the base atlas";
    EXPECT_TRUE(d->titleNameImage()->texture());
    EXPECT_EQ(d->getPanel(7)->y(), 170) << "anchored at the bottom centre of its panel";
}

// What a person tries first in the demo: the edit field shows its layout text
// and takes a tap, the tree's nodes open on a tap of their button, the combo
// box's list lies on its bubble.
TEST_F(SampleLayoutTest, DemoWidgetsCanBeTriedByTapping) {
    assets->enqueue({"assets/textures/ui_miniui.vmpk"});
    assets->loadQueue();
    auto d = VzUIManager::createdialog("kitdemo");
    ASSERT_TRUE(d);
    d->setVisible(true);
    for (int i = 0; i < 60 && !d->visible(); ++i) frame();
    ASSERT_TRUE(d->visible());

    auto list = d->getListBox(25);
    ASSERT_TRUE(list);
    for (int i = 0; i < 12; ++i) {
        auto row = std::make_shared<VzPanel>();
        row->setSize(400, 36);
        list->Addcom2(row);
    }
    frame();
    auto edit = d->getTyped<VzEdit>(30);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->text(), "输入文字");
    ASSERT_TRUE(edit->snapshotImage()->texture()) << "the layout's text is shown";
    const platform::Point e = edit->localToGlobal({20, 20});
    platform::DisplayObject* hit = rt->stage().hitTest(e);
    EXPECT_EQ(hit, edit.get()) << (hit ? typeid(*hit).name() : "nothing");
    tap(e.x, e.y);
    EXPECT_TRUE(edit->editing());

    auto combo = d->getComboBox(31);
    ASSERT_TRUE(combo);
    combo->open();
    ASSERT_TRUE(combo->isOpen());
    auto bubble = combo->listBox()->bgImages()[9];
    ASSERT_TRUE(bubble && bubble->texture()) << "the drop-down lies on its bubble";
    EXPECT_FLOAT_EQ(bubble->width(), combo->listBox()->width());
    combo->close();

    d->getTab(20)->setSelectIndex(1); // the tree's page is built when opened
    auto tree = d->getTyped<VzTreeBox>(28);
    ASSERT_TRUE(tree);
    auto node = tree->appendNode(nullptr, "group");
    tree->appendNode(node, "item");
    frame();
    auto row = std::dynamic_pointer_cast<VzPanel>(tree->getContentChild(0));
    ASSERT_TRUE(row);
    auto button = std::dynamic_pointer_cast<VzButton>(row->getChildAt(-2));
    ASSERT_TRUE(button);
    EXPECT_FLOAT_EQ(button->width(), 15) << "the expand picture gives the button its size";
    EXPECT_FLOAT_EQ(button->height(), 15);

    auto bar = d->getTyped<VzProgressBar>(35);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->textColor() & 0xFFFFFF, 0xFFFFFFu) << "the value reads light on the dark bar";
}

TEST_F(SampleLayoutTest, AlertLayoutMatchesTheAlertPictures) {
    auto d = VzUIManager::createdialog("alertdialog");
    ASSERT_TRUE(d);
    EXPECT_TRUE(complaints.empty()) << complaints.front();
    for (int i = 0; i < 60 && !assets->getTextureAtlas("ui_alert"); ++i) frame();
    EXPECT_TRUE(d->getPanel(2)->bgImages()[1]->texture());
    EXPECT_EQ(d->getButton(5)->width(), 170);
}

// Controls of the sample layouts that a player saw overlapping or sticking
// out of their frame: each group lies inside its frame (a panel of the
// layout, 0 for the dialog itself) once its pictures have loaded and gave
// the controls their sizes, and no two of them overlap.
TEST_F(SampleLayoutTest, ControlsLieInsideTheirFrameAndApart) {
    struct Case {
        const char* layout;
        const char* atlas;
        int frame;
        std::vector<int> controls;
        int tabButton = 0; // tapped first, to build its page
    };
    const std::vector<Case> cases = {
        {"kfyzApplyList", "ui_kfyz", 18, {19, 20, 21, 22, 23}}, // an applicant's row: refuse and accept
        {"kfyzdailog", "ui_kfyz", 74, {94}, 17},           // the honour rank's "?" in its panel
        {"kfyzdailog", "ui_kfyz", 202, {74, 95, 106}, 17}, // the buy panel's toggle on the rank page
        {"kfyzdailog", "ui_kfyz", 118, {120, 124}, 17},    // a buy row: slot and buy button
        {"kfyzdailog", "ui_kfyz", 105, {110, 117}, 17},    // the buy panel: list and top-up
        {"kfyzdailog", "ui_kfyz", 131, {133, 136}, 18},    // an honour shop card: slot and exchange
        {"Addfriendsdialog", "ui_friend", 27, {14, 18}},   // a recommended player's card: face and add
        {"consignSales", "ui_market", 5, {11, 12, 13, 14, 15, 32, 31, 37, 33, 36, 38, 20}}, // the market's buy page
        {"consignSales", "ui_market", 6, {67, 68, 69, 79, 80, 81}, 3},                      // its sell page
        {"treasure2dialog", "ui_market", 0, {31, 32, 33, 34, 35, 23}},                      // the exchange's kind tabs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " frame " + std::to_string(c.frame));
        auto d = VzUIManager::createdialog(c.layout);
        ASSERT_TRUE(d);
        d->setVisible(true);
        for (int i = 0; i < 60 && !assets->getTextureAtlas(c.atlas); ++i) frame();
        frame();
        if (c.tabButton) {
            auto button = d->getComponent(c.tabButton);
            ASSERT_TRUE(button);
            const platform::Rectangle b = button->getBounds(&rt->stage());
            tap(b.x + b.width / 2, b.y + b.height / 2);
            frame();
        }
        const platform::DisplayObject* frameObject = c.frame ? static_cast<platform::DisplayObject*>(d->getComponent(c.frame).get()) : d.get();
        ASSERT_TRUE(frameObject);
        const platform::Rectangle outer{0, 0, frameObject->width(), frameObject->height()};
        std::vector<std::pair<int, platform::Rectangle>> seen;
        for (int id : c.controls) {
            auto control = d->getComponent(id);
            ASSERT_TRUE(control) << id;
            const platform::Rectangle r = control->getBounds(frameObject);
            EXPECT_TRUE(r.x >= outer.x - 0.5f && r.y >= outer.y - 0.5f && r.x + r.width <= outer.width + 0.5f &&
                        r.y + r.height <= outer.height + 0.5f)
                << "control " << id << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height
                << " leaves its frame of " << outer.width << "x" << outer.height;
            for (auto& [other, o] : seen)
                EXPECT_FALSE(r.x < o.x + o.width - 0.5f && o.x < r.x + r.width - 0.5f && r.y < o.y + o.height - 0.5f &&
                             o.y < r.y + r.height - 0.5f)
                    << "controls " << other << " and " << id << " overlap";
            seen.emplace_back(id, r);
        }
    }
}

} // namespace
} // namespace kit
