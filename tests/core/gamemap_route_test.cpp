/*
 * Checks how gamemap finds a way to a cell, directly on the same map or through a chain of gates
 * to another one. The fixture puts the player at (2, 2) on map 1 with an open 30 x 30 grid, and
 * the tests add gates to the shared gate index. findAPath() stores the destination, keeps the gate
 * chain in m_MapGameRoad and fills m_APathList with the leg on the current map. After a map change
 * refindPath() searches the next leg from that chain, so the new map id and grid have to be set
 * before it.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "creatures/MainPlayer.h"

using namespace client;

namespace {

// Maps 1 (A), 2 (B), 3 (C), 4 (D) and the gates the test puts in, in order.
class GameMapRoute : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        make();
        m = &gamemap::getme();
        m->setMapIdForTest(1);
        m->setMapData(stMapData::filled(30, 30, stMapData::FLAG_WALK));
        Game::mainPlayer().m_nMapX = 2;
        Game::mainPlayer().m_nMapY = 2;
    }
    // sx and sy are the cell on the source map where a leg ends. The order of calls matters, since
    // of two gates between the same maps the first one put in is used.
    void gate(int id, int src, int dst, int sx = 10, int sy = 10) {
        auto g = std::make_shared<stMapGate>();
        g->id = id;
        g->srcmapid = src;
        g->dstmapid = dst;
        g->sx = sx;
        g->sy = sy;
        mydb_gamecfg::mapgate_map.put(id, g);
    }
    // No chain gives an empty list, which is what the unreachable case expects.
    std::vector<int> chainIds() const {
        std::vector<int> ids;
        if (m->m_MapGameRoad)
            for (const auto& g : m->m_MapGameRoad->mapgatelist) ids.push_back(g->id);
        return ids;
    }
    gamemap* m = nullptr;
};

} // namespace

TEST_F(GameMapRoute, SameMapAnswers) {
    EXPECT_TRUE(m->findAPath(1, 1, 5, 2));
    // The start counts as a step: 2_2, 3_2, 4_2 and 5_2 make four. The assertion also guards
    // front() and back(), which need a list that is not empty.
    ASSERT_EQ(m->m_APathList.size(), 4u);
    EXPECT_EQ(m->m_APathList.front()->getKey(), "2_2") << "the route starts at the player";
    EXPECT_EQ(m->m_APathList.back()->getKey(), "5_2");
    EXPECT_EQ(m->m_nPathDestMap, 1);
    EXPECT_EQ(m->m_nPathDestX, 5);

    m->mapData()->setCell(7, 7, 0);
    EXPECT_TRUE(m->findAPath(1, 1, 7, 7)) << "a cell on the grid is accepted without a way there";
    // A true result means the target was accepted, not that a way exists, so callers have to look
    // at the list as well.
    EXPECT_TRUE(m->m_APathList.empty());
    EXPECT_EQ(m->m_nPathDestX, 7) << "and kept as the destination";
    // Columns run from 0 to 29, so 30 is the first one outside.
    EXPECT_FALSE(m->findAPath(1, 1, 30, 3)) << "outside the grid";
    Game::mainPlayer().m_nMapX = -1;
    EXPECT_FALSE(m->findAPath(1, 1, 3, 3)) << "the player outside the grid";
    m->setMapData(nullptr);
    EXPECT_FALSE(m->findAPath(1, 1, 3, 3)) << "no grid";

    m->ClearMapRoadPoint();
    EXPECT_EQ(m->m_nPathDestMap, -1);
}

TEST_F(GameMapRoute, GateChains) {
    // Some gates lead back to a map already passed, such as gate 4 from map 3 to map 1, and the
    // search must not circle through them.
    struct Case {
        const char* name;
        std::vector<std::array<int, 3>> gates; // id, src, dst
        int dst;
        std::vector<int> chain;
    } cases[] = {
        {"direct", {{1, 1, 2}}, 2, {1}},
        {"the single gate wins over two", {{1, 1, 2}, {2, 2, 3}, {3, 1, 3}}, 3, {3}},
        {"via a second map", {{1, 1, 2}, {2, 2, 1}, {3, 2, 3}}, 3, {1, 3}},
        {"two gates between the same maps: the first", {{1, 1, 2}, {2, 1, 2}, {3, 2, 3}}, 3, {1, 3}},
        {"three maps deep", {{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 3, 1}}, 4, {1, 2, 3}},
        {"unreachable", {{1, 1, 2}, {2, 2, 1}, {3, 4, 3}}, 3, {}},
    };
    for (const auto& c : cases) {
        // The gate index is static, so without this the gates of earlier cases would open extra
        // ways.
        mydb_gamecfg::mapgate_map.clear();
        for (const auto& g : c.gates) gate(g[0], g[1], g[2]);
        m->findMapGates(1, c.dst);
        EXPECT_EQ(chainIds(), c.chain) << c.name;
        EXPECT_EQ(m->findAPath(1, c.dst, 4, 4), !c.chain.empty()) << c.name;
    }
}

TEST_F(GameMapRoute, AChainWhoseFirstGateCannotBeReachedIsStillAccepted) {
    gate(1, 1, 2, 10, 10);
    m->mapData()->setCell(10, 10, 0);
    EXPECT_TRUE(m->findAPath(1, 2, 4, 4));
    EXPECT_TRUE(m->m_APathList.empty());
    ASSERT_TRUE(m->m_MapGameRoad);
    EXPECT_EQ(m->m_nPathDestMap, 2);
}

TEST_F(GameMapRoute, ScriptChannelListKeepsEmptiedChains) {
    gate(1, 1, 2);
    gate(2, 1, 4);
    gate(3, 2, 3);
    stMapGateRoad::List chains;
    // Two gates leave map 1, so two chains are begun: gate 1 goes on through gate 3 to map 3,
    // while gate 2 ends on map 4.
    m->findmapgateA(chains, 1, 3);
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_EQ(chains[0]->mapgatelist.size(), 2u);
    EXPECT_TRUE(chains[1]->mapgatelist.empty()) << "the chain to map 4 is emptied, not removed";
}

TEST_F(GameMapRoute, ChainIsFollowedAcrossMapChanges) {
    gate(1, 1, 2, 10, 10);
    gate(2, 2, 3, 20, 5);
    ASSERT_TRUE(m->findAPath(1, 3, 7, 8));
    EXPECT_EQ(m->m_APathList.back()->getKey(), "10_10") << "first leg: to the first gate";
    EXPECT_EQ(m->m_nPathDestMap, 3);
    EXPECT_EQ(m->m_nPathDestX, 7);

    // Arrived on map 2: the stage-ready echo searches the leg to the second gate.
    m->setMapIdForTest(2);
    m->setMapData(stMapData::filled(30, 30, stMapData::FLAG_WALK));
    m->refindPath();
    // Setting the grid emptied the old route, so whatever is in the list now was found by
    // refindPath().
    ASSERT_FALSE(m->m_APathList.empty());
    EXPECT_EQ(m->m_APathList.back()->getKey(), "20_5");
    ASSERT_TRUE(m->m_MapGameRoad);

    // Arrived on map 3: the last leg to the final cell, and the chain is gone.
    m->setMapIdForTest(3);
    m->setMapData(stMapData::filled(30, 30, stMapData::FLAG_WALK));
    m->refindPath();
    ASSERT_FALSE(m->m_APathList.empty());
    EXPECT_EQ(m->m_APathList.back()->getKey(), "7_8");
    EXPECT_FALSE(m->m_MapGameRoad);
    m->refindPath();
    EXPECT_EQ(m->m_APathList.back()->getKey(), "7_8") << "without a chain nothing changes";
}

TEST_F(GameMapRoute, ANewGridDropsTheRouteItPointsInto) {
    ASSERT_TRUE(m->findAPath(1, 1, 9, 9));
    // The steps of a route belong to the old grid and must not outlive it. The target (9, 9) does
    // not even exist on the new 5 x 5 one.
    m->setMapData(stMapData::filled(5, 5, stMapData::FLAG_WALK));
    EXPECT_TRUE(m->m_APathList.empty());
}
