// The guild windows: the no-guild list with its paging, marks and founding
// road; the member window's summary, member list, action panel, powers and
// join requests; the invitation tip, the notice editor and the bonfire tip.
#include "platform/gfx/TtfFontEngine.h"
#include <gtest/gtest.h>

#include <algorithm>

#include "BarCover.h"
#include "GuildFixture.h"
#include "component/ActionGate.h"
#include "component/VzEdit.h"
#include "component/VzProgressBar.h"
#include "ui/guild/StructDef/stSingleGuildMemberInfo.h"
#include "ui/guild/guildMembercell.h"
#include "ui/guild/guildinfo2cell.h"
#include "ui/login/createhero.h"
#include "ui/tipmsg/stagenoticelabel.h"

using namespace client;

namespace kit {
namespace {

// Plays the server and the player against the guild windows: Wire builds replies byte by byte,
// reply() hands them to the client, and taps are judged by the recorded messages, script calls,
// tips and control states. The helpers turn short lists of names into full replies and read
// visible rows or buttons back as plain lists. Recorded messages pile up within a test, so the
// expected counts and indexes depend on the order of the steps. The tests cover founding,
// membership, join requests, invitations, the notice and the bonfire tip, and many go on from the
// window state their earlier steps left.
class GuildWindows : public GuildTest {
protected:
    void guildPage(int maxPage, const std::vector<std::string>& names) {
        Wire w;
        w.i8(0).u32(maxPage).i32(int(names.size()));
        // Every record carries a leader text with a server tag and two names. The list test
        // expects label 35 to show only 首领, so one record covers both cutting the tag and cutting
        // at the comma.
        for (size_t i = 0; i < names.size(); ++i) guildRecord(w, int(i) + 1, names[i], 2, "[12区]首领,副手");
        reply(10757, w);
    }
    void applied(const std::vector<std::string>& names) {
        Wire w;
        w.i32(int(names.size()));
        // The number passed is the position in this list, not the one guildPage used: 乙 alone gets
        // 1 here but had 2 on the page. The list test expects 乙 and not 甲 to be marked, so the
        // mark cannot come from this number.
        for (size_t i = 0; i < names.size(); ++i) guildRecord(w, int(i) + 1, names[i]);
        reply(10771, w);
    }
    // op names the request being answered, with the values the client puts in the first byte of
    // 10753: 3 for the name check and 0 for the founding. For op 3 an error of 0 lets the founding
    // go on, and 1 refuses the name.
    void created(int op, int error) {
        Wire w;
        w.i8(op).u32(0).i8(error);
        reply(10754, w);
    }
    std::vector<std::string> rowCaptions() {
        std::vector<std::string> out;
        // Hidden cells are skipped, so the length of the result is also the number of rows shown.
        // The button is used unchecked: a visible cell must have control 38.
        for (auto& c : guild2Dialog::instance->m_cells)
            if (c->visible()) out.push_back(c->cur_name + ":" + bits::find<VzButton>(*c, 38)->text());
        return out;
    }
    std::vector<int> shownActions(guildDialog& d) {
        std::vector<int> out;
        // The result follows the order of ACTIONS, not the position on screen, so expected lists
        // must be written in that order.
        for (int id : guildDialog::ACTIONS)
            if (ctl(d, id)->visible()) out.push_back(id);
        return out;
    }
    void joinPage(int page, int maxPage, const std::vector<std::string>& names) {
        Wire w;
        w.i32(page).i32(maxPage).i32(0).i32(int(names.size()));
        // Names go out in the GB encoding in fields of 48 bytes, tag included; the answers to
        // these requests are checked further down.
        for (const auto& n : names) w.text(gb(n), 48).i8(1).i8(2).u32(30).u8(1).u32(0);
        reply(10787, w);
    }
};

TEST_F(GuildWindows, NoGuildListPagesMarksAndHoldsASecondPageRequest)
{
    guild2Dialog& d = guild2Dialog::getme();
    d.setVisible(true);
    ASSERT_EQ(bodies(10756).size(), 1u);
    // A zero byte, then the page number in four bytes, low byte first. The request for page 2
    // below differs only in its second byte.
    EXPECT_EQ(bodies(10756)[0], (Bytes{0, 1, 0, 0, 0}));
    EXPECT_EQ(sentOf(10770).size(), 1u);

    guildPage(3, {"甲", "乙", "丙", "丁", "戊", "己"});
    // The page held six names but the window has five rows, so 己 is left out instead of causing a
    // write past the last cell.
    EXPECT_EQ(rowCaptions(), (std::vector<std::string>{"甲:申 请", "乙:申 请", "丙:申 请", "丁:申 请", "戊:申 请"}));
    EXPECT_EQ(bits::find<VzLabel>(*d.m_cells[0], 35)->text(), "首领");
    // On page 1 of 3 there is nothing before, so the previous button takes the picture ending in G
    // while the next button keeps the plain one.
    EXPECT_EQ(ctl(d, 49)->getImageURL(), "guild_prevPageG");
    EXPECT_EQ(ctl(d, 50)->getImageURL(), "guild_nextPage");

    applied({"乙"});
    EXPECT_EQ(rowCaptions()[1], "乙:已申请");

    // A tap on the row's button applies with the role name and the guild.
    showWithPictures(d);
    ASSERT_TRUE(tapButton(bits::find<VzButton>(*d.m_cells[0], 38)));
    ASSERT_EQ(sentOf(10758).size(), 1u);
    EXPECT_EQ(bodies(10758)[0].size(), 103u);
    // The guild name fills the last field: 55 + 48 = 103 bytes. Building the string from a pointer
    // stops at the first zero, so this comparison needs a name shorter than its field.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bodies(10758)[0].data()) + 55), gb("甲"));
    ASSERT_TRUE(tapButton(bits::find<VzButton>(*d.m_cells[0], 38)));
    EXPECT_EQ(sentOf(10758).size(), 2u) << "the caption waits for the next list: each tap applies";
    ASSERT_TRUE(tapButton(bits::find<VzButton>(*d.m_cells[1], 38)));
    ASSERT_TRUE(tapButton(bits::find<VzButton>(*d.m_cells[1], 38)));
    EXPECT_EQ(sentOf(10769).size(), 2u) << "an applied guild's button withdraws, on each tap";

    // Next twice before the reply: one request, for page 2.
    tapId(d, 50);
    tapId(d, 50);
    ASSERT_EQ(bodies(10756).size(), 2u);
    EXPECT_EQ(bodies(10756)[1], (Bytes{0, 2, 0, 0, 0}));
    guildPage(3, {"乙", "庚"});
    EXPECT_EQ(rowCaptions(), (std::vector<std::string>{"乙:已申请", "庚:申 请"})) << "rows re-marked from the known list";
    EXPECT_EQ(ctl<VzLabel>(d, 53)->text(), "2");

    // A server without guilds.
    tapId(d, 49);
    // A page count of 0 must not show as page 0: the label stays at 1 and both arrows take their G
    // pictures.
    guildPage(0, {});
    EXPECT_TRUE(rowCaptions().empty());
    EXPECT_EQ(ctl(d, 49)->getImageURL(), "guild_prevPageG");
    EXPECT_EQ(ctl(d, 50)->getImageURL(), "guild_nextPageG");
    EXPECT_EQ(ctl<VzLabel>(d, 53)->text(), "1");
}

TEST_F(GuildWindows, FoundingChecksTheNameFirstAndOpensTheGuildWindowWithinTheWindow)
{
    guild2Dialog& d = guild2Dialog::getme();
    showWithPictures(d);
    tapId(d, 23);
    runFor(300); // the founding panel slides in
    // A refused name's alert covers the window until the player closes it.
    auto closeAlert = [&] {
        // Does nothing when no alert is open, so it can follow any refusal without the test having
        // to know whether that one raised an alert.
        if (!alertdialogmanager::isOpen()) return;
        showWithPictures(*alertdialogmanager::dialog);
        EXPECT_TRUE(tapButton(alertdialogmanager::firstButton()));
    };
    tapId(d, 29);
    EXPECT_TRUE(sentOf(10753).empty()) << "an empty name sends nothing";
    closeAlert();
    // A name that would lose a character the font cannot draw sends nothing.
    platform::setFontEngine(std::make_shared<platform::TtfFontEngine>());
    ctl<VzEdit>(d, 26)->setText("新😀会");
    tapId(d, 29);
    // The real font engine is needed for this one tap only, as it decides which characters can be
    // drawn. It is taken away before the remaining founding steps.
    platform::setFontEngine(nullptr);
    EXPECT_TRUE(sentOf(10753).empty()) << "a name losing a character sends nothing";
    closeAlert();

    ctl<VzEdit>(d, 26)->setText("新会");
    tapId(d, 29);
    ASSERT_EQ(bodies(10753).size(), 1u);
    // The tap does not found anything yet: 3 asks the server to check the name, and the founding
    // request follows only after a good answer.
    EXPECT_EQ(bodies(10753)[0][0], 3);
    created(3, 1);
    EXPECT_TRUE(tipShows(bits::text("system", 147)));
    EXPECT_EQ(bodies(10753).size(), 1u) << "a refused name founds nothing";

    tapId(d, 29);
    created(3, 0);
    // Three messages by now: the refused check, the second check, and the founding sent by the
    // good answer itself without another tap. The founding has 0 in its first byte and the name
    // from offset 1.
    ASSERT_EQ(bodies(10753).size(), 3u);
    EXPECT_EQ(bodies(10753)[2][0], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bodies(10753)[2].data()) + 1), gb("新会"));

