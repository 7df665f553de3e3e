/*
 * Shows friends, nearby players, enemies and the blacklist in tabs, page by page, and runs actions
 * on a chosen row. selectTab sets curshowtype, which decides the row source, the buttons and the
 * list a deletion acts on; nearby players are read at once from CreatureManager, while the other
 * kinds are requested and arrive in Rec_Lst. Both ways end in showPage, which refills a fixed set
 * of cells. Clicking a cell runs select, which stores the row's name and id for onAction.
 */
#include "ui/friend/newfriendsDialog.h"

#include <algorithm>

#include "component/VzButton.h"
#include "component/VzEdit.h"
#include "component/VzLabel.h"
#include "core/CreatureManager.h"
#include "creatures/Player.h"
#include "engine/VzFilter.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"
#include "ui/friend/MsgDef/RelationMessages.h"
#include "ui/friend/SocialBits.h"
#include "ui/guild/GuildBits.h"
#include "ui/hud/HudDialogs.h"
#include "ui/lua/LuaScript.h"
#include "ui/otherEqinfoDialog.h"
#include "ui/team/TeamStaticOp.h"

namespace client {

namespace {

constexpr const char* kName = "newfriendsDialog";
constexpr const char* kLayout = "ui_newFriends";
constexpr int ROW_NAME = 16, ROW_LEVEL = 17, ROW_JOB = 18, ROW_GUILD = 19, ROW_FACE = 39;

using bits::sendNow;

void askList(int kind)
{
    stRelationGetList m;
    m.SetValue("btType", kind);
    sendNow(m);
}

void addRelation(int kind, const std::string& name) { social::askToAdd(kind, name); }

// The battle team's invitation (44/25).
class stGlobalMinGuildInviteInter : public Struct {
public:
    // Group and number share the command: 44 * 256 + 25 = 11289.
    static constexpr int value = 11289;
    stGlobalMinGuildInviteInter()
    {
        AddProperty("szName", TYPE_STRING, _MAX_NAME_LEN);
        read(std::nullopt);
        cmd(value);
    }
};

} // namespace

// ---------------------------------------------------------------- row

void newroleinfocell::seinfo(const social::RelationRow& row)
{
    const social::RowTexts t = social::textsOf(row);
    f_id = row.id;
    // Requests need the name as received, so the cell keeps it apart from the stripped label text.
    f_name = row.name;
    if (auto l = bits::find<VzLabel>(*this, ROW_NAME)) l->setText(t.name);
    if (auto l = bits::find<VzLabel>(*this, ROW_LEVEL)) l->setText(t.level);
    if (auto l = bits::find<VzLabel>(*this, ROW_JOB)) l->setText(t.job);
    if (auto l = bits::find<VzLabel>(*this, ROW_GUILD)) l->setText(t.guild);
    if (auto p = bits::find<VzPanel>(*this, ROW_FACE)) {
        // Cells are reused from page to page, so an unknown look also clears the picture left by
        // an earlier row.
        if (t.face.empty()) p->setBgImage("");
        else p->setBgImage(t.face, "1");
        p->setVisible(!t.face.empty());
    }
    setVisible(true);
}

// Makes the cell blank and hidden; the empty f_name is also what makes select ignore it.
void newroleinfocell::reset()
{
    for (int id : {ROW_NAME, ROW_LEVEL, ROW_JOB, ROW_GUILD})
        if (auto l = bits::find<VzLabel>(*this, id)) l->setText("");
    if (auto p = bits::find<VzPanel>(*this, ROW_FACE)) p->setVisible(false);
    f_id = -1;
    f_name.clear();
    setSelected(false);
    setVisible(false);
}

void newroleinfocell::setSelected(bool on)
{
    isSelected = on;
    setBgImage(on ? "newf_cd_d" : "newf_celldi", "#32,32,192,42");
}

// ---------------------------------------------------------------- dialog

newfriendsDialog& newfriendsDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<newfriendsDialog>();
        instance->bindInstance([] { instance.reset(); });
        // The name is set before and after build, so the dialog carries kName on both sides of a
        // call that is given the layout's name instead.
        instance->setDialogName(kName);
        bits::build(kLayout, instance);
        instance->setDialogName(kName);
    }
    return *instance;
}

void newfriendsDialog::registerMaker()
{
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
    hud::registerCall("newfriendsDialog.sendQuestBlackLstMsg", [](const hud::Fields&) { sendQuestBlackLstMsg(); });
    // The war dialog's invitation opens the dialog in its battle-team mode.
    hud::registerCall("newfriendsDialog.setType", [](const hud::Fields& f) {
        // Works on an existing dialog and does not build one: without an instance the mode is
        // dropped.
        if (instance) instance->setType(f.empty() ? TYPE_NORMAL : bits::leadingInt(f[0]));
    });
}

