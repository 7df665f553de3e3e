// Arbitrary bytes as the saved login data "savedata.cfg" (GB2312 JSON with
// eight keys): the login screen reads it at start-up, then shows the cached
// server list and the last server from it. Whatever the file holds, the read
// leaves a list of server entries (or none) and a server entry (or none), and
// the texts the screen makes of them come out without a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/SystemUtil.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "ui/login/NewselectserverDialog.h"

using namespace client;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    const fs::path dir = fs::temp_directory_path() / ("saved_login_fuzz_" + std::to_string(::getpid()));
    fs::create_directories(dir / "documents");
    fs::create_directories(dir / "storage");
    platform::Folders folders{dir / "app", dir / "documents", dir / "storage"};
    platform::Runtime::install(std::make_unique<platform::Runtime>(std::make_unique<platform::ManualClock>(), folders,
                                                                   platform::Edition::Desktop));
    auto config = SystemUtil::Config::forEdition("desktop");
    config.folders = folders;
    SystemUtil::create(config);
    platform::Settings settings;
    settings.set("credentials.folder", (dir / "credentials").string());
    settings.set("credentials.secretService", false);
    NewselectserverDialog::configure(settings); // no login web service: no notice request goes out
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::writeFile(NewselectserverDialog::saveFile(), std::string(reinterpret_cast<const char*>(data), size));
    NewselectserverDialog::lastServer = nullptr;
    NewselectserverDialog::serverList = nullptr;
    NewselectserverDialog::initMsg();
    const auto& list = NewselectserverDialog::serverList;
    const auto& last = NewselectserverDialog::lastServer;
    if (!list.is_null() && !list.is_array()) __builtin_trap();
    if (!last.is_null() && !last.is_object()) __builtin_trap();
    if (list.is_array())
        for (const auto& e : list) {
            if (!e.is_object()) __builtin_trap();
            (void)NewselectserverDialog::entryText(e);
            (void)NewselectserverDialog::statusOf(e);
        }
    if (last.is_object()) (void)NewselectserverDialog::entryText(last);
    (void)NewselectserverDialog::parseSvrConfig(NewselectserverDialog::SvrConfig);
    return 0;
}
