// Ground items: the queue's cancelling, draining within the frame budget and
// only in the game state, the store and the pool, labels, auto-pick classes,
// the far-item cleanup, the map change and the pick-up answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../engine/BdfTestWriter.h"
#include "MsgDefines/AvatarPickItemEndecoder.h"
#include "MsgDefines/MapItemEventAdd.h"
#include "MsgDefines/MapItemEventDel.h"
#include "StructDefines/stMapItem.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/MsgProc_Cret.h"
#include "ui/control.h"
#include "ui/hud/HudPeriphery.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "platform/Clock.h"
#include "map/stMapData.h"
#include "network/Struct.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "component/VzLabel.h"
#include "ui/tipmsg/stagenoticelabel.h"

using namespace client;
using namespace client::testing;

namespace {

constexpr int BLADE = 101;  // equipment, colour number 6
constexpr int HELMET = 102; // equipment, colour number 5
constexpr int POTION = 201; // potion
constexpr int STONE = 202;  // ordinary
constexpr int GOLD = 20015; // ordinary pick type

class GroundItems : public ::testing::Test {
protected:
    void SetUp() override {
        clock.set(100000);
        StageEngine::create(clock);
        mydb_gamecfg::reset();
        BdfManager::reset();
        BdfTestWriter w;
        w.table("mydb_item_base_tbl", {ICol("id"), TCol("name"), TCol("namecolor"), ICol("icon"), ICol("typeex")},
                {std::vector{N(BLADE), T("屠龙刀"), T("6"), N(10201), N(1)},
                 std::vector{N(HELMET), T("头盔"), T("5"), N(10401), N(1)},
                 std::vector{N(POTION), T("金创药"), T("1"), N(30001), N(2)},
                 std::vector{N(STONE), T("传送石"), T("1"), N(85), N(0)},
                 std::vector{N(GOLD), T("金币"), T("1"), N(40001), N(0)}});
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        Game::reset();
        Game::create();
        stMapItem::reset();
        gamemap::reset();
        gamemap::getme().ensureCreatureLayers();
        me = std::make_shared<MainPlayer>();
        me->m_nMapX = me->m_nNewMapX = 50;
        me->m_nMapY = me->m_nNewMapY = 50;
        Game::setMainPlayer(me);
        Brov_Main::g_gameProc = Brov_Main::PROG_GAME;
        control::getme();
    }
    void TearDown() override {
        if (control::instance) control::instance->Close();
        control::instance.reset();
        stMapItem::reset();
        Game::setMainPlayer(nullptr);
        gamemap::reset();
        Game::reset();
        Brov_Main::g_gameProc = Brov_Main::PROG_LOADING;
        stUserSettingsEndecoder::resetForNewCharacter();
        mydb_gamecfg::reset();
        BdfManager::reset();
        StageEngine::reset();
    }

