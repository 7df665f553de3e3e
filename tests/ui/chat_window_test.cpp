// The chat window against its sample layout and the HUD: what a typed line
// sends from each tab, the lines in the lists and on the ticker, the name
// menu's actions (the team invitation made after a team), the voice rows and
// their auto-play, the settings dialog and the team tip.
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "component/VzCheckBox.h"
#include "component/VzEdit.h"
#include "component/VzJoyStick.h"
#include "component/VzListBox.h"
#include "component/VzTab.h"
#include "MsgDefines/ChatMessageEnDecoder.h"
#include "core/MsgProc_Cret.h"
#include "core/MsgProc_Group.h"
#include "ui/chatsystem/ChatSend.h"
#include "creatures/MainPlayer.h"
#include "engine/Base64.h"
#include "engine/Sprintf.h"
#include "platform/gfx/Atlas.h"
#include "ui/chatsystem/chatControlPanel.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/chatsystem/chatMessage.h"
#include "ui/chatsystem/chatSetDialog.h"
#include "ui/hud/HudDialogs.h"
#include "ui/hud/HudPeriphery.h"
#include "ui/team/TeamStaticOp.h"
#include "ui/team/asktointvGroup.h"

using namespace client;

namespace kit {
namespace {

// Drives the real chat window inside the HUD. The window, its histories, the private target and
// the playing flag are static, so whatever a test changes there would leak into the next one
// unless TearDown resets it.
class Chat : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        for (const char* name : {"chat", "chatautosetting", "newTipDialog"}) useLayout(name);
        chatDialog::registerMaker();
        MsgProc_Group::Init();
        auto me = std::make_shared<MainPlayer>();
        me->m_szName = "我自己";
        me->m_szTmpID = "1";
        Game::setMainPlayer(me);
        Brov_Main::szName = "我自己";
        // The eight bytes differ from each other so that a test can find them again, in order, in
        // a sent chat message.
        Brov_Main::setDwUserOnlyId(Bytes{1, 2, 3, 4, 5, 6, 7, 8});
        hud();
    }
    void TearDown() override {
        // An instance exists just when the test opened that dialog, hence the null check. The
        // dialogs are closed first, then the static state is reset, and the base fixture is torn
        // down last.
        for (VzDialog* d : std::initializer_list<VzDialog*>{chatDialog::instance.get(), chatSetDialog::instance.get(),
                                                            asktointvGroup::instance.get()})
            if (d) d->Close();
        chatDialog::msgs.drop();
        chatDialog::m_nTempType = 0;
        chatDialog::privateName.clear();
        chatDialog::isPlayingAudio = false;
        chatDialog::nowAudioPanel.reset();
        TeamStaticOp::_waitingLst.clear();
        MsgProc_Group::reset();
        Brov_Main::szName.clear();
        Brov_Main::setDwUserOnlyId(std::nullopt);
        SocialTest::TearDown();
    }
    chatDialog& chat() { return chatDialog::getme(); }
    bool tipShows(const std::string& text) { return centreTip().find(text) != std::string::npos; }
    void type(const std::string& text) { chat().getEdit(30)->setText(text); }
    // A button can be tapped only in a window that is shown, loaded and at rest, so press() brings
    // it to that state first. A failed ASSERT here leaves this helper alone; the calling test runs
    // on.
    void press(int id) {
        if (!chat().visible() || chat().isloading() || chat().moving()) showWithPictures(chat());
        ASSERT_TRUE(tapButton(chat().getButton(id))) << id;
    }
    void tab(int index) { chat().getTab(4)->setSelectIndex(index); }
    // Returns null for a tab whose list is not built yet or is empty, so tests check the pointer
    // before using the row.
    std::shared_ptr<chatMessage> lastRow(int tabIndex) {
        auto list = chat().listOf(tabIndex);
        return list && list->comCount() ? std::dynamic_pointer_cast<chatMessage>(list->getcom(list->comCount() - 1)) : nullptr;
    }
    const std::deque<std::string>& ticker() { return hud().periphery()->ticker().rows(); }
    // A 569 body's fields.
    static int typeOf(const Sent& s) { return s.bytes[8 + 4]; }
    // The text begins after the 8-byte head and 143 bytes of fixed fields and runs to the end,
    // including its closing zero.
    static std::string textOf(const Sent& s) { return std::string(s.bytes.begin() + 8 + 143, s.bytes.end()); }
    // The words are inserted without JSON escaping, so they must not contain double quotes or
    // backslashes.
    static std::string voice(const std::string& words, const std::string& addr, int ms) {
        return "{\"text\":\"" + words + "\",\"soundaddr\":\"" + Base64::encode(addr) + "\",\"time\":\"" +
               std::to_string(ms) + "\"}";
    }
};

