// Automatic play of the main player (hang-up, hunting, the per-job attack
// rules, potions and return) and the walk-to and teleport commands, on the
// real HUD.
#include "HudFixture.h"
#include "MsgDefines/AvatarMapMoveDecoder.h"
#include "MsgDefines/AvaterBeatenDecoder.h"
#include "MsgDefines/AvaterInSightCreationDecoder.h"
#include "StructDefines/stCretFeature.h"
#include "core/MsgProc_Cret.h"
#include "core/MsgProc_Mission.h"
#include "component/VzListBox.h"
#include "questMsg/MsgDef/QuestMessages.h"
#include "questMsg/questpanel.h"
#include "questMsg/npcdialog.h"
#include "ui/guildManager.h"
#include "ui/item/MsgProc_Item.h"
#include "../MsgDefines/WireBuilder.h"
#include "../engine/BdfTestWriter.h"
#include "ui/bagsystem/BagItemListDecoder.h"
#include "engine/StageEngine.h"
#include "StructDefines/stNpcGen.h"
#include "core/mydb_gamecfg.h"
#include "map/stMapData.h"
#include "component/VzAnimation.h"
#include "component/VzJoyStick.h"
#include "ui/bag.h"
#include "ui/minimap/minimapDialog.h"
#include "ui/setting/auxiliaryDialog.h"
#include "ui/character/characterDialog.h"
#include "ui/login/MsgDef/AvaterStageReadyEncoder.h"

namespace kit {
namespace {

class AutoPlay : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        gamemap& m = gamemap::getme();
        m.setMapIdForTest(1000);
        m.setMapData(stMapData::filled(60, 60, stMapData::FLAG_WALK));
        AvaterStageReadyEncoder::boisready = true;
        me().m_nMapX = me().m_nNewMapX = 20;
        me().m_nMapY = me().m_nNewMapY = 20;
        me().m_szTmpID = "7";
        me().m_nJob = enumCreature::JOB_WARRIOR;
        hud();
    }
    void TearDown() override {
        // A quest list delivered here selects the guide's steps and the main
        // quest's NPC: none of it reaches the next test.
        guildManager::reset();
        guildManager::questPanel = nullptr;
        npcdialog::m_nMainEndNpcID = 0;
        npcdialog::m_nMainNpcStr.clear();
        AvaterStageReadyEncoder::boisready = false;
        mydb_gamecfg::mydb_npcgen_tbl_map_byid.clear();
        bag::resetModel();
        HudTest::TearDown();
    }
    MainPlayer& me() { return Game::mainPlayer(); }
    int nextId = 55;
    std::shared_ptr<BaseCreature> monster(int x, int y) {
        auto c = std::make_shared<BaseCreature>();
        c->m_nType = enumCreature::TYPE_MONSTER;
        c->m_nMapX = c->m_nNewMapX = x;
        c->m_nMapY = c->m_nNewMapY = y;
        c->m_nHp = c->m_nMaxHp = 100;
        c->m_szTmpID = std::to_string(nextId++);
        c->m_szName = "鹿";
        CreatureManager::insert(c);
        return c;
    }
    void endMotion() {
        me().m_boLock = false;
        me().m_nState = enumCreature::STATE_STAND;
    }
    // One idle step after the spacing of every request has passed.
    void idle(int64_t ms = 1000) {
        clock->advance(ms);
        endMotion();
        me().AutoTargetting();
    }
    // A bag item of that base id with its own row; its 8-byte id starts with
    // the base id, so the use request (620) tells which kind went out.
    std::shared_ptr<stItem> potion(int baseId, int hp, int mp = 0) {
        auto item = std::make_shared<stItem>();
        item->dwBaseID = baseId;
        item->ItemBase = std::make_shared<stItemBase>();
        item->ItemEffectBase = std::make_shared<stItemEffect>();
        item->ItemEffectBase->hpresume = hp;
        item->ItemEffectBase->mpresume = mp;
        item->i64ItemID = {uint8_t(baseId), uint8_t(baseId >> 8), 0, 0, uint8_t(++nextItem), 0, 0, 0};
        return item;
    }
    int nextItem = 0;
    // The base ids of the items whose use went to the server, in order.
    std::vector<int> used() const {
        std::vector<int> out;
        for (const Sent& s : sentOf(620)) out.push_back(int(s.bytes[8]) | int(s.bytes[9]) << 8);
        return out;
    }
    // The 8-byte ids of the items whose use went to the server, as id text.
    std::vector<std::string> usedIds() const {
        std::vector<std::string> out;
        for (const Sent& s : sentOf(620)) {
            uint64_t id = 0;
            for (int i = 7; i >= 0; --i) id = id << 8 | s.bytes[size_t(8 + i)];
            out.push_back(std::to_string(id));
        }
        return out;
    }
    // Frames of the loop: the player's update runs the potion step.
    void frames(int n, int64_t ms) {
        for (int i = 0; i < n; ++i) {
            clock->advance(ms);
            me().update(BaseCreature::now());
        }
    }
    // The player's tap on the hang-up button of the HUD as it is shown.
    void tapHangUp() {
        if (!hud().stage()) showWithPictures(hud());
        ASSERT_TRUE(tapButton(hud().button(33)));
    }
};

