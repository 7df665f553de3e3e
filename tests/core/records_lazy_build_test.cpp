/*
 * Tests how game records are built from raw table rows the first time they are asked for. A table
 * container is written in memory and loaded into BdfManager, Init_mydb_cfg takes the raw rows from
 * it, and the map_get functions turn a row into a record on demand. Item, effect and buff rows
 * leave the raw store once built and live on in a cache, while skill rows stay in their array. All
 * of this is static state, so loading must come before Init and both classes are reset around each
 * test.
 */
#include <gtest/gtest.h>

#include "core/mydb_gamecfg.h"
#include "engine/BdfManager.h"
#include "../engine/BdfTestWriter.h"

using namespace client;
using namespace client::testing;

namespace {

// A small item, effect, skill and buff set, without the other tables (Init
// then reports them missing, which these tests do not look at).
class Records : public ::testing::Test {
protected:
    void SetUp() override {
        mydb_gamecfg::reset();
        BdfManager::reset();
        BdfTestWriter w;
        // The rows cover the special cases by position: index 2 holds no row at all, E marks an
        // empty cell, and the last row repeats id 1, which must stay hidden behind the first.
        w.table("mydb_item_base_tbl",
                {ICol("id"), TCol("name"), ICol("quality"), ICol("job"), TCol("namecolor"), ICol("batchuse"),
                 TCol("queryinfo"), TCol("dis"), ICol("recyclingexperience"), ICol("itemcolor"), ICol("skillid")},
                {
                    std::vector{N(1), T("甲"), N(4), N(0), T("4"), N(1), T("1"), T("a!!b"), N(30), N(9), N(1001)},
                    std::vector{N(2), T("乙"), N(1), N(1), T("7"), N(0), T("0"), T("!!!"), E, E, E},
                    std::nullopt,
                    std::vector{N(3), T("丙"), N(6), N(2), T(""), E, E, T("!!!!x!"), E, E, E},
                    std::vector{N(1), T("duplicate id, never reached"), N(1), N(0), T("1"), E, E, E, E, E, E},
                });
        w.table("mydb_effect_base_tbl", {ICol("effectid"), ICol("maxdc"), ICol("hpjiacheng")},
                {std::vector{N(20001), N(5), N(7)}});
        // Skill 1001 has levels 1 and 3 but no 2, which leaves a gap for the lookup to miss.
        // Skills and buffs are asked for by a text key of id and level, such as "1001_3".
        w.table("mydb_magic_tbl", {ICol("skillid"), ICol("skilllvl"), TCol("name"), ICol("coldtime")},
                {std::vector{N(1001), N(1), T("基本剑术"), N(0)}, std::vector{N(1001), N(3), T("基本剑术"), N(0)},
                 std::vector{N(1007), N(1), T("烈火"), N(9000)}});
        w.table("mydb_magicbuff_tbl", {ICol("buffid"), ICol("bufflevel"), TCol("buffname"), TCol("bufftips")},
                {std::vector{N(101), N(1), T("魔法盾"), T("吸收%d%%")}, std::vector{N(101), N(2), T("魔法盾"), T("")}});
        // A failed load is fatal here, so the test body does not run against empty tables.
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    }
    void TearDown() override {
        mydb_gamecfg::reset();
        BdfManager::reset();
    }
};

} // namespace

TEST_F(Records, ItemBaseIsBuiltOnceAndCached) {
    auto first = mydb_gamecfg::mydb_item_base_map_get(1);
    ASSERT_TRUE(first);
    // With the raw row gone, the record cannot be built a second time, so the cache entry is what
    // later lookups depend on.
    EXPECT_FALSE(mydb_gamecfg::mydb_item_base_Array[0]) << "the built row left the raw array";
    EXPECT_EQ(mydb_gamecfg::mydb_item_base_map_get(1), first) << "the same object, from the cache";
    EXPECT_EQ(first->name, "甲");
    // Some fields are named differently from their columns: recvExp is filled from
    // recyclingexperience and goditemcolor from itemcolor. The numeric skillid 1001 becomes the
    // text "1001" in strskill.
    EXPECT_EQ(first->recvExp, 30);
    EXPECT_EQ(first->goditemcolor, 9);
    EXPECT_EQ(first->strskill, "1001");
    EXPECT_EQ(first->colorType, "4");
    EXPECT_EQ(first->namecolortype, "4");

    EXPECT_EQ(mydb_gamecfg::mydb_item_base_map_get(99), nullptr);
    // A lookup that fails must not insert a null entry, or the map would grow with every unknown
    // id.
    EXPECT_EQ(mydb_gamecfg::mydb_item_base_map.size(), 1u) << "a missing id caches nothing";
    EXPECT_EQ(mydb_gamecfg::mydb_item_base_map_get(99), nullptr);
}

