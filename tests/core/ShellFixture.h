/*
 * Gives each test a client of its own, built from nothing and torn down afterwards. SetUp clears
 * the global state and lays out the folders; the test may then change settings or switch to copied
 * assets before make builds the runtime and the entry object, or startToLogin runs that client up
 * to its started state. What the accessors return exists only after make, and runUntil moves the
 * client on frame by frame.
 */
#pragma once
// A headless runtime on a manual clock with the shell's singletons made and
// dropped around each test: the sample assets of the source tree as the
// application folder (or a copy a test may change), documents and storage in
// a scratch folder, a recording sound.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "component/VzComponent.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/MsgProc.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "engine/SystemUtil.h"
#include "network/TcpSock.h"
#include "platform/NativeExtensions.h"
#include "platform/RecordingSound.h"
#include "platform/ScriptedExtension.h"
#include "com/qk/GameProxy.h"
#include "launcher/jwsdkLoader.h"
#include "sdk/yaya/yayasdk.h"
#include "ui/mall/ChongZhiDialog.h"
#include "platform/Runtime.h"
#include "platform/display/Stage.h"
#include "sdk/deviceInfo.h"
#include "sdk/jwSdk.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "ui/alertdialogmanager.h"
#include "ui/character/characterDialog.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/login/createhero.h"
#include "ui/login/loadmap.h"
#include "ui/login/selectrole.h"
#include "ui/notice/noticedialog.h"
#include "ui/reviveDialog.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "worker/LoadWorker.h"
#include "worker/LoadWorkerModule.h"

namespace shelltest {

namespace fs = std::filesystem;

// A test may also call this midway and then start again, as a loop over several settings does. The
// fixture's own settings survive it, but its sound and extensions pointers are stale until the
// next make.
inline void resetShellSingletons() {
    using namespace client;
    Brov_Main::reset();
    Game::reset();
    gamemap::reset();
    alertdialogmanager::reset();
    VzUIManager::reset();
    VzComponent::clearFilterTexts();
    LoadWorker::resetForTest();
    TcpSock::resetForTest();
    MsgProc::reset();
    StageEngine::reset();
    BdfManager::reset();
    mydb_gamecfg::reset();
    AssetManager::reset();
    AssetManager::szRemoteCDNUrl.clear();
    SystemUtil::reset();
    jwSdk::reset();
    jwsdkLoader::reset();
    deviceInfo::reset();
    yayasdk::reset();
    chatDialog::isPlayingAudio = false;
    ChongZhiDialog::reset();
    Brov_Main::m_pushNotifi.reset();
    CreatureManager::clear();
    control::instance.reset();
    chatDialog::instance.reset();
    NewselectserverDialog::instance.reset();
    // Static values outlive a test in the same process, so they are put back one by one; otherwise
    // a later test would begin with an earlier one's server choice.
    NewselectserverDialog::lastServer = nullptr;
    NewselectserverDialog::serverList = nullptr;
    NewselectserverDialog::serverListVersion.clear();
    NewselectserverDialog::noticeVersion.clear();
    NewselectserverDialog::SvrConfig.clear();
    NewselectserverDialog::Internal = 1;
    NewselectserverDialog::mInterSvrList.clear();
    noticedialog::instance.reset();
    noticedialog::haveshowed = false;
    AdvertisementDialog::instance.reset();
    selectrole::instance.reset();
    createhero::instance.reset();
    loadmap::instance.reset();
    reviveDialog::instance.reset();
    characterDialog::instance.reset();
    stUserSettingsEndecoder::resetForNewCharacter();
    // Set after the reset above, which therefore cannot undo it.
    stUserSettingsEndecoder::settinginfo.boBGMusic(true);
    // Last, because Brov_Main was created with a reference to the runtime and is dropped while
    // that still exists.
    platform::Runtime::reset();
}

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Needed besides the call in TearDown, since a test without this fixture may have run
        // earlier in the process.
        resetShellSingletons();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // One folder per test, such as shell/GameRoot.IconAnimationEventAtMostEvery100Ms, so tests
        // running side by side do not share files.
        scratch = fs::path(CLIENT_TEST_BINARY_DIR) / "shell" / (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(scratch);
        fs::create_directories(scratch / "documents");
        fs::create_directories(scratch / "storage");
        application = CLIENT_TEST_SOURCE_DIR;
    }

