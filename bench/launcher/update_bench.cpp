// The update worker fetching 1,000 files (1 KB to 1 MB) from the local test
// server, against the time the same bytes take at loopback speed, and the
// CRC stage against zlib's crc32 on the same bytes. Run by hand in a release
// build (see bench/README.md); every ratio compares figures of this same run.
#include <benchmark/benchmark.h>

#include "../ShortRun.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <nlohmann/json.hpp>

#include "launcher/CRC32.h"
#include "launcher/updatefilesworker.h"
#include "platform/Http.h"
#include "platform/Poll.h"
#include "platform/Worker.h"

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kFiles = 1000;

// The bytes stay in memory as well as on disk: the manifest's checksums and both CRC benchmarks
// read them here, while the server serves the copies under dir. total is the sum of all file sizes
// and the divisor or expected size for every throughput figure.
struct Corpus {
    fs::path dir;
    std::vector<std::vector<uint8_t>> files;
    uint64_t total = 0;
};

Corpus& corpus() {
    static Corpus c;
    return c;
}

// Call once per process: files and total are appended to, never cleared. The folder on disk is
// wiped first, so leftovers of an earlier run do not mix in.
void makeCorpus(const fs::path& dir) {
    Corpus& c = corpus();
    c.dir = dir;
    std::mt19937_64 rng(23);
    // Sizes are uniform in their logarithm, so each doubling between 1 KB and 1 MB is equally
    // likely. Half the files fall below 32 KB, the square root of 1 KB times 1 MB, yet the mean is
    // near 148 KB, so large files carry most of the bytes.
    std::uniform_real_distribution<double> logSize(std::log(1024.0), std::log(1024.0 * 1024.0));
    fs::remove_all(dir);
    fs::create_directories(dir / "content/assets/ui");
    for (int i = 0; i < kFiles; ++i) {
        std::vector<uint8_t> b(size_t(std::exp(logSize(rng))));
        for (auto& x : b) x = uint8_t(rng());
        std::ofstream(dir / "content/assets/ui" / ("f" + std::to_string(i) + ".bin"), std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        c.total += b.size();
        c.files.push_back(std::move(b));
    }
    // One file of the whole size: the loopback baseline.
    std::ofstream all(dir / "content/assets/ui/all.bin", std::ios::binary);
    // all.bin is served beside the small files but is not listed in the manifest runUpdate writes.
    for (auto& f : c.files) all.write(reinterpret_cast<const char*>(f.data()), std::streamsize(f.size()));
}

// Runs the test server as a child process for the lifetime of the object. port stays 0 when
// startup fails, and the caller has to test it before using base().
struct Server {
    pid_t pid = -1;
    int port = 0;
    explicit Server(const fs::path& dir) {
        json scenario{{"name", "bench"}, {"timeout_ms", 3600000}, {"steps", json::array()},
                      {"http", {{"update", {{"folder", (dir / "content").string()}, {"ver", "2"}}}}}};
        std::ofstream(dir / "scenario.json") << scenario.dump();
        int out[2];
        // Returning here leaves pid at -1, so the destructor signals nobody.
        if (pipe(out) != 0) return;
        pid = fork();
        if (pid == 0) {
            // The child's standard output becomes the pipe, over which the parent learns the port.
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            const std::string server = std::string(CLIENT_SOURCE_ASSETS) + "/../tools/testserver/server.py";
            const std::string sc = (dir / "scenario.json").string();
            execlp("python3", "python3", "-B", server.c_str(), "--scenario", sc.c_str(), "--keep-running",
                   static_cast<char*>(nullptr));
            // Reached only when the exec fails. _exit skips the exit handlers and stdio buffers
            // copied from the parent; the parent then reads end of file and port stays 0.
            _exit(127);
        }
        // The parent has to drop its own write end, or fgets would never see end of file if the
        // child died without printing.
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        char line[256];
        // Blocks until the server prints its first line, a JSON object whose http member is the
        // port.
        if (f && std::fgets(line, sizeof line, f)) port = json::parse(line, nullptr, false).value("http", 0);
        if (f) fclose(f);
    }
    ~Server() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            // Waiting reaps the child, so the server is gone before main removes the folder it
            // serves.
            waitpid(pid, nullptr, 0);
        }
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port) + "/update/"; }
};

