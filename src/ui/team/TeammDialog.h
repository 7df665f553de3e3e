#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "component/VzPanel.h"
#include "platform/display/Touch.h"

namespace client {

class stSendSingleMemberInfoBase;

// One member of the own team as a card shows it. Members are told apart by
// all eight bytes of their id: two roles may share the low 32 bits.
struct TeamCardData {
    std::string szname;
    int job = 0;
    uint32_t lvl = 0;
    int sex = 0;
    bool isMaster = false;
    std::array<uint8_t, 8> bysId{};
    std::string count;
};

// A row of the nearby pages: a team's captain (type 2) or a player (type 1).
struct TeamNearRow {
    std::string m_szName;
    int m_nJob = 0;
    uint32_t m_nLevel = 0;
    std::string m_szGuildName;
    int m_nSex = 0;
};

class singlePlayerCard : public VzPanel {
public:
    void setInfo(const TeamCardData& obj);
    void setSelected(bool isSelected);
    std::function<void(singlePlayerCard&)> handle;
    TeamCardData dat;
};

class playerNearBycell : public VzPanel {
public:
    void setInfo(const TeamNearRow& player, int type);
    std::function<void(playerNearBycell&)> handle, yq_handle, sq_handle;
    TeamNearRow row;
};

// The team window: the own team's member cards with the member menu, the
// teams and the players nearby, and the join mode.
class TeammDialog : public VzDialog {
public:
    static constexpr int TAB = 8, CARDS = 115, CARD_TEMPLATE = 64;
    static constexpr int BTN_CREATE = 58, BTN_LEAVE = 55, BTN_REFRESH = 57;
    static constexpr int MENU = 142, MENU_CHAT = 144, MENU_EQUIP = 54, MENU_GUILD = 143, MENU_FRIEND = 56,
                         MENU_CAPTAIN = 145, MENU_REMOVE = 147;
    static constexpr int MODE_AREAS[3] = {18, 20, 22};
    static constexpr int MODE_MARKS[3] = {19, 21, 23};
    static constexpr int NEAR_HEADER = 155, HEADER_TEAMS = 163, HEADER_PLAYERS = 161;
    static constexpr int TEAM_ROWS = 114, PLAYER_ROWS = 96, ROW_TEMPLATE = 97;
    static constexpr int MAX_CARDS = 15;
    static constexpr float CARD_PITCH = 112, ROW_PITCH = 112;
    static constexpr float MENU_CAPTAIN_HEIGHT = 252, MENU_MEMBER_HEIGHT = 176;

    static inline std::shared_ptr<TeammDialog> instance;
    static constexpr const char* kDialogName = "TeammDialog";
    static TeammDialog& getme();
    static void registerMaker();
    static void sendGroupTypeset(int type);
    // The buttons again when the dialog is shown (a look update of a creature).
    static void freshIfShown();

    void LoadokInit() override;
    void setVisible(bool v) override;
    void onClose() override;

    void freshButtons();
    void Rec_createFun() { freshButtons(); }
    void Rec_myteamLst(const std::vector<const stSendSingleMemberInfoBase*>& members, const std::array<uint8_t, 8>& masterId,
                       uint32_t gid);
    void Rec_LeaveComplete(bool left);
    void be_delet(int type);
    void Rec_setTypeSccess();

    void onPage(int page);
    void chooseMode(int mode);
    void tapCard(singlePlayerCard& card);
    void menuAction(int button);
    void create();
    void leave();
    void refresh();

    const std::vector<TeamCardData>& members() const { return myteamLst; }
    const std::vector<std::shared_ptr<singlePlayerCard>>& cards() const { return m_cards; }
    const std::vector<TeamNearRow>& nearRows() const { return curlst; }
    const std::vector<std::shared_ptr<playerNearBycell>>& rowCells() const { return m_rows; }
    bool menuShown();
    std::shared_ptr<singlePlayerCard> selectedCard() const { return m_cCurTeamMember.lock(); }

private:
    void clearCards();
    void buildCards();
    void drawRows(int type);
    void closeMenu();
    void askOwnTeam();

    std::vector<TeamCardData> myteamLst;
    std::array<uint8_t, 8> Cur_mygroupMasterId{};
    std::vector<uint32_t> Cur_nearByGroupIdLst;
    std::vector<TeamNearRow> curlst;
    int curlstType = 2;
    std::vector<std::shared_ptr<singlePlayerCard>> m_cards;
    std::vector<std::shared_ptr<playerNearBycell>> m_rows;
    std::weak_ptr<singlePlayerCard> m_cCurTeamMember;
    TeamCardData Cur_selectman;
    std::string Cur_selectManName;
    // The tap that opened the member menu, so that the same tap reaching the
    // dialog does not close it again.
    struct TapMark {
        int id = 0;
        int64_t timestamp = 0;
        float x = 0, y = 0;
        static TapMark of(const platform::Touch& t) { return {t.id, t.timestamp, t.globalX, t.globalY}; }
        bool matches(const platform::Touch& t) const {
            return id == t.id && timestamp == t.timestamp && x == t.globalX && y == t.globalY;
        }
    };
    std::optional<TapMark> opentype;
};

} // namespace client
