// The HUD's dialogs reached by name (map side panels, dungeon panel, hub dots,
// the alliance dot, the cross-server matching), the boss tip's go button, the
// battle-team invitation, the better-equipment popup and the picture alerts.
#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "../engine/BdfTestWriter.h"
#include "HudFixture.h"
#include "StructDefines/stARpgAbility.h"
#include "StructDefines/stItem.h"
#include "component/VzUIManager.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/BdfManager.h"
#include "platform/display/Image.h"
#include "ui/StrongEqManager.h"
#include "ui/bag.h"
#include "ui/mainiconalertdialog.h"
#include "ui/hud/HudDialogs.h"
#include "ui/hud/HudGearPopup.h"
#include "ui/hud/HudPeriphery.h"
#include "ui/guild/guildalertDialog.h"
#include "ui/friend/friendsBeAddDialog.h"
#include "ui/team/asktointvGroup.h"
#include "ui/zqh/KfyzTeamTip.h"
#include "ui/zqh/KfyzFight.h"
#include "ui/zqh/kf_zqhdialog.h"

namespace kit {
namespace {

using namespace client::testing;

class HudTips : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        BdfTestWriter w;
        // Map 7 shows the boss respawn list, 0 is the dungeon row.
        addMapUiTable(w, {{1, 7, "魔龙岭", {2, 9, 10, 20}}, {2, 0, "副本", {1, 8, 10}}});
        // Bosses: one found by its cell, one by its NPCs, one by its NPC with a hang-up hook.
        w.table("clientdb_boss_tbl", {ICol("monid"), ICol("realmapid"), ICol("mapid"), ICol("X"), ICol("Y"), TCol("findNpc")},
                {std::vector{N(2001), N(1001), N(1001), N(50), N(40), T("")},
                 std::vector{N(2002), N(1109), N(1109), N(30), N(30), T("31,32")},
                 std::vector{N(2003), N(5), N(5), N(1), N(1), T("88`havehook:1008")}});
        w.table("clientdb_taskimg_alerte_tbl", {ICol("tid"), ICol("status"), TCol("img"), TCol("alerttype"), ICol("limitelvl")},
                {std::vector{N(1), N(0), T("task_accept"), T("task"), N(99)},
                 std::vector{N(1), N(1), T("map_arrive"), T("map"), N(99)},
                 std::vector{N(1), N(1000), T("map_arrive"), T("map"), N(99)}});
        // Weapons: of the job at levels 10 and 40, of another job, of the job after rebirth 2.
        w.table("mydb_item_base_tbl",
                {ICol("id"), TCol("name"), ICol("type"), ICol("subtype"), ICol("sontype"), ICol("effectid1"),
                 TCol("namecolor"), ICol("job"), ICol("sex"), ICol("wearlvl"), ICol("revielvl")},
                {std::vector{N(501), T("木剑"), N(2), N(3), N(2), N(51), T("1"), N(1), N(0), N(10), E},
                 std::vector{N(502), T("铁剑"), N(2), N(3), N(2), N(52), T("1"), N(1), N(0), N(40), E},
                 std::vector{N(503), T("魔杖"), N(2), N(3), N(2), N(53), T("1"), N(2), N(0), N(10), E},
                 std::vector{N(504), T("轮回剑"), N(2), N(3), N(2), N(54), T("1"), N(1), N(0), N(10), N(2)}});
        w.table("mydb_effect_base_tbl", {ICol("effectid"), ICol("maxhp")},
                {std::vector{N(51), N(10)}, std::vector{N(52), N(20)}, std::vector{N(53), N(30)}, std::vector{N(54), N(40)}});
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    }
    void TearDown() override {
        hud::resetCalls();
        KfyzTeamTip::instance.reset();
        if (guildalertDialog::instance) guildalertDialog::instance->Close();
        if (asktointvGroup::instance) asktointvGroup::instance->Close();
        if (mainiconalertdialog::instance) mainiconalertdialog::instance->Close();
        StrongEqManager::reset();
        bag::resetModel();
        kf_zqhdialog::s_bPIsMatching = kf_zqhdialog::s_bTIsMatching = false;
        HudTest::TearDown();
    }
    MainPlayer& player(int level, int guild = 0) {
        if (!Game::hasMainPlayer()) Game::setMainPlayer(std::make_shared<MainPlayer>());
        MainPlayer& me = Game::mainPlayer();
        me.m_nLevel = level;
        me.m_nGuildID = guild;
        return me;
    }
    // A feature dialog that arrives later: a plain dialog of its own size,
    // registered under its name with the script channel.
    static void pluginDialog(const std::string& name, int width) {
        LuaScript::registerDialog(name, [name, width]() -> std::shared_ptr<VzDialog> {
            if (auto d = VzUIManager::creategetmeDialog(name)) return d;
            const nlohmann::json layout = {{"dialog", {{"rect", "0,0," + std::to_string(width) + ",200"}, {"controls", nlohmann::json::array()}}}};
            return VzUIManager::createdialog(name, nullptr, layout.dump());
        });
    }
    std::vector<std::string> got;
    void record(const std::string& what) {
        hud::registerCall(what, [this, what](const hud::Fields& f) {
            std::string s = what + ":";
            for (const auto& x : f) s += x + "|";
            got.push_back(s);
        });
    }
    bool sentCallHolding(const std::string& piece) const {
        const auto c = calls();
        return std::any_of(c.begin(), c.end(), [&](const std::string& t) { return t.find(piece) != std::string::npos; });
    }
};

