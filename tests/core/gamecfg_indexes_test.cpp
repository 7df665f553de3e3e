/*
 * Loads the sample tables, the global strings and the world map, builds the static lookup maps of
 * mydb_gamecfg from them and checks what the lookups answer, for keys that are there and for keys
 * that are not. The fixture clears the indexes and the tables around each test, since both outlive
 * a test object. load() runs the steps in the order the build relies on: tables, extra container,
 * global strings, index build. Expected values are literals from the sample config, so a change to
 * that data has to be matched here. The polygon and door parsers are also fed literal texts
 * directly, and the start-up test skips load() to see the failure path.
 */
#include <gtest/gtest.h>

#include "core/mydb_gamecfg.h"
#include "engine/BdfManager.h"
#include "platform/Files.h"
#include "../engine/BdfTestWriter.h"

using namespace client;
using namespace client::testing;

namespace {

const std::string kConfig = std::string(CLIENT_TEST_SOURCE_DIR) + "/assets/config";

// A file that cannot be read becomes empty text, so the failure shows up in load() as a failed
// Init_mydb_cfg whose error names the world map.
std::string worldmap() { return platform::readTextFile(kConfig + "/worldmap.xml").value_or(""); }

// The sample config set, optionally with a container of extra tables loaded
// after it, whose tables replace the sample's.
class GameCfg : public ::testing::Test {
protected:
    // Cleared before the test as well as after it, so that leftovers of any other test in the same
    // process cannot answer a lookup here.
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        mydb_gamecfg::reset();
        BdfManager::reset();
    }
    // An ASSERT in this helper ends load() only, not the test that called it. When a load fails,
    // the test runs on against unbuilt indexes, so the first failure reported is the one to read.
    void load(const BdfTestWriter* extra = nullptr) {
        ASSERT_TRUE(BdfManager::loadFolder(kConfig));
        if (extra) {
            ASSERT_TRUE(BdfManager::loadContainer("extra", extra->build()));
        }
        // Selected before the indexes are built, because the safe zone polygons come from these
        // strings and not from a table.
        ASSERT_TRUE(BdfManager::setGlobalString("string"));
        std::string error;
        ASSERT_TRUE(mydb_gamecfg::Init_mydb_cfg(worldmap(), &error)) << error;
    }
};

} // namespace

