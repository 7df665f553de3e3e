// The route search on a generated 1000 x 1000 map against a plain A* written
// here with the same rules (costs 10 and 14, heuristic 10 x Manhattan, the
// neighbour order, no corner cutting, only straight steps re-open a node,
// ties taken in the order nodes joined the open set), with a binary heap
// (std::priority_queue with lazy deletion) and per-search arrays.
#include <benchmark/benchmark.h>

#include "../ShortRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <queue>
#include <random>
#include <vector>

#include "map/ARoad.h"

using namespace client;

#include "../AllocationCounter.h"

namespace {

// Cells are numbered x * H + y throughout, so neighbours in y sit next to each other in memory;
// dividing by H gives x back and the remainder gives y.
constexpr int W = 1000, H = 1000;
// The query count; ROUTE_BENCH_QUERIES overrides it (a sanitizer build is too slow for 1000).
int QUERIES = 1000;

// Walls every 40 columns and every 60 rows with a gap now and then, a maze in
// the middle (corridors one cell wide), and scattered rocks.
std::vector<uint8_t> makeWalkable() {
    std::vector<uint8_t> walk(size_t(W) * H, 1);
    auto at = [&](int x, int y) -> uint8_t& { return walk[size_t(x) * H + size_t(y)]; };
    std::mt19937 rng(12345);
    // Wall columns stand at x = 40, 80 up to 960, with gaps at y = 0..2, 97..99 and so on. The row
    // pass below runs second, so its rule decides the cells where a row and a column cross.
    for (int x = 40; x < W; x += 40)
        for (int y = 0; y < H; ++y) at(x, y) = (y % 97 < 3) ? 1 : 0;
    for (int y = 60; y < H; y += 60)
        for (int x = 0; x < W; ++x) at(x, y) = (x % 131 < 2) ? 1 : 0;
    // Maze: cells at odd coordinates of the region, carved by a depth-first walk.
    const int mx0 = 301, my0 = 301, mw = 199, mh = 199;
    // Fill x and y from 300 to 699 with wall first, since the walk below opens cells but closes
    // none.
    for (int x = mx0 - 1; x <= mx0 + 2 * mw; ++x)
        for (int y = my0 - 1; y <= my0 + 2 * mh; ++y) at(x, y) = 0;
    std::vector<std::pair<int, int>> stack{{0, 0}};
    std::vector<uint8_t> seen(size_t(mw) * mh, 0);
    seen[0] = 1;
    at(mx0, my0) = 1;
    // The explicit stack replaces recursion, which could go tens of thousands of levels deep on
    // 199 x 199 cells. Each cell is entered once, so the passages form a tree with one way between
    // two maze cells.
    while (!stack.empty()) {
        // The pair is copied, not referenced, because emplace_back below may reallocate the stack.
        auto [cx, cy] = stack.back();
        int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        std::shuffle(std::begin(dirs), std::end(dirs), rng);
        bool moved = false;
        for (auto& d : dirs) {
            const int nx = cx + d[0], ny = cy + d[1];
            if (nx < 0 || ny < 0 || nx >= mw || ny >= mh || seen[size_t(nx) * mh + size_t(ny)]) continue;
            seen[size_t(nx) * mh + size_t(ny)] = 1;
            // Maze cells are two map cells apart, so a step opens the link and then the neighbour:
            // from (0, 0) towards +x that is (302, 301) and (303, 301).
            at(mx0 + 2 * cx + d[0], my0 + 2 * cy + d[1]) = 1;
            at(mx0 + 2 * nx, my0 + 2 * ny) = 1;
            stack.emplace_back(nx, ny);
            moved = true;
            // One neighbour per turn; the current cell stays on the stack and is tried again once
            // the branch is exhausted, which makes the walk depth-first.
            break;
        }
        if (!moved) stack.pop_back();
    }
    // Entrances on each side of the maze.
    at(mx0 - 1, my0) = at(mx0 + 2 * mw - 2, my0 + 2 * mh - 1) = 1;
    std::uniform_int_distribution<int> rx(0, W - 1), ry(0, H - 1);
    for (int i = 0; i < 30000; ++i) {
        const int x = rx(rng), y = ry(rng);
        // Rocks stay out of the maze, where one could cut the single way through. Skipped and
        // repeated draws are not replaced, so fewer than 30000 cells may change.
        if (x >= mx0 - 1 && x <= mx0 + 2 * mw && y >= my0 - 1 && y <= my0 + 2 * mh) continue;
        at(x, y) = 0;
    }
    return walk;
}

struct Query {
    int sx, sy, ex, ey;
};

// The map in both forms, a byte array for the reference and the client's grid, plus the queries
// both searches answer. The two forms must agree cell for cell or the route comparison means
// nothing.
struct Fixture {
    std::vector<uint8_t> walk = makeWalkable();
    std::unique_ptr<stMapData> grid;
    std::vector<Query> queries;