    static std::array<uint8_t, 8> id8(uint64_t id) {
        std::array<uint8_t, 8> b{};
        for (int i = 0; i < 8; ++i) b[size_t(i)] = uint8_t(id >> (8 * i));
        return b;
    }
    static Bytes addBytes(uint64_t id, int base, int x, int y, int count = 1, uint64_t owner = 0) {
        MapItemEventAdd m;
        m.cmd(MapItemEventAdd::value);
        m.SetValue("wX", int64_t(x));
        m.SetValue("wY", int64_t(y));
        m.SetValue("i64ItemID", id8(id));
        m.SetValue("dwBaseID", int64_t(base));
        m.SetValue("dwCount", int64_t(count));
        m.SetValue("i64OwnerId", id8(owner));
        return m.GetData();
    }
    static Bytes delBytes(uint64_t id, int x, int y) {
        MapItemEventDel m;
        m.cmd(MapItemEventDel::value);
        m.SetValue("i64Id", id8(id));
        m.SetValue("wX", int64_t(x));
        m.SetValue("wY", int64_t(y));
        return m.GetData();
    }
    static Bytes pickBytes(uint64_t id, int x, int y, int code) {
        AvatarPickItemEndecoder m;
        m.cmd(AvatarPickItemEndecoder::value);
        m.SetValue("i64Id", id8(id));
        m.SetValue("wX", int64_t(x));
        m.SetValue("wY", int64_t(y));
        m.SetValue("btErrorCode", int64_t(code));
        return m.GetData();
    }
    static void receive(const Bytes& b) {
        MsgProc_Cret::ProcessMsg(Struct::ReadPackCmd(b), b);
    }
    void add(uint64_t id, int base, int x, int y, int count = 1) { receive(addBytes(id, base, x, y, count)); }
    // One frame with that budget and that much of it already spent.
    void frame(int budget = 16, int spent = 0) {
        auto& engine = StageEngine::getme();
        engine.averageFrameTime = budget;
        engine.nThisFrameTimeBeginAt = clock.nowMs() - spent;
        stMapItem::Process();
    }
    stMapItem::Ptr stored(int x, int y, uint64_t id) {
        auto& list = gamemap::getme().m_ItemList;
        auto cell = list.find(std::to_string(x) + "_" + std::to_string(y));
        if (cell == list.end()) return nullptr;
        auto it = cell->second.find(std::to_string(id));
        return it == cell->second.end() ? nullptr : it->second;
    }
    size_t storedCount() {
        size_t n = 0;
        for (auto& [k, cell] : gamemap::getme().m_ItemList) n += cell.size();
        return n;
    }
    int listOf(const stMapItem::Ptr& item) {
        for (int i = 0; i < 5; ++i)
            for (auto& e : me->m_AutoPickMap[size_t(i)])
                if (e == item) return i;
        return -1;
    }

