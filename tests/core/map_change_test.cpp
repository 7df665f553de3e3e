// The map change on the shipped demo maps 1000 and 2000: entries queued while
// a change runs, the reset of the old map, the two timed steps after the map
// data is read, and entries that cannot be loaded.
#include <gtest/gtest.h>

#include <array>
#include <chrono>

#include "ui/control.h"
#include "MsgDefines/AvaterInSightCreationDecoder.h"
#include "MsgDefines/AvaterInSightDecreationDecoder.h"
#include "MsgDefines/MapItemEventAdd.h"
#include "StructDefines/stMapItem.h"
#include "ShellFixture.h"
#include "../network/WirePackets.h"
#include "StructDefines/stSimpleFeature.h"
#include "creatures/Monster.h"
#include "core/MsgProc_Cret.h"
#include "creatures/MainPlayer.h"
#include "core/LoadingSpinner.h"
#include "platform/backend/HeadlessBackend.h"
#include "ui/login/MsgDef/AvaterStageReadyEncoder.h"

using namespace client;

namespace {

class MapChange : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        startToLogin();
        control::getme();
    }
    static gamemap::MapEntry entry(int mapId, uint32_t fileId, int x = 31, int y = 22) {
        gamemap::MapEntry e;
        e.mapId = mapId;
        e.fileId = fileId;
        e.x = x;
        e.y = y;
        e.tmpId = 5001;
        e.name = "测试战士";
        e.mapName = "map" + std::to_string(mapId);
        return e;
    }
    gamemap& map() { return gamemap::getme(); }
    // Frames on a standing clock until the package is read: its files are
    // read by real workers, so the wait has a generous real-time deadline.
    bool untilDataRead() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!map().finishPending() && std::chrono::steady_clock::now() < end) rt().runFrames(1, 0);
        return map().finishPending();
    }
    // The clock moves on in 1 ms frames; true when the game state was entered on the way.
    bool advanceWatchingGame(int ms) {
        bool entered = false;
        for (int i = 0; i < ms; ++i) {
            rt().runFrames(1, 1);
            entered = entered || Brov_Main::g_gameProc == Brov_Main::PROG_GAME;
        }
        return entered;
    }
};

} // namespace

TEST_F(MapChange, TheSecondEntryOfAPassStarts200msAfterTheFirstsDataAndTheFirstNeverReachesTheGame) {
    map().ChangeMap(entry(1000, 1000));
    map().ChangeMap(entry(2000, 2000));
    EXPECT_EQ(map().mapId(), 1000);
    ASSERT_EQ(gamemap::changemapservarArr.size(), 1u);
    EXPECT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_LOADMAP);

    ASSERT_TRUE(untilDataRead());
    EXPECT_EQ(map().m_nMapFileID, 1000);
    EXPECT_FALSE(advanceWatchingGame(gamemap::COMPLETE_MS - 1));
    EXPECT_EQ(map().m_nMapFileID, 1000) << "the second change waits for the first's completion";
    EXPECT_FALSE(advanceWatchingGame(1));
    EXPECT_EQ(map().mapId(), 2000);
    EXPECT_EQ(map().m_nMapFileID, 2000);
    EXPECT_TRUE(gamemap::changemapservarArr.empty());
    EXPECT_FALSE(map().finishPending()) << "the superseded change's finishing step is cancelled";
    EXPECT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_LOADMAP);

    ASSERT_TRUE(untilDataRead());
    EXPECT_TRUE(advanceWatchingGame(gamemap::FINISH_MS));
    EXPECT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_GAME);
    EXPECT_TRUE(Brov_Main::ClientMapchangeComplete);
    EXPECT_FALSE(loadmap::getme().visible());
    ASSERT_TRUE(control::instance);
    EXPECT_EQ(control::instance->mapHudMapId, 2000);
    EXPECT_EQ(control::instance->mapHudApplied, 1) << "map 1000 was never finished";
    EXPECT_EQ(map().mapData()->width(), 64);
    const MainPlayer& me = Game::mainPlayer();
    EXPECT_EQ(me.m_nMapX, 31);
    EXPECT_EQ(me.m_nMapY, 22);
    EXPECT_EQ(me.m_szName, "测试战士");
    EXPECT_EQ(me.m_szTmpID, "5001");
}