// The auto-attack banner comes with the first hit of hang-up mode as of
// hunting, and a later hit leaves the running banner as it is.
TEST_F(AutoPlay, HangUpHitsShowTheAutoAttackBannerOnceAndKeepItsPicture) {
    auto scarecrow = monster(21, 20);
    me().set_m_boAutoHoot(true);
    me().m_boAutoBattle = true;
    me().setHitTarget(scarecrow);
    idle();
    ASSERT_EQ(sentOf(562).size(), 1u);
    EXPECT_TRUE(hud().autoRoadShown(1)) << "hang-up alone shows it";
    runFor(250);
    const std::string shown = hud().panel(134)->getImageURL();
    ASSERT_FALSE(shown.empty());
    idle();
    ASSERT_EQ(sentOf(562).size(), 2u);
    EXPECT_FALSE(hud().panel(134)->getImageURL().empty()) << "the next hit does not blank the banner";
}

TEST_F(AutoPlay, HangUpReportsEachChangeOnceAndAsksForMonstersAtMostEvery5s) {
    me().set_m_boAutoHoot(true);
    me().set_m_boAutoHoot(true);
    me().set_m_boAutoHoot(false);
    EXPECT_EQ(callCount("SetGuaJiStatus(1)"), 1u);
    EXPECT_EQ(callCount("SetGuaJiStatus(0)"), 1u);
    EXPECT_FALSE(hud().animation(343)->visible());

    // The button: no monster in range, so the server is asked for one; the
    // request was sent, so hang-up stays on.
    tapHangUp();
    EXPECT_EQ(callCount("GuaJi_ZhaoGuai()"), 1u);
    EXPECT_TRUE(me().m_boAutoHoot);
    EXPECT_TRUE(me().m_boAutoAttack);
    EXPECT_TRUE(hud().luaAutoRoadfly);
    EXPECT_TRUE(hud().animation(343)->visible());
    EXPECT_TRUE(hud().autoRoadShown(1));
    // Fruitless searches within 5000 ms send nothing more.
    for (int i = 0; i < 4; ++i) idle(1000);
    EXPECT_EQ(callCount("GuaJi_ZhaoGuai()"), 1u);
    idle(1100);
    EXPECT_EQ(callCount("GuaJi_ZhaoGuai()"), 2u);
    // A monster near: it becomes the target and is walked to.
    auto m = monster(24, 20);
    idle();
    EXPECT_EQ(me().m_pHitTarget.lock(), m);
    EXPECT_EQ(control::Target.lock(), m);
    // Off: the target goes and the banner hides.
    tapHangUp();
    EXPECT_FALSE(me().m_boAutoHoot);
    EXPECT_TRUE(me().m_pHitTarget.expired());
    EXPECT_EQ(callCount("SetGuaJiStatus(1)"), 2u);
    EXPECT_EQ(callCount("SetGuaJiStatus(0)"), 2u);
}

// The bytes of a received world message: the record's layout, its number at 6.
template <class T>
Bytes received(T& m) {
    Bytes b = m.GetData();
    b[6] = uint8_t(T::value >> 8);
    b[7] = uint8_t(T::value & 0xFF);
    return b;
}

TEST_F(AutoPlay, AMonsterShownInTheFlightsFrameIsTheOneHangUpFights) {
    // The travel trip's flight (a jump within the map) and the sight of the
    // monster beside its cell came in one frame; a monster beside the travel
    // NPC stands nearer the cell the player left.
    auto jump = [](int x, int y) {
        AvatarMapMoveDecoder m;
        m.SetValue("dwTmpId", int64_t(7));
        m.SetValue("spacemovetype", int64_t(1));
        m.SetValue("ncurx", int64_t(x));
        m.SetValue("ncury", int64_t(y));
        return received(m);
    };
    auto sight = [](int64_t id, int x, int y) {
        AvaterInSightCreationDecoder m;
        m.SetValue("dwTmpId", id);
        m.SetValue("szShowName", std::string("稻草人"));
        m.SetValue("nNowHp", int64_t(30));
        m.SetValue("nMaxHp", int64_t(30));
        m.location.SetValue("ncurx", int64_t(x));
        m.location.SetValue("ncury", int64_t(y));
        m.feature.SetValue("btCretType", int64_t(enumCreature::TYPE_MONSTER));
        m.feature.SetValue("dwCretTypeId", int64_t(1001));
        return received(m);
    };
    auto deliver = [](const Bytes& b) { MsgProc_Cret::ProcessMsg(int(b[6]) << 8 | b[7], b); };
    // The frame: the world messages first, then what the sight queue creates
    // within the frame's budget.
    auto frameEnd = [this] {
        Brov_Main::g_gameProc = Brov_Main::PROG_GAME;
        StageEngine::getme().nThisFrameTimeBeginAt = clock->nowMs();
        CreatureManager::Process();
    };
    me().m_nMapX = me().m_nNewMapX = 51;
    me().m_nMapY = me().m_nNewMapY = 18;
    CreatureManager::Add(Game::mainPlayerPtr());
    monster(53, 16);
    deliver(jump(48, 22));
    deliver(sight(9011, 47, 21));
    frameEnd();
    EXPECT_EQ(CreatureManager::queuedCount(), 0u) << "created in that frame";
    EXPECT_EQ(me().m_nNewMapX, 48);
    EXPECT_EQ(me().m_nNewMapY, 22);
    auto scarecrow = CreatureManager::Get("9011");
    ASSERT_NE(scarecrow, nullptr);
    idle(500);
    scarecrow->update(BaseCreature::now());
    EXPECT_NE(CreatureManager::Get("9011"), nullptr) << "in sight of the cell flown to";
    tapHangUp();
    EXPECT_EQ(me().m_pHitTarget.lock(), scarecrow);

    // Shown a frame before the flight, 10 cells from the cell then held, the
    // monster leaves by itself; only a sight message after the flight brings
    // it back (the server shows what is in sight).
    tapHangUp();
    me().m_nMapX = me().m_nNewMapX = 51;
    me().m_nMapY = me().m_nNewMapY = 18;
    deliver(sight(9012, 47, 28));
    frameEnd();
    auto far = CreatureManager::Get("9012");
    ASSERT_NE(far, nullptr);
    far->update(BaseCreature::now());
    deliver(jump(48, 22));
    frameEnd();
    EXPECT_EQ(CreatureManager::Get("9012"), nullptr);
    Brov_Main::g_gameProc = Brov_Main::PROG_LOADING;
}

