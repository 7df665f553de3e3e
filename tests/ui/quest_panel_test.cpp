// The quest store and task list behind the HUD's quest tab: the quest
// messages as the server sends them, the rows and their order, the target
// links a tap or an update follows, the quest animation, the idle watchdog
// and the guide's calls, and quest records from the wire that do not hold.
#include <algorithm>
#include <cstring>

#include "../engine/BdfTestWriter.h"
#include "HudFixture.h"
#include "component/VzListBox.h"
#include "component/VzTab.h"
#include "core/MsgProc_Mission.h"
#include "engine/BdfManager.h"
#include "network/StructError.h"
#include "platform/Gb2312.h"
#include "questMsg/MsgDef/QuestMessages.h"
#include "questMsg/npcdialog.h"
#include "questMsg/questpanel.h"
#include "ui/guildManager.h"
#include "ui/randomStar/randomStarDialog.h"

namespace kit {
namespace {

using namespace client::testing;

struct Q {
    uint32_t id;
    uint32_t type;
    int status;
    std::string name;
    std::string target;
    std::string dis = "";
    uint32_t endnpc = 0;
};

Bytes record(const Q& q)
{
    stQuestInfo r;
    r.SetValue("id", q.id);
    r.SetValue("questtype", q.type);
    r.SetValue("queststatus", q.status);
    r.SetValue("questname", q.name);
    r.SetValue("targetdis", q.target);
    r.SetValue("dis", q.dis);
    r.SetValue("endnpcid", q.endnpc);
    return r.GetData();
}

// A received message: the 8-byte head (number in bytes 6 and 7), then the body.
Bytes message(int number, const Bytes& body)
{
    Bytes m(8 + body.size(), 0);
    m[6] = uint8_t(number >> 8);
    m[7] = uint8_t(number & 0xFF);
    std::copy(body.begin(), body.end(), m.begin() + 8);
    return m;
}

void put32(Bytes& b, int64_t v)
{
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint64_t(v) >> (8 * i)));
}

Bytes loginList(const std::vector<Q>& quests, int64_t count = -1)
{
    Bytes body;
    put32(body, count < 0 ? int64_t(quests.size()) : count);
    for (const Q& q : quests) {
        const Bytes r = record(q);
        body.insert(body.end(), r.begin(), r.end());
    }
    return message(2311, body);
}

Bytes doing(uint32_t id, int status, const std::string& utf8, int64_t count = -1)
{
    const std::string target = platform::utf8ToGb2312(utf8).value_or(utf8);
    Bytes body;
    put32(body, id);
    body.push_back(uint8_t(int8_t(status)));
    body.resize(body.size() + 300, 0);
    put32(body, count < 0 ? int64_t(target.size()) : count);
    body.insert(body.end(), target.begin(), target.end());
    return message(2307, body);
}

Bytes finish(uint32_t id, int status)
{
    Bytes body;
    put32(body, id);
    body.push_back(uint8_t(int8_t(status)));
    return message(2308, body);
}

std::string link(const std::string& cmd) { return "<a href=\"event:" + cmd + "\">go</a>"; }

