// The boss extras: the respawn list (order, countdown, the requests when a
// boss is due, the walk and the HUD's toggle), the treasure dig (the HUD's
// code 35, the bag check, one dig per animation, the result popup) and the
// tower panels (banners, the floor experience, the reward multiples).
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "ui/ClientDialogs.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/copy/BossTreasureDialog.h"
#include "ui/copy/weizhibossinfoDialog.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/tongtiantar/tongtianTarDialog.h"
#include "ui/tongtiantar/tongtianinfoDailog.h"

using namespace client;

namespace kit {
namespace {

// Fixture for the respawn list, the treasure dig and the tower panels. The tests lean on the rows
// built in SetUp: bosses 101, 102 and 5001 on map 2001, items 501 and 502, and tower entries 157
// and 50105. Changing one of those rows moves expectations in several tests.
class BossExtras : public SocialTest {
protected:
    // The tables are loaded before the dialogs are registered or built. A failed load ends SetUp
    // at its ASSERT, and gtest then skips the test body but still runs TearDown, which therefore
    // has to cope with dialogs that were never built.
    void SetUp() override
    {
        SocialTest::SetUp();
        for (const char* l : {"uiweizhiBossinfo", "bossTreasure", "bossTGot", "ui_tontiantainfo", "tongGetDialog",
                              "tartongtianDialog"})
            useLayout(l);
        using namespace client::testing;
        BdfTestWriter w;
        w.table("mydb_item_base_tbl", {ICol("id"), TCol("name"), ICol("type"), ICol("icon")},
                {std::vector{N(501), T("金条"), N(3), N(1)}, std::vector{N(502), T("银条"), N(3), N(2)}});
        // The names carry a "_" suffix that the dialogs drop: 101 is listed as 黑熊 and 5001 is
        // titled 魔王. Anchors and scale are text columns here, so a row can leave them empty.
        w.table("clientdb_boss_tbl",
                {ICol("monid"), ICol("realmapid"), ICol("mapid"), ICol("X"), ICol("Y"), TCol("name"), ICol("dressid"),
                 TCol("anchorX"), TCol("anchorY"), TCol("scale")},
                {std::vector{N(101), N(2001), N(2001), N(40), N(50), T("黑熊_1"), N(10), T("100"), T("232"), T("1.2")},
                 std::vector{N(102), N(2001), N(2001), N(60), N(70), T("红猪"), N(11), T(""), T(""), T("")},
                 std::vector{N(5001), N(2001), N(2001), N(30), N(30), T("魔王_宝藏"), N(12), T(""), T(""), T("0")}});
        // Reward text is item#count, joined by "+". Entry 157 gives two reward slots; the empty
        // text of 50105 is for the case where an earlier reward row has to vanish again.
        w.table("clientdb_activeNpc", {ICol("luaNpcid"), TCol("name"), TCol("des1"), TCol("des2"), TCol("reward")},
                {std::vector{N(157), T("塔"), T("通天塔"), T("说明"), T("30001#2+40001#1")},
                 std::vector{N(50105), T("五层"), T("第五层"), T("说明"), T("")}});
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        registerClientDialogs();
        // The panels' pictures, in place before any panel is built, as the
        // client has them: its buttons are drawn and take a tap.
        for (const char* a : {"ui_base", "ui_bossext"}) loadSampleAtlas(a);
        // The boss rows above lie on map 2001 too, so a tap in the respawn list walks within the
        // current map.
        gamemap::getme().setMapIdForTest(2001);
    }
    // The dig's boss info, the bag and the recorded calls are static state that outlives the
    // fixture object, so they are emptied here. Dialogs close first, while the HUD and the stage
    // of the base fixture still stand.
    void TearDown() override
    {
        for (const char* n : {"weizhibossinfoDialog", "BossTreasureDialog", "BossTGotDialog", "tongtianinfoDailog",
                              "TongGetDialog", "tongtianTarDialog"})
            hud::closeDialog(n);
        BossTreasureDialog::bossInfo.clear();
        bag::m_cAllItemMap.clear();
        hud::resetCalls();
        SocialTest::TearDown();
    }
    // Counts the list requests since the recorded calls were last cleared. The tests read it as a
    // running total (1, 2, 3, 4), so clearing in between would shift the later numbers.
    size_t listRequests() const { return callCount("guaiwusiwang_huoqu(weizhibossinfoDialog`1,2)"); }
    // Joins name and time in the order of rows(), so one comparison checks the sorting, the
    // left-out bosses and the texts together.
    std::vector<std::string> rowTexts()
    {
        std::vector<std::string> out;
        for (const auto& r : weizhibossinfoDialog::getme().rows()) out.push_back(r->nameText() + " " + r->timeText());
        return out;
    }
};

// Eight bosses: the rows stand in the list's band (five of 31 in its 160),
// the others are not drawn over the screen below, and a drag brings the last in.
TEST_F(BossExtras, RespawnRowsStandInAListThatClipsAndDrags)
{
    auto& d = weizhibossinfoDialog::getme();
    showWithPictures(d);
    std::string eight = "1";
    // Builds "1+101=100=2001+102=200=2001+..." up to 800 seconds. Ids 101 and 102 repeat four
    // times, and a repeated id still makes a row of its own.
    for (int i = 1; i <= 8; ++i) eight += "+" + std::string(i % 2 ? "101" : "102") + "=" + std::to_string(100 * i) + "=2001";
    d.OnScriptMsg({eight});
    frame(125);
    auto list = d.getListBox(15);
    ASSERT_TRUE(list);
    EXPECT_FLOAT_EQ(list->rowHeight(), 31);
    const auto rows = d.rows();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(list->comCount(), 8);
    const auto band = list->getBounds(nullptr);
    // By row height alone the sixth row begins at 5 * 31 = 155, inside the 160 of the band, and
    // may be drawn in part. The eighth begins at 217 and must be off the stage. Rows off the stage
    // are passed over, as nothing of them is drawn.
    for (const auto& r : rows)
        if (r->stage()) EXPECT_LT(r->getBounds(nullptr).y, band.y + band.height) << "a drawn row starts inside the list";
    EXPECT_TRUE(rows[0]->stage());
    EXPECT_FALSE(rows[7]->stage()) << "the eighth row lies below the band";
    // Touches are given in global coordinates, so the list's centre is converted before it is used
    // as the start of the drag.
    const platform::Point mid = list->localToGlobal({list->width() / 2, list->height() / 2});
    touch(TouchPhase::Began, mid.x, mid.y);
    // Eight moves of 50 with a frame before each make a gradual drag instead of one jump. Together
    // they go 400 up, far more than the 8 * 31 - 160 = 88 by which the rows overflow, so the list
    // has to stop at its end.
    for (int i = 1; i <= 8; ++i) {
        frame();
        touch(TouchPhase::Moved, mid.x, mid.y - 400 * float(i) / 8);
    }
    frame();
    touch(TouchPhase::Ended, mid.x, mid.y - 400);
    // Gives the list a second to come to rest after the finger lifts, before the first and last
    // rows are checked.
    runFor(1000);
    EXPECT_TRUE(rows[7]->stage()) << "dragged up, the last row is drawn";
    EXPECT_FALSE(rows[0]->stage());
}

TEST_F(BossExtras, RespawnListSortsCountsDownAndAsksWhenDue)
{
    auto& d = weizhibossinfoDialog::getme();
    EXPECT_EQ(listRequests(), 1u) << "building asks for the list";
    const std::string up = bits::text("system", 200);
    // Entries are id=seconds=map. 3725 s is 1 h 2 min 5 s; 0 means the boss is up and sorts ahead
    // of it, although it comes second in the answer. 999 has no boss row and is left out.
    d.OnScriptMsg({"1+101=3725=2001+102=0=2001+999=5=2001"});
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"红猪 " + up, "黑熊 01:02:05"})) << "no row for 999";
    EXPECT_EQ(d.rows()[0]->timeColour(), 0x74E60Eu);
    EXPECT_EQ(d.rows()[1]->timeColour(), 0xFFCC00u);
    // Just over a second, so the countdown takes one step: 3725 becomes 3724, while the boss that
    // is up keeps its text.
    runFor(1010);
    EXPECT_EQ(rowTexts()[1], "黑熊 01:02:04");
    EXPECT_EQ(rowTexts()[0], "红猪 " + up);
    // Hours run on past a day: 360000 / 3600 = 100, and the field grows to three digits.
    EXPECT_EQ(weizhiBossinfocell::clock(360000), "100:00:00");

    // A row at 1 s asks at once; one counting down to 1 asks when it shows it.
    d.OnScriptMsg({"1+101=1=2001+102=2=2001"});
    EXPECT_EQ(listRequests(), 2u);
    // On this tick 102 goes from 2 to 1 and sends the third request. 101 goes from 1 to 0 and
    // turns to the up text without asking again, or the count would be 4.
    runFor(1010);
    EXPECT_EQ(listRequests(), 3u);
    EXPECT_EQ(rowTexts()[0], "黑熊 " + up);
    // A bare "2" carries no list; it makes the dialog ask for a new one.
    d.OnScriptMsg({"2"});
    EXPECT_EQ(listRequests(), 4u);

    // A tap walks to the boss within the map on show, without the fly button.
    hud();
    sent.clear();
    d.OnScriptMsg({"1+101=30=1001"});
    EXPECT_TRUE(rowTexts().empty()) << "101 has no row on map 1001";
    d.OnScriptMsg({"1+101=30=2001"});
    // The answer holds only id, seconds and map, so the 40 and 50 of the road come from the boss
    // row. The same road has to reach the HUD's quest panel, which carries the walk on.
    d.rows()[0]->onTap();
    EXPECT_EQ(d.rows()[0]->road(), "findpoint`2001`40`50");
    EXPECT_EQ(hud().m_cQuestPanel.isCurTask, 99);
    EXPECT_NE(hud().m_cQuestPanel.strGotoNext_final.find("findpoint`2001`40`50"), std::string::npos);

    // Missing fields, empty keys, an unknown code, an empty message and a number past 32 bits.
    // These need only pass without a fatal failure; the text shown is checked for the first of
    // them below.
    for (const char* bad : {"1+101=x=2001", "1+=+==", "1+101", "9=abc", "", "1+101=99999999999=2001"})
        EXPECT_NO_FATAL_FAILURE(d.OnScriptMsg({bad})) << bad;
    d.OnScriptMsg({"1+101=x=2001"});
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"黑熊 " + up})) << "seconds that are not a number count as 0";
}

