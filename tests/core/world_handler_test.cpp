// The world handler fed with received bytes through the pump's routing:
// moves, jumps, life state, the carried-item marker, the player's state, tips
// and chat links, buffs, and what it refuses.
#include "ui/mall/ChongZhiDialog.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ui/control.h"
#include "MsgDefines/AvatarBaseAbilityDecoder.h"
#include "MsgDefines/AvatarMapMoveDecoder.h"
#include "MsgDefines/AvatorAbilityDecoder.h"
#include "MsgDefines/AvatarPickItemEndecoder.h"
#include "MsgDefines/AvaterMoveDecoder.h"
#include "MsgDefines/AvatorNextHitEffectDecoder.h"
#include "MsgDefines/ChatMessageEnDecoder.h"
#include "MsgDefines/CretLifestateChangeDecoder.h"
#include "MsgDefines/ExperienceUpDecoder.h"
#include "MsgDefines/GradeUpDecoder.h"
#include "MsgDefines/stCretBindGoldChangeCmd.h"
#include "MsgDefines/stCretFeatureEx.h"
#include "MsgDefines/stTipMsg.h"
#include "ShellFixture.h"
#include "../network/WirePackets.h"
#include "MsgDefines/AvaterIconDecoder.h"
#include "StructDefines/stSimpleFeature.h"
#include "MsgDefines/stNewCreatureChangeFeature.h"
#include "core/MsgProc_Cret.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "engine/Base64.h"
#include "engine/VzFilter.h"
#include "platform/Gb2312.h"
#include "StructDefines/NewCreatureFeature.h"
#include "StructDefines/stCretFeature.h"
#include "ui/guild/guild2Dialog.h"
#include "ui/guild/guildDialog.h"
#include "ui/hud/HudPeriphery.h"
#include "ui/lua/LuaScript.h"
#include "ui/StrongEqManager.h"
#include "ui/character/characterDialog.h"
#include "sdk/deviceInfo.h"
#include "sdk/jwSdk.h"
#include "ui/tipmsg/stagenoticelabel.h"
#include "MsgDefines/ChatMessageEnDecoder.h"
#include "component/VzEdit.h"
#include "platform/Gb2312.h"
#include "sdk/yaya/yayasdk.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/hud/HudText.h"
#include "MsgDefines/GoldChangeDecoder.h"
#include "component/VzLabel.h"
#include "ui/DialogBits.h"
#include "ui/bag.h"
#include "ui/login/MsgDef/OriginalBindCoinChangeDecoder.h"
#include "ui/login/MsgDef/OriginalCoinChangeDecoder.h"

using namespace client;

