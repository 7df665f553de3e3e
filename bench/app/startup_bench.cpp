// The entry object's start-up on the sample assets, headless on a manual
// clock, from its start to the start gate: the background and the nine
// 1366 x 768 door pictures read and decoded, the engine created. Every frame
// of that road is timed in the main thread's CPU time; the longest is held
// against decoding the same ten pictures one after the other on the main
// thread (what one frame of the road cost while they were decoded there), in
// the same run. Run from the source folder in a release build (see
// bench/README.md).
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../fuzz/shell/ShellHarness.h"
#include "../ShortRun.h"
#include "core/MsgProc.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "platform/Files.h"
#include "platform/gfx/ImageLoader.h"
#include "worker/LoadWorker.h"

using namespace client;
namespace fs = std::filesystem;

namespace {

constexpr double TARGET = 0.25; // the longest frame over the ten decodes in a row
constexpr int kDoors = 9;

double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void resetSingletons() {
    Brov_Main::reset();
    Game::reset();
    MsgProc::reset();
    StageEngine::reset();
    AssetManager::reset();
    SystemUtil::reset();
    LoadWorker::resetForTest();
    TcpSock::resetForTest();
    platform::Runtime::reset();
}

struct Road {
    double longestMs = 0;
    int frames = 0;
    bool gatePassed = false;
    size_t doors = 0;
};

// One start-up from the entry object's start to its start gate.
Road startUp() {
    resetSingletons();
    auto& brov = fuzzshell::makeEntry("startup_bench");
    platform::Runtime& rt = platform::Runtime::get();
    // Nothing leaves the process.
    TcpSock::getMe().connectHook = [](const std::string&, int) {};
    Road road;
    double t0 = threadMs();
    brov.start();
    road.longestMs = threadMs() - t0;
    for (int i = 0; i < 2000 && !brov.startGatePassed(); ++i) {
        t0 = threadMs();
        rt.runFrames(1, 16);
        road.longestMs = std::max(road.longestMs, threadMs() - t0);
        ++road.frames;
    }
    road.gatePassed = brov.startGatePassed();
    road.doors = brov.doorPictureCount();
    resetSingletons();
    return road;
}

} // namespace

int main(int argc, char** argv) {
    bench::initialize(argc, argv);
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    const fs::path textures = fs::path(CLIENT_SOURCE_DIR) / "assets/res_and/textures";

    std::vector<platform::Bytes> pictures;
    for (int i = 0; i <= kDoors; ++i) {
        const fs::path p = textures / (i == 0 ? std::string("background.jpg") : "kaimentx_" + std::to_string(i) + ".jpg");
        auto bytes = platform::readFile(p);
        if (!bytes) {
            std::fprintf(stderr, "no sample picture %s: run from a source tree with its assets\n", p.string().c_str());
            return 2;
        }
        pictures.push_back(std::move(*bytes));
    }

    // Interleaved: the ten decodes in a row, then one start-up, each round.
    std::vector<double> decodes, longest;
    bool decoded = true, arrived = true;
    int frames = 0;
    for (int round = 0; round < bench::rounds(9); ++round) {
        const double t0 = threadMs();
        for (size_t i = 0; i < pictures.size(); ++i)
            decoded = platform::decodeImage(pictures[i], "picture", "sample") != nullptr && decoded;
        decodes.push_back(threadMs() - t0);
        const Road road = startUp();
        arrived = arrived && road.gatePassed && road.doors == size_t(kDoors);
        frames = road.frames;
        longest.push_back(road.longestMs);
    }
    std::error_code ec;
    fs::remove_all(fs::temp_directory_path() / "startup_bench", ec);

    const double base = median(decodes), frame = median(longest);
    const double ratio = base > 0 ? frame / base : 0;
    std::printf("\nstart-up to the start gate, %d frames, %zu rounds (medians, main thread CPU time)\n", frames,
                longest.size());
    std::printf("the ten start-up pictures decoded in a row  %7.2f ms\n", base);
    std::printf("the longest frame of the start-up          %7.2f ms\n", frame);
    std::printf("ratio                                      %7.2fx (target at most %.2fx)%s\n", ratio, TARGET,
                ratio <= TARGET ? "  (target met)" : "  (OVER TARGET)");
    if (!decoded) std::printf("a sample picture did not decode: the baseline measured nothing\n");
    if (!arrived) std::printf("the start-up did not reach its start gate with its %d door pictures\n", kDoors);
    return bench::verdict(decoded && arrived, ratio <= TARGET);
}
