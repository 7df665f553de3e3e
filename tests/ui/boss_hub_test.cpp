// The boss hub: the grouped live and world lists with their travel links,
// the personal bosses' requirements, state and entry, the answers that come
// after a tab change, its openers and the quick-buy rows.
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "../component/LogCapture.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "creatures/MainPlayer.h"
#include "engine/Sprintf.h"
#include "ui/ClientDialogs.h"
#include "ui/bag.h"
#include "ui/copy/bossChallengeDialog.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"

using namespace client;

namespace kit {
namespace {

// Two bosses of one name group (the lower one on a map of the NPC-95
// travel), a third boss alone and one without a client boss row.
constexpr int A = 101, B = 102, C = 103, NOROW = 104, SIXDROPS = 105;

// Fixture for the boss hub. A and B share the name before "_", which is what makes them one group;
// the tests vary which of the two arrives first, is alive or is near the player. NOROW has a
// monster row but no boss row, and SIXDROPS is there for its long drop list.
class BossHub : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        useLayout("ui_bossChallengedialog");
        using namespace client::testing;
        BdfTestWriter w;
        // Drops are ids joined by "#". The "##" in the last row leaves an empty part that must not
        // become a slot: six ids, six slots. The three monsters from 9001 on are the personal
        // bosses.
        w.table("mydb_monster_tbl", {ICol("monid"), TCol("name"), ICol("dressid"), TCol("dropid"), ICol("level")},
                {std::vector{N(A), T("魔王_一层"), N(10), T("30001#30002"), N(10)},
                 std::vector{N(B), T("魔王_二层"), N(10), T(""), N(20)},
                 std::vector{N(C), T("狼王"), N(11), T("30001"), N(15)},
                 std::vector{N(NOROW), T("蛇王"), N(12), T(""), N(30)},
                 std::vector{N(9001), T("守卫"), N(10), T(""), N(40)},
                 std::vector{N(9002), T("魔龙"), N(10), T(""), N(50)},
                 std::vector{N(9003), T("教主"), N(10), T(""), N(60)},
                 std::vector{N(SIXDROPS), T("宝王"), N(10), T("30001##30002#30003#30004#30005#30006"), N(70)}});
        // time is in seconds: 3600 for A shows as 60 minutes. C has empty anchors and scale 0,
        // which makes the picture fall back to being centred at the default scale.
        w.table("clientdb_boss_tbl",
                {ICol("monid"), ICol("realmapid"), ICol("mapid"), ICol("X"), ICol("Y"), TCol("mapName"), ICol("dressid"),
                 ICol("time"), ICol("anchorX"), ICol("anchorY"), RCol("scale")},
                {std::vector{N(A), N(3001), N(3001), N(1), N(2), T("魔窟"), N(10), N(3600), N(100), N(230), R(1.2)},
                 std::vector{N(B), N(2001), N(2001), N(5), N(6), T("魔殿"), N(10), N(7200), N(0), N(0), R(2)},
                 std::vector{N(C), N(1001), N(1001), N(7), N(8), T("狼穴"), N(11), N(1800), E, E, R(0)}});
        // Ten pages of the score track; node n's attributes name its level.
        w.generatedTable("clientdb_boss_score_tbl",
                         {ICol("id"), ICol("type"), TCol("name"), TCol("zhan"), TCol("fa"), TCol("dao"), TCol("uilocal")}, 120,
                         [](size_t i) -> BdfTestWriter::Row {
                             // Node ids start at 1, twelve to a page, and only the first of a page
                             // has a title. Node 13 gives (13 - 1) / 12 + 1 = 2 as type, "page13"
                             // as name and 0 as its x position; node 14 has no title and stands at
                             // 40.
                             const int id = int(i) + 1;
                             const std::string n = std::to_string(id);
                             return std::vector{N(id), N((id - 1) / 12 + 1), T(id % 12 == 1 ? "page" + n : ""),
                                                T(n + "#1-" + n + "#2-2#3-3#4-4#5-5"), T("0#0-0#0-0#0-0#0-0#0-0"),
                                                T("0#0-0#0-0#0-0#0-0#0-0"), T(std::to_string(((id - 1) % 12) * 40) + "#7")};
                         });
        // Names for the items of the quick-buy rows; the mall entries in that test refer to these
        // three ids.
        w.table("mydb_item_base_tbl", {ICol("id"), TCol("name"), TCol("namecolor")},
                {std::vector{N(18), T("召唤令"), T("4")}, std::vector{N(19), T("刷新令"), T("5")},
                 std::vector{N(27), T("幸运符"), T("3")}});
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        registerClientDialogs();
        // The fixture keeps the player so that tests can set level, rebirth and job on the same
        // object the game reads.
        me = std::make_shared<MainPlayer>();
        Game::setMainPlayer(me);
        control::DailyCopyID = 0;
        // Drops whatever set-up sent, so the calls compared right after open() are the hub's own.
        sent.clear();
    }
    // requestOnBuild, the bag, the mall data and DailyCopyID are static and would leak into the
    // next test. Left at false, requestOnBuild would make the next hub open without asking for its
    // list.
    void TearDown() override
    {
        if (bossChallengeDialog::instance) bossChallengeDialog::instance->Close();
        bossChallengeDialog::requestOnBuild = true;
        bag::m_cAllItemMap.clear();
        MallAllDatas::reset();
        control::DailyCopyID = 0;
        hud::resetCalls();
        SocialTest::TearDown();
    }
    // EXPECT instead of ASSERT, because gtest's ASSERT macros return without a value and cannot
    // stand in a function that returns one.
    bossChallengeDialog& open()
    {
        EXPECT_TRUE(hud::showDialog("bossChallengeDialog"));
        return bossChallengeDialog::getme();
    }
    std::vector<std::string> linkCommands(const bossChallengeDialog& d)
    {
        std::vector<std::string> out;
        for (const auto& l : d.links()) out.push_back(l->command);
        return out;
    }
    // The monster that stands for each row, which for a group is not the whole group: A and B
    // together give just one id.
    std::vector<int> rows(const bossChallengeDialog& d)
    {
        std::vector<int> out;
        for (const auto& c : d.cells()) out.push_back(c->monId);
        return out;
    }
    // Replaces the whole bag with one stack of n tickets, so calling it again sets the count
    // instead of adding to it.
    void tickets(int n)
    {
        bag::m_cAllItemMap.clear();
        auto t = std::make_shared<stItem>();
        t->dwBaseID = bossChallengeDialog::kTicket;
        t->dwCount = n;
        bag::m_cAllItemMap.put(HashKey("1"), t);
    }
    std::shared_ptr<MainPlayer> me;
};

