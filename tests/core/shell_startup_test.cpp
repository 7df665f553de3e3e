// Start-up of the entry object on the sample assets, headless: the road of the
// loading pictures, the asset load with its door animation, the load-worker
// module check, and the bad inputs start-up must get past.
#include <algorithm>

#include "ShellFixture.h"
#include "core/LoadWorkerModuleCheck.h"
#include "core/LoadingSpinner.h"
#include "platform/backend/HeadlessBackend.h"
#include "component/VzButton.h"
#include "component/VzDialog.h"
#include "component/VzLabel.h"
#include "ui/alertdialogmanager.h"
#include "ui/login/MsgDef/stClientErrorMsg.h"
#include "network/Struct.h"
#include "creatures/enumCreature.h"
#include "platform/Digest.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/TcpSocket.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace client;
using shelltest::ShellFixture;
namespace fs = std::filesystem;

namespace {

// The door frames the progress rule gives for the reports; a frame past the
// last picture does not exist and shows nothing (the one before stays).
std::vector<int> expectedDoorFrames(const std::vector<double>& reports, size_t pictures) {
    std::vector<int> out;
    for (double p : reports)
        if (auto f = Brov_Main::doorFrameFor(p); f && *f < int(pictures)) out.push_back(*f);
    return out;
}

struct LogCapture {
    LogCapture() {
        id = platform::addLogSink([this](platform::LogLevel, std::string_view tag, std::string_view m) {
            lines.push_back(std::string(tag) + ": " + std::string(m));
        });
    }
    ~LogCapture() { platform::removeLogSink(id); }
    bool has(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    int id;
    std::vector<std::string> lines;
};

} // namespace

TEST_F(ShellFixture, StartupReachesLoginWithDoorFollowingTheLoadAndTheLoginScreen) {
    auto& brov = startToLogin();
    Brov_Main::szAccount = "abc";
    EXPECT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_LOGIN);
    EXPECT_FALSE(brov.isLoadingAssets());
    EXPECT_TRUE(brov.startGatePassed());

    // Nine door pictures, and the frames shown are those the progress gives.
    ASSERT_EQ(brov.doorPictureCount(), 9u);
    ASSERT_FALSE(brov.loadProgress().empty());
    EXPECT_EQ(brov.loadProgress().back(), 1.0);
    EXPECT_EQ(brov.doorFramesShown(), expectedDoorFrames(brov.loadProgress(), 9));
    EXPECT_FALSE(brov.doorFramesShown().empty());

    // The login music at the start gate; the door sound, once, takes its
    // place as the music when the load passes half; the login state plays the
    // login music again.
    std::vector<std::pair<std::string, int>> music;
    for (const auto& e : recorder().events())
        if (e.kind == platform::RecordingSound::Event::Kind::MusicStarted) music.emplace_back(e.name, e.loops);
    ASSERT_GE(music.size(), 2u);
    EXPECT_EQ(music[0], (std::pair<std::string, int>{"bgsound_login", 0}));
    EXPECT_EQ(music[1], (std::pair<std::string, int>{"bgsound_openDoor", 1}));
    EXPECT_EQ(std::count(music.begin(), music.end(), std::pair<std::string, int>{"bgsound_openDoor", 1}), 1);
    const auto effects = recorder().effectNames();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "bgsound_openDoor"), 0) << "not an effect under the music";

    // The game root with its layers in order and the login background with clouds.
    Game* game = Game::getme();
    ASSERT_NE(game, nullptr);
    std::vector<std::string> names;
    for (const auto& c : game->children()) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"gamemap", "Game.bagcgroundsprite", "Game.UIRoot", "Game.OverUIRoot",
                                               "Game.displayobj.name.guildlayer", "Game.TopBGLayer", "Game.LoadMapUI"}));
    EXPECT_EQ(game->backgroundName(), "login_dlbg");
    EXPECT_TRUE(game->cloudRunning());
    EXPECT_FLOAT_EQ(game->bagcgroundsprite()->width(), float(Brov_Main::StageWidth));
    EXPECT_TRUE(NewselectserverDialog::instance && NewselectserverDialog::instance->visible());

    // The colour states come from the global strings (hexadecimal and decimal).
    EXPECT_EQ(enumCreature::NORMALSTATE, 0xFFFFFFu);
    EXPECT_EQ(enumCreature::FIREWARNING, 16711680u);

    // 150 ms after the start the start-up pictures leave. On the desktop the
    // internal panel shows at once, so the automatic login does not start,
    // not even with a saved account.
    ASSERT_TRUE(runUntil([&] { return brov.doorPictureCount() == 0; }, 60));
    rt().runFrames(30, 16);
    for (const auto& c : brov.overlay()->children()) EXPECT_EQ(dynamic_cast<platform::Image*>(c.get()), nullptr);
    EXPECT_TRUE(NewselectserverDialog::getme().internalPanelShown());
    EXPECT_FALSE(NewselectserverDialog::getme().isLogined());
    EXPECT_EQ(brov.doorPictureCount(), 0u);
    EXPECT_EQ(*brov.loadWorkerCheck(), "no manifest entry");
    EXPECT_TRUE(LoadWorker::getMe().isWorking());
}

