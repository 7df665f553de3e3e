// The creature base's motion state machine: cell moves and their timing, the
// delayed message queue and what waits in it, hits, deaths and leaving sight.
#include "CreatureFixture.h"
#include "MsgDefines/AvaterBeatenDecoder.h"
#include "MsgDefines/AvatorMagicDecoder.h"
#include "MsgDefines/AvatorSpellDecoder.h"
#include "MsgDefines/CretLifestateChangeDecoder.h"

using namespace creaturetest;
using E = enumCreature;

namespace {

class CreatureMotion : public CreatureFixture {
protected:
    std::unique_ptr<AvatorMagicDecoder> cast(int magicId, int dir = 2) {
        auto m = StructBase::getMsg<AvatorMagicDecoder>();
        m->cmd(AvatorMagicDecoder::value);
        m->SetValue("nMagicId", int64_t(magicId));
        m->SetValue("btDirect", int64_t(dir));
        return m;
    }
    // The ms a creature takes from the start of a step until it stands on the target.
    int stepTime(BaseCreature& c, int type = 0) {
        const int x = c.m_nMapX;
        c.pushDelayMsg(move(x + 1, c.m_nMapY, 2, type));
        int t = 0;
        while (c.m_nMapX == x && t < 5000) {
            advance(1);
            ++t;
            c.update(now());
        }
        return t;
    }
};

} // namespace

TEST_F(CreatureMotion, StepTimesFromRowsAndDefaults) {
    useMotion("<actormotion><id_human id='1' walkframe='8' walktime='120' runframe='6' runtime='90'/>"
              "<id_monster_7 id='7' runframe='8'/></actormotion>");
    auto monster = make<Monster>("10", 20, 20);
    EXPECT_EQ(stepTime(*monster), 600); // no row: 6 x 100
    // A player walks and runs a cell in runframe x runtime, whatever the walk row says.
    auto walker = make<Player>("11", 20, 21);
    EXPECT_EQ(stepTime(*walker), 540);
    auto runner = make<Player>("12", 20, 22);
    EXPECT_EQ(stepTime(*runner, 3), 540);
    EXPECT_EQ(stepTime(*runner, 0), 540); // fixed by the first move for as long as it lives

    // A first run with only runframe leaves the duration unset: the step ends at
    // the next update; the first walk then fixes it from the walk values.
    auto partial = std::make_shared<Monster>();
    partial->m_nDress = 7;
    partial->m_szTmpID = "13";
    partial->m_nMapX = 20;
    partial->m_nMapY = 23;
    partial->setNewMapXY(20, 23);
    EXPECT_EQ(stepTime(*partial, 3), 1);
    EXPECT_EQ(partial->m_nWalkTime, 0);
    EXPECT_EQ(stepTime(*partial, 0), 600);
}

TEST_F(CreatureMotion, HitThenOneStanceCycleThenStand) {
    auto p = make<Player>("10", 21, 20);
    p->pushDelayMsg(cast(1000));
    ASSERT_EQ(p->nState(), E::STATE_FIGHT);
    EXPECT_EQ(p->m_nFightTime, 600);
    run(*p, 592);
    EXPECT_EQ(p->nState(), E::STATE_FIGHT);
    run(*p, 16);
    EXPECT_EQ(p->nState(), E::STATE_HOLD); // the stance deadline lies 700 ms after the hit started
    run(*p, 600);
    EXPECT_EQ(p->nState(), E::STATE_STAND);

    // The level-up cast of the main player leaves the stance deadline alone.
    me->m_nWarModeTime = 0;
    me->m_boIsUpLevel = true;
    me->SetMotionFrame(E::STATE_MAGIC);
    EXPECT_FALSE(me->m_boIsUpLevel);
    EXPECT_EQ(me->m_nWarModeTime, 0u);
}