TEST_F(HudTips, SidePanelsDungeonPanelAndHubsReachTheirDialogsByName) {
    player(50);
    control& h = hud();
    const float sw = float(Brov_Main::StageWidth);
    // Without their dialogs the panels are the HUD's records only (no stand-in box).
    gamemap::getme().setMapIdForTest(7);
    h.special_mapUI_Fun();
    ASSERT_TRUE(h.sidePanel("weizhibossinfoDialog"));
    EXPECT_FALSE(VzUIManager::creategetmeDialog("weizhibossinfoDialog"));

    // The dialogs plug in by name; the HUD is the same.
    pluginDialog("weizhibossinfoDialog", 320);
    pluginDialog("FBInfoDialog", 280);
    for (const char* c : {"FBInfoDialog.setType", "FBInfoDialog.setInfo", "FBInfoDialog.setAwards", "YunCelebrationDialog.showRedTip"})
        record(c);
    h.special_mapUI_Fun();
    auto list = VzUIManager::creategetmeDialog("weizhibossinfoDialog");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->visible());
    EXPECT_FLOAT_EQ(list->x(), sw - (320 + 250)) << "placed by its own width";
    EXPECT_FLOAT_EQ(list->y(), 45);

    gamemap::getme().setMapIdForTest(3002);
    code("1+jyfb2+90+3+10+1001-2");
    auto dungeon = VzUIManager::creategetmeDialog("FBInfoDialog");
    ASSERT_TRUE(dungeon);
    EXPECT_TRUE(dungeon->visible());
    EXPECT_EQ(got, (std::vector<std::string>{"FBInfoDialog.setType:0|", "FBInfoDialog.setInfo:90|(7/10)|",
                                             "FBInfoDialog.setAwards:1001-2|xml|"}));
    EXPECT_TRUE(VzUIManager::creategetmeDialog("weizhibossinfoDialog")) << "a row closes only the panels of its flags";
    // Leaving the dungeon onto a map without a row closes the side panels.
    code("40");
    EXPECT_FALSE(VzUIManager::creategetmeDialog("FBInfoDialog"));
    EXPECT_FALSE(VzUIManager::creategetmeDialog("weizhibossinfoDialog"));
    EXPECT_FALSE(h.sidePanel("FBInfoDialog"));

    // A hub dialog gets its dot fields only while it shows.
    got.clear();
    code("31+1=0+2=3");
    EXPECT_TRUE(got.empty());
    pluginDialog("YunCelebrationDialog", 500);
    ASSERT_TRUE(hud::showDialog("YunCelebrationDialog"));
    code("31+1=0+2=3");
    EXPECT_EQ(got, (std::vector<std::string>{"YunCelebrationDialog.showRedTip:31|1=0|2=3|"}));
}

