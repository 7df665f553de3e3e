// The sea, temple and fire events: the NPC routes, the sea entry dialog's
// guard, records and shop, the sea side panel's codes 52 to 54, the temple
// panels and code 55, the fire panel's codes 60 to 62 and its one button.
#include <cstdio>

#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "creatures/MainPlayer.h"
#include "engine/BaseFunctions.h"
#include "questMsg/npcdialog.h"
#include "ui/ClientDialogs.h"
#include "ui/alertdialogmanager.h"
#include "ui/events/EventFields.h"
#include "ui/events/SeaIllusion.h"
#include "ui/events/TempleFire.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"

using namespace client;

namespace kit {
namespace {

// These are map ids. FIRE and LAST also end the code 60 payloads, where the fire panel reads them
// as the floor it is on.
constexpr int SEA = 5001, DUNGEON = 5003, TEMPLE = 5004, FIRE = 8, LAST = 3069;

// The dialogs, string tables, main player and current map are all global, so SetUp puts each of
// them into a known state and TearDown takes down the dialogs and the player again.
class EventPanels : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        for (const char* l : {"seafantasy", "canghaishop", "canghaihuanjing", "ui_jlsd", "jialanshendianPanel", "yanmoyu",
                              "ui_ymynpc"})
            useLayout(l);
        using namespace client::testing;
        // Two containers are built: this one with the texts, set as the global string table, and a
        // second one with the item, sea map and map mode tables. Both must be loaded before a
        // dialog is created, since the dialogs take their captions and lists from them.
        BdfTestWriter s;
        s.section("system", 8, "确定")
            .section("system", 9, "取消")
            .section("system", 240, "太频繁")
            .section("canghai", 1, "5001,5003,9999")
            .section("canghai", 2, "宝箱,40002,200元宝+戒指,10512,500元宝")
            .section("canghai", 3, "%s在%s获得")
            .section("canghai", 4, "<font color='#%s'>%s</font>")
            .section("canghai", 5, "0")
            .section("canghai", 6, "沧海,奖励,剩余,canghai_state,180,360")
            .section("canghai", 7, "秘境,奖励,限时,canghai_fbover,10,20")
            .section("canghai", 8, "离开吗?")
            .section("jlsd_str", 0, "神殿说明")
            .section("jlsd_str", 3, "神殿介绍")
            .section("jlsd_str", 5, "积分%s")
            .section("jlsd_str", 6, "已换%s次")
            .section("jlsd_str", 7, "宝箱")
            .section("jlsd_str", 8, "令牌")
            .section("yanmoyu_str", 1, "炎魔说明")
            .section("yanmoyu_str", 2, "炎魔奖励");
        ASSERT_TRUE(BdfManager::loadContainer("string", s.build()));
        ASSERT_TRUE(BdfManager::setGlobalString("string"));
        BdfTestWriter w;
        w.table("mydb_item_base_tbl", {ICol("id"), TCol("name"), ICol("type"), TCol("namecolor")},
                {std::vector{N(40002), T("宝箱"), N(1), T("2")}, std::vector{N(10512), T("戒指"), N(2), T("4")}});
        // The maptype column decides which half of the sea panel is used: 0 is the sea, 1 the
        // dungeon, and 4 neither. The entry dialog's list also names 9999, which has no row here.
        w.table("clientdb_canghai_tbl",
                {ICol("mapid"), ICol("maptype"), TCol("name"), TCol("enter"), TCol("awardsID"), TCol("complete"),
                 TCol("material"), TCol("over")},
                {std::vector{N(SEA), N(0), T("一层"), T("60级"), T("40002+10512"), T("珍珠"), T("收集"), T("已领")},
                 std::vector{N(DUNGEON), N(1), T("秘境"), T("70级"), T("10512"), T("击杀"), T("守卫"), T("")},
                 std::vector{N(5005), N(4), T("怪"), T(""), T(""), T("怪"), T("怪"), T("")}});
        // Each entry gives a row id, a map id, a name and the map's modes. Map 1000 has no modes,
        // and map 2 has no row at all, which the sea test uses to close the panel.
        addMapUiTable(w, {{9, SEA, "一层", {14}}, {11, DUNGEON, "秘境", {15}}, {12, TEMPLE, "神殿", {16}},
                          {13, LAST, "炎魔五层", {1, 18}}, {14, FIRE, "炎魔一层", {1, 18}}, {1, 1000, "城", {}}});
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        registerClientDialogs();
        // The panels' pictures, in place before any panel is built, as the
        // client has them: its buttons are drawn and take a tap.
        for (const char* a : {"ui_base", "ui_bossext"}) loadSampleAtlas(a);
        Game::setMainPlayer(std::make_shared<MainPlayer>());
        // The guard is a static of the class, so a tap from an earlier test could still block the
        // first one here; -1 means no guard is running.
        SeafantasyDialog::s_delayTime = -1;
        gamemap::getme().setMapIdForTest(1000);
    }
    void TearDown() override
    {
        // The dialogs are closed while the player still exists, and only then is the player
        // cleared.
        for (const char* n : {"SeafantasyDialog", "CanghaiShopDialog", "CanghaiDialog", "jlsdDialog", "jialanshendianPanel",
                              "ymyNpc", "YanmoYu"})
            hud::closeDialog(n);
        if (alertdialogmanager::isOpen()) alertdialogmanager::cancel();
        hud::resetCalls();
        Game::setMainPlayer(nullptr);
        SocialTest::TearDown();
    }
    static std::string label(VzDialog& d, int id)
    {
        auto l = bits::find<VzLabel>(d, id);
        return l ? l->text() : "<none>";
    }
    static bool seen(VzDialog& d, int id)
    {
        auto c = bits::find<VzComponent>(d, id);
        return c && c->visible();
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The button needs its
    // pictures drawn before a tap can hit it.
    void press(VzDialog& d, int id)
    {
        auto b = bits::find<VzButton>(d, id);
        ASSERT_TRUE(b) << id;
        showWithPictures(d);
        ASSERT_TRUE(tapButton(b)) << id;
    }
    // A tap on the open alert's first or second button, the box shown as the player sees it.
    void answerAlert(bool first)
    {
        ASSERT_TRUE(alertdialogmanager::dialog);
        showWithPictures(*alertdialogmanager::dialog);
        ASSERT_TRUE(tapButton(first ? alertdialogmanager::firstButton() : alertdialogmanager::secondButton()));
    }
};

// ---------------------------------------------------------------- routes

TEST_F(EventPanels, NpcRoutesOpenTheRealDialogsAndSendTheirQueries)
{
    // Both flags are set so that the checks can tell what a route switches off from what it leaves
    // alone.
    Game::mainPlayer().m_boAutoAttack = true;
    Game::mainPlayer().m_boAutoQuest = true;
    npcdialog::getme().openfunNpcdialog("canghai_1");
    ASSERT_TRUE(SeafantasyDialog::instance) << "the real entry dialog, not a stand-in";
    EXPECT_TRUE(shown(SeafantasyDialog::instance));
    EXPECT_TRUE(control::showBGPanel);
    EXPECT_FALSE(Game::mainPlayer().m_boAutoAttack) << "every route turns the auto-attack off";
    EXPECT_TRUE(Game::mainPlayer().m_boAutoQuest) << "and stops nothing else but the auto-road banner";

    npcdialog::getme().openfunNpcdialog("jlsd_1");
    ASSERT_TRUE(jlsdDialog::instance);
    EXPECT_TRUE(shown(jlsdDialog::instance));
    // The panel starts exactly one width left of the screen, so it is fully hidden, and 600 ms is
    // enough for the slide to end at 0.
    EXPECT_EQ(jlsdDialog::getme().x(), -jlsdDialog::getme().width()) << "it slides in from the left edge";
    runFor(600);
    EXPECT_EQ(jlsdDialog::getme().x(), 0);

    npcdialog::getme().openfunNpcdialog("yanmoyu_1");
    ASSERT_TRUE(ymyNpc::instance);
    // The calls of all three routes are read together, which also proves their order and that none
    // sends a second query.
    EXPECT_EQ(calls(), (std::vector<std::string>{"CangHaiHuanJingEnter(SeafantasyDialog`7,0)",
                                                 "JiaLanshengdian_Duihuan(jlsdDialog`4,0)",
                                                 "YanMoYuSystem_Enter(ymyNpc`1,1)"}));

    // The temple panel has no distance rule: a walk far away leaves it open.
    Game::mainPlayer().m_nNewMapX = 90;
    NpcSidePanel::checkAll();
    runFor(400);
    EXPECT_TRUE(jlsdDialog::instance);
    jlsdDialog::getme().onClose();
    runFor(400);
    EXPECT_FALSE(jlsdDialog::instance) << "its close button slides it out and closes it";
}

// ---------------------------------------------------------------- sea

TEST_F(EventPanels, SeaEntryGuardsItsButtonsListsMapsAndRecords)
{
    hud::showDialog("SeafantasyDialog");
    auto& d = SeafantasyDialog::getme();
    const auto maps = d.maps();
    // The text table lists 5001, 5003 and 9999, which gives three rows including the one without
    // data.
    ASSERT_EQ(maps.size(), 3u);
    EXPECT_EQ(maps[0]->text(), "一层<font size='20'>60级</font>");
    EXPECT_EQ(maps[0]->awards().size(), 2u);
    // The awards column "40002+10512" holds ids without counts, so the slots show 0.
    EXPECT_EQ(maps[0]->awards()[1]->getCount(), 0);
    EXPECT_EQ(maps[2]->text(), "") << "a map without a row keeps an empty row";

    // Two different buttons within the guard: one call and the notice.
    press(d, 21);
    press(d, 22);
    EXPECT_EQ(calls(), (std::vector<std::string>{"CangHaiHuanJingEnter(SeafantasyDialog`1,1)"}));
    EXPECT_NE(centreTip().find("太频繁"), std::string::npos);
    EXPECT_EQ(SeafantasyDialog::s_delayTime, 2000) << "a guard of 0 lasts 2000 ms";
    // 1900 ms after the first tap the 2000 ms guard still holds, so 23 sends nothing. Another 200
    // ms make 2100, and the tap on 26 goes through.
    runFor(1900);
    press(d, 23);
    EXPECT_EQ(calls().size(), 1u);
    runFor(200);
    sent.clear();
    press(d, 26);
    EXPECT_EQ(calls(), (std::vector<std::string>{"CangHaiHuanJingEnter(SeafantasyDialog`6,6)"}));

    // Records: a known item shows both texts; an unknown or empty one none.
    LuaScript::script("opendialog`SeafantasyDialog`7+甲=一层=40002+乙=二层=777+");
    // Sub-command 7 carries records as player=place=item. The plus sign at the end makes a third,
    // empty record, which still takes a row.
    auto rows = d.records();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->text(), "甲在一层获得");
    char hex[16];
    // The colour is printed as lower-case hex without padding, the same way the row's text does
    // it, so the two strings can be compared whole.
    std::snprintf(hex, sizeof hex, "%x", unsigned(mydb_gamecfg::nameColorOf("2")));
    EXPECT_EQ(rows[0]->itemName(), "<font color='#" + std::string(hex) + "'>宝箱</font>") << "the quality colour in hex";
    EXPECT_TRUE(rows[0]->holdsItem());
    EXPECT_EQ(rows[1]->text(), "");
    EXPECT_FALSE(rows[1]->holdsItem());
    EXPECT_EQ(rows[2]->text(), "");
    // A record's texts are a player's: markup in them is drawn as written.
    d.OnScriptMsg({"7+<u>GM's</u>=<b>层</b>=40002"});
    ASSERT_EQ(d.records().size(), 1u);
    EXPECT_EQ(d.records()[0]->text(), "&lt;u&gt;GM&#39;s&lt;/u&gt;在&lt;b&gt;层&lt;/b&gt;获得");
    d.OnScriptMsg({"7"});
    EXPECT_TRUE(d.records().empty()) << "\"7\" alone empties the list";
    d.OnScriptMsg({"3+a=b=40002"});
    EXPECT_TRUE(d.records().empty()) << "other sub-commands are ignored";

