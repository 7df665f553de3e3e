// Every HUD control that opens a dialog reaches the dialog built in this
// client through the dialog registry, with the services registered as the
// client starts them; only features without a dialog here show the stand-in
// box.
#include <functional>
#include <set>

#include "HudFixture.h"
#include "component/VzComponent.h"
#include "core/GameServices.h"
#include "network/TcpSock.h"
#include "platform/Settings.h"
#include "ui/ClientDialogs.h"
#include "ui/minimap/minimapDialog.h"
#include "ui/character/characterDialog.h"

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
        // The registrations as the client makes them at start, on a socket
        // that never connects.
        TcpSock::resetForTest();
        TcpSock& sock = TcpSock::getMe();
        sock.connectHook = [](const std::string&, int) {};
        installGameServices(*rt, settings, sock);
    }
    void TearDown() override {
        closeAll();
        resetGameServices();
        TcpSock::resetForTest();
        HudTest::TearDown();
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
    // Shown all the way up to the stage.
    static bool shown(const platform::DisplayObject& o) {
        if (!o.stage()) return false;
        for (const platform::DisplayObject* p = &o; p; p = p->parent())
            if (!p->visible() || !p->touchable()) return false;
        return true;
    }
    // Closes every dialog but the HUD, so that the next tap starts clean.
    void closeAll() {
        for (const std::string& name : VzUIManager::registeredNames())
            if (name != "control")
                if (auto d = VzUIManager::creategetmeDialog(name)) d->Close();
        if (control::instance) control::instance->setBGpanelVisible(false);
    }
    // Every dialog this client builds, whatever registers it: the class
    // table's names (with the classes that register their own makers) and
    // every maker registered at start.
    static std::set<std::string> builtDialogs() {
        std::set<std::string> out;
        for (const std::string& qualified : clientDialogClasses()) out.insert(qualified.substr(qualified.rfind('.') + 1));
        for (const std::string& name : LuaScript::registeredDialogNames()) out.insert(name);
        return out;
    }
    // The stand-ins shown now of dialogs this client builds.
    static std::vector<std::string> builtShownAsStandIns(const std::set<std::string>& built) {
        std::vector<std::string> out;
        for (const std::string& name : VzUIManager::registeredNames()) {
            auto d = VzUIManager::creategetmeDialog(name);
            if (d && d->visible() && FeatureStandIn::isStandIn(*d) && built.count(name)) out.push_back(name);
        }
        return out;
    }
    platform::Settings settings;
};

// Features this client does not build keep the stand-in box (it says the
// feature is not open yet); a built dialog never shows as one.
TEST_F(HudLauncherTest, NoHudControlShowsTheStandInOfABuiltDialog) {
    control& h = hud();
    for (int id = 1; id <= 60; ++id) h.openBtnindexLst.push_back(std::to_string(id));
    showWithPictures(h);
    const std::set<std::string> built = builtDialogs();
    std::vector<std::shared_ptr<VzComponent>> controls;
    tappable(h, controls);
    ASSERT_GT(controls.size(), 30u);
    int tapped = 0;
    for (const auto& c : controls) {
        if (!control::instance) break; // a control that leaves the game ends the sweep
        if (!shown(*c)) continue;
        // The player's tap at the control's centre, hit-tested through the
        // stage: it must land on the control it aims at.
        EXPECT_TRUE(stageTap(c)) << "control " << c->ID();
        ++tapped;
        const auto wrong = builtShownAsStandIns(built);
        EXPECT_TRUE(wrong.empty()) << "control " << c->ID() << " showed the stand-in of " << wrong.front();
        closeAll();
        frame();
    }
    EXPECT_GT(tapped, 15) << "the HUD's controls are not shown to tap";
}

// The character button opens the character window centred on the stage,
// both ways.
TEST_F(HudLauncherTest, CharacterButtonOpensTheWindowCentred) {
    loadSampleAtlas("ui_control");
    control& h = hud();
    showWithPictures(h);
    ASSERT_TRUE(stageTap(h.button(14))) << "the character button is not there to tap";
    ASSERT_TRUE(characterDialog::instance);
    characterDialog& c = *characterDialog::instance;
    for (int i = 0; i < 200 && c.isloading(); ++i) frame();
    EXPECT_FLOAT_EQ(c.x(), float(Brov_Main::StageWidth) / 2 - c.width() / 2);
    EXPECT_FLOAT_EQ(c.y(), float(Brov_Main::StageHeight) / 2 - c.height() / 2);
}

TEST_F(HudLauncherTest, MapButtonOpensTheMapDialogOverTheCover) {
    // The HUD draws its pictures (the map button's among them) when its
    // atlas is there as it is built.
    loadSampleAtlas("ui_control");
    control& h = hud();
    showWithPictures(h);
    // The player's tap on the map button, hit-tested through the stage.
    ASSERT_TRUE(stageTap(h.panel(369))) << "the map button is not there to tap";
    ASSERT_TRUE(minimapDialog::instance);
    EXPECT_TRUE(minimapDialog::instance->visible() || minimapDialog::instance->isloading());
    EXPECT_EQ(VzUIManager::creategetmeDialog("minimapDialog"), minimapDialog::instance);
    EXPECT_FALSE(FeatureStandIn::isStandIn(*minimapDialog::instance));
    EXPECT_TRUE(control::showBGPanel);
    // A tap on the cover closes it like any dialog that allows it.
    tap(20, 20);
    EXPECT_FALSE(minimapDialog::instance);
}

// Every class of the table, those that register their own makers included,
// has its maker once the client has started.
TEST_F(HudLauncherTest, EveryBuiltDialogIsRegisteredUnderItsOwnName) {
    for (const std::string& qualified : clientDialogClasses()) {
        const std::string name = qualified.substr(qualified.rfind('.') + 1);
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
