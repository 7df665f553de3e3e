// Motion timing from the "actormotion" rows: each value a row leaves out (or
// gives as 0 or less) takes the default of its motion; a creature with no row
// runs on the defaults throughout.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "creatures/enumCreature.h"
#include "creatures/stMotionInfo.h"

using namespace client;
using E = enumCreature;

namespace {

class MotionRows : public ::testing::Test {
protected:
    void TearDown() override { stMotionInfo::setDocumentSource(nullptr); }

    // Serves the given document text as "actormotion" and counts the reads.
    void useDocument(const std::string& xml) {
        auto doc = std::make_shared<pugi::xml_document>();
        ASSERT_TRUE(doc->load_string(xml.c_str()));
        stMotionInfo::setDocumentSource([this, doc] {
            ++reads;
            return doc;
        });
    }
    void useNoDocument() {
        stMotionInfo::setDocumentSource([this] {
            ++reads;
            return std::shared_ptr<pugi::xml_document>();
        });
    }
    stMotionInfo rowOf(const std::string& attributes) {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(("<r " + attributes + "/>").c_str()));
        return stMotionInfo({doc.first_child()});
    }
    int reads = 0;
};

struct Case {
    const char* what;
    const char* attributes; // nullptr: no row at all
    int state;
    int hitEffect;
    bool directional;
    int frames;
    std::vector<int> intervals;
    int moveDuration;
};

} // namespace