    std::string many = "7";
    // Of 70 records the last 61 stay: r0 to r8 are the nine dropped from the front, so row 0 is
    // r9.
    for (int i = 0; i < 70; ++i) many += "+r" + std::to_string(i) + "=x=40002";
    d.OnScriptMsg({many});
    rows = d.records();
    ASSERT_EQ(rows.size(), 61u) << "the list box's cap and the row added past it";
    EXPECT_EQ(rows[0]->text(), "r9在x获得") << "the first ones drop out";

    // The shop: beside the dialog, its buttons buy at once, its close hides.
    press(d, 30);
    ASSERT_TRUE(CanghaiShopDialog::instance);
    auto& shop = CanghaiShopDialog::getme();
    EXPECT_EQ(shop.x(), d.x() + 756);
    EXPECT_EQ(shop.y(), d.y());
    const auto goods = shop.goods();
    ASSERT_EQ(goods.size(), 2u);
    sent.clear();
    // Goods are stored as name,id,price, and the second one is item 10512. The call carries just
    // that id, with no question asked first.
    goods[1]->buy();
    EXPECT_EQ(calls(), (std::vector<std::string>{"CangHaiHuanJing_FuBen_goumai(10512)"}));
    shop.onClose();
    EXPECT_TRUE(CanghaiShopDialog::instance) << "only hidden";
    // Closing the entry destroys the shop as well, so neither d nor shop may be used after this
    // line.
    d.onClose();
    EXPECT_FALSE(SeafantasyDialog::instance);
    EXPECT_FALSE(CanghaiShopDialog::instance) << "closing the entry closes the shop";
    EXPECT_FALSE(control::showBGPanel);

