#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "component/VzDialog.h"
#include "network/StructBase.h"

namespace client {

class guildMembercell;
class guildjoinmembercell;
class stGSGuildInfo;
class stSingleGuildMemberInfo;
class stSingleGuildinfo;
class szAskJoinUserInfo;

// A power change the server made (42/16): master, member, new power, changed.
struct GuildPowerChange {
    std::string p1, p2;
    int p3 = 0;
    bool p4 = false;
};

// The guild window of a member: one tab control of seven pages. The info
// page (summary, notice, guild-wide buttons) and the members page (member
// list paged locally five at a time, the member action panel, the join
// requests paged by the server) live here; the warehouse, boss, red-packet,
// guild-list and bonfire pages are empty until their features come.
// Every control is gated by the player's own power; the server enforces the
// rights. Closing destroys the window; the own-guild cache lives on.
class guildDialog : public VzDialog {
public:
    static constexpr int ROWS = 5, CELL_HEIGHT = 98, CELL_GAP = 4, TOP_GAP = 7;
    static constexpr int LIST_MEMBERS = 1, LIST_JOIN = 2, LIST_GUILDS = 3;
    static constexpr int TAB = 88;
    static constexpr int MEMBER_VIEW = 100, JOIN_VIEW = 101;
    static constexpr const char* TIPSEVENTGUILD1 = "TIPSEVENTGUILD1#FUCK";
    static constexpr const char* TIPSEVENTGUILD2 = "TIPSEVENTGUILD2#FUCK";
    static constexpr const char* UIEVENT_ChangePowerLvL = "UIEVENT_ChangePowerLvL";
    static constexpr const char* AGREEALL = "GUILDEVENT#AGREEALL";
    static constexpr const char* DISAGREEALL = "GUILDEVENT#DISAGREEALL";
    // The action buttons of the member panel in layout order.
    static constexpr std::array<int, 8> ACTIONS = {193, 194, 195, 145, 146, 196, 197, 147};

    using MemberList = std::vector<std::shared_ptr<stSingleGuildMemberInfo>>;
    using JoinList = std::vector<std::unique_ptr<szAskJoinUserInfo>>;

    static inline std::shared_ptr<guildDialog> instance;
    static guildDialog& getme();
    // Exists and shows (or is about to, while its pictures load).
    static bool shownNow();
    // Registers the makers ("guildDialog", and "guildDialog_page2" opening on
    // the warehouse page) with the script channel.
    static void registerMaker();

    // From the world handler and the guild handler.
    void requireGuildData();
    void updateGuildJF();
    void setsingleGuildInfo(stSingleGuildinfo& st);
    void setMyGuildInfo(stGSGuildInfo& st);
    void showMemberlst(MemberList lst);
    void showaskJoinLst(const JoinList& lst, int curPage, int maxPage);
    void setPowerChange(const GuildPowerChange& change);
    void setGuildNotice(const std::string& notice);
    void CancelHandle();
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;
    void dispose() override;

    // The item tooltip's exchange and donate buttons (for the warehouse page,
    // which keeps them until it is built), with the item's "64id".
    void dispatchEvent(const std::string& name, const std::string& id64);
    std::vector<std::pair<std::string, std::string>> events;

    // Taps (and tests).
    void selectTab(int index);
    void onMembersTabTap();
    void onMemberTap(const std::shared_ptr<guildMembercell>& cell);
    void hideMemberSelection();
    void onAction(int id);
    void openJoinView();
    void answerJoin(guildjoinmembercell& row, bool allow);
    void page(int type, int step);
    void donate();
    void showHelp();

    struct PageState {
        int cur = 1;
        int max = 1;
    };
    const PageState& pageInfo(int type) { return m_pageInfo[type]; }
    const MemberList& memberlst() const { return memberlst_; }
    const std::vector<std::shared_ptr<guildMembercell>>& memberCells() const { return memberCells_; }
    const std::vector<std::shared_ptr<guildjoinmembercell>>& joinCells() const { return joinCells_; }
    const std::string& cur_guildMembername() const { return cur_guildMembername_; }
    bool joinWaiting() const { return m_isJoinWaiting; }
    bool memberViewShown();
    const std::vector<std::string>& powerNames() const { return zwStrLst; }
    // Sorting key order of the member list: online, then power, then level.
    static void sortMembers(MemberList& lst);

    std::string myGuildName;
    // The guild's name as the server sent it, sent back in join answers (a
    // name that fills its field has no text form that fits).
    Bytes myGuildWireName;
    int myGuildId = 0;

private:
    void LoadokInit() override;
    void onPageBuilt(int index);
    void onTabSelected(int index);
    void buildMembersPage();
    void buildJoinRows();
    void showMemberPage();
    void refreshPaging(int type);
    void requestJoinPage();
    void requestMembers();
    void requestGuildInfo();
    void showPowerName();
    void showBuffsAndCount();
    void showFunds();
    void showLevelGate();
    void showPowerButtons();
    void layoutActions();
    std::string powerName(int power) const;
    int myPower() const;

    std::vector<std::string> zwStrLst;
    bool m_isGot = false;
    bool m_bInitGuildInfo = false;
    std::map<int, PageState> m_pageInfo;
    std::map<int, std::array<int, 3>> m_pageWidget;
    std::vector<std::shared_ptr<guildMembercell>> memberCells_;
    std::vector<std::shared_ptr<guildjoinmembercell>> joinCells_;
    MemberList memberlst_;
    std::string cur_guildMembername_;
    Bytes cur_wireName_;
    int cur_guildMemberPower_ = 0;
    std::weak_ptr<guildMembercell> cur_cMemverCell_;
    bool m_isJoinWaiting = false;
    std::optional<std::map<int, std::string>> buffData;
    int helpIndex_ = 9;
};

} // namespace client
