#pragma once
// The HUD world with the event hubs' sample layouts, small hub tables and an
// item table, the client's dialog table registered (so "opendialog" and the
// HUD reach the real hubs), and the hubs' class-level stores emptied.
#include <filesystem>
#include <string>

#include "../component/LogCapture.h"
#include "../engine/BdfTestWriter.h"
#include "HudFixture.h"
#include "core/mydb_gamecfg.h"
#include "component/VzTouchSheet.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "ui/ClientDialogs.h"
#include "ui/hud/HudDialogs.h"
#include "ui/yunhub/Turntable.h"
#include "ui/yunhub/YunCelebrationDialog.h"
#include "ui/yunhub/YunFestivalDialog.h"
#include "ui/yunhub/YunHundredSerDialog.h"
#include "ui/yunhub/YunMergeSerDialog.h"
#include "ui/yunhub/YunRewardHallDialog.h"
#include "ui/yunhub/YunWonderfulDailog.h"

namespace kit {

using client::testing::BdfTestWriter;

class HubTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        using namespace client::testing;
        BdfTestWriter w;
        w.table("mydb_item_base_tbl", {ICol("id"), TCol("name"), ICol("type"), ICol("icon"), TCol("namecolor")},
                {std::vector{N(1001), T("金币"), N(0), N(1), T("1")}, std::vector{N(1002), T("宝石"), N(0), N(2), T("2")},
                 std::vector{N(1003), T("神羽"), N(0), N(3), T("3")}, std::vector{N(2001), T("屠龙刀"), N(2), N(4), T("3")},
                 std::vector{N(100), T("金条"), N(0), N(5), T("1")}, std::vector{N(101), T("银条"), N(0), N(6), T("2")}});
        std::vector<BdfTestWriter::Row> merge;
        for (int k = 1; k <= 9; ++k)
            // The pages of the sample layout: kind k on panel 99 + k.
            merge.push_back(std::vector{N(k), T("合服" + std::to_string(k)), N(99 + k), T(k == 4 ? "mergeSer_shop" : "")});
        w.table("clientdb_yunMergeSer_tbl", {ICol("id"), TCol("name"), ICol("panelId"), TCol("op")}, std::move(merge));
        std::vector<BdfTestWriter::Row> fest;
        // The panels of the sample layout: the reward lists' kinds share one
        // gift list and one rank list.
        auto page = [](int k) {
            if (k >= 6 && k <= 8) return 306;
            if (k == 9 || k == 18 || k == 19 || k == 20 || k == 21 || k == 23) return 309;
            if (k == 22 || (k >= 24 && k <= 26)) return 322;
            return 300 + k;
        };
        for (int k = 2; k <= 30; ++k)
            fest.push_back(std::vector{N(k), T("节日" + std::to_string(k)), N(page(k)), T(k == 9 ? "../up" : ""),
                                       T(k == 3 || k == 9 || k == 5 || k == 10 ? "1" : "0"), T(k == 18 ? "20" : "")});
        w.table("clientdb_yunFestival_tbl", {ICol("id"), TCol("name"), ICol("panelId"), TCol("op"), TCol("hasDes"), TCol("format")},
                std::move(fest));
        // The hall's kinds: serIds run the other way from the ids, so that
        // the tab order shows which one the hall sorts by.
        std::vector<BdfTestWriter::Row> hall;
        for (int k = 1; k <= 6; ++k)
            hall.push_back(std::vector{N(k), N(20 - k), N(100 + k), T("福利" + std::to_string(k)), N(100 * k)});
        w.table("clientdb_rewardHall", {ICol("id"), ICol("serId"), ICol("awardId"), TCol("name"), ICol("panelId")},
                std::move(hall));
        // The celebration's kinds: 1 the charge, the rest generic on one page.
        std::vector<BdfTestWriter::Row> cb;
        for (int k = 1; k <= 7; ++k)
            cb.push_back(std::vector{N(k), T("庆典" + std::to_string(k)), N(k == 1 ? 20 : 30), T("qd_fn" + std::to_string(k))});
        w.table("clientdb_yunCelebration", {ICol("id"), TCol("name"), ICol("panelId"), TCol("lua")}, std::move(cb));
        // The wonderful hub's kinds on the pages of the sample layout.
        std::vector<BdfTestWriter::Row> wd;
        auto wpage = [](int k) {
            for (int r : {1, 2, 3, 5, 12, 18, 19, 20, 21})
                if (k == r) return 401;
            for (int r : {4, 6, 8, 10, 22})
                if (k == r) return 402;
            return 400 + k;
        };
        for (int k = 1; k <= 22; ++k)
            wd.push_back(std::vector{N(k), T("精彩" + std::to_string(k)), N(wpage(k)), T(""),
                                     T(k == 5 || k == 7 || k == 11 ? "1" : ""), T("")});
        w.table("clientdb_yunWonderful_tbl", {ICol("id"), TCol("name"), ICol("panelId"), TCol("op"), TCol("hasDes"), TCol("format")},
                std::move(wd));
        std::vector<BdfTestWriter::Row> hs;
        for (int k = 1; k <= 9; ++k)
            if (k != 7) hs.push_back(std::vector{N(k), T("百服" + std::to_string(k)), N(300 + k), T(""), T(k == 9 ? "1" : "0")});
        w.table("clientdb_yunHundredSer_tbl", {ICol("id"), TCol("name"), ICol("panelId"), TCol("op"), TCol("hasDes")}, std::move(hs));
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        for (const char* name : {"mergeSer", "festival", "rewardHall", "celebration", "wonderful", "hundredSer"}) {
            const auto from = std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/ui" / (std::string(name) + ".Xml");
            std::filesystem::copy_file(from, dir / "app/assets/ui" / (std::string(name) + ".Xml"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        // The hubs' and the hall's atlas, so that an opened dialog is shown, not loading.
        std::filesystem::create_directories(dir / "app/assets/res_and/textures");
        // The alert box's too, so that a confirmation shows and takes taps,
        // and the common one of every dialog's close button.
        for (const char* atlas : {"ui_yunhub", "ui_alert", "ui_base"})
            std::filesystem::copy_file(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/res_and/textures" / (std::string(atlas) + ".vmpk"),
                                       dir / "app/assets/res_and/textures" / (std::string(atlas) + ".vmpk"),
                                       std::filesystem::copy_options::overwrite_existing);
        // The common atlas is there from the start, as in the client.
        assets->enqueue("assets/res_and/textures/ui_base.vmpk");
        assets->loadQueue();
        for (int i = 0; i < 50 && !assets->getTextureAtlas("ui_base"); ++i) frame();
        registerClientDialogs();
        Turntable::random = [] { return 0.0; };
        hud(); // the HUD exists, as in the game
    }
    void TearDown() override {
        if (YunMergeSerDialog::instance) YunMergeSerDialog::instance->Close();
        if (YunFestivalDialog::instance) YunFestivalDialog::instance->Close();
        if (YunRewardHallDialog::instance) YunRewardHallDialog::instance->Close();
        if (YunCelebrationDialog::instance) YunCelebrationDialog::instance->Close();
        YunCelebrationDialog::resetStores();
        if (YunWonderfulDailog::instance) YunWonderfulDailog::instance->Close();
        if (YunHundredSerDialog::instance) YunHundredSerDialog::instance->Close();
        YunWonderfulDailog::resetStores();
        YunHundredSerDialog::resetStores();
        YunRewardHallDialog::resetStores();
        YunMergeSerDialog::resetStores();
        YunFestivalDialog::resetStores();
        Turntable::random = nullptr;
        hud::resetCalls();
        mydb_gamecfg::reset();
        HudTest::TearDown();
    }
    // The server's dialog command for a hub, with or without payload.
    // Opening (no payload) runs frames until the hub's atlas is there.
    void server(const std::string& hub, const std::string& payload = "") {
        LuaScript::script("opendialog`" + hub + (payload.empty() ? "" : "`" + payload));
        if (!payload.empty()) return;
        for (int i = 0; i < 50 && !assets->getTextureAtlas("ui_yunhub"); ++i) frame();
        frame();
    }
    void fest(const std::string& payload) { server("YunFestivalDialog", payload); }
    void merge(const std::string& payload) { server("YunMergeSerDialog", payload); }
    // The script calls sent since the last look.
    std::vector<std::string> newCalls() {
        auto all = calls();
        std::vector<std::string> out(all.begin() + std::ptrdiff_t(std::min(seen_, all.size())), all.end());
        seen_ = all.size();
        return out;
    }
    void skipCalls() { seen_ = calls().size(); }
    // Nothing built after a wheel's pointer overlaps it: the kit stacks a
    // parent's children by ascending layout id, so a wheel whose id lies
    // above the pointer's covers it.
    // A wheel's sector slots lie apart: none is drawn over a neighbour (over
    // the count in its corner).
    template <class Slot>
    static void expectSlotsApart(const std::vector<std::shared_ptr<Slot>>& slots) {
        ASSERT_EQ(slots.size(), 8u);
        // A slot's own box on the stage (its glow may reach past it).
        auto box = [](const Slot& s) {
            const platform::Point a = s.localToGlobal({0, 0}), b = s.localToGlobal({s.width(), s.height()});
            return platform::Rectangle{a.x, a.y, b.x - a.x, b.y - a.y};
        };
        for (size_t i = 0; i < slots.size(); ++i)
            for (size_t j = i + 1; j < slots.size(); ++j) {
                const auto r = box(*slots[i]).intersection(box(*slots[j]));
                EXPECT_FALSE(r.width > 1 && r.height > 1)
                    << "sector slots " << i << " and " << j << " overlap by " << r.width << " x " << r.height;
            }
    }
    static void expectDrawnOnTop(const std::shared_ptr<VzComponent>& pointer) {
        ASSERT_TRUE(pointer && pointer->parent());
        const auto* parent = pointer->parent();
        const auto box = pointer->getBounds(parent);
        bool after = false;
        for (const auto& c : parent->children()) {
            if (c == pointer) {
                after = true;
                continue;
            }
            if (after && c->visible()) {
                EXPECT_TRUE(c->getBounds(parent).intersection(box).isEmpty()) << "a control drawn over the pointer";
            }
        }
        EXPECT_TRUE(after);
    }
    // The labels of a page (not the buttons' captions) that lack the hubs'
    // outline, by layout id.
    static std::vector<int> unoutlined(const platform::DisplayObjectContainer& page) {
        std::vector<int> out;
        for (const auto& c : page.children()) {
            if (auto* l = dynamic_cast<const VzLabel*>(c.get())) {
                auto* label = const_cast<VzLabel*>(l);
                // Layout labels only: the slots' count labels have no id.
                if (l->ID() != 0 && label->m_TextField().nativeFilters().empty()) out.push_back(l->ID());
            } else if (auto* inner = dynamic_cast<const platform::DisplayObjectContainer*>(c.get());
                       inner && !dynamic_cast<const VzButton*>(c.get())) {
                const auto more = unoutlined(*inner);
                out.insert(out.end(), more.begin(), more.end());
            }
        }
        return out;
    }
    // A player's tap on a button: hit-tested on the stage over its centre
    // and delivered through the display tree, so a hidden, covered or
    // undrawn button fails the test and gets nothing, and its own cool-down
    // and handlers run as for a player.
    // A list lays its rows out a moment after they are added: the player taps
    // a row once it shows, so frames pass (a bounded number) until it does.
    void press(const std::shared_ptr<VzButton>& b) {
        ASSERT_TRUE(b);
        for (int i = 0; i < 20 && !b->stage(); ++i) frame();
        if (tapShown(*b)) return;
        std::string why = "it is not on the stage";
        if (b->stage()) {
            const auto box = b->getBounds(nullptr);
            const platform::DisplayObject* hit = rt->stage().hitTest({box.x + box.width / 2, box.y + box.height / 2});
            while (hit && !dynamic_cast<const VzComponent*>(hit)) hit = hit->parent();
            const auto* over = dynamic_cast<const VzComponent*>(hit);
            why = "control " + std::to_string(over ? over->ID() : -1) + " lies over it";
        }
        for (const platform::DisplayObject* o = b.get(); o; o = o->parent())
            if (!o->visible() || !o->touchable()) {
                const auto* vc = dynamic_cast<const VzComponent*>(o);
                why = "control " + std::to_string(vc ? vc->ID() : -1) + (o->visible() ? " is untouchable" : " is hidden");
                break;
            }
        ADD_FAILURE() << "button " << b->ID() << " cannot be reached by a tap: " << why;
    }
    // The player drags the list that holds a control until the control
    // stands in the list's middle (as far as the list's end allows).
    void dragIntoView(const std::shared_ptr<VzComponent>& c) {
        ASSERT_TRUE(c);
        const VzTouchSheet* sheet = nullptr;
        for (const platform::DisplayObject* o = c->parent(); o && !sheet; o = o->parent())
            sheet = dynamic_cast<const VzTouchSheet*>(o);
        ASSERT_TRUE(sheet) << "control " << c->ID() << " is in no list";
        const platform::Point mid = sheet->localToGlobal({sheet->width() / 2, sheet->height() / 2});
        const auto e = sheet->extent();
        const float now = sheet->getContents()->y(), end = std::min(0.0f, e.sheetH - e.contentH);
        const float want = std::clamp(now - (c->localToGlobal({0, c->height() / 2}).y - mid.y), end, 0.0f);
        const float dy = now - want;
        drag(mid.x, mid.y, {{mid.x, mid.y - dy / 2}, {mid.x, mid.y - dy}});
        runFor(1000); // any glide ends
    }
    // A tap hit-tested on the stage over the control's centre: it reaches
    // whatever the player would touch there.
    void tapOver(const std::shared_ptr<VzComponent>& c) {
        ASSERT_TRUE(c);
        const platform::Point p = c->localToGlobal({c->width() / 2, c->height() / 2});
        tap(p.x, p.y);
    }

private:
    size_t seen_ = 0;
};

} // namespace kit
