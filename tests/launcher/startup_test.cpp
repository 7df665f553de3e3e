// The launcher's road from its entry to the main module, headless on the
// manual clock, with the test server as update service and content server:
// the update query, "nochange", a new version, bad answers, the
// watchdog, the store and size alerts, a missing main module, the splash,
// the timing file and the device handlers.
#include <zlib.h>

#include "../platform/io_test_support.h"
#include "LauncherFixture.h"
#include "launcher/FileManifest.h"
#include "launcher/LauncherSdk.h"
#include "launcher/LauncherWidgets.h"
#include "platform/Browser.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/Touch.h"

using namespace client;
using namespace client::launcher;
using launchertest::json;
using launchertest::LauncherServer;
using launchertest::LauncherTest;
namespace fs = std::filesystem;

namespace {

// A test first writes the files it needs, then calls serve(), then launch(), and then pumps frames
// until the state it wants is reached. The launcher, the worker and the settings outlive a single
// launch, so TearDown() and restart() have to reset them by name.
class LauncherStartup : public LauncherTest {
protected:
    // Unset until the main module has been started, so that a start can be told from no start
    // whatever cdn was passed.
    std::optional<std::string> startedCdn;
    int starts = 0;
    std::unique_ptr<LauncherServer> server;
    std::shared_ptr<Polm_Android_loader> loader;

    void SetUp() override {
        LauncherTest::SetUp();
        // Several tests call TearDown() and SetUp() again inside a loop on the same fixture
        // object, so the member initializers alone would not clear the counts between cases.
        starts = 0;
        startedCdn.reset();
        // The factory runs at the moment the launcher starts the main module, which makes it the
        // place to count starts and to note the cdn handed over. It captures the fixture, and a
        // test may register its own factory under the same name to replace it.
        MainModules::registerBuiltin(MainModules::kName, [this](const LaunchParameters& p) {
            ++starts;
            startedCdn = p.cdn;
            return std::make_shared<MainModuleRoot>();
        });
        fs::create_directories(dir / "content");
    }
    void TearDown() override {
        // The loader leaves the stage and is released before the launcher singleton is reset, and
        // the server goes only after its client. The opener is cleared because a test may have set
        // one that refers to its own local variables.
        if (loader) loader->removeFromParent(true);
        loader.reset();
        Polm_Mobile::reset();
        server.reset();
        platform::setBrowserOpener(nullptr);
        LauncherTest::TearDown();
    }

    // Without an update the "update" key is left out of the scenario altogether, so only the given
    // routes are described. The routes are moved into the scenario. The fatal assertion is the
    // reason this returns void.
    void serve(json routes, json update = nullptr) {
        json http{{"routes", std::move(routes)}};
        if (!update.is_null()) http["update"] = update;
        server = std::make_unique<LauncherServer>(dir / "server", launchertest::updateScenario(http));
        ASSERT_NE(server->port(), 0);
    }

    // Starts the launcher as the application would: settings first, then setup, then the loader on
    // the stage. The returned reference is to the singleton and ends with the next
    // Polm_Mobile::reset(), so after restart() the new reference must be used.
    Polm_Mobile& launch(const std::string& edition = "android") {
        auto& rt = configure(edition);
        // The server picks its port when it is created, so its address can be set only here. A
        // test that wants the server used has to call serve() before launch().
        if (server) settings.set("services.url", server->base());
        Polm_Mobile::setup(rt, settings);
        loader = Polm_Android_loader::create();
        rt.stage().addChild(loader);
        return Polm_Mobile::getme();
    }

    // The next start of the application: the same folders and server.
    Polm_Mobile& restart() {
        if (loader) loader->removeFromParent(true);
        loader.reset();
        Polm_Mobile::reset();
        UpdateWorker::reset();
        Utils::reset();
        SystemUtil::reset();
        // The count must go back to zero, or the wait for the next start would end at once on the
        // start before it.
        starts = 0;
        startedCdn.reset();
        return launch("android");
    }

