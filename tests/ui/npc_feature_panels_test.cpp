// The NPC feature panels and the stronger guide: the activity panel's button
// scripts, placing, opening check and sign-up reply; the teleporter's
// destinations and stone flag; the exchange and rebirth-hall panels; the
// level guide rows' counters and dialog taps; the stronger guide's rows.
#include "SocialFixture.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "creatures/NPC.h"
#include "component/VzTab.h"
#include "questMsg/StrongerGuidePanel.h"
#include "ui/growth/godfurnaceDialog.h"
#include "ui/growth/shenyiDialog.h"
#include "questMsg/npcdialog.h"
#include "questMsg/questpanel.h"
#include "questMsg/transfermanDialog.h"
#include "ui/ClientDialogs.h"
#include "ui/character/lymg_npcDialog.h"
#include "ui/herosummon/herosummondialog.h"
#include "ui/hud/HudDialogs.h"
#include "ui/tongtiantar/activenpcNormalDialog.h"

using namespace client;

namespace kit {
namespace {

using namespace client::testing;

// Base for the panel tests: a level 30 player at cell (20, 20) in guild 77, sample layouts and
// pictures, and small string and data tables. The expected values in the tests come from the rows
// written here, so a changed row, level or position changes what the tests must expect.
class FeaturePanels : public SocialTest {
protected:
    // The order matters. Layouts, pictures, strings and tables are in place before the player, the
    // HUD and the dialogs that read them. Clearing sent comes last, so requests made while setting
    // up don't count in a test's expected calls.
    void SetUp() override {
        SocialTest::SetUp();
        for (const char* l : {"activeNpcDialog", "transferm", "ui_lymg_npc", "zhuanshengshandialog"}) useLayout(l);
        // The panels' pictures, in place before any panel is built, as the
        // client has them: its buttons are drawn and take a tap.
        for (const char* a : {"ui_base", "ui_periph", "ui_hero"}) loadSampleAtlas(a);
        // Lists inside one string have their own separators. The transferman text splits at # into
        // four entries: the second is empty and the fourth, D, has no command. The first
        // strongerguide text holds rows joined by + with fields split at a backtick: level first,
        // then captions and action, a kind number and last the id that getvo looks up. The second
        // strongerguide text is out of level order on purpose.
        BdfTestWriter s;
        s.section("system", 213, "打开失败")
            .section("system", 196, "已报名")
            .section("transferman", 0, "A,findpoint`1000`5`6##C,findnpc`101`0`0#D")
            .section("strongerguide", 0,
                     "10`副本`打副本`openui%fbui`0`95+20`铜矿`挖铜`findNpc%1001`1`96+15`活跃`活跃度`openui%activedialog`2`97+"
                     "1`矿洞`挖矿`openui%receqeve`3`98+1`回收`回收`openui%nothing`4`99+1`e5`b5``5`100+1`e6`b6``6`101")
            .section("strongerguide", 1, "30`t30`b30`findNpc%101+10`t10`b10`openui%duanzaoui+20`t20`b20`openui%shenluui")
            .section("lymg_str", 7, "剩余%s").section("lymg_str", 8, "积分%s").section("lymg_str", 9, "无一")
            .section("lymg_str", 10, "无高").section("lymg_str", 11, "无普")
            .section("lymg_str", 2, "高级").section("lymg_str", 3, "普通");
        ASSERT_TRUE(BdfManager::loadContainer("string", s.build()));
        ASSERT_TRUE(BdfManager::setGlobalString("string"));
        BdfTestWriter w;
        // Item 101 is the one item with a name. The exchange test uses 555 and 999 as ids without
        // a row.
        w.table("mydb_item_base_tbl", {ICol("id"), TCol("name"), ICol("type")}, {std::vector{N(101), T("魔石"), N(1)}});
        // In des3 each <br> starts another button caption, and luastr pairs scripts with captions
        // by position, split at %. The btnlocal points are x*y pairs split at #. Row 87 serves the
        // rebirth hall, the other two the activity panel.
        w.table("clientdb_activeNpc",
                {ICol("luaNpcid"), TCol("des1"), TCol("des2"), TCol("des3"), TCol("luastr"), TCol("btnlocal"), TCol("title")},
                {std::vector{N(9001), T("上"), T("下"), T("领取<br>进入<br>说明"), T("lua#huodong#1*2%lua#jinru"), T(""), T("")},
                 std::vector{N(9002), T("上"), T(""), T("甲<br>乙"), T("openUI#nowhere%zqhlua"), T("5*6#7*200"), T("")},
                 std::vector{N(87), T("殿一"), T("殿二"), T("殿三"), T(""), T(""), T("")}});
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        // The lookups are built from the loaded container, so it has to be loaded first and the
        // reset has to come before the build.
        mydb_gamecfg::reset();
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        auto me = std::make_shared<MainPlayer>();
        // Level 30 reaches the highest level in both guide strings. Guild 77 is the one the
        // sign-up reply must name, and cell (20, 20) is where the distance to an NPC is measured
        // from.
        me->m_nLevel = 30;
        me->m_nGuildID = 77;
        me->m_nNewMapX = 20;
        me->m_nNewMapY = 20;
        Game::setMainPlayer(me);
        hud();
        registerClientDialogs();
        sent.clear();
    }
    void TearDown() override {
        // The pointers are read before the first Close, and a dialog the test never opened, or has
        // already closed, is null here and skipped.
        for (VzDialog* d : std::initializer_list<VzDialog*>{activenpcNormalDialog::instance.get(), transfermanDialog::instance.get(),
                                                           lymg_npcDialog::instance.get(), zhuanshengsdialog::instance.get()})
            if (d) d->Close();
        // One test registers a HUD call whose lambda holds a reference to its own local vector.
        // That vector is gone by now, so the registration must not outlive the test.
        hud::resetCalls();
        SocialTest::TearDown();
    }
    activenpcNormalDialog& act() { return activenpcNormalDialog::getme(); }
    // Puts a creature in the CreatureManager under an id made from its type, such as n9001 for
    // 9001. Two NPCs of one type would share that id, so each test uses a type once.
    std::shared_ptr<NPC> npcAt(int type, int x, int y) {
        auto n = std::make_shared<NPC>();
        n->m_szTmpID = "n" + std::to_string(type);
        n->m_dwCretTypeId = type;
        n->m_nMapX = x;
        n->m_nMapY = y;
        CreatureManager::Add(n);
        return n;
    }
    // The teleport requests sent, without their check value.
    std::vector<std::string> teleports() {
        std::vector<std::string> out;
        // The rfind from position 0 is a prefix test. The cut goes through the first comma, so the
        // closing bracket stays in the result, as in 1000~5~6~"findpoint`1000`5`6"). A call
        // without a comma would come back whole, because npos + 1 wraps to 0.
        for (const auto& c : calls())
            if (c.rfind("xfxmove(", 0) == 0) out.push_back(c.substr(c.find(',') + 1));
        return out;
    }
};

// ---------------------------------------------------------------- activity panel

TEST(ActivityScripts, LuaScriptsCallTheFunctionTheyName)
{
    // A script is split at #: the word lua, the function name, then arguments whose * becomes a
    // comma, so lua#fn#1*2 gives fn and 1,2. The name is taken as it stands, even with brackets, a
    // dot or a leading digit. An empty or absent name, or another first word, is no call.
    struct Case {
        const char* script;
        bool call;
        const char* fn;
        const char* args;
    } cases[] = {
        {"lua#fn#1*2", true, "fn", "1,2"}, {"lua#fn", true, "fn", ""},      {"lua#f_2#a", true, "f_2", "a"},
        {"lua#fn(x)#1", true, "fn(x)", "1"}, {"lua#2fn#1", true, "2fn", "1"}, {"lua#a.b#1", true, "a.b", "1"},
        {"lua##1", false, "", ""},         {"lua", false, "", ""},          {"openUI#fubentiaozhan", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string fn, args;
        EXPECT_EQ(activenpcNormalDialog::luaCall(c.script, fn, args), c.call) << c.script;
        // For a script that is no call, fn and args are left unchecked; callers may rely on the
        // return value alone.
        if (!c.call) continue;
        EXPECT_EQ(fn, c.fn) << c.script;
        EXPECT_EQ(args, c.args) << c.script;
    }
}

// One panel is refilled four times: from row 9001, from row 9002, then twice from talk content.
// Each fill must replace the buttons, points and NPC id of the one before.
TEST_F(FeaturePanels, ActivityRowShowsItsButtonsRunsItsScriptsAndLeavesTheExtraCaptionInert)
{
    // The part before the underscore picks the panel and the part after it is the row's key, here
    // 9001.
    npcdialog::getme().openfunNpcdialog("active_9001");
    ASSERT_TRUE(activenpcNormalDialog::instance) << "the routing reaches the real panel by name";
    EXPECT_TRUE(shown(activenpcNormalDialog::instance));
    EXPECT_EQ(act().npcId(), 9001);
    // The title plate carries the panel's caption.
    std::string caption;
    // Joins the visible labels found directly on the plate. Without a plate the caption stays
    // empty and the comparison fails.
    if (auto plate = act().getPanel(6))
        for (const auto& c : plate->children())
            if (auto* l = dynamic_cast<VzLabel*>(c.get()); l && l->visible()) caption += l->text();
    EXPECT_EQ(caption, "活动使者");
    const auto& b = act().buttons();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[2]->text(), "说明");
    std::vector<std::pair<float, float>> at;
    for (const auto& k : b) at.emplace_back(k->x(), k->y());
    // Row 9001 lists no points, so the three buttons are spread automatically, 90 apart from y 10.
    EXPECT_EQ(at, (std::vector<std::pair<float, float>>{{66, 10}, {66, 100}, {66, 190}}));
    // onClick is called directly, past the touch handling, so the inert third button is pressed
    // too and must add no call. The two scripts give huodong with 1*2 turned into 1,2, and jinru
    // with no arguments.
    for (const auto& k : b) k->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"huodong(1,2)", "jinru()"}));
    EXPECT_FALSE(b[2]->touchable()) << "three captions, two scripts: the third is inert";

    // Listed points; a later fill without them places automatically again.
    ASSERT_TRUE(act().setUIinfo("9002"));
    ASSERT_EQ(act().buttons().size(), 2u);
    // The second pair of 5*6#7*200 is x 7, y 200.
    EXPECT_EQ(act().buttons()[1]->x(), 7);
    EXPECT_EQ(act().buttons()[1]->y(), 200);
    activenpcNormalDialog::Content talk;
    talk.des1 = "t";
    talk.des3 = "一";
    talk.luastr = "lua#x";
    act().setLuaUIinfo(talk);
    ASSERT_EQ(act().buttons().size(), 1u);
    // Automatic placing depends on the number of buttons: a single one stands at y 58, while the
    // first of three stood at 10. The listed 6 of row 9002 must not survive.
    EXPECT_EQ(act().buttons()[0]->y(), 58);
    EXPECT_EQ(act().npcId(), -1) << "talk content has no anchor NPC";
    // Every caption of a talk gets its button, however many there are.
    talk.des3.clear();
    talk.luastr.clear();
    // Builds 0<br>1 up to 9 and lua#f0%lua#f1 up to f9, with a separator before each part but the
    // first, so no empty caption or script arises at either end.
    for (int i = 0; i < 10; ++i) {
        talk.des3 += (i ? "<br>" : "") + std::to_string(i);
        talk.luastr += (i ? "%" : "") + std::string("lua#f") + std::to_string(i);
    }
    act().setLuaUIinfo(talk);
    ASSERT_EQ(act().buttons().size(), 10u);
    EXPECT_TRUE(act().buttons()[9]->touchable()) << "the tenth carries the tenth script";
    EXPECT_FALSE(act().setUIinfo("5555")) << "no row: nothing filled";
}

