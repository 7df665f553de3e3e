/*
 * Exercises reading, writing, listing and removing files, the check that a path stays under a
 * root, and the default folders, all against the real file system. The tests that touch the disk
 * work below a TempDir of their own, so they share no paths. The folder defaults come from the
 * process environment, which EnvVar changes for one scope and then puts back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "io_test_support.h"
#include "platform/Files.h"

namespace fs = std::filesystem;
using namespace client::platform;

namespace {

// Sets an environment variable for the scope of a test.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because setenv or unsetenv may invalidate the
        // pointer getenv returned. A null value means the variable is unset for the scope.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    // Empty when the variable did not exist before; the destructor then unsets it instead of
    // leaving it set to an empty text.
    std::optional<std::string> old_;
};

TEST(Files, WriteThenReadAndListAndRemove) {
    iotest::TempDir dir("files");
    Bytes data;
    // The cast keeps the low byte, so the pattern wraps: i = 37 gives 259, stored as 3. With 70000
    // bytes the blob is also longer than 64 KiB.
    for (int i = 0; i < 70000; ++i) data.push_back(static_cast<uint8_t>(i * 7));
    auto target = dir.path() / "a" / "b" / "blob.bin";
    ASSERT_TRUE(writeFile(target, data).ok);
    EXPECT_EQ(readFile(target), data);
    ASSERT_TRUE(writeFile(target, std::string("short")).ok); // replaced whole
    EXPECT_EQ(readTextFile(target), "short");
    ASSERT_TRUE(writeFile(dir.path() / "a" / "empty", std::string()).ok);
    // An empty file reads as a present but empty Bytes, which differs from the missing value an
    // unreadable file gives.
    EXPECT_EQ(readFile(dir.path() / "a" / "empty"), Bytes{});
    EXPECT_EQ(listFolder(dir.path() / "a"), (std::vector<std::string>{"b", "empty"})); // no temporaries left
    EXPECT_TRUE(isDirectory(dir.path() / "a" / "b"));
    EXPECT_TRUE(fileExists(target));
    EXPECT_FALSE(fileExists(dir.path() / "a"));
    EXPECT_TRUE(removePath(dir.path() / "a"));
    EXPECT_FALSE(isDirectory(dir.path() / "a"));
    // Removing what does not exist counts as success, so callers need no check beforehand.
    EXPECT_TRUE(removePath(dir.path() / "never-was"));
    EXPECT_TRUE(listFolder(dir.path() / "never-was").empty());
}

TEST(Files, MissingOrUnreadableFilesGiveAClearErrorAndALogLine) {
    iotest::TempDir dir("files");
    iotest::LogCapture logs;
    std::string error;
    EXPECT_FALSE(readFile(dir.path() / "missing.txt", &error).has_value());
    EXPECT_NE(error.find("missing.txt"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_TRUE(logs.hasProblem({"missing.txt"}));

    EXPECT_FALSE(readFile(dir.path(), &error).has_value()); // a folder is not a file
    EXPECT_FALSE(error.empty());

    std::ofstream(dir.path() / "plain") << "x";
    // The parent "plain" is a regular file, so no folder can be made there and the write has to
    // fail.
    FileResult r = writeFile(dir.path() / "plain" / "under-a-file", std::string("y"));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("plain"), std::string::npos) << r.error;
}

TEST(Files, PathInsideRefusesClimbingAndSymlinkEscapes) {
    iotest::TempDir dir("files");
    fs::path root = dir.path() / "store";
    fs::create_directories(root / "map" / "1001");
    fs::create_directories(dir.path() / "outside");
    fs::create_symlink(dir.path() / "outside", root / "escape");
    fs::create_symlink(root / "map", root / "maplink");
    struct Case {
        fs::path path;
        bool inside;
    };
    // Relative paths are taken from the root: "map/../../outside" goes down one level and up two,
    // so it ends beside the store. Links count by where they lead, which lets maplink pass and
    // stops escape.
    const std::vector<Case> cases = {
        {root, true},
        {root / "map" / "1001" / "0.tile", true},
        {"map/1001", true},
        {"new/folder/file.bin", true},
        {root / "map" / ".." / "x", true},
        {root / ".." / "outside", false},
        {"../outside/x", false},
        {"map/../../outside", false},
        {root / "escape" / "x", false},
        {"escape", false},
        {root / "maplink" / "1001", true},
        {dir.path() / "store2", false}, // a sibling whose name starts with the root's
        {"/etc/passwd", false},
    };
    for (const auto& c : cases) EXPECT_EQ(pathInside(root, c.path), c.inside) << c.path;
    EXPECT_TRUE(pathInside(root.string() + "/", "map"));
}

TEST(Files, XdgFoldersAndTheirFallbacks) {
    {
        EnvVar data("XDG_DATA_HOME", "/xdg/data");
        EnvVar docs("XDG_DOCUMENTS_DIR", "/xdg/docs");
        Folders f = Folders::defaults("/opt/client", "client");
        EXPECT_EQ(f.application, fs::path("/opt/client"));
        EXPECT_EQ(f.storage, fs::path("/xdg/data/client"));
        EXPECT_EQ(f.documents, fs::path("/xdg/docs/client"));
    }
    {
        EnvVar home("HOME", "/home/p");
        EnvVar data("XDG_DATA_HOME", nullptr);
        // A relative value is ignored, so the documents folder falls back to the one under HOME.
        EnvVar docs("XDG_DOCUMENTS_DIR", "relative/not/allowed");
        Folders f = Folders::defaults("/opt/client", "client");
        EXPECT_EQ(f.storage, fs::path("/home/p/.local/share/client"));
        EXPECT_EQ(f.documents, fs::path("/home/p/Documents/client"));
    }
}

TEST(Files, ExecutablePathIsThisTest) {
    EXPECT_EQ(executablePath().filename(), "platform_tests");
}

} // namespace
