#include "ui/login/NewselectserverDialog.h"

#include "core/Brov_Main.h"
#include "core/MsgProc_Login.h"
#include "engine/SystemUtil.h"
#include "network/TcpSock.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "sdk/deviceInfo.h"
#include "sdk/jwSdk.h"
#include "ui/login/createhero.h"
#include "ui/login/selectrole.h"

namespace client {

namespace {

constexpr const char* kTag = "serverselect";

} // namespace

void NewselectserverDialog::onEnter() {
    StandInCalls::note("NewselectserverDialog.onEnter");
    if (!enterButton.enabled) return;
    if (accountPanel.visible) {
        Brov_Main::isISP = false;
        Brov_Main::szAccount = accountText;
        Brov_Main::setSzPassword(passwordText);
    } else {
        // The channel SDK's login answer has set the account and its data.
        if (deviceInfo::isWindows() || !jwSdk::getMe().getUser() || Brov_Main::szAccount.empty()) {
            platform::logInfo(kTag, "no channel account to log in with; the account panel is needed");
            return;
        }
        Brov_Main::isISP = true;
    }
    connectChosen();
}

std::string NewselectserverDialog::lastServerName() {
    return SystemUtil::getme().applicationName() + Brov_Main::nTrueZoneid;
}

void NewselectserverDialog::reSendLogin() {
    StandInCalls::note("NewselectserverDialog.reSendLogin");
    // An account login cannot be repeated without the player: the dialog stays
    // on screen for a new try.
    if (accountPanel.visible) return;
    setVisible(false);
    TcpSock::getMe().close();
    Brov_Main::isISP = true;
    connectChosen();
}

void NewselectserverDialog::reset() {
    StandInCalls::note("NewselectserverDialog.reset");
    TcpSock::getMe().close();
    enterButton.enabled = true;
}

void NewselectserverDialog::loginSuccess(bool withRoles) {
    StandInCalls::note(withRoles ? "NewselectserverDialog.loginSuccess" : "NewselectserverDialog.loginSuccess(false)");
    setVisible(false);
    if (withRoles) {
        if (!Brov_Main::isReconnect) selectrole::getme().setVisible(true);
    } else {
        createhero::getme().setVisible(true);
    }
}

void NewselectserverDialog::connectChosen() {
    std::string host;
    int port = 0;
    if (chosenServer) {
        const ServerChoice& s = *chosenServer;
        if (s.status == STATUS_MAINTENANCE || s.status == STATUS_CLOSED) {
            platform::logInfo(kTag, "the chosen server takes no logins now (status " + std::to_string(s.status) + ")");
            return;
        }
        const size_t colon = s.address.rfind(':');
        if (colon == std::string::npos) {
            platform::logWarn(kTag, "the chosen server's address \"" + s.address + "\" has no port");
            return;
        }
        host = s.address.substr(0, colon);
        try {
            port = std::stoi(s.address.substr(colon + 1));
        } catch (const std::exception&) {
            port = 0;
        }
        Brov_Main::nPlatformID = s.tradeId;
        Brov_Main::nSvrZoneid = s.zoneId;
        Brov_Main::nTrueZoneid = s.trueZoneId;
    }
    Brov_Main::selectroleid = -1;
    Brov_Main::selectrolename.clear();
    enterButton.enabled = false;
    if (platform::Runtime::installed()) {
        std::weak_ptr<NewselectserverDialog> self = instance;
        platform::Runtime::get().timers().after(ENTER_LOCK_MS, [self] {
            if (auto me = self.lock()) me->enterButton.enabled = true;
        });
    }
    // An empty host takes the login server of the settings.
    MsgProc_Login::startLogin(host, port);
}

} // namespace client