class QuestPanelTest : public HudTest {
protected:
    // Pressed and released on the stage at a point of a row (its middle
    // across), as a finger or the mouse does it; true when the row is what
    // the stage hits there.
    bool tapRow(const std::shared_ptr<taskCell>& row, float localY) {
        const platform::Point p = row->localToGlobal({row->width() / 2, localY});
        auto* hit = rt->stage().hitTest(p);
        tap(p.x, p.y);
        frame();
        return hit && (hit == row.get() || hit->isInside(row.get()));
    }
    void SetUp() override {
        HudTest::SetUp();
        // Quest 730 stops automatic walking except in status 2; two level rows (kinds 95, 96).
        BdfTestWriter w;
        w.section("taskbreak", 0, "730#730^2#731")
            .section("strongerguide", 0,
                     "10`日常副本`去打副本`openui%fbui`0`95+20`铜矿`挖铜`findNpc%1001`1`96+5`坏条目")
            .section("system", 213, "打开失败");
        ASSERT_TRUE(BdfManager::loadContainer("string", w.build()));
        ASSERT_TRUE(BdfManager::setGlobalString("string"));
        Game::setMainPlayer(std::make_shared<MainPlayer>());
        Game::mainPlayer().m_nLevel = 30;
        guildManager::reset();
        npcdialog::m_nMainEndNpcID = 0;
        npcdialog::m_nMainNpcStr.clear();
        randomStarDialog::m_boAutoTarget = false;
    }
    void TearDown() override {
        guildManager::reset();
        guildManager::questPanel = nullptr;
        HudTest::TearDown();
    }
    static void deliver(const Bytes& m) { MsgProc_Mission::ProcessMsg(int(m[6]) << 8 | m[7], m); }
    questpanel& quests() { return hud().m_cQuestPanel; }
    std::vector<int> kinds() {
        std::vector<int> out;
        for (const auto& r : quests().rows()) out.push_back(r._type);
        return out;
    }
    VzListBox& list() { return *std::dynamic_pointer_cast<VzListBox>(childWithId(*quests().view(), 386)); }
    static std::shared_ptr<VzComponent> childWithId(platform::DisplayObjectContainer& in, int id) {
        for (const auto& c : in.children())
            if (auto k = std::dynamic_pointer_cast<VzComponent>(c)) {
                if (k->ID() == id) return k;
                if (auto d = childWithId(*k, id)) return d;
            }
        return nullptr;
    }
};

TEST_F(QuestPanelTest, TheLoginListGivesOneRowPerKindInOrderAndTheTabShowsThem) {
    hud();
    deliver(loginList({{20, 5, 1, "环任务", link("sendluapack`ring`1")},
                       {7, 1, 1, "无行任务", ""},
                       {101, 0, 1, "<b>斩妖</b>", link("findnpc`1001`46`44"), "去找老兵~~隐藏的话", 55}}));
    EXPECT_EQ(kinds(), (std::vector<int>{0, 5})) << "main above ring, no row for type 1";
    ASSERT_TRUE(quests().getQuestInfo(7)) << "a quest without a row kind stays stored";
    EXPECT_EQ(quests().getQuestInfo(101)->dis, "去找老兵");
    const taskVO& main = quests().rows()[0];
    EXPECT_EQ(main._title, "&lt;b&gt;斩妖&lt;/b&gt;<font color='#e50000'>(未完成)</font>");
    EXPECT_EQ(main._dis, link("findnpc`1001`46`44"));
    EXPECT_EQ(quests().MainquestID, 101);
    EXPECT_EQ(hud().getNowQueststatus(), 1);
    EXPECT_EQ(npcdialog::m_nMainEndNpcID, 55);
    EXPECT_EQ(npcdialog::m_nMainNpcStr, "1001`46`44");
    EXPECT_EQ(guildManager::Instance().curTask, 101) << "the main quest selects its guide steps";

    // The tab: page 0 is the quest panel, its list holds one widget a row, the
    // selection frame on the main row.
    auto tab = hud().getTab(71);
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->selectindex(), 0);
    EXPECT_EQ(quests().view()->parent(), tab.get());
    ASSERT_EQ(list().comCount(), 2);
    auto first = std::dynamic_pointer_cast<taskCell>(list().getcom(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->_type, 0);
    EXPECT_EQ(quests().selected(), first);

    // The same quest again updates its record and row in place.
    deliver(loginList({{101, 0, 2, "斩妖", link("findnpc`1002`1`1")}}));
    EXPECT_EQ(kinds(), (std::vector<int>{0, 5}));
    EXPECT_EQ(list().comCount(), 2);
    EXPECT_EQ(quests().rows()[0]._title, "斩妖<font color='#33dd00'>(完成)</font>");

    // Back to server selection: the rows go, the store stays, the next login shows them again.
    quests().cleanTaskpanelLst();
    EXPECT_TRUE(quests().rows().empty());
    EXPECT_EQ(list().comCount(), 0);
    EXPECT_TRUE(quests().getQuestInfo(101));
    deliver(loginList({{101, 0, 1, "斩妖", "t"}, {20, 5, 1, "环任务", "r"}}));
    EXPECT_EQ(kinds(), (std::vector<int>{0, 5}));
}

