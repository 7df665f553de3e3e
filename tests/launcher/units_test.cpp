// The launcher's building blocks: the CRC-32, the platform rules of Utils
// (and that they agree with the main module's system utilities), manifest
// paths, the manifest's two stored forms and the installed-version record.
#include <zlib.h>

#include "LauncherFixture.h"
#include "launcher/CRC32.h"
#include "launcher/FileManifest.h"
#include "platform/OperatingSystem.h"

using namespace client;
using namespace client::launcher;
using launchertest::LauncherTest;
namespace fs = std::filesystem;

namespace {

TEST(LauncherCrc, CheckValueAndPiecesEqualOneCall) {
    const std::string text = "123456789";
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    CRC32 one;
    one.update(bytes, {0, 0});
    EXPECT_EQ(one.getValue(), 0xCBF43926u);

    // Two halves: the second number is an end index, not a length.
    CRC32 two;
    two.update(bytes, {0, 4});
    two.update(bytes, {4, 9});
    EXPECT_EQ(two.getValue(), one.getValue());

    // An end beyond the buffer is held to it; an empty range adds nothing.
    CRC32 held;
    held.update(bytes, {0, 4});
    held.update(bytes, {4, 1000});
    held.update(bytes, {9, 9});
    EXPECT_EQ(held.getValue(), one.getValue());
    held.reset();
    EXPECT_EQ(held.getValue(), 0u);
}

TEST_F(LauncherTest, UtilsFollowTheEditionAndAgreeWithTheMainModule) {
    // A desktop edition runs as the system it is given (empty: the real one).
    struct Case {
        const char* edition;
        const char* os;
        const char* platDir;
        const char* code;
        bool ios, android, windows, desktop;
    };
    for (const Case& c : {Case{"desktop", "Windows 10", "res_and", "WIN", false, false, true, true},
                          Case{"desktop", "Linux 6.1.0", "res_and", "LNX", false, false, false, true},
                          Case{"desktop", "Mac OS X 14.2", "res_ios", "MAC", false, false, false, true},
                          Case{"android", "", "res_and", "AND", false, true, false, false},
                          Case{"ios", "", "res_ios", "IOS", true, false, false, false}}) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.os);
        SystemUtil::reset();
        deviceInfo::reset();
        configure(c.edition);
        if (*c.os) {
            SystemUtil::Config s = SystemUtil::Config::forEdition(c.edition);
            s.osText = c.os;
            s.applicationId = "com.ostrel.test";
            s.applicationVersion = "1.0.0";
            s.folders = folders();
            SystemUtil::create(std::move(s));
            Utils::Config u;
            u.edition = c.edition;
            u.osText = c.os;
            u.folders = folders();
            Utils::configure(u);
        }
        EXPECT_EQ(Utils::platDir(), c.platDir);
        EXPECT_EQ(Utils::platformCode(), c.code);
        EXPECT_EQ(Utils::isIOS(), c.ios);
        EXPECT_EQ(Utils::isAndroid(), c.android);
        EXPECT_EQ(Utils::isWindows(), c.windows);
        EXPECT_EQ(Utils::isDesktop(), c.desktop);
        // Both modules read and write the same folders and see the same device.
        SystemUtil& util = SystemUtil::getme();
        EXPECT_EQ(Utils::platDir(), util.platDir());
        EXPECT_EQ(Utils::isAndroid(), util.isAndroid());
        EXPECT_EQ(Utils::isWindows(), util.isWindows());
        EXPECT_EQ(Utils::userStoragePath(), util.userStoragePath());
        EXPECT_EQ(Utils::documentsDirectory(), util.documentsDirectory());
        EXPECT_EQ(Utils::userStoragePath(), "Ostrel/com_ostrel_test_1_0_0");
    }
    // Without a given text the desktop edition names the real system, in
    // both modules.
    SystemUtil::reset();
    deviceInfo::reset();
    configure("desktop");
    EXPECT_EQ(Utils::osName(), platform::operatingSystemText());
    EXPECT_EQ(SystemUtil::Config::forEdition("desktop").osText, platform::operatingSystemText());
#if defined(__linux__)
    EXPECT_EQ(Utils::osName().rfind("Linux", 0), 0u) << Utils::osName();
    EXPECT_EQ(Utils::platformCode(), "LNX");
#endif
}

