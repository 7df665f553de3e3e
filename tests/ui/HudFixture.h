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
#include "ui/FeatureStandIn.h"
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
    }
    void TearDown() override {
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
        control::luaAutoRoadfly = false;
        VzDialog::SpaceCloseOpenLst.clear();
    }
    control& hud() { return control::getme(); }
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
    // Puts the sample set's atlas of that name in place and loads it (a
    // dialog built after it draws its pictures).
    void loadSampleAtlas(const std::string& atlas) {
        std::filesystem::create_directories(dir / "app/assets/res_and/textures");
        const auto from = std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/res_and/textures" / (atlas + ".vmpk");
        if (atlas.empty() || !std::filesystem::exists(from)) return;
        std::filesystem::copy_file(from, dir / "app/assets/res_and/textures" / (atlas + ".vmpk"),
                                   std::filesystem::copy_options::overwrite_existing);
        if (!assets->getTextureAtlas(atlas)) {
            assets->enqueue("assets/res_and/textures/" + atlas + ".vmpk");
            assets->loadQueue();
            for (int i = 0; i < 100 && !assets->getTextureAtlas(atlas); ++i) frame();
        }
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
    }
    // A player's tap on a button: it is reached only when it is shown and
    // touchable (itself and every parent) and on the stage; the press and
    // release then reach it as the stage delivers them, so a held or
    // disabled button takes nothing. False when the player cannot reach it.
    static bool tapButton(const std::shared_ptr<VzComponent>& b) {
        if (!b || !b->stage()) return false;
        for (const platform::DisplayObject* o = b.get(); o; o = o->parent())
            if (!o->visible() || !o->touchable()) return false;
        const platform::Point c = b->localToGlobal({b->width() / 2, b->height() / 2});
        touchOn(b, platform::TouchPhase::Began, c.x, c.y);
        touchOn(b, platform::TouchPhase::Ended, c.x, c.y);
        return true;
    }
    // A player's tap where the button shows: pressed and released on the
    // stage at its middle, so it reaches the button only when the stage hits
    // it there (nothing covers it, it and its parents take touches). False
    // when the stage hits something else.
    bool stageTap(const std::shared_ptr<VzComponent>& b) {
        if (!b || !b->stage()) return false;
        const platform::Point at = b->localToGlobal({b->width() / 2, b->height() / 2});
        const platform::DisplayObject* hit = rt->stage().hitTest(at);
        if (!hit || !(hit == b.get() || hit->isInside(b.get()))) return false;
        tap(at.x, at.y);
        frame();
        return true;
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