TEST_F(BossHub, AGroupMakesOneRowWhoseLinksTravelFromAnyMapButTheFirstBosss)
{
    bossChallengeDialog& d = open();
    EXPECT_EQ(calls(), (std::vector<std::string>{"guaiwusiwang_huoqu(bossChallengeDialog`3,1)"}));
    EXPECT_EQ(d.tab(), bossChallengeDialog::TAB_LIVE);

    // B arrives first but A is lower: A stands for the group, its link first.
    d.OnScriptMsg({"3+" + std::to_string(B) + "=0=2001+" + std::to_string(A) + "=0=3001+" + std::to_string(C) + "=0=1001"});
    EXPECT_EQ(rows(d), (std::vector<int>{A, C}));
    EXPECT_EQ(d.selectedMonster(), A);
    // A lies on map 3001 and is reached through NPC 95, B on map 2001 directly at its cell 5, 6
    // from the boss table. The links follow the ids, not the order of the answer.
    EXPECT_EQ(linkCommands(d), (std::vector<std::string>{"findnpc`95`0`0`", "findpoint`2001`5`6"}));
    EXPECT_EQ(d.links()[1]->mapName, "魔殿");
    EXPECT_EQ(bits::find<VzLabel>(*d.links()[0], 36)->text(), "魔窟" + bits::text("bossChallenge", 2));
    EXPECT_EQ(d.curTmpMapid, 3001);
    // No atlas has been written in this test, so the level text and the drops stay empty however
    // often the list is rebuilt.
    EXPECT_EQ(d.getLabel(31)->text(), "");
    EXPECT_EQ(d.drops().size(), 0u) << "the boss picture, level and drops wait for the atlas";

    // Standing on A's map, the row's first boss, any link of the row closes
    // the hub without travelling.
    gamemap::getme().setMapIdForTest(3001);
    LuaScript::flynpc.clear();
    d.tapLink(1);
    EXPECT_EQ(LuaScript::flynpc, "") << "the link to B's map compares with A's map";
    EXPECT_FALSE(bossChallengeDialog::instance) << "a link closes the hub";

    // Standing on B's map, B's own link travels: the row's boss is A.
    bossChallengeDialog& again = open();
    // The first hub closed with its link, so this is a new one with an empty list and the answer
    // has to be given again.
    again.OnScriptMsg({"3+" + std::to_string(A) + "=0=3001+" + std::to_string(B) + "=0=2001"});
    gamemap::getme().setMapIdForTest(2001);
    LuaScript::flynpc.clear();
    // The same tap with the player on map 2001. Comparing with the link's own map would stop this
    // journey, though the player may stand far from B; comparing with the map of A lets it go.
    again.tapLink(1);
    EXPECT_EQ(LuaScript::flynpc, "findpoint`2001`5`6");
    EXPECT_FALSE(bossChallengeDialog::instance);
}

