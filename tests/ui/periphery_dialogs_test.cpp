// The periphery: the local chat commands (matching, the debug-build rule,
// "chat.txt"), the alliance dialog's pages, apply lock and red dots, and the
// game-master panel's lines, checks and notices.
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "SocialFixture.h"
#include "creatures/Player.h"
#include "platform/Gb2312.h"
#include "platform/Runtime.h"
#include "platform/display/Sprite.h"
#include "component/VzButton.h"
#include "component/VzCheckBox.h"
#include "component/VzEdit.h"
#include "component/VzLabel.h"
#include "engine/StatsDisplay.h"
#include "ui/ClientDialogs.h"
#include "ui/GMDialog.h"
#include "ui/chatsystem/ChatSend.h"
#include "ui/alliance/allianceDialog.h"
#include "ui/chatsystem/ChatCommands.h"
#include "ui/chatsystem/ChatDiagnostics.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/hud/HudDialogs.h"
#include "ui/hud/HudPeriphery.h"
#include "ui/hud/HudTicker.h"

using namespace client;

namespace kit {
namespace {

using namespace client::testing;

// Sets up the HUD, a main player, a small string table and the client's dialogs, then drives chat
// commands, the alliance dialog and the game-master panel and reads back what they sent. Chat
// lines come back through lines() and types() from message 569, script calls through calls(),
// notices through tipped() and ticked(). What was sent piles up in one shared list, so tests clear
// it before the step they want to judge. Much of the state is static and outlives a test, which is
// why TearDown closes the dialogs and resets it piece by piece.
class Periphery : public SocialTest {
protected:
    // SetUp reads this once, so a derived fixture has to set it in its constructor; a change in
    // the test body would load nothing.
    bool samplePictures = false; // the sample set's atlases instead of a stand-in
    void SetUp() override {
        SocialTest::SetUp();
        for (const char* l : {"chat", "ui_alliance", "gm"}) useLayout(l);
        if (samplePictures) {
            for (const char* a : {"ui_base", "ui_periph"}) loadSampleAtlas(a);
        } else {
            loadAtlas("ui_periph", {{"periph_bg_scale9", 8, 8}});
        }
        // Expected texts in the tests come from this table: entry 1 of "alliance_str" with the
        // value 7 is the "盟:7" of the alliance page, and entry 240 of "system" is the notice of
        // its apply lock.
        BdfTestWriter s;
        s.section("system", 240, "太频繁").section("system", 8, "确定").section("system", 9, "取消")
            .section("alliance_str", 1, "盟:%s").section("alliance_str", 2, "解除?").section("alliance_str", 3, "规则");
        ASSERT_TRUE(BdfManager::loadContainer("string", s.build()));
        ASSERT_TRUE(BdfManager::setGlobalString("string"));
        Game::setMainPlayer(std::make_shared<MainPlayer>());
        Brov_Main::szName = "gm";
        Brov_Main::setDwUserOnlyId(Bytes{1, 2, 3, 4, 5, 6, 7, 8});
        hud();
        registerClientDialogs();
        // Comes last, so that nothing sent while the HUD and dialogs were set up counts in a test.
        sent.clear();
    }
    void TearDown() override {
        // The element type is spelled out because the three get() calls return different pointer
        // types, from which a braced list cannot deduce one. A dialog the test never opened is
        // null and is skipped.
        for (VzDialog* d : std::initializer_list<VzDialog*>{allianceDialog::instance.get(), GMDialog::instance.get(),
                                                           chatDialog::instance.get()})
            if (d) d->Close();
        chatDialog::msgs.drop();
        chatcmd::reset();
        StatsDisplay::reset();
        GMDialog::invincible = false;
        Brov_Main::szName.clear();
        Brov_Main::setDwUserOnlyId(std::nullopt);
        hud::resetCalls();
        SocialTest::TearDown();
    }
    // The texts of the chat lines sent (569), without the closing zero.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const Sent& s : sentOf(569)) {
            // The text starts 143 bytes after the 8-byte head and runs to the end of the message,
            // so a message of 569 must hold at least 151 bytes for this range to be valid.
            std::string t(s.bytes.begin() + 8 + 143, s.bytes.end());
            while (!t.empty() && t.back() == '\0') t.pop_back();
            // The wire carries GB2312; converted, the lines compare directly with the UTF-8
            // literals of the tests.
            out.push_back(platform::gb2312ToUtf8(t));
        }
        return out;
    }
    std::vector<int> types() {
        std::vector<int> out;
        // The chat type is the byte at offset 4 behind the head.
        for (const Sent& s : sentOf(569)) out.push_back(s.bytes[8 + 4]);
        return out;
    }
    bool tipped(const std::string& text) { return centreTip().find(text) != std::string::npos; }
    bool ticked(const std::string& start) {
        // The text may stand anywhere in a row, and rows of earlier commands still count.
        for (const auto& r : hud().periphery()->ticker().rows())
            if (r.find(start) != std::string::npos) return true;
        return false;
    }
};