TEST_F(FeaturePanels, ActivityOpeningCheckSignUpReplyAndOpenUiClose)
{
    npcAt(9001, 40, 20);
    // Filling does not check the distance; that happens when the panel is shown. The player stands
    // at x 20 and the NPC at x 40.
    hud::callDialog("activenpcNormalDialog.setUIinfo", {"9001"});
    act().setVisible(true);
    EXPECT_FALSE(activenpcNormalDialog::instance) << "20 cells from its NPC: closed instead of opened";

    npcAt(9002, 24, 20);
    // The first panel is gone, so act() builds a new one here. Calling it each time, instead of
    // keeping a reference, is what makes this work. NPC 9002 is 4 cells away, near enough to stay
    // open.
    act().setUIinfo("9002");
    showWithPictures(act());
    ASSERT_TRUE(activenpcNormalDialog::instance);
    // The last field of the reply is a guild id and is compared with the player's 77. With 6 the
    // label stays hidden, with 77 it shows system string 196.
    act().OnScriptMsg({"1+5+6"});
    EXPECT_FALSE(act().getLabel(14)->visible()) << "not the player's guild";
    act().OnScriptMsg({"1+5+77"});
    EXPECT_TRUE(act().getLabel(14)->visible());
    EXPECT_EQ(act().getLabel(14)->text(), "已报名");
    // The second script of row 9002, zqhlua, is not of the lua# form, yet it sends the sign-up
    // request. That request names this dialog as the one to answer.
    ASSERT_TRUE(tapButton(act().buttons()[1]));
    EXPECT_EQ(calls(), (std::vector<std::string>{"gongchengzhan_baoming(2,activenpcNormalDialog`2)"}));
    ASSERT_TRUE(tapButton(act().buttons()[0]));
    // Closing is checked after 400 ms of frames, as it need not be finished when the tap returns.
    runFor(400);
    EXPECT_FALSE(activenpcNormalDialog::instance) << "an unknown openUI name opens nothing and closes the panel";
}

