// The creature registry: the sight queue (latest message per id, removal
// cancels, creation within the frame budget or on demand), one unsigned id for
// both sight formats, the indexes and the target searches.
#include "CreatureFixture.h"
#include "MsgDefines/AvaterInSightCreationDecoder.h"
#include "core/Brov_Main.h"
#include "MsgDefines/AvaterInSightDecreationDecoder.h"
#include "MsgDefines/AvaterstMapCreatePlayer.h"
#include "map/stMapData.h"

using namespace creaturetest;
using E = enumCreature;

namespace {

// The helpers work on static state: the registry, the game progress and the stage engine's frame
// timing. A test either queues a message and lets frame() create from it, or calls AddCreature and
// skips the queue.
class Registry : public CreatureFixture {
protected:
    // The creature arrives with 80 of 100 health. A lifestate of 1 makes it arrive dead. Position
    // and type belong to the nested location and feature records, not to the message itself.
    std::unique_ptr<AvaterInSightCreationDecoder> sight(int64_t id, int type, int typeId, int x, int y,
                                                         const std::string& name = "wolf", int lifestate = 0) {
        auto m = StructBase::getMsg<AvaterInSightCreationDecoder>();
        m->cmd(AvaterInSightCreationDecoder::value);
        m->SetValue("dwTmpId", id);
        m->SetValue("szShowName", name);
        m->SetValue("szExtShowName", std::string());
        m->SetValue("lifestate", int64_t(lifestate));
        m->SetValue("nNowHp", int64_t(80));
        m->SetValue("nMaxHp", int64_t(100));
        m->location.SetValue("ncurx", int64_t(x));
        m->location.SetValue("ncury", int64_t(y));
        m->feature.SetValue("btCretType", int64_t(type));
        m->feature.SetValue("dwCretTypeId", int64_t(typeId));
        // The nested record is read back from the message's bytes.
        const Bytes copy = m->GetData();
        // The span points into copy, so copy has to live until read returns; read can then refill
        // the message without disturbing its own input.
        m->read(ByteSpan(copy));
        return m;
    }
    std::unique_ptr<AvaterInSightDecreationDecoder> leave(int64_t id) {
        auto m = StructBase::getMsg<AvaterInSightDecreationDecoder>();
        m->cmd(AvaterInSightDecreationDecoder::value);
        m->SetValue("dwTmpId", id);
        return m;
    }
    // Name and type are written straight into the fields after make, so the monster is removed and
    // added again for the registry to file it under its final name.
    std::shared_ptr<Monster> monster(const std::string& id, int x, int y, const std::string& name = "wolf") {
        auto m = make<Monster>(id, x, y);
        m->m_szName = name;
        m->m_nType = E::TYPE_MONSTER;
        CreatureManager::Remove(id);
        CreatureManager::Add(m);
        return m;
    }
    // frame() leaves the static progress at PROG_GAME, which would otherwise carry over into the
    // next test.
    void TearDown() override {
        Brov_Main::g_gameProc = Brov_Main::PROG_LOADING;
        CreatureFixture::TearDown();
    }
    // Runs one registry pass as if spent ms of a budget ms frame were already gone. frame(16, 20)
    // puts the frame's start 20 ms back, past the 16 allowed; frame(16, 0) starts it now with the
    // whole budget left.
    void frame(int budget, int spent) {
        Brov_Main::g_gameProc = Brov_Main::PROG_GAME;
        auto& engine = StageEngine::getme();
        engine.averageFrameTime = budget;
        engine.nThisFrameTimeBeginAt = clock.nowMs() - spent;
        CreatureManager::Process();
    }
};

} // namespace

TEST_F(Registry, LatestMessagePerIdWinsAndRemovalCancelsTheQueue) {
    CreatureManager::onGetAddCreatureMsg(sight(500, E::TYPE_MONSTER, 2001, 21, 20, "first"));
    CreatureManager::onGetAddCreatureMsg(sight(500, E::TYPE_MONSTER, 2001, 22, 20, "second"));
    // Both messages carry id 500, so the second takes the first one's place instead of lengthening
    // the queue.
    EXPECT_EQ(CreatureManager::queuedCount(), 1u);
    frame(16, 20); // the budget is spent: nothing is created
    EXPECT_EQ(CreatureManager::queuedCount(), 1u);
    Brov_Main::g_gameProc = Brov_Main::PROG_LOADMAP; // while a map loads nothing is created either
    // The frame starts now and the budget of 16 still stands, so only the game progress can hold
    // creation back here. Process is called directly because frame() would set PROG_GAME.
    StageEngine::getme().nThisFrameTimeBeginAt = clock.nowMs();
    CreatureManager::Process();
    EXPECT_EQ(CreatureManager::queuedCount(), 1u);
    // The entry outlived both refused passes and is created now, from the second message: cell 22,
    // not 21.
    frame(16, 0);
    auto c = CreatureManager::Get("500");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_szName, "second");
    EXPECT_EQ(c->m_nMapX, 22);
    EXPECT_TRUE(gamemap::getme().inDrawRow(c.get()));

    // Created and removed before any frame: nothing is ever created.
    CreatureManager::onGetAddCreatureMsg(sight(501, E::TYPE_MONSTER, 2001, 21, 21));
    CreatureManager::onGetRemoveCreatureMsg(leave(501));
    frame(16, 0);
    EXPECT_EQ(CreatureManager::Get("501"), nullptr);

    // Reported again when registered: updated and snapped in place, not added twice.
    auto before = gamemap::getme().m_CreatureLayer->numChildren();
    // Id 500 is already on the map at 22,20. The same object has to end up at 25,21, with the
    // layer's child count unchanged.
    CreatureManager::onGetAddCreatureMsg(sight(500, E::TYPE_MONSTER, 2001, 25, 21, "second"));
    frame(16, 0);
    EXPECT_EQ(CreatureManager::Get("500"), c);
    EXPECT_EQ(c->m_nMapX, 25);
    EXPECT_EQ(gamemap::getme().m_CreatureLayer->numChildren(), before);
}