TEST_F(HudTips, AllianceDotAndCrossServerMatchingGoToTheirDialogs) {
    player(50, 12);
    control& h = hud();
    // Code 68 without the alliance dialog: the HUD's dot only; the button hands its state over.
    record("allianceDialog.showRed");
    code("68+2");
    EXPECT_TRUE(h.panel(438)->visible());
    EXPECT_TRUE(got.empty());
    pluginDialog("allianceDialog", 400);
    h.button(437)->callclick();
    EXPECT_FALSE(h.panel(438)->visible());
    ASSERT_TRUE(VzUIManager::creategetmeDialog("allianceDialog"));
    EXPECT_TRUE(VzUIManager::creategetmeDialog("allianceDialog")->visible());
    code("68+1");
    code("68+0");
    EXPECT_EQ(got, (std::vector<std::string>{"allianceDialog.showRed:1|", "allianceDialog.showRed:1|", "allianceDialog.showRed:0|"}));
    EXPECT_FALSE(h.panel(438)->visible());

    // Code 63: the state, then the type (after the match id for a found match).
    struct Case {
        const char* payload;
        bool person, team;
    } cases[] = {{"63+0+2", true, false}, {"63+0+1", true, true}, {"63+1+2", false, true}, {"63+2+77+1", false, false},
                 {"63", false, false}, {"63+0+9", false, false}};
    for (const Case& c : cases) {
        code(c.payload);
        EXPECT_EQ(kf_zqhdialog::s_bPIsMatching, c.person) << c.payload;
        EXPECT_EQ(kf_zqhdialog::s_bTIsMatching, c.team) << c.payload;
    }
    // Matching under way shows the overlay, which outlives the test only if stopped.
    ASSERT_TRUE(KfyzMatching::instance);
    KfyzMatching::instance->stop();
    KfyzMatching::instance->Close();
    EXPECT_FALSE(KfyzMatching::instance);
    // The war dialog's name opens the war dialog itself.
    kf_zqhdialog::registerMaker();
    EXPECT_TRUE(hud::showDialog("kf_zqhdialog"));
    EXPECT_TRUE(kf_zqhdialog::instance);
    kf_zqhdialog::instance->Close();
}

TEST_F(HudTips, TheBossTipsGoButtonRunsTheCommandOfItsBossRow) {
    player(50);
    control& h = hud();
    HudPeriphery* p = h.periphery();
    ASSERT_TRUE(p);
    auto go = h.button(294);
    code("99+2+<font color='#ff0000'>魔龙教主</font>出现了$1001$2001");
    EXPECT_TRUE(h.panel(273)->visible());
    EXPECT_TRUE(go->visible());
    auto label = h.label(276);
    EXPECT_FLOAT_EQ(h.panel(273)->localToGlobal({0, 0}).y, h.panel(70)->localToGlobal({0, h.panel(70)->height()}).y + 6)
        << "6 below the quest tabs";
    EXPECT_GT(go->x(), label->x() + 4) << "right of the text";
    EXPECT_FLOAT_EQ(go->x(), label->x() + label->m_TextField().textBounds().x + label->m_TextField().textBounds().width + 4);
    go->callclick();
    EXPECT_TRUE(sentCallHolding("findpoint`1001`50`40")) << "another map: a teleport request with the walk";

    // The next tip (after five seconds): a row with NPCs walks to them.
    code("99+2+沙漠之王$1109$2002");
    code("99+2+赤月恶魔$5$2003");
    runFor(5000, 100);
    EXPECT_EQ(label->text(), "沙漠之王$1109$2002");
    sent.clear();
    go->callclick();
    EXPECT_TRUE(sentCallHolding("findnpc`31,32"));
    // The row's "findNpc" follows "findnpc`" whole, its hang-up hook too.
    runFor(5000, 100);
    EXPECT_EQ(label->text(), "赤月恶魔$5$2003");
    EXPECT_TRUE(go->visible());
    sent.clear();
    go->callclick();
    EXPECT_TRUE(sentCallHolding("findnpc`88`havehook:1008"));
    // A tip whose boss the table lacks is dropped unseen; the next shows at once.
    runFor(5000, 100);
    ASSERT_FALSE(h.panel(273)->visible());
    code("99+2+无名$9$1");
    EXPECT_FALSE(h.panel(273)->visible());
    code("99+2+沙漠之王$1109$2002");
    EXPECT_TRUE(h.panel(273)->visible());
    EXPECT_EQ(label->text(), "沙漠之王$1109$2002");
    // The channel refuses a command field that would split the command.
    sent.clear();
    EXPECT_FALSE(LuaScript::excuteScript(std::vector<std::string>{"findpoint", "1`opendialog`x", "1", "1"}));
    EXPECT_TRUE(calls().empty());
}

// Code 1 reaches the dungeon panel whoever built it (here the dialog that
// entered the dungeon, on a map without a dungeon row): its countdown and
// monsters left, the awards only with a fifth field, and the dungeon type by
// the kind name; a kind outside the table keeps the type.
TEST_F(HudTips, DungeonInformationReachesThePanelThatEnteredTheDungeon) {
    player(50);
    BdfTestWriter w;
    addMapUiTable(w, {{1, 7, "魔龙岭", {2, 9, 10, 20}}});
    ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
    mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    control& h = hud();
    pluginDialog("FBInfoDialog", 280);
    for (const char* c : {"FBInfoDialog.setInfo", "FBInfoDialog.setAwards"}) record(c);
    ASSERT_TRUE(hud::showDialog("FBInfoDialog"));
    ASSERT_FALSE(h.sidePanel("FBInfoDialog")) << "not the map mode's panel";
    code("1+jyfb2+90+3+10");
    EXPECT_EQ(got, (std::vector<std::string>{"FBInfoDialog.setInfo:90|(7/10)|"}));
    EXPECT_EQ(h.Cur_CopyType, 35);
    got.clear();
    code("1+abc+60+0+5+1001-2");
    EXPECT_EQ(got, (std::vector<std::string>{"FBInfoDialog.setInfo:60|(5/5)|", "FBInfoDialog.setAwards:1001-2|xml|"}));
    EXPECT_EQ(h.Cur_CopyType, 35) << "an unknown kind keeps the type";
    code("1+wjcy+60+0+5");
    EXPECT_EQ(h.Cur_CopyType, 2);
}