TEST_F(CreatureMotion, CastWaitsBehindAStepAndSpellRepeatsAreDropped) {
    auto m = make<Monster>("10", 20, 20);
    m->pushDelayMsg(move(21, 20, 2));
    run(*m, 100);
    m->pushDelayMsg(cast(2001));
    EXPECT_EQ(m->nState(), E::STATE_WALK);
    EXPECT_EQ(m->m_MsgList.size(), 1u);
    run(*m, 500);
    EXPECT_EQ(m->m_nMapX, 21);
    EXPECT_EQ(m->nState(), E::STATE_MAGIC); // applied as the step ended
    EXPECT_TRUE(m->m_MsgList.empty());

    // A spell message of a plain hit id is dropped; any other waits.
    auto spell = [](int id) {
        auto s = std::make_unique<AvatorSpellDecoder>();
        s->cmd(AvatorSpellDecoder::value);
        s->SetValue("nMagicId", int64_t(id));
        return s;
    };
    m->pushDelayMsg(spell(1003));
    EXPECT_TRUE(m->m_MsgList.empty());
    m->pushDelayMsg(spell(1009));
    EXPECT_EQ(m->m_MsgList.size(), 1u);
}

TEST_F(CreatureMotion, MovesArrivingDuringAStepTakeOverAtOnce) {
    auto m = make<Monster>("10", 20, 20);
    m->pushDelayMsg(move(21, 20, 2));
    run(*m, 160);
    m->pushDelayMsg(move(22, 20, 2));
    EXPECT_EQ(m->m_nMapX, 21); // jumped to the end of its step
    EXPECT_EQ(m->m_nNewMapX, 22);
    m->pushDelayMsg(move(23, 20, 2));
    EXPECT_EQ(m->m_nMapX, 22);
    EXPECT_EQ(m->m_nNewMapX, 23);
    EXPECT_TRUE(m->m_MsgList.empty());
}