// ---------------------------------------------------------------- teleporter

TEST_F(FeaturePanels, TeleporterPlacesDestinationsAndOnlyTheItemOpenedDialogUsesTheStone)
{
    npcdialog::getme().openfunNpcdialog("transform_1");
    ASSERT_TRUE(transfermanDialog::instance);
    // t and d refer into this dialog instance. The tap on the first destination closes it, so
    // neither may be used after that, and the later steps fetch the dialog anew.
    auto& t = transfermanDialog::getme();
    EXPECT_FALSE(t.payByStone()) << "opened at the NPC";
    const auto& d = t.destinations();
    ASSERT_EQ(d.size(), 4u);
    ASSERT_TRUE(d[0] && d[2] && d[3]);
    showWithPictures(t);
    EXPECT_FALSE(d[1]) << "the empty entry keeps its place";
    EXPECT_EQ(std::make_pair(d[0]->x(), d[0]->y()), std::make_pair(0.f, 0.f));
    // The third entry stands at x 514, as if the empty second one had a button, so an entry's
    // index alone decides its place.
    EXPECT_EQ(std::make_pair(d[2]->x(), d[2]->y()), std::make_pair(514.f, 0.f));
    ASSERT_TRUE(tapButton(d[3]));
    EXPECT_TRUE(transfermanDialog::instance) << "a destination without a command does nothing";
    ASSERT_TRUE(tapButton(d[0]));
    EXPECT_FALSE(transfermanDialog::instance);
    // The command findpoint`1000`5`6 yields the map, x and y split by ~, followed by the whole
    // command in quotes.
    EXPECT_EQ(teleports(), (std::vector<std::string>{"1000~5~6~\"findpoint`1000`5`6\")"}));

    sent.clear();
    // Opens a new dialog with the stone flag set, as the item does. The request is the same as
    // before but for a ,1 ahead of the closing bracket.
    transfermanDialog::getme().setpayofmoneyTransferman(true);
    showWithPictures(transfermanDialog::getme());
    ASSERT_TRUE(tapButton(transfermanDialog::getme().destinations()[0]));
    EXPECT_EQ(teleports(), (std::vector<std::string>{"1000~5~6~\"findpoint`1000`5`6\",1)"})) << "the stone flag";
    sent.clear();
    transfermanDialog::getme().setpayofmoneyTransferman(true);
    showWithPictures(transfermanDialog::getme());
    ASSERT_TRUE(tapButton(transfermanDialog::getme().getButton(11)));
    // The whole list of calls is compared, so this also proves that button 11 sends no teleport
    // request.
    EXPECT_EQ(calls(), (std::vector<std::string>{"guaji_enter(1)"})) << "hang-up calls never carry the stone";
    EXPECT_FALSE(transfermanDialog::instance);
}

