// Every HUD control that opens a dialog reaches the dialog built in this
// client through the dialog registry; only features without a dialog here
// show the stand-in box.
#include <functional>
#include <set>

#include "HudFixture.h"
#include "component/VzComponent.h"
#include "ui/ClientDialogs.h"
#include "ui/minimap/minimapDialog.h"

namespace kit {
namespace {

class HudLauncherTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // Every dialog of the sample set with its layout, as the client has them.
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/ui"))
            if (e.path().extension() == ".Xml")
                std::filesystem::copy_file(e.path(), dir / "app/assets/ui" / e.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        registerClientDialogs();
    }
    // Every HUD component that takes taps, with its layout id.
    static void tappable(platform::DisplayObjectContainer& node, std::vector<std::shared_ptr<VzComponent>>& out) {
        for (int i = 0; i < node.numChildren(); ++i) {
            auto child = node.getChildAt(i);
            if (auto c = std::dynamic_pointer_cast<VzComponent>(child); c && c->hasEventListener(VzEvent::Triggered))
                out.push_back(c);
            if (auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child)) tappable(*box, out);
        }
    }
    // Closes every dialog but the HUD, so that the next tap starts clean.
    void closeAll() {
        for (const std::string& name : VzUIManager::registeredNames())
            if (name != "control")
                if (auto d = VzUIManager::creategetmeDialog(name)) d->Close();
        if (control::instance) control::instance->setBGpanelVisible(false);
    }
    // The built dialogs that show as stand-ins now.
    static std::vector<std::string> builtShownAsStandIns() {
        const auto& built = clientDialogNames();
        std::vector<std::string> out;
        for (const std::string& name : VzUIManager::registeredNames()) {
            auto d = VzUIManager::creategetmeDialog(name);
            if (d && FeatureStandIn::isStandIn(*d) && std::find(built.begin(), built.end(), name) != built.end())
                out.push_back(name);
        }
        return out;
    }
};

TEST_F(HudLauncherTest, NoHudControlShowsTheStandInOfABuiltDialog) {
    control& h = hud();
    h.setVisible(true);
    for (int id = 1; id <= 60; ++id) h.openBtnindexLst.push_back(std::to_string(id));
    std::vector<std::shared_ptr<VzComponent>> controls;
    tappable(h, controls);
    ASSERT_GT(controls.size(), 30u);
    int standIns = 0;
    for (const auto& c : controls) {
        if (!control::instance) break; // a control that leaves the game ends the sweep
        c->dispatchEventWith(VzEvent::Triggered, false);
        const auto wrong = builtShownAsStandIns();
        EXPECT_TRUE(wrong.empty()) << "control " << c->ID() << " showed the stand-in of " << wrong.front();
        for (const std::string& name : VzUIManager::registeredNames())
            if (auto d = VzUIManager::creategetmeDialog(name); d && FeatureStandIn::isStandIn(*d)) ++standIns;
        closeAll();
    }
    EXPECT_GT(standIns, 0) << "features without a dialog here still show their stand-in";
}

TEST_F(HudLauncherTest, MapButtonOpensTheMapDialogOverTheCover) {
    control& h = hud();
    h.setVisible(true);
    h.panel(369)->dispatchEventWith(VzEvent::Triggered, false);
    ASSERT_TRUE(minimapDialog::instance);
    EXPECT_TRUE(minimapDialog::instance->visible() || minimapDialog::instance->isloading());
    EXPECT_EQ(VzUIManager::creategetmeDialog("minimapDialog"), minimapDialog::instance);
    EXPECT_FALSE(FeatureStandIn::isStandIn(*minimapDialog::instance));
    EXPECT_TRUE(control::showBGPanel);
    // A tap on the cover closes it like any dialog that allows it.
    tap(20, 20);
    EXPECT_FALSE(minimapDialog::instance);
}

TEST_F(HudLauncherTest, EveryBuiltDialogIsRegisteredUnderItsOwnName) {
    for (const std::string& name : clientDialogNames()) {
        auto maker = LuaScript::dialogMaker(name);
        ASSERT_TRUE(maker) << name;
        auto d = maker();
        if (!d) continue; // a dialog whose layout is missing from the sample set
        EXPECT_EQ(d->DialogName(), name);
        EXPECT_FALSE(FeatureStandIn::isStandIn(*d)) << name;
        EXPECT_EQ(VzUIManager::creategetmeDialog(name), d) << name;
        d->Close();
    }
}

} // namespace
} // namespace kit
