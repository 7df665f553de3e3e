// The team window and the team handler: the member cards from a team
// information reply (captain first, the count, at most 15 cards), the member
// menu of a captain and of a member, the join mode confirmed by the server,
// the nearby pages, each reply's notice by the error-code rule, the join
// notices only for an accepted join, and members told apart by all eight
// bytes of their id.
#include <gtest/gtest.h>

#include "FriendsFixture.h"
#include "component/VzTab.h"
#include "component/VzTouchSheet.h"
#include "core/MsgProc_Cret.h"
#include "creatures/Monster.h"
#include "MsgDefines/stNewCreatureChangeFeature.h"

using namespace client;

namespace kit {
namespace {

// Gives the player a team id before a window is built, because building it is what triggers the
// request for the team. Server replies are injected as a message number with a raw body, and what
// the client sends in return is read back from the fixture's record.
class TeamWindow : public FriendsTest {
protected:
    void SetUp() override {
        FriendsTest::SetUp();
        Game::mainPlayer().m_nGroupID = 77;
    }
    // The team window as the HUD opens it (its team button sits in a panel
    // the HUD keeps hidden).
    TeammDialog& openTeam() {
        hud().onTeam();
        EXPECT_TRUE(TeammDialog::instance);
        return TeammDialog::getme();
    }
    std::vector<std::string> cardNames() {
        // Label 68 holds a card's name. Reading it in card order makes the order of the cards
        // testable as well as their content.
        std::vector<std::string> out;
        for (auto& c : TeammDialog::getme().cards()) out.push_back(bits::find<VzLabel>(*c, 68)->text());
        return out;
    }
    static std::string captainLine(singlePlayerCard& c) { return bits::find<VzLabel>(c, 154)->text(); }
};

TEST_F(TeamWindow, AnOwnTeamReplyMakesCardsCaptainFirstWithTheCountAndAtMostFifteen)
{
    TeammDialog& d = openTeam();
    ASSERT_EQ(bodies(10249).size(), 1u) << "a player with a team asks for it when the window is built";
    // The team id is sent with its lowest byte first: 77 stands in byte 0 and zeros fill the body
    // up to 16 bytes.
    EXPECT_EQ(bodies(10249)[0], (Bytes{77, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(bodies(10272).size(), 1u);
    EXPECT_EQ(bodies(10272)[0], (Bytes{2}));

    const Bytes body = teamInfo(77, 0x22, {{0x11, "[3区]甲", 2, 31, 2}, {0x22, "队长乙", 3, 45, 1}, {OWN_ID, "我自己", 1, 40, 1}});
    // A head of 16 bytes and three records of 173 make 16 + 519 = 535. Checking the size here
    // keeps a slip in the test's own builder from looking like a parsing failure.
    ASSERT_EQ(body.size(), 535u);
    team(body);
    EXPECT_EQ(cardNames(), (std::vector<std::string>{"队长乙", "甲", "我自己"})) << "captain first, zone tags removed";
    auto cards = d.cards();
    EXPECT_EQ(captainLine(*cards[0]), bits::text("system", 235) + " 3/15");
    // Panel 89 marks the captain, so it has to be hidden on the other cards.
    EXPECT_TRUE(bits::find<VzPanel>(*cards[0], 89)->visible());
    EXPECT_FALSE(bits::find<VzPanel>(*cards[1], 89)->visible());
    EXPECT_EQ(bits::find<VzLabel>(*cards[0], 65)->text(), bits::text("system", 4)) << "job 3";
    EXPECT_EQ(bits::find<VzLabel>(*cards[1], 65)->text(), bits::text("system", 3)) << "job 2";
    EXPECT_EQ(bits::find<VzLabel>(*cards[1], 66)->text(), "Lv.31");
    // The picture number is (job - 1) * 2 + sex, which gives 4 for job 2 and sex 2. Both being 2,
    // this card cannot tell the two apart; the test on known jobs and sexes has job 3 with sex 2,
    // which gives 6.
    EXPECT_EQ(bits::find<VzPanel>(*cards[1], 67)->getImageURL(), "teamicon_4") << "(2 - 1) * 2 + 2";
    EXPECT_FLOAT_EQ(cards[2]->y(), 224);

    std::vector<Member> sixteen;
    // One of the sixteen bears the player's own name, because a reply that does not list the
    // player is not taken as the own team's and would leave the three old cards standing.
    for (int i = 0; i < 16; ++i) sixteen.push_back({uint64_t(100 + i), i == 9 ? "我自己" : "员" + std::to_string(i)});
    team(teamInfo(77, 100, sixteen));
    EXPECT_EQ(d.cards().size(), 15u);
    // The limit of 15 applies to the cards, not to the member list. The captain's line counts
    // members, which is why it reads 16/15.
    EXPECT_EQ(d.members().size(), 16u);
    EXPECT_EQ(captainLine(*d.cards()[0]), bits::text("system", 235) + " 16/15");
}

TEST_F(TeamWindow, MembersSharingTheLowHalfOfTheCaptainsIdAreNotTheCaptain)
{
    TeammDialog& d = openTeam();
    // Both ids have the low half 5 and differ in the high half, 2 against 9. A comparison cut to
    // 32 bits would take them for the same member and could mark the wrong card.
    const uint64_t captain = 0x0000000200000005ull, lookalike = 0x0000000900000005ull;
    team(teamInfo(77, captain, {{lookalike, "冒名"}, {OWN_ID, "我自己"}, {captain, "真队长"}}));
    // The captain is listed last in the reply and still comes first; the other two keep the order
    // in which they were sent.
    EXPECT_EQ(cardNames(), (std::vector<std::string>{"真队长", "冒名", "我自己"}));
    EXPECT_FALSE(bits::find<VzPanel>(*d.cards()[1], 89)->visible());

    // Removing the look-alike sends its own eight bytes.
    Game::mainPlayer().m_nGroupMater = 1;
    // The menu acts on the selected card, so the tap has to come before the action. Card 1 is the
    // look-alike, since the captain was moved to the front.
    d.tapCard(*d.cards()[1]);
    d.menuAction(TeammDialog::MENU_REMOVE);
    ASSERT_EQ(bodies(10245).size(), 1u);
    // Lowest byte first, the 5 of the low half comes first and the 9 of the high half in byte 4.
    // With the captain's id, byte 4 would be 2.
    EXPECT_EQ(bodies(10245)[0], (Bytes{5, 0, 0, 0, 9, 0, 0, 0}));
}

TEST_F(TeamWindow, TheMemberMenuOfACaptainAndOfAMember)
{
    TeammDialog& d = openTeam();
    showWithPictures(d);
    team(teamInfo(77, OWN_ID, {{OWN_ID, "我自己"}, {0x33, "[2区]丙"}}));
    for (bool captain : {true, false}) {
        SCOPED_TRACE(captain ? "captain" : "member");
        Game::mainPlayer().m_nGroupMater = captain ? 1 : 0;
        // The add request is expected once per pass, so the record of the first pass must not be
        // counted in the second.
        sent.clear();
        ASSERT_TRUE(stageTap(d.cards()[0]));
        // Card 0 is the player, who is the captain in this reply and therefore at the front.
        EXPECT_FALSE(d.menuShown()) << "the own card opens no menu";
        ASSERT_TRUE(stageTap(d.cards()[1]));
        ASSERT_TRUE(d.menuShown());
        // Panel 164 shows on the card whose menu is open.
        EXPECT_TRUE(bits::find<VzPanel>(*d.cards()[1], 164)->visible());
        // Buttons 145 and 147 are for a captain alone. Without them the menu shrinks by 252 - 176
        // = 76 units, so the height has to change together with their visibility.
        EXPECT_FLOAT_EQ(d.getPanel(142)->height(), captain ? 252 : 176);
        EXPECT_EQ(d.getButton(145)->visible(), captain);
        EXPECT_EQ(d.getButton(147)->visible(), captain);
        // The same card again closes the menu and leaves nothing selected.
        ASSERT_TRUE(stageTap(d.cards()[1]));
        EXPECT_FALSE(d.menuShown());
        EXPECT_FALSE(d.selectedCard());
        // Add friend: one add request with the name as received.
        ASSERT_TRUE(stageTap(d.cards()[1]));
        ASSERT_TRUE(tapButton(d.getButton(56)));
        ASSERT_EQ(sentOf(2563).size(), 1u);
        stRelationAdd add(ByteSpan(sentOf(2563)[0].bytes));
        // The card shows the name without its zone tag, but the request must carry the tag. A name
        // taken from the label would reach the server without it.
        EXPECT_EQ(add.GetString("szName"), "[2区]丙");
        EXPECT_EQ(add.GetInt("btType"), 0);
        EXPECT_FALSE(d.menuShown());
    }
    // Make captain names the member.
    Game::mainPlayer().m_nGroupMater = 1;
    // The last action closed the menu, so the card has to be tapped again before the next button
    // can be reached. The same goes for the guild button below.
    ASSERT_TRUE(stageTap(d.cards()[1]));
    ASSERT_TRUE(tapButton(d.getButton(145)));
    ASSERT_EQ(sentOf(10256).size(), 1u);
    EXPECT_EQ(TeamChangeCaptainEnDecoder(ByteSpan(sentOf(10256)[0].bytes)).GetString("szName"), "[2区]丙");
    // The guild invitation without a guild: the notice, nothing sent.
    ASSERT_TRUE(stageTap(d.cards()[1]));
    ASSERT_TRUE(tapButton(d.getButton(143)));
    EXPECT_TRUE(sentOf(10816).empty());
    EXPECT_TRUE(tipShows(bits::text("teambeadd", 2)));
}

// Uses whole taps at a point in the window, because opening and closing compete for the same tap:
// a tap on a card opens the menu, while a tap elsewhere in the window closes it. The order of
// steps matters, since each one starts from the menu state the last one left.
TEST_F(TeamWindow, ARealTapOnAMemberCardKeepsItsMenuOpenAndTheNextTapClosesIt)
{
    useSampleAtlas();
    TeammDialog& d = openTeam();
    untilShown(d);
    ASSERT_TRUE(d.visible());
    team(teamInfo(77, OWN_ID, {{OWN_ID, "我自己"}, {0x33, "丙"}, {0x34, "丁"}}));
    Game::mainPlayer().m_nGroupMater = 1;
    // Looks the card up again at each use, so that the test does not hold on to a card the window
    // may have replaced.
    auto card = [&](size_t i) { return d.cards().at(i); };
    // The point is in the card's own coordinates, half its width and height from its corner.
    auto middle = [&](size_t i) { return platform::Point{card(i)->width() / 2, card(i)->height() / 2}; };

    tapOn(*card(1), middle(1).x, middle(1).y);
    ASSERT_TRUE(d.menuShown()) << "the tap that opens the menu leaves it open";
    EXPECT_EQ(d.selectedCard(), card(1));
    // Another member's card moves the menu to it.
    tapOn(*card(2), middle(2).x, middle(2).y);
    ASSERT_TRUE(d.menuShown());
    // Checking that the menu shows is not enough here, as it was open before the tap; the selected
    // card proves that it moved.
    EXPECT_EQ(d.selectedCard(), card(2));
    // A tap on empty space in the window closes it.
    tapOn(d, 20, d.height() - 20);
    EXPECT_FALSE(d.menuShown());
    EXPECT_FALSE(d.selectedCard());
    // The same card twice: open, then closed; the own card closes it too.
    tapOn(*card(1), middle(1).x, middle(1).y);
    ASSERT_TRUE(d.menuShown());
    tapOn(*card(1), middle(1).x, middle(1).y);
    EXPECT_FALSE(d.menuShown());
    tapOn(*card(1), middle(1).x, middle(1).y);
    ASSERT_TRUE(d.menuShown());
    tapOn(*card(0), middle(0).x, middle(0).y);
    EXPECT_FALSE(d.menuShown());
    // An action tapped in the open menu runs once and closes it.
    tapOn(*card(1), middle(1).x, middle(1).y);
    ASSERT_TRUE(d.menuShown());
    // Emptied after the menu is open, so that a count of 1 means the button's tap sent exactly one
    // request.
    sent.clear();
    auto add = d.getButton(56);
    tapOn(*add, add->width() / 2, add->height() / 2);
    EXPECT_EQ(sentOf(2563).size(), 1u);
    EXPECT_FALSE(d.menuShown());
    // A menu opened on another card closes on a tap on empty space.
    tapOn(*card(2), middle(2).x, middle(2).y);
    ASSERT_TRUE(d.menuShown());
    tapOn(d, 20, d.height() - 20);
    EXPECT_FALSE(d.menuShown());
}

TEST_F(TeamWindow, TheJoinModeMarkMovesOnlyWhenTheServerConfirmsIt)
{
    useSampleAtlas();
    TeammDialog& d = openTeam();
    untilShown(d);
    // Reads the marks in the order of the modes: panel 19 for mode 0, 21 for 1 and 23 for 2. The
    // window starts with the third mark, which agrees with the mode 2 it sends when it is built.
    auto marks = [&] {
        std::vector<bool> out;
        for (int id : {19, 21, 23}) out.push_back(d.getPanel(id)->visible());
        return out;
    };
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
    // Building the window has sent a 10272 of its own, which would spoil the count below.
    sent.clear();
    ASSERT_TRUE(tapShown(*d.getPanel(20))) << "the join mode \"anyone\", as the player sees it";
    ASSERT_EQ(bodies(10272).size(), 1u);
    EXPECT_EQ(bodies(10272)[0], (Bytes{1}));
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true})) << "no mark before the answer";
    // The first byte is the result code and the second the mode. This refusal names mode 1 too, so
    // a handler that looked at the mode alone would move the mark.
    reply(10273, Wire().i8(3).i8(1));
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true})) << "a refusal moves nothing";
    reply(10273, Wire().i8(0).i8(1));
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Game::mainPlayer().m_nGroupType, 1);

    // Without the window the mode is still stored and no window is built.
    showWithPictures(d);
    ASSERT_TRUE(stageTap(d.getCloseBtn()));
    ASSERT_FALSE(TeammDialog::instance);
    // Mode 0 differs from the 1 stored above, so the change can be seen on the player even though
    // there is no window to show it.
    reply(10273, Wire().i8(0).i8(0));
    EXPECT_EQ(Game::mainPlayer().m_nGroupType, 0);
    EXPECT_FALSE(TeammDialog::instance);
}