// No frame() runs in this test, so the lookups themselves must create the creature. GetNpcByID
// goes by the type id 3001, while Get goes by the temporary id.
TEST_F(Registry, AMessageForAQueuedCreatureCreatesItOnDemand) {
    CreatureManager::onGetAddCreatureMsg(sight(600, E::TYPE_NPC, 3001, 21, 20, "smith"));
    auto npc = CreatureManager::GetNpcByID(3001);
    ASSERT_NE(npc, nullptr);
    EXPECT_TRUE(npc->isNPC());
    EXPECT_EQ(CreatureManager::queuedCount(), 0u);
    CreatureManager::onGetAddCreatureMsg(sight(601, E::TYPE_MONSTER, 2001, 22, 20));
    auto m = CreatureManager::Get("601");
    ASSERT_NE(m, nullptr);
    // The fresh creature takes a message at once: its new cell comes from the move, 23, not from
    // the sight record's 22.
    m->pushDelayMsg(move(23, 20, 2));
    EXPECT_EQ(m->m_nNewMapX, 23);
}

// Read as a signed 32-bit number, 3000000000 becomes 3000000000 - 4294967296 = -1294967296. Both
// spellings must reach the same creature, or a removal in the signed form would leave it standing.
TEST_F(Registry, OneUnsignedIdForBothSightFormats) {
    // 3000000000 arrives unsigned in 573 and leaves signed in 515.
    AvaterstMapCreatePlayer arrive;
    arrive.cmd(AvaterstMapCreatePlayer::value);
    arrive.SetValue("dwTmpId", int64_t(3000000000u));
    arrive.SetValue("ncurx", int64_t(21));
    arrive.SetValue("ncury", int64_t(21));
    arrive.SetValue("nNowHp", int64_t(10));
    arrive.SetValue("nMaxHp", int64_t(10));
    auto p = CreatureManager::AddCreature(arrive);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_szTmpID, "3000000000");
    EXPECT_EQ(CreatureManager::Get("-1294967296"), p);
    CreatureManager::onGetRemoveCreatureMsg(leave(int64_t(int32_t(3000000000u))));
    EXPECT_EQ(CreatureManager::Get("3000000000"), nullptr);
    // p still owns the object after the registry has dropped it, so its disposed state can be read
    // here.
    EXPECT_TRUE(p->disposed());
    EXPECT_EQ(CreatureManager::size(), 0u);
}

TEST_F(Registry, BadSightMessagesCreateNothing) {
    // Type id -1 marks a blocked cell: its walk bit is cleared, twice over.
    gamemap::getme().setMapData(stMapData::filled(30, 30, stMapData::FLAG_WALK));
    ASSERT_TRUE(gamemap::getme().checkcanwalkxy(21, 22));
    // The second round meets a cell that is already blocked. Code that flipped the walk bit
    // instead of clearing it would pass the first round and open the cell again in the second.
    for (int i = 0; i < 2; ++i) {
        auto m = sight(700 + i, E::TYPE_MONSTER, -1, 21, 22);
        EXPECT_EQ(CreatureManager::AddCreature(*m), nullptr);
        EXPECT_FALSE(gamemap::getme().checkcanwalkxy(21, 22));
    }
    // Creature types without a class.
    for (int type : {0, 5, 9}) {
        // Adding the type gives each case its own id: 710, 715 and 719.
        auto m = sight(710 + type, type, 1, 21, 22);
        EXPECT_EQ(CreatureManager::AddCreature(*m), nullptr) << type;
    }
    EXPECT_EQ(CreatureManager::size(), 0u);
    // A removal for an id nobody knows.
    CreatureManager::onGetRemoveCreatureMsg(leave(12345));
}