// ---------------------------------------------------------------- local commands

TEST_F(Periphery, CommandsMatchTheWholeTextAndAreNeverSent)
{
    // A leading space, capitals, a trailing space and an unknown word each miss the match, and the
    // text goes out unchanged, spaces included.
    for (const char* chat : {" @gc", "@GC", "@gc ", "@unknown"}) chatDialog::SendChat(chat);
    EXPECT_EQ(lines(), (std::vector<std::string>{" @gc", "@GC", "@gc ", "@unknown"})) << "no command: sent as chat";
    sent.clear();
    for (const char* cmd : {"@gc", "@packmsg", "@clearchat", "@ping", "@log", "@childcount", "@fps"}) chatDialog::SendChat(cmd);
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(chatcmd::testLogOn());
    EXPECT_TRUE(ticked("所有精灵数:"));
    EXPECT_TRUE(StatsDisplay::on());
    // The command is a toggle: the "@fps" of the loop switched the statistics on, this one
    // switches them off.
    chatDialog::SendChat("@fps");
    EXPECT_FALSE(StatsDisplay::on());
}

TEST_F(Periphery, ChildCountNamesEveryDisplayObjectOnTheStage)
{
    const std::string prefix = "所有精灵数:";
    // Runs the command and reads the number behind the prefix. The rows are searched from the last
    // one back because the counts of earlier calls are still among them; -1 means that no row
    // carries the prefix.
    auto shown = [&]() -> long {
        chatDialog::SendChat("@childcount");
        const auto& rows = hud().periphery()->ticker().rows();
        for (auto r = rows.rbegin(); r != rows.rend(); ++r)
            if (auto at = r->find(prefix); at != std::string::npos) return std::stol(r->substr(at + prefix.size()));
        return -1;
    };
    const long before = shown();
    ASSERT_GT(before, 0) << "the HUD alone is on the stage";
    // A sprite with two children: three more display objects, wherever they hang.
    auto box = platform::Sprite::create();
    box->addChild(platform::Sprite::create());
    box->addChild(platform::Sprite::create());
    platform::Runtime::get().stage().addChild(box);
    // The box itself and its two children make three.
    EXPECT_EQ(shown(), before + 3);
    // Taking the box off the stage takes its children along, so the count falls by three and not
    // by one.
    box->removeFromParent();
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(long(StatsDisplay::displayObjects()), before) << "the statistics line counts alike";
}

