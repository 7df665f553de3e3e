// The login road in the running client: the shell's real start-up on the
// sample assets (headless, manual clock) up to the login state, then the
// server-selection screen's enter action with a typed account against the
// test server: 257, 259, the role list, 263 for the tapped role, 264, the game
// server, 261, 262, the map-loading state, 513, the game state and 521 500 ms
// later; a ping answered by the server shows on the HUD and never reaches the
// pump. Then the server closes the game connection: the wait notice shows and
// 2000 ms later the client runs the whole road again without its screens and
// is back in the game with the same role.
#include "../core/ShellFixture.h"
#include "LoginRoadHarness.h"
#include "ui/hud/HudPeriphery.h"
#include "ui/item/itemshowpanel.h"
#include "ui/item/itembox.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "StructDefines/stMapItem.h"
#include "ascript/parser/Budget.h"
#include "engine/Base64.h"
#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/LoadingSpinner.h"
#include "core/MsgProc.h"
#include "core/MsgProc_Reconnect.h"
#include "core/ShellLoginHost.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "creatures/MainPlayer.h"
#include "questMsg/npcdialog.h"
#include "questMsg/questpanel.h"
#include "ui/mining/miningDialog.h"
#include "ui/mining/miningExpDialog.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/top/stTopMsg.h"
#include "component/VzButton.h"
#include "component/VzEdit.h"
#include "component/VzJoyStick.h"
#include "component/VzUIManager.h"
#include "component/VzPanel.h"
#include "ui/StrongEqManager.h"
#include "ui/active/ActRankInfoDialog.h"
#include "ui/active/ActivityMapPanel.h"
#include "ui/leveUpGift/levelUpDialog.h"
#include "ui/bag.h"
#include "StructDefines/stBuffInfo.h"
#include "platform/display/KeyCode.h"
#include "ui/magiccontainer.h"
#include "ui/SkillWheel.h"
#include "ui/alertdialogmanager.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "ui/character/characterDialog.h"
#include "ui/DialogBits.h"
#include "ui/friend/friendsBeAddDialog.h"
#include "ui/friend/newfriendsDialog.h"
#include "ui/mail/mailDialog.h"
#include "ui/team/TeammDialog.h"
#include "component/VzTab.h"
#include "platform/Log.h"
#include "platform/ProgrammaticTextEntryFactory.h"
#include "ui/login/MsgDef/AvaterStageReadyEncoder.h"
#include "ui/lua/LuaScript.h"

using namespace client;
using nlohmann::json;

namespace {

json role(const std::string& name, int lastLogin, const std::string& id)
{
    return {{"szName", name}, {"nlevel", 10}, {"mapid", 3}, {"Feature", {{"sex", 1}, {"job", 2}}},
            {"dwUserOnlyId", id}, {"lastlogintime", lastLogin}};
}

// One pass of the road on the server's side; on the reconnect the token
// differs and the role played last has the latest login time. The role
// entered is the second of the list, or the one named.
json road(bool reconnect, const std::string& who = "乙", int index = 1, const std::string& whoId = "0200000000000000")
{
    const int check = reconnect ? 2 : 1;
    json mapEntry = {{"location", {{"mapid", 3}, {"ncurx", 10}, {"ncury", 11}}},
                     {"dwTmpId", 5001},
                     {"dwMapFileID", 1000},
                     {"szName", who},
                     {"szMapName", "盟重"},
                     {"dwPlayerCreateTime", 1600000000}};
    json steps = json::array();
    steps.push_back({{"on", "connect"}, {"timeout_ms", 15000}});
    steps.push_back({{"on", {{"message", 257}}},
                     {"expect", {{"fields", {{"dwCheckCode", 20240601}}}}},
                     {"send", {{{"message", 258}, {"fields", {{"passkey", "0011223344556677"}}}}}}});
    steps.push_back({{"on", {{"message", 259}}},
                     {"send",
                      {{{"message", 265}, {"fields", {{"tokencheck", check}, {"logintoken", std::string(48, reconnect ? 'd' : 'c')}}}},
                       {{"message", 260},
                        {"fields", {{"roles", {role("甲", 500, "0100000000000000"),
                                               role("乙", reconnect ? 900 : 100, "0200000000000000")}}}}}}}});
    steps.push_back({{"on", {{"message", 263}}},
                     {"expect", {{"fields", {{"nselectidx", index}, {"szName", who}}}}},
                     {"send", {{{"message", 264},
                                {"fields", {{"szName", who}, {"ip", "7f000001"}, {"port", "$game_port"}, {"dwUserOnlyId", whoId}}}}}}});
    steps.push_back({{"on", "connect"}, {"timeout_ms", 8000}});
    steps.push_back({{"on", {{"message", 261}}},
                     {"expect", {{"fields", {{"btReloginType", 0}, {"szPlayerName", who}, {"tokencheck", check}}}}},
                     {"send", {{{"message", 262}}, {{"message", 513}, {"fields", mapEntry}}}}});
    steps.push_back({{"on", {{"message", 521}}}, {"timeout_ms", 15000}});
    return steps;
}

class ClientLogin : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        settings.set("login.checkCode", 20240601);
        settings.set("login.signKey", "0123456789abcdef0123456789abcdef");
        settings.set("login.clientKind", "pcx");
        logSink = platform::addLogSink([this](platform::LogLevel, std::string_view tag, std::string_view m) {
            logLines.push_back(std::string(tag) + ": " + std::string(m));
        });
    }
    void TearDown() override
    {
        platform::removeLogSink(logSink);
        ShellFixture::TearDown();
    }

    // Frames in real time on a standing clock until pred holds or the real
    // deadline passes.
    bool until(const std::function<bool()>& pred, int realMs = 20000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        while (!pred() && std::chrono::steady_clock::now() < end) rt().runFrames(1, 0);
        return pred();
    }
    // The clock moved on in 100 ms frames.
    void advance(int64_t ms) { rt().runFrames(int(ms / 100), 100); }
    // The map change: its package is read in real time on a standing clock,
    // then the clock moves on to the change's completion 200 ms later.
    bool untilInGame()
    {
        if (!until([] { return Brov_Main::g_gameProc == Brov_Main::PROG_GAME || (gamemap::ins && gamemap::ins->finishPending()); }))
            return false;
        if (Brov_Main::g_gameProc != Brov_Main::PROG_GAME) advance(gamemap::COMPLETE_MS);
        return Brov_Main::g_gameProc == Brov_Main::PROG_GAME;
    }
    // The demo scenario as scripts/play runs it, without its HTTP services
    // and ending after timeoutMs; tests set their own steps.
    static json demoScenario(int timeoutMs)
    {
        std::ifstream in(std::string(CLIENT_TEST_SOURCE_DIR) + "/tools/testserver/scenarios/demo.json");
        json demo = json::parse(in, nullptr, false);
        if (!demo.is_object()) return json();
        demo.erase("http");
        demo.erase("keep_running");
        demo["timeout_ms"] = timeoutMs;
        return demo;
    }
    // The demo scenario with one scarecrow standing beside the arrival cell
    // and not coming back, ending at the test's ranking request (endRoad).
    static json oneScarecrowDemo(int timeoutMs)
    {
        json demo = demoScenario(timeoutMs);
        if (!demo.is_object()) return demo;
        demo["world"]["monsters"] = json::array({{{"type", 1001}, {"dress", 2001}, {"x", 49}, {"y", 22}, {"hp", 20},
                                                  {"wander", false}}});
        demo["world"]["respawn_ms"] = 600000;
        demo["steps"] = json::array({{{"on", {{"message", 521}}}, {"timeout_ms", 30000}},
                                     {{"on", {{"message", stTopMsg::value}}}, {"timeout_ms", timeoutMs - 10000}},
                                     {{"on", {{"after_ms", 300}}}}});
        return demo;
    }
    // The ranking request that ends the road of oneScarecrowDemo.
    static void endRoad()
    {
        stTopMsg end;
        end.SetValue("btType", 1);
        end.send();
        end.Clear();
    }
    // Frames of frameMs on the test clock until pred holds or the seconds
    // pass. The test server pushes by real seconds, so, as in a window, a
    // frame lasts at least its own time: the test clock never runs ahead of
    // the server's, however fast the build draws a frame (a frame of an
    // optimised build takes some microseconds, and unpaced, minutes of the
    // client's timers passed before the server's first push).
    bool framesUntil(const std::function<bool()>& pred, int seconds = 40, int frameMs = 16)
    {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + std::chrono::seconds(seconds);
        auto next = Clock::now();
        while (!pred() && Clock::now() < end) {
            std::this_thread::sleep_until(next);
            next += std::chrono::milliseconds(frameMs);
            rt().runFrames(1, frameMs);
        }
        return pred();
    }
    // The road on the demo scenario: the staff panel's account login, the
    // role list, the scenario's role entered and the map reached.
    bool enterDemoWorld(uint16_t gamePort);
    // The road of road(): the account login, the role list, the second role
    // tapped and entered (the map is still to come).
    bool enterRoadRole(uint16_t gamePort);
    // A touch on the stage that lands on the map (not on the HUD or a dialog).
    bool onMap(platform::Point p)
    {
        const platform::DisplayObject* hit = rt().stage().hitTest(p);
        Game* game = Game::getme();
        return hit && game && !hit->isInside(game->UIRoot().get()) && !hit->isInside(game->OverUIRoot().get());
    }
    // Once the stage is ready, a tap on the HUD's bag button (17), as a
    // player opens the bag.
    bool tapTheHudsBagButton()
    {
        advance(500);
        std::shared_ptr<VzButton> bagButton;
        if (!framesUntil([&] {
                bagButton = control::instance ? control::instance->button(17) : nullptr;
                return AvaterStageReadyEncoder::boisready && bagButton && bagButton->stage() && bagButton->visible();
            }))
            return false;
        tap(bagButton->localToGlobal({bagButton->width() / 2, bagButton->height() / 2}));
        return true;
    }
    void tap(platform::Point p)
    {
        rt().stage().injectTouch(1, platform::TouchPhase::Began, p.x, p.y);
        rt().runFrames(1, 16);
        rt().stage().injectTouch(1, platform::TouchPhase::Ended, p.x, p.y);
    }
    // A point of a creature's body that a tap on the map reaches.
    std::optional<platform::Point> bodyOf(const BaseCreature& c)
    {
        gamemap& map = gamemap::getme();
        const platform::Point feet = map.cellToStage(c.m_nMapX, c.m_nMapY);
        for (float dy = 0; dy < 160; dy += 4)
            for (float dx = -24; dx <= 24; dx += 8) {
                const platform::Point p{feet.x + dx, feet.y - dy};
                const platform::Point rel{p.x - (c.x() * map.scaleX() + map.x()), p.y - (c.y() * map.scaleY() + map.y())};
                if (c.inTouch(rel.x, rel.y) && onMap(p)) return p;
            }
        return std::nullopt;
    }
    bool logged(const std::string& part) const
    {
        for (const auto& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    int logSink = 0;
    std::vector<std::string> logLines;
};

// The staff's internal panel: a typed account and password on a row by address.
void accountLogin(NewselectserverDialog& d, uint16_t port, const std::string& account, const std::string& password,
                  const std::string& zone = "12") {
    d.control(4)->setVisible(true);
    d.setAccountFields(account, password);
    d.selectServer({{"name", "本地"}, {"ip", "127.0.0.1"}, {"port", std::to_string(port)}, {"zoneid", zone},
                    {"trueid", zone}, {"tradeid", "1"}});
    d.onLoginPlat();
}

bool ClientLogin::enterRoadRole(uint16_t gamePort)
{
    startToLogin();
    accountLogin(NewselectserverDialog::getme(), gamePort, "abc", "secret");
    if (!until([] { return Brov_Main::g_gameProc == Brov_Main::PROG_SELCHAR; })) return false;
    selectrole::getme().tapRow(1);
    selectrole::getme().EnterGame();
    return true;
}

bool ClientLogin::enterDemoWorld(uint16_t gamePort)
{
    startToLogin();
    accountLogin(NewselectserverDialog::getme(), gamePort, "demo", "demo", "1");
    if (!until([] { return Brov_Main::g_gameProc == Brov_Main::PROG_SELCHAR; })) return false;
    selectrole::getme().EnterGame();
    return untilInGame();
}

} // namespace