TEST_F(QuestPanelTest, AStatusChangePlaysTheAnimationAndHandingInRemovesRowAndRecord) {
    hud();
    MainPlayer& me = Game::mainPlayer();
    deliver(loginList({{101, 0, 1, "斩妖", link("findnpc`1001`46`44"), "", 55}}));
    me.m_boAutoQuest = true;
    me.m_sFindMonster = {"鹿"};

    // The first kill: the target text changes and the quest is completed.
    deliver(doing(101, 2, "已完成 " + link("findnpc`1002`5`5")));
    EXPECT_EQ(quests().rows()[0]._dis, "已完成 " + link("findnpc`1002`5`5"));
    EXPECT_FALSE(me.m_boAutoQuest);
    EXPECT_TRUE(me.m_sFindMonster.empty());
    auto anim = hud().panel(135);
    EXPECT_TRUE(anim->visible());
    EXPECT_FLOAT_EQ(anim->x(), 551);
    EXPECT_FLOAT_EQ(anim->y(), -78);
    EXPECT_EQ(anim->getImageURL(), "char_overquest_1");
    runFor(111 * 4, 111);
    EXPECT_EQ(hud().questAnimationFrame(), 5);
    EXPECT_EQ(anim->getImageURL(), "char_overquest_5");
    runFor(111 * 5, 111);
    EXPECT_FALSE(anim->visible()) << "hidden on the tick after the ninth frame";
    EXPECT_EQ(hud().questAnimationFrame(), 0);

    // 2308 keeps the target text; status 3 hands the quest in.
    deliver(finish(101, 3));
    EXPECT_TRUE(kinds().empty());
    EXPECT_FALSE(quests().getQuestInfo(101));
    EXPECT_EQ(quests().MainquestID, 101) << "only quest 790 clears the main quest id";
    EXPECT_EQ(npcdialog::m_nMainEndNpcID, 0);
    EXPECT_EQ(npcdialog::m_nMainNpcStr, "");

    // A new quest starts the start animation; 790 handed in clears the main quest.
    deliver(message(2306, record({790, 0, 0, "新任务", "t"})));
    EXPECT_EQ(anim->getImageURL(), "char_startquest_1");
    deliver(finish(790, 3));
    EXPECT_EQ(quests().MainquestID, 0);
    EXPECT_EQ(hud().getNowQueststatus(), 3);

    // A change for a quest the store lacks still stops automatic questing on status 2.
    me.m_boAutoQuest = true;
    deliver(finish(999, 2));
    EXPECT_FALSE(me.m_boAutoQuest);
}

