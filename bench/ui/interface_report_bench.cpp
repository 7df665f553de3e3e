// The chat command "@checkui" on the sample set: every atlas of the textures
// folder and every layout of "assets/ui/" loaded through the asset manager,
// then the report of the unused interface pictures written. Headless on a
// manual clock, every frame from the command to the written report is timed
// in the main thread's CPU time; the longest is held against reading and
// decoding the same files one after the other on the main thread, in the
// same run (interleaved rounds, medians). The target (our own): the longest
// frame at most 0.10x of that, so that no frame of the command comes near
// the road's 50 ms. Run from the source folder in a release build (see
// bench/README.md).
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../ShortRun.h"
#include "engine/AssetManager.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/gfx/TexturePack.h"
#include "ui/chatsystem/ChatDiagnostics.h"

#include <pugixml.hpp>

using namespace client;
namespace fs = std::filesystem;

namespace {

constexpr double TARGET = 0.10;

double threadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool hasExtension(const std::string& name, const std::string& ext)
{
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.size() > ext.size() && lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0;
}

// The command's files: the packs of the textures folder and the layouts.
std::vector<fs::path> commandFiles(const fs::path& app)
{
    std::vector<fs::path> files;
    for (const std::string& f : platform::listFolder(app / "assets/res_and/textures"))
        if (hasExtension(f, ".vmpk")) files.push_back(app / "assets/res_and/textures" / f);
    for (const std::string& f : platform::listFolder(app / "assets/ui"))
        if (hasExtension(f, ".xml")) files.push_back(app / "assets/ui" / f);
    return files;
}

// The same files read and decoded in a row on this thread; false when one
// did not decode.
bool decodeInARow(const std::vector<fs::path>& files)
{
    bool all = true;
    for (const fs::path& f : files) {
        auto bytes = platform::readFile(f);
        if (!bytes) return false;
        if (hasExtension(f.string(), ".vmpk")) {
            all = platform::TexturePack::parse(*bytes, f.string()) != nullptr && all;
        } else {
            pugi::xml_document doc;
            all = bool(doc.load_buffer(bytes->data(), bytes->size())) && all;
        }
    }
    return all;
}

struct Command {
    double longestMs = 0;
    int frames = 0;
    size_t lines = 0;
    bool reported = false;
};

// "@checkui" from the command to its written report.
Command runCommand(const fs::path& app, const fs::path& user)
{
    platform::Runtime::reset();
    AssetManager::reset();
    platform::Runtime& rt = platform::Runtime::get();
    AssetManager::Services s;
    s.clock = &rt.clock();
    s.applicationDir = app;
    s.userStorageDir = user;
    s.platformFolder = "assets/res_and";
    AssetManager::create(s);
    Command c;
    double t0 = threadMs();
    chatcmd::checkUi([&c](const std::vector<std::string>& report) {
        c.reported = true;
        c.lines = report.size();
    });
    c.longestMs = threadMs() - t0;
    for (int i = 0; i < 5000 && !c.reported; ++i) {
        t0 = threadMs();
        rt.runFrames(1, 16);
        c.longestMs = std::max(c.longestMs, threadMs() - t0);
        ++c.frames;
    }
    AssetManager::reset();
    platform::Runtime::reset();
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    bench::initialize(argc, argv);
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    const fs::path app = CLIENT_SOURCE_DIR;
    const fs::path user = fs::temp_directory_path() / "interface_report_bench";
    fs::create_directories(user);
    const std::vector<fs::path> files = commandFiles(app);

    std::vector<double> inARow, longest;
    bool decoded = !files.empty(), reported = true;
    Command last;
    for (int round = 0; round < bench::rounds(9); ++round) {
        const double t0 = threadMs();
        decoded = decodeInARow(files) && decoded;
        inARow.push_back(threadMs() - t0);
        last = runCommand(app, user);
        reported = reported && last.reported && last.lines > 0;
        longest.push_back(last.longestMs);
    }
    const bool written = platform::fileExists(user / chatcmd::kUiReportFile);
    std::error_code ec;
    fs::remove_all(user, ec);

    const double base = median(inARow), frame = median(longest);
    const double ratio = base > 0 ? frame / base : 0;
    std::printf("\n\"@checkui\" on the sample set: %zu files, %d frames, %zu report lines, %zu rounds (medians, main thread "
                "CPU time)\n",
                files.size(), last.frames, last.lines, longest.size());
    std::printf("the files read and decoded in a row   %7.2f ms\n", base);
    std::printf("the longest frame of the command     %7.2f ms\n", frame);
    std::printf("ratio                                %7.2fx (target at most %.2fx)%s\n", ratio, TARGET,
                ratio <= TARGET ? "  (target met)" : "  (OVER TARGET)");
    const bool held = bench::held(decoded, "a sample file did not decode") &&
                      bench::held(reported && written, "the command wrote no report") && bench::measured(base, frame);
    return bench::verdict(held, ratio <= TARGET);
}