// The gain log stands one line a gain, the oldest on top.
TEST_F(HudTips, TheGainLogShowsOneLineAGain) {
    player(50);
    control& h = hud();
    for (const char* gain : {"金币x5", "金创药x2", "铁剑x1"}) h.periphery()->setGoldandExpTip(gain);
    auto log = h.label(266);
    ASSERT_TRUE(log->hasTextField());
    const auto& lines = log->m_TextField().layout().lines;
    ASSERT_GE(lines.size(), 3u);
    const auto text = [&](size_t i) {
        std::string t;
        for (const auto& run : lines[i].runs) t += run.text;
        return t;
    };
    EXPECT_EQ(text(0), "获得金币x5");
    EXPECT_EQ(text(1), "获得金创药x2");
    EXPECT_EQ(text(2), "获得铁剑x1");
    EXPECT_LT(lines[0].y, lines[1].y);

    // Five gains at once: the last three stand, then one leaves a second.
    for (const char* gain : {"甲x1", "乙x1", "丙x1", "丁x1", "戊x1"}) h.periphery()->setGoldandExpTip(gain);
    EXPECT_EQ(log->text(), "获得丙x1\r获得丁x1\r获得戊x1\r");
    runFor(1000, 50);
    EXPECT_EQ(log->text(), "获得丁x1\r获得戊x1\r");
    runFor(1000, 50);
    EXPECT_EQ(log->text(), "获得戊x1\r");
    runFor(1000, 50);
    EXPECT_EQ(log->text(), "");
    EXPECT_TRUE(h.panel(265)->visible());
    runFor(1000, 50);
    EXPECT_FALSE(h.panel(265)->visible());
}

// The centre tip, the boss tip and the gain log each start their own
// 1000 ms timer with what they show, whenever that comes: a centre tip
// stands 3 s, a boss tip 5 s (with its whole text), a gain line leaves 1 s
// after it came.
TEST_F(HudTips, EachTipKeepsItsTimeFromItsOwnStart) {
    player(50);
    control& h = hud();
    runFor(550, 50); // off any second since the HUD was made
    code("99+3+中央提示");
    code("99+2+魔龙教主出现了$1001$2001");
    h.periphery()->setGoldandExpTip("金币x5");
    EXPECT_EQ(h.label(276)->text(), "魔龙教主出现了$1001$2001") << "the boss tip keeps its text after $";
    runFor(950, 50);
    EXPECT_NE(h.label(266)->text().find("金币x5"), std::string::npos) << "the gain line stands its first second";
    runFor(100, 50);
    EXPECT_EQ(h.label(266)->text().find("金币x5"), std::string::npos) << "and leaves with the first tick";
    EXPECT_TRUE(h.panel(265)->visible()) << "the next tick hides the empty log";
    runFor(1850, 50); // 2900 ms in
    EXPECT_FALSE(h.panel(265)->visible());
    EXPECT_TRUE(h.panel(271)->visible()) << "a centre tip stands 3 s";
    runFor(200, 50);
    EXPECT_FALSE(h.panel(271)->visible());
    runFor(1800, 50); // 4900 ms in
    EXPECT_TRUE(h.panel(273)->visible()) << "a boss tip stands 5 s";
    runFor(200, 50);
    EXPECT_FALSE(h.panel(273)->visible());
    // A second centre tip that waited starts its own 3 s when the first ends.
    runFor(330, 10);
    code("99+3+一");
    code("99+3+二");
    runFor(3050, 50);
    ASSERT_TRUE(h.panel(271)->visible());
    EXPECT_EQ(h.label(272)->text(), "二");
    runFor(2900, 50);
    EXPECT_TRUE(h.panel(271)->visible());
    runFor(200, 50);
    EXPECT_FALSE(h.panel(271)->visible());
}