    void TearDown() override {
        resetShellSingletons();
        std::error_code ec;
        // With an error code the removal does not throw, so a leftover file cannot fail a finished
        // test; the next SetUp of the same test removes the folder again.
        fs::remove_all(scratch, ec);
    }

    // The sample assets copied, so that a test may take pictures away.
    void useApplicationCopy() {
        // Call before make, which copies this path into the runtime's folders.
        application = scratch / "app";
        // The recursive copy creates only the last folder of its target, so the parent must exist.
        fs::create_directories(application);
        fs::copy(fs::path(CLIENT_TEST_SOURCE_DIR) / "assets", application / "assets", fs::copy_options::recursive);
    }

    // Makes the runtime, the system utilities and the entry object (not started).
    client::Brov_Main& make(const std::string& edition = "desktop", int windowW = 1366, int windowH = 768) {
        using namespace client;
        platform::Folders folders{application, scratch / "documents", scratch / "storage"};
        // Any name other than "ios" or "android", even a misspelt one, selects Desktop here.
        platform::Edition ed = edition == "ios" ? platform::Edition::Ios
                               : edition == "android" ? platform::Edition::Android
                                                      : platform::Edition::Desktop;
        auto& rt = platform::Runtime::install(
            std::make_unique<platform::Runtime>(std::make_unique<platform::ManualClock>(), folders, ed));
        sound = &rt.setService<platform::Sound>(std::make_shared<platform::RecordingSound>());
        // A phone edition has its channel SDK: a scripted one that initialises.
        extensions = &rt.setService(std::make_shared<platform::NativeExtensions>());
        if (ed != platform::Edition::Desktop) {
            channelSdk = std::make_shared<platform::ScriptedExtension>();
            // Scripted before the entry object exists, so the answer is ready whenever start-up
            // calls init.
            channelSdk->emitAfter("init", "init_success", "");
            extensions->install(GameProxy::kExtension, channelSdk);
        }
        rt.stage().resizeWindow(windowW, windowH);
        auto config = SystemUtil::Config::forEdition(edition);
        // The test of top icon 39 looks for this exact id in its settings list.
        config.applicationId = "com.ostrel.test";
        config.applicationName = "test";
        config.applicationVersion = "1.0.0";
        config.folders = folders;
        SystemUtil::create(config);
        LoadWorkerModule::registerBuiltin();
        // Saved passwords stay in the test's own folder.
        settings.set("credentials.folder", (scratch / "credentials").string());
        // Both credentials keys are overwritten on every make, whereas the host list below is
        // filled only when absent, so a test can bring its own.
        settings.set("credentials.secretService", false);
        // The test server's HTTP side is plain http on the loopback address.
        if (settings.get("http.plainHttpHosts").is_null())
            settings.set("http.plainHttpHosts", nlohmann::json::array({"127.0.0.1"}));
        return Brov_Main::create(rt, settings);
    }

    client::platform::Runtime& rt() { return client::platform::Runtime::get(); }
    // The cast holds because make installs a RecordingSound; before make the pointer is null.
    client::platform::RecordingSound& recorder() { return static_cast<client::platform::RecordingSound&>(*sound); }

    // Runs 16 ms frames until the condition holds; false after maxFrames.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        // The condition is checked before each frame, so one already true costs no frame. The
        // default limit is 2000 frames of 16 ms, or 32 s on the manual clock.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            rt().runFrames(1, 16);
        }
        return done();
    }

    // Start-up all the way to the login state.
    client::Brov_Main& startToLogin(const std::string& edition = "desktop", int w = 1366, int h = 768) {
        auto& brov = make(edition, w, h);
        brov.start();
        // ASSERT_TRUE cannot be used in a function that returns a value, so after a failed start
        // the test is marked failed but continues.
        EXPECT_TRUE(runUntil([&] { return brov.gameStarted(); }));
        return brov;
    }

    fs::path userStorage() const { return client::SystemUtil::getme().userStorageDirectory(); }

    fs::path scratch;
    fs::path application;
    client::platform::Settings settings;
    client::platform::Sound* sound = nullptr;
    client::platform::NativeExtensions* extensions = nullptr;
    // Set only by a make for a phone edition; empty in a test that uses just the desktop.
    std::shared_ptr<client::platform::ScriptedExtension> channelSdk;
};

} // namespace shelltest
