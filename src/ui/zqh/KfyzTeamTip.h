#pragma once
#include <memory>
#include <string>

#include "component/VzDialog.h"
#include "ui/zqh/MsgDef/BattleTeamMsgs.h"

namespace client {

// The battle-team invitation tip: who invites the player into which battle
// team, with accept and refuse. The HUD opens it from its battle-team tip.
class KfyzTeamTip : public VzDialog {
public:
    static constexpr int LABEL_TEXT = 6, BTN_ACCEPT = 7, BTN_REFUSE = 8;
    static inline std::shared_ptr<KfyzTeamTip> instance;
    static KfyzTeamTip& getme();
    // Registers the name with the script channel, so the HUD and the server
    // open it by name.
    static void registerMaker();

    void setInfo(const std::string& name, const std::string& team);
    // Sends the answer and closes the tip; nothing while a name is missing.
    void answer(bool agree);
    const std::string& inviter() const { return m_sName; }
    const std::string& team() const { return m_sTeam; }

    static constexpr const char* kName = "KfyzTeamTip";

private:
    void LoadokInit() override;
    std::string m_sName, m_sTeam;
};

} // namespace client
