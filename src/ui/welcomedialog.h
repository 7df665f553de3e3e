#pragma once
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"

namespace client {

// The welcome screen of a new character: the server's scripts show ("1")
// and hide ("2") it; its one button tells the scripts and walks the player
// to the first NPC.
class welcomedialog : public VzDialog {
public:
    static inline std::shared_ptr<welcomedialog> instance;
    static welcomedialog& getme();
    // Lets the script channel make the screen by name.
    static void registerMaker();

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void confirm();

private:
    void LoadokInit() override;
};

} // namespace client
