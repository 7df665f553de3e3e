/*
 * Casts effects through the magic manager from small XML documents and checks what becomes of
 * them: where they stand, which pictures they ask for, when they explode or finish and how they
 * return to the pool. A test casts with CreateMagic, CreateGroundMagic or CreateLockMagic, moves
 * time with advance or frames, then looks into the manager's lists. Passing time finishes an
 * effect, but it stays listed until drawMagic walks the list. The manager, the effect pool and the
 * recorded cast times are shared state, so tests call Clear and let time pass between unrelated
 * casts.
 */
#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "MagicFixture.h"
#include "creatures/Monster.h"

namespace magictest {

namespace {

// 2001: an explosion only. 1001: a flight that homes, explodes over ten
// frames and lays its ground effect at the third. 5000/5002: combs, the
// second around the caster. 1007: a flight of three frames that never explodes. 5003 refers to itself, 5004 and 5005 to each
// other. 303: a ground effect of eight 100 ms frames.
const char* kDocument = R"(
<magicFly>
  <id_1001 frame="4" interval="100" dir="1" alldir="1"/>
  <id_21000 frame="2" interval="100"/>
  <id_1007 frame="3" interval="100"/>
</magicFly>
<magicBomb>
  <id_2001 frame="4" interval="100"/>
  <id_1001 frame="10" interval="50" creategroundframe="3"/>
  <id_21000 frame="2" interval="100"/>
  <id_5000 frame="2" interval="100" isClonepcells="true" locals="0*0#1*0#-1*0" cellsid="5001"/>
  <id_5001 frame="3" interval="100"/>
  <id_5002 frame="2" interval="100" isClonepcells="true" islocalstart="1" locals="0*0#1*0#-1*0" cellsid="5001"/>
  <id_5003 frame="2" interval="100" isClonepcells="true" locals="0*0#1*0" cellsid="5003"/>
  <id_5004 frame="2" interval="100" isClonepcells="true" locals="0*0" cellsid="5005"/>
  <id_5005 frame="2" interval="100" isClonepcells="true" locals="0*0" cellsid="5004"/>
</magicBomb>
<magicGround>
  <id_1001 frame="2" interval="100"/>
  <id_303 frame="8" interval="100"/>
  <id_9 sframe="0" frame="0" eframe="0" bframe="0"/>
</magicGround>
<magicLock>
  <id_9999 frame="3" interval="100"/>
</magicLock>
)";

// Collects the target cells of the effects with this id in m_vMagicList; ground effects have a
// list of their own and are not seen here. The set folds effects on the same cell into one, so a
// test that cares how many there are needs countOf as well.
std::set<std::pair<int, int>> cellsOf(int id) {
    std::set<std::pair<int, int>> cells;
    for (auto& e : MagicManager::getme().m_vMagicList)
        if (e->nMagicId == id) cells.insert({e->nTargetX, e->nTargetY});
    return cells;
}

} // namespace

// Gives each test the same entries from kDocument. The base set-up runs before the document is
// loaded, and a test that needs other entries calls document again in its body.
class Effects : public MagicFixture {
protected:
    void SetUp() override {
        MagicFixture::SetUp();
        document(kDocument);
    }
};

// The guard goes by effect id, not by caster: three different monsters cast 2001 at 0, 150 and 250
// ms. The second is dropped and the third passes, so the limit lies between 150 and 250 ms,
// measured from the last accepted cast. Had the dropped one been recorded, the third would come
// 100 ms after it and fail too.
TEST_F(Effects, RepeatGuardDropsOtherCastersButNeverTheMainPlayer) {
    at<Monster>("50", 22, 20);
    at<Monster>("51", 23, 20);
    at<Monster>("52", 24, 20);
    EXPECT_TRUE(mm().CreateMagic(2001, "50", "1", 20, 20, 0, 0, 2));
    advance(150);
    EXPECT_FALSE(mm().CreateMagic(2001, "51", "1", 20, 20, 0, 0, 2)) << "another monster 150 ms later";
    advance(100);
    EXPECT_TRUE(mm().CreateMagic(2001, "52", "1", 20, 20, 0, 0, 2))
        << "250 ms after the first: the dropped one did not move the recorded time";
    // Three casts were tried and the refused one left no effect behind.
    EXPECT_EQ(countOf(2001), 2u);

    advance(1000);
    EXPECT_TRUE(mm().CreateMagic(2001, "1", "50", 22, 20, 0, 0, 2));
    advance(100);
    EXPECT_TRUE(mm().CreateMagic(2001, "1", "50", 22, 20, 0, 0, 2)) << "the main player twice within 100 ms";
    EXPECT_EQ(mm().magicdic[2001], now()) << "the second cast recorded its time";
    // This is 150 ms after the player's second cast but 250 ms after the first. A refusal
    // therefore proves that the second cast moved the recorded time, although the player is not
    // held back by it.
    advance(150);
    EXPECT_FALSE(mm().CreateMagic(2001, "50", "1", 20, 20, 0, 0, 2)) << "guarded from the main player's last cast";
}