// Needs no dialog. Rec_Lst drops a blacklist reply unless the blacklist tab is the one shown.
void newfriendsDialog::sendQuestBlackLstMsg() { askList(RelationList::LIST_BLOCK); }

// The order is the order of places in the button grid. BTN_BATTLE stands last so that hiding it
// leaves no hole; enemies get no actions.
std::vector<int> newfriendsDialog::buttonsOf(int kind)
{
    switch (kind) {
    case RelationList::LIST_FRIEND: return {BTN_EQUIP, BTN_CHAT, BTN_TEAM, BTN_DELETE, BTN_BLACKLIST, BTN_BATTLE};
    case RelationList::LIST_BLOCK: return {BTN_EQUIP, BTN_ADD, BTN_UNBLOCK};
    case RelationList::LIST_ALL: return {BTN_EQUIP, BTN_CHAT, BTN_ADD, BTN_TEAM, BTN_BLACKLIST};
    default: return {};
    }
}

void newfriendsDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    auto tmpl = getPanel(ROW_TEMPLATE);
    auto holder = getPanel(ROWS);
    for (int i = 0; i < PAGE_MAX; ++i) {
        auto cell = std::make_shared<newroleinfocell>();
        if (tmpl) bits::cloneRow(*cell, *tmpl);
        cell->setPosition(0, float(TOP_GAP + i * (CELL_HEIGHT + CELL_GAP)));
        for (int id : {ROW_NAME, ROW_LEVEL, ROW_JOB, ROW_GUILD})
            if (auto l = bits::find<VzLabel>(*cell, id)) l->setNativeFilter({VzFilter::nameNativeFilter});
        cell->reset();
        cell->handle = [this](newroleinfocell& c) { select(c); };
        // The listener is stored in the cell itself, so a shared pointer there would keep the cell
        // alive for good.
        std::weak_ptr<newroleinfocell> weak = cell;
        cell->addEventListener(VzEvent::Triggered, [weak](platform::Event&) {
            if (auto c = weak.lock(); c && c->handle) c->handle(*c);
        });
        if (holder) holder->addChild(cell);
        m_cells.push_back(cell);
    }
    if (tmpl) tmpl->setVisible(false);
    for (int id : {33, 34, 35, 36, PAGE_LABEL})
        if (auto l = getLabel(id)) l->setNativeFilter({VzFilter::nameNativeFilter});
    const std::pair<int, int> tabs[] = {{TAB_FRIENDS, RelationList::LIST_FRIEND},
                                        {TAB_NEARBY, RelationList::LIST_ALL},
                                        {TAB_ENEMIES, RelationList::LIST_ENEMY},
                                        {TAB_BLACKLIST, RelationList::LIST_BLOCK}};
    for (auto [button, kind] : tabs) {
        // Copied because a lambda cannot capture a structured binding before C++20.
        const int k = kind;
        if (auto b = getButton(button)) b->addActionListener([this, k](platform::Event&) { selectTab(k); });
    }
    for (int id : BTNS) {
        const int button = id;
        if (auto b = getButton(id)) b->addActionListener([this, button](platform::Event& e) {
            e.stopPropagation();
            onAction(button);
        });
    }
    if (auto b = getButton(BTN_PREV)) b->addActionListener([this](platform::Event&) { prevPage(); });
    if (auto b = getButton(BTN_NEXT)) b->addActionListener([this](platform::Event&) { nextPage(); });
    if (auto b = getButton(BTN_ADD_NAME)) b->addActionListener([this](platform::Event&) {
        if (auto e = getEdit(EDIT_NAME)) {
            addRelation(RelationList::LIST_FRIEND, e->text());
            e->setText("");
        }
    });
    // Comes last because it uses the cells set up above and requests the friends list, whose reply
    // fills them.
    selectTab(RelationList::LIST_FRIEND);
}

void newfriendsDialog::onClose()
{
    if (control::instance) control::instance->ClosethisDialog(this);
    else Close();
}

void newfriendsDialog::setType(int type)
{
    // Values other than TYPE_BATTLE count as normal.
    m_iType = type == TYPE_BATTLE ? TYPE_BATTLE : TYPE_NORMAL;
    layoutButtons();
}

