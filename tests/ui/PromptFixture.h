#pragma once
// The kit world of ../component/KitFixture.h with the global strings of the
// sample config set and the alert and notice state reset around each test.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../component/KitFixture.h"
#include "component/VzButton.h"
#include "engine/BdfManager.h"
#include "ui/alertdialogmanager.h"
#include "ui/tipmsg/stagenoticelabel.h"
#include "ui/tipmsg/tipmsgStaticClass.h"

namespace kit {

class PromptTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        std::ifstream in(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/config/string.bdf", std::ios::binary);
        platform::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        ASSERT_TRUE(BdfManager::loadContainer("string", bytes, &error)) << error;
        ASSERT_TRUE(BdfManager::setGlobalString("string"));
    }
    void TearDown() override {
        alertdialogmanager::reset();
        stagenoticelabel::resetForTest();
        tipmsgStaticClass::reset();
        BdfManager::reset();
        KitTest::TearDown();
    }
    // A player's tap at the centre of a button, hit-tested through the stage
    // (tapThrough); a tap that lands elsewhere fails the test.
    ::testing::AssertionResult tapOn(const std::shared_ptr<VzButton>& b) {
        auto r = b ? tapThrough(*b) : ::testing::AssertionFailure() << "no button to tap";
        EXPECT_TRUE(r);
        return r;
    }
    // A texture pack of the sample set in the application folder, so that a
    // dialog drawn with it finishes loading and shows on the stage (a
    // dialog whose atlas is missing stays loading, off the stage, where no
    // tap reaches it). Whoever asks for it first loads it.
    void useSampleAtlas(const std::string& atlas) {
        std::filesystem::create_directories(dir / "app/assets/res_and/textures");
        if (atlas.empty()) return; // a dialog drawn without an atlas of its own
        const auto from = std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/res_and/textures" / (atlas + ".vmpk");
        ASSERT_TRUE(std::filesystem::exists(from)) << "the sample set has no atlas " << from;
        std::filesystem::copy_file(from, dir / "app/assets/res_and/textures" / (atlas + ".vmpk"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Puts the sample set's atlas of that name in place and loads it (a
    // dialog built after it draws its pictures).
    void loadSampleAtlas(const std::string& atlas) {
        useSampleAtlas(atlas);
        if (atlas.empty() || ::testing::Test::HasFatalFailure()) return;
        if (!assets->getTextureAtlas(atlas)) {
            assets->enqueue("assets/res_and/textures/" + atlas + ".vmpk");
            assets->loadQueue();
            for (int i = 0; i < 100 && !assets->getTextureAtlas(atlas); ++i) frame();
        }
        ASSERT_TRUE(assets->getTextureAtlas(atlas)) << "the sample atlas " << atlas << " did not load";
    }
    void loadAlertAtlas() {
        loadAtlas("ui_alert", {{"alert_colorBg_scale9", 100, 100}, {"alert_bg_1", 573, 422}, {"alert_fhwztip_1", 81, 38},
                               {"alert_btn1_1", 170, 60}});
    }
};

} // namespace kit