// Follows the sent message 569 from each tab. The tests count the messages sent so far, so each
// step relies on the number left by the one before.
TEST_F(Chat, TypedLinesGoOnTheirChannel)
{
    // A fresh window's all tab sends on near.
    type("hi");
    press(3);
    ASSERT_EQ(sentOf(569).size(), 1u);
    EXPECT_EQ(typeOf(sentOf(569)[0]), 2);
    EXPECT_EQ(chat().getEdit(30)->text(), "");

    tab(2);
    type("hello");
    press(3);
    ASSERT_EQ(sentOf(569).size(), 2u);
    const Sent s = sentOf(569)[1];
    // Head, fixed fields and the five letters with a closing zero: 8 + 143 + 6 = 157 bytes.
    ASSERT_EQ(s.bytes.size(), 8u + 143 + 6);
    EXPECT_EQ(typeOf(s), 8);
    EXPECT_EQ(s.bytes[8 + 5], 1) << "country 1";
    // The sender's name is sent in GB2312 in a 48-byte field filled up with zeros. These three
    // characters take 6 bytes, which leaves 42 zeros.
    const std::string gbName = *platform::utf8ToGb2312("我自己");
    EXPECT_EQ(std::string(s.bytes.begin() + 14, s.bytes.begin() + 14 + gbName.size()), gbName);
    EXPECT_EQ(std::count(s.bytes.begin() + 14 + gbName.size(), s.bytes.begin() + 62, 0), 48 - long(gbName.size()));
    // The player's id lies at bytes 62 to 69, straight after the name, and the 48-byte target
    // field follows at 70. Outside a private chat that field is all zeros.
    EXPECT_EQ(Bytes(s.bytes.begin() + 62, s.bytes.begin() + 70), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(std::count(s.bytes.begin() + 70, s.bytes.begin() + 118, 0), 48) << "no target";
    EXPECT_EQ(s.u32(8 + 118), 0u) << "sendTime 0";
    EXPECT_EQ(s.u32(8 + 139), 6u) << "nSize";
    EXPECT_EQ(textOf(s), std::string("hello\0", 6));

    // From the all tab now: the channel a tab used last.
    tab(0);
    // The all tab has no channel of its own. The world tab was used last, so type 8 is expected
    // and no longer the near type of the first line.
    type("again");
    press(3);
    EXPECT_EQ(typeOf(sentOf(569).back()), 8);

    // 61 characters are refused with notice 84 and stay; 60 are sent.
    const std::string sixty = std::string(30, 'a') + [] {
        std::string s;
        for (int i = 0; i < 30; ++i) s += "字";
        return s;
    }();
    // The limit counts characters and not bytes. The 60-character line is already 120 bytes in
    // UTF-8, and one more letter makes 61 characters, which is refused.
    type(sixty + "b");
    press(3);
    EXPECT_EQ(sentOf(569).size(), 3u);
    EXPECT_TRUE(tipShows(bits::text("system", 84)));
    EXPECT_EQ(chat().getEdit(30)->text(), sixty + "b");
    type(sixty);
    press(3);
    ASSERT_EQ(sentOf(569).size(), 4u);
    // Thirty letters take one byte each, thirty Chinese characters two, and the closing zero one:
    // 91 in all.
    EXPECT_EQ(sentOf(569).back().u32(8 + 139), 30u + 60 + 1) << "the wire counts GB2312 bytes";
    // The successful send has emptied the edit box, so pressing the button again tests the empty
    // line.
    press(3);
    EXPECT_EQ(sentOf(569).size(), 4u) << "an empty line sends nothing";
    EXPECT_TRUE(tipShows(bits::text("system", 85)));
}

TEST_F(Chat, PrivateChatSendsToItsTarget)
{
    // Starting a private chat opens the window on tab 5 and shows the target line. The second
    // argument is the dialog to close on the way, here the HUD itself.
    chatDialog::setPrivateChat("[3区]Ann", hud::liveDialog("control").get());
    EXPECT_TRUE(chat().visible() || chat().isloading());
    EXPECT_EQ(chat().getTab(4)->selectindex(), 5);
    EXPECT_TRUE(chat().getLabel(44)->visible());
    EXPECT_TRUE(hud().visible() || !hud().disposed()) << "the HUD as the dialog to close closes nothing";
    // Going to the all tab does not end the private chat: the line still goes out as type 1 with
    // its target.
    tab(0);
    type("psst");
    press(3);
    ASSERT_EQ(sentOf(569).size(), 1u);
    const Sent s = sentOf(569)[0];
    EXPECT_EQ(typeOf(s), 1);
    // The target field starts at byte 70. The name keeps its zone tag there, although the tag is
    // removed in the chat rows.
    const std::string target = *platform::utf8ToGb2312("[3区]Ann");
    EXPECT_EQ(std::string(s.bytes.begin() + 70, s.bytes.begin() + 70 + target.size()), target) << "sent with its tag";
    EXPECT_TRUE(chat().getLabel(44)->visible()) << "the target line stays on the all tab";
}

TEST_F(Chat, LinesReachListsAndTicker)
{
    // AddChat takes type, sender, text and target. The same line is then read from the row and
    // from the ticker, which treat the zone tag differently.
    chatDialog::AddChat(8, "[12区]Bob", "hi", "");
    auto row = lastRow(0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->markup().find("[12区]"), std::string::npos) << row->markup();
    EXPECT_NE(row->markup().find("Bob"), std::string::npos);
    EXPECT_EQ(row->senderName(), "[12区]Bob") << "the name menu keeps the whole name";
    ASSERT_FALSE(ticker().empty());
    EXPECT_NE(ticker().back().find("[12区]Bob"), std::string::npos) << "the ticker shows the full name";

    const size_t onTicker = ticker().size();
    chatDialog::AddChat(13, "GM", "gm line", "");
    chatDialog::AddChat(14, "", "centre line", "");
    EXPECT_EQ(ticker().size(), onTicker) << "types 13 and 14 never reach the ticker";
    EXPECT_EQ(chat().listOf(0)->comCount(), 3);
    // A private line counts as the player's own when the sender is the name set by the fixture.
    // The list still gets a row for it; just the ticker leaves it out.
    chatDialog::AddChat(1, "我自己", "mine", "Ann");
    EXPECT_EQ(ticker().size(), onTicker) << "the player's own private line stays off the ticker";
    chatDialog::AddChat(1, "Ann", "yours", "我自己");
    EXPECT_EQ(ticker().size(), onTicker + 1);

    // The world tab's page is built on first opening: the world line waits
    // there, and the rebuild leaves the centre line out.
    EXPECT_FALSE(chat().listOf(2));
    // Opening the tab builds its list from the histories and rebuilds the all list too. Five lines
    // were added so far, and without the centre line four rows remain there.
    tab(2);
    ASSERT_TRUE(chat().listOf(2));
    EXPECT_EQ(chat().listOf(2)->comCount(), 1);
    EXPECT_EQ(chat().listOf(0)->comCount(), 4) << "the rebuilt all list lacks the centre line";
    chatDialog::AddChat(8, "Cid", "live", "");
    EXPECT_EQ(chat().listOf(2)->comCount(), 2);

    // Clearing removes both the stored histories and the visible rows. With the histories left,
    // the next rebuild would bring the lines back.
    chat().clearAllRecords();
    EXPECT_FALSE(chatDialog::msgs.exists(0));
    EXPECT_EQ(chat().listOf(0)->comCount(), 0);
}

TEST_F(Chat, AllListKeepsSixtyRowsAndSystemLinksOfferTheirItem)
{
    // The list shows fewer rows than the history keeps, 60 against 100, so the 61st line removes a
    // row although the history is not full.
    for (int i = 0; i < 61; ++i) chatDialog::AddChat(2, "Bob", "l" + std::to_string(i), "");
    EXPECT_EQ(chat().listOf(0)->comCount(), 60);
    // In a system line the link has a base id in place of a record. Id 0 leaves the name in
    // italics and the row without an item.
    chatDialog::AddChat(3, "", "获得<i>名,0</i>", "");
    auto row = lastRow(0);
    ASSERT_TRUE(row);
    EXPECT_NE(row->markup().find("<i>名</i>"), std::string::npos) << row->markup();
    EXPECT_EQ(row->itemId(), 0) << "base id 0: no tooltip";
    row->onLabelTap();
    EXPECT_FALSE(chat().getComponent(35)->visible()) << "a system line opens no name menu";
}

TEST_F(Chat, NameMenuActsOnTheSender)
{
    // The window is brought up before the taps, and the menu is checked after each. Component 35
    // is the name menu, and its buttons act on the name kept from the tapped row.
    showWithPictures(chat());
    chatDialog::AddChat(2, "我自己", "own", "");
    lastRow(0)->onLabelTap();
    EXPECT_FALSE(chat().getComponent(35)->visible()) << "one's own line opens no menu";
    chatDialog::AddChat(2, "[5区]Tom", "hey", "");
    lastRow(0)->onLabelTap();
    EXPECT_TRUE(chat().getComponent(35)->visible());
    EXPECT_EQ(chat().nameMenuPlayer(), "[5区]Tom");

    // Without a team: the team is made first, the invitation follows its success once.
    Game::mainPlayer().m_nGroupID = 0;
    // With group id 0 the menu closes and just the request for a new team goes out. The invitation
    // has to wait, as there is no team to invite to yet.
    press(38);
    EXPECT_FALSE(chat().getComponent(35)->visible());
    EXPECT_EQ(sentOf(10241).size(), 1u);
    EXPECT_TRUE(sentOf(10250).empty());
    Wire ok;
    // The reply carries eight zero bytes, the team id 77 and error code 0. Its success releases
    // the waiting name, which is then gone, so the same reply sent again finds nobody to invite.
    ok.zeros(8).u32(77).i8(0);
    MsgProc::ProcessMsg(10242, wiretest::received(10242, ok.bytes()));
    ASSERT_EQ(sentOf(10250).size(), 1u);
    const std::string tom = *platform::utf8ToGb2312("[5区]Tom");
    const Bytes invite = sentOf(10250)[0].bytes;
    EXPECT_EQ(std::string(invite.begin() + 8, invite.begin() + 8 + tom.size()), tom);
    MsgProc::ProcessMsg(10242, wiretest::received(10242, ok.bytes()));
    EXPECT_EQ(sentOf(10250).size(), 1u) << "a second success sends nothing more";
    // With a team: at once. An empty name does nothing.
    Game::mainPlayer().m_nGroupID = 77;
    // Each menu action closes the menu, so it is opened again before the next press.
    chat().Opencheck("[5区]Tom");
    press(38);
    EXPECT_EQ(sentOf(10250).size(), 2u);
    TeamStaticOp::invite("");
    EXPECT_EQ(sentOf(10250).size(), 2u);

    chat().Opencheck("[5区]Tom");
    press(40);
    ASSERT_EQ(sentOf(2563).size(), 1u);
    EXPECT_EQ(sentOf(2563)[0].u32(8), 0u) << "friend, a four-byte kind";
    chat().Opencheck("[5区]Tom");
    press(39);
    EXPECT_EQ(sentOf(10816).size(), 1u);
    chat().Opencheck("[5区]Tom");
    // Button 36 starts a private chat with the sender: type 1, the name with its tag, and tab 5
    // selected.
    press(36);
    EXPECT_EQ(chatDialog::m_nTempType, 1);
    EXPECT_EQ(chatDialog::privateName, "[5区]Tom");
    EXPECT_EQ(chat().getTab(4)->selectindex(), 5);
}

TEST_F(Chat, VoiceRowsAndAutoPlay)
{
    // All four auto-play settings are on, so a line missing from a queue was refused for its
    // sender, type or address and not for a setting.
    auto& s = stUserSettingsEndecoder::settinginfo;
    for (const char* f : {"boAutoNearspeak", "boAutoWroldspeak", "boAutoGuildspeak", "boAutoTeamspeak"}) s.SetValue(f, true);
    chatDialog::AddChat(8, "Ann", voice("world words", "http://v.example/w", 1500), "");
    auto row = lastRow(0);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->bubbleShown());
    EXPECT_FLOAT_EQ(row->bubbleWidth(), 88);
    EXPECT_EQ(row->bubbleLabel(), "2\"");
    EXPECT_NE(row->markup().find("world words"), std::string::npos);
    EXPECT_NE(ticker().back().find("world words<font color='#33dd00'>("), std::string::npos) << ticker().back();
    chatDialog::AddChat(2, "Bob", voice("near <b>", "http://v.example/n", 60000), "");
    EXPECT_NE(lastRow(0)->markup().find("near &lt;b&gt;"), std::string::npos) << "a voice line's words are escaped";
    EXPECT_FLOAT_EQ(lastRow(0)->bubbleWidth(), 410);
    // Three lines that must not play by themselves: the player's own, a private one and one with a
    // file address. The near queue therefore still holds Bob's line alone.
    chatDialog::AddChat(2, "我自己", voice("mine", "http://v.example/m", 10), "");
    chatDialog::AddChat(1, "Ann", voice("private", "http://v.example/p", 10), "我自己");
    chatDialog::AddChat(2, "Eve", voice("bad", "file:///etc/passwd", 10), "");
    EXPECT_FALSE(lastRow(0)->bubbleShown()) << "an address that is not http(s) is plain text";
    EXPECT_NE(lastRow(0)->markup().find("soundaddr"), std::string::npos) << "the row shows the whole text";
    EXPECT_NE(ticker().back().find("bad<font color='#33dd00'>("), std::string::npos)
        << "the ticker shows the words and the marker without checking the address: " << ticker().back();
    EXPECT_EQ(chat().queues().size(2), 1u) << "own, private and bad lines are never queued";
    EXPECT_EQ(chat().queues().size(8), 1u);

    chat().autoPlayTick();
    EXPECT_TRUE(chatDialog::isPlayingAudio);
    EXPECT_EQ(chat().queues().size(2), 0u) << "near plays before world";
    chat().autoPlayTick();
    EXPECT_EQ(chat().queues().size(8), 1u) << "nothing starts while one plays";
    // Clearing the flag by hand stands for the end of playback. With the world setting off, the
    // tick then starts nothing and the line stays queued.
    chatDialog::isPlayingAudio = false;
    s.SetValue("boAutoWroldspeak", false);
    chat().autoPlayTick();
    EXPECT_EQ(chat().queues().size(8), 1u);
    s.SetValue("boAutoWroldspeak", true);
    // The ticks so far were called directly. Running 1100 ms in steps of 100 passes the 1000 ms
    // timer once, and the window has to play the line without help.
    runFor(1100, 100);
    EXPECT_EQ(chat().queues().size(8), 0u) << "the window's 1000 ms timer plays it";

    // Rebuilding the lists queues nothing again; a reused row loses its bubble.
    tab(1);
    EXPECT_EQ(chat().queues().size(2), 0u);
    // Bob's voice line is still in the near history and is drawn again here. If a rebuild queued
    // lines as arrivals do, old messages would start to play on each change of tab.
    chat().refresh();
    chatDialog::AddChat(2, "Bob", "plain", "");
    EXPECT_FALSE(lastRow(1)->bubbleShown());
}

