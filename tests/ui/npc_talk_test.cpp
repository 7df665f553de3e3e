// The NPC talk: the talk document, the talk panel with its buttons, rewards
// and hand-in, the function routing, the one-side-panel-at-a-time rule and
// the slide-out by distance, auto-complete, and what a new role starts with.
#include <climits>

#include "SocialFixture.h"
#include "component/VzAnimation.h"
#include "core/CreatureManager.h"
#include "core/MsgProc_Mission.h"
#include "creatures/NPC.h"
#include "network/StructError.h"
#include "questMsg/MsgDef/QuestMessages.h"
#include "questMsg/NpcTalkDocument.h"
#include "questMsg/npcdialog.h"
#include "questMsg/questpanel.h"
#include "ui/EquipRecoveryDialog.h"
#include "ui/FeatureStandIn.h"
#include "ui/bag.h"

using namespace client;

namespace kit {
namespace {

using Mode = NpcTalkDocument::Mode;
using namespace client::testing;

// A main quest (ty 0) whose option and e entry share qid 12. The option's text differs from the
// root's, so a test can tell which words were taken, and the e entry carries the function that a
// hand-in sends.
const std::string kHandInDoc = "<r npcname='Li' text='x' id='88'><quest><q qid='12' ty='0' f='questfinish' text='Done?'>"
                               "<j><i id='101' co='3'/></j></q><e qid='12' f='hand_12'/></quest></r>";

TEST(NpcTalkDocument, QuestOptionModeWordsRewardsAndFunction)
{
    const NpcTalkDocument t = NpcTalkDocument::read(kHandInDoc);
    EXPECT_EQ(t.npcname, "Li");
    EXPECT_EQ(t.id, 88);
    ASSERT_TRUE(t.quest);
    EXPECT_EQ(t.quest->qid, 12);
    EXPECT_EQ(t.quest->mode, Mode::HandIn);
    EXPECT_TRUE(t.isMainQuest());
    EXPECT_EQ(t.words, "Done?") << "the quest option's words replace the root's";
    EXPECT_EQ(t.content.des1, "x") << "the activity content keeps the root's words";
    ASSERT_EQ(NpcTalkDocument::readRewards(t.quest->rewards).size(), 1u);
    EXPECT_EQ(NpcTalkDocument::readRewards(t.quest->rewards)[0].count, 3);
    EXPECT_EQ(t.questFunction, std::optional<std::string>("hand_12")) << "the last entry with a qid wins";

    // The mode is not a plain substring test: "queststart exit" stays Plain although it contains
    // queststart, and when both quest words are present queststart wins over questfinish.
    struct ModeCase {
        const char* f;
        Mode mode;
    } modes[] = {{"questfinish", Mode::HandIn}, {"queststart", Mode::Accept}, {"queststart exit", Mode::Plain},
                 {"questfinish queststart", Mode::Accept}, {"", Mode::Plain}, {"talk", Mode::Plain}};
    for (const auto& c : modes) EXPECT_EQ(NpcTalkDocument::modeOf(c.f), c.mode) << c.f;
}

TEST(NpcTalkDocument, OptionsAndPanelContent)
{
    const NpcTalkDocument none = NpcTalkDocument::read("<r text='hi' id='5'/>");
    EXPECT_FALSE(none.quest);
    EXPECT_FALSE(none.questFunction);
    EXPECT_EQ(none.content.des3, "");
    EXPECT_EQ(none.content.luastr, "");
    EXPECT_FALSE(none.forActivityPanel);

    // A ring quest option is none; the first candidate decides; two j give no rewards.
    const NpcTalkDocument t = NpcTalkDocument::read(
        "<r text='w' id='7'><a><q qid='3' ty='5' t='环' f='ring#1' tt='A'/></a>"
        "<q qid='4' ty='4' f='queststart' text='branch' t='' tt='B' isn='1'><j><i id='1' co='1'/></j><j/></q>"
        "<q qid='9' f='questfinish' text='late'/></r>");
    // The option with qid 3 comes first in the document, but its ring# function rules it out even
    // one level down in an a element. Qid 4 is the next candidate and is taken, so qid 9 no longer
    // matters although it is a hand-in.
    ASSERT_TRUE(t.quest);
    EXPECT_EQ(t.quest->qid, 4);
    EXPECT_EQ(t.quest->mode, Mode::Accept);
    EXPECT_EQ(t.words, "branch");
    // The option has one real reward in its first j, yet a second j, even an empty one, discards
    // it.
    EXPECT_TRUE(t.quest->rewards.empty()) << "two j children";
    EXPECT_FALSE(t.isMainQuest());
    EXPECT_TRUE(t.forActivityPanel);
    EXPECT_EQ(t.content.des2, "AB");
    // Three options, two with an empty or absent t, would give three line breaks. The expected
    // text has two, so the final break is dropped. The next document shows the limit of that rule:
    // a lone break is four characters long and is kept.
    EXPECT_EQ(t.content.des3, "环<br><br>");
    // Functions are joined with % and prefixed with lua#, in document order. The ring option still
    // appears here although it was passed over as the quest.
    EXPECT_EQ(t.content.luastr, "lua#ring#1%lua#queststart%lua#questfinish");

    const NpcTalkDocument one = NpcTalkDocument::read("<r><q t='' f='go#a*b'/></r>");
    EXPECT_EQ(one.content.des3, "<br>") << "exactly four characters stay";
    EXPECT_EQ(one.content.luastr, "lua#go#a*b");
    EXPECT_TRUE(one.quest == std::nullopt) << "a q without qid is a talk option";
}

TEST(NpcTalkDocument, BadTextIsRefusedAndEveryWellFormedOneRead)
{
    // An empty string and a second root element are refused like broken markup, since XML requires
    // exactly one root.
    for (const char* bad : {"<r text='a'", "", "not xml", "<r/><r/>"})
        EXPECT_THROW(NpcTalkDocument::read(bad), std::invalid_argument) << bad;
    // No DTD is read: a declared entity is not expanded.
    const NpcTalkDocument dtd =
        NpcTalkDocument::read("<!DOCTYPE r [<!ENTITY big \"boom\">]><r text='&big;' id='1'/>");
    EXPECT_EQ(dtd.words.find("boom"), std::string::npos);
    // A well-formed document is read however deep or long: a q at any depth
    // below the root is an option.
    std::string deep = "<r text='w'>";
    // A reader that recursed once per level, or capped nesting, could fail at 5000 levels. The
    // option sits at the very bottom, so it is found only if the whole depth is walked.
    for (int i = 0; i < 5000; ++i) deep += "<a>";
    deep += "<q qid='7' f='questfinish' text='deep'/>";
    for (int i = 0; i < 5000; ++i) deep += "</a>";
    deep += "</r>";
    const NpcTalkDocument d = NpcTalkDocument::read(deep);
    ASSERT_TRUE(d.quest);
    EXPECT_EQ(d.quest->qid, 7);
    EXPECT_EQ(d.words, "deep");
    const std::string long_words(300 * 1024, 'x');
    EXPECT_EQ(NpcTalkDocument::read("<r text='" + long_words + "'/>").words, long_words);
    // Broken reward text gives an empty list instead of the exception that read throws, so a
    // caller of readRewards needs no try block for it.
    EXPECT_TRUE(NpcTalkDocument::readRewards("<j><i id='1'").empty());
}

// Builds a raw talk message: eight header bytes with the message id in the last two, high byte
// first, then the creature's temporary id, a zero, the byte count and the document. A count of
// zero or more replaces the true length, which lets a test claim bytes that are not there.
Bytes talkMessage(uint32_t tmpId, const std::string& utf8, int64_t count = -1)
{
    // The count must be taken after conversion, because a Chinese character is two bytes in GB2312
    // and three in UTF-8. Text that cannot be converted goes in unchanged.
    const std::string doc = platform::utf8ToGb2312(utf8).value_or(utf8);
    Wire w;
    w.i32(0).i8(0).i8(0).u8(TalkWithNPCDecoder::value >> 8).u8(TalkWithNPCDecoder::value & 0xFF);
    w.u32(tmpId).u32(0).i32(int32_t(count < 0 ? int64_t(doc.size()) : count));
    Bytes b = w.bytes();
    b.insert(b.end(), doc.begin(), doc.end());
    return b;
}

// Fixture for the panel tests. It supplies the layouts, pictures, tables and main player that the
// panel works with, and closes the panels again afterwards because their instances are static and
// would carry over into the next test.
class NpcTalk : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        useLayout("questdialog");
        useLayout("equiprev");
        // The panel's pictures are there, so a show is not held back.
        // The panel's pictures, in place before it is built, as the client
        // has them: its buttons are drawn and take a tap.
        for (const char* a : {"ui_base", "ui_npc"}) loadSampleAtlas(a);
        // Job and sex 0 fit anyone. For the player made below, with job 1 and sex 1, item 103
        // fails on job and item 104 on sex, while 102 matches both. Items 101, 105, 106, 107 and
        // 108 carry no restriction.
        BdfTestWriter w;
        w.table("mydb_item_base_tbl", {ICol("id"), TCol("name"), ICol("type"), ICol("job"), ICol("sex")},
                {std::vector{N(101), T("金疮药"), N(1), N(0), N(0)}, std::vector{N(102), T("战甲"), N(2), N(1), N(1)},
                 std::vector{N(103), T("法袍"), N(2), N(2), N(0)}, std::vector{N(104), T("女甲"), N(2), N(0), N(2)},
                 std::vector{N(105), T("戒指"), N(2), N(0), N(0)}, std::vector{N(106), T("卷轴"), N(3), N(0), N(0)},
                 std::vector{N(107), T("矿石"), N(4), N(0), N(0)}, std::vector{N(108), T("宝石"), N(5), N(0), N(0)}});
        // Routing rows: 99 is limited by level 30, 98 by quest id 800, and 97 has no limit but
        // names a kind of panel that is not known.
        w.table("clientdb_taskNpc_talk", {ICol("npcid"), ICol("limitelvl"), ICol("limiteZSlvl"), ICol("limitetaskid"), TCol("Uiname")},
                {std::vector{N(99), N(30), N(0), N(0), T("mining_x")}, std::vector{N(98), N(0), N(0), N(800), T("Equip_1")},
                 std::vector{N(97), N(0), N(0), N(0), T("unknown_1")}});
        w.table("mydb_npcgen_tbl", {ICol("npcid"), TCol("npcname"), ICol("mapid"), ICol("mapx"), ICol("mapy")},
                {std::vector{N(88), T("老兵"), N(1000), N(50), N(50)}});
        // A fatal failure here leaves SetUp at once, and gtest then skips the test body, so no
        // test runs without its tables.
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::reset();
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        auto me = std::make_shared<MainPlayer>();
        // Level 30 just meets the limit of the row for NPC 99; the routing test lowers it to 29 to
        // fall short.
        me->m_nLevel = 30;
        me->m_nJob = 1;
        me->m_nSex = 1;
        Game::setMainPlayer(me);
        hud();
        npcdialog::clearForNewRole();
        // Cleared last, so that anything sent during the setup does not count in a test.
        sent.clear();
    }
    void TearDown() override {
        // The instance is checked first because getme would build a panel merely to close it.
        if (npcdialog::instance) npcdialog::instance->Close();
        npcdialog::clearForNewRole();
        if (EquipRecoveryDialog::instance) EquipRecoveryDialog::instance->Close();
        if (bag::instance) bag::instance->Close();
        SocialTest::TearDown();
    }
    // Joins bytes 6 and 7 into the message id, as talkMessage wrote them, so the message must hold
    // at least eight bytes.
    static void deliver(const Bytes& m) { MsgProc_Mission::ProcessMsg(int(m[6]) << 8 | m[7], m); }
    // Builds the panel when there is none. A test that expects the panel to be gone must therefore
    // look at npcdialog::instance and not call this.
    npcdialog& dlg() { return npcdialog::getme(); }
    // False for a hidden component and also for one the layout does not have.
    bool on(int id) {
        auto c = dlg().getComponent(id);
        return c && c->visible();
    }
    // Here type is what a talk document carries as id, and tmp is the temporary id that the talk
    // message or addTalkText passes. The default 77 matches the id used by most talks in these
    // tests.
    std::shared_ptr<NPC> npcAt(int type, int x, int y, const std::string& tmp = "77", const std::string& name = "老兵") {
        auto n = std::make_shared<NPC>();
        n->m_szTmpID = tmp;
        n->m_dwCretTypeId = type;
        n->m_nMapX = x;
        n->m_nMapY = y;
        n->m_szName = name;
        CreatureManager::Add(n);
        return n;
    }
    void playerAt(int x, int y) {
        Game::mainPlayer().m_nNewMapX = x;
        Game::mainPlayer().m_nNewMapY = y;
    }
};

