// The script channel: the two messages, script calls with the teleport
// request, the commands with the held dialog messages, and bad input.
#include <algorithm>
#include <stdexcept>

#include "../component/LogCapture.h"
#include "ChannelFixture.h"
#include "ascript/Script.h"
#include "ascript/parser/Budget.h"
#include "platform/Browser.h"
#include "platform/Clock.h"
#include "engine/Base64.h"
#include "component/VzButton.h"
#include "component/VzDialog.h"
#include "component/VzUIManager.h"
#include "core/MsgProc_Mission.h"
#include "engine/BaseFunctions.h"
#include "ui/lua/stQuestClientDataEncoder.h"

namespace kit {

namespace {

// A dialog that keeps the payloads it is given; "boom" makes it throw.
class PayloadDialog : public VzDialog {
public:
    std::vector<std::vector<std::string>> got;
    bool showOnPayload = false;
    void OnScriptMsg(const std::vector<std::string>& fields) override {
        if (!fields.empty() && fields[0] == "boom") throw std::runtime_error("payload boom");
        got.push_back(fields);
        if (showOnPayload) setVisible(true);
    }
};

platform::Bytes scriptMessage(const std::string& gbText, int32_t count) {
    platform::Bytes b(16 + gbText.size(), 0);
    b[6] = 2329 >> 8;
    b[7] = 2329 & 0xFF;
    for (int i = 0; i < 4; ++i) b[12 + i] = uint8_t(uint32_t(count) >> (8 * i));
    std::copy(gbText.begin(), gbText.end(), b.begin() + 16);
    return b;
}

} // namespace

class ScriptChannel : public ChannelTest {
protected:
    std::shared_ptr<PayloadDialog> makeDialog() {
        writeLayout("payload", R"(<dialog rect="0,0,100,100" atlas="ui_none"/>)");
        auto d = std::make_shared<PayloadDialog>();
        VzUIManager::createdialog("payload", d);
        d->setVisible(true);
        return d;
    }
};

TEST_F(ScriptChannel, CallsCarryTheirTextWithItsZeroAndSize) {
    struct Case {
        std::string fun, args;
        std::string text;
        int nSize;
    } cases[] = {
        {"GuaJi_ZhaoGuai", "", "GuaJi_ZhaoGuai()", 17},
        {"shifouyoujianglingqu", "control`21,1", "shifouyoujianglingqu(control`21,1)", 35},
    };
    for (const Case& c : cases) {
        sent.clear();
        LuaScript::sendLuaPack(c.fun, c.args);
        ASSERT_EQ(sentOf(2330).size(), 1u) << c.fun;
        const Sent m = sentOf(2330)[0];
        EXPECT_EQ(m.u32(8), 1u) << "a script call";
        EXPECT_EQ(int(m.u32(12)), c.nSize);
        EXPECT_EQ(m.bytes.size(), 16u + size_t(c.nSize));
        EXPECT_EQ(m.bytes.back(), 0);
        EXPECT_EQ(m.callText(), c.text);
    }

    // Two Chinese characters are four GB2312 bytes: size 5.
    stQuestClientDataEncoder two;
    two.setString("挂机");
    EXPECT_EQ(two.GetInt("nSize"), 5);
    EXPECT_EQ(two.size(), 16 + 5);
    EXPECT_EQ(two.GetData().back(), 0);

    // A raw reply text: client type 0, the text as it stands.
    sent.clear();
    EXPECT_TRUE(LuaScript::script("returnstr`abc"));
    ASSERT_EQ(sentOf(2330).size(), 1u);
    EXPECT_EQ(sentOf(2330)[0].u32(8), 0u);
    EXPECT_EQ(sentOf(2330)[0].u32(12), 4u);
    EXPECT_EQ(sentOf(2330)[0].callText(), "abc");
}

TEST_F(ScriptChannel, IncomingCommandRunsAndItsDecoderGoesBackToThePoolEvenWhenTheCommandFails) {
    auto d = makeDialog();
    StructBase::resetPool();
    // The count covers more than is there: the bytes present are the command.
    MsgProc_Mission::ProcessMsg(2329, scriptMessage("opendialog`PayloadDialog`5+x", 200));
    ASSERT_EQ(d->got.size(), 1u);
    EXPECT_EQ(d->got[0][0], "5+x");
    EXPECT_EQ(StructBase::pooledCount<stQuestScriptDataDecoder>(), 1u);

    MsgProc_Mission::ProcessMsg(2329, scriptMessage("opendialog`PayloadDialog`boom", 29));
    EXPECT_EQ(StructBase::pooledCount<stQuestScriptDataDecoder>(), 1u) << "taken again and given back";
    EXPECT_EQ(sentOf(759).size(), 1u) << "the failed command is reported";
    MsgProc_Mission::ProcessMsg(2329, scriptMessage("opendialog`PayloadDialog`6", 26));
    EXPECT_EQ(d->got.size(), 2u) << "the channel goes on";
    StructBase::resetPool();
}

TEST_F(ScriptChannel, TeleportWaitsWhileThePlayerIsBusyAndCarriesItsCheckValue) {
    MainPlayer& me = Game::mainPlayer();
    me.m_nState = enumCreature::STATE_WALK;
    LuaScript::sendLuaPack("xfxmove", "1000~57~35~\"findpoint`1000`57`35\"");
    EXPECT_TRUE(sentOf(2330).empty());
    ASSERT_EQ(me.m_nextAction.size(), 1u);
    const std::string queued = me.m_nextAction.front()->GetString("str");
    EXPECT_EQ(queued, "xfxmove(" + std::to_string(LuaScript::xfxCheckValue("1000~57~35~\"findpoint`1000`57`35\"")) +
                          ",1000~57~35~\"findpoint`1000`57`35\")");

    me.m_nState = enumCreature::STATE_STAND;
    LuaScript::sendLuaPack("xfxmove", "xfxmove", 1, false, true);
    EXPECT_TRUE(sentOf(2330).empty()) << "a call whose argument part holds xfxmove is dropped";
    LuaScript::sendLuaPack("xfxmove", "1~2~3~\"walkto`2,3\"", 1, false, true);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0], "xfxmove(" + std::to_string(LuaScript::xfxCheckValue("1~2~3~\"walkto`2,3\"")) +
                              ",1~2~3~\"walkto`2,3\",1)");

    // The check value depends on the key the server gave.
    const uint32_t before = LuaScript::xfxCheckValue("abc");
    LuaScript::m_xfxmd5 = 77;
    EXPECT_NE(LuaScript::xfxCheckValue("abc"), before);
}

