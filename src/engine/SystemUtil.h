#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace client {

// Platform tests, the asset folder, the per-installation folder and the file
// log. One instance (getme()); start-up creates it from the settings, tests
// create their own on temporary folders and reset it afterwards.
class SystemUtil {
public:
    struct Config {
        // The operating-system text the runtime reports ("Linux 6.1",
        // "Windows 10", "iPhone OS 17"): the mobile editions' own texts, the
        // real system's for the desktop edition.
        std::string osText;
        bool iOS = false;
        bool desktop = false;
        std::string applicationId;      // "com.example.game"
        std::string applicationName;
        std::string applicationVersion; // "1.0.2"
        std::string systemVersion;
        platform::Folders folders;

        // The values of an edition: "desktop" (the system the program runs
        // on), "android" or "ios".
        static Config forEdition(std::string_view edition);
    };

    // Log files are rotated beyond this size: one older file is kept.
    static constexpr uintmax_t kMaxLogBytes = 1u << 20;

    explicit SystemUtil(Config config);

    static SystemUtil& create(Config config);
    static SystemUtil* current();
    // Makes a desktop instance on the XDG folders when none was created.
    static SystemUtil& getme();
    static void reset();

    // "res_ios" on iPhone and Mac texts, "res_and" on Linux and Windows ones.
    const std::string& platDir() const { return platDir_; }
    // "assets/<platDir>/" followed by rel: where packs and platform pictures lie.
    std::string platPath(std::string_view rel) const;
    bool isIOS() const { return config_.iOS; }
    // Android reports itself as a Linux system; a Linux desktop is not one.
    bool isAndroid() const { return !config_.desktop && upperOs_.find("LINUX") != std::string::npos; }
    bool isWindows() const { return upperOs_.find("WINDOWS") != std::string::npos; }
    bool isDesktop() const { return config_.desktop; }
    // A Linux system, desktop or Android.
    bool isLinux() const { return upperOs_.find("LINUX") != std::string::npos; }

    // "Ostrel/" + application id + "_" + version, dots turned into underscores.
    const std::string& userStoragePath() const { return userStoragePath_; }
    // The documents folder, or the storage folder when the documents folder
    // cannot be written (decided once, by the probe file "sd0test.txt").
    const std::filesystem::path& documentsDirectory() const;
    // documentsDirectory() / userStoragePath(): the per-installation folder.
    std::filesystem::path userStorageDirectory() const { return documentsDirectory() / userStoragePath_; }
    const std::filesystem::path& applicationDirectory() const { return config_.folders.application; }
    const std::filesystem::path& storageDirectory() const { return config_.folders.storage; }

    const std::string& applicationVersion() const { return config_.applicationVersion; }
    const std::string& applicationName() const { return config_.applicationName; }
    const std::string& applicationId() const { return config_.applicationId; }
    const std::string& SystemVersion() const { return config_.systemVersion; }

    bool openTestLog = false;

    // One line in the file log: time, tag and the texts joined by spaces.
    // Never pass a password, key or token.
    void filelog(std::string_view tag, std::initializer_list<std::string_view> texts);
    void filelog(std::string_view tag, std::string_view text) { filelog(tag, {text}); }
    // The bytes, Base64-encoded, on one line with the tag.
    void filelog_bin(std::string_view tag, std::span<const uint8_t> bytes);
    std::filesystem::path logFilePath() const { return userStorageDirectory() / "filelog.txt"; }

    // Removes the leftovers of other versions: every entry of the "Ostrel"
    // folder of the documents directory whose path holds this application's
    // id but not the current per-installation path. Never leaves that folder
    // and never follows a link. Returns how many entries were removed.
    int deleteOldVersionFiles();

private:
    void writeLogLine(const std::string& line);

    Config config_;
    std::string upperOs_;
    std::string platDir_;
    std::string appIdPath_;
    std::string userStoragePath_;
    mutable std::optional<std::filesystem::path> documents_;
};

} // namespace client
