#pragma once
// The script channel world plus the HUD layout of the sample set, so that
// control::getme() builds the real HUD; the main player, the map and the
// HUD's static state start clean.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../engine/AssetFixture.h"
#include "../engine/BdfTestWriter.h"
#include "ChannelFixture.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "platform/display/TouchEvent.h"
#include "core/CreatureManager.h"
#include "engine/BdfManager.h"
#include "ui/FeatureStandIn.h"
#include "ui/StrongEqManager.h"
#include "ui/friend/friendsBeAddDialog.h"
#include "ui/guildManager.h"
#include "ui/guild/GuildFireTipDialog.h"
#include "ui/guild/guildalertDialog.h"
#include "ui/team/asktointvGroup.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/minimap/minimapDialog.h"
#include "ui/tipmsg/stagenoticelabel.h"

namespace kit {

class HudTest : public ChannelTest {
protected:
    void SetUp() override {
        ChannelTest::SetUp();
        const auto layout = std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/ui/control.Xml";
        std::filesystem::create_directories(dir / "app/assets/ui");
        std::filesystem::copy_file(layout, dir / "app/assets/ui/control.Xml",
                                   std::filesystem::copy_options::overwrite_existing);
        resetHudStatics();
        gamemap::getme().setMapIdForTest(0);
        // What the player carries and wears starts empty, whatever ran before.
        bag::resetModel();
        characterDialog::resetModel();
    }
    void TearDown() override {
        // The HUD's tips and gear offers are class-wide: none outlives its
        // test (a tip closed with a later test's HUD takes that HUD's cover).
        const auto closeTip = [](auto& tip) {
            if (tip) tip->Close();
            tip.reset();
        };
        closeTip(guildalertDialog::instance);
        closeTip(asktointvGroup::instance);
        closeTip(friendsBeAddDialog::instance);
        closeTip(GuildFireTipDialog::instance);
        StrongEqManager::reset();
        if (control::instance) control::instance->Close();
        CreatureManager::clear();
        resetHudStatics();
        ChannelTest::TearDown();
    }
    static void resetHudStatics() {
        control::Target.reset();
        control::setNowSkillID(0);
        control::EffectiveID = 1000;
        control::isluaReady = false;
        control::bfristQuest = true;
        control::showBGPanel = false;
        minimapDialog::m_boEverMade = false;
        VzDialog::SpaceCloseOpenLst.clear();
        // The newcomer guide is class-wide too: a step attached to an earlier
        // test's HUD would take this HUD's cover away when it closes.
        guildManager::reset();
    }
    control& hud() { return control::getme(); }
    // The global strings of the top-up refusals: the maps listed under
    // "shield" ("1002+1004") refuse with "system" 266; 213 is the alert of a
    // dialog that cannot be opened.
    void useShieldedMaps(const char* maps) {
        client::testing::BdfTestWriter strings;
        strings.section("shield", 0, maps).section("system", 213, "打开失败").section("system", 266, "本地图禁止使用");
        ASSERT_TRUE(BdfManager::loadContainer("string", strings.build()));
        ASSERT_TRUE(BdfManager::setGlobalString("string"));
        gamemap::getme().readRuleLists();
    }
    // The centre notice's text (empty while none runs).
    std::string centreTip() {
        auto& n = stagenoticelabel::getMe();
        return n.running() && n.label() ? n.label()->text() : std::string();
    }
    // A HUD script message as the server sends it.
    void code(const std::string& payload) { LuaScript::script("opendialog`control`" + payload); }
    // A touch delivered to a control as the stage would (the sample layout
    // has no pictures here, so nothing would be hit).
    static void touchOn(const std::shared_ptr<platform::DisplayObject>& target, platform::TouchPhase phase, float x, float y) {
        platform::Touch t;
        t.phase = phase;
        t.globalX = t.previousGlobalX = x;
        t.globalY = t.previousGlobalY = y;
        t.target = target;
        platform::TouchEvent e({t}, 0);
        target->dispatchEvent(e);
    }
    // Puts the sample set's layout of that name in place (a dialog built
    // after it is laid out by it).
    void useLayout(const std::string& name) {
        const auto from = std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/ui" / (name + ".Xml");
        ASSERT_TRUE(std::filesystem::exists(from)) << "the sample set has no layout " << from;
        std::filesystem::create_directories(dir / "app/assets/ui");
        std::filesystem::copy_file(from, dir / "app/assets/ui" / (name + ".Xml"), std::filesystem::copy_options::overwrite_existing);
    }
    // Shows a dialog as the player sees it: its sample atlas and the common
    // one in place, so that it finishes loading, draws its pictures and a tap
    // reaches its buttons; frames run until it shows.
    void showWithPictures(VzDialog& d) {
        // The common atlas first: the client has it from the start, and a
        // dialog that finishes loading before it would build its buttons
        // without their pictures.
        for (const std::string& atlas : {std::string("ui_base"), d.m_AtlasName}) loadSampleAtlas(atlas);
        d.setVisible(true);
        for (int i = 0; i < 200 && (d.isloading() || !d.visible()); ++i) frame();
        // A dialog that slides in is tapped where it comes to rest.
        for (int i = 0; i < 100 && d.moving(); ++i) frame();
    }
    // A player's tap on a button (or any control): hit-tested through the
    // stage at its middle and delivered through the display tree, so it
    // reaches the control only when the stage hits it there: shown and
    // touchable (itself and every parent), on the stage, drawn, and covered
    // by nothing. A held or disabled button takes nothing. Fails, with no
    // tap, naming what the touch lands on instead.
    ::testing::AssertionResult tapButton(const std::shared_ptr<VzComponent>& b) {
        if (!b) return ::testing::AssertionFailure() << "no control to tap";
        return tapThrough(*b);
    }
    // The same tap, with a frame after it.
    ::testing::AssertionResult stageTap(const std::shared_ptr<VzComponent>& b) {
        auto r = tapButton(b);
        if (r) frame();
        return r;
    }
    // A row of the map HUD modes table: its id, map, name and the flags (1 to 20) it sets.
    struct MapUiRow {
        int id;
        int map;
        std::string name;
        std::vector<int> on;
    };
    static void addMapUiTable(client::testing::BdfTestWriter& w, const std::vector<MapUiRow>& rows) {
        using namespace client::testing;
        std::vector<BdfTestWriter::Column> cols{ICol("id"), ICol("mapid"), TCol("name")};
        for (int n = 1; n <= 20; ++n) cols.push_back(ICol("param" + std::to_string(n)));
        std::vector<BdfTestWriter::Row> table;
        for (const MapUiRow& r : rows) {
            std::vector<BdfTestWriter::Cell> cells{N(r.id), N(r.map), T(r.name)};
            for (int n = 1; n <= 20; ++n) cells.push_back(N(std::find(r.on.begin(), r.on.end(), n) != r.on.end() ? 1 : 0));
            table.push_back(std::move(cells));
        }
        w.table("clientdb_mapui_config", std::move(cols), std::move(table));
    }
    size_t callCount(const std::string& text) const {
        size_t n = 0;
        for (const auto& c : calls())
            if (c == text) ++n;
        return n;
    }
};

} // namespace kit
