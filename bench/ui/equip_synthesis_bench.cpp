// The synthesis window's check of a level_fixed recipe with a preferred
// piece (three tier-60 pieces, the client picking them) on a full bag of
// bag::MAX_CELLS items, against one walk of the same bag map (the bag's own
// stock count of a base id), in the same run (interleaved rounds, medians).
// A third of the bag is pieces of the tier, some of them strengthened, a
// third pieces of other tiers, a third stacks of a material; the preferred
// pieces lie at the end, so the check walks the whole bag for them. Prints
// both and the ratio; the target (our own) is at most 2x.
#include <benchmark/benchmark.h>

#include "../MedianTime.h"
#include "../ShortRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/mydb_gamecfg.h"
#include "engine/BdfManager.h"
#include "engine/BdfTestWriter.h"
#include "ui/bag.h"
#include "ui/strengthensystem/EquipSynRules.h"

using namespace client;

namespace {

constexpr double TARGET = 2.0;
constexpr int ROUNDS = 41, CALLS = 1000;
// Item bases: two pieces of tier 60 (the second preferred), one of tier 70, a material.
constexpr int PIECE = 600, PREFERRED = 601, OTHER_TIER = 602, MATERIAL = 700, RESULT = 800;

BdfRow recipe;

void setUp()
{
    using namespace client::testing;
    BdfTestWriter w;
    w.table("mydb_item_base_tbl", {ICol("id"), TCol("name"), ICol("type"), ICol("wearlvl"), ICol("job")},
            {std::vector{N(PIECE), T("a"), N(2), N(60), N(1)}, std::vector{N(PREFERRED), T("b"), N(2), N(65), N(1)},
             std::vector{N(OTHER_TIER), T("c"), N(2), N(70), N(1)}, std::vector{N(MATERIAL), T("d"), N(11), N(1), N(0)},
             std::vector{N(RESULT), T("e"), N(2), N(70), N(0)}});
    w.table("clientdb_equip_syn",
            {ICol("id"), ICol("sid"), TCol("fftype"), TCol("ftype"), TCol("needtype"), TCol("needs"), ICol("needcount"),
             TCol("showneeditem"), TCol("needbag"), TCol("firsttest")},
            {std::vector{N(1), N(RESULT), T("3"), T("31"), T("level_fixed"), T("60"), N(3), T("0"), T("0"),
                         T(std::to_string(PREFERRED))}});
    BdfManager::loadContainer("tables", w.build());
    mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    recipe = mydb_gamecfg::mydb_equipsyn_Array.at(0).row;
    for (int i = 0; i < bag::MAX_CELLS; ++i) {
        auto it = std::make_shared<stItem>();
        it->i64ItemID[0] = uint8_t(i);
        it->i64ItemID[1] = uint8_t(i >> 8);
        it->i64ItemID[7] = 0x10;
        const bool last = i >= bag::MAX_CELLS - 3;
        it->dwBaseID = last ? PREFERRED : i % 3 == 0 ? PIECE : i % 3 == 1 ? OTHER_TIER : MATERIAL;
        it->dwCount = it->dwBaseID == MATERIAL ? 20 : 1;
        it->btStrengCount = it->dwBaseID == PIECE && i % 2 ? 3 : 0;
        it->getbase();
        bag::m_cAllItemMap.put(HashKey(it->getItemId()), it);
    }
}

eqsyn::Evaluation check() { return eqsyn::evaluate(recipe, bag::m_cAllItemMap, 0); }

void BM_Walk(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(bag::getItemCount(PIECE, false));
}
BENCHMARK(BM_Walk);

void BM_Check(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(check());
}
BENCHMARK(BM_Check);

} // namespace

int main(int argc, char** argv)
{
    setUp();
    if (bag::m_cAllItemMap.size() != size_t(bag::MAX_CELLS)) {
        std::fprintf(stderr, "the bag holds %zu items, not %d\n", bag::m_cAllItemMap.size(), bag::MAX_CELLS);
        return 2;
    }
    const eqsyn::Evaluation ev = check();
    if (ev.shortage || ev.ids.size() != 3) {
        std::fprintf(stderr, "the check did not choose the three preferred pieces\n");
        return 2;
    }
    bench::initialize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    int sink = 0, walked = 0;
    const bench::Medians m = bench::interleavedMediansUs([&sink, &walked] { sink += walked = bag::getItemCount(PIECE, false); },
                                                         [&sink] { sink += int(check().ids.size()); }, ROUNDS, CALLS);
    const double b = m.base, f = m.full;
    const double ratio = f / b;
    std::printf("\n%d bag items, medians of each side over %d interleaved rounds of %d calls (%d)\n", bag::MAX_CELLS,
                bench::rounds(ROUNDS), CALLS, sink & 1);
    std::printf("one walk of the bag map       %.2f us\n", b);
    std::printf("level_fixed recipe checked    %.2f us\n", f);
    std::printf("ratio                         %.2fx (target at most %.1fx)%s\n", ratio, TARGET,
                ratio <= TARGET ? "  (target met)" : "  (OVER TARGET)");
    bag::m_cAllItemMap.clear();
    mydb_gamecfg::reset();
    const bool held = bench::measured(b, f) && bench::held(walked > 0, "the walk counted no pieces of the tier");
    return bench::verdict(held, ratio <= TARGET);
}