TEST_F(TeamWindow, NearbyPagesListTeamsOnceAndPlayersWithTheirButtons)
{
    TeammDialog& d = openTeam();
    showWithPictures(d);
    // The other player stands one field away, at 21/20, and so counts as nearby. Its team id 88 is
    // what the team page asks the server about.
    Game::mainPlayer().setNewMapXY(20, 20);
    auto other = std::make_shared<Player>();
    other->m_szTmpID = "700";
    other->m_nType = enumCreature::TYPE_PLAYER;
    other->m_szName = "[5区]路人";
    other->m_nJob = 2;
    other->m_nSex = 2;
    other->m_nLevel = 50;
    other->m_nGroupID = 88;
    other->m_nMapX = 21;
    other->m_nMapY = 20;
    other->setNewMapXY(21, 20);
    CreatureManager::Add(other);
    // The window asked for team 77 with the same message when it was built; cleared, the one
    // request left is the one for 88.
    sent.clear();
    d.getTab(TeammDialog::TAB)->setSelectIndex(1);
    ASSERT_EQ(bodies(10249).size(), 1u);
    EXPECT_EQ(bodies(10249)[0][0], 88);
    // The captain is listed second. The row must still show the captain's name and not that of the
    // first record.
    const Bytes theirs = teamInfo(88, 0x44, {{0x45, "员"}, {0x44, "[5区]路人", 2, 50, 2}});
    team(theirs);
    // The same reply arrives twice, as it could when several members of one team are near.
    team(theirs);
    ASSERT_EQ(d.nearRows().size(), 1u) << "a listed team is not listed again";
    auto row = d.rowCells().at(0);
    EXPECT_EQ(bits::find<VzLabel>(*row, 98)->text(), "路人");
    EXPECT_EQ(bits::find<VzLabel>(*row, 107)->text(), "2/15");
    // A team row offers joining (148) and hides the invitation (140). The player row further down
    // uses the same cell with 140 shown.
    EXPECT_FALSE(bits::find<VzButton>(*row, 140)->visible());
    ASSERT_TRUE(tapButton(bits::find<VzButton>(*row, 148)));
    ASSERT_EQ(sentOf(10247).size(), 1u);
    // The join request goes to the captain by name, zone tag included, although the row shows the
    // name without it.
    EXPECT_EQ(TeamAgreeJoinEncoder(ByteSpan(sentOf(10247)[0].bytes)).GetString("szName"), "[5区]路人");

    d.getTab(TeammDialog::TAB)->setSelectIndex(2);
    ASSERT_EQ(d.rowCells().size(), 1u);
    row = d.rowCells()[0];
    ASSERT_TRUE(d.getTouchSheet(TeammDialog::PLAYER_ROWS));
    EXPECT_TRUE(row->isInside(d.getTouchSheet(TeammDialog::PLAYER_ROWS).get()));
    EXPECT_TRUE(row->visible());
    // Label 107 held the member count in the team row; in a player row it holds the guild, or a
    // fixed text for a player without one.
    EXPECT_EQ(bits::find<VzLabel>(*row, 107)->text(), bits::text("system", 223)) << "no guild";
    EXPECT_EQ(bits::find<VzPanel>(*row, 157)->getImageURL(), "teamicon_4");
    ASSERT_TRUE(tapButton(bits::find<VzButton>(*row, 140)));
    ASSERT_EQ(sentOf(10250).size(), 1u);
    EXPECT_EQ(TeamInviteEnDecoder(ByteSpan(sentOf(10250)[0].bytes)).GetString("szName"), "[5区]路人");
    // The creature list is static, so the added player would still be nearby in a later test.
    CreatureManager::Clear();
}

