// A quest walk on the live client: the server's quest update starts the walk
// and its banner, frames of the loop walk the player, and what the player or
// the server does next (a tap on the ground, a jump) ends the walk for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "MsgDefines/AvatarMapMoveDecoder.h"
#include "ShellFixture.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "map/stMapData.h"
#include "platform/Gb2312.h"
#include "questMsg/MsgDef/QuestMessages.h"
#include "ui/control.h"
#include "ui/login/MsgDef/AvaterStageReadyEncoder.h"

using namespace client;
using platform::TouchPhase;

namespace {

Bytes head(int number, const Bytes& body) {
    Bytes m(8 + body.size(), 0);
    m[6] = uint8_t(number >> 8);
    m[7] = uint8_t(number & 0xFF);
    std::copy(body.begin(), body.end(), m.begin() + 8);
    return m;
}

void put32(Bytes& b, int64_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint64_t(v) >> (8 * i)));
}

std::string link(const std::string& cmd) { return "<a href=\"event:" + cmd + "\">go</a>"; }

// The main quest as the server lists it (2306), then its progress (2307)
// with the target text whose link the client walks.
Bytes mainQuest(uint32_t id, const std::string& target) {
    stQuestInfo r;
    r.SetValue("id", id);
    r.SetValue("questtype", uint32_t(0));
    r.SetValue("queststatus", 0);
    r.SetValue("questname", std::string("q"));
    r.SetValue("targetdis", target);
    return head(2306, r.GetData());
}

Bytes questProgress(uint32_t id, int status, const std::string& target) {
    Bytes body;
    put32(body, id);
    body.push_back(uint8_t(int8_t(status)));
    body.resize(body.size() + 300, 0);
    put32(body, int64_t(target.size()));
    body.insert(body.end(), target.begin(), target.end());
    return head(2307, body);
}

Bytes jump(const std::string& tmpId, int x, int y) {
    AvatarMapMoveDecoder m;
    m.SetValue("dwTmpId", int64_t(std::stoll(tmpId)));
    m.SetValue("spacemovetype", int64_t(0));
    m.SetValue("ncurx", int64_t(x));
    m.SetValue("ncury", int64_t(y));
    Bytes b = m.GetData();
    b[6] = uint8_t(AvatarMapMoveDecoder::value >> 8);
    b[7] = uint8_t(AvatarMapMoveDecoder::value & 0xFF);
    return b;
}

class ScriptWalk : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        startToLogin();
        // As the login road goes: the map-loading state closes the login screen.
        Brov_Main::SetGameProgress(Brov_Main::PROG_LOADMAP);
        Brov_Main::SetGameProgress(Brov_Main::PROG_GAME);
        rt().runFrames(1, 6000); // past the touch debounce
        gamemap& map = gamemap::getme();
        map.setMapIdForTest(1000);
        map.setMapData(stMapData::filled(90, 60, stMapData::FLAG_WALK));
        MainPlayer& me = Game::mainPlayer();
        me.m_szTmpID = "5001";
        me.m_nMapX = me.m_nNewMapX = 20;
        me.m_nMapY = me.m_nNewMapY = 20;
        CreatureManager::Add(Game::mainPlayerPtr());
        map.AddDrawCreature(&me);
        AvaterStageReadyEncoder::boisready = true;
        control::isluaReady = true;
        rt().runFrames(2, 16);
    }
    void TearDown() override {
        AvaterStageReadyEncoder::boisready = false;
        control::isluaReady = false;
        ShellFixture::TearDown();
    }
    MainPlayer& me() { return Game::mainPlayer(); }
    bool banner() { return control::instance && control::instance->autoRoadShown(0); }
    // The main quest's walk toward (80, 20): the first update only lists it,
    // the progress walks it and shows the banner.
    void startQuestWalk() {
        const std::string target = link("findpoint`1000`80`20");
        MsgProc::ProcessMsg(2306, mainQuest(101, target));
        MsgProc::ProcessMsg(2307, questProgress(101, 1, target));
        ASSERT_TRUE(banner()) << "the quest walk shows its banner";
        ASSERT_EQ(me().m_nDestMap, 1000);
        ASSERT_TRUE(runUntil([&] { return me().m_nMapX >= 24; }, 1500)) << "the walk is under way";
    }
    void tapCell(int x, int y) {
        const platform::Point at = gamemap::getme().cellToStage(x, y);
        ASSERT_EQ(rt().stage().hitTest(at), static_cast<platform::DisplayObject*>(&gamemap::getme()))
            << "the ground is what the finger touches";
        rt().stage().injectTouch(1, TouchPhase::Began, at.x, at.y);
        rt().stage().injectTouch(1, TouchPhase::Ended, at.x, at.y);
    }
};

} // namespace