TEST_F(ClientLogin, AccountLoginReachesTheGameAndALostGameConnectionReconnectsSilently)
{
    json steps = road(false);
    // A ping answered; a little later the server drops the game connection.
    steps.push_back({{"on", {{"message", 286}}}, {"timeout_ms", 15000}, {"send", {{{"message", 286}}}}});
    steps.push_back({{"on", {{"after_ms", 300}}}, {"close", true}});
    for (const json& s : road(true)) steps.push_back(s);
    e2e::TestServerRun server("client_login", {{"name", "client_login"}, {"timeout_ms", 60000}, {"steps", steps}});
    ASSERT_TRUE(server.started());

    Brov_Main& brov = startToLogin();
    ASSERT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_LOGIN);
    ASSERT_TRUE(ShellLoginHost::installed());
    int closes = 0;
    const int listener = MsgProc::addConnectionEvents({nullptr, [&] { ++closes; }, nullptr});
    // Nothing of the ping may reach the pump.
    int pingsAtPump = 0;
    MsgProc::setMessageHandler(286, [&](int, const Bytes&) { return ++pingsAtPump, 0; });

    // The player types an account on the chosen server and enters.
    NewselectserverDialog& server_ = NewselectserverDialog::getme();
    accountLogin(server_, server.gamePort(), "abc", "secret");
    EXPECT_EQ(Brov_Main::szLastLoginIP, "127.0.0.1");
    ASSERT_TRUE(until([] { return Brov_Main::g_gameProc == Brov_Main::PROG_SELCHAR; }));
    rt().runFrames(60, 16); // the login screen slides off to the left
    EXPECT_FLOAT_EQ(server_.x(), -float(Brov_Main::StageWidth));
    EXPECT_TRUE(selectrole::getme().visible());
    EXPECT_EQ(selectrole::getme().Players.at(0).name, "甲");
    EXPECT_EQ(selectrole::getme().Players.at(1).name, "乙");
    EXPECT_EQ(selectrole::getme().m_nSelectID, 0); // the latest login time
    EXPECT_EQ(Brov_Main::tokencheck, 1);

    // The player taps the second role and enters.
    selectrole::getme().tapRow(1);
    selectrole::getme().EnterGame();
    ASSERT_TRUE(untilInGame());
    EXPECT_EQ(Brov_Main::szName, "乙");
    EXPECT_EQ(Brov_Main::dwUserOnlyId(), (Bytes{2, 0, 0, 0, 0, 0, 0, 0}));
    // 264 entered the map-loading state, 262 started the loading screen, the
    // map entry brought the game state and the HUD and stopped the loading.
    EXPECT_EQ(gamemap::getme().m_nMapFileID, 1000);
    EXPECT_TRUE(gamemap::getme().mapData()) << "the map package was read";
    EXPECT_EQ(loadmap::getme().value(), 0); // stopped and hidden: the bar starts anew next time
    EXPECT_FALSE(loadmap::getme().visible());
    EXPECT_TRUE(control::getme().visible());
    EXPECT_EQ(gamemap::getme().mapId(), 3);
    EXPECT_EQ(jwSdk::getMe().jwObj.value("extra", 0), 1600000000);
    EXPECT_FALSE(NewselectserverDialog::instance); // closed on the way into the map

    // 521 goes out 500 ms after the game state is entered.
    EXPECT_TRUE(Brov_Main::stageReadyTimerPending());
    advance(400);
    EXPECT_TRUE(Brov_Main::stageReadyTimerPending());
    advance(100);
    EXPECT_FALSE(Brov_Main::stageReadyTimerPending());
    EXPECT_TRUE(Brov_Main::ClientMapchangeComplete);

    // The ping, 3000 ms into the game state; its reply shows at once.
    advance(2500);
    ASSERT_TRUE(until([] { return control::getme().shownPing >= 0; }));
    EXPECT_EQ(control::getme().shownPing, 0); // answered before the clock moved
    EXPECT_EQ(pingsAtPump, 0);

    // What this role holds of its own: guild points, a hero summon, a buff.
    MainPlayer& me = Game::mainPlayer();
    me.m_GuildJF = 120;
    me.m_LivePets[1] = 60011;
    me.m_BuffMap[1001] = stBuffInfo{};

    // The server drops the game connection: no alert, the wait notice.
    ASSERT_TRUE(until([&] { return closes == 1; }));
    EXPECT_TRUE(Brov_Main::isReconnect);
    ASSERT_NE(brov.spinner(), nullptr);
    EXPECT_TRUE(brov.spinner()->running());
    EXPECT_EQ(brov.spinner()->message(), "重登陆中,请稍候");
    EXPECT_FALSE(alertdialogmanager::isOpen());
    EXPECT_FALSE(control::isluaReady);
    EXPECT_TRUE(MsgProc_Reconnect::watchdogRunning());

    // 2000 ms later the road runs again on the last login server.
    advance(1900);
    EXPECT_FALSE(TcpSock::getMe().connected() || TcpSock::getMe().connecting());
    advance(100);
    EXPECT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_LOGIN);
    ASSERT_TRUE(untilInGame());
    EXPECT_FALSE(Brov_Main::isReconnect);
    EXPECT_FALSE(brov.spinner()->running());
    EXPECT_FALSE(MsgProc_Reconnect::watchdogRunning());
    EXPECT_FALSE(MsgProc_Reconnect::timerRunning());
    EXPECT_EQ(Brov_Main::tokencheck, 2);
    EXPECT_EQ(Brov_Main::szName, "乙");
    // The reconnection started from empty: the server sends the role's state again.
    EXPECT_EQ(Game::mainPlayer().m_GuildJF, 0u);
    EXPECT_TRUE(Game::mainPlayer().m_LivePets.empty());
    EXPECT_TRUE(Game::mainPlayer().m_BuffMap.empty());
    // No screen of the road showed, and the same map took the player back
    // without the loading state.
    EXPECT_FALSE(selectrole::instance && selectrole::instance->visible());
    EXPECT_FALSE(loadmap::instance && loadmap::instance->visible());
    EXPECT_FALSE(NewselectserverDialog::instance);
    EXPECT_TRUE(Brov_Main::ClientMapchangeComplete);
    EXPECT_FALSE(alertdialogmanager::isOpen());
    advance(500); // the second 521

    EXPECT_EQ(server.finish(), 0);
    MsgProc::removeConnectionEvents(listener);
    // Both logins were account logins of abc in zone 12.
    const auto logins = e2e::receivedOf(server, 259);
    ASSERT_EQ(logins.size(), 2u);
    for (const json& line : logins) {
        e2e::RecordBytes m(line);
        EXPECT_EQ(m.size(), 222u);
        EXPECT_EQ(m.i8(9), 0); // tokenlogin
        EXPECT_EQ(m.text(65, 48), "abc@12");
        EXPECT_EQ(m.text(113, 16), "12");
    }
    for (const json& line : server.received()) EXPECT_FALSE(line.contains("problems")) << line.dump();
    EXPECT_FALSE(logged("secret")); // the password never goes to a log line
}

// A hit below the return line uses the return item; then the player goes
// back to server selection and enters another role of the account, which has
// fewer shortcuts: none of the first role's bag, worn items or shortcuts shows
// before its own lists arrive, nor after.
TEST_F(ClientLogin, AHitBelowTheLineReturnsToTownAndTheNextRoleSeesNoneOfTheFirstRolesThings)
{
    auto item = [](const std::string& id, int base, int count, int position, int cell) {
        return json{{"i64ItemID", id}, {"dwBaseID", base}, {"dwCount", count},
                    {"Location", {{"btLocation", position}, {"btIndex", cell}}}};
    };
    auto shortcut = [](int base, int row) {
        return json{{"message", 666},
                    {"fields", {{"ErrorCode", 0}, {"shortcuts", {{"i64Id", base}, {"emShortCuts", 0}, {"btRow", row}}}}}};
    };
    json steps = road(false);
    // 乙's worn sword, bag (the return item 30002 among it) and two shortcuts.
    steps.back()["send"] = json::array(
        {{{"message", 771}, {"fields", {{"btType", 0}, {"btPosition", 1}, {"items", {item("0100000000000010", 10101, 1, 1, 2)}}}}},
         {{"message", 771},
          {"fields", {{"btType", 3}, {"btPosition", 3},
                      {"items", {item("0300000000000010", 30001, 20, 3, 1), item("0400000000000010", 30002, 2, 3, 2)}}}}},
         shortcut(30001, 0), shortcut(30002, 1)});
    // The test's ranking request: the monster's hit, below the line of 30 %.
    steps.push_back({{"on", {{"message", stTopMsg::value}}},
                     {"timeout_ms", 15000},
                     {"send", {{{"message", 663},
                                {"fields", {{"dwTmpId", 5001}, {"dwAcTmpID", 700001}, {"npower", 700}, {"nDamageType", 1},
                                            {"nHp", 290}, {"nMaxhp", 1000}}}}}}});
    steps.push_back({{"on", {{"message", 620}}}, {"timeout_ms", 15000}, {"expect", {{"fields", {{"i64id", "0400000000000010"}}}}}});
    // Back at server selection: the same account, the first role 甲.
    for (const json& st : road(false, "甲", 0, "0100000000000000")) steps.push_back(st);
    steps.push_back({{"on", {{"message", stTopMsg::value}}},
                     {"timeout_ms", 15000},
                     {"send", {{{"message", 771},
                                {"fields", {{"btType", 3}, {"btPosition", 3}, {"items", {item("0900000000000010", 30001, 5, 3, 0)}}}}},
                               shortcut(30001, 0)}}});
    steps.push_back({{"on", {{"after_ms", 300}}}});
    e2e::TestServerRun server("client_login_roles", {{"name", "client_login_roles"}, {"timeout_ms", 60000}, {"steps", steps}});
    ASSERT_TRUE(server.started());

    ASSERT_TRUE(enterRoadRole(server.gamePort()));
    ASSERT_TRUE(untilInGame());
    advance(500); // 521
    ASSERT_TRUE(until([] { return characterDialog::m_cShortMagicArr.size() == 2; }));
    EXPECT_EQ(bag::getItemCount(30002), 2);
    EXPECT_FALSE(characterDialog::getEquipArr().isEmpty());

    // The player's return setting; the hit takes HP below it.
    auto& settings = stUserSettingsEndecoder::settinginfo;
    settings.boKeepReturnHp(true);
    settings.HpReturnValue(30);
    settings.nHpReturnID(30002);
    advance(11000);
    endRoad();
    ASSERT_TRUE(until([] { return Game::mainPlayer().m_nHp == 290; }));
    EXPECT_EQ(Game::mainPlayer().m_nRetrunCD, int64_t(rt().nowMs())) << "the return item was used";

    // Escape, then the alert's confirmation: back to server selection.
    for (int i = 0; i < 10 && !alertdialogmanager::isOpen(); ++i) {
        rt().stage().injectKey(true, platform::Key::Escape, 0, false, false, false, false);
        rt().stage().injectKey(false, platform::Key::Escape, 0, false, false, false, false);
        rt().runFrames(1, 16);
    }
    ASSERT_TRUE(alertdialogmanager::isOpen());
    ASSERT_NE(alertdialogmanager::message()->text().find("是否返回登录界面"), std::string::npos);
    auto confirm = alertdialogmanager::firstButton();
    ASSERT_TRUE(confirm);
    // The box shown where the player can reach its button.
    auto centre = [&] { return confirm->localToGlobal({confirm->width() / 2, confirm->height() / 2}); };
    for (int i = 0; i < 200; ++i) {
        const platform::DisplayObject* hit = rt().stage().hitTest(centre());
        if (hit && hit->isInside(confirm.get())) break;
        rt().runFrames(1, 16);
    }
    tap(centre());
    rt().runFrames(2, 16);
    ASSERT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_LOGIN);
    EXPECT_TRUE(bag::m_cAllItemMap.isEmpty());
    EXPECT_TRUE(characterDialog::getEquipArr().isEmpty());
    EXPECT_TRUE(characterDialog::m_cShortMagicArr.empty());

    // The first role 甲 enters; before its lists nothing of 乙's shows.
    accountLogin(NewselectserverDialog::getme(), server.gamePort(), "abc", "secret");
    ASSERT_TRUE(until([] { return Brov_Main::g_gameProc == Brov_Main::PROG_SELCHAR; }));
    selectrole::getme().tapRow(0);
    selectrole::getme().EnterGame();
    ASSERT_TRUE(untilInGame());
    EXPECT_EQ(Brov_Main::szName, "甲");
    advance(500);
    EXPECT_EQ(bag::getItemCount(30002), 0);
    EXPECT_TRUE(bag::m_cAllItemMap.isEmpty());
    EXPECT_TRUE(characterDialog::getEquipArr().isEmpty());
    EXPECT_TRUE(characterDialog::m_cShortMagicArr.empty());
    ASSERT_TRUE(control::instance && control::instance->wheel());
    for (size_t row : {0u, 1u}) EXPECT_TRUE(control::instance->wheel()->slots().at(row)->empty()) << row;
    // 甲's own lists: one item, one shortcut.
    endRoad();
    ASSERT_TRUE(until([] { return !characterDialog::m_cShortMagicArr.empty(); }));
    EXPECT_EQ(bag::getItemCount(30001), 5);
    EXPECT_EQ(bag::getItemCount(30002), 0);
    EXPECT_EQ(characterDialog::m_cShortMagicArr.size(), 1u);
    EXPECT_EQ(characterDialog::m_cShortMagicArr.count(1), 0u) << "乙's second shortcut is gone";
    EXPECT_TRUE(characterDialog::getEquipArr().isEmpty());
    advance(500);
    EXPECT_EQ(server.finish(), 0);
}