    // The answer before the guild id: the window opens only within 1000 ms.
    created(0, 0);
    EXPECT_FALSE(guild2Dialog::instance);
    // The list window is already gone here, so the wait for the guild id is kept in a static
    // member that outlives it.
    EXPECT_TRUE(guild2Dialog::s_isCreate);
    frame(500);
    EXPECT_TRUE(guild2Dialog::s_isCreate) << "at +500 ms the look update still opens the guild window";
    frame(600);
    EXPECT_FALSE(guild2Dialog::s_isCreate) << "at +1100 ms it no longer does";
    EXPECT_FALSE(guildDialog::instance);

    // With the guild id known already the answer opens it at once.
    guild2Dialog::getme().setVisible(true);
    // The id has to be set before the answer arrives; otherwise this would be the waiting case
    // above and no window would open yet.
    Game::mainPlayer().m_nGuildID = 9;
    created(0, 3);
    EXPECT_FALSE(guild2Dialog::instance);
    EXPECT_TRUE(shown(guildDialog::instance));
}

// The opening as a member of guild 5 meets it: the guild is asked for (42/9,
// then 42/46, then 42/3), the summary shows the cache, and a level-1 guild
// shows the locked boss tab, whose tap tells why and opens nothing.
TEST_F(GuildWindows, OpeningAsksForTheGuildAndShowsTheCachedSummary)
{
    myguildTemData::myguildName = "龙门";
    myguildTemData::myguildlvl = 1;
    myguildTemData::myguildmoney = 250;
    myguildTemData::myguildlvupmoney = 1000;
    Game::mainPlayer().m_nGuildID = 5;
    Game::mainPlayer().m_nGuildMaster = 1;
    Game::mainPlayer().m_GuildJF = 77;
    guildDialog& d = guildDialog::getme();
    showWithPictures(d);
    std::vector<int> asked;
    // Other messages sent on opening are passed over, so the test fixes the order of these three
    // only. A number is the group times 256 plus the item: 42 * 256 + 9 = 10761, and likewise
    // 10798 for 46 and 10755 for 3.
    for (const Sent& s : sent)
        if (s.number == 10761 || s.number == 10798 || s.number == 10755) asked.push_back(s.number);
    EXPECT_EQ(asked, (std::vector<int>{10761, 10798, 10755}));
    EXPECT_EQ(bodies(10761)[0], (Bytes{0, 5, 0, 0, 0}));
    d.requireGuildData();
    EXPECT_EQ(bodies(10761).size(), 1u) << "asked once per window";

    // No reply has been given yet, so these values can only come from the cache and the player
    // fields filled in before the window was built.
    EXPECT_EQ(d.getLabel(149)->text(), "龙门");
    EXPECT_EQ(d.getLabel(52)->text(), "1");
    EXPECT_EQ(d.getLabel(53)->text(), "250");
    EXPECT_EQ(d.getLabel(162)->text(), "77");
    EXPECT_EQ(d.getLabel(297)->text(), "250/1000");
    // The bar holds a percentage, not the raw sum: 250 of 1000 is 25.
    EXPECT_EQ(ctl<VzProgressBar>(d, 294)->value(), 25);
    EXPECT_FALSE(ctl<VzProgressBar>(d, 294)->showtext()) << "the bar has no text of its own";
    for (int id : {338, 340}) EXPECT_FALSE(ctl(d, id)->visible()) << "power 1: button " << id;

    ASSERT_TRUE(ctl(d, 341)->visible()) << "guild level below 2";
    tapId(d, 341);
    EXPECT_TRUE(tipShows(bits::text("system", 125)));
    EXPECT_EQ(d.getTab(guildDialog::TAB)->selectindex(), 0) << "the locked tab opens no page";
    // The empty check comes first because back() on an empty list is undefined; a window that
    // called no script at all passes too.
    EXPECT_TRUE(calls().empty() || calls().back() != "huanghuiboss_mianbandakai()");
}

