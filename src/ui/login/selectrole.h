#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/StandInDialog.h"

namespace client {

class stSelectPlayerInfo;

// The role-selection dialog (the real one comes with the login screens). It
// keeps the role list by slot and the selected row.
class selectrole : public StandInDialog {
public:
    static constexpr int MIN_ROWS = 4;

    selectrole() : StandInDialog("selectrole") {}
    static inline std::shared_ptr<selectrole> instance;
    static selectrole& getme() { return getmeOf(instance); }

    // The role names by slot; a slot without a role is empty.
    std::vector<std::string> roles;
    int selected = -1;

    // Empties the list; the rows stand empty.
    void clearUser();
    // Keeps the role at its slot.
    void pushUser(const stSelectPlayerInfo& role, int index);
    // Selects a row; the session's chosen index follows.
    void setSelect(int index);
    // A tap on a row: selects it and chooses the role by index and name.
    void tapRow(int index);
    // Enters the game with the selected role (263); with none the role
    // creation comes in instead. The index and name chosen before win.
    void EnterGame();
    void onBack() { StandInCalls::note("selectrole.onBack"); }
};

} // namespace client