TEST_F(ClientLogin, ALoginServerThatCannotBeReachedReenablesTheEnterButtonAndAlerts)
{
    // A port that nothing listens on, held for the whole test: bound, never
    // listening, so no other test's server can take it meanwhile (a port
    // freed by a finished server could be handed to the next one).
    const int held = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(held, 0);
    struct Close {
        int fd;
        ~Close() { ::close(fd); }
    } closeHeld{held};
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(held, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::getsockname(held, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    const uint16_t port = ntohs(addr.sin_port);
    startToLogin();
    NewselectserverDialog& dialog = NewselectserverDialog::getme();
    accountLogin(dialog, port, "abc", "secret");
    ASSERT_TRUE(until([] { return alertdialogmanager::message() != nullptr; }));
    EXPECT_TRUE(dialog.enterEnabled());
    EXPECT_EQ(alertdialogmanager::message()->text(), ShellLoginHost::CONNECT_FAILED_TEXT);
    EXPECT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_LOGIN);

    // The box is drawn and takes the tap; after it the login button starts a
    // new connection, which fails with the same box.
    auto pressAt = [&](const std::shared_ptr<platform::DisplayObject>& o) {
        ASSERT_TRUE(o && o->stage() && o->visible());
        const auto b = o->getBounds(nullptr);
        const platform::Point at{b.x + b.width / 2, b.y + b.height / 2};
        const platform::DisplayObject* hit = rt().stage().hitTest(at);
        ASSERT_TRUE(hit && hit->isInside(o.get())) << "the tap lands on " << (hit ? hit->name() : std::string("nothing"));
        tap(at);
        rt().runFrames(1, 16);
    };
    // The start-up pictures leave 150 ms after the game starts.
    ASSERT_TRUE(runUntil([] { return Brov_Main::current()->doorPictureCount() == 0; }, 60));
    ASSERT_TRUE(until([] { return alertdialogmanager::dialog && alertdialogmanager::dialog->stage(); }));
    pressAt(alertdialogmanager::firstButton());
    ASSERT_FALSE(alertdialogmanager::isOpen());
    auto connects = [&] {
        return std::count_if(logLines.begin(), logLines.end(),
                             [](const std::string& l) { return l.find("tcp: connecting to") != std::string::npos; });
    };
    const auto before = connects();
    pressAt(dialog.control(2));
    ASSERT_TRUE(until([] { return alertdialogmanager::message() != nullptr; }));
    EXPECT_EQ(connects(), before + 1);
    EXPECT_EQ(alertdialogmanager::message()->text(), ShellLoginHost::CONNECT_FAILED_TEXT);
}

// A new player on the desktop: no saved data, default settings but the login
// server. The internal panel shows at once; the player taps the account and
// password fields, types, and taps the login button; the login answer brings
// the role list. Back on the login screen, the logout button and the login
// button log in again with a new connection.
TEST_F(ClientLogin, AFreshDesktopStartLogsInWithWhatIsTypedAndAgainAfterLoggingOut)
{
    auto pass = [] {
        return json::array(
            {{{"on", "connect"}, {"timeout_ms", 15000}},
             {{"on", {{"message", 257}}}, {"send", {{{"message", 258}, {"fields", {{"passkey", "0011223344556677"}}}}}}},
             {{"on", {{"message", 259}}},
              {"send",
               {{{"message", 265}, {"fields", {{"tokencheck", 1}, {"logintoken", std::string(48, 'c')}}}},
                {{"message", 260}, {"fields", {{"roles", {role("甲", 500, "0100000000000000")}}}}}}}}});
    };
    json steps = pass();
    steps.push_back({{"on", "close"}, {"timeout_ms", 15000}});
    for (const json& s : pass()) steps.push_back(s);
    e2e::TestServerRun server("client_login_fresh", {{"name", "fresh desktop"}, {"timeout_ms", 60000}, {"steps", steps}});
    ASSERT_TRUE(server.started());
    settings.set("login.host", "127.0.0.1");
    settings.set("login.port", int(server.gamePort()));

    Brov_Main& brov = make();
    ASSERT_FALSE(std::filesystem::exists(NewselectserverDialog::saveFile()));
    rt().setService<platform::TextEntryFactory>(std::make_shared<platform::ProgrammaticTextEntryFactory>());
    brov.start();
    ASSERT_TRUE(runUntil([&] { return brov.gameStarted(); }));
    NewselectserverDialog& d = NewselectserverDialog::getme();
    ASSERT_TRUE(until([&] { return d.stage() && d.control(4)->stage() && d.control(4)->visible(); }));
    EXPECT_TRUE(Brov_Main::szAccount.empty());
    rt().runFrames(30, 16); // the automatic login does not start while the panel shows
    EXPECT_FALSE(d.isLogined());

    auto typeInto = [&](int id, const std::string& text) {
        auto e = std::dynamic_pointer_cast<VzEdit>(d.control(id));
        ASSERT_TRUE(e && e->stage());
        const auto b = e->getBounds(nullptr);
        const platform::Point at{b.x + b.width / 2, b.y + b.height / 2};
        const platform::DisplayObject* hit = rt().stage().hitTest(at);
        ASSERT_TRUE(hit && hit->isInside(e.get())) << "the tap on field " << id << " lands elsewhere";
        tap(at);
        rt().runFrames(1, 16);
        auto& entry = static_cast<platform::ProgrammaticTextEntry&>(e->nativeEntry());
        ASSERT_TRUE(entry.focused()) << "field " << id;
        entry.type(text);
        rt().runFrames(1, 16);
    };
    // A tap where the control shows, only when the stage hits it there.
    auto tapOn = [&](const std::shared_ptr<platform::DisplayObject>& o, const char* what) {
        ASSERT_TRUE(o && o->stage() && o->visible()) << what;
        const auto r = o->getBounds(nullptr);
        const platform::Point at{r.x + r.width / 2, r.y + r.height / 2};
        const platform::DisplayObject* hit = rt().stage().hitTest(at);
        ASSERT_TRUE(hit && hit->isInside(o.get())) << "the tap on " << what << " lands on " << (hit ? hit->name() : "nothing");
        tap(at);
        rt().runFrames(1, 16);
    };
    auto tapLogin = [&] { tapOn(NewselectserverDialog::getme().control(2), "the login button"); };
    typeInto(34, "newbie");
    typeInto(35, "demo");
    tapLogin();
    ASSERT_TRUE(until([] { return Brov_Main::g_gameProc == Brov_Main::PROG_SELCHAR; }));
    EXPECT_EQ(Brov_Main::szAccount, "newbie");
    EXPECT_FALSE(Brov_Main::isISP);
    rt().runFrames(60, 16);
    EXPECT_TRUE(selectrole::getme().visible());

    // Back to the login screen, log out, and log in again.
    tapOn(selectrole::getme().getComponent(10), "role selection's back button");
    ASSERT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_LOGIN);
    rt().runFrames(60, 16);
    tapOn(NewselectserverDialog::getme().control(12), "the logout button");
    ASSERT_TRUE(NewselectserverDialog::getme().internalPanelShown());
    tapLogin();
    ASSERT_TRUE(until([] { return Brov_Main::g_gameProc == Brov_Main::PROG_SELCHAR; }));
    EXPECT_EQ(server.finish(), 0);
}

// A login server that takes the connection and the pre-login and never
// answers: short of the deadline the player waits on the server screen; at it
// the connection is closed, the enter button is back and the connect-failure
// alert shows, and a second tap connects anew.
TEST_F(ClientLogin, ALoginServerThatNeverAnswersEndsInTheConnectFailureAlertAtTheDeadline)
{
    json steps = json::array();
    steps.push_back({{"on", "connect"}, {"timeout_ms", 15000}});
    steps.push_back({{"on", {{"message", 257}}}});
    steps.push_back({{"on", "close"}, {"timeout_ms", 15000}});
    steps.push_back({{"on", "connect"}, {"timeout_ms", 15000}});
    steps.push_back({{"on", {{"message", 257}}}});
    e2e::TestServerRun server("client_login_silent", {{"name", "silent login server"}, {"timeout_ms", 40000}, {"steps", steps}});
    ASSERT_TRUE(server.started());

    startToLogin();
    NewselectserverDialog& dialog = NewselectserverDialog::getme();
    accountLogin(dialog, server.gamePort(), "abc", "secret");
    auto preLogins = [&] {
        int n = 0;
        for (const auto& m : server.received()) n += m.value("number", 0) == 257;
        return n;
    };
    ASSERT_TRUE(until([&] { return preLogins() == 1; }));
    advance(MsgProc_Login::FIRST_ANSWER_MS - 200);
    EXPECT_EQ(alertdialogmanager::message(), nullptr) << "still waiting short of the deadline";
    advance(300);
    ASSERT_NE(alertdialogmanager::message(), nullptr);
    EXPECT_EQ(alertdialogmanager::message()->text(), ShellLoginHost::CONNECT_FAILED_TEXT);
    EXPECT_TRUE(dialog.enterEnabled());
    EXPECT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_LOGIN);
    EXPECT_TRUE(logged("the login server could not be reached: no answer within"));
    auto ok = alertdialogmanager::firstButton();
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), ShellLoginHost::CONNECT_FAILED_BUTTON);

    // The player taps it once the box has come in.
    const platform::Point centre = ok->localToGlobal({ok->width() / 2, ok->height() / 2});
    ASSERT_TRUE(runUntil([&] {
        const platform::DisplayObject* hit = rt().stage().hitTest(centre);
        return hit && hit->isInside(ok.get());
    }, 200));
    tap(centre);
    rt().runFrames(2, 16);
    EXPECT_FALSE(alertdialogmanager::isOpen());
    accountLogin(dialog, server.gamePort(), "abc", "secret");
    ASSERT_TRUE(until([&] { return preLogins() == 2; }));
    EXPECT_EQ(server.finish(), 0);
}