TEST_F(Registry, IndexesKeepWhatOtherCreaturesShare) {
    auto a = monster("10", 21, 20, "wolf");
    auto b = monster("11", 21, 20, "wolf");
    // With two wolves on one cell, the name leads to the one added last.
    EXPECT_EQ(CreatureManager::GetByName("wolf"), b);
    // Either wolf may answer for the shared cell, so only a hit is required until b is gone.
    EXPECT_NE(CreatureManager::GetPlayerXY(21, 20), nullptr);
    b->dispose();
    // The other wolf keeps its name entry and its cell.
    EXPECT_EQ(CreatureManager::GetByName("wolf"), a);
    EXPECT_EQ(CreatureManager::GetPlayerXY(21, 20), a.get());
    // The move has to refile the creature by cell at once: the old cell empties and the new one
    // answers without a frame in between.
    a->setNewMapXY(22, 20);
    EXPECT_EQ(CreatureManager::GetPlayerXY(21, 20), nullptr);
    EXPECT_EQ(CreatureManager::GetPlayerXY(22, 20), a.get());
    EXPECT_EQ(CreatureManager::GetPlayerXY(20, 20), nullptr); // the main player is never filed
}

// Distances are compared as squares from the main player at 20,20: at7 is 7 x 7 = 49 away, at8 is
// 8 x 8 = 64.
TEST_F(Registry, TargetSearches) {
    auto at7 = monster("10", 27, 20);
    auto at8 = monster("11", 20, 28);
    EXPECT_EQ(CreatureManager::GetNearByTarget(64), at7);
    // A dying monster no longer counts as a target, which leaves at8 as the sole candidate.
    at7->SetMotionFrame(E::STATE_DIE);
    EXPECT_EQ(CreatureManager::GetNearByTarget(64), nullptr); // 64 is not below 64
    EXPECT_EQ(CreatureManager::GetNearByTarget(), at8);

    // Hunting finds a listed name on the own cell or a side neighbour only.
    me->m_sFindMonster = {"boar"};
    // The diagonal cell is 1 + 1 = 2 away in squares, the side cell 1. Only the second boar is
    // found, though both carry the listed name.
    auto diagonal = monster("12", 21, 21, "boar");
    EXPECT_EQ(CreatureManager::GetNearByTargetByName(2), nullptr);
    auto side = monster("13", 20, 21, "boar");
    EXPECT_EQ(CreatureManager::GetNearByTargetByName(2), side);

    // A far creature never wins by a wrapped-around measure.
    auto far = monster("14", 20 + 500, 20);
    // An infinite measure can't be less than another, so a creature 500 cells off loses to side,
    // one cell away, even with bounds of 1000.
    EXPECT_TRUE(std::isinf(CreatureManager::measure(500, 0, 1000)));
    EXPECT_EQ(CreatureManager::GetNearByMonTarget(1000, 1000), side);

    // Team ids around, the main player's own included.
    me->m_nGroupID = 7;
    me->m_nType = E::TYPE_PLAYER;
    CreatureManager::Add(me);
    auto mate = make<Player>("15", 21, 20);
    mate->m_nGroupID = 8;
    // The monsters around add no team id to the list.
    EXPECT_EQ(CreatureManager::GetNearByGroupIdLst(), (std::vector<int>{7, 8}));
    // The main player is registered by now too, yet this list leaves it out along with the
    // monsters.
    EXPECT_EQ(CreatureManager::GetNearByPlayerLst(), (std::vector<CreatureManager::Ptr>{mate}));
}

TEST_F(Registry, RememberedTargetComesBackOrIsForgotten) {
    // The id is remembered before the creature exists; AddCreature has to recognise it and restore
    // the target.
    me->m_szTargetTmpID = "800";
    auto alive = sight(800, E::TYPE_MONSTER, 2001, 21, 20);
    auto c = CreatureManager::AddCreature(*alive);
    EXPECT_EQ(me->m_pHitTarget.lock(), c);
    EXPECT_EQ(control::Target.lock(), c) << "it shows in the target frame again";
    EXPECT_TRUE(me->m_boAutoBattle) << "a monster as target is fought";
    c->dispose();
    me->m_szTargetTmpID = "801";
    auto dead = sight(801, E::TYPE_MONSTER, 2001, 21, 20, "wolf", 1);
    auto d = CreatureManager::AddCreature(*dead);
    EXPECT_TRUE(d->isDead());
    // A creature that arrives dead is put on its last frame, so it lies there instead of playing
    // its death.
    EXPECT_EQ(d->m_dwFrameIndex, d->m_nMaxFrame);
    EXPECT_EQ(me->m_pHitTarget.lock(), nullptr);
    // The id is dropped as well, so a later arrival under 801 would not become the target again.
    EXPECT_TRUE(me->m_szTargetTmpID.empty());
}

// The three kinds of entry are covered: a registered monster, a queued message and the main
// player, which leaves the registry but must not be disposed.
TEST_F(Registry, AMapChangeDropsTheSightQueueToo) {
    monster("10", 21, 20);
    CreatureManager::onGetAddCreatureMsg(sight(900, E::TYPE_MONSTER, 2001, 22, 20));
    CreatureManager::Add(me);
    CreatureManager::resetForMapChange();
    EXPECT_EQ(CreatureManager::size(), 0u);
    EXPECT_EQ(CreatureManager::queuedCount(), 0u);
    // A full budget in the running game would create anything still queued.
    frame(16, 0);
    EXPECT_EQ(CreatureManager::Get("900"), nullptr); // nothing of the old map appears
    EXPECT_FALSE(me->disposed());
}