// The pieces of locals are split at # and each is an x*y offset added to a base cell. From target
// (10, 20), the pieces 0*0, 1*0 and -1*0 give (10, 20), (11, 20) and (9, 20), each with an effect
// of the id in cellsid.
TEST_F(Effects, CombPatternsLayOneEffectPerCell) {
    ASSERT_TRUE(mm().CreateMagic(5000, "1", "50", 10, 20, 0, 0, 0));
    EXPECT_EQ(cellsOf(5001), (std::set<std::pair<int, int>>{{10, 20}, {11, 20}, {9, 20}}));
    for (auto& e : mm().m_vMagicList) {
        if (e->nMagicId == 5001) {
            EXPECT_EQ(e->nSourceId, "1") << "cells are cast by the main player";
        }
    }

    mm().Clear();
    // The caster stands far from the target cell (10, 20), so the cells found tell which of the
    // two the pattern was laid around.
    auto caster = at<Monster>("60", 5, 5);
    advance(1000);
    ASSERT_TRUE(mm().CreateMagic(5002, "60", "1", 10, 20, 0, 0, 0));
    EXPECT_EQ(cellsOf(5001), (std::set<std::pair<int, int>>{{5, 5}, {6, 5}, {4, 5}})) << "around the caster";

    // Without a caster in sight the local pattern lies around the target cell.
    mm().Clear();
    // Caster 61 is not the main player and 5002 was cast just before, so without this second the
    // repeat guard could drop the cast.
    advance(1000);
    ASSERT_TRUE(mm().CreateMagic(5002, "61", "1", 10, 20, 0, 0, 0));
    EXPECT_EQ(cellsOf(5001), (std::set<std::pair<int, int>>{{10, 20}, {11, 20}, {9, 20}}));

    // A random delay up to the entry's bound holds each cell back.
    mm().Clear();
    document(R"(<magicBomb><id_5000 frame="2" interval="100" isClonepcells="true" locals="0*0#1*0#" cellsid="5001"
                 randomDelay="300"/><id_5001 frame="3" interval="100"/></magicBomb>)");
    // With the random source fixed at 0.5 and randomDelay 300, each cell has to wait 0.5 * 300 =
    // 150 ms.
    MagicManager::random = [] { return 0.5; };
    ASSERT_TRUE(mm().CreateMagic(5000, "1", "50", 10, 20, 0, 0, 0));
    EXPECT_EQ(cellsOf(5001), (std::set<std::pair<int, int>>{{10, 20}, {11, 20}})) << "a trailing # gives (0, 0)";
    // The pieces are 0*0, 1*0 and the one after the trailing #. The third lands on (10, 20) again,
    // so there are three effects on two cells.
    EXPECT_EQ(countOf(5001), 3u);
    for (auto& e : mm().m_vMagicList) {
        if (e->nMagicId == 5001) {
            EXPECT_EQ(e->m_nBeginProcessTime, now() + 150);
        }
    }
}