TEST_F(AutoPlay, FirstFruitlessSearchBeforeAnyRequestLeavesHangUpOff) {
    me().m_nGuajiTime = int64_t(BaseCreature::now()); // a request went out just now
    me().SetAutoAttack();
    EXPECT_EQ(callCount("GuaJi_ZhaoGuai()"), 0u);
    EXPECT_FALSE(me().m_boAutoHoot);
}

TEST_F(AutoPlay, WarriorHitsFromAfarOnlyWithItsBuffsAndStepsOffTheTargetsCell) {
    struct Case {
        const char* what;
        int buff, dx, dy;
        bool hits;
    } cases[] = {{"1005, three up", 1005, 0, -3, true},    {"1005, two right three up", 1005, 2, -3, false},
                 {"1001, two diagonal", 1001, 2, 2, true}, {"1001, (2, 1)", 1001, 2, 1, false},
                 {"none, three up", 0, 0, -3, false},      {"none, next to it", 0, 1, 0, true}};
    for (const Case& c : cases) {
        CreatureManager::clear();
        sent.clear();
        me().m_BuffMap.clear();
        if (c.buff) me().m_BuffMap[c.buff] = stBuffInfo{};
        auto m = monster(20 + c.dx, 20 + c.dy);
        me().setHitTarget(m);
        idle();
        EXPECT_EQ(sentOf(562).size(), c.hits ? 1u : 0u) << c.what;
        EXPECT_EQ(sentOf(542).size(), c.hits ? 0u : 1u) << c.what;
        me().m_nMapX = me().m_nNewMapX = 20;
        me().m_nMapY = me().m_nNewMapY = 20;
    }
    // On the target's cell: the step toward one left and one down of it.
    CreatureManager::clear();
    me().m_BuffMap.clear();
    sent.clear();
    auto m = monster(20, 20);
    me().setHitTarget(m);
    idle();
    ASSERT_EQ(sentOf(542).size(), 1u);
    EXPECT_EQ(sentOf(542)[0].bytes[8], 5); // down-left
    EXPECT_EQ(sentOf(542)[0].i16(10), 19);
    EXPECT_EQ(sentOf(542)[0].i16(12), 21);
}

TEST_F(AutoPlay, CastersChooseTheirSkillsByJobAndSetting) {
    auto learn = [](std::initializer_list<int> ids) {
        characterDialog::m_cMagicArr.clear();
        for (int id : ids) characterDialog::m_cMagicArr.put(id, std::make_shared<stSkillLvl>());
    };
    auto castId = [this]() { return sentOf(562).empty() ? -1 : int(sentOf(562).back().u32(12)); };
    auto& settings = stUserSettingsEndecoder::settinginfo;
    // A wizard with hell thunder on and two monsters beside the player casts 2007.
    me().m_nJob = enumCreature::JOB_WIZZARD;
    learn({2002, 2007});
    control::setNowSkillID(2002);
    settings.boAutohellThunder(true);
    auto t = monster(23, 20);
    monster(21, 20);
    monster(19, 20);
    me().setHitTarget(t);
    idle();
    EXPECT_EQ(castId(), 2007);
    // With one monster beside it: the selected skill, the target being within 6 cells.
    CreatureManager::clear();
    t = monster(23, 20);
    me().setHitTarget(t);
    idle();
    EXPECT_EQ(castId(), 2002);
    // A taoist above level 63 without a living pet summons first; at 63 it does not.
    settings.boAutohellThunder(false);
    me().m_nJob = enumCreature::JOB_TAOIST;
    learn({3002});
    control::setNowSkillID(3002);
    settings.boAttID3005(true);
    me().m_nLevel = 64;
    idle();
    EXPECT_EQ(castId(), 3005);
    me().m_nLevel = 63;
    idle();
    EXPECT_EQ(castId(), 3002);
    settings.boAttID3005(false);
    characterDialog::m_cMagicArr.clear();
}