TEST_F(NpcTalk, AHandInTalkShowsItsButtonsTitleAndWordsAndSendsTheQuestFunction)
{
    deliver(talkMessage(77, kHandInDoc));
    ASSERT_TRUE(npcdialog::instance);
    EXPECT_TRUE(dlg().shownOrLoading());
    EXPECT_TRUE(on(10));
    EXPECT_TRUE(on(36)) << "the hand-in highlight";
    EXPECT_FALSE(on(8));
    EXPECT_FALSE(on(11));
    // No creature with temporary id 77 was added, so the title comes from the document's npcname.
    // The words are the quest option's, not the root's.
    EXPECT_EQ(dlg().getLabel(3)->text(),
              "<font size='26' color='#66cb01'>Li</font><br><font size='20' color='#ccbfa6'>\tDone?</font>");
    EXPECT_EQ(npcdialog::m_nNpcId, 88);
    EXPECT_EQ(npcdialog::m_curNpcDlgName, "npc");

    showWithPictures(dlg());
    ASSERT_TRUE(tapButton(dlg().getButton(10)));
    const auto out = sentOf(SelectTalkOptionEncoder::value);
    ASSERT_EQ(out.size(), 1u);
    const Bytes& b = out[0].bytes;
    // Eight header bytes and a fixed body of 175. A shorter function name does not shorten the
    // message.
    ASSERT_EQ(b.size(), 8u + 175u);
    Bytes expected(175, 0);
    // The body starts with the type byte, 0 here. The function field takes the next 116 bytes, 1
    // to 116, so the seven characters of hand_12 fill bytes 1 to 7, the rest stay zero, and the
    // show byte lands at 117.
    for (size_t i = 0; i < 7; ++i) expected[1 + i] = uint8_t("hand_12"[i]);
    expected[117] = 1;
    EXPECT_EQ(Bytes(b.begin() + 8, b.end()), expected);
    EXPECT_TRUE(dlg().isclosing) << "the hand-in slides the panel out";
}

