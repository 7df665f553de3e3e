// The game root after a real start-up: the per-frame tick (ping, icon event,
// idle mode, delayed auto-battle), touch targeting on the map, the guide
// layer and the backgrounds.
#include "component/VzPanel.h"
#include "ui/control.h"
#include "ShellFixture.h"
#include "core/MsgProc_KeepAlive.h"
#include "creatures/MainPlayer.h"
#include "core/gamemap.h"
#include "map/stMapData.h"
#include "platform/display/Quad.h"
#include "platform/display/Touch.h"
#include "ui/guildPluge.h"
#include "ui/login/MsgDef/AvaterStageReadyEncoder.h"
#include "ui/hud/HudPeriphery.h"
#include "ui/lua/LuaScript.h"

using namespace client;
using shelltest::ShellFixture;
using platform::TouchPhase;

namespace {

struct CountingCreature : BaseCreature {
    int touched = 0;
    void onTouched() override { ++touched; }
};

// A creature whose anchor lies at stage point (x, y): the map view sits at
// the origin and draws map pixels at its scale.
std::shared_ptr<CountingCreature> creature(int type, float x, float y, int dress = 0) {
    static int nextId = 100;
    auto c = std::make_shared<CountingCreature>();
    c->m_szTmpID = std::to_string(++nextId); // the registry keys creatures by temp id
    c->m_nType = type;
    c->m_nDress = dress;
    c->setPosition(x / gamemap::MAP_SCALE, y / gamemap::MAP_SCALE);
    c->bodyBounds = platform::Rectangle{-20, -60, 40, 60};
    CreatureManager::insert(c);
    return c;
}

class GameRoot : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        startToLogin();
        // As the login road goes: the map-loading state closes the login screen.
        Brov_Main::SetGameProgress(Brov_Main::PROG_LOADMAP);
        Brov_Main::SetGameProgress(Brov_Main::PROG_GAME);
        // Well past the start, so that neither the touch debounce nor the
        // idle clock (both counted from 0) holds anything back.
        rt().runFrames(1, 6000);
        rt().runFrames(2, 16);
        MainPlayer::touchesSeen = 0;
        game = Game::getme();
    }
    void tap(int id, TouchPhase phase, float x, float y) { rt().stage().injectTouch(id, phase, x, y); }
    std::shared_ptr<BaseCreature> hitTarget() { return Game::mainPlayer().m_pHitTarget.lock(); }
    Game* game = nullptr;
};

} // namespace

TEST_F(GameRoot, PingGoesOutEvery3000MsOnlyInTheGameState) {
    std::vector<int64_t> sent;
    int64_t last = MsgProc_KeepAlive::pingTime();
    for (int i = 0; i < 700; ++i) { // about 11 s of frames
        rt().runFrames(1, 16);
        if (MsgProc_KeepAlive::pingTime() != last) sent.push_back(last = MsgProc_KeepAlive::pingTime());
    }
    ASSERT_GE(sent.size(), 3u);
    for (size_t i = 1; i < sent.size(); ++i) {
        EXPECT_GE(sent[i] - sent[i - 1], 3000);
        EXPECT_LT(sent[i] - sent[i - 1], 3100);
    }
    Brov_Main::g_gameProc = Brov_Main::PROG_LOGIN;
    last = MsgProc_KeepAlive::pingTime();
    rt().runFrames(300, 16);
    EXPECT_EQ(MsgProc_KeepAlive::pingTime(), last);
}

// The game root's ping decision comes every 3000 ms also while a silent
// reconnect runs (its frames run the tick); none of those sends. Back in the
// game, the next ping keeps that cadence instead of going out at once.
TEST_F(GameRoot, ThePingDecisionKeepsItsCadenceThroughASilentReconnect) {
    int64_t last = MsgProc_KeepAlive::pingTime();
    ASSERT_TRUE(runUntil([&] { return MsgProc_KeepAlive::pingTime() != last; }, 400));
    const int64_t before = MsgProc_KeepAlive::pingTime();
    rt().runFrames(6, 16);
    Brov_Main::isReconnect = true;
    Brov_Main::g_gameProc = Brov_Main::PROG_LOGIN;
    rt().runFrames(220, 16); // about 3500 ms: one decision, no ping
    EXPECT_EQ(MsgProc_KeepAlive::pingTime(), before);
    Brov_Main::isReconnect = false;
    Brov_Main::g_gameProc = Brov_Main::PROG_GAME;
    const int64_t back = rt().nowMs();
    ASSERT_TRUE(runUntil([&] { return MsgProc_KeepAlive::pingTime() != before; }, 400));
    const int64_t next = MsgProc_KeepAlive::pingTime();
    EXPECT_GE(next - back, 1500) << "not at once on the return";
    EXPECT_GE(next - before, 6000);
    EXPECT_LT(next - before, 6100);
}