// The launcher keeps its background on the stage until 2000 ms after it
// started the main module; the login screen lies over it: once the start-up
// pictures leave, a touch on the login button and on the account field
// reaches them, not the launcher's picture.
TEST_F(ShellFixture, TheLoginScreenLiesOverTheLaunchersPicture) {
    auto& brov = make();
    auto launcherPicture = platform::Quad::create(1366, 768, 0xFF202040);
    launcherPicture->setName("launcher.background");
    rt().stage().addChildAt(launcherPicture, 0);
    brov.start();
    ASSERT_TRUE(runUntil([&] { return brov.gameStarted() && brov.doorPictureCount() == 0; }));
    rt().runFrames(2, 16);
    NewselectserverDialog& d = NewselectserverDialog::getme();
    for (int id : {2, 34}) {
        auto c = d.control(id);
        ASSERT_TRUE(c && c->stage());
        const auto b = c->getBounds(nullptr);
        const platform::DisplayObject* hit = rt().stage().hitTest({b.x + b.width / 2, b.y + b.height / 2});
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit->isInside(c.get())) << id << " is covered by " << hit->name();
    }
}

TEST_F(ShellFixture, TheTwoButtonEditionWaitsForThePlayer) {
    settings.set("app.id", "unused");
    auto& brov = make();
    brov.settings().set("login.twoButtonAppId", "com.ostrel.test");
    Brov_Main::szAccount = "abc";
    brov.start();
    ASSERT_TRUE(runUntil([&] { return brov.gameStarted(); }));
    rt().runFrames(30, 16);
    EXPECT_FALSE(NewselectserverDialog::getme().isLogined());
}

TEST_F(ShellFixture, MissingPicturesAreLoggedAndStartupGoesOn) {
    useApplicationCopy();
    const fs::path textures = application / "assets/res_and/textures";
    fs::remove(textures / "background.jpg");
    for (int i = 1; i <= 9; ++i) fs::remove(textures / ("kaimentx_" + std::to_string(i) + ".jpg"));
    fs::remove(textures / "login_dlbg.vmpk");
    // A door picture that is not a picture at all.
    platform::writeFile(textures / "kaimentx_3.jpg", std::string("not a picture"));
    LogCapture log;
    auto& brov = startToLogin();
    EXPECT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_LOGIN);
    EXPECT_TRUE(brov.doorFramesShown().empty());
    EXPECT_TRUE(log.has("no start-up background picture"));
    EXPECT_TRUE(log.has("door picture missing"));
    EXPECT_TRUE(log.has("door picture does not decode"));
    EXPECT_TRUE(log.has("background picture login_dlbg is missing"));
    EXPECT_EQ(Game::getme()->backgroundName(), "");
}

