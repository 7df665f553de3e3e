// Reading an NPC talk document of 60 options (quest option, button mode,
// rewards, quest function and the activity panel's content) against parsing
// the same XML with the same parser and walking every element and attribute
// of it (each name and value looked at once), in the same run: the reader
// does that walk and keeps what it reads. Counter: ratio (reading over
// parsing and walking; target at most 1.5); the program exits with 1 when
// it is missed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include <pugixml.hpp>

#include "questMsg/NpcTalkDocument.h"

#include "../ShortRun.h"

using namespace client;

namespace {

std::string makeDocument()
{
    std::string d = "<r npcname='老兵' text='江湖险恶,小心行事。<br>多加保重。' id='88' dng='0' loop='0'>";
    for (int i = 0; i < 60; ++i) {
        const std::string n = std::to_string(i);
        d += "<q t='选项" + n + "' tt='说明" + n + "' f='npc_func_" + n + "#arg*" + n + "*1' isn='" +
             (i == 30 ? "1" : "") + "' qid='" + (i == 45 ? "12" : "0") + "' ty='0' text='任务" + n + "'>";
        if (i == 45) d += "<j><i id='101' co='3'/><i id='102' co='1'/><i id='103' co='5'/></j>";
        d += "</q>";
    }
    d += "<quest><e qid='12' f='hand_12'/></quest></r>";
    return d;
}

// Every element's and attribute's name and value, looked at once.
size_t walk(const pugi::xml_node& node)
{
    size_t n = std::strlen(node.name()) + std::strlen(node.value());
    for (const pugi::xml_attribute& a : node.attributes()) n += std::strlen(a.name()) + std::strlen(a.value());
    for (const pugi::xml_node& c : node.children()) n += walk(c);
    return n;
}

double g_ratio = 0;

void BM_TalkDocument(benchmark::State& state)
{
    const std::string doc = makeDocument();
    double parseNs = 0, readNs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        {
            pugi::xml_document x;
            benchmark::DoNotOptimize(x.load_buffer(doc.data(), doc.size(), pugi::parse_default, pugi::encoding_utf8));
            benchmark::DoNotOptimize(walk(x));
        }
        const auto t1 = std::chrono::steady_clock::now();
        NpcTalkDocument t = NpcTalkDocument::read(doc);
        benchmark::DoNotOptimize(t);
        const auto t2 = std::chrono::steady_clock::now();
        parseNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        readNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["parse_us"] = parseNs / n / 1000;
    state.counters["read_us"] = readNs / n / 1000;
    g_ratio = parseNs > 0 ? readNs / parseNs : 0;
    state.counters["ratio"] = g_ratio;
}
BENCHMARK(BM_TalkDocument)->MinTime(0.5);

} // namespace

int main(int argc, char** argv)
{
    bench::initialize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (!bench::held(g_ratio > 0, "the table measured no ratio")) return 1;
    std::printf("reading / parsing and walking: %.2fx (target at most 1.5x)%s\n", g_ratio,
                g_ratio <= 1.5 ? "  (target met)" : "  (OVER TARGET)");
    return bench::verdict(true, g_ratio <= 1.5);
}