TEST_F(MapChange, AnEntryForTheMapBeingEnteredIsDroppedAndAnUnknownMapWaitsOnTheDownloadAlert) {
    map().ChangeMap(entry(1000, 1000));
    map().ChangeMap(entry(1000, 1000, 5, 5));
    EXPECT_TRUE(gamemap::changemapservarArr.empty());
    // Same map id, another file: a different map to the queue.
    map().ChangeMap(entry(1000, 2000));
    EXPECT_EQ(gamemap::changemapservarArr.size(), 1u);
    gamemap::changemapservarArr.clear();
    ASSERT_TRUE(untilDataRead());
    advanceWatchingGame(gamemap::FINISH_MS);
    ASSERT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_GAME);

    // No row, no package, no content server: the map change runs, and the
    // download that cannot succeed offers its retry while the loading screen
    // stays; the player is not left on the old map the server has moved it off.
    map().ChangeMap(entry(4242, 4242));
    EXPECT_TRUE(map().changeRunning());
    EXPECT_EQ(map().mapId(), 4242);
    EXPECT_TRUE(runUntil([] { return alertdialogmanager::isOpen(); }, 200));
    EXPECT_NE(Brov_Main::g_gameProc, Brov_Main::PROG_GAME);
}

TEST_F(MapChange, TheOldMapsCreaturesAndSightQueueGoAndADeadArrivalLiesDead) {
    map().ChangeMap(entry(1000, 1000));
    ASSERT_TRUE(untilDataRead());
    advanceWatchingGame(gamemap::FINISH_MS);
    auto add = StructBase::getMsg<AvaterInSightCreationDecoder>();
    add->SetValue("dwTmpId", 77);
    CreatureManager::onGetAddCreatureMsg(std::move(add));
    ASSERT_EQ(CreatureManager::queuedCount(), 1u);
    AvaterStageReadyEncoder::boisready = true;

    gamemap::MapEntry dead = entry(2000, 2000);
    dead.lifestate = 1;
    map().ChangeMap(dead);
    EXPECT_EQ(CreatureManager::queuedCount(), 0u) << "nothing of the old map appears on the new one";
    EXPECT_EQ(CreatureManager::Get("77"), nullptr);
    EXPECT_FALSE(AvaterStageReadyEncoder::boisready);
    EXPECT_EQ(CreatureManager::size(), 1u) << "the main player is put back";
    EXPECT_TRUE(Game::mainPlayer().isDead());
}

// Two entries in one pass: what the server sends after the second is for the
// second map and survives the start of its change; what came between the two
// was for the first map, which is never entered, and goes.
TEST_F(MapChange, WhatCameAfterTheQueuedEntryIsKeptForItsMap) {
    auto sight = [](int64_t id) {
        auto m = StructBase::getMsg<AvaterInSightCreationDecoder>();
        m->cmd(AvaterInSightCreationDecoder::value);
        m->SetValue("dwTmpId", id);
        m->SetValue("szShowName", std::string("鹿"));
        m->location.SetValue("ncurx", int64_t(33));
        m->location.SetValue("ncury", int64_t(22));
        m->feature.SetValue("btCretType", int64_t(3));
        m->feature.SetValue("dwCretTypeId", int64_t(1100));
        const Bytes copy = m->GetData();
        m->read(ByteSpan(copy));
        return m;
    };
    auto drop = [](uint8_t id) {
        auto m = std::make_unique<MapItemEventAdd>();
        m->cmd(MapItemEventAdd::value);
        m->SetValue("wX", int64_t(32));
        m->SetValue("wY", int64_t(22));
        m->SetValue("i64ItemID", std::array<uint8_t, 8>{id, 0, 0, 0, 0, 0, 0, 0});
        m->SetValue("dwBaseID", int64_t(20015));
        m->SetValue("dwCount", int64_t(1));
        return m;
    };
    map().ChangeMap(entry(1000, 1000));
    CreatureManager::onGetAddCreatureMsg(sight(77)); // for map 1000
    stMapItem::onMsg(drop(7));
    map().ChangeMap(entry(2000, 2000));
    CreatureManager::onGetAddCreatureMsg(sight(88)); // for map 2000
    stMapItem::onMsg(drop(8));
    ASSERT_EQ(CreatureManager::queuedCount(), 2u);
    ASSERT_EQ(stMapItem::queuedCount(), 2u);

    ASSERT_TRUE(untilDataRead());
    advanceWatchingGame(gamemap::COMPLETE_MS);
    ASSERT_EQ(map().mapId(), 2000);
    EXPECT_EQ(CreatureManager::queuedCount(), 1u);
    EXPECT_EQ(stMapItem::queuedCount(), 1u);
    ASSERT_TRUE(untilDataRead());
    ASSERT_TRUE(advanceWatchingGame(gamemap::FINISH_MS));
    rt().runFrames(5, 16);
    EXPECT_NE(CreatureManager::Get("88"), nullptr) << "the second map's monster";
    EXPECT_EQ(CreatureManager::Get("77"), nullptr);
    ASSERT_EQ(map().m_ItemList.count("32_22"), 1u);
    const auto& cell = map().m_ItemList.at("32_22");
    ASSERT_EQ(cell.size(), 1u);
    EXPECT_EQ(cell.begin()->second->i64Id[0], 8) << "the second map's drop";
}

