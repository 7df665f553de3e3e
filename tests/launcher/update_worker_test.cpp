// The update worker on its background thread, driven through its proxy, with
// the test server as content server: which files the check fetches, CRC-32
// of every file before it counts, and what a download cut off halfway leaves.
#include <zlib.h>

#include "LauncherFixture.h"
#include "launcher/FileManifest.h"

using namespace client;
using namespace client::launcher;
using launchertest::json;
using launchertest::LauncherServer;
using launchertest::LauncherTest;
namespace fs = std::filesystem;

namespace {

// The expected checksums come straight from zlib, starting from its initial value 0, so the
// manifests built here do not lean on the launcher's own CRC32 class.
uint32_t crcOf(const std::string& s) {
    return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(s.data()), uInt(s.size())));
}

// The tests describe a state with up to three manifests: app/filesversion.json is the packaged
// one, perInstall()/filesversion.json the remote one, perInstall()/lastversion.json the installed
// one. The files themselves come from the test server, out of the content folder. A run is judged
// by its events and by what lies on disk afterwards.
class LauncherWorker : public LauncherTest {
protected:
    // What a and b hold depends on the event: for "begin" the number of files and their total
    // bytes, for "next" the file's number and the number of files, for "progress" a is the bytes
    // fetched so far.
    struct Event {
        std::string name;
        int64_t a, b;
    };
    std::vector<Event> events;
    std::unique_ptr<LauncherServer> server;
    fs::path content;

    void SetUp() override {
        LauncherTest::SetUp();
        configure("android");
        content = dir / "content";
        fs::create_directories(content);
    }
    // The worker goes first: its listener holds this fixture, and it may still be fetching from
    // the server. This also covers a run that a failed ASSERT ended before runWorker() could reset
    // the worker.
    void TearDown() override {
        UpdateWorker::reset();
        server.reset();
        LauncherTest::TearDown();
    }

    // Keys in extra are merged over the defaults, so a test can add a fault such as stop_mid_file
    // or replace ver. A failed ASSERT here returns from serve() only; the test body goes on.
    void serve(json extra = json::object()) {
        json update{{"folder", content.string()}, {"ver", "9"}};
        update.update(extra);
        server = std::make_unique<LauncherServer>(dir / "server", launchertest::updateScenario({{"update", update}}));
        ASSERT_NE(server->port(), 0);
    }
    void offer(const std::string& path, const std::string& bytes) { write(content / path, bytes); }

    // The crc and size come from the bytes passed in, not from what offer() stored, so a manifest
    // can promise something the server does not have. f starts as an object, so an empty list
    // gives "files":{} and not null.
    static json manifest(const std::string& ver, const std::vector<std::pair<std::string, std::string>>& files) {
        json f = json::object();
        for (auto& [path, bytes] : files) f[path] = {{"crc", crcOf(bytes)}, {"size", bytes.size()}};
        return json{{"ver", ver}, {"files", f}};
    }

    bool has(const std::string& name) const {
        for (auto& e : events)
            if (e.name == name) return true;
        return false;
    }
    bool done() const { return has("complete") || has("error"); }

    // init, base, checkfile; then download when the check began one.
    void runWorker(bool download = true) {
        events.clear();
        UpdateWorker& w = UpdateWorker::getMe();
        w.addListener([this](const std::string& e, int64_t a, int64_t b) { events.push_back({e, a, b}); });
        w.init(json{{"plainHttpHosts", json::array({"127.0.0.1"})}});
        // Waiting for "error" as well ends the wait as soon as init fails; the next line then
        // demands "init". An error the tests expect from runWorker() must therefore come after
        // init.
        ASSERT_TRUE(pumpUntil([&] { return has("init") || has("error"); }));
        ASSERT_TRUE(has("init"));
        w.setcdn(server->base() + "/update/");
        w.checkfile();
        ASSERT_TRUE(pumpUntil([&] { return has("begin") || done(); }));
        if (download && has("begin")) {
            w.download();
            ASSERT_TRUE(pumpUntil([&] { return done(); }));
        }
        // The next call starts from init with a new worker, like another start of the launcher;
        // what it knows of this run is what lies on disk.
        w.stop();
        UpdateWorker::reset();
    }
};