TEST_F(GameRoot, IconAnimationEventAtMostEvery100Ms) {
    std::vector<int64_t> at;
    Game::IconAmiModel().addEventListener(Game::ICON_ANI_EVENT, [&](platform::Event&) { at.push_back(rt().nowMs()); });
    rt().runFrames(125, 16); // 2 s
    ASSERT_GE(at.size(), 15u);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GT(at[i] - at[i - 1], 100);
}

TEST_F(GameRoot, IdleModeInBusyFramesAfter5000MsWithoutInput) {
    StageEngine& engine = StageEngine::getme();
    const auto busyTick = [&] {
        engine.boFreeDraw = false;
        game->onNativeEnterFrame();
    };
    const int32_t now = int32_t(rt().nowMs());
    Game::mlastIdleTime = now - 6000;
    Game::mlastOperateTime = now - 6000;
    game->mAutoFramerateTime = 0;
    busyTick();
    EXPECT_TRUE(engine.noOperationMode);
    Game::mlastOperateTime = now; // a touch
    busyTick();
    EXPECT_FALSE(engine.noOperationMode);

    // With the low frame-rate setting the tick never switches it off again.
    stUserSettingsEndecoder::settinginfo.boFps(true);
    Game::mlastOperateTime = now - 6000;
    game->mAutoFramerateTime = 0;
    busyTick();
    EXPECT_TRUE(engine.noOperationMode);
    Game::mlastOperateTime = now;
    busyTick();
    EXPECT_TRUE(engine.noOperationMode);

    // A stamp of 0 (no input yet) never counts as idle.
    stUserSettingsEndecoder::settinginfo.boFps(false);
    Game::mlastIdleTime = 0;
    Game::mlastOperateTime = now - 9000;
    busyTick();
    EXPECT_FALSE(engine.noOperationMode);
}

TEST_F(GameRoot, DelayedAutoBattleStartsOnceAfter5000Ms) {
    MainPlayer& me = Game::mainPlayer();
    game->delayautoatt = int32_t(rt().nowMs());
    rt().runFrames(250, 16); // 4 s
    EXPECT_FALSE(me.m_boAutoAttack);
    rt().runFrames(100, 16);
    EXPECT_TRUE(me.m_boAutoAttack);
    EXPECT_TRUE(me.m_boAutoHoot); // hang-up started (no monster: the server was asked for one)
    EXPECT_EQ(game->delayautoatt, 0);

    // Already auto-attacking: the request is dropped without a toggle.
    game->delayautoatt = int32_t(rt().nowMs());
    rt().runFrames(350, 16);
    EXPECT_TRUE(me.m_boAutoAttack);
    EXPECT_TRUE(me.m_boAutoHoot);
    EXPECT_EQ(game->delayautoatt, 0);
}

TEST_F(GameRoot, TouchLocksThePlayerOverMonstersAndTheLastMonsterAmongMonsters) {
    creature(enumCreature::TYPE_MONSTER, 500, 330);
    auto player = creature(enumCreature::TYPE_PLAYER, 505, 330);
    creature(enumCreature::TYPE_MONSTER, 495, 340);
    tap(1, TouchPhase::Began, 500, 300);
    EXPECT_EQ(hitTarget(), player);
    EXPECT_TRUE(Game::mainPlayer().m_boAutoBattle);
    EXPECT_EQ(size_t(MainPlayer::touchesSeen), 1u);
    tap(1, TouchPhase::Ended, 500, 300);
    EXPECT_EQ(hitTarget(), player);

    CreatureManager::clear();
    creature(enumCreature::TYPE_MONSTER, 500, 330);
    auto later = creature(enumCreature::TYPE_MONSTER, 495, 340);
    tap(2, TouchPhase::Began, 500, 300);
    EXPECT_EQ(hitTarget(), later);
    tap(2, TouchPhase::Ended, 500, 300);
}