TEST_F(AutoPlay, PotionsWithinTheLimitThenPacksThenTheBuyTipOnce) {
    auto& s = stUserSettingsEndecoder::settinginfo;
    s.boKeepHp(true);
    s.nHpValue(50);
    s.HPDrugid(3);
    me().m_nMaxHp = 1000;
    // Limit 500 at HP 400: a listed potion is used only when it stays within
    // the limit, else nothing; a pack only without potions; the tip only
    // without either.
    struct Case {
        const char* what;
        int restore; // 0: no potion listed
        bool pack;
        int expectUsed; // base id used, 0 none
        bool tip;
    } cases[] = {{"restores 100 (up to the limit, drunk)", 100, true, 3, false},
                 {"restores 150 (beyond the limit): nothing, not even the pack", 150, true, 0, false},
                 {"restores 700 (beyond the maximum): nothing", 700, false, 0, false},
                 {"no potion, a pack: the pack", 0, true, 4, false},
                 {"neither: the buy tip", 0, false, 0, true}};
    for (const Case& c : cases) {
        hud().setBuyDrug(false);
        me().m_HPDrugs.clear();
        if (c.restore) me().m_HPDrugs = {potion(3, c.restore)};
        me().m_HPDrugs_Pack.clear();
        if (c.pack) me().m_HPDrugs_Pack = {potion(4, 0)};
        me().m_nHp = 400;
        sent.clear();
        frames(1, 1100);
        EXPECT_EQ(used().empty() ? 0 : used().front(), c.expectUsed) << c.what;
        EXPECT_EQ(hud().buyDrugShown(), c.tip) << c.what;
    }
    // Neither potion nor pack: the buy-potions tip, once.
    hud().setBuyDrug(false);
    me().m_HPDrugs.clear();
    me().m_HPDrugs_Pack.clear();
    sent.clear();
    frames(3, 1100);
    EXPECT_TRUE(hud().buyDrugShown());
    EXPECT_TRUE(used().empty());
    // The tip row hidden whole (the return to server selection): the tip
    // reads as gone and comes back when the potions are found missing again.
    hud().hideTipIcons();
    EXPECT_FALSE(hud().buyDrugShown());
    frames(1, 1100);
    EXPECT_TRUE(hud().panel(374)->visible());
    s.boKeepHp(false);
}

TEST_F(AutoPlay, TheMpPotionFollowsTheHpPotionAfter1000Ms) {
    auto& s = stUserSettingsEndecoder::settinginfo;
    s.boKeepHp(true);
    s.boKeepMp(true);
    s.nHpValue(50);
    s.nMpValue(50);
    s.HPDrugid(3);
    s.MPDrugid(11);
    me().m_nMaxHp = me().m_nMaxMp = 1000;
    me().m_nHp = me().m_nMp = 100;
    me().m_HPDrugs = {potion(3, 100)};
    me().m_MPDrugs = {potion(11, 0, 100)};
    frames(1, 2000);
    EXPECT_EQ(used(), (std::vector<int>{3}));
    frames(1, 1000); // not more than 1000 ms yet
    EXPECT_EQ(used(), (std::vector<int>{3}));
    frames(1, 1);
    EXPECT_EQ(used(), (std::vector<int>{3, 3})); // HP still low: HP first again, MP waits
    me().m_nHp = 1000;
    frames(1, 999);
    EXPECT_EQ(used().size(), 2u);
    frames(1, 2);
    EXPECT_EQ(used(), (std::vector<int>{3, 3, 11}));

    // An HP potion that would lift HP above the limit is not drunk: the MP
    // potion goes out in the same frame.
    me().m_nHp = 400;
    me().m_HPDrugs = {potion(3, 150)};
    frames(1, 1001);
    EXPECT_EQ(used(), (std::vector<int>{3, 3, 11, 11}));

    // A potion the bag refuses (its cooldown runs) still counts as used: the
    // MP potion waits the spacing out behind it.
    me().m_HPDrugs = {potion(3, 100)};
    me().m_HPDrugs.front()->ItemBase->SetColdTime(2500);
    frames(1, 1001);
    EXPECT_EQ(used().size(), 4u) << "refused, and MP waits";
    frames(1, 1000);
    EXPECT_EQ(used().size(), 4u);
    frames(1, 1);
    EXPECT_EQ(used().size(), 4u) << "still cooling: refused again";
    frames(1, 1001);
    EXPECT_EQ(used(), (std::vector<int>{3, 3, 11, 11, 3}));
    s.boKeepHp(false);
    s.boKeepMp(false);
}

// The settings give an empty slot item 1: no potion is listed for it, so
// none is drunk.
TEST_F(AutoPlay, AnEmptyPotionSlotListsNoPotionAndNoneIsDrunk) {
    auto& s = stUserSettingsEndecoder::settinginfo;
    s.boKeepHp(true);
    s.nHpValue(50);
    me().m_nMaxHp = 1000;
    me().m_nHp = 100;
    s.HPDrugid(1);
    me().m_HPDrugs.clear();
    me().m_HPDrugs_Pack.clear();
    me().AddDrug(potion(auxiliaryDialog::m_hparr[0], 10));
    me().AddDrug(potion(auxiliaryDialog::m_hppackarr[0], 0));
    EXPECT_TRUE(me().m_HPDrugs.empty());
    EXPECT_TRUE(me().m_HPDrugs_Pack.empty());
    frames(1, 1100);
    EXPECT_TRUE(used().empty());
    // A potion above the chosen one is never taken.
    s.HPDrugid(3);
    me().AddDrug(potion(11, 10));
    EXPECT_TRUE(me().m_HPDrugs.empty());
    me().AddDrug(potion(3, 10));
    EXPECT_EQ(me().m_HPDrugs.size(), 1u);
    s.boKeepHp(false);
}