    Fixture() {
        grid = stMapData::filled(W, H, stMapData::FLAG_WALK);
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y)
                if (!walk[size_t(x) * H + size_t(y)]) grid->setCell(x, y, 0);
        std::mt19937 rng(777);
        std::uniform_int_distribution<int> rx(0, W - 1), ry(0, H - 1);
        // Pairs with a blocked end are drawn again, but nothing checks that the ends are
        // connected, so a query may have no route. With the fixed seed a smaller QUERIES gives the
        // first part of the same list.
        while (queries.size() < size_t(QUERIES)) {
            Query q{rx(rng), ry(rng), rx(rng), ry(rng)};
            if (walk[size_t(q.sx) * H + size_t(q.sy)] && walk[size_t(q.ex) * H + size_t(q.ey)]) queries.push_back(q);
        }
    }
};

// Built on the first call, so QUERIES must have its final value before then; later changes do not
// alter the list.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// ---- the plain reference
struct RefNode {
    // Inside this struct H is the node's estimate to the end and hides the map height constant.
    int G = 0, H = 0, F = 0, father = -1;
    // Order of joining the open set. It is kept when the cost is lowered, so ties still follow the
    // first arrival.
    uint32_t seq = 0;
    uint8_t state = 0; // 1 open, 2 closed
};

struct RefEntry {
    int F;
    uint32_t seq;
    int idx;
    // With std::greater this puts the smallest F on top, and the smaller seq among equals: (F 50,
    // seq 3) comes out before (F 50, seq 7), and both before (F 60, seq 1).
    bool operator>(const RefEntry& o) const { return F != o.F ? F > o.F : seq > o.seq; }
};

// Route end first as cell indexes (x * H + y), like the client's.
bool referenceSearch(const std::vector<uint8_t>& walk, int sx, int sy, int ex, int ey, std::vector<int>& route,
                     long& expanded, bool textbook = false) {
    route.clear();
    // A fresh array of a million nodes for each search needs no reset between queries, and its
    // cost is part of the reference's time.
    std::vector<RefNode> nodes(walk.size());
    std::priority_queue<RefEntry, std::vector<RefEntry>, std::greater<>> open;
    auto idx = [](int x, int y) { return x * H + y; };
    auto pass = [&](int x, int y) { return walk[size_t(idx(x, y))] != 0; };
    const int start = idx(sx, sy), end = idx(ex, ey);
    if (!pass(ex, ey)) return false;
    uint32_t seq = 0;
    nodes[size_t(start)] = RefNode{0, 0, 0, -1, seq++, 1};
    open.push({0, 0, start});
    auto heuristic = [&](int x, int y) {
        const int dx = std::abs(x - ex), dy = std::abs(y - ey);
        // For dx = 5, dy = 2 the textbook estimate is 58, the exact cost on open ground (two
        // diagonals, three straights). The Manhattan one is 70, too high, so that search may
        // return a route that is not the shortest.
        return textbook ? 10 * std::max(dx, dy) + 4 * std::min(dx, dy) : 10 * (dx + dy);
    };
    while (!open.empty()) {
        const RefEntry top = open.top();
        open.pop();
        RefNode& c = nodes[size_t(top.idx)];
        // A lowered node is pushed again and its old entry stays in the heap. An entry whose node
        // is closed or has another F by now is stale and is dropped uncounted.
        if (c.state != 1 || top.F != c.F) continue;
        ++expanded;
        if (top.idx == end) {
            for (int n = end; n != -1; n = nodes[size_t(n)].father) {
                route.push_back(n);
                if (n == start) break;
            }
            // When start and end are the same cell the route holds that cell twice, which
            // routeCost counts as 0.
            if (route.size() == 1) route.push_back(start);
            return true;
        }
        c.state = 2;
        const int x = top.idx / H, y = top.idx % H;
        auto reach = [&](int nx, int ny, int step) {
            RefNode& n = nodes[size_t(idx(nx, ny))];
            if (n.state == 2) return;
            if (n.state == 1) {
                // An equal cost also moves the father, which can change the route without changing
                // its cost. F then stays the same, so the entry already in the heap is still valid
                // and no push is needed.
                if ((step == 10 || textbook) && c.G + step <= n.G) {
                    const bool lower = c.G + step < n.G;
                    n.G = c.G + step;
                    n.F = n.H + n.G;
                    n.father = top.idx;
                    if (lower) open.push({n.F, n.seq, idx(nx, ny)});
                }
                return;
            }
            n.G = c.G + step;
            n.H = heuristic(nx, ny);
            n.F = n.G + n.H;
            n.father = top.idx;
            n.seq = seq++;
            n.state = 1;
            open.push({n.F, n.seq, idx(nx, ny)});
        };
        // The order of the reach calls sets seq and so decides ties; reordering them can change
        // the routes. Diagonals are nested under the straight step because both cells beside the
        // corner must be open.
        if (x > 0 && pass(x - 1, y)) {
            reach(x - 1, y, 10);
            if (y > 0 && pass(x - 1, y - 1) && pass(x, y - 1)) reach(x - 1, y - 1, 14);
            if (y < H - 1 && pass(x - 1, y + 1) && pass(x, y + 1)) reach(x - 1, y + 1, 14);
        }
        if (x < W - 1 && pass(x + 1, y)) {
            reach(x + 1, y, 10);
            if (y > 0 && pass(x + 1, y - 1) && pass(x, y - 1)) reach(x + 1, y - 1, 14);
            if (y < H - 1 && pass(x + 1, y + 1) && pass(x, y + 1)) reach(x + 1, y + 1, 14);
        }
        if (y > 0 && pass(x, y - 1)) reach(x, y - 1, 10);
        if (y < H - 1 && pass(x, y + 1)) reach(x, y + 1, 10);
    }
    return false;
}

