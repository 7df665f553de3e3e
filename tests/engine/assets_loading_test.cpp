/*
 * Exercises AssetManager on real files in a scratch folder, with a clock, sound player, download
 * function and file worker that the tests supply. The fixture makes the folders and collects log
 * messages; make() creates the current manager from them, and load() drives a queue to its end.
 * The manager's clock moves when a test advances it, and finished work is handed over by pump()
 * or, for background decoding, by polling once the background tasks are done. A typical test
 * writes files, queues names, runs frames and then checks lookups, logs or events. The current
 * manager is global, so TearDown resets it.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include <zlib.h>

#include "AssetFixture.h"
#include "engine/AssetManager.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Poll.h"
#include "platform/RecordingSound.h"
#include "platform/Worker.h"

using client::AssetFileWorker;
using client::AssetManager;
using client::platform::ManualClock;
using namespace assetfixture;
namespace fs = std::filesystem;

namespace {

// Gives a test three separate roots: packaged files in app, downloaded ones in user, and storage
// for getStorageFileByte. The manager gets pointers to members of this object, so it must be gone
// before the fixture is.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = scratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        app = root / "app";
        user = root / "user";
        storage = root / "storage";
        fs::create_directories(app);
        fs::create_directories(user);
        fs::create_directories(storage);
        // The sink captures this and keeps messages of three tags, so logged() sees nothing from
        // other parts; TearDown has to remove it before logs goes away.
        sink = client::platform::addLogSink([this](client::platform::LogLevel, std::string_view tag, std::string_view m) {
            if (tag == "AssetManager" || tag == "TexturePack" || tag == "ImageLoader") logs.emplace_back(m);
        });
        // A static that outlives the manager: an address set by one test would otherwise let the
        // next one start downloads.
        AssetManager::szRemoteCDNUrl.clear();
    }
    void TearDown() override {
        // The manager goes first, while the clock, the sound player and the log sink still exist.
        AssetManager::reset();
        AssetManager::szRemoteCDNUrl.clear();
        client::platform::removeLogSink(sink);
    }

    // Replaces the current manager, if there is one. Without arguments there is neither a download
    // function nor a worker, so files are read directly from the folders.
    AssetManager& make(AssetManager::Fetch fetch = nullptr, AssetFileWorker* worker = nullptr) {
        AssetManager::Services s;
        s.clock = &clock;
        s.applicationDir = app;
        s.userStorageDir = user;
        s.storageDir = storage;
        s.platformFolder = "assets/res_and";
        s.fetch = std::move(fetch);
        s.sound = &sound;
        s.worker = worker;
        return AssetManager::create(std::move(s));
    }

    // Loads the queue, running frames until it completes; returns the
    // progress reports. A frame of a load decoded in the background waits
    // for the background work first, as a headless frame does, then polls.
    std::vector<double> load(AssetManager& m, int maxFrames = 100,
                             AssetManager::Decode decode = AssetManager::Decode::OnMainThread) {
        std::vector<double> reports;
        int completes = 0;
        m.loadQueue([&](double p) { reports.push_back(p); }, [&] {
            ++completes;
            EXPECT_FALSE(reports.empty());
            EXPECT_EQ(reports.back(), 1.0) << "complete follows the report of 1";
        }, decode);
        auto frame = [&] {
            clock.advance(16);
            if (decode == AssetManager::Decode::OnMainThread) return m.pump();
            client::platform::Worker::waitBackgroundTasks(10000);
            client::platform::PollRegistry::pollAll();
        };
        // Stops at the first completion; a queue that never completes ends after maxFrames and
        // fails the check below instead of hanging.
        for (int i = 0; i < maxFrames && completes == 0; ++i) frame();
        EXPECT_EQ(completes, 1);
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_EQ(completes, 1) << "complete is called once";
        return reports;
    }
    static constexpr AssetManager::Decode kBothDecodes[] = {AssetManager::Decode::OnMainThread,
                                                           AssetManager::Decode::InBackground};

    bool logged(const std::string& part) const {
        for (const auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    // Starts above 0 because a last use of 0 marks an atlas as kept for good; a time taken from
    // this clock cannot be mistaken for that.
    ManualClock clock{5000};
    client::platform::RecordingSound sound;
    fs::path root, app, user, storage;
    std::vector<std::string> logs;
    int sink = 0;
};

// Checks the lookup name for several kinds of file: a pack gives its page names, other files their
// name without folder and extension. Both decoding modes must give the same result, so the files
// are written once and a fresh manager loads them per mode.
TEST_F(AssetsTest, NamesFollowTheFileKinds) {
    writeAll(app / "assets/res_and/textures/ui_login.vmpk",
             PackWriter().page("ui_login").page("ui_login_2").region("btn_ok", 0, 0, 0, 8, 8).region("bg_frame", 1, 0, 0, 16, 4).bytes());
    writeAll(app / "logo.png", solidPng(4, 2, 0x00ff00ff));
    writeAll(app / "assets/config/mapinfo.xml", std::string("<maps><map id='1'/></maps>"));
    writeAll(app / "assets/config/sub/layout.json", std::string("{\"dialog\":{\"name\":\"bag\"}}"));
    writeAll(app / "assets/config/string.bdf", std::string("\x01\x02\x03", 3));
    writeAll(app / "assets/map/1001.zip", std::string("PK.."));

    for (AssetManager::Decode decode : kBothDecodes) {
        SCOPED_TRACE(decode == AssetManager::Decode::InBackground ? "decoded in the background" : "decoded on the main thread");
        AssetManager& m = make();
        m.enqueue({"assets/res_and/textures/ui_login.vmpk", "logo.png", "assets/config/", "assets/map/1001.zip"});
        EXPECT_EQ(m.queuedCount(), 4u);
        load(m, 100, decode);

        ASSERT_NE(m.getTextureAtlas("ui_login"), nullptr);
        ASSERT_NE(m.getTextureAtlas("ui_login_2"), nullptr) << "each atlas of a pack by its own name";
        EXPECT_NE(m.getTexture("btn_ok"), nullptr) << "textures of loaded atlases by their names";
        // bg_frame was declared on page 1, so it belongs to ui_login_2 and must not show up under
        // ui_login.
        EXPECT_NE(m.getTextureInAtlas("ui_login_2", "bg_frame"), nullptr);
        EXPECT_EQ(m.getTextureInAtlas("ui_login", "bg_frame"), nullptr);
        auto logo = m.getTexture("logo");
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(logo->width(), 4);
        ASSERT_NE(m.getXml("mapinfo"), nullptr);
        EXPECT_EQ(m.getXml("mapinfo")->child("maps").child("map").attribute("id").as_int(), 1);
        ASSERT_NE(m.getObject("layout"), nullptr) << "folders are loaded with their sub-folders";
        EXPECT_EQ((*m.getObject("layout"))["dialog"]["name"], "bag");
        ASSERT_NE(m.getByteArray("string"), nullptr);
        EXPECT_EQ(m.getByteArray("string")->size(), 3u);
        EXPECT_NE(m.getByteArray("1001"), nullptr);
        EXPECT_EQ(m.getTexture("nothing"), nullptr);

        std::vector<std::string> names;
        m.getTextureAtlasNames("ui_", names);
        EXPECT_EQ(names, (std::vector<std::string>{"ui_login", "ui_login_2"}));
        names.clear();
        m.getTextureNames("", names);
        // The names come back in alphabetical order: bg_frame stands before btn_ok although it was
        // added to the pack after it.
        EXPECT_EQ(names, (std::vector<std::string>{"bg_frame", "btn_ok", "logo"}));
        // Drops the loaded assets, so the second pass cannot succeed on what the first one loaded.
        AssetManager::reset();
    }
}

// Progress counts files, not queue entries: one folder with 7 files and 3 connections takes frames
// of 3, 3 and 1 files and reports 3/7, 6/7 and 1.
TEST_F(AssetsTest, ProgressRunsToOneOnceAndConnectionsLimitEachFrame) {
    for (int i = 0; i < 7; ++i) writeAll(app / ("assets/data/f" + std::to_string(i) + ".bin"), std::string("x"));
    AssetManager& m = make();
    m.enqueue("assets/data/");
    m.numConnections = 3;
    const std::vector<double> reports = load(m);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_DOUBLE_EQ(reports[0], 3.0 / 7.0);
    EXPECT_DOUBLE_EQ(reports[1], 6.0 / 7.0);
    EXPECT_EQ(reports[2], 1.0);

    // An empty queue completes too, and a queue may be loaded without callbacks.
    EXPECT_EQ(load(m), (std::vector<double>{1.0}));
    m.enqueue("assets/data/f0.bin");
    m.loadQueue(nullptr, nullptr, AssetManager::Decode::OnMainThread);
    m.pump();
    EXPECT_FALSE(m.isLoading());
}

// The copies differ in length, so a size tells which one was loaded: 4 bytes for new! against 3
// for old, and 10 for downloaded against 8 for packaged.
TEST_F(AssetsTest, DownloadedCopiesWinOverPackagedOnes) {
    writeAll(app / "assets/config/a.bin", std::string("old"));
    writeAll(user / "assets/config/a.bin", std::string("new!"));
    writeAll(user / "assets/config/only_downloaded.bin", std::string("d"));
    writeAll(user / "assets/map/7.zip", std::string("downloaded"));
    writeAll(app / "assets/map/7.zip", std::string("packaged"));
    AssetManager& m = make();
    // A folder, and a location of the application folder: both take the downloaded copy.
    m.enqueue({"assets/config/", fs::path(app / "assets/map/7.zip")});
    load(m);
    ASSERT_NE(m.getByteArray("a"), nullptr);
    EXPECT_EQ(m.getByteArray("a")->size(), 4u);
    EXPECT_NE(m.getByteArray("only_downloaded"), nullptr);
    ASSERT_NE(m.getByteArray("7"), nullptr);
    EXPECT_EQ(m.getByteArray("7")->size(), std::string("downloaded").size());
}

// The bad files stand before good.png in the queue, so the good picture arrives only if each
// failure is passed over.
TEST_F(AssetsTest, MissingPictureAndCorruptPackAreLoggedAndLoadingGoesOn) {
    Bytes pack = PackWriter().page("ui_base").region("x", 0, 0, 0, 4, 4).bytes();
    // The one region record has 22 bytes, so 17 remain and the page picture is still whole. The
    // atlas must be absent all the same: a pack is taken entirely or not at all.
    pack.resize(pack.size() - 5); // cut inside the region table
    writeAll(app / "assets/res_and/textures/ui_base.vmpk", pack);
    writeAll(app / "broken.png", std::string("not a picture"));
    writeAll(app / "bad.xml", std::string("<a><b></a>"));
    writeAll(app / "bad.json", std::string("{\"a\":"));
    writeAll(app / "good.png", solidPng(2, 2, 0xffffffff));

    for (AssetManager::Decode decode : kBothDecodes) {
        SCOPED_TRACE(decode == AssetManager::Decode::InBackground ? "decoded in the background" : "decoded on the main thread");
        logs.clear();
        AssetManager& m = make();
        m.enqueue({"assets/res_and/textures/ui_base.vmpk", "missing.png", "broken.png", "bad.xml", "bad.json", "good.png"});
        load(m, 100, decode);
        EXPECT_EQ(m.getTextureAtlas("ui_base"), nullptr);
        EXPECT_EQ(m.getTexture("x"), nullptr);
        EXPECT_EQ(m.getTexture("broken"), nullptr);
        EXPECT_EQ(m.getXml("bad"), nullptr);
        EXPECT_EQ(m.getObject("bad"), nullptr);
        EXPECT_NE(m.getTexture("good"), nullptr);
        EXPECT_TRUE(logged("ui_base.vmpk"));
        EXPECT_TRUE(logged("missing.png"));
        EXPECT_TRUE(logged("broken.png"));
        EXPECT_TRUE(logged("bad.xml"));
        EXPECT_TRUE(logged("bad.json"));
        AssetManager::reset();
    }
}

// A file missing from both app and user is fetched from the server address plus its relative path,
// stored below user, and then loaded. load() does not fit here, as the fake server has to answer
// between frames.
TEST_F(AssetsTest, FilesOnlyOnTheContentServerAreDownloadedAndStored) {
    std::vector<std::string> urls;
    std::deque<std::function<void()>> answers; // the fake server answers on a later frame
    AssetManager& m = make([&](const std::string& url, std::function<void(bool, Bytes)> done) {
        urls.push_back(url);
        const bool known = url.find("missing") == std::string::npos;
        answers.push_back([done, known] { done(known, known ? Bytes{'z', 'i', 'p'} : Bytes{}); });
    });
    AssetManager::szRemoteCDNUrl = "http://cdn.test/res/";
    // The last two paths lead out of the folders: ../outside.zip taken from app or user would land
    // in root. They are refused without asking the server, so urls ends up with two entries.
    m.enqueue({"assets/map/1002.zip", "assets/map/missing.zip", "../outside.zip", "/etc/passwd.zip"});
    std::vector<double> reports;
    bool complete = false;
    m.loadQueue([&](double p) { reports.push_back(p); }, [&] { complete = true; }, AssetManager::Decode::OnMainThread);
    for (int i = 0; i < 10 && !complete; ++i) {
        m.pump();
        while (!answers.empty()) {
            // An answer may cause another fetch, which appends to answers while this one runs;
            // push_back on a deque leaves references to its elements valid, and the front is
            // removed only afterwards.
            answers.front()();
            answers.pop_front();
        }
    }
    ASSERT_TRUE(complete) << "a failed download completes the queue as well";
    EXPECT_EQ(urls, (std::vector<std::string>{"http://cdn.test/res/assets/map/1002.zip", "http://cdn.test/res/assets/map/missing.zip"}));
    EXPECT_TRUE(fs::exists(user / "assets/map/1002.zip"));
    EXPECT_FALSE(fs::exists(user / "assets/map/missing.zip"));
    EXPECT_FALSE(fs::exists(root / "outside.zip"));
    EXPECT_NE(m.getByteArray("1002"), nullptr);
    EXPECT_TRUE(logged("refused path"));
    EXPECT_TRUE(logged("download failed"));
}

// SetUp left the address empty, so the download function must not be called even though one is
// supplied. load() itself checks that the queue still completes.
TEST_F(AssetsTest, WithoutAContentServerAMissingFileJustCompletes) {
    int fetches = 0;
    AssetManager& m = make([&](const std::string&, std::function<void(bool, Bytes)> done) {
        ++fetches;
        done(false, {});
    });
    m.enqueue("assets/map/1003.zip");
    load(m);
    EXPECT_EQ(fetches, 0) << "no address yet: nothing to ask";
    EXPECT_EQ(m.getByteArray("1003"), nullptr);
}

// The count of users decides whether an atlas may go, the clock decides when. pump() drops an
// atlas once its count has been 0 for the given delay; a new user within the delay cancels the
// release.
TEST_F(AssetsTest, DialogAtlasUseCountsReleaseAfterTheDelay) {
    writeAll(app / "assets/res_and/textures/bag.vmpk", PackWriter().page("bag").region("bag_bg", 0, 0, 0, 8, 8).bytes());
    AssetManager& m = make();
    m.enqueue("assets/res_and/textures/bag.vmpk");
    load(m);
    ASSERT_NE(m.getTextureAtlas("bag"), nullptr);

    AssetManager::AddusingTextureAtlas("bag");
    AssetManager::AddusingTextureAtlas("bag");
    // The count falls from 2 to 1, so even 20000 ms against a delay of 15000 releases nothing.
    AssetManager::RemoveusingTextureAtlas("bag", 15000); // one dialog closes
    clock.advance(20000);
    m.pump();
    EXPECT_NE(m.getTextureAtlas("bag"), nullptr) << "the other dialog still shows it";

    AssetManager::RemoveusingTextureAtlas("bag", 15000);
    clock.advance(14000);
    m.pump();
    AssetManager::AddusingTextureAtlas("bag"); // reopened within the delay
    // 14000 + 5000 = 19000 is past the delay counted from the second removal, so a release that
    // had not been cancelled would happen here.
    clock.advance(5000);
    m.pump();
    EXPECT_NE(m.getTextureAtlas("bag"), nullptr);
    EXPECT_EQ(m.usingCount("bag"), 1);

    AssetManager::RemoveusingTextureAtlas("bag", 15000);
    // The limit is inclusive: the atlas is still there at 14999 and gone at 15000.
    clock.advance(14999);
    m.pump();
    EXPECT_NE(m.getTextureAtlas("bag"), nullptr);
    clock.advance(1);
    m.pump();
    EXPECT_EQ(m.getTextureAtlas("bag"), nullptr);
    EXPECT_EQ(m.getTexture("bag_bg"), nullptr) << "its textures go with it";

    // Released once too often: logged, and nothing else happens.
    AssetManager::RemoveusingTextureAtlas("bag", 15000);
    EXPECT_TRUE(logged("released more often"));
    EXPECT_EQ(m.usingCount("bag"), 0);

    // Removed atlases load again when queued again.
    m.enqueue("assets/res_and/textures/bag.vmpk");
    load(m);
    EXPECT_NE(m.getTextureAtlas("bag"), nullptr);
}

// Atlases from packs and single pictures raise different events, each with the loaded name. A
// listener may remove itself while the event is being delivered, and the one after it must still
// be called.
TEST_F(AssetsTest, AtlasArrivalIsAnnounced) {
    writeAll(app / "assets/res_and/textures/ui_control.vmpk", PackWriter().page("ui_control").region("c", 0, 0, 0, 2, 2).bytes());
    writeAll(app / "one.png", solidPng(1, 1, 0));
    AssetManager& m = make();
    std::vector<std::string> added, single;
    int selfRemoving = 0;
    int id = 0;
    id = m.addEventListener(AssetManager::kTextureAdded, [&](const std::string& n) {
        added.push_back(n);
        m.removeEventListener(id); // a dialog stops waiting once its atlas is there
        // Touches a capture after the listener has been removed, so the manager must keep the
        // closure alive until its call returns.
        ++selfRemoving;
    });
    m.addEventListener(AssetManager::kTextureAdded, [&](const std::string& n) { added.push_back("2:" + n); });
    m.addEventListener(AssetManager::kSingleTextureLoaded, [&](const std::string& n) { single.push_back(n); });
    m.enqueue({"assets/res_and/textures/ui_control.vmpk", "one.png"});
    load(m);
    EXPECT_EQ(added, (std::vector<std::string>{"ui_control", "2:ui_control"}));
    EXPECT_EQ(single, (std::vector<std::string>{"one"}));
    EXPECT_EQ(selfRemoving, 1);

    int restored = 0;
    m.addEventListener(AssetManager::kTexturesRestored, [&](const std::string&) { ++restored; });
    m.notifyTexturesRestored();
    EXPECT_EQ(restored, 1);
}

// loadSyncTexture starts a background read on the first request and returns null until a later
// frame has handed over the pack; the caller simply asks again. The atlases are registered as file
// name, colon and atlas name, as in hum_3.vmpk:hum_3_0_2.
TEST_F(AssetsTest, SyncPackTexturesArriveOnALaterFrame) {
    writeAll(app / "assets/res_and/human/hum_3.vmpk",
             PackWriter().page("hum_3_0_2").page("hum_3_1_2").region("f_000", 0, 0, 0, 4, 4).region("f_001", 1, 0, 0, 4, 4).bytes());
    writeAll(app / "assets/res_and/textures/bg_login.vmpk", PackWriter().page("bg_login").region("bg_login", 0, 0, 0, 16, 16).bytes());
    writeAll(app / "assets/res_and/npc/npchead.vmpk", PackWriter().page("marks").region("mark_task", 0, 0, 0, 2, 2).bytes());
    AssetManager& m = make();
    // The packs are decoded on a background thread; a frame's poll hands over
    // what is done, and the frame loop waits for that work first.
    auto nextFrame = [] {
        // Without the wait the outcome would depend on thread timing, as the poll hands over
        // finished work only.
        client::platform::Worker::waitBackgroundTasks(10000);
        client::platform::PollRegistry::pollAll();
    };

    EXPECT_EQ(m.loadSyncTexture("human/hum_3.vmpk", "hum_3_0_2", "f_000"), nullptr) << "returns at once";
    EXPECT_EQ(m.loadSyncTexture("human/hum_3.vmpk", "hum_3_0_2", "f_000"), nullptr);
    nextFrame();
    auto t = m.loadSyncTexture("human/hum_3.vmpk", "hum_3_0_2", "f_000");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(m.loadSyncTexture("human/hum_3.vmpk", "hum_3_0_2", "f_001"), nullptr) << "another atlas's texture";
    EXPECT_NE(m.loadSyncTexture("human/hum_3.vmpk", "hum_3_1_2", "f_001"), nullptr);
    EXPECT_NE(m.getTextureAtlas("hum_3.vmpk:hum_3_0_2"), nullptr);
    EXPECT_EQ(m.getTexture("f_000"), nullptr) << "frame names stay inside their atlas";

    // The background reads its pack before the call returns.
    EXPECT_NE(m.loadSyncTexture("textures/bg_login.vmpk", "bg_login", "bg_login", true), nullptr);
    // An empty key looks through the whole pack.
    EXPECT_EQ(m.loadSyncTexture("npc/npchead.vmpk", "", "mark_task"), nullptr);
    nextFrame();
    EXPECT_NE(m.loadSyncTexture("npc/npchead.vmpk", "", "mark_task"), nullptr);

    // A missing or corrupt pack: logged once, absent every frame after, no crash.
    writeAll(app / "assets/res_and/monster/mon_9.vmpk", std::string("VMPK\x01"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.loadSyncTexture("monster/mon_9.vmpk", "mon_9_0_0", "f"), nullptr);
        EXPECT_EQ(m.loadSyncTexture("monster/mon_404.vmpk", "mon_404_0_0", "f"), nullptr);
        nextFrame();
    }
    EXPECT_TRUE(logged("mon_9.vmpk"));
    EXPECT_TRUE(logged("mon_404.vmpk"));

    // Leaving the map: creature packs and their atlases go.
    std::vector<std::string> creature;
    m.getTextureAtlasNames("hum_", creature);
    EXPECT_EQ(creature, (std::vector<std::string>{"hum_3.vmpk:hum_3_0_2", "hum_3.vmpk:hum_3_1_2"}));
    m.ClearVNFs();
    for (const auto& n : creature) m.removeTextureAtlas(n, true);
    EXPECT_EQ(m.getTextureAtlas("hum_3.vmpk:hum_3_0_2"), nullptr);
    // The null shows that nothing was kept from the first read; this request has to start a new
    // one.
    EXPECT_EQ(m.loadSyncTexture("human/hum_3.vmpk", "hum_3_0_2", "f_000"), nullptr) << "read again from the file";
    EXPECT_NE(m.loadSyncTexture("textures/bg_login.vmpk", "bg_login", "bg_login"), nullptr) << "not a creature pack";
}

// An atlas of a pack kept for good (its last use set to 0, as the head icons
// and the backgrounds are) stays kept when it is asked for again, so its pack
// outlives the idle limit; an ordinary pack left unasked goes.
TEST_F(AssetsTest, AnAtlasKeptForGoodStaysKeptWhenAskedAgain) {
    writeAll(app / "assets/res_and/uishow/headch.vmpk", PackWriter().page("headch").region("headtopIMG_1", 0, 0, 0, 4, 4).bytes());
    writeAll(app / "assets/res_and/human/hum_3.vmpk", PackWriter().page("hum_3_0_2").region("f_000", 0, 0, 0, 4, 4).bytes());
    AssetManager& m = make();
    auto nextFrame = [&] {
        client::platform::Worker::waitBackgroundTasks(10000);
        client::platform::PollRegistry::pollAll();
        clock.advance(1000);
        m.pump();
    };
    m.loadSyncTexture("uishow/headch.vmpk", "headch", "headtopIMG_1");
    m.loadSyncTexture("human/hum_3.vmpk", "hum_3_0_2", "f_000");
    nextFrame();
    ASSERT_NE(m.loadSyncTexture("uishow/headch.vmpk", "headch", "headtopIMG_1"), nullptr);
    ASSERT_NE(m.loadSyncTexture("human/hum_3.vmpk", "hum_3_0_2", "f_000"), nullptr);
    m.setLastUseTime("headch.vmpk:headch", 0);
    // An ordinary request would renew the last use with the current time; that would replace the 0
    // and put the atlas back under the idle limit.
    ASSERT_NE(m.loadSyncTexture("uishow/headch.vmpk", "headch", "headtopIMG_1"), nullptr);
    EXPECT_EQ(m.lastUseTime("headch.vmpk:headch"), 0) << "asking again keeps it for good";
    // Starting at 0 and including the end, the loop moves the clock by more than
    // kIdlePackReleaseMs + 2000 while neither pack is asked for.
    for (int64_t t = 0; t <= AssetManager::kIdlePackReleaseMs + 2000; t += 1000) nextFrame();
    EXPECT_NE(m.getTextureAtlas("headch.vmpk:headch"), nullptr);
    EXPECT_EQ(m.getTextureAtlas("hum_3.vmpk:hum_3_0_2"), nullptr) << "the idle pack went";
}

// lastversion.json below user may be plain JSON or zlib data, and a checksum may be a number or a
// string of digits. A name that is not listed gives no value rather than 0.
TEST_F(AssetsTest, ManifestIsReadCompressedOrPlain) {
    const std::string json = "{\"files\":{\"worker.bin\":{\"crc\":3735928559},\"a.txt\":{\"crc\":\"12\"}}}";
    AssetManager& m = make();
    EXPECT_FALSE(m.loadFileVersion());

    writeAll(user / "lastversion.json", json);
    ASSERT_TRUE(m.loadFileVersion());
    EXPECT_EQ(m.manifestCrc("worker.bin"), 3735928559u);
    EXPECT_EQ(m.manifestCrc("a.txt"), 12u);
    EXPECT_EQ(m.manifestCrc("b.txt"), std::nullopt);

    uLongf zlen = compressBound(uLong(json.size()));
    Bytes z(zlen);
    compress(z.data(), &zlen, reinterpret_cast<const Bytef*>(json.data()), uLong(json.size()));
    z.resize(zlen);
    writeAll(user / "lastversion.json", z);
    // Empties the manifest in memory; otherwise the next check would pass on the values read from
    // the plain file.
    m.fileversion = nlohmann::json::object();
    ASSERT_TRUE(m.loadFileVersion());
    EXPECT_EQ(m.manifestCrc("worker.bin"), 3735928559u);

    writeAll(user / "lastversion.json", std::string("{broken"));
    EXPECT_FALSE(m.loadFileVersion());
    EXPECT_EQ(m.manifestCrc("worker.bin"), 3735928559u) << "a broken manifest keeps the one read before";
}

// A small file must not be able to claim memory without limit, so inflating has to stop at a fixed
// size. The stream is also left unfinished, and the log check is what tells the refusal for size
// from one for damaged data.
TEST_F(AssetsTest, AManifestThatInflatesToGigabytesIsRefused) {
    // 3 MB of zlib data asking for about 3 GB: flushed blocks of a megabyte
    // of zeros, each the same bytes, repeated.
    z_stream zs{};
    ASSERT_EQ(deflateInit(&zs, 9), Z_OK);
    std::vector<uint8_t> zeros(1 << 20, 0), out(1 << 16);
    auto block = [&] {
        zs.next_in = zeros.data();
        zs.avail_in = uInt(zeros.size());
        zs.next_out = out.data();
        zs.avail_out = uInt(out.size());
        // A full flush ends on a byte boundary and forgets earlier data, so the block can be
        // repeated without the ones before it.
        EXPECT_EQ(deflate(&zs, Z_FULL_FLUSH), Z_OK);
        return Bytes(out.begin(), out.begin() + (out.size() - zs.avail_out));
    };
    Bytes bomb = block();
    // The first block begins with the zlib header; this second one does not, which makes it the
    // one to repeat.
    const Bytes again = block();
    deflateEnd(&zs);
    while (bomb.size() < 3'000'000) bomb.insert(bomb.end(), again.begin(), again.end());
    writeAll(user / "lastversion.json", bomb);
    AssetManager& m = make();
    EXPECT_FALSE(m.loadFileVersion());
    EXPECT_TRUE(logged("inflates to more than")) << "stops at the limit, not at the end of the data";
}

// getStorageFileByte fills a buffer the caller lends, and PopByteArray and PushByteArray pass such
// buffers through a pool, so reading many files can reuse one allocation. The static calls work on
// the current manager, hence make() without keeping its result.
TEST_F(AssetsTest, StoredFilesFillTheCallersBuffer) {
    writeAll(storage / "res_and/map/1001/tile_0.jpg", std::string("abc"));
    make();
    Bytes buffer = AssetManager::PopByteArray();
    buffer.assign(100, 7);
    ASSERT_TRUE(AssetManager::getStorageFileByte("res_and/map/1001/tile_0.jpg", buffer));
    EXPECT_EQ(buffer, (Bytes{'a', 'b', 'c'})) << "old content replaced";
    EXPECT_FALSE(AssetManager::getStorageFileByte("res_and/map/1001/none.jpg", buffer));
    EXPECT_FALSE(AssetManager::getStorageFileByte("../app/x", buffer));
    EXPECT_EQ(AssetManager::getStorageFileByte("res_and/map/1001/tile_0.jpg")->size(), 3u);

    const size_t capacity = buffer.capacity();
    AssetManager::PushByteArray(std::move(buffer));
    Bytes again = AssetManager::PopByteArray();
    EXPECT_TRUE(again.empty());
    EXPECT_GE(again.capacity(), capacity) << "the pool hands the same storage out again";

    writeAll(app / "assets/ui/bag.Xml", std::string("<dialog/>"));
    auto layout = AssetManager::getme().loadBinaryFile("assets/ui/bag.Xml");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->size(), 9u);
    EXPECT_FALSE(AssetManager::getme().loadBinaryFile("assets/ui/none.Xml"));
}

TEST_F(AssetsTest, SoundsGoToThePlayer) {
    AssetManager& m = make();
    m.PlayBGSound("bgsound_login");
    EXPECT_EQ(sound.currentMusic(), "bgsound_login");
    m.PlayBGSound("bgsound_openDoor", 1);
    EXPECT_EQ(sound.currentMusicLoops(), 1);
    // The pair comes back from effectPan: 0.25 is within range and stays, 2.0 is cut to 1.0.
    auto ch = m.PlayEffectSound("sound_obj_3_walk", 0, std::make_pair(0.25f, 2.0f), true);
    EXPECT_NE(ch, 0u);
    EXPECT_EQ(sound.effectPan(ch), std::make_pair(0.25f, 1.0f)) << "volumes held to 0..1";
    m.PlayEffectSound("sound_sys_dialog");
    m.setBgSound(false, 0.5f);
    EXPECT_TRUE(sound.musicMuted());
    EXPECT_FLOAT_EQ(sound.musicVolume(), 0.5f);
    m.changeOutSound();
    EXPECT_TRUE(sound.musicPaused());
    m.removeAllSound();
    EXPECT_EQ(sound.playingEffects(), 0u);
}

// A file worker that stores each request and never answers by itself, so a test decides when a
// read ends and with what.
class FakeWorker : public AssetFileWorker {
public:
    bool working = true;
    std::vector<std::pair<std::string, ReadDone>> requests;
    bool isWorking() const override { return working; }
    bool load(const std::string& path, ReadDone done) override {
        requests.emplace_back(path, std::move(done));
        return true;
    }
};

// While the worker reports itself as working, reads go to it and the queue stays open until both
// replies are in. Otherwise the manager reads from disk.
TEST_F(AssetsTest, FileReadsGoToTheLoadWorkerWhileItRuns) {
  for (const AssetManager::Decode decode : kBothDecodes) {
    SCOPED_TRACE(decode == AssetManager::Decode::OnMainThread ? "decoded on the main thread" : "decoded in the background");
    writeAll(app / "a.bin", std::string("a"));
    writeAll(app / "b.bin", std::string("b"));
    FakeWorker worker;
    AssetManager& m = make(nullptr, &worker);
    bool complete = false;
    m.enqueue({"a.bin", "b.bin"});
    m.loadQueue(nullptr, [&] { complete = true; }, decode);
    m.pump();
    ASSERT_EQ(worker.requests.size(), 2u);
    m.pump();
    EXPECT_FALSE(complete) << "waits for the worker's replies";
    // The reply differs from the lower-case a on disk, so the later comparison proves that the
    // worker's bytes were used.
    worker.requests[0].second(Bytes{'A'});
    // b.bin exists on disk, but a failed reply counts as the end of that file: it is neither read
    // again nor does it hold up the queue.
    worker.requests[1].second(std::nullopt); // the worker could not read it
    // A reply decoded in the background is added on a later frame's poll.
    client::platform::Worker::waitBackgroundTasks(10000);
    client::platform::PollRegistry::pollAll();
    m.pump();
    EXPECT_TRUE(complete);
    ASSERT_NE(m.getByteArray("a"), nullptr);
    EXPECT_EQ(*m.getByteArray("a"), Bytes{'A'});
    EXPECT_EQ(m.getByteArray("b"), nullptr);

    // A reply after the manager is gone is dropped.
    m.enqueue("a.bin");
    m.loadQueue();
    m.pump();
    auto late = worker.requests.back().second;
    AssetManager::reset();
    late(Bytes{'x'});

    // Without a running worker the manager reads the file itself.
    worker.working = false;
    AssetManager& m2 = make(nullptr, &worker);
    m2.enqueue("b.bin");
    load(m2);
    EXPECT_NE(m2.getByteArray("b"), nullptr);
  }
}

} // namespace

// What the manager owns may hold the last reference to something (a dialog)
// whose destructor asks for the current manager to unregister from it: while
// the manager goes there is none, and a new manager is current again.
TEST_F(AssetsTest, NoManagerIsCurrentWhileOneIsBeingDestroyed) {
    // Notes at its destruction whether a current manager existed. Both the temporary passed to
    // make_shared and the shared copy write the flag; the last to go decides, and that is the
    // shared one.
    struct Probe {
        bool* sawNone;
        ~Probe() { *sawNone = AssetManager::current() == nullptr; }
    };
    bool sawNone = false;
    AssetManager& m = make();
    auto probe = std::make_shared<Probe>(Probe{&sawNone});
    m.addEventListener("restored", [probe](const std::string&) {});
    // Leaves the listener's closure as the last owner, so the probe dies with the old manager.
    probe.reset();
    AssetManager& next = make();
    EXPECT_TRUE(sawNone) << "the listener's closure went while the old manager was being destroyed";
    EXPECT_EQ(AssetManager::current(), &next);
    AssetManager::reset();
    EXPECT_EQ(AssetManager::current(), nullptr);
}