TEST_F(ShellFixture, AMissingOrDamagedFileTheClientCannotStartWithoutStopsAtAMessageNamingIt) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& assets)> damage;
        const char* file;
    };
    auto cut = [](const fs::path& file) {
        auto bytes = platform::readFile(file);
        bytes->resize(bytes->size() / 2);
        platform::writeFile(file, *bytes);
    };
    auto garble = [](const fs::path& file) {
        auto bytes = platform::readFile(file);
        for (size_t i = 0; i < bytes->size(); i += 7) (*bytes)[i] ^= 0xA5;
        platform::writeFile(file, *bytes);
    };
    const std::vector<Case> cases = {
        {"half-length tables", [&](const fs::path& a) { cut(a / "config/tables.bdf"); },
         "assets/config/tables.bdf is damaged"},
        {"no global strings", [](const fs::path& a) { fs::remove(a / "config/string.bdf"); },
         "assets/config/string.bdf is missing"},
        {"garbled login pack", [&](const fs::path& a) { garble(a / "res_and/textures/ui_login.vmpk"); },
         "assets/res_and/textures/ui_login.vmpk is damaged"},
        {"cut login pack", [&](const fs::path& a) { cut(a / "res_and/textures/ui_login.vmpk"); },
         "assets/res_and/textures/ui_login.vmpk is damaged"},
        {"cut base pack", [&](const fs::path& a) { cut(a / "res_and/textures/ui_base.vmpk"); },
         "assets/res_and/textures/ui_base.vmpk is damaged"},
        {"no map information", [](const fs::path& a) { fs::remove(a / "config/mapinfo.xml"); },
         "assets/config/mapinfo.xml is missing"},
        {"map information of another kind",
         [](const fs::path& a) { platform::writeFile(a / "config/mapinfo.xml", std::string("<maps/>")); },
         "assets/config/mapinfo.xml is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shelltest::resetShellSingletons();
        fs::remove_all(scratch / "app");
        useApplicationCopy();
        c.damage(application / "assets");
        LogCapture log;
        auto& brov = make();
        brov.start();
        ASSERT_TRUE(runUntil([&] { return brov.startupStopped(); }));
        rt().runFrames(30, 16);
        EXPECT_FALSE(brov.gameStarted()) << "no empty game behind the message";
        EXPECT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_LOADING);
        EXPECT_TRUE(log.has(c.file));
        EXPECT_EQ(rt().exitCode(), 3);
        ASSERT_TRUE(alertdialogmanager::isOpen());
        ASSERT_TRUE(alertdialogmanager::dialog->stage()) << "the message is on the screen";
        const std::string file = std::string(c.file).substr(0, std::string(c.file).find(" is"));
        EXPECT_NE(alertdialogmanager::message()->text().find(file), std::string::npos) << alertdialogmanager::message()->text();
        alertdialogmanager::firstButton()->onClick();
        EXPECT_TRUE(rt().quitRequested()) << "its button ends the program";
    }
}

// A login pack that is not there at all: the load says so and the login
// screen shows without its pictures, never a screen with nothing to tap.
// Large textures work here, and the installation has no "assets/fonts/4096/"
// copy of the bitmap font: start-up reads the ordinary one instead of asking
// for files that are not there.
TEST_F(ShellFixture, TheBitmapFontComesFromWhereItIsInstalled) {
    LogCapture log;
    startToLogin();
    ASSERT_TRUE(Brov_Main::boCanLargeTexture);
    ASSERT_FALSE(fs::exists(application / "assets/fonts/4096"));
    EXPECT_FALSE(log.has("fonts/4096/")) << "no 4096 font file was asked for";
    EXPECT_FALSE(log.has("num_white")) << "the ordinary font files loaded without a complaint";
}

TEST_F(ShellFixture, WithoutTheLoginPackTheLoginScreenShowsWithoutItsPictures) {
    useApplicationCopy();
    fs::remove(application / "assets/res_and/textures/ui_login.vmpk");
    LogCapture log;
    auto& brov = startToLogin();
    EXPECT_FALSE(brov.startupStopped());
    EXPECT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_LOGIN);
    EXPECT_TRUE(log.has("ui_login.vmpk"));
    ASSERT_TRUE(runUntil([] { return NewselectserverDialog::instance && NewselectserverDialog::instance->stage(); }));
    EXPECT_TRUE(NewselectserverDialog::instance->visible());
    EXPECT_TRUE(log.has("the atlas ui_login did not load"));
}