// A world line from the server as a player sent it.
Bytes worldLine(const std::string& sender, const std::string& text)
{
    // setString can fail, and that is checked here, so a text the wire cannot carry shows up as a
    // failure in this helper.
    ChatMessageEnDecoder m;
    m.SetValue("btChatType", int8_t(chat::WORLD));
    m.SetValue("szName", sender);
    EXPECT_TRUE(m.setString(text));
    Bytes b = m.GetData();
    // The command goes into bytes 6 and 7 of the head, high byte first, before the bytes are
    // handed to ProcessMsg.
    b[6] = uint8_t(ChatMessageEnDecoder::value >> 8);
    b[7] = uint8_t(ChatMessageEnDecoder::value & 0xFF);
    return b;
}

TEST_F(Chat, APlayersLineIsPlainTextInEveryRowAndOnTheTicker)
{
    // Lines arrive here through ProcessMsg and not through AddChat, so the whole way from the wire
    // to the row is covered. Init comes before the first message.
    MsgProc_Cret::Init();
    // Markup that imitates a red system notice. It uses single quotes, so it can also stand inside
    // a JSON string without breaking it.
    const std::string fake = "<font color='#ff0000' size='30'>[系统] 账号异常</font>";
    struct Case {
        std::string text;
        std::string shows;  // in the row
        std::string ticker; // on the ticker
    } cases[] = {
        // Voice-shaped, its words a zone tag that both remove: no voice that
        // can play, so the row shows the whole text; the ticker shows the
        // words (none) and the voice marker, whatever the address.
        {R"({"text":"[1区]","soundaddr":")" + fake + R"(","time":1})",
         "&lt;font color=&#39;#ff0000&#39; size=&#39;30&#39;&gt;[系统] 账号异常&lt;/font&gt;",
         "<font color='#e0d4aa'><font color='#33dd00'>("},
        {fake, "&lt;font color=&#39;#ff0000&#39; size=&#39;30&#39;&gt;[系统] 账号异常&lt;/font&gt;",
         "&lt;font color=&#39;#ff0000&#39; size=&#39;30&#39;&gt;[系统] 账号异常&lt;/font&gt;"},
        {voice("<font size='30'>hi</font>", "http://v.example/1", 1000), "&lt;font size=&#39;30&#39;&gt;hi&lt;/font&gt;",
         "&lt;font size=&#39;30&#39;&gt;hi&lt;/font&gt;"},
    };
    tab(2); // the world tab's list exists: the line shows there too
    for (const Case& c : cases) {
        MsgProc::ProcessMsg(ChatMessageEnDecoder::value, worldLine("<b>路人</b>", c.text));
        // Each list builds its own row from the line, so both have to escape it.
        for (int list : {0, 2}) {
            auto row = lastRow(list);
            ASSERT_TRUE(row) << c.text;
            // The search is for the sender's own colour and size, because the client's own font
            // tags are allowed in the row and a plain search for a font tag would match them.
            EXPECT_EQ(row->markup().find("<font color='#ff0000'"), std::string::npos) << row->markup();
            EXPECT_EQ(row->markup().find("<font size='30'"), std::string::npos) << row->markup();
            EXPECT_NE(row->markup().find(c.shows), std::string::npos) << row->markup();
            EXPECT_NE(row->markup().find("&lt;b&gt;路人"), std::string::npos) << "the name too: " << row->markup();
        }
        EXPECT_EQ(ticker().back().find("<font color='#ff0000'"), std::string::npos) << ticker().back();
        EXPECT_EQ(ticker().back().find("<font size='30'"), std::string::npos) << ticker().back();
        EXPECT_NE(ticker().back().find(c.ticker), std::string::npos) << ticker().back();
    }
    // Built again from the histories, the rows read the same.
    chat().refresh();
    EXPECT_EQ(lastRow(0)->markup().find("<font size='30'"), std::string::npos) << lastRow(0)->markup();
    // The last case was a voice line with a usable address. Its words are escaped, yet it must
    // still be recognised as voice after the rebuild.
    EXPECT_TRUE(lastRow(0)->bubbleShown()) << "the voice line still plays";
}

