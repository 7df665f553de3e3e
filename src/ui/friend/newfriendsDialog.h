#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "component/VzPanel.h"
#include "ui/friend/SocialBits.h"

namespace client {

class stRelationInfo;

// One row of the relations dialog, cloned from the row template.
class newroleinfocell : public VzPanel {
public:
    void seinfo(const social::RelationRow& row);
    void reset();
    void setSelected(bool on);

    int32_t f_id = -1;
    std::string f_name;
    bool isSelected = false;
    std::function<void(newroleinfocell&)> handle;
};

// The player's friends, the players nearby, the enemies and the blacklist,
// five rows a page, with an action panel for the selected row. A list reply
// fills only the tab of its own kind; a delete's result asks again for the
// kind that was deleted from.
class newfriendsDialog : public VzDialog {
public:
    static constexpr int TYPE_NORMAL = 0, TYPE_BATTLE = 1;
    static constexpr int PAGE_MAX = social::PAGE_MAX;
    static constexpr int TOP_GAP = 7, CELL_HEIGHT = 98, CELL_GAP = 4;
    static constexpr int BTN_LEFT = 22, BTN_TOP = 20, BTN_WIDTH = 170, BTN_HEIGHT = 60, BTN_H_GAP = 16, BTN_V_GAP = 16;
    static constexpr int TAB_FRIENDS = 5, TAB_NEARBY = 6, TAB_ENEMIES = 7, TAB_BLACKLIST = 8;
    static constexpr int ROW_TEMPLATE = 14, ROWS = 44, ACTIONS = 21;
    static constexpr int BTN_EQUIP = 22, BTN_CHAT = 23, BTN_TEAM = 24, BTN_BLACKLIST = 25, BTN_DELETE = 26,
                         BTN_ADD = 12, BTN_UNBLOCK = 45, BTN_BATTLE = 49;
    static constexpr int BTN_PREV = 40, PAGE_PANEL = 41, PAGE_LABEL = 42, BTN_NEXT = 43;
    static constexpr int ADD_BOX = 46, BTN_ADD_NAME = 47, EDIT_NAME = 48;
    static constexpr int BTNS[] = {22, 23, 24, 25, 26, 12, 45, 49};

    static inline std::shared_ptr<newfriendsDialog> instance;
    static newfriendsDialog& getme();
    static void registerMaker();
    static void sendQuestBlackLstMsg();
    // The action buttons of a list kind, in order (none for the enemies).
    static std::vector<int> buttonsOf(int kind);

    void LoadokInit() override;
    void onClose() override;

    void setType(int type);
    int type() const { return m_iType; }
    // A list reply of a kind: shown from page 1 when it is the kind shown.
    void Rec_Lst(const std::vector<std::shared_ptr<stRelationInfo>>& list, int kind);
    void Rec_DelFriends();
    void selectTab(int kind);
    void showPage(int page);
    void prevPage() { showPage(m_curPage - 1); }
    void nextPage() { showPage(m_curPage + 1); }
    void onAction(int button);

    int kindShown() const { return curshowtype; }
    int page() const { return m_curPage; }
    int pageCount() const { return m_maxPage; }
    const std::vector<std::shared_ptr<newroleinfocell>>& cells() const { return m_cells; }
    const std::string& selectedName() const { return cur_selectName; }

private:
    void select(newroleinfocell& cell);
    void layoutButtons();
    void hideActions();
    void sendDelete();
    size_t shownCount() const;

    int m_iType = TYPE_NORMAL;
    int curshowtype = 0;
    // The last list reply's entries; a page reads only its own five.
    std::vector<std::shared_ptr<stRelationInfo>> m_FriendList;
    std::vector<social::RelationRow> m_nearPlayers;
    bool m_haveList = false;
    int m_curPage = 1, m_maxPage = 1;
    std::vector<std::shared_ptr<newroleinfocell>> m_cells;
    std::string cur_selectName;
    int32_t cur_onlyId = -1;
    // The kind of the last delete sent, which its result asks for again.
};

} // namespace client