// An entry whose cellsid leads back to itself must not recurse without end. The cell effect is
// still created, and what is left out is the pattern of an id that is already being laid.
TEST_F(Effects, CombPatternsThatLeadBackToThemselvesEnd) {
    ASSERT_TRUE(mm().CreateMagic(5003, "1", "50", 10, 20, 0, 0, 0));
    // The effect, and one cell effect per piece whose own pattern is skipped.
    EXPECT_EQ(countOf(5003), 3u);
    // The effect itself and its 0*0 cell share (10, 20), which is why three effects cover two
    // cells.
    EXPECT_EQ(cellsOf(5003), (std::set<std::pair<int, int>>{{10, 20}, {11, 20}}));

    mm().Clear();
    ASSERT_TRUE(mm().CreateMagic(5004, "1", "50", 10, 20, 0, 0, 0));
    // Both ids are summed because the chain alternates: 5004 lays 5005, that lays 5004 once more,
    // and there it ends.
    EXPECT_EQ(countOf(5004) + countOf(5005), 3u) << "5004 -> 5005 -> 5004, whose pattern is not laid again";

    // A chain without cycle deeper than the bound stops there too.
    mm().Clear();
    // Builds ten entries, 6000 to 6009, each laying one cell effect of the next id. No id repeats,
    // so the cycle check cannot end this chain and the depth bound has to.
    std::string body = "<magicBomb>";
    for (int id = 6000; id < 6010; ++id)
        body += "<id_" + std::to_string(id) + R"( frame="2" interval="100" isClonepcells="true" locals="0*0" cellsid=")" +
                std::to_string(id + 1) + "\"/>";
    document(body + "</magicBomb>");
    ASSERT_TRUE(mm().CreateMagic(6000, "1", "50", 10, 20, 0, 0, 0));
    // One effect for the cast and one for each level below it. The chain has ten entries, so
    // kMaxCombDepth must stay below 10 for this count; a greater bound needs a longer chain here.
    EXPECT_EQ(mm().m_vMagicList.size(), size_t(MagicManager::kMaxCombDepth + 1));
}

// The arguments are id, cell x, cell y, time and temp id. The time is given in seconds and kept in
// milliseconds, so 5 becomes 5000; with time 0 the effect lasts one run of its frames.
TEST_F(Effects, GroundEffectsReplaceByTempIdAndLastTheirLength) {
    mm().CreateGroundMagic(303, 10, 10, 5, 77);
    auto first = mm().m_vGroundMagicList.back();
    // Taken while the first effect is in use. The replacement returns one effect and takes one, so
    // the size must be the same afterwards.
    const size_t pooled = stMagicInfo::poolSize();
    mm().CreateGroundMagic(303, 11, 10, 5, 77);
    ASSERT_EQ(mm().m_vGroundMagicList.size(), 1u) << "the first is gone at once";
    EXPECT_EQ(mm().m_vGroundMagicList[0]->nTargetX, 11);
    EXPECT_EQ(mm().g_GroundMagicSprite->numChildren(), 1);
    EXPECT_EQ(first, mm().m_vGroundMagicList[0]) << "the old one went back to the pool and was taken again";
    EXPECT_EQ(stMagicInfo::poolSize(), pooled);
    EXPECT_EQ(mm().m_vGroundMagicList[0]->nLastTime, 5000);

    mm().Clear();
    // Same temp id 77 as above, but a time of 0 turns the replacing off and both effects stay.
    mm().CreateGroundMagic(303, 10, 10, 0, 77);
    mm().CreateGroundMagic(303, 11, 10, 0, 77);
    EXPECT_EQ(mm().m_vGroundMagicList.size(), 2u) << "time 0 replaces nothing";

    mm().Clear();
    mm().CreateGroundMagic(303, 10, 10, 0, 5);
    auto g = mm().m_vGroundMagicList.back();
    EXPECT_EQ(g->nLastTime, 800) << "frame 8 x interval 100";
    EXPECT_EQ(g->nType, stMagicInfo::TYPE_GROUND_LAST);
    // The middle of row 10 is 10 * 40 + 20 = 420, and the lift of 5 px makes it 415.
    EXPECT_FLOAT_EQ(g->y(), 10 * 40 + 20 - 5) << "the lasting phase lies 5 px up";
    // 790 ms is just short of the 800 ms the effect lasts. The next 200 ms reach 990, enough for
    // the loop running at that moment to come to its end.
    frames(790);
    EXPECT_FALSE(g->finished());
    frames(200); // the loop that ends after 800 ms is the last
    EXPECT_TRUE(g->finished());

    // The removal message ends an effect through its hold phase.
    mm().Clear();
    document(R"(<magicGround><id_8 frame="2" interval="100" bframe="1" btime="500"/></magicGround>)");
    mm().CreateGroundMagic(8, 3, 3, 60, 42);
    // The effect is found by its temp id 42, the last argument of CreateGroundMagic. It had 60 s
    // to go, so the change of phase comes from this call and not from its time.
    ASSERT_TRUE(mm().EndGroundMagic(42));
    auto held = mm().m_vGroundMagicList.back();
    EXPECT_EQ(held->nType, stMagicInfo::TYPE_GROUND_OUT);
    // 480 ms is still inside btime 500, and 40 ms more pass it.
    frames(480);
    EXPECT_FALSE(held->finished()) << "the last picture stays for btime";
    frames(40);
    EXPECT_TRUE(held->finished());
    EXPECT_FALSE(mm().EndGroundMagic(43));
}