TEST_F(BossHub, TheBossStandsWithItsLevelAndDropsOnceItsPicturesArrive)
{
    assetfixture::PackWriter w;
    // A small atlas is written where the hub loads its boss pictures. Dress 10 gets 200 by 240 and
    // dress 11 gets 100 by 120, and the two frames of a dress share one rectangle. The position
    // checks below depend on these sizes.
    w.page("bossStandTex", 410, 241);
    w.region("stand_10_1", 0, 0, 0, 200, 240);
    w.region("stand_10_2", 0, 0, 0, 200, 240);
    w.region("stand_11_1", 0, 201, 0, 100, 120);
    w.region("stand_11_2", 0, 201, 0, 100, 120);
    assetfixture::writeAll(dir / "app/assets/res_and/uishow/bossStandTex.vmpk", w.bytes());
    bossChallengeDialog& d = open();
    d.OnScriptMsg({"3+" + std::to_string(A) + "=0=3001+" + std::to_string(C) + "=0=1001"});
    EXPECT_TRUE(d.drops().empty());
    // The atlas loads over several frames. The limit of 50 turns a load that never ends into a
    // failed ASSERT instead of a test that hangs.
    for (int i = 0; i < 50 && !assets->getTextureAtlas(bossChallengeDialog::kAtlas); ++i) frame();
    ASSERT_TRUE(assets->getTextureAtlas(bossChallengeDialog::kAtlas));
    // One more frame lets the hub notice the atlas and redraw, as the loop may stop in the very
    // frame the atlas arrived.
    frame();
    // The atlas redraws the boss selected when it arrived: the anchor point
    // (100, 230) scaled by 1.2 stands on the model area's bottom centre.
    EXPECT_EQ(d.getLabel(31)->text(), "10" + bits::text("system", 226));
    ASSERT_EQ(d.drops().size(), 2u);
    EXPECT_GT(d.drops()[1]->x(), d.drops()[0]->x());
    auto model = d.getPanel(30);
    EXPECT_FLOAT_EQ(d.picture()->scaleX(), 1.2f);
    // The anchor is scaled with the picture: 100 * 1.2 = 120 across and 230 * 1.2 = 276 down, and
    // these are taken from the bottom centre of the model area.
    EXPECT_FLOAT_EQ(d.picture()->x(), model->width() / 2 - 120);
    EXPECT_FLOAT_EQ(d.picture()->y(), model->height() - 276);
    // Without anchors and with scale 0: centred at the default scale.
    d.selectCell(1);
    // C is 100 by 120, so at scale 1.5 half of it is 75 by 90, which is taken from the middle of
    // the area. Its single drop also shows that the two slots of A are gone.
    EXPECT_FLOAT_EQ(d.picture()->scaleX(), 1.5f);
    EXPECT_FLOAT_EQ(d.picture()->x(), model->width() / 2 - 75);
    EXPECT_FLOAT_EQ(d.picture()->y(), model->height() / 2 - 90);
    EXPECT_EQ(d.drops().size(), 1u) << "the previous boss's slots are removed";
    // A slot for every id of the drop list, however many, side by side.
    LuaScript::script("opendialog`bossChallengeDialog`3+" + std::to_string(SIXDROPS) + "=0=3001");
    frame();
    ASSERT_EQ(d.drops().size(), 6u);
    for (size_t i = 1; i < 6; ++i) EXPECT_GT(d.drops()[i]->x(), d.drops()[i - 1]->x()) << i;

    // The hub holds the atlas only while it is open, so after Close the asset store must no longer
    // find it.
    d.Close();
    EXPECT_FALSE(assets->getTextureAtlas(bossChallengeDialog::kAtlas)) << "closing releases the boss pictures";
}