// ---------------------------------------------------------------- exchange and rebirth hall

TEST_F(FeaturePanels, ExchangeOptionsFollowTheKindAndRepliesShowFallbacks)
{
    npcdialog::getme().openfunNpcdialog("lymg_1");
    ASSERT_TRUE(lymg_npcDialog::instance);
    auto& x = lymg_npcDialog::getme();
    showWithPictures(x);
    // Button 16 asks with 2 as its last number, under the kind now chosen. Button 8 switches to
    // kind 2 and asks at once with 0. Pressing 16 again shows that the kind was kept: 1,1,2, then
    // 2,2,0, then 2,2,2.
    x.getButton(16)->onClick();
    ASSERT_TRUE(tapButton(x.getButton(8)));
    x.getButton(16)->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"LianYuMoGongDuihuan_openView(lymg_npcDialog`1,1,2)",
                                                 "LianYuMoGongDuihuan_openView(lymg_npcDialog`2,2,0)",
                                                 "LianYuMoGongDuihuan_openView(lymg_npcDialog`2,2,2)"}));
    EXPECT_FALSE(x.getPanel(2)->visible());
    // Fields as the labels use them: code 1, 50 points, item 101 with count 3, then 4 remaining,
    // and item 999 with count 7. Panel 2 was hidden until this reply.
    x.OnScriptMsg({"1+50+101+3+x+4+5+999+7"});
    EXPECT_TRUE(x.getPanel(2)->visible());
    EXPECT_FALSE(x.getPanel(3)->visible());
    EXPECT_EQ(x.getLabel(24)->text(), "积分50");
    EXPECT_EQ(x.getLabel(19)->text(), "剩余4");
    EXPECT_EQ(x.getLabel(23)->text(), "魔石x3");
    EXPECT_EQ(x.getLabel(25)->text(), "无普x7") << "code 1: the missing second item";
    // Neither 555 nor 999 has an item row. The first item falls back to one fixed text, while the
    // second one's text depends on the code: string 11 for code 1 and string 10 for code 2.
    x.OnScriptMsg({"2+50+555+3+x+4+5+999+7"});
    EXPECT_EQ(x.getLabel(23)->text(), "无一x3");
    EXPECT_EQ(x.getLabel(25)->text(), "无高x7");
    x.OnScriptMsg({"1"});
    EXPECT_EQ(x.getLabel(23)->text(), "无一x") << "a reply cut short shows fallbacks, no crash";
    sent.clear();
    x.getButton(7)->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"LianYuMoGongDuihuan_Enter()"}));
    runFor(400);
    EXPECT_FALSE(lymg_npcDialog::instance) << "enter closes the exchange panel";
}