// The gold field takes two digits; the donation sends ten thousand times
// its number (0 for an empty field), once per quick double tap.
TEST_F(GuildWindows, GoldDonationSendsTenThousandTimesTheField)
{
    guildDialog& d = memberWindow(0);
    d.selectTab(0);
    const auto donated = [this](const std::string& call) {
        const auto all = calls();
        return std::count(all.begin(), all.end(), call);
    };
    auto gold = ctl<VzEdit>(d, 154);
    EXPECT_EQ(gold->MaxChar(), 2);
    tapId(d, 155);
    EXPECT_EQ(calls().back(), "HangHuiJuanXIan(0)") << "an empty field donates 0";
    // The gate holds back further donations while no reply has come. Without this wait the next
    // tap would be swallowed and the 99 never sent.
    frame(ActionGate::kNoReplyHoldMs);
    gold->setText("99");
    tapId(d, 155);
    EXPECT_EQ(calls().back(), "HangHuiJuanXIan(990000)");
    // 100 ms is still inside the hold, so the next tap must not add a call; after the full hold
    // the same tap donates again.
    frame(100);
    tapId(d, 155);
    EXPECT_EQ(donated("HangHuiJuanXIan(990000)"), 1) << "a quick second tap";
    frame(ActionGate::kNoReplyHoldMs);
    tapId(d, 155);
    EXPECT_EQ(donated("HangHuiJuanXIan(990000)"), 2);
}