// Picture names come from the effect's fields alone, so one effect outside the manager can be put
// through every case. Direction 3 and frame index 3 give atlas magic_1001_fly_3 and texture
// fly_304 where pictures differ by direction, and magic_1001_fly_0 and fly_004 where they do not.
TEST_F(Effects, TextureNamesFollowPhaseFrameAndDirection) {
    struct Case {
        const char* what;
        int type;
        bool alldir;
        int frame; // index, the picture is index + 1
        stMagicInfo::PictureName name;
    };
    const Case cases[] = {
        {"flight per direction", stMagicInfo::TYPE_FLY, true, 3, {1001, "magic_1001_fly_3", "fly_304"}},
        {"flight", stMagicInfo::TYPE_FLY, false, 3, {1001, "magic_1001_fly_0", "fly_004"}},
        {"explosion per direction", stMagicInfo::TYPE_BOMB, true, 0, {1001, "magic_1001_3", "bomb_301"}},
        {"explosion", stMagicInfo::TYPE_BOMB, false, 9, {1001, "magic_1001_bomb_0", "bomb_010"}},
        {"ground start", stMagicInfo::TYPE_GROUND_START, false, 0, {1001, "magic_1001g_s_0", "g_s_001"}},
        {"ground lasting", stMagicInfo::TYPE_GROUND_LAST, false, 1, {1001, "magic_1001_g_0", "g_002"}},
        {"ground end", stMagicInfo::TYPE_GROUND_END, false, 2, {1001, "magic_1001g_e_0", "g_e_003"}},
        {"lock", stMagicInfo::TYPE_LOCK, false, 0, {1001, "magic_1001", "lock_001"}},
    };
    stMagicInfo e;
    e.Init(1001);
    // Set once for all cases, so that the rows without alldir show that a direction of 3 is
    // ignored there.
    e.nDir = 3;
    for (const auto& c : cases) {
        e.nType = c.type;
        e.boalldir = c.alldir;
        e.nCurrFrame = c.frame;
        auto p = e.upperPicture();
        ASSERT_TRUE(p) << c.what;
        EXPECT_EQ(*p, c.name) << c.what;
        EXPECT_FALSE(e.lowerPicture()) << c.what;
    }
    // The pack is named by the id alone; phase and direction appear in the atlas and texture
    // names.
    EXPECT_EQ(e.upperPicture()->packPath(), "magic/magic_1001.vmpk");

    e.nType = stMagicInfo::TYPE_GROUND_OUT;
    EXPECT_FALSE(e.upperPicture()) << "the hold phase keeps its last picture";
    e.nType = stMagicInfo::TYPE_FLY;
    // With bonoFlyFile set the flight has no picture to ask for, though its type and frame are
    // valid.
    e.bonoFlyFile = true;
    EXPECT_FALSE(e.upperPicture());

    // A layered explosion takes its halves from two other packs; a lower-only
    // one draws its own pictures below the creatures.
    e.nType = stMagicInfo::TYPE_BOMB;
    e.boalldir = false;
    e.nCurrFrame = 0;
    // The halves use the ids 7001 and 7002 in place of 1001, and their atlas names carry no
    // _bomb_0 ending.
    e.islayersMagic = true;
    e.layersMagicidUp = 7001;
    e.layersMagicidDown = 7002;
    EXPECT_EQ(*e.upperPicture(), (stMagicInfo::PictureName{7001, "magic_7001", "bomb_001"}));
    EXPECT_EQ(*e.lowerPicture(), (stMagicInfo::PictureName{7002, "magic_7002", "bomb_001"}));
    // The layered flag is cleared before the lower-only one is set, so the two cases do not mix.
    // The picture then comes from 1001 again and the upper half is empty.
    e.islayersMagic = false;
    e.islayerDownMagic = true;
    EXPECT_FALSE(e.upperPicture());
    EXPECT_EQ(*e.lowerPicture(), (stMagicInfo::PictureName{1001, "magic_1001_bomb_0", "bomb_001"}));
}

