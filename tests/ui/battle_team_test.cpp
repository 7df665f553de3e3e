// The battle teams of the cross-server war: the group-44 records and their
// reader, the reply handler, the team browser with its paging, applying and
// founding, the applicants list with its refuse-all, and the member rows.
#include <gtest/gtest.h>

#include "WarFixture.h"
#include "component/VzEdit.h"
#include "ui/login/createhero.h"
#include "ui/zqh/MsgDef/BattleTeamMsgs.h"

using namespace client;

namespace kit {
namespace {

class BattleTeams : public WarTest {};

Bytes withHead(int number, const Wire& body) { return wiretest::received(number, body.bytes()); }

TEST_F(BattleTeams, TeamInformationReadsTheTeamAtOffsetOneAndMembersAfterIt)
{
    Wire w;
    w.i8(0);
    teamRecord(w, {"猛虎", "队长甲", 2, 5, 4321, 7, 3}).i32(2);
    memberRecord(w, {"队长甲", 3, 1, 1, 800});
    w.text(gb("队员乙"), 48).i8(2).i8(1).u32(40).u32(0).zeros(48).u32(600).u32(0).u8(2).i8(0);
    const Bytes body = w.bytes();
    ASSERT_EQ(body.size(), 203u + 2 * 116u);
    // The count sits at 199 and the first member's name at 203.
    EXPECT_EQ(body[199], 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(body.data()) + 203), gb("队长甲"));

    stGlobalMinGuildCurGuildInfoRet m(withHead(11274, w));
    EXPECT_EQ(m.guildInfo.GetString("szName"), "猛虎");
    EXPECT_EQ(m.guildInfo.GetString("szAllMasters"), "队长甲");
    EXPECT_EQ(m.guildInfo.GetInt("dwallfight"), 4321);
    EXPECT_EQ(m.guildInfo.GetInt("dwWinRecord"), 7);
    ASSERT_EQ(m.members.size(), 2u);
    EXPECT_EQ(m.members[0]->GetInt("btJob"), 3) << "a member's byte 48 is the job";
    EXPECT_EQ(m.members[1]->GetInt("btSex"), 1);
    EXPECT_TRUE(m.members[1]->GetBool("boOnline")) << "a flag byte of 2 reads true";
    EXPECT_EQ(m.members[1]->GetInt("dwFightNum"), 600);
    m.Clear();

