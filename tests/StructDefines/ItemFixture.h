/*
 * Sets up the world the item and skill tests run in, and takes it down again. SetUp clears the
 * shared state, creates the stage engine on the fixture's clock, and loads a container of
 * hand-written tables into BdfManager before mydb_gamecfg is initialised. Messages then reach the
 * tests through Struct::sendObserver, which appends a copy of each to sent. Item bytes come from
 * block, whose base ids refer to the rows loaded here. As tables, game and observer are global,
 * TearDown has to undo them for the next test.
 */
#pragma once
// A small item, effect and skill table set, a manual clock, and a recorder of
// sent messages, for the tests of the item and skill records.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../MsgDefines/WireBuilder.h"
#include "../engine/BdfTestWriter.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "network/Struct.h"
#include "platform/Clock.h"

namespace itemtest {

using namespace client;
using namespace client::testing;

// A copy of the message as it was when sent, so later changes to the message do not alter the
// record.
struct Sent {
    int number;
    Bytes bytes;
};

// Base ids of the fixture's item table.
constexpr int SWORD = 101;   // equipment, weapon slot, effect row 12
constexpr int RING = 102;    // equipment, left ring, no effect row
constexpr int SOUL = 103;    // orc soul, effect row 13
constexpr int POTION = 201;  // drug, coldtime 3000
constexpr int STONE = 202;   // stone, coldtime 0

class ItemFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        mydb_gamecfg::reset();
        BdfManager::reset();
        StageEngine::create(clock);
        BdfTestWriter w;
        // Cells follow the column list by position, with E for an empty one, so a new column needs
        // a cell in each row. The sword reads as type 2, subtype 3, effect 12, colour tier 6, no
        // coldtime, job 1.
        w.table("mydb_item_base_tbl",
                {ICol("id"), TCol("name"), ICol("type"), ICol("subtype"), ICol("sontype"), ICol("effectid1"),
                 TCol("namecolor"), ICol("coldtime"), ICol("job")},
                {
                    std::vector{N(SWORD), T("裁决之杖_1"), N(2), N(3), N(2), N(12), T("6"), E, N(1)},
                    std::vector{N(RING), T("力量戒指"), N(2), N(6), N(2), E, T("7"), E, N(0)},
                    std::vector{N(SOUL), T("兽魂"), N(15), E, E, N(13), T("5"), E, N(0)},
                    std::vector{N(POTION), T("金创药"), N(3), E, N(3), E, T("1"), N(3000), N(0)},
                    std::vector{N(STONE), T("传送石"), N(1), E, N(1), E, T(""), N(0), N(0)},
                    std::vector{N(85), T("传送石"), N(0), E, E, E, T("1"), E, N(0)},
                    std::vector{N(89), T("寻宝令"), N(0), E, E, E, T("1"), E, N(0)},
                    std::vector{N(90), T("管理令"), N(0), E, E, E, T("1"), E, N(0)},
                    std::vector{N(105), T("兑换券"), N(0), E, E, E, T("1"), E, N(0)},
                    std::vector{N(1203), T("无用物"), N(0), E, E, E, T("1"), E, N(0)},
                });
        // Rows 12 and 13 share DC 5-10, but only 12 has MC 7-9 and luck. No base row refers to 7,
        // so an item gets it just through its own effect id.
        w.table("mydb_effect_base_tbl",
                {ICol("effectid"), ICol("maxdc"), ICol("mindc"), ICol("maxmc"), ICol("minmc"), ICol("lucky")},
                {std::vector{N(7), N(1), N(1), E, E, E}, std::vector{N(12), N(10), N(5), N(9), N(7), N(4)},
                 std::vector{N(13), N(10), N(5), E, E, E}});
        w.table("mydb_magic_tbl", {ICol("skillid"), ICol("skilllvl"), TCol("name"), ICol("coldtime")},
                {std::vector{N(1001), N(1), T("基本剑术"), N(0)}, std::vector{N(1002), N(1), T("攻杀剑术"), N(2000)},
                 std::vector{N(2001), N(1), T("火球术"), N(1000)}});
        w.table("mydb_magicbuff_tbl", {ICol("buffid"), ICol("bufflevel"), TCol("buffname")},
                {std::vector{N(1001), N(1), T("剑气")}});
        w.table("clientdb_magic_description",
                {ICol("skillid"), TCol("name"), ICol("trainexp1"), ICol("trainexp2"), ICol("trainexp5"),
                 ICol("trainitem1")},
                {std::vector{N(1001), T("基本剑术_被动"), N(100), N(200), N(500), N(POTION)}});
        // A failure here ends SetUp, and gtest then skips the test body but still runs TearDown.
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        // The lambda holds this, so it must be removed before the fixture is destroyed; TearDown
        // does that first.
        Struct::sendObserver = [this](const Struct& m) {
            sent.push_back({m.cmd(), m.GetData()});
        };
        Game::reset();
    }
    void TearDown() override
    {
        Struct::sendObserver = nullptr;
        Game::reset();
        mydb_gamecfg::reset();
        BdfManager::reset();
        StageEngine::reset();
    }

    size_t sentCount(int number) const
    {
        size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const Sent& s : sent) n += s.number == number;
        return n;
    }

    // A 636-byte item block written by hand: id, base id, location, count,
    // effect id and property entries (source, type, value).
    struct Entry {
        int from, type, value;
    };
    // propertyCount defaults to -1000, meaning "as many as entries". That value cannot be a signed
    // byte, so tests remain free to pass a false count, even a negative one such as -56.
    static wiretest::Bytes block(uint64_t id, int base, int count, std::vector<Entry> entries = {},
                                 int propertyCount = -1000, uint32_t effId = 0, int loc = 3, int index = 0)
    {
        wiretest::Wire w;
        w.i64(id).i32(base).u8(loc).u8(0).u8(index);
        w.u32(7).i32(1).i32(2).u8(1).i32(3).i32(4); // dwLevel..nMaxDura, dropped
        w.i32(count).u32(0).i8(1).i32(9).text("maker", 48);
        // The fields from effId on run from offset 97 to 395, where the entry count goes; the 251
        // zeros fill 144 to 394.
        w.u32(effId).i8(0).i8(0).i32(0).zeros(28).u32(5).i32(6).i8(0).zeros(251);
        w.i8(propertyCount == -1000 ? static_cast<int>(entries.size()) : propertyCount);
        wiretest::Bytes u;
        for (const Entry& e : entries) {
            wiretest::Wire p;
            // An entry takes 6 bytes, so the 240 bytes of the area hold 40.
            p.i8(e.from).i8(e.type).i32(e.value);
            u.insert(u.end(), p.bytes().begin(), p.bytes().end());
        }
        // Fills up a short list with zeros and cuts off whatever goes beyond 40 entries, which
        // keeps the block at 396 + 240 = 636 bytes.
        u.resize(240, 0);
        w.raw(u);
        return w.bytes();
    }

    // Time stands still until a test calls advance, so cooldown limits can be hit exactly.
    platform::ManualClock clock{100000};
    std::vector<Sent> sent;
};

} // namespace itemtest