    // A new opening starts with the guard clear, whatever the old timer does.
    hud::showDialog("SeafantasyDialog");
    sent.clear();
    press(SeafantasyDialog::getme(), 21);
    EXPECT_EQ(calls().size(), 1u);
}

TEST_F(EventPanels, SeaPanelTakesItsMapsTypeAndTheHudCodes)
{
    // The map has to be set first, because the panel takes its type from the map's row when it is
    // built.
    gamemap::getme().setMapIdForTest(SEA);
    // The fields after the code are the progress 3 of 10, 120 seconds, state 0 and the reward as
    // id=count=flag. From them come the text (3/10) and a slot with a count of 1.
    LuaScript::script("opendialog`control`52+3+10+120+0+501=1=0");
    ASSERT_TRUE(CanghaiDialog::instance) << "code 52 applies the map mode first, which builds the panel";
    auto& p = CanghaiDialog::getme();
    EXPECT_EQ(p.m_iType, CanghaiDialog::TYPE_CANGHAI);
    EXPECT_TRUE(shown(CanghaiDialog::instance)) << "the map's mode shows it";
    EXPECT_EQ(label(p, 19), "(3/10)");
    EXPECT_EQ(label(p, 14), "沧海");
    EXPECT_EQ(label(p, 16), "剩余");
    EXPECT_TRUE(seen(p, 34)) << "state 0: the claim";
    EXPECT_FALSE(seen(p, 35));
    ASSERT_TRUE(p.m_cItem);
    EXPECT_EQ(p.m_cItem->getCount(), 1);
    // 1100 ms holds exactly one whole-second tick, so 120 becomes 119.
    runFor(1100);
    EXPECT_EQ(label(p, 17), BaseFunctions::secondtofulltime(119));
    sent.clear();
    press(p, 34);
    EXPECT_EQ(calls(), (std::vector<std::string>{"CangHaiHuanJing_GetJiangli()"}));

    // A second opening restarts from its own seconds with one tick; an
    // empty reward keeps the slot.
    const auto item = p.m_cItem;
    // The seconds start again from 2, not from what was left of the 119. The empty last field
    // leaves the existing slot in place, so the same item object is expected.
    LuaScript::script("opendialog`control`52+4+10+2+1+");
    EXPECT_EQ(p.m_cItem, item);
    EXPECT_FALSE(seen(p, 34));
    EXPECT_TRUE(seen(p, 35)) << "state 1: the state-bound leave";
    runFor(2100);
    EXPECT_EQ(label(p, 17), "00:00:00");
    EXPECT_FALSE(p.ticking());

    // Code 54 carries progress and state but no time or reward. State 2 swaps the buttons for the
    // picture, and label 31 takes its text from the row's last column.
    LuaScript::script("opendialog`control`54+10+10+2");
    EXPECT_EQ(label(p, 19), "(10/10)");
    EXPECT_TRUE(seen(p, 36)) << "got";
    EXPECT_EQ(bits::find<VzLabel>(p, 31)->text(), "已领");

    // Leaving asks first; cancelling sends nothing.
    sent.clear();
    press(p, 37);
    ASSERT_TRUE(alertdialogmanager::isOpen());
    answerAlert(false);
    press(p, 37);
    answerAlert(true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"CangHaiHuanJingleave()"}));

    // A map without a mode row closes it; a dungeon map builds it anew.
    gamemap::getme().setMapIdForTest(2);
    // Applying the modes of a map without a row closes the panel. That matters for the next step,
    // since a panel keeps the type it was built with and needs to be made anew for the dungeon.
    hud().special_mapUI_Fun();
    EXPECT_FALSE(CanghaiDialog::instance);
    gamemap::getme().setMapIdForTest(DUNGEON);
    LuaScript::script("opendialog`control`53+2");
    auto& fb = CanghaiDialog::getme();
    EXPECT_EQ(fb.m_iType, CanghaiDialog::TYPE_FB);
    EXPECT_EQ(label(fb, 15), "秘境");
    EXPECT_TRUE(seen(fb, 36)) << "code 53 applies the sea table on a dungeon map too";
    // State 1 normally shows its own button on the sea, but in the dungeon at 1 of 5 it shows no
    // picture. At 5 of 5 the picture appears.
    LuaScript::script("opendialog`control`52+1+5+60+1");
    EXPECT_FALSE(seen(fb, 22)) << "dungeon under way: no state picture";
    LuaScript::script("opendialog`control`54+5+5+0");
    EXPECT_TRUE(seen(fb, 22));
    sent.clear();
    // The dungeon has its own leave button and its own call, though the question is asked the same
    // way.
    press(fb, 42);
    answerAlert(true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"CangHaiHuanJing_FuBen_likai()"}));
}