// Unlike the exchange panel, this one stays open after its enter button, so the same instance is
// tapped twice.
TEST_F(FeaturePanels, RebirthHallShowsItsRowAndEnterKeepsItOpen)
{
    npcdialog::getme().openfunNpcdialog("zhuansheng_1");
    ASSERT_TRUE(zhuanshengsdialog::instance);
    auto& z = zhuanshengsdialog::getme();
    showWithPictures(z);
    // The texts come from table row 87, although the routing key ended in 1: here the number after
    // the underscore does not choose the row.
    EXPECT_EQ(z.getLabel(2)->text(), "殿一");
    EXPECT_EQ(z.getLabel(6)->text(), "殿三");
    // The last text is placed 20 below the height of label 3, so it moves down when that text
    // grows.
    EXPECT_EQ(z.getLabel(6)->y(), z.getLabel(3)->height() + 20);
    ASSERT_TRUE(tapButton(z.getButton(4)));
    runFor(400);
    EXPECT_EQ(calls(), (std::vector<std::string>{"ZhuangshenShengdianjinru()"}));
    EXPECT_TRUE(zhuanshengsdialog::instance);
    // Entering spends nothing: a second tap asks again.
    ASSERT_TRUE(tapButton(z.getButton(4)));
    // sent was not cleared between the taps, so the count is 1 + 1.
    EXPECT_EQ(calls().size(), 2u);
    EXPECT_FALSE(z.setuiinfo("5")) << "a key without a row fills nothing";
}