TEST_F(NpcTalk, AcceptSendsNothingAndAHandInSendsOnlyThisTalksFunction)
{
    deliver(talkMessage(77, "<r npcname='Li' text='x' id='88'><quest><q qid='12' ty='0' f='queststart' text='Go'/>"
                            "<e qid='12' f='start_12'/></quest></r>"));
    EXPECT_TRUE(on(8));
    EXPECT_FALSE(on(10));
    showWithPictures(dlg());
    ASSERT_TRUE(tapButton(dlg().getButton(8)));
    EXPECT_TRUE(sentOf(SelectTalkOptionEncoder::value).empty());
    EXPECT_TRUE(dlg().isclosing);

    // A later talk without quest entries hands in with an empty function,
    // as a new panel does, never with the earlier talk's.
    dlg().addTalkText(77, "<r text='plain' id='88'><q qid='12' ty='0' f='questfinish'/></r>");
    EXPECT_FALSE(dlg().isclosing) << "shown again during its slide-out: the slide is cancelled";
    EXPECT_FALSE(dlg().m_nNowfun);
    dlg().handIn();
    {
        const auto out = sentOf(SelectTalkOptionEncoder::value);
        ASSERT_EQ(out.size(), 1u);
        Bytes expected(175, 0);
        expected[117] = 1;
        EXPECT_EQ(Bytes(out[0].bytes.begin() + 8, out[0].bytes.end()), expected) << "type 0, no function, show one";
    }
    // The hand-in above has been recorded. Without this the checks for an empty list below would
    // see it.
    sent.clear();

    // A function that does not fit its 116-byte field is not sent empty.
    LogCapture log;
    // 116 characters would fill the field to its last byte and are refused, while 115 leave one
    // zero byte at the end and are sent.
    dlg().addTalkText(77, "<r id='88'><quest><q qid='12' f='questfinish'/><e qid='12' f='" + std::string(116, 'f') +
                              "'/></quest></r>");
    dlg().handIn();
    EXPECT_TRUE(sentOf(SelectTalkOptionEncoder::value).empty());
    EXPECT_TRUE(log.has("does not fit")) << "the refusal is logged";
    dlg().addTalkText(77, "<r id='88'><quest><q qid='12' f='questfinish'/><e qid='12' f='" + std::string(115, 'f') +
                              "'/></quest></r>");
    dlg().handIn();
    EXPECT_EQ(sentOf(SelectTalkOptionEncoder::value).size(), 1u) << "115 bytes fit";
    // Nor one with a character the field's encoding cannot carry (what bad
    // bytes in the talk decode to).
    sent.clear();
    // The three escaped bytes are U+FFFD, the replacement character, which has no GB2312 code.
    dlg().addTalkText(77, "<r id='88'><quest><q qid='12' f='questfinish'/><e qid='12' f='hand_\xEF\xBF\xBD'/></quest></r>");
    dlg().handIn();
    EXPECT_TRUE(sentOf(SelectTalkOptionEncoder::value).empty());
    EXPECT_TRUE(log.has("cannot carry"));
}

