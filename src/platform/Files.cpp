/*
 * Whole-file reading and writing, folder helpers and the path containment test, all built on error
 * codes so that file system failures come back as results. Reads go through readFile, and
 * readTextFile only converts its bytes. writeFile checks the test capacity, creates the parent
 * folder, fills a temporary and renames it over the target. The capacity is state shared by the
 * whole process and guarded by its own mutex.
 */
#include "platform/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace client::platform {

namespace {

constexpr std::string_view kTag = "files";

void setError(std::string* out, const std::string& text) {
    logWarn(kTag, text);
    if (out) *out = text;
}

// HOME wins over the user database. pw_dir points into buf, so it has to be turned into a path
// before this function returns. Empty when neither source gives a folder.
fs::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    struct passwd pw;
    struct passwd* found = nullptr;
    char buf[4096];
    if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir) return found->pw_dir;
    return {};
}

// An XDG variable is used only when it holds an absolute path, as the XDG
// rules say; anything else falls back to the default under the home folder.
fs::path xdgFolder(const char* variable, const fs::path& fallbackUnderHome, const fs::path& application) {
    if (const char* v = std::getenv(variable); v && *v && fs::path(v).is_absolute()) return v;
    fs::path home = homeFolder();
    if (home.empty()) return application;
    return home / fallbackUnderHome;
}

// Removes "." and ".." and a trailing separator.
fs::path normal(const fs::path& p) {
    fs::path n = p.lexically_normal();
    // A path ending in a separator has an empty last element, which would spoil the
    // element-by-element comparison in pathInside. The root "/" is its own parent and stays as it
    // is.
    if (!n.empty() && n.filename().empty()) n = n.parent_path();
    return n;
}

} // namespace

// With HOME=/home/u, no XDG variables and the name "demo", storage is /home/u/.local/share/demo
// and documents is /home/u/Documents/demo. Without a home folder both become "demo" under the
// application folder.
Folders Folders::defaults(const fs::path& application, const std::string& appName) {
    Folders f;
    f.application = application;
    f.storage = xdgFolder("XDG_DATA_HOME", fs::path(".local") / "share", application) / appName;
    f.documents = xdgFolder("XDG_DOCUMENTS_DIR", "Documents", application) / appName;
    return f;
}