// ---------------------------------------------------------------- level guide rows

TEST_F(FeaturePanels, LevelRowCountersFollowTheirRowsAndOpenUiTapsOpenTheirDialogs)
{
    control& h = hud();
    questpanel& q = h.m_cQuestPanel;
    // The counters are set before lvlChange because the row texts are made from them there.
    // kuang_tong belongs to the row of kind 1 (id 96), kuang_kh to kind 3 (98) and kuang_hs to
    // kind 4 (99), each with its _t value as the target.
    h.kuang_tong = 2, h.kuang_tong_t = 5;
    h.kuang_kh = 1, h.kuang_kh_t = 4;
    h.kuang_hs = 0, h.kuang_hs_t = 3;
    q.lvlChange(30);
    q.lvlChange(30);
    // getvo gives null for a row that is not shown, so this check must precede the dereferences
    // below.
    ASSERT_TRUE(q.getvo(96) && q.getvo(98) && q.getvo(99));
    EXPECT_EQ(q.getvo(96)->_dis, "挖铜<font color='#33dd00'>(2/5)</font>") << "once, however often refreshed";
    EXPECT_EQ(q.getvo(98)->_dis, "挖矿(1/4)</font>") << "rows 3 and 4 only close a span";
    EXPECT_EQ(q.getvo(99)->_dis, "回收(0/3)</font>");
    // Reaching the target takes effect at the next lvlChange, not when the counter is set.
    h.kuang_tong = 5;
    q.lvlChange(30);
    EXPECT_FALSE(q.getvo(96)) << "5 of 5: the row goes";

    std::vector<std::string> seen;
    // Stands in for the activity dialog's own function and notes that it was called. Row 98 has
    // the action openui%receqeve, which must both open that dialog and reach this call.
    hud::registerCall("activeDialog.setRecEVE", [&seen](const hud::Fields&) { seen.push_back("setRecEVE"); });
    q.ontouchtiggerLV(*q.getvo(98));
    EXPECT_TRUE(VzUIManager::creategetmeDialog("activeDialog")) << "the activity dialog's box opens by name";
    EXPECT_EQ(seen, (std::vector<std::string>{"setRecEVE"}));
    EXPECT_TRUE(h.bgPanelVisible());
}

// ---------------------------------------------------------------- stronger guide

// The page stands at (0, 0) of the HUD's task tabs, as the quest page does,
// below the two tab buttons: the player switches between the pages by them.
TEST_F(FeaturePanels, StrongerGuidePageStandsAtTheTabsOriginBelowTheirButtons)
{
    StrongerGuidePanel* g = StrongerGuidePanel::current().get();
    ASSERT_TRUE(g);
    auto tab = hud().getTab(71);
    ASSERT_TRUE(tab);
    showWithPictures(hud());
    // Measured while the quest page is still the one shown, before button 73 switches tabs. Bounds
    // relative to nullptr are in stage coordinates, so they can be compared with the guide page's
    // later.
    const float questTop = hud().m_cQuestPanel.view()->getBounds(nullptr).y;
    ASSERT_TRUE(stageTap(hud().getButton(73)));
    ASSERT_EQ(tab->selectindex(), 1);
    // The position (0, 0) means the tabs' origin only if the page hangs directly in the tab, hence
    // the check of the parent.
    ASSERT_EQ(g->view()->parent(), static_cast<platform::DisplayObjectContainer*>(tab.get()));
    EXPECT_FLOAT_EQ(g->view()->x(), 0);
    EXPECT_FLOAT_EQ(g->view()->y(), 0);
    const auto page = g->view()->getBounds(nullptr);
    // The lower edge of each tab button must not pass the top of the page; otherwise the page
    // would lie over the buttons that switch back.
    for (int id : {72, 73}) {
        const auto b = hud().getButton(id)->getBounds(nullptr);
        EXPECT_LE(b.y + b.height, page.y) << "button " << id << " stands above the page";
    }
    EXPECT_FLOAT_EQ(questTop, page.y) << "where the quest page stands";
    ASSERT_TRUE(stageTap(hud().getButton(72))) << "the quest page's button still takes a tap";
    EXPECT_EQ(tab->selectindex(), 0);
}