// The help panel shows the guild's description ("uidescript" 9) as tall as
// its text with the label's top gap under it too; a tap on it hides it. The
// red-packet shortcut sets the red packets' description (10) for the
// red-packet page's help button.
TEST_F(GuildWindows, HelpPanelShowsTheDescriptionLastSet)
{
    guildDialog& d = memberWindow(0);
    d.selectTab(0);
    // Guards the comparison below: were the text missing, an empty label would match an empty
    // description and prove nothing.
    ASSERT_FALSE(bits::text("uidescript", 9).empty());
    auto panel = ctl<VzPanel>(d, 244);
    auto text = ctl<VzLabel>(d, 245);
    EXPECT_FALSE(panel->visible());
    tapId(d, 243);
    ASSERT_TRUE(panel->visible());
    EXPECT_EQ(text->text(), bits::text("uidescript", 9));
    EXPECT_FLOAT_EQ(panel->height(), 2 * text->y() + text->gettextBounds().height);
    EXPECT_TRUE(stageTap(panel));
    EXPECT_FALSE(panel->visible());

    d.selectTab(1);
    tapId(d, 254);
    ASSERT_EQ(d.getTab(guildDialog::TAB)->selectindex(), 4);
    tapId(d, 242);
    ASSERT_TRUE(panel->visible());
    EXPECT_EQ(text->text(), bits::text("uidescript", 10));
}