TEST_F(MotionRows, MissingFieldsTakeTheirMotionsDefaults) {
    const std::vector<int> h6{100, 100, 100, 100, 100, 100};
    const Case cases[] = {
        // no row: the built-in defaults
        {"stand, no row", nullptr, E::STATE_STAND, 1000, false, 4, {400, 400, 400, 400}, 0},
        {"walk, no row", nullptr, E::STATE_WALK, 1000, false, 6, std::vector<int>(6, 100), 600},
        {"run, no row", nullptr, E::STATE_RUN, 1000, false, 6, std::vector<int>(6, 100), 600},
        {"hit, no row", nullptr, E::STATE_FIGHT, 1000, false, 6, h6, 0},
        {"fire hit, no row", nullptr, E::STATE_FIGHT, 1004, false, 6, h6, 0},
        {"cast, no row", nullptr, E::STATE_MAGIC, 1000, false, 6, std::vector<int>(6, 150), 0},
        {"flinch, no row", nullptr, E::STATE_BEATEN, 1000, false, 2, {200, 200}, 0},
        {"dying, no row", nullptr, E::STATE_DIE, 1000, false, 3, {200, 200, 200}, 0},
        {"charge, no row", nullptr, E::STATE_RUSH, 1000, false, 4, {100, 100, 100, 100}, 0},
        {"push-back, no row", nullptr, E::STATE_BACK, 1000, false, 3, {160, 160, 160}, 0},
        {"stance, no row", nullptr, E::STATE_HOLD, 1000, false, 3, {200, 200, 200}, 0},
        {"mounted run, no row", nullptr, E::STATE_HORSERUN, 1000, false, 6, std::vector<int>(6, 100), 600},
        // a row that sets one value of a pair keeps the other's default
        {"stance frames only", "id='1' holdframe='5'", E::STATE_HOLD, 1000, false, 5, std::vector<int>(5, 200), 0},
        {"stance time only", "id='1' holdtime='150'", E::STATE_HOLD, 1000, false, 3, {150, 150, 150}, 0},
        {"negative stand frames", "id='1' standframe='-2' standtime='300'", E::STATE_STAND, 1000, false, 4,
         std::vector<int>(4, 300), 0},
        {"charge with a row", "id='1'", E::STATE_RUSH, 1000, false, 4, {120, 120, 120, 120}, 0},
        {"charge time", "id='1' rushframe='2' rushtime='90'", E::STATE_RUSH, 1000, false, 2, {90, 90}, 0},
        // running needs both run values; without them the walk values serve and no duration is fixed
        {"run frames only", "id='1' runframe='8' walkframe='5' walktime='110'", E::STATE_RUN, 1000, false, 5,
         std::vector<int>(5, 110), 0},
        {"full run row", "id='1' runframe='6' runtime='90'", E::STATE_RUN, 1000, false, 6, std::vector<int>(6, 90),
         540},
        // a walk fixes the duration from the run values when both are there
        {"walk with run row", "id='1' walkframe='8' walktime='120' runframe='6' runtime='90'", E::STATE_WALK, 1000,
         false, 8, std::vector<int>(8, 120), 540},
        {"walk without run row", "id='1' walkframe='8'", E::STATE_WALK, 1000, false, 8, std::vector<int>(8, 100), 800},
        // the hit's six intervals are taken as the row gives them, zeros included
        {"hit intervals", "id='1' fightframe='4' ft1='50' ft3='70'", E::STATE_FIGHT, 1000, false, 4,
         {50, 0, 70, 0, 0, 0}, 0},
        {"hit without intervals", "id='1' fightframe='8'", E::STATE_FIGHT, 1000, false, 8, h6, 0},
        {"fire hit", "id='1' fireframe='5' firetime='80' ft1='50'", E::STATE_FIGHT, 1004, false, 5,
         std::vector<int>(6, 80), 0},
        {"fire hit without time", "id='1'", E::STATE_FIGHT, 1004, false, 6, std::vector<int>(6, 0), 0},
        // the cast picks its pair by the start effect's kind
        {"plain cast", "id='1' spell1frame='5' spell2frame='7' spell2time='90'", E::STATE_MAGIC, 1000, false, 5,
         std::vector<int>(5, 150), 0},
        {"directional cast", "id='1' spell1frame='5' spell2frame='7' spell2time='90'", E::STATE_MAGIC, 1000, true, 7,
         std::vector<int>(7, 90), 0},
        // values beyond reason are held to the limits: no giant frame list, no overflowing duration
        {"giant run row", "id='1' runframe='2000000000' runtime='2000000000'", E::STATE_RUN, 1000, false, 100,
         std::vector<int>(100, 60000), 6000000},
        {"walk with a giant run row", "id='1' runframe='2000000000' runtime='3'", E::STATE_WALK, 1000, false, 6,
         std::vector<int>(6, 100), 300},
        {"giant stand frames", "id='1' standframe='99999999999'", E::STATE_STAND, 1000, false, 100,
         std::vector<int>(100, 400), 0},
        {"negative hit intervals", "id='1' ft1='-5' ft2='70'", E::STATE_FIGHT, 1000, false, 6, {0, 70, 0, 0, 0, 0}, 0},
        {"negative fire time", "id='1' firetime='-80'", E::STATE_FIGHT, 1004, false, 6, std::vector<int>(6, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stMotionInfo row;
        if (c.attributes) row = rowOf(c.attributes);
        MotionTiming t = motionTiming(c.attributes ? &row : nullptr, c.state, c.hitEffect, c.directional);
        EXPECT_EQ(t.frames, c.frames);
        EXPECT_EQ(t.intervals, c.intervals);
        EXPECT_EQ(t.moveDuration, c.moveDuration);
    }
    // State 7 has no motion of its own and leaves the intervals as they were.
    MotionTiming crit = motionTiming(nullptr, E::STATE_crit);
    EXPECT_TRUE(crit.keepIntervals);
    EXPECT_EQ(crit.frames, 6);
}

TEST_F(MotionRows, RowWithoutIdIsNotRead) {
    stMotionInfo noId = rowOf("standframe='7' diedir='3'");
    EXPECT_EQ(noId.standframe, 0);
    EXPECT_EQ(noId.diedir, 0); // dying frames then face direction 0
    stMotionInfo withId = rowOf("id='5' standframe='7' noselect='1'");
    EXPECT_EQ(withId.nId, 5);
    EXPECT_EQ(withId.standframe, 7);
    EXPECT_EQ(withId.diedir, -1); // absent: the creature's own direction
    EXPECT_TRUE(withId.noselect);
    EXPECT_FALSE(rowOf("id='5' noselect='2'").noselect);
    EXPECT_EQ(rowOf("id='5' diedir='6'").diedir, 6);
}

TEST_F(MotionRows, LookupByCreatureKind) {
    useDocument("<actormotion><id_human id='1' runframe='6' runtime='90'/><id_monster_7 id='7' walktime='130'/>"
                "<id_npc_9 id='9' standtime='300'/><id_npc_default id='2' standtime='500'/></actormotion>");
    ASSERT_NE(stMotionInfo::humanRow(), nullptr);
    EXPECT_EQ(stMotionInfo::humanRow()->runtime, 90);
    ASSERT_NE(stMotionInfo::monsterRow(7), nullptr);
    EXPECT_EQ(stMotionInfo::monsterRow(7)->walktime, 130);
    EXPECT_EQ(stMotionInfo::monsterRow(8), nullptr); // a monster has no fallback row
    ASSERT_NE(stMotionInfo::npcRow(9), nullptr);
    EXPECT_EQ(stMotionInfo::npcRow(9)->standtime, 300);
    ASSERT_NE(stMotionInfo::npcRow(10), nullptr);
    EXPECT_EQ(stMotionInfo::npcRow(10)->standtime, 500); // the NPCs' default row
}

TEST_F(MotionRows, EachKeyIsSearchedOnceAndMissingKeysAreRemembered) {
    useDocument("<actormotion><id_human id='1'/></actormotion>");
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(stMotionInfo::humanRow(), nullptr);
        EXPECT_EQ(stMotionInfo::monsterRow(42), nullptr);
    }
    EXPECT_EQ(reads, 2);
}

TEST_F(MotionRows, NothingIsFoundOrRememberedWithoutTheDocument) {
    useNoDocument();
    EXPECT_EQ(stMotionInfo::humanRow(), nullptr);
    EXPECT_EQ(stMotionInfo::npcRow(1), nullptr);
    EXPECT_EQ(stMotionInfo::humanRow(), nullptr);
    EXPECT_GE(reads, 3); // asked again each time: the document may load later
}

TEST(CreatureStates, MountedRunAndDeadAreOneValue) {
    EXPECT_EQ(E::STATE_HORSERUN, 11);
    EXPECT_EQ(E::STATE_DEAD, 11);
    EXPECT_TRUE(E::isDeadState(E::STATE_DIE));
    EXPECT_TRUE(E::isDeadState(E::STATE_HORSERUN));
    EXPECT_FALSE(E::isDeadState(E::STATE_RUN));
}