TEST_F(BossHub, LiveSkipsRespawningBossesAndWorldShowsTheInterval)
{
    bossChallengeDialog& d = open();
    // A is 30 s from respawning, B is alive, and NOROW has 5 s left and no boss row. The same
    // answer is given to both tabs to show how they filter it differently.
    const std::string answer = "3+" + std::to_string(A) + "=30=3001+" + std::to_string(B) + "=0=2001+" +
                               std::to_string(NOROW) + "=5=1";
    d.OnScriptMsg({answer});
    EXPECT_EQ(rows(d), (std::vector<int>{B})) << "the living B stands for the group";
    // Only B has a link: a member of the group that is still respawning is dropped from the links
    // as well as from the list.
    EXPECT_EQ(linkCommands(d), (std::vector<std::string>{"findpoint`2001`5`6"}));

    d.selectTab(bossChallengeDialog::TAB_WORLD);
    d.OnScriptMsg({answer});
    // The world tab keeps respawning bosses, so the lower id A stands for the group again and both
    // members have a link. The label gives the interval from the boss table, 3600 / 60 = 60
    // minutes, not the 30 s left.
    EXPECT_EQ(rows(d), (std::vector<int>{A, NOROW}));
    EXPECT_TRUE(d.getLabel(33)->visible());
    EXPECT_EQ(d.getLabel(33)->text(), sprintf(bits::text("bossChallenge", 1), 60) + bits::text("system", 26));
    EXPECT_EQ(linkCommands(d).size(), 2u);
    EXPECT_EQ(bits::find<VzLabel>(*d.links()[0], 36)->text(), "魔窟") << "world links show the name alone";
    d.tapLink(0);
    EXPECT_TRUE(bossChallengeDialog::instance) << "world links do not travel";

    // NOROW has no interval of its own, so the label still shows the 60 minutes of A, selected
    // before it.
    d.selectCell(1);
    EXPECT_TRUE(d.links().empty()) << "a boss without a boss row has no link";
    EXPECT_EQ(d.getLabel(33)->text(), sprintf(bits::text("bossChallenge", 1), 60) + bits::text("system", 26))
        << "and keeps the respawn label";

    d.selectTab(bossChallengeDialog::TAB_LIVE);
    // The earlier rows have to be removed when nothing in the new answer is alive; the empty list
    // is a valid result, not a reason to keep the old one.
    d.OnScriptMsg({"3+" + std::to_string(A) + "=30=3001"});
    EXPECT_TRUE(d.cells().empty()) << "a live tab of respawning bosses is empty";
}

TEST_F(BossHub, PersonalBossRequirementsStateAndEntry)
{
    bossChallengeDialog& d = open();
    // Chosen so that the first boss is out of reach by level (40 against 1), the second is met by
    // rebirth, and the tickets sit exactly on the limit.
    me->m_nLevel = 1;
    me->ZSlevel = 2;
    tickets(3);
    sent.clear();
    d.selectTab(bossChallengeDialog::TAB_PRIVATE);
    EXPECT_EQ(rows(d), (std::vector<int>{9001, 9002, 9003}));
    EXPECT_TRUE(d.getButton(43)->visible());
    // The personal list is built by the client, so selecting the tab asks only for the state of
    // boss 1.
    EXPECT_EQ(calls(), (std::vector<std::string>{"ruchangfuben_shuju(bossChallengeDialog`2,1,1)"}))
        << "no list request on the personal tab";
    // Red marks a need that is not met.
    EXPECT_NE(d.requirementMarkup().find("<font color='#ff3300'>40</font>"), std::string::npos);

    // "z2" is met by a rebirth level of 2, whatever the level; holding exactly
    // the three tickets it costs shows the need as short, a fourth as met.
    d.selectCell(1);
    EXPECT_EQ(d.bossNumber(), 2);
    // The fixed part of the text is built once. The checks below add only the ticket part, whose
    // colour changes with the bag.
    const std::string req = sprintf(bits::text("bossChallenge", 3), "<font color='#eadf9d'>" + bits::text("system", 38) + "2</font>");
    EXPECT_EQ(d.requirementMarkup(), req + "、" + sprintf(bits::text("bossChallenge", 4), "<font color='#ff3300'>3</font>"));
    tickets(4);
    // The fields used from this answer are the entries used, the entries allowed and the tickets
    // needed, in its last three places. It also rebuilds the requirement text against the new bag,
    // so tickets(4) turns the 3 to the met colour.
    d.OnScriptMsg({"2+0+0+3+3"});
    EXPECT_EQ(d.requirementMarkup(), req + "、" + sprintf(bits::text("bossChallenge", 4), "<font color='#eadf9d'>3</font>"));
    tickets(2);
    d.OnScriptMsg({"2+0+0+3+3"});
    EXPECT_EQ(d.requirementMarkup(), req + "、" + sprintf(bits::text("bossChallenge", 4), "<font color='#ff3300'>3</font>"));

    // 3 allowed less 1 used leaves 2, shown in green. In the next answer 3 - 3 = 0 is left and the
    // colour turns red.
    d.OnScriptMsg({"2+1+1+3+0"});
    EXPECT_EQ(d.leftMarkup(), sprintf(bits::text("bossChallenge", 5), "2"));
    EXPECT_EQ(d.leftColour(), 0x74E60Eu);
    EXPECT_EQ(d.requirementMarkup(), req) << "a need of 0 drops the ticket text";
    d.OnScriptMsg({"2+0+3+3+1"});
    EXPECT_EQ(d.leftColour(), 0xFF3300u);

    sent.clear();
    // The entry is sent for the selected boss, number 2, which is also kept in DailyCopyID. The
    // last answer left no entries, and the command goes out all the same.
    d.challenge();
    EXPECT_EQ(calls(), (std::vector<std::string>{"richangfuben_jinru(2,1)"}));
    EXPECT_EQ(hud().Cur_CopyType, 1);
    EXPECT_EQ(control::DailyCopyID, 2);
    EXPECT_TRUE(bossChallengeDialog::instance) << "the hub stays open";
}

