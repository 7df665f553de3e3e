#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/Files.h"

namespace client {

// Decides which copy of the load-worker module runs, downloads a current copy
// when the application's copy is out of date, and reads which built-in worker
// the module names.
//
// The module is a small text file at a fixed relative path (kModulePath; the
// same text is its key in the file manifest "lastversion.json"). It names the
// built-in worker to start; nothing downloaded is ever run as code, and a
// module that names anything but a registered built-in worker is refused.
class LoadWorkerModuleCheck {
public:
    static constexpr const char* kModulePath = "assets/worker/loadworker.module";

    enum class Outcome {
        Skipped,          // iOS, or a downloaded copy exists
        NoManifest,       // no (readable) manifest, or no entry for the module
        NoApplicationCopy,
        UpToDate,         // the application's copy has the manifest's CRC-32
        Downloaded,       // a copy with the right CRC-32 was written
        DownloadFailed,   // not written
        CrcMismatch,      // the download's CRC-32 differs: not written
    };
    static const char* name(Outcome o);

    using Fetch = std::function<void(const std::string& url, std::function<void(bool, platform::Bytes)> done)>;

    struct Inputs {
        bool iOS = false;
        std::filesystem::path perInstallation; // the per-installation folder
        std::filesystem::path application;     // the application folder
        bool manifestExists = false;            // "lastversion.json" is in the per-installation folder
        std::optional<uint32_t> manifestCrc;    // its CRC-32 of kModulePath, when it is readable and has one
        std::string cdn;                        // the content-server address
        Fetch fetch;
    };

    // Runs the check; done follows at once or after the download, on the main thread.
    static void run(const Inputs& in, std::function<void(Outcome)> done);

    // The worker the module names: the downloaded copy first, else the
    // application's; nullopt (with a log line) when neither exists or the
    // name is not a registered built-in worker.
    static std::optional<std::string> workerName(const std::filesystem::path& perInstallation,
                                                 const std::filesystem::path& application);
};

} // namespace client
