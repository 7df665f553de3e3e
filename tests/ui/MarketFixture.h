#pragma once
// The HUD world with the sample set's item table and global strings, the
// market's, the shop's and the yuanbao pages' layouts, and builders of the
// market's messages.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../MsgDefines/WireBuilder.h"
#include "HudFixture.h"
#include "StructDefines/stItem.h"
#include "core/MsgProc.h"
#include "core/mydb_gamecfg.h"
#include "engine/BdfManager.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/treasure/treasureData.h"

namespace kit {

using wiretest::Wire;

class MarketTest : public HudTest {
protected:
    // Items of the sample table: a stackable ore, a sword (equipment), a potion.
    static constexpr int ORE = 10301, SWORD = 10001, POTION = 30001;

    void SetUp() override {
        HudTest::SetUp();
        std::ifstream in(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/config/tables.bdf", std::ios::binary);
        platform::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(BdfManager::loadContainer("tables", std::move(bytes)));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        for (const char* name : {"consignSales", "shopdialog", "treasuredialog", "treasure2dialog", "vip",
                                 "firstAndDailyTopUp", "vvVip"})
            useLayout(name);
        auto me = std::make_shared<MainPlayer>();
        me->m_dwGold = 5000;
        me->m_dwMoney = 700;
        Game::setMainPlayer(me);
        hud();
    }
    void TearDown() override {
        bag::m_cAllItemMap.clear();
        treasureData::getme().disposedata();
        alertdialogmanager::reset();
        MsgProc::reset();
        mydb_gamecfg::reset();
        HudTest::TearDown();
    }
    static std::shared_ptr<stItem> bagItem(uint8_t id, int base, int count = 1, uint32_t binding = 0) {
        auto it = std::make_shared<stItem>();
        it->i64ItemID = {id, 0, 0, 0, 0, 0, 0, 7};
        it->dwBaseID = base;
        it->dwCount = count;
        it->btBinding = binding;
        it->getbase();
        bag::m_cAllItemMap.put(HashKey(it->getItemId()), it);
        return it;
    }
    // One listing record of 1090 bytes.
    static Bytes listing(uint32_t index, int base, int count, uint32_t price, uint32_t commission, uint32_t left) {
        stItem it;
        it.i64ItemID = {uint8_t(index), 1, 0, 0, 0, 0, 0, 0};
        it.dwBaseID = base;
        it.dwCount = count;
        Wire w;
        w.raw(it.data()).u32(index).i8(0).zeros(48).i16(0).u32(0).u32(0).i8(0).u32(0).u32(price).u32(commission);
        w.zeros(16).u32(left);
        Bytes b = w.bytes();
        b.resize(1090, 0);
        return b;
    }
    // A search result's fields after the head.
    static Bytes result(int total, int page, int kind, const std::vector<Bytes>& rows, std::optional<int> count = {}) {
        Wire w;
        w.i32(total).i32(page).i8(kind).i32(count ? *count : int(rows.size()));
        for (const Bytes& r : rows) w.raw(r);
        return w.bytes();
    }
    void deliver(int number, const Bytes& fields, bool pad = true) {
        MsgProc::ProcessMsg(number, wiretest::received(number, fields, pad));
    }
    bool tipShows(const std::string& text) { return !text.empty() && centreTip().find(text) != std::string::npos; }
    // The player's tap on the open alert's first button (its OK).
    void pressOk() {
        ASSERT_TRUE(alertdialogmanager::isOpen());
        showWithPictures(*alertdialogmanager::dialog);
        ASSERT_TRUE(stageTap(alertdialogmanager::firstButton()));
    }
};

} // namespace kit