// The door takes the background's scales: the sample door pictures are drawn
// at the background's size, so that a shown door frame covers the screen.
TEST_F(ShellFixture, TheShownDoorFrameCoversTheScreen) {
    auto& brov = make();
    brov.start();
    ASSERT_TRUE(runUntil([&] { return !brov.doorFramesShown().empty(); }));
    auto& stage = rt().stage();
    auto overlay = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(stage.getChildByName("Brov_Main.overlay"));
    ASSERT_TRUE(overlay);
    auto door = overlay->getChildByName("Brov_Main.door");
    ASSERT_TRUE(door) << "the door picture is on the start-up overlay";
    const auto b = door->getBounds(nullptr);
    EXPECT_NEAR(b.x, 0, 1);
    EXPECT_NEAR(b.y, 0, 1);
    EXPECT_NEAR(b.width, float(stage.stageWidth()), 2);
    EXPECT_NEAR(b.height, float(stage.stageHeight()), 2);
}

TEST_F(ShellFixture, LoadingJpgIsTheOnlyDoorFrame) {
    useApplicationCopy();
    fs::copy_file(application / "assets/res_and/textures/kaimentx_1.jpg", application / "loading.jpg");
    auto& brov = startToLogin();
    EXPECT_EQ(brov.doorPictureCount(), 1u);
    // The one frame shows for the reports from p 0.5 that round to frame 0
    // (below about 0.528) and stays; later frames do not exist and show
    // nothing. The sample queue's reports may miss that window.
    EXPECT_EQ(brov.doorFramesShown(), expectedDoorFrames(brov.loadProgress(), 1));
    for (int f : brov.doorFramesShown()) EXPECT_EQ(f, 0);
    bool pastTheOnlyFrame = false;
    for (double p : brov.loadProgress()) pastTheOnlyFrame |= p >= 0.53 && p != 0.9;
    EXPECT_TRUE(pastTheOnlyFrame) << "the run reached reports whose frame does not exist";
}

TEST_F(ShellFixture, CorruptManifestIsLoggedAndStartupGoesOn) {
    auto& brov = make();
    platform::writeFile(userStorage() / "lastversion.json", std::string("\x01\x02{ not json"));
    brov.start();
    ASSERT_TRUE(runUntil([&] { return brov.gameStarted(); }));
    EXPECT_EQ(*brov.loadWorkerCheck(), "no manifest entry");
    EXPECT_TRUE(LoadWorker::getMe().isWorking());
}

TEST_F(ShellFixture, OutdatedModuleWhoseDownloadFailsIsNotWrittenAndStartupGoesOn) {
    auto& brov = make();
    // The manifest names another CRC than the application's copy has; the
    // content server does not answer (nothing listens on the port).
    nlohmann::json manifest = {{"files", {{LoadWorkerModuleCheck::kModulePath, {{"crc", 12345}}}}}};
    platform::writeFile(userStorage() / "lastversion.json", manifest.dump());
    brov.settings().set("cdn", "http://127.0.0.1:9/");
    brov.start();
    ASSERT_TRUE(runUntil([&] { return brov.loadWorkerCheck().has_value(); }, 20000));
    EXPECT_EQ(*brov.loadWorkerCheck(), "download failed");
    EXPECT_FALSE(platform::fileExists(userStorage() / LoadWorkerModuleCheck::kModulePath));
    ASSERT_TRUE(runUntil([&] { return brov.gameStarted(); }));
    EXPECT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_LOGIN);
}

TEST_F(ShellFixture, PhoneEditionLoadsOnceItsChannelSdkInitialises) {
    auto& brov = startToLogin("android", 2340, 1080);
    EXPECT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_LOGIN);
    EXPECT_TRUE(jwSdk::isInited);
    EXPECT_EQ(channelSdk->callCount("init"), 1u);
    // The widened stage of a 19.5:9 screen.
    EXPECT_EQ(Brov_Main::StageWidth, 1664);
    EXPECT_EQ(Brov_Main::StageHeight, 768);
    (void)brov;
}