TEST_F(ScriptChannel, DialogMessagesDuringAMapChangeAreReplayedOldestFirstWithLaterOnesBehindThem) {
    auto d = makeDialog();
    Brov_Main::ClientMapchangeComplete = false;
    EXPECT_FALSE(LuaScript::script("opendialog`PayloadDialog`1+a"));
    EXPECT_FALSE(LuaScript::script("opendialog`PayloadDialog`2+b"));
    EXPECT_TRUE(d->got.empty());
    // The map is drawn before the replay: a message now waits behind the held ones.
    Brov_Main::ClientMapchangeComplete = true;
    EXPECT_FALSE(LuaScript::script("opendialog`PayloadDialog`3+c"));
    EXPECT_TRUE(d->got.empty());
    LuaScript::Do_delayUIMsg();
    ASSERT_EQ(d->got.size(), 3u);
    EXPECT_EQ(d->got[0][0], "1+a");
    EXPECT_EQ(d->got[1][0], "2+b");
    EXPECT_EQ(d->got[2][0], "3+c");
    EXPECT_TRUE(LuaScript::UIMsg_delayLst.empty());
    EXPECT_TRUE(LuaScript::script("opendialog`PayloadDialog`4"));
    EXPECT_EQ(d->got.size(), 4u);
}

TEST_F(ScriptChannel, AHiddenDialogIsClosedAfterItsMessageUnlessThePayloadShowedIt) {
    auto d = makeDialog();
    d->setVisible(false);
    EXPECT_TRUE(LuaScript::script("opendialog`PayloadDialog"));
    EXPECT_TRUE(d->got.empty()) << "a bare message reaches no payload hook";
    EXPECT_FALSE(VzUIManager::creategetmeDialog("PayloadDialog")) << "hidden: closed";

    auto shown = makeDialog();
    shown->setVisible(false);
    shown->showOnPayload = true;
    EXPECT_TRUE(LuaScript::script("opendialog`PayloadDialog`1"));
    EXPECT_TRUE(VzUIManager::creategetmeDialog("PayloadDialog"));
}