TEST_F(FeaturePanels, StrongerGuideShowsRowsByLevelOnceAndWalksToItsNpc)
{
    StrongerGuidePanel* g = StrongerGuidePanel::current().get();
    ASSERT_TRUE(g);
    auto levels = [g] {
        std::vector<int> out;
        for (const auto& r : g->shown()) out.push_back(r.lvl);
        return out;
    };
    g->lvlChange(1);
    EXPECT_TRUE(levels().empty()) << "every row is from level 10 on";
    EXPECT_TRUE(g->rows().empty());
    // Selecting the tab fills the list for the player's level, 30, which includes the row of level
    // 30 itself. The second call must not append the rows again.
    hud().onTabSelect(1);
    hud().onTabSelect(1);
    EXPECT_EQ(levels(), (std::vector<int>{10, 20, 30})) << "out of order in the string, by level here, each once";
    ASSERT_EQ(g->rows().size(), 3u);
    EXPECT_EQ(g->rows()[1]->y(), 100);
    StrongerGuidePanel::runAction("findNpc%101");
    // No NPC 101 was added, so map, x and y are empty and three bare ~ precede the command.
    EXPECT_EQ(teleports(), (std::vector<std::string>{"~~~\"findnpc`101`0`0`\")"}))
        << "an NPC not on this map: the walk command, with 0 and 0, goes with a teleport request";
    StrongerGuidePanel::runAction("openui%shenluui");
    ASSERT_TRUE(godfurnaceDialog::instance) << "the guide reaches the real furnace";
    EXPECT_TRUE(hud().bgPanelVisible());
    // The furnace is closed and its requests dropped, so that the first call seen below belongs to
    // the wing dialog.
    godfurnaceDialog::instance->onClose();
    sent.clear();
    // The wing asks for its page before it shows.
    StrongerGuidePanel::runAction("openui%shenyiui");
    ASSERT_TRUE(shenyiDialog::instance);
    EXPECT_TRUE(shenyiDialog::instance->visible());
    ASSERT_FALSE(calls().empty());
    // Just the first call is compared: the page request has to lead, whatever follows it.
    EXPECT_EQ(calls().front(), "shuxingxitong_minabandakai(shenyiDialog`1,9)");
    shenyiDialog::instance->onClose();
}


// ---------------------------------------------------------------- hero summoning

class HeroSummon : public FeaturePanels {
protected:
    // The base fixture runs first for the player, HUD and dialog registration. It has already
    // built the lookups from its own tables, so after the hero table is loaded they are reset and
    // built again.
    void SetUp() override {
        FeaturePanels::SetUp();
        useLayout("herosummondialog");
        BdfTestWriter s;
        s.section("system", 153, "剩").section("system", 154, "分").section("bosss", 0, "一~二~三~四~五");
        ASSERT_TRUE(BdfManager::loadContainer("string", s.build()));
        ASSERT_TRUE(BdfManager::setGlobalString("string"));
        BdfTestWriter w;
        std::vector<BdfTestWriter::Row> rows;
        // Hero n has id n, hero id 60010 + n and button id 4 + n, so the second row is 2, 60012
        // and 6. The nth name in the bosss string belongs to it.
        for (int n = 1; n <= 5; ++n)
            rows.push_back(std::vector{N(n), N(60010 + n), T(std::to_string(4 + n)), T("100"), T("250"), T("30"), T("5"), T("101#102")});
        w.table("clientdb_hero_summon_tbl", {ICol("id"), ICol("heroId"), TCol("btnId"), TCol("hp"), TCol("attack"), TCol("defense"),
                                             TCol("regeneration"), TCol("equipID")},
                rows);
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::reset();
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    }
    // The dialog is closed before the base fixture takes down what it stands on.
    void TearDown() override {
        if (herosummondialog::instance) herosummondialog::instance->Close();
        FeaturePanels::TearDown();
    }
    herosummondialog& hero() { return herosummondialog::getme(); }
    // Lists the ids of the visible buttons among summon, buy and recall, each followed by a blank.
    // Comparing the whole string, such as "28 ", also proves that the other two are hidden.
    std::string action() {
        std::string out;
        for (int id : {herosummondialog::kSummon, herosummondialog::kBuy, herosummondialog::kRecall})
            if (hero().getButton(id)->visible()) out += std::to_string(id) + " ";
        return out;
    }
};