TEST_F(TeamWindow, APictureOnlyForKnownJobsAndSexes)
{
    TeammDialog& d = openTeam();
    // After the name come job, level and sex. The first card is valid; then follow a job of 4, a
    // sex of 0, and a record with both out of range. A number computed from them would name a
    // wrong picture or one that does not exist, so the panel is hidden.
    team(teamInfo(77, OWN_ID, {{OWN_ID, "我自己", 3, 1, 2}, {2, "甲", 4, 1, 1}, {3, "乙", 1, 1, 0}, {4, "丙", -1, 1, 9}}));
    const std::vector<std::pair<bool, std::string>> expected = {{true, "teamicon_6"}, {false, ""}, {false, ""}, {false, ""}};
    for (size_t i = 0; i < expected.size(); ++i) {
        auto head = bits::find<VzPanel>(*d.cards()[i], 67);
        EXPECT_EQ(head->visible(), expected[i].first) << i;
        if (expected[i].first) {
            EXPECT_EQ(head->getImageURL(), expected[i].second);
        }
    }
}

TEST_F(TeamWindow, RepliesShowTheirNoticesByTheErrorCodeRule)
{
    struct Case {
        int number;
        Bytes body;
        std::string notice; // "" for none
    };
    const std::string tip5 = bits::text("teamsystemecode", -5);
    // An empty text would turn the tip5 rows into rows that expect no notice, and they would then
    // pass for the wrong reason.
    ASSERT_FALSE(tip5.empty());
    const Bytes name48(48, 0);
    // Messages 10261 and 10262 carry a name of 48 bytes and then the code in one byte. The cast
    // wraps negative codes: -5 is sent as 251.
    auto withCode = [&](int code) {
        Bytes b = name48;
        b.push_back(uint8_t(code));
        return b;
    };
    // The code byte is signed, so 236 means 236 - 256 = -20; the failed create shows this in its
    // text. The two 10260 bodies differ in the first byte alone, and the notice comes with 0 and
    // not with 5.
    const std::vector<Case> cases = {
        {10261, withCode(-5), tip5},
        {10262, withCode(-5), tip5},
        {10261, withCode(-20), ""},
        {10261, withCode(236), ""}, // the byte 236 is -20
        {10261, withCode(25), ""},
        {10261, withCode(0), ""},
        {10273, Bytes{uint8_t(-5), 1}, tip5},
        {10242, Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, "创建失败，errorid:3"},
        {10242, Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 236}, "创建失败，errorid:-20"},
        {10260, Bytes{0, 0, 1, 0, 0, 0, 0}, "离开队伍"},
        {10260, Bytes{5, 0, 1, 0, 0, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " code byte " + std::to_string(c.body.back()));
        // Rows without a notice follow rows with one, so the last tip has to be gone before the
        // next message is handled.
        quiet();
        MsgProc::ProcessMsg(c.number, wiretest::received(c.number, c.body));
        if (c.notice.empty()) {
            EXPECT_EQ(centreTip(), "");
        } else {
            EXPECT_TRUE(tipShows(c.notice)) << centreTip();
        }
    }
}

