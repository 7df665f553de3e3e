/*
 * Passes the login code's requests on to the client's shared objects and manages the one installed
 * host. install connects the host to the login code and starts the message handlers that belong
 * with it; uninstall takes them down before the host is destroyed. The host has no data members of
 * its own: answers come from the entry class, the device bridge and the HUD, and results go to the
 * dialogs, the SDK objects, the main player and the map view.
 */
#include "core/ShellLoginHost.h"

#include "ascript/Script.h"

#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/MsgProc.h"
#include "core/MsgProc_Cret.h"
#include "core/MsgProc_KeepAlive.h"
#include "core/MsgProc_Login.h"
#include "core/MsgProc_Mission.h"
#include "ui/lua/LuaScript.h"
#include "StructDefines/stMapItem.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "engine/SystemUtil.h"
#include "network/TcpSock.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "sdk/deviceInfo.h"
#include "sdk/jwSdk.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/login/MsgDef/InitGameStageDecoder.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/login/loadmap.h"
#include "ui/login/selectrole.h"

namespace client {

namespace {

constexpr const char* kTag = "login";

// A non-null host is the sign that the road is installed; ioListener has meaning only then.
struct Installation {
    std::unique_ptr<ShellLoginHost> host;
    int ioListener = 0;
};

Installation& installation() {
    // Built on first use, so it does not depend on the order in which other files' static objects
    // are constructed.
    static Installation i;
    return i;
}

// The HUD's money-changed event for the dialogs that show money.
void goldChanged() {
    if (control::instance) control::instance->dispatchGoldEvent();
}

} // namespace

void ShellLoginHost::install(platform::Runtime& runtime, const platform::Settings& settings) {
    // A second install first takes the earlier one down. Otherwise its listener id would be
    // overwritten and that listener could no longer be removed.
    uninstall();
    Installation& in = installation();
    in.host = std::make_unique<ShellLoginHost>();
    TcpSock& sock = TcpSock::getMe();
    // The login code receives a reference to the host, so the host must exist before this call and
    // outlive the road.
    MsgProc_Login::Init(*in.host, sock, runtime.timers(), runtime.clock(), settings);
    MsgProc_KeepAlive::Init(sock, runtime.clock());
    MsgProc_Mission::Init();
    MsgProc_MainPlayer::Init();
    MsgProc_Cret::Init();
    LuaScript::applySettings(settings);
    LuaScript::registerScriptBinding();
    Script::applySettings(settings);
    // Only the third slot, the connection's error, is filled. The callback captures nothing and
    // calls a static method, so it does not depend on the host's lifetime.
    in.ioListener = MsgProc::addConnectionEvents({nullptr, nullptr, [](const std::string& e) { onConnectFailed(e); }});
}

void ShellLoginHost::uninstall() {
    Installation& in = installation();
    // Makes the call harmless when nothing is installed, as on the first install.
    if (!in.host) return;
    // The listener goes first, so a connection error during the teardown raises no alert.
    MsgProc::removeConnectionEvents(in.ioListener);
    MsgProc_KeepAlive::reset();
    MsgProc_Mission::reset();
    MsgProc_MainPlayer::reset();
    MsgProc_Cret::reset();
    MsgProc_Login::reset();
    // The host goes after MsgProc_Login::reset, because the login code was given a reference to
    // it.
    in.host.reset();
    in.ioListener = 0;
}

bool ShellLoginHost::installed() { return installation().host != nullptr; }

void ShellLoginHost::onConnectFailed(const std::string& error) {
    // The test comes before every step, so in other states the socket and the server dialog are
    // left as they are.
    if (Brov_Main::g_gameProc != Brov_Main::PROG_LOGIN || Brov_Main::isReconnect) return;
    platform::logInfo(kTag, "the login server could not be reached: " + error);
    // The socket is closed before the dialog is reset, so the player's next try starts from a
    // closed connection.
    TcpSock::getMe().close();
    NewselectserverDialog::getme().reset();
    alertdialogmanager::setAlertDialog(nullptr, CONNECT_FAILED_TEXT, CONNECT_FAILED_BUTTON);
}

// ---- entry class

int ShellLoginHost::gameProgress() const { return Brov_Main::g_gameProc; }

// Entering role selection during a silent reconnect enters the game with the
// role chosen before, and entering the game ends the reconnect: the entry
// class does both, once.
void ShellLoginHost::SetGameProgress(int progress) { Brov_Main::SetGameProgress(progress); }

void ShellLoginHost::toSelectServer() { Brov_Main::toSelectServer(); }

void ShellLoginHost::stageNotice(const std::string& text, bool show) {
    // Without a current entry object the notice is dropped, not kept for later.
    if (Brov_Main* me = Brov_Main::current()) me->stageNotice(text, show);
}

void ShellLoginHost::alert(const std::string& text, const std::string& button, std::function<void()> onOk) {
    alertdialogmanager::setAlertDialog(nullptr, text, button, std::move(onOk));
}

// ---- device bridge

std::string ShellLoginHost::deviceId() { return deviceInfo::getDeviceid(); }
std::string ShellLoginHost::deviceJson() { return Brov_Main::szJsonPhome(); }
std::string ShellLoginHost::appId() { return deviceInfo::getAppID(); }

// The entry class's version comes first, then the application's own; with neither object present
// the result is an empty string.
std::string ShellLoginHost::appVersion() {
    if (Brov_Main* me = Brov_Main::getme()) return me->appVersion();
    if (SystemUtil* util = SystemUtil::current()) return util->applicationVersion();
    return {};
}

bool ShellLoginHost::isWindows() const { return deviceInfo::isWindows(); }

// ---- login screens

void ShellLoginHost::enableEnterButton() { NewselectserverDialog::getme().enableEnterButton(); }
void ShellLoginHost::loginSuccess(bool withRoles) { NewselectserverDialog::getme().loginSuccess(withRoles); }
void ShellLoginHost::reSendLogin() { NewselectserverDialog::getme().reSendLogin(); }
void ShellLoginHost::showServerSelection() { NewselectserverDialog::getme().setVisible(true); }
void ShellLoginHost::clearUser() { selectrole::getme().clearUser(); }
void ShellLoginHost::pushUser(const stSelectPlayerInfo& role, int index) { selectrole::getme().pushUser(role, index); }
void ShellLoginHost::setSelect(int index) { selectrole::getme().setSelect(index); }
void ShellLoginHost::EnterGame() { selectrole::getme().EnterGame(); }
void ShellLoginHost::startLoading() { loadmap::getme().startloading(); }
void ShellLoginHost::stopLoading() { loadmap::getme().stoploading(); }

// ---- HUD

bool ShellLoginHost::whNoReconnect() const { return control::instance && control::instance->wh_no_reconnect; }
// Writing goes through getme(), while the getter above reads instance and takes a missing HUD as
// false.
void ShellLoginHost::setWhNoReconnect(bool v) { control::getme().wh_no_reconnect = v; }
void ShellLoginHost::clearLuaReady() { control::isluaReady = false; }

void ShellLoginHost::showPing(int ms) {
    if (Game* game = Game::getme()) game->finishping(ms);
}

// ---- channel SDK and device analytics

void ShellLoginHost::reportFirstLogin(const std::string& account, bool toChannelSdk) {
    jwSdk& sdk = jwSdk::getMe();
    // jwObj is shared and keeps its values between calls. "_id" is set for the span of
    // setExtRoleData and emptied afterwards, whereas the zone and server ids stay for later use.
    sdk.jwObj["_id"] = "active";
    sdk.jwObj["zoneId"] = Brov_Main::nTrueZoneid;
    sdk.jwObj["serverId"] = Brov_Main::nSvrZoneid;
    // When this is skipped, the device analytics below still register the account.
    if (toChannelSdk) sdk.setExtRoleData();
    sdk.jwObj["_id"] = "";
    deviceInfo::roleData["zoneId"] = Brov_Main::nTrueZoneid;
    deviceInfo::data_register(account);
}

// Only fills the shared fields of both bridges; no call here sends them.
void ShellLoginHost::reportRoleCreated(const std::string& roleName) {
    jwSdk& sdk = jwSdk::getMe();
    sdk.jwObj["zoneId"] = Brov_Main::nTrueZoneid;
    sdk.jwObj["roleName"] = roleName;
    deviceInfo::roleData["zoneId"] = Brov_Main::nTrueZoneid;
    deviceInfo::roleData["roleName"] = roleName;
}

void ShellLoginHost::sdkLogout() { jwSdk::getMe().logout(); }

// ---- world

void ShellLoginHost::setPremiumCurrency(uint32_t amount) {
    // The amount is set before the event, so dialogs that answer it by reading the player find the
    // new value.
    Game::mainPlayer().set_m_dwMoney(amount);
    goldChanged();
}

void ShellLoginHost::setBoundPremiumCurrency(uint32_t amount) {
    Game::mainPlayer().set_m_dwBindMoney(amount);
    goldChanged();
}

void ShellLoginHost::clearMainPlayerBuffs() { Game::mainPlayer().m_BuffMap.clear(); }

void ShellLoginHost::enterMap(const InitGameStageDecoder& msg) {
    // The creation time is stored for both bridges before the map change starts.
    const int64_t created = msg.GetInt("dwPlayerCreateTime");
    jwSdk::getMe().jwObj["extra"] = created;
    deviceInfo::roleData["extra"] = created;
    // While another change runs this only queues the entry, so the new map need not be in place on
    // return.
    gamemap::getme().ChangeMap(msg);
    Game::gc();
}

void ShellLoginHost::stageReadyConfirmed() {
    // Tests ins instead of calling getme(), so a confirmation without a map view does not create
    // one.
    if (!gamemap::ins) return;
    gamemap::ins->refindPath();
    gamemap::ins->testNpcPoint();
    stMapItem::CheckMapItem();
}

} // namespace client