TEST_F(Chat, ALineTheWireCannotHoldStaysTypedWithTheReason)
{
    // GB2312 has no emoji, so the line cannot be converted. It is refused as a whole and stays in
    // the edit box for the player to change; without the emoji the same words are sent.
    type("你好😀");
    press(3);
    EXPECT_TRUE(sentOf(569).empty());
    EXPECT_EQ(chat().getEdit(30)->text(), "你好😀");
    EXPECT_TRUE(tipShows(kUnsentLineText));
    type("你好");
    press(3);
    EXPECT_EQ(sentOf(569).size(), 1u);
    EXPECT_EQ(chat().getEdit(30)->text(), "");
}

TEST_F(Chat, HoldToTalkShowsItsCountdownAndEndsByReleaseOrMovingOut)
{
    // The first argument of recordTouch is the kind of touch: 3 hovers, 0 presses, 1 moves and 2
    // releases. The state goes from 2 on hover to 1 while recording and back to 0 when it ends.
    chatDialog& c = chat();
    auto talk = c.getButton(2);
    ASSERT_TRUE(talk);
    const auto r = talk->getBounds(nullptr);
    c.recordTouch(3);
    EXPECT_EQ(c.recordState(), 2) << "hover";
    c.recordTouch(0, r.x + 5, r.y + 5);
    EXPECT_EQ(c.recordState(), 1);
    EXPECT_TRUE(c.getComponent(24)->visible());
    EXPECT_EQ(c.getLabel(27)->text(), sprintf(bits::text("system", 86), 60));
    // Three seconds in steps of 100 ms take the countdown from 60 to 57.
    runFor(3000, 100);
    EXPECT_EQ(c.getLabel(27)->text(), sprintf(bits::text("system", 86), 57));
    // The tolerance is measured from the button's edge: 15 units above its top goes on recording,
    // 25 is beyond the 20 allowed and cancels.
    c.recordTouch(1, r.x + 5, r.y - 15);
    EXPECT_EQ(c.recordState(), 1) << "within 20 units of the button it goes on";
    c.recordTouch(1, r.x + 5, r.y - 25);
    EXPECT_EQ(c.recordState(), 0) << "more than 20 units above cancels";
    EXPECT_FALSE(c.getComponent(24)->visible());
    // Two more seconds must not change the 57. A timer still running after the cancel would show
    // 55.
    runFor(2000, 100);
    EXPECT_EQ(c.getLabel(27)->text(), sprintf(bits::text("system", 86), 57)) << "the countdown stopped";
    c.recordTouch(0, r.x + 5, r.y + 5);
    c.recordTouch(2, r.x + 5, r.y + 5);
    EXPECT_EQ(c.recordState(), 0) << "a release ends it";
}