TEST_F(MapChange, TheTapMarkerGoesWithTheMapAndWithLeaving) {
    map().ChangeMap(entry(1000, 1000));
    ASSERT_TRUE(untilDataRead());
    advanceWatchingGame(gamemap::FINISH_MS);
    const auto marked = [&] { return map().m_SafeAniSprite && map().m_SafeAniSprite->numChildren() > 0; };
    const auto tapFreeCell = [&] {
        for (int x = 20; x < 60; ++x)
            for (int y = 10; y < 40; ++y)
                if (map().selectmapdatapoint(x, y)) return Game::mainPlayer().ClickSTART(x, y);
    };
    tapFreeCell();
    ASSERT_TRUE(marked());
    map().ChangeMap(entry(2000, 2000));
    EXPECT_FALSE(marked());
    ASSERT_TRUE(untilDataRead());
    advanceWatchingGame(gamemap::FINISH_MS);
    tapFreeCell();
    ASSERT_TRUE(marked());
    map().Exit();
    EXPECT_FALSE(marked());
}

// A record the server sends, under its message number, through the socket.
void serverSends(Bytes b, int number) {
    b[6] = uint8_t(number >> 8);
    b[7] = uint8_t(number & 0xFF);
    TcpSock::getMe().receive(wiretest::plainPacket(Bytes(b.begin() + 6, b.end())));
}

// The HUD's target goes through its property when the creature leaves sight
// and when the map changes: the target frame and the target menu go with it.
TEST_F(MapChange, ATargetThatLeavesOrAMapChangeTakesTheTargetFrameAndItsMenu) {
    map().ChangeMap(entry(1000, 1000));
    ASSERT_TRUE(untilDataRead());
    advanceWatchingGame(gamemap::FINISH_MS);
    MsgProc_Cret::Init();
    auto comes = [&](int64_t id) {
        AvaterInSightCreationDecoder m;
        m.SetValue("dwTmpId", id);
        m.SetValue("szShowName", std::string("wolf"));
        m.SetValue("nNowHp", int64_t(80));
        m.SetValue("nMaxHp", int64_t(100));
        m.location.SetValue("ncurx", int64_t(33));
        m.location.SetValue("ncury", int64_t(22));
        m.feature.SetValue("btCretType", int64_t(3));
        m.feature.SetValue("dwCretTypeId", int64_t(2001));
        serverSends(m.GetData(), AvaterInSightCreationDecoder::value);
        for (int i = 0; i < 50 && !CreatureManager::Get(std::to_string(id)); ++i) rt().runFrames(1, 16);
        return CreatureManager::Get(std::to_string(id));
    };
    control& hud = control::getme();
    auto targetShownWithMenu = [&](const std::shared_ptr<BaseCreature>& c) {
        control::setTarget(c);
        hud.m_cTargetPanel->setVisible(true);
        hud.panel(180)->setVisible(true);
    };
    auto wolf = comes(81);
    ASSERT_TRUE(wolf);
    targetShownWithMenu(wolf);
    wolf.reset();
    AvaterInSightDecreationDecoder gone;
    gone.SetValue("dwTmpId", int64_t(81));
    gone.SetValue("btCretType", int64_t(3));
    serverSends(gone.GetData(), AvaterInSightDecreationDecoder::value);
    rt().runFrames(1, 16);
    EXPECT_TRUE(control::Target.expired());
    EXPECT_FALSE(hud.m_cTargetPanel->visible());
    EXPECT_FALSE(hud.panel(180)->visible()) << "the menu does not outlive its target";

    auto other = comes(82);
    ASSERT_TRUE(other);
    targetShownWithMenu(other);
    other.reset();
    map().ChangeMap(entry(2000, 2000));
    EXPECT_TRUE(control::Target.expired());
    EXPECT_FALSE(hud.m_cTargetPanel->visible());
    EXPECT_FALSE(hud.panel(180)->visible());
}