TEST_F(ClientLogin, TheDemoScenarioAnswersTheWholeRoad)
{
    json demo = demoScenario(30000);
    ASSERT_TRUE(demo.is_object());
    demo["steps"] = json::array({{{"on", {{"message", 521}}}, {"timeout_ms", 20000}}});
    e2e::TestServerRun server("client_login_demo", demo);
    ASSERT_TRUE(server.started());

    ASSERT_TRUE(enterDemoWorld(server.gamePort()));
    EXPECT_EQ(Brov_Main::szName, "测试战士");
    advance(500);
    EXPECT_EQ(server.finish(), 0);
    // Every pack the road asks for, the map's own included, is in the sample set.
    for (const auto& l : logLines) EXPECT_EQ(l.find("loading goes on without it"), std::string::npos) << l;
}

// The demo world: after the road, a tap on a free cell walks the player there
// (a 542 for every step, the last one on that cell, and the camera keeps the
// player where the start cell lay), and a tap on the NPC, more than five
// cells away, sends its visit 1064 and takes a step toward it. The game runs on the manual clock; only the
// sockets wait in real time.
TEST_F(ClientLogin, OnTheDemoWorldATapWalksThePlayerAndATapOnTheNpcVisitsIt)
{
    json demo = demoScenario(60000);
    ASSERT_TRUE(demo.is_object());
    // The wandering monsters stay away: the route is then the map's alone.
    demo["world"]["monsters"] = json::array();
    demo["world"]["npcs"] = json::array({{{"type", 103}, {"dress", 3001}, {"x", 44}, {"y", 20}}});
    // Without the event hubs' top icons, which cover the map cells this walk
    // chooses from.
    demo["world"]["unlocked"] = json::array({10, 12, 14});
    demo["steps"] = json::array({{{"on", {{"message", 1064}}}, {"timeout_ms", 50000}}});
    e2e::TestServerRun server("client_demo_walk", demo);
    ASSERT_TRUE(server.started());

    ASSERT_TRUE(enterDemoWorld(server.gamePort()));
    advance(500); // the stage-ready message; the world answers it and puts its NPC in sight
    std::shared_ptr<BaseCreature> npc;
    ASSERT_TRUE(until([&] {
        rt().runFrames(1, 16);
        for (const auto& c : CreatureManager::values())
            if (c && c->isNPC()) npc = c;
        return AvaterStageReadyEncoder::boisready && npc != nullptr;
    }));
    MainPlayer& me = Game::mainPlayer();
    gamemap& map = gamemap::getme();
    ASSERT_EQ(std::make_pair(me.m_nMapX, me.m_nMapY), std::make_pair(47, 22));
    const platform::Point startOnStage = map.cellToStage(47, 22);

    auto walkUntil = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 1500 && !done(); ++i) rt().runFrames(1, 16); // at most 24 s of game time
        return done();
    };

    // A free cell east of the town that shows the map, from where the NPC is
    // more than five cells away (so that a tap on it walks).
    std::optional<std::pair<int, int>> target;
    for (int y = 17; y <= 24 && !target; ++y)
        for (int x = npc->m_nMapX + 6; x <= npc->m_nMapX + 9 && !target; ++x)
            if (map.checkcanwalkxy(x, y) && onMap(map.cellToStage(x, y))) target = {x, y};
    ASSERT_TRUE(target);
    // Named copies: a lambda may not capture a structured binding under clang.
    const int tx = target->first, ty = target->second;
    advance(400); // past the touch's debounce
    tap(map.cellToStage(tx, ty));
    ASSERT_TRUE(walkUntil([&] { return me.m_nMapX == tx && me.m_nMapY == ty && me.nState() == enumCreature::STATE_STAND; }))
        << "at " << me.m_nMapX << "," << me.m_nMapY;
    // The camera followed: the player's cell lies where the start cell lay.
    const platform::Point nowOnStage = map.cellToStage(tx, ty);
    EXPECT_NEAR(nowOnStage.x, startOnStage.x, 1.0f);
    EXPECT_NEAR(nowOnStage.y, startOnStage.y, 1.0f);

    // The server got a move for each step: from next to the start, one or two
    // cells at a time, ending on the tapped cell.
    auto moves = [&] {
        std::vector<std::pair<int, int>> cells;
        for (const auto& m : server.received())
            if (m.value("number", 0) == 542 && m.contains("fields"))
                cells.emplace_back(m["fields"].value("ncurx", -1), m["fields"].value("ncury", -1));
        return cells;
    };
    ASSERT_TRUE(until([&] { auto c = moves(); return !c.empty() && c.back() == std::make_pair(tx, ty); }));
    auto cells = moves();
    std::pair<int, int> from{47, 22};
    for (const auto& c : cells) {
        EXPECT_LE(std::max(std::abs(c.first - from.first), std::abs(c.second - from.second)), 2)
            << c.first << "," << c.second << " after " << from.first << "," << from.second;
        from = c;
    }
    EXPECT_GE(cells.size(), size_t(2));

    // A tap on the NPC's body: its visit goes out and the player walks up to it.
    const std::optional<platform::Point> body = bodyOf(*npc);
    ASSERT_TRUE(body) << "no point of the NPC's body is open to a tap";
    auto toNpc = [&] { return std::max(std::abs(me.m_nMapX - npc->m_nMapX), std::abs(me.m_nMapY - npc->m_nMapY)); };
    const int before = toNpc();
    ASSERT_GT(before, 5);
    const size_t movesBefore = moves().size();
    advance(400);
    tap(*body);
    // A target out of reach is walked toward: the step goes out and is taken.
    EXPECT_TRUE(walkUntil([&] { return toNpc() < before && me.nState() == enumCreature::STATE_STAND; }))
        << "at " << me.m_nMapX << "," << me.m_nMapY;
    ASSERT_TRUE(until([&] { return moves().size() > movesBefore; }));
    const auto step = moves()[movesBefore];
    EXPECT_LT(std::max(std::abs(step.first - npc->m_nMapX), std::abs(step.second - npc->m_nMapY)), before);
    EXPECT_EQ(server.finish(), 0);
    bool visited = false;
    for (const auto& m : server.received())
        if (m.value("number", 0) == 1064 && m.contains("fields"))
            visited = m["fields"].value("dwtmpid", 0) == int(npc->tmpId()) && m["fields"].value("xDes", 0) == npc->m_nMapX &&
                      m["fields"].value("yDes", 0) == npc->m_nMapY;
    EXPECT_TRUE(visited);
}

// The HUD joystick on the demo world, pushed by a finger through the stage:
// pushed all the way to the right the player runs, pushed half way it walks;
// released, the player stops. Then a finger held on the map
// keeps the player walking toward it, also once the first destination is
// reached (the camera follows the player, so the held point moves ahead).
TEST_F(ClientLogin, OnTheDemoWorldTheJoystickWalksAndRunsAndAHeldTouchKeepsWalking)
{
    json demo = demoScenario(60000);
    ASSERT_TRUE(demo.is_object());
    demo["world"]["monsters"] = json::array();
    demo["world"]["npcs"] = json::array();
    demo["world"]["unlocked"] = json::array({10, 12, 14});
    demo["steps"] = json::array({{{"on", {{"message", 521}}}, {"timeout_ms", 20000}},
                                 {{"on", {{"message", stTopMsg::value}}}, {"timeout_ms", 50000}}});
    e2e::TestServerRun server("client_demo_joystick", demo);
    ASSERT_TRUE(server.started());
    ASSERT_TRUE(enterDemoWorld(server.gamePort()));
    advance(500);
    ASSERT_TRUE(until([&] {
        rt().runFrames(1, 16);
        return AvaterStageReadyEncoder::boisready;
    }));
    MainPlayer& me = Game::mainPlayer();
    gamemap& map = gamemap::getme();
    const int startX = me.m_nMapX, row = me.m_nMapY;
    for (int x = startX + 1; x <= startX + 12; ++x) ASSERT_TRUE(map.checkcanwalkxy(x, row)) << x;
    auto joy = control::getme().getTyped<VzJoyStick>(19);
    ASSERT_TRUE(joy);
    const platform::Point centre = joy->localToGlobal({joy->width() / 2, joy->height() / 2});
    const platform::DisplayObject* hit = rt().stage().hitTest(centre);
    ASSERT_TRUE(hit && (hit == joy.get() || hit->isInside(joy.get()))) << "the joystick takes the touch where it shows";
    auto moves = [&] {
        std::vector<std::array<int, 3>> out; // cell and move type
        for (const auto& m : server.received())
            if (m.value("number", 0) == 542 && m.contains("fields") && m["fields"].value("btsetp", 0) > 0)
                out.push_back({m["fields"].value("ncurx", -1), m["fields"].value("ncury", -1), m["fields"].value("movetype", -1)});
        return out;
    };
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) rt().runFrames(1, 16);
    };

    // Pushed to the rim, to the right: the player runs, cell after cell.
    advance(400);
    const float radius = joy->width() / 2;
    rt().stage().injectTouch(2, platform::TouchPhase::Began, centre.x, centre.y);
    frames(1);
    const platform::Point pressed = joy->localToGlobal({joy->width() / 2, joy->height() / 2});
    rt().stage().injectTouch(2, platform::TouchPhase::Moved, pressed.x + radius, pressed.y);
    EXPECT_EQ(joy->Direction(), 2);
    EXPECT_EQ(joy->Step(), 2);
    ASSERT_TRUE(until([&] { frames(1); return me.m_nMapX >= startX + 4; })) << "at " << me.m_nMapX;
    EXPECT_EQ(me.m_nMapY, row);
    ASSERT_TRUE(until([&] { return moves().size() >= 2; }));
    const auto runs = moves();
    EXPECT_EQ(runs[0][0], startX + 1) << "a request names the cell entered";
    EXPECT_EQ(runs[0][2], 3) << "a run";
    EXPECT_EQ(runs[1][0], startX + 2);
    EXPECT_EQ(runs[1][2], 3);

    // Half way: walking.
    rt().stage().injectTouch(2, platform::TouchPhase::Moved, pressed.x + radius * 0.3f, pressed.y);
    EXPECT_EQ(joy->Step(), 1);
    frames(40);
    const size_t before = moves().size();
    const int walkFrom = me.m_nMapX;
    ASSERT_TRUE(until([&] { frames(1); return me.m_nMapX >= walkFrom + 2; }));
    rt().stage().injectTouch(2, platform::TouchPhase::Ended, pressed.x + radius * 0.3f, pressed.y);
    EXPECT_EQ(joy->Direction(), -1);
    frames(60);
    const int stoppedAt = me.m_nMapX;
    frames(60);
    EXPECT_EQ(me.m_nMapX, stoppedAt) << "released, the player stands";
    // A run asked before the knob came back may reach the server's record
    // after `before` was counted: what the half push asks is a walk.
    ASSERT_TRUE(until([&] {
        const auto all = moves();
        for (size_t i = before; i < all.size(); ++i)
            if (all[i][2] == 0) return true;
        return false;
    })) << "a walk";

    // A finger held on the map three cells ahead keeps walking the player.
    advance(600);
    const int holdFrom = me.m_nMapX;
    const platform::Point ahead = map.cellToStage(holdFrom + 3, row);
    ASSERT_TRUE(onMap(ahead));
    rt().stage().injectTouch(1, platform::TouchPhase::Began, ahead.x, ahead.y);
    ASSERT_TRUE(until([&] { frames(1); return me.m_nMapX >= holdFrom + 6; }))
        << "held, the player went on past the first destination; at " << me.m_nMapX;
    rt().stage().injectTouch(1, platform::TouchPhase::Ended, ahead.x, ahead.y);
    frames(120);
    const int releasedAt = me.m_nMapX;
    frames(60);
    EXPECT_EQ(me.m_nMapX, releasedAt);
    endRoad();
    EXPECT_EQ(server.finish(), 0);
}

