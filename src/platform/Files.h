#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace client::platform {

using Bytes = std::vector<uint8_t>;

// The three folders of the application: the read-only application folder
// (where assets/ lives), the documents folder and the application storage
// folder. On Linux the last two follow XDG paths unless settings override them.
struct Folders {
    std::filesystem::path application;
    std::filesystem::path documents;
    std::filesystem::path storage;

    // XDG defaults for an application called appName; application is the given folder.
    static Folders defaults(const std::filesystem::path& application, const std::string& appName);
};

// Whole-file operations. Failures are results (and a log line), never exceptions.
struct FileResult {
    bool ok = false;
    std::string error; // empty when ok
};

std::optional<Bytes> readFile(const std::filesystem::path& path, std::string* error = nullptr);
std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string* error = nullptr);
// Writes through a temporary file and a rename, creating parent folders.
FileResult writeFile(const std::filesystem::path& path, const void* data, size_t size);
// A test's stand-in for a nearly full disk: from now on writeFile refuses a
// file under `folder` (as a full disk would) when the files there would then
// hold more than `bytes`. Another call replaces it; clearFolderCapacity ends it.
void setFolderCapacityForTests(const std::filesystem::path& folder, uint64_t bytes);
void clearFolderCapacityForTests();
inline FileResult writeFile(const std::filesystem::path& path, const Bytes& b) { return writeFile(path, b.data(), b.size()); }
inline FileResult writeFile(const std::filesystem::path& path, const std::string& s) { return writeFile(path, s.data(), s.size()); }
bool fileExists(const std::filesystem::path& path);
bool isDirectory(const std::filesystem::path& path);
// Names (not paths) of the entries of a folder, sorted; empty when it is missing.
std::vector<std::string> listFolder(const std::filesystem::path& path);
// Removes a file or a folder tree; true when nothing remains.
bool removePath(const std::filesystem::path& path);
bool makeFolders(const std::filesystem::path& path);

// True when `path`, made absolute and normal, lies inside `root` (or is it).
// Guards deletions and downloads against paths that climb out of their folder.
// A relative `path` is taken relative to `root`. Symbolic links that exist
// are followed, so a link inside root that points outside is outside.
bool pathInside(const std::filesystem::path& root, const std::filesystem::path& path);

// The running executable's own path (empty when it cannot be found).
std::filesystem::path executablePath();

} // namespace client::platform