TEST_F(ScriptWalk, ATapOnTheGroundDuringTheWalkEndsItAtTheTappedCell) {
    startQuestWalk();
    const int tx = me().m_nMapX, ty = me().m_nMapY + 3;
    tapCell(tx, ty);
    EXPECT_FALSE(banner()) << "the quest walk's banner goes with it";
    ASSERT_TRUE(runUntil([&] { return me().m_nMapX == tx && me().m_nMapY == ty; }, 1500));
    // Long after: nothing walks the player back toward the quest's cell.
    rt().runFrames(400, 16);
    EXPECT_EQ(me().m_nMapX, tx);
    EXPECT_EQ(me().m_nMapY, ty);
    EXPECT_EQ(me().m_nDestMap, 0);
    EXPECT_TRUE(gamemap::getme().m_APathList.empty());
}

TEST_F(ScriptWalk, AJumpDuringTheWalkEndsItAndItsBanner) {
    startQuestWalk();
    MsgProc::ProcessMsg(AvatarMapMoveDecoder::value, jump("5001", 30, 40));
    EXPECT_FALSE(banner()) << "the banner does not outlive the walk";
    EXPECT_EQ(me().m_nDestMap, 0);
    rt().runFrames(400, 16);
    EXPECT_EQ(me().m_nMapX, 30);
    EXPECT_EQ(me().m_nMapY, 40);
    EXPECT_FALSE(banner());
}

// In hang-up the dropped walk's banner turns into the hunt's.
TEST_F(ScriptWalk, AJumpInHangUpShowsTheHuntBanner) {
    startQuestWalk();
    me().m_boAutoHoot = true;
    MsgProc::ProcessMsg(AvatarMapMoveDecoder::value, jump("5001", 30, 40));
    ASSERT_TRUE(control::instance);
    EXPECT_TRUE(control::instance->autoRoadShown(1));
    EXPECT_EQ(me().m_nDestMap, 0);
}

// A quest walk to another map: a gate chain that leads there is accepted even
// when no way leads to its first gate's cell, so no teleport is asked for;
// without any chain the teleport request goes out.
TEST_F(ScriptWalk, AWalkToAnotherMapAsksForATeleportOnlyWithoutAGateChain) {
    std::vector<std::string> calls;
    Struct::sendObserver = [&calls](const Struct& s) {
        const Bytes& b = s.GetData();
        if (s.cmd() != 2330 || b.size() < 16) return;
        const size_t n = b[12] | b[13] << 8;
        calls.emplace_back(b.begin() + 16, b.begin() + 16 + std::min(n, b.size() - 16));
    };
    auto teleports = [&calls] {
        return std::count_if(calls.begin(), calls.end(),
                             [](const std::string& c) { return c.find("xfxmove") != std::string::npos; });
    };
    auto g = std::make_shared<stMapGate>();
    g->id = 1;
    g->srcmapid = 1000;
    g->dstmapid = 2000;
    g->sx = 50;
    g->sy = 50;
    mydb_gamecfg::mapgate_map.put(1, g);
    gamemap::getme().mapData()->setCell(50, 50, 0);

    const std::string target = link("findpoint`2000`30`30");
    MsgProc::ProcessMsg(2306, mainQuest(101, target));
    MsgProc::ProcessMsg(2307, questProgress(101, 1, target));
    EXPECT_EQ(me().m_nDestMap, 2000);
    EXPECT_EQ(teleports(), 0) << "the chain to map 2000 was accepted";

    mydb_gamecfg::mapgate_map.clear();
    const std::string other = link("findpoint`3000`30`30");
    MsgProc::ProcessMsg(2306, mainQuest(102, other));
    MsgProc::ProcessMsg(2307, questProgress(102, 1, other));
    EXPECT_GE(teleports(), 1) << "no chain leads to map 3000";
    Struct::sendObserver = nullptr;
}