TEST_F(Periphery, ChatTxtRunsItsFirst200LinesInEveryBuildAndChargeTestAnswersOffAndroid)
{
    std::filesystem::create_directories(dir / "app");
    {
        // Binary mode keeps the line ends as written on every platform: two lines end in a bare
        // line feed, the last in a carriage return and a line feed.
        std::ofstream f(dir / "app" / "chat.txt", std::ios::binary);
        f << "sendluapack`one`1\nguildowner`42\nsendluapack`two`2\r\n";
    }
    // Typed into the chat input of a release build: the file's lines run,
    // whatever their verbs, and nothing is sent as chat.
    chatDialog::SendChat("@fix");
    // The second call reads "two(2)", so the carriage return did not end up in its argument. The
    // guild owner's line between the two is no script call and shows in the player's field
    // instead.
    EXPECT_EQ(calls(), (std::vector<std::string>{"one(1)", "two(2)"}));
    EXPECT_EQ(Game::mainPlayer().m_nGuildOwner, 42) << "every verb of the channel";
    EXPECT_TRUE(sentOf(569).empty());
    std::string big;
    for (int i = 0; i < 250; ++i) big += "sendluapack`f`" + std::to_string(i) + "\n";
    const auto cut = chatcmd::fixLines(big);
    ASSERT_EQ(cut.size(), 200u);
    EXPECT_EQ(cut.back(), "sendluapack`f`199");
    // The last line counts even without a line feed behind it.
    EXPECT_EQ(chatcmd::fixLines("a\nb\nc").size(), 3u);

    // Counts the rows that carry the answer; each comparison adds 0 or 1.
    auto answers = [this] {
        size_t n = 0;
        for (const auto& r : hud().periphery()->ticker().rows()) n += r.find("IOS请使用沙箱账号测试") != std::string::npos;
        return n;
    };
    size_t before = answers();
    for (bool testBuild : {false, true}) {
        SCOPED_TRACE(testBuild);
        EXPECT_TRUE(chatcmd::run("@chargetest", testBuild));
        // Earlier answers stay in the ticker, so the expected number rises by exactly one per
        // pass.
        EXPECT_EQ(answers(), ++before) << "not an Android system, in either build";
        EXPECT_FALSE(chatcmd::chargeTestOn());
    }
    EXPECT_TRUE(sentOf(569).empty());
}

TEST_F(Periphery, TestPlayersFillTheCellsAroundThePlayerAndMoveEverySecond)
{
    MainPlayer& me = Game::mainPlayer();
    // Near the map's left edge: the cells left of it are built all the same.
    me.m_nMapX = 3;
    me.m_nMapY = 40;
    chatDialog::SendChat("@testplayer");
    EXPECT_TRUE(lines().empty()) << "a command is not sent";
    // Five cells to each side of (3, 40) give columns -2 to 8 and rows 35 to 45: 11 times 11 is
    // 121.
    ASSERT_EQ(chatcmd::testPlayerIds().size(), 121u);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-2, 35}, {3, 40}, {8, 45}, {-2, 45}}) {
        // The id is made from the cell: (-2, 35) gives 100000 + 3500 - 2 = 103498. Eleven
        // neighbouring columns fit within the 100 ids of a row, so no two cells share one, even
        // with a negative x.
        auto c = CreatureManager::Get(std::to_string(100000 + y * 100 + x));
        ASSERT_TRUE(c) << x << "," << y;
        EXPECT_EQ(c->m_szName, "test" + std::to_string(x) + "_" + std::to_string(y));
        auto* p = dynamic_cast<Player*>(c.get());
        ASSERT_TRUE(p) << "a player";
        EXPECT_EQ(p->m_nLevel, 50);
        EXPECT_NE(p->m_nDress, 0) << "a dress drawn from the list";
        EXPECT_NE(p->m_nWeaponID, 0) << "a weapon drawn from the list";
    }
    // Row 46 would be id 104603, one row past the last that is filled.
    EXPECT_FALSE(CreatureManager::Get(std::to_string(100000 + 46 * 100 + 3))) << "six cells below is outside";

    // The motion of a draw, at each threshold.
    for (const auto& [r, motion] : std::vector<std::pair<double, int>>{
             {0.81, 6}, {0.8, 3}, {0.61, 3}, {0.6, 1}, {0.41, 1}, {0.4, 0}, {0.0, 0}})
        EXPECT_EQ(chatcmd::testMotion(r), motion) << r;
    // Three seconds in steps of 100 ms leave room for several draws. By the thresholds above, a
    // draw up to 0.4 gives motion 0, up to 0.6 motion 1, up to 0.8 motion 3, and anything higher
    // motion 6, so 121 players all in one state is practically ruled out.
    runFor(3000, 100);
    std::set<int> states;
    for (const std::string& id : chatcmd::testPlayerIds())
        if (auto c = CreatureManager::Get(id)) states.insert(c->m_nState);
    EXPECT_GT(states.size(), 1u) << "121 players each given a random motion every second";
    chatDialog::SendChat("@testplayer");
    // The ids depend on the cell alone, and the player has not moved, so the second run meets the
    // same 121 ids.
    EXPECT_EQ(chatcmd::testPlayerIds().size(), 121u) << "placed again on the same cells, not doubled";
}

