#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AssetFixture.h"
#include "engine/Base64.h"
#include "engine/CRC32.h"
#include "engine/MD5.h"
#include "engine/RequestController.h"
#include "engine/SystemUtil.h"
#include "platform/Http.h"

using client::Base64;
using client::CRC32;
using client::MD5;
using client::RequestController;
using client::SystemUtil;
using namespace assetfixture;
namespace fs = std::filesystem;

namespace {

SystemUtil::Config configIn(const fs::path& root, std::string_view edition = "android") {
    SystemUtil::Config c = SystemUtil::Config::forEdition(edition);
    c.applicationId = "com.ostrel.game";
    c.applicationName = "game";
    c.applicationVersion = "1.0.2";
    c.folders.application = root / "app";
    c.folders.documents = root / "docs";
    c.folders.storage = root / "storage";
    return c;
}

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class SystemUtilTest : public ::testing::Test {
protected:
    void SetUp() override { root = scratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    void TearDown() override { SystemUtil::reset(); }
    fs::path root;
};

TEST_F(SystemUtilTest, PlatformValuesFollowTheOperatingSystemText) {
    struct Case {
        const char* edition;
        const char* os;
        const char* platDir;
        bool android, windows;
    };
    // Android reports itself as Linux; a Linux desktop is no Android.
    const std::vector<Case> cases = {
        {"ios", "iPhone OS 17.2", "res_ios", false, false},
        {"desktop", "Mac OS 14", "res_ios", false, false},
        {"android", "Linux 5.10", "res_and", true, false},
        {"desktop", "Linux 6.1.0", "res_and", false, false},
        {"desktop", "Windows 10", "res_and", false, true},
    };
    for (const Case& c : cases) {
        SystemUtil::Config cfg = configIn(root, c.edition);
        cfg.osText = c.os;
        SystemUtil u(cfg);
        EXPECT_EQ(u.platDir(), c.platDir) << c.os;
        EXPECT_EQ(u.isAndroid(), c.android) << c.os;
        EXPECT_EQ(u.isWindows(), c.windows) << c.os;
    }
    SystemUtil ios(configIn(root, "ios"));
    EXPECT_TRUE(ios.isIOS());
    EXPECT_FALSE(ios.isDesktop());
    EXPECT_EQ(ios.platPath("textures/ui_base.vmpk"), "assets/res_ios/textures/ui_base.vmpk");
    EXPECT_TRUE(SystemUtil(configIn(root, "desktop")).isDesktop());
    EXPECT_EQ(ios.userStoragePath(), "Ostrel/com_ostrel_game_1_0_2");
}

TEST_F(SystemUtilTest, DocumentsFolderFallsBackWhenItCannotBeWritten) {
    SystemUtil writable(configIn(root));
    EXPECT_EQ(writable.documentsDirectory(), root / "docs");
    EXPECT_EQ(readText(root / "docs/Ostrel/com_ostrel_game_1_0_2/sd0test.txt"), std::string(1, '\1'));
    EXPECT_EQ(writable.userStorageDirectory(), root / "docs/Ostrel/com_ostrel_game_1_0_2");

    // A documents "folder" that is a file cannot take the probe.
    const fs::path blocked = root / "blocked";
    writeAll(blocked, std::string("file"));
    SystemUtil::Config c = configIn(root);
    c.folders.documents = blocked;
    SystemUtil fallback(c);
    EXPECT_EQ(fallback.documentsDirectory(), root / "storage");
}

TEST_F(SystemUtilTest, OldVersionsAreRemovedInsideTheirFolderOnly) {
    const fs::path ostrel = root / "docs/Ostrel";
    writeAll(ostrel / "com_ostrel_game_1_0_1/lastversion.json", std::string("{}"));
    writeAll(ostrel / "com_ostrel_game_0_9/sub/file.bin", std::string("x"));
    writeAll(ostrel / "com_ostrel_game_1_0_2/keep.bin", std::string("mine"));
    writeAll(ostrel / "com_other_app_1_0/keep.bin", std::string("theirs"));
    // A link that looks like an old version but points outside.
    writeAll(root / "outside/precious.txt", std::string("do not touch"));
    fs::create_directory_symlink(root / "outside", ostrel / "com_ostrel_game_link");

    SystemUtil u(configIn(root));
    EXPECT_EQ(u.deleteOldVersionFiles(), 2);
    EXPECT_FALSE(fs::exists(ostrel / "com_ostrel_game_1_0_1"));
    EXPECT_FALSE(fs::exists(ostrel / "com_ostrel_game_0_9"));
    EXPECT_TRUE(fs::exists(ostrel / "com_ostrel_game_1_0_2/keep.bin"));
    EXPECT_TRUE(fs::exists(ostrel / "com_other_app_1_0/keep.bin"));
    EXPECT_EQ(readText(root / "outside/precious.txt"), "do not touch");

    // Without an application id every path would match: nothing is removed.
    SystemUtil::Config c = configIn(root);
    c.applicationId.clear();
    EXPECT_EQ(SystemUtil(c).deleteOldVersionFiles(), 0);
    EXPECT_TRUE(fs::exists(ostrel / "com_other_app_1_0/keep.bin"));
}

TEST_F(SystemUtilTest, FileLogAppendsOneLinePerEntry) {
    SystemUtil& u = SystemUtil::create(configIn(root));
    EXPECT_EQ(&SystemUtil::getme(), &u);
    u.filelog("", {"loadassets", "0.5"});
    u.filelog("error", "boom\nat frame 3");
    u.filelog_bin("atf", std::vector<uint8_t>{1, 2, 3});
    const std::string log = readText(u.logFilePath());
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = log.find('\n', start)) != std::string::npos; start = nl + 1) lines.push_back(log.substr(start, nl - start));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\t\tloadassets 0.5"), std::string::npos);
    EXPECT_NE(lines[1].find("\terror\tboom\\nat frame 3"), std::string::npos);
    EXPECT_NE(lines[2].find("\tatf\tbytes 3 AQID"), std::string::npos);