// The living demo world: hang-up finds the monster standing near the arrival
// cell, walks to it and fights it; the server's drop, a sword, lies on the
// ground with its picture and label, hang-up walks onto it and the own-cell
// pick-up asks for it; the server's answer puts it in the gain log, takes it
// off the ground and into the bag, where the better-gear manager offers it and
// wears it after 10 s; the server's new combat values float the attack gain.
TEST_F(ClientLogin, OnTheDemoWorldHangUpFightsAMonsterAndPicksUpItsDropWhichIsThenWorn)
{
    json demo = demoScenario(120000);
    ASSERT_TRUE(demo.is_object());
    // No bag or worn lists at the entry: the better-gear manager has nothing
    // to offer before the drop.
    for (json& reply : demo["replies"])
        if (reply["on"].value("message", 0) == 261) {
            json kept = json::array();
            for (const json& send : reply["send"])
                if (send.value("message", 0) != 771) kept.push_back(send);
            reply["send"] = kept;
        }
    demo["world"] = {{"monsters", json::array({{{"type", 1001}, {"dress", 2001}, {"x", 49}, {"y", 24}, {"hp", 20},
                                                {"wander", false}}})},
                     {"npcs", json::array()},
                     {"remove_ms", 300},
                     {"respawn_ms", 600000},
                     {"drops", json::array({json::array({10004, 1})})},
                     {"ability", {{"nMaxHP", 120}, {"nMaxMP", 60}, {"nMinDC", 2}, {"nMaxDC", 5}}},
                     {"wear_gain", json::array({1, 3})}};
    demo["steps"] = json::array({{{"on", {{"message", 521}}}, {"timeout_ms", 20000}},
                                 {{"on", {{"message", 562}}}, {"timeout_ms", 40000}},
                                 {{"on", {{"message", 672}}},
                                  {"timeout_ms", 40000},
                                  {"expect", {{"fields", {{"btErrorCode", 0}, {"wX", 49}, {"wY", 24}}}}}},
                                 {{"on", {{"message", 775}}},
                                  {"timeout_ms", 40000},
                                  {"expect", {{"fields", {{"i64ItemId", "7000000000000001"}}}}}},
                                 {{"on", {{"after_ms", 500}}}}});
    e2e::TestServerRun server("client_login_demo_world", demo);
    ASSERT_TRUE(server.started());

    ASSERT_TRUE(enterDemoWorld(server.gamePort()));
    advance(500); // 521; the world answers it and puts the monster in sight
    ASSERT_TRUE(until([] { return CreatureManager::GetNearByTarget(64) != nullptr; }));

    stUserSettingsEndecoder::settinginfo.boPickItemOther(true);
    MainPlayer& me = Game::mainPlayer();
    me.SetAutoAttack();
    ASSERT_TRUE(me.m_boAutoHoot);

    // Frames of 50 ms on the test clock until a condition holds; the server
    // answers in real time.
    auto framesUntil = [&](const std::function<bool()>& pred) { return this->framesUntil(pred, 40, 50); };
    auto lying = []() -> stMapItem::Ptr {
        if (stMapItem::ItemList* store = stMapItem::store())
            for (auto& [key, cell] : *store)
                if (!cell.empty()) return cell.begin()->second;
        return nullptr;
    };
    ASSERT_TRUE(framesUntil([&] { return lying() != nullptr; })) << "the monster's drop came";
    const auto item = lying();
    EXPECT_EQ(item->nTitleX, 49);
    EXPECT_EQ(item->nTitleY, 24);
    EXPECT_EQ(item->szname(), "铁剑");
    ASSERT_TRUE(item->label);
    EXPECT_EQ(item->label->parent(), stMapItem::g_GroundItemNameSprite.get());
    EXPECT_TRUE(item->boImageLoadOK) << "its picture from the ground-item pictures";
    EXPECT_EQ(me.m_AutoPickMap[2].size(), 1u);

    auto inBag = [] {
        for (const auto& e : bag::m_cAllItemMap.getContent())
            if (e.value && e.value->dwBaseID == 10004) return true;
        return false;
    };
    ASSERT_TRUE(framesUntil([&] { return lying() == nullptr && inBag(); })) << "picked up into the bag";
    EXPECT_EQ(me.m_nMapX, 49);
    EXPECT_EQ(me.m_nMapY, 24);
    {
        // The gain log of the HUD shows the pick-up.
        ASSERT_TRUE(control::instance && control::instance->periphery());
        EXPECT_EQ(control::instance->periphery()->lastGain(), "铁剑x1");
    }
    EXPECT_TRUE(me.m_AutoPickMap[2].empty());
    me.stopSutoAttack();

    // Nobody touches the better-gear offer: it wears the sword by itself.
    ASSERT_TRUE(framesUntil([] { return !StrongEqManager::lastFloatValue().empty(); }));
    EXPECT_EQ(StrongEqManager::lastFloatKind(), "wlgj");
    EXPECT_EQ(StrongEqManager::lastFloatValue(), "1-3");
    EXPECT_FALSE(inBag()) << "worn";

    EXPECT_EQ(server.finish(), 0);
    EXPECT_FALSE(e2e::receivedOf(server, 562).empty());
}

// The quest's NPC on the demo world: a tap on it visits it, its talk (2309)
// comes up in the talk panel with the hand-in button of the completed main
// quest and its rewards; the hand-in sends the quest function (2305), and the
// server's answer hands the quest in and brings the next quest to the task
// list's main row.
TEST_F(ClientLogin, OnTheDemoWorldATapOnTheQuestNpcShowsItsTalkAndHandsTheQuestIn)
{
    json demo = demoScenario(60000);
    ASSERT_TRUE(demo.is_object());
    demo["world"]["monsters"] = json::array();
    demo["world"]["quest"] = {{"status", 2}};
    demo["steps"] = json::array({{{"on", {{"message", 1064}}}, {"timeout_ms", 50000}},
                                 {{"on", {{"message", 2305}}},
                                  {"timeout_ms", 50000},
                                  {"expect", {{"fields", {{"questType", 0}, {"funcname", "hand_1001"}, {"showone", true}}}}}},
                                 {{"on", {{"after_ms", 300}}}}});
    e2e::TestServerRun server("client_demo_npc_talk", demo);
    ASSERT_TRUE(server.started());

    ASSERT_TRUE(enterDemoWorld(server.gamePort()));
    advance(500);
    std::shared_ptr<BaseCreature> npc;
    ASSERT_TRUE(until([&] {
        rt().runFrames(1, 16);
        npc = CreatureManager::GetNpcByID(103);
        return AvaterStageReadyEncoder::boisready && npc && control::instance &&
               control::instance->m_cQuestPanel.MainquestStatus == 2;
    }));
    const std::optional<platform::Point> body = bodyOf(*npc);
    ASSERT_TRUE(body);
    advance(400);
    tap(*body);
    ASSERT_TRUE(until([&] {
        rt().runFrames(1, 16);
        return npcdialog::instance && npcdialog::instance->visible() && npcdialog::instance->getButton(10)->visible();
    })) << "the talk panel with its hand-in button";
    npcdialog& panel = *npcdialog::instance;
    EXPECT_NE(panel.getLabel(3)->text().find("老兵"), std::string::npos) << panel.getLabel(3)->text();
    EXPECT_EQ(panel.getPanel(34)->numChildren(), 4) << "the four rewards";
    EXPECT_EQ(npcdialog::m_nNpcId, 103);

    const std::weak_ptr<npcdialog> shown = npcdialog::instance;
    // Two quick taps on the hand-in, the second while the panel slides out.
    const auto handIn = panel.getButton(10);
    const platform::Point centre = handIn->localToGlobal({handIn->width() / 2, handIn->height() / 2});
    tap(centre);
    advance(100);
    tap(centre);
    ASSERT_TRUE(until([&] {
        rt().runFrames(1, 16);
        const taskVO* row = control::instance->m_cQuestPanel.getvo(0);
        return control::instance->m_cQuestPanel.MainquestID == 1002 && row && row->_title.find("再试身手") == 0;
    })) << "the next quest's row";
    EXPECT_FALSE(control::instance->m_cQuestPanel.getQuestInfo(1001)) << "handed in";
    advance(400);
    EXPECT_TRUE(shown.expired()) << "the panel slid out and is gone (the game's tick builds a new hidden one)";
    EXPECT_EQ(server.finish(), 0);
    size_t handIns = 0;
    for (const auto& m : server.received())
        if (m.value("number", 0) == 2305) ++handIns;
    EXPECT_EQ(handIns, 1u) << "two taps hand the quest in once";
}

// The merge-server hub from its top icon on the demo world: two quick taps
// on the siege award's claim, 100 ms apart, send one claim; the server's
// record holds it once.
TEST_F(ClientLogin, OnTheDemoWorldTwoQuickTapsOnAHubClaimClaimOnce)
{
    json demo = oneScarecrowDemo(60000);
    ASSERT_TRUE(demo.is_object());
    e2e::TestServerRun server("client_demo_hub_claim", demo);
    ASSERT_TRUE(server.started());

    ASSERT_TRUE(enterDemoWorld(server.gamePort()));
    advance(500);
    std::shared_ptr<VzButton> icon;
    ASSERT_TRUE(framesUntil([&] {
        HudPeriphery* hud = control::instance ? control::instance->periphery() : nullptr;
        icon = hud ? hud->getIcon(27) : nullptr;
        return AvaterStageReadyEncoder::boisready && icon && icon->visible();
    })) << "the merge hub's top icon";
    advance(400);
    tap(icon->localToGlobal({icon->width() / 2, icon->height() / 2}));
    std::shared_ptr<VzButton> claim;
    ASSERT_TRUE(framesUntil([&] {
        auto hub = VzUIManager::creategetmeDialog("YunMergeSerDialog");
        claim = hub && hub->visible() ? hub->getButton(29) : nullptr;
        return claim && claim->visible() && claim->enabled();
    })) << "the siege award's claim";
    advance(800);
    const platform::Point centre = claim->localToGlobal({claim->width() / 2, claim->height() / 2});
    // The second tap comes in the frame that sends the first request: the
    // server's answer (which frees the claim again, as any answer does) cannot
    // come between the two, however fast the server is.
    rt().stage().injectTouch(1, platform::TouchPhase::Began, centre.x, centre.y);
    rt().runFrames(1, 16);
    rt().stage().injectTouch(1, platform::TouchPhase::Ended, centre.x, centre.y);
    rt().stage().injectTouch(1, platform::TouchPhase::Began, centre.x, centre.y);
    rt().stage().injectTouch(1, platform::TouchPhase::Ended, centre.x, centre.y);
    rt().runFrames(1, 16);
    const std::string call = "hefuhuodong_gongchengzhan(YunMergeSerDialog`3,1)";
    auto claims = [&] {
        size_t n = 0;
        for (const auto& m : server.received())
            if (m.value("number", 0) == 2330 && m["fields"].value("str", "") == call) ++n;
        return n;
    };
    ASSERT_TRUE(framesUntil([&] { return claims() > 0; })) << "the claim";
    advance(3000); // past the gate's timeout: a second request, if any, is out
    framesUntil([] { return false; }, 1);
    endRoad();
    EXPECT_EQ(server.finish(), 0);
    EXPECT_EQ(claims(), 1u) << "two taps claim once";
}

namespace {
// The process's resident and peak resident memory in KiB (Linux).
std::pair<long, long> residentKiB()
{
    std::ifstream in("/proc/self/status");
    long rss = 0, peak = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0) rss = std::stol(line.substr(6));
        if (line.rfind("VmHWM:", 0) == 0) peak = std::stol(line.substr(6));
    }
    return {rss, peak};
}
} // namespace