TEST_F(GameCfg, SampleSetBuildsEveryIndex) {
    load();
    // get() answers null for an id without an entry, as for 104 below, so npc 101 has to stay in
    // the sample set for this dereference.
    EXPECT_EQ(mydb_gamecfg::mydb_npcgen_tbl_map_byid.get(101)->npcname, "药店老板");
    EXPECT_EQ(mydb_gamecfg::mydb_npcgen_tbl_map_byid.get(101)->namecolor, 0xA2E8u);
    EXPECT_EQ(mydb_gamecfg::mydb_npcgen_tbl_map_byid.get(103)->namecolor, 0xFFFFFFu);
    EXPECT_EQ(mydb_gamecfg::mydb_npcgen_tbl_map_byid.get(104), nullptr) << "bodel 1 is skipped";
    EXPECT_EQ(mydb_gamecfg::mydb_monster_RoleModel_Array, std::vector<int64_t>{3001});
    EXPECT_TRUE(mydb_gamecfg::mydb_isBoss_get(2001));
    EXPECT_FALSE(mydb_gamecfg::mydb_isBoss_get(1001));
    EXPECT_EQ(mydb_gamecfg::mydb_monster_name_get(2001), "沃玛教主") << "up to the first underscore";
    EXPECT_EQ(mydb_gamecfg::mydb_monster_name_get(1101), "半兽人") << "a name without one is whole";
    // Id 9 is no monster of the sample. Each lookup has its own missing result: empty text for the
    // name, 0 for the level, a false value for the whole row.
    EXPECT_EQ(mydb_gamecfg::mydb_monster_name_get(9), "");
    EXPECT_EQ(mydb_gamecfg::mydb_monster_dress_get(2001), 10);
    EXPECT_EQ(mydb_gamecfg::mydb_monster_level_get(9), 0);
    EXPECT_EQ(mydb_gamecfg::mydb_monster_drop_get(2001), "10004#10101#30001");
    EXPECT_FALSE(mydb_gamecfg::mydb_monster_data_get(9));

    auto town = mydb_gamecfg::mydb_minmapGen_tbl_map.get(1000);
    ASSERT_TRUE(town);
    ASSERT_EQ(town->m_Npcs.size(), 2u);
    EXPECT_EQ(town->m_Npcs[0]->name, "药店老板");
    auto doors = mydb_gamecfg::mydb_minimapdoor_hashmap.get(1000);
    ASSERT_TRUE(doors);
    ASSERT_EQ(doors->m_MapDoor.size(), 2u);
    EXPECT_EQ(doors->m_MapDoor[1]->name, "银杏村");
    EXPECT_EQ(doors->m_MapDoor[1]->x, 5);

    auto demo = mydb_gamecfg::m_WorldMapIDHash_get(1000);
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->sName, "demo");
    EXPECT_EQ(demo->nFildId, 1000) << "file id 0 means the map's own id";
    // The id may be given as text or as a number. Row 3002 has a file id of its own, 3001, so the
    // fallback to the map id seen with 1000 does not apply.
    EXPECT_EQ(mydb_gamecfg::m_WorldMapIDHash_get("3002")->nFildId, 3001);
    EXPECT_EQ(mydb_gamecfg::m_WorldMapIDHash_get(1001)->crosspeople, 1);

    // The argument is not the row's id: 6 finds the row with id 3, while the row for 5 has id 150
    // and is left out.
    EXPECT_TRUE(mydb_gamecfg::mydb_getmapui_config_get(6)) << "id 3 is below 100";
    EXPECT_FALSE(mydb_gamecfg::mydb_getmapui_config_get(5)) << "its only row has id 150";
    EXPECT_EQ(mydb_gamecfg::mydb_herosummon_getByHeroId("60011").getInt("id"), 1);
    EXPECT_EQ(mydb_gamecfg::mydb_herosummon_get(2).getInt("heroId"), 60012);
    // The key is Lv, then Job. A row with Lv 0 or an empty Job gets no key, but it still counts in
    // mydb_artsoul_Array.
    EXPECT_TRUE(mydb_gamecfg::mydb_artsoul_get(1, 2));
    EXPECT_FALSE(mydb_gamecfg::mydb_artsoul_get(0, 1)) << "Lv 0 is left out";
    EXPECT_FALSE(mydb_gamecfg::mydb_artsoul_get("2", "")) << "an empty Job is left out";
    EXPECT_EQ(mydb_gamecfg::mydb_artsoul_Array.size(), 5u) << "rows kept";
    // These keys are passed ready joined, and the separator depends on the table: # here, _ for
    // the hero magic below.
    EXPECT_TRUE(mydb_gamecfg::mydb_lunhuiobj_get("1#1#1"));
    EXPECT_TRUE(mydb_gamecfg::mydb_heroMagic_get("2_1"));
    EXPECT_EQ(mydb_gamecfg::mydb_rewardHall_getByAwardId(8).getInt("serId"), 3);
    // Duplicates are not settled alike in every index: here the first row stays, while in
    // mydb_drugbuff_get the last one does.
    EXPECT_EQ(mydb_gamecfg::mydb_tasknpc_talk_lst(101).getText("talk"), "勇士,需要药品吗?") << "the first row wins";
    EXPECT_EQ(mydb_gamecfg::mydb_imgAlertdata_get(1, 1).getText("img"), "task_done");
    EXPECT_FALSE(mydb_gamecfg::mydb_imgAlertdata_get(1, 2));
    EXPECT_EQ(mydb_gamecfg::mydb_npctalk_map.get(201)->lines, (std::vector<std::string>{"站住!", "城里禁止打斗"}));
    EXPECT_EQ(mydb_gamecfg::mydb_honourRank_Array.size(), 3u);
    EXPECT_EQ(mydb_gamecfg::mydb_honourRank_get("2").getText("name"), "百夫长");
    EXPECT_EQ(mydb_gamecfg::mydb_yunOpenSer_map.size(), 12u);
    EXPECT_EQ(mydb_gamecfg::mydb_guildconfig_get().size(), 1u);
    EXPECT_EQ(mydb_gamecfg::mydb_guildconfig_get()[0].getText("compIndex"), "33") << "text columns stay text";

    // Achievements are read by position as levels 1, 2, ...
    const auto levels = mydb_gamecfg::mydb_achievement_map.values();
    // Level n sits at index n - 1, so levels[2] below is level 3. This holds only while values()
    // keeps the order of the rows.
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[2].getText("name"), "声名远扬");
}

