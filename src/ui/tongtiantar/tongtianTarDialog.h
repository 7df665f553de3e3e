#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/BdfRow.h"
#include "questMsg/NpcSidePanel.h"

namespace client {

class itembox;

// The tower NPC's side panel: the tower's texts and rewards, entry, next
// floor, leave and the claim of a pending reward.
class tongtianTarDialog : public NpcSidePanel {
public:
    static inline std::shared_ptr<tongtianTarDialog> instance;
    static tongtianTarDialog& getme();
    ~tongtianTarDialog() override;

    static constexpr int NPC_ID = 157, STAR_Y = 230, END_Y = 556;

    void setshow(int type1, int type2);
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;
    void RefShow();

    // The buttons, as taps reach them.
    void onEnter();
    void onNext();
    void onLeave();
    void onReward();
    void onClaim();

    BdfRow curData;
    const std::vector<std::shared_ptr<itembox>>& rewards() const { return rewards_; }

protected:
    int anchorNpc() const override { return NPC_ID; }

private:
    void LoadokInit() override;
    std::vector<std::shared_ptr<itembox>> rewards_;
};

} // namespace client