namespace {

// The bytes of a received message: the record's layout, its number at 6.
template <class T>
Bytes wire(const std::function<void(T&)>& fill, const Bytes& tail = {}) {
    T m;
    fill(m);
    Bytes b = m.GetData();
    b[6] = uint8_t(T::value >> 8);
    b[7] = uint8_t(T::value & 0xFF);
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

void le32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

class WorldHandler : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        startToLogin();
        control::getme();
        gamemap& map = gamemap::getme();
        map.setMapIdForTest(1000);
        MainPlayer& me = Game::mainPlayer();
        me.m_szTmpID = "5001";
        me.m_nMapX = me.m_nNewMapX = 40;
        me.m_nMapY = me.m_nNewMapY = 40;
        CreatureManager::Add(Game::mainPlayerPtr());
        map.AddDrawCreature(&me);
        Struct::sendObserver = [this](const Struct& s) { sent.push_back(s.GetData()); };
    }
    void TearDown() override {
        Struct::sendObserver = nullptr;
        ShellFixture::TearDown();
    }
    std::shared_ptr<Monster> monster(uint32_t id, int x, int y) {
        auto c = std::make_shared<Monster>();
        c->m_szTmpID = std::to_string(id);
        c->m_nMapX = x;
        c->m_nMapY = y;
        c->setNewMapXY(x, y);
        CreatureManager::Add(c);
        gamemap::getme().AddDrawCreature(c.get());
        return c;
    }
    int feed(int number, const Bytes& bytes) { return MsgProc::ProcessMsg(number, bytes); }
    Bytes move(int64_t id, int x, int y, int type, int error) {
        return wire<AvaterMoveDecoder>([&](AvaterMoveDecoder& m) {
            m.location.SetValue("ncurx", int64_t(x));
            m.location.SetValue("ncury", int64_t(y));
            m.SetValue("dwTmpId", id);
            m.SetValue("dir", int64_t(2));
            m.SetValue("btmovesetp", int64_t(1));
            m.SetValue("btMoveType", int64_t(type));
            m.SetValue("moveerrorcode", int64_t(error));
        });
    }
    Bytes life(int64_t id, int state) {
        return wire<CretLifestateChangeDecoder>([&](CretLifestateChangeDecoder& m) {
            m.SetValue("dwTempID", id);
            m.SetValue("curLifeState", int64_t(state));
        });
    }
    // Script calls sent, by their call text.
    std::vector<std::string> scriptCalls() const {
        std::vector<std::string> out;
        for (const Bytes& b : sent) {
            if (b.size() < 16 || (b[6] << 8 | b[7]) != 2330) continue;
            const size_t n = b[12] | b[13] << 8;
            out.emplace_back(b.begin() + 16, b.begin() + 16 + std::min(n, b.size() - 16));
        }
        return out;
    }
    bool called(const std::string& text) const {
        for (const auto& c : scriptCalls())
            if (c.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<Bytes> sent;
};

} // namespace

TEST_F(WorldHandler, MovesOfTheMainPlayerAndOthers) {
    MsgProc_Cret::Init();
    MainPlayer& me = Game::mainPlayer();
    // The player's own walk and run echoes are dropped: it moved when it asked.
    feed(AvaterMoveDecoder::value, move(5001, 41, 40, 0, 0));
    feed(AvaterMoveDecoder::value, move(5001, 42, 40, 3, 0));
    EXPECT_EQ(me.m_nNewMapX, 40);
    EXPECT_TRUE(me.m_MsgList.empty());
    // A rush is applied through its queue: the player is carried along.
    feed(AvaterMoveDecoder::value, move(5001, 42, 40, 1, 0));
    EXPECT_EQ(me.m_nNewMapX, 42);
    // A refused move puts it back at once.
    feed(AvaterMoveDecoder::value, move(5001, 38, 39, 0, 1));
    EXPECT_EQ(me.m_nMapX, 38);
    EXPECT_EQ(me.m_nMapY, 39);

    // Another creature's walk goes through its queue; a move for nobody changes nothing.
    auto mon = monster(9001, 20, 20);
    feed(AvaterMoveDecoder::value, move(9001, 21, 20, 0, 0));
    EXPECT_EQ(mon->m_nNewMapX, 21);
    feed(AvaterMoveDecoder::value, move(4242, 1, 1, 0, 1));
    EXPECT_EQ(CreatureManager::Get("4242"), nullptr);
}

TEST_F(WorldHandler, ARevivalTakesTheQueuedDeathAwayAndADeathWaitsBehindTheMoves) {
    MsgProc_Cret::Init();
    auto mon = monster(9001, 20, 20);
    mon->m_nState = enumCreature::STATE_FIGHT; // busy: what comes waits in its queue
    // A move goes early (the lifted figure is far from its cell's centre) and
    // the monster walks; a death then waits for the end of the step.
    feed(AvaterMoveDecoder::value, move(9001, 21, 20, 0, 0));
    EXPECT_TRUE(mon->m_MsgList.empty());
    EXPECT_EQ(mon->m_nNewMapX, 21);
    feed(CretLifestateChangeDecoder::value, life(9001, 1));
    ASSERT_EQ(mon->m_MsgList.size(), 1u);
    EXPECT_EQ(mon->m_MsgList.front()->cmd(), CretLifestateChangeDecoder::value);
    feed(CretLifestateChangeDecoder::value, life(9001, 0));
    EXPECT_TRUE(mon->m_MsgList.empty()) << "the revival takes the queued death away";
    EXPECT_FALSE(mon->isDead());
}

TEST_F(WorldHandler, OnlyTheMainPlayersJumpEndsItsRoute) {
    MsgProc_Cret::Init();
    gamemap& map = gamemap::getme();
    stARoadPoint a, b;
    auto jump = [&](uint32_t id, int x, int y) {
        return wire<AvatarMapMoveDecoder>([&](AvatarMapMoveDecoder& m) {
            m.SetValue("dwTmpId", int64_t(id));
            m.SetValue("spacemovetype", int64_t(0));
            m.SetValue("ncurx", int64_t(x));
            m.SetValue("ncury", int64_t(y));
        });
    };
    auto mon = monster(9001, 20, 20);
    map.m_APathList = {&a, &b};
    feed(AvatarMapMoveDecoder::value, jump(9001, 25, 26));
    EXPECT_EQ(mon->m_nMapX, 25);
    EXPECT_EQ(mon->m_nMapY, 26);
    EXPECT_EQ(map.m_APathList.size(), 2u) << "another creature's jump leaves the player's route";
    feed(AvatarMapMoveDecoder::value, jump(5001, 30, 31));
    EXPECT_TRUE(map.m_APathList.empty());
    EXPECT_EQ(Game::mainPlayer().m_nMapY, 31);
    EXPECT_TRUE(map.inDrawRow(&Game::mainPlayer()));
}

TEST_F(WorldHandler, TheCarriedItemMarkerBelongsToItsCarrierAndABadCountIsRefused) {
    MsgProc_Cret::Init();
    auto extra = [](uint32_t id, std::vector<std::array<uint32_t, 3>> items, uint32_t declared) {
        Bytes tail;
        for (auto& i : items)
            for (uint32_t v : i) le32(tail, v);
        return wire<stCretFeatureEx>(
            [&](stCretFeatureEx& m) {
                m.SetValue("dwTmpId", int64_t(id));
                m.SetValue("dwCount", int64_t(declared));
            },
            tail);
    };
    gamemap& map = gamemap::getme();
    feed(stCretFeatureEx::value, extra(7, {{5, 1, 1}, {88, 2, 90}}, 2));
    ASSERT_TRUE(map.m_tmpItm);
    EXPECT_EQ(map.m_tmpItm->dwid, 7u);
    EXPECT_EQ(map.m_tmpItm->dwcount, 2u);
    EXPECT_EQ(map.m_tmpItm->time, 90u);
    feed(stCretFeatureEx::value, extra(8, {{5, 1, 1}}, 1));
    EXPECT_TRUE(map.m_tmpItm) << "another player's message leaves the carrier's marker";
    // A count beyond the frame: refused, nothing changes.
    feed(stCretFeatureEx::value, extra(7, {{88, 0, 0}}, 1000000));
    EXPECT_TRUE(map.m_tmpItm);
    feed(stCretFeatureEx::value, extra(7, {}, 0));
    EXPECT_FALSE(map.m_tmpItm);

    // The main player carries the box: its countdown is drawn in the text
    // font with its own outline, as markup.
    feed(stCretFeatureEx::value, extra(5001, {{88, 1, 125}}, 1));
    Brov_Main::SetGameProgress(Brov_Main::PROG_GAME);
    MainPlayer& me = Game::mainPlayer();
    ASSERT_TRUE(runUntil([&] { return me.m_TboxTF != nullptr; }, 200));
    EXPECT_EQ(me.m_TboxTF->fontName(), "msyh");
    EXPECT_EQ(me.m_TboxTF->fontSize(), 32);
    ASSERT_EQ(me.m_TboxTF->nativeFilters().size(), 1u);
    EXPECT_EQ(me.m_TboxTF->nativeFilters()[0], VzFilter::ExploitNativeFilter);
    EXPECT_TRUE(me.m_TboxTF->isHtmlText());
    EXPECT_TRUE(runUntil([&] { return me.m_TboxTF->text() == "2:05"; }, 200));
}

TEST_F(WorldHandler, BoundGoldAtItsLimitAndALevel66LevelUp) {
    MsgProc_Cret::Init();
    MainPlayer& me = Game::mainPlayer();
    me.m_dwBindGold = 300;
    feed(stCretBindGoldChangeCmd::value, wire<stCretBindGoldChangeCmd>([](stCretBindGoldChangeCmd& m) {
             m.SetValue("dwBindGold", int64_t(999));
             m.SetValue("nChanged", int64_t(5));
             m.SetValue("boMax", true);
         }));
    EXPECT_EQ(me.m_dwBindGold, 300u);
    ASSERT_TRUE(control::instance);
    EXPECT_EQ(control::instance->gainNumbersQueued(), 1u) << "the gain of 5 rises";
    EXPECT_NE(stagenoticelabel::getMe().label()->text().find("绑定金币已达上携带上限"), std::string::npos);

    feed(GradeUpDecoder::value, wire<GradeUpDecoder>([](GradeUpDecoder& m) {
             m.SetValue("dwTempId", int64_t(5001));
             m.SetValue("i64LeftExp", int64_t(12));
             m.SetValue("i64MaxExp", int64_t(6600));
             m.SetValue("dwLevel", int64_t(66));
         }));
    EXPECT_EQ(me.m_nLevel, 66);
    EXPECT_EQ(me.baseability.GetInt("i64MaxExp"), 6600);
    EXPECT_EQ(LuaScript::m_xfxmd5, LuaScript::teleportKey(Brov_Main::dwUserOnlyId(), 66)) << "the teleport key follows the level";
    EXPECT_TRUE(called("wakuangnumget(control`28)"));
    EXPECT_TRUE(called("getonlineinfo(levelUp-66)"));
    EXPECT_FALSE(called("youliquest_huoquhuanshu"));
    EXPECT_EQ(jwSdk::getMe().jwObj.value("_id", std::string()), "") << "the level report waits 2000 ms";
    rt().runFrames(1, 2000);
    EXPECT_EQ(jwSdk::getMe().jwObj.value("roleLevel", 0), 66);
}

// Server tips arrive through the socket and the pump. The repeat rule
// compares the tip's own text: a different text is a new prompt however soon
// it comes; the same text within 1500 ms is dropped unless its location is
// exempt. A shown tip restarts the notice's run at y 190.
TEST_F(WorldHandler, ServerTipsRepeatOnlyWhenTheirOwnTextRepeats) {
    MsgProc_Cret::Init();
    auto& notice = stagenoticelabel::getMe();
    auto send = [&](const std::string& tip) {
        Bytes fields;
        wiretest::putI32(fields, int32_t(tip.size()));
        fields.insert(fields.end(), tip.begin(), tip.end());
        TcpSock::getMe().receive(wiretest::plainPacket(wiretest::body(stTipMsg::value, fields)));
        rt().runFrames(1, 16);
    };
    auto shows = [&](const std::string& text) {
        return notice.label()->text().find(">" + text + "<") != std::string::npos;
    };
    struct Case {
        std::string first, second;
        int gapMs;
        bool secondShown;
    };
    const Case cases[] = {
        {"`0`the gate opens", "`0`the boss is here", 500, true},
        {"`0`100%s done", "`0`50%s done", 500, true},
        {"`0`the gate opens", "`0`the gate opens", 500, false},
        {"`0`the gate opens", "`0`the gate opens", 1499, false},
        {"`0`the gate opens", "`0`the gate opens", 1500, true},
        {"`6`the gate opens", "`6`the gate opens", 100, true},
        {"`1`the gate opens", "`0`the gate opens", 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + " then " + c.second + " after " + std::to_string(c.gapMs) + " ms");
        rt().runFrames(1, 5000); // every earlier tip is long past, its notice gone
        send(c.first);
        // Frames of 100 ms, then the remainder, so the gap is exact.
        int left = c.gapMs - 16;
        for (; left >= 100; left -= 100) rt().runFrames(1, 100);
        if (left > 0) rt().runFrames(1, left);
        send(c.second);
        const bool restarted = notice.running() && notice.y() == float(stagenoticelabel::kTop);
        EXPECT_EQ(restarted, c.secondShown);
        if (c.secondShown) EXPECT_TRUE(shows(c.second.substr(c.second.rfind('`') + 1)));
    }
}

TEST_F(WorldHandler, ATipIsShownAsItStandsAndABadChatLinkStaysAsReceived) {
    MsgProc_Cret::Init();
    auto tip = [](const std::string& text) {
        return wire<stTipMsg>([&](stTipMsg& m) { m.SetValue("nSize", int64_t(text.size())); },
                              Bytes(text.begin(), text.end()));
    };
    feed(stTipMsg::value, tip("`6`100%s%n"));
    EXPECT_NE(stagenoticelabel::getMe().label()->text().find(">100%s%n<"), std::string::npos);
    // A text size beyond the frame is refused.
    Bytes bad = tip("`6`zz");
    bad[8] = 0xFF;
    bad[9] = 0xFF;
    feed(stTipMsg::value, bad);
    EXPECT_EQ(stagenoticelabel::getMe().label()->text().find("zz"), std::string::npos);

    auto chat = [](const std::string& text) {
        return wire<ChatMessageEnDecoder>([&](ChatMessageEnDecoder& m) { m.SetValue("nSize", int64_t(text.size())); },
                                          Bytes(text.begin(), text.end()));
    };
    // A record with one extra property, of item 10001; and a link that is no Base64 at all.
    Bytes record(82 + 6, 0);
    record[8] = 0x11, record[9] = 0x27; // 10001
    record[78] = 1;
    const std::string good = "<i>sword," + Base64::encodeBytes(record) + "</i>";
    feed(ChatMessageEnDecoder::value, chat("see " + good + " and <i>bad,@@@</i>"));
    auto lastLine = [] { return chatDialog::msgs.slot(0).back().msg; };
    const std::string shown = lastLine();
    EXPECT_NE(shown.find("<font color='#"), std::string::npos) << shown;
    EXPECT_NE(shown.find("'>sword</font> and"), std::string::npos) << shown;
    EXPECT_NE(shown.find("&lt;i&gt;bad,@@@&lt;/i&gt;"), std::string::npos) << "a link that is no record is plain text: " << shown;
    // A record that announces more extra properties than it holds still names
    // its item (only the complete properties would be read); one shorter than
    // its fixed part is no record.
    record[78] = 200;
    feed(ChatMessageEnDecoder::value, chat("<i>sword," + Base64::encodeBytes(record) + "</i>"));
    EXPECT_NE(lastLine().find("'>sword</font>"), std::string::npos) << lastLine();
    const std::string cut = "<i>sword," + Base64::encodeBytes(Bytes(81, 0)) + "</i>";
    feed(ChatMessageEnDecoder::value, chat(cut));
    EXPECT_EQ(lastLine(), hud::escapeHtml(cut));
}

namespace {

// A chat line of another player on the world channel, a banner (loudspeaker) line or not.
Bytes playerChat(const std::string& utf8, bool banner, int type = ChatMessageEnDecoder::CHAT_TYPE_WORLD) {
    const std::string text = platform::utf8ToGb2312(utf8).value_or("");
    return wire<ChatMessageEnDecoder>(
        [&](ChatMessageEnDecoder& m) {
            m.SetValue("btChatType", int64_t(type));
            m.SetValue("szName", std::string("路人甲"));
            m.SetValue("boBanner", banner);
            m.SetValue("nSize", int64_t(text.size()));
        },
        Bytes(text.begin(), text.end()));
}

} // namespace

// A player's banner line is marquee data: shown whole and as typed, it runs
// no command and cannot turn reconnection off; while the map changes it waits
// with the server's dialog messages, and it makes the HUD when there is none.
TEST_F(WorldHandler, ABannerLineIsShownWholeAndPlainAndChangesNothing) {
    MsgProc_Cret::Init();
    Brov_Main::ClientMapchangeComplete = true;
    control& hud = control::getme();
    hud.wh_no_reconnect = false;
    const std::string line = "维护原因`opendialog`control`99+1+维护原因 <b>x</b>";
    feed(ChatMessageEnDecoder::value, playerChat(line, true));
    ASSERT_NE(hud.periphery(), nullptr);
    ASSERT_EQ(hud.periphery()->marquee().queue().size(), 1u);
    EXPECT_EQ(hud.periphery()->marquee().queue().front(),
              "维护原因`opendialog`control`99+1+维护原因 &lt;b&gt;x&lt;/b&gt;");
    EXPECT_FALSE(hud.wh_no_reconnect);
    EXPECT_TRUE(LuaScript::UIMsg_delayLst.empty());
    // The chat window and the ticker get the same text; the ticker draws no bold.
    ASSERT_TRUE(chatDialog::msgs.exists(0));
    EXPECT_EQ(chatDialog::msgs.slot(0).back().type, 8);
    EXPECT_EQ(chatDialog::msgs.slot(0).back().msg, "维护原因`opendialog`control`99+1+维护原因 &lt;b&gt;x&lt;/b&gt;");
    ASSERT_FALSE(hud.periphery()->ticker().rows().empty());
    EXPECT_EQ(hud.periphery()->ticker().rows().back().find("<b>"), std::string::npos);

    // During a map change the line waits, and the HUD is made for it.
    control::instance.reset();
    Brov_Main::ClientMapchangeComplete = false;
    feed(ChatMessageEnDecoder::value, playerChat("[3区]喇叭", true));
    EXPECT_FALSE(control::instance);
    ASSERT_EQ(LuaScript::UIMsg_delayLst.size(), 1u);
    Brov_Main::ClientMapchangeComplete = true;
    LuaScript::Do_delayUIMsg();
    ASSERT_TRUE(control::instance);
    ASSERT_NE(control::instance->periphery(), nullptr);
    EXPECT_EQ(control::instance->periphery()->marquee().queue().back(), "喇叭");
    EXPECT_FALSE(control::instance->wh_no_reconnect);
    // The server's own notice still says so.
    control::instance->OnScriptMsg({"99+1+维护原因:服务器维护"});
    EXPECT_TRUE(control::instance->wh_no_reconnect);
}

// A line past 200 links: one report (759) of the whole converted line and
// one log line, and none for the same again within a minute.
TEST_F(WorldHandler, AChatLineWithTooManyLinksIsReportedWholeOnceAMinute) {
    MsgProc_Cret::Init();
    Bytes record(82, 0);
    std::string line;
    for (int i = 0; i < 201; ++i) line += "<i>剑,"  + Base64::encodeBytes(record) + "</i>";
    auto reports = [&] {
        std::vector<Bytes> out;
        for (const Bytes& b : sent)
            if (b.size() > 8 && (b[6] << 8 | b[7]) == 759) out.push_back(b);
        return out;
    };
    feed(ChatMessageEnDecoder::value, playerChat(line, false));
    ASSERT_EQ(reports().size(), 1u);
    // 200 coloured names of at least 31 bytes each, and the 201st link.
    EXPECT_GT(reports()[0].size(), 200u * 31) << "the line is sent whole, not cut";
    EXPECT_GT(line.size(), 20000u);
    const std::string shown = chatDialog::msgs.slot(0).back().msg;
    EXPECT_NE(shown.find("&lt;i&gt;剑,"), std::string::npos) << "the 201st link stays text";
    rt().runFrames(1, 59000);
    feed(ChatMessageEnDecoder::value, playerChat(line, false));
    EXPECT_EQ(reports().size(), 1u);
    rt().runFrames(1, 1000);
    feed(ChatMessageEnDecoder::value, playerChat(line, false));
    EXPECT_EQ(reports().size(), 2u);
}

TEST_F(WorldHandler, BuffsAndPickUpAnswers) {
    MsgProc_Cret::Init();
    MainPlayer& me = Game::mainPlayer();
    auto buff = [](int id, int action, uint32_t time, int value) {
        return wire<AvatorNextHitEffectDecoder>([&](AvatorNextHitEffectDecoder& m) {
            m.SetValue("dwMagicID", int64_t(id));
            m.SetValue("btBuffOrAction", int64_t(action));
            m.SetValue("dwTime", int64_t(time));
            m.SetValue("btLevel", int64_t(1));
            m.SetValue("nValue", int64_t(value));
        });
    };
    feed(AvatorNextHitEffectDecoder::value, buff(77, 1, 0, 3));
    ASSERT_TRUE(me.m_BuffMap.count(77));
    EXPECT_EQ(me.m_BuffMap[77].nBuffTime, -1) << "without end";
    feed(AvatorNextHitEffectDecoder::value, buff(77, 3, 0, 4));
    EXPECT_EQ(me.m_BuffMap[77].nBuffTime, 0) << "a refresh with 0 keeps 0";
    feed(AvatorNextHitEffectDecoder::value, buff(1005, 0, 0, 0));
    feed(AvatorNextHitEffectDecoder::value, buff(1000, 0, 0, 0));
    EXPECT_EQ(me.m_nNextHitEffectID, 1005);
    feed(AvatorNextHitEffectDecoder::value, buff(1005, 2, 0, 0));
    EXPECT_EQ(me.m_nNextHitEffectID, 1000);

    auto pick = [](int code) {
        return wire<AvatarPickItemEndecoder>([&](AvatarPickItemEndecoder& m) { m.SetValue("btErrorCode", int64_t(code)); });
    };
    feed(AvatarPickItemEndecoder::value, pick(3));
    EXPECT_TRUE(me.m_boAutoPickError);
    feed(AvatarPickItemEndecoder::value, pick(0));
    EXPECT_FALSE(me.m_boAutoPickError);
    feed(AvatarPickItemEndecoder::value, pick(1));
    EXPECT_NE(stagenoticelabel::getMe().label()->text().find("物品不是你的!"), std::string::npos);
}

TEST_F(WorldHandler, BaseValuesSetTheTeleportKeyAndOnlyALaterRiseOfMoneyRunsThePayCheck) {
    MsgProc_Cret::Init();
    MainPlayer& me = Game::mainPlayer();
    auto base = [](int level, int64_t premium) {
        return wire<AvatarBaseAbilityDecoder>([&](AvatarBaseAbilityDecoder& m) {
            m.SetValue("dwLevel", int64_t(level));
            m.SetValue("dwZhuGold", premium);
            m.SetValue("dwBindRmb", int64_t(10));
        });
    };
    ChongZhiDialog::lastRise = 0;
    auto payChecks = [] { return ChongZhiDialog::lastRise == 0 ? 0u : 1u; };
    // The balance the session starts with is no payment, even from 0.
    feed(AvatarBaseAbilityDecoder::value, base(30, 490));
    EXPECT_EQ(me.m_dwMoney, 500u);
    EXPECT_EQ(payChecks(), 0u);
    const uint32_t key30 = LuaScript::m_xfxmd5;
    EXPECT_EQ(key30, LuaScript::teleportKey(Brov_Main::dwUserOnlyId(), 30));
    EXPECT_EQ(jwSdk::getMe().jwObj.value("balance", 0), 500);
    // A rise runs the check with the amount of the rise; a fall does not.
    feed(AvatarBaseAbilityDecoder::value, base(31, 690));
    EXPECT_EQ(ChongZhiDialog::lastRise, 200u);
    feed(AvatarBaseAbilityDecoder::value, base(31, 590));
    EXPECT_EQ(payChecks(), 1u);
    EXPECT_EQ(me.m_dwMoney, 600u);
    EXPECT_NE(LuaScript::m_xfxmd5, key30);
    EXPECT_EQ(LuaScript::m_xfxmd5, LuaScript::teleportKey(Brov_Main::dwUserOnlyId(), 31));
    // The record's amounts are unsigned 32-bit, the client's too.
    feed(AvatarBaseAbilityDecoder::value, wire<AvatarBaseAbilityDecoder>([&](AvatarBaseAbilityDecoder& m) {
             m.SetValue("dwLevel", int64_t(31));
             m.SetValue("dwZhuGold", int64_t(4294967285u));
             m.SetValue("dwBindRmb", int64_t(10));
             m.SetValue("dwGiftsGold", int64_t(4294967295u));
         }));
    EXPECT_EQ(me.m_dwMoney, 4294967295u);
    EXPECT_EQ(me.m_dwBindMoney, 4294967295u);
    EXPECT_EQ(jwSdk::getMe().jwObj.value("balance", int64_t(0)), 4294967295);
}

// The player keeps the whole base-values record (also the fields nothing
// reads yet) and the second set of combat values; an experience gain of more
// than 32 bits floats whole.
TEST_F(WorldHandler, TheRecordsThePlayerKeepsAreWholeAndALargeExperienceGainFloats) {
    MsgProc_Cret::Init();
    MainPlayer& me = Game::mainPlayer();
    feed(AvatarBaseAbilityDecoder::value, wire<AvatarBaseAbilityDecoder>([](AvatarBaseAbilityDecoder& m) {
             m.SetValue("dwLevel", int64_t(45));
             m.SetValue("i64NowExp", int64_t(123456789012));
             m.SetValue("dwHonorNum", int64_t(777));
             m.SetValue("i64Diamond", int64_t(9000000000));
             m.SetValue("dwBindRmb", int64_t(3));
         }));
    EXPECT_EQ(me.baseability.GetInt("dwLevel"), 45);
    EXPECT_EQ(me.baseability.GetInt("i64NowExp"), 123456789012);
    EXPECT_EQ(me.baseability.GetInt("dwHonorNum"), 777);
    EXPECT_EQ(me.baseability.GetInt("i64Diamond"), 9000000000);
    EXPECT_EQ(me.baseability.GetInt("dwBindRmb"), 3);

    feed(AvatorAbilityDecoder::value, wire<AvatorAbilityDecoder>([](AvatorAbilityDecoder& m) {
             m.ability.SetValue("nMaxHP", int64_t(100));
             m.fightability.SetValue("nMaxHP", int64_t(250));
             m.fightability.SetValue("nMaxDC", int64_t(31));
         }));
    EXPECT_EQ(me.ability.GetInt("nMaxHP"), 100);
    EXPECT_EQ(me.getstAbility.GetInt("nMaxHP"), 250);
    EXPECT_EQ(me.getstAbility.GetInt("nMaxDC"), 31);

    ASSERT_TRUE(control::instance);
    const size_t before = control::instance->gainNumbersQueued();
    feed(ExperienceUpDecoder::value, wire<ExperienceUpDecoder>([](ExperienceUpDecoder& m) {
             m.SetValue("i64Exp", int64_t(5000000000));
             m.SetValue("dwAdd", int64_t(4294967296));
         }));
    EXPECT_EQ(me.baseability.GetInt("i64NowExp"), 5000000000);
    EXPECT_EQ(control::instance->gainNumbersQueued(), before + 1) << "a gain of 2^32 is no gain of 0";
}

TEST_F(WorldHandler, TheMainPlayersLevelReachesTheHudOnEverySetAndAnotherCreaturesStaysItsOwn) {
    MsgProc_Cret::Init();
    MainPlayer& me = Game::mainPlayer();
    control& hud = control::getme();
    characterDialog& window = characterDialog::getme();
    auto level = [](int64_t tmpId, int lvl) {
        return wire<GradeUpDecoder>([&](GradeUpDecoder& m) {
            m.SetValue("dwTempId", tmpId);
            m.SetValue("i64MaxExp", int64_t(100));
            m.SetValue("dwLevel", int64_t(lvl));
        });
    };
    auto shows = [&](int lvl) {
        SCOPED_TRACE(lvl);
        EXPECT_EQ(hud.label(64)->text(), std::to_string(lvl));
        EXPECT_EQ(me.baseability.GetInt("dwLevel"), lvl);
        EXPECT_EQ(window.getLabel(176) ? window.getLabel(176)->text().rfind(std::to_string(lvl), 0) : 0u, 0u);
        EXPECT_EQ(jwSdk::getMe().jwObj.value("roleLevel", 0), lvl);
        EXPECT_EQ(deviceInfo::roleData.value("roleLevel", 0), lvl);
    };
    feed(AvatarBaseAbilityDecoder::value, wire<AvatarBaseAbilityDecoder>([](AvatarBaseAbilityDecoder& m) {
             m.SetValue("dwLevel", int64_t(27));
         }));
    shows(27);
    // The same level again still reaches the label (a rebuilt HUD shows it).
    hud.label(64)->setText("1");
    feed(AvatarBaseAbilityDecoder::value, wire<AvatarBaseAbilityDecoder>([](AvatarBaseAbilityDecoder& m) {
             m.SetValue("dwLevel", int64_t(27));
         }));
    shows(27);
    auto wolf = monster(7001, 42, 40);
    feed(GradeUpDecoder::value, level(7001, 80));
    EXPECT_EQ(wolf->m_nLevel, 80);
    shows(27);
    feed(GradeUpDecoder::value, level(5001, 28));
    shows(28);
}

// Within the moment after a founding was confirmed, a non-zero guild id of
// any player in sight opens the guild window once; later changes reopen nothing.
TEST_F(WorldHandler, ANewGuildIdRightAfterAFoundingOpensTheGuildWindowOnce) {
    guildDialog::instance.reset();
    guild2Dialog::s_isCreate = true;
    auto guildId = [](Player& p, int id) {
        NewCreatureFeature f;
        f.SetValue("dwClanId", int64_t(id));
        f.values = {"dwClanId"};
        p.newFeatureChanged(f);
    };
    Player other;
    guildId(other, 0);
    EXPECT_FALSE(guildDialog::instance) << "a guild id of 0 opens nothing";
    guildId(other, 12);
    EXPECT_EQ(other.m_nGuildID, 12);
    ASSERT_TRUE(guildDialog::instance);
    EXPECT_TRUE(guildDialog::shownNow());
    EXPECT_FALSE(guild2Dialog::s_isCreate);
    guildDialog::instance->Close();
    // The founding's moment is over: the main player's own id opens nothing.
    guildId(Game::mainPlayer(), 12);
    EXPECT_FALSE(guildDialog::instance);
    // The whole look record (552) opens it the same way.
    guild2Dialog::s_isCreate = true;
    stCretFeature look;
    look.SetValue("dwClanId", int64_t(14));
    Game::mainPlayer().featureChanged(look);
    EXPECT_EQ(Game::mainPlayer().m_nGuildID, 14);
    ASSERT_TRUE(guildDialog::instance);
    EXPECT_FALSE(guild2Dialog::s_isCreate);
    guildDialog::instance->Close();
}

TEST_F(WorldHandler, CombatValuesFloatTheGainOfAPieceJustWornBeforeTheyAreTakenOver) {
    MsgProc_Cret::Init();
    MainPlayer& me = Game::mainPlayer();
    me.m_nJob = 1;
    stARpgAbility now;
    now.SetValue("nMinDC", 5);
    now.SetValue("nMaxDC", 10);
    me.setability(now);
    auto values = [](int minDc, int maxDc) {
        return wire<AvatorAbilityDecoder>([&](AvatorAbilityDecoder& m) {
            m.ability.SetValue("nMinDC", int64_t(minDc));
            m.ability.SetValue("nMaxDC", int64_t(maxDc));
            m.ability.SetValue("nMaxHP", int64_t(100));
        });
    };
    StrongEqManager::isChangeEq = true;
    feed(AvatorAbilityDecoder::value, values(7, 15));
    EXPECT_EQ(StrongEqManager::lastFloatKind(), "wlgj");
    EXPECT_EQ(StrongEqManager::lastFloatValue(), "2-5");
    EXPECT_FALSE(StrongEqManager::isChangeEq);
    EXPECT_EQ(me.ability.nMaxDC(), 15);
}

TEST_F(WorldHandler, ThePowerFigureIsTheMaximumAttackOfTheJobAndFollowsAChangeOfJob) {
    // The combat values came before the look that names the job: the figure
    // stayed the warrior's maximum physical attack of a mage.
    MsgProc_Cret::Init();
    MainPlayer& me = Game::mainPlayer();
    me.m_nJob = 1;
    auto values = [](int maxDc, int maxMc, int maxSc) {
        return wire<AvatorAbilityDecoder>([&](AvatorAbilityDecoder& m) {
            m.ability.SetValue("nMaxDC", int64_t(maxDc));
            m.ability.SetValue("nMaxMC", int64_t(maxMc));
            m.ability.SetValue("nMaxSC", int64_t(maxSc));
            m.ability.SetValue("nMaxHP", int64_t(100));
        });
    };
    auto fullLook = [&](int job) {
        stCretFeature look;
        look.Feature.SetValue("job", int64_t(job));
        me.featureChanged(look);
    };
    auto maskedJob = [&](int job) {
        NewCreatureFeature f;
        f.SetValue("job", int64_t(job));
        f.values = {"job"};
        me.newFeatureChanged(f);
    };
    feed(AvatorAbilityDecoder::value, values(5, 9, 7));
    EXPECT_EQ(control::getme().oldnum, 5) << "a warrior until the look says otherwise";
    fullLook(2);
    EXPECT_EQ(control::getme().oldnum, 9) << "the mage's maximum magic attack";
    feed(AvatorAbilityDecoder::value, values(5, 11, 7));
    EXPECT_EQ(control::getme().oldnum, 11);
    maskedJob(3);
    EXPECT_EQ(control::getme().oldnum, 7) << "the Taoist's, from a masked look";
    // Another creature's job leaves the figure alone.
    Player other;
    NewCreatureFeature f;
    f.SetValue("job", int64_t(1));
    f.values = {"job"};
    other.newFeatureChanged(f);
    EXPECT_EQ(control::getme().oldnum, 7);
}

// The HUD's skill type comes from the main player's first job: a masked look
// (575) or a full one (552) while its job is still 0; later records, and
// other creatures' records, leave it.
TEST_F(WorldHandler, TheHudLearnsItsSkillTypeFromTheMainPlayersFirstJob) {
    MsgProc_Cret::Init();
    MainPlayer& me = Game::mainPlayer();
    control& hud = control::getme();
    auto masked = [&](uint32_t id, int job) {
        Bytes fields;
        le32(fields, id);
        fields.push_back(1);
        le32(fields, 1u << 18); // the mask's job bit
        le32(fields, 1);
        fields.push_back(uint8_t(job));
        feed(stNewCreatureChangeFeature::value,
             wiretest::plainPacket(wiretest::body(stNewCreatureChangeFeature::value, fields)));
    };
    auto full = [&](uint32_t id, int job) {
        feed(AvaterIconDecoder::value, wire<AvaterIconDecoder>([&](AvaterIconDecoder& m) {
                 m.SetValue("dwTmpId", int64_t(id));
                 m.feature.SetValue("btCretType", int64_t(1));
                 stSimpleFeature look;
                 look.SetValue("job", int64_t(job));
                 look.SetValue("sex", int64_t(1));
                 m.feature.SetValue("Feature", look.GetData());
             }));
    };
    struct Case {
        const char* what;
        bool maskedRecord;
        int job, type;
    };
    for (const Case& c : {Case{"masked wizard", true, 2, 4}, Case{"masked taoist", true, 3, 4},
                          Case{"full warrior", false, 1, 3}, Case{"full taoist", false, 3, 4}}) {
        SCOPED_TRACE(c.what);
        hud.setMagicMsg(0); // leaves the type as it is
        me.m_nJob = 0;
        auto other = std::make_shared<Player>();
        other->m_szTmpID = "7001";
        CreatureManager::Add(other);
        const int before = hud.magicType();
        c.maskedRecord ? masked(7001, c.job) : full(7001, c.job);
        EXPECT_EQ(hud.magicType(), before) << "another creature's job";
        c.maskedRecord ? masked(5001, c.job) : full(5001, c.job);
        EXPECT_EQ(me.m_nJob, c.job);
        EXPECT_EQ(hud.magicType(), c.type);
        // The job is known now: a later record tells the HUD nothing.
        c.maskedRecord ? masked(5001, c.job == 1 ? 2 : 1) : full(5001, c.job == 1 ? 2 : 1);
        EXPECT_EQ(hud.magicType(), c.type);
        EXPECT_EQ(other->m_nJob, c.job);
        CreatureManager::Remove("7001");
    }
    MsgProc_Cret::reset();
}

// A masked tail that ends before its selected fields ends the message's
// handling and is reported to the server (759) like any error of a handler;
// a message shorter than its fixed part is dropped quietly, nothing applied.
TEST_F(WorldHandler, ATailCutShortIsReportedAndAShortMessageDropped) {
    MsgProc_Cret::Init();
    auto other = std::make_shared<Player>();
    other->m_szTmpID = "7001";
    other->m_nJob = 1;
    CreatureManager::Add(other);
    auto reports = [&] {
        std::vector<std::string> texts;
        for (const Bytes& b : sent)
            if (b.size() > 8 && b[6] == 2 && b[7] == 247) texts.emplace_back(b.begin() + 62, b.end());
        return texts;
    };
    Bytes fields;
    le32(fields, 7001);
    fields.push_back(1);
    le32(fields, (1u << 18) | (1u << 21)); // job, then the dress's four bytes
    le32(fields, 2);
    fields.push_back(2);
    fields.push_back(9); // one byte of the dress
    feed(stNewCreatureChangeFeature::value,
         wiretest::plainPacket(wiretest::body(stNewCreatureChangeFeature::value, fields)));
    EXPECT_EQ(other->m_nJob, 1) << "nothing of the cut message is applied";
    std::vector<std::string> texts = reports();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("message 575"), std::string::npos) << texts[0];