TEST_F(Chat, BubblePicturesAreCutFromTheAtlas)
{
    // Each bubble picture is cut into three parts. The middle widths checked below leave 40 units
    // for the two ends: 100 - 40 = 60 and 120 - 40 = 80. The height stays whole.
    loadAtlas("ui_chat", {{"voice_message_as", 120, 40}, {"voice_message1_as", 100, 40}});
    // Called for its effect: making the window cuts the pictures. The atlas must be loaded before
    // this, and the parts can be looked up only after it.
    chat();
    auto atlas = AssetManager::getme().getTextureAtlas("ui_chat");
    ASSERT_TRUE(atlas);
    ASSERT_TRUE(atlas->texture("voice_message1_2"));
    EXPECT_FLOAT_EQ(atlas->texture("voice_message1_1")->width(), 20);
    EXPECT_FLOAT_EQ(atlas->texture("voice_message1_2")->width(), 60);
    EXPECT_FLOAT_EQ(atlas->texture("voice_message_2")->width(), 80);
    EXPECT_FLOAT_EQ(atlas->texture("voice_message_3")->height(), 40);
}

TEST_F(Chat, SettingsBoxesSendTheRecordAndTickerRowsSizeThemselves)
{
    stUserSettingsEndecoder::boReceived = true;
    press(54);
    auto& set = chatSetDialog::getme();
    EXPECT_TRUE(set.visible() || set.isloading());
    auto box = set.getCheckbox(3);
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->selected());
    // The box is set first and toggle() called after it, as the handler takes the new state from
    // there. Exactly one settings record may go out, and the stored setting must follow the box.
    box->setSelected(true);
    set.toggle(3);
    EXPECT_EQ(sentOf(682).size(), 1u) << "one toggle, one record";
    EXPECT_TRUE(stUserSettingsEndecoder::settinginfo.boAutoWroldspeak());

    // A ticker row works without the chat window. A short line gets the smallest height, 28, and
    // an empty one hides the row.
    chatControlPanel row;
    row.setword("");
    EXPECT_FALSE(row.visible()) << "an empty line hides its row";
    row.setword("one line");
    EXPECT_TRUE(row.visible());
    EXPECT_FLOAT_EQ(row.height(), 28);
}

