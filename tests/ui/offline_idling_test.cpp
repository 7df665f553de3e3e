// Offline idling: the maps and their drops, the server's view, the start,
// the automatic return a minute after the start was confirmed, the fight
// log, the experience items, the buff times and the ways to close.
#include <gtest/gtest.h>

#include "component/ActionGate.h"

#include "SocialFixture.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "creatures/MainPlayer.h"
#include "engine/StageEngine.h"
#include "ui/ClientDialogs.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/item/itembox.h"
#include "ui/offline/offlinedialog.h"

using namespace client;

namespace kit {
namespace {

// Fixture that gives the idling dialog a small world of its own: string and game tables built in
// memory, a main player, and hooks in place of the random draw and the return to the server list.
// Tests play the server by sending reply payloads and check the calls the dialog makes in return.
// Dialog, bag and hooks are static, so TearDown has to clear them.
class Offline : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        useLayout("offlinedialog");
        using namespace client::testing;
        BdfTestWriter s;
        s.section("system", 8, "确定")
            .section("system", 9, "取消")
            .section("system", 183, "返回选服?")
            .section("offlinesys", 0, "无双倍")
            .section("offlinesys", 1, "停止挂机?")
            .section("offlinesys", 2, "领取收益")
            .section("offlineword", 0, "遇到{0}")
            .section("offlineword", 1, "砍{0}{1}")
            .section("offlineword", 2, "烧{0}{1}")
            .section("offlineword", 3, "咒{0}{1}")
            .section("offlineword", 4, "退{0}")
            .section("offlineword", 5, "败{0}");
        ASSERT_TRUE(BdfManager::loadContainer("string", s.build()));
        ASSERT_TRUE(BdfManager::setGlobalString("string"));
        BdfTestWriter w;
        // Fields with # are lists. In row 7 drop splits into four ids, and mid and mtype run in
        // parallel: monster 11 has type 0, monster 12 type 500. Row 8 covers the list of one.
        w.table("clientdb_offline_info",
                {ICol("id"), TCol("name1"), TCol("name2"), TCol("des"), TCol("drop"), TCol("mid"), TCol("mtype")},
                {std::vector{N(7), T("郊外"), T("1-30"), T("新手"), T("1001#1002#1003#1004"), T("11#12"), T("0#500")},
                 std::vector{N(8), T("寺庙"), T("30-50"), T("高手"), T("1001"), T("12"), T("250")}});
        // The first name carries a suffix after an underscore, which lets the log test check that
        // the part before it is kept; the second has none and stays whole.
        w.table("mydb_monster_tbl", {ICol("monid"), TCol("name")},
                {std::vector{N(11), T("稻草人_郊外")}, std::vector{N(12), T("半兽人")}});
        // Of row 7's four drops just 1001 has an item row here, yet the first map is still
        // expected to count four drops.
        w.table("mydb_item_base_tbl", {ICol("id"), TCol("name"), ICol("type")},
                {std::vector{N(32), T("经验符"), N(1)}, std::vector{N(33), T("高级经验符"), N(1)},
                 std::vector{N(1001), T("金创药"), N(1)}});
        addMapUiTable(w, {});
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        registerClientDialogs();
        Game::setMainPlayer(std::make_shared<MainPlayer>());
        // The job picks the template of a damage line: with 2 the log test expects offlineword 2,
        // the 烧 line.
        Game::mainPlayer().m_nJob = 2;
        // Base number of the log's damage: a draw of 0.5 takes half of the 1000 away and leaves
        // 500.
        hud().oldnum = 1000;
        // Both hooks capture this fixture: the first counts returns instead of leaving the stage,
        // the second hands out whatever nextRandom holds, so a test decides which monster and
        // which log line is drawn.
        offlinedialog::returnToServers = [this] { ++returns; };
        offlinedialog::random = [this] { return nextRandom; };
    }
    void TearDown() override
    {
        if (offlinedialog::instance) offlinedialog::instance->Close();
        if (alertdialogmanager::isOpen()) alertdialogmanager::cancel();
        // The hooks point at this fixture, so they must be gone before it is destroyed; a dialog
        // of a later test would otherwise call into a dead object.
        offlinedialog::returnToServers = nullptr;
        offlinedialog::random = nullptr;
        // The bag's map is static: an item left in it would turn a later test's 购买 into 使用.
        bag::m_cAllItemMap.clear();
        Game::setMainPlayer(nullptr);
        SocialTest::TearDown();
    }
    // Opens the dialog through the script channel, as the server would, and returns the instance.
    // It checks with EXPECT because a gtest ASSERT cannot stand in a function that returns a
    // value.
    offlinedialog& open()
    {
        LuaScript::script("opendialog`offlinedialog");
        EXPECT_TRUE(offlinedialog::instance);
        if (offlinedialog::instance) showWithPictures(*offlinedialog::instance);
        return *offlinedialog::instance;
    }
    // Plays a server answer. The payload's fields are split by + and the first is the code the
    // request named: 1 the view, 2 a start, 3 a stop, 4 a claim, 5 an item; 99 is a fight report.
    static void reply(const std::string& payload) { LuaScript::script("opendialog`offlinedialog`" + payload); }
    // A missing component counts as not seen, so a false result covers both hidden and absent.
    static bool seen(offlinedialog& d, int id)
    {
        auto c = bits::find<VzComponent>(d, id);
        return c && c->visible();
    }
    // The marker for a missing label differs from an empty text, so a wrong id shows up in the
    // failure message.
    static std::string text(offlinedialog& d, int id)
    {
        auto l = bits::find<VzLabel>(d, id);
        return l ? l->text() : "<none>";
    }
    // Looks the button up on the current instance at each call, so it also works after the dialog
    // was closed and opened again. A failed ASSERT here leaves press and not the calling test.
    void press(int id)
    {
        auto b = bits::find<VzButton>(*offlinedialog::instance, id);
        ASSERT_TRUE(b) << id;
        showWithPictures(*offlinedialog::instance);
        ASSERT_TRUE(tapButton(b)) << id;
    }
    int returns = 0;
    double nextRandom = 0;
};