// Seconds for one GET of the whole corpus as one file.
double loopbackSeconds(const Server& s) {
    client::platform::HttpClient http{client::platform::AddressRule({"127.0.0.1"})};
    bool done = false;
    size_t got = 0;
    const auto t0 = Clock::now();
    client::platform::HttpRequest req;
    req.url = s.base() + "assets/ui/all.bin";
    req.kind = client::platform::HttpRequest::Kind::Content;
    // One byte above the expected size, so a complete body fits the limit.
    req.maxBodyBytes = size_t(corpus().total) + 1;
    req.timeoutMs = 600000;
    // The callback writes to locals by reference, so the loop below must not be left before done
    // is set.
    http.request(std::move(req), [&](const client::platform::HttpResponse& r) {
                     done = true;
                     got = r.body.size();
                 });
    while (!done) {
        http.poll();
        http.wait(5);
    }
    if (got != corpus().total) std::fprintf(stderr, "loopback: got %zu of %llu bytes\n", got, (unsigned long long)corpus().total);
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

struct UpdateRun {
    double seconds = 0;
    bool finished = false;
};

// Takes the worker through init, base, checkfile and download, each step posted after the reply it
// depends on. Only the download step is timed.
UpdateRun runUpdate(const Server& s) {
    const fs::path dir = corpus().dir;
    const fs::path docs = dir / "docs", app = dir / "app";
    fs::remove_all(docs);
    fs::create_directories(app);
    fs::create_directories(docs / "root");
    // The manifest offers version 2 with every file's size and zlib checksum, while the installed
    // one below is version 1 with no files, so all 1,000 entries are new.
    json remote{{"ver", "2"}, {"files", json::object()}};
    for (int i = 0; i < kFiles; ++i) {
        const auto& b = corpus().files[size_t(i)];
        remote["files"]["assets/ui/f" + std::to_string(i) + ".bin"] = {
            {"crc", uint32_t(crc32(0, b.data(), uInt(b.size())))}, {"size", b.size()}};
    }
    std::ofstream(docs / "root/filesversion.json") << remote.dump();
    std::ofstream(app / "filesversion.json") << R"({"ver":"1","files":{}})";

    auto worker = client::platform::Worker::start(
        client::launcher::updatefilesworker::kName,
        json{{"plainHttpHosts", json::array({"127.0.0.1"})}});
    std::string last;
    // Keeps only the messages that mark a change of stage; others leave last as it was, so waitFor
    // cannot miss a stage because of them.
    worker->onMessage = [&](client::platform::WorkerMessage& m) {
        const std::string t = m.header.value("type", "");
        if (t == "init" || t == "begin" || t == "finish" || t == "fail") last = t;
    };
    auto waitFor = [&](std::initializer_list<const char*> types) {
        while (std::none_of(types.begin(), types.end(), [&](const char* t) { return last == t; })) {
            client::platform::PollRegistry::pollAll();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    };
    waitFor({"init"});
    worker->post({json{{"type", "base"}, {"cdn", s.base()}, {"plat", "android"}, {"rootpath", "root"},
                       {"documentspath", docs.string()}}, {}});
    worker->post({json{{"type", "checkfile"}, {"filein", (app / "filesversion.json").string()},
                       {"fileout", (docs / "root/filesversion.json").string()},
                       {"filelast", (docs / "root/lastversion.json").string()}}, {}});
    // The clock starts after this wait, which keeps the manifest comparison out of the measured
    // time.
    waitFor({"begin", "finish", "fail"});
    const auto t0 = Clock::now();
    worker->post({json{{"type", "download"}}, {}});
    waitFor({"finish", "fail"});
    UpdateRun r;
    r.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    r.finished = last == "finish";
    return r;
}

void BM_launcherCrc(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& f : corpus().files) {
            client::launcher::CRC32 c;
            c.update(f);
            benchmark::DoNotOptimize(c.getValue());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(corpus().total));
}

void BM_zlibCrc(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& f : corpus().files) benchmark::DoNotOptimize(crc32(0, f.data(), uInt(f.size())));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(corpus().total));
}

// Interleaved passes, median of the per-round ratios (zlib time / ours).
double crcRatio() {
    std::vector<double> ratios;
    for (int round = 0; round < bench::rounds(21); ++round) {
        auto t0 = Clock::now();
        uint32_t sink = 0;
        for (const auto& f : corpus().files) {
            client::launcher::CRC32 c;
            c.update(f);
            // Folding every checksum into sink keeps both loops from being optimised away.
            sink ^= c.getValue();
        }
        auto t1 = Clock::now();
        for (const auto& f : corpus().files) sink ^= uint32_t(crc32(0, f.data(), uInt(f.size())));
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(sink);
        // With zlib at 90 ms and ours at 100 ms the ratio is 0.90, just on the target; above 1
        // ours is the faster.
        ratios.push_back(std::chrono::duration<double>(t2 - t1).count() / std::chrono::duration<double>(t1 - t0).count());
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

} // namespace

BENCHMARK(BM_launcherCrc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_zlibCrc)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Has to come before runUpdate, which starts the worker by its registered name.
    client::launcher::updatefilesworker::registerBuiltin();
    const fs::path dir = fs::temp_directory_path() / "launcher_update_bench";
    makeCorpus(dir);
    std::printf("corpus: %d files, %.1f MB\n", kFiles, double(corpus().total) / 1024 / 1024);
    bench::initialize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    bool ok = true;
    {
        // The inner block ends the server before the CRC stage is timed and before the folder is
        // deleted.
        Server server(dir);
        if (!server.port) {
            std::fprintf(stderr, "the test server did not start\n");
            return 1;
        }
        const double loop = loopbackSeconds(server);
        std::printf("loopback: %.1f MB in %.3f s (%.0f MB/s, one transfer)\n", double(corpus().total) / 1024 / 1024,
                    loop, double(corpus().total) / 1024 / 1024 / loop);
        {
            // The worker fetches one file at a time.
            const UpdateRun r = runUpdate(server);
            std::printf("update, one file at a time: %.3f s, %.2fx the loopback time of the same bytes%s\n", r.seconds,
                        r.seconds / loop, r.finished ? "" : " (NOT FINISHED)");
            // An unfinished update does not stop the run; it is carried to the verdict after the
            // CRC stage.
            ok = ok && r.finished;
        }
    }
    const double crc = crcRatio();
    std::printf("CRC stage throughput: %.2fx zlib's crc32 on the same bytes (target >= 0.90)\n", crc);
    fs::remove_all(dir);
    // Only the CRC ratio is held to a target; the update's ratio to loopback is printed but not
    // judged.
    return bench::verdict(bench::held(ok, "an update did not finish") && bench::held(crc > 0, "the CRC stage measured nothing"),
                          crc >= 0.9);
}