// The chat opener (51) lies over the joystick area. The construction hides
// it; once shown, a touch that begins on it opens the chat window and does
// nothing to the stick or to the automatic play. A tap on the ticker opens
// the chat the same way, and only while it is hidden.
TEST_F(Chat, ATouchOnTheChatOpenerOpensTheChatAndLeavesTheJoystickAlone)
{
    control& h = hud();
    showWithPictures(h);
    auto opener = h.button(51);
    EXPECT_FALSE(opener->visible()) << "hidden by the construction";
    // The test shows the opener itself, since a hidden button would not be hit by the touch.
    opener->setVisible(true);
    MainPlayer& me = Game::mainPlayer();
    // Set so that a change would be noticed: were the touch to reach the stick, automatic play
    // could be broken off.
    me.m_boAutoQuest = true;
    auto joy = h.getTyped<VzJoyStick>(19);
    ASSERT_TRUE(joy);
    const auto b = opener->getBounds(nullptr);
    const platform::Point at{b.x + b.width / 2, b.y + b.height / 2};
    // Checks first that the middle of the opener is not covered by another object. Without this, a
    // failure further down could come from the layout and not from the touch handling.
    const platform::DisplayObject* hit = rt->stage().hitTest(at);
    ASSERT_TRUE(hit && hit->isInside(opener.get())) << "the touch lands on " << describeTouched(hit);
    ASSERT_FALSE(chatDialog::instance && chatDialog::instance->visible());
    touch(TouchPhase::Began, at.x, at.y);
    ASSERT_TRUE(chatDialog::instance);
    EXPECT_TRUE(chatDialog::instance->visible()) << "the touch's beginning opens the chat";
    EXPECT_FLOAT_EQ(joy->alpha(), 0.25f) << "the stick stays idle";
    EXPECT_TRUE(me.m_boAutoQuest) << "quest auto-run goes on";
    // The release and one more frame must not close the chat again or wake the stick, whose alpha
    // stays at the idle 0.25.
    touch(TouchPhase::Ended, at.x, at.y);
    frame();
    EXPECT_TRUE(chatDialog::instance->visible());
    EXPECT_FLOAT_EQ(joy->alpha(), 0.25f);
}