TEST_F(Offline, OpeningListsTheMapsSelectsTheFirstAndStartsWithItsId)
{
    auto& d = open();
    // Opening asks for the view first and then makes the panel call. The 1 after the backtick is
    // the code the answer will come back with.
    EXPECT_EQ(calls(), (std::vector<std::string>{"OpenOfflineGuaJiView(offlinedialog`1)", "mianbanOpenOrClose(1)"}));
    EXPECT_TRUE(control::showBGPanel);
    sent.clear();
    LuaScript::script("opendialog`offlinedialog");
    EXPECT_TRUE(calls().empty()) << "open already: nothing changes";
    ASSERT_EQ(d.rowCount(), 2u);
    EXPECT_EQ(d.selectedRow(), 0);
    EXPECT_EQ(d.dropCount(), 4u) << "the first map's drops";
    EXPECT_EQ(text(d, offlinedialog::MAP_TITLE), "郊外");
    EXPECT_TRUE(seen(d, offlinedialog::MAP_INFO));
    EXPECT_FALSE(seen(d, offlinedialog::ITEM_PANEL));

    d.selectRow(1);
    EXPECT_EQ(d.dropCount(), 1u);
    EXPECT_EQ(text(d, offlinedialog::MAP_DESC), "高手");
    press(offlinedialog::START);
    // The last argument is the map's id from the table, 8, and not its row number, 1.
    EXPECT_EQ(calls(), (std::vector<std::string>{"StartGuaJi(offlinedialog`2,8)"}));

    // While idling another map cannot be picked.
    reply("1+1+0+32,420000+33,800000");
    d.selectRow(0);
    EXPECT_EQ(d.selectedRow(), 1);
}

