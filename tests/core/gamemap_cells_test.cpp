/*
 * Checks the questions the map view answers about cells: whether one can be walked, chosen for a
 * route or counted as safe, which one lies under a stage point, and which maps the rule lists
 * name. The fixture fills the static state that gamemap reads (global strings, world-map rows,
 * player position), and map() then gives the shared gamemap an id and a grid. For safety the
 * world-map row of the current id comes first, then the creature and the polygon, while the cell
 * flags decide on a map without a row. Some tests therefore change only the map id and keep the
 * grid.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "../engine/BdfTestWriter.h"
#include "../map/MapDataWriter.h"
#include "creatures/MainPlayer.h"
#include "ui/tipmsg/tipmsgStaticClass.h"

using namespace client;
using namespace client::testing;

namespace {

// The map view with a 20 x 20 grid whose flags the test gives, the rule
// lists and world-map rows of the test, and the main player at (15, 15).
class GameMapCells : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        make();
        BdfTestWriter strings;
        // Entries of a list are joined by +, and a reincarnation entry pairs a map id with a
        // second id by a hyphen. Text 266 of the system section is the message expected when a
        // shield is refused.
        strings.section("shield", 0, "1002+1004")
            .section("pkmodel", 0, "1001")
            .section("reincarnation", 0, "1005-2001+1006-2002")
            .section("system", 266, "本地图禁止使用");
        ASSERT_TRUE(BdfManager::loadContainer("string", strings.build()));
        ASSERT_TRUE(BdfManager::setGlobalString("string"));
        // Cell (15, 15) lies inside the polygon that the safe zone test puts on map 1003, which
        // spans x 10 to 40 and y 12 to 30.
        Game::mainPlayer().m_nMapX = 15;
        Game::mainPlayer().m_nMapY = 15;
    }
    gamemap& map(int mapId, const std::function<int16_t(int, int)>& flag) {
        gamemap& m = gamemap::getme();
        m.setMapIdForTest(mapId);
        // EXPECT instead of ASSERT, because ASSERT returns without a value and does not compile in
        // a function that returns a reference.
        EXPECT_TRUE(m.loadMapData(mapDataFile(20, 20, flag), "mapdata_test"));
        return m;
    }
    static void worldRow(int id, int crosspeople) {
        auto row = std::make_shared<stWorldMapInfo>();
        row->nID = id;
        row->crosspeople = crosspeople;
        mydb_gamecfg::m_WorldMapIDHash.put(id, row);
    }
};

} // namespace

TEST_F(GameMapCells, FlagTestsOnAMapWithoutWorldMapRow) {
    // Column x holds flag x (0..19) in every row.
    gamemap& m = map(7, [](int x, int) { return int16_t(x); });
    // The flag word is a sum of bits: 1 walkable, 8 safe, 16 shaded. As each column holds its own
    // number, x picks the combination: 9 is 8 + 1, 17 is 16 + 1.
    struct Case {
        int x, y;
        bool walk, select, safe;
        int flag;
    } cases[] = {
        {1, 3, true, true, false, 1},     // walkable
        {8, 3, false, false, true, 8},    // safe, not walkable: blocked for the route search
        {9, 3, true, true, true, 9},      // walkable safe zone
        {17, 3, true, true, false, 17},   // walkable and shaded
        {16, 3, false, false, false, 16}, // shaded only
        {-1, 3, false, false, false, 1},  // outside: the flag word reads 1, but not walkable
        {20, 3, false, false, false, 1},
        {3, 20, false, false, false, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m.checkcanwalkxy(c.x, c.y), c.walk) << c.x << "," << c.y;
        EXPECT_EQ(m.selectmapdatapoint(c.x, c.y), c.select) << c.x << "," << c.y;
        EXPECT_EQ(m.checksafezonexy(c.x, c.y), c.safe) << c.x << "," << c.y;
        // The flag word alone cannot tell an outside cell from a walkable one, as both read 1.
        // Code that needs to know has to ask checkcanwalkxy, which answers false outside the grid.
        EXPECT_EQ(m.getmapcell(c.x, c.y), c.flag) << c.x << "," << c.y;
        EXPECT_EQ(m.getmapcellinfo(c.x, c.y) != nullptr, m.mapData()->inside(c.x, c.y));
    }

    // A blocked creature cell clears the walk bit; the route search keeps its passability.
    m.getmapcellinfo(1, 3)->chflag &= ~stMapData::FLAG_WALK;
    EXPECT_FALSE(m.checkcanwalkxy(1, 3));
    EXPECT_TRUE(m.selectmapdatapoint(1, 3));

    // Another grid passed in is asked instead of the current one.
    auto other = stMapData::filled(2, 2, 8);
    EXPECT_FALSE(m.checkcanwalkxy(1, 1, other.get()));
    EXPECT_TRUE(m.checksafezonexy(1, 1, other.get()));

    m.setMapData(nullptr);
    EXPECT_EQ(m.getmapcell(1, 3), 1);
    EXPECT_FALSE(m.checkcanwalkxy(1, 3)) << "no grid: nothing is walkable";
    EXPECT_FALSE(m.selectmapdatapoint(1, 3));
    EXPECT_EQ(m.getmapcellinfo(1, 3), nullptr);
}

TEST_F(GameMapCells, SafeZoneFollowsTheWorldMapRow) {
    worldRow(1000, 0);
    worldRow(1001, 1);
    worldRow(1003, 1);
    mydb_gamecfg::mydb_blockpoint_map.put(1003, {{10, 12}, {40, 12}, {40, 30}, {10, 30}});
    BaseCreature monster, pet, summon, player;
    monster.m_nType = enumCreature::TYPE_MONSTER;
    pet.m_nType = enumCreature::TYPE_PET;
    summon.m_nType = enumCreature::TYPE_MONSTERPLAYER;
    summon.isSummon = true;
    player.m_nType = enumCreature::TYPE_PLAYER;

    gamemap& m = map(1000, [](int, int) { return int16_t(1); });
    EXPECT_TRUE(m.checksafezonexy(2, 2)) << "crosspeople 0: the whole map is safe whatever the flags";

    m.setMapIdForTest(1001); // crosspeople 1 and no polygon
    // With crosspeople 1 the kind of creature counts before the place: monster, pet and summon are
    // safe at (2, 2), though flag 1 has no safe bit. A player, or no creature at all, is not.
    EXPECT_TRUE(m.checksafezonexy(2, 2, nullptr, &monster));
    EXPECT_TRUE(m.checksafezonexy(2, 2, nullptr, &pet));
    EXPECT_TRUE(m.checksafezonexy(2, 2, nullptr, &summon));
    EXPECT_FALSE(m.checksafezonexy(2, 2, nullptr, &player));
    EXPECT_FALSE(m.checksafezonexy(2, 2));

    m.setMapIdForTest(1003); // the polygon decides by the main player's cell, not the cell asked
    // Cell (0, 0) is outside the polygon, yet the answer is true because the player stands at (15,
    // 15). Below, the player at x 5 is outside, and so (20, 20) is refused although it lies
    // inside.
    EXPECT_TRUE(m.checksafezonexy(0, 0, nullptr, &player));
    Game::mainPlayer().m_nMapX = 5;
    EXPECT_FALSE(m.checksafezonexy(20, 20, nullptr, &player));
}

TEST(GameMapPolygon, EdgesOfTheSquare) {
    // The left and top borders are outside, unlike the right and bottom ones: x 10 fails and 40
    // passes, y 12 fails and 30 passes.
    const std::vector<gamemap::Point> square{{10, 12}, {40, 12}, {40, 30}, {10, 30}};
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {
        {25, 20, true}, {40, 20, true}, {25, 30, true}, {40, 30, true}, // right and bottom borders inside
        {10, 20, false}, {41, 20, false}, {25, 12, false}, {25, 31, false}, {9, 20, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gamemap::isBlockpoint(square, gamemap::Point{c.x, c.y}), c.inside) << c.x << "," << c.y;

    // The slanted edge runs along x = y, so in row 5 it lies at x 5: 2 and 5 are inside, 6 is past
    // it.
    const std::vector<gamemap::Point> triangle{{0, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(gamemap::isBlockpoint(triangle, gamemap::Point{2, 5}));
    EXPECT_TRUE(gamemap::isBlockpoint(triangle, gamemap::Point{5, 5})) << "on the slanted edge";
    EXPECT_FALSE(gamemap::isBlockpoint(triangle, gamemap::Point{6, 5}));

    EXPECT_TRUE(gamemap::isBlockpoint(square, 25, 20));
    // A missing coordinate or a polygon without points answers false, so callers need no test of
    // their own.
    EXPECT_FALSE(gamemap::isBlockpoint(square, std::nullopt, 20));
    EXPECT_FALSE(gamemap::isBlockpoint(square, 25, -1));
    EXPECT_FALSE(gamemap::isBlockpoint({}, 25, 20));
}

TEST_F(GameMapCells, ScreenPointToTheCellDrawnUnderIt) {
    gamemap& m = gamemap::getme();
    m.setPosition(-300, -200);
    // A cell is 78.4 x 56 stage units.
    struct Case {
        // Offsets from the view's top left corner. For 823, 40 the column is 823 / 78.4 = 10.5,
        // rounded down to 10, and the row is 40 / 56 = 0.7, rounded down to 0.
        float dx, dy;
        int col, row;
    } cases[] = {
        {0, 0, 0, 0},        {823, 40, 10, 0},    {100, 100, 1, 1},  // map pixel (71, 71) is in cell (1, 1)
        {78.3f, 55.9f, 0, 0}, {78.45f, 56.05f, 1, 1}, {78.5f, 56.1f, 1, 1},
        {156.7f, 111.9f, 1, 1}, {156.9f, 112.1f, 2, 2}, {-0.1f, -0.1f, -1, -1}, // left of the map: not clamped
    };
    for (const auto& c : cases) {
        // The division has to round down, not toward zero: with -0.1 the latter would give cell 0
        // for a point that lies left of the map.
        const auto cell = m.GetPosMouseToTile(-300 + c.dx, -200 + c.dy);
        EXPECT_EQ(cell.x, c.col) << c.dx << "," << c.dy;
        EXPECT_EQ(cell.y, c.row) << c.dx << "," << c.dy;
    }
    // And back: a cell's centre on the stage lies in that cell.
    for (int col : {0, 1, 7, 40})
        for (int row : {0, 3, 29}) {
            // A centre is half a cell away from the borders, so small float errors on the way
            // there and back cannot tip it into a neighbour.
            const auto p = m.cellToStage(col, row);
            const auto back = m.GetPosMouseToTile(p.x, p.y);
            EXPECT_EQ(back, (gamemap::Point{col, row}));
        }
}

TEST_F(GameMapCells, RuleListsOfTheGlobalStrings) {
    gamemap& m = gamemap::getme();
    EXPECT_TRUE(m.isZSMap(1005, 2001));
    // Both ids have to come from the same pair: 2002 is in the list, but with map 1006.
    EXPECT_FALSE(m.isZSMap(1005, 2002));
    EXPECT_FALSE(m.isZSMap(1007, 2001)) << "no entry for the map";
    EXPECT_TRUE(m.isPkModelMap(1001));
    EXPECT_FALSE(m.isPkModelMap(1002));

    m.setMapIdForTest(1003);
    EXPECT_FALSE(m.checkShield());
    m.setMapIdForTest(1004);
    // checkShield does more than answer: on a listed map it also puts out the tip text checked
    // below.
    EXPECT_TRUE(m.checkShield());
    EXPECT_EQ(tipmsgStaticClass::m_nLastStr, "本地图禁止使用");
}

TEST_F(GameMapCells, ARefusedMapDataFileLeavesNoGridAndAnAlert) {
    gamemap& m = map(7, [](int, int) { return int16_t(1); });
    // A grid has to be there first, so that the null below proves a refused file drops the old
    // grid. Keeping it would answer for the new map with the cells of the last one.
    ASSERT_TRUE(m.mapData());
    EXPECT_FALSE(m.loadMapData(mapDataFile(20, 20, [](int, int) { return int16_t(1); }, -1), "mapdata_7"));
    EXPECT_EQ(m.mapData(), nullptr);
    EXPECT_FALSE(m.checkcanwalkxy(3, 3));
    EXPECT_TRUE(alertdialogmanager::isOpen());
}