// Follows one cast through its whole life: flight, explosion at the creature's present place,
// ground effect, end.
TEST_F(Effects, FlightHomesOnItsTargetExplodesThereAndLaysItsGroundEffect) {
    auto wolf = at<Monster>("50", 26, 20);
    auto flight = mm().CreateMagic(1001, "1", "50", 26, 20, 0, 0, 2);
    ASSERT_TRUE(flight);
    EXPECT_EQ(flight->nType, stMagicInfo::TYPE_FLY);
    EXPECT_EQ(flight->nStartY, int(me->m_nDrawY) - 60) << "starts above the caster";
    // A rotation of 0 points up and 90 to the right. The target is six cells of 56 px away, 336
    // px, and 60 px below the start, which adds about 10 degrees and gives about 100.
    EXPECT_NEAR(flight->m_nRotation, 90 + std::atan2(60.0, 336.0) * 180 / 3.14159265, 0.5)
        << "turned towards the target (right, a little down)";
    frames(160);
    EXPECT_EQ(flight->nType, stMagicInfo::TYPE_FLY);
    EXPECT_GT(flight->nDrawX, me->m_nDrawX + 100);
    // The target steps away; the flight follows it.
    wolf->m_nDrawX += 56;
    // The bound of 400 ms makes a flight that misses fail at the next check instead of looping for
    // ever.
    for (int t = 0; t < 400 && flight->nType == stMagicInfo::TYPE_FLY; t += 16) frames(16);
    ASSERT_EQ(flight->nType, stMagicInfo::TYPE_BOMB) << "passed its target";
    EXPECT_FLOAT_EQ(flight->x(), wolf->m_nDrawX) << "explodes on the creature";
    EXPECT_TRUE(mm().m_vGroundMagicList.empty());
    while (flight->nType == stMagicInfo::TYPE_BOMB && flight->nCurrFrame < 3) frames(16);
    // creategroundframe 3 is compared with the frame index, which starts at 0, hence the fourth
    // picture.
    ASSERT_EQ(mm().m_vGroundMagicList.size(), 1u) << "laid at the fourth picture";
    EXPECT_EQ(mm().m_vGroundMagicList[0]->nID, -1);
    // The ground effect keeps the cell of the cast, 26, although the creature's drawn position has
    // moved on by 56 px.
    EXPECT_EQ(mm().m_vGroundMagicList[0]->nTargetX, 26);
    // The explosion takes 10 * 50 = 500 ms, so it is over by then.
    frames(600);
    EXPECT_TRUE(flight->finished());
    EXPECT_EQ(mm().m_vGroundMagicList.size(), 1u) << "one cycle, one ground effect";
}

// The runner starts 20 columns further right than the player's row position in the other tests and
// moves 16.5 px in each 16 ms step, so the flight's time runs out first. A flight ended by time
// skips its explosion, and with it the ground effect that 1001 would lay.
TEST_F(Effects, AFlightLongerThanThreeSecondsVanishesWithoutExplosion) {
    auto runner = at<Monster>("50", 40, 20);
    auto flight = mm().CreateMagic(1001, "1", "50", 40, 20, 0, 0, 2);
    ASSERT_TRUE(flight);
    for (int t = 0; t < 3300 && !flight->finished(); t += 16) {
        runner->m_nDrawX += 16.5f; // a little slower than the flight: never caught in time
        frames(16);
        ASSERT_NE(flight->nType, stMagicInfo::TYPE_BOMB) << "at " << t << " ms: the skipped step at the first frame";
    }
    EXPECT_TRUE(flight->finished());
    EXPECT_GT(now() - flight->nStartTime, 3000);
    EXPECT_TRUE(mm().m_vGroundMagicList.empty());
}

