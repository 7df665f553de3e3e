#pragma once
#include <memory>
#include <string>
#include <vector>

#include "component/ActionGate.h"
#include "component/VzDialog.h"
#include "engine/BdfRow.h"

namespace client {

class KfyzTeamMember;
class KfyzHonourRank;
class KfyzRankBuyCom;
class KfyzShopCom;
class VzComponent;
class stGlobalMinGuildCurGuildInfoRet;

// The cross-server war dialog: tab 0 the war's description and rewards,
// tab 1 personal matching and the own battle team (its five member rows,
// ready state and team matching), tab 2 the honour ranks, tab 3 the honour
// shop. The matching state the HUD reports (code 63) lives in its statics
// and outlives the window.
class kf_zqhdialog : public VzDialog {
public:
    static constexpr int MATCHING_ON = 0, MATCHING_OFF = 1, MATCHING_OVER = 2, MATCHING_NOENTER = 3;
    static constexpr int MATCH_TEAM = 1, MATCH_PERSON = 2;
    static constexpr int MEMBER_MAX = 5, MEMBER_H = 82;
    static constexpr int COM_WIDTH = 319, COM_HEIGHT = 166;
    static constexpr uint32_t COLOR_ENABLE = 0xFFFFCC, COLOR_UNENABLE = 0x999999;
    // The gap of the personal and the team matching requests.
    static constexpr int GATE_MS = 3000;
    // The gap of a list's buys, and of a rank-up after its answer.
    static constexpr int BUY_LOCK_MS = 1000;
    static constexpr const char* kName = "kf_zqhdialog";

    // The player's battle team is in matching; the player is in personal matching.
    static inline bool s_bTIsMatching = false;
    static inline bool s_bPIsMatching = false;

    static inline std::shared_ptr<kf_zqhdialog> instance;
    static kf_zqhdialog& getme();
    static void registerMaker();

    // Code 63's fields (the code first): field 1 the state, then the type
    // (for a found match: the match id, then the type).
    static void setMatching(const std::vector<std::string>& res);
    // Both matchings off, both lists may buy.
    static void clear();
    // Whether the honour-rank buy panel (rankPanel) or the honour shop may buy now.
    static bool canBuy(bool rankPanel);

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;
    void dispose() override;

    void selectTab(int index);
    // Own team.
    void showTeam(int id);
    void setTeamInfo(const stGlobalMinGuildCurGuildInfoRet* ret);
    void getMembers(int id);
    void levelTeam();
    const std::string& getTeamName() const { return m_sTeamName; }
    const std::string& getMasterName() const { return m_sMasterName; }
    void refPersonBtn();
    void refTeamBtn();
    // Battle tab buttons.
    void startPersonal();
    void cancelPersonal();
    void ownTeam();
    void teamStartOrReady();
    void teamCancel();
    // Honour tabs.
    void showRank(bool isShow, const std::string& pro = "");
    void showHonourRank(const std::vector<std::string>& res);
    void rankUp();
    void toggleBuyPanel();
    void topUp();
    // A buy of a rank-panel row (rankPanel) or a shop cell, by its key.
    static void buy(bool rankPanel, const std::string& key);

    bool tabBuilt(int tab) const { return tab >= 1 && tab <= 3 && m_built[tab - 1]; }
    bool isReady() const { return m_bIsReady; }
    bool rankUpPending() const;
    const std::vector<std::shared_ptr<KfyzTeamMember>>& members() const { return m_members; }
    const std::vector<std::shared_ptr<KfyzShopCom>>& shopCells() const { return m_shop; }
    const std::vector<std::shared_ptr<KfyzRankBuyCom>>& rankBuyRows() const { return m_rankBuy; }
    const std::vector<std::shared_ptr<KfyzHonourRank>>& rankRows() const { return m_ranks; }

private:
    void LoadokInit() override;
    void onPageBuilt(int index);
    void onTabTap(int tabButton);
    void buildBattleTab();
    void buildRankTab();
    void buildShopTab();
    void fillAwards();
    void teamMatch(int type);
    void hideDescriptions();
    bool isLeader() const;
    void fillRankBlock(int panelId, int picId, int labelId, const BdfRow& row);

    int m_lastTabButton = -1;
    std::string m_sTeamName, m_sMasterName;
    bool m_bIsReady = false;
    int m_iMemCount = 0;
    bool m_bIsAllReady = true;
    bool m_built[3] = {false, false, false};
    std::vector<std::shared_ptr<KfyzTeamMember>> m_members;
    std::string m_sMoreTap;
    // The personal and the team matching gaps are this window's own: a
    // window made again starts with both open.
    ActionGate m_matchGaps;
    // Honour tabs.
    bool m_bIsCanUp = false;
    int m_iCurLevel = -1;
    bool m_bIsBuyShow = false;
    std::vector<std::shared_ptr<KfyzHonourRank>> m_ranks;
    std::vector<std::shared_ptr<KfyzRankBuyCom>> m_rankBuy;
    std::vector<std::shared_ptr<KfyzShopCom>> m_shop;
    std::vector<std::shared_ptr<VzComponent>> m_awards;
};

} // namespace client