TEST_F(GameRoot, SecondBeginWithin500MsIsIgnoredUntilASingleTouchEnds) {
    tap(1, TouchPhase::Began, 300, 300);
    EXPECT_EQ(size_t(MainPlayer::touchesSeen), 1u);
    rt().runFrames(10, 16);
    // Finger 1 is held on the map: each frame hands it to the player again.
    const int held = MainPlayer::touchesSeen;
    EXPECT_GT(held, 1);
    tap(2, TouchPhase::Began, 320, 300); // finger 1 still down
    EXPECT_EQ(MainPlayer::touchesSeen, held);
    tap(2, TouchPhase::Ended, 320, 300);
    tap(3, TouchPhase::Began, 340, 300); // accepted at once after the end
    EXPECT_EQ(MainPlayer::touchesSeen, held + 1);
    tap(3, TouchPhase::Ended, 340, 300);
    tap(1, TouchPhase::Ended, 300, 300);
}

TEST_F(GameRoot, SummonedCreatureWithBlockSettingStopsAutomaticModesOnly) {
    stUserSettingsEndecoder::settinginfo.boBlockSummon(true);
    Game::mainPlayer().m_boAutoAttack = true;
    auto summon = creature(enumCreature::TYPE_MONSTER, 500, 330, Game::SUMMON_DRESS);
    tap(1, TouchPhase::Began, 500, 300);
    EXPECT_FALSE(Game::mainPlayer().m_boAutoAttack);
    EXPECT_FALSE(Game::mainPlayer().m_boAutoBattle);
    EXPECT_EQ(size_t(MainPlayer::touchesSeen), 0u);
    // The creature stays locked, so the end of the touch still reaches it.
    tap(1, TouchPhase::Ended, 500, 300);
    EXPECT_EQ(summon->touched, 1);
    EXPECT_EQ(hitTarget(), summon);
    // A finger that slides off before it lifts: the creature is not touched,
    // but the lock still makes it the hit target.
    Game::mainPlayer().m_pHitTarget.reset();
    tap(2, TouchPhase::Began, 500, 300);
    EXPECT_EQ(hitTarget(), nullptr);
    tap(2, TouchPhase::Ended, 900, 300);
    EXPECT_EQ(summon->touched, 1);
    EXPECT_EQ(hitTarget(), summon);
    // A touch on the bare ground drops the target, and with it the fight,
    // while the HUD's target frame keeps the creature.
    Game::mainPlayer().setHitTarget(summon);
    Game::mainPlayer().m_boAutoBattle = true;
    control::setTarget(summon);
    rt().runFrames(40, 16);
    tap(3, TouchPhase::Began, 200, 600);
    EXPECT_EQ(hitTarget(), nullptr);
    EXPECT_FALSE(Game::mainPlayer().m_boAutoBattle);
    EXPECT_EQ(control::Target.lock(), summon);
    tap(3, TouchPhase::Ended, 200, 600);
    EXPECT_FALSE(Game::mainPlayer().m_boAutoBattle);
    control::setTarget(nullptr);
}

TEST_F(GameRoot, NearNpcIsTalkedToAtTheTouchEndWithoutWalking) {
    MainPlayer& me = Game::mainPlayer();
    me.m_nMapX = 12;
    me.m_nMapY = 13;
    auto npc = creature(enumCreature::TYPE_NPC, 500, 330);
    npc->m_nMapX = 10;
    npc->m_nMapY = 10;
    tap(1, TouchPhase::Began, 500, 300);
    EXPECT_EQ(size_t(MainPlayer::touchesSeen), 0u);
    tap(1, TouchPhase::Ended, 500, 300);
    EXPECT_EQ(npc->touched, 1);
    // Farther than 5 cells: the player walks to it.
    npc->m_nMapY = 2;
    tap(2, TouchPhase::Began, 500, 300);
    EXPECT_EQ(size_t(MainPlayer::touchesSeen), 1u);
    tap(2, TouchPhase::Ended, 500, 300);
}