TEST_F(HudTips, TheBattleTeamTipOpensTheTeamTipWhichAnswersOnce) {
    player(50);
    control& h = hud();
    KfyzTeamTip::registerMaker();
    loadAtlas("ui_control", {{"control_standin", 40, 40}, {"control_btn_wide", 40, 20}});
    struct Case {
        int button, agree;
    } cases[] = {{KfyzTeamTip::BTN_ACCEPT, 1}, {KfyzTeamTip::BTN_REFUSE, 0}};
    for (const Case& c : cases) {
        stGlobalMinGuildInviteInterRet first, second;
        first.SetValue("szName", "剑客");
        first.SetValue("szGuildName", "<龙>战队");
        second.SetValue("szName", "法师");
        second.SetValue("szGuildName", "别队");
        h.showBattelTeam(&first);
        h.showBattelTeam(&second);
        h.showBattelTeam(nullptr);
        EXPECT_TRUE(h.panel(441)->visible());
        h.button(443)->callclick();
        EXPECT_FALSE(h.panel(441)->visible());
        ASSERT_TRUE(KfyzTeamTip::instance);
        KfyzTeamTip& tip = *KfyzTeamTip::instance;
        EXPECT_TRUE(tip.visible());
        EXPECT_EQ(tip.inviter(), "剑客") << "a second invitation while the tip showed was dropped";
        EXPECT_EQ(tip.team(), "<龙>战队");
        auto text = tip.getLabel(KfyzTeamTip::LABEL_TEXT);
        EXPECT_NE(text->text().find("&lt;龙&gt;战队"), std::string::npos);
        // Wrapped and centred, the text grows downwards with its lines.
        EXPECT_EQ(text->hAlign(), platform::HAlign::Center);
        EXPECT_EQ(text->m_TextField().autoSize(), platform::TextAutoSize::Vertical);
        sent.clear();
        tip.getButton(c.button)->callclick();
        auto answers = sentOf(11290);
        ASSERT_EQ(answers.size(), 1u);
        stGlobalMinGuildInviteInterRet back(answers[0].bytes);
        EXPECT_EQ(back.GetInt("btAgree"), c.agree);
        EXPECT_EQ(back.GetString("szName"), "剑客");
        EXPECT_EQ(back.GetString("szGuildName"), "<龙>战队");
        EXPECT_FALSE(KfyzTeamTip::instance) << "answered: closed";
        EXPECT_FALSE(control::showBGPanel);
    }
}

TEST_F(HudTips, ATapOnAPulsingTipReachesItsButtonThroughTheGlow) {
    // With the HUD's pictures the glow of a tip lies above its button (its id
    // is higher); a tap at the icon's centre must still answer the invitation.
    loadAtlas("ui_control", {{"control_tip_9", 76, 76}, {"control_tipglow_9", 76, 76}, {"control_tiptap_1", 68, 68}});
    player(50);
    control& h = hud();
    h.setVisible(true);
    h.addAlerticon(1, {"丙", "龙门"});
    runFor(100);
    auto button = h.button(198);
    ASSERT_TRUE(button && h.panel(334));
    ASSERT_GT(button->width(), 0) << "the tap area has its picture's size";
    const platform::Rectangle b = button->getBounds(&rt->stage());
    guildalertDialog::registerMaker();
    tap(b.x + b.width / 2, b.y + b.height / 2);
    ASSERT_TRUE(guildalertDialog::instance) << "the invitation's answer tip";
    EXPECT_EQ(guildalertDialog::instance->inviter(), "丙");
    EXPECT_EQ(guildalertDialog::instance->guild(), "龙门");
    EXPECT_TRUE(h.periphery()->invitations().list(1).empty());
}

TEST_F(HudTips, InvitationTipsOpenTheListOrTheSingleAnswerWithItsEntry) {
    player(50);
    control& h = hud();
    h.addAlerticon(0, {"甲", ""});
    h.addAlerticon(0, {"乙", ""});
    h.addAlerticon(1, {"丙", "龙门"});
    h.addAlerticon(3, {"丁", ""});
    // Two friend requests: the list dialog with both.
    h.button(199)->callclick();
    ASSERT_TRUE(mainiconalertdialog::instance);
    EXPECT_TRUE(mainiconalertdialog::instance->visible());
    EXPECT_EQ(mainiconalertdialog::instance->kind(), 0);
    EXPECT_EQ(mainiconalertdialog::instance->rows().size(), 2u);
    // Answering one, then closing the list, empties it: the friend tip goes.
    mainiconalertdialog::instance->answer(0, true);
    EXPECT_EQ(mainiconalertdialog::instance->rows().size(), 1u);
    EXPECT_TRUE(h.panel(371)->visible());
    mainiconalertdialog::instance->onClose();
    EXPECT_TRUE(h.periphery()->invitations().list(0).empty());
    EXPECT_FALSE(h.panel(371)->visible());
    // One guild invitation and one join application: their answer tips get the names.
    guildalertDialog::registerMaker();
    asktointvGroup::registerMaker();
    h.button(198)->callclick();
    ASSERT_TRUE(guildalertDialog::instance);
    EXPECT_EQ(guildalertDialog::instance->inviter(), "丙");
    EXPECT_EQ(guildalertDialog::instance->guild(), "龙门");
    EXPECT_TRUE(h.guildinfos.empty() && h.periphery()->invitations().list(1).empty());
    h.button(197)->callclick();
    ASSERT_TRUE(asktointvGroup::instance);
    EXPECT_EQ(asktointvGroup::instance->name(), "丁");
    EXPECT_TRUE(h.periphery()->invitations().list(3).empty());
}

