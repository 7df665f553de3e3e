#pragma once
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "component/VzPanel.h"

namespace client {

class szAskJoinMinUserInfo;
class stGlobalMinGuildAskJoinGuildUserRet;

// An applicant of the own battle team with accept and refuse.
class KfyzApplyPlayer : public VzPanel {
public:
    void setInfo(szAskJoinMinUserInfo& info);
    void reset();
    // Answers the applicant; nothing unless the war dialog holds the own
    // team's and its leader's names.
    void handle(bool isAgree, int index = 0);
    const std::string& name() const { return m_sName; }

private:
    std::string m_sName;
};

// The leader's list of applicants, five a page, with refuse-all.
class KfyzApplyListDialog : public VzDialog {
public:
    static constexpr int PLAYER_MAX = 5, PLAYER_H = 84;
    static constexpr int PAGE_LOCK_MS = 500;
    static constexpr const char* kName = "KfyzApplyListDialog";
    static inline std::shared_ptr<KfyzApplyListDialog> instance;
    static KfyzApplyListDialog& getme();
    static void registerMaker();

    void setPlayers(stGlobalMinGuildAskJoinGuildUserRet& ret);
    // The acknowledgement of an answer: a single answer (0) or the last of
    // the last refuse-all reloads page 1.
    void refPage(int index);
    void refuseAll();
    void prevPage();
    void nextPage();
    void onClose() override;
    void dispose() override;
    int page() const { return m_iCurPage; }
    int refuseCount() const { return m_iRefuseCount; }
    const std::vector<std::shared_ptr<KfyzApplyPlayer>>& players() const { return m_players; }

private:
    void LoadokInit() override;
    void askPage(int page);
    void turnPage(int delta);

    int m_iCurPage = 1;
    bool m_bIsCan = true;
    int m_iRefuseCount = 0;
    std::vector<std::shared_ptr<KfyzApplyPlayer>> m_players;
    std::shared_ptr<platform::DisplayObject> m_cover;
};

} // namespace client