TEST_F(Offline, TwoTapsOnStartSendOneStartUntilItsAnswerOrTheTimeout)
{
    auto& d = open();
    showWithPictures(d);
    // Looked up afresh for each tap, since the dialog is closed and replaced further down and a
    // kept pointer would belong to the old one.
    auto startButton = [] { return bits::find<VzButton>(*offlinedialog::instance, offlinedialog::START); };
    sent.clear();
    ASSERT_TRUE(tapButton(startButton()));
    frame(100);
    // The tap reaches the button, so tapButton says true; it is the request behind it that is held
    // back, which is why the call count is the real check here and below.
    EXPECT_TRUE(tapButton(startButton())) << "a held button is still hit";
    EXPECT_EQ(callCount("StartGuaJi(offlinedialog`2,7)"), 1u);

    // No answer: the button comes back by itself.
    runFor(ActionGate::kReplyTimeoutMs + 20);
    ASSERT_TRUE(tapButton(startButton()));
    EXPECT_TRUE(tapButton(startButton())) << "a held button is still hit";
    // Two starts are now owed an answer: the one before the timeout and this one. The timeout
    // frees the button but does not forget the first request.
    EXPECT_EQ(callCount("StartGuaJi(offlinedialog`2,7)"), 2u);
    // An answer settles the oldest start owed: taken as the first one's,
    // late, it leaves the second owed.
    reply("2");
    EXPECT_FALSE(tapButton(startButton())) << "idling: the start is hidden";
    EXPECT_EQ(callCount("StartGuaJi(offlinedialog`2,7)"), 2u);
    // The next frees it at once (a refused start comes back as the view).
    reply("2");
    // The start's answer switched the dialog to idling and hid the button. A view with state 0
    // shows it again, so it can be tapped.
    reply("1+0+0+32,420000+33,800000");
    ASSERT_TRUE(tapButton(startButton()));
    EXPECT_TRUE(tapButton(startButton())) << "a held button is still hit";
    EXPECT_EQ(callCount("StartGuaJi(offlinedialog`2,7)"), 3u);

    // Closed and opened again, the start still owed: the new dialog waits
    // for it too, and its answer frees one tap's start.
    offlinedialog::instance->Close();
    auto& again = open();
    showWithPictures(again);
    EXPECT_TRUE(tapButton(startButton())) << "a held button is still hit";
    // The count stays at 3 because the owed start is remembered outside the dialog instance;
    // closing and opening again is no way round the wait.
    EXPECT_EQ(callCount("StartGuaJi(offlinedialog`2,7)"), 3u);
    reply("2");
    reply("1+0+0+32,420000+33,800000");
    ASSERT_TRUE(tapButton(startButton()));
    EXPECT_TRUE(tapButton(startButton())) << "a held button is still hit";
    EXPECT_EQ(callCount("StartGuaJi(offlinedialog`2,7)"), 4u);
}

TEST_F(Offline, AnItemAnswerFreesTheUseAskedLongestAgoOnly)
{
    auto& d = open();
    press(offlinedialog::TOGGLE);
    std::vector<std::shared_ptr<VzButton>> uses;
    // Both item rows use the same component id, and a search by id hands back a single button, so
    // the tree is walked. The parent is visited before its children, which puts item 32's button
    // at 0 and item 33's at 1.
    std::function<void(const platform::DisplayObjectContainer&)> walk = [&](const platform::DisplayObjectContainer& c) {
        for (const auto& k : c.children())
            if (auto v = std::dynamic_pointer_cast<VzComponent>(k)) {
                if (auto b = std::dynamic_pointer_cast<VzButton>(v); b && v->ID() == offlinedialog::ITEM_ACTION) uses.push_back(b);
                walk(*v);
            }
    };
    walk(d);
    ASSERT_EQ(uses.size(), 2u);
    // The arguments are the answer code 5, the item's id and the way: 2 buys, as the bag is empty
    // here; 1 would use a held item.
    const std::string first = "BuyDoubleExp(offlinedialog`5,32,2)", second = "BuyDoubleExp(offlinedialog`5,33,2)";
    sent.clear();
    ASSERT_TRUE(stageTap(uses[0]));
    ASSERT_TRUE(stageTap(uses[1]));
    ASSERT_EQ(calls(), (std::vector<std::string>{first, second}));

    // The answer names no item: it is the first one's.
    reply("5");
    // Whether the tap lands is left open; what counts is that no second request for item 33 goes
    // out, since the answer went to item 32's older one.
    stageTap(uses[1]);
    EXPECT_EQ(callCount(second), 1u) << "the second item's buy is still owed";
    ASSERT_TRUE(stageTap(uses[0]));
    EXPECT_EQ(callCount(first), 2u);
}