TEST_F(BossHub, AnAnswerAfterATabChangeKeepsThePersonalList)
{
    const std::string answer = "3+" + std::to_string(C) + "=0=1001";
    // The private opening right after a build drops that build's answer.
    LuaScript::script("opendialog`ui_bosschanll_private");
    ASSERT_TRUE(bossChallengeDialog::instance);
    bossChallengeDialog& d = *bossChallengeDialog::instance;
    EXPECT_EQ(d.tab(), bossChallengeDialog::TAB_PRIVATE);
    EXPECT_TRUE(d.privatePage());
    // The late answer goes into the store and uses up the flag, but the three personal rows stay.
    // Drawn instead, it would put a live boss under the personal tab.
    d.OnScriptMsg({answer});
    EXPECT_EQ(rows(d), (std::vector<int>{9001, 9002, 9003}));
    EXPECT_EQ(d.store().size(), 1u) << "stored, not shown";
    EXPECT_FALSE(d.privatePage());
    // With the flag used up, the next live answer is shown as usual.
    d.selectTab(bossChallengeDialog::TAB_LIVE);
    d.OnScriptMsg({answer});
    EXPECT_EQ(rows(d), (std::vector<int>{C}));

    // A request still pending when the player moves to the personal tab.
    d.selectTab(bossChallengeDialog::TAB_WORLD);
    d.selectTab(bossChallengeDialog::TAB_PRIVATE);
    d.OnScriptMsg({answer});
    EXPECT_EQ(rows(d), (std::vector<int>{9001, 9002, 9003}));
    d.selectCell(0);
    EXPECT_EQ(d.bossNumber(), 1);

    // The private page on a built hub with nothing pending flags nothing: the
    // next live answer shows.
    d.selectTab(bossChallengeDialog::TAB_LIVE);
    d.OnScriptMsg({answer});
    // With no answer due, a flag set here would swallow the next live list, which the lines below
    // expect to see.
    hud::callDialog("bossChallengeDialog.setprivatepage", {});
    EXPECT_FALSE(d.privatePage());
    d.selectTab(bossChallengeDialog::TAB_LIVE);
    d.OnScriptMsg({answer});
    EXPECT_EQ(rows(d), (std::vector<int>{C}));
}