TEST_F(BossExtras, AnswersThatShowABossAtItsLastSecondAskOnceASecondForIt)
{
    auto& d = weizhibossinfoDialog::getme();
    ASSERT_EQ(listRequests(), 1u);
    // Without a limit this would loop with the server: an answer at 1 s asks for the list, and the
    // next answer may show 1 s again. The first of the 20 asks and the other 19 are held back.
    for (int i = 0; i < 20; ++i) d.OnScriptMsg({"1+101=1=2001"});
    EXPECT_EQ(listRequests(), 2u) << "20 answers with no time passing ask once";
    // Another boss at its last second asks for itself.
    d.OnScriptMsg({"1+101=1=2001+102=1=2001"});
    EXPECT_EQ(listRequests(), 3u);
    runFor(1010);
    d.OnScriptMsg({"1+101=1=2001"});
    EXPECT_EQ(listRequests(), 4u) << "a second later it may ask again";
}

TEST_F(BossExtras, RespawnListSlidesAndTakesTurnsWithTheIconArea)
{
    ASSERT_TRUE(hud::showDialog("weizhibossinfoDialog"));
    auto& d = weizhibossinfoDialog::getme();
    // The list starts expanded, so the first toggle folds it and the second opens it. The 300 ms
    // after each lets the slide end before the state is read.
    d.toggle();
    runFor(300);
    EXPECT_FALSE(d.expanded());
    d.toggle();
    runFor(300);
    EXPECT_TRUE(d.expanded());
    EXPECT_EQ(d.getPanel(10)->y(), 0);
    EXPECT_EQ(d.getButton(11)->getImageURL(), "main_upBtn");

    hud().showSidePanel("weizhibossinfoDialog");
    // Panel 155 is made visible first so that the first onActivityMove hides the icon area; from a
    // hidden one the two calls would swap their results.
    hud().getPanel(155)->setVisible(true);
    hud().onActivityMove(); // the icon area hides: the list shows
    EXPECT_TRUE(d.isShow());
    hud().onActivityMove();
    EXPECT_FALSE(d.isShow());
}