// Its time up, a flight still ends only where a loop of its frames does: three
// frames of 100 ms from the first advance end loops at 200, 500, ... 3200 ms.
TEST_F(Effects, AFlightWhoseTimeIsUpEndsAtTheEndOfALoopOfItsFrames) {
    auto runner = at<Monster>("51", 40, 20);
    auto flight = mm().CreateMagic(1007, "1", "51", 40, 20, 0, 0, 2);
    ASSERT_TRUE(flight);
    // -1 means not ended yet. If the flight outlives the loop the value stays -1 and the lower
    // bound below fails.
    int64_t endedAfter = -1;
    for (int t = 0; t < 4000 && endedAfter < 0; t += 16) {
        runner->m_nDrawX += 16.5f;
        frames(16);
        if (flight->finished()) endedAfter = now() - flight->m_nstartflytime;
    }
    // Loop ends are 300 ms apart: 200, 500 and so on to 2900 and 3200. The first one past 3000 is
    // 3200, and the upper bound leaves room for the 16 ms steps.
    EXPECT_GE(endedAfter, 3200) << "not at the first frame past 3000 ms (3100 ms), in the middle of a loop";
    EXPECT_LT(endedAfter, 3300);
}

// One coordinate of 0 is a real target; both being 0 means there is none. Target 99 was not placed
// on the map, so the aim comes from the cell: (5, 0) gives 5 * 56 + 28 = 308 and 20.
TEST_F(Effects, TargetsInRowOrColumnZeroAreAimedAtAndNoTargetIsItsOwnState) {
    auto flight = mm().CreateMagic(1001, "1", "99", 5, 0, 0, 0, 2);
    ASSERT_TRUE(flight);
    EXPECT_TRUE(flight->boHasTargetPoint);
    EXPECT_EQ(flight->nTargetPixelX, 5 * 56 + 28);
    EXPECT_EQ(flight->nTargetPixelY, 20);
    advance(300);
    auto other = mm().CreateMagic(1001, "1", "99", 0, 7, 0, 0, 2);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->nTargetPixelX, 28);
    EXPECT_EQ(other->nTargetPixelY, 7 * 40 + 20);

    // Without a target cell the effect aims where it starts and explodes there.
    advance(300);
    auto none = mm().CreateMagic(1001, "1", "99", 0, 0, 0, 0, 2);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->boHasTargetPoint);
    EXPECT_EQ(none->nTargetPixelX, none->nStartX);
    EXPECT_EQ(none->nTargetPixelY, none->nStartY);
    // Start and aim are the same point, so three steps of 16 ms are enough to arrive.
    frames(48);
    EXPECT_EQ(none->nType, stMagicInfo::TYPE_BOMB);
    EXPECT_NEAR(none->nDrawX, none->nStartX, 1);
}

// A beam loops its frames between two creatures and depends on both being there.
TEST_F(Effects, BeamsFollowBothEndsAndEndWhenOneLeavesSight) {
    auto wolf = at<Monster>("50", 23, 20);
    auto beam = mm().CreateLockMagic(9999, "1", "50", 23, 20, me->m_nDrawX, me->m_nDrawY - 58, 2);
    ASSERT_TRUE(beam);
    EXPECT_EQ(beam->nType, stMagicInfo::TYPE_LOCK);
    EXPECT_NEAR(beam->m_nRotation, 90, 0.01) << "pointing right";
    // The minimum time is set by hand to one second from now. The lock entry runs 3 * 100 = 300
    // ms, so after 600 ms the beam has gone through its frames and is held by this time alone.
    beam->m_DefineDelay = 1000;
    beam->m_DefineStartTime = now();
    frames(600);
    EXPECT_EQ(beam->nType, stMagicInfo::TYPE_LOCK) << "loops while its minimum time lasts";
    CreatureManager::Remove("50");
    // Only 616 of the 1000 ms are over: losing one end counts more than the minimum time.
    frames(16);
    EXPECT_TRUE(beam->finished());
}