// A channel SDK that fails to initialise (here: twice, each failure reported
// at once) stops start-up at an alert whose button tries again, instead of
// waiting without a word; the retry's own failure shows the alert again.
TEST_F(ShellFixture, ChannelSdkThatFailsToInitialiseAlertsAndOffersARetry) {
    auto& brov = make("android");
    int inits = 0;
    auto sdk = std::make_shared<platform::ScriptedExtension>();
    platform::ScriptedExtension* raw = sdk.get();
    sdk->on("init", [&inits, raw](const nlohmann::json&) {
        raw->emit(++inits <= 2 ? "init_failure" : "init_success", "no network");
        return nlohmann::json();
    });
    extensions->install(GameProxy::kExtension, sdk);
    brov.start();
    ASSERT_TRUE(runUntil([] { return alertdialogmanager::isOpen(); }));
    rt().runFrames(30, 16);
    EXPECT_FALSE(brov.gameStarted());
    EXPECT_FALSE(jwSdk::isInited);
    ASSERT_NE(alertdialogmanager::message(), nullptr);
    EXPECT_NE(alertdialogmanager::message()->text().find(Brov_Main::SDK_INIT_FAILED_TEXT), std::string::npos);
    alertdialogmanager::firstButton()->onClick();
    ASSERT_TRUE(runUntil([] { return alertdialogmanager::isOpen(); })) << "the second failure is shown";
    EXPECT_EQ(inits, 2);
    EXPECT_FALSE(brov.gameStarted());
    alertdialogmanager::firstButton()->onClick();
    ASSERT_TRUE(runUntil([&] { return brov.gameStarted(); }));
    EXPECT_EQ(inits, 3);
    EXPECT_TRUE(jwSdk::isInited);
}

// ---- pure rules

TEST(ShellRules, DoorFrameFollowsTheProgress) {
    struct Case {
        double p;
        std::optional<int> frame;
    } cases[] = {{0.0, std::nullopt}, {0.49, std::nullopt}, {0.5, 0}, {0.55, 1}, {0.9, std::nullopt},
                 {0.95, 8},           {0.98, 9},            {1.0, 9}};
    for (const auto& c : cases) EXPECT_EQ(Brov_Main::doorFrameFor(c.p), c.frame) << c.p;
}

