#pragma once
#include <memory>
#include <optional>
#include <string>

#include "ui/StandInDialog.h"

namespace client {

// The server-selection dialog (the real one comes with the login screens). Its
// server list panel is panel 5, its account panel panel 4, its login button 2
// and its enter button 8.
class NewselectserverDialog : public StandInDialog {
public:
    // The enter button stays disabled this long after a login starts.
    static constexpr int ENTER_LOCK_MS = 5000;
    // Server states of the list in which no login is started.
    static constexpr int STATUS_MAINTENANCE = 111;
    static constexpr int STATUS_CLOSED = 112;

    // One server of the server list.
    struct ServerChoice {
        std::string address; // "host:port"
        int tradeId = 1;
        std::string zoneId;
        std::string trueZoneId;
        int status = 0;
    };

    NewselectserverDialog() : StandInDialog("NewselectserverDialog") {}
    static inline std::shared_ptr<NewselectserverDialog> instance;
    static NewselectserverDialog& getme() { return getmeOf(instance); }
    StandInControl serverListPanel;   // panel 5
    StandInControl accountPanel;      // panel 4
    StandInControl loginButton = shown(); // button 2
    StandInControl enterButton = shown(); // button 8
    StandInControl* getPanel(int id) { return id == 5 ? &serverListPanel : id == 4 ? &accountPanel : nullptr; }
    StandInControl* getButton(int id) { return id == 8 ? &enterButton : id == 2 ? &loginButton : nullptr; }

    // What the server list and the account panel's two edit fields hold. With
    // no server chosen the login server of the settings is used.
    std::optional<ServerChoice> chosenServer;
    std::string accountText;
    std::string passwordText;

    void setOpenDoor() {
        StandInCalls::note("NewselectserverDialog.setOpenDoor");
        if (accountPanel.visible || !loginButton.visible) return;
        onLoginPlat();
    }
    void onLoginPlat() { StandInCalls::note("NewselectserverDialog.onLoginPlat"); }
    void loginISP(const std::string&) { StandInCalls::note("NewselectserverDialog.loginISP"); }
    // The channel login failed: the login button comes back.
    void loginFailed() {
        StandInCalls::note("NewselectserverDialog.loginFailed");
        loginButton.enabled = true;
    }
    // The chosen server's name for the role reports: its name, else the
    // application's name and the true zone id.
    static std::string lastServerName();
    void logout() {
        StandInCalls::note("NewselectserverDialog.logout");
        accountPanel.visible = false;
        loginButton.visible = true;
        loginButton.enabled = true;
    }
    void onBackChangeServer() {
        StandInCalls::note("NewselectserverDialog.onBackChangeServer");
        serverListPanel.visible = false;
    }

    // The enter action. With the account panel shown: an account login with
    // the typed account and password; otherwise a channel login for the
    // account the channel SDK gave (none on the desktop edition). Either
    // connects to the chosen login server and records it as the last one.
    void onEnter();
    // After a refused game-server login: the dialog hides, the connection
    // closes and the channel login runs again on the chosen server.
    void reSendLogin();
    // After a failed connection attempt: the connection closes and the enter
    // button is enabled again.
    void reset();
    // The login answer came: the dialog slides out and the role list (with
    // roles) or the role creation (without) comes in; the role list stays
    // hidden during a silent reconnect.
    void loginSuccess(bool withRoles = true);

private:
    // Takes the chosen server into the session and connects to it.
    void connectChosen();
};

} // namespace client
