// The repeatable quests: the ring, travel, weekly and mining rows of the task
// list and their NPC panels (stars, counts and modes of the ring panel, its
// hand-ins and the completion reply, the walks made from the server's target
// texts), the gathering bar with the main player's drive, and what bad
// payloads do.
#include <algorithm>

#include "SocialFixture.h"
#include "component/VzAnimation.h"
#include "component/VzProgressBar.h"
#include "core/MsgProc_Mission.h"
#include "creatures/Monster.h"
#include "map/stMapData.h"
#include "questMsg/MsgDef/QuestMessages.h"
#include "questMsg/npcdialog.h"
#include "questMsg/questpanel.h"
#include "ui/hud/HudDialogs.h"
#include "ui/login/MsgDef/AvaterStageReadyEncoder.h"
#include "ui/mining/miningDialog.h"
#include "ui/mining/miningExpDialog.h"
#include "ui/randomStar/RepeatTask.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/randomStar/youlitaskdialog.h"

using namespace client;

namespace kit {
namespace {

using namespace client::testing;

// Defaults describe a ring quest (type 5) that has not been taken. Tests override fields with
// designated initializers, as in {.id = 30601, .type = 6}, and C++ requires those in declaration
// order, so reordering the members breaks the callers.
struct Rec {
    uint32_t id = 30501;
    uint32_t type = 5;
    int status = 0;
    int star = 0;
    std::string dis = "除掉稻草人";
    std::string target = "";
    std::string rewards = "<j><i id='101' co='500'/><i id='102' co='20'/></j>";
};

// Writes the record through stQuestInfo itself, so the tests follow the client's own layout. The
// message builders and kept() share these bytes, so a stored record and a received one cannot
// drift apart. The quest name is fixed; tests that expect "环任务" as a row title rely on it.
Bytes info(const Rec& r)
{
    stQuestInfo q;
    q.SetValue("id", r.id);
    q.SetValue("questtype", r.type);
    q.SetValue("queststatus", r.status);
    q.SetValue("questname", std::string("环任务"));
    q.SetValue("dis", r.dis);
    q.SetValue("targetdis", r.target);
    q.SetValue("jiangli", r.rewards);
    q.SetValue("star", r.star);
    return q.GetData();
}

// A record as the HUD's task state keeps it.
std::string kept(const Rec& r)
{
    const Bytes b = info(r);
    return std::string(b.begin(), b.end());
}

// Puts an 8-byte header before the body, zero except for the number, high byte first, at offsets 6
// and 7. 2331 becomes 9 and 27, since 9 * 256 + 27 = 2331. deliver() reads the number back from
// the same two bytes.
Bytes message(int number, const Bytes& body)
{
    Bytes m(8 + body.size(), 0);
    m[6] = uint8_t(number >> 8);
    m[7] = uint8_t(number & 0xFF);
    std::copy(body.begin(), body.end(), m.begin() + 8);
    return m;
}

// 2331: a location byte, then the record.
Bytes panelRecord(const Rec& r)
{
    Bytes body{0};
    const Bytes q = info(r);
    body.insert(body.end(), q.begin(), q.end());
    return message(stQuestSendQuestInfo::value, body);
}

// Here the record starts right after the header; panelRecord puts a location byte in between.
// Mixing up the two shifts every field by one.
Bytes created(const Rec& r) { return message(2306, info(r)); }

// The id goes out low byte first, unlike the message number in the header: 30501 is 0x7725 and
// becomes 25 77 00 00. The status is one signed byte, so -3 is sent as 0xFD.
Bytes finished(uint32_t id, int status)
{
    Bytes body;
    for (int i = 0; i < 4; ++i) body.push_back(uint8_t(id >> (8 * i)));
    body.push_back(uint8_t(int8_t(status)));
    return message(2308, body);
}

// Has the same five leading bytes as finished(), then 304 zero bytes for the rest of the
// fixed-size body, 309 bytes in all.
Bytes doing(uint32_t id, int status)
{
    Bytes body;
    for (int i = 0; i < 4; ++i) body.push_back(uint8_t(id >> (8 * i)));
    body.push_back(uint8_t(int8_t(status)));
    body.resize(body.size() + 300 + 4, 0);
    return message(2307, body);
}

// The title of a task guide entry: field 5 up to its "<br>".
std::string guideTitle(int entry)
{
    // at(5) throws when the entry has fewer than six fields, so a changed text table fails the
    // test instead of reading past the end. Without a "<br>", find returns npos and substr keeps
    // the whole field.
    const std::string t = bits::cut(bits::text("tasktouchGuide", entry), '+').at(5);
    return t.substr(0, t.find("<br>"));
}

// Wraps a command in the anchor form the server's target texts use. The command's own parts are
// separated by backticks, as in findpoint`1000`48`22.
std::string link(const std::string& cmd) { return "<a href='event:" + cmd + "'>go</a>"; }

// Fixture for the repeatable quest tests: layouts, pictures, small tables, and a main player of
// level 30 and job 1. The panels are singletons and several flags are static, so whatever a test
// leaves behind must be undone in TearDown or it reaches the next test.
class Repeatables : public SocialTest {
protected:
    // The order matters: layouts and pictures come before any panel is built, the tables before
    // the config that is initialised over them, and the player before the HUD. The sent list is
    // cleared last, so that calls() in a test starts empty.
    void SetUp() override {
        SocialTest::SetUp();
        for (const char* l : {"randomStarTask", "randomStarOver", "ui_youlidialog", "ui_weektaskdialog", "mining", "miningexp",
                              "questdialog"})
            useLayout(l);
        // The panels' pictures, in place before any panel is built, as the
        // client has them: its buttons are drawn and take a tap.
        for (const char* a : {"ui_base", "ui_ring", "ui_kfyz", "ui_npc"}) loadSampleAtlas(a);
        BdfTestWriter w;
        // Items 101 to 110 carry no job or sex limit and can be shown to the test player. Item 120
        // is for job 2 while the player has job 1, and 999 is left out of the table; the mining
        // test uses both as rewards that must be dropped.
        std::vector<BdfTestWriter::Row> items;
        for (int id = 101; id <= 110; ++id) items.push_back(std::vector{N(id), T("物品"), N(1), N(0), N(0)});
        items.push_back(std::vector{N(120), T("战甲"), N(2), N(2), N(0)});
        w.table("mydb_item_base_tbl", {ICol("id"), TCol("name"), ICol("type"), ICol("job"), ICol("sex")}, items);
        // Ties NPC dialog entries to panels by their Uiname: 122 to week_1 and 121 to youli_1. The
        // weekly test opens its panel through a talk link with id 122, so the two numbers must
        // stay equal.
        w.table("clientdb_taskNpc_talk", {ICol("npcid"), ICol("limitelvl"), ICol("limiteZSlvl"), ICol("limitetaskid"), TCol("Uiname")},
                {std::vector{N(122), N(0), N(0), N(0), T("week_1")}, std::vector{N(121), N(0), N(0), N(0), T("youli_1")}});
        w.table("mydb_npcgen_tbl", {ICol("npcid"), TCol("npcname"), ICol("mapid"), ICol("mapx"), ICol("mapy")},
                {std::vector{N(121), T("游历使者"), N(1000), N(42), N(22)}});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against
        // tables that were not loaded.
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::reset();
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        auto me = std::make_shared<MainPlayer>();
        me->m_nLevel = 30;
        me->m_nJob = 1;
        Game::setMainPlayer(me);
        hud();
        // Some tests expect a message or script call to build a panel that does not exist yet, so
        // the makers are registered before the first one is delivered.
        randomStarDialog::registerMaker();
        youlitaskdialog::registerMaker();
        miningDialog::registerMaker();
        randomStarDialog::m_boAutoTarget = false;
        sent.clear();
    }
    // Closes whichever panels still exist, then resets the static flags, and tears the base
    // fixture down last. Closing the gathering bar can still end a gathering and send a report for
    // the main player, so the player and the send path must outlive the panels.
    void TearDown() override {
        for (VzDialog* d : std::initializer_list<VzDialog*>{randomStarDialog::instance.get(), randomStarOver::instance.get(),
                                                           youlitaskdialog::instance.get(), weektaskdialog::instance.get(),
                                                           miningDialog::instance.get(), miningExpDialog::instance.get(),
                                                           npcdialog::instance.get()})
            if (d) d->Close();
        npcdialog::clearForNewRole();
        miningExpDialog::m_boIsRuning = false;
        hud::resetCalls();
        AvaterStageReadyEncoder::boisready = false;
        SocialTest::TearDown();
    }
    // Takes the number from header bytes 6 and 7 and passes the whole message on, header included,
    // so handlers see the same offsets as for a received one.
    static void deliver(const Bytes& m) { MsgProc_Mission::ProcessMsg(int(m[6]) << 8 | m[7], m); }
    // Reads the component's own flag: it can be true inside a panel that is itself hidden, as the
    // mining panel built by quest 12001 shows. An id that does not exist counts as off, so an
    // EXPECT_FALSE on a mistyped id passes unnoticed.
    static bool on(VzDialog& d, int id) {
        auto c = d.getComponent(id);
        return c && c->visible();
    }
    // getme() builds the panel when there is none. A test that asks whether the panel exists must
    // look at randomStarDialog::instance instead, or the question itself creates it.
    randomStarDialog& ring() { return randomStarDialog::getme(); }
    // Lists the pictures in the order of kStarIds, so a result can be compared position by
    // position: star 7 means seven times char_star1, then three times char_star2.
    std::vector<std::string> starPictures() {
        std::vector<std::string> out;
        for (int id : randomStarDialog::kStarIds) out.push_back(ring().getPanel(id)->getImageURL());
        return out;
    }
    // The teleport requests sent, without their check value.
    std::string walks() {
        // Cuts each call after its first comma, where the varying check value ends:
        // xfxmove(K,1000~48~22~...) becomes xfxmove(1000~48~22~...). Other calls are skipped.
        // Walks are joined with ";" so that one comparison covers their text, number and order.
        std::string out;
        for (const auto& c : calls())
            if (c.rfind("xfxmove(", 0) == 0) out += "xfxmove(" + c.substr(c.find(',') + 1) + ";";
        return out;
    }
};

// ---------------------------------------------------------------- ring panel

// Code 4 without the ring panel shown: the ring row of the quest list is
// offered while rings are left, once the main quest reaches 739 (or, with
// no main quest, above level 25), and follows the ring quest's status.
TEST_F(Repeatables, RingCountsOfferTheRingRowByTheMainQuestTheLevelAndTheStatus)
{
    questpanel& q = hud().m_cQuestPanel;
    // The payload is code, rings done, rings in total. At level 30, "4+3+10" gives a row and
    // "4+10+10" does not, nor does 11 of 10. Level 25 is not enough, and main quest 738 blocks the
    // row even at level 30, because the level counts only without a main quest. Status 2 keeps a
    // row with 10 of 10, titled from entry 3, since that ring is still to be handed in.
    const struct {
        int mainQuest, level, status;
        const char* payload;
        int title; // the guide entry of the row's title, 0: no row
    } cases[] = {
        {0, 30, 0, "4+3+10", 1},    {0, 30, 3, "4+3+10", 1},  {0, 30, 0, "4+10+10", 0}, {0, 30, 0, "4+11+10", 0},
        {0, 25, 0, "4+3+10", 0},    {739, 20, 0, "4+3+10", 1}, {738, 30, 0, "4+3+10", 0}, {0, 30, 2, "4+3+10", 3},
        {0, 30, 2, "4+10+10", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload + std::string(" quest ") + std::to_string(c.mainQuest) + " level " + std::to_string(c.level) +
                     " status " + std::to_string(c.status));
        // Removes the row of the previous case, so that getvo(5) answers for this one. Quest,
        // level and status are set before code(), because the row is decided while the payload is
        // handled.
        q.cleanHuanPanel();
        q.MainquestID = c.mainQuest;
        Game::mainPlayer().m_nLevel = c.level;
        hud().cur_HuanTaskStatus = c.status;
        code(c.payload);
        if (c.title == 0) {
            EXPECT_FALSE(q.getvo(5));
        } else {
            ASSERT_TRUE(q.getvo(5));
            EXPECT_EQ(q.getvo(5)->_title, guideTitle(c.title));
        }
    }
    // Doing the ring quest: the row stays (its name follows the status).
    q.MainquestID = 0;
    Game::mainPlayer().m_nLevel = 30;
    hud().cur_HuanTaskStatus = 0;
    // Puts the row in place first. The status then turns to 1 and the counts reach 10 of 10, which
    // with status 0 would have meant no row.
    code("4+3+10");
    hud().cur_HuanTaskStatus = 1;
    code("4+10+10");
    EXPECT_TRUE(q.getvo(5)) << "not removed at the last ring while it is being done";
    EXPECT_EQ(hud().cur_HuanTaskInfo["circle"], "10");
}

TEST_F(Repeatables, RingStarsFromMessage2331AreClampedAndTenPlayTheEffect)
{
    // Out-of-range values come from both sides: -2 lights none and 11 lights ten. The effect goes
    // with the clamped value, so 11 plays it just as 10 does.
    struct Case {
        int star;
        int lit;
        bool effect;
    } cases[] = {{0, 0, false}, {-2, 0, false}, {1, 1, false}, {7, 7, false}, {10, 10, true}, {11, 10, true}};
    for (const Case& c : cases) {
        // Closes the panel left by the previous case, so that each message builds a new one and
        // neither lit stars nor a running effect carry over.
        if (randomStarDialog::instance) randomStarDialog::instance->Close();
        deliver(panelRecord({.star = c.star}));
        ASSERT_TRUE(randomStarDialog::instance) << "2331 builds the panel hidden";
        EXPECT_FALSE(SocialTest::shown(randomStarDialog::instance));
        std::vector<std::string> want(10, "char_star2");
        for (int k = 0; k < c.lit; ++k) want[size_t(k)] = "char_star1";
        EXPECT_EQ(starPictures(), want) << c.star;
        EXPECT_EQ(ring().getAnimation(37)->running(), c.effect) << c.star;
        EXPECT_EQ(ring().getAnimation(37)->visible(), c.effect) << c.star;
    }
    // 500 and 20 are the two co values of the default reward text, in order. The item ids play no
    // part here.
    EXPECT_EQ(ring().getLabel(12)->text(), "500");
    EXPECT_EQ(ring().getLabel(13)->text(), "20");
    EXPECT_EQ(ring().getLabel(8)->text(), "除掉稻草人") << "no NPC name stored: no NPC line";
    hud().cur_HuanTaskInfo["npcName"] = "<font size='26' color='#66cb01'>环使</font>";
    // Carries one count, so label 13 must lose the 20 it got from the record before it, and not
    // just stay as it was.
    deliver(panelRecord({.rewards = "<j><i id='101' co='7'/></j>"}));
    EXPECT_EQ(ring().getLabel(8)->text(), "<font size='26' color='#66cb01'>环使</font><br>除掉稻草人");
    EXPECT_EQ(ring().getLabel(12)->text(), "7");
    EXPECT_EQ(ring().getLabel(13)->text(), "") << "a second count that is not there leaves its label empty";
    const auto counts = repeat::rewardCounts("<j><i id='1' co='3");
    EXPECT_EQ(counts, (std::pair<std::string, std::string>{"3", ""})) << "an unended count runs to the end";
}

TEST_F(Repeatables, RingCountsMoveThePanelBetweenOfferNoRingsAndNoPurchases)
{
    ring().setVisible(true);
    EXPECT_TRUE(ring().blinking());
    // Keeps the re-roll button's state before any counts arrive. The ASSERT makes sure it starts
    // out visible; otherwise the later "unchanged" check would pass with a button that was hidden
    // all along.
    const bool reroll = on(ring(), 29);
    ASSERT_TRUE(reroll);
    // Code 4 while the panel is shown: done 10 of 10, no purchase of 2 made.
    code("4+10+10+0+2");
    EXPECT_TRUE(on(ring(), 42));
    EXPECT_TRUE(ring().getButton(42)->touchable()) << "purchases are left";
    EXPECT_FALSE(on(ring(), 27));
    EXPECT_TRUE(on(ring(), 48));
    EXPECT_EQ(ring().getLabel(48)->text(), "今日环数已用完，可购买更多环数") << "its layout text";
    EXPECT_EQ(on(ring(), 29), reroll) << "re-roll unchanged";
    EXPECT_TRUE(ring().blinking());
    EXPECT_EQ(hud().randomcount_store, 0);
    EXPECT_TRUE(hud().m_cQuestPanel.rows().empty()) << "no ring row while the panel takes the counts";

    // Now both purchases are used up. Button 42 stays in place but takes no touch, label 48
    // changes to system text 176, and accept (27) and re-roll (29) go away.
    code("4+10+10+2+2");
    EXPECT_TRUE(on(ring(), 42));
    EXPECT_FALSE(ring().getButton(42)->touchable()) << "shown but inert";
    EXPECT_EQ(ring().getLabel(48)->text(), bits::text("system", 176));
    EXPECT_FALSE(on(ring(), 27));
    EXPECT_FALSE(on(ring(), 29));
    EXPECT_FALSE(on(ring(), 36));
    EXPECT_FALSE(ring().blinking()) << "the blink timer goes with the re-roll button";

    // Rings left again: offer mode, the rings-left text formatted with the count.
    code("4+3+10+0+2");
    EXPECT_TRUE(on(ring(), 26));
    EXPECT_FALSE(on(ring(), 48));
    EXPECT_TRUE(on(ring(), 27));
    EXPECT_FALSE(on(ring(), 42));
    // 10 rings in total less 3 done leaves 7.
    EXPECT_EQ(ring().getLabel(30)->text(), "今日剩余环数：7");

    // Continue mode holds against the counts.
    ring().showContinue();
    code("4+10+10+0+2");
    EXPECT_TRUE(on(ring(), 33));
    EXPECT_FALSE(on(ring(), 27));
    EXPECT_FALSE(on(ring(), 42));
    EXPECT_TRUE(on(ring(), 26));

    // Payloads with fields left out or not numbers read them as 0.
    for (const char* bad : {"4+3", "4+x+y", "4"}) {
        code(bad);
        EXPECT_TRUE(on(ring(), 33)) << bad;
        // The expected number comes from randomcount_store, so the test does not fix what "4+3"
        // works out to, only that the label and the stored count agree. Button 33 staying on shows
        // that a short payload does not end continue mode.
        EXPECT_EQ(ring().getLabel(30)->text(), "今日剩余环数：" + std::to_string(hud().randomcount_store)) << bad;
    }
}

// Samples the alpha over 80 frames, enough to go up and turn. The peak may pass 1 by less than one
// ALPHA_OFFSET, because the direction changes after the step that reaches the limit.
TEST_F(Repeatables, TheBlinkSwingsItsAlphaBetweenZeroAndOne)
{
    ring().setVisible(true);
    std::vector<float> seen;
    for (int i = 0; i < 80; ++i) {
        frame();
        seen.push_back(ring().getPanel(49)->alpha());
    }
    const float top = *std::max_element(seen.begin(), seen.end());
    EXPECT_GE(top, 1.0f);
    EXPECT_LT(top, 1.0f + randomStarDialog::ALPHA_OFFSET);
    EXPECT_LT(seen.back(), top) << "it turned and falls";
    // With nothing left, the blink stops. The alpha must then hold whatever value it had at that
    // moment, so it is read first and compared after 200 ms, not checked against a fixed number.
    ring().setResidue(0, 0);
    const float stopped = ring().getPanel(49)->alpha();
    runFor(200);
    EXPECT_FLOAT_EQ(ring().getPanel(49)->alpha(), stopped);
}

// Taps go through the drawn buttons, so the panel has to be shown with its pictures first. Buying
// appears only once the counts reach 10 of 10, which is why a code 4 payload is sent between the
// taps.
TEST_F(Repeatables, RingButtonsSendTheirCallsAndTheRerollReplyPlaysItsSound)
{
    showWithPictures(ring());
    ASSERT_TRUE(tapButton(ring().getButton(29)));
    ASSERT_TRUE(tapButton(ring().getButton(27)));
    EXPECT_TRUE(randomStarDialog::m_boAutoTarget) << "accepting sets the auto-target";
    EXPECT_TRUE(SocialTest::shown(randomStarDialog::instance)) << "the panel stays";
    code("4+10+10+0+2");
    ASSERT_TRUE(tapButton(ring().getButton(42)));
    // One call for the re-roll, one for accepting, then three for buying: the purchase and two
    // queries that refresh the panel and the counts. The last argument names where the answer
    // arrives: randomStarDialog`3 comes back as sub-command 3, control`4 as code 4.
    EXPECT_EQ(calls(), (std::vector<std::string>{"huanrenwu_shuaxingxingji()", "huanrenwu_jieshourenwu()",
                                                 "huanrenwu_goumai(randomStarDialog`3)", "huanrenwu_dakaimianban()",
                                                 "huanrenwu_huoquhuanshu(control`4)"}));
    // Replies: 4 is the re-roll's sound (the setting decides), 3 and others nothing.
    const std::vector<std::string> before = calls();
    LuaScript::script("opendialog`randomStarDialog`3+1");
    LuaScript::script("opendialog`randomStarDialog`4");
    // Comparing with the list taken before the replies shows that they send nothing, so an answer
    // cannot set off another request.
    EXPECT_EQ(calls(), before);
    EXPECT_TRUE(on(ring(), 42));
}

// The walk is read from an xfxmove marker in the target text and accepted only when exactly three
// whole numbers follow it. "1000,48,22" walks, while "1000,48,22;x" does not, so server text
// cannot add to the command that is sent. Being on the target map already also means no walk. In
// all of these cases the panel closes.
TEST_F(Repeatables, ContinueWalksOnlyToThreeWholeNumbersAndClosesThePanel)
{
    struct Case {
        const char* what;
        std::string gotoText;
        int map;
        std::string walk;
    } cases[] = {
        {"another map", "击败<a href='event:xfxmove`1000,48,22'>x</a>", 0, "xfxmove(1000~48~22~\"findpoint`1000`48`22\");"},
        {"the target map", "<a href='event:xfxmove`1000,48,22'>x</a>", 1000, ""},
        {"no marker", link("findpoint`1000`48`22"), 0, ""},
        {"not numbers", "<a href='event:xfxmove`a,b,c'>x</a>", 0, ""},
        {"something more", "<a href='event:xfxmove`1000,48,22`sendluapack`x'>x</a>", 0, ""},
        {"a command hidden in a number", "<a href='event:xfxmove`1000,48,22;x'>x</a>", 0, ""},
    };
    for (const Case& c : cases) {
        sent.clear();
        // Decides the "target map" case: with map 1000 current, the same marker that walks from
        // map 0 sends nothing.
        gamemap::getme().setMapIdForTest(c.map);
        hud().cur_HuanTaskInfo["goto"] = c.gotoText;
        showWithPictures(ring());
        ring().showContinue();
        ASSERT_TRUE(tapButton(ring().getButton(33)));
        EXPECT_EQ(walks(), c.walk) << c.what;
        EXPECT_FALSE(randomStarDialog::instance) << c.what << ": closed";
    }
    // Without a target text nothing happens.
    hud().cur_HuanTaskInfo.erase("goto");
    showWithPictures(ring());
    // Calls the handler directly with no "goto" entry at all. This differs from the cases above: a
    // text without a usable marker still closes the panel, whereas a missing text leaves it open.
    ring().getButton(33)->onClick();
    EXPECT_TRUE(randomStarDialog::instance);
}

// ---------------------------------------------------------------- completion panel

TEST_F(Repeatables, CompletionPanelHandsInAndItsReplyLeadsBackToTheRingPanel)
{
    // Fills the HUD's task state by hand in place of the messages that would store it. The
    // completion panel takes its counts from "rewards" and its text from the kept record when
    // setinfo() runs, so this has to come first.
    hud().cur_HuanTaskInfo = {{"rewards", "<j><i id='1' co='900'/><i id='2' co='30'/></j>"},
                              {"rtaskinfo", kept({.dis = "已除掉"})},
                              {"circle", "3"},
                              {"totalcircle", "10"}};
    randomStarOver& over = randomStarOver::getme();
    showWithPictures(over);
    over.setinfo();
    EXPECT_EQ(over.getLabel(7)->text(), "900");
    EXPECT_EQ(over.getLabel(10)->text(), "30");
    EXPECT_EQ(over.getLabel(27)->text(), "已除掉");
    // Set to true beforehand, so that the check after the tap proves the hand-in clears it.
    randomStarDialog::m_boAutoTarget = true;
    ASSERT_TRUE(tapButton(over.getButton(16)));
    EXPECT_EQ(calls(), (std::vector<std::string>{"huanrenwu_wanchengrenwu(2,randomStarOver`1)"}));
    EXPECT_FALSE(randomStarDialog::m_boAutoTarget);
    EXPECT_TRUE(SocialTest::shown(randomStarOver::instance)) << "open until the reply";

    // A refused hand-in changes nothing.
    LuaScript::script("opendialog`randomStarOver`1+0");
    LuaScript::script("opendialog`randomStarOver`1");
    EXPECT_FALSE(over.replyPending());

    // Accepted, ring 1 running: 500 ms later the ring panel in continue mode and the queries.
    sent.clear();
    // Status 1 means that a ring is being done, which makes the ring panel open in continue mode
    // and not with its accept button.
    hud().cur_HuanTaskStatus = 1;
    LuaScript::script("opendialog`randomStarOver`1+2");
    // Time moves in 16 ms frames. After 480 ms the 500 ms delay has not run out; another 32 ms
    // makes 512, the first frame past it. The two checks therefore bracket the delay closely.
    runFor(480);
    EXPECT_TRUE(SocialTest::shown(randomStarOver::instance));
    EXPECT_FALSE(randomStarDialog::instance);
    runFor(32);
    ASSERT_TRUE(randomStarDialog::instance);
    EXPECT_TRUE(SocialTest::shown(randomStarDialog::instance));
    EXPECT_TRUE(on(ring(), 33)) << "continue mode";
    EXPECT_EQ(calls(), (std::vector<std::string>{"huanrenwu_dakaimianban()", "huanrenwu_huoquhuanshu(control`4)"}));
    runFor(300);
    EXPECT_FALSE(randomStarOver::instance) << "slid out and destroyed";
}

TEST_F(Repeatables, CompletionReplyWithTheMainQuestCompletedOrNoRingsLeftOnlyHides)
{
    // The two cases stop the ring panel from opening in different ways. A completed main quest 759
    // hands control back to the main quest and sends no queries. With 10 of 10 rings done the two
    // queries still go out, as after a normal hand-in.
    struct Case {
        const char* what;
        int mainStatus;
        std::string circle;
        bool queries;
    } cases[] = {{"main quest 759 completed", 2, "3", false}, {"no rings left", 1, "10", true}};
    for (const Case& c : cases) {
        sent.clear();
        // Cleared for each case, so that a true value afterwards can come only from this reply.
        Game::mainPlayer().m_boAutoQuest = false;
        questpanel& q = hud().m_cQuestPanel;
        q.MainquestID = 759;
        q.MainquestStatus = c.mainStatus;
        hud().cur_HuanTaskInfo = {{"circle", c.circle}, {"totalcircle", "10"}};
        randomStarOver::getme().setVisible(true);
        randomStarOver::getme().OnScriptMsg({"1+2"});
        EXPECT_EQ(Game::mainPlayer().m_boAutoQuest, c.mainStatus == 2) << c.what << ": the main quest's walk resumes";
        runFor(512);
        ASSERT_TRUE(randomStarOver::instance) << c.what;
        EXPECT_TRUE(randomStarOver::instance->isclosing) << c.what << ": hides";
        EXPECT_FALSE(randomStarDialog::instance) << c.what << ": the ring panel does not open";
        EXPECT_EQ(calls().size(), c.queries ? 2u : 0u) << c.what;
        // Lets the slide-out finish, so that getme() in the next case builds a new panel and does
        // not get the closing one.
        runFor(300);
    }
}

// ---------------------------------------------------------------- travel and weekly

TEST_F(Repeatables, TravelPanelOpensInTheStateOfItsRecordAndHandsIn)
{
    hud().cur_YLTaskInfo["rtaskinfo"] = kept({.type = 6, .dis = "去村外"});
    hud().cur_YLTaskInfo["npcName"] = "<font size='26' color='#66cb01'>游历使者</font>";
    // Status 2 shows the hand-in controls, status 1 the continue button 9, and 0 and -3 the accept
    // button 6. Label 3 is filled only for 1 and 2, although the record is stored in all cases.
    struct Case {
        int status;
        std::vector<int> shown;
        std::vector<int> hidden;
    } cases[] = {{2, {11, 7, 8, 16}, {6, 9}}, {1, {9}, {6, 11, 7, 8, 16}}, {0, {6}, {9, 11, 7, 8, 16}}, {-3, {6}, {9, 11, 7}}};
    for (const Case& c : cases) {
        hud().cur_YLTaskStatus = c.status;
        // The panel takes its state when it is built, so a changed status shows only after the old
        // panel is closed and a new one is made.
        if (youlitaskdialog::instance) youlitaskdialog::instance->Close();
        youlitaskdialog& d = youlitaskdialog::getme();
        for (int id : c.shown) EXPECT_TRUE(on(d, id)) << c.status << " " << id;
        for (int id : c.hidden) EXPECT_FALSE(on(d, id)) << c.status << " " << id;
        EXPECT_EQ(d.getLabel(3)->text().empty(), c.status != 1 && c.status != 2) << c.status;
    }
    hud().cur_YLTaskStatus = 2;
    youlitaskdialog::instance->Close();
    youlitaskdialog& d = youlitaskdialog::getme();
    // The text is the stored NPC name with its own markup, a "<br>", a tab and the record's
    // description.
    EXPECT_EQ(d.getLabel(3)->text(), "<font size='26' color='#66cb01'>游历使者</font><br>\t去村外");
    EXPECT_EQ(d.getPanel(4)->numChildren(), 2);
    showWithPictures(d);
    randomStarDialog::m_boAutoTarget = true;
    ASSERT_TRUE(tapButton(d.getButton(11)));
    EXPECT_FALSE(randomStarDialog::m_boAutoTarget);
    // One hand-in until its answer, with or without the bonus.
    ASSERT_TRUE(tapButton(d.getButton(7)));
    EXPECT_EQ(calls(), (std::vector<std::string>{"youliquest_wanchengrenwu(1,youlitaskdialog`2)"}));
    EXPECT_FALSE(d.isclosing) << "open until the server's sub-command 2";
    // Sub-command 3 is not the one named in the hand-in call, so it must not close the panel.
    // Sub-command 2 is, and it starts the slide-out.
    LuaScript::script("opendialog`youlitaskdialog`3");
    EXPECT_FALSE(d.isclosing);
    LuaScript::script("opendialog`youlitaskdialog`2");
    EXPECT_TRUE(d.isclosing);
}

TEST_F(Repeatables, TravelRecordsReplaceTheRewardsAndAMissingNameLeavesTheNpcLineOut)
{
    // Three rewards first and one afterwards, so icons left over from the first record would show
    // up in the count.
    deliver(panelRecord({.type = 6, .dis = "一", .rewards = "<j><i id='101' co='1'/><i id='102' co='2'/><i id='103' co='3'/></j>"}));
    ASSERT_TRUE(youlitaskdialog::instance);
    youlitaskdialog& d = *youlitaskdialog::instance;
    EXPECT_EQ(d.getPanel(4)->numChildren(), 3);
    deliver(panelRecord({.type = 6, .dis = "二", .rewards = "<j><i id='104' co='9'/></j>"}));
    ASSERT_EQ(d.getPanel(4)->numChildren(), 1) << "the latest record's rewards only";
    EXPECT_EQ(d.getLabel(3)->text(), "\t二");
    // Reward texts are parsed without a DTD or entities; text that is not XML shows none.
    for (const char* bad : {"not xml", "<!DOCTYPE j [<!ENTITY e \"<i id='101' co='1'/>\">]><j>&e;</j>", ""}) {
        deliver(panelRecord({.type = 6, .rewards = bad}));
        EXPECT_EQ(d.getPanel(4)->numChildren(), 0) << bad;
    }
    // A record that is not whole changes nothing.
    hud::callDialog("youlitaskdialog.setTaskInfo", {"short"});
    // The expected text is the default description from the last record in the loop. Its reward
    // text could not be parsed, yet the rest of the record was applied; the short record after it
    // was not.
    EXPECT_EQ(d.getLabel(3)->text(), "\t除掉稻草人");
}

TEST_F(Repeatables, TravelContinueRunsTheFirstLinkAsWrittenAndHides)
{
    // The walk-to command is the first link's command, whatever its verb,
    // run as the command runner runs it.
    struct Case {
        const char* what;
        std::string gotoText;
        std::string walk;
        std::string call;
    } cases[] = {
        {"two links", link("findpoint`1000`48`22") + link("findpoint`2000`1`1"), "xfxmove(1000~48~22~\"findpoint`1000`48`22\");", ""},
        {"no link", "回去找游历使者", "", ""},
        {"a script call", link("sendluapack`youliquest_go`1,2"), "", "youliquest_go"},
    };
    // Status 1 brings up button 9, the one this test taps.
    hud().cur_YLTaskStatus = 1;
    for (const Case& c : cases) {
        sent.clear();
        hud().cur_YLTaskInfo["goto"] = c.gotoText;
        youlitaskdialog& d = youlitaskdialog::getme();
        showWithPictures(d);
        ASSERT_TRUE(tapButton(d.getButton(9)));
        EXPECT_EQ(walks(), c.walk) << c.what;
        // Collects the names of all calls that are not walks, cut at the bracket, so the script
        // case is checked by function name while the other two must come out empty.
        std::string called;
        for (const std::string& k : calls())
            if (k.rfind("xfxmove(", 0) != 0) called += k.substr(0, k.find('('));
        EXPECT_EQ(called, c.call) << c.what;
        EXPECT_TRUE(d.isclosing) << c.what << ": hides";
        // Without this wait the next getme() would return the panel that is still sliding out.
        runFor(300);
    }
}

TEST_F(Repeatables, WeeklyPanelOpensOnlyForACompletedRecordAndHandsIn)
{
    // For every status but 2 the talk link falls through to the ordinary NPC dialog, named "npc".
    // The loop also sends nothing: the call list checked further down holds just the query made
    // when the panel opens.
    for (int status : {0, 1, 3, -3}) {
        hud().cur_WEEKTaskStatus = status;
        npcdialog::getme().addTalkText(77, "<r text='本周' id='122'/>");
        EXPECT_FALSE(weektaskdialog::instance) << status;
        EXPECT_EQ(npcdialog::m_curNpcDlgName, "npc") << status;
    }
    hud().cur_WEEKTaskStatus = 2;
    hud().cur_WEEKTaskInfo["rtaskinfo"] = kept({.type = 7, .dis = "周常"});
    npcdialog::getme().addTalkText(77, "<r text='本周' id='122'/>");
    ASSERT_TRUE(weektaskdialog::instance);
    weektaskdialog& d = *weektaskdialog::instance;
    EXPECT_TRUE(on(d, 11));
    EXPECT_TRUE(on(d, 16));
    // Button 8 is part of the travel panel's hand-in state but stays hidden here.
    EXPECT_FALSE(on(d, 8));
    // No NPC name was stored for the weekly quest, so the text starts with the tab.
    EXPECT_EQ(d.getLabel(3)->text(), "\t周常");
    EXPECT_EQ(calls(), (std::vector<std::string>{"weekquest_huoquhuanshu(control`39)"}));
    randomStarDialog::m_boAutoTarget = true;
    showWithPictures(d);
    ASSERT_TRUE(tapButton(d.getButton(11)));
    EXPECT_FALSE(randomStarDialog::m_boAutoTarget);
    EXPECT_EQ(calls().back(), "weekquest_wanchengrenwu(1,weektaskdialog`2)");
    LuaScript::script("opendialog`weektaskdialog`2");
    EXPECT_TRUE(d.isclosing);
}

// ---------------------------------------------------------------- task rows

TEST_F(Repeatables, RingUpdatesStoreTheStateFlyAtZeroAndShowTheFinishArrowUntilHandedIn)
{
    questpanel& q = hud().m_cQuestPanel;
    ring().setVisible(true);
    deliver(created({.status = 0, .target = link("findpoint`1000`48`22")}));
    EXPECT_EQ(hud().cur_HuanTaskStatus, 0);
    ASSERT_TRUE(randomStarDialog::instance);
    EXPECT_TRUE(randomStarDialog::instance->isclosing) << "a new ring record closes the ring panel";
    EXPECT_EQ(hud().cur_HuanTaskInfo["goto"], link("findpoint`1000`48`22"));
    EXPECT_EQ(hud().cur_HuanTaskInfo["rewards"], Rec{}.rewards);
    ASSERT_TRUE(repeat::recordOf(hud().cur_HuanTaskInfo["rtaskinfo"]));
    EXPECT_EQ(repeat::recordOf(hud().cur_HuanTaskInfo["rtaskinfo"])->id, 30501u);
    // The query goes out before the walk, and nothing else is sent: two calls in all.
    EXPECT_EQ(calls().front(), "huanrenwu_huoquhuanshu(control`4)");
    EXPECT_EQ(walks(), "xfxmove(1000~48~22~\"findpoint`1000`48`22\");") << "then the flight to the target";
    EXPECT_EQ(calls().size(), 2u);
    EXPECT_EQ(q.getvo(5)->_title, "环任务");
    EXPECT_EQ(q.isCurTask, 1);

    sent.clear();
    deliver(doing(30501, 2));
    EXPECT_EQ(hud().cur_HuanTaskStatus, 2);
    const auto f = bits::cut(bits::text("tasktouchGuide", 3), '+');
    EXPECT_EQ(q.getvo(5)->_title, guideTitle(3)) << "entry 3's title";
    // Once the ring is complete, the row's link no longer comes from the server's target text. It
    // is put together from fields 1, 3 and 4 of guide entry 3 and leads to the NPC for the
    // hand-in.
    EXPECT_EQ(q.strGotoNext2, "<a href=\"event:findnpc`" + f[1] + "`" + f[3] + "`" + f[4] + "\"></a>");
    EXPECT_TRUE(q.finishArrowShown());
    EXPECT_TRUE(Game::mainPlayer().m_boAutoQuest);
    EXPECT_EQ(walks(), "") << "a completed ring does not fly";

    deliver(finished(30501, 3));
    EXPECT_FALSE(q.getvo(5)) << "the row goes";
    EXPECT_FALSE(q.finishArrowShown());
}

// The arrow is drawn above the list, unclipped: it points at the ring row
// only while that row is in the list's view, and is not drawn past the list.
TEST_F(Repeatables, TheFinishArrowShowsOnlyWhileTheRingRowIsInTheListsView)
{
    questpanel& q = hud().m_cQuestPanel;
    showWithPictures(hud());
    ASSERT_TRUE(hud().stage()) << "the HUD is on the stage, as in the game";
    // Four rows make the list longer than its view, so it has to scroll. All start with status 1,
    // so the arrow first appears with the ring's completion below.
    deliver(created({.status = 1, .target = link("findpoint`1000`48`22")}));
    deliver(created({.id = 30601, .type = 6, .status = 1, .target = link("findpoint`1000`1`1")}));
    deliver(created({.id = 30801, .type = 2, .status = 1, .target = link("findpoint`1000`1`1")}));
    deliver(created({.id = 30701, .type = 7, .status = 1, .target = link("findpoint`1000`1`1")}));
    deliver(doing(30501, 2));
    ASSERT_TRUE(q.finishArrowShown());
    auto arrow = q.finishArrow();
    // This local hides the fixture's ring() for the rest of the test: here it is the row's cell,
    // not the panel.
    auto ring = q.cellOf(5);
    ASSERT_TRUE(arrow && ring && ring->parent() && ring->parent()->parent());
    // The rows' list: the ring row lies in its content.
    platform::DisplayObject* list = ring->parent()->parent();
    // 30 frames, 480 ms, give the scrolling time to settle before positions are compared.
    for (int i = 0; i < 30; ++i) frame();
    // Compares in stage coordinates, because arrow and list sit in different parents. Half a pixel
    // is allowed for rounding on both edges.
    const auto within = [&] {
        const float top = list->localToGlobal({0, 0}).y, bottom = list->localToGlobal({0, list->height()}).y;
        const float y = arrow->localToGlobal({0, 0}).y;
        return y >= top - 0.5f && y + arrow->height() <= bottom + 0.5f;
    };
    EXPECT_TRUE(arrow->visible()) << "the list scrolled to the ring row";
    EXPECT_NEAR(arrow->localToGlobal({0, 0}).y, ring->localToGlobal({0, 0}).y, 0.5f) << "level with it";
    EXPECT_TRUE(within());

    // The travel row completed: the list scrolls down to it, the ring row out of view above.
    deliver(doing(30601, 2));
    for (int i = 0; i < 30; ++i) frame();
    // Makes sure that the scroll really moved the ring row out of view. Otherwise the arrow checks
    // below would say nothing.
    ASSERT_LT(ring->localToGlobal({0, 0}).y, list->localToGlobal({0, 0}).y) << "the ring row is scrolled out of view";
    EXPECT_TRUE(q.finishArrowShown()) << "the ring is still to hand in";
    EXPECT_FALSE(arrow->visible() && !within()) << "no arrow drawn outside the list, over the player frame";
    EXPECT_FALSE(arrow->visible());

    // Back in view: the arrow shows again, level with the row.
    deliver(doing(30501, 2));
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_TRUE(arrow->visible());
    EXPECT_NEAR(arrow->localToGlobal({0, 0}).y, ring->localToGlobal({0, 0}).y, 0.5f);
}

TEST_F(Repeatables, TravelWeeklyAndMiningUpdatesFollowTheirOwnSteps)
{
    questpanel& q = hud().m_cQuestPanel;
    // Status 1 stores the state and sends the count query but no walk. The ring quest walks on a
    // new record with status 0.
    deliver(created({.id = 30601, .type = 6, .status = 1, .target = link("findpoint`1000`1`1")}));
    EXPECT_EQ(hud().cur_YLTaskStatus, 1);
    EXPECT_EQ(q.getvo(6)->_title, bits::cut(bits::text("tasktouchGuide", 8), '+')[5]);
    EXPECT_EQ(q.isCurTask, 6);
    EXPECT_EQ(calls(), (std::vector<std::string>{"youliquest_huoquhuanshu(control`30)"})) << "no flight while running";
    deliver(finished(30601, 3));
    EXPECT_FALSE(q.getvo(6));
    // The message says 3 but -3 is stored, and the travel panel treats -3 like 0: its accept
    // button is shown.
    EXPECT_EQ(hud().cur_YLTaskStatus, -3) << "can be taken again";
    // Counts from the start of the test: one query from the new record and two more after the
    // hand-in.
    EXPECT_EQ(callCount("youliquest_huoquhuanshu(control`30)"), 3u) << "asked again after the hand-in";
    code("30+1+5");
    EXPECT_TRUE(q.getvo(6)) << "the guide row returns";

    sent.clear();
    deliver(created({.id = 30701, .type = 7, .status = 0, .target = link("findpoint`1000`1`1")}));
    // The record has status 0 and a usable target, the combination that makes a ring quest walk,
    // so this shows that the weekly quest has its own rule.
    EXPECT_EQ(calls(), (std::vector<std::string>{"weekquest_huoquhuanshu(control`39)"})) << "the weekly row does not fly";
    EXPECT_EQ(q.isCurTask, 6) << "nor take the current kind";
    deliver(finished(30701, 3));
    EXPECT_EQ(hud().cur_WEEKTaskStatus, -3);

    sent.clear();
    deliver(created({.id = 12001, .type = 2, .status = 2, .target = "x"}));
    EXPECT_EQ(hud().cur_wakuangTaskStatus, 2);
    EXPECT_EQ(q.getvo(2)->_title, guideTitle(6));
    EXPECT_FALSE(hud().cur_wakuangTaskInfo.count("rtaskinfo")) << "mining keeps no record";
    ASSERT_TRUE(miningDialog::instance) << "quest 12001 builds the mining panel hidden";
    EXPECT_TRUE(on(*miningDialog::instance, 7));
    EXPECT_EQ(calls().front(), "wakuangnumget(control`28)");
}

// ---------------------------------------------------------------- mining panel

TEST_F(Repeatables, MiningPanelFollowsTheStatusAndLaysOutItsRewards)
{
    // Each status turns on exactly one of buttons 13, 6 and 7, and component 18 goes with 7.
    // Status 3, handed in, looks the same as 0: the quest can be accepted again.
    struct Case {
        int status;
        int button;
        int text;
    } cases[] = {{0, 13, 1}, {1, 6, 2}, {2, 7, 3}, {3, 13, 1}};
    miningDialog& d = miningDialog::getme();
    d.setVisible(true);
    for (const Case& c : cases) {
        hud().cur_wakuangTaskStatus = c.status;
        d.setquest();
        for (int id : {7, 6, 13}) EXPECT_EQ(on(d, id), id == c.button) << c.status << " " << id;
        EXPECT_EQ(on(d, 18), c.button == 7) << c.status;
        EXPECT_EQ(d.getLabel(11)->text(), bits::text("mining", c.text)) << c.status;
    }
    std::string ten = "<j>";
    for (int id = 101; id <= 110; ++id) ten += "<i id='" + std::to_string(id) + "' co='1'/>";
    LuaScript::script("opendialog`miningDialog`1+今日剩余3/3+" + ten + "</j>");
    EXPECT_EQ(d.getLabel(9)->text(), "今日剩余3/3");
    std::vector<std::pair<float, float>> at;
    for (const auto& c : d.getPanel(12)->children()) at.emplace_back(c->x(), c->y());
    // The first four rewards fill the upper row and the remaining six the lower one, 100 apart.
    // The fifth starts again at x = 0, y = 100, and the tenth ends at x = 500.
    EXPECT_EQ(at, (std::vector<std::pair<float, float>>{{0, 0}, {100, 0}, {200, 0}, {300, 0}, {0, 100}, {100, 100},
                                                        {200, 100}, {300, 100}, {400, 100}, {500, 100}}));
    LuaScript::script("opendialog`miningDialog`1+今日剩余2/3+<j><i id='120' co='1'/><i id='999' co='1'/></j>");
    EXPECT_EQ(d.getPanel(12)->numChildren(), 0) << "equipment for another job and unknown items are left out";
    // Fills the row again, so that the next check can tell "unchanged" from "already empty".
    LuaScript::script("opendialog`miningDialog`1+今日剩余2/3+" + ten + "</j>");
    // Fields left out change nothing; an empty reward text empties the row.
    LuaScript::script("opendialog`miningDialog`1");
    EXPECT_EQ(d.getLabel(9)->text(), "今日剩余2/3");
    EXPECT_EQ(d.getPanel(12)->numChildren(), 10);
    // The trailing "+" makes the reward field present but empty, which clears the row. The bare
    // "1" before it has no such field and leaves the row alone.
    LuaScript::script("opendialog`miningDialog`1+今日剩余1/3+");
    EXPECT_EQ(d.getPanel(12)->numChildren(), 0);
    LuaScript::script("opendialog`miningDialog`1+x+not xml");
    EXPECT_EQ(d.getPanel(12)->numChildren(), 0);
}

// Goes through accept, walk and hand-in by setting the status by hand between the taps, as no
// server answers here. setquest() must follow each change, because it is what switches the visible
// button.
TEST_F(Repeatables, MiningButtonsAcceptWalkToTheMineHandInAndClose)
{
    miningDialog& d = miningDialog::getme();
    showWithPictures(d);
    EXPECT_TRUE(d.hasCloseBtn()) << "the back key closes it";
    ASSERT_TRUE(tapButton(d.getButton(13)));
    hud().cur_wakuangTaskStatus = 1;
    d.setquest();
    ASSERT_TRUE(tapButton(d.getButton(6)));
    EXPECT_FALSE(d.isclosing) << "the walk leaves the panel open; the distance rule closes it";
    hud().cur_wakuangTaskStatus = 2;
    d.setquest();
    ASSERT_TRUE(tapButton(miningDialog::getme().getButton(7)));
    EXPECT_TRUE(miningDialog::instance->isclosing);
    EXPECT_EQ(walks(), "xfxmove(1202~22~17~\"findpoint`1202`22`17\");");
    EXPECT_EQ(calls().front(), "jieshouwakuangrenwu()");
    EXPECT_EQ(calls().back(), "wakuan_wanchengrenwu()");
    // Waits for the hand-in's slide-out to end, so that the close button is tested on a new panel.
    runFor(300);
    showWithPictures(miningDialog::getme());
    ASSERT_TRUE(tapButton(miningDialog::getme().getButton(5)));
    EXPECT_FALSE(miningDialog::instance) << "closed at once, without the slide";
}

// ---------------------------------------------------------------- gathering

class Gathering : public Repeatables {
protected:
    // Puts the player at 22,17 on map 1202, the point the mining panel walks to, on an
    // all-walkable map, with a gatherable object two cells away. Old and new positions are set
    // equal, so neither counts as moving. The sent list is cleared again after this extra setup.
    void SetUp() override {
        Repeatables::SetUp();
        gamemap& m = gamemap::getme();
        m.setMapIdForTest(1202);
        m.setMapData(stMapData::filled(40, 40, stMapData::FLAG_WALK));
        AvaterStageReadyEncoder::boisready = true;
        me().m_nMapX = me().m_nNewMapX = 22;
        me().m_nMapY = me().m_nNewMapY = 17;
        ore = std::make_shared<Monster>();
        ore->m_szTmpID = "901";
        ore->_iscollection = true;
        ore->m_nMapX = ore->m_nNewMapX = 24;
        ore->m_nMapY = ore->m_nNewMapY = 17;
        ore->m_nHp = ore->m_nMaxHp = 1;
        CreatureManager::insert(ore);
        sent.clear();
    }
    MainPlayer& me() { return Game::mainPlayer(); }
    // One pass of the player's automatic drive. Lock and state are reset first, so that an action
    // left from an earlier pass cannot hold this one back.
    void idle() {
        me().m_boLock = false;
        me().m_nState = enumCreature::STATE_STAND;
        me().AutoTargetting();
    }
    std::shared_ptr<Monster> ore;
};

// Each 16 ms tick adds 30, so tick 100 reaches 3000. The bar is then full but still running; the
// next tick stops and hides it and sends the report with the target's id 901.
TEST_F(Gathering, TheBarFillsInAHundredTicksStopsOnTheNextAndReportsItsTarget)
{
    miningExpDialog& bar = miningExpDialog::getme();
    me().setHitTarget(ore);
    bar.startColl();
    EXPECT_TRUE(miningExpDialog::m_boIsRuning);
    EXPECT_TRUE(bar.visible());
    runFor(16 * 100);
    EXPECT_EQ(bar.progress(), 3000);
    EXPECT_EQ(bar.getProgressbar(2)->value(), 3000);
    EXPECT_TRUE(miningExpDialog::m_boIsRuning) << "full at tick 100";
    runFor(16);
    EXPECT_FALSE(miningExpDialog::m_boIsRuning) << "stops at tick 101";
    EXPECT_FALSE(bar.visible());
    EXPECT_FALSE(bar.ticking());
    EXPECT_EQ(calls(), (std::vector<std::string>{"youliquest_caijikaishi(901)"}));
    // The target is read for the report, not required for the start: the bar runs its full time
    // again, but the call count stays at 1.
    me().setHitTarget(nullptr);
    bar.startColl();
    runFor(16 * 101);
    EXPECT_EQ(calls().size(), 1u) << "no target, no report";
}

// The start and the full bar send the same call, so the test tells them apart by counting. One
// call comes from the start, a second from the first full bar, and a third when code 33 ends the
// next cycle early.
TEST_F(Gathering, ThePlayerStartsGatheringRepeatsItAndCode33EndsIt)
{
    code("33");
    EXPECT_FALSE(miningExpDialog::instance) << "code 33 without a gathering changes nothing";
    me().setHitTarget(ore);
    idle();
    EXPECT_EQ(calls(), (std::vector<std::string>{"youliquest_caijikaishi(901)"})) << "the start report";
    ASSERT_TRUE(miningExpDialog::instance);
    EXPECT_TRUE(me().m_CollODe);
    EXPECT_TRUE(miningExpDialog::m_boIsRuning);
    EXPECT_EQ(miningExpDialog::instance->getLabel(3)->text(), "采集中...");
    idle();
    EXPECT_EQ(calls().size(), 1u) << "no second start while the bar fills";
    runFor(16 * 101);
    EXPECT_EQ(calls().size(), 2u) << "the bar's report";
    idle();
    EXPECT_TRUE(miningExpDialog::m_boIsRuning) << "the next cycle, without a new start report";
    EXPECT_EQ(calls().size(), 2u);

    runFor(16 * 50);
    // 50 ticks of 30 each give 1500, so code 33 arrives with the bar half full and the jump to
    // 3000 can be seen.
    ASSERT_EQ(miningExpDialog::instance->progress(), 1500);
    code("33");
    EXPECT_EQ(miningExpDialog::instance->progress(), 3000) << "the bar jumps to full";
    EXPECT_EQ(calls().size(), 3u) << "one report";
    EXPECT_FALSE(miningExpDialog::instance->visible());
    EXPECT_FALSE(miningExpDialog::m_boIsRuning);
    EXPECT_FALSE(me().m_CollODe);
    EXPECT_EQ(me()._collTime, 0);
    // Longer than a few ticks, to show that the bar's timer is really stopped and does not send a
    // second report.
    runFor(200);
    EXPECT_EQ(calls().size(), 3u);
    // Ending by code 33 set _collTime to 0, so the 5000 ms wait between start reports does not
    // apply to this start.
    idle();
    EXPECT_EQ(calls().size(), 4u) << "the next start need not wait 5000 ms";
    code("33");
    idle();
    runFor(16 * 101);
    const size_t before = calls().size();
    // Pretends that the last start was 100 ms ago. The bar has already run out by now, so the code
    // 33 that follows has nothing to report, and the idle pass starts the bar silently because the
    // 5000 ms are not over.
    me()._collTime = clock->nowMs() - 100;
    code("33");
    idle();
    EXPECT_EQ(calls().size(), before) << "within 5000 ms of a start, none";
    EXPECT_TRUE(miningExpDialog::m_boIsRuning) << "the bar goes on without a start report";
    EXPECT_TRUE(me().m_CollODe);
    // Destroying the bar ends the gathering with a report.
    me().setCollecting(true);
    const size_t running = calls().size();
    miningExpDialog::instance->Close();
    EXPECT_FALSE(me().m_CollODe);
    EXPECT_EQ(calls().size(), running + 1);
    // Ending the gathering goes through code that deals with the bar. It must not build a new one
    // while the old one is being destroyed.
    EXPECT_FALSE(miningExpDialog::instance) << "no new bar";
}

} // namespace
} // namespace kit