TEST_F(NpcTalk, TheTitleIsTheCreatureNameEscapedAndAnAttackTargetIsCleared)
{
    // The label reads its text as markup, so a name with tags in it must be escaped or it would
    // change the title's formatting. The talk below has no npcname, which leaves the creature
    // found by id 77 as the source of the title.
    auto npc = npcAt(88, 50, 50, "77", "<b>老兵</b>");
    Game::mainPlayer().setHitTarget(npc);
    control::setTarget(npc);
    dlg().addTalkText(77, "<r text='hello' id='88'/>");
    EXPECT_EQ(dlg().getLabel(3)->text(), "<font size='26' color='#66cb01'>&lt;b&gt;老兵&lt;/b&gt;</font><br>"
                                         "<font size='20' color='#ccbfa6'>\thello</font>");
    // The local npc still holds the creature, so an expired pointer means that the target was
    // reset, not that the creature was destroyed.
    EXPECT_TRUE(Game::mainPlayer().m_pHitTarget.expired());
    EXPECT_TRUE(control::Target.expired()) << "the HUD's target frame too";
    EXPECT_TRUE(on(11)) << "plain talk keeps the layout's close button";
    // Temporary id 5 matches no creature and the document has no npcname, so the title is empty
    // but its line break stays.
    dlg().addTalkText(5, "<r text='w' id='88'/>");
    EXPECT_EQ(dlg().getLabel(3)->text(), "<br><font size='20' color='#ccbfa6'>\tw</font>") << "no name, no creature";
}

