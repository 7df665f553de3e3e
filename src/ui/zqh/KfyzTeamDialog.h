#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "component/VzPanel.h"
#include "network/StructBase.h"

namespace client {

class stSingleMinGuildinfo;
class stSingleMinGuildMemberInfo;
class stGlobalMinGuildGetListRet;
class stGlobalMinGuildGetAskJoinListRet;

// A listed battle team: its name, leader, fight power, member count and the
// apply, withdraw or full button.
class KfyzTeam : public VzPanel {
public:
    static constexpr int STATE_NORMAL = 0, STATE_APPLIED = 1, STATE_FULL = 2;
    static constexpr uint32_t COLOR_ENABLE = 0xFFFFCC, COLOR_UNENABLE = 0x999999;
    void setInfo(stSingleMinGuildinfo& info);
    void setApplyHandle(std::function<void(KfyzTeam&)> f) { m_fHandle = std::move(f); }
    void reset();
    void setState(int state);
    void apply();
    // The application (44/6) with the player's own name, sex, job and level.
    static void applyTo(const std::string& team);
    void cancel();
    int getState() const { return m_iState; }
    const std::string& getName() const { return m_sName; }
    void tap()
    {
        if (m_fHandle) m_fHandle(*this);
    }

private:
    std::string m_sName;
    int m_iState = STATE_NORMAL;
    std::function<void(KfyzTeam&)> m_fHandle;
};

// A member row of the war dialog's own-team view: name, job, fight power,
// ready state and the leave (own row) or remove (the leader's) button.
class KfyzTeamMember : public VzPanel {
public:
    static constexpr int STATE_NORMAL = 0, STATE_READY = 1;
    static constexpr int OUT_SELF = 0, OUT_MASTER = 1;
    static constexpr uint32_t COLOR_ENABLE = 0xEADF9D, COLOR_UNENABLE = 0x999999, COLOR_GREEN = 0x74E60E;
    void setInfo(stSingleMinGuildMemberInfo& info, const std::string& masterName);
    void reset();
    const std::string& getName() const { return m_sCurName; }
    bool isReady() const { return m_iState == STATE_READY; }
    int outKind() const { return m_iOut; }
    void onButton();

private:
    std::string m_sCurName, m_sMasterName;
    int m_iOut = OUT_SELF;
    int m_iState = STATE_NORMAL;
};

// The battle-team browser: four teams a page, applying and withdrawing, and
// founding a team under a name of at most five characters.
class KfyzTeamDialog : public VzDialog {
public:
    static constexpr int MAX_CHAR = 5, TEAM_MAX = 4, TEAM_H = 88;
    static constexpr int PAGE_LOCK_MS = 500;
    static constexpr const char* kName = "KfyzTeamDialog";
    static inline std::shared_ptr<KfyzTeamDialog> instance;
    static KfyzTeamDialog& getme();
    static void registerMaker();

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void setTeams(stGlobalMinGuildGetListRet& ret);
    void setAppliedTeams(const Bytes& pbuf);
    void getAppliedList();
    void refCurPage();
    void onClose() override;
    void dispose() override;

    void prevPage();
    void nextPage();
    void askCreate();
    void cancelCreate();
    void confirmCreate();
    int page() const { return m_iPage; }
    const std::vector<std::shared_ptr<KfyzTeam>>& teams() const { return m_teams; }

private:
    void LoadokInit() override;
    void askPage(int page);
    void onRowTap(KfyzTeam& row);
    void showApplied();
    void turnPage(int delta);

    int m_iPage = 1;
    bool m_bIsFirst = true;
    bool m_bIsCan = true;
    std::shared_ptr<stGlobalMinGuildGetAskJoinListRet> m_cListRet;
    // The team of the row tapped last, taken at the tap: a page turned while
    // the server's permission is on its way must not move the application.
    std::string m_sCurTeam;
    bool m_bHasCurTeam = false;
    std::vector<std::shared_ptr<KfyzTeam>> m_teams;
    std::shared_ptr<platform::DisplayObject> m_cover;
};

} // namespace client