TEST_F(Records, ItemFieldsColoursFlagsAndDescriptions) {
    struct Case {
        int id;
        uint32_t colour;
        bool batchuse;
        bool queryinfo;
        const char* dis;
    } cases[] = {
        {1, 0xC158F2, true, true, "a'b"},    // namecolor "4"; flags as number and as text
        {2, 0xE9E0C3, false, false, "'!"},   // "7" is no quality; three marks: a quote and one mark
        {3, 0xE9E0C3, false, false, "''x!"}, // empty namecolor; empty flags are false
    };
    for (const Case& c : cases) {
        auto b = mydb_gamecfg::mydb_item_base_map_get(c.id);
        ASSERT_TRUE(b) << c.id;
        // The colour follows the namecolor column and not quality: item 3 has quality 6, which
        // would give 0xFF8A18, but its empty namecolor yields the default.
        EXPECT_EQ(b->namecolor, c.colour) << c.id;
        EXPECT_EQ(b->batchuse, c.batchuse) << c.id;
        EXPECT_EQ(b->queryinfo, c.queryinfo) << c.id;
        // Pairs of exclamation marks become one quote, taken from left to right, and a single one
        // left over stays: "!!!!x!" turns into "''x!".
        EXPECT_EQ(b->dis, c.dis) << c.id;
    }
}

TEST_F(Records, QualityColours) {
    // Qualities 5 and 6 share a colour, and values outside 1 to 6, negative ones included, get the
    // colour of quality 1.
    const std::pair<int, uint32_t> table[] = {{1, 0xE9E0C3}, {2, 0x2ABA00}, {3, 0x00BDFF}, {4, 0xC158F2},
                                              {5, 0xFF8A18}, {6, 0xFF8A18}, {0, 0xE9E0C3}, {7, 0xE9E0C3},
                                              {-1, 0xE9E0C3}};
    for (auto [q, colour] : table) EXPECT_EQ(mydb_gamecfg::getQualityColor(q), colour) << q;
    // The text must match a quality exactly. "4 " with its trailing space falls back to the
    // default, where a lenient number parse would have given 0xC158F2.
    for (const char* t : {"", "0", "7", "12", "4 ", "a"}) EXPECT_EQ(mydb_gamecfg::nameColorOf(t), 0xE9E0C3u) << t;
}

TEST_F(Records, EffectRecords) {
    auto e = mydb_gamecfg::mydb_effect_base_map_get(20001);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->maxdc, 5);
    EXPECT_EQ(e->hpjiacheng, 7);
    EXPECT_EQ(mydb_gamecfg::mydb_effect_base_map_get(20001), e);
    // As with items, building the record empties its raw slot, so the second lookup above was
    // answered from the cache.
    EXPECT_FALSE(mydb_gamecfg::mydb_effect_base_Array[0]);
    EXPECT_EQ(mydb_gamecfg::mydb_effect_base_map_get(1), nullptr);
}

