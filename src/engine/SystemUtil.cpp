/*
 * Turns a configuration into the folder names the client works with, then uses them for a file log
 * and for clearing out entries of other versions. The constructor derives the names once, and the
 * later methods build on them. The documents folder is chosen on first use and then remembered,
 * and the clean-up looks for its entries below that folder. One shared instance sits in a slot
 * that is filled by create(), or by getme() with desktop defaults.
 */
#include "engine/SystemUtil.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <system_error>

#include "platform/App.h"
#include "platform/Digest.h"
#include "platform/Log.h"
#include "platform/OperatingSystem.h"

namespace client {

namespace {

std::unique_ptr<SystemUtil>& instanceSlot() {
    static std::unique_ptr<SystemUtil> util;
    return util;
}

std::string underscored(std::string s) {
    std::replace(s.begin(), s.end(), '.', '_');
    return s;
}

// The cast to unsigned char is needed because toupper is undefined for negative char values.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    // The remainder within the second, taken from the same clock reading as the date text; 45 ms
    // is printed as ".045".
    const int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03d", buf, ms);
    return out;
}

} // namespace

// Any edition name other than "ios" and "android" counts as desktop. The application's id, name,
// version and folders are left for the caller to fill in.
SystemUtil::Config SystemUtil::Config::forEdition(std::string_view edition) {
    Config c;
    if (edition == "ios") {
        c.osText = "iPhone OS";
        c.iOS = true;
    } else if (edition == "android") {
        c.osText = "Linux";
    } else {
        // The desktop edition runs on the computer's own system.
        c.osText = platform::operatingSystemText();
        c.desktop = true;
    }
    return c;
}

SystemUtil::SystemUtil(Config config) : config_(std::move(config)) {
    upperOs_ = upper(config_.osText);
    // The search runs on the upper-case text, so letter case does not matter: "iPhone OS" selects
    // res_ios, "Linux" selects res_and.
    if (upperOs_.find("IPHONE") != std::string::npos || upperOs_.find("MAC") != std::string::npos) platDir_ = "res_ios";
    else platDir_ = "res_and";
    appIdPath_ = underscored(config_.applicationId);
    // Id "a.b" with version "1.2" gives "Ostrel/a_b_1_2". The clean-up of old versions compares
    // against this same form, so both must change together.
    userStoragePath_ = "Ostrel/" + appIdPath_ + "_" + underscored(config_.applicationVersion);
}

// Replacing the instance destroys the previous one, so references obtained earlier must not be
// used afterwards.
SystemUtil& SystemUtil::create(Config config) {
    instanceSlot() = std::make_unique<SystemUtil>(std::move(config));
    return *instanceSlot();
}

SystemUtil* SystemUtil::current() { return instanceSlot().get(); }

SystemUtil& SystemUtil::getme() {
    if (!instanceSlot()) {
        Config c = Config::forEdition("desktop");
        c.applicationId = "client";
        c.applicationName = "client";
        c.applicationVersion = "0";
        c.folders = platform::Folders::defaults(platform::sourceTreeFolder(), "client");
        create(std::move(c));
    }
    return *instanceSlot();
}

void SystemUtil::reset() { instanceSlot().reset(); }

std::string SystemUtil::platPath(std::string_view rel) const {
    std::string out = "assets/" + platDir_ + "/";
    out.append(rel);
    return out;
}

// The choice is cached, so a folder that becomes writable or unwritable later does not change the
// answer for this instance.
const std::filesystem::path& SystemUtil::documentsDirectory() const {
    if (documents_) return *documents_;
    const std::filesystem::path& docs = config_.folders.documents;
    if (config_.iOS) {
        documents_ = docs;
        return *documents_;
    }
    const std::filesystem::path probe = docs / userStoragePath_ / "sd0test.txt";
    const uint8_t one = 1;
    // An existing probe file is taken as proof that the folder is writable. The file is left in
    // place, so later runs do not write it again.
    if (platform::fileExists(probe) || platform::writeFile(probe, &one, 1).ok) {
        documents_ = docs;
    } else {
        platform::logWarn("SystemUtil", "documents folder cannot be written; using the storage folder");
        documents_ = config_.folders.storage;
    }
    return *documents_;
}

void SystemUtil::writeLogLine(const std::string& line) {
    const std::filesystem::path path = logFilePath();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // This call overwrites ec, so the test below sees only its own outcome; a log that does not
    // exist yet reports an error and skips the rotation.
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxLogBytes) {
        std::filesystem::path old = path;
        old.replace_extension(".old.txt");
        // Replaces an earlier old log, so one previous generation is kept. The size is tested
        // before appending, so a log can pass the limit by its last entry.
        std::filesystem::rename(path, old, ec);
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) {
        platform::logWarn("SystemUtil", "file log cannot be written: " + path.string());
        return;
    }
    out << line;
}

// Builds one line of time, tag and texts, separated by tabs, with the texts joined by spaces. A
// text holding a carriage return and line feed shows just a visible "\n" there.
void SystemUtil::filelog(std::string_view tag, std::initializer_list<std::string_view> texts) {
    std::string line = timestamp();
    line += '\t';
    line.append(tag);
    line += '\t';
    bool first = true;
    for (std::string_view t : texts) {
        if (!first) line += ' ';
        first = false;
        // One entry per line: line breaks inside a text (stack traces) are kept visible.
        for (char c : t) {
            if (c == '\n') line += "\\n";
            else if (c != '\r') line += c;
        }
    }
    line += '\n';
    writeLogLine(line);
}

void SystemUtil::filelog_bin(std::string_view tag, std::span<const uint8_t> bytes) {
    // Bytes 1, 2, 3 are logged as "bytes 3 AQID". The temporary strings live until the call
    // returns, so the views in the list stay valid.
    filelog(tag, {"bytes", std::to_string(bytes.size()), platform::base64Encode(bytes.data(), bytes.size())});
}

// Goes through the entries directly below "Ostrel" and returns how many were removed. With id
// "a_b" and version "1_2", "a_b_1_1" is removed, while "a_b_1_2" and "c_d_1_1" stay.
int SystemUtil::deleteOldVersionFiles() {
    if (appIdPath_.empty()) {
        // Every path holds an empty id: without one nothing is known to be ours.
        platform::logWarn("SystemUtil", "no application id: old versions are not removed");
        return 0;
    }
    const std::filesystem::path root = documentsDirectory() / "Ostrel";
    int removed = 0;
    for (const std::string& name : platform::listFolder(root)) {
        const std::string relative = "Ostrel/" + name;
        if (relative.find(appIdPath_) == std::string::npos) continue;
        // The name of the running version also contains the id, so without this test its own
        // storage would be deleted.
        if (relative.find(userStoragePath_) != std::string::npos) continue;
        const std::filesystem::path entry = root / name;
        std::error_code ec;
        // symlink_status examines the link itself; plain status would follow it and report the
        // target's type.
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(entry, ec))) {
            platform::logWarn("SystemUtil", "old version entry is a link, left alone: " + entry.string());
            continue;
        }
        if (!platform::pathInside(root, entry)) {
            platform::logWarn("SystemUtil", "old version entry lies outside its folder, left alone: " + entry.string());
            continue;
        }
        // A failed removal is logged and not counted, and the loop goes on with the next entry.
        if (platform::removePath(entry)) ++removed;
        else platform::logWarn("SystemUtil", "old version entry could not be removed: " + entry.string());
    }
    return removed;
}

} // namespace client
