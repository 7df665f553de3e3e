// Arbitrary bytes as a map data file, read both as stored (one zlib stream)
// and as already inflated: refused with an error, or a grid whose every
// cell can be asked and searched across without reading past it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "map/ARoad.h"
#include "map/stMapData.h"
#include "platform/Log.h"

using namespace client;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    return 0;
}

namespace {

void walk(stMapData& grid) {
    long walkable = 0;
    for (int x = -1; x <= grid.width(); ++x)
        for (int y = -1; y <= grid.height(); ++y)
            if (const stARoadPoint* n = grid.node(x, y)) walkable += n->go == 0;
    if (walkable < 0) __builtin_trap();
    ARoad road;
    std::vector<stARoadPoint*> route;
    road.searchRoad(grid.node(0, 0), grid.node(grid.width() - 1, grid.height() - 1), grid, route);
    for (size_t i = 1; i < route.size(); ++i)
        if (std::abs(route[i]->px - route[i - 1]->px) > 1 || std::abs(route[i]->py - route[i - 1]->py) > 1)
            __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteSpan bytes(data, size);
    if (auto grid = stMapData::fromFile(bytes)) walk(*grid);
    if (auto grid = stMapData::fromInflated(bytes)) walk(*grid);
    return 0;
}