TEST_F(NpcTalk, RewardsStandFourToARowAndOtherJobsEquipmentIsLeftOut)
{
    dlg().addTalkText(77, "<r id='88'><quest><q qid='12' f='questfinish'><j>"
                          "<i id='101' co='3'/><i id='102' co='1'/><i id='103' co='1'/><i id='104' co='1'/>"
                          "<i id='999' co='1'/><i id='105' co='1'/><i id='106' co='1'/><i id='107' co='1'/>"
                          "<i id='108' co='1'/></j></q></quest></r>");
    auto grid = dlg().getPanel(34);
    std::vector<std::pair<float, float>> at;
    for (const auto& c : grid->children()) at.emplace_back(c->x(), c->y());
    // Nine rewards less three leaves six: 101, 102, 105, 106, 107 and 108. Cells are 100 apart, so
    // the fifth wraps to the start of the second row at (0, 100). Items left out leave no gap.
    EXPECT_EQ(at, (std::vector<std::pair<float, float>>{{0, 0}, {100, 0}, {200, 0}, {300, 0}, {0, 100}, {100, 100}}))
        << "the wizard's robe, the women's armour and the unknown id are left out";
    EXPECT_TRUE(on(7) && on(34)) << "the reward frame shows with a quest button";
    EXPECT_FALSE(on(13));
}