TEST_F(GuildWindows, MemberListSortsPagesLocallyAndGatesTheActionPanelByPower)
{
    guildDialog& d = memberWindow(3);
    std::vector<M> list;
    // Levels run from 10 to 18, so m8 leads the plain members. The next two entries pull the sort
    // keys apart: the player has the lowest level but power 2 and comes first, while the leader
    // has the highest power and level but is offline and comes last.
    for (int i = 0; i < 9; ++i) list.push_back({"m" + std::to_string(i), 0, 10 + i, true});
    list.push_back({"[3区]leader", 3, 99, false});
    list.push_back({"我自己", 2, 5, true});
    members(list);
    ASSERT_EQ(d.memberlst().size(), 11u);
    EXPECT_EQ(d.memberlst()[0]->GetString("szName"), "我自己") << "online, then power";
    EXPECT_EQ(d.memberlst()[1]->GetString("szName"), "m8") << "then level";
    EXPECT_EQ(d.memberlst()[10]->GetString("szName"), "[3区]leader") << "offline last";

    tapId(d, 328);
    tapId(d, 328);
    // Eleven members at five to a page make 5 + 5 + 1, so two taps reach page 3 and its single
    // row. Both taps work without a reply in between because the whole list is already in the
    // client.
    EXPECT_EQ(d.pageInfo(guildDialog::LIST_MEMBERS).cur, 3);
    int shownRows = 0;
    for (auto& r : d.memberCells()) shownRows += r->visible() ? 1 : 0;
    EXPECT_EQ(shownRows, 1);
    // The row drops the server tag although the list entry checked above still has it; the full
    // name is needed for requests. The grey marks an offline member.
    EXPECT_EQ(bits::find<VzLabel>(*d.memberCells()[0], 112)->text(), "leader");
    EXPECT_EQ(bits::find<VzLabel>(*d.memberCells()[0], 112)->textColor(), 0x999999u);
    EXPECT_EQ(ctl(d, 327)->getImageURL(), "guild_prevPage");
    EXPECT_EQ(ctl(d, 328)->getImageURL(), "guild_nextPageG");

    // A shorter list lowers the page.
    members({{"我自己", 3, 5}, {"x", 0, 1}});
    EXPECT_EQ(d.pageInfo(guildDialog::LIST_MEMBERS).cur, 1);

    struct Case {
        int power;
        std::vector<int> actions;
        float height;
    };
    // Up to four buttons fit the low panel of 176; the eight of power 3 need 328. Power 1 gets no
    // more than power 0, and 147 comes last wherever it is shown.
    const std::vector<Case> cases = {{0, {193, 194, 195}, 176},
                                     {1, {193, 194, 195}, 176},
                                     {2, {193, 194, 195, 147}, 176},
                                     {3, {193, 194, 195, 145, 146, 196, 197, 147}, 328}};
    for (const Case& c : cases) {
        // The power is changed on the player while the window stays open, so each tap has to work
        // out the buttons anew instead of using what the window was opened with.
        Game::mainPlayer().m_nGuildMaster = c.power;
        tapMember(d, 1);
        EXPECT_EQ(shownActions(d), c.actions) << "power " << c.power;
        EXPECT_FLOAT_EQ(ctl<VzPanel>(d, 144)->height(), c.height) << "power " << c.power;
        EXPECT_TRUE(ctl<VzPanel>(d, 144)->visible());
    }
    // Read after the loop, so this is the layout for power 3, where 147 is the eighth button.
    EXPECT_FLOAT_EQ(ctl(d, 147)->x(), 208);
    EXPECT_FLOAT_EQ(ctl(d, 147)->y(), 248);

    // The loop left the panel open. It is hidden first, so the check below shows that the tap on
    // the own row did not open it.
    d.hideMemberSelection();
    tapMember(d, 0);
    EXPECT_TRUE(tipShows(bits::text("system", 126)));
    EXPECT_FALSE(ctl<VzPanel>(d, 144)->visible()) << "the own row opens no panel";
}

TEST_F(GuildWindows, PowersLeadershipKickAndLeave)
{
    guildDialog& d = memberWindow(3);
    members({{"我自己", 3, 50}, {"[3区]阿福", 0, 40}});
    tapMember(d, 1);
    tapId(d, 146);
    ASSERT_EQ(bodies(10767).size(), 1u);
    // A name field of 48 bytes and a power of four bytes, whose low byte stands at offset 48. The
    // name keeps its tag, unlike the row's label.
    EXPECT_EQ(bodies(10767)[0].size(), 52u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bodies(10767)[0].data())), gb("[3区]阿福"));
    EXPECT_EQ(bodies(10767)[0][48], 2);

    // The server's change relabels the row.
    Wire w;
    w.text("", 48).text(gb("[3区]阿福"), 48).u32(2).u8(1);
    reply(10768, w);
    EXPECT_EQ(d.memberCells()[1]->mbPower, 2);
    EXPECT_EQ(bits::find<VzLabel>(*d.memberCells()[1], 114)->text(), d.powerNames().at(2));

    // Leadership: the question names the member without the tag.
    tapMember(d, 1);
    tapId(d, 197);
    ASSERT_TRUE(alertdialogmanager::isOpen());
    EXPECT_EQ(alertdialogmanager::message()->text().find("[3区]"), std::string::npos);
    showWithPictures(*alertdialogmanager::dialog);
    ASSERT_TRUE(tapButton(alertdialogmanager::firstButton()));
    ASSERT_EQ(bodies(10767).size(), 2u);
    EXPECT_EQ(bodies(10767)[1][48], 3);

    // Kick and leave ask the server's script first.
    tapMember(d, 1);
    tapId(d, 147);
    // The number after the window's name comes back at the front of the script's answer, 11 for a
    // kick and 10 for leaving, and that is how OnScriptMsg tells the two questions apart.
    EXPECT_EQ(calls().back(), "IsCanLevelGuild(guildDialog`11)");
    // The first tap may have closed the panel, so the member is tapped again only when it is
    // hidden.
    if (!d.getPanel(144)->visible()) tapMember(d, 1);
    tapId(d, 147);
    const auto asked = calls();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "IsCanLevelGuild(guildDialog`11)"), 2) << "each tap asks";
    d.OnScriptMsg({"11&0"});
    EXPECT_TRUE(tipShows(bits::text("system", 250)));
    EXPECT_TRUE(sentOf(10774).empty());
    // A yes to 11 kicks without a further question; 1 in the first byte marks a kick and the name
    // follows. Leaving, below, still asks the player in an alert and sends 0 in that byte.
    d.OnScriptMsg({"11&1"});
    ASSERT_EQ(bodies(10774).size(), 1u);
    EXPECT_EQ(bodies(10774)[0][0], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bodies(10774)[0].data()) + 1), gb("[3区]阿福"));

    d.OnScriptMsg({"10&1"});
    showWithPictures(*alertdialogmanager::dialog);
    ASSERT_TRUE(tapButton(alertdialogmanager::firstButton()));
    ASSERT_EQ(bodies(10774).size(), 2u);
    EXPECT_EQ(bodies(10774)[1][0], 0);
    EXPECT_FALSE(guildDialog::instance) << "leaving closes the window at once";
}

