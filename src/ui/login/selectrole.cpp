#include "ui/login/selectrole.h"

#include "core/Brov_Main.h"
#include "core/MsgProc_Login.h"
#include "platform/Log.h"
#include "ui/login/MsgDef/stSelectPlayerInfo.h"
#include "ui/login/createhero.h"

namespace client {

void selectrole::clearUser() {
    StandInCalls::note("selectrole.clearUser");
    roles.assign(MIN_ROWS, std::string());
    selected = -1;
}

void selectrole::pushUser(const stSelectPlayerInfo& role, int index) {
    if (index < 0) {
        platform::logWarn("selectrole", "role record for slot " + std::to_string(index) + " dropped");
        return;
    }
    if (roles.size() <= size_t(index)) roles.resize(size_t(index) + 1);
    roles[size_t(index)] = role.GetString("szName");
}

void selectrole::setSelect(int index) {
    StandInCalls::note("selectrole.setSelect");
    selected = index;
    Brov_Main::selectroleid = index;
}

void selectrole::tapRow(int index) {
    setSelect(index);
    Brov_Main::selectrolename = index >= 0 && size_t(index) < roles.size() ? roles[size_t(index)] : std::string();
}

void selectrole::EnterGame() {
    StandInCalls::note("selectrole.EnterGame");
    int index = selected;
    if (Brov_Main::selectroleid >= 0) index = Brov_Main::selectroleid;
    std::string name = index >= 0 && size_t(index) < roles.size() ? roles[size_t(index)] : std::string();
    if (!Brov_Main::selectrolename.empty()) name = Brov_Main::selectrolename;
    if (name.empty()) {
        createhero::getme().setVisible(true);
        return;
    }
    MsgProc_Login::selectRole(index, name);
}

} // namespace client