TEST_F(NpcTalk, TheRouteFollowsItsLimitsAndClosesTheOtherSidePanels)
{
    Game::mainPlayer().m_nLevel = 29;
    // Opened first, so that the check below shows the talk closing it.
    EquipRecoveryDialog::getme().setVisible(true);
    dlg().addTalkText(77, "<r text='dig' id='99'/>");
    EXPECT_EQ(npcdialog::m_curNpcDlgName, "npc") << "level 29: plain talk";
    EXPECT_TRUE(dlg().shownOrLoading());
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(EquipRecoveryDialog::instance) << "the other side panels close";

    Game::mainPlayer().m_nLevel = 30;
    // The same talk as before; the one level gained is what sends it to the mining panel.
    dlg().addTalkText(77, "<r text='dig' id='99'/>");
    EXPECT_EQ(calls(), (std::vector<std::string>{"wakuangnumget(miningDialog`1)"}));
    EXPECT_EQ(npcdialog::m_curNpcDlgName, "mining");
    EXPECT_FALSE(npcdialog::instance) << "the talk panel closes for the mining panel";
    EXPECT_TRUE(FeatureStandIn::find("miningDialog")) << "the mining panel by its name";

    // No main quest stands as the highest quest id: a limit of 800 applies.
    dlg().addTalkText(77, "<r text='recycle' id='98'/>");
    EXPECT_EQ(npcdialog::m_curNpcDlgName, "equipRecovery");
    EXPECT_TRUE(EquipRecoveryDialog::instance);
    EXPECT_FALSE(FeatureStandIn::find("miningDialog"));
    EXPECT_TRUE(control::showBGPanel) << "the recycling panel stands over the cover";

    // A quest hand-in talk is routed as NPC 0: it shows the talk panel.
    dlg().addTalkText(77, "<r text='x' id='98'><quest><q qid='1' f='questfinish'/></quest></r>");
    EXPECT_EQ(npcdialog::m_curNpcDlgName, "npc");
    EXPECT_FALSE(EquipRecoveryDialog::instance);

    // A kind this client does not know opens nothing and keeps the current key.
    dlg().addTalkText(77, "<r text='?' id='97'/>");
    EXPECT_EQ(npcdialog::m_curNpcDlgName, "npc");
}