// The members tab button brings the member view back from the join view and
// asks again; coming back from another page with the join view left open
// asks twice (the selection and the button).
TEST_F(GuildWindows, TheMembersTabButtonLeavesTheJoinViewAndAsksAgain)
{
    guildDialog& d = memberWindow(1);
    // Opening the window has already sent some of these, so the checks below count from here
    // instead of from zero.
    const size_t lists = bodies(10763).size(), infos = bodies(10761).size();
    tapId(d, 3);
    EXPECT_EQ(bodies(10763).size(), lists) << "the member view shows: nothing more";
    tapId(d, 253);
    ASSERT_TRUE(ctl<VzPanel>(d, guildDialog::JOIN_VIEW)->visible());
    tapId(d, 3);
    EXPECT_TRUE(ctl<VzPanel>(d, guildDialog::MEMBER_VIEW)->visible());
    EXPECT_FALSE(ctl<VzPanel>(d, guildDialog::JOIN_VIEW)->visible());
    EXPECT_EQ(bodies(10763).size(), lists + 1);
    EXPECT_EQ(bodies(10761).size(), infos + 1);

    tapId(d, 253);
    auto tabs = d.getTab(guildDialog::TAB);
    ASSERT_TRUE(stageTap(tabs->entry(5)->button));
    tapId(d, 3);
    EXPECT_EQ(d.getTab(guildDialog::TAB)->selectindex(), 1);
    EXPECT_EQ(bodies(10763).size(), lists + 3) << "the selection and the button each ask";
    EXPECT_TRUE(ctl<VzPanel>(d, guildDialog::MEMBER_VIEW)->visible());
}

TEST_F(GuildWindows, JoinRequestsPageAnswerAllAndRetreatFromAnEmptyPage)
{
    guildDialog& d = memberWindow(1);
    EXPECT_TRUE(ctl(d, 253)->visible());
    tapId(d, 253);
    ASSERT_EQ(bodies(10786).size(), 1u);
    joinPage(1, 3, {"[5区]甲", "乙", "丙"});
    EXPECT_TRUE(ctl(d, 87)->visible());

    // Next twice before the reply: one request.
    tapId(d, 332);
    tapId(d, 332);
    EXPECT_EQ(bodies(10786).size(), 2u);
    // The reply carries its own page number, so this puts the window on page 3 whatever was asked,
    // ready for the step back below.
    joinPage(3, 3, {"丁"});

    // An empty page 3 asks page 2 and shows nothing until it comes.
    joinPage(3, 3, {});
    ASSERT_EQ(bodies(10786).size(), 3u);
    EXPECT_EQ(bodies(10786)[2], (Bytes{2, 0, 0, 0}));
    EXPECT_TRUE(d.joinCells()[0]->visible()) << "the old rows stay until page 2 arrives";
    joinPage(2, 2, {"甲", "乙", "丙"});

    const size_t before = bodies(10786).size();
    showWithPictures(d);
    ASSERT_TRUE(tapButton(ctl(d, 87)));
    ASSERT_EQ(bodies(10760).size(), 3u);
    // Each of the three answers also asks for the list again. No new list is given here, so the
    // same three rows are still there for button 86, which brings the answers to six.
    EXPECT_EQ(bodies(10786).size(), before + 3);
    // Byte 148 holds the decision: 1 from button 87, which accepts all, and 0 from button 86,
    // which declines all.
    EXPECT_EQ(bodies(10760)[0][148], 1);
    ASSERT_TRUE(tapButton(ctl(d, 86)));
    EXPECT_EQ(bodies(10760).size(), 6u);
    EXPECT_EQ(bodies(10760)[5][148], 0);

    // The guild's name goes back in the answers as the server sent it, even
    // one that fills its field.
    const std::string full(48, 'G');
    Wire own;
    // raw() puts in all 48 bytes with no closing zero, so a name read only up to a zero would run
    // on into the numbers behind it.
    own.zeros(8).u32(5).u32(3).u32(1).raw(full).u32(700).u32(900).zeros(8);
    reply(10755, own);
    ASSERT_TRUE(tapButton(ctl(d, 87)));
    const Bytes answer = bodies(10760).back();
    EXPECT_NE(std::search(answer.begin(), answer.end(), full.begin(), full.end()), answer.end());
}

