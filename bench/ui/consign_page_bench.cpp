// A market page: a 7939 result of five listings decoded and shown on the
// five buy rows (item slot, name, count, price with commission, time left),
// against the decoding alone, in the same run. Prints both and their ratio;
// the target (our own) is at most 1.5x.
#include <benchmark/benchmark.h>

#include "../ShortRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "StructDefines/stItem.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "platform/Runtime.h"
#include "ui/consignSales/ConsignSalesDialog.h"
#include "ui/consignSales/MsgDef/ConsignMessages.h"
#include "../MedianTime.h"

using namespace client;

namespace {

constexpr int LISTINGS = 5;
constexpr double TARGET = 1.5;

// Appends the low n bytes of v, lowest byte first, so le(b, 40, 4) adds 28 00 00 00 in hex. n may
// be at most 8, the width of v in bytes.
void le(platform::Bytes& b, uint64_t v, int n)
{
    for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// Builds the reply in order with a zero size field in front, since the length is known only once
// the listings are in; the end of the function patches it.
platform::Bytes reply()
{
    platform::Bytes b;
    le(b, 0, 4);
    b.push_back(0);
    b.push_back(0);
    // The message number goes high byte first (7939 gives 1F 03 in hex), unlike the fields written
    // through le.
    b.push_back(7939 >> 8);
    b.push_back(7939 & 0xFF);
    le(b, 40, 4);
    le(b, 2, 4);
    b.push_back(0);
    le(b, LISTINGS, 4);
    for (int i = 0; i < LISTINGS; ++i) {
        stItem it;
        it.i64ItemID = {uint8_t(i + 1), 0, 0, 0, 0, 0, 0, 1};
        it.dwBaseID = 10301 + i;
        it.dwCount = 1 + i * 7;
        const platform::Bytes item = it.data();
        platform::Bytes l(item.begin(), item.end());
        // Brings each listing to exactly 1090 bytes. It must come before the put calls, which
        // write by index without a bounds check.
        l.resize(1090, 0);
        auto put = [&l](size_t at, uint32_t v) {
            for (int k = 0; k < 4; ++k) l[at + size_t(k)] = uint8_t(v >> (8 * k));
        };
        // The values differ by listing: the first gets index 60000, price 1000 and commission 50,
        // the last 60004, 5000 and 250.
        put(stConsignItem::INDEX_AT, uint32_t(60000 + i));
        put(stConsignItem::PRICE_AT, uint32_t(1000 * (i + 1)));
        put(stConsignItem::COMMISSION_AT, uint32_t(50 * (i + 1)));
        put(stConsignItem::LEFT_AT, uint32_t(90061 * (i + 1)));
        b.insert(b.end(), l.begin(), l.end());
    }
    // The size leaves out the first six bytes but counts the two of the message number: 8 header
    // bytes, 13 of fields and 5 * 1090 of listings make 5471, so 5465 is stored.
    const uint32_t size = uint32_t(b.size() - 6);
    for (int k = 0; k < 4; ++k) b[size_t(k)] = uint8_t(size >> (8 * k));
    return b;
}

const platform::Bytes& bytes()
{
    // Built once on the first call, so later calls time no message building.
    static const platform::Bytes b = reply();
    return b;
}

std::vector<std::shared_ptr<ConsignSalesBuyCell>> rows()
{
    auto tmpl = std::make_shared<VzPanel>();
    auto holder = std::make_shared<VzPanel>();
    holder->setID(46);
    tmpl->addChild(holder);
    for (int id : {47, 48, 49, 50}) {
        auto l = std::make_shared<VzLabel>();
        l->setID(id);
        tmpl->addChild(l);
    }
    std::vector<std::shared_ptr<ConsignSalesBuyCell>> out;
    for (int r = 0; r < ConsignSalesDialog::CELL_MAX; ++r)
        out.push_back(std::make_shared<ConsignSalesBuyCell>(*tmpl, [](ConsignSalesBuyCell&) {}));
    return out;
}

size_t g_decoded = 0; // the listings the baseline's last call decoded

// Clears the message just as decodeShow does, so that cost falls on both sides of the ratio.
void decodeOnly()
{
    stConsignSearchRet m(bytes());
    g_decoded = m.consignItems.size();
    benchmark::DoNotOptimize(m.consignItems.size());
    m.Clear();
}

void decodeShow(std::vector<std::shared_ptr<ConsignSalesBuyCell>>& cells)
{
    stConsignSearchRet m(bytes());
    // Hides every row first, so a page with fewer listings than rows leaves no row of an earlier
    // page visible.
    for (auto& c : cells) c->setVisible(false);
    for (size_t k = 0; k < cells.size() && k < m.consignItems.size(); ++k) {
        cells[k]->setInfo(*m.consignItems[k]);
        cells[k]->setVisible(true);
    }
    m.Clear();
}

// The rows the page shows.
int shownRows(const std::vector<std::shared_ptr<ConsignSalesBuyCell>>& cells)
{
    return int(std::count_if(cells.begin(), cells.end(), [](const auto& c) { return c->visible(); }));
}

void BM_Decode(benchmark::State& state)
{
    for (auto _ : state) decodeOnly();
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMicrosecond);

void BM_DecodeShow(benchmark::State& state)
{
    // The rows are made outside the timed loop and reused, so only filling them is measured.
    auto cells = rows();
    for (auto _ : state) decodeShow(cells);
}
BENCHMARK(BM_DecodeShow)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    platform::Runtime::get();
    bench::initialize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    auto cells = rows();
    // Also builds the static reply if no benchmark has run yet, keeping that out of the rounds
    // below.
    decodeShow(cells); // warm
    const bench::Medians m = bench::interleavedMediansUs(decodeOnly, [&] { decodeShow(cells); }, 41, 10);
    const double base = m.base, full = m.full;
    const double ratio = m.ratio();
    std::printf("\n%d listings, medians of each side over %d interleaved rounds of 10 calls\n", LISTINGS, bench::rounds(41));
    std::printf("decode only      %8.1f us\n", base);
    std::printf("decode and show  %8.1f us\n", full);
    std::printf("ratio            %8.2fx (target at most %.1fx)%s\n", ratio, TARGET,
                ratio <= TARGET ? "  (target met)" : "  (OVER TARGET)");
    // Checks that both sides did their work, since a decode yielding nothing would make the ratio
    // meaningless. The counts come from the last call of each side.
    const bool held = bench::measured(base, full) &&
                      bench::held(g_decoded == size_t(LISTINGS), "the baseline decoded fewer listings than the reply holds") &&
                      bench::held(shownRows(cells) == LISTINGS, "the page showed no listings");
    return bench::verdict(held, ratio <= TARGET);
}
