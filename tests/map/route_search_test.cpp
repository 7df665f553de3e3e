/*
 * Runs the route search of ARoad on small grids drawn as text and compares or checks the cells it
 * returns. drawn() makes the grid, route() runs the search and turns its result into start-to-end
 * coordinates, and stepsAreLegal() judges routes whose exact cells are not fixed by the test. The
 * search works on nodes that belong to the grid, so several tests run it repeatedly on one grid or
 * with one ARoad to show that earlier searches do not change later results.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "map/ARoad.h"

using namespace client;

namespace {

// A grid drawn row by row: '#' blocked, anything else walkable.
std::unique_ptr<stMapData> drawn(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and none longer than the
    // first.
    auto grid = stMapData::filled(int(rows[0].size()), int(rows.size()), stMapData::FLAG_WALK);
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[size_t(y)].size()); ++x)
            if (rows[size_t(y)][size_t(x)] == '#') grid->setCell(x, y, 0);
    return grid;
}

using Cells = std::vector<std::pair<int, int>>;

// The route from start to end (the search gives it end first), or none.
std::optional<Cells> route(stMapData& grid, std::pair<int, int> from, std::pair<int, int> to, ARoad& road) {
    std::vector<stARoadPoint*> out;
    // A failed search must also leave the output list empty, not holding part of a route.
    if (!road.searchRoad(grid.node(from.first, from.second), grid.node(to.first, to.second), grid, out)) {
        EXPECT_TRUE(out.empty());
        return std::nullopt;
    }
    Cells cells;
    for (auto it = out.rbegin(); it != out.rend(); ++it) cells.emplace_back((*it)->px, (*it)->py);
    return cells;
}

// Checks each step against the cell before it. The first cell is not tested for being blocked, and
// a list of one cell or none passes.
bool stepsAreLegal(const stMapData& grid, const Cells& cells) {
    for (size_t i = 1; i < cells.size(); ++i) {
        const auto [ax, ay] = cells[i - 1];
        const auto [bx, by] = cells[i];
        if (std::abs(ax - bx) > 1 || std::abs(ay - by) > 1) return false;
        if (grid.node(bx, by)->go) return false;
        // A diagonal step needs both cells beside it free: from (5, 5) to (6, 6) these are (6, 5)
        // and (5, 6).
        if (ax != bx && ay != by && (grid.node(bx, ay)->go || grid.node(ax, by)->go)) return false; // cut corner
    }
    return true;
}

} // namespace

TEST(RouteSearch, CornerRulesAndShortCases) {
    // With (6, 5) blocked the diagonal turns into a detour over (5, 6). A search from a cell to
    // itself succeeds and gives that cell twice.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::pair<int, int> from, to;
        std::optional<Cells> expected;
    } cases[] = {
        {"open diagonal", {"........", "........", "........", "........", "........", "........", "........"},
         {5, 5}, {6, 6}, Cells{{5, 5}, {6, 6}}},
        {"one side blocked: no corner cutting",
         {"........", "........", "........", "........", "........", "......#.", "........"},
         {5, 5}, {6, 6}, Cells{{5, 5}, {5, 6}, {6, 6}}},
        {"start equals end", {"...", "..."}, {1, 1}, {1, 1}, Cells{{1, 1}, {1, 1}}},
        {"blocked end", {"...", "..#"}, {0, 0}, {2, 1}, std::nullopt},
        {"walled off", {"..#..", "..#..", "..#.."}, {0, 1}, {4, 1}, std::nullopt},
        {"straight line", {"......"}, {0, 0}, {5, 0}, Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
    };
    // One ARoad serves all cases, though their grids differ in size.
    ARoad road;
    for (auto& c : cases) {
        auto grid = drawn(c.rows);
        EXPECT_EQ(route(*grid, c.from, c.to, road), c.expected) << c.name;
    }
}

TEST(RouteSearch, BothSidesBlockedGoesAround) {
    // Blocks (6, 5) and (5, 6), the two cells beside the diagonal, so neither the direct step nor
    // a two-step detour is left.
    auto grid = drawn({"........", "........", "........", "........", "........", "......#.", ".....#..", "........"});
    ARoad road;
    auto cells = route(*grid, {5, 5}, {6, 6}, road);
    ASSERT_TRUE(cells);
    EXPECT_GT(cells->size(), 2u) << "never straight from (5, 5) to (6, 6)";
    EXPECT_TRUE(stepsAreLegal(*grid, *cells));
    EXPECT_EQ(cells->front(), (std::pair{5, 5}));
    EXPECT_EQ(cells->back(), (std::pair{6, 6}));
}

TEST(RouteSearch, MazeRoutesAreLegalAndRepeatable) {
    auto grid = drawn({
        "..........#.........",
        ".########.#.#######.",
        ".#......#.#.#.....#.",
        ".#.####.#...#.###.#.",
        ".#.#..#.#####.#.#.#.",
        ".#.#.##.......#.#.#.",
        ".#.#....#######.#...",
        ".#.######.......###.",
        ".#........#####.....",
        ".##########...#####.",
    });
    ARoad road;
    auto first = route(*grid, {0, 0}, {4, 4}, road);
    ASSERT_TRUE(first);
    EXPECT_TRUE(stepsAreLegal(*grid, *first));
    // The node state of one search never leaks into the next: the same search
    // after others gives the same route.
    route(*grid, {19, 9}, {0, 9}, road);
    // (5, 5) is itself a wall. The results of this search and the one before are ignored; they run
    // only to disturb the node state.
    route(*grid, {5, 5}, {5, 5}, road);
    EXPECT_EQ(route(*grid, {0, 0}, {4, 4}, road), first);
    EXPECT_FALSE(route(*grid, {0, 0}, {4, 9}, road)) << "a blocked end";
}

TEST(RouteSearch, GivesUpAfterTheTimeLimit) {
    int64_t now = 0;
    // Time moves only when the search reads the clock, so the outcome does not depend on the speed
    // of the machine.
    ARoad road([&] { return now += 100; }); // every clock read is 100 ms later
    auto grid = stMapData::filled(200, 200, stMapData::FLAG_WALK);
    // Leaves a single gap at (100, 199), so a route must go to the bottom row and back up, which
    // takes a long search.
    for (int y = 0; y < 199; ++y) grid->setCell(100, y, 0);
    std::vector<stARoadPoint*> out;
    EXPECT_FALSE(road.searchRoad(grid->node(0, 0), grid->node(199, 0), *grid, out));
    EXPECT_TRUE(out.empty());
    ARoad patient;
    // The same grid with the default clock has a route, so the failure above came from the time
    // limit and not from the wall.
    EXPECT_TRUE(patient.searchRoad(grid->node(0, 0), grid->node(199, 0), *grid, out));
}
