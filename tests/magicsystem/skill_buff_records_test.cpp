/*
 * Checks how rows of the skill and buff tables turn into records, including odd and empty cells.
 * The fixture writes both tables into a container in memory, loads it into BdfManager and lets
 * mydb_gamecfg build its maps from there. Skills are then looked up by id and level, while buff
 * states are made by stBuffInfo::added, which takes tip and icon from the buff table. Both stores
 * are global, so they are reset before and after each test.
 */
#include <gtest/gtest.h>

#include "../engine/BdfTestWriter.h"
#include "StructDefines/stBuffInfo.h"
#include "core/mydb_gamecfg.h"
#include "engine/BdfManager.h"

using namespace client;
using namespace client::testing;

namespace {

// Each row stands for one rule: 1006 is an ordinary skill, 1007 and 1008 have their dctype
// overridden, 1008 has empty cells and 1009 has values outside the known ones.
class SkillBuffRecords : public ::testing::Test {
protected:
    void SetUp() override {
        mydb_gamecfg::reset();
        BdfManager::reset();
        BdfTestWriter w;
        w.table("mydb_magic_tbl",
                {ICol("skillid"), ICol("skilllvl"), TCol("name"), ICol("needjob"), ICol("dctype"), ICol("canuse"),
                 RCol("coldtime"), ICol("publicdc"), ICol("isground"), TCol("description")},
                {
                    std::vector{N(1006), N(1), T("火球_1"), N(2), N(0), N(0), R(1500.5), N(1), N(1), T("a\"b\"c")},
                    std::vector{N(1007), N(1), T("烈火"), N(1), N(0), N(1), R(9000), N(0), N(0), T("x")},
                    std::vector{N(1008), N(1), T("半月"), N(0), N(3), E, E, E, E, E},
                    std::vector{N(1009), N(1), T("?"), N(4), N(2), N(2), E, N(2), N(2), E},
                });
        w.table("mydb_magicbuff_tbl",
                {ICol("buffid"), ICol("bufflevel"), TCol("buffname"), TCol("bufftips"), ICol("bufficon")},
                {std::vector{N(101), N(1), T("魔法盾"), T("吸收%d%%"), N(0)},
                 std::vector{N(102), N(1), T("神圣"), T("tips"), N(555)}});
        // The container has to be in BdfManager before Init_mydb_cfg runs, since that call reads
        // the tables.
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    }
    void TearDown() override {
        mydb_gamecfg::reset();
        BdfManager::reset();
    }
    // The map key joins id and level, as in 1006_1; all skill rows here have level 1.
    static std::shared_ptr<stMagicBase> skill(int id) {
        return mydb_gamecfg::mydb_magic_map_get(std::to_string(id) + "_1");
    }
};

} // namespace

TEST_F(SkillBuffRecords, SkillRowsBecomeRecordsAsTheirColumnsSay) {
    auto fire = skill(1006);
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->dctype, 0) << "1006 keeps its column";
    EXPECT_TRUE(fire->canuse) << "canuse 0 is usable";
    EXPECT_DOUBLE_EQ(fire->coldtime, 1500.5);
    EXPECT_TRUE(fire->publiccd) << "read from the column publicdc";
    EXPECT_TRUE(fire->isground);
    // The cell holds a"b"c, so the second quote must survive.
    EXPECT_EQ(fire->des, "ab\"c") << "only the first double quote goes";
    EXPECT_EQ(fire->szJob(), "(法师)");

    EXPECT_EQ(skill(1007)->dctype, 1);
    EXPECT_FALSE(skill(1007)->canuse);
    EXPECT_EQ(skill(1007)->szJob(), "(战士)");
    // The column says 3 for 1008 and 0 for 1007, yet both come out as 1.
    EXPECT_EQ(skill(1008)->dctype, 1) << "1007 and 1008 always deal type 1";
    EXPECT_FALSE(skill(1008)->canuse) << "an empty cell is not 0";
    // needjob is 0 for 1008 and 4 for 1009, one on each side of the known jobs.
    for (int id : {1008, 1009}) EXPECT_EQ(skill(id)->szJob(), "(未知)") << id;
    EXPECT_FALSE(skill(1009)->publiccd) << "only 1 sets the flags";
    EXPECT_FALSE(skill(1009)->isground);

    const stMagicBase empty;
    EXPECT_EQ(empty.skillid, 0);
    EXPECT_FALSE(empty.canuse);
    EXPECT_EQ(empty.szJob(), "(未知)");
}

TEST_F(SkillBuffRecords, BuffStatesTakeTipAndIconFromTheirRow) {
    auto shield = stBuffInfo::added(101, 1, 30, 7, 5000);
    EXPECT_EQ(shield.szBuffMsg, "吸收%d%%");
    EXPECT_EQ(shield.nBuffIcon, 101) << "icon 0: the buff id serves";
    EXPECT_EQ(shield.nBuffTime, 30);
    // 30 s from a start at 5000 ends at 35000, which leaves 29000 ms at 6000.
    EXPECT_EQ(shield.timeLeftMs(6000), 29000);

    auto holy = stBuffInfo::added(102, 1, 0, 1, 5000);
    EXPECT_EQ(holy.nBuffIcon, 555);
    // -1 keeps an endless buff apart from one that has ended, whose time is 0.
    EXPECT_EQ(holy.nBuffTime, -1) << "time 0: without end";

    auto unknown = stBuffInfo::added(103, 4, 10, 0, 5000);
    EXPECT_EQ(unknown.szBuffMsg, "");
    // No row exists for buff 103, so the icon falls back to the id just as with icon 0.
    EXPECT_EQ(unknown.nBuffIcon, 103);

    shield.ended();
    EXPECT_EQ(shield.nBuffTime, 0);
    EXPECT_EQ(shield.nBuffStartTime, 0);
    EXPECT_EQ(shield.nBuffResidue, 0);
}