    // A packaged manifest of version 1 and an update of version 2 on the
    // test server; the files of the update are returned by path.
    std::map<std::string, std::string> offerUpdate(int smallFiles, json extra = json::object()) {
        // The small files matter by their number and their long names, which make the manifest
        // grow while the download itself stays small. Each one holds its own index, so a file
        // stored under the wrong name would show in the comparison.
        std::map<std::string, std::string> files{{"assets/ui/a.bin", std::string(3000, 'a')}};
        for (int i = 0; i < smallFiles; ++i)
            files["assets/ui/a_file_with_a_long_name_" + std::to_string(i) + ".bin"] = std::to_string(i);
        // The packaged manifest lists no files, so each file on the server is new to this
        // installation.
        write(app / "filesversion.json", R"({"ver":"1","files":{}})");
        for (auto& [path, bytes] : files) write(dir / "content" / path, bytes);
        json update{{"folder", (dir / "content").string()}, {"ver", "2"}};
        // Keys of extra are merged over the folder and version, so a test can add to the update,
        // as the redirects do, or replace a part of it.
        update.update(extra);
        // The redirect target serves the same bytes as the file it stands in for, so a redirect
        // that is followed gives the content the update expects.
        json routes = extra.contains("redirects") ? json{{"/elsewhere/a.bin", {{"text", files["assets/ui/a.bin"]}}}}
                                                  : json::object();
        serve(routes, update);
        return files;
    }

    // Confirms the size alert whenever it shows, until the main module starts.
    bool startedConfirming(Polm_Mobile& l) {
        // The condition itself does the tapping: on each call it looks for a visible size alert,
        // lets it fade in for 30 frames and confirms it. An update that fails before any alert
        // still ends here, since only the start of the main module is waited for.
        return pumpUntil([&] {
            if (l.step() == Polm_Mobile::Step::Confirming && l.alertBox() && l.alertBox()->visible()) {
                frames(30);
                tapOn(l.alertBox()->confirmButton());
            }
            return starts > 0;
        });
    }