TEST_F(GameCfg, HeadPointDropsAndBossRoutes) {
    load();
    auto drop = mydb_gamecfg::mydb_headPoint_numdrop_get("1_1");
    ASSERT_TRUE(drop);
    EXPECT_EQ(*drop, (mydb_gamecfg::Point{10, -20}));
    // Three different causes give the same missing result: an index of 0, an empty numdrop and a
    // key without a row.
    EXPECT_FALSE(mydb_gamecfg::mydb_headPoint_numdrop_get("1_2")) << "index 0 is not indexed";
    EXPECT_FALSE(mydb_gamecfg::mydb_headPoint_numdrop_get("2_1")) << "an empty numdrop";
    EXPECT_FALSE(mydb_gamecfg::mydb_headPoint_numdrop_get("9_9"));

    // This lookup takes both ids joined by _, while mydb_monster_xfxmove_get takes them as two
    // arguments and answers without the $ and place name. An unknown pair gives empty text in
    // both.
    EXPECT_EQ(mydb_gamecfg::mydb_monster_fly_mapstr2_get("2001_3002"), "findnpc`95`0`0`$幽暗地牢");
    EXPECT_EQ(mydb_gamecfg::mydb_monster_fly_mapstr2_get("2002_1109"), "findnpc`94`0`0`$沙漠遗迹");
    EXPECT_EQ(mydb_gamecfg::mydb_monster_fly_mapstr2_get("2001_1001"), "findpoint`1001`50`40$比奇城");
    EXPECT_EQ(mydb_gamecfg::mydb_monster_fly_mapstr2_get("1_1"), "");
    EXPECT_EQ(mydb_gamecfg::mydb_monster_xfxmove_get("2001", "3002"), "findpoint`3002`22`18");
    EXPECT_EQ(mydb_gamecfg::mydb_monster_xfxmove_get("2001", "1"), "");
    // Two boss rows share dress 10: the first one's anchor stays.
    const auto show = mydb_gamecfg::mydb_clientboss_show_map.get("10");
    EXPECT_EQ(show.anchorX, 100);
    EXPECT_EQ(show.anchorY, 232);
    EXPECT_DOUBLE_EQ(show.scale, 1.1);
    EXPECT_TRUE(show.anchored);
    EXPECT_FALSE(mydb_gamecfg::mydb_clientboss_show_map.get("12").anchored) << "dress 12's row leaves its anchors empty";
}