TEST_F(Offline, OnlyTheViewItsTapAsksForFreesTheVipDouble)
{
    auto& d = open();
    reply("1+0+0+32,420000+33,800000");
    auto vip = bits::find<VzButton>(d, offlinedialog::VIP_DOUBLE);
    ASSERT_TRUE(vip);
    // This call names neither dialog nor answer code, so no answer of its own can free the button.
    // The dialog asks for the view a second later and takes that answer as the sign.
    const std::string claim = "vip_shuangbeilingqu()";
    sent.clear();
    ASSERT_TRUE(stageTap(vip));
    stageTap(vip);
    ASSERT_EQ(callCount(claim), 1u);

    // A view asked before (the opening's, a stop's) answers nothing of it.
    reply("1+0+0+32,420000+33,800000");
    stageTap(vip);
    EXPECT_EQ(callCount(claim), 1u) << "a view answer that is not the double's";
    runFor(1000);
    ASSERT_EQ(callCount("OpenOfflineGuaJiView(offlinedialog`1)"), 1u) << "the double's own view, a second later";
    reply("1+0+0+32,420000+33,800000");
    ASSERT_TRUE(stageTap(vip));
    EXPECT_EQ(callCount(claim), 2u) << "its own view freed it";
}

TEST_F(Offline, TheViewSetsItsStateTheVipButtonsAndTheItems)
{
    auto& d = open();
    // A payload and what it should lead to. The second field is the state: 0 not idling, 1 idling,
    // 2 a claim waiting. The third picks the VIP part: 0 shows VIP_DOUBLE, 2 BECOME_VIP and 5
    // VIP_NOTICE.
    struct Case {
        const char* payload;
        bool status;
        int type;
        std::vector<int> shown, hidden;
    } cases[] = {
        {"1+0+0+32,1+33,2", false, 0,
         {offlinedialog::START_SECTION, offlinedialog::STATE0_TEXT, offlinedialog::IDLING_TEXT, offlinedialog::VIP_DOUBLE},
         {offlinedialog::CLAIM, offlinedialog::STOP, offlinedialog::RETURN, offlinedialog::STATE2_TEXT,
          offlinedialog::VIP_NOTICE, offlinedialog::BECOME_VIP}},
        {"1+1+2+32,1+33,2", true, 1,
         {offlinedialog::STOP, offlinedialog::RETURN, offlinedialog::IDLING_TEXT, offlinedialog::BECOME_VIP},
         {offlinedialog::START_SECTION, offlinedialog::CLAIM, offlinedialog::STATE0_TEXT, offlinedialog::VIP_DOUBLE}},
        {"1+2+5+32,1+33,2", false, 2, {offlinedialog::CLAIM, offlinedialog::STATE2_TEXT, offlinedialog::VIP_NOTICE},
         {offlinedialog::START_SECTION, offlinedialog::STOP, offlinedialog::IDLING_TEXT, offlinedialog::VIP_DOUBLE,
          offlinedialog::BECOME_VIP}},
        // An unknown state keeps the one before.
        {"1+7+5+32,1+33,2", false, 2, {offlinedialog::CLAIM}, {offlinedialog::START_SECTION}},
    };
    // The cases run on one dialog and their order matters: the last, with state 7, passes because
    // the case before it left type 2 behind.
    for (const Case& c : cases) {
        reply(c.payload);
        EXPECT_EQ(d.cur_status, c.status) << c.payload;
        EXPECT_EQ(d.Gj_param_type, c.type) << c.payload;
        for (int id : c.shown) EXPECT_TRUE(seen(d, id)) << c.payload << " " << id;
        for (int id : c.hidden) EXPECT_FALSE(seen(d, id)) << c.payload << " " << id;
    }
    // An item field is id and price: 32,1 gives id 32 at price 1.
    EXPECT_EQ(d.buyitemid1, 32);
    EXPECT_EQ(d.buyitemnees1, 1);
    EXPECT_EQ(d.buyitemnees2, 2);
    // Neither item field fits the pattern: x,y is not numeric and 33 has no price. The prices from
    // the cases above, 1 and 2, must survive.
    reply("1+0+0+x,y+33");
    EXPECT_EQ(d.buyitemnees1, 1) << "an item field that is no id and price is not taken";
    EXPECT_EQ(d.buyitemnees2, 2);

    sent.clear();
    // The handler is called directly, so it runs whether or not the button is shown at this
    // moment. The claim's answer, code 4, then makes the dialog ask for the view anew.
    bits::find<VzButton>(d, offlinedialog::CLAIM)->onClick();
    reply("4");
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"GetOfflineExpItem(offlinedialog`4)", "OpenOfflineGuaJiView(offlinedialog`1)"}));
    EXPECT_TRUE(seen(d, offlinedialog::START_SECTION));
}