TEST_F(HudTips, TheTeamAndFriendTipsSpaceTheirLinesBy16) {
    hud();
    asktointvGroup::registerMaker();
    friendsBeAddDialog::registerMaker();
    const auto leading = [](VzDialog& d) {
        auto l = d.getLabel(GuildTipBase::LABEL_TEXT);
        return l ? l->m_TextField().leading() : -1.0f;
    };
    for (const char* kind : {"0", "1"}) {
        ASSERT_TRUE(hud::callDialog("asktointvGroup.showInfo", {"[3区]丁", kind}));
        ASSERT_TRUE(asktointvGroup::instance);
        EXPECT_FLOAT_EQ(leading(*asktointvGroup::instance), 16) << "application 0, invitation 1: " << kind;
        asktointvGroup::instance->Close();
    }
    ASSERT_TRUE(hud::callDialog("friendsBeAddDialog.showinfo", {"戊"}));
    ASSERT_TRUE(friendsBeAddDialog::instance);
    EXPECT_FLOAT_EQ(leading(*friendsBeAddDialog::instance), 16);
    friendsBeAddDialog::instance->Close();
}

TEST_F(HudTips, TheAttackGainPopsInTheHudsPanel136) {
    player(30);
    control& h = hud();
    MainPlayer& me = Game::mainPlayer();
    me.m_nJob = 2;
    stARpgAbility now;
    now.SetValue("nMinMC", 10);
    now.SetValue("nMaxMC", 20);
    me.setability(now);
    stARpgAbility next;
    next.SetValue("nMinMC", 7);
    next.SetValue("nMaxMC", 32);
    StrongEqManager::isChangeEq = true;
    StrongEqManager::showParamsAdd(next);
    auto group = StrongEqManager::floatGroup();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->parent(), h.panel(136).get()) << "in the HUD's panel, not a layer of its own";
    EXPECT_FLOAT_EQ(group->y(), 100);
    ASSERT_EQ(group->numChildren(), 1);
    auto* bomb = dynamic_cast<platform::DisplayObjectContainer*>(group->getChildAt(0).get());
    ASSERT_TRUE(bomb);
    std::vector<std::string> names;
    for (int i = 0; i < bomb->numChildren(); ++i) names.push_back(bomb->getChildAt(i)->name());
    EXPECT_EQ(names, (std::vector<std::string>{"main_mfgj_1", "main_hpnumber_add_0_1", "main_hpnumber_add_-_1",
                                                "main_hpnumber_add_1_1", "main_hpnumber_add_2_1"}));
    // It pops, settles at 1.1 and is gone after 2.3 s.
    EXPECT_FLOAT_EQ(bomb->scaleX(), 0.6f);
    runFor(9 * 16, 16);
    EXPECT_NEAR(bomb->scaleX(), 1.5f, 1e-4);
    runFor(4 * 16, 16);
    EXPECT_NEAR(bomb->scaleX(), 1.1f, 1e-4);
    runFor(2400);
    EXPECT_EQ(group->numChildren(), 0);
}


TEST_F(HudTips, TheBetterEquipmentPopupStandsAboveTheDialogsWhileShown) {
    player(30);
    control& h = hud();
    auto popup = h.panel(101);
    auto* home = popup->parent();
    ASSERT_TRUE(home);
    const auto at = popup->localToGlobal({0, 0});
    const auto& top = VzUIManager::TopUIRoot();
    ASSERT_TRUE(top);
    stItem sword;
    sword.dwBaseID = 1001;
    HudGearPopup::show(sword, [](int) {}, 3);
    // The warehouse with the bag beside it covers nearly the whole stage: the
    // popup stands in the layer above every dialog, where it was on the stage.
    EXPECT_EQ(popup->parent(), top.get());
    const auto lifted = popup->localToGlobal({0, 0});
    EXPECT_FLOAT_EQ(lifted.x, at.x);
    EXPECT_FLOAT_EQ(lifted.y, at.y);
    HudGearPopup::hideAndStop();
    EXPECT_EQ(popup->parent(), home) << "back in the HUD once hidden";
    EXPECT_FLOAT_EQ(popup->localToGlobal({0, 0}).x, at.x);
    // Shown again and the HUD goes: nothing of it stays on top.
    HudGearPopup::show(sword, [](int) {}, 3);
    EXPECT_EQ(popup->parent(), top.get());
    h.Close();
    EXPECT_FALSE(popup->parent());
}