TEST_F(LauncherTest, PerInstallPathAndTheProbeFallback) {
    configure("android");
    deviceInfo::reset();
    SystemUtil::reset();
    SystemUtil::Config c = SystemUtil::Config::forEdition("android");
    c.applicationId = "a.b.c";
    c.applicationVersion = "1.2.3";
    // A documents "folder" that is a file: the probe cannot be written.
    write(dir / "blocked", "x");
    c.folders = {app, dir / "blocked", storage};
    SystemUtil::create(c);
    Utils::Config u;
    u.edition = "android";
    u.applicationVersion = "1.2.3";
    u.folders = c.folders;
    Utils::configure(u);
    EXPECT_EQ(Utils::userStoragePath(), "Ostrel/a_b_c_1_2_3");
    EXPECT_EQ(Utils::documentsDirectory(), storage);
    // The choice holds for the run, even once the documents folder could be written.
    fs::remove(dir / "blocked");
    fs::create_directories(dir / "blocked");
    EXPECT_EQ(Utils::documentsDirectory(), storage);
    EXPECT_EQ(Utils::perInstallFolder(), storage / "Ostrel/a_b_c_1_2_3");
}

// The launcher takes the client's address rule from the settings (the rule
// itself is the HTTP client's, tested there).
TEST_F(LauncherTest, TheAddressRuleIsTheSettings) {
    configure("android");
    EXPECT_EQ(Utils::addressRule().plainHttpHosts(), std::vector<std::string>{"127.0.0.1"});
    EXPECT_TRUE(Utils::addressAllowed("http://127.0.0.1:8080/"));
    EXPECT_FALSE(Utils::addressAllowed("http://c.test/"));
    EXPECT_TRUE(Utils::addressAllowed("https://c.test/"));
}

TEST(LauncherManifest, PathsThatLeaveTheFolderAreRefused) {
    struct Case {
        const char* path;
        bool safe;
    };
    for (const Case& c : {Case{"assets/ui/a.png", true}, Case{"a", true}, Case{"assets/x y/中文.txt", true},
                          Case{"../a", false}, Case{"assets/../../a", false}, Case{"/etc/passwd", false},
                          Case{"assets\\..\\a", false}, Case{"C:/a", false}, Case{"assets//a", false},
                          Case{"assets/./a", false}, Case{"", false}, Case{"assets/a/", false},
                          Case{"..", false}}) {
        EXPECT_EQ(safeManifestPath(c.path), c.safe) << c.path;
    }
}

TEST_F(LauncherTest, ManifestPlainAndCompressedReadAlike) {
    const std::string text =
        R"({"ver":"7","files":{"assets/ui/a.png":{"crc":3405691582,"size":"12"},"ver":{"crc":1,"size":1},)"
        R"("bad":{"crc":"x"},"assets/config/t.bdf":{"crc":1,"size":2}}})";
    write(dir / "plain.json", text);
    uLongf n = compressBound(uLong(text.size()));
    std::string packed(n, '\0');
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &n, reinterpret_cast<const Bytef*>(text.data()),
                       uLong(text.size())),
              Z_OK);
    packed.resize(n);
    write(dir / "packed.json", packed);
    for (const char* name : {"plain.json", "packed.json"}) {
        SCOPED_TRACE(name);
        auto m = FileManifest::read(dir / name);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->ver, "7");
        ASSERT_EQ(m->files.size(), 2u); // the member "ver" and the entry without a crc are left out
        EXPECT_EQ(m->find("assets/ui/a.png")->crc, 3405691582u);
        EXPECT_EQ(m->find("assets/ui/a.png")->size, 12u);
    }
    // Written back plain, read again alike.
    auto m = FileManifest::read(dir / "packed.json");
    ASSERT_TRUE(m->write(dir / "again.json"));
    auto again = FileManifest::read(dir / "again.json");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->files, m->files);
    EXPECT_EQ(again->ver, "7");
    // Not a manifest.
    write(dir / "broken.json", "{broken");
    write(dir / "nofiles.json", R"({"ver":"1"})");
    EXPECT_FALSE(FileManifest::read(dir / "broken.json"));
    EXPECT_FALSE(FileManifest::read(dir / "nofiles.json"));
}

TEST_F(LauncherTest, UpdateInfoRoundTripAndBrokenFilesCountAsAbsent) {
    UpdateInfo info{"5", "https://c.test/"};
    ASSERT_TRUE(info.write(dir / "update.info"));
    auto back = UpdateInfo::read(dir / "update.info");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ver, "5");
    EXPECT_EQ(back->cdn, "https://c.test/");
    write(dir / "broken.info", "{\"ver\":");
    write(dir / "nover.info", R"({"cdn":"https://c.test/"})");
    EXPECT_FALSE(UpdateInfo::read(dir / "broken.info"));
    EXPECT_FALSE(UpdateInfo::read(dir / "nover.info"));
    EXPECT_FALSE(UpdateInfo::read(dir / "missing.info"));
}

} // namespace