// Scripts the server sends that once froze the window or ran out of memory:
// members of a 4M-character text read thousands of times now run whole; a
// search over it a thousand times, memory without end and splits without end
// stop with their error, which the client reports (759); the game goes on
// and answers the next command.
TEST_F(ClientLogin, RunawayServerScriptsEndWithTheirErrorAndTheGameGoesOn)
{
    const std::string big = "var s = 'x'; while (s.length < 4000000) { s = s + s; } var n = 0; ";
    const std::vector<std::pair<std::string, bool>> scripts = {
        {big + "for (var i = 0; i < 2000; i++) { n = n + s.length; }", false},
        {big + "for (var i = 0; i < 1000; i++) { var c = s.charAt(i * 4000); n = n + c.length; }", false},
        {big + "for (var i = 0; i < 1000; i++) { var u = s.substr(i * 4000, 8); n = n + u.length; }", false},
        {big + "for (var i = 0; i < 1000; i++) { s.indexOf('y'); }", true},
        {"var a = []; while (true) { a.push(new Array(1000000)); }", true},
        {"var t = ','; while (t.length < 4000000) { t = t + t; } var l = []; for (var i = 0; i < 40; i++) { var p = t.split(','); l.push(p); }", true},
    };
    json demo = demoScenario(60000);
    ASSERT_TRUE(demo.is_object());
    json steps = json::array({{{"on", {{"message", 521}}}, {"timeout_ms", 20000}}});
    for (size_t i = 0; i < scripts.size(); ++i) {
        json step = {{"on", i == 0 ? json("previous") : json({{"after_ms", 300}})},
                     {"send", {{{"message", 2329}, {"fields", {{"text", "runAS3`dotring`" + Base64::encode(scripts[i].first)}}}}}}};
        steps.push_back(step);
    }
    steps.push_back({{"on", {{"after_ms", 300}}}, {"send", {{{"message", 2329}, {"fields", {{"text", "returnstr`after"}}}}}}});
    // The connection stays open until the reports came, and a while after.
    for (const auto& s : scripts)
        if (s.second) steps.push_back({{"on", {{"message", 759}}}, {"timeout_ms", 50000}});
    steps.push_back({{"on", {{"after_ms", 1500}}}});
    demo["steps"] = steps;
    e2e::TestServerRun server("client_runaway_scripts", demo);
    ASSERT_TRUE(server.started());
    ASSERT_TRUE(enterDemoWorld(server.gamePort()));
    advance(500); // the map change completes: the client says it is ready (521)

    auto reports = [&] {
        size_t n = 0;
        for (const json& m : server.received())
            if (m.value("number", 0) == 759) ++n;
        return n;
    };
    auto answered = [&] {
        for (const json& m : server.received())
            if (m.value("number", 0) == 2330 && m["fields"].value("str", "").find("after") == 0) return true;
        return false;
    };
    const auto [rssBefore, peakBefore] = residentKiB();
    const size_t heapBefore = ascript::gHeapBytes;
    size_t failing = 0;
    for (const auto& s : scripts) failing += s.second ? 1 : 0;
    int frames = 0;
    ASSERT_TRUE(until([&] { return ++frames && answered() && reports() >= failing; }, 60000));
    const auto [rssAfter, peakAfter] = residentKiB();
    std::printf("resident memory: %ld KiB before the scripts, %ld KiB after; peak %ld KiB (%ld before); script heap %zu bytes before, "
                "%zu after; %d frames\n",
                rssBefore, rssAfter, peakAfter, peakBefore, heapBefore, ascript::gHeapBytes, frames);
    EXPECT_EQ(reports(), failing);
    EXPECT_TRUE(logged("脚本执行超出步数上限"));
    EXPECT_TRUE(logged("脚本内存超出上限"));
    // The game goes on; the script heap gave back what the failed runs built
    // but for what the top-level ones kept in globals.
    advance(1000);
    EXPECT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_GAME);
    EXPECT_LE(ascript::gHeapBytes, ascript::Limits::current().maxHeapBytes);
    EXPECT_EQ(server.finish(), 0);
}