TEST_F(HudTips, TheBetterEquipmentPopupIsTheHudsOwnAndAcceptsOnce) {
    player(30);
    control& h = hud();
    auto popup = h.panel(101);
    std::vector<int> accepted;
    stItem sword;
    sword.dwBaseID = 1001;
    HudGearPopup::show(sword, [&](int slot) { accepted.push_back(slot); }, 3);
    EXPECT_TRUE(popup->visible());
    EXPECT_EQ(h.panel(104)->numChildren(), 1) << "the item slot";
    // A second suggestion replaces the first (its handle and index).
    runFor(4000);
    HudGearPopup::show(sword, [&](int slot) { accepted.push_back(100 + slot); }, 5);
    runFor(9000);
    EXPECT_TRUE(popup->visible()) << "10 s count from the later suggestion";
    EXPECT_TRUE(accepted.empty());
    runFor(2000);
    EXPECT_FALSE(popup->visible());
    EXPECT_EQ(accepted, (std::vector<int>{105}));
    EXPECT_FALSE(h.gearPopup()->autoOn());
    runFor(12000);
    EXPECT_EQ(accepted, (std::vector<int>{105})) << "accepted once";

    // The button accepts at once; the manager can hide it and stop the auto-accept.
    HudGearPopup::show(sword, [&](int slot) { accepted.push_back(slot); }, 7);
    h.button(106)->callclick();
    EXPECT_EQ(accepted, (std::vector<int>{105, 7}));
    HudGearPopup::show(sword, [&](int slot) { accepted.push_back(slot); }, 8);
    HudGearPopup::hideAndStop();
    EXPECT_FALSE(popup->visible());
    runFor(12000);
    EXPECT_EQ(accepted, (std::vector<int>{105, 7}));
}

// After an equipment change the rise of the job's attack floats in the HUD's
// panel 136: the kind's picture, then one picture per character of the value.
TEST_F(HudTips, TheAttackGainFloatsInTheHudsPanelAndLeavesAfterItsTime) {
    MainPlayer& me = player(30);
    me.m_nJob = 2;
    control& h = hud();
    loadAtlas("ui_bag", {{"main_mfgj_1", 150, 40}, {"main_hpnumber_add_0_1", 20, 30}, {"main_hpnumber_add_1_1", 14, 30},
                         {"main_hpnumber_add_2_1", 18, 30}, {"main_hpnumber_add_-_1", 12, 30}});
    client::stARpgAbility now;
    now.SetValue("nMinMC", 10);
    now.SetValue("nMaxMC", 20);
    me.setability(now);
    client::stARpgAbility next;
    next.SetValue("nMinMC", 7);
    next.SetValue("nMaxMC", 32);
    StrongEqManager::isChangeEq = true;
    StrongEqManager::showParamsAdd(next);
    const auto group = StrongEqManager::floatGroup();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->parent(), h.getComponent(136).get());
    EXPECT_FLOAT_EQ(group->y(), 100);
    ASSERT_EQ(group->numChildren(), 1) << "one entry";
    auto bomb = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(group->getChildAt(0));
    ASSERT_TRUE(bomb);
    EXPECT_FLOAT_EQ(bomb->x(), 0);
    EXPECT_FLOAT_EQ(bomb->y(), 0);
    struct Pic {
        std::string name;
        float x, y;
    };
    // The value starts at the kind picture's width - 110; each character after the previous.
    const std::vector<Pic> want = {{"main_mfgj_1", 0, -8},
                                   {"main_hpnumber_add_0_1", 40, 0},
                                   {"main_hpnumber_add_-_1", 60, 0},
                                   {"main_hpnumber_add_1_1", 72, 0},
                                   {"main_hpnumber_add_2_1", 86, 0}};
    ASSERT_EQ(size_t(bomb->numChildren()), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        auto pic = bomb->getChildAt(int(i));
        EXPECT_EQ(pic->name(), want[i].name);
        EXPECT_FLOAT_EQ(pic->x(), want[i].x) << want[i].name;
        EXPECT_FLOAT_EQ(pic->y(), want[i].y) << want[i].name;
    }
    runFor(2200);
    EXPECT_TRUE(bomb->parent()) << "2.3 s";
    runFor(300);
    EXPECT_FALSE(bomb->parent()) << "gone after its time";
    EXPECT_FALSE(StrongEqManager::isChangeEq);
}