// When a treasure flight hits, a second flight with the same id goes back with source and target
// swapped. 21000 has an explosion entry too, so it is not for want of one that the return ends
// without exploding.
TEST_F(Effects, TreasureFlightsFlyBackAndTheReturnNeverExplodes) {
    at<Monster>("50", 24, 20);
    auto out = mm().CreateMagic(21000, "1", "50", 24, 20, 0, 0, 2);
    ASSERT_TRUE(out);
    out->boFabao = true;
    EXPECT_TRUE(out->boDrawFabao);
    for (int t = 0; t < 1000 && out->nType == stMagicInfo::TYPE_FLY; t += 16) frames(16);
    ASSERT_EQ(out->nType, stMagicInfo::TYPE_BOMB);
    std::shared_ptr<stMagicInfo> back;
    // Both flights share the id and the list at this moment, so the return is the one that is not
    // the first.
    for (auto& e : mm().m_vMagicList)
        if (e != out && e->nMagicId == 21000) back = e;
    ASSERT_TRUE(back) << "a return flight";
    EXPECT_EQ(back->nSourceId, "50");
    EXPECT_EQ(back->nTargetId, "1");
    EXPECT_FALSE(back->boFabao);
    for (int t = 0; t < 1000 && !back->finished(); t += 16) {
        frames(16);
        ASSERT_NE(back->nType, stMagicInfo::TYPE_BOMB);
    }
    EXPECT_TRUE(back->finished());
}

TEST_F(Effects, BadInputCreatesNothingAndLosesNothing) {
    EXPECT_FALSE(mm().CreateMagic(0, "50", "1", 10, 10, 0, 0, 0));
    // Id 0 is refused before the guard records a time, so no entry for it appears in magicdic.
    EXPECT_FALSE(mm().magicdic.count(0)) << "id 0 leaves the guard alone";

    const size_t pooled = stMagicInfo::poolSize();
    EXPECT_FALSE(mm().CreateMagic(4242, "50", "1", 10, 10, 0, 0, 0)) << "an id without entries";
    EXPECT_FALSE(mm().CreateLockMagic(4242, "50", "1", 10, 10, 0, 0, 0));
    mm().CreateGroundMagic(4242, 10, 10, 5, 1);
    mm().CreateGroundMagic(9, 10, 10, 5, 1); // every ground phase empty
    EXPECT_TRUE(mm().m_vMagicList.empty());
    EXPECT_TRUE(mm().m_vGroundMagicList.empty());
    // Four refused creations add one effect in total, because the one handed back serves the next.
    // The count needs an empty pool at the start: with an effect already waiting there, the size
    // would not change.
    EXPECT_EQ(stMagicInfo::poolSize(), pooled + 1) << "the effect went back to the pool each time";
    EXPECT_EQ(mm().numChildren(), 0);

    // No document at all, or one without sections: everything is empty.
    for (const char* xml : {"", "<magicinfo/>", "<magicinfo><magicfly><id_1001 frame='4'/></magicfly></magicinfo>"}) {
        pugi::xml_document doc;
        doc.load_string(xml);
        MagicManager::loadMagicInfo(*xml ? &doc : nullptr);
        advance(1000);
        EXPECT_FALSE(mm().CreateMagic(1001, "1", "50", 10, 10, 0, 0, 0)) << xml;
        mm().CreateGroundMagic(303, 10, 10, 0, 1);
        EXPECT_TRUE(mm().m_vGroundMagicList.empty()) << xml;
        EXPECT_TRUE(MagicManager::m_MagicStartInfoXml.empty()) << xml;
    }
    // With the ready flag set, InitMagicInfo returns without loading, so the empty tables left by
    // the loop above stay empty.
    MagicManager::m_boReady = true;
    MagicManager::InitMagicInfo(); // loaded already: nothing happens
    EXPECT_TRUE(MagicManager::m_MagicFlyInfoXml.empty());

    // Values that are not numbers count 0: the entry is no flight.
    document(R"(<magicFly><id_1001 frame="x" interval="100"/></magicFly>
                <magicBomb><id_1001 frame="2" interval="1e999"/></magicBomb>)");
    advance(1000);
    auto e = mm().CreateMagic(1001, "1", "50", 10, 10, 0, 0, 0);
    ASSERT_TRUE(e);
    // frame="x" counts as 0 frames, which rules out a flight, and the effect goes on with its
    // explosion entry.
    EXPECT_FALSE(e->nType == stMagicInfo::TYPE_FLY);
    frames(64);
    EXPECT_TRUE(e->finished()) << "an interval that is no number is 0";
    // The finished effect is still listed until this walk removes it.
    mm().drawMagic();
    EXPECT_TRUE(mm().m_vMagicList.empty());
}