// Works on neighbouring pairs, so the direction of the route does not matter: (0,0), (1,1), (2,1)
// costs 14 + 10 = 24.
int routeCost(const std::vector<int>& route) {
    int cost = 0;
    for (size_t i = 1; i < route.size(); ++i) {
        const int ax = route[i - 1] / H, ay = route[i - 1] % H, bx = route[i] / H, by = route[i] % H;
        cost += (ax != bx && ay != by) ? 14 : (ax != bx || ay != by ? 10 : 0);
    }
    return cost;
}

void BM_ClientRouteSearch(benchmark::State& state) {
    Fixture& f = fixture();
    ARoad road;
    std::vector<stARoadPoint*> out;
    size_t i = 0;
    for (auto _ : state) {
        // Cycles through the queries, so the mean time depends on how many iterations the library
        // chooses to run.
        const Query& q = f.queries[i++ % f.queries.size()];
        benchmark::DoNotOptimize(road.searchRoad(f.grid->node(q.sx, q.sy), f.grid->node(q.ex, q.ey), *f.grid, out));
    }
}
BENCHMARK(BM_ClientRouteSearch)->Unit(benchmark::kMicrosecond);

void BM_ReferenceRouteSearch(benchmark::State& state) {
    Fixture& f = fixture();
    std::vector<int> out;
    long expanded = 0;
    size_t i = 0;
    for (auto _ : state) {
        const Query& q = f.queries[i++ % f.queries.size()];
        benchmark::DoNotOptimize(referenceSearch(f.walk, q.sx, q.sy, q.ex, q.ey, out, expanded));
    }
}
BENCHMARK(BM_ReferenceRouteSearch)->Unit(benchmark::kMicrosecond);