    platform::ManualClock clock;
    std::shared_ptr<MainPlayer> me;
};

TEST_F(GroundItems, QueuedAddAndRemoveOfOneIdCancel) {
    // An add then a remove: neither is applied.
    add(7, STONE, 50, 50);
    receive(delBytes(7, 50, 50));
    EXPECT_EQ(stMapItem::queuedCount(), 0u);
    // A remove then an add: only the add is applied.
    receive(delBytes(8, 51, 50));
    add(8, STONE, 51, 50);
    // Other ids are left alone.
    add(9, STONE, 52, 50);
    receive(delBytes(10, 52, 50));
    EXPECT_EQ(stMapItem::queuedCount(), 3u);
    frame();
    EXPECT_EQ(stMapItem::queuedCount(), 0u);
    EXPECT_EQ(stored(50, 50, 7), nullptr);
    EXPECT_NE(stored(51, 50, 8), nullptr);
    EXPECT_NE(stored(52, 50, 9), nullptr);
    EXPECT_EQ(storedCount(), 2u);
}

TEST_F(GroundItems, QueueDrainsOnlyInTheGameStateAndWithinTheBudget) {
    Brov_Main::g_gameProc = Brov_Main::PROG_LOADMAP;
    add(1, STONE, 50, 50);
    add(2, STONE, 50, 51);
    frame();
    EXPECT_EQ(storedCount(), 0u); // the map is loading: they wait
    Brov_Main::g_gameProc = Brov_Main::PROG_GAME;
    frame(16, 17);
    EXPECT_EQ(storedCount(), 0u); // the frame is over its budget
    frame(16, 16);
    EXPECT_EQ(storedCount(), 2u);
}

TEST_F(GroundItems, LabelsShowTheCountExceptForGold) {
    struct Case {
        int base, count;
        const char* label;
    } cases[] = {{STONE, 5, "传送石(5)"}, {STONE, 1, "传送石"}, {GOLD, 500, "金币"}, {GOLD, 1, "金币"}, {999, 3, ""}};
    uint64_t id = 100;
    for (const Case& c : cases) {
        add(++id, c.base, 50, 50, c.count);
        frame();
        auto item = stored(50, 50, id);
        ASSERT_NE(item, nullptr) << c.base;
        EXPECT_EQ(item->szname(), c.label) << c.base << " x" << c.count;
        ASSERT_NE(item->label, nullptr);
        EXPECT_EQ(item->label->text(), c.label);
        EXPECT_EQ(item->label->parent(), stMapItem::g_GroundItemNameSprite.get());
        // The label sits just above the cell's centre (50 * 56 + 28, 50 * 40 + 20).
        EXPECT_FLOAT_EQ(item->label->x(), 2828 - 50);
        EXPECT_FLOAT_EQ(item->label->y(), 2020 - 18);
    }
    auto unknown = stored(50, 50, id);
    EXPECT_EQ(unknown->nIcon, 0);
    EXPECT_EQ(unknown->firstAutoPickClass(), -1);
    // The layers lie under the living creatures.
    auto& map = gamemap::getme();
    EXPECT_LT(map.getChildIndex(stMapItem::g_GroundItemNameSprite.get()), map.getChildIndex(map.m_CreatureLayer.get()));
    EXPECT_LT(map.getChildIndex(stMapItem::g_GroundItemSprite.get()),
              map.getChildIndex(stMapItem::g_GroundItemNameSprite.get()));
}

TEST_F(GroundItems, AutoPickClassesFollowTheSettings) {
    auto& s = stUserSettingsEndecoder::settinginfo;
    s.boPickItemRed(true);
    s.boPickItemLv(true);
    s.nPickItemLvl(4);
    s.boPickItemDrug(true);
    s.boPickItemOther(true);
    s.boPickItemGold(true);
    add(1, BLADE, 50, 50);  // colour 6: classes 0 and 1, list 0
    add(2, HELMET, 50, 50); // colour 5: class 1 only
    add(3, POTION, 50, 50);
    add(4, STONE, 50, 50);
    add(5, GOLD, 50, 50); // gold of ordinary pick type: class 4, not 2
    frame();
    auto blade = stored(50, 50, 1);
    EXPECT_TRUE(blade->IsAutoPickItem && blade->IsAutoPickItem1);
    EXPECT_EQ(listOf(blade), 0);
    EXPECT_EQ(me->m_AutoPickMap[1].size(), 1u);
    EXPECT_EQ(listOf(stored(50, 50, 2)), 1);
    EXPECT_EQ(listOf(stored(50, 50, 3)), 3);
    EXPECT_EQ(listOf(stored(50, 50, 4)), 2);
    EXPECT_EQ(listOf(stored(50, 50, 5)), 4);

    // Gold picking off: the gold falls into no list once the lists are rebuilt.
    s.boPickItemGold(false);
    me->RefreshMapItem();
    EXPECT_EQ(listOf(stored(50, 50, 5)), -1);
    EXPECT_EQ(listOf(stored(50, 50, 1)), 0);
}

TEST_F(GroundItems, ASecondAddOfTheSameIdOnTheCellReplacesTheFirst) {
    stUserSettingsEndecoder::settinginfo.boPickItemOther(true);
    add(1, STONE, 50, 50, 2);
    frame();
    auto first = stored(50, 50, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(listOf(first), 2);
    add(1, STONE, 50, 50, 3);
    frame();
    auto second = stored(50, 50, 1);
    // The first went back to the pool and out of the list; the pool then gave
    // it out again for the second, so it is the same object, refilled.
    EXPECT_EQ(storedCount(), 1u);
    EXPECT_EQ(me->m_AutoPickMap[2].size(), 1u);
    EXPECT_EQ(second->szname(), "传送石(3)");
    EXPECT_EQ(stMapItem::g_GroundItemNameSprite->numChildren(), 1);
}

TEST_F(GroundItems, CleanupKeepsTwelveCellsDropsThirteenAndRunsOncePerMinute) {
    // Keys of cells 12 and 13 away on each axis; the player stands at 50, 50.
    add(1, STONE, 62, 50);
    add(2, STONE, 63, 50);
    add(3, STONE, 50, 38);
    add(4, STONE, 50, 37);
    frame(); // the first add ran the check (100000 ms since start), the others found it done
    EXPECT_EQ(storedCount(), 4u);
    clock.advance(60001);
    stMapItem::CheckMapItem(); // as the server's 521 does
    EXPECT_NE(stored(62, 50, 1), nullptr);
    EXPECT_EQ(stored(63, 50, 2), nullptr);
    EXPECT_NE(stored(50, 38, 3), nullptr);
    EXPECT_EQ(stored(50, 37, 4), nullptr);
    // The cleanup empties a cell but keeps its key.
    EXPECT_EQ(gamemap::getme().m_ItemList.count("63_50"), 1u);
    EXPECT_EQ(stMapItem::poolSize(), 2u);

    // Within the next 60 s a far item stays.
    clock.advance(60000);
    add(5, STONE, 80, 80);
    frame();
    EXPECT_NE(stored(80, 80, 5), nullptr);
    clock.advance(1);
    stMapItem::CheckMapItem(); // as the server's 521 does
    EXPECT_EQ(stored(80, 80, 5), nullptr);
}

TEST_F(GroundItems, AJumpDropsWhatLiesTenCellsAway) {
    add(1, STONE, 59, 50);
    add(2, STONE, 60, 50);
    add(3, STONE, 50, 41);
    add(4, STONE, 50, 40);
    frame();
    ASSERT_EQ(storedCount(), 4u);
    stMapItem::disposeFar(50, 50);
    EXPECT_NE(stored(59, 50, 1), nullptr);
    EXPECT_EQ(stored(60, 50, 2), nullptr);
    EXPECT_NE(stored(50, 41, 3), nullptr);
    EXPECT_EQ(stored(50, 40, 4), nullptr);
}

TEST_F(GroundItems, TheMapChangeDropsTheQueueTheStoreAndThePool) {
    stUserSettingsEndecoder::settinginfo.boPickItemOther(true);
    add(1, STONE, 50, 50);
    frame();
    Brov_Main::g_gameProc = Brov_Main::PROG_LOADMAP;
    add(2, STONE, 51, 50); // sent for the old map, still queued at the change
    stMapItem::onMapChange();
    EXPECT_EQ(storedCount(), 0u);
    EXPECT_TRUE(gamemap::getme().m_ItemList.empty());
    EXPECT_TRUE(me->m_AutoPickMap[2].empty());
    EXPECT_EQ(stMapItem::poolSize(), 0u);
    EXPECT_EQ(stMapItem::g_GroundItemSprite->numChildren() + stMapItem::g_GroundItemNameSprite->numChildren(), 0);
    // What arrives while the new map loads is kept for it.
    add(3, STONE, 52, 50);
    Brov_Main::g_gameProc = Brov_Main::PROG_GAME;
    frame();
    EXPECT_EQ(stored(51, 50, 2), nullptr);
    EXPECT_NE(stored(52, 50, 3), nullptr);
}

TEST_F(GroundItems, PickAnswers) {
    add(1, STONE, 50, 50, 4);
    add(2, STONE, 51, 50);
    frame();
    // Success: the gain log shows the item's name and count.
    me->m_boAutoPickError = true;
    receive(pickBytes(1, 50, 50, 0));
    EXPECT_FALSE(me->m_boAutoPickError);
    ASSERT_TRUE(control::instance->periphery());
    const auto& gains = control::instance->periphery()->gains();
    EXPECT_EQ(control::instance->periphery()->lastGain(), "传送石x4");
    EXPECT_EQ(gains.lines().size(), 1u);
    // Success for an item not on the ground: no line.
    receive(pickBytes(99, 50, 50, 0));
    EXPECT_EQ(gains.lines().size(), 1u);

    // Somebody else's: skipped by automatic pick-up for 20 s.
    receive(pickBytes(1, 50, 50, 1));
    EXPECT_EQ(stored(50, 50, 1)->nextpicktime, clock.nowMs() + 20000);

    // Gone: the last item of its cell takes the cell key with it, and the tap.
    me->m_pMouseMapClickItem = stored(51, 50, 2);
    receive(pickBytes(2, 51, 50, 2));
    EXPECT_EQ(gamemap::getme().m_ItemList.count("51_50"), 0u);
    EXPECT_TRUE(me->m_pMouseMapClickItem.expired() || !me->m_pMouseMapClickItem.lock());
    EXPECT_EQ(stMapItem::poolSize(), 1u);

    // Bag full: automatic pick-up stops.
    receive(pickBytes(1, 50, 50, 3));
    EXPECT_TRUE(me->m_boAutoPickError);
    EXPECT_NE(stored(50, 50, 1), nullptr);
}

TEST_F(GroundItems, ShortMessagesAreRefused) {
    for (Bytes b : {addBytes(1, STONE, 50, 50), delBytes(1, 50, 50), pickBytes(1, 50, 50, 2)}) {
        b.resize(b.size() - 1);
        MsgProc_Cret::ProcessMsg(Struct::ReadPackCmd(b), b);
    }
    EXPECT_EQ(stMapItem::queuedCount(), 0u);
    // A whole one still goes through afterwards.
    add(1, STONE, 50, 50);
    frame();
    EXPECT_EQ(storedCount(), 1u);
}

} // namespace

TEST_F(GroundItems, TheOwnCellIsAskedForOncePer800MsAndAFullBagOnlyTipsOncePer4s) {
    BdfTestWriter strings;
    strings.section("bossTreasure", 3, "背包已满");
    ASSERT_TRUE(BdfManager::loadContainer("string", strings.build()));
    ASSERT_TRUE(BdfManager::setGlobalString("string"));
    std::vector<Bytes> sent;
    Struct::sendObserver = [&](const Struct& m) { sent.push_back(m.GetData()); };
    add(0x0102030405060708ULL, STONE, 50, 50, 3); // no pick setting covers it: the own cell asks anyway
    frame();

    me->PickUpItem(50, 50);
    ASSERT_EQ(sent.size(), 1u);
    const Bytes& ask = sent[0];
    ASSERT_GE(ask.size(), 21u);
    EXPECT_EQ(ask[6] << 8 | ask[7], AvatarPickItemEndecoder::value);
    EXPECT_EQ(ask[8], 0);
    EXPECT_EQ(Bytes(ask.begin() + 9, ask.begin() + 17), Bytes({8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(ask[17] | ask[18] << 8, 50);
    EXPECT_EQ(ask[19] | ask[20] << 8, 50);
    clock.advance(800);
    me->PickUpItem(50, 50);
    EXPECT_EQ(sent.size(), 1u) << "800 ms are not enough";
    clock.advance(1);
    me->PickUpItem(50, 50);
    EXPECT_EQ(sent.size(), 2u);
    clock.advance(1000);
    me->PickUpItem(51, 50);
    EXPECT_EQ(sent.size(), 2u) << "nothing lies there";
    // A cell walked over: the frame's update asks for the cell the player
    // is on while the step into the next one is under way.
    me->m_nNewMapX = 51;
    me->m_nState = enumCreature::STATE_WALK;
    me->PickUpItem(me->m_nMapX, me->m_nMapY);
    EXPECT_EQ(sent.size(), 3u) << "walking over it";
    me->m_nNewMapX = 50;
    me->m_nState = enumCreature::STATE_STAND;
    clock.advance(1000);

    // A full bag: the tip at most once per 4000 ms, and nothing asked.
    me->m_boAutoPickError = true;
    stagenoticelabel::resetForTest();
    me->PickUpItem(50, 50);
    ASSERT_TRUE(stagenoticelabel::instance);
    EXPECT_NE(stagenoticelabel::getMe().label()->text().find("背包已满"), std::string::npos);
    stagenoticelabel::resetForTest();
    clock.advance(4000);
    me->PickUpItem(50, 50);
    EXPECT_FALSE(stagenoticelabel::instance);
    clock.advance(1);
    me->PickUpItem(50, 50);
    EXPECT_TRUE(stagenoticelabel::instance);
    EXPECT_EQ(sent.size(), 3u);
    stagenoticelabel::resetForTest();
    Struct::sendObserver = nullptr;
}

// The pick lists as the server's messages fill them: sorted at most once per
// 1500 ms, the first time 1500 ms after the player's creation; nearest first,
// an item refused as another's behind the others.
TEST_F(GroundItems, PickListsSortNearestFirstAndRefusedLastAtMostEvery1500MsFromCreation) {
    stUserSettingsEndecoder::settinginfo.boPickItemOther(true);
    auto order = [&] {
        std::vector<std::string> ids;
        for (const auto& item : me->m_AutoPickMap[2]) ids.push_back(item->szI64IDstr1());
        return ids;
    };
    using Ids = std::vector<std::string>;
    add(1, STONE, 58, 50);
    add(2, STONE, 51, 50);
    frame();
    EXPECT_EQ(order(), (Ids{"1", "2"})) << "within 1500 ms of the creation: as they came";
    clock.advance(1499);
    add(3, STONE, 54, 50);
    frame();
    EXPECT_EQ(order(), (Ids{"1", "2", "3"}));
    clock.advance(1);
    add(4, STONE, 56, 50);
    frame();
    EXPECT_EQ(order(), (Ids{"2", "3", "4", "1"})) << "nearest first";
    // Another's: behind the others at the next sort.
    receive(pickBytes(2, 51, 50, AvatarPickItemEndecoder::PICK_NOOWNER));
    add(5, STONE, 50, 51);
    frame();
    EXPECT_EQ(order(), (Ids{"2", "3", "4", "1", "5"})) << "less than 1500 ms since the last sort";
    clock.advance(1500);
    add(6, STONE, 57, 50);
    frame();
    EXPECT_EQ(order(), (Ids{"5", "3", "4", "6", "1", "2"}));
}

TEST_F(GroundItems, HuntingWalksToTheFirstItemOfTheFirstListWhenItMayTakeIt) {
    auto& map = gamemap::getme();
    map.setMapData(stMapData::filled(80, 80, stMapData::FLAG_WALK));
    auto& s = stUserSettingsEndecoder::settinginfo;
    s.boPickItemRed(true);
    s.boPickItemGold(true);
    add(1, GOLD, 51, 50);                          // nearer, but of a later list
    receive(addBytes(2, BLADE, 55, 50, 1, 0x99)); // somebody else's
    frame();
    ASSERT_TRUE(me->havePickItem());

    me->autoPickItem();
    EXPECT_TRUE(map.m_APathList.empty()) << "another's item is not walked to, and only the first item counts";
    me->m_nGroupID = 7; // in a team it is
    me->autoPickItem();
    EXPECT_FALSE(map.m_APathList.empty());
    EXPECT_EQ(std::pair(map.m_nPathDestX, map.m_nPathDestY), std::pair(55, 50));
    // The next idle step plans again, from where the player now stands.
    const size_t before = map.m_APathList.size();
    me->m_nMapX = me->m_nNewMapX = 53;
    me->autoPickItem();
    EXPECT_LT(map.m_APathList.size(), before) << "a shorter route, from the new cell";
    me->m_nMapX = me->m_nNewMapX = 50;
    me->m_nGroupID = 0;

    map.ClearMapRoadPoint();
    ASSERT_TRUE(stMapItem::RemoveFromStore(55, 50, "2"));
    me->autoPickItem();
    EXPECT_EQ(std::pair(map.m_nPathDestX, map.m_nPathDestY), std::pair(51, 50));

    // A full bag plans nothing and leaves nothing to pick.
    map.ClearMapRoadPoint();
    me->m_boAutoPickError = true;
    me->autoPickItem();
    EXPECT_TRUE(map.m_APathList.empty());
    EXPECT_FALSE(me->havePickItem());
    map.setMapData(nullptr);
}

TEST_F(GroundItems, TheLayersServeTheNextMapViewWhenOneGoesAway) {
    // Leaving the world disposes the map view; the next one (a new login) gets
    // the same, living layers, and items show on them again.
    gamemap::ins->dispose();
    gamemap::reset();
    gamemap::getme().ensureCreatureLayers();
    ASSERT_FALSE(stMapItem::g_GroundItemNameSprite->disposed());
    EXPECT_EQ(stMapItem::g_GroundItemNameSprite->parent(), gamemap::ins.get());
    EXPECT_EQ(stMapItem::g_GroundItemSprite->parent(), gamemap::ins.get());
    add(1, STONE, 50, 50);
    frame();
    ASSERT_NE(stored(50, 50, 1), nullptr);
    EXPECT_EQ(stored(50, 50, 1)->label->parent(), stMapItem::g_GroundItemNameSprite.get());
}