// Another player's banner (loudspeaker) line that holds the server's
// maintenance words, a backtick and markup reaches the marquee whole and as
// typed: no command runs and reconnection stays on. Two lines with 201 item
// links each: one report 759 with the whole line for the first, none for the
// second within the minute.
TEST_F(ClientLogin, ABannerLineOfAnotherPlayerIsMarqueeTextAndALinkFloodIsReportedOnce)
{
    const std::string banner = "维护原因`opendialog`control`99+1+维护原因 <b>x</b>";
    std::string flood;
    const std::string record = "<i>剑," + std::string(108, 'A') + "AAAA</i>"; // 84 zero bytes: an item record
    for (int i = 0; i < 201; ++i) flood += record;
    auto chat = [](const std::string& text, bool isBanner) {
        return json{{"message", 569},
                    {"compressed", true},
                    {"fields", {{"btChatType", 8}, {"szName", "路人甲"}, {"dwSrcOnlyId", "0900000000000000"},
                                {"boBanner", isBanner}, {"str", text}}}};
    };
    json steps = road(false);
    steps.push_back({{"on", {{"after_ms", 100}}},
                     {"send", {chat(banner, true), chat(flood, false), chat(flood, false)}}});
    steps.push_back({{"on", {{"message", 759}}}, {"timeout_ms", 15000},
                     {"expect", {{"fields", {{"szErrorType", "chat while"}}}}}});
    steps.push_back({{"on", {{"no_message", 759}, {"for_ms", 1500}}}});
    e2e::TestServerRun server("client_banner", {{"name", "client_banner"}, {"timeout_ms", 60000}, {"steps", steps}});
    ASSERT_TRUE(server.started());

    ASSERT_TRUE(enterRoadRole(server.gamePort()));
    ASSERT_TRUE(untilInGame());
    advance(500); // the stage-ready message
    control& hud = control::getme();
    ASSERT_NE(hud.periphery(), nullptr);
    ASSERT_TRUE(until([&] { return !hud.periphery()->marquee().queue().empty(); }, 15000));
    const std::string shown = "维护原因`opendialog`control`99+1+维护原因 &lt;b&gt;x&lt;/b&gt;";
    EXPECT_EQ(hud.periphery()->marquee().queue().front(), shown);
    EXPECT_TRUE(hud.panel(242)->visible());
    EXPECT_EQ(hud.label(264)->text(), shown);
    EXPECT_FALSE(hud.wh_no_reconnect) << "a player's words never turn reconnection off";
    EXPECT_FALSE(Brov_Main::isForceKick);
    EXPECT_TRUE(LuaScript::UIMsg_delayLst.empty());
    // The flood lines go out to the server as one report; the frames run on
    // a while in real time, so that a second one would reach it too.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (e2e::receivedOf(server, 759).empty() && std::chrono::steady_clock::now() < end) {
        rt().runFrames(1, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < end) {
        rt().runFrames(1, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(server.finish(), 0);
    const auto reports = e2e::receivedOf(server, 759);
    ASSERT_EQ(reports.size(), 1u);
    // The whole line as far as it was converted: 200 coloured names (at
    // least 31 bytes each) and the 201st link as it came.
    EXPECT_GT(reports[0]["fields"].value("nSize", 0), 200 * 31) << "the line is sent whole, not cut";
    EXPECT_GT(flood.size(), 20000u);
}

// Two map entries in one pass, then a monster in sight and a drop for the
// second map: the first map never reaches the game, the second does, and
// both the monster and the drop are there.
TEST_F(ClientLogin, TwoMapEntriesInOnePassKeepTheSecondMapsSightAndDrops)
{
    json steps = road(false);
    json second = {{"location", {{"mapid", 2000}, {"ncurx", 20}, {"ncury", 15}}},
                   {"dwTmpId", 5001}, {"dwMapFileID", 2000}, {"szName", "乙"}, {"szMapName", "幽暗地牢"}};
    json monster = {{"location", {{"mapid", 2000}, {"ncurx", 23}, {"ncury", 15}}},
                    {"dwTmpId", 900001}, {"szShowName", "鹿"}, {"lvl", 5}, {"nNowHp", 10}, {"nMaxHp", 10}, {"btDir", 2},
                    {"feature", {{"btCretType", 3}, {"dwCretTypeId", 1100}}}};
    json drop = {{"wX", 21}, {"wY", 15}, {"i64ItemID", "0700000000000000"}, {"dwBaseID", 20015}, {"dwCount", 5},
                 {"i64OwnerId", "0000000000000000"}};
    for (json& s : steps)
        if (s["on"].is_object() && s["on"].value("message", 0) == 261) {
            s["send"].push_back({{"message", 513}, {"fields", second}});
            s["send"].push_back({{"message", 514}, {"fields", monster}});
            s["send"].push_back({{"message", 696}, {"fields", drop}});
        }
    e2e::TestServerRun server("client_two_entries", {{"name", "client_two_entries"}, {"timeout_ms", 60000}, {"steps", steps}});
    ASSERT_TRUE(server.started());

    ASSERT_TRUE(enterRoadRole(server.gamePort()));
    // The first map's data, its completion starts the second; then the second's.
    bool firstReachedGame = false;
    for (int change = 0; change < 2 && Brov_Main::g_gameProc != Brov_Main::PROG_GAME; ++change) {
        ASSERT_TRUE(until([] { return gamemap::ins && gamemap::ins->finishPending(); }));
        if (change == 0) {
            EXPECT_EQ(gamemap::getme().mapId(), 3);
        }
        advance(gamemap::COMPLETE_MS);
        if (change == 0) firstReachedGame = Brov_Main::g_gameProc == Brov_Main::PROG_GAME;
    }
    EXPECT_FALSE(firstReachedGame);
    ASSERT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_GAME);
    EXPECT_EQ(gamemap::getme().mapId(), 2000);
    EXPECT_EQ(gamemap::getme().m_nMapFileID, 2000);
    rt().runFrames(10, 16);
    EXPECT_EQ(CreatureManager::queuedCount(), 0u);
    EXPECT_EQ(stMapItem::queuedCount(), 0u);
    auto deer = CreatureManager::Get("900001");
    ASSERT_NE(deer, nullptr) << "the second map's monster";
    EXPECT_EQ(deer->m_nMapX, 23);
    ASSERT_EQ(gamemap::getme().m_ItemList.count("21_15"), 1u) << "the second map's drop";
    EXPECT_EQ(gamemap::getme().m_ItemList.at("21_15").size(), 1u);
    advance(500); // the stage-ready message ends the server's road
    EXPECT_EQ(server.finish(), 0);
}

// The repeatable quests on the demo world: at the ring NPC the ring panel
// shows the offered ring, the ring is accepted, its target (the scarecrow)
// fought by hang-up, and at the NPC again the completion panel hands it in;
// then the mining NPC's panel accepts the mining quest and walks the player
// to the mine map 1202, where gathering the collectable reports until the
// third report completes the quest.
TEST_F(ClientLogin, OnTheDemoWorldARingIsTakenFoughtAndHandedInAndMiningGathersUntilComplete)
{
    json demo = oneScarecrowDemo(150000);
    ASSERT_TRUE(demo.is_object());
    demo["world"]["repeatables"] = json::object();
    // The main quest is handed in already (a completed one would keep the
    // ring panel from coming back after the ring's hand-in); above level 25
    // the ring's guide row shows without one.
    demo["world"]["quest"] = {{"status", 3}};
    demo["world"]["level"] = 30;
    demo["world"]["remove_ms"] = 300;
    e2e::TestServerRun server("client_demo_repeatables", demo);
    ASSERT_TRUE(server.started());

    ASSERT_TRUE(enterDemoWorld(server.gamePort()));
    advance(500);
    MainPlayer& me = Game::mainPlayer();
    auto visit = [&](int npcType) {
        auto npc = CreatureManager::GetNpcByID(npcType);
        if (!npc) return false;
        me.sendclicknpc(int32_t(npc->tmpId()), npc->m_nMapX, npc->m_nMapY, 0);
        return true;
    };
    auto shown = [](const auto& d) { return d && (d->visible() || d->isloading()) && !d->isclosing; };
    ASSERT_TRUE(framesUntil([&] {
        return AvaterStageReadyEncoder::boisready && CreatureManager::GetNpcByID(120) && control::instance &&
               control::instance->cur_HuanTaskInfo.count("totalcircle") && control::instance->m_cQuestPanel.getvo(5);
    })) << "the ring NPC and the ring counts with the ring's guide row";
    control& hud = *control::instance;

    // The ring panel with the offered ring.
    ASSERT_TRUE(visit(120));
    ASSERT_TRUE(framesUntil([&] {
        return shown(randomStarDialog::instance) && !randomStarDialog::instance->getLabel(8)->text().empty();
    })) << "the ring panel with the ring of message 2331";
    randomStarDialog& ring = *randomStarDialog::instance;
    EXPECT_EQ(ring.getPanel(15)->getImageURL(), "char_star1") << "three stars";
    EXPECT_EQ(ring.getPanel(18)->getImageURL(), "char_star2");
    EXPECT_EQ(ring.getLabel(12)->text(), "2");
    EXPECT_TRUE(ring.getButton(27)->visible());
    ring.getButton(27)->onClick();
    ASSERT_TRUE(framesUntil([&] { return hud.cur_HuanTaskStatus == 1 && hud.m_cQuestPanel.getQuestInfo(30501); }))
        << "the ring quest taken";
    EXPECT_TRUE(randomStarDialog::m_boAutoTarget);

    // Its target fought.
    me.SetAutoAttack();
    ASSERT_TRUE(framesUntil([&] { return hud.cur_HuanTaskStatus == 2; }, 60)) << "the kill completes the ring";
    me.stopSutoAttack();
    EXPECT_TRUE(hud.m_cQuestPanel.finishArrowShown());
    EXPECT_NE(hud.m_cQuestPanel.strGotoNext2.find("findnpc`120`"), std::string::npos);

    // Handed in at the completion panel.
    ASSERT_TRUE(visit(120));
    ASSERT_TRUE(framesUntil([&] { return shown(randomStarOver::instance); })) << "the completion panel";
    EXPECT_EQ(randomStarOver::instance->getLabel(7)->text(), "2");
    randomStarOver::instance->getButton(15)->onClick();
    ASSERT_TRUE(framesUntil([&] { return !hud.m_cQuestPanel.getQuestInfo(30501) && hud.cur_HuanTaskStatus == 3; }))
        << "handed in";
    ASSERT_TRUE(framesUntil([&] { return shown(randomStarDialog::instance) && !shown(randomStarOver::instance); }))
        << "500 ms after the accepted hand-in the ring panel is back (main quest " << hud.getNowQuestID() << " status "
        << hud.getNowQueststatus() << ")";
    ASSERT_TRUE(framesUntil([&] { return hud.cur_HuanTaskInfo["circle"] == "1"; })) << "one ring done";
    EXPECT_FALSE(hud.m_cQuestPanel.finishArrowShown());

    // The mining quest: accepted at its NPC, then the walk to the mine.
    ASSERT_TRUE(visit(99));
    ASSERT_TRUE(framesUntil([&] {
        return shown(miningDialog::instance) && !miningDialog::instance->getLabel(9)->text().empty();
    })) << "the mining panel with its count line";
    EXPECT_FALSE(shown(randomStarDialog::instance)) << "one NPC side panel at a time";
    EXPECT_EQ(miningDialog::instance->getPanel(12)->numChildren(), 2);
    miningDialog::instance->getButton(13)->onClick();
    ASSERT_TRUE(framesUntil([&] { return hud.cur_wakuangTaskStatus == 1 && miningDialog::instance &&
                                         miningDialog::instance->getButton(6)->visible(); }));
    miningDialog::instance->getButton(6)->onClick();
    ASSERT_TRUE(framesUntil([&] { return gamemap::getme().mapId() == 1202 && Brov_Main::g_gameProc == Brov_Main::PROG_GAME &&
                                         !gamemap::boIsChangeMap; }, 60))
        << "on the mine map";
    advance(gamemap::COMPLETE_MS);
    std::shared_ptr<BaseCreature> ore;
    ASSERT_TRUE(framesUntil([&] {
        for (const auto& c : CreatureManager::values())
            if (c && c->isCollection()) ore = c;
        return ore != nullptr && AvaterStageReadyEncoder::boisready;
    })) << "the collectable in sight";
    me.stopSutoAttack();
    me.setHitTarget(ore);
    ASSERT_TRUE(framesUntil([&] { return hud.cur_wakuangTaskStatus == 2; }, 60)) << "the third report completes mining";
    EXPECT_FALSE(me.m_CollODe) << "code 33 ended the gathering";
    EXPECT_FALSE(miningExpDialog::instance && miningExpDialog::instance->visible());
    size_t reports = 0;
    for (const auto& m : server.received())
        if (m.value("number", 0) == 2330 && m["fields"].value("str", "").rfind("youliquest_caijikaishi(", 0) == 0) ++reports;
    // The start and the ends of two bars complete it; a bar that is filling
    // when the server's code 33 arrives reports once more as it ends.
    EXPECT_GE(reports, 3u);
    EXPECT_LE(reports, 4u);

    endRoad();
    EXPECT_EQ(server.finish(), 0);
}

// The activity maps: the first kill levels the player up and the level-up
// gift shows that level's items, whose claim goes out; each envoy NPC takes
// the player to its event's map, whose HUD mode row brings that event's one
// side panel, fed by the server's pushes (HUD code 20 on the contest ground,
// code 201 on the treasure snatch, the carnival's time, the invasion's
// "guildwar" rankings); a panel's back button, or the invasion's exit call,
// leads home and closes it.
TEST_F(ClientLogin, OnTheActivityMapTheSidePanelsAndTheRankPanelFollowTheServersPushes)
{
    json demo = oneScarecrowDemo(150000);
    ASSERT_TRUE(demo.is_object());
    demo["world"]["activities"] = json::object();
    demo["world"]["exp"] = 100;
    e2e::TestServerRun server("client_demo_activity_map", demo);
    ASSERT_TRUE(server.started());

    ASSERT_TRUE(enterDemoWorld(server.gamePort()));
    advance(500);
    auto called = [&](const std::string& call) {
        for (const auto& m : server.received())
            if (m.value("number", 0) == 2330 && m["fields"].value("str", "").rfind(call, 0) == 0) return true;
        return false;
    };
    auto shown = [](const auto& d) { return d && d->visible() && !d->isclosing; };
    MainPlayer& me = Game::mainPlayer();
    ASSERT_TRUE(framesUntil([] { return AvaterStageReadyEncoder::boisready && CreatureManager::GetNpcByID(131); }))
        << "the envoy beside the arrival cell";

    // The level-up gift of level 13 for this role's sex and job.
    me.SetAutoAttack();
    ASSERT_TRUE(framesUntil([&] { return shown(levelUpDialog::instance); }, 60)) << "HUD code 6 at the level-up";
    me.stopSutoAttack();
    levelUpDialog& gift = *levelUpDialog::instance;
    EXPECT_EQ(gift.level(), "13");
    EXPECT_EQ(gift.digitPictures(), (std::vector<std::string>{"lvupaward_num1", "lvupaward_num3"}));
    EXPECT_EQ(gift.items().size(), 2u);
    gift.claim();
    ASSERT_TRUE(framesUntil([&] { return called("quest_plvgetitem(13)"); })) << "the claim";
    EXPECT_FALSE(shown(levelUpDialog::instance));

    auto visit = [&](int npc, int map) {
        auto envoy = CreatureManager::GetNpcByID(npc);
        if (!envoy) return false;
        me.sendclicknpc(int32_t(envoy->tmpId()), envoy->m_nMapX, envoy->m_nMapY, 0);
        if (!framesUntil([&] { return gamemap::getme().mapId() == map && Brov_Main::g_gameProc == Brov_Main::PROG_GAME &&
                                      !gamemap::boIsChangeMap; }, 60))
            return false;
        advance(gamemap::COMPLETE_MS);
        return true;
    };
    auto home = [&] {
        return framesUntil([&] { return gamemap::getme().mapId() == 1000 && Brov_Main::g_gameProc == Brov_Main::PROG_GAME &&
                                        !gamemap::boIsChangeMap && CreatureManager::GetNpcByID(131); }, 60);
    };
    // The side panels that stand at the left edge: one at a time on a map.
    auto panels = [&] {
        return int(shown(active_zhengfenginfo::instance)) + int(shown(active_duobaoinfo::instance)) +
               int(shown(active_jianianhuainfo::instance)) + int(shown(ActRankInfoDialog::instance));
    };
    control& hud = *control::instance;

    // The contest ground.
    ASSERT_TRUE(visit(131, 1203)) << "on the contest ground";
    EXPECT_TRUE(hud.isDBQB && !hud.isYZBQ && !hud.isMZRQ) << "the row's event flags";
    EXPECT_TRUE(gamemap::getme().HidePlayerName);
    ASSERT_TRUE(framesUntil([&] {
        return shown(active_zhengfenginfo::instance) &&
               active_zhengfenginfo::instance->getLabel(active_zhengfenginfo::COUNT)->text() != "";
    })) << "the contest panel a second after the mode, with its pushes";
    EXPECT_EQ(panels(), 1);
    active_zhengfenginfo& contest = *active_zhengfenginfo::instance;
    const std::string count = contest.getLabel(active_zhengfenginfo::COUNT)->text();
    EXPECT_GE(std::atoi(count.c_str()), 38) << count;
    EXPECT_TRUE(contest.getLabel(active_zhengfenginfo::COUNT)->visible()) << "style 2 shows the pair with the count";
    EXPECT_FALSE(contest.getLabel(active_zhengfenginfo::PAIR1_A)->visible());
    ASSERT_TRUE(framesUntil([&] { return contest.getLabel(active_zhengfenginfo::COUNTDOWN)->text().rfind("09:", 0) == 0; }))
        << "code 20's seconds, counted down: " << contest.getLabel(active_zhengfenginfo::COUNTDOWN)->text();
    contest.back();
    ASSERT_TRUE(home()) << "home again";
    EXPECT_TRUE(called("xfxmove(")) << "the back target's teleport";

    // The treasure snatch.
    ASSERT_TRUE(visit(132, 1204)) << "on the treasure snatch";
    ASSERT_TRUE(framesUntil([&] { return shown(active_duobaoinfo::instance); })) << "the treasure panel";
    EXPECT_EQ(panels(), 1);
    EXPECT_EQ(active_duobaoinfo::instance->titlePicture(), "tarinfo_type2_str") << "code 201's style";
    active_duobaoinfo::instance->back();
    ASSERT_TRUE(home());

    // The gold carnival.
    ASSERT_TRUE(visit(133, 1205)) << "on the gold carnival";
    ASSERT_TRUE(framesUntil([&] { return shown(active_jianianhuainfo::instance) && active_jianianhuainfo::instance->counting(); }))
        << "the carnival panel with its minutes";
    EXPECT_EQ(panels(), 1);
    EXPECT_TRUE(called("yuanbaojianianhua_time(active_jianianhuainfo`1)")) << "the carnival asks for its time";
    const std::string minutes = active_jianianhuainfo::instance->getLabel(active_jianianhuainfo::COUNTDOWN)->text();
    EXPECT_EQ(minutes.substr(0, 2), "25") << minutes;
    active_jianianhuainfo::instance->back();
    ASSERT_TRUE(home());

    // The demon invasion: the rank panel with the player's own score and rank.
    ASSERT_TRUE(visit(134, 1206)) << "on the demon invasion";
    EXPECT_TRUE(hud.isMZRQ && !hud.isYZBQ && !hud.isDBQB);
    ASSERT_TRUE(framesUntil([&] {
        return shown(ActRankInfoDialog::instance) && ActRankInfoDialog::instance->kind() == ActRankInfoDialog::TYEP_MZRQ &&
               ActRankInfoDialog::instance->rowCount() == 4;
    })) << "the rank panel with the kind-1 rows";
    EXPECT_EQ(panels(), 1);
    ActRankInfoDialog& rank = *ActRankInfoDialog::instance;
    EXPECT_EQ(rank.row(0)->name(), "铁血") << "zone tags removed";
    EXPECT_EQ(rank.row(1)->name(), "青云");
    EXPECT_GE(std::atoi(rank.row(0)->score().c_str()), 1500);
    EXPECT_TRUE(rank.getPanel(ActRankInfoDialog::OWN)->visible()) << "kind 1 shows the own-info area";
    EXPECT_GE(std::atoi(rank.getLabel(ActRankInfoDialog::OWN_SCORE)->text().c_str()), 300);
    EXPECT_EQ(rank.getLabel(ActRankInfoDialog::OWN_RANK)->text(), "5") << "behind the four listed";
    EXPECT_TRUE(hud.getPanel(233)->visible()) << "the exit button's panel";
    hud.cancelyzbq();
    ASSERT_TRUE(home()) << "the invasion's exit leads home";
    EXPECT_TRUE(called("mozuruqin_exit("));
    // Past the second after which a mode would have opened a panel again.
    advance(gamemap::COMPLETE_MS + 1500);
    EXPECT_EQ(panels(), 0);

    endRoad();
    EXPECT_EQ(server.finish(), 0);
}

// The social world: the team mate beside the arrival cell is invited from
// the team window's nearby players and joins (the team information holds
// both); the friend request that comes a little later is agreed from its tip
// and the requester is on the friends tab; the mailbox's first mail is read
// and its item taken into the bag.
TEST_F(ClientLogin, OnTheSocialWorldTheMateJoinsARequesterBecomesAFriendAndAMailsItemReachesTheBag)
{
    json scenario = demoScenario(120000);
    ASSERT_TRUE(scenario.is_object());
    scenario["world"] = {{"social", true}};
    scenario["steps"] = json::array({{{"on", {{"message", 521}}}, {"timeout_ms", 20000}},
                                     {{"on", {{"message", 10250}}},
                                      {"timeout_ms", 40000},
                                      {"expect", {{"fields", {{"szName", "[2区]小伙伴"}}}}}},
                                     {{"on", {{"message", 2566}}},
                                      {"timeout_ms", 40000},
                                      {"expect", {{"fields", {{"szName", "[3区]求友者"}, {"boAgree", true}}}}}},
                                     {{"on", {{"message", 2055}}},
                                      {"timeout_ms", 40000},
                                      {"expect", {{"fields", {{"dwMailID", 7}}}}}},
                                     {{"on", {{"after_ms", 500}}}}});
    e2e::TestServerRun server("client_social_world", scenario);
    ASSERT_TRUE(server.started());
    ASSERT_TRUE(enterDemoWorld(server.gamePort()));
    advance(500);
    auto framesUntil = [&](const std::function<bool()>& pred) { return this->framesUntil(pred, 40, 50); };
    ASSERT_TRUE(framesUntil([] { return !CreatureManager::GetNearByPlayerLst().empty(); })) << "the mate in sight";
    ASSERT_TRUE(control::instance);
    control& hud = *control::instance;

    // Invite the mate from the nearby players.
    hud.onTeam();
    ASSERT_TRUE(framesUntil([] { return TeammDialog::instance && TeammDialog::instance->getTab(TeammDialog::TAB); }));
    TeammDialog& team = TeammDialog::getme();
    team.getTab(TeammDialog::TAB)->setSelectIndex(2);
    std::shared_ptr<playerNearBycell> mate;
    for (const auto& row : team.rowCells())
        if (row->row.m_szName == "[2区]小伙伴") mate = row;
    ASSERT_TRUE(mate) << "the mate among the nearby players";
    bits::find<VzButton>(*mate, 140)->onClick();
    ASSERT_TRUE(framesUntil([&] { return team.members().size() == 2; })) << "the mate joined";
    EXPECT_EQ(team.members()[1].szname, "[2区]小伙伴");
    EXPECT_TRUE(team.members()[0].isMaster);
    team.onClose();

    // Agree to the friend request; the friends tab lists the requester.
    ASSERT_TRUE(framesUntil([&] { return !hud.friendsinfos.empty(); })) << "the friend request";
    hud.button(199)->callclick();
    ASSERT_TRUE(friendsBeAddDialog::instance);
    friendsBeAddDialog::getme().getButton(7)->onClick();
    hud.onRelation();
    ASSERT_TRUE(newfriendsDialog::instance);
    auto listed = [] {
        for (auto& c : newfriendsDialog::getme().cells())
            if (c->f_name == "[3区]求友者") return true;
        return false;
    };
    ASSERT_TRUE(framesUntil(listed)) << "the requester is a friend";
    newfriendsDialog::getme().onClose();

    // The first mail's item into the bag.
    hud.onSystemmail();
    ASSERT_TRUE(mailDialog::instance);
    ASSERT_TRUE(framesUntil([] { return mailDialog::instance && mailDialog::instance->rows().size() == 2; }));
    mailDialog& mail = mailDialog::getme();
    EXPECT_TRUE(hud.panel(375)->visible()) << "unread mail";
    mail.rows()[0]->callclick();
    ASSERT_TRUE(framesUntil([&] { return mail.openMailId() == 7 && mail.getButton(12)->visible(); }));
    EXPECT_EQ(mail.getPanel(49)->numChildren(), 1);
    mail.getButton(12)->onClick();
    auto inBag = [] {
        for (const auto& e : bag::m_cAllItemMap.getContent())
            if (e.value && e.value->dwBaseID == 30001 && e.value->count() == 3) return true;
        return false;
    };
    ASSERT_TRUE(framesUntil([&] { return inBag() && !mail.getPanel(49)->visible(); })) << "taken into the bag";
    EXPECT_TRUE(mail.getButton(47)->visible());
    mail.onClose();
    EXPECT_TRUE(hud.panel(375)->visible()) << "the second mail is still unread";
    EXPECT_EQ(server.finish(), 0);
}

// The bag open while a purchase of its portable shop lands: the server takes
// the price off the gold (566) and sends the piece; the open bag's gold label
// shows the new amount at once, and the piece is in the bag.
TEST_F(ClientLogin, OnTheDemoWorldTheOpenBagShowsTheGoldAPurchaseLeaves)
{
    json scenario = demoScenario(60000);
    ASSERT_TRUE(scenario.is_object());
    scenario["inventory"]["shop_gold"] = 500;
    scenario["inventory"]["shop_prices"] = {{"30001", 20}};
    scenario["steps"] = json::array({{{"on", {{"message", 521}}}, {"timeout_ms", 30000}},
                                     {{"on", {{"message", stTopMsg::value}}}, {"timeout_ms", 50000}},
                                     {{"on", {{"after_ms", 300}}}}});
    e2e::TestServerRun server("client_demo_bag_gold", scenario);
    ASSERT_TRUE(server.started());
    ASSERT_TRUE(enterDemoWorld(server.gamePort()));
    ASSERT_TRUE(tapTheHudsBagButton()) << "the HUD's bag button";
    std::shared_ptr<VzButton> buy;
    ASSERT_TRUE(framesUntil([&] {
        if (!bag::instance || !bag::instance->visible() || bag::instance->shopRows().empty()) return false;
        const auto& row = bag::instance->shopRows()[0];
        buy = row.baseId == 30001 ? row.buy : nullptr;
        return buy && buy->stage();
    })) << "the bag with its shop";
    advance(600);
    auto gold = [] {
        auto l = bag::instance ? bits::find<VzLabel>(*bag::instance, 47) : nullptr;
        return l ? l->text() : std::string();
    };
    const std::string before = gold();
    tap(buy->localToGlobal({buy->width() / 2, buy->height() / 2}));
    ASSERT_TRUE(framesUntil([] { return bag::getItemCount(30001) > 20; })) << "the bought piece in the bag";
    EXPECT_EQ(Game::mainPlayer().m_dwGold, 480u);
    EXPECT_NE(gold(), before);
    EXPECT_NE(gold().find("480"), std::string::npos) << gold();
    endRoad();
    EXPECT_EQ(server.finish(), 0);
}

// A buff the server puts on the player shows on the HUD's buff list by its
// name, and its time counts down frame by frame on the client's clock.
TEST_F(ClientLogin, OnTheDemoWorldABuffsTimeCountsDownOnTheHud)
{
    json scenario = demoScenario(60000);
    ASSERT_TRUE(scenario.is_object());
    scenario["steps"] = json::array(
        {{{"on", {{"message", 521}}},
          {"timeout_ms", 30000},
          {"send", json::array({{{"message", 664},
                                 {"fields", {{"dwMagicID", 3}, {"btBuffOrAction", 1}, {"dwTime", 3600}, {"btLevel", 1}}}}})}},
         {{"on", {{"message", stTopMsg::value}}}, {"timeout_ms", 50000}},
         {{"on", {{"after_ms", 300}}}}});
    e2e::TestServerRun server("client_demo_buff_countdown", scenario);
    ASSERT_TRUE(server.started());
    ASSERT_TRUE(enterDemoWorld(server.gamePort()));
    // The buff list's first row (the list hangs its rows when it shows).
    auto rowLabel = [](int id) -> std::shared_ptr<VzLabel> {
        auto list = control::instance ? std::dynamic_pointer_cast<VzListBox>(control::instance->getComponent(392)) : nullptr;
        return list && !list->getAllChild().empty() ? bits::find<VzLabel>(*list->getAllChild().front(), id) : nullptr;
    };
    ASSERT_TRUE(framesUntil([&] { return rowLabel(396) && !rowLabel(396)->text().empty(); })) << "the buff's row";
    EXPECT_EQ(rowLabel(394)->text(), "双倍经验");
    const std::string first = rowLabel(396)->text();
    EXPECT_TRUE(first == "01:00:00" || first == "00:59:59") << first;
    advance(5000);
    EXPECT_EQ(rowLabel(396)->text(), first == "01:00:00" ? "00:59:55" : "00:59:54");
    endRoad();
    EXPECT_EQ(server.finish(), 0);
}

// The tooltip's use button: the touch that begins on it closes the tooltip,
// and the use still goes out when it ends there.
TEST_F(ClientLogin, OnTheDemoWorldTheTooltipsUseButtonUsesTheItemAndClosesTheTooltip)
{
    json scenario = demoScenario(60000);
    ASSERT_TRUE(scenario.is_object());
    scenario["steps"] = json::array({{{"on", {{"message", 521}}}, {"timeout_ms", 30000}},
                                     {{"on", {{"message", stTopMsg::value}}}, {"timeout_ms", 50000}},
                                     {{"on", {{"after_ms", 300}}}}});
    e2e::TestServerRun server("client_demo_tooltip_use", scenario);
    ASSERT_TRUE(server.started());
    ASSERT_TRUE(enterDemoWorld(server.gamePort()));
    ASSERT_TRUE(tapTheHudsBagButton()) << "the HUD's bag button";
    ASSERT_TRUE(framesUntil([] {
        return bag::instance && bag::instance->visible() && bag::instance->cells().size() > 1 &&
               bag::instance->cells()[1]->hasItem() && bag::instance->cells()[1]->stage();
    })) << "the bag with the potions in cell 1";
    advance(600);
    auto cell = bag::instance->cells()[1];
    tap(cell->localToGlobal({cell->width() / 2, cell->height() / 2}));
    advance(200);
    ASSERT_TRUE(itemshowpanel::instance && itemshowpanel::instance->visible()) << "the potion's tooltip";
    auto use = itemshowpanel::instance->getButton(26);
    ASSERT_TRUE(use && use->visible() && use->stage());
    tap(use->localToGlobal({use->width() / 2, use->height() / 2}));
    advance(100);
    EXPECT_FALSE(itemshowpanel::instance && itemshowpanel::instance->visible()) << "the use closed the tooltip";
    auto used = [&] {
        for (const auto& m : server.received())
            if (m.value("number", 0) == 2330 && m["fields"].value("str", "").rfind("LoopUseItem(", 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(framesUntil(used)) << "the use went out";
    endRoad();
    EXPECT_EQ(server.finish(), 0);
}