// Clears the highlight but leaves cur_selectName and cur_onlyId, which onAction still needs after
// calling this.
void newfriendsDialog::hideActions()
{
    if (auto p = getPanel(ACTIONS)) p->setVisible(false);
    for (auto& c : m_cells)
        if (c->isSelected) c->setSelected(false);
}

void newfriendsDialog::selectTab(int kind)
{
    hideActions();
    const std::pair<int, int> tabs[] = {{TAB_FRIENDS, 0}, {TAB_NEARBY, 3}, {TAB_ENEMIES, 2}, {TAB_BLACKLIST, 1}};
    // The chosen tab shows the tab's pressed picture ("newf_tab_21") as its
    // own: a button draws slot 1 when up, so the slot list "21" alone would
    // leave it with no picture.
    for (auto [button, k] : tabs)
        if (auto b = getButton(button)) {
            if (k == kind) b->setBgImage("newf_tab_21");
            else b->setBgImage("newf_tab", "1");
        }
    // Set before the request and before layoutButtons: Rec_Lst compares replies with it, and
    // layoutButtons picks the buttons by it.
    curshowtype = kind;
    if (kind == RelationList::LIST_ALL) {
        m_nearPlayers.clear();
        for (const auto& c : CreatureManager::GetNearByPlayerLst()) {
            auto* p = dynamic_cast<Player*>(c.get());
            if (!p) continue;
            social::RelationRow r;
            r.name = p->m_szName;
            // A negative level would wrap in the cast, -1 becoming 4294967295, so it is raised to
            // 0. The row's id stays at its default of -1.
            r.level = uint32_t(std::max(0, p->m_nLevel));
            r.job = p->m_nJob;
            r.sex = p->m_nSex;
            r.guild = p->m_szGuildName;
            m_nearPlayers.push_back(std::move(r));
        }
        m_maxPage = social::pageCount(m_nearPlayers.size());
        showPage(1);
    } else {
        askList(kind);
    }
    layoutButtons();
    const bool friends = kind == RelationList::LIST_FRIEND;
    // The pager stands 216 further left on the friends tab, where the add-by-name box is shown as
    // well.
    const float x[] = {friends ? 217.f : 433.f, friends ? 266.f : 482.f, friends ? 397.f : 613.f};
    if (auto b = getButton(BTN_PREV)) b->setX(x[0]);
    if (auto p = getPanel(PAGE_PANEL)) p->setX(x[1]);
    if (auto l = getLabel(PAGE_LABEL)) l->setX(x[1]);
    if (auto b = getButton(BTN_NEXT)) b->setX(x[2]);
    if (auto p = getPanel(ADD_BOX)) p->setVisible(friends);
    if (auto b = getButton(BTN_ADD_NAME)) b->setVisible(friends);
    if (auto e = getEdit(EDIT_NAME)) e->setVisible(friends);
}

void newfriendsDialog::layoutButtons()
{
    for (int id : BTNS)
        if (auto b = getButton(id)) b->setVisible(false);
    const std::vector<int> list = buttonsOf(curshowtype);
    if (list.empty()) return;
    for (size_t i = 0; i < list.size(); ++i) {
        auto b = getButton(list[i]);
        if (!b) continue;
        // Two buttons to a row: i = 3 gives column 1, row 1.
        b->setPosition(float(BTN_LEFT + int(i % 2) * (BTN_WIDTH + BTN_H_GAP)),
                       float(BTN_TOP + int(i / 2) * (BTN_HEIGHT + BTN_V_GAP)));
        b->setVisible(list[i] != BTN_BATTLE || m_iType == TYPE_BATTLE);
    }
    // Rounds up and counts a hidden BTN_BATTLE too: the friends tab needs 3 rows for its 6 buttons
    // and also for the 5 seen in normal mode.
    const int rows = int((list.size() + 1) / 2);
    if (auto p = getPanel(ACTIONS)) p->setHeight(float(40 + (rows - 1) * BTN_V_GAP + rows * BTN_HEIGHT));
}

size_t newfriendsDialog::shownCount() const
{
    return curshowtype == RelationList::LIST_ALL ? m_nearPlayers.size() : m_FriendList.size();
}

// Takes over a server list and returns to page 1. Only the pointers are copied, which works
// because stRelationGetListRet::Clear leaves the entries themselves untouched.
void newfriendsDialog::Rec_Lst(const std::vector<std::shared_ptr<stRelationInfo>>& list, int kind)
{
    // A list of another kind (the blacklist asked for at start-up, a late
    // reply of the tab left) would fill this tab with rows whose actions
    // then act on the wrong list.
    if (kind != curshowtype) return;
    m_FriendList = list;
    m_haveList = true;
    m_maxPage = social::pageCount(m_FriendList.size());
    showPage(1);
}