    // An applicant's byte 48 is the sex, 49 the job.
    Wire a;
    a.i32(1).i32(1).i32(1).i32(1).text(gb("申请人"), 48).i8(2).i8(3).u32(30).u8(1).u32(0).u32(555);
    stGlobalMinGuildAskJoinGuildUserRet ar(withHead(11280, a));
    ASSERT_EQ(ar.players.size(), 1u);
    EXPECT_EQ(ar.players[0]->GetInt("btSex"), 2);
    EXPECT_EQ(ar.players[0]->GetInt("btJob"), 3);
    EXPECT_EQ(ar.players[0]->GetInt("dwPlayFight"), 555);
}

TEST_F(BattleTeams, CountsTheBytesCannotHoldRefuseTheMessage)
{
    struct Case {
        int number;
        Wire body;
        const char* what;
    };
    std::vector<Case> cases;
    {
        Wire w;
        w.i8(0).u32(1).u32(1).i32(2000000000);
        cases.push_back({11268, w, "a team page claiming two billion teams"});
    }
    {
        Wire w;
        w.i8(0);
        teamRecord(w, {"猛虎", "甲"}).i32(2);
        memberRecord(w, {"甲"});
        w.zeros(40); // the second member is cut short
        cases.push_back({11274, w, "team information cut inside a member"});
    }
    {
        Wire w;
        w.i32(-5);
        cases.push_back({11277, w, "a negative count of own applications"});
    }
    {
        Wire w;
        w.i32(1).i32(1).i32(0).i32(3).zeros(63);
        cases.push_back({11280, w, "three applicants in the bytes of one"});
    }
    for (const Case& c : cases) {
        const Bytes b = withHead(c.number, c.body);
        if (c.number == 11277) {
            stGlobalMinGuildGetAskJoinListRet m(b);
            EXPECT_TRUE(m.teams.empty()) << c.what;
            continue;
        }
        EXPECT_THROW(
            {
                if (c.number == 11268) stGlobalMinGuildGetListRet m(b);
                else if (c.number == 11274) stGlobalMinGuildCurGuildInfoRet m(b);
                else stGlobalMinGuildAskJoinGuildUserRet m(b);
            },
            StructError)
            << c.what;
    }

    // Through the handler the same bytes are dropped and the view keeps its rows.
    kf_zqhdialog& d = warWithTeam("我自己", {{"我自己"}, {"乙"}});
    reply(11274, cases[1].body);
    EXPECT_EQ(d.members()[1]->getName(), "乙");
}

TEST_F(BattleTeams, HandlerDropsRepliesForClosedScreensAndOddCodes)
{
    // No war dialog: a founding success and a leave update do nothing.
    Wire created;
    created.i8(0).u32(12).i8(0);
    reply(11266, created);
    EXPECT_TRUE(sentOf(11273).empty());

    kf_zqhdialog& d = warWithTeam("我自己", {{"我自己"}, {"乙"}});
    const size_t asked = sentOf(11273).size();
    // btType 1 leaves the own-team view as it is.
    teamInfo({"别队", "别人"}, {{"别人"}}, 1);
    EXPECT_EQ(d.getTeamName(), "猛虎");
    EXPECT_EQ(d.members()[1]->getName(), "乙");

    // A success carrying team id 0 shows nothing; a refusal shows the notice.
    Wire zero;
    zero.i8(0).u32(0).i8(0);
    reply(11266, zero);
    EXPECT_EQ(sentOf(11273).size(), asked);
    Wire refused;
    refused.i8(0).u32(0).i8(3);
    reply(11266, refused);
    EXPECT_TRUE(tipShows(str("kfzqh", 32)));

    // 44/24 code 1 with no battle team of ours asks nothing; with one it asks again.
    Wire changed;
    changed.i8(1);
    reply(11288, changed);
    EXPECT_EQ(sentOf(11273).size(), asked);
    Game::mainPlayer().m_nMinGuildId = 31;
    reply(11288, changed);
    ASSERT_EQ(bodies(11273).size(), asked + 1);
    EXPECT_EQ(bodies(11273).back(), (Bytes{0, 31, 0, 0, 0}));
    // Code 0: back to the main view, rows gone.
    Wire left;
    left.i8(0);
    reply(11288, left);
    EXPECT_TRUE(d.members().empty());
    EXPECT_FALSE(d.getPanel(29)->visible());
}

TEST_F(BattleTeams, BrowserPagesAppliesByTheTappedTeamAndGuardsItsNameAndPaging)
{
    KfyzTeamDialog& b = KfyzTeamDialog::getme();
    b.setVisible(true);
    showWithPictures(b);
    ASSERT_EQ(bodies(11267).size(), 1u);
    EXPECT_EQ(bodies(11267)[0], (Bytes{0, 1, 0, 0, 0}));

    teamPage(0, 3, {{"甲队", "<b>队长</b>"}, {"满队", "乙", 5, 5}, {"丙队", "丙"}});
    EXPECT_EQ(b.page(), 1) << "nowPage 0 shows page 1";
    EXPECT_EQ(ctl<VzLabel>(b, 21)->text(), "1");
    EXPECT_FALSE(ctl(b, 22)->touchable()) << "previous page off on page 1";
    EXPECT_EQ(ctl(b, 22)->getImageURL(), "kfyz_prevPageG");
    EXPECT_TRUE(ctl(b, 23)->touchable());
    EXPECT_FALSE(b.teams()[3]->visible());
    EXPECT_EQ(bits::find<VzLabel>(*b.teams()[0], 16)->text(), "<b>队长</b>") << "a leader's name stays plain text";
    EXPECT_EQ(sentOf(11276).size(), 1u) << "the first list asks for the own applications";

    applied({{"甲队", "x"}, {"满队", "x"}});
    auto button = [&](int row) { return bits::find<VzButton>(*b.teams()[size_t(row)], 19); };
    EXPECT_EQ(b.teams()[0]->getState(), KfyzTeam::STATE_APPLIED);
    EXPECT_EQ(b.teams()[1]->getState(), KfyzTeam::STATE_FULL) << "a full team stays full though applied to";
    EXPECT_FALSE(button(1)->touchable());
    EXPECT_EQ(button(1)->getImageURL(), "kfyz_btnG4");
    EXPECT_EQ(button(1)->text(), str("kfzqh", 13));
    EXPECT_EQ(button(2)->text(), str("kfzqh", 15));

    // Withdrawing goes at once; applying waits for the script's permission,
    // and the permission applies to the team tapped, whatever the row shows then.
    ASSERT_TRUE(tapButton(button(0)));
    ASSERT_EQ(bodies(11275).size(), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bodies(11275)[0].data()) + 48), gb("甲队"));
    ASSERT_TRUE(tapButton(button(2)));
    EXPECT_EQ(calls().back(), "isCanCreateClan(KfyzTeamDialog`2,1)");
    EXPECT_TRUE(sentOf(11270).empty());
    b.nextPage();
    teamPage(2, 3, {{"丁队", "丁"}, {"戊队", "戊"}, {"己队", "己"}});
    EXPECT_EQ(sentOf(11276).size(), 1u) << "later lists use the kept applications";
    LuaScript::script("opendialog`KfyzTeamDialog`2+1");
    ASSERT_EQ(bodies(11270).size(), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bodies(11270)[0].data()) + 55), gb("丙队"));
    EXPECT_EQ(bodies(11270)[0][54], 1) << "boOnline";

    // Page taps within 500 ms: the second is refused.
    frame(600);
    b.nextPage();
    b.prevPage();
    EXPECT_TRUE(tipShows(str("system", 240)));
    EXPECT_EQ(bodies(11267).size(), 3u);
    frame(510);
    b.prevPage();
    EXPECT_EQ(bodies(11267).size(), 4u);

    // Founding: the permission opens the creation view; the name is checked.
    b.askCreate();
    LuaScript::script("opendialog`KfyzTeamDialog`1+1");
    EXPECT_TRUE(b.getPanel(25)->visible());
    b.confirmCreate();
    EXPECT_TRUE(tipShows(str("kfzqh", 3)));
    ctl<VzEdit>(b, 32)->setText("虎#队");
    b.confirmCreate();
    EXPECT_TRUE(tipShows(str("system", 238))) << "a character of system 239";
    EXPECT_TRUE(sentOf(11265).empty());
    ctl<VzEdit>(b, 32)->setText("猛虎队");
    ASSERT_TRUE(tapButton(ctl<VzButton>(b, 31)));
    ASSERT_EQ(bodies(11265).size(), 1u);
    EXPECT_EQ(bodies(11265)[0][0], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bodies(11265)[0].data()) + 1), gb("猛虎队"));
    // The founding spends and claims nothing: a second confirm before the
    // answer asks again, and the server answers each.
    ASSERT_TRUE(tapButton(ctl<VzButton>(b, 31)));
    EXPECT_EQ(bodies(11265).size(), 2u);
}