TEST_F(ScriptChannel, VerbTable) {
    EXPECT_TRUE(LuaScript::script("sendluapack`F`a`b"));
    EXPECT_TRUE(LuaScript::script("sendluapack`F"));
    EXPECT_TRUE(LuaScript::script("expcopy"));
    EXPECT_EQ(calls(), (std::vector<std::string>{"F(a`b)", "F()", "JingYanFuBen_DaKai()"}));

    struct Count {
        const char* cmd;
        int limit;
    } counts[] = {{"mapplaynum`0", 30}, {"mapplaynum`-4", 30}, {"mapplaynum`45", 45}, {"mapplaynum`x", 0}, {"mapplaynum", 0}};
    for (const Count& c : counts) {
        EXPECT_TRUE(LuaScript::script(c.cmd));
        EXPECT_EQ(gamemap::m_nAllpeopleNum, c.limit) << c.cmd;
    }

    EXPECT_TRUE(LuaScript::script("changePKMode`1`6"));
    EXPECT_TRUE(LuaScript::script("changePKMode``3"));
    EXPECT_TRUE(control::getme().pkModeForced()) << "\"changePKMode``3\" forces mode 3";
    ASSERT_FALSE(sentOf(679).empty());
    EXPECT_EQ(sentOf(679).back().bytes.back(), 3);

    MainPlayer& me = Game::mainPlayer();
    EXPECT_TRUE(LuaScript::script("walkto`12,30"));
    EXPECT_EQ(me.m_nDir, BaseFunctions::CalcTitleDir(me.m_nMapX, me.m_nMapY, 12, 30)) << "faces the cell";

    Game::mainPlayer().m_nGuajiTime = 0;
    clock->advance(5);
    EXPECT_TRUE(LuaScript::script("closeAutoAttack"));
    EXPECT_EQ(Game::mainPlayer().m_nGuajiTime, rt->nowMs());
    EXPECT_TRUE(LuaScript::script("guildowner`42"));
    EXPECT_EQ(Game::mainPlayer().m_nGuildOwner, 42);

    for (const char* quiet : {"gettop", "tipmsg`x", "newdialog`a`b"}) EXPECT_TRUE(LuaScript::script(quiet)) << quiet;
}

