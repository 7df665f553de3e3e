#pragma once
// Every dialog the client registers, built from the sample set (its layouts,
// atlases, tables and strings) on the HUD's world with the services the
// client starts (installGameServices: every feature's handlers and dialogs),
// opened as the server opens it and filled with the messages the test server
// sent it on the roads (road_messages.json, written by
// tools/testserver/road_messages.py from the roads' records, which describes
// it), delivered through the client's socket and message pump.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "core/GameServices.h"
#include "core/MsgProc.h"
#include "network/TcpSock.h"
#include "platform/Settings.h"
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
        // What a map's load brings in the game (the item pictures) and the
        // common atlas.
        assets->enqueue({"assets/res_and/textures/itemicons.vmpk", "assets/res_and/textures/ui_base.vmpk"});
        assets->loadQueue();
        for (int i = 0; i < 100 && (!assets->getTextureAtlas("itemicons") || !assets->getTextureAtlas("ui_base")); ++i) frame();
        me = std::make_shared<MainPlayer>();
        me->m_nJob = 1;
        me->m_nLevel = 60;
        me->m_nSex = enumCreature::SEX_MALE;
        Game::setMainPlayer(me);
        // The services as the client starts them, on a socket that never
        // connects: the roads' messages arrive on it as received bytes.
        TcpSock::resetForTest();
        TcpSock& sock = TcpSock::getMe();
        sock.connectHook = [](const std::string&, int) {};
        sock.setClock(rt->clock());
        installGameServices(*rt, settings, sock);
        hud();
        frame();
        loadRoadMessages();
    }
    void TearDown() override {
        closeAllBut(nullptr);
        resetGameServices();
        TcpSock::resetForTest();
        mydb_gamecfg::reset();
        Game::setMainPlayer(nullptr);
        me.reset();
        HudTest::TearDown();
    }

    // The names "opendialog" reaches through the client's registrations.
    static std::vector<std::string> dialogNames() { return LuaScript::registeredDialogNames(); }

    // Builds the dialog, shows it, runs frames until its atlas is there and
    // replays the road's messages to it. A message that closes it (a trade
    // completes, a trip is handed in) ends that road's replay: the dialog is
    // built again and filled with what came before it, as the player last saw
    // it; closedBy names those messages. Null when the maker gives none.
    std::shared_ptr<VzDialog> open(const std::string& name) {
        closedBy.clear();
        std::map<std::string, size_t> ended;
        for (size_t round = 0;; ++round) {
            auto maker = LuaScript::dialogMaker(name);
            if (!maker) return nullptr;
            // What the server told the HUD for the dialog (the gifts of a
            // top-up) before the dialog's own messages of that road reached
            // it before the player opened the dialog, as on the roads: the
            // dialog reads it when it is built.
            replayRoadMessages(name, nullptr, ended, Replay::ToTheHud);
            auto d = maker();
            if (!d) return nullptr;
            if (!d->visible()) d->setVisible(true);
            for (int i = 0; i < 100 && (d->isloading() || !d->visible()); ++i) frame();
            // A dialog filled by another's message (a dig's result by the
            // dig's) gets it as on the road: with that dialog open.
            for (const std::string& other : namedBy(name)) {
                auto make = LuaScript::dialogMaker(other);
                auto o = make ? make() : nullptr;
                if (!o) continue;
                if (!o->visible()) o->setVisible(true);
                for (int i = 0; i < 100 && (o->isloading() || !o->visible()); ++i) frame();
            }
            const RoadMessage* closer = replayRoadMessages(name, d.get(), ended, Replay::ToTheDialog);
            if (!closer || round > roadMessages.size()) {
                for (int i = 0; i < 5; ++i) frame();
                return d;
            }
            closedBy.push_back(closer);
            ended[closer->road] = size_t(closer - roadMessages.data());
            closeAllBut(nullptr);
        }
    }

    // The other dialogs the road messages that fill the dialog are named
    // for ("opendialog`OTHER`...", the HUD aside).
    std::set<std::string> namedBy(const std::string& dialog) const {
        std::set<std::string> out;
        for (const RoadMessage& m : roadMessages) {
            if (!m.http.empty() || std::find(m.to.begin(), m.to.end(), dialog) == m.to.end() || m.text.rfind("opendialog`", 0) != 0)
                continue;
            const std::string other = m.text.substr(11, m.text.find('`', 11) - 11);
            if (other != dialog && other != "control" && LuaScript::dialogMaker(other)) out.insert(other);
        }
        return out;
    }

    // A message the test server sent on a road: its number, the body past
    // the packet head (number and fields) and the dialogs it fills ("*":
    // the player's own state, for every dialog).
    struct RoadMessage {
        std::string road;
        int number = 0;
        std::string text;
        // A web service's answer (its path and text) in place of a message.
        std::string http, answer;
        platform::Bytes body;
        std::vector<std::string> to;
        bool fills(const std::string& dialog) const {
            return std::find(to.begin(), to.end(), dialog) != to.end() || std::find(to.begin(), to.end(), "*") != to.end();
        }
    };
    // The roads' messages that fill the dialog, in the order the roads sent
    // them, each received on the socket as a plain packet and handled by the
    // pump as in a frame of the client; a frame runs after each. A road's
    // messages from its entry in ended on are left out. With a shown dialog
    // given, the replay stops at the message that closes it (it is hidden or
    // sliding out after it) and gives that message.
    // The HUD's script messages for the dialog ("opendialog`control`...")
    // that came on a road before the first message named for the dialog
    // itself can be replayed apart from the rest.
    enum class Replay { All, ToTheHud, ToTheDialog };
    // A script message that opens the dialog ("opendialog`NAME", with or
    // without arguments).
    static bool opens(const std::string& text, const std::string& dialog) {
        const std::string head = "opendialog`" + dialog;
        return text.rfind(head, 0) == 0 && (text.size() == head.size() || text[head.size()] == '`');
    }
    bool beforeTheDialog(const std::string& dialog, size_t at) const {
        const RoadMessage& m = roadMessages[at];
        // What the client keeps from the login on and a dialog reads when
        // it is built (the shop's catalogue) came before the player opened it.
        static const std::set<int> kKept = {1084};
        if (kKept.count(m.number)) return true;
        // What came on a road before the message that first opened the
        // dialog reached the client while it was closed (the shop's
        // catalogue at the login).
        for (size_t i = 0; i < roadMessages.size(); ++i) {
            const RoadMessage& o = roadMessages[i];
            if (o.road != m.road || !o.http.empty() || !o.fills(dialog) || !opens(o.text, dialog)) continue;
            if (at < i) return true;
            break;
        }
        if (m.text.rfind("opendialog`control`", 0) != 0) return false;
        for (size_t i = at + 1; i < roadMessages.size(); ++i)
            if (roadMessages[i].road == m.road && roadMessages[i].http.empty() &&
                std::find(roadMessages[i].to.begin(), roadMessages[i].to.end(), dialog) != roadMessages[i].to.end() &&
                roadMessages[i].text.rfind("opendialog`" + dialog + "`", 0) == 0)
                return true;
        return false;
    }
    const RoadMessage* replayRoadMessages(const std::string& dialog, const VzDialog* watched = nullptr,
                                          const std::map<std::string, size_t>& ended = {}, Replay which = Replay::All) {
        auto showing = [&] { return watched && shown(watched) && !watched->isclosing; };
        for (size_t i = 0; i < roadMessages.size(); ++i) {
            const RoadMessage& m = roadMessages[i];
            if (!m.http.empty() || !m.fills(dialog)) continue;
            if (which != Replay::All && (which == Replay::ToTheHud) != beforeTheDialog(dialog, i)) continue;
            if (auto e = ended.find(m.road); e != ended.end() && i >= e->second) continue;
            const bool before = showing();
            receive(m.body);
            // A panel that slides out is closed once it starts.
            if (before && !showing()) return &m;
        }
        return nullptr;
    }
    // The web service's answers on the roads that fill the screen.
    std::vector<std::string> roadAnswers(const std::string& screen) const {
        std::vector<std::string> out;
        for (const RoadMessage& m : roadMessages)
            if (!m.http.empty() && m.fills(screen)) out.push_back(m.answer);
        return out;
    }
    void receive(const platform::Bytes& body) {
        platform::Bytes packet{uint8_t(body.size()), uint8_t(body.size() >> 8), uint8_t(body.size() >> 16),
                               uint8_t(body.size() >> 24), 0, 0};
        packet.insert(packet.end(), body.begin(), body.end());
        packet.resize((packet.size() + 7) / 8 * 8, 0);
        TcpSock::getMe().receive(ByteSpan(packet));
        MsgProc::DoMsg();
        frame();
    }
    // The names of the dialogs the roads' messages fill.
    std::set<std::string> filledOnTheRoads() const {
        std::set<std::string> out;
        for (const RoadMessage& m : roadMessages) out.insert(m.to.begin(), m.to.end());
        return out;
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

    std::vector<RoadMessage> roadMessages;
    // The messages that closed the dialog open() last filled, in turn.
    std::vector<const RoadMessage*> closedBy;
    std::shared_ptr<MainPlayer> me;
    platform::Settings settings;

private:
    void loadRoadMessages() {
        const auto path = std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "tests/ui/road_messages.json";
        std::ifstream in(path);
        ASSERT_TRUE(in) << path;
        const auto j = nlohmann::json::parse(in);
        auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
        for (const auto& e : j.at("messages")) {
            RoadMessage m;
            m.road = e.value("road", "");
            m.number = e.value("number", 0);
            m.text = e.value("text", "");
            m.http = e.value("http", "");
            m.answer = e.value("answer", "");
            const std::string hex = e.value("body", "");
            for (size_t i = 0; i + 1 < hex.size(); i += 2) m.body.push_back(uint8_t(nibble(hex[i]) << 4 | nibble(hex[i + 1])));
            m.to = e.at("to").get<std::vector<std::string>>();
            roadMessages.push_back(std::move(m));
        }
    }
};

} // namespace kit