TEST_F(GameCfg, DuplicateKeysFollowTheirRules) {
    BdfTestWriter extra;
    // The nullopt entry is a missing row between the two rows of gate 7. The build has to step
    // over it and still read the rows behind it.
    extra.table("mydb_mapgate_tbl",
                {ICol("id"), ICol("srcmapid"), ICol("sx"), ICol("sy"), ICol("dstmapid"), ICol("dx"), ICol("dy"),
                 TCol("srcmapname"), TCol("dstmapname"), ICol("clientshow")},
                {std::vector{N(7), N(1000), N(1), N(1), N(1001), N(2), N(2), T("a"), T("b"), N(1)},
                 std::nullopt,
                 std::vector{N(7), N(1000), N(3), N(3), N(1003), N(4), N(4), T("a"), T("c"), N(1)},
                 std::vector{N(8), N(1000), N(5), N(5), N(1003), N(6), N(6), T("a"), T("c"), N(0)}});
    extra.table("mydb_drugbuff_tbl", {ICol("buffid"), TCol("name")},
                {std::vector{N(1), T("first")}, std::vector{N(1), T("second")}});
    load(&extra);
    ASSERT_TRUE(mydb_gamecfg::mapgate_map.get(7));
    EXPECT_EQ(mydb_gamecfg::mapgate_map.get(7)->dstmapid, 1003) << "the later gate replaces the earlier";
    // This index is keyed by source map and collects rows instead of replacing them, so the first
    // row of gate 7 survives here though mapgate_map has lost it. Gate 8 drops out because its
    // clientshow is 0.
    const auto shown = mydb_gamecfg::mapgate_map_show.get(1000);
    ASSERT_EQ(shown.size(), 2u) << "both rows of gate 7 are shown, gate 8 is hidden";
    EXPECT_EQ(shown[0]->dstmapid, 1001);
    EXPECT_EQ(shown[1]->dstmapid, 1003);
    EXPECT_EQ(mydb_gamecfg::mydb_drugbuff_get("1").getText("name"), "second");
    EXPECT_EQ(mydb_gamecfg::mydb_drugbuff_get(1).getText("name"), "second") << "a number and its text are one key";
}

TEST_F(GameCfg, SafeZonePolygonsFromTheGlobalStrings) {
    load();
    ASSERT_EQ(mydb_gamecfg::mydb_blockpoint_map.size(), 2u) << "the sample's empty part is skipped";
    EXPECT_EQ(mydb_gamecfg::mydb_blockpoint_map.get(1000).size(), 4u);

    // Parts are separated by commas. A part is a map id, a #, then x and y in turn joined by &, so
    // 1&2&3&4&5&6 makes the three points (1, 2), (3, 4) and (5, 6).
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, size_t>> polygons; // map id, point count
    } cases[] = {
        {"1003#1&2&3&4&5&6,,1000#0&0&9&0&9&9&0&9", {{"1003", 3}, {"1000", 4}}},
        {"", {}},
        {",,,", {}},
        {"1000", {}},                 // no "#": left out
        {"#1&2", {}},                 // no map id: left out
        {"1000#1&2&3", {{"1000", 2}}}, // a lone last x: a last vertex with y 0
        {"1000#", {{"1000", 0}}},
        {"5#1&&2", {{"5", 1}}},       // an empty number between separators is skipped
        {"5#1&2,5#3&4&5&6", {{"5", 2}}}, // the later part of a map replaces the earlier
    };
    for (const Case& c : cases) {
        const auto map = mydb_gamecfg::parseBlockPoints(c.text);
        // Has to stop the test on a mismatch, since the loop below indexes c.polygons by the
        // position of the key in the map.
        ASSERT_EQ(map.size(), c.polygons.size()) << c.text;
        // The keys are expected in reading order, not sorted: in the first case 1003 comes before
        // 1000.
        const auto keys = map.keys();
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(keys[i].text(), c.polygons[i].first) << c.text;
            EXPECT_EQ(map.get(keys[i]).size(), c.polygons[i].second) << c.text;
        }
    }
    const auto pts = mydb_gamecfg::parseBlockPoints("7#-1&2&30&40").get(7);
    EXPECT_EQ(pts, (std::vector<mydb_gamecfg::Point>{{-1, 2}, {30, 40}}));
    EXPECT_EQ(mydb_gamecfg::parseBlockPoints("7#1&2&3").get(7), (std::vector<mydb_gamecfg::Point>{{1, 2}, {3, 0}}));
}

