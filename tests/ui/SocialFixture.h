/*
 * Lays item data and dialog layouts over the HUD world, and takes the class-wide dialogs and
 * message handlers down again before that world goes. The builders nest: item() makes a record of
 * fixed size, other() starts from head() and appends such records. What comes out is a complete
 * message with its head included, which the test delivers itself.
 */
#pragma once
// The HUD world with the social dialogs' sample layouts, a small item table
// (looks and icons for the paper doll) and wire builders of their messages.
#include <filesystem>
#include <optional>

#include "platform/Gb2312.h"

#include "../MsgDefines/WireBuilder.h"
#include "../engine/BdfTestWriter.h"
#include "HudFixture.h"
#include "core/MsgProc.h"
#include "core/mydb_gamecfg.h"
#include "ui/item/MsgProc_Item.h"
#include "ui/otherEqinfoDialog.h"
#include "ui/rank/rankCenterDialog.h"
#include "ui/DialogBits.h"
#include "network/StructError.h"

namespace kit {

using client::testing::BdfTestWriter;
using wiretest::Wire;

constexpr int ROBE = 501, SWORD = 502, WING = 503, HELM = 504;

class SocialTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        using namespace client::testing;
        BdfTestWriter w;
        // All four rows share type 2 and differ in subtype; the helm has an icon but looks 0.
        w.table("mydb_item_base_tbl", {ICol("id"), TCol("name"), ICol("type"), ICol("subtype"), ICol("looks"), ICol("icon")},
                {std::vector{N(ROBE), T("布衣"), N(2), N(2), N(30107), N(11)},
                 std::vector{N(SWORD), T("裁决之杖"), N(2), N(3), N(60012), N(12)},
                 std::vector{N(WING), T("天使之翼"), N(2), N(15), N(777), N(8)},
                 std::vector{N(HELM), T("头盔"), N(2), N(0), N(0), N(14)}});
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        for (const char* name : {"otherEqinfoDialog", "rankCenterDialog", "achievementdialog", "ui_mainalerticon",
                                 "expadd", "welcomedialog", "equiprev", "bag", "warehouse"})
            useLayout(name);
    }
    void TearDown() override {
        // These instances are class-wide, so they are closed here, while the HUD still stands:
        // HudTest::TearDown closes it.
        if (otherEqinfoDialog::instance) otherEqinfoDialog::instance->Close();
        if (rankCenterDialog::instance) rankCenterDialog::instance->Close();
        rankCenterDialog::reset();
        MsgProc_Item::reset();
        MsgProc::reset();
        mydb_gamecfg::reset();
        HudTest::TearDown();
    }
    // Shown, or set visible while its atlas loads.
    static bool shown(const std::shared_ptr<VzDialog>& d) { return d && (d->visible() || d->isloading()); }
    // Eight bytes: six zeros, then the number with its high byte first, so 787 ends in 3 and 19.
    static Wire head(int number) {
        Wire w;
        w.i32(0).i8(0).i8(0).u8(number >> 8).u8(number & 0xFF);
        return w;
    }
    // A worn item: id, base id, slot.
    static Bytes item(uint64_t id, int base, int slot) {
        Wire w;
        w.i64(id).i32(base).u8(1).u8(0).u8(slot);
        Bytes b = w.bytes();
        // The fields above take 8 + 4 + 3 = 15 bytes; zeros fill the rest, so that records
        // appended in a row keep one length.
        b.resize(636, 0);
        return b;
    }
    // A 787 answer: error code, type, sex, name, clan, the gems levels, items.
    static Bytes other(int error, int type, int sex, const std::string& name, const std::vector<int>& gems,
                       const std::vector<Bytes>& items, std::optional<int> count = std::nullopt) {
        Wire w = head(787);
        w.i8(error).i8(type).u32(50).i8(sex).i8(1).u32(0).zeros(80).zeros(20).zeros(8);
        w.text(*platform::utf8ToGb2312(name), 48).text("", 48).text("QLH", 48).text("", 48).zeros(256);
        // Twenty levels are written whatever the list holds: {3, 5} gives 3, 5 and eighteen zeros,
        // and entries past the twentieth are dropped.
        for (int i = 0; i < 20; ++i) w.i32(i < int(gems.size()) ? gems[size_t(i)] : 0);
        // A given count replaces the true number of records, so a test can send a count that
        // disagrees with the content.
        w.i32(count ? *count : int(items.size()));
        for (const Bytes& b : items) w.raw(b);
        return w.bytes();
    }
};

} // namespace kit