TEST_F(HeroSummon, InfoRepliesSelectTheirTabShowTheirButtonAndMinutes)
{
    LuaScript::script("opendialog`herosummondialog");
    ASSERT_TRUE(herosummondialog::instance) << "the HUD's command reaches the real dialog";
    EXPECT_EQ(calls(), (std::vector<std::string>{"yingxiong_qianduan(herosummondialog`1,1)"}));
    // After the code come a text, the number 12 that shows as 18 minutes left, the id of the hero
    // that is out (0 for none), and id-flag pairs. With none out, the panel opens on 60012, the
    // last hero with flag 1.
    hero().OnScriptMsg({"1+t+12+0+60011-1+60012-1+60013-0+60014-0+60015-0"});
    EXPECT_EQ(hero().shownTab(), 2);
    EXPECT_EQ(hero().selectedHero(), 60012);
    EXPECT_EQ(action(), "28 ") << "summon only";
    EXPECT_EQ(hero().getLabel(71)->text(), "剩18分");
    EXPECT_EQ(hero().getLabel(76)->text(), "二");
    EXPECT_EQ(hero().getLabel(24)->text(), "250");
    // 62 steps of one second pass a single minute mark, so 18 becomes 17. The 40 minutes that
    // follow exceed what is left and test the lower bound.
    runFor(62000, 1000);
    EXPECT_EQ(hero().getLabel(71)->text(), "剩17分") << "a minute later";
    runFor(40 * 60000, 60000);
    EXPECT_EQ(hero().remainingMinutes(), 0) << "never below 0";
    // Summoning spends nothing: each tap asks.
    sent.clear();
    showWithPictures(hero());
    ASSERT_TRUE(tapButton(hero().getButton(herosummondialog::kSummon)));
    ASSERT_TRUE(tapButton(hero().getButton(herosummondialog::kSummon)));
    EXPECT_EQ(calls(), (std::vector<std::string>(2, "yingxiong_qianduan(herosummondialog`2,2,60012)")));

    // Hero 60013 is out, so its tab is chosen although its flag is 0. heroOut gives the hero's
    // number, 3, not its id.
    hero().OnScriptMsg({"1+t+12+60013+60011-1+60012-1+60013-0+60014-0+60015-0"});
    EXPECT_EQ(hero().shownTab(), 3);
    EXPECT_EQ(hero().heroOut(), 3);
    EXPECT_EQ(action(), "74 ") << "recall only";
    EXPECT_TRUE(hero().getPanel(herosummondialog::kMarker)->visible());
    sent.clear();
    showWithPictures(hero());
    ASSERT_TRUE(tapButton(hero().getButton(herosummondialog::kRecall)));
    EXPECT_TRUE(calls().empty()) << "no live hero: recall sends nothing";
    // The live pet is all that differs between the two recall taps, so it alone decides whether
    // the request is sent.
    Game::mainPlayer().m_LivePets[3] = 60013;
    ASSERT_TRUE(tapButton(hero().getButton(herosummondialog::kRecall)));
    EXPECT_EQ(calls(), (std::vector<std::string>{"yingxiong_qianduan(herosummondialog`4,4)"}));
    hero().showUseType(0);
    EXPECT_FALSE(hero().getPanel(herosummondialog::kMarker)->visible()) << "the hero died";
    // Hero 60013 came with flag 0, yet once it is no longer out its tab offers summon. Hero 60015,
    // also flag 0 but never out, offers buy.
    EXPECT_EQ(action(), "28 ");
    hero().selectTab(5);
    EXPECT_EQ(action(), "73 ") << "the fifth hero, not summonable: buy";

    // Replies cut short, an empty one, letters where numbers belong, and an id without a table
    // row. The loop asks just that the dialog is there after each, not what it shows.
    for (const char* bad : {"1+t", "1", "", "1+t+x+y+60011", "1+t+12+0+a-b-c+60099-1"}) {
        hero().OnScriptMsg({bad});
        EXPECT_TRUE(herosummondialog::instance) << bad;
    }
}

} // namespace
} // namespace kit