TEST_F(HudTips, LevelUpsOfferTheBagsEquipmentOfTheJobThatMayBeWorn) {
    MainPlayer& me = player(30);
    me.m_nJob = 1;
    me.ZSlevel = 0;
    control& h = hud();
    for (int i = 0; i < 4; ++i) {
        auto it = std::make_shared<stItem>();
        it->i64ItemID = {uint8_t(i + 1), 0, 0, 0, 0, 0, 0, 0};
        it->dwBaseID = 501 + i;
        it->dwCount = 1;
        it->location = stItemLocationNew(3, 0, i);
        it->getbase();
        bag::m_cAllItemMap.put(HashKey(std::to_string(i + 1)), it);
    }
    StrongEqManager& m = StrongEqManager::Instance();
    h.lvlupCheckBagEqStrong(81);
    EXPECT_FALSE(m.suggestion(3)) << "above level 80 nothing is offered";
    h.lvlupCheckBagEqStrong(30);
    ASSERT_TRUE(m.suggestion(3));
    EXPECT_EQ(m.suggestion(3)->dwBaseID, 501u) << "not the level-40 piece, the other job's, nor the rebirth one";
    EXPECT_TRUE(h.panel(101)->visible());
    EXPECT_EQ(h.gearPopup()->shownName(), "木剑");
    // Code 9: rebirth level 2 offers the rebirth piece.
    code("9+2");
    ASSERT_TRUE(m.suggestion(3));
    EXPECT_EQ(m.suggestion(3)->dwBaseID, 504u);
}

TEST_F(HudTips, PictureAlertsLoadTheirAtlasAndShowByTaskAndByMap) {
    player(20);
    control& h = hud();
    assetfixture::PackWriter w;
    w.page("main_taskAlertImg", 302, 62).region("task_accept_1", 0, 0, 0, 200, 60).region("map_arrive_1", 0, 201, 0, 100, 50);
    assetfixture::writeAll(dir / "app/assets/res_and/uishow/main_taskAlertImg.vmpk", w.bytes());
    // Before their atlas nothing shows.
    h.showtaskimgalerte_bytask(1, 0);
    EXPECT_FALSE(h.panel(341)->visible());
    code("11");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!h.imgAlertsEnabled() && std::chrono::steady_clock::now() < deadline) frame();
    ASSERT_TRUE(h.imgAlertsEnabled());

    auto holder = h.panel(341);
    auto picture = [&]() -> platform::DisplayObject* { return holder->numChildren() == 1 ? holder->getChildAt(0).get() : nullptr; };
    h.showtaskimgalerte_bytask(1, 0);
    ASSERT_TRUE(picture());
    EXPECT_TRUE(holder->visible());
    EXPECT_FLOAT_EQ(picture()->width(), 200);
    EXPECT_FLOAT_EQ(picture()->x(), float((int(holder->width()) - 200) >> 1));
    // A map row is not shown for a quest status, a status without a row changes nothing.
    h.showtaskimgalerte_bytask(1, 1);
    h.showtaskimgalerte_bytask(1, 7);
    ASSERT_TRUE(picture());
    EXPECT_FLOAT_EQ(picture()->width(), 200);
    runFor(6000);
    // The map alert replaces the picture; the task alert's own 7 s still
    // hide the holder, and then the map alert's 2 s run out too.
    h.showtaskimgalerte_bymap(1, 1000);
    ASSERT_TRUE(picture());
    EXPECT_FLOAT_EQ(picture()->width(), 100);
    EXPECT_FLOAT_EQ(picture()->x(), float((780 - 100) >> 1));
    runFor(900);
    EXPECT_TRUE(holder->visible());
    runFor(200);
    EXPECT_FALSE(holder->visible()) << "7 s after the task alert";
    // Once the map alert's own 2 s are out too, a map alert alone stands its 2 s.
    runFor(1000);
    h.showtaskimgalerte_bymap(1, 1000);
    runFor(1900);
    EXPECT_TRUE(holder->visible());
    runFor(200);
    EXPECT_FALSE(holder->visible());
    // The equipment alert of a quest has no quest to show it for.
    h.showtaskalter(1);
    EXPECT_FALSE(holder->visible());
}

} // namespace
} // namespace kit