// The potion lists follow the bag as the item messages change it: the stack
// drunk first is used up and deleted, the next stack is drunk; with none left
// the buy tip shows, and a stack bought then is drunk.
TEST_F(AutoPlay, PotionsFollowTheBagThroughTheItemMessages) {
    using namespace client::testing;
    BdfTestWriter w;
    w.table("mydb_item_base_tbl", {ICol("id"), TCol("name"), ICol("type"), ICol("effectid1")},
            {std::vector{N(3), T("金创药"), N(3), N(30)}, std::vector{N(11), T("强效金创药"), N(3), N(31)}});
    w.table("mydb_effect_base_tbl", {ICol("effectid"), ICol("hpresume")},
            {std::vector{N(30), N(100)}, std::vector{N(31), N(300)}});
    ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
    mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    auto& s = stUserSettingsEndecoder::settinginfo;
    s.boKeepHp(true);
    s.nHpValue(50);
    s.HPDrugid(3);
    me().m_nMaxHp = 1000;
    me().m_nHp = 300;
    // Item messages (771 list, 769 delete) as the item handler receives them.
    auto list = [](int type, const std::vector<std::array<int, 3>>& items) {
        wiretest::Wire m;
        m.i32(0).i8(0).i8(0).u8(771 >> 8).u8(771 & 0xFF);
        m.i8(int8_t(type)).u8(3).i8(0).i32(0).i32(int32_t(items.size()));
        int cell = 0;
        for (const auto& [id, base, count] : items) {
            m.i64(uint64_t(id)).i32(base).u8(3).u8(0).u8(uint32_t(cell++)).zeros(4 * 3 + 1 + 4 * 2);
            m.i32(count).u32(0).i8(0).i32(0).zeros(48).u32(0).i8(0).i8(0).i32(0).zeros(28).u32(0).i32(0).i8(0);
            m.zeros(251).i8(0).zeros(240);
        }
        MsgProc_Item::porcessMsg(Struct::ReadPackCmd(m.bytes()), m.bytes());
    };
    auto gone = [](int id) {
        wiretest::Wire m;
        m.i32(0).i8(0).i8(0).u8(769 >> 8).u8(769 & 0xFF);
        m.u8(3).i64(uint64_t(id));
        MsgProc_Item::porcessMsg(Struct::ReadPackCmd(m.bytes()), m.bytes());
    };
    auto frame = [&] {
        clock->advance(1100);
        endMotion();
        me().update(BaseCreature::now());
    };
    // Two stacks of the chosen potion, and one of a stronger potion, above
    // the chosen one, which is never drunk.
    list(BagItemListDecoder::TYPE_REPLACE, {{9001, 3, 1}, {9002, 3, 2}});
    list(BagItemListDecoder::TYPE_ADD, {{9003, 11, 5}});
    frame();
    ASSERT_EQ(usedIds().size(), 1u) << "a potion in the bag is drunk";
    const std::string first = usedIds()[0];
    const std::string second = first == "9001" ? "9002" : "9001";
    // The stack is used up: the server deletes it, the other stack follows.
    gone(std::stoi(first));
    frame();
    EXPECT_EQ(usedIds(), (std::vector<std::string>{first, second}));
    gone(std::stoi(second));
    frame();
    EXPECT_EQ(usedIds().size(), 2u) << "nothing of the chosen kind is left";
    EXPECT_TRUE(hud().buyDrugShown());
    // Bought later: drunk at the next frame.
    list(BagItemListDecoder::TYPE_ADD, {{9004, 3, 10}});
    frame();
    EXPECT_EQ(usedIds(), (std::vector<std::string>{first, second, "9004"}));
    // A replaced bag takes its potions along: nothing gone is drunk.
    list(BagItemListDecoder::TYPE_REPLACE, {});
    frame();
    EXPECT_EQ(usedIds().size(), 3u);
    s.boKeepHp(false);
    mydb_gamecfg::reset();
}