TEST_F(BattleTeams, RefuseAllNumbersTheRowsAndOnlyTheLastAcknowledgementReloads)
{
    warWithTeam("我自己", {{"我自己"}});
    KfyzApplyListDialog& l = KfyzApplyListDialog::getme();
    l.setVisible(true);
    showWithPictures(l);
    ASSERT_EQ(bodies(11279).size(), 1u);
    applicants(1, 1, {"甲", "乙", "丙"});
    EXPECT_FALSE(l.players()[3]->visible());
    EXPECT_EQ(bits::find<VzLabel>(*l.players()[0], 20)->text(), str("kfzqh", 42));
    // The applicant's name starts at the row's left and is as wide as it is long.
    auto name = bits::find<VzLabel>(*l.players()[0], 19);
    EXPECT_EQ(name->hAlign(), platform::HAlign::Left);
    EXPECT_EQ(name->m_TextField().autoSize(), platform::TextAutoSize::Horizontal);

    l.refuseAll();
    const auto answers = bodies(11272);
    ASSERT_EQ(answers.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(answers[size_t(i)][144], 0) << "refused";
        EXPECT_EQ(answers[size_t(i)][145], i + 1) << "btIndex of row " << i;
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(answers[2].data()) + 96), gb("猛虎"));
    // A second refuse-all before any acknowledgement answers the page again:
    // no answer waits for the one before it.
    l.refuseAll();
    ASSERT_EQ(bodies(11272).size(), 6u);
    EXPECT_EQ(bodies(11272)[5][145], 3);
    EXPECT_EQ(l.refuseCount(), 3);
    auto ack = [&](int index) {
        Wire w;
        w.i8(0).i8(index);
        reply(11287, w);
    };
    ack(1);
    ack(2);
    EXPECT_EQ(bodies(11279).size(), 1u);
    ack(3);
    ASSERT_EQ(bodies(11279).size(), 2u);
    EXPECT_EQ(bodies(11279)[1], (Bytes{1, 0, 0, 0}));

    // A single accept carries index 0 and its acknowledgement reloads page 1.
    ASSERT_TRUE(tapButton(bits::find<VzButton>(*l.players()[1], 23)));
    ASSERT_EQ(bodies(11272).size(), 7u);
    EXPECT_EQ(bodies(11272)[6][144], 1);
    EXPECT_EQ(bodies(11272)[6][145], 0);
    ack(0);
    EXPECT_EQ(bodies(11279).size(), 3u);

    // Without the war dialog's names nothing is sent.
    kf_zqhdialog::instance->Close();
    l.players()[0]->handle(true);
    EXPECT_EQ(bodies(11272).size(), 7u);
}