TEST_F(GameCfg, MinimapDoorTextsThatAreNotNameXyAreLeftOut) {
    // A door is name#x#y and doors are separated by |. An empty stretch between bars is skipped
    // without being counted, an empty name is accepted, and fields after y are ignored. Only a
    // text with a missing or non-numeric coordinate counts as dropped.
    struct Case {
        const char* linkdata;
        size_t doors;
        int dropped;
    } cases[] = {
        {"a#1#2|b#3#4", 2, 0}, {"", 0, 0}, {"||", 0, 0}, {"a#1", 0, 1},
        {"a#x#2|b#3#4", 1, 1}, {"#1#2", 1, 0}, {"a#1#2#extra", 1, 0},
    };
    for (const Case& c : cases) {
        // Starts at -1 so that an expected 0 proves the count is written even when nothing was
        // dropped.
        int dropped = -1;
        const auto m = stmapDoorMap::fromLinkdata(c.linkdata, &dropped);
        EXPECT_EQ(m.m_MapDoor.size(), c.doors) << c.linkdata;
        EXPECT_EQ(dropped, c.dropped) << c.linkdata;
    }
}

TEST_F(GameCfg, SynthesisAndJewelryScansFilterByJob) {
    load();
    // fftype 1: the sword (job 1) and the wand (job 2).
    auto forWarrior = mydb_gamecfg::mydb_eqsyn_get_fftype("1", 1);
    ASSERT_EQ(forWarrior.size(), 1u);
    EXPECT_EQ(forWarrior[0].itemBase->id, 10001);
    // fftype 2: a job-0 material and a row whose item is not in the item table,
    // which has no item base and is never offered.
    auto anyJob = mydb_gamecfg::mydb_eqsyn_get_fftype("2", 3);
    // Job 0 fits whichever job is asked: the query is for job 3 and still gets the material.
    ASSERT_EQ(anyJob.size(), 1u);
    EXPECT_EQ(anyJob[0].itemBase->id, 10301);
    // The array keeps all the rows, also the one without an item base, so code that walks it
    // directly has to test itemBase for null as the fftype query does.
    EXPECT_EQ(mydb_gamecfg::mydb_equipsyn_Array.size(), 8u);
    EXPECT_EQ(mydb_gamecfg::mydb_equipsyn_Array[3].itemBase, nullptr);
    EXPECT_TRUE(mydb_gamecfg::mydb_eqsyn_get_fftype("9", 1).empty());

    EXPECT_EQ(mydb_gamecfg::mydb_moshi_get_id("60001", 2).size(), 1u);
    EXPECT_EQ(mydb_gamecfg::mydb_moshi_get_id("60001", 2)[0].getText("cost"), "181=20#182=10#60011=1");
    EXPECT_TRUE(mydb_gamecfg::mydb_moshi_get_id("60001", 4).empty());
}

TEST_F(GameCfg, StartUpFailsClearlyWithoutItsTables) {
    std::string error;
    // Nothing is loaded here, and one call reports both problems: the build goes on after the
    // first missing piece and collects the errors.
    EXPECT_FALSE(mydb_gamecfg::Init_mydb_cfg("", &error));
    EXPECT_NE(error.find("mydb_item_base_tbl"), std::string::npos) << error;
    EXPECT_NE(error.find("worldmap"), std::string::npos) << error;
    // Lookups still answer, with their missing results.
    EXPECT_EQ(mydb_gamecfg::mydb_item_base_map_get(10001), nullptr);
    EXPECT_EQ(mydb_gamecfg::mydb_monster_name_get(1), "");

    ASSERT_TRUE(BdfManager::loadFolder(kConfig));
    // The tables are present this time and the world map text breaks off inside an attribute.
    // Indexes can therefore be filled although the build failed, so a caller has to go by the
    // return value and not by a lookup that answers.
    EXPECT_FALSE(mydb_gamecfg::Init_mydb_cfg("<worldmap><map id=", &error));
    EXPECT_NE(error.find("not XML"), std::string::npos) << error;
    EXPECT_TRUE(mydb_gamecfg::mydb_item_base_map_get(10001)) << "what could be built was built";
}
