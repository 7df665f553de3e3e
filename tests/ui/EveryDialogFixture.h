#pragma once
// Every dialog the client registers, built from the sample set (its layouts,
// atlases, tables and strings) on the HUD's world, opened as the server opens
// it and filled with the script messages the test server sends it on the
// roads (road_dialog_messages.json, written by
// tools/testserver/road_dialog_messages.py from the roads' records).
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "component/VzButton.h"
#include "component/VzDialog.h"
#include "component/VzUIManager.h"
#include "core/mydb_gamecfg.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "ui/ClientDialogs.h"
#include "ui/alertdialogmanager.h"

namespace kit {

class EveryDialogTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The sample set itself: layouts, atlases and the config tables.
        AssetManager::reset();
        AssetManager::Services s;
        s.clock = &rt->clock();
        s.applicationDir = CLIENT_TEST_SOURCE_DIR;
        s.userStorageDir = dir / "user";
        s.storageDir = dir / "storage";
        s.platformFolder = "assets/res_and";
        assets = &AssetManager::create(s);
        std::ifstream in(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/config/tables.bdf", std::ios::binary);
        platform::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        ASSERT_TRUE(BdfManager::loadContainer("tables", bytes, &error)) << error;
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        me = std::make_shared<MainPlayer>();
        me->m_nJob = 1;
        me->m_nLevel = 60;
        me->m_nSex = enumCreature::SEX_MALE;
        Game::setMainPlayer(me);
        // The click statistics a tapped button reports count taps, not
        // requests: the kit fixture keeps them apart (clicks).
        registerClientDialogs();
        hud();
        frame();
        loadRoadMessages();
    }
    void TearDown() override {
        closeAllBut(nullptr);
        mydb_gamecfg::reset();
        Game::setMainPlayer(nullptr);
        me.reset();
        HudTest::TearDown();
    }

    // The names "opendialog" reaches through the client's registrations.
    static std::vector<std::string> dialogNames() { return LuaScript::registeredDialogNames(); }

    // Builds the dialog, shows it, runs frames until its atlas is there and
    // replays the road's messages to it. Null when the maker gives none.
    std::shared_ptr<VzDialog> open(const std::string& name) {
        auto maker = LuaScript::dialogMaker(name);
        if (!maker) return nullptr;
        auto d = maker();
        if (!d) return nullptr;
        if (!d->visible()) d->setVisible(true);
        for (int i = 0; i < 100 && (d->isloading() || !d->visible()); ++i) frame();
        for (const std::string& text : roadMessages[name]) {
            LuaScript::script(text);
            frame();
        }
        for (int i = 0; i < 5; ++i) frame();
        return d;
    }

    // Closes every dialog but the HUD and keep (alerts included).
    void closeAllBut(const VzDialog* keep) {
        for (int round = 0; round < 3; ++round) {
            bool any = false;
            for (const std::string& name : VzUIManager::registeredNames()) {
                auto d = VzUIManager::creategetmeDialog(name);
                if (!d || d.get() == keep || name == "control") continue;
                d->Close();
                any = true;
            }
            if (!any) break;
        }
        alertdialogmanager::reset();
    }

    // Visible all the way up to the stage (and not faded out).
    static bool shown(const platform::DisplayObject* o) {
        if (!o->stage()) return false;
        for (; o; o = o->parent())
            if (!o->visible() || o->alpha() <= 0) return false;
        return true;
    }
    static bool reachable(const platform::DisplayObject* o) {
        for (; o; o = o->parent())
            if (!o->touchable()) return false;
        return true;
    }
    // Every object of the subtree, parents before children, with its key:
    // the layout ids from the dialog down ("#n" for a child without one).
    static void walk(const platform::DisplayObject& root,
                     const std::function<void(const std::shared_ptr<platform::DisplayObject>&, const std::string&)>& visit,
                     const std::string& key = "") {
        const auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&root);
        if (!c) return;
        int n = 0;
        for (const auto& child : c->children()) {
            const auto* k = dynamic_cast<const VzComponent*>(child.get());
            const std::string part = k && k->ID() != 0 ? std::to_string(k->ID()) : "#" + std::to_string(n);
            const std::string childKey = key.empty() ? part : key + "/" + part;
            visit(child, childKey);
            walk(*child, visit, childKey);
            ++n;
        }
    }

    std::map<std::string, std::vector<std::string>> roadMessages;
    std::shared_ptr<MainPlayer> me;

private:
    void loadRoadMessages() {
        std::ifstream in(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "tests/ui/road_dialog_messages.json");
        ASSERT_TRUE(in) << "tests/ui/road_dialog_messages.json";
        const auto j = nlohmann::json::parse(in);
        for (const auto& [dialog, texts] : j.items())
            for (const auto& t : texts) roadMessages[dialog].push_back(t.get<std::string>());
    }
};

} // namespace kit