TEST_F(BossExtras, TreasureDigsOncePerAnimationAndShowsTheItem)
{
    // After the code come boss id, map and the rewards as item=count joined by "-". Id and map are
    // kept together as "5001_2001", and a bare 35 clears that and hides the panel again.
    code("35+5001+2001+501=2-502=1");
    EXPECT_TRUE(hud().getPanel(377)->visible());
    EXPECT_EQ(BossTreasureDialog::getBossMId(), "5001_2001");
    code("35");
    EXPECT_FALSE(hud().getPanel(377)->visible());
    EXPECT_EQ(BossTreasureDialog::getBossMId(), "");
    code("35+5001+2001+501=2-502=1-501=1-501=1-501=1-501=1-501=1-501=1");

    ASSERT_TRUE(hud::showDialog("BossTreasureDialog"));
    auto& d = BossTreasureDialog::getme();
    d.showBossInfo();
    int shown = 0;
    // A slot may be null, hence the check before visible(). Eight rewards are sent, six of them
    // for item 501 with count 1, so equal items are not merged before the slots are filled.
    for (const auto& r : d.rewards()) shown += r && r->visible() ? 1 : 0;
    EXPECT_EQ(shown, 6) << "eight rewards, six slots";

    // Bag full: the notice, no dig.
    for (int i = 0; i < bag::COUNT_MAX; ++i) {
        auto it = std::make_shared<stItem>();
        it->i64ItemID[0] = uint8_t(i + 1);
        it->i64ItemID[1] = 7;
        bag::m_cAllItemMap.put(HashKey(it->getItemId()), it);
    }
    sent.clear();
    d.dig();
    EXPECT_NE(centreTip().find(bits::text("bossTreasure", 0)), std::string::npos);
    EXPECT_FALSE(d.digging());
    bag::m_cAllItemMap.clear();

    // The second dig falls into the running animation and is ignored: after 1500 ms exactly one
    // command has been sent.
    d.dig();
    d.dig();
    EXPECT_TRUE(calls().empty()) << "the dig leaves when the animation ends";
    runFor(1500);
    EXPECT_EQ(calls(), (std::vector<std::string>{"bosswabao(BossTreasureDialog`1)"}));

    // The result is item=count. 501 is looked up in the item table and shown as 金条x2, and the
    // title is the name of the boss stored by code 35, without its suffix.
    d.OnScriptMsg({"1+501=2"});
    EXPECT_FALSE(BossTreasureDialog::instance) << "the dig window closes";
    ASSERT_TRUE(BossTGotDialog::instance);
    auto& got = BossTGotDialog::getme();
    EXPECT_EQ(got.getLabel(14)->text(), "魔王");
    EXPECT_EQ(got.getLabel(12)->text(), "金条x2");
    // 2900 ms is just short of the popup's 3 s and the next 200 ms pass it, so closing too early
    // fails as well as closing too late.
    runFor(2900);
    EXPECT_TRUE(BossTGotDialog::instance);
    runFor(200);
    EXPECT_FALSE(BossTGotDialog::instance) << "closed after 3 s";

    // Nothing dug: the notice; a result without "=" keeps the popup open.
    hud::showDialog("BossTreasureDialog");
    BossTreasureDialog::getme().OnScriptMsg({"1"});
    EXPECT_NE(centreTip().find(bits::text("bossTreasure", 2)), std::string::npos);
    hud::showDialog("BossTreasureDialog");
    // The 3500 ms that follow are longer than the popup's usual 3 s, so a popup still open shows
    // that its closing timer was not started.
    BossTreasureDialog::getme().OnScriptMsg({"1+junk"});
    runFor(3500);
    EXPECT_TRUE(BossTGotDialog::instance);
}