TEST_F(LauncherWorker, AndroidRulesFetchSkipAndDropAsTheManifestsSay) {
    const std::string oldPic = "old picture", newPic = "new picture bytes", packagedUi = "packaged ui";
    // Packaged: a picture and a layout. Installed: a later download of the
    // layout, which the remote manifest takes back to the packaged one, so
    // the per-install copy must go.
    write(app / "filesversion.json",
          manifest("1", {{"assets/res_and/textures/a.jpg", oldPic}, {"assets/ui/b.xml", packagedUi}}).dump());
    write(perInstall() / "assets/ui/b.xml", "a downloaded b");
    write(perInstall() / "lastversion.json",
          manifest("1", {{"assets/res_and/textures/a.jpg", oldPic}, {"assets/ui/b.xml", "a downloaded b"}}).dump());
    offer("assets/res_and/textures/a.jpg", newPic);
    offer("assets/res_and/textures/n.jpg", "a new picture");
    offer("assets/sound/s.mp3", "a new sound");        // new, of a kind that is not forced: skipped
    offer("assets/res_ios/textures/i.jpg", "ios only"); // the other platform's folder: skipped
    offer("assets/xgui/c.txt", "through a gui folder");  // "ui/" anywhere in the path: fetched
    write(perInstall() / "filesversion.json",
          manifest("2", {{"assets/res_and/textures/a.jpg", newPic},
                         {"assets/res_and/textures/n.jpg", "a new picture"},
                         {"assets/sound/s.mp3", "a new sound"},
                         {"assets/res_ios/textures/i.jpg", "ios only"},
                         {"assets/xgui/c.txt", "through a gui folder"},
                         {"assets/ui/b.xml", packagedUi}})
              .dump());
    serve();
    runWorker();

    ASSERT_TRUE(has("complete"));
    // These iterators point into events and are valid only until the next runWorker() clears it.
    const auto begin = std::find_if(events.begin(), events.end(), [](auto& e) { return e.name == "begin"; });
    ASSERT_NE(begin, events.end());
    EXPECT_EQ(begin->a, 3);
    // 17 + 13 + 20 = 50 bytes: a.jpg, n.jpg and c.txt. The layout b.xml is dropped, not fetched,
    // and counts in neither number.
    EXPECT_EQ(begin->b, int64_t(newPic.size() + 13 + 20));
    // The last "next" names the file after the last one.
    const auto last = std::find_if(events.rbegin(), events.rend(), [](auto& e) { return e.name == "next"; });
    EXPECT_EQ(last->a, 4);
    EXPECT_EQ(last->b, 3);
    // One file at a time: each number names the file being fetched.
    std::vector<int64_t> numbers;
    for (auto& e : events)
        if (e.name == "next") numbers.push_back(e.a);
    EXPECT_EQ(numbers, (std::vector<int64_t>{1, 2, 3, 4}));
    const auto progress = std::find_if(events.rbegin(), events.rend(), [](auto& e) { return e.name == "progress"; });
    EXPECT_EQ(progress->a, begin->b);

    EXPECT_EQ(read(perInstall() / "assets/res_and/textures/a.jpg"), newPic);
    EXPECT_EQ(read(perInstall() / "assets/res_and/textures/n.jpg"), "a new picture");
    EXPECT_EQ(read(perInstall() / "assets/xgui/c.txt"), "through a gui folder");
    EXPECT_FALSE(fs::exists(perInstall() / "assets/sound/s.mp3"));
    EXPECT_FALSE(fs::exists(perInstall() / "assets/res_ios/textures/i.jpg"));
    EXPECT_FALSE(fs::exists(perInstall() / "assets/ui/b.xml"));
    EXPECT_EQ(server->count("/update/assets/sound/s.mp3"), 0);
    EXPECT_EQ(server->count("/update/assets/ui/b.xml"), 0);

    auto installed = FileManifest::read(perInstall() / "lastversion.json");
    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->ver, "2");
    EXPECT_EQ(installed->find("assets/res_and/textures/a.jpg")->crc, crcOf(newPic));
    // The layout is recorded with the packaged crc although nothing was fetched for it: the record
    // says which content is in force, wherever it lies.
    EXPECT_EQ(installed->find("assets/ui/b.xml")->crc, crcOf(packagedUi));
    // A skipped file is left out of the record but does not hold back the version, which is
    // already 2.
    EXPECT_EQ(installed->find("assets/sound/s.mp3"), nullptr);

    // Once more with the same remote version: nothing compared, "complete" alone.
    runWorker();
    EXPECT_TRUE(has("complete"));
    EXPECT_FALSE(has("begin"));
}

