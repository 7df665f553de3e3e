#pragma once
// The launcher's tests: a headless runtime on a manual clock over scratch
// application, documents and storage folders; the launcher's singletons are
// made and dropped around each test. LauncherServer runs the test server
// (tools/testserver) as the update service and content server.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/SystemUtil.h"
#include "launcher/LauncherPictures.h"
#include "launcher/MainModule.h"
#include "launcher/Polm_Mobile.h"
#include "launcher/UpdateWorker.h"
#include "launcher/Utils.h"
#include "launcher/jwsdkLoader.h"
#include "launcher/updatefilesworker.h"
#include "platform/Files.h"
#include "platform/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/Worker.h"
#include "sdk/deviceInfo.h"
#include "sdk/jwSdk.h"

namespace launchertest {

namespace fs = std::filesystem;
using nlohmann::json;

// tools/testserver/server.py with a scenario, stopped when the object goes.
class LauncherServer {
public:
    LauncherServer(const fs::path& dir, const json& scenario) {
        fs::create_directories(dir);
        scenarioFile_ = dir / "scenario.json";
        recordFile_ = dir / "record.jsonl";
        std::ofstream(scenarioFile_) << scenario.dump(1);
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM); // a test that aborts takes its server along
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            const std::string server = std::string(CLIENT_TEST_SOURCE_DIR) + "/tools/testserver/server.py";
            execlp("python3", "python3", "-B", server.c_str(), "--scenario", scenarioFile_.c_str(), "--record",
                   recordFile_.c_str(), "--keep-running", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        char line[256];
        if (f && std::fgets(line, sizeof line, f)) {
            auto ports = json::parse(line, nullptr, false);
            if (ports.is_object()) port_ = ports.value("http", 0);
        }
        if (f) fclose(f);
    }
    ~LauncherServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The HTTP requests the server saw, in order.
    std::vector<json> requests() const {
        std::vector<json> out;
        std::ifstream in(recordFile_);
        for (std::string line; std::getline(in, line);) {
            auto j = json::parse(line, nullptr, false);
            if (j.is_object() && j.contains("path") && j.contains("http")) out.push_back(j);
        }
        return out;
    }
    // The requests once at least n are in the record (the server writes it
    // from its own loop, a little after it answered); at most 10 s of real time.
    std::vector<json> requestsOnce(size_t n) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        auto r = requests();
        while (r.size() < n && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            r = requests();
        }
        return r;
    }
    // How many requests of the path, once the record holds at least `atLeast` of them.
    int countOnce(const std::string& path, int atLeast) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int n = count(path);
        while (n < atLeast && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            n = count(path);
        }
        return n;
    }
    int count(const std::string& path) const {
        int n = 0;
        for (auto& r : requests()) n += r.value("path", "") == path;
        return n;
    }

private:
    fs::path scenarioFile_, recordFile_;
    pid_t pid_ = -1;
    int port_ = 0;
};

inline json updateScenario(const json& http) {
    return json{{"name", "launcher"}, {"timeout_ms", 120000}, {"steps", json::array()}, {"http", http}};
}

class LauncherTest : public ::testing::Test {
protected:
    fs::path dir, app, docs, storage;
    client::platform::Settings settings;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(CLIENT_TEST_BINARY_DIR) / "launcher" / (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(dir);
        app = dir / "app";
        docs = dir / "docs";
        storage = dir / "storage";
        for (auto& d : {app, docs, storage}) fs::create_directories(d);
        client::launcher::updatefilesworker::registerBuiltin();
        write(app / "workerswfs/updatefilesworker.module", "updatefilesworker\n");
        write(app / "Brov_Main.module", "Brov_Main\n");
    }

    void TearDown() override {
        using namespace client;
        launcher::Polm_Mobile::reset();
        launcher::UpdateWorker::reset();
        launcher::MainModules::reset();
        launcher::LauncherPictures::reset();
        launcher::Utils::reset();
        deviceInfo::reset();
        jwSdk::reset();
        jwsdkLoader::reset();
        SystemUtil::reset();
        platform::Runtime::reset();
    }

    client::platform::Folders folders() const { return {app, docs, storage}; }

    // The runtime, the system utilities and the launcher's Utils for an edition.
    client::platform::Runtime& configure(const std::string& edition = "android") {
        using namespace client;
        platform::Runtime::reset();
        const platform::Edition e = edition == "ios" ? platform::Edition::Ios
                                    : edition == "android" ? platform::Edition::Android
                                                           : platform::Edition::Desktop;
        auto& rt = platform::Runtime::install(
            std::make_unique<platform::Runtime>(std::make_unique<platform::ManualClock>(), folders(), e));
        settings.set("app.id", "com.ostrel.test");
        settings.set("app.version", "1.0.0");
        settings.set("http.plainHttpHosts", json::array({"127.0.0.1"}));
        SystemUtil::Config c = SystemUtil::Config::forEdition(edition);
        c.applicationId = "com.ostrel.test";
        c.applicationVersion = "1.0.0";
        c.folders = folders();
        SystemUtil::create(std::move(c));
        launcher::Utils::configure(rt, settings);
        return rt;
    }

    fs::path perInstall() const { return docs / "Ostrel" / "com_ostrel_test_1_0_0"; }

    static void write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const fs::path& path) {
        auto t = client::platform::readTextFile(path);
        return t ? *t : std::string("<missing>");
    }

    // Runs frames (16 ms of the manual clock each) until pred holds, giving
    // the worker and the server real time; false after 30 s of real time.
    static bool pumpUntil(const std::function<bool()>& pred, int64_t realMs = 30000) {
        auto& rt = client::platform::Runtime::get();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            rt.runFrames(1, 16);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static void frames(int n, int64_t ms = 16) { client::platform::Runtime::get().runFrames(n, ms); }
    // A tap in the middle of what is shown, through the window and the
    // stage's hit test, as the player makes it.
    static void tapOn(client::platform::DisplayObject& target) {
        const auto b = target.getBounds(nullptr);
        auto& stage = client::platform::Runtime::get().stage();
        const auto w = stage.stageToWindow({b.x + b.width / 2, b.y + b.height / 2});
        stage.injectTouch(1, client::platform::TouchPhase::Began, w.x, w.y);
        stage.injectTouch(1, client::platform::TouchPhase::Ended, w.x, w.y);
    }
};

} // namespace launchertest
