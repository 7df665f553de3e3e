/*
 * Settles which copy of the module file is current and turns its text into a worker name. run
 * fetches a new copy only when the application's one differs from the manifest's CRC-32.
 * workerName reads whatever copy is on disk, so it sees a fresh download only when called after
 * run has reported its outcome.
 */
#include "core/LoadWorkerModuleCheck.h"

#include <cctype>

#include "platform/Digest.h"
#include "platform/Log.h"
#include "platform/Worker.h"

namespace client {

namespace {
constexpr const char* kTag = "loadworker";
}

const char* LoadWorkerModuleCheck::name(Outcome o) {
    switch (o) {
    case Outcome::Skipped: return "skipped";
    case Outcome::NoManifest: return "no manifest entry";
    case Outcome::NoApplicationCopy: return "no application copy";
    case Outcome::UpToDate: return "up to date";
    case Outcome::Downloaded: return "downloaded";
    case Outcome::DownloadFailed: return "download failed";
    case Outcome::CrcMismatch: return "download refused: CRC-32 differs";
    }
    return "?";
}

void LoadWorkerModuleCheck::run(const Inputs& in, std::function<void(Outcome)> done) {
    // A copy in the per-installation folder ends the check before any CRC-32 is compared.
    if (in.iOS || platform::fileExists(in.perInstallation / kModulePath)) return done(Outcome::Skipped);
    if (!in.manifestExists || !in.manifestCrc) return done(Outcome::NoManifest);
    const uint32_t crc = *in.manifestCrc;
    auto app = platform::readFile(in.application / kModulePath);
    if (!app) return done(Outcome::NoApplicationCopy);
    if (platform::crc32(*app) == crc) return done(Outcome::UpToDate);
    if (!in.fetch || in.cdn.empty()) {
        platform::logWarn(kTag, "the load-worker module is out of date and there is no content server to fetch it from");
        return done(Outcome::DownloadFailed);
    }
    // The CRC-32 is the query in decimal, so the address changes with the content: 0x10 gives
    // "?16". kModulePath has no leading slash, so cdn has to end in one.
    const std::string url = in.cdn + kModulePath + "?" + std::to_string(crc);
    const std::filesystem::path target = in.perInstallation / kModulePath;
    // The reply may come after run has returned, so the lambda holds its own crc, target and done
    // and must not touch in.
    in.fetch(url, [crc, target, done = std::move(done)](bool ok, platform::Bytes bytes) {
        if (!ok) {
            platform::logWarn(kTag, "the load-worker module could not be downloaded; the application's copy is used");
            return done(Outcome::DownloadFailed);
        }
        // Compared before writing, because a file at target makes later runs stop at their first
        // test.
        if (platform::crc32(bytes) != crc) {
            platform::logWarn(kTag, "the downloaded load-worker module does not have the manifest's CRC-32; not written");
            return done(Outcome::CrcMismatch);
        }
        const auto written = platform::writeFile(target, bytes);
        if (!written.ok) {
            platform::logWarn(kTag, "the downloaded load-worker module could not be written: " + written.error);
            return done(Outcome::DownloadFailed);
        }
        done(Outcome::Downloaded);
    });
}

std::optional<std::string> LoadWorkerModuleCheck::workerName(const std::filesystem::path& perInstallation,
                                                             const std::filesystem::path& application) {
    std::optional<std::string> text;
    // The first readable copy wins; if its name is refused below, the application's copy is not
    // tried instead. An empty root is passed over, as joining it would give a path relative to the
    // current directory.
    for (const auto& root : {perInstallation, application}) {
        if (root.empty() || !platform::fileExists(root / kModulePath)) continue;
        if ((text = platform::readTextFile(root / kModulePath))) break;
    }
    if (!text) {
        platform::logWarn(kTag, std::string("no load-worker module at ") + kModulePath + "; files are read on the main thread");
        return std::nullopt;
    }
    std::string name = *text;
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
    size_t start = 0;
    while (start < name.size() && std::isspace(static_cast<unsigned char>(name[start]))) ++start;
    name = name.substr(start);
    // After trimming, " my-worker\r\n" is "my-worker" and passes; "a b" fails on its inner space,
    // as does an empty text.
    bool plain = !name.empty() && name.size() <= 64;
    for (char c : name) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.');
    if (!plain || !platform::workerRegistered(name)) {
        platform::logWarn(kTag, "the load-worker module names no built-in worker; refused, files are read on the main thread");
        return std::nullopt;
    }
    return name;
}

} // namespace client