TEST_F(LauncherWorker, CrcBadAndFailedFilesKeepTheOldVersion) {
    // There is no lastversion.json yet, so the version 1 found in it after the run can only stem
    // from this packaged manifest.
    write(app / "filesversion.json", manifest("1", {}).dump());
    offer("assets/ui/good.xml", "good");
    offer("assets/ui/bad.xml", "what the server really has");
    json remote = manifest("2", {{"assets/ui/good.xml", "good"},
                                 {"assets/ui/bad.xml", "what the manifest promised"},
                                 {"assets/ui/gone.xml", "not on the server"}});
    // Paths that would leave the installation folder are refused, never fetched.
    remote["files"]["../escape/ui/x.xml"] = {{"crc", 1}, {"size", 1}};
    // Each of the three refused paths contains "ui/", which alone would have it fetched; so it is
    // the path check that keeps them out.
    remote["files"]["/abs/ui/x.xml"] = {{"crc", 1}, {"size", 1}};
    remote["files"]["assets\\..\\ui/x.xml"] = {{"crc", 1}, {"size", 1}};
    write(perInstall() / "filesversion.json", remote.dump());
    serve();
    runWorker();

    EXPECT_TRUE(has("error"));
    EXPECT_FALSE(has("complete"));
    EXPECT_EQ(read(perInstall() / "assets/ui/good.xml"), "good");
    EXPECT_FALSE(fs::exists(perInstall() / "assets/ui/bad.xml"));
    EXPECT_FALSE(fs::exists(dir / "docs/Ostrel/escape"));
    auto installed = FileManifest::read(perInstall() / "lastversion.json");
    ASSERT_TRUE(installed);
    // Version 2 here would make the next check compare nothing, and the two missing files would
    // not come.
    EXPECT_EQ(installed->ver, "1"); // the next start fetches what is missing
    EXPECT_NE(installed->find("assets/ui/good.xml"), nullptr);
    EXPECT_EQ(installed->find("assets/ui/bad.xml"), nullptr);
    for (auto& r : server->requestsOnce(3)) EXPECT_EQ(r.value("path", "").find(".."), std::string::npos);

    // The server now holds what the manifest promised: only that file comes again.
    offer("assets/ui/bad.xml", "what the manifest promised");
    offer("assets/ui/gone.xml", "not on the server");
    // The server counts across both runs, so the number is taken before the second one and must
    // not have grown after it.
    const int goodBefore = server->countOnce("/update/assets/ui/good.xml", 1);
    runWorker();
    // The remote manifest still names the three refused paths; they do not count as failed files,
    // or this run could not complete.
    EXPECT_TRUE(has("complete"));
    EXPECT_EQ(server->count("/update/assets/ui/good.xml"), goodBefore);
    EXPECT_EQ(read(perInstall() / "assets/ui/bad.xml"), "what the manifest promised");
    EXPECT_EQ(FileManifest::read(perInstall() / "lastversion.json")->ver, "2");
}