    // Also true when the launcher has given up for want of a main module, so that such a test need
    // not run into the wait's limit. A test that expects a real start has to check starts as well.
    bool started() { return pumpUntil([&] { return starts > 0 || Polm_Mobile::getme().step() == Polm_Mobile::Step::NoMainModule; }); }

};

TEST_F(LauncherStartup, NochangeSendsTheQueryAndStartsWithTheRecordedCdn) {
    write(perInstall() / "update.info", R"({"ver":"5","cdn":"https://c.test/"})");
    serve({{"/getUpdate.php", {{"text", "nochange"}}}});
    Polm_Mobile& l = launch("android");
    ASSERT_TRUE(started());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(startedCdn, "https://c.test/");
    auto requests = server->requestsOnce(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["path"], "/getUpdate.php");
    EXPECT_EQ(requests[0]["query"], "ver=5&plat=android&appid=com.ostrel.test&spCom=&appver=1.0.0");
    EXPECT_EQ(read(perInstall() / "update.info"), R"({"ver":"5","cdn":"https://c.test/"})");
    // Without a timing file the SDK is not started ahead of the splash; the test with "start.hbd"
    // shows the other case.
    EXPECT_FALSE(l.initAtStart);
    // The launcher leaves 2 s after the hand-over, with its background.
    frames(130);
    // The 130 frames of 16 ms make 2080 ms, just past the 2 s.
    EXPECT_EQ(l.step(), Polm_Mobile::Step::HandedOver);
    EXPECT_EQ(l.parent(), nullptr);
    EXPECT_EQ(l.background(), nullptr);
}

TEST_F(LauncherStartup, QueryValuesArePercentEncodedAndTheTestMarkerSendsTheTestId) {
    // Put into the query as it stands, this version would add a second "plat" parameter. Encoded,
    // "&" becomes %26 and "=" becomes %3D, so it stays one value.
    write(perInstall() / "update.info", R"({"ver":"5&plat=ios","cdn":"https://c.test/"})");
    // The folder name is built from the application id and version seen in the query below, with
    // underscores for the dots.
    write(docs / "Ostrel/com_ostrel_test_1_0_0" / Polm_Mobile::kTestMarker, "");
    settings.set("launcher.testAppId", "test id");
    serve({{"/getUpdate.php", {{"text", "nochange"}}}});
    launch("ios");
    ASSERT_TRUE(started());
    auto requests = server->requestsOnce(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["query"], "ver=5%26plat%3Dios&plat=ios&appid=com.ostrel.test&spCom=test%20id&appver=1.0.0");
}

TEST_F(LauncherStartup, NewVersionFetchesTheManifestOnceWhicheverComesFirst) {
    // The worker named here reports ready only after the manifest is in.
    platform::registerWorker("slowupdater", [](platform::WorkerContext& ctx) {
        // The sleep holds back the worker's ready report while the manifest, which has no delay in
        // this case, arrives. The other case turns the order round with an answer that is 600 ms
        // late.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        updatefilesworker::run(ctx);
    });
    for (bool workerLate : {false, true}) {
        SCOPED_TRACE(workerLate ? "worker ready last" : "manifest last");
        // The framework has already run SetUp() for the first case, so each round tears down first
        // and then builds fresh folders, launcher and server.
        TearDown();
        SetUp();
        // This file holds the name under which the worker was registered, which is how the slow
        // one is put in its place.
        write(app / "workerswfs/updatefilesworker.module", workerLate ? "slowupdater" : "updatefilesworker");
        write(app / "filesversion.json", R"({"ver":"4","files":{}})");
        json slowManifest{{"json", {{"ver", "4"}, {"files", json::object()}}}};
        if (!workerLate) slowManifest["delay_ms"] = 600;
        // The answer names the server itself (from the scenario's variables), without the closing "/".
        serve({{"/slow/filesversion.json", slowManifest},
               {"/getUpdate.php", {{"json", {{"Ver", "3"}, {"content", "http://$host:${http_port}/slow"}}}}}});
        Polm_Mobile& l = launch("android");
        ASSERT_TRUE(started());
        // The answer gave the address without the closing slash; the launcher has to add it before
        // it records the cdn and passes it on.
        const std::string cdn = server->base() + "/slow/";
        EXPECT_EQ(startedCdn, cdn);
        EXPECT_EQ(server->countOnce("/slow/filesversion.json", 1), 1);
        // Two requests in all, the query and the manifest. A second fetch by whichever side comes
        // last would make it three.
        EXPECT_EQ(server->requestsOnce(2).size(), 2u);
        EXPECT_EQ(l.alertBox(), nullptr); // equal manifest versions: nothing to confirm
        auto info = UpdateInfo::read(perInstall() / "update.info");
        ASSERT_TRUE(info);
        // The two versions are separate: "3" from the service's answer goes to update.info, while
        // the manifest keeps its own "4".
        EXPECT_EQ(info->ver, "3");
        EXPECT_EQ(info->cdn, cdn);
        auto saved = FileManifest::read(perInstall() / "filesversion.json");
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->ver, "4");
    }
}

TEST_F(LauncherStartup, BadAnswersStartTheInstalledModuleWithoutRequestOrWrite) {
    // In order: an http address on a host other than the test server, a scheme that is not http at
    // all, text that does not parse, an error status, and valid JSON that is not an object.
    for (const json& answer : {json{{"json", {{"Ver", "3"}, {"content", "http://c.test/"}}}},
                               json{{"json", {{"Ver", "3"}, {"content", "ftp://c.test/"}}}},
                               json{{"text", "{broken"}}, json{{"status", 500}, {"text", ""}},
                               json{{"json", json::array({1, 2})}}}) {
        SCOPED_TRACE(answer.dump());
        TearDown();
        SetUp();
        serve({{"/getUpdate.php", answer}});
        Polm_Mobile& l = launch("android");
        ASSERT_TRUE(started());
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(startedCdn, "");
        EXPECT_EQ(l.updateVersion(), "");
        // No manifest request (it would have gone before the main module started).
        EXPECT_EQ(server->requestsOnce(1).size(), 1u);
        EXPECT_FALSE(fs::exists(perInstall() / "update.info"));
        EXPECT_FALSE(fs::exists(perInstall() / "filesversion.json"));
    }
}

// After 10 s without an answer the three local version files go and the
// check is sent again with an empty version, every 10 s, without limit.
TEST_F(LauncherStartup, ASilentServiceIsAskedAgainEveryTenSecondsWithoutAVersion) {
    write(perInstall() / "update.info", R"({"ver":"5","cdn":"https://c.test/"})");
    write(perInstall() / "lastversion.json", R"({"ver":"5","files":{}})");
    write(perInstall() / "filesversion.json", R"({"ver":"5","files":{}})");
    // The answer is held for 600 s, far beyond the 77 s or so that the clock is moved here, so
    // each check goes unanswered.
    serve({{"/getUpdate.php", {{"text", "nochange"}, {"delay_ms", 600000}}}});
    Polm_Mobile& l = launch("android");
    ASSERT_TRUE(pumpUntil([&] { return l.checksSent() == 1; }));
    EXPECT_NE(l.lastCheckAddress().find("?ver=5&"), std::string::npos) << l.lastCheckAddress();
    // Nine frames of one second stay inside the 10 s; the two that follow bring the wait to 11 s
    // and past it.
    frames(9, 1000);
    EXPECT_EQ(l.checksSent(), 1);
    EXPECT_TRUE(fs::exists(perInstall() / "update.info")) << "nothing goes within the 10 s";
    frames(2, 1000);
    EXPECT_EQ(l.checksSent(), 2);
    EXPECT_NE(l.lastCheckAddress().find("?ver=&plat="), std::string::npos) << l.lastCheckAddress();
    for (const char* name : {"update.info", "lastversion.json", "filesversion.json"})
        EXPECT_FALSE(fs::exists(perInstall() / name)) << name;
    // Each round moves the clock by 11 s, enough for one more check but not for two. By the last
    // round 77 s have passed, so seven waits have run out and 1 + 7 = 8 checks were sent. The
    // spare seconds add up to 7, still less than one more wait; many more rounds would break the
    // count.
    for (int n = 3; n <= 8; ++n) {
        frames(11, 1000);
        EXPECT_EQ(l.checksSent(), n);
    }
    EXPECT_EQ(starts, 0) << "no limit: still asking";
    EXPECT_EQ(l.indicator()->messageText(), "检查更新中");
    EXPECT_TRUE(l.indicator()->running());
}

TEST_F(LauncherStartup, StoreAlertOpensTheStoreOrQuitsAndStartsNoWorker) {
    std::vector<std::string> opened;
    // Notes the address instead of opening a browser, and returns true as an opener that
    // succeeded.
    platform::setBrowserOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The answer also carries a version and a content address, as for a normal update. The store
    // address has to win over them, which the single request and the idle worker below confirm.
    serve({{"/getUpdate.php", {{"json", {{"appstoreurl", "https://store.test/app"}, {"Ver", "9"}, {"content", "https://c.test/"}}}}}});
    Polm_Mobile& l = launch("android");
    ASSERT_TRUE(pumpUntil([&] { return l.step() == Polm_Mobile::Step::StoreAlert; }));
    frames(30);
    ASSERT_NE(l.alertBox(), nullptr);
    EXPECT_TRUE(l.alertBox()->visible());
    EXPECT_EQ(l.alertBox()->message(), "有新版本需要更新,前往更新,若更新请确认,取消将退出游戏.");
    tapOn(l.alertBox()->confirmButton());
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.test/app"});
    frames(60);
    // Confirming opens the store but does not let the game go on: 60 frames later nothing has
    // started and the indicator still runs.
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(UpdateWorker::getMe().isWorking());
    EXPECT_EQ(server->requestsOnce(1).size(), 1u);
    EXPECT_TRUE(l.indicator()->running());
    // The alert is brought back by hand so that the cancel button can be tried in the same launch.
    l.alertBox()->fadein();
    frames(30);
    tapOn(l.alertBox()->cancelButton());
    EXPECT_TRUE(platform::Runtime::get().quitRequested());
}

TEST_F(LauncherStartup, SizeAlertThenBarThenRecordThenMain) {
    const std::string a(200000, 'a'), b(100000, 'b');
    write(app / "filesversion.json", R"({"ver":"1","files":{}})");
    write(dir / "content/assets/ui/a.bin", a);
    write(dir / "content/assets/ui/b.bin", b);
    serve({}, {{"folder", (dir / "content").string()}, {"ver", "2"}});
    Polm_Mobile& l = launch("android");
    ASSERT_TRUE(pumpUntil([&] { return l.step() == Polm_Mobile::Step::Confirming; }));
    frames(30);
    ASSERT_NE(l.alertBox(), nullptr);
    // 200000 + 100000 bytes divided by 1048576 is 0.286, shown as 0.29. With a megabyte of 1000000
    // bytes it would read 0.30.
    EXPECT_EQ(l.alertBox()->message(), "有必要的资源文件需要更新,更新的数据为0.29MB,若更新请确认,取消将退出游戏.");
    EXPECT_FALSE(l.indicator()->running());
    EXPECT_EQ(l.progressBar(), nullptr);
    tapOn(l.alertBox()->confirmButton());
    // The bar is there as soon as the tap returns, with no frame in between.
    ASSERT_NE(l.progressBar(), nullptr);
    EXPECT_FLOAT_EQ(l.progressBar()->y(), 768 * 4 / 5.0f);
    // The caption as the last file's report leaves it (the launcher hears it first).
    std::string lastCaption;
    // Here a and b are the numbers of the event and hide the two file contents of the same names.
    // The first number passes the second only with the last file, so earlier captions are not
    // kept.
    UpdateWorker::getMe().addListener([&](const std::string& e, int64_t a, int64_t b) {
        if (e == "next" && a > b && l.progressBar()) lastCaption = l.progressBar()->text();
    });
    ASSERT_TRUE(pumpUntil([&] { return starts > 0; }));
    EXPECT_EQ(lastCaption, "(2/2)0.29MB/0.29MB");
    EXPECT_EQ(l.progressBar(), nullptr); // disposed when the main module starts
    EXPECT_EQ(read(perInstall() / "assets/ui/a.bin"), a);
    auto info = UpdateInfo::read(perInstall() / "update.info");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->ver, "2");
    EXPECT_EQ(info->cdn, server->base() + "/update/");
    EXPECT_EQ(startedCdn, server->base() + "/update/");
}

TEST_F(LauncherStartup, AFullDiskFailsTheUpdateAndTheNextStartWithRoomFetchesTheFiles) {
    // The remote manifest of 40 files is larger than the 1 KiB the
    // per-installation folder takes.
    const auto files = offerUpdate(40);
    // The 41 paths alone come to more than 1500 bytes, so the manifest cannot fit into 1024.
    platform::setFolderCapacityForTests(perInstall(), 1024);
    {
        // The capture ends with this block, so the second start's messages are not mixed with
        // those of the first.
        iotest::LogCapture logs;
        Polm_Mobile& l = launch("android");
        ASSERT_TRUE(started());
        EXPECT_EQ(l.alertBox(), nullptr); // nothing offered for download
        EXPECT_TRUE(logs.hasProblem({"remote file manifest cannot be saved"}));
    }
    // The limit has to go before restart(), which uses the same folder and must now be able to
    // write the manifest and the files.
    platform::clearFolderCapacityForTests();
    EXPECT_EQ(starts, 1);
    // No trace of version 2 may stay behind. Had update.info been written, the next query would
    // report version 2 as installed and the files would not be offered again.
    EXPECT_FALSE(fs::exists(perInstall() / "update.info"));
    EXPECT_FALSE(fs::exists(perInstall() / "filesversion.json"));
    EXPECT_FALSE(fs::exists(perInstall() / "assets/ui/a.bin"));

    Polm_Mobile& again = restart();
    ASSERT_TRUE(startedConfirming(again));
    EXPECT_NE(again.lastCheckAddress().find("?ver=&"), std::string::npos) << again.lastCheckAddress();
    for (auto& [path, bytes] : files) EXPECT_EQ(read(perInstall() / path), bytes) << path;
    auto info = UpdateInfo::read(perInstall() / "update.info");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->ver, "2");
    EXPECT_EQ(FileManifest::read(perInstall() / "lastversion.json")->ver, "2");
}

TEST_F(LauncherStartup, RedirectsAreFollowedOnlyToAllowedAddresses) {
    struct Case {
        std::string name;
        // Maps a path of the update to the address it is redirected to; the server fills in
        // $http_port.
        json redirects;
        bool installed;
        bool refused; // by the address check (else the hop itself failed or worked)
    };
    // localhost is the same test server under a name the settings do not allow.
    const std::vector<Case> cases = {
        {"the manifest to a host not allowed",
         {{"filesversion.json", "http://localhost:$http_port/update/filesversion.json"}}, false, true},
        {"a file to a host not allowed", {{"assets/ui/a.bin", "http://localhost:$http_port/elsewhere/a.bin"}}, false,
         true},
        {"a file to an https address (allowed; this server does not speak it)",
         {{"assets/ui/a.bin", "https://127.0.0.1:$http_port/elsewhere/a.bin"}}, false, false},
        {"a file to an allowed address", {{"assets/ui/a.bin", "http://127.0.0.1:$http_port/elsewhere/a.bin"}}, true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const auto files = offerUpdate(0, {{"redirects", c.redirects}});
        iotest::LogCapture logs;
        Polm_Mobile& l = launch("android");
        // This holds for the refused cases too: a failed update does not keep the installed main
        // module from starting. When the manifest itself is redirected away, the start comes
        // without a size alert.
        ASSERT_TRUE(startedConfirming(l));
        // The record is written only if the file arrived, so update.info and a.bin must be both
        // there or both absent.
        EXPECT_EQ(fs::exists(perInstall() / "update.info"), c.installed);
        EXPECT_EQ(fs::exists(perInstall() / "assets/ui/a.bin"), c.installed);
        if (c.installed) {
            EXPECT_EQ(read(perInstall() / "assets/ui/a.bin"), files.at("assets/ui/a.bin"));
            EXPECT_EQ(server->countOnce("/elsewhere/a.bin", 1), 1);
        } else {
            EXPECT_TRUE(logs.hasProblem({"http", "failed"}));
            // Tells the two kinds of failure apart: a host that is not allowed is refused before
            // the hop, while the https address passes the check and fails on the connection.
            EXPECT_EQ(logs.hasProblem({"redirect", "refused"}), c.refused);
            EXPECT_EQ(server->count("/elsewhere/a.bin"), 0);
        }
    }
}

// Nothing to load: the launcher's screen stays as it is (no alert, no
// hand-over) and the fault is logged.
TEST_F(LauncherStartup, MissingOrForeignMainModuleLeavesTheScreenAndIsLogged) {
    for (const char* module : {"", "../../bin/sh"}) {
        SCOPED_TRACE(module);
        TearDown();
        SetUp();
        iotest::LogCapture logs;
        // A name is written into the module file; where there is none, the file itself is removed,
        // so both ways of having no loadable module are covered.
        if (*module) write(app / "Brov_Main.module", module);
        else fs::remove(app / "Brov_Main.module");
        serve({{"/getUpdate.php", {{"text", "nochange"}}}});
        Polm_Mobile& l = launch("desktop");
        ASSERT_TRUE(started());
        EXPECT_EQ(starts, 0);
        EXPECT_EQ(l.step(), Polm_Mobile::Step::NoMainModule);
        // May be null, so it is compared as a pointer and its parent is looked at only when there
        // is one.
        platform::Image* background = l.background();
        frames(200, 16); // well past the 2000 ms of a hand-over
        EXPECT_EQ(l.alertBox(), nullptr);
        EXPECT_EQ(l.step(), Polm_Mobile::Step::NoMainModule);
        EXPECT_EQ(l.parent(), loader.get()) << "the launcher stays";
        EXPECT_EQ(l.background(), background);
        if (background) EXPECT_EQ(background->parent(), &platform::Runtime::get().stage());
        EXPECT_FALSE(l.indicator()->parent()) << "the busy indicator is stopped";
        EXPECT_TRUE(logs.hasProblem({"Polm_Mobile"}));
        // One query in all: the launcher does not ask again while it stands still.
        EXPECT_EQ(server->count("/getUpdate.php"), 1);
    }
}

TEST_F(LauncherStartup, AndroidPrefersThePerInstallMainModuleFile) {
    // The packaged file names a module that is not registered, so a start is possible only if the
    // per-installation file was read first.
    write(app / "Brov_Main.module", "NotThere");
    write(perInstall() / "Brov_Main.module", "Brov_Main");
    serve({{"/getUpdate.php", {{"text", "nochange"}}}});
    launch("android");
    ASSERT_TRUE(started());
    EXPECT_EQ(starts, 1);
}

TEST_F(LauncherStartup, SplashShowsChameleonThenFlashInNumberOrderWithFades) {
    const std::string png = read(fs::path(CLIENT_TEST_SOURCE_DIR) / "assets/res_and/textures/loading1.png");
    write(app / "chameleon/5.png", png);
    write(app / "chameleon/notes.txt", "not a picture");
    // Sorted as text, "10.png" would come before "2.png"; the numbers in the names must decide.
    // The whole of "chameleon/" still goes before "flash/", although 5 is greater than 2.
    write(app / "flash/10.png", png);
    write(app / "flash/2.png", png);
    serve({{"/getUpdate.php", {{"text", "nochange"}}}});
    Polm_Mobile& l = launch("android");
    EXPECT_EQ(l.splashFiles(), (std::vector<std::string>{(app / "chameleon/5.png").string(), (app / "flash/2.png").string(),
                                                           (app / "flash/10.png").string()}));
    frames(18); // 288 ms: the splash has not begun
    EXPECT_EQ(l.splashHolder(), nullptr);
    // The 19th frame reaches 304 ms, begins the splash and already adds one fade step of 0.05.
    frames(1);
    ASSERT_NE(l.splashHolder(), nullptr);
    EXPECT_NEAR(l.splashHolder()->alpha(), 0.05, 1e-6);
    EXPECT_EQ(l.splashHolder()->parent(), &platform::Runtime::get().stage());
    // Index 0 puts the splash at the bottom of the stage, under whatever else is shown.
    EXPECT_EQ(platform::Runtime::get().stage().getChildIndex(l.splashHolder()), 0);
    frames(5);
    // Six steps of 0.05 so far. The tolerance is wider than above because the rounding of each
    // addition builds up.
    EXPECT_NEAR(l.splashHolder()->alpha(), 0.30, 1e-5);
    ASSERT_TRUE(started());
    EXPECT_EQ(l.splashShown(), l.splashFiles());
}

// The timing file: the channel SDK first, nothing shown before it reports its
// start; the splash then waits the file's delay (fraction cut, however long)
// and fades by its step; only ".png" and ".jpg" files of "chameleon/" are kept;
// the starter goes to the main module.
TEST_F(LauncherStartup, TimingFileStartsTheSdkFirstThenWaitsItsDelayAndFadesByItsStep) {
    // Stands in for a main module that wants the SDK's starter and keeps the pointer it is given,
    // so the test can compare it afterwards.
    struct Root : MainModuleRoot {
        jwsdkLoader* starter = nullptr;
        bool hasJwsdkLoader() const override { return true; }
        void setJwsdkLoader(jwsdkLoader& s) override { starter = &s; }
    };
    // Held by the test as well as returned by the factory, so it can be examined after the start.
    auto root = std::make_shared<Root>();
    MainModules::registerBuiltin(MainModules::kName, [&](const LaunchParameters&) {
        ++starts;
        return root;
    });
    // The delay in milliseconds, then the alpha added per frame. The fraction .9 is cut, not
    // rounded, which gives 70000.
    write(app / "start.hbd", "70000.9,0.25");
    const std::string png = read(fs::path(CLIENT_TEST_SOURCE_DIR) / "assets/res_and/textures/loading1.png");
    write(app / "chameleon/1.png", png);
    // The ending is compared with its case, so ".PNG" is not taken and only 1.png stays in the
    // list.
    write(app / "chameleon/2.PNG", png);
    serve({{"/getUpdate.php", {{"text", "nochange"}}}});
    Polm_Mobile& l = launch("desktop");
    EXPECT_TRUE(l.initAtStart);
    EXPECT_EQ(l.TimeNum, 70000);
    EXPECT_EQ(l.splashFiles(), std::vector<std::string>{(app / "chameleon/1.png").string()});
    frames(10);
    EXPECT_EQ(l.step(), Polm_Mobile::Step::SdkStart) << "nothing before the SDK's start";
    ASSERT_TRUE(pumpUntil([&] { return l.step() != Polm_Mobile::Step::SdkStart; }));
    EXPECT_TRUE(jwsdkLoader::isInited);
    frames(1, 69000);
    EXPECT_EQ(l.splashHolder(), nullptr) << "the whole delay of the file";
    // Completes the 70000 ms. Alpha is then 0.25 although this frame lasted a whole second: the
    // fade goes by frames and not by elapsed time, and two more frames make 0.75.
    frames(1, 1000);
    ASSERT_NE(l.splashHolder(), nullptr);
    EXPECT_NEAR(l.splashHolder()->alpha(), 0.25, 1e-6);
    frames(2);
    EXPECT_NEAR(l.splashHolder()->alpha(), 0.75, 1e-6);
    ASSERT_TRUE(started());
    EXPECT_EQ(starts, 1);
    // The very object of LauncherSdk must arrive, so the addresses are compared.
    EXPECT_EQ(root->starter, &LauncherSdk::starter());
}

// Every finite fade step is the file's: a step of 0 or below releases each
// picture on its first frame and the start goes on; a step that is no number
// keeps 0.05.
TEST_F(LauncherStartup, TimingFileFadeStepIsTakenAsWrittenWhenFinite) {
    const std::string png = read(fs::path(CLIENT_TEST_SOURCE_DIR) / "assets/res_and/textures/loading1.png");
    // Zero and a negative step would never bring the alpha up to full, and 2 passes it on the
    // first frame. "nan" is parsed but not finite, so the default stays.
    const std::pair<const char*, double> cases[] = {{"300,0", 0.0}, {"300,-0.5", -0.5}, {"300,2", 2.0}, {"300,nan", 0.05}};
    for (const auto& [text, step] : cases) {
        SCOPED_TRACE(text);
        TearDown();
        SetUp();
        write(app / "start.hbd", text);
        write(app / "chameleon/1.png", png);
        // A second picture shows that the splash moves on after releasing the first, whatever the
        // step.
        write(app / "chameleon/2.png", png);
        serve({{"/getUpdate.php", {{"text", "nochange"}}}});
        Polm_Mobile& l = launch("desktop");
        EXPECT_EQ(l.TimeAlp, step);
        ASSERT_TRUE(started());
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(l.splashShown(), l.splashFiles());
    }
}

// After the splash: the screen is kept awake while the application is
// active, and only the two quarter turns from the natural orientation are taken.
TEST_F(LauncherStartup, AfterTheSplashTheDeviceKeepsAwakeWhenActiveAndTurnsOnlyToLandscape) {
    // The late answer keeps the launcher in the Checking step, so no hand-over comes in between
    // the device events.
    serve({{"/getUpdate.php", {{"text", "nochange"}, {"delay_ms", 600000}}}});
    Polm_Mobile& l = launch("android");
    auto& rt = platform::Runtime::get();
    using O = platform::Orientation;
    // The same turn to Default is refused further down, once the splash is over.
    EXPECT_TRUE(rt.reportOrientationChanging(O::Default)) << "nothing is refused before the background";
    ASSERT_TRUE(pumpUntil([&] { return l.step() == Polm_Mobile::Step::Checking; }));
    EXPECT_FALSE(rt.keepAwake()) << "kept awake from an activation on";
    rt.deactivate();
    rt.activate();
    EXPECT_TRUE(rt.keepAwake());
    rt.deactivate();
    EXPECT_FALSE(rt.keepAwake());
    // The order matters: the first turn is taken and leaves the device at RotatedLeft, which the
    // three refused turns must not change. RotatedRight comes last because it would alter that
    // expected value.
    const std::pair<O, bool> turns[] = {{O::RotatedLeft, true},  {O::Default, false}, {O::UpsideDown, false},
                                        {O::Unknown, false},     {O::RotatedRight, true}};
    for (const auto& [to, taken] : turns) {
        EXPECT_EQ(rt.reportOrientationChanging(to), taken) << int(to);
        EXPECT_EQ(rt.orientation(), taken ? to : O::RotatedLeft) << int(to);
    }
}

} // namespace