TEST_F(Chat, TeamTipAnswersOrDropsWhatItShows)
{
    // Opened as the player opens it: the HUD's team tip with one invitation.
    asktointvGroup::registerMaker();
    // Kind 2 of the HUD's alerts is the list of invitations, and list 3 further down holds the
    // applications. The tip itself calls an invitation kind 1.
    hud().addAlerticon(2, {"[3区]Tom", ""});
    hud().button(197)->callclick();
    ASSERT_TRUE(asktointvGroup::instance);
    auto& tip = *asktointvGroup::instance;
    EXPECT_EQ(tip.kind(), 1);
    showWithPictures(tip);
    EXPECT_EQ(tip.getLabel(6)->text().find("[3区]"), std::string::npos) << "shown without its tag";
    // Button 8 closes the tip without an answer. The entry has to leave the HUD's list all the
    // same, or the same invitation would come up again.
    ASSERT_TRUE(tapButton(tip.getButton(8)));
    EXPECT_TRUE(sent.empty()) << "closing sends nothing";
    EXPECT_TRUE(hud().periphery()->invitations().list(2).empty()) << "the closed invitation is dropped";

    auto& again = asktointvGroup::getme();
    // Shows an invitation directly, without an entry in the HUD's list. Button 7 then accepts it.
    again.showInfo("[3区]Tom", 1);
    showWithPictures(again);
    ASSERT_TRUE(tapButton(again.getButton(7)));
    ASSERT_EQ(sentOf(10251).size(), 1u);
    const std::string tom = *platform::utf8ToGb2312("[3区]Tom");
    const Bytes b = sentOf(10251)[0].bytes;
    // The name is written twice, in the 48-byte fields at bytes 8 and 56, and the answer 1 stands
    // at offset 100 of the body. The tag hidden on screen must be in both names.
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 8 + tom.size()), tom) << "accepted with the tag, as queued";
    EXPECT_EQ(std::string(b.begin() + 56, b.begin() + 56 + tom.size()), tom);
    EXPECT_EQ(b[8 + 100], 1);

    auto& apply = asktointvGroup::getme();
    // Without the second argument the tip shows an application. Closing it sends nothing either,
    // so the total over all messages stays at the one answer from before.
    apply.showInfo("Jon");
    showWithPictures(apply);
    ASSERT_TRUE(tapButton(apply.getButton(8)));
    EXPECT_TRUE(hud().periphery()->invitations().list(3).empty()) << "and so is an application";
    EXPECT_EQ(sent.size(), 1u) << "the one answer accepted";
}

} // namespace
} // namespace kit