TEST_F(Offline, TheReturnComesAtTheFirstStepPastAMinuteAfterTheConfirmedStartOnly)
{
    auto& d = open();
    reply("1+1+0+32,1+33,2");
    runFor(70000);
    EXPECT_EQ(returns, 0) << "a view saying idling never arms the return";

    reply("2");
    EXPECT_TRUE(d.cur_status);
    EXPECT_TRUE(seen(d, offlinedialog::STOP));
    // 59 s after the confirmed start nothing may happen yet; the 2 s that follow bring it to 61 s,
    // past the minute.
    runFor(59000);
    EXPECT_EQ(returns, 0);
    sent.clear();
    runFor(2000);
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(offlinedialog::instance) << "closed";
    EXPECT_TRUE(calls().empty()) << "no call";
    runFor(5000);
    EXPECT_EQ(returns, 1);

    auto& again = open();
    reply("2");
    runFor(30000);
    sent.clear();
    reply("3");
    // -1 means no return is pending; the stop's answer resets it and asks for the view.
    EXPECT_EQ(again.openTime, -1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"OpenOfflineGuaJiView(offlinedialog`1)"}));
    // 30 s before the stop and 60 s after it make 90 s since the start, well past the minute, so a
    // return still armed would have shown.
    runFor(60000);
    EXPECT_EQ(returns, 1) << "a stop cancels it";

    // The return button asks first; cancelling does nothing.
    reply("2");
    press(offlinedialog::RETURN);
    ASSERT_TRUE(alertdialogmanager::isOpen());
    showWithPictures(*alertdialogmanager::dialog);
    ASSERT_TRUE(tapButton(alertdialogmanager::secondButton()));
    EXPECT_EQ(returns, 1);
    EXPECT_TRUE(offlinedialog::instance);
    press(offlinedialog::RETURN);
    showWithPictures(*alertdialogmanager::dialog);
    ASSERT_TRUE(tapButton(alertdialogmanager::firstButton()));
    EXPECT_EQ(returns, 2);
    EXPECT_FALSE(offlinedialog::instance);
}