TEST_F(EventPanels, SeaPanelWithoutAUsableRowIgnoresProgress)
{
    // Map 5005 has a row whose type is neither sea nor dungeon, and 4242 has no row. Both must end
    // the same way, with neither half visible.
    for (int map : {5005, 4242}) {
        gamemap::getme().setMapIdForTest(map);
        auto& p = CanghaiDialog::getme();
        EXPECT_FALSE(seen(p, 30)) << map;
        EXPECT_FALSE(seen(p, 40)) << map;
        // The fields are passed already split and straight to the panel, so what is tested is the
        // panel's own refusal and not the HUD's.
        hud::callDialog("CanghaiDialog.msg52", {"52", "3", "10", "120", "0", "501=1=0"});
        hud::callDialog("CanghaiDialog.msg54", {"54", "3", "10", "0"});
        EXPECT_EQ(label(p, 19), "") << map;
        EXPECT_FALSE(p.m_cItem) << map;
        EXPECT_FALSE(p.ticking()) << map;
        // The panel must go before the next round, or getme() would return the one built for the
        // previous map.
        p.Close();
    }
}

// ---------------------------------------------------------------- temple

TEST_F(EventPanels, TempleCountdownStartsAtTheClocksStartAndCode55NeedsThePanelShown)
{
    // Ninety seconds pass before the panel exists, so its initial minute, measured from the start
    // of the clock, is already over.
    runFor(90000);
    gamemap::getme().setMapIdForTest(TEMPLE);
    hud().special_mapUI_Fun();
    ASSERT_TRUE(jialanshendianPanel::instance);
    auto& t = jialanshendianPanel::getme();
    runFor(1100);
    EXPECT_EQ(t.timeText(), "00:00") << "the first minute counts from the clock's start, long gone";

    t.setVisible(false);
    // While the panel is hidden the code changes no time and does not build the NPC panel either.
    LuaScript::script("opendialog`control`55+125+积分9");
    EXPECT_EQ(t.timeText(), "00:00") << "hidden: ignored";
    EXPECT_FALSE(jlsdDialog::instance);
    t.setVisible(true);
    // 125 seconds are 2 minutes and 5 seconds. The text behind them goes as it is to label 11 of
    // the NPC panel.
    LuaScript::script("opendialog`control`55+125+积分9");
    EXPECT_EQ(t.timeText(), "02:05");
    ASSERT_TRUE(jlsdDialog::instance) << "the NPC panel is built for the status";
    EXPECT_FALSE(shown(jlsdDialog::instance)) << "hidden";
    EXPECT_EQ(label(jlsdDialog::getme(), 11), "积分9");
    runFor(2000);
    EXPECT_EQ(t.timeText(), "02:04") << "whole seconds since the time came";
    // 6000 seconds are 100 minutes. The format has no hours, so the minutes grow to three digits.
    t.settime(6000);
    EXPECT_EQ(t.timeText(), "100:00") << "minutes are not capped";
    sent.clear();
    press(t, 14);
    EXPECT_EQ(calls(), (std::vector<std::string>{"JiaLanshengdian_Leave()"}));

    auto& n = jlsdDialog::getme();
    // Counting from the sub-command as 0, field 1 is the score, 3 the number of boxes, 5 the
    // token's exchange count, 6 the box's and 8 the number of tokens. The two counts arrive in the
    // opposite order to the labels: 6 goes to label 12 and 5 to label 13.
    n.OnScriptMsg({"4+12+x+3+x+5+6+x+8"});
    EXPECT_EQ(label(n, 11), "积分12");
    EXPECT_EQ(label(n, 12), "已换6次");
    EXPECT_EQ(label(n, 13), "已换5次");
    EXPECT_EQ(label(n, 14), "宝箱x3");
    EXPECT_EQ(label(n, 15), "令牌x8");
    // Each day's count stands on the row of the exchange it counts, the box's
    // and the token's apart: two bare count lines one under the other read as
    // two answers to one question.
    for (auto [item, count] : {std::pair{14, 12}, std::pair{15, 13}}) {
        ASSERT_TRUE(n.getLabel(item) && n.getLabel(count));
        EXPECT_EQ(n.getLabel(item)->y(), n.getLabel(count)->y()) << "label " << count << " beside label " << item;
        EXPECT_LE(n.getLabel(item)->x() + n.getLabel(item)->width(), n.getLabel(count)->x());
    }
    EXPECT_NE(n.getLabel(12)->y(), n.getLabel(13)->y());
    // Sub-command 2 brings only a new score.
    n.OnScriptMsg({"2+30"});
    EXPECT_EQ(label(n, 11), "积分30");
    sent.clear();
    // The three exchange buttons have no guard between them: taps in a row each send their own
    // call.
    for (int id : {21, 22, 23}) press(n, id);
    EXPECT_EQ(calls(), (std::vector<std::string>{"JiaLanshengdian_Duihuan(jlsdDialog`1,1)",
                                                 "JiaLanshengdian_Duihuan(jlsdDialog`2,2)",
                                                 "JiaLanshengdian_Duihuan(jlsdDialog`3,3)"}));
}