TEST_F(BossExtras, TowerBannersExperienceAndRewards)
{
    // Sends the payload through the script command instead of calling the panel, so the first use
    // also tests that code 18 builds it.
    auto info = [](const std::string& payload) { LuaScript::script("opendialog`control`" + payload); };
    // The fields used here are, after the code and a 0: seconds left, monsters left, monsters in
    // all, floor, and a pair whose right side is the experience shown in label 16. 0 of 5 left on
    // floor 1 means cleared; 5 of 5 means untouched.
    info("18+0+600+0+5+1+1=300+20");
    ASSERT_TRUE(tongtianinfoDailog::instance) << "code 18 builds the panel";
    auto& t = tongtianinfoDailog::getme();
    EXPECT_EQ(t.bannerShown(), 2) << "floor 1 cleared: the floor-cleared banner";
    EXPECT_EQ(t.getLabel(16)->text(), "300");
    info("18+0+600+5+5+1+1=300+20");
    EXPECT_EQ(t.bannerShown(), 1) << "the first floor untouched";
    runFor(3100);
    EXPECT_EQ(t.bannerShown(), 0);

    // Leaving floor 5 with monsters left: 4 floors, the close button.
    info("18+0+600+3+9+5+1=500+20");
    sent.clear();
    showWithPictures(t);
    ASSERT_TRUE(tapButton(t.getButton(18)));
    EXPECT_EQ(calls(), (std::vector<std::string>{"wujingchiyan_huoqujiangli(tongtianinfoDailog`1)"}));
    // The experience is chosen so that its eightfold, 4800000000, exceeds 4294967295. A product
    // held in 32 bits would show a wrong number in label 36.
    t.OnScriptMsg({"1+600000000"});
    ASSERT_TRUE(TongGetDialog::instance);
    auto& g = TongGetDialog::getme();
    EXPECT_EQ(g.type(), TongGetDialog::TYPE_EXIT);
    EXPECT_TRUE(g.getButton(9)->visible());
    EXPECT_NE(g.getLabel(10)->text().find("4"), std::string::npos);
    EXPECT_NE(g.getLabel(36)->text().find("4800000000"), std::string::npos) << "eight times past 32 bits";
    EXPECT_NE(g.getLabel(31)->text().find("600000000"), std::string::npos);
    sent.clear();
    // The chosen multiple goes out with the claim. Both windows stay until the answer "2", which
    // closes the popup and the panel together.
    g.choose(6);
    EXPECT_EQ(calls(), (std::vector<std::string>{"wujingchiyan_jianglilingqu(6,tongtianinfoDailog`2)"}));
    t.OnScriptMsg({"2"});
    EXPECT_FALSE(tongtianinfoDailog::instance) << "the claim's answer leaves";
    EXPECT_FALSE(TongGetDialog::instance);

    // The tenth floor cleared: the last banner, the experience asked 2 s later.
    info("18+0+600+0+9+10+1=900+20");
    auto& t2 = tongtianinfoDailog::getme();
    EXPECT_EQ(t2.bannerShown(), 3);
    sent.clear();
    // 1900 ms falls short of the 2 s wait and the next 200 ms pass it, which pins the delay from
    // both sides.
    runFor(1900);
    EXPECT_TRUE(calls().empty());
    runFor(200);
    EXPECT_EQ(calls(), (std::vector<std::string>{"wujingchiyan_huoqujiangli(tongtianinfoDailog`1)"}));
    // An experience of 0 still opens the popup, but any choice would claim nothing, so choose
    // sends the leave command instead of a claim.
    t2.OnScriptMsg({"1+0"});
    auto& g2 = TongGetDialog::getme();
    EXPECT_EQ(g2.type(), TongGetDialog::TYPE_NORMAL);
    EXPECT_FALSE(g2.getButton(9)->visible());
    sent.clear();
    g2.choose(1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"wujingchiyan_likaifuben()"})) << "nothing to claim: leave";

    // 4294967296 is 2 to the power of 32, so its low 32 bits are 0. Text that is not a number
    // gives 0 too.
    EXPECT_EQ(TongGetDialog::experience("4294967296"), 0u) << "wraps past 32 bits";
    EXPECT_EQ(TongGetDialog::experience("abc"), 0u);
    for (const char* bad : {"18+0+1", "18", "18+x+y+z+w+v+u+t", "18+0+999999999999+0+0+10"})
        EXPECT_NO_FATAL_FAILURE(info(bad)) << bad;
}