double seconds(const std::function<void()>& fn) {
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace

int main(int argc, char** argv) {
    // A short run checks the routes and the allocations on a tenth of the queries.
    if (bench::shortRun()) QUERIES = 100;
    // Read after the short-run setting, so the variable wins over it. Text that is not a number
    // gives 0 from atoi and is raised to 1.
    if (const char* q = std::getenv("ROUTE_BENCH_QUERIES")) QUERIES = std::max(1, std::atoi(q));
    bench::initialize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Fixture& f = fixture();
    ARoad road;
    std::vector<stARoadPoint*> out;
    // Room for a route through every cell, so growth of this vector cannot show up in the
    // allocation count below.
    out.reserve(size_t(W) * H);
    std::vector<int> ref, book;
    ref.reserve(size_t(W) * H);
    long clientExpanded = 0, refExpanded = 0, bookExpanded = 0;
    int same = 0, found = 0;
    double extraSum = 0, extraMax = 0;
    for (const Query& q : f.queries) {
        const bool a = road.searchRoad(f.grid->node(q.sx, q.sy), f.grid->node(q.ex, q.ey), *f.grid, out);
        clientExpanded += road.expanded();
        const bool b = referenceSearch(f.walk, q.sx, q.sy, q.ex, q.ey, ref, refExpanded);
        std::vector<int> mine;
        for (auto* n : out) mine.push_back(n->px * H + n->py);
        // Both the answer and the cells in order must match. For a query without a route the
        // reference leaves ref empty, so the client's list must be empty too.
        if (a == b && mine == ref) ++same;
        if (b) {
            ++found;
            referenceSearch(f.walk, q.sx, q.sy, q.ex, q.ey, book, bookExpanded, true);
            // The extra is relative: a route of 110 against a shortest one of 100 gives 0.10,
            // printed as 10%.
            const double extra = double(routeCost(ref)) / std::max(1, routeCost(book)) - 1;
            extraSum += extra;
            extraMax = std::max(extraMax, extra);
        }
    }
    // Allocations of the client's searches once warm.
    const long before = g_allocs.load();
    // The same queries as the loop above, so buffers that the road object keeps have already met
    // each of these searches.
    for (const Query& q : f.queries)
        road.searchRoad(f.grid->node(q.sx, q.sy), f.grid->node(q.ex, q.ey), *f.grid, out);
    const long allocs = g_allocs.load() - before;

    const int rounds = 3;
    std::vector<double> ratios;
    for (int r = 0; r < rounds; ++r) {
        const double c1 = seconds([&] {
            for (const Query& q : f.queries)
                road.searchRoad(f.grid->node(q.sx, q.sy), f.grid->node(q.ex, q.ey), *f.grid, out);
        });
        // A throwaway counter, so the timed passes do not add to refExpanded, which is printed
        // below.
        long e = 0;
        const double b = seconds([&] {
            for (const Query& q : f.queries) referenceSearch(f.walk, q.sx, q.sy, q.ex, q.ey, ref, e);
        });
        const double c2 = seconds([&] {
            for (const Query& q : f.queries)
                road.searchRoad(f.grid->node(q.sx, q.sy), f.grid->node(q.ex, q.ey), *f.grid, out);
        });
        // The client runs before and after the reference, so a steady drift in machine speed
        // cancels out: 1.0 s and 1.2 s around 2.0 s give 2.2 / 4.0 = 0.55.
        ratios.push_back((c1 + c2) / (2 * b));
    }
    std::sort(ratios.begin(), ratios.end());
    const double ratio = ratios[ratios.size() / 2];

    std::printf("\n%d queries on a %d x %d map, %d with a route; median of %d interleaved rounds\n", QUERIES, W, H, found,
                rounds);
    std::printf("time: client / reference             %5.2fx%s\n", ratio, ratio <= 1.0 ? "  (target met)" : "  (OVER TARGET)");
    // The divisor is at least 1: there is at least one query, its end is walkable, and the
    // reference then expands the start.
    std::printf("nodes expanded: client / reference   %5.2fx (%ld / %ld)\n", double(clientExpanded) / double(refExpanded),
                clientExpanded, refExpanded);
    std::printf("same routes as the reference          %d of %d%s\n", same, QUERIES, same == QUERIES ? "" : "  (DIFFERENT)");
    std::printf("allocations in %d warm searches        %ld\n", QUERIES, allocs);
    std::printf("route cost over a shortest-path A*    %.2f%% on average, %.2f%% at most (textbook A* expanded %ld)\n",
                100 * extraSum / std::max(1, found), 100 * extraMax, bookExpanded);
    // Routes or allocations that differ: the counts, not the time.
    const bool held = bench::held(same == QUERIES, "routes differ from the reference") &&
                      bench::held(allocs == 0, "warm searches allocated") && bench::held(found > 0, "no query found a route");
    return bench::verdict(held, ratio <= 1.0);
}