// ---------------------------------------------------------------- fire

TEST_F(EventPanels, FireGoalsCountsAndTheButtonByFloorAndState)
{
    // The payload is goal 1 with name, count and target, then the same three for goal 2, the
    // state, the reward and the floor. 12 of 10 is shown as 10 of 10, and the empty second name
    // hides goal 2.
    LuaScript::script("opendialog`control`60+打怪+12+10++0+0+0+40002=3+" + std::to_string(FIRE));
    ASSERT_TRUE(YanmoYu::instance) << "code 60 builds the panel";
    auto& f = YanmoYu::getme();
    EXPECT_FALSE(shown(YanmoYu::instance)) << "hidden until the map's mode shows it";
    EXPECT_EQ(label(f, 22), "(10/10)");
    EXPECT_TRUE(seen(f, 20));
    EXPECT_FALSE(seen(f, 30)) << "no second goal";
    EXPECT_TRUE(seen(f, 33));
    EXPECT_EQ(f.buttonText(), "领取奖励");
    ASSERT_TRUE(f.reward());
    EXPECT_EQ(f.reward()->getCount(), 3);
    const auto first = f.reward();

    // The cases run in order on one panel and build on each other. State 2 gives the way down on
    // FIRE but a leave button on LAST. Codes 61 and 62 carry no floor and write the leave caption
    // without the wide space.
    struct Case {
        std::string payload;
        std::string caption;
    } cases[] = {
        {"60+a+9+10+b+2+5+2+40002=1+" + std::to_string(FIRE), "进入下层"},
        {"60+a+9+10+b+2+5+2+40002=1+" + std::to_string(LAST), "离\u3000开"},
        {"61+a+9+10+b+5+5+2", "离开"},
        {"62+1", "领取奖励"},
        {"62+2", "离开"},
    };
    for (const Case& c : cases) {
        LuaScript::script("opendialog`control`" + c.payload);
        EXPECT_EQ(f.buttonText(), c.caption) << c.payload;
    }
    EXPECT_NE(f.reward(), first) << "a second full info replaces the reward";
    // The last message to carry goals was code 61 with goal 2 at 5 of 5. The two code 62 messages
    // after it changed only the state.
    EXPECT_FALSE(seen(f, 30)) << "a refresh with goal 2 done hides it";
    LuaScript::script("opendialog`control`60+a+9+10+b+2+5+2+40002=1+" + std::to_string(LAST));
    EXPECT_FALSE(seen(f, 20)) << "the last floor hides goal 1";
    EXPECT_TRUE(seen(f, 23));

    // Taps 500 ms apart send one call; the state decides which.
    sent.clear();
    press(f, 41);
    // The second tap falls inside the button's guard. The 600 ms further down bring the total to
    // 1100, after which the button takes a tap again.
    runFor(500);
    press(f, 41);
    EXPECT_EQ(calls(), (std::vector<std::string>{"YanMoYuleave()"}));
    runFor(600);
    // Setting the state to 0 turns the same button from leaving into claiming. Only the last call
    // is compared, because the earlier one is still in the list.
    LuaScript::script("opendialog`control`62+0");
    press(f, 41);
    EXPECT_EQ(calls().back(), "YanMoYu_GetJiangli()");

    LuaScript::script("opendialog`control`60+a+9+10+b+5+5+0+40002+" + std::to_string(FIRE));
    EXPECT_TRUE(seen(f, 30)) << "a full info with goal 2 done keeps it shown";
    EXPECT_EQ(f.reward()->getCount(), 0) << "a reward without \"=\": count 0";

    // The fire NPC: the opening time and the enter button.
    hud::showDialog("ymyNpc");
    auto& n = ymyNpc::getme();
    // The fields are the weekday and the hour, and the minutes are always written as 00.
    LuaScript::script("opendialog`ymyNpc`1+6+20");
    EXPECT_EQ(n.openingText(), "周6   20:00");
    sent.clear();
    press(n, 13);
    EXPECT_EQ(calls(), (std::vector<std::string>{"YanMoYuSystem_Enter(ymyNpc`2,2)"}));
    n.onClose();
    EXPECT_TRUE(ymyNpc::instance) << "its close button only hides it";
}