// The tower panel collapses with the map side panels' full-width slide: the
// holder leaves by its width in 150 ms, then the arrow rides at its edge with
// the collapsed picture; back in, the arrow returns at once beside it.
TEST_F(BossExtras, TowerPanelCollapsesWithTheFullWidthSlide)
{
    LuaScript::script("opendialog`control`18+0+600+0+5+1+1=300+20");
    ASSERT_TRUE(tongtianinfoDailog::instance);
    auto& t = tongtianinfoDailog::getme();
    showWithPictures(t);
    auto holder = t.getPanel(10);
    auto arrow = t.getButton(19);
    ASSERT_TRUE(holder && arrow);
    // The width is read before the slide, as both the holder's end position and the arrow's place
    // are measured against it.
    const float width = holder->width();
    ASSERT_TRUE(tapButton(arrow));
    // 100 ms lies within the 150 ms slide and the next 100 ms go past it, so the old picture is
    // seen first and the new one after.
    runFor(100);
    EXPECT_EQ(arrow->getImageURL(), "tarinfo_lBtn") << "the picture changes when the slide ends";
    runFor(100);
    EXPECT_FLOAT_EQ(holder->x(), -width);
    EXPECT_EQ(arrow->getImageURL(), "tarinfo_rBtn");
    EXPECT_FLOAT_EQ(arrow->x(), width) << "at the holder's edge";
    ASSERT_TRUE(tapButton(arrow));
    EXPECT_EQ(arrow->getImageURL(), "tarinfo_lBtn") << "back in: at once";
    // Open, the arrow stands one unit further out than when folded, where it sits exactly at
    // width.
    EXPECT_FLOAT_EQ(arrow->x(), width + 1);
    runFor(200);
    EXPECT_FLOAT_EQ(holder->x(), 0);
}

