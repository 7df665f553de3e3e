#pragma once
// A live client for the fuzz targets that feed the game's handlers: a
// headless runtime on a manual clock over the sample set, the entry object
// started to the login state, the map 1000 and a main player in it. Built
// once per process; each input then runs against the same live state, as the
// client meets a stream of messages, and a frame runs after it.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Brov_Main.h"
#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "engine/SystemUtil.h"
#include "network/Struct.h"
#include "network/TcpSock.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NativeExtensions.h"
#include "platform/RecordingSound.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "platform/display/Stage.h"
#include "ui/control.h"
#include "worker/LoadWorkerModule.h"

namespace fuzzshell {

namespace fs = std::filesystem;

inline client::platform::Runtime& rt() { return client::platform::Runtime::get(); }

// One 16 ms frame of the manual clock.
inline void frame() { rt().runFrames(1, 16); }

// The runtime, the system utilities and the entry object over the sample set,
// as the client makes them (not started); its saved data in a fresh scratch
// folder of that name. The start-up benchmark makes its start-ups with it too.
inline client::Brov_Main& makeEntry(const char* name)
{
    using namespace client;
    const fs::path scratch = fs::temp_directory_path() / name;
    fs::remove_all(scratch);
    fs::create_directories(scratch / "documents");
    fs::create_directories(scratch / "storage");
    platform::Folders folders{CLIENT_SOURCE_DIR, scratch / "documents", scratch / "storage"};
    auto& runtime = platform::Runtime::install(std::make_unique<platform::Runtime>(std::make_unique<platform::ManualClock>(), folders));
    runtime.setService<platform::Sound>(std::make_shared<platform::RecordingSound>());
    runtime.setService(std::make_shared<platform::NativeExtensions>());
    runtime.stage().resizeWindow(1366, 768);
    auto config = SystemUtil::Config::forEdition("desktop");
    config.applicationId = "com.ostrel.fuzz";
    config.applicationName = "fuzz";
    config.applicationVersion = "1.0.0";
    config.folders = folders;
    SystemUtil::create(config);
    LoadWorkerModule::registerBuiltin();
    platform::Settings settings;
    settings.set("credentials.folder", (scratch / "credentials").string());
    settings.set("credentials.secretService", false);
    return Brov_Main::create(runtime, settings);
}

inline void start(const char* name)
{
    using namespace client;
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    static Brov_Main* brov = nullptr;
    brov = &makeEntry(name);
    // Nothing leaves the process: no connection is opened, no message sent.
    TcpSock::getMe().connectHook = [](const std::string&, int) {};
    Struct::sendObserver = [](const Struct&) {};
    brov->start();
    for (int i = 0; i < 2000 && !brov->gameStarted(); ++i) frame();
    if (!brov->gameStarted()) __builtin_trap();
    control::getme();
    gamemap& map = gamemap::getme();
    map.setMapIdForTest(1000);
    MainPlayer& me = Game::mainPlayer();
    me.m_szTmpID = "5001";
    me.m_nMapX = me.m_nNewMapX = 40;
    me.m_nMapY = me.m_nNewMapY = 40;
    CreatureManager::Add(Game::mainPlayerPtr());
    map.AddDrawCreature(&me);
    Brov_Main::ClientMapchangeComplete = true;
    // The live client is not taken down at exit: its statics and those of
    // the libraries it uses would be destroyed in no order that fits them.
    // Every input is still checked for leaks as it runs.
    std::atexit([] { std::_Exit(0); });
}

} // namespace fuzzshell