TEST_F(LauncherWorker, AnInstalledManifestThatCannotBeWrittenEndsInFailAndIsMendedNextTime) {
    const std::string a(2000, 'a');
    write(app / "filesversion.json", manifest("1", {}).dump());
    write(perInstall() / "lastversion.json", manifest("1", {}).dump());
    write(perInstall() / "filesversion.json", manifest("2", {{"assets/ui/a.bin", a}}).dump());
    offer("assets/ui/a.bin", a);
    serve();
    // Room for the file and a little more, not for the manifest that records it.
    uint64_t used = 0;
    for (auto& e : fs::recursive_directory_iterator(perInstall()))
        if (e.is_regular_file()) used += e.file_size();
    // After the 2000 bytes of a.bin 8 bytes are left, while the new entry's path alone,
    // assets/ui/a.bin, takes 15.
    platform::setFolderCapacityForTests(perInstall(), used + a.size() + 8);
    runWorker();
    // This runs even when an ASSERT in runWorker() fails, since that only leaves runWorker(); the
    // second run needs the room.
    platform::clearFolderCapacityForTests();
    EXPECT_TRUE(has("error"));
    EXPECT_FALSE(has("complete"));
    // The file is put in place before the record is written, and the failed write leaves the old
    // record whole and readable.
    EXPECT_EQ(read(perInstall() / "assets/ui/a.bin"), a);
    EXPECT_EQ(FileManifest::read(perInstall() / "lastversion.json")->ver, "1");

    // With room the copy in place is recognised and recorded, not fetched again.
    runWorker();
    EXPECT_TRUE(has("complete"));
    EXPECT_EQ(server->countOnce("/update/assets/ui/a.bin", 1), 1);
    auto installed = FileManifest::read(perInstall() / "lastversion.json");
    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->ver, "2");
    EXPECT_NE(installed->find("assets/ui/a.bin"), nullptr);
}

TEST_F(LauncherWorker, ADownloadCutOffHalfwayLeavesNoHalfFileAndIsFetchedAgain) {
    const std::string big(300000, 'x');
    const std::string old = "the old layout";
    write(app / "filesversion.json", manifest("1", {{"assets/ui/big.bin", old}}).dump());
    write(perInstall() / "assets/ui/big.bin", old);
    write(perInstall() / "lastversion.json", manifest("1", {{"assets/ui/big.bin", old}}).dump());
    offer("assets/ui/big.bin", big);
    write(perInstall() / "filesversion.json", manifest("2", {{"assets/ui/big.bin", big}}).dump());
    // Only the first request for the file is cut off, so the second run can succeed.
    serve({{"stop_mid_file", {{"path", "assets/ui/big.bin"}, {"times", 1}}}});

    runWorker();
    EXPECT_TRUE(has("error"));
    EXPECT_EQ(read(perInstall() / "assets/ui/big.bin"), old); // the old file, whole
    for (auto& e : fs::directory_iterator(perInstall() / "assets/ui"))
        EXPECT_EQ(e.path().filename(), "big.bin") << "a leftover: " << e.path();
    EXPECT_EQ(FileManifest::read(perInstall() / "lastversion.json")->ver, "1");

    runWorker();
    EXPECT_TRUE(has("complete"));
    EXPECT_EQ(read(perInstall() / "assets/ui/big.bin"), big);
    EXPECT_EQ(server->countOnce("/update/assets/ui/big.bin", 2), 2);
}

TEST_F(LauncherWorker, MissingPackagedManifestOrAModuleNamingNoWorkerIsAnError) {
    serve();
    runWorker(); // no packaged manifest
    EXPECT_TRUE(has("error"));
    write(app / "workerswfs/updatefilesworker.module", "/tmp/evil.so\n");
    // The "error" of the first part would satisfy done() at once. runWorker() cannot be used here
    // because it demands "init".
    events.clear();
    UpdateWorker::getMe().addListener([this](const std::string& e, int64_t a, int64_t b) { events.push_back({e, a, b}); });
    UpdateWorker::getMe().init();
    ASSERT_TRUE(pumpUntil([&] { return done(); }));
    EXPECT_TRUE(has("error"));
    EXPECT_FALSE(UpdateWorker::getMe().isWorking());
}

} // namespace