TEST_F(BossExtras, TowerTimeRunsOutIntoTheReward)
{
    // Three seconds left, 2 of 9 monsters left on floor 4: the floor is not cleared, so the
    // request below can come only from the clock.
    LuaScript::script("opendialog`control`18+0+3+2+9+4+1=5+1");
    auto& t = tongtianinfoDailog::getme();
    runFor(1100);
    EXPECT_EQ(t.getLabel(12)->text(), "00:02");
    sent.clear();
    // 1100 + 2100 = 3200 ms passes the 3 s limit. Running out asks for the reward once, without a
    // tap, and the popup then has its own type and no close button, unlike a player leaving early.
    runFor(2100);
    EXPECT_TRUE(t.m_bIsTimeOut);
    EXPECT_EQ(t.getLabel(12)->text(), "00:00");
    EXPECT_EQ(calls(), (std::vector<std::string>{"wujingchiyan_huoqujiangli(tongtianinfoDailog`1)"}));
    t.OnScriptMsg({"1+10"});
    EXPECT_EQ(TongGetDialog::getme().type(), TongGetDialog::TYPE_TIME);
    EXPECT_FALSE(TongGetDialog::getme().getButton(9)->visible());
}

TEST_F(BossExtras, TowerNpcPanelShowsRowsAndFloorButtons)
{
    ASSERT_TRUE(hud::showDialog("tongtianTarDialog"));
    auto& n = tongtianTarDialog::getme();
    EXPECT_EQ(callCount("wujingchiyan_xiaoxi(tongtianTarDialog`2)"), 1u);
    // Calls the dialog by name, as a script would. The two slots come from 30001#2 and 40001#1,
    // the second standing at x 88.
    hud::callDialog("tongtianTarDialog.setshow", {"0", "0"});
    EXPECT_EQ(n.rewards().size(), 2u);
    EXPECT_EQ(n.rewards()[1]->x(), 88);
    // Floor 5 has an empty reward text, so the two slots of the earlier display have to be
    // removed, not just left unfilled.
    n.OnScriptMsg({"1+5+0+第五层挑战中"});
    EXPECT_TRUE(n.rewards().empty()) << "an empty reward column";
    EXPECT_TRUE(n.getButton(15)->visible());
    EXPECT_FALSE(n.getButton(16)->visible());
    n.OnScriptMsg({"2+3+5+1"});
    EXPECT_EQ(n.getLabel(19)->text(), "2");
    EXPECT_TRUE(n.getButton(18)->visible());
    sent.clear();
    n.onNext();
    // The order counts: first the move to the next floor, then the request that goes to the
    // control dialog.
    EXPECT_EQ(calls(), (std::vector<std::string>{"wujingchiyan_jinruxiayiceng()", "wujingchiyan_npc(control`14)"}));
}

} // namespace
} // namespace kit