TEST_F(NpcTalk, ThePanelSlidesOutSixCellsFromItsAnchorAndIsDestroyed)
{
    npcAt(88, 50, 50);
    // The player stands away from the NPC, so the anchor check can tell the two cells apart.
    playerAt(47, 52);
    dlg().addTalkText(77, "<r text='hi' id='88'/>");
    runFor(400);
    ASSERT_TRUE(npcdialog::instance);
    EXPECT_EQ(dlg().anchorCell(), (std::pair<int, int>{50, 50})) << "the NPC's cell";
    EXPECT_FLOAT_EQ(dlg().x(), 0) << "slid in";
    // The distance is taken per axis. The player is 5 cells off on both, which a sum (10) or a
    // straight line (about 7.1) would already count as past six.
    playerAt(55, 55);
    NpcSidePanel::checkAll();
    EXPECT_FALSE(dlg().isclosing) << "5 cells on both axes";
    // Six cells on one axis are enough, even with none on the other.
    playerAt(56, 50);
    NpcSidePanel::checkAll();
    EXPECT_TRUE(dlg().isclosing);
    // The slide ends between 240 and 272 ms. The panel must survive until then, since the instance
    // is removed at the end of the slide and not when it starts.
    runFor(240);
    EXPECT_TRUE(npcdialog::instance) << "still sliding";
    runFor(32);
    EXPECT_FALSE(npcdialog::instance) << "destroyed when the slide ends";

    // Without the NPC in sight the anchor is the player's cell.
    CreatureManager::clear();
    playerAt(10, 10);
    dlg().addTalkText(77, "<r text='hi' id='88'/>");
    EXPECT_EQ(dlg().anchorCell(), (std::pair<int, int>{10, 10}));
}

TEST_F(NpcTalk, AutoCompleteHandsACompletedMainQuestInAfter15Seconds)
{
    // The id differs from the document's qid 12, so the arming does not depend on the two
    // matching.
    hud().m_cQuestPanel.MainquestID = 5;
    hud().m_cQuestPanel.MainquestStatus = 2;
    EXPECT_FALSE(hud().AutoTask_npccheck);
    dlg().addTalkText(77, kHandInDoc);
    EXPECT_TRUE(hud().AutoTask_npccheck) << "the talk panel's fallback arms it";
    dlg().autoTaskUpdate();
    // Stops 8 ms short of 15 seconds. The 16 ms further down bring the total to 15008, just past
    // the limit.
    runFor(14992);
    dlg().autoTaskUpdate();
    EXPECT_TRUE(sentOf(SelectTalkOptionEncoder::value).empty());
    runFor(16);
    dlg().autoTaskUpdate();
    EXPECT_EQ(sentOf(SelectTalkOptionEncoder::value).size(), 1u);
    EXPECT_FALSE(hud().AutoTask_npccheck);
}

TEST_F(NpcTalk, TheMainQuestHookOf782WalksToNpc88ThenHandsIn)
{
    hud().m_cQuestPanel.MainquestID = 782;
    dlg().addTalkText(77, kHandInDoc);
    // Switched on beforehand so that the check below can see the hand-in switch it off.
    Game::mainPlayer().m_boAutoRoad = true;
    dlg().handIn();
    EXPECT_EQ(Game::mainPlayer().m_nFindNpc, 0) << "the walk's target is cleared again";
    EXPECT_FALSE(Game::mainPlayer().m_boAutoRoad);
    EXPECT_EQ(sentOf(SelectTalkOptionEncoder::value).size(), 1u);

    // A branch quest's hand-in runs no hook.
    hud().m_cQuestPanel.MainquestID = 738;
    // The main quest id is one that has a hook, but ty 4 makes this talk a branch quest. The same
    // id with the ty 0 document further down does open the panel, so the talk's own quest decides
    // whether the hook runs.
    dlg().addTalkText(77, "<r id='88'><quest><q qid='3' ty='4' f='questfinish'/><e qid='3' f='b'/></quest></r>");
    dlg().handIn();
    EXPECT_FALSE(EquipRecoveryDialog::instance);
    dlg().addTalkText(77, kHandInDoc);
    dlg().handIn();
    EXPECT_TRUE(EquipRecoveryDialog::instance) << "738 opens the recycling panel";
    EXPECT_TRUE(control::showBGPanel);
}