TEST_F(TeamWindow, AFailedCreateKeepsTheInviteeForTheNextSuccess)
{
    Game::mainPlayer().m_nGroupID = 0;
    // Without a team there is nothing to invite to, so the first thing sent is a request to create
    // one (10241). The name waits until the server answers.
    TeamStaticOp::invite("[1区]朋友");
    EXPECT_EQ(sentOf(10241).size(), 1u);
    // Asked again before the answer, the create goes out again: making a
    // team spends nothing, so nothing holds it.
    TeamStaticOp::invite("[1区]朋友");
    EXPECT_EQ(sentOf(10241).size(), 2u);
    // Both bodies have 13 bytes with the result code last: 3 for a failure, 0 for success.
    const Bytes failed{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, made(13, 0);
    MsgProc::ProcessMsg(10242, wiretest::received(10242, failed));
    EXPECT_TRUE(sentOf(10250).empty());
    MsgProc::ProcessMsg(10242, wiretest::received(10242, made));
    ASSERT_EQ(sentOf(10250).size(), 1u);
    EXPECT_EQ(TeamInviteEnDecoder(ByteSpan(sentOf(10250)[0].bytes)).GetString("szName"), "[1区]朋友");
    // The first success used up the remembered name. A second one finds none, so the count of
    // invitations stays at 1.
    MsgProc::ProcessMsg(10242, wiretest::received(10242, made));
    EXPECT_EQ(sentOf(10250).size(), 1u);
}

TEST_F(TeamWindow, AHandOverIsAnsweredAtOnceWithoutATip)
{
    // Coming from the server, 10256 carries the name of the captain who hands over. The client
    // agrees by itself, with that name in both fields of the answer.
    reply(10256, Wire().text(gb("[7区]老队长"), 48));
    ASSERT_EQ(sentOf(10257).size(), 1u);
    TeamReplyCaptainEnDecoder answer(ByteSpan(sentOf(10257)[0].bytes));
    EXPECT_EQ(answer.GetString("szName"), "[7区]老队长");
    EXPECT_EQ(answer.GetString("szMasterName"), "[7区]老队长");
    EXPECT_TRUE(answer.GetBool("boAllow"));
    // No question is opened, and nothing is queued for the HUD as an ordinary invitation or
    // application would be.
    EXPECT_FALSE(asktointvGroup::instance);
    EXPECT_TRUE(hud().teaminviteinfos.empty() && hud().teamapplyinfos.empty());
}

TEST_F(TeamWindow, JoinNoticesOnlyForAnAcceptedJoin)
{
    // 10248: applicant, captain, team id, allow, code; 10251: inviter, captain, team id, allow, code.
    struct Case {
        int number;
        std::string first, master;
        int allow, code;
        std::string notice;
    };
    // A notice text can hold markup, so the brackets of a name such as <a> must arrive escaped;
    // otherwise the name would be read as a tag.
    const std::string joined3 = "&lt;a&gt;加入了队伍", joined0 = "你已加入队长的队伍";
    // A notice needs allow 1 and code 0 together. For 10248 the text depends on who the player is:
    // the captain reads who has joined, the applicant reads whose team it is, and with both names
    // the player's own the captain's text wins. For 10251 that same pair of names gives no notice.
    const std::vector<Case> cases = {
        {10248, "<a>", "我自己", 1, 0, joined3},
        {10248, "<a>", "我自己", 0, 0, ""},
        {10248, "<a>", "我自己", 1, 3, ""},
        {10248, "我自己", "队长", 1, 0, joined0},
        {10248, "我自己", "队长", 0, 0, ""},
        {10248, "我自己", "我自己", 1, 0, "我自己加入了队伍"},
        {10251, "队长", "队长", 1, 0, joined0},
        {10251, "队长", "队长", 0, 0, ""},
        {10251, "队长", "队长", 1, -3, ""},
        {10251, "我自己", "我自己", 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " " + c.first + "/" + c.master + " allow " + std::to_string(c.allow) +
                     " code " + std::to_string(c.code));
        quiet();
        // The names are sent in fixed fields of 48 bytes. The code is written as a signed byte,
        // which the row with -3 needs.
        reply(c.number, Wire().text(gb(c.first), 48).text(gb(c.master), 48).u32(0).u8(c.allow).i8(c.code));
        if (c.notice.empty()) {
            EXPECT_EQ(centreTip(), "");
        } else {
            EXPECT_TRUE(tipShows(c.notice)) << centreTip();
        }
    }
}

TEST_F(TeamWindow, LeavingAndRemovalClearTheCardsOrAskAgain)
{
    TeammDialog& d = openTeam();
    team(teamInfo(77, OWN_ID, {{OWN_ID, "我自己"}, {9, "甲"}}));
    ASSERT_EQ(d.cards().size(), 2u);
    sent.clear();
    // The first id is the one who left. Since the player is still in team 77, the window asks for
    // the team again and keeps the old cards until the answer comes, hence still 2 below.
    reply(10244, Wire().i64(9).i64(OWN_ID).i8(0).i8(0));
    EXPECT_EQ(bodies(10249).size(), 1u) << "another member left: the team again";
    EXPECT_EQ(d.cards().size(), 2u);
    reply(10246, Wire().i64(OWN_ID).i8(0));
    EXPECT_TRUE(d.cards().empty()) << "the player was removed";
    team(teamInfo(77, OWN_ID, {{OWN_ID, "我自己"}, {9, "甲"}}));
    // Without a team, the removal of someone else empties the cards as well, but there is no team
    // left to ask for, so no request may go out.
    Game::mainPlayer().m_nGroupID = 0;
    sent.clear();
    reply(10246, Wire().i64(9).i8(0));
    EXPECT_TRUE(d.cards().empty());
    EXPECT_TRUE(sentOf(10249).empty());
    reply(10244, Wire().i64(OWN_ID).i64(0).i8(0).i8(0));
    // Once the player has left, the buttons change over: 58 shows and 55 is hidden.
    EXPECT_TRUE(d.getButton(58)->visible());
    EXPECT_FALSE(d.getButton(55)->visible());
}

TEST_F(TeamWindow, ABadTeamReplyKeepsItsWholeRecordsAndTheWindowWorks)
{
    TeammDialog& d = openTeam();
    // Three announced, two and a half sent.
    Bytes body = teamInfo(77, OWN_ID, {{OWN_ID, "我自己"}, {9, "甲"}, {10, "乙"}});
    // 16 + 346 + 80 = 442 bytes, so the third record stops short of its 173. The two whole ones
    // are kept and the cut one is dropped.
    body.resize(16 + 173 * 2 + 80);
    team(body);
    EXPECT_EQ(cardNames(), (std::vector<std::string>{"我自己", "甲"}));
    // Announces a million members and sends none, and the next body is shorter than the 16-byte
    // head. Reading has to stop at the end of the bytes and not at the announced count.
    team(teamInfo(77, OWN_ID, {}, 1000000));
    team(Bytes{1, 2});
    EXPECT_EQ(d.cards().size(), 2u) << "a reply without the player is no own-team reply";
    d.refresh();
    EXPECT_TRUE(d.cards().empty());
}

TEST_F(TeamWindow, ThePlayersLookUpdateWithATeamTurnsCreateIntoLeaveWhileTheWindowShows)
{
    // The server puts the player in a team (an accepted invitation) or takes
    // it out by the masked look update of the player itself: team id and
    // captain flag (mask bits 1 and 2).
    MsgProc_Cret::Init();
    // The look update finds its creature in the creature list, so the player has to be in it for
    // the update to have an effect.
    CreatureManager::Add(Game::mainPlayerPtr());
    Game::mainPlayer().m_nGroupID = 0;
    Game::mainPlayer().m_nGroupMater = 0;
    TeammDialog& d = openTeam();
    showWithPictures(d);
    auto look = [&](uint32_t group, int8_t captain) {
        Wire w;
        // The mask 6 is 2 + 4, bits 1 and 2, and the values follow in the order of the bits: the
        // team id, then the captain flag.
        w.u32(1).i8(1).u32(6).i32(2).u32(group).i8(captain);
        MsgProc::ProcessMsg(stNewCreatureChangeFeature::value,
                            wiretest::received(stNewCreatureChangeFeature::value, w.bytes()));
    };
    EXPECT_TRUE(d.getButton(TeammDialog::BTN_CREATE)->visible());
    look(77, 1);
    EXPECT_EQ(Game::mainPlayer().m_nGroupID, 77);
    EXPECT_FALSE(d.getButton(TeammDialog::BTN_CREATE)->visible()) << "no create button in a team";
    // Hiding the button must also take it out of reach of a tap, or a player in a team could still
    // ask for a new one.
    EXPECT_FALSE(stageTap(d.getButton(TeammDialog::BTN_CREATE)));
    EXPECT_TRUE(d.getButton(TeammDialog::BTN_LEAVE)->visible());
    EXPECT_TRUE(d.getButton(TeammDialog::BTN_REFRESH)->visible());
    EXPECT_FLOAT_EQ(d.getPanel(142)->height(), 252) << "the captain's member menu";
    sent.clear();
    ASSERT_TRUE(stageTap(d.getButton(TeammDialog::BTN_LEAVE)));
    EXPECT_EQ(sentOf(10243).size(), 1u);
    // Id 0 means no team. The same message in reverse has to bring back the create button without
    // the window being opened again.
    look(0, 0);
    EXPECT_TRUE(d.getButton(TeammDialog::BTN_CREATE)->visible()) << "out of the team again";
    EXPECT_FALSE(d.getButton(TeammDialog::BTN_LEAVE)->visible());
    // The creature list and the registered handlers are static and would otherwise stay in place
    // for the next test.
    CreatureManager::Clear();
    MsgProc_Cret::reset();
}

// Any creature's masked look update (575) refreshes the shown window's
// buttons, a monster's as well as a player's.
TEST_F(TeamWindow, AMonstersLookUpdateRefreshesTheShownWindowsButtons)
{
    MsgProc_Cret::Init();
    CreatureManager::Add(Game::mainPlayerPtr());
    auto mon = std::make_shared<Monster>();
    // The id is kept as text, while the message names the creature by number; 9 has to find "9".
    mon->m_szTmpID = "9";
    CreatureManager::Add(mon);
    Game::mainPlayer().m_nGroupID = 0;
    TeammDialog& d = openTeam();
    showWithPictures(d);
    ASSERT_TRUE(d.getButton(TeammDialog::BTN_CREATE)->visible());
    // Set directly, so the window still shows its create button. If that button goes, it can be
    // due to nothing but the monster's update.
    Game::mainPlayer().m_nGroupID = 77; // joined, the window not told yet
    Wire w;
    // The mask has just bit 25 set, so one value follows. It says nothing about teams, which shows
    // that the refresh does not depend on what changed.
    w.u32(9).i8(1).u32(1u << 25).i32(1).i32(12); // the monster's level
    MsgProc::ProcessMsg(stNewCreatureChangeFeature::value, wiretest::received(stNewCreatureChangeFeature::value, w.bytes()));
    EXPECT_EQ(mon->m_nLevel, 12);
    EXPECT_FALSE(d.getButton(TeammDialog::BTN_CREATE)->visible()) << "the window follows the team it is in";
    CreatureManager::Clear();
    MsgProc_Cret::reset();
}

TEST_F(TeamWindow, TheTabCaptionsStandSixUnitsInFromTheLeft)
{
    auto& d = openTeam();
    // The captions can be measured once the window has loaded. The limit of 50 frames makes a load
    // that never finishes fail in the checks below and not hang the test.
    for (int i = 0; i < 50 && d.isloading(); ++i) frame();
    for (int id : {9, 10, 11}) {
        auto b = d.getButton(id);
        // Stops here if the button or its text field is missing, since the next lines read through
        // both pointers.
        ASSERT_TRUE(b && b->getTextField()) << id;
        EXPECT_FLOAT_EQ(b->getTextField()->x(), 6) << id;
        EXPECT_FALSE(b->text().empty()) << id;
    }
}

} // namespace
} // namespace kit