// Steps taken with the HUD joystick, pushed through the stage, frame by
// frame: each restarts the auto-task watchdog (a player walking by hand is
// not pulled back to the main quest), shows the safe-zone badge of the town
// and none is taken while the player is petrified.
TEST_F(AutoPlay, HandStepsRestartTheWatchdogShowTheSafeBadgeAndWaitForPetrification) {
    control& h = hud();
    showWithPictures(h);
    mydb_gamecfg::mydb_blockpoint_map.put(HashKey(int64_t(1000)),
                                          {{30, 30}, {40, 30}, {40, 40}, {30, 40}}); // the safe area lies elsewhere
    auto joy = h.getTyped<VzJoyStick>(19);
    ASSERT_TRUE(joy);
    // A point of the stick that the stage gives to it (the chat ticker lies
    // over part of it).
    std::optional<platform::Point> free;
    for (float dy = 0; dy < joy->height() && !free; dy += 10)
        for (float dx = 0; dx < joy->width() && !free; dx += 10) {
            const platform::Point p = joy->localToGlobal({dx, dy});
            const platform::DisplayObject* hit = rt->stage().hitTest(p);
            if (hit && (hit == joy.get() || hit->isInside(joy.get()))) free = p;
        }
    ASSERT_TRUE(free) << "the joystick takes touches where it shows";
    const platform::Point centre = *free;
    touch(TouchPhase::Began, centre.x, centre.y);
    const platform::Point pressed = joy->localToGlobal({joy->width() / 2, joy->height() / 2});
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            frame(16);
            me().update(BaseCreature::now());
        }
    };
    me().m_boPetrifaction = true;
    h.AutoTask_Walkcheck = true;
    h.AutoTask_WalkcheckCD = int64_t(BaseCreature::now()) - 110000;
    touch(TouchPhase::Moved, pressed.x + joy->width() / 2, pressed.y);
    ASSERT_EQ(joy->Step(), 2);
    frames(30);
    EXPECT_TRUE(sentOf(542).empty()) << "petrified, no step";
    me().m_boPetrifaction = false;
    frames(30);
    ASSERT_FALSE(sentOf(542).empty());
    EXPECT_GT(me().m_nNewMapX, 20) << "to the right";
    EXPECT_TRUE(h.panel(306)->visible()) << "the badge tells the player is outside the safe area";
    EXPECT_FALSE(h.cur_safestage);
    touch(TouchPhase::Ended, pressed.x + joy->width() / 2, pressed.y);
    clock->advance(60000); // 120 s since the watchdog's start, far less since the last step
    h.AutoTaskstep();
    EXPECT_TRUE(h.AutoTask_Walkcheck) << "the walk restarted the watchdog's period";
    mydb_gamecfg::mydb_blockpoint_map.clear();
}

TEST_F(AutoPlay, TheReturnItemIsUsedAtMostEvery10sWhenAHitTakesHpBelowTheLine) {
    auto& s = stUserSettingsEndecoder::settinginfo;
    s.boKeepReturnHp(true);
    s.HpReturnValue(30);
    s.nHpReturnID(41);
    auto scroll = potion(41, 0);
    scroll->dwCount = 2;
    bag::m_cAllItemMap.put(HashKey("9"), scroll);
    CreatureManager::Add(Game::mainPlayerPtr());
    // The hit message as the world handler receives it: the main player (7)
    // hit by a monster, its HP after the hit.
    auto hit = [](int hp, int damageType = 1) {
        AvaterBeatenDecoder m;
        m.cmd(AvaterBeatenDecoder::value);
        m.SetValue("dwTmpId", int64_t(7));
        m.SetValue("dwAcTmpID", int64_t(55));
        m.SetValue("npower", int64_t(10));
        m.SetValue("nDamageType", int64_t(damageType));
        m.SetValue("nHp", int64_t(hp));
        m.SetValue("nMaxhp", int64_t(1000));
        MsgProc_Cret::ProcessMsg(AvaterBeatenDecoder::value, m.GetData());
    };
    me().m_nMaxHp = 1000;
    me().m_nHp = 1000;
    clock->advance(20000);
    hit(300);
    EXPECT_TRUE(used().empty()) << "30 % is not below the line";
    hit(290);
    EXPECT_EQ(me().m_nHp, 290);
    EXPECT_EQ(used(), (std::vector<int>{41})) << "the hit below the line uses the return item";
    clock->advance(9999);
    hit(280);
    EXPECT_EQ(used().size(), 1u) << "a second hit within 10000 ms does not";
    clock->advance(2);
    hit(100, 2);
    EXPECT_EQ(used().size(), 1u) << "a hit that changes no HP runs no test";
    hit(270);
    EXPECT_EQ(used(), (std::vector<int>{41, 41}));

    // Refused by the bag (the item's cooldown runs), the use still counts:
    // the next 10000 ms use nothing, though the cooldown is over long before.
    clock->advance(10001);
    scroll->ItemBase->SetColdTime(3000);
    hit(260);
    EXPECT_EQ(used().size(), 2u) << "refused";
    clock->advance(5000);
    hit(250);
    EXPECT_EQ(used().size(), 2u) << "within 10000 ms of the refused use";
    clock->advance(5001);
    hit(240);
    EXPECT_EQ(used(), (std::vector<int>{41, 41, 41}));
    s.boKeepReturnHp(false);
}

TEST_F(AutoPlay, FlyToAPointAlwaysAsksForATeleportWithTheCommandQuoted) {
    LuaScript::excuteScript("findpoint`1000`57`35");
    const std::string arg = "1000~57~35~\"findpoint`1000`57`35\"";
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0], "xfxmove(" + std::to_string(LuaScript::xfxCheckValue(arg)) + "," + arg + ")");
    EXPECT_EQ(LuaScript::flynpc, "findpoint`1000`57`35");
    // Without x no route is searched and nothing is asked.
    sent.clear();
    LuaScript::script("findpoint`1000");
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(gamemap::getme().m_APathList.empty());
    EXPECT_EQ(me().m_nDestMap, 0);
    // A bracketed walk to a map no route reaches: the teleport carries the
    // whole command, brackets and all.
    for (const std::string cmd : {"findpoint()`2000`5`5", "findnpc()`88"}) {
        auto npc = std::make_shared<stNpcGen>();
        npc->npcid = 88;
        npc->mapid = 2000;
        npc->mapx = 5;
        npc->mapy = 5;
        mydb_gamecfg::mydb_npcgen_tbl_map_byid.put(88, npc);
        sent.clear();
        LuaScript::script(cmd);
        const std::string far = "2000~5~5~\"" + cmd + "\"";
        ASSERT_EQ(calls().size(), 1u) << cmd;
        EXPECT_EQ(calls()[0], "xfxmove(" + std::to_string(LuaScript::xfxCheckValue(far)) + "," + far + ")");
    }
}

