// The script command path: a 2329 message is decoded from the pool, its
// command split at the backticks and, for "opendialog", delivered to a
// dialog's payload hook, for 10,000 commands of the usual shapes. Prints the
// time per command and the allocations of the split once warm (target 0).
#include <benchmark/benchmark.h>

#include "../ShortRun.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "core/MsgProc_Mission.h"
#include "platform/Gb2312.h"
#include "platform/Runtime.h"
#include "ui/lua/LuaScript.h"

using namespace client;

#include "../AllocationCounter.h"

namespace {

constexpr int COMMANDS = 10000;

class BenchDialog : public VzDialog {
public:
    long payloads = 0;
    void OnScriptMsg(const std::vector<std::string>& fields) override { payloads += long(fields.size()); }
};

// Commands of the shapes the server sends: dialog messages with "+" payloads
// and list fields, calls, and the quiet verbs.
std::vector<std::string> makeCommands() {
    std::vector<std::string> out;
    out.reserve(COMMANDS);
    for (int i = 0; i < COMMANDS; ++i) {
        switch (i % 5) {
        case 0: out.push_back("opendialog`BenchDialog`" + std::to_string(i % 40) + "+1+2+3+abc"); break;
        case 1: out.push_back("opendialog`BenchDialog`12+1001=3-1002=5-1003=1+活动说明+" + std::to_string(i)); break;
        case 2: out.push_back("opendialog`BenchDialog`4,1+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0"); break;
        case 3: out.push_back("opendialog`BenchDialog`99+1+" + std::string(60, 'x')); break;
        default: out.push_back("tipmsg`" + std::to_string(i)); break;
        }
    }
    return out;
}

std::vector<platform::Bytes> makeMessages(const std::vector<std::string>& commands) {
    std::vector<platform::Bytes> out;
    for (const std::string& c : commands) {
        const std::string gb = platform::utf8ToGb2312(c).value_or(c);
        platform::Bytes b(16, 0);
        b[6] = 2329 >> 8;
        b[7] = 2329 & 0xFF;
        const uint32_t n = uint32_t(gb.size());
        for (int k = 0; k < 4; ++k) b[12 + k] = uint8_t(n >> (8 * k));
        b.insert(b.end(), gb.begin(), gb.end());
        out.push_back(std::move(b));
    }
    return out;
}

struct World {
    std::vector<std::string> commands = makeCommands();
    std::vector<platform::Bytes> messages = makeMessages(commands);
    std::shared_ptr<BenchDialog> dialog = std::make_shared<BenchDialog>();
    World() {
        platform::Runtime::get();
        // A layout given as text registers under the layout name.
        VzUIManager::createdialog("BenchDialog", dialog, std::string(R"({"dialog":{"rect":"0,0,10,10","controls":[]}})"));
        dialog->setVisible(true);
        Brov_Main::ClientMapchangeComplete = true;
    }
    void runAll() {
        for (const platform::Bytes& m : messages) MsgProc_Mission::ProcessMsg(2329, m);
    }
};

World& world() {
    static World w;
    return w;
}

void BM_CommandPath(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) w.runAll();
    state.SetItemsProcessed(state.iterations() * COMMANDS);
}
BENCHMARK(BM_CommandPath)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bench::initialize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    World& w = world();
    w.runAll(); // warm: pool, split list, dialog
    // The split alone, warm: no allocation per command.
    std::vector<std::string> fields;
    for (const std::string& c : w.commands) LuaScript::splitFields(c, fields);
    long before = g_allocs.load();
    for (const std::string& c : w.commands) LuaScript::splitFields(c, fields);
    const long splitAllocs = g_allocs.load() - before;
    // The whole path, median of 21 rounds.
    std::vector<double> perCommandUs;
    for (int r = 0; r < bench::rounds(21); ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        w.runAll();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        perCommandUs.push_back(s * 1e6 / COMMANDS);
    }
    std::sort(perCommandUs.begin(), perCommandUs.end());
    before = g_allocs.load();
    w.runAll();
    const long pathAllocs = g_allocs.load() - before;
    std::printf("\n%d commands (4 of 5 delivered to a dialog), median of 21 rounds\n", COMMANDS);
    std::printf("per command: decode + split + deliver      %.2f us\n", perCommandUs[perCommandUs.size() / 2]);
    std::printf("allocations of the split, warm             %ld%s\n", splitAllocs, splitAllocs == 0 ? "  (target met)" : "  (OVER TARGET)");
    std::printf("allocations of the whole path per command  %.1f (text decode, payload list)\n", double(pathAllocs) / COMMANDS);
    std::printf("payload fields delivered                   %ld\n", w.dialog->payloads);
    return splitAllocs == 0 ? 0 : 1;
}