TEST_F(Offline, TheLogNamesTheMonsterOfTheReportBeforeAndKeepsSevenLines)
{
    auto& d = open();
    // A report holds the code, the experience and the rewards as item markup. It also draws the
    // next monster: nextRandom is 0, which picks the first of the map's two.
    reply("99+经验1000+<i id='1001' co='5'/>");
    EXPECT_TRUE(d.msglst.empty()) << "the first report names no monster yet";
    EXPECT_EQ(d.cur_monName, "稻草人") << "the name before the first _";
    EXPECT_EQ(d.cur_monType, 0);
    ASSERT_TRUE(d.reward(0));
    EXPECT_EQ(d.reward(0)->getStitem().dwBaseID, 1001);
    nextRandom = 0.9; // the second monster
    reply("99+经验2000+<i id='1001' co='1'/>");
    ASSERT_EQ(d.msglst.size(), 1u);
    // The line is about the monster drawn by the first report, while cur_monName has already moved
    // on to the one just drawn.
    EXPECT_EQ(d.msglst[0], "遇到稻草人");
    EXPECT_EQ(d.cur_monName, "半兽人");
    EXPECT_EQ(d.cur_monType, 500);

    // The confirmed start sets the fight lines going: from here one line is added in each run of
    // 3.1 s.
    reply("2");
    // A draw of 0.5 gives n = 5: the wizard's line with 1000 lowered by half.
    nextRandom = 0.5;
    runFor(3100);
    ASSERT_EQ(d.msglst.size(), 2u);
    EXPECT_EQ(d.msglst[1], "烧半兽人500");
    // Ten times the draw is 8.5, which goes up to 9 and picks offlineword 4, 退, a line without
    // damage.
    nextRandom = 0.85; // n = 9
    runFor(3100);
    EXPECT_EQ(d.msglst.back(), "退半兽人");
    nextRandom = 1.0; // n = 10
    runFor(3100);
    EXPECT_EQ(d.msglst.back(), "败半兽人");
    EXPECT_NE(text(d, offlinedialog::LOG).find("败半兽人"), std::string::npos);
    // Four lines stand already and six more would make ten; the log stays at MAX_LOG by dropping
    // from the front.
    for (int i = 0; i < 6; ++i) runFor(3100);
    EXPECT_EQ(d.msglst.size(), offlinedialog::MAX_LOG);
    EXPECT_NE(d.msglst.front(), "遇到稻草人") << "the eighth line dropped the first";

    // Bad reports change nothing that fails.
    for (const char* bad : {"99", "99+x+y+junk-<i/>-<i id='z'/>", "99+++", "abc", "1+x", "7"}) reply(bad);
    EXPECT_EQ(d.reward(0)->getStitem().dwBaseID, 1001);
}

TEST_F(Offline, ItemsAreUsedWhenHeldAndBoughtOtherwise)
{
    auto it = std::make_shared<stItem>();
    // The bag is keyed by the item's own id, 9, while the dialog looks for the kind, dwBaseID 32.
    it->i64ItemID[0] = 9;
    it->dwBaseID = 32;
    it->dwCount = 3;
    it->getbase();
    bag::m_cAllItemMap.put(HashKey(it->getItemId()), it);
    auto& d = open();
    // One flag per item row: true means the bag holds it and a tap uses it, false means a tap buys
    // it.
    EXPECT_TRUE(d.p1tyep);
    EXPECT_FALSE(d.p2tyep);
    press(offlinedialog::TOGGLE);
    EXPECT_TRUE(seen(d, offlinedialog::ITEM_PANEL));
    EXPECT_FALSE(seen(d, offlinedialog::MAP_INFO));
    // Reads the captions of both item buttons in tree order, afresh at each call, so it also holds
    // if the answer rebuilt the rows.
    auto buttons = [&d] {
        std::vector<std::string> out;
        std::function<void(const platform::DisplayObjectContainer&)> walk = [&](const platform::DisplayObjectContainer& c) {
            for (const auto& k : c.children())
                if (auto v = std::dynamic_pointer_cast<VzComponent>(k)) {
                    if (v->ID() == offlinedialog::ITEM_ACTION)
                        if (auto b = std::dynamic_pointer_cast<VzButton>(v)) out.push_back(b->text());
                    walk(*v);
                }
        };
        walk(d);
        return out;
    };
    EXPECT_EQ(buttons(), (std::vector<std::string>{"使用", "购买"}));
    sent.clear();
    d.useItem(0);
    d.useItem(1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"BuyDoubleExp(offlinedialog`5,32,1)", "BuyDoubleExp(offlinedialog`5,33,2)"}));
    // Emptying the bag by itself tells the dialog nothing; the item answer that follows is what
    // makes it look again and turn 使用 into 购买.
    bag::m_cAllItemMap.clear();
    reply("5");
    EXPECT_EQ(buttons(), (std::vector<std::string>{"购买", "购买"}));
}

