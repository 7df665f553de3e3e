// The main player's request gate (542, 562, lock and spacing), walking with
// its side-steps, and the idle step along a route to an NPC.
#include "ChannelFixture.h"
#include "component/VzLabel.h"
#include "core/CreatureManager.h"
#include "MsgDefines/AvaterMoveDecoder.h"
#include "map/stMapData.h"
#include "ui/login/MsgDef/AvaterStageReadyEncoder.h"

namespace kit {

// Puts the player on an open 40 by 40 map at (10, 10) with the stage ready, then drives
// SetMotionState, walkto and AutoTargetting and reads the requests 542, 562 and 1064 they send.
// The player, the map and the ready and reconnect flags outlive a test, so SetUp gives them known
// values and TearDown resets the flags and clears the creatures.
class MainPlayerGate : public ChannelTest {
protected:
    void SetUp() override {
        ChannelTest::SetUp();
        gamemap& m = gamemap::getme();
        m.setMapIdForTest(1000);
        m.setMapData(stMapData::filled(40, 40, stMapData::FLAG_WALK));
        AvaterStageReadyEncoder::boisready = true;
        Brov_Main::isReconnect = false;
        // m_nMapX and m_nMapY are the cell the player is in, the m_nNew pair the cell being
        // entered. They are equal while standing, so tests that move the player by hand set both.
        me().m_nMapX = me().m_nNewMapX = 10;
        me().m_nMapY = me().m_nNewMapY = 10;
        me().m_szTmpID = "7";
    }
    void TearDown() override {
        CreatureManager::clear();
        AvaterStageReadyEncoder::boisready = false;
        Brov_Main::isReconnect = false;
        ChannelTest::TearDown();
    }
    MainPlayer& me() { return Game::mainPlayer(); }
    int nextId = 55;
    // Ids count up from 55 and the fixture is new for each test, so the first creature put is
    // always "55", the number the request checks look for.
    std::shared_ptr<BaseCreature> put(int type, int x, int y, int state = enumCreature::STATE_STAND, int typeId = 0) {
        auto c = std::make_shared<BaseCreature>();
        c->m_nType = type;
        c->m_dwCretTypeId = typeId;
        c->m_nMapX = c->m_nNewMapX = x;
        c->m_nMapY = c->m_nNewMapY = y;
        c->m_nState = state;
        c->m_szTmpID = std::to_string(nextId++);
        CreatureManager::insert(c);
        return c;
    }
    // The motion ended: the creature base would clear the lock and stand.
    void endMotion() {
        me().m_boLock = false;
        me().m_nState = enumCreature::STATE_STAND;
    }
};

TEST_F(MainPlayerGate, MoveRequestsByteForByte) {
    // Directions run clockwise from 0, up, with y growing downwards. 5 is down-left, so the cell
    // entered from (10, 10) is (9, 11).
    me().m_nDir = 5;
    ASSERT_TRUE(me().SetMotionState(enumCreature::STATE_RUN));
    ASSERT_EQ(sentOf(542).size(), 1u);
    const Sent run = sentOf(542)[0];
    // An 8-byte head and 13 bytes of body, so the direction is at offset 8.
    ASSERT_EQ(run.bytes.size(), 21u);
    EXPECT_EQ(run.bytes[8], 5);  // dir
    EXPECT_EQ(run.bytes[9], 1);  // one cell
    EXPECT_EQ(run.i16(10), 9);   // the cell being entered
    EXPECT_EQ(run.i16(12), 11);
    EXPECT_EQ(run.i16(14), 0);
    EXPECT_EQ(run.bytes[20], 3); // a run
    EXPECT_TRUE(me().m_boLock);

    endMotion();
    me().m_nMapX = me().m_nNewMapX = 10;
    me().m_nMapY = me().m_nNewMapY = 10;
    sent.clear();
    ASSERT_TRUE(me().SetMotionState(enumCreature::STATE_STAND));
    const Sent stand = sentOf(542).at(0);
    EXPECT_EQ(stand.bytes[9], 0);
    EXPECT_EQ(stand.i16(10), 10);
    EXPECT_EQ(stand.i16(12), 10);
    EXPECT_EQ(stand.bytes[20], 0);
    // The check value moves on with the counter: a repeated request differs.
    sent.clear();
    // A stand takes no lock, so this second one goes out without endMotion() in between.
    me().SetMotionState(enumCreature::STATE_STAND);
    EXPECT_NE(sentOf(542).at(0).u32(16), stand.u32(16));
}

TEST_F(MainPlayerGate, RefusalsAndSpacing) {
    AvaterStageReadyEncoder::boisready = false;
    EXPECT_FALSE(me().SetMotionState(enumCreature::STATE_WALK));
    EXPECT_TRUE(me().SetMotionState(enumCreature::STATE_STAND)) << "only stand passes before the stage is ready";
    AvaterStageReadyEncoder::boisready = true;
    Brov_Main::isReconnect = true;
    // A running reconnect refuses even the stand that passes before the stage is ready.
    EXPECT_FALSE(me().SetMotionState(enumCreature::STATE_STAND));
    Brov_Main::isReconnect = false;

    me().m_boLock = true;
    EXPECT_FALSE(me().SetMotionState(enumCreature::STATE_STAND));
    EXPECT_TRUE(me().SetMotionState(enumCreature::STATE_MAGIC, 1002)) << "a warrior's rush passes the lock";
    endMotion();

    auto target = put(enumCreature::TYPE_MONSTER, 11, 10);
    clock->advance(1000);
    sent.clear();
    ASSERT_TRUE(me().SetMotionState(enumCreature::STATE_FIGHT, 0, target));
    EXPECT_EQ(sentOf(562).size(), 1u);
    // The magic id 0 given above is replaced by the hit effect chosen for the player, which is
    // 1000 when no buff applies.
    EXPECT_EQ(sentOf(562)[0].u32(12), 1000u); // nMagicId
    EXPECT_EQ(sentOf(562)[0].u32(20), 55u);   // the target
    endMotion();
    clock->advance(900);
    // A hit that comes too early still returns true but sends nothing, so the return value does
    // not tell whether a request went out.
    EXPECT_TRUE(me().SetMotionState(enumCreature::STATE_FIGHT, 0, target));
    EXPECT_EQ(sentOf(562).size(), 1u) << "900 ms after the last hit: nothing";
    // No endMotion() is needed here because the swallowed hit took no lock. Sent at 950 ms and not
    // at 900, the hit shows that the spacing lies between the two.
    clock->advance(50);
    EXPECT_TRUE(me().SetMotionState(enumCreature::STATE_FIGHT, 0, target));
    EXPECT_EQ(sentOf(562).size(), 2u);
    endMotion();

    // A continuous skill only sends: no lock, and the next cast within 800 ms is refused.
    clock->advance(1000);
    EXPECT_TRUE(me().SetMotionState(enumCreature::STATE_MAGIC, 1004, target));
    EXPECT_FALSE(me().m_boLock);
    // The lock is free and the clock has not moved, so this refusal can only come from the spacing
    // of casts.
    EXPECT_FALSE(me().SetMotionState(enumCreature::STATE_MAGIC, 1004, target));
}

TEST_F(MainPlayerGate, HitEffectChoice) {
    auto target = put(enumCreature::TYPE_MONSTER, 11, 10);
    me().m_pHitTarget = target;
    // Both effects are held, so the distance decides: 1004 wins with the target one cell away,
    // 1001 with it two cells away on a line.
    me().m_BuffMap = {{1001, {}}, {1004, {}}};
    EXPECT_EQ(me().chooseHitEffect(), 1004) << "adjacent";
    target->m_nMapX = target->m_nNewMapX = 12;
    EXPECT_EQ(me().chooseHitEffect(), 1001) << "two cells away on a line";
    // 1005 goes before 1001 at the same two cells, although all three are held now.
    me().m_BuffMap[1005] = {};
    EXPECT_EQ(me().chooseHitEffect(), 1005);
    me().m_BuffMap = {{1003, {}}};
    EXPECT_EQ(me().chooseHitEffect(), 1003);
    // With no buff left the plain hit 1000 remains, so the choice never comes back empty.
    me().m_BuffMap.clear();
    EXPECT_EQ(me().chooseHitEffect(), 1000);
}

TEST_F(MainPlayerGate, SideStepsInOrderAndDeadCreaturesBlockOnlySideCells) {
    // Each case blocks the cells of the case before and one more, so the expected direction is the
    // next one tried: 1, 7, 2, then 6. The goal (10, 5) lies straight up, direction 0.
    struct Case {
        std::vector<std::pair<int, int>> blockers; // living monsters
        int expectDir;
    } cases[] = {
        {{{10, 9}}, 1},                       // up blocked: up-right first
        {{{10, 9}, {11, 9}}, 7},              // then up-left
        {{{10, 9}, {11, 9}, {9, 9}}, 2},      // then right
        {{{10, 9}, {11, 9}, {9, 9}, {11, 10}}, 6},
    };
    for (const Case& c : cases) {
        CreatureManager::clear();
        // The walk of the case before still holds the lock and would have this one refused.
        endMotion();
        clock->advance(1000);
        me().m_nMapX = me().m_nNewMapX = 10;
        me().m_nMapY = me().m_nNewMapY = 10;
        for (auto [x, y] : c.blockers) put(enumCreature::TYPE_MONSTER, x, y);
        me().walkto(10, 5);
        EXPECT_EQ(me().m_nDir, c.expectDir) << c.blockers.size();
        EXPECT_TRUE(me().m_boLock) << "a walk went out";
    }

    // A dead monster ahead lets the walk through; a dead one on the side cell blocks the side-step.
    CreatureManager::clear();
    endMotion();
    clock->advance(1000);
    me().m_nMapX = me().m_nNewMapX = 10;
    me().m_nMapY = me().m_nNewMapY = 10;
    put(enumCreature::TYPE_MONSTER, 10, 9, enumCreature::STATE_DEAD);
    me().walkto(10, 8);
    // The way ahead ignores the dead monster: the direction stays up and the cell entered is (10,
    // 9).
    EXPECT_EQ(me().m_nDir, 0);
    EXPECT_EQ(me().m_nNewMapY, 9);

    CreatureManager::clear();
    endMotion();
    clock->advance(1000);
    me().m_nMapX = me().m_nNewMapX = 10;
    me().m_nMapY = me().m_nNewMapY = 10;
    put(enumCreature::TYPE_MONSTER, 10, 9);
    put(enumCreature::TYPE_MONSTER, 11, 9, enumCreature::STATE_DEAD);
    // Up is blocked by a living monster and up-right by a dead one, so the answer is 7. With (11,
    // 9) empty it would be 1, as in the first case above.
    EXPECT_EQ(me().findrunpath(0, 1), 7);
}

TEST_F(MainPlayerGate, IdleStepFollowsTheRouteAndVisitsTheNpcNearIt) {
    auto npc = put(enumCreature::TYPE_NPC, 10, 4, enumCreature::STATE_STAND, 88);
    gamemap& m = gamemap::getme();
    // The route ends at (10, 5), one cell short of the NPC at (10, 4).
    ASSERT_TRUE(m.findAPath(1000, 1000, 10, 5));
    // The NPC is looked for by its type id 88, while the visit request names it by its own id, 55.
    me().m_nFindNpc = 88;
    me().AutoTargetting();
    ASSERT_EQ(sentOf(542).size(), 1u) << "a step along the route";
    EXPECT_EQ(sentOf(542)[0].bytes[8], 0) << "up";
    EXPECT_TRUE(sentOf(1064).empty()) << "6 cells away";

    // Three cells from the NPC: the visit request goes out and the route is cleared.
    endMotion();
    // From y 7 the NPC at y 4 is three cells away, near enough for the visit; from y 10 it was six
    // and the player only walked.
    me().m_nMapY = me().m_nNewMapY = 7;
    me().AutoTargetting();
    ASSERT_EQ(sentOf(1064).size(), 1u);
    EXPECT_EQ(sentOf(1064)[0].u32(8), 55u);
    EXPECT_EQ(sentOf(1064)[0].i16(12), 10);
    EXPECT_EQ(sentOf(1064)[0].i16(14), 4);
    // The route and the wanted NPC are both dropped, or the next idle step would walk on and ask
    // for the visit again.
    EXPECT_TRUE(m.m_APathList.empty());
    EXPECT_EQ(me().m_nFindNpc, 0);
}

TEST_F(MainPlayerGate, RushesAndKnockBacksFromTheServerAreApplied) {
    // Move type 1 is a rush and 2 a knock-back. Both arrive in the same message and differ only in
    // the state they put the player in.
    struct Case {
        int moveType;
        int state;
    } cases[] = {{1, enumCreature::STATE_RUSH}, {2, enumCreature::STATE_BACK}};
    control& hud = control::getme();
    for (const Case& c : cases) {
        endMotion();
        auto move = std::make_unique<AvaterMoveDecoder>();
        move->cmd(AvaterMoveDecoder::value); // as a received message's head says
        move->location.SetValue("ncurx", 13);
        move->location.SetValue("ncury", 10);
        move->SetValue("dir", 2);
        move->SetValue("btMoveType", c.moveType);
        // Mid-walk the answer goes at once: the lifted figure is far from
        // its cell's centre (a wait would come only near the target's).
        me().m_nState = enumCreature::STATE_WALK;
        // The queue takes ownership of the message; it is applied in a later update(), not here.
        me().pushDelayMsg(std::move(move));
        // Stops at the first update that shows the state, since further steps could finish the
        // motion before it is checked. Five steps bound the wait.
        for (int i = 0; i < 5 && me().m_nState != c.state; ++i) {
            clock->advance(500);
            me().update(BaseCreature::now());
        }
        EXPECT_EQ(me().m_nState, c.state) << c.moveType;
        EXPECT_EQ(me().m_nNewMapX, 13);
        EXPECT_TRUE(me().m_MsgList.empty()) << "taken from the queue";
        // The HUD shows the cell the player is drawn from until it arrives.
        EXPECT_EQ(hud.label(60)->text(), "X:10  Y:10") << c.moveType;
        clock->advance(1000);
        me().update(BaseCreature::now());
        EXPECT_EQ(me().m_nMapX, 13);
        EXPECT_EQ(hud.label(60)->text(), "X:13  Y:10") << c.moveType;
        // The player has arrived at x 13; the second case needs to start from 10 again.
        me().m_nMapX = me().m_nNewMapX = 10;
    }
}

} // namespace kit