TEST_F(EventPanels, BadPayloadsNeitherCrashNorOverrun)
{
    // The payloads are too short, too long, not numeric or beyond 32 bits. Each one reaches the
    // panels through the normal script path, so the splitting is tested along with the parsing.
    for (const char* bad : {"60+a", "60", "61", "62", "62+x", "60+a+b+c+d+e+f+g+h+i+j+k", "52", "53+x", "54+1",
                            "55+x", "60+a+99999999999+1+b+1+99999999999+2+x=y+3069"})
        EXPECT_NO_FATAL_FAILURE(LuaScript::script(std::string("opendialog`control`") + bad)) << bad;
    EXPECT_EQ(events::goalCount("99999999999", "10"), "(99999999999/10)") << "not a 32-bit number: shown as sent";
    // The arguments are the text, the separator, how many leading fields to skip and how many to
    // keep at most. Skipping a leaves b, c and d, and of those the last two stay.
    EXPECT_EQ(events::tailFields("a+b+c+d", '+', 1, 2), (std::vector<std::string>{"c", "d"}));
    EXPECT_TRUE(events::tailFields("7", '+', 1, 60).empty());
    int id = 0, count = 0;
    // An id that is not a number means there is no reward; a bad count still gives one, with the
    // count set to 0.
    EXPECT_FALSE(events::rewardOf("x=3", id, count));
    EXPECT_TRUE(events::rewardOf("7=x", id, count));
    EXPECT_EQ(count, 0);
}

} // namespace
} // namespace kit