TEST_F(BossHub, OpenersAndTheSecondPersonalBossOfTheBossQuest)
{
    // After its step a command goes on to the dialog of its own name: there
    // is none called "ui_bosschanll", so that command is told so and fails.
    struct Case {
        // opens says whether a hub exists after the command and result is what the script call
        // returns. The two differ for ui_bosschanll, which opens the hub and still fails.
        const char* command;
        bool opens;
        bool result;
    };
    // The "`x" cases carry a payload that is no list, and such a command must not build a hub.
    for (const Case& c : {Case{"opendialog`ui_bosschanll", true, false}, Case{"opendialog`bossChallengeDialog", true, true},
                          Case{"opendialog`ui_bosschanll`x", false, false}, Case{"opendialog`bossChallengeDialog`x", false, false}}) {
        sent.clear();
        // A new capture for each case, so a message logged by an earlier command is not taken for
        // this one's.
        LogCapture log;
        EXPECT_EQ(LuaScript::script(c.command), c.result) << c.command;
        EXPECT_EQ(log.has("找不到:[ui_bosschanll]面板"), std::string(c.command).find("ui_") != std::string::npos) << c.command;
        EXPECT_EQ(bool(bossChallengeDialog::instance), c.opens) << c.command;
        if (!c.opens) continue;
        EXPECT_EQ(bossChallengeDialog::instance->tab(), bossChallengeDialog::TAB_LIVE) << c.command;
        EXPECT_TRUE(shown(bossChallengeDialog::instance));
        EXPECT_EQ(calls().size(), 1u) << c.command;
        // The repeated command finds the hub open and must neither rebuild it nor ask again, so
        // the one request of the first opening remains the only one.
        LuaScript::script(c.command);
        EXPECT_EQ(calls().size(), 1u) << "an open hub is left alone: " << c.command;
        bossChallengeDialog::instance->Close();
    }

    // With this main quest the personal page opens on the second boss, 9002, and so the state
    // request carries number 2 instead of 1.
    hud().m_cQuestPanel.MainquestID = 777;
    sent.clear();
    bossChallengeDialog::intoPrivate();
    ASSERT_TRUE(bossChallengeDialog::instance);
    EXPECT_EQ(bossChallengeDialog::instance->selectedMonster(), 9002);
    EXPECT_EQ(calls(), (std::vector<std::string>{"ruchangfuben_shuju(bossChallengeDialog`2,2,1)"}))
        << "no list request";
    bossChallengeDialog::instance->Close();
    // intoPrivate opens the hub without its list request, and the static switch behind that has to
    // be true again afterwards, or later openings would stay empty.
    EXPECT_TRUE(bossChallengeDialog::requestOnBuild);
    hud().m_cQuestPanel.MainquestID = 0;
}

TEST_F(BossHub, TheScoreTabIsLockedUntilItsFeatureOpens)
{
    // The list names the features that are open. Without "9" the score tab's button 14 gives way
    // to the locked button 15, whose tap only shows a notice.
    hud().openBtnindexLst = {"8"};
    bossChallengeDialog& d = open();
    EXPECT_FALSE(d.getButton(14)->visible());
    EXPECT_TRUE(d.getButton(15)->visible());
    d.tapLocked();
    EXPECT_NE(centreTip().find(bits::text("system", 35)), std::string::npos);
    d.Close();
    // The lock is checked on a newly built hub, so the old one is closed first; the reference d
    // must not be used after that.
    hud().openBtnindexLst = {"9"};
    bossChallengeDialog& again = open();
    EXPECT_TRUE(again.getButton(14)->visible());
    EXPECT_FALSE(again.getButton(15)->visible());
}