// The early release measures from the drawn figure, 23 px above its cell's
// centre: during a step straight up a queued move waits only while the
// figure passes within 8 px of the target's centre (offsets 10 to 24 px).
TEST_F(CreatureMotion, EarlyMoveIsMeasuredFromTheLiftedFigure) {
    struct Case {
        int64_t ms; // into the 600 ms step of 40 px
        int offset;
        bool early;
    };
    const Case cases[] = {{135, -9, true}, {150, -10, false}, {240, -16, false},
                          {360, -24, false}, {375, -25, true}, {510, -34, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        auto m = make<Monster>(std::to_string(10 + c.ms), 20, 20);
        m->pushDelayMsg(move(20, 19, 0));
        run(*m, c.ms);
        ASSERT_EQ(m->m_nOffsetY, c.offset);
        m->pushDelayMsg(move(20, 18, 0));
        if (c.early) {
            EXPECT_EQ(m->m_nMapY, 19) << "the step ends at once";
            EXPECT_EQ(m->m_nNewMapY, 18);
            EXPECT_TRUE(m->m_MsgList.empty());
        } else {
            EXPECT_EQ(m->m_nMapY, 20) << "the move waits for the end of the step";
            EXPECT_EQ(m->m_MsgList.size(), 1u);
        }
    }
}

TEST_F(CreatureMotion, ChargeReachesThreeCellsAndRefusedMovesStand) {
    auto m = make<Monster>("10", 20, 20);
    m->pushDelayMsg(move(19, 20, 6)); // the first walk fixes the move duration (600 ms)
    run(*m, 608);
    ASSERT_EQ(m->m_nMapX, 19);
    m->pushDelayMsg(move(22, 20, 2, 1));
    ASSERT_EQ(m->nState(), E::STATE_RUSH);
    run(*m, 304);
    EXPECT_EQ(m->m_nOffsetX, 85); // 3 cells drawn over one move duration
    run(*m, 288);
    EXPECT_EQ(m->m_nOffsetX, 166);
    run(*m, 16);
    EXPECT_EQ(m->m_nMapX, 22);
    EXPECT_EQ(m->m_nOffsetX, 0);

    // Refused: on the server's cell at once, standing; the main player's lock is
    // released and the whole map redrawn.
    me->m_boLock = true;
    me->SetMotionFrame(E::STATE_WALK);
    me->OnMove(move(7, 8, 5, 0, 1, 1));
    EXPECT_EQ(me->m_nMapX, 7);
    EXPECT_EQ(me->m_nNewMapY, 8);
    EXPECT_EQ(me->m_nDir, 5);
    EXPECT_EQ(me->nState(), E::STATE_STAND);
    EXPECT_FALSE(me->m_boLock);
    EXPECT_TRUE(gamemap::getme().m_boRedrawAll);

    // A walk move with step 0 turns the creature and sets its target only.
    auto s = make<Monster>("11", 19, 19);
    s->pushDelayMsg(move(19, 18, 0, 0, 0));
    EXPECT_EQ(s->nState(), E::STATE_STAND);
    EXPECT_EQ(s->m_nMapY, 19);
    EXPECT_EQ(s->m_nNewMapY, 18);
    EXPECT_EQ(s->m_nDir, 0);
}

TEST_F(CreatureMotion, HitsFlinchOnlyStandingCreaturesAndDeathShowsItsLastFrame) {
    auto beaten = [](int power) {
        auto b = std::make_unique<AvaterBeatenDecoder>();
        b->cmd(AvaterBeatenDecoder::value);
        b->SetValue("npower", int64_t(power));
        b->SetValue("nHp", int64_t(50));
        b->SetValue("nMaxhp", int64_t(100));
        return b;
    };
    auto walker = make<Monster>("10", 20, 20);
    walker->pushDelayMsg(move(21, 20, 2));
    walker->OnBeaten(*beaten(10));
    EXPECT_EQ(walker->nState(), E::STATE_WALK);
    EXPECT_EQ(walker->m_nHp, 50);
    auto stander = make<Monster>("11", 20, 21);
    stander->OnBeaten(*beaten(10));
    EXPECT_EQ(stander->nState(), E::STATE_BEATEN);
    run(*stander, 384);
    EXPECT_EQ(stander->nState(), E::STATE_BEATEN);
    run(*stander, 32);
    EXPECT_EQ(stander->nState(), E::STATE_STAND);

    auto dying = make<Monster>("12", 20, 22);
    CretLifestateChangeDecoder died;
    died.cmd(CretLifestateChangeDecoder::value);
    died.SetValue("curLifeState", int64_t(1));
    dying->OnLifeState(died);
    EXPECT_EQ(dying->m_dwFrameIndex, 1);
    EXPECT_TRUE(dying->isDead());
    run(*dying, 208);
    EXPECT_EQ(dying->m_dwFrameIndex, 3);
    run(*dying, 1000);
    EXPECT_EQ(dying->m_dwFrameIndex, 3);
    auto dead = make<Monster>("13", 20, 23);
    dead->SetMotionFrame(E::STATE_DIE, true);
    EXPECT_EQ(dead->m_dwFrameIndex, 3);

    // The main player's own death stops everything automatic.
    me->m_boAutoAttack = me->m_boAutoQuest = me->m_boAutoRoad = true;
    me->m_sFindMonster = {"wolf"};
    me->OnLifeState(died);
    EXPECT_FALSE(me->m_boAutoAttack || me->m_boAutoQuest || me->m_boAutoRoad);
    EXPECT_TRUE(me->m_sFindMonster.empty());
}

TEST_F(CreatureMotion, CreaturesTenCellsAwayLeave) {
    auto near = make<Monster>("10", 29, 20);
    auto far = make<Monster>("11", 30, 20);
    near->update(now());
    far->update(now());
    EXPECT_FALSE(near->disposed());
    EXPECT_TRUE(far->disposed());
    EXPECT_EQ(CreatureManager::Get("11"), nullptr);
    far->update(now()); // a disposed creature ignores everything
    far->dispose();
}