std::optional<Bytes> readFile(const fs::path& path, std::string* error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        setError(error, "cannot open " + path.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    // Into a buffer sized once from the file's length, through a small chunk
    // that stays in the cache: a sized read straight into the buffer would
    // first fill it with zeros, a pass over every byte for nothing. A file
    // that grows meanwhile (or a length the system cannot tell) is read on to
    // its end.
    Bytes out;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (!ec && size > 0) {
        out.reserve(static_cast<size_t>(size));
        std::vector<uint8_t> chunk(std::min<size_t>(size_t(size), 256 * 1024));
        while (out.size() < static_cast<size_t>(size)) {
            // Never asks for more than the length still missing, so out stays within its
            // reservation here. A 600 KiB file is read as 256, 256 and 88 KiB.
            const size_t want = std::min(chunk.size(), static_cast<size_t>(size) - out.size());
            const size_t got = std::fread(chunk.data(), 1, want, f);
            out.insert(out.end(), chunk.data(), chunk.data() + got);
            // A short read means an error or a file that has shrunk; the tail loop below is then
            // skipped.
            if (got < want) break;
        }
    }
    // Also the way in for files whose reported length is zero although they have content, as under
    // /proc: the first block is skipped and everything is read here.
    if (!std::ferror(f) && (ec || out.size() == static_cast<size_t>(size))) {
        uint8_t buf[65536];
        for (;;) {
            const size_t n = std::fread(buf, 1, sizeof buf, f);
            out.insert(out.end(), buf, buf + n);
            if (n < sizeof buf) break;
        }
    }
    // Both are taken before fclose, which may change errno and ends the use of f.
    bool failed = std::ferror(f) != 0;
    int err = errno;
    std::fclose(f);
    if (failed) {
        setError(error, "cannot read " + path.string() + ": " + std::strerror(err));
        return std::nullopt;
    }
    if (error) error->clear();
    return out;
}

std::optional<std::string> readTextFile(const fs::path& path, std::string* error) {
    auto bytes = readFile(path, error);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

namespace {

struct Capacity {
    std::mutex lock;
    fs::path folder; // empty: no limit
    uint64_t bytes = 0;
};
Capacity& capacity() {
    static Capacity c;
    return c;
}

// True when the write of `size` bytes to `path` fits the test capacity (or none is set).
bool fitsCapacity(const fs::path& path, size_t size) {
    Capacity& c = capacity();
    std::lock_guard<std::mutex> hold(c.lock);
    // pathInside takes no lock of its own, so it can be called while this one is held.
    if (c.folder.empty() || !pathInside(c.folder, path)) return true;
    uint64_t used = 0;
    std::error_code ec;
    const fs::path target = fs::weakly_canonical(path, ec);
    for (fs::recursive_directory_iterator it(c.folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        // The old version of the target does not count, since the rename replaces it. With a limit
        // of 100 and 90 bytes present, 30 of them the target, a new version of 40 gives 60 + 40
        // and just fits.
        if (fs::weakly_canonical(it->path(), e2) == target) continue; // replaced by this write
        used += it->file_size(e2);
    }
    return used + size <= c.bytes;
}

} // namespace

void setFolderCapacityForTests(const fs::path& folder, uint64_t bytes) {
    Capacity& c = capacity();
    std::lock_guard<std::mutex> hold(c.lock);
    c.folder = folder;
    c.bytes = bytes;
}

void clearFolderCapacityForTests() {
    Capacity& c = capacity();
    std::lock_guard<std::mutex> hold(c.lock);
    // An empty folder is the mark for "no limit", so bytes may keep its old value.
    c.folder.clear();
}

FileResult writeFile(const fs::path& path, const void* data, size_t size) {
    FileResult r;
    std::error_code ec;
    // Tested before anything is created, so a refused write leaves neither a folder nor a
    // temporary behind.
    if (!fitsCapacity(path, size)) {
        r.error = "cannot write " + path.string() + ": " + std::strerror(ENOSPC);
        logWarn(kTag, r.error);
        return r;
    }
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            r.error = "cannot create folder " + path.parent_path().string() + ": " + ec.message();
            logWarn(kTag, r.error);
            return r;
        }
    }
    // A unique temporary beside the target: a reader never sees half a file,
    // and two writers (a worker and the main thread) never share a temporary.
    static std::atomic<unsigned> counter{0};
    fs::path tmp = path;
    // The process id separates processes and the counter separates writes within one: "a.json"
    // becomes something like "a.json.tmp4711_0".
    tmp += ".tmp" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        r.error = "cannot write " + path.string() + ": " + std::strerror(errno);
        logWarn(kTag, r.error);
        return r;
    }
    // Empty content skips fwrite, so data may be null when size is 0.
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    ok = (std::fflush(f) == 0) && ok;
    int err = errno;
    // The close runs even after a failed write, to release the handle, and comes before the rename
    // so that the buffered data is handed over first.
    ok = (std::fclose(f) == 0) && ok;
    if (ok) {
        fs::rename(tmp, path, ec);
        if (ec) {
            ok = false;
            // The rename reports through ec rather than errno, so its code is carried over for the
            // message below.
            err = ec.value();
        }
    }
    if (!ok) {
        fs::remove(tmp, ec);
        r.error = "cannot write " + path.string() + ": " + std::strerror(err);
        logWarn(kTag, r.error);
        return r;
    }
    r.ok = true;
    return r;
}

bool fileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool isDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::vector<std::string> listFolder(const fs::path& path) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened yields no names. An error on the way ends the loop and keeps
    // the names found so far.
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool removePath(const fs::path& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) logWarn(kTag, "cannot remove " + path.string() + ": " + ec.message());
    // The result comes from looking again, so a path that was missing from the start counts as
    // removed. symlink_status does not follow links, so a dangling link still counts as present.
    return !fs::exists(fs::symlink_status(path, ec));
}

bool makeFolders(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) logWarn(kTag, "cannot create folder " + path.string() + ": " + ec.message());
    // create_directories returns false for a folder that already exists, so the answer is taken
    // from the path itself.
    return isDirectory(path);
}

bool pathInside(const fs::path& root, const fs::path& path) {
    std::error_code ec;
    // The weak form resolves the part that exists and accepts a missing rest, so a file about to
    // be created can be tested. A path that cannot be resolved counts as outside.
    fs::path r = fs::weakly_canonical(fs::absolute(root, ec), ec);
    if (ec) return false;
    fs::path p = path.is_absolute() ? path : root / path;
    p = fs::weakly_canonical(fs::absolute(p, ec), ec);
    if (ec) return false;
    r = normal(r);
    p = normal(p);
    auto ri = r.begin(), pi = p.begin();
    // Whole elements are compared, not characters: /data/application is not inside /data/app,
    // though the text begins the same. Running out of root elements first means inside, which
    // includes equal paths.
    for (; ri != r.end(); ++ri, ++pi)
        if (pi == p.end() || *ri != *pi) return false;
    return true;
}

fs::path executablePath() {
    std::error_code ec;
    // On Linux this link names the running executable, whatever the working directory or the
    // command line was.
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : p;
}

} // namespace client::platform
