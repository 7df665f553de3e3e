/*
 * Gives each test a fresh world by resetting the shared static state of the engine, map, managers
 * and settings around it. SetUp installs the clock, hooks and main player, and TearDown clears
 * them again. In between, a test loads motion rows, adds creatures, builds incoming move messages
 * and steps time by hand. Whatever goes out through the request hook ends up in a list the test
 * can inspect.
 */
#pragma once
// A manual clock and engine, the map view, a main player at a known cell and
// the motion rows the test asks for; random numbers fixed at 0; requests
// captured instead of sent.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MsgDefines/AvaterMoveDecoder.h"
#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "creatures/NPC.h"
#include "creatures/Player.h"
#include "creatures/stMotionInfo.h"
#include "engine/StageEngine.h"
#include "magicsystem/MagicManager.h"
#include "network/StructBase.h"
#include "platform/Clock.h"
#include "ui/control.h"
#include "ui/setting/stUserSettingsEndecoder.h"

namespace creaturetest {

using namespace client;

struct Sent {
    int number;
    std::vector<uint8_t> body; // the fields after the 8-byte head
};

class CreatureFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock.set(100000);
        StageEngine::create(clock);
        BaseCreature::random = [] { return 0.0; };
        // The hook captures this fixture, so TearDown must clear it before the fixture is
        // destroyed. A message has to serialize to at least 8 bytes, or the begin() + 8 range is
        // invalid.
        BaseCreature::sendRequest = [this](Struct& m) {
            const auto& bytes = m.GetData();
            sent.push_back(Sent{m.cmd(), std::vector<uint8_t>(bytes.begin() + 8, bytes.end())});
        };
        useMotion("<actormotion/>");
        gamemap::reset();
        gamemap::getme().ensureCreatureLayers();
        me = std::make_shared<MainPlayer>();
        me->m_szTmpID = "1";
        me->m_szName = "me";
        // Current and new cell start out equal, at 20,20.
        me->m_nMapX = me->m_nNewMapX = 20;
        me->m_nMapY = me->m_nNewMapY = 20;
        me->m_nLevel = 50;
        Game::setMainPlayer(me);
        CreatureManager::resetForMapChange();
    }
    void TearDown() override {
        CreatureManager::resetForMapChange();
        Game::setMainPlayer(nullptr);
        gamemap::reset();
        control::Target.reset();
        stMotionInfo::setDocumentSource(nullptr);
        BaseCreature::random = nullptr;
        BaseCreature::sendRequest = nullptr;
        stUserSettingsEndecoder::resetForNewCharacter();
        MagicManager::m_MagicStartInfoXml.clear();
        MagicManager::m_MagicLastInfoXml.clear();
        MagicManager::reset();
        StageEngine::reset();
    }

    // Replaces the whole motion document, so a later call drops the rows of an earlier one. The
    // lambda holds the shared pointer, which keeps the parsed document alive until the source is
    // replaced or cleared.
    void useMotion(const std::string& xml) {
        auto doc = std::make_shared<pugi::xml_document>();
        // A parse failure returns from this helper only; the calling test keeps running with the
        // previous source.
        ASSERT_TRUE(doc->load_string(xml.c_str()));
        stMotionInfo::setDocumentSource([doc] { return doc; });
    }

    template <class T>
    std::shared_ptr<T> make(const std::string& id, int x, int y) {
        auto c = std::make_shared<T>();
        c->m_szTmpID = id;
        c->m_szName = "c" + id;
        c->m_nMapX = x;
        c->m_nMapY = y;
        c->setNewMapXY(x, y);
        CreatureManager::Add(c);
        // The map gets a raw pointer, while the manager and the caller are handed the shared one.
        gamemap::getme().AddDrawCreature(c.get());
        return c;
    }

    std::unique_ptr<AvaterMoveDecoder> move(int x, int y, int dir, int type = 0, int step = 1, int error = 0) {
        auto m = StructBase::getMsg<AvaterMoveDecoder>();
        m->cmd(AvaterMoveDecoder::value); // as a received head would say
        m->location.SetValue("ncurx", int64_t(x));
        m->location.SetValue("ncury", int64_t(y));
        m->SetValue("dir", int64_t(dir));
        m->SetValue("btMoveType", int64_t(type));
        m->SetValue("btmovesetp", int64_t(step));
        m->SetValue("moveerrorcode", int64_t(error));
        return m;
    }

    uint32_t now() const { return uint32_t(clock.nowMs()); }
    // Moves time only; no creature is updated until run or the test does so.
    void advance(int ms) { clock.set(clock.nowMs() + ms); }
    // Advances in frames of 16 ms, updating the creature at each.
    void run(BaseCreature& c, int ms) {
        for (int t = 0; t < ms; t += 16) {
            // The last frame is shortened so the total is exact: 40 ms runs as 16, 16 and 8. Zero
            // or less runs no update.
            advance(std::min(16, ms - t));
            c.update(now());
        }
    }

    platform::ManualClock clock;
    std::shared_ptr<MainPlayer> me;
    std::vector<Sent> sent;
};

} // namespace creaturetest