// A tapped collection object is only walked up to, never hit; the player's
// own pet next to the player is not hit either (the player steps toward it),
// where another creature there is.
TEST_F(GameRoot, ATappedCollectionObjectIsWalkedToAndTheOwnPetIsNeverHit) {
    gamemap::getme().setMapData(stMapData::filled(60, 60, stMapData::FLAG_WALK));
    MainPlayer& me = Game::mainPlayer();
    me.m_nJob = enumCreature::JOB_WARRIOR;
    AvaterStageReadyEncoder::boisready = true; // moves and hits go out
    struct Case {
        const char* what;
        bool collection;
        bool ownPet;
        int dx; // cells to the right of the player
        bool walks, hits;
    } cases[] = {
        {"a collection object next to the player", true, false, 1, false, false},
        {"the own pet next to the player", false, true, 1, true, false}, // walked toward, as anything not hit
        {"another creature next to the player", false, false, 1, false, true},
        {"a collection object three cells off", true, false, 3, true, false},
    };
    int finger = 1;
    for (const Case& c : cases) {
        CreatureManager::clear();
        rt().runFrames(40, 16); // past the touch debounce and any motion
        me.m_boLock = false;
        me.m_nState = enumCreature::STATE_STAND;
        me.m_nMapX = me.m_nNewMapX = 12;
        me.m_nMapY = me.m_nNewMapY = 13;
        me.m_pHitTarget.reset();
        auto t = creature(enumCreature::TYPE_MONSTER, 500, 330);
        t->m_nMapX = t->m_nNewMapX = 12 + c.dx;
        t->m_nMapY = t->m_nNewMapY = 13;
        t->m_nHp = t->m_nMaxHp = 100;
        t->_iscollection = c.collection;
        if (c.ownPet) t->m_nMasterTmpID = me.szTmpID();
        // At stage point (500, 330) wherever the map view now is (it follows the player).
        t->setPosition((500 - gamemap::ins->x()) / gamemap::ins->scaleX(), (330 - gamemap::ins->y()) / gamemap::ins->scaleY());
        tap(finger, TouchPhase::Began, 500, 300);
        ASSERT_EQ(hitTarget(), t) << c.what;
        EXPECT_EQ(me.m_nState == enumCreature::STATE_FIGHT, c.hits) << c.what;
        const bool moved = me.m_nNewMapX != 12 || me.m_nNewMapY != 13;
        EXPECT_EQ(moved, c.walks) << c.what;
        tap(finger, TouchPhase::Ended, 500, 300);
        ++finger;
    }
    AvaterStageReadyEncoder::boisready = false;
}

TEST_F(GameRoot, ATappedCreatureIsTheHudTargetWithTheNameOnItsPlate) {
    control& hud = control::getme();
    MainPlayer& me = Game::mainPlayer();
    me.m_nMapX = 12;
    me.m_nMapY = 13;
    auto npc = creature(enumCreature::TYPE_NPC, 500, 330);
    npc->m_nMapX = 10;
    npc->m_nMapY = 10;
    npc->set_m_szName("传送员"); // a name from the NPC table, as its plate shows it
    tap(1, TouchPhase::Began, 500, 300);
    EXPECT_EQ(control::Target.lock(), npc);
    EXPECT_TRUE(hud.m_cTargetPanel->visible());
    EXPECT_EQ(hud.label(153)->text(), "传送员");
    tap(1, TouchPhase::Ended, 500, 300);
    EXPECT_EQ(control::Target.lock(), npc);
}

TEST_F(GameRoot, TaoistOnTheTappedSpotTargetsHimself) {
    auto me = Game::mainPlayerPtr();
    me->m_nJob = enumCreature::JOB_TAOIST;
    me->setPosition(400 / gamemap::MAP_SCALE, 330 / gamemap::MAP_SCALE);
    me->bodyBounds = platform::Rectangle{-20, -60, 40, 60};
    tap(1, TouchPhase::Began, 400, 300);
    EXPECT_EQ(hitTarget(), me);
    EXPECT_TRUE(me->m_boTouchDown);
    tap(1, TouchPhase::Ended, 400, 300);
    EXPECT_FALSE(me->m_boTouchDown);
}

TEST_F(GameRoot, TouchesOnDialogsAndOutsideTheGameStateLeaveTheMapAlone) {
    auto panel = platform::Quad::create(200, 200);
    panel->setPosition(100, 100);
    game->UIRoot()->addChild(panel);
    // The HUD hears of a touch on the UI: it closes its open buff list.
    auto buffs = control::getme().panel(391);
    buffs->setVisible(true);
    tap(1, TouchPhase::Began, 150, 150);
    EXPECT_FALSE(buffs->visible());
    EXPECT_EQ(size_t(MainPlayer::touchesSeen), 0u);
    tap(1, TouchPhase::Ended, 150, 150);

    Brov_Main::g_gameProc = Brov_Main::PROG_LOADMAP;
    rt().runFrames(40, 16);
    const int64_t before = rt().nowMs();
    tap(2, TouchPhase::Began, 600, 600);
    EXPECT_EQ(size_t(MainPlayer::touchesSeen), 0u);
    EXPECT_EQ(Game::mlastOperateTime, int32_t(before)); // input is still noted
    tap(2, TouchPhase::Ended, 600, 600);
}

