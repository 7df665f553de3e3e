// The member list of a large guild: a 42/12 reply of 500 members decoded,
// sorted (online, power, level) and its first page of five rows filled,
// against the decoding alone, in the same run. Prints both and their ratio;
// the target (our own) is at most 1.5x.
#include <benchmark/benchmark.h>

#include "../ShortRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "platform/Runtime.h"
#include "ui/guild/MsgDef/stGlobalGuildMemberListRet.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/guildMembercell.h"
#include "../MedianTime.h"

using namespace client;

namespace {

// Builds one synthetic reply in memory and hands the same bytes to both timed paths, so they
// differ only in the work done after decoding. Each path records how many members it saw in a
// global, which main checks before the ratio counts. The registered benchmarks run first for their
// own table; main then times both paths again, and only that second timing decides the exit code.
constexpr int MEMBERS = 500;
constexpr double TARGET = 1.5;

// Appends the low n bytes of v, lowest first: 500 in four bytes becomes F4 01 00 00. n must not
// exceed 8, the width of v.
void le(platform::Bytes& b, uint64_t v, int n)
{
    for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

platform::Bytes reply()
{
    platform::Bytes b;
    le(b, 0, 4);
    b.push_back(0);
    b.push_back(0);
    // The id goes high byte first, unlike the numbers written by le: 10764 gives 42, then 12.
    b.push_back(10764 >> 8);
    b.push_back(10764 & 0xFF);
    le(b, 1, 4);
    le(b, MEMBERS, 4);
    for (int i = 0; i < MEMBERS; ++i) {
        // The name field keeps its 48 bytes whatever the name's length; "member499" fills 9 and
        // the rest stay zero.
        platform::Bytes name(48, 0);
        const std::string n = "member" + std::to_string(i);
        std::copy(n.begin(), n.end(), name.begin());
        b.insert(b.end(), name.begin(), name.end());
        b.push_back(uint8_t(1 + i % 3));
        b.push_back(uint8_t(i % 2));
        // 37 and 90 share no factor, so each run of 90 members takes every value from 1 to 90
        // once, in scattered order: 1, 38, 75, 22.
        le(b, uint64_t(1 + (i * 37) % 90), 4);
        le(b, uint64_t(i % 4), 4);
        b.insert(b.end(), 48, 0);
        le(b, 0, 4);
        le(b, uint64_t(i * 11), 4);
        le(b, 0, 4);
        le(b, 0, 4);
        b.push_back(uint8_t(i % 3 != 0));
        b.insert(b.end(), 8, 0);
    }
    // The size can only be filled in at the end and leaves out the first 6 bytes: a 16-byte head
    // and 500 records of 131 bytes make 65516, so 65510 is written.
    const uint32_t size = uint32_t(b.size() - 6);
    for (int k = 0; k < 4; ++k) b[size_t(k)] = uint8_t(size >> (8 * k));
    return b;
}

std::vector<std::shared_ptr<guildMembercell>> rows()
{
    std::vector<std::shared_ptr<guildMembercell>> out;
    for (int r = 0; r < guildDialog::ROWS; ++r) {
        auto row = std::make_shared<guildMembercell>();
        for (int id : {114, 112, 111, 110, 113, 298}) {
            auto l = std::make_shared<VzLabel>();
            l->setID(id);
            row->addChild(l);
        }
        out.push_back(row);
    }
    return out;
}

const platform::Bytes& bytes()
{
    // Built on the first call and shared afterwards.
    static const platform::Bytes b = reply();
    return b;
}

size_t g_decoded = 0, g_listed = 0; // the members of each side's last call

void decodeOnly()
{
    stGlobalGuildMemberListRet m(bytes());
    g_decoded = m.members.size();
    benchmark::DoNotOptimize(m.members.size());
    m.Clear();
}

void decodeSortFill(std::vector<std::shared_ptr<guildMembercell>>& cells, const std::vector<std::string>& powers)
{
    stGlobalGuildMemberListRet m(bytes());
    // Taken before Clear, so the sort works on this list and not on the message.
    guildDialog::MemberList list = m.members;
    m.Clear();
    guildDialog::sortMembers(list);
    g_listed = list.size();
    for (size_t k = 0; k < cells.size() && k < list.size(); ++k) cells[k]->setinfo(list[k], powers);
}

void BM_Decode(benchmark::State& state)
{
    for (auto _ : state) decodeOnly();
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMicrosecond);

void BM_DecodeSortFill(benchmark::State& state)
{
    // Made outside the loop, so building rows is not timed.
    auto cells = rows();
    const std::vector<std::string> powers = {"成员", "精英", "副会长", "会长"};
    for (auto _ : state) decodeSortFill(cells, powers);
}
BENCHMARK(BM_DecodeSortFill)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    platform::Runtime::get();
    bench::initialize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    auto cells = rows();
    const std::vector<std::string> powers = {"成员", "精英", "副会长", "会长"};
    // Also builds the shared reply if no benchmark has run, keeping that cost out of the baseline.
    decodeSortFill(cells, powers); // warm
    const double base = bench::medianUs(decodeOnly);
    const double full = bench::medianUs([&] { decodeSortFill(cells, powers); });
    // A zero base gives infinity or NaN, and neither passes the target comparison.
    const double ratio = full / base;
    std::printf("\n%d members, median of 31 rounds\n", MEMBERS);
    std::printf("decode only                    %.1f us\n", base);
    std::printf("decode + sort + page of five   %.1f us\n", full);
    std::printf("ratio                          %.2fx (target at most %.1fx)%s\n", ratio, TARGET,
                ratio <= TARGET ? "  (target met)" : "  (OVER TARGET)");
    const bool held = bench::measured(base, full) &&
                      bench::held(g_decoded == size_t(MEMBERS), "the baseline decoded fewer members than the reply holds") &&
                      bench::held(g_listed == size_t(MEMBERS), "the member tab sorted fewer members than the reply holds");
    return bench::verdict(held, ratio <= TARGET);
}