TEST(ShellRules, UpdateAnswers) {
    EXPECT_EQ(Brov_Main::cdnFromUpdateAnswer(R"({"content":"http://cdn/"})"), "http://cdn/");
    for (const char* bad : {"nochange", "<html>oops</html>", "", "[1,2]", R"({"content":3})", R"({"other":"x"})"})
        EXPECT_EQ(Brov_Main::cdnFromUpdateAnswer(bad), std::nullopt) << bad;
}

TEST(ShellRules, SessionValues) {
    Brov_Main::reset();
    Brov_Main::szAccount = "abc";
    Brov_Main::nSvrZoneid = "12";
    EXPECT_EQ(Brov_Main::getAccount(), "abc@12");
    Brov_Main::setDwUserOnlyId(platform::Bytes{0x01, 0, 0, 0, 0x02, 0, 0, 0});
    EXPECT_EQ(Brov_Main::IntUserOnlyid(), 1u);
    EXPECT_FALSE(Brov_Main::dwUserOnlyId2().empty());
    Brov_Main::setDwUserOnlyId(std::nullopt);
    EXPECT_TRUE(Brov_Main::dwUserOnlyId().empty());
    EXPECT_EQ(Brov_Main::IntUserOnlyid(), 0u);
    Brov_Main::m_TalkmonsterArr.put(7, 1);
    Brov_Main::m_TalkmonsterArr.put(8, 0);
    EXPECT_TRUE(Brov_Main::selectMon(7));
    EXPECT_FALSE(Brov_Main::selectMon(8));
    EXPECT_FALSE(Brov_Main::selectMon(9));
    EXPECT_EQ(Brov_Main::colorFromText("0x00FF00"), 0x00FF00u);
    EXPECT_EQ(Brov_Main::colorFromText("255"), 255u);
    EXPECT_EQ(Brov_Main::colorFromText("zz"), 0u);
    auto device = nlohmann::json::parse(Brov_Main::szJsonPhome());
    EXPECT_EQ(device["loginsrc"], "21");
    EXPECT_EQ(device["terminalOS"], "PC");
    EXPECT_EQ(device["Latitude"], "0");
    EXPECT_EQ(device["cityareacode"], "cn");
    Brov_Main::reset();
    EXPECT_EQ(Brov_Main::szAccount, "");
}

// ---- the load-worker module check

class ModuleCheck : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(CLIENT_TEST_BINARY_DIR) / "shell" / ("modulecheck_" + std::string(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        in.perInstallation = root / "own";
        in.application = root / "app";
        platform::writeFile(in.application / LoadWorkerModuleCheck::kModulePath, appCopy);
        in.manifestExists = true;
        in.cdn = "http://cdn/";
        in.fetch = [this](const std::string& url, std::function<void(bool, platform::Bytes)> done) {
            urls.push_back(url);
            done(fetchOk, platform::Bytes(served.begin(), served.end()));
        };
    }
    void TearDown() override { fs::remove_all(root); }
    LoadWorkerModuleCheck::Outcome run() {
        std::optional<LoadWorkerModuleCheck::Outcome> out;
        LoadWorkerModuleCheck::run(in, [&](LoadWorkerModuleCheck::Outcome o) { out = o; });
        EXPECT_TRUE(out.has_value());
        return out.value_or(LoadWorkerModuleCheck::Outcome::Skipped);
    }
    fs::path written() const { return in.perInstallation / LoadWorkerModuleCheck::kModulePath; }

    fs::path root;
    std::string appCopy = "loadworker\n";
    std::string served = "loadworker \n";
    bool fetchOk = true;
    std::vector<std::string> urls;
    LoadWorkerModuleCheck::Inputs in;
};

TEST_F(ModuleCheck, ApplicationCopyWithTheManifestCrcDownloadsNothing) {
    in.manifestCrc = platform::crc32(appCopy);
    EXPECT_EQ(run(), LoadWorkerModuleCheck::Outcome::UpToDate);
    EXPECT_TRUE(urls.empty());
}

TEST_F(ModuleCheck, DownloadAcceptedOnlyWithTheManifestCrc) {
    in.manifestCrc = platform::crc32(served);
    EXPECT_EQ(run(), LoadWorkerModuleCheck::Outcome::Downloaded);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], std::string("http://cdn/") + LoadWorkerModuleCheck::kModulePath + "?" +
                           std::to_string(platform::crc32(served)));
    EXPECT_EQ(platform::readTextFile(written()), served);
    // Once a downloaded copy exists, nothing is checked again.
    urls.clear();
    EXPECT_EQ(run(), LoadWorkerModuleCheck::Outcome::Skipped);
    EXPECT_TRUE(urls.empty());
}

TEST_F(ModuleCheck, DownloadWithAnotherCrcIsNotWritten) {
    in.manifestCrc = platform::crc32(served) ^ 1u;
    EXPECT_EQ(run(), LoadWorkerModuleCheck::Outcome::CrcMismatch);
    EXPECT_FALSE(platform::fileExists(written()));
    fetchOk = false;
    EXPECT_EQ(run(), LoadWorkerModuleCheck::Outcome::DownloadFailed);
    EXPECT_FALSE(platform::fileExists(written()));
}

TEST_F(ModuleCheck, NothingToDecideWithout) {
    in.manifestCrc = std::nullopt; // no entry for the module
    EXPECT_EQ(run(), LoadWorkerModuleCheck::Outcome::NoManifest);
    in.manifestCrc = 1;
    in.manifestExists = false;
    EXPECT_EQ(run(), LoadWorkerModuleCheck::Outcome::NoManifest);
    in.manifestExists = true;
    in.iOS = true;
    EXPECT_EQ(run(), LoadWorkerModuleCheck::Outcome::Skipped);
    in.iOS = false;
    fs::remove(in.application / LoadWorkerModuleCheck::kModulePath);
    EXPECT_EQ(run(), LoadWorkerModuleCheck::Outcome::NoApplicationCopy);
    EXPECT_TRUE(urls.empty());
}