TEST_F(NpcTalk, MainQuestHooksThatCannotOpenTheirDialogAlertAndDropTheCover)
{
    const std::pair<int, const char*> hooks[] = {{773, "forgingDialog"}, {776, "forgingDialog"}, {777, "bossChallengeDialog"}};
    size_t handedIn = 0;
    for (auto [quest, name] : hooks) {
        SCOPED_TRACE(quest);
        // The factory throws in place of building the dialog, which stands for a layout that fails
        // to load. The hand-in has to contain that exception.
        LuaScript::registerDialog(name, []() -> std::shared_ptr<VzDialog> { throw std::runtime_error("no layout"); });
        hud().m_cQuestPanel.MainquestID = quest;
        // The cover is raised first, otherwise finding it gone afterwards would prove nothing.
        hud().setBGpanelVisible(true);
        dlg().addTalkText(77, kHandInDoc);
        EXPECT_NO_THROW(dlg().handIn());
        ASSERT_TRUE(alertdialogmanager::isOpen());
        EXPECT_NE(alertdialogmanager::message()->text().find(bits::text("system", 213)), std::string::npos);
        EXPECT_FALSE(control::showBGPanel) << "the cover goes";
        // The sent list is not cleared between rounds, so the expected count climbs from 1 to 3,
        // one hand-in per hook.
        EXPECT_EQ(sentOf(SelectTalkOptionEncoder::value).size(), ++handedIn) << "the hand-in still goes out";
        // Closes this round's alert, so that the next round has to open its own.
        alertdialogmanager::reset();
    }
}

TEST_F(NpcTalk, BadTalkMessagesChangeNothing)
{
    dlg().addTalkText(77, "<r text='before' id='88'/>");
    // The label is the witness for both bad messages: neither broken markup nor a false count may
    // alter what the panel already shows.
    const std::string before = dlg().getLabel(3)->text();
    try {
        deliver(talkMessage(4242, "<r text='a'"));
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        // The error names the temporary id from the message, since the document could not be read
        // to give its own.
        EXPECT_STREQ(e.what(), "NpcSay xmlstring error,NpcId is:4242");
    }
    EXPECT_EQ(dlg().getLabel(3)->text(), before);
    // The document is 4 bytes long but the message claims 50. The decoder has to refuse that
    // before the text reaches the panel.
    EXPECT_THROW(deliver(talkMessage(77, "<r/>", 50)), StructError) << "a count past the bytes";
    EXPECT_EQ(dlg().getLabel(3)->text(), before);
}

TEST_F(NpcTalk, ANewRoleStartsWithoutTheLastRolesQuests)
{
    // The fields are set to values a fresh role would not have, so that each check below can fail
    // if its field is left alone.
    questpanel& q = hud().m_cQuestPanel;
    q.MainquestID = 700;
    q.strGotoNext = "x";
    q.strGotoNext5 = "y";
    q.isCurTask = 4;
    q.m_bMainIsFirst = false;
    npcdialog::m_nMainEndNpcID = 88;
    npcdialog::m_nMainNpcStr = "88";
    // Builds a panel, so that the clearing has an instance to remove.
    dlg();
    // The quest panel and the talk panel hold separate state, and a new role needs both cleared.
    q.clearForNewRole();
    npcdialog::clearForNewRole();
    EXPECT_EQ(q.MainquestID, 0);
    EXPECT_TRUE(q.strGotoNext.empty() && q.strGotoNext5.empty());
    EXPECT_EQ(q.isCurTask, 0);
    EXPECT_TRUE(q.m_bMainIsFirst) << "the new role's first main quest update does not walk";
    EXPECT_TRUE(q.getNowQuest().empty());
    EXPECT_EQ(npcdialog::m_nMainEndNpcID, 0);
    EXPECT_TRUE(npcdialog::m_nMainNpcStr.empty());
    EXPECT_FALSE(npcdialog::instance);
}

} // namespace
} // namespace kit