// The sample set has the pack of every look a test player can draw, each
// with its pages under the look's own name: a road that places them logs no
// missing pack and shows every one dressed.
TEST_F(Periphery, EveryTestPlayerLookHasItsPackInTheSampleSet)
{
    // Read from the source tree, not from the temporary folder the other tests write to.
    const auto root = std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/res_and";
    // A failed ASSERT leaves only this lambda, so one missing pack does not keep the remaining
    // looks from being checked.
    auto check = [&](const std::string& kind, int id) {
        const auto path = root / Player::packPath(kind, id);
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << "no pack " << path;
        // The extra parentheses around the first argument keep the line from being parsed as a
        // function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The key of the first standing page is looked for as plain bytes in the pack, without
        // unpacking it.
        EXPECT_NE(bytes.find(Player::atlasKey(kind, id, "stand", 0)), std::string::npos) << path;
    };
    for (int dress : chatcmd::kTestPlayerDresses) check("hum", dress);
    for (int weapon : chatcmd::kTestPlayerWeapons) check("weapon", weapon);
}

TEST_F(Periphery, TheInterfaceReportListsThePicturesNoLayoutUses)
{
    // A table of small layouts against one atlas: the first index of a list
    // found in the atlas is the one used; front pictures count for buttons
    // and tab buttons only, sticks for joysticks, slider buttons for slider bars.
    auto doc = [](const std::string& xml) {
        auto d = std::make_shared<pugi::xml_document>();
        d->load_string(xml.c_str());
        return d;
    };
    // Each picture of "ui_a" stands for one rule, and "ui_b" is named by no layout, so its picture
    // has to be reported.
    const std::map<std::string, std::vector<std::string>> atlases{
        {"ui_a", {"close_1", "close_11", "bg_1", "bg_2", "title", "btn_1", "front_1", "stick_1", "knob_2", "nine", "spare_1"}},
        {"ui_b", {"b_1"}}};
    // Indices are tried in the order listed: '11,1' takes close_11 and leaves close_1 over;
    // '3,2,1' finds no bg_3, takes bg_2 and leaves bg_1 over; '1,2' finds no knob_1 and takes
    // knob_2. An index starting with '#' uses the bare name, here "nine". The panel's front
    // picture does not count, so spare_1 stays unused.
    const auto report = chatcmd::unusedPictureReport(
        atlases, {doc("<dialog atlas='ui_a' closebtnimage='close' closebtnimageiedx='11,1' bgimageurl='bg' bgimageidx='3,2,1'"
                      " titleimage='title'><controls>"
                      "<item type='button' id='1' bgimageurl='btn' bgimageidx='1' frontimage='front' frontimageidx='1'/>"
                      "<item type='panel' id='2' bgimageurl='nine' bgimageidx='#4,4,8,8' frontimage='spare' frontimageidx='1'/>"
                      "<item type='joystick' id='3' joybtnimage='stick' joybtnimageidx='1'/>"
                      "<item type='sliderbar' id='4' scrollbtnurl='knob' scrollbtnidx='1,2'/>"
                      "</controls></dialog>"),
                  doc("<dialog atlas='ui_gone'/>")});
    // The atlas that is named but absent comes first, then the unused pictures by atlas and name:
    // bg_1 stands before close_1 although the atlas lists close_1 earlier.
    EXPECT_EQ(report, (std::vector<std::string>{"UI:未找到 ui_gone", "资源未调用:ui_a bg_1", "资源未调用:ui_a close_1",
                                                "资源未调用:ui_a spare_1", "资源未调用:ui_b b_1"}));

    // The command: the atlases of the textures folder and the layouts of
    // "assets/ui/" loaded, the report written as GB2312 in place of the old one.
    writeAtlas("ui_chk", {{"chk_bg_1", 4, 4}, {"chk_left_1", 4, 4}});
    writeLayout("chk", "<dialog rect='0,0,10,10' atlas='ui_chk' bgimageurl='chk_bg' bgimageidx='1'/>");
    // An older report is put in place first, to show that the command replaces the file and does
    // not append to it.
    assetfixture::writeAll(dir / "user" / chatcmd::kUiReportFile, std::string("old"));
    chatDialog::SendChat("@checkui");
    EXPECT_TRUE(lines().empty());
    // The report is looked for after two seconds of frames, not at the moment the command returns.
    runFor(2000);
    const auto bytes = platform::readFile(dir / "user" / chatcmd::kUiReportFile);
    ASSERT_TRUE(bytes);
    const std::string text = platform::gb2312ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    EXPECT_EQ(text.find("old"), std::string::npos) << "the old report replaced";
    EXPECT_NE(text.find("资源未调用:ui_chk chk_left_1\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("chk_bg_1"), std::string::npos) << "the layout's background is used";
}

// ---------------------------------------------------------------- alliance

TEST_F(Periphery, AlliancePagesApplyLockAndRedDots)
{
    // Set before the dialog exists, so the dot on panel 52 further down must have been taken over
    // as the dialog opened.
    hud().showAllianceRed(2);
    hud().onAlliance();
    ASSERT_TRUE(allianceDialog::instance) << "the HUD's button reaches the real dialog";
    auto& a = allianceDialog::getme();
    EXPECT_EQ(calls(), (std::vector<std::string>{"KuaFuBoss_getGuildtab(allianceDialog`1,1)"}));
    EXPECT_TRUE(a.getPanel(52)->visible()) << "the dialog takes the HUD's dot";
    // Fields are split by '+': the page's code, the 7 for the label, then one field per row, whose
    // parts are split by '-'. The double '+' after the second row makes an empty field that must
    // not become a row.
    a.OnScriptMsg({"1+7+m1-11-g1-z1-3+m2-12-g2-z2-4++m3-13-g3-z3-5+m4-14-g4-z4-6+m5-15-g5-z5-7+m6-16-g6-z6-8"});
    EXPECT_EQ(a.getLabel(27)->text(), "盟:7");
    EXPECT_EQ(a.pageCount(0), 2) << "6 rows, the empty field dropped";
    // On the first of two pages button 22 is off and button 23 is on.
    EXPECT_FALSE(a.getButton(22)->touchable());
    EXPECT_TRUE(a.getButton(23)->touchable());
    a.page(1);
    EXPECT_EQ(a.pageOf(0), 2);
    int visible = 0;
    for (const auto& r : a.rows(0)) visible += r->visible();
    // Five rows fit a page, so the sixth stands alone on the second.
    EXPECT_EQ(visible, 1);
    // Row objects are reused between pages: the first one now holds the sixth entry, whose second
    // part is 16.
    EXPECT_EQ(a.rows(0)[0]->masterId(), "16");
    sent.clear();
    a.rows(0)[0]->getComponent(18);
    // Two calls with no time passing between them: the first sends and closes the lock, the second
    // gives only the notice.
    a.apply(*a.rows(0)[0]);
    a.apply(*a.rows(0)[0]);
    EXPECT_EQ(calls(), (std::vector<std::string>{"KuaFuBoss_apply_jiemeng(16)"})) << "one call within 1000 ms";
    EXPECT_TRUE(tipped("太频繁"));
    // 1100 ms carry the clock past the lock's 1000.
    runFor(1100, 100);
    a.apply(*a.rows(0)[0]);
    EXPECT_EQ(calls().size(), 2u) << "the lock opened again";

    // A row text of fewer fields is shown as it stands, the missing ones empty.
    a.OnScriptMsg({"1+7+a-b"});
    EXPECT_EQ(a.pageCount(0), 1);
    ASSERT_TRUE(a.rows(0)[0]->visible());
    // The second part is the master's id and the third the guild's name; "a-b" has no third part,
    // so the name is empty.
    EXPECT_EQ(a.rows(0)[0]->masterId(), "b");
    EXPECT_EQ(a.rows(0)[0]->guildName(), "");
    a.OnScriptMsg({"1"});
    EXPECT_EQ(a.pageCount(0), 1) << "an empty list is one page";

    sent.clear();
    // Tabs count from 0 and the script's pages from 1: tab 2 asks for the answer with code 3.
    a.selectTab(2);
    EXPECT_FALSE(a.getPanel(52)->visible());
    EXPECT_FALSE(hud().dotShown(438)) << "both dots go as the requests tab opens";
    EXPECT_EQ(calls(), (std::vector<std::string>{"KuaFuBoss_applyList(allianceDialog`3)"}));
    a.OnScriptMsg({"3+m7-17-g7-z7-x-9"});
    ASSERT_TRUE(a.rows(2)[0]->visible());
    sent.clear();
    // Agreeing sends 1 as the last argument, refusing sends 2. Both calls go out one after the
    // other, so the apply lock does not hold answers back.
    a.respond(*a.rows(2)[0], true);
    a.respond(*a.rows(2)[0], false);
    EXPECT_EQ(calls(), (std::vector<std::string>{"KuaFuBoss_Response_jiemeng(allianceDialog`5,17,g7,1)",
                                                 "KuaFuBoss_Response_jiemeng(allianceDialog`5,17,g7,2)"}));
    sent.clear();
    // The answer with code 5 switches to tab 1, and that switch asks for page 2.
    a.OnScriptMsg({"5+1"});
    EXPECT_EQ(a.tab(), 1);
    a.OnScriptMsg({"2+7+m8-18-g8-z8-3"});
    ASSERT_TRUE(a.allyRow());
    EXPECT_TRUE(a.allyRow()->visible());
    // Without a row behind the 7 the ally's row is hidden again.
    a.OnScriptMsg({"2+7"});
    EXPECT_FALSE(a.allyRow()->visible());
    a.OnScriptMsg({"5+1"});
    // Nothing was cleared since before the first "5+1", so the one call listed is from that switch
    // and the second message added none.
    EXPECT_EQ(calls(), (std::vector<std::string>{"KuaFuBoss_getGuildtab(allianceDialog`2,2)"})) << "already on tab 1: no call";
}

// ---------------------------------------------------------------- game-master panel

class GmPanel : public Periphery {
protected:
    // The panel's pictures are in place before it is built, as the client
    // has them: its buttons are drawn and take a tap.
    GmPanel() { samplePictures = true; }
    GMDialog& gm() { return GMDialog::getme(); }
    void type(int id, const std::string& text) { gm().getEdit(id)->setText(text); }
    // The pictures are shown first because the tap goes to the drawn button. A failed ASSERT ends
    // this helper, not the test that called it.
    void press(int id) {
        showWithPictures(gm());
        ASSERT_TRUE(tapButton(gm().getButton(id))) << id;
    }
};

TEST_F(GmPanel, RateRuleItemLinesAndFieldsAsTyped)
{
    struct Rate {
        const char* field;
        const char* sent;
        const char* notice;
    } rates[] = {{"", "@ms rate=0", "秒杀关闭"},   {"abc", "@ms rate=0", "秒杀关闭"}, {"-5", "@ms rate=0", "秒杀关闭"},
                 {"250", "@ms rate=100", "秒杀开启"}, {"50", "@ms rate=50", "秒杀开启"}, {"12.7", "@ms rate=12", "秒杀开启"}};
    // The field is cut to a whole number and held between 0 and 100: "12.7" sends 12, "-5" sends
    // 0, "250" sends 100. An empty field and "abc" count as 0. Zero gives the notice for off,
    // anything above it the one for on.
    for (const Rate& r : rates) {
        sent.clear();
        type(112, r.field);
        press(113);
        EXPECT_EQ(lines(), (std::vector<std::string>{r.sent})) << r.field;
        EXPECT_TRUE(tipped(r.notice)) << r.field;
        EXPECT_EQ(gm().getEdit(112)->text(), "") << r.field;
    }
    // The list is cleared in each pass, so one type is left, that of the last line.
    EXPECT_EQ(types(), (std::vector<int>{0})) << "lines go as chat type 0";

    sent.clear();
    type(44, "1001");
    type(84, "神剑");
    type(46, "2");
    press(47);
    // Id and name are both filled in here, yet the line carries the id alone.
    EXPECT_EQ(lines(), (std::vector<std::string>{"@makeitem baseid=1001 count=2"})) << "the id wins over the name";
    EXPECT_EQ(gm().getEdit(84)->text(), "");
    type(84, "屠龙(极品)");
    press(47);
    // Neither an id nor a count appears, so the press before emptied those two fields as well as
    // the name.
    EXPECT_EQ(lines().back(), "@makeitem name=屠龙(极品)") << "names may hold parentheses";

    // Every field goes into its line as typed, signs, quotes and commas too.
    struct Typed {
        int field;
        const char* text;
        int button;
        const char* line;
    } typed[] = {{84, "a\",b", 47, "@makeitem name=a\",b"},
                 {44, "-1", 47, "@makeitem baseid=-1"},
                 {46, "2 x=1", 47, "@makeitem name=剑 count=2 x=1"},
                 {109, "-9", 107, "@level lvl=-9"},
                 {65, "1,2", 68, "@dolua call=\"cesi_shuxingxitong(1,2)\""},
                 {72, "-3", 75, "@dolua call=\"__a__zengjia_quest2(1,-3)\""},
                 {60, "-5", 61, "@gold gold=-5 type=0"}};
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.text);
        sent.clear();
        // A count alone names no item, so the row for the count field gets a name to go with it.
        if (t.field == 46) type(84, "剑");
        type(t.field, t.text);
        press(t.button);
        EXPECT_EQ(lines(), (std::vector<std::string>{t.line}));
        EXPECT_FALSE(tipped("输入内容无效!"));
        // Both fields are emptied by hand, so that the next row starts clean whichever fields its
        // button clears.
        type(t.field, "");
        type(84, "");
    }
}