TEST_F(GameRoot, GuideLayerKeepsItsButtonOnTopAndBlocksMapTouches) {
    auto a = platform::Quad::create(10, 10), b = platform::Quad::create(10, 10);
    game->GuildLayerAddChild(a);
    game->GuildLayerAddChild(b);
    auto& layer = *game->GuideLayer();
    ASSERT_EQ(layer.numChildren(), 3);
    EXPECT_EQ(layer.getChildAt(-1), game->GuideBtn());
    game->showGuildLayer();
    EXPECT_TRUE(layer.visible());
    tap(1, TouchPhase::Began, 700, 400);
    EXPECT_EQ(size_t(MainPlayer::touchesSeen), 0u);
    tap(1, TouchPhase::Ended, 700, 400);
    game->GuildLayerAddChild(guildPluge::Instance().sharedFromThis());
    game->cleanGuildLayer();
    EXPECT_EQ(layer.numChildren(), 1);
    EXPECT_FALSE(layer.visible());
    EXPECT_TRUE(game->m_maptouchable);
    EXPECT_FALSE(guildPluge::exists()) << "the guide arrow is closed with the layer";
    // An empty layer gets its button back first.
    layer.removeChildren();
    game->GuildLayerAddChild(a);
    EXPECT_EQ(layer.getChildAt(-1), game->GuideBtn());
    EXPECT_EQ(layer.getChildAt(0), a);
}

TEST_F(GameRoot, ClearedBackgroundComesBackAboveTheMapView) {
    game->setBackGround("ui_bgimg");
    EXPECT_EQ(game->getChildIndex(game->bagcgroundsprite().get()), 1);
    game->clearBackGround();
    EXPECT_EQ(game->bagcgroundsprite()->parent(), nullptr);
    EXPECT_EQ(game->backgroundName(), "");
    game->setBackGround("login_dlbgc");
    EXPECT_EQ(game->getChildIndex(game->bagcgroundsprite().get()), 1);
    EXPECT_EQ(game->backgroundName(), "login_dlbgc");
    EXPECT_FALSE(game->cloudRunning());
}

// Top icon 39 is never named by the server's unlock list: the client adds it
// when its own application id is one the settings list (this one's is
// "com.ostrel.test").
TEST_F(ShellFixture, TopIcon39ShowsOnlyWhereTheSettingsNameTheApplicationId) {
    for (const char* ids : {"com.other.edition,com.ostrel.test", "com.other.edition", ""}) {
        shelltest::resetShellSingletons();
        settings.set("hud.icon39AppIds", std::string(ids));
        startToLogin();
        Brov_Main::SetGameProgress(Brov_Main::PROG_GAME);
        Brov_Main::ClientMapchangeComplete = true; // the HUD's codes are not held
        HudPeriphery* p = control::getme().periphery();
        ASSERT_TRUE(p);
        LuaScript::script("opendialog`control`192+90&-8&410&100&630&209&539+3+5"
                          "+6=6=control_icon_huodong=opendialog*ui_activeDialog"
                          "+39=8=control_icon_jieri=opendialog*malldialog");
        LuaScript::script("opendialog`control`19+6");
        EXPECT_TRUE(p->getIcon(6)) << ids;
        EXPECT_EQ(p->getIcon(39) != nullptr, std::string(ids).find("com.ostrel.test") != std::string::npos) << ids;
    }
}

TEST_F(ShellFixture, BackgroundFromAFileOfTheApplicationFolder) {
    useApplicationCopy();
    // A picture file beside the packs wins over the pack.
    std::filesystem::copy_file(application / "assets/res_and/textures/kaimentx_9.jpg", application / "login_dlbg.png");
    startToLogin();
    Game* game = Game::getme();
    ASSERT_TRUE(runUntil([&] { return game->backgroundName() == "login_dlbg"; }, 100));
    ASSERT_NE(game->backgroundImage()->texture(), nullptr);
    EXPECT_EQ(game->backgroundImage()->texture(), AssetManager::getme().getTexture("login_dlbg"));
}

// A GPU device made again, then its textures restored: the parallel load count
// of each state.
TEST_F(GameRoot, ARecreatedGpuContextAndRestoredTexturesSetTheParallelLoads) {
    struct Case {
        int state;
        const char* event;
        int connections;
    } cases[] = {
        {Brov_Main::PROG_GAME, platform::EventType::ContextCreated, 20},
        {Brov_Main::PROG_LOGIN, platform::EventType::ContextCreated, 3},
    };
    for (const auto& c : cases) {
        Brov_Main::g_gameProc = c.state;
        AssetManager::getme().numConnections = 0;
        rt().dispatchEventWith(c.event);
        EXPECT_EQ(AssetManager::getme().numConnections, c.connections) << c.state;
    }
}
