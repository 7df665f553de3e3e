#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"

namespace client {

// The revive dialog: the server's script opens it when the player's
// character dies (killer, countdown, price, buttons); the player revives on
// the spot ("2") or in town ("1") through the script call "FuHuoQianDuan";
// when the countdown runs out the client asks for the town by itself, every
// second, until the server's sub-command 2 hides it. It decides nothing.
//
// Payload: "1+killer+seconds+price+buttonset" opens, "2" hides.
class reviveDialog : public VzDialog {
public:
    static inline std::shared_ptr<reviveDialog> instance;
    static reviveDialog& getme();

    void OnScriptMsg(const std::vector<std::string>& arr) override;
    void setVisible(bool v) override;
    void dispose() override;

private:
    void LoadokInit() override;
    // The background pieces go to the bottom when their pictures arrive: the cover goes under them again.
    void addtexture() override;
    void open(const std::vector<std::string>& p);
    void showButtons(const std::string& set);
    void rebuildMessage();
    void tick();
    void stopCountdown();
    void closeOthers();
    void choose(const std::string& type);

    int count_ = 0;
    std::string firstLine_;
    std::string suffix_;
    std::string reviveType_ = "1";
    std::vector<std::string> autoResMaps_;
    std::shared_ptr<platform::DisplayObject> cover_;
};

} // namespace client