// A long stay on one map while monster kinds come and go, every message
// through the socket and the pump: the pack of a kind nobody shows any more
// is let go once it has been idle past the manager's limit, the pack of a kind
// still in sight stays, and a kind that comes back is read again on demand.
TEST_F(MapChange, ACreaturePackIdleOnALongStayIsReleasedAndReadAgainWhenItsKindReturns) {
    map().ChangeMap(entry(1000, 1000));
    ASSERT_TRUE(untilDataRead());
    advanceWatchingGame(gamemap::FINISH_MS);
    ASSERT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_GAME);
    MsgProc_Cret::Init();
    auto comes = [&](int64_t id, int dress) {
        AvaterInSightCreationDecoder m;
        m.SetValue("dwTmpId", id);
        m.SetValue("szShowName", std::string("wolf"));
        m.SetValue("nNowHp", int64_t(80));
        m.SetValue("nMaxHp", int64_t(100));
        m.location.SetValue("ncurx", int64_t(33));
        m.location.SetValue("ncury", int64_t(22));
        m.feature.SetValue("btCretType", int64_t(3));
        m.feature.SetValue("dwCretTypeId", int64_t(dress));
        stSimpleFeature look;
        look.SetValue("dress", int64_t(dress));
        m.feature.SetValue("Feature", look.GetData());
        serverSends(m.GetData(), AvaterInSightCreationDecoder::value);
    };
    auto goes = [&](int64_t id) {
        AvaterInSightDecreationDecoder m;
        m.SetValue("dwTmpId", id);
        m.SetValue("btCretType", int64_t(3));
        serverSends(m.GetData(), AvaterInSightDecreationDecoder::value);
    };
    AssetManager& assets = AssetManager::getme();
    auto held = [&](const std::string& kind) {
        std::vector<std::string> names;
        assets.getTextureAtlasNames(kind + ".vmpk:", names);
        return !names.empty();
    };
    // The packs are decoded by a real worker: 16 ms frames until the
    // creature is there and its own pack has been read for it.
    auto shown = [&](const std::string& id, const std::string& kind) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            rt().runFrames(1, 16);
            if (CreatureManager::Get(id) && held(kind)) return true;
            if (std::chrono::steady_clock::now() > end) return false;
        }
    };

    comes(71, 2001);
    ASSERT_TRUE(shown("71", "mon_2001"));
    goes(71);
    comes(72, 2002);
    ASSERT_TRUE(shown("72", "mon_2002"));
    ASSERT_EQ(CreatureManager::Get("71"), nullptr);

    // Just short of the limit since the wolf of 2001 left: nothing goes.
    const int64_t left = rt().clock().nowMs();
    while (rt().clock().nowMs() - left < AssetManager::kIdlePackReleaseMs - 2 * AssetManager::kIdleScanMs)
        rt().runFrames(1, 100);
    EXPECT_TRUE(held("mon_2001"));
    // Past it: the idle kind goes, the one in sight (asking every frame it animates) stays.
    for (int i = 0; i < 40; ++i) rt().runFrames(1, 100);
    EXPECT_FALSE(held("mon_2001"));
    EXPECT_TRUE(held("mon_2002"));
    EXPECT_TRUE(CreatureManager::Get("72")->m_DressImage->texture());

    comes(73, 2001);
    EXPECT_TRUE(shown("73", "mon_2001")) << "the released kind is read again when it returns";
}

// The window's device is lost and made again while in game, raised by the
// headless backend on the runtime as the window's backend raises it: the
// restore reaches the wait spinner, the map and an open dialog through the
// asset manager's own event.
TEST_F(MapChange, RestoredTexturesReachTheSpinnerTheMapAndAnOpenDialog) {
    map().ChangeMap(entry(1000, 1000));
    ASSERT_TRUE(untilDataRead());
    advanceWatchingGame(gamemap::FINISH_MS);
    ASSERT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_GAME);
    platform::HeadlessBackend window(rt(), 1366, 768, nullptr);
    ASSERT_TRUE(window.ok());

    // An open dialog that counts its dressings.
    struct Counted : VzDialog {
        int dressed = 0;
        void addtexture() override {
            ++dressed;
            VzDialog::addtexture();
        }
    };
    auto dialog = std::make_shared<Counted>();
    dialog->setDialogName("countedDialog");
    dialog->stopLoadTime();
    dialog->setVisible(true);
    ASSERT_TRUE(dialog->visible());
    const int dressed = dialog->dressed;
    AssetManager& assets = AssetManager::getme();

    Brov_Main& brov = *Brov_Main::current();
    brov.stageNotice("正在重新连接", true);
    ASSERT_TRUE(brov.spinner()->running());
    map().m_boNeedToDraw = map().m_boRedrawAll = false;

    window.resetDevice();
    EXPECT_FALSE(brov.spinner()->running());
    EXPECT_TRUE(map().m_boNeedToDraw);
    EXPECT_TRUE(map().m_boRedrawAll);
    EXPECT_EQ(assets.numConnections, 1) << "one file at a time while the textures come back in game";
    EXPECT_EQ(dialog->dressed, dressed + 1) << "the open dialog dressed again";
    dialog->Close();
}
