#pragma once
#include <memory>
#include <string>

#include "ui/StandInDialog.h"

namespace client {

// The server-selection dialog (the real one comes with the login screens). Its
// server list panel is panel 5, its account panel panel 4, its login button 2.
class NewselectserverDialog : public StandInDialog {
public:
    NewselectserverDialog() : StandInDialog("NewselectserverDialog") {}
    static inline std::shared_ptr<NewselectserverDialog> instance;
    static NewselectserverDialog& getme() { return getmeOf(instance); }
    StandInControl serverListPanel;   // panel 5
    StandInControl accountPanel;      // panel 4
    StandInControl loginButton = shown(); // button 2
    StandInControl* getPanel(int id) { return id == 5 ? &serverListPanel : id == 4 ? &accountPanel : nullptr; }

    void setOpenDoor() {
        StandInCalls::note("NewselectserverDialog.setOpenDoor");
        if (accountPanel.visible || !loginButton.visible) return;
        onLoginPlat();
    }
    void onLoginPlat() { StandInCalls::note("NewselectserverDialog.onLoginPlat"); }
    void loginISP(const std::string&) { StandInCalls::note("NewselectserverDialog.loginISP"); }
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
};

} // namespace client
