#pragma once
#include <array>
#include <functional>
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
class guildinfocell;
class itembox;
class stDonateLog;
class stItem;
class VzComponent;
class VzLabel;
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
// requests paged by the server) live in guildDialog.cpp; the warehouse
// (donation and warehouse grids, filters, log), the boss, the red packets,
// the list of all guilds and the bonfire in guildDialog_pages.cpp.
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

    // The item tooltip's exchange (TIPSEVENTGUILD1) and donate (TIPSEVENTGUILD2)
    // buttons with the item's 8-byte id ("64id"); fewer bytes are no data.
    void dispatchEvent(const std::string& name, const Bytes& id64);

    // ---- warehouse page (index 2)
    static constexpr int GRID_COLUMNS = 5, GRID_PITCH_X = 102, GRID_PITCH_Y = 100;
    static constexpr int DONATE_SLOTS = 60, STORE_SLOTS = 65, LOG_SHOWN = 20, LOG_PITCH = 61;
    using ItemList = std::vector<std::shared_ptr<stItem>>;
    using LogList = std::vector<std::shared_ptr<stDonateLog>>;
    // From the warehouse handler.
    void onGetGuildPackLst();
    void showMybaglst();
    void setGuildPackLst(const ItemList& lst, int attype);
    // The donation and the exchange each wait for their reply on the one
    // request gate (under the window's name, so the hold outlives a closing
    // and ends at the reply timeout); every reply frees its action, whether
    // or not a window exists.
    static constexpr const char* kDonate = "warehouse:donate";
    static constexpr const char* kExchange = "warehouse:exchange";
    static void setHaveDonate(bool isHave);
    static void setHaveExchange(bool isHave);
    void setGuildLog(const LogList& lst);
    void openLog();
    void flipJobFilter();
    void flipPriceFilter();
    void onWarehouseTabTap();
    bool jobFilter() const { return ismyJob; }
    bool priceFilter() const { return isCanBuy; }
    bool donateLocked() const;
    bool exchangeLocked() const;
    int placedSlots() const { return guildbagVp; }
    // Slot walk without its filters and marks (the bench's baseline).
    static inline bool plainSlots = false;

    // ---- boss page (index 3)
    void onBossTap();
    bool haveBoss() const { return m_bHaveBoss; }
    // ---- red packets (index 4)
    void showinfohbInfos();
    void sendRedPacket();
    void grabRedPackets();
    void toggleChoices(int which);
    void pickChoice(int which, int number);
    void updateCountdown();
    int redPacketCount() const { return hbCount_; }
    int redPacketGrabbed() const { return hbGrabbed_; }
    static constexpr int64_t SEND_GATE_MS = 1000;
    // Wall time in milliseconds since 1970 (the countdown's "now"); tests set it.
    static inline std::function<int64_t()> wallNowMs;
    // The local time's offset from UTC in seconds at a moment; tests set it.
    static inline std::function<int64_t(int64_t utcSeconds)> localOffsetSeconds;
    // ---- guild list (index 5)
    void showGuildLst(const std::vector<std::shared_ptr<stSingleGuildinfo>>& lst, int mxpage);
    bool guildListWaiting() const { return m_isGuildWaiting; }
    const std::vector<std::shared_ptr<guildinfocell>>& guildCells() const { return guildCells_; }
    // ---- bonfire (index 6)
    void onDoubleFireTap();
    int doubleFireState() const { return m_doubuleFireState; }
    // Pictures this dialog loaded (released when it is disposed).
    const std::vector<std::string>& loadedPictures() const { return loadedPics_; }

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
    // The gate key of the boss button (a summon or the base entry), which gets no answer.
    static constexpr const char* kBoss = "boss";

    void buildWarehousePage();
    void buildBossPage();
    void buildRedPacketPage();
    void buildGuildListPage();
    void buildBonfirePage();
    void selectWarehouse();
    void selectBoss();
    void requestGuildPage();
    void onRedPacketState(const std::vector<std::string>& f);
    void onBossState(const std::vector<std::string>& f);
    void showGridView(bool grid);
    void clearSheet(int id);
    std::shared_ptr<VzComponent> emptySlot(int n);
    void placeItem(int sheet, int n, const stItem& item, bool opera, int mode);
    void fillEmpty(int sheet, int from, int to);
    void setPicture(int panel, const std::string& name);
    void stopCountdown();
    void LoadokInit() override;
    void onPageBuilt(int index);
    void onEventTabSelected(int index);
    bool onEventPayload(int sub, const std::vector<std::string>& f);
    void disposePages();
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

    bool ismyJob = true, isCanBuy = true;
    int guildbagVp = 0;
    bool m_bHaveBoss = false;
    int m_doubuleFireState = 0;
    bool mboInitRedPacket = false;
    bool m_isGuildWaiting = false;
    bool countdownOn_ = false;
    int hbCount_ = 0, hbGrabbed_ = 0;
    int amountNo_ = 1, countNo_ = 1;
    struct {
        std::vector<std::string> arr0, arr1;
    } redbagdata;
    std::vector<std::shared_ptr<guildinfocell>> guildCells_;
    std::vector<std::string> loadedPics_;
    std::vector<std::shared_ptr<VzComponent>> logRows_;
};

} // namespace client