// "openurl" from the server's script channel opens the address once in the
// browser; another scheme opens nothing; no log line holds the query.
TEST_F(ScriptChannel, OpenUrlGoesToTheBrowserAndTheLogKeepsNoQuery) {
    LogCapture log;
    std::vector<std::string> opened;
    platform::setBrowserOpener([&opened](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    auto command = [](const std::string& text) {
        MsgProc_Mission::ProcessMsg(2329, scriptMessage(text, int32_t(text.size())));
    };
    const std::string page = "https://user:pw@shop.example.org/gift?token=t0k3n#pay";
    command("openurl`ftp://files.example.org/a");
    command("openurl`" + page);
    EXPECT_EQ(opened, std::vector<std::string>{page});
    platform::setBrowserOpener(nullptr);
    command("openurl`" + page); // no window: only logged
    EXPECT_TRUE(log.has("shop.example.org/gift"));
    for (const char* secret : {"t0k3n", "user:pw", "#pay"}) EXPECT_FALSE(log.has(secret)) << secret;
}

TEST_F(ScriptChannel, BadInputDoesNothingHarmful) {
    LogCapture log;
    EXPECT_TRUE(LuaScript::script(""));
    EXPECT_TRUE(LuaScript::script("`x"));
    EXPECT_FALSE(LuaScript::script("nosuchverb`1"));
    EXPECT_FALSE(LuaScript::script("opendialog`Nope`1"));
    EXPECT_TRUE(log.has("找不到:[Nope]面板"));
    EXPECT_FALSE(LuaScript::script("addcomtodialog`Nope`1`VzButton`0,0,1,1`a,1,b`F"));

    // Script files stay inside their folder.
    for (std::string cmd : {std::string("runAS3`loadfile`../secret"), std::string("runAS3`dofile`/etc/passwd"),
                            std::string("runAS3`dofile`a\\b"), std::string("runAS3`loadfile`.."),
                            std::string("runAS3`loadfile`a\0b", 19)}) {
        log.lines.clear();
        EXPECT_TRUE(LuaScript::script(cmd));
        EXPECT_TRUE(log.has("file name refused")) << cmd;
    }

    // An argument that could close the call early is refused, not sent.
    LuaScript::sendLuaPack("F", "a)b");
    LuaScript::sendLuaPack("F", "a\"b");
    LuaScript::sendLuaPack("F", "a\\b");
    EXPECT_TRUE(calls().empty());
    // So is a teleport whose walk command would end its quotes.
    LuaScript::sendTeleport("1", "2", "3", "findpoint`1\"`2`3", false);
    EXPECT_TRUE(calls().empty());
    // The first apostrophe only is taken out of the walk command.
    LuaScript::sendTeleport("1", "2", "3", "findnpc`a'b'c", false);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_NE(calls()[0].find("~\"findnpc`ab'c\")"), std::string::npos) << calls()[0];
}

TEST_F(ScriptChannel, ScriptTextRunsThroughTheLanguageAndItsErrorsAreReported) {
    Script::reset();
    Script::init(nullptr);
    LuaScript::registerScriptBinding();
    LogCapture log;
    const std::string cls = Base64::encode("class Shop { var goods = 'potion'; function Shop(n) { LuaScript.sendLuaPack('Buy', goods + n); } }");
    EXPECT_TRUE(LuaScript::script("runAS3`loadstring`" + cls));
    EXPECT_TRUE(LuaScript::script("runAS3`dotring`" + Base64::encode("var s = new Shop(2); LuaScript.script('returnstr`done');")));
    EXPECT_EQ(calls(), (std::vector<std::string>{"Buy(potion2)", "done"}));

    // A syntax error, an error while running and a runaway script each end
    // that command only, reported to the server.
    sent.clear();
    for (const char* bad : {"x = [1] + 2;", "var v = int(1);", "while (true) {}", "function r() { r(); } r();"}) {
        EXPECT_FALSE(LuaScript::script("runAS3`dotring`" + Base64::encode(bad))) << bad;
    }
    EXPECT_EQ(sentOf(759).size(), 4u);
    EXPECT_TRUE(LuaScript::script("returnstr`still"));
    EXPECT_EQ(calls().back(), "still");
    Script::reset();
}

namespace {
// A clock that moves 1 ms each time it is read: a run "takes" 1 ms per look
// at the clock, whatever the machine's speed.
class ReadCountingClock final : public platform::Clock {
public:
    int64_t nowMs() const override { return ++now_; }

private:
    mutable int64_t now_ = 0;
};
} // namespace

TEST_F(ScriptChannel, RunawayScriptsEndWithTheirLimitErrorAndTheFrameGoesOn) {
    Script::reset();
    Script::init(nullptr);
    LuaScript::registerScriptBinding();
    LogCapture log;
    // Members of a 4M-character text read a thousand times: these now run whole.
    const std::string big = "var s = 'x'; while (s.length < 4000000) { s = s + s; } var n = 0; ";
    for (const char* read : {"n = n + s.length;", "var c = s.charAt(i); n = n + c.length;", "var u = s.substr(i, 2); n = n + u.length;"}) {
        const std::string code = big + "for (var i = 0; i < 1000; i++) { " + read + " } LuaScript.script('returnstr`' + n);";
        EXPECT_TRUE(LuaScript::script("runAS3`dotring`" + Base64::encode(code))) << read;
    }
    EXPECT_EQ(calls(), (std::vector<std::string>{"4194304000", "1000", "2000"}));
    // Work that grows with the text's length, memory without end and a run
    // past its deadline each end with their error, logged and reported.
    sent.clear();
    struct Case {
        std::string code;
        const char* error;
    } cases[] = {
        {big + "for (var i = 0; i < 1000; i++) { s.indexOf('y'); }", "脚本执行超出步数上限"},
        {"var a = []; while (true) { a.push(new Array(1000000)); }", "脚本内存超出上限"},
        {"var s = ','; while (s.length < 1000000) { s = s + s; } var l = []; for (var i = 0; i < 40; i++) { var p = s.split(','); l.push(p); }", "脚本内存超出上限"},
        {"while (true) { }", "脚本执行超出时间上限"},
    };
    ReadCountingClock clock;
    for (const Case& c : cases) {
        log.lines.clear();
        if (std::string(c.error) == "脚本执行超出时间上限") Script::setClock(&clock);
        EXPECT_FALSE(LuaScript::script("runAS3`dotring`" + Base64::encode(c.code))) << c.code;
        EXPECT_TRUE(log.has(c.error)) << c.code;
        Script::setClock(nullptr);
        Script::execute("a = null; l = null;");
    }
    EXPECT_EQ(sentOf(759).size(), 4u);
    // A dialog's script sent in the message has a dialog's deadline, not a
    // frame command's: work of some tens of milliseconds runs whole.
    Script::setClock(&clock);
    EXPECT_TRUE(LuaScript::script("runAS3`dotring`" +
                                  Base64::encode("var n = 0; for (var i = 0; i < 5000; i++) { n = n + i; } LuaScript.script('returnstr`' + n);")));
    Script::setClock(nullptr);
    EXPECT_EQ(calls().back(), "12497500");
    EXPECT_EQ(sentOf(759).size(), 4u);
    // The next frame and the next command run as before.
    runFor(32);
    EXPECT_TRUE(LuaScript::script("returnstr`still"));
    EXPECT_EQ(calls().back(), "still");
    Script::reset();
}

TEST_F(ScriptChannel, AddedControlsSendTheirScriptWhenTapped) {
    writeAtlas("ui_btn", {{"b_1", 40, 20}});
    writeLayout("payload", R"(<dialog rect="0,0,300,300" atlas="ui_btn">
        <control type="panel" id="1" rect="0,0,300,300"/>
    </dialog>)");
    auto d = std::make_shared<PayloadDialog>();
    VzUIManager::createdialog("payload", d);
    d->setVisible(true);
    runFor(100);
    EXPECT_TRUE(LuaScript::script("addcomtodialog`PayloadDialog`1`VzButton`10,10,80,40`b,1,go`Fun$x^y"));
    EXPECT_EQ(d->m_nLuastr, "Fun`x,y");
    auto panel = d->getComponent(1);
    ASSERT_TRUE(panel);
    auto button = panel->getChildAt(panel->numChildren() - 1);
    ASSERT_TRUE(std::dynamic_pointer_cast<VzButton>(button));
    button->dispatchEventWith(VzEvent::Triggered, true); // a tap rises from the button
    panel->dispatchEventWith(VzEvent::Triggered, true);  // a tap on the panel itself sends nothing
    EXPECT_EQ(calls(), (std::vector<std::string>{"Fun`x,y()"}));
}

} // namespace kit