TEST_F(ModuleCheck, ModuleNamesOnlyABuiltInWorker) {
    LoadWorkerModule::registerBuiltin();
    EXPECT_EQ(LoadWorkerModuleCheck::workerName(in.perInstallation, in.application), "loadworker");
    // A downloaded copy wins over the application's, and is refused unless it
    // names a registered built-in worker.
    for (const char* bad : {"/bin/sh -c rm", "someotherworker", "", "\x7f" "ELF"}) {
        platform::writeFile(written(), std::string(bad));
        EXPECT_EQ(LoadWorkerModuleCheck::workerName(in.perInstallation, in.application), std::nullopt) << bad;
    }
    fs::remove_all(root);
    EXPECT_EQ(LoadWorkerModuleCheck::workerName(in.perInstallation, in.application), std::nullopt);
}

TEST_F(ShellFixture, AnUncaughtErrorIsLoggedAndTheFramesGoOn) {
    startToLogin();
    std::vector<Bytes> reports; // 759 as sent: title at 8 (50 bytes), text from 62
    Struct::sendObserver = [&](const Struct& m) {
        if (m.cmd() == stClientErrorMsg::value) reports.push_back(m.GetData());
    };
    int calls = 0;
    Game::IconAmiModel().addEventListener(Game::ICON_ANI_EVENT, [&](platform::Event&) {
        if (++calls == 1) throw std::runtime_error("icon slot broke");
    });
    rt().runFrames(30, 16);
    EXPECT_GT(calls, 1); // later frames still run the tick
    auto log = platform::readTextFile(SystemUtil::getme().logFilePath());
    ASSERT_TRUE(log.has_value());
    EXPECT_NE(log->find("error"), std::string::npos);
    EXPECT_NE(log->find("icon slot broke"), std::string::npos);
    EXPECT_NE(log->find("begin loadassets"), std::string::npos);
    EXPECT_NE(log->find("startGame"), std::string::npos);
    Struct::sendObserver = nullptr;
    // The report's title is the error id as decimal text (these errors carry
    // none: 0), its text the error's message.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(reports[0].data() + 8)), "0");
    const std::string text(reports[0].begin() + 62, reports[0].end());
    EXPECT_NE(text.find("icon slot broke"), std::string::npos) << text;
}

// Every place where the runtime calls into the client is guarded the same way:
// a throw is logged and reported once, and the frames and the other
// callbacks go on.
TEST_F(ShellFixture, ThrowsFromTimersSocketsAndTouchesAreReportedOnceAndTheFramesGoOn) {
    startToLogin();
    LogCapture capture;
    const auto reports = [&](const std::string& what) {
        return std::count_if(capture.lines.begin(), capture.lines.end(), [&](const std::string& l) {
            return l.find("uncaught error") != std::string::npos && l.find(what) != std::string::npos;
        });
    };

    int stageTicks = 0, runtimeTicks = 0, touches = 0;
    const int owner = 0;
    StageEngine::getme().addStageEnterFrameListener(
        StageListenerKey(&owner), [&](const StageTimerData&) {
            if (++stageTicks == 1) throw std::runtime_error("stage timer broke");
        },
        50);
    auto runtimeTimer = rt().timers().every(50, [&] {
        if (++runtimeTicks == 1) throw std::runtime_error("runtime timer broke");
    });

    // A loopback listener: the connection opens without an accept.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t len = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    platform::TcpSocket sock;
    int connects = 0;
    sock.onConnected = [&] {
        ++connects;
        throw std::runtime_error("socket handler broke");
    };
    sock.connect("127.0.0.1", ntohs(a.sin_port));

    auto spot = platform::Quad::create(40, 40, 0xFFFF0000);
    spot->setPosition(5, 5);
    rt().stage().addChild(spot);
    spot->addEventListener(platform::EventType::Touch, [&](platform::Event&) {
        ++touches;
        throw std::runtime_error("touch handler broke");
    });
    rt().stage().injectTouch(1, platform::TouchPhase::Began, 20, 20);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (connects == 0 && std::chrono::steady_clock::now() < deadline) rt().runFrames(1, 16);
    const uint64_t frames = rt().frameCount();
    rt().runFrames(30, 16);
    EXPECT_EQ(rt().frameCount(), frames + 30);
    EXPECT_EQ(connects, 1);
    EXPECT_GE(touches, 1);
    EXPECT_GT(stageTicks, 2); // the timers go on after their throw
    EXPECT_GT(runtimeTicks, 2);
    for (const char* what : {"stage timer broke", "runtime timer broke", "socket handler broke", "touch handler broke"})
        EXPECT_EQ(reports(what), 1) << what;
    auto log = platform::readTextFile(SystemUtil::getme().logFilePath());
    ASSERT_TRUE(log.has_value());
    EXPECT_NE(log->find("socket handler broke"), std::string::npos);
    EXPECT_NE(log->find("stage timer broke"), std::string::npos);
    rt().timers().cancel(runtimeTimer);
    StageEngine::getme().removeStageEnterFrameListener(StageListenerKey(&owner));
    sock.close();
    ::close(listener);
}