TEST_F(Records, SkillLevelsStayInTheirArray) {
    EXPECT_EQ(mydb_gamecfg::mydb_magic_map_get("1001_2"), nullptr) << "level 2 has no row";
    auto l3 = mydb_gamecfg::mydb_magic_map_get("1001_3");
    ASSERT_TRUE(l3) << "another level of the same skill still works";
    EXPECT_EQ(l3->skilllvl, 3);
    EXPECT_EQ(mydb_gamecfg::mydb_magic_map_get("1001_3"), l3);
    // The level is compared as a number, so "03" and "3" lead to the same object and not to a
    // second copy.
    EXPECT_EQ(mydb_gamecfg::mydb_magic_map_get("1001_03"), l3) << "the same level, spelled otherwise";
    EXPECT_EQ(mydb_gamecfg::mydb_magic_Array.size(), 3u);
    // Index 1 is the row of level 3, which has been built by now; unlike an item row it is still
    // in place.
    EXPECT_TRUE(mydb_gamecfg::mydb_magic_Array[1]) << "skill rows stay";
    // dctype has no column in the test table, so it is set while the record is built: 1 for this
    // skill and 0 for 1001.
    EXPECT_EQ(mydb_gamecfg::mydb_magic_map_get("1007_1")->dctype, 1);
    EXPECT_EQ(l3->dctype, 0);
    // Malformed keys give null instead of throwing: a missing id or level, a part that is no
    // number, or a third part.
    for (const char* bad : {"", "1001", "_", "1001_", "x_1", "1001_1_2"})
        EXPECT_EQ(mydb_gamecfg::mydb_magic_map_get(bad), nullptr) << bad;
}

TEST_F(Records, BuffLevelsMoveFromTheRawMapIntoTheCache) {
    ASSERT_TRUE(mydb_gamecfg::mydb_magicbuff_tbl_xml_map.containsKey("101_1"));
    auto b = mydb_gamecfg::mydb_magicbuff_tbl_map_get("101_1");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->buffname, "魔法盾");
    // The tip keeps its format placeholders; nothing is filled in while the record is built.
    EXPECT_EQ(b->bufftips, "吸收%d%%");
    EXPECT_FALSE(mydb_gamecfg::mydb_magicbuff_tbl_xml_map.containsKey("101_1"));
    EXPECT_EQ(mydb_gamecfg::mydb_magicbuff_tbl_map_get("101_1"), b);
    // Only the level that was asked for moves. Level 2 of the same buff stays raw until its own
    // first lookup.
    EXPECT_TRUE(mydb_gamecfg::mydb_magicbuff_tbl_xml_map.containsKey("101_2"));
    EXPECT_EQ(mydb_gamecfg::mydb_magicbuff_tbl_map_get("101_3"), nullptr);
}

// The ids' positions are looked up in order of id, whatever order the table
// keeps its rows in: each id finds its first row, an id between two others or
// past the last finds nothing.
TEST(ItemPositions, IdsInAnyOrderFindTheirFirstRow) {
    // This test has no fixture, so it clears the shared tables itself before and after its work.
    mydb_gamecfg::reset();
    BdfManager::reset();
    BdfTestWriter w;
    // In order of id the first rows sit at positions 3, 1, 4, 0 and 6, for -5, 10, 20, 30 and 40.
    // The second 10, at position 5, must not win over the one at 1.
    w.table("mydb_item_base_tbl", {ICol("id"), TCol("name")},
            {std::vector{N(30), T("c")}, std::vector{N(10), T("a")}, std::nullopt, std::vector{N(-5), T("m")},
             std::vector{N(20), T("b")}, std::vector{N(10), T("a, again")}, std::vector{N(40), T("d")}});
    ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
    mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    // A null name marks an id that must not be found: 15 lies between two ids, 41 and -6 lie
    // outside the range, and 0 checks that the absent row is not taken for id 0.
    const std::pair<int64_t, const char*> cases[] = {{20, "b"}, {10, "a"}, {40, "d"}, {-5, "m"}, {30, "c"},
                                                     {15, nullptr}, {41, nullptr}, {-6, nullptr}, {0, nullptr}};
    for (const auto& [id, name] : cases) {
        auto item = mydb_gamecfg::mydb_item_base_map_get(id);
        if (!name) {
            EXPECT_EQ(item, nullptr) << id;
            continue;
        }
        ASSERT_TRUE(item) << id;
        EXPECT_EQ(item->name, name) << id;
    }
    mydb_gamecfg::reset();
    BdfManager::reset();
}