void newfriendsDialog::showPage(int page)
{
    if (curshowtype != RelationList::LIST_ALL && !m_haveList && page != 1) return;
    // Seven rows make (7 + 4) / 5 = 2 pages, and an empty list still has page 1. A page outside
    // the range leaves the view as it was.
    m_maxPage = social::pageCount(shownCount());
    if (page < 1 || page > m_maxPage) return;
    m_curPage = page;
    guildbits::pageButton(getButton(BTN_PREV).get(), page > 1, "newf_prevPage", "newf_prevPageG");
    guildbits::pageButton(getButton(BTN_NEXT).get(), page < m_maxPage, "newf_nextPage", "newf_nextPageG");
    if (auto l = getLabel(PAGE_LABEL)) l->setText(std::to_string(page));
    // Reset first, so a short page leaves no old rows behind: page 2 of seven rows fills two cells
    // and the rest stay hidden.
    for (auto& c : m_cells) c->reset();
    const std::vector<social::RelationRow> rows =
        curshowtype == RelationList::LIST_ALL
            ? social::pageRows(m_nearPlayers, page, [](const social::RelationRow& r) { return r; })
            : social::pageRows(m_FriendList, page);
    for (size_t i = 0; i < rows.size() && i < m_cells.size(); ++i) m_cells[i]->seinfo(rows[i]);
    // The selection went with the reset, so the buttons that act on it go too.
    if (auto p = getPanel(ACTIONS)) p->setVisible(false);
}

void newfriendsDialog::select(newroleinfocell& cell)
{
    if (cell.f_name.empty()) return;
    for (auto& c : m_cells)
        if (c->f_name != cell.f_name) c->setSelected(false);
    cell.setSelected(true);
    if (auto p = getPanel(ACTIONS)) p->setVisible(true);
    cur_selectName = cell.f_name;
    cur_onlyId = cell.f_id;
}

// Deletes from the list that the current tab shows, as btType comes from curshowtype.
void newfriendsDialog::sendDelete()
{
    stRelationDelete m;
    m.SetValue("btType", curshowtype);
    // A double holds any 32-bit integer exactly, so the id survives the cast.
    m.SetValue("dwOnlyId", double(cur_onlyId));
    m.SetValue("szName", cur_selectName);
    sendNow(m);
}

// Fetches the list anew instead of removing a row; the reply comes back through Rec_Lst and shows
// page 1.
void newfriendsDialog::Rec_DelFriends() { askList(curshowtype); }

void newfriendsDialog::onAction(int button)
{
    hideActions();
    const std::string name = cur_selectName;
    switch (button) {
    case BTN_EQUIP:
        if (!name.empty()) otherEqinfoDialog::setotherid(name);
        break;
    case BTN_CHAT: chatDialog::setPrivateChat(name, this); break;
    case BTN_TEAM: TeamStaticOp::invite(name); break;
    case BTN_DELETE:
        // One question at a time: while another alert is open, the press does no more than hide
        // the panel.
        if (alertdialogmanager::isOpen()) return;
        alertdialogmanager::setAlertDialog(this, bits::text("system", 107), bits::text("system", 8),
                                           [this] { sendDelete(); }, bits::text("system", 9), [] {});
        break;
    case BTN_BLACKLIST: {
        if (alertdialogmanager::isOpen()) return;
        // The tab and the name are captured by value, so the confirmation acts on the row as it
        // was when the question was put.
        const bool friendsTab = curshowtype == RelationList::LIST_FRIEND;
        alertdialogmanager::setAlertDialog(
            this, bits::text("system", 106), bits::text("system", 8),
            [name, friendsTab] {
                addRelation(RelationList::LIST_BLOCK, name);
                // Asked for after the change was sent, so that the friends tab is refilled from
                // the server.
                if (friendsTab) askList(RelationList::LIST_FRIEND);
            },
            bits::text("system", 9), [] {});
        break;
    }
    case BTN_BATTLE: {
        stGlobalMinGuildInviteInter m;
        m.SetValue("szName", name);
        sendNow(m);
        break;
    }
    case BTN_ADD:
        // On the blacklist tab the name is taken off that list before the friend request goes out.
        if (curshowtype == RelationList::LIST_BLOCK) sendDelete();
        addRelation(RelationList::LIST_FRIEND, name);
        break;
    case BTN_UNBLOCK: sendDelete(); break;
    default: break;
    }
}

} // namespace client