TEST_F(QuestPanelTest, TargetLinksAreCutIntoCommandsAndWalkedOrFlown) {
    struct Case {
        std::string text;
        std::vector<std::string> commands;
    };
    const std::vector<Case> cases{
        {"<a href='event:findnpc`1001`46`44'>老兵</a>", {"findnpc`1001`46`44"}},
        // The quoted href value exactly: an attribute after it stays out.
        {"<a href=\"event:findnpc`1`2`3\" class=\"x\">a</a>", {"findnpc`1`2`3"}},
        {"<a href='event:findpoint`3`4`5' target='_x'>a</a>", {"findpoint`3`4`5"}},
        {"A" + link("sendluapack`a`1") + "B<A HREF=\"EVENT:sendluapack`b`2\">x</A>",
         {"sendluapack`a`1", "sendluapack`b`2"}},
        {"event:opendialog`x no bracket", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(questpanel::commandsOf(c.text), c.commands) << c.text;

    hud();
    MainPlayer& me = Game::mainPlayer();
    const std::string text = link("sendluapack`first`1") + link("sendluapack`NA`2") + link("sendluapack`third`3");
    quests().analyticText(text);
    EXPECT_TRUE(calls().empty()) << "walking waits for the script channel";
    control::isluaReady = true;
    quests().analyticText(text);
    EXPECT_EQ(calls(), (std::vector<std::string>{"first(1)", "third(3)"})) << "in text order, the NA link skipped";
    sent.clear();
    quests().flyTicTest(text);
    EXPECT_EQ(calls(), (std::vector<std::string>{"first(1)", "third(3)"}));

    me.m_boAutoQuest = true;
    quests().analyticText("没有链接");
    EXPECT_FALSE(me.m_boAutoQuest) << "a text without links stops automatic questing";

    // The first main update does not walk, the second does; the taskbreak
    // list stops quest 730 except in status 2.
    deliver(message(2306, record({101, 0, 0, "首", link("sendluapack`first`101")})));
    sent.clear();
    deliver(message(2306, record({730, 0, 0, "断", link("sendluapack`walk`730")})));
    deliver(doing(730, 1, link("sendluapack`walk`730")));
    EXPECT_TRUE(calls().empty()) << "730 is on the taskbreak list";
    EXPECT_FALSE(hud().autoRoadShown(0));
    deliver(doing(730, 2, link("sendluapack`walk`730")));
    EXPECT_EQ(calls(), (std::vector<std::string>{"walk(730)"})) << "the pair 730^2 exempts status 2";
    EXPECT_TRUE(hud().autoRoadShown(0));
    EXPECT_FALSE(quests().isSpecialGuildTask(730, 2));
    EXPECT_TRUE(quests().isSpecialGuildTask(731));
    EXPECT_FALSE(quests().isSpecialGuildTask(732));
}

TEST_F(QuestPanelTest, RowTapsWatchdogAndTheGuideReachTheRealPanel) {
    hud();
    MainPlayer& me = Game::mainPlayer();
    control::isluaReady = true;
    deliver(message(2306, record({101, 0, 1, "斩妖", link("sendluapack`go`101")})));
    sent.clear();

    // A tap whose release moved 16 px from its start is a scroll; 14 px is a tap.
    const taskVO row = quests().rows()[0];
    quests().setTouchStart(10, 200);
    quests().clickdistribut(row, 216.f);
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(hud().lastClickQuest);
    me.m_boAutoHoot = true;
    quests().setTouchStart(10, 200);
    quests().clickdistribut(row, 214.f);
    EXPECT_EQ(calls(), (std::vector<std::string>{"go(101)"}));
    ASSERT_TRUE(hud().lastClickQuest);
    EXPECT_EQ(hud().lastClickQuest->_type, 0);
    EXPECT_FALSE(me.m_boAutoHoot);
    EXPECT_TRUE(hud().autoRoadShown(0));

    // After a map change the last tapped row runs again.
    sent.clear();
    hud().clickdistribut();
    EXPECT_EQ(calls(), (std::vector<std::string>{"go(101)"}));

    // The watchdog: 120 s without a walk step runs the main row's tap once.
    sent.clear();
    hud().openAutoTask();
    runFor(119000, 1000);
    for (int i = 0; i < 3; ++i) hud().AutoTaskstep();
    EXPECT_TRUE(calls().empty());
    runFor(1000, 1000);
    hud().AutoTaskstep();
    hud().AutoTaskstep();
    EXPECT_EQ(calls(), (std::vector<std::string>{"go(101)"}));
    EXPECT_FALSE(hud().AutoTask_Walkcheck);

    // The guide's calls: resume walks the main quest, fly follows isCurTask.
    sent.clear();
    me.m_boAutoQuest = false;
    ASSERT_TRUE(guildManager::questPanel);
    guildManager::questPanel("useRunticText");
    EXPECT_EQ(calls(), (std::vector<std::string>{"go(101)"}));
    EXPECT_TRUE(me.m_boAutoQuest);
    sent.clear();
    quests().isCurTask = 4;
    quests().strGotoNext5 = link("sendluapack`branch`4");
    guildManager::questPanel("isCurTask=0");
    guildManager::questPanel("useflyticText");
    EXPECT_EQ(calls(), (std::vector<std::string>{"go(101)"})) << "isCurTask 0 flies the main quest's text";
}

// Level guide entries count by position: a malformed first entry leaves the
// next on the second condition (the copper counter), and the main quest's row
// stays as it is.
TEST_F(QuestPanelTest, AMalformedLevelEntryKeepsItsPlaceAndTouchesNoRow) {
    BdfTestWriter w;
    w.section("strongerguide", 0, "5`坏条目+20`铜矿`挖铜`findNpc%1001`1`96+1`活跃`活跃度`openui%activedialog`2`97");
    ASSERT_TRUE(BdfManager::loadContainer("string", w.build()));
    ASSERT_TRUE(BdfManager::setGlobalString("string"));
    control& h = hud();
    h.kuang_hyd = 1;
    deliver(loginList({{101, 0, 1, "斩妖", link("findnpc`1001`46`44")}}));
    ASSERT_EQ(kinds(), (std::vector<int>{0}));
    h.kuang_tong = 2, h.kuang_tong_t = 5;
    quests().lvlChange(30);
    EXPECT_EQ(kinds(), (std::vector<int>{0, 96})) << "the main row kept, the copper row by its own condition";
    EXPECT_EQ(quests().getvo(96)->_dis, "挖铜<font color='#33dd00'>(2/5)</font>");
    h.kuang_hyd = 0;
    quests().lvlChange(30);
    EXPECT_EQ(kinds(), (std::vector<int>{0, 96, 97})) << "the third entry on the liveness condition";
}

TEST_F(QuestPanelTest, LevelRowsFollowLevelAndCountersAndARingRowFliesToItsNpc) {
    hud();
    control& h = hud();
    h.kuang_fb = 0, h.kuang_fb_t = 2;
    h.kuang_tong = 2, h.kuang_tong_t = 5;
    quests().lvlChange(9);
    EXPECT_TRUE(kinds().empty()) << "below the entries' levels";
    quests().lvlChange(30);
    EXPECT_EQ(kinds(), (std::vector<int>{95, 96}) ) << "the entry without a row kind is skipped";
    h.kuang_fb = 2;
    quests().lvlChange(30);
    EXPECT_EQ(kinds(), (std::vector<int>{96}));
    ASSERT_TRUE(quests().getvo(96));
    quests().lvlChange(30);
    EXPECT_EQ(quests().getvo(96)->_dis, "挖铜<font color='#33dd00'>(2/5)</font>") << "the counter once, not twice";

    // A ring guide row in state 0 flies to its NPC by the row's whole numbers.
    h.cur_HuanTaskStatus = 0;
    h.cur_HuanTaskInfo = {{"circle", "3"}, {"totalcircle", "10"}};
    quests().addHuanTriggerTask("0+1003+1000+12+34+环任务<br>去找环使+x+环使");
    const taskVO* ring = quests().getvo(5);
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->_title, "环任务");
    EXPECT_EQ(ring->_dis, "去找环使<font color='#33dd00'>(3/10)</font>");
    EXPECT_EQ(kinds(), (std::vector<int>{5, 96}));
    quests().clickdistribut(*ring);
    EXPECT_EQ(quests().strGotoNext2, "<a href=\"event:findnpc`1003`12`34\"></a>");
    EXPECT_EQ(quests().isCurTask, 1);
    EXPECT_TRUE(randomStarDialog::m_boAutoTarget);
    quests().cleanHuanPanel();
    EXPECT_EQ(quests().indextask2(5), -1);
}

TEST_F(QuestPanelTest, ARealTapOnATaskRowStartsItsWalk) {
    control& h = hud();
    h.setVisible(true);
    h.cur_HuanTaskStatus = 0;
    h.cur_HuanTaskInfo = {{"circle", "0"}, {"totalcircle", "10"}};
    quests().addHuanTriggerTask("0+120+1000+48+18+环任务+每天可完成多轮环任务+环任务使者");
    frame();
    auto ring = quests().cellOf(5);
    ASSERT_TRUE(ring);
    EXPECT_TRUE(tapRow(ring, ring->height() / 2)) << "the row is what the finger touches";
    EXPECT_EQ(quests().isCurTask, 1);
    EXPECT_EQ(quests().strGotoNext2, "<a href=\"event:findnpc`120`48`18\"></a>");
    EXPECT_TRUE(randomStarDialog::m_boAutoTarget);
    EXPECT_TRUE(quests().selected() == ring) << "the tapped row is marked";
}

TEST_F(QuestPanelTest, ALowerRowIsTappedOverTheStickTouchArea) {
    control& h = hud();
    h.setVisible(true);
    h.cur_HuanTaskStatus = 1;
    h.cur_YLTaskStatus = 0;
    h.cur_YLTaskInfo = {{"circle", "0"}, {"totalcircle", "5"}};
    quests().addHuanTriggerTask("0+120+1000+48+18+环任务(进行中)<br>击败稻草人(0/1)<br>前往稻草人+x+环任务使者");
    quests().addyouliTask("0+121+1000+52+16+游历任务+游历四方，增长见识+游历使者");
    frame();
    auto travel = quests().cellOf(6);
    ASSERT_TRUE(travel);
    // The second row's title line: where the stick, never touched yet, takes
    // touches from behind the quest tabs.
    EXPECT_TRUE(tapRow(travel, 20)) << "the row, not the stick behind it";
    EXPECT_EQ(quests().isCurTask, 6);
    EXPECT_EQ(quests().strGotoNext7, "<a href=\"event:findnpc`121`52`16\"></a>");
    EXPECT_TRUE(quests().selected() == travel) << "the tapped row is marked";
}

TEST_F(QuestPanelTest, QuestMessagesThatDoNotHoldAreRefusedWhole) {
    hud();
    deliver(loginList({{101, 0, 1, "斩妖", "t"}}));
    Bytes shortCreate = message(2306, record({102, 0, 0, "x", "y"}));
    shortCreate.pop_back();
    Bytes shortList = loginList({{103, 0, 1, "a", "b"}, {104, 0, 1, "c", "d"}});
    shortList.pop_back();
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const std::vector<Case> bad{
        {"a created quest one byte short", shortCreate},
        {"a login list whose count passes its records", shortList},
        {"a login list with a count of 2^31", loginList({}, 0x80000000LL)},
        {"a progress text longer than its bytes", doing(101, 2, "abc", 4)},
        {"a progress text of negative length", doing(101, 2, "abc", 0xFFFFFFFFLL)},
        {"a status change without its status byte", message(2308, Bytes{101, 0, 0, 0})},
    };
    for (const Case& c : bad) {
        EXPECT_THROW(deliver(c.bytes), StructError) << c.what;
        EXPECT_EQ(kinds(), (std::vector<int>{0})) << c.what;
        EXPECT_EQ(quests().getQuestInfo(101)->queststatus, 1) << c.what;
        EXPECT_FALSE(quests().getQuestInfo(102) || quests().getQuestInfo(103)) << c.what;
    }
    deliver(loginList({}));
    EXPECT_EQ(kinds(), (std::vector<int>{0})) << "an empty list adds nothing";

    // A target text longer than the record's field is kept whole.
    const std::string longText = std::string(600, 'a') + link("sendluapack`far`1");
    deliver(doing(101, 1, longText));
    EXPECT_EQ(quests().rows()[0]._dis, longText);
    EXPECT_EQ(quests().strGotoNext, longText);
}

TEST_F(QuestPanelTest, CompletingTheMainQuestHidesTheRingPanelAndALongTargetGrowsItsRow) {
    hud();
    deliver(loginList({{101, 0, 1, "斩妖", "短"}, {300, 4, 1, "支线", "t"}}));
    auto& ring = randomStarDialog::getme();
    ring.setVisible(true);
    for (int i = 0; i < 50 && ring.isloading(); ++i) frame();
    ASSERT_TRUE(ring.visible());
    deliver(doing(101, 1, "进行中"));
    EXPECT_TRUE(ring.visible()) << "only a completed main quest puts it away";
    deliver(doing(101, 2, "已完成"));
    runFor(300);
    EXPECT_FALSE(randomStarDialog::instance && randomStarDialog::instance->visible()) << "slid out";
    if (randomStarDialog::instance) randomStarDialog::instance->Close();

    // A target text longer than the body's box: it wraps, the body and its
    // row grow downwards and the next row moves down below it.
    auto row = [this](int i) { return std::dynamic_pointer_cast<taskCell>(list().getcom(i)); };
    ASSERT_TRUE(row(0) && row(1));
    const float templateHeight = row(0)->height();
    std::string longText;
    for (int i = 0; i < 8; ++i) longText += "前往银杏村找到老兵交谈";
    deliver(doing(101, 1, longText));
    runFor(300);
    auto body = std::dynamic_pointer_cast<VzLabel>(childWithId(*row(0), 76));
    ASSERT_TRUE(body);
    EXPECT_GT(body->gettextBounds().height, 60) << "more lines than the box of 60 holds";
    EXPECT_GT(row(0)->height(), templateHeight);
    EXPECT_GE(row(0)->height(), body->y() + body->gettextBounds().height);
    EXPECT_GE(row(1)->y(), row(0)->y() + row(0)->height()) << "the next row stands below the grown one";
    deliver(doing(101, 1, "短"));
    EXPECT_FLOAT_EQ(row(0)->height(), templateHeight) << "a short text gives the template's height back";
}

} // namespace
} // namespace kit