TEST_F(BattleTeams, MemberRowsShowTheLeaveOrRemoveButtonForWhoIsLooking)
{
    const std::vector<Member> team = {{"乙", 2, 0}, {"我自己", 1, 1}, {"丙", 3, 1, 0}};
    struct Case {
        std::string leader;
        std::vector<std::string> captions; // per row, "" for hidden
    };
    const std::string leave = str("kfzqh", 12), kick = str("kfzqh", 11);
    for (const Case& c : {Case{"我自己", {leave, kick, kick}}, Case{"乙", {"", leave, ""}}}) {
        kf_zqhdialog& d = warWithTeam(c.leader, team);
        std::vector<std::string> got;
        for (size_t i = 0; i < 3; ++i) {
            auto b = bits::find<VzButton>(*d.members()[i], 59);
            got.push_back(b->visible() ? b->text() : "");
        }
        EXPECT_EQ(got, c.captions) << "led by " << c.leader;
        d.Close();
    }
    kf_zqhdialog& d = warWithTeam("我自己", team);
    // An offline ready member's ready text is grey; an online ready one green.
    EXPECT_EQ(bits::find<VzLabel>(*d.members()[2], 58)->textColor(), KfyzTeamMember::COLOR_UNENABLE);
    EXPECT_EQ(bits::find<VzLabel>(*d.members()[0], 58)->textColor(), KfyzTeamMember::COLOR_GREEN);
    EXPECT_EQ(bits::find<VzLabel>(*d.members()[1], 58)->text(), str("kfzqh", 10)) << "not ready";
    // Removing goes out as kind 1 with the leader; not while a team match is sought.
    d.members()[2]->onButton();
    ASSERT_EQ(bodies(11278).size(), 1u);
    EXPECT_EQ(bodies(11278)[0][0], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bodies(11278)[0].data()) + 49), gb("我自己"));
    kf_zqhdialog::s_bTIsMatching = true;
    d.members()[2]->onButton();
    EXPECT_EQ(bodies(11278).size(), 1u);
    EXPECT_TRUE(tipShows(str("kfzqh", 20)));
}

} // namespace
} // namespace kit