TEST_F(Effects, CellsFarOffAnyMapStandAtTheEdgeOfAPixelPosition) {
    // A server's cell value times the cell size does not fit an int: the
    // effect stands a billion pixels out (where every effect position is cut)
    // instead of at a wrapped place, and drawing it overflows nothing.
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kEdge = 1'000'000'000;
    struct Case { int x, y, wantX, wantY; };
    // Each axis is cut on its own: kMax / 2 columns reach the edge while row 7 stays at 7 * 40 +
    // 20 = 300. kMin / 3 still fits an int as a cell, but times 40 it does not.
    for (const Case c : {Case{kMax, kMax, kEdge, kEdge}, Case{kMax / 2, 7, kEdge, 7 * 40 + 20},
                         Case{kMin, kMin, -kEdge, -kEdge}, Case{5, kMin / 3, 5 * 56 + 28, -kEdge}}) {
        mm().Clear();
        mm().CreateGroundMagic(303, c.x, c.y, 5, 77);
        ASSERT_EQ(mm().m_vGroundMagicList.size(), 1u) << c.x << "," << c.y;
        EXPECT_EQ(mm().m_vGroundMagicList[0]->nTargetPixelX, c.wantX) << c.x;
        EXPECT_EQ(mm().m_vGroundMagicList[0]->nTargetPixelY, c.wantY) << c.y;
        frames(64);
        EXPECT_TRUE(mm().CreateMagic(1001, "1", "50", c.x, c.y, 0, 0, 0)) << "a flight towards it";
        frames(64);
    }
}

// drawMagic fills its queues from the lists when they are empty, then draws until the frame's time
// is used up. What is left waits in the queue for the next call.
TEST_F(Effects, DrawingStopsWhenTheBudgetIsSpentAndGoesOnInLaterFrames) {
    auto& engine = StageEngine::getme();
    // The main player casts because ten casts of one id at the same moment would otherwise be
    // stopped by the repeat guard.
    for (int i = 0; i < 10; ++i) mm().CreateMagic(2001, "1", "50", 10 + i, 10, 0, 0, 0);
    mm().CreateGroundMagic(303, 10, 10, 0, 1);
    ASSERT_EQ(mm().m_vMagicList.size(), 10u);

    engine.averageFrameTime = 16;
    // 14 ms used is over the limit of 13, so the queues are filled but nothing is drawn from them.
    engine.nThisFrameTimeBeginAt = now() - 14; // 13 ms is the most a frame may have used
    mm().drawMagic();
    EXPECT_EQ(mm().drawnCount, 0u);
    EXPECT_EQ(mm().mProcessMagicArray.size(), 10u);
    EXPECT_EQ(mm().mProcessGroundMagicArray.size(), 1u);
    EXPECT_EQ(mm().mProcessMagicArray.front(), mm().m_vMagicList.back()) << "newest first";

    // A new effect made meanwhile waits until the queue is through.
    advance(300);
    auto late = mm().CreateMagic(2001, "1", "50", 30, 10, 0, 0, 0);
    // Exactly 13 ms used is still allowed. The test clock stands still during the call, so the
    // whole queue goes through at once.
    engine.nThisFrameTimeBeginAt = now() - 13;
    mm().drawMagic();
    EXPECT_EQ(mm().drawnCount, 11u) << "the queued ten and the ground effect";
    EXPECT_TRUE(mm().mProcessMagicArray.empty());
    EXPECT_TRUE(late->boNeedReDraw);
    mm().drawMagic();
    EXPECT_FALSE(late->boNeedReDraw) << "drawn in the frame after";

    // Finished effects leave the list at the next walk, back to the pool.
    frames(1000);
    // Taken before the walk: the explosions (4 * 100 ms) and the ground effect (800 ms) are
    // finished but have not been handed back.
    const size_t pooled = stMagicInfo::poolSize();
    mm().drawMagic();
    EXPECT_TRUE(mm().m_vMagicList.empty());
    EXPECT_TRUE(mm().m_vGroundMagicList.empty());
    EXPECT_EQ(stMagicInfo::poolSize(), pooled + 12) << "eleven explosions and the ground effect";

    mm().Clear();
    // drawnCount adds up over calls, so an empty walk is checked against the value before it.
    const uint64_t drawn = mm().drawnCount;
    mm().drawMagic();
    EXPECT_EQ(mm().drawnCount, drawn);
    EXPECT_TRUE(mm().m_vGroundMagicList.empty());
}

} // namespace magictest