// The free line stands 30 above the panel's top across its width, its send
// button 58 above the top and 120 in from the right edge.
TEST_F(GmPanel, TheFreeLineBarStandsAboveThePanelsTop)
{
    showWithPictures(gm());
    auto line = gm().freeLine();
    auto send = gm().freeSend();
    ASSERT_TRUE(line && send);
    EXPECT_FLOAT_EQ(line->x(), 0);
    EXPECT_FLOAT_EQ(line->y(), -30);
    EXPECT_FLOAT_EQ(line->width(), gm().width());
    EXPECT_FLOAT_EQ(line->height(), 30);
    EXPECT_FLOAT_EQ(send->x(), gm().width() - 120);
    // The bar covers -30 to 0 above the panel's top edge, so the button starts 28 above the bar.
    EXPECT_FLOAT_EQ(send->y(), -58);
    sent.clear();
    line->setText("");
    ASSERT_TRUE(tapButton(send));
    // The button does send an empty text, although GMDialog::sendMsg answers false to one.
    EXPECT_EQ(lines(), (std::vector<std::string>{""})) << "an empty free line goes as an empty chat text";
}

TEST_F(GmPanel, NoticesAndClearingFollowOnlyASentLineAndTheOtherActions)
{
    type(44, "1");
    // With the 15 characters of "@makeitem name=" in front, the line comes to 76, more than the 60
    // that are shown to pass below.
    type(84, std::string(61, 'n'));
    // The id typed above is wiped, or it would win over the long name and the line would be short
    // enough to go.
    gm().getEdit(44)->setText("");
    press(47);
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(tipped("聊天超出最大字数!")) << "a refused line: its refusal, not the action's notice";
    EXPECT_EQ(gm().getEdit(84)->text(), std::string(61, 'n')) << "and the fields stay";
    EXPECT_TRUE(GMDialog::sendMsg(std::string(60, 'x'))) << "60 characters go";
    EXPECT_FALSE(GMDialog::sendMsg(""));
    // A name the wire's GB2312 cannot hold goes nowhere: no "requested" notice.
    sent.clear();
    // Drops the notices shown so far, so that the checks below see those of this press alone.
    stagenoticelabel::resetForTest();
    type(84, "神剑😀");
    press(47);
    EXPECT_TRUE(lines().empty());
    EXPECT_FALSE(tipped("请求添加物品"));
    EXPECT_TRUE(tipped(kUnsentLineText));
    EXPECT_EQ(gm().getEdit(84)->text(), "神剑😀") << "the field stays as typed";
    type(84, "");

    sent.clear();
    // Both presses send the same line; the state flips on and off again, so the notice and the
    // flag end at off.
    press(105);
    press(105);
    EXPECT_TRUE(tipped("无敌关闭"));
    EXPECT_FALSE(GMDialog::invincible);
    gm().getCheckbox(89)->setSelected(true);
    // The event is dispatched by hand, as a tap on the box would do; the panel then takes 89 as
    // the kind of money and clears box 87.
    gm().getCheckbox(89)->dispatchEventWith(VzEvent::Triggered, true);
    EXPECT_EQ(gm().moneyKind(), 89);
    EXPECT_FALSE(gm().getCheckbox(87)->selected());
    type(60, "500");
    press(61);
    type(65, "7");
    press(68);
    type(117, "1001");
    press(118);
    // Box 89 goes out as type=3, where the untouched boxes gave type=0 in the test of typed
    // fields.
    EXPECT_EQ(lines(), (std::vector<std::string>{"@wd", "@wd", "@gold gold=500 type=3", "@dolua call=\"cesi_shuxingxitong(7)\"",
                                                 "@move mapid=1001"}));
    EXPECT_EQ(gm().getEdit(117)->text(), "");
    // Picks the teleports out of the script calls by their prefix. The move button sends both a
    // chat line and one of these.
    auto teleports = [this] {
        std::vector<std::string> out;
        for (const auto& c : calls())
            if (c.rfind("xfxmove(", 0) == 0) out.push_back(c);
        return out;
    };
    ASSERT_EQ(teleports().size(), 1u);
    EXPECT_NE(teleports()[0].find("1001~0~0"), std::string::npos) << "empty x and y: cell (0, 0)";
    press(131);
    EXPECT_TRUE(StatsDisplay::on()) << "frame statistics on, nothing sent";
    // Still the five lines from above.
    EXPECT_EQ(lines().size(), 5u);
    sent.clear();
    gm().freeLine()->setText("@anything goes");
    ASSERT_TRUE(gm().freeLine());
    // The free line goes out word for word, with no command built around it, and the field is
    // emptied afterwards.
    gm().sendFreeLine();
    EXPECT_EQ(lines(), (std::vector<std::string>{"@anything goes"}));
    EXPECT_EQ(gm().freeLine()->text(), "");
}

} // namespace
} // namespace kit