TEST_F(BossHub, ScorePagesNodesArrowsAndTheExchange)
{
    hud().openBtnindexLst = {"9"};
    // Job 1 takes its attributes from the zhan column, the only one of the three that is not all
    // zeros. Level 100 is the last level that sees the note; at 101 the exchange button takes its
    // place, as the end of the test shows.
    me->m_nJob = 1;
    me->m_nLevel = 100;
    bossChallengeDialog& d = open();
    d.OnScriptMsg({"3+" + std::to_string(C) + "=0=1001"});
    sent.clear();
    d.selectScore();
    // Opening the score page sends two requests: the answer to the first has code 4 and fills the
    // track, that to the second has code 6 and fills the exchange section.
    EXPECT_EQ(calls(), (std::vector<std::string>{"shuxingxitong_minabandakai(bossChallengeDialog`4,8)",
                                                 "OpenBossJiFenView(bossChallengeDialog`6)"}));
    EXPECT_TRUE(d.getPanel(60)->visible());
    EXPECT_FALSE(d.getPanel(20)->visible());
    EXPECT_TRUE(d.getLabel(75)->visible()) << "level 100 sees the note";
    EXPECT_FALSE(d.getButton(81)->visible());
    EXPECT_EQ(d.getLabel(76)->text(), "100");
    EXPECT_EQ(d.getLabel(77)->text(), "99");

    // Reads the states afresh on each call: 1 for a node already reached, 2 for the next one to
    // buy, 0 for those after it.
    auto states = [&d] {
        std::vector<int> out;
        for (const auto& n : d.nodes()) out.push_back(n.state);
        return out;
    };
    // Level 12 of 120: the second page, its first node next; have equal to need shows red.
    d.OnScriptMsg({"4+12+300+300+120"});
    EXPECT_EQ(d.scorePage(), 1);
    ASSERT_EQ(d.nodes().size(), 12u);
    EXPECT_EQ(d.nodes()[0].id, 13);
    EXPECT_EQ(states(), (std::vector<int>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d.getLabel(65)->textColor(), bossChallengeDialog::kHaveShort);
    // The attribute text is cut at "#" alone: level 12 gives "12", "1-12", "2-2" and so on, the
    // dash being part of a range. That is why label 67 reads "1-12".
    EXPECT_EQ(d.getLabel(66)->text(), "12") << "the attributes of level 12 for job 1";
    EXPECT_EQ(d.getLabel(67)->text(), "1-12");
    EXPECT_EQ(d.getLabel(63)->text(), "page13");
    EXPECT_EQ(d.getLabel(63)->hAlign(), platform::HAlign::Right) << "the title stands top right";
    EXPECT_EQ(d.getLabel(63)->vAlign(), platform::VAlign::Top);
    sent.clear();
    // Node 14 is not next and its tap sends nothing; the single upgrade call comes from node 13.
    d.tapNode(14);
    d.tapNode(13);
    EXPECT_EQ(calls(), (std::vector<std::string>{"shuxingxitong_shengji(bossChallengeDialog`5,8)"}));
    d.pageLeft();
    EXPECT_EQ(d.scorePage(), 0);
    EXPECT_EQ(states(), std::vector<int>(12, 1)) << "the first page all reached";
    // Code 5 answers an upgrade with the same fields as code 4. 299 and 301 against a need of 300
    // fix the limit together with the equal case above: only more than the need counts as enough.
    d.OnScriptMsg({"5+12+300+299+120"});
    EXPECT_EQ(d.getLabel(65)->textColor(), bossChallengeDialog::kHaveShort);
    d.OnScriptMsg({"5+12+300+301+120"});
    EXPECT_EQ(d.getLabel(65)->textColor(), bossChallengeDialog::kHaveEnough);

    // Level 120 of 120: the last page all reached, taps do nothing, the right arrow says it is the last.
    d.OnScriptMsg({"4+120+0+0+120"});
    // 120 / 12 = 10 would be one past the end, so the page is held at 9, the last index of ten.
    EXPECT_EQ(d.scorePage(), 9);
    EXPECT_EQ(states(), std::vector<int>(12, 1));
    sent.clear();
    // 120 is already reached and 121 does not exist, so neither may send an upgrade.
    for (int id : {120, 121}) d.tapNode(id);
    EXPECT_TRUE(calls().empty());
    d.pageRight();
    EXPECT_NE(centreTip().find(bits::text("system", 37)), std::string::npos);
    // Level 30: page 2 is the last reachable one, later pages exist.
    d.OnScriptMsg({"4+30+0+0+120"});
    EXPECT_EQ(d.scorePage(), 2);
    d.pageRight();
    EXPECT_NE(centreTip().find(bits::text("system", 36)), std::string::npos);

    // A track shorter than a page has no page; of one whose last page is not
    // full only the whole pages show, and taps stop at their end.
    struct Case {
        const char* state;
        int page;
        size_t nodes;
        int pages;
    };
    // Only whole pages count: 8 / 12 = 0 leaves no page and index -1, and 30 / 12 = 2 leaves nodes
    // 1 to 24. Level 24 would select page 2, which is not whole, so it stays on page 1; level 30
    // does too.
    for (const Case& c : {Case{"4+3+10+5+8", -1, 0, 0}, Case{"4+0+10+5+0", -1, 0, 0}, Case{"4+24+1+1+30", 1, 12, 2},
                          Case{"4+30+1+1+30", 1, 12, 2}}) {
        d.OnScriptMsg({c.state});
        EXPECT_EQ(d.scorePage(), c.page) << c.state;
        EXPECT_EQ(d.nodes().size(), c.nodes) << c.state;
        EXPECT_EQ(d.scorePages(), c.pages) << c.state;
    }
    d.OnScriptMsg({"4+24+1+1+30"});
    sent.clear();
    // At level 24 node 25 is the next by number and within the track's 30, yet it lies on no page
    // shown, so its tap must send nothing.
    d.tapNode(25);
    EXPECT_TRUE(calls().empty()) << "node 25 is past the last full page";

    // The exchange section.
    d.OnScriptMsg({"6+150+149+500+0+x"});
    EXPECT_EQ(d.getLabel(79)->text(), "0");
    d.exchange();
    EXPECT_NE(centreTip().find(bits::text("bosschallengsys", 1)), std::string::npos);
    d.OnScriptMsg({"6+150+149+500+2+x"});
    sent.clear();
    d.exchange();
    // The answer "7" says the exchange is done, and both sections are asked for again because the
    // exchange changes them both.
    d.OnScriptMsg({"7"});
    EXPECT_EQ(calls(), (std::vector<std::string>{"BOSSJiFenDuiHuan(bossChallengeDialog`7)", "OpenBossJiFenView(bossChallengeDialog`6)",
                                                 "shuxingxitong_minabandakai(bossChallengeDialog`4,8)"}));

    // The boss tab in force is still live: its answer rebuilds the hidden list.
    d.OnScriptMsg({"3+" + std::to_string(A) + "=0=3001"});
    EXPECT_EQ(rows(d), (std::vector<int>{A}));
    EXPECT_FALSE(d.getPanel(20)->visible());
    // A level that is no number, too few fields, a negative level and an exchange answer without
    // values must all pass without a fatal failure.
    for (const char* bad : {"4+x+1+1+1", "4+1+1", "5+-3+1+1+1", "6"}) EXPECT_NO_FATAL_FAILURE(d.OnScriptMsg({bad})) << bad;

    // The level is raised while the hub is closed; the note and the button are then checked on a
    // new hub with its score page opened.
    d.Close();
    me->m_nLevel = 101;
    bossChallengeDialog& again = open();
    again.selectScore();
    EXPECT_FALSE(again.getLabel(75)->visible());
    EXPECT_TRUE(again.getButton(81)->visible());
}

TEST_F(BossHub, QuickBuyRowsBuyWithYuanbaoOnly)
{
    // Four entries but three rows: item 5 is not one the hub sells. The third value is the price,
    // as label 54 shows 200 for item 19.
    MallAllDatas::data = std::vector<MallAllDatas::Entry>{
        {18, false, 100, 5, 2, 1}, {5, false, 1, 5, 2, 1}, {19, false, 200, 5, 3, 1}, {27, false, 300, 5, 1, 1}};
    bossChallengeDialog& d = open();
    ASSERT_EQ(d.buyRows().size(), 3u);
    EXPECT_EQ(bits::find<VzLabel>(*d.buyRows()[0], 52)->text(), "召唤令");
    EXPECT_EQ(bits::find<VzLabel>(*d.buyRows()[1], 54)->text(), "200");
    sent.clear();
    // Only the first two rows send a command. The third entry is not sold for yuanbao, and row 9
    // is past the end and has to be ignored.
    for (size_t row : {0u, 1u, 2u, 9u}) d.buy(row);
    EXPECT_EQ(calls(), (std::vector<std::string>{"goumai_sys,181()", "goumai_sys,192()"}));
}

TEST_F(BossHub, BadAnswersAreDroppedOrSkipped)
{
    bossChallengeDialog& d = open();
    // Entries with missing or unreadable parts, unknown codes, an empty message and an id past 32
    // bits. None of them may leave a row behind.
    for (const char* p : {"3+1=x", "3+abc", "3+1=2", "3+=+==", "2+1+x", "2+1", "x+1", "", "3+99999999999=0=1"})
        EXPECT_NO_FATAL_FAILURE(d.OnScriptMsg({p})) << p;
    EXPECT_TRUE(d.cells().empty());
    d.OnScriptMsg({"3+1=x+" + std::to_string(C) + "=0=1001"});
    EXPECT_EQ(rows(d), (std::vector<int>{C})) << "a bad entry is skipped, the good one kept";
    // Two monsters without a monster row: a row each, not one shared row.
    d.OnScriptMsg({"3+777001=0=1001+777002=0=1001"});
    EXPECT_EQ(rows(d), (std::vector<int>{777001, 777002}));

    // readBossList takes the message already split, with the code as first element, so 1006 parts
    // give 1005 entries. It neither caps the number nor merges equal ids; grouping comes later,
    // when the rows are built.
    std::vector<std::string> many{"3"};
    for (size_t i = 0; i < 1005; ++i) many.push_back(std::to_string(C) + "=0=1001");
    EXPECT_EQ(bossChallengeDialog::readBossList(many).size(), 1005u) << "every entry of an answer is kept";
}

} // namespace
} // namespace kit
