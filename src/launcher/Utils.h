#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/Http.h"

namespace client::platform {
class Runtime;
class Settings;
} // namespace client::platform

namespace client::launcher {

// The launcher's platform layer: which device it runs as, the platform's
// asset folder, the per-installation folder and the application version.
// Static only. The device comes from the "edition" setting: the desktop
// edition is the system the program runs on ("Linux 6.1.0", code "LNX"),
// android a Linux system and ios an iPhone, so every mobile branch can be run
// here. The main module's system utilities follow the same rules: both read
// and write the same per-installation folder.
class Utils {
public:
    Utils() = delete; // "Utils can not be new"

    struct Config {
        std::string edition = "desktop"; // "desktop", "android" or "ios"
        std::string applicationVersion = "1.0.0";
        // The desktop edition's system text; empty: the real one.
        std::string osText;
        platform::Folders folders;
        // The client's address rule (https, or plain http to the hosts the
        // settings list).
        platform::AddressRule addresses;
    };
    // Takes the values and forgets every computed one.
    static void configure(Config config);
    // From the runtime's folders and edition, the setting "app.version" and
    // the address rule of the settings ("http.plainHttpHosts").
    static void configure(const platform::Runtime& runtime, const platform::Settings& settings);
    static void reset();

    // The operating-system name: the real system's on the desktop edition
    // ("Linux 6.1.0", "Windows"), else "Linux" or "iPhone OS".
    static const std::string& osName();
    // The runtime's platform code ("WIN", "MAC", "LNX", "AND", "IOS").
    static const std::string& platformCode();
    static bool isIOS();
    static bool isAndroid();
    static bool isWindows();
    static bool isDesktop();
    // "res_ios", "res_and" or empty.
    static const std::string& platDir();
    // "Ostrel/" + application id + "_" + version, every "." turned into "_".
    static const std::string& userStoragePath();
    // The documents folder, or the private storage folder when the probe file
    // "sd0test.txt" cannot be written under userStoragePath (decided once).
    static const std::filesystem::path& documentsDirectory();
    // documentsDirectory() / userStoragePath(): the per-installation folder.
    static std::filesystem::path perInstallFolder();
    static const std::filesystem::path& applicationDirectory();
    // The platform's own documents folder (the test marker is always looked for there).
    static const std::filesystem::path& platformDocuments();
    static const std::string& applicationVersion();

    // The headers of every launcher request, in order.
    static const std::vector<std::pair<std::string, std::string>>& requestHeaders();
    // The address rule: https addresses always; http ones only to the hosts
    // the settings name.
    static const platform::AddressRule& addressRule();
    static bool addressAllowed(const std::string& url) { return addressRule().allows(url); }
};

} // namespace client::launcher