    // Three bytes of a 19-byte move: dropped, no report.
    const Bytes shortMove = wiretest::plainPacket(wiretest::body(AvaterMoveDecoder::value, {0x01, 0x02, 0x03}));
    feed(AvaterMoveDecoder::value, shortMove);
    EXPECT_EQ(reports().size(), 1u);
    CreatureManager::Remove("7001");
    MsgProc_Cret::reset();
}

// Each money message reaches its own label of the open bag: gold 47, yuanbao
// 48, bound gold 49, bound yuanbao 50. The base values set all four.
TEST_F(WorldHandler, EveryMoneyMessageShowsOnItsOwnLabelOfTheOpenBag) {
    MsgProc_Cret::Init();
    bag& b = bag::getme();
    b.setVisible(true);
    ASSERT_TRUE(runUntil([&] { return b.isVisible(); }));
    auto shows = [&](int id, uint32_t amount) {
        auto l = bits::find<VzLabel>(b, id);
        const std::string t = l ? l->text() : std::string();
        const std::string n = std::to_string(amount);
        return t.size() >= n.size() && t.compare(t.size() - n.size(), n.size(), n) == 0 &&
               (t.size() == n.size() || t[t.size() - n.size() - 1] == ' ');
    };
    struct Case {
        const char* what;
        int number;
        Bytes bytes;
        int label;
        uint32_t amount;
    };
    const Case cases[] = {
        {"gold 566", GoldChangeDecoder::value, wire<GoldChangeDecoder>([](GoldChangeDecoder& m) {
             m.SetValue("nGold", int64_t(1234));
             m.SetValue("nChanged", int64_t(34));
         }), 47, 1234},
        {"bound gold 694", stCretBindGoldChangeCmd::value, wire<stCretBindGoldChangeCmd>([](stCretBindGoldChangeCmd& m) {
             m.SetValue("dwBindGold", int64_t(5678));
         }), 49, 5678},
        {"yuanbao 600", OriginalCoinChangeDecoder::value, wire<OriginalCoinChangeDecoder>([](OriginalCoinChangeDecoder& m) {
             m.SetValue("dwZhuGold", int64_t(91));
         }), 48, 91},
        {"bound yuanbao 601", OriginalBindCoinChangeDecoder::value,
         wire<OriginalBindCoinChangeDecoder>([](OriginalBindCoinChangeDecoder& m) {
             m.SetValue("dwGiftZhuGold", int64_t(4294967295u));
         }), 50, 4294967295u},
    };
    for (const Case& c : cases) {
        feed(c.number, c.bytes);
        EXPECT_TRUE(shows(c.label, c.amount)) << c.what;
    }
    feed(AvatarBaseAbilityDecoder::value, wire<AvatarBaseAbilityDecoder>([](AvatarBaseAbilityDecoder& m) {
             m.SetValue("dwLevel", int64_t(30));
             m.SetValue("dwGold", int64_t(11));
             m.SetValue("dwBindGold", int64_t(22));
             m.SetValue("dwGiftsGold", int64_t(33));
             m.SetValue("dwZhuGold", int64_t(40));
             m.SetValue("dwBindRmb", int64_t(4));
         }));
    EXPECT_TRUE(shows(47, 11) && shows(49, 22) && shows(50, 33) && shows(48, 44)) << "base values";
    // The gold event alone (a dialog of the shop raises it) reloads the labels.
    Game::mainPlayer().m_dwGold = 77;
    control::getme().dispatchGoldEvent();
    EXPECT_TRUE(shows(47, 77)) << "the money event";
    b.Close();
}