// The idle step as the frames run it, in the branches that lead the player
// on by themselves: the event maps' pending quest link, an NPC to visit that
// is out of sight, the auto-walk banner with or without the remembered road
// text, and an arrival that ends only the auto-walk banner.
TEST_F(AutoPlay, TheIdleStepLeadsOnByTheEventMapsLinkAndTowardAnUnseenNpc) {
    control& h = hud();
    control::isluaReady = true;
    gamemap& map = gamemap::getme();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            frame(16);
            me().update(BaseCreature::now());
        }
    };
    auto restart = [&](int mapId) {
        frames(60); // any step under way ends
        clock->advance(2000); // and the spacing of moves has passed
        map.setMapIdForTest(mapId);
        map.ClearMapRoadPoint();
        me().m_pNextPt.reset();
        me().m_boAutoRoad = false;
        me().m_nFindNpc = 0;
        me().m_nMapX = me().m_nNewMapX = 20;
        me().m_nMapY = me().m_nNewMapY = 20;
        endMotion();
        control::Target.reset();
        h.StopautoRoad();
        sent.clear();
    };
    auto walked = [&] { return !sentOf(542).empty() && me().m_nNewMapX > 20; };

    // On maps 2500 to 2502 an idle player follows the quest panel's pending
    // go-to link, unless the HUD has a target.
    struct LinkCase {
        int map;
        bool hudTarget, follows;
    } links[] = {{2500, false, true}, {2501, false, true}, {2502, false, true}, {2503, false, false}, {1000, false, false},
                 {2500, true, false}};
    for (const LinkCase& c : links) {
        restart(c.map);
        const auto seen = monster(40, 40);
        if (c.hudTarget) control::Target = seen;
        h.m_cQuestPanel.strGotoNext = "<a href=\"event:findpoint`" + std::to_string(c.map) + "`30`20\">去</a>";
        frames(10);
        EXPECT_EQ(walked(), c.follows) << c.map << (c.hudTarget ? " with a target" : "");
        CreatureManager::clear();
    }
    h.m_cQuestPanel.strGotoNext.clear();

    // An NPC to visit that is out of sight: on an automatic walk the player
    // heads for the NPC's placement row, when that row is on this map.
    auto npc = std::make_shared<stNpcGen>();
    npc->npcid = 88;
    npc->mapx = 40;
    npc->mapy = 20;
    mydb_gamecfg::mydb_npcgen_tbl_map_byid.put(88, npc);
    struct NpcCase {
        bool autoRoad;
        int rowMap;
        bool heads;
    } npcs[] = {{true, 1000, true}, {false, 1000, false}, {true, 1001, false}};
    for (const NpcCase& c : npcs) {
        restart(1000);
        npc->mapid = c.rowMap;
        me().m_nFindNpc = 88;
        me().m_boAutoRoad = c.autoRoad;
        frames(10);
        EXPECT_EQ(walked(), c.heads) << c.autoRoad << " " << c.rowMap;
    }
    me().m_nFindNpc = 0;

    // The banner of an automatic walk keeps the remembered road text (and
    // its fly button) only while the map dialog was never made: made and
    // closed again counts as made.
    const std::string road = "<a href=\"event:findpoint`1000`30`20\">去</a>";
    for (bool dialogMade : {false, true}) {
        restart(1000);
        if (dialogMade) {
            useLayout("minimapnew");
            minimapDialog::getme();
            ASSERT_TRUE(minimapDialog::instance);
            minimapDialog::instance->Close();
            minimapDialog::instance.reset();
        }
        h.cur_AutoRoadStr = road;
        ASSERT_TRUE(map.findAPath(1000, 1000, 30, 20));
        me().m_boAutoRoad = true;
        frames(3);
        EXPECT_TRUE(h.autoRoadShown(0)) << dialogMade;
        EXPECT_EQ(h.cur_AutoRoadStr, dialogMade ? std::string() : road);
        EXPECT_EQ(h.button(132)->visible(), !dialogMade);
    }
    if (minimapDialog::instance) minimapDialog::instance->Close();
    minimapDialog::instance.reset();

    // Arrival hides the auto-walk banner, never the auto-attack one.
    for (int kind : {0, 1}) {
        restart(1000);
        ASSERT_TRUE(map.findAPath(1000, 1000, 22, 20));
        h.StartautoRoad(kind);
        me().m_boAutoRoad = false;
        frames(120);
        ASSERT_EQ(me().m_nMapX, 22) << "arrived";
        EXPECT_EQ(h.autoRoadShown(kind), kind == 1) << kind;
    }
    control::isluaReady = false;
}