TEST_F(Offline, BuffTimesAndTheTimeText)
{
    struct Case {
        int64_t ms;
        // Milliseconds are cut down to whole seconds and a negative time counts as zero. 3725000
        // is 3725 s, or 1 h 2 min 5 s; hours do not wrap at a day, so 360000000 gives 100.
        const char* text;
    } cases[] = {{0, "00:00:00"}, {-5000, "00:00:00"}, {999, "00:00:00"}, {3725000, "01:02:05"}, {360000000, "100:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(offlinedialog::timeFormate(c.ms), c.text) << c.ms;

    auto& d = open();
    runFor(1100);
    EXPECT_EQ(text(d, offlinedialog::BUFF1), "未使用经验符");
    EXPECT_EQ(text(d, offlinedialog::BUFF2), "无双倍");
    stBuffInfo endless;
    endless.nBuffTime = -1;
    // Buff 6004 feeds BUFF1 and buff 6008 feeds BUFF2. A time of -1 marks a buff without end.
    Game::mainPlayer().m_BuffMap[6004] = endless;
    stBuffInfo b;
    b.nBuffTime = 3600;
    // The start is in milliseconds of the stage's clock and the length in seconds. After 2.1 s a
    // little under 3598 s remain, so just the hours and minutes are compared.
    b.nBuffStartTime = int(StageEngine::current()->clock().nowMs());
    Game::mainPlayer().m_BuffMap[6008] = b;
    runFor(2100);
    EXPECT_EQ(text(d, offlinedialog::BUFF1), "00:00:00") << "a buff without end";
    EXPECT_EQ(text(d, offlinedialog::BUFF2).substr(0, 5), "00:59");
}

TEST_F(Offline, ClosingStopsOrClaimsAfterItsQuestionOrClosesAtOnce)
{
    // Idling: the question; cancelled, the dialog stays; confirmed, the stop
    // goes to a target no dialog bears, then the panel call.
    open();
    reply("2");
    sent.clear();
    press(offlinedialog::CLOSE);
    ASSERT_TRUE(alertdialogmanager::isOpen());
    EXPECT_EQ(alertdialogmanager::message()->text(), "停止挂机?");
    showWithPictures(*alertdialogmanager::dialog);
    ASSERT_TRUE(tapButton(alertdialogmanager::secondButton()));
    EXPECT_TRUE(offlinedialog::instance);
    EXPECT_TRUE(calls().empty());
    press(offlinedialog::CLOSE);
    showWithPictures(*alertdialogmanager::dialog);
    ASSERT_TRUE(tapButton(alertdialogmanager::firstButton()));
    // The stop names offlinedialog1, so its answer cannot reopen or change the closed
    // offlinedialog.
    EXPECT_EQ(calls(), (std::vector<std::string>{"StopOfflineGuaJi(offlinedialog1`3)", "mianbanOpenOrClose(0)"}));
    EXPECT_FALSE(offlinedialog::instance);
    EXPECT_FALSE(control::showBGPanel);

    // A claim waiting: the only button claims and closes.
    open();
    reply("1+2+0+32,1+33,2");
    sent.clear();
    press(offlinedialog::CLOSE);
    ASSERT_TRUE(alertdialogmanager::isOpen());
    // The second button may be absent or merely hidden; either way there is no cancelling this
    // question.
    EXPECT_FALSE(alertdialogmanager::secondButton() && alertdialogmanager::secondButton()->visible());
    showWithPictures(*alertdialogmanager::dialog);
    ASSERT_TRUE(tapButton(alertdialogmanager::firstButton()));
    EXPECT_EQ(calls(), (std::vector<std::string>{"GetOfflineExpItem(offlinedialog12`4)", "mianbanOpenOrClose(0)"}));
    EXPECT_FALSE(offlinedialog::instance);

    // Otherwise at once; the VIP double's view request still goes a second later.
    open();
    reply("1+0+0+32,1+33,2");
    sent.clear();
    press(offlinedialog::VIP_DOUBLE);
    press(offlinedialog::CLOSE);
    EXPECT_FALSE(offlinedialog::instance);
    runFor(1100);
    // The delayed view request is not tied to the dialog's life: it goes out after the panel call,
    // though the dialog is closed by then.
    EXPECT_EQ(calls(), (std::vector<std::string>{"vip_shuangbeilingqu()", "mianbanOpenOrClose(0)",
                                                 "OpenOfflineGuaJiView(offlinedialog`1)"}));
    runFor(3000);
    EXPECT_EQ(callCount("OpenOfflineGuaJiView(offlinedialog`1)"), 1u) << "once";
}

} // namespace
} // namespace kit