TEST_F(GuildWindows, InvitationTipShowsTheNameWithoutTagAndAnswersWithTheBytesReceived)
{
    // The HUD has to exist before the reply, because it keeps the invitations in guildinfos, from
    // which the tip is filled.
    hud();
    Wire inv;
    inv.i8(0).text(gb("[3区]Tom"), 48).text("G", 48);
    reply(10817, inv);
    ASSERT_EQ(hud().guildinfos.size(), 1u);
    guildalertDialog& tip = guildalertDialog::getme();
    tip.setVisible(true);
    tip.setinfo(hud().guildinfos[0].name1, hud().guildinfos[0].name2);
    const std::string shownText = tip.getLabel(GuildTipBase::LABEL_TEXT)->text();
    EXPECT_NE(shownText.find("Tom"), std::string::npos);
    EXPECT_EQ(shownText.find("[3区]"), std::string::npos);
    EXPECT_EQ(tip.getLabel(GuildTipBase::LABEL_TEXT)->m_TextField().leading(), 16);
    showWithPictures(tip);
    ASSERT_TRUE(tapButton(tip.getButton(GuildTipBase::BTN_ACCEPT)));
    ASSERT_EQ(bodies(10817).size(), 1u);
    Wire want;
    // The answer repeats both name fields behind one byte, 1 for accepting and 2 for declining.
    // The tag missing from the shown text must be back here.
    want.u8(1).text(gb("[3区]Tom"), 48).text("G", 48);
    EXPECT_EQ(bodies(10817)[0], want.bytes());
    EXPECT_FALSE(guildalertDialog::instance);

    // A name filling all 48 bytes goes back exactly as it came; markup stays text.
    const std::string full(48, 'n');
    Wire longName;
    longName.i8(0).raw(full).text("<b>x</b>", 48);
    reply(10817, longName);
    guildalertDialog& again = guildalertDialog::getme();
    again.setinfo(hud().guildinfos.back().name1, hud().guildinfos.back().name2);
    EXPECT_NE(guildalertDialog::markup("<b>x</b>", "G").find("&lt;b&gt;x&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(again.getLabel(GuildTipBase::LABEL_TEXT)->text().find("&lt;b&gt;x&lt;/b&gt;"), std::string::npos)
        << "the guild's name stays text in the tip's markup";
    showWithPictures(again);
    ASSERT_TRUE(tapButton(again.getButton(GuildTipBase::BTN_DECLINE)));
    ASSERT_EQ(bodies(10817).size(), 2u);
    Wire want2;
    want2.u8(2).raw(full).text("<b>x</b>", 48);
    EXPECT_EQ(bodies(10817)[1], want2.bytes());

    // The names kept for the answers go oldest first: the newest invitation's
    // names stay however they sort among eighty others.
    for (int i = 0; i < 40; ++i) {
        Wire w;
        w.i8(0).text("p" + std::to_string(i), 48).text("g" + std::to_string(i), 48);
        reply(10817, w);
    }
    // Forty invitations with two names each make the eighty. Capital A sorts before all the other
    // names used here, so a store that dropped its lowest key instead of its oldest entry would
    // lose this one.
    const std::string lowest(48, 'A');
    Wire last;
    last.i8(0).raw(lowest).text("zz", 48);
    reply(10817, last);
    guildalertDialog& third = guildalertDialog::getme();
    third.setinfo(hud().guildinfos.back().name1, hud().guildinfos.back().name2);
    showWithPictures(third);
    ASSERT_TRUE(tapButton(third.getButton(GuildTipBase::BTN_ACCEPT)));
    Wire want3;
    want3.u8(1).raw(lowest).text("zz", 48);
    EXPECT_EQ(bodies(10817).back(), want3.bytes());
}

TEST_F(GuildWindows, NoticeEditorSavesWhatFitsAndClosesOnTheServersYes)
{
    guildDialog& d = memberWindow(2);
    myguildTemData::myguildNotice = "旧公告";
    GuildEditDialog& e = GuildEditDialog::getme();
    e.setVisible(true);
    EXPECT_EQ(e.getEdit(GuildEditDialog::EDIT)->text(), "旧公告");

    e.getEdit(GuildEditDialog::EDIT)->setText("");
    e.save();
    ASSERT_EQ(bodies(10772).size(), 1u);
    // An emptied notice is saved as one space (0x20) at offset 5, and the rest is zeros. 517 - 5
    // leaves 512 bytes for the text, which the 600 bytes tried next exceed.
    Bytes want{0, 0, 0, 0, 0, 0x20};
    want.resize(517, 0);
    EXPECT_EQ(bodies(10772)[0], want);
    EXPECT_EQ(myguildTemData::myguildNotice, " ");

    // 300 Chinese characters take 600 bytes: refused, nothing sent or cached.
    std::string big;
    for (int i = 0; i < 300; ++i) big += "会";
    e.getEdit(GuildEditDialog::EDIT)->setText(big);
    stagenoticelabel::resetForTest();
    ASSERT_TRUE(tapButton(e.getButton(GuildEditDialog::BTN_SAVE)));
    EXPECT_EQ(bodies(10772).size(), 1u);
    EXPECT_EQ(myguildTemData::myguildNotice, " ");
    // The notice says the text is too long, not the boss page's description.
    ASSERT_FALSE(bits::text("guild", 9).empty());
    EXPECT_TRUE(tipShows(bits::text("guild", 9))) << centreTip();
    EXPECT_FALSE(tipShows(bits::text("guild", 8)));

    e.getEdit(GuildEditDialog::EDIT)->setText("新公告");
    e.save();
    Wire ok;
    ok.i8(0).i8(0);
    reply(10773, ok);
    EXPECT_EQ(d.getLabel(248)->text(), "新公告");
    // The yes destroys the editor, so the reference e must not be used from here on; the next step
    // fetches a new one through getme().
    EXPECT_FALSE(GuildEditDialog::instance);
    EXPECT_TRUE(tipShows(bits::text("system", 214)));
    // An officer's words are drawn as plain text: the tags typed in them
    // neither style the notice nor show; a "<" that opens no tag stays.
    GuildEditDialog::getme().setVisible(true);
    GuildEditDialog::getme().getEdit(GuildEditDialog::EDIT)->setText("<font size='40'>[系统]</font> 1<2 & 'x'");
    GuildEditDialog::getme().save();
    reply(10773, ok);
    // Both font tags are gone with their attributes, while the lone < and the other special
    // characters are escaped, so the label shows them as typed.
    const std::string plain = "[系统] 1&lt;2 &amp; &#39;x&#39;";
    EXPECT_EQ(d.getLabel(248)->text(), plain);
    // The first label was set by the reply. Closing and building the window again checks that the
    // cached notice goes through the same cleaning.
    d.Close();
    EXPECT_EQ(memberWindow(2).getLabel(248)->text(), plain) << "and when the window is built again";
}

TEST_F(GuildWindows, FundsBarShowsItsShareAboveItsTrough)
{
    guildDialog& d = memberWindow(3);
    d.selectTab(0);
    Wire w;
    w.zeros(8).u32(5).u32(3).u32(3).text(gb("龙门客栈"), 48).u32(1200).u32(5000).zeros(8);
    reply(10755, w);
    EXPECT_EQ(d.getLabel(297)->text(), "1200/5000");
    auto bar = ctl<VzProgressBar>(d, 294);
    ASSERT_TRUE(bar);
    // 1200 of 5000 is 24 percent; this time the numbers come from the server's reply, not from a
    // cache filled by the test.
    EXPECT_EQ(bar->value(), 24);
    EXPECT_EQ(pictureOverBar(*bar), "") << "the trough is drawn under the bar, not over its fill";
}

TEST_F(GuildWindows, BonfireTipGoesThroughTheScript)
{
    GuildFireTipDialog& tip = GuildFireTipDialog::getme();
    tip.setVisible(true);
    EXPECT_EQ(tip.getLabel(GuildTipBase::LABEL_TEXT)->text(), bits::text("guildFire", 1));
    showWithPictures(tip);
    ASSERT_TRUE(tapButton(tip.getButton(GuildTipBase::BTN_ACCEPT)));
    // Accepting here calls a script function, unlike the invitation tip, which sends a message;
    // the tip still closes itself.
    EXPECT_EQ(calls().back(), "hanghuizhudi_enter()");
    EXPECT_FALSE(GuildFireTipDialog::instance);
}

} // namespace
} // namespace kit