TEST_F(AutoPlay, TheTeleportWaitEndsNineCellsFromTheNpcNotTen) {
    auto npc = std::make_shared<stNpcGen>();
    npc->npcid = 88;
    npc->mapid = 1000;
    npc->mapx = 40;
    npc->mapy = 20;
    mydb_gamecfg::mydb_npcgen_tbl_map_byid.put(88, npc);
    LuaScript::script("xfxreturn`findnpc`88`0`0`");
    EXPECT_TRUE(LuaScript::IsWatingXFX());
    EXPECT_TRUE(hud().fly_xfy);
    EXPECT_EQ(me().m_nFindNpc, 88);
    EXPECT_FALSE(gamemap::getme().m_APathList.empty()); // walking to it
    me().m_nNewMapX = 30; // 10 cells
    LuaScript::xfxupdate();
    EXPECT_TRUE(LuaScript::IsWatingXFX());
    me().m_nNewMapX = 31; // 9 cells
    LuaScript::xfxupdate();
    EXPECT_FALSE(LuaScript::IsWatingXFX());
    // On map 1008 the same command starts hang-up instead of walking.
    gamemap::getme().setMapIdForTest(1008);
    gamemap::getme().ClearMapRoadPoint();
    LuaScript::script("findnpc`88`0`0`");
    EXPECT_TRUE(me().m_boAutoHoot);
}


// The attack target is one property: wherever it is dropped the fighting
// flag goes with it while the HUD still shows a target, and a tap on the
// main, branch or guild row of the quest list also takes the target frame
// away before the player walks off.
TEST_F(AutoPlay, QuestRowsAndTheJoystickDropTheTargetWithItsFightingFlag) {
    control& h = hud();
    showWithPictures(h);
    // A login list holding one quest of the kind: its row is the list's only one.
    auto list = [](uint32_t id, uint32_t type) {
        stQuestInfo r;
        r.SetValue("id", id);
        r.SetValue("questtype", type);
        r.SetValue("queststatus", 1);
        r.SetValue("questname", std::string("q") + std::to_string(id));
        r.SetValue("targetdis", std::string("<a href=\"event:findnpc`1001`46`44\">go</a>"));
        const Bytes record = r.GetData();
        Bytes m(8, 0);
        m[6] = uint8_t(2311 >> 8);
        m[7] = uint8_t(2311 & 0xFF);
        for (uint8_t b : {1, 0, 0, 0}) m.push_back(b);
        m.insert(m.end(), record.begin(), record.end());
        MsgProc_Mission::ProcessMsg(2311, m);
    };
    auto aim = [&] {
        auto wolf = monster(25, 20);
        me().setHitTarget(wolf);
        h.m_cTargetPanel->setVisible(true);
        EXPECT_TRUE(me().m_boAutoBattle) << "a monster as target starts the fight";
        EXPECT_EQ(me().m_szTargetTmpID, wolf->szTmpID());
        EXPECT_EQ(control::Target.lock(), wolf) << "it shows in the target frame";
        return wolf;
    };
    const std::pair<uint32_t, int> quests[] = {{101, 0}, {102, 4}, {103, 3}}; // main, branch, guild
    for (const auto& [id, kind] : quests) {
        h.m_cQuestPanel.cleanTaskpanelLst();
        list(id, uint32_t(kind));
        frame();
        aim();
        auto row = h.m_cQuestPanel.cellOf(kind);
        ASSERT_TRUE(row) << kind;
        const platform::Point p = row->localToGlobal({row->width() / 2, row->height() / 2});
        auto* hit = rt->stage().hitTest(p);
        ASSERT_TRUE(hit && (hit == row.get() || hit->isInside(row.get()))) << "row " << kind << " takes the tap";
        tap(p.x, p.y);
        frame();
        EXPECT_TRUE(me().m_pHitTarget.expired()) << kind;
        EXPECT_FALSE(me().m_boAutoBattle) << "row " << kind << ": the walk does not fight";
        EXPECT_TRUE(control::Target.expired()) << kind;
        EXPECT_FALSE(h.m_cTargetPanel->visible()) << "row " << kind << ": no target frame";
        runFor(600); // the next tap is a tap of its own
    }

    // The joystick pushed: the target goes, and with it the fight; the frame stays.
    auto wolf = aim();
    auto joy = h.getTyped<VzJoyStick>(19);
    ASSERT_TRUE(joy);
    std::optional<platform::Point> free;
    for (float dy = 0; dy < joy->height() && !free; dy += 10)
        for (float dx = 0; dx < joy->width() && !free; dx += 10) {
            const platform::Point p = joy->localToGlobal({dx, dy});
            const platform::DisplayObject* hit = rt->stage().hitTest(p);
            if (hit && (hit == joy.get() || hit->isInside(joy.get()))) free = p;
        }
    ASSERT_TRUE(free);
    touch(TouchPhase::Began, free->x, free->y);
    const platform::Point pressed = joy->localToGlobal({joy->width() / 2, joy->height() / 2});
    touch(TouchPhase::Moved, pressed.x + joy->width() / 2, pressed.y);
    frame();
    me().update(BaseCreature::now());
    touch(TouchPhase::Ended, pressed.x + joy->width() / 2, pressed.y);
    EXPECT_TRUE(me().m_pHitTarget.expired());
    EXPECT_FALSE(me().m_boAutoBattle);
    EXPECT_EQ(control::Target.lock(), wolf) << "the HUD target stays";
}

} // namespace
} // namespace kit
