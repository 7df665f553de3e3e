#pragma once
#include <memory>
#include <string>
#include <vector>

#include "questMsg/NpcSidePanel.h"

namespace client {

class stQuestInfo;

// The mining panel (layout "mining") of the mining NPC: accept the mining
// quest, walk to the mine while it runs, hand it in once completed, with the
// server's count line and reward items.
class miningDialog : public NpcSidePanel {
public:
    static inline std::shared_ptr<miningDialog> instance;
    static miningDialog& getme();
    // Both mining panels' makers and the quest store's call, by name.
    static void registerMaker();

    static constexpr int NPC_ID = 99;
    static constexpr int QUEST_ID = 12001;
    static constexpr const char* kMineWalk = "findpoint`1202`22`17";

    // The status rule from the HUD's mining state (the record itself is the store's).
    void setquest(const stQuestInfo* squest = nullptr);
    void setQuestjiangli(const std::string& jiangli);
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    // The back key closes it like a dialog with a close button.
    bool hasCloseBtn() const override { return true; }
    void onClose() override;

    void accept();
    void goToMine();
    void handIn();

protected:
    int anchorNpc() const override { return NPC_ID; }

private:
    void LoadokInit() override;
    void shown(int id, bool v);
};

} // namespace client