TEST_F(ShellFixture, TheWorldMapLayoutIsReleasedOnceItsRecordsAreBuilt) {
    startToLogin();
    EXPECT_NE(mydb_gamecfg::m_WorldMapIDHash_get(1000), nullptr);
    EXPECT_EQ(AssetManager::getme().getXml("worldmap"), nullptr);
}

// On iOS a downloaded copy of the load-worker module is never used; elsewhere
// it wins over the application's (and is refused when it names no built-in
// worker).
TEST_F(ShellFixture, OnIosTheDownloadedLoadWorkerModuleIsNeverUsed) {
    for (const char* edition : {"ios", "android"}) {
        SCOPED_TRACE(edition);
        shelltest::resetShellSingletons();
        LogCapture log;
        auto& brov = make(edition);
        platform::writeFile(userStorage() / LoadWorkerModuleCheck::kModulePath, std::string("someotherworker"));
        brov.start();
        ASSERT_TRUE(runUntil([&] { return brov.gameStarted(); }));
        const bool refused = log.has("names no built-in worker");
        EXPECT_EQ(refused, std::string(edition) != "ios");
        if (std::string(edition) == "ios") {
            EXPECT_EQ(LoadWorker::getMe().moduleName(), "loadworker");
        }
    }
}

// The spinner's dark box has corners rounded by 10: drawn over white, its
// corner pixel stays white, the pixels in from it and along its edges are dark.
TEST_F(ShellFixture, TheSpinnersBoxHasRoundedCorners) {
    make();
    platform::HeadlessBackend window(rt(), 1366, 768, nullptr);
    ASSERT_TRUE(window.ok());
    rt().stage().addChild(platform::Quad::create(400, 400, 0xFFFFFFFF));
    auto spinner = std::make_shared<LoadingSpinner>(rt().timers(), application / "assets/res_and/textures");
    spinner->setPosition(100, 100);
    rt().stage().addChild(spinner);
    window.draw();
    auto rgb = [&](int x, int y) { return window.pixel(x, y) & 0xFFFFFFu; };
    for (auto [x, y] : {std::pair{100, 100}, {101, 101}, {299, 100}, {100, 299}, {299, 299}})
        EXPECT_EQ(rgb(x, y), 0xFFFFFFu) << "corner " << x << ", " << y;
    const uint32_t dark = rgb(200, 100);
    EXPECT_LT(dark & 0xFF, 0x60u) << "the top edge, black at alpha 0.7 over white";
    for (auto [x, y] : {std::pair{105, 105}, {100, 110}, {110, 100}, {294, 294}, {200, 299}})
        EXPECT_EQ(rgb(x, y), dark) << x << ", " << y;
}

TEST_F(ShellFixture, SpinnerShowsFromTheArrivalUntilTheAssetLoadBegins) {
    auto& brov = make();
    brov.start();
    ASSERT_NE(brov.spinner(), nullptr);
    EXPECT_TRUE(brov.spinner()->running());
    EXPECT_EQ(brov.spinner()->message(), "游戏初始化");
    EXPECT_EQ(brov.spinner()->loadedPictures(), 4);
    rt().runFrames(3, 100);
    EXPECT_GE(brov.spinner()->shownPicture(), 1);
    ASSERT_TRUE(runUntil([&] { return !brov.loadProgress().empty(); }));
    EXPECT_FALSE(brov.spinner()->running());
    EXPECT_EQ(brov.spinner()->parent(), nullptr);
}