    // A full log moves aside and a new one starts.
    writeAll(u.logFilePath(), std::string(SystemUtil::kMaxLogBytes + 1, 'x'));
    u.filelog("", "after");
    EXPECT_EQ(fs::file_size(u.userStorageDirectory() / "filelog.old.txt"), SystemUtil::kMaxLogBytes + 1);
    EXPECT_NE(readText(u.logFilePath()).find("after"), std::string::npos);
    EXPECT_LT(fs::file_size(u.logFilePath()), 100u);
}

TEST(DigestsTest, CrcBase64AndMd5GiveTheStandardValues) {
    const std::string check = "123456789";
    const std::vector<uint8_t> bytes(check.begin(), check.end());
    CRC32 whole;
    whole.update(bytes, 0, bytes.size());
    EXPECT_EQ(whole.getValue(), 0xCBF43926u);
    CRC32 pieces;
    pieces.update(bytes, 0, 4);
    pieces.update(bytes, 4, 100); // an end beyond the bytes is held to them
    EXPECT_EQ(pieces.getValue(), 0xCBF43926u);
    CRC32 none;
    none.update(bytes, 5, 2);
    EXPECT_EQ(none.getValue(), 0u);

    EXPECT_EQ(Base64::encode("你好"), "5L2g5aW9");
    EXPECT_EQ(Base64::decode("5L2g5aW9"), "你好");
    EXPECT_EQ(Base64::encode("ab"), "YWI=");
    EXPECT_EQ(Base64::decodeToByteArray("AAEC/w==").value(), (std::vector<uint8_t>{0, 1, 2, 255}));
    EXPECT_FALSE(Base64::decodeToByteArray("**not base64**"));
    EXPECT_EQ(Base64::decode("**not base64**"), "");

    EXPECT_EQ(MD5::hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(MD5::hash(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(RequestControllerTest, FailuresReachTheHandlersAndDisposeIsSafe) {
    // Without a client the request fails at once.
    RequestController::setHttpClient(nullptr);
    int ioErrors = 0;
    RequestController offline("application/json:charset=utf-8");
    offline.onIoError = [&](RequestController& r) {
        ++ioErrors;
        EXPECT_FALSE(r.data());
        r.dispose();
        r.dispose();
    };
    offline.requestdata("GET", "http://127.0.0.1:1/getUpdate.php", "ver=&plat=android");
    EXPECT_EQ(ioErrors, 1);

    // A refused connection, destroyed from its own handler.
    client::platform::HttpClient http{client::platform::AddressRule({"127.0.0.1"})};
    RequestController::setHttpClient(&http);
    auto request = std::make_unique<RequestController>("application/json");
    bool failed = false, completed = false;
    request->onIoError = [&](RequestController&) {
        failed = true;
        request.reset();
    };
    request->onComplete = [&](RequestController&) { completed = true; };
    request->requestdata("POST", "http://127.0.0.1:1/InitOrder.php", "{\"a\":1}");

    // A disposed request hears nothing.
    bool heardDisposed = false;
    RequestController disposed("application/json");
    disposed.onIoError = [&](RequestController&) { heardDisposed = true; };
    disposed.requestdata("GET", "http://127.0.0.1:1/getNotice.php", "");
    disposed.dispose();

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!failed && std::chrono::steady_clock::now() < deadline) http.poll();
    EXPECT_TRUE(failed);
    EXPECT_FALSE(completed);
    EXPECT_EQ(request, nullptr);
    for (int i = 0; i < 20 && http.pending() > 0; ++i) http.poll();
    EXPECT_FALSE(heardDisposed);
    RequestController::setHttpClient(nullptr);
}

TEST(RequestControllerTest, ADetachedRequestLivesUntilItsAnswerOrTheClientsRemoval) {
    client::platform::HttpClient http{client::platform::AddressRule({"127.0.0.1"})};
    RequestController::setHttpClient(&http);
    // Answered (a refused connection): handled once, then released.
    auto answered = std::make_shared<RequestController>("text/plain");
    std::weak_ptr<RequestController> answeredAlive = answered;
    int failures = 0;
    answered->onIoError = [&](RequestController& r) {
        ++failures;
        r.dispose();
    };
    RequestController::sendDetached(std::move(answered), "GET", "http://127.0.0.1:1/getNotice.php", "");
    EXPECT_FALSE(answeredAlive.expired());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (failures == 0 && std::chrono::steady_clock::now() < deadline) http.poll();
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(answeredAlive.expired());

    // Still waiting when the client goes (shutdown): dropped without an answer,
    // and whatever its handlers hold is freed with it.
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> heldAlive = held;
    auto waiting = std::make_shared<RequestController>("text/plain");
    std::weak_ptr<RequestController> waitingAlive = waiting;
    bool heard = false;
    waiting->onIoError = [&heard, held](RequestController&) { heard = true; };
    waiting->onComplete = waiting->onIoError;
    held.reset();
    RequestController::sendDetached(std::move(waiting), "GET", "http://127.0.0.1:1/getServerList.php", "");
    EXPECT_EQ(RequestController::detachedCount(), 1u);
    RequestController::setHttpClient(nullptr);
    EXPECT_EQ(RequestController::detachedCount(), 0u);
    EXPECT_TRUE(waitingAlive.expired());
    EXPECT_TRUE(heldAlive.expired());
    for (int i = 0; i < 20 && http.pending() > 0; ++i) http.poll();
    EXPECT_FALSE(heard);
}

} // namespace
