/*
 * Runs the team window: it sends the player's requests and redraws from the replies handed to its
 * Rec_ methods and be_delet(). Member data goes into myteamLst and from there into cards, nearby
 * teams and players go into curlst and from there into rows, and both sets of widgets are thrown
 * away and rebuilt on a change. Team id, captaincy and join mode are read from the main player at
 * each use, so that object has to be up to date before a Rec_ method is called. A tapped card is
 * remembered in Cur_selectman, which the member menu acts on.
 */
#include "ui/team/TeammDialog.h"

#include <algorithm>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzTab.h"
#include "component/VzTouchSheet.h"
#include "core/Brov_Main.h"
#include "core/CreatureManager.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "engine/VzFilter.h"
#include "ui/DialogBits.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"
#include "ui/friend/MsgDef/RelationMessages.h"
#include "ui/friend/SocialBits.h"
#include "ui/guild/MsgProc_Guild.h"
#include "ui/hud/HudText.h"
#include "ui/lua/LuaScript.h"
#include "ui/otherEqinfoDialog.h"
#include "ui/team/MsgDef/TeamMessages.h"
#include "ui/team/StructDef/stSendSingleMemberInfoBase.h"
#include "ui/team/TeamStaticOp.h"

namespace client {

namespace {

constexpr const char* kName = TeammDialog::kDialogName;
constexpr const char* kLayout = "teammDialog";
// Component ids inside the card and row templates; the clones are searched by the same ids, so
// they have to match the layout.
constexpr int CARD_NAME = 68, CARD_JOB = 65, CARD_LEVEL = 66, CARD_HEAD = 67, CARD_BADGE = 89, CARD_CAPTAIN = 154,
              CARD_HIGHLIGHT = 164;
constexpr int ROW_NAME = 98, ROW_JOB = 108, ROW_LEVEL = 109, ROW_THIRD = 107, ROW_HEAD = 157, ROW_INVITE = 140,
              ROW_APPLY = 148;

using bits::sendNow;

// Text 3 for job 2, text 4 for job 3, and text 2 for any other value, unknown jobs included.
std::string jobName(int job) { return bits::text("system", job == 2 ? 3 : job == 3 ? 4 : 2); }

void showHead(VzPanel* p, int job, int sex)
{
    if (!p) return;
    const std::string face = social::pairedFace("teamicon_", job, sex);
    if (!face.empty()) p->setBgImage(face, "1");
    p->setVisible(!face.empty());
}

// 0 means no team, and also that there is no main player yet.
int groupId() { return Game::hasMainPlayer() ? Game::mainPlayer().m_nGroupID : 0; }
bool isCaptain() { return Game::hasMainPlayer() && Game::mainPlayer().m_nGroupMater != 0; }
std::string ownName() { return Game::hasMainPlayer() ? Game::mainPlayer().m_szName : std::string(); }

std::array<uint8_t, 8> idOf(const stSendSingleMemberInfoBase& m) { return m.GetInt64("dwOnlyId"); }

// Only sends the request; the members come back later in a message of the same number.
void askTeam(uint32_t id)
{
    TeamInfomationDecoder m;
    m.SetValue("dwGroupId", id);
    sendNow(m);
}

void filterLabels(VzComponent& c, std::initializer_list<int> ids)
{
    for (int id : ids)
        if (auto l = bits::find<VzLabel>(c, id)) l->setNativeFilter({VzFilter::nameNativeFilter});
}

} // namespace

// ---------------------------------------------------------------- cells

void singlePlayerCard::setInfo(const TeamCardData& obj)
{
    // The copy stays with the card because the tap handlers read the name and id from it long
    // after this call.
    dat = obj;
    if (auto l = bits::find<VzLabel>(*this, CARD_NAME)) l->setText(hud::stripZoneTags(obj.szname));
    if (auto l = bits::find<VzLabel>(*this, CARD_JOB)) l->setText(jobName(obj.job));
    if (auto l = bits::find<VzLabel>(*this, CARD_LEVEL)) l->setText("Lv." + std::to_string(obj.lvl));
    if (auto p = bits::find<VzPanel>(*this, CARD_BADGE)) p->setVisible(obj.isMaster);
    if (auto l = bits::find<VzLabel>(*this, CARD_CAPTAIN)) {
        l->setVisible(obj.isMaster);
        // For a captain in a team of four the caption is text 235 followed by " 4/15"; other cards
        // get an empty one.
        l->setText(obj.isMaster ? bits::text("system", 235) + " " + obj.count : std::string());
    }
    showHead(bits::find<VzPanel>(*this, CARD_HEAD).get(), obj.job, obj.sex);
    filterLabels(*this, {CARD_NAME, CARD_JOB, CARD_LEVEL, CARD_CAPTAIN});
}

void singlePlayerCard::setSelected(bool isSelected)
{
    if (auto p = bits::find<VzPanel>(*this, CARD_HIGHLIGHT)) p->setVisible(isSelected);
}

// Type 1 is a player who can be invited, type 2 a team that can be applied to; the type picks the
// visible button and the colour of the third column.
void playerNearBycell::setInfo(const TeamNearRow& player, int type)
{
    row = player;
    if (auto l = bits::find<VzLabel>(*this, ROW_NAME)) l->setText(hud::stripZoneTags(player.m_szName));
    if (auto l = bits::find<VzLabel>(*this, ROW_JOB)) l->setText(jobName(player.m_nJob));
    if (auto l = bits::find<VzLabel>(*this, ROW_LEVEL)) l->setText("Lv." + std::to_string(player.m_nLevel));
    if (auto l = bits::find<VzLabel>(*this, ROW_THIRD)) {
        // For a type 2 row this field holds the team's size, such as "4/15", put there by
        // Rec_myteamLst; an empty one shows text 223.
        l->setText(player.m_szGuildName.empty() ? bits::text("system", 223) : player.m_szGuildName);
        l->setTextColor(type == 1 ? 0xEADF9D : 0xFFCC00);
    }
    showHead(bits::find<VzPanel>(*this, ROW_HEAD).get(), player.m_nJob, player.m_nSex);
    if (auto b = bits::find<VzButton>(*this, ROW_INVITE)) b->setVisible(type == 1);
    if (auto b = bits::find<VzButton>(*this, ROW_APPLY)) b->setVisible(type == 2);
    filterLabels(*this, {ROW_NAME, ROW_JOB, ROW_LEVEL, ROW_THIRD});
}

// ---------------------------------------------------------------- dialog

TeammDialog& TeammDialog::getme()
{
    // The window is built on the first call and kept in instance until the callback bound here
    // resets it, after which the next call builds a new one.
    if (!instance) {
        instance = std::make_shared<TeammDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build(kLayout, instance);
        instance->setDialogName(kName);
    }
    return *instance;
}

void TeammDialog::registerMaker()
{
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
}

// Sends the wish only. The marks follow the main player's m_nGroupType and move when
// Rec_setTypeSccess() runs.
void TeammDialog::sendGroupTypeset(int type)
{
    TeamBaseInfoEncoder m;
    m.SetValue("btType", type);
    sendNow(m);
}

void TeammDialog::freshIfShown()
{
    // Looks at instance directly, since getme() would build the window just to refresh it. A
    // window still loading counts as shown.
    if (instance && (instance->visible() || instance->isloading())) instance->freshButtons();
}

void TeammDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    if (auto tab = getTab(TAB)) {
        tab->addEventListener(VzTab::TabSelected, [this](platform::Event&) {
            if (auto t = getTab(TAB)) onPage(t->selectindex());
        });
    }
    for (int i = 0; i < 3; ++i) {
        const int mode = i;
        if (auto p = getPanel(MODE_AREAS[i])) {
            // The mark's caption is part of the area.
            p->setTouchesWholeArea(true);
            p->addEventListener(VzEvent::Triggered, [this, mode](platform::Event&) { chooseMode(mode); });
        }
    }
    // The tab captions stand 6 units in from their buttons' left edge.
    for (int id : {9, 10, 11})
        if (auto b = getButton(id)) {
            b->setTextFieldXY(6, 0);
            b->setText(b->text());
        }
    // The templates stay hidden and serve only as sources for cloning, which is why each clone is
    // made visible by hand.
    for (int id : {CARD_TEMPLATE, ROW_TEMPLATE, MENU})
        if (auto p = getPanel(id)) p->setVisible(false);
    for (int id : {CARDS, TEAM_ROWS, PLAYER_ROWS})
        if (auto s = getTouchSheet(id)) s->setCross(false);
    for (int id : {150, 151, 152, 158, 159, 160, 161, 162, 163})
        if (auto l = getLabel(id)) l->setNativeFilter({VzFilter::nameNativeFilter});

    if (auto b = getButton(BTN_CREATE)) b->addActionListener([this](platform::Event&) { create(); });
    if (auto b = getButton(BTN_LEAVE)) b->addActionListener([this](platform::Event&) { leave(); });
    if (auto b = getButton(BTN_REFRESH)) b->addActionListener([this](platform::Event&) { refresh(); });
    for (int id : {MENU_CHAT, MENU_EQUIP, MENU_GUILD, MENU_FRIEND, MENU_CAPTAIN, MENU_REMOVE}) {
        const int button = id;
        if (auto b = getButton(id)) b->addActionListener([this, button](platform::Event&) { menuAction(button); });
    }
    clearCards();
    if (groupId() != 0) {
        if (auto b = getButton(BTN_CREATE)) b->setVisible(false);
        // The cards stay empty until the reply reaches Rec_myteamLst().
        askOwnTeam();
    } else if (auto b = getButton(BTN_CREATE)) {
        b->setVisible(true);
    }
    Rec_setTypeSccess();
    onPage(0);
    freshButtons();

    // A tap anywhere in the dialog closes the member menu, except the tap
    // that opened it. Every tap inside the dialog reaches it once as its own
    // tap, after the taps of the controls under the finger have bubbled up
    // (those are answered by the controls themselves), so only the dialog's
    // own taps count here.
    addEventListener(VzEvent::Triggered, [this](platform::Event& e) {
        if (e.target() != this) return;
        const auto* touch = e.dataAs<platform::Touch>();
        if (opentype && touch && opentype->matches(*touch)) {
            // The mark is good for one tap: it is used up here, so the next tap in the dialog
            // closes the menu.
            opentype.reset();
            return;
        }
        opentype.reset();
        closeMenu();
    });
    // Opening the window also sends the join mode: the player's present one, or 2 when there is no
    // main player.
    sendGroupTypeset(Game::hasMainPlayer() ? Game::mainPlayer().m_nGroupType : 2);
}

void TeammDialog::setVisible(bool v)
{
    VzDialog::setVisible(v);
    if (v) freshButtons();
}

void TeammDialog::onClose()
{
    clearCards();
    for (int id : {TEAM_ROWS, PLAYER_ROWS})
        if (auto s = getTouchSheet(id)) s->Clear(true);
    // Clearing the sheets is not enough to free the rows, as m_rows holds shared pointers to them
    // too.
    m_rows.clear();
    if (control::instance) control::instance->ClosethisDialog(this);
    else Close();
}

bool TeammDialog::menuShown()
{
    auto m = getPanel(MENU);
    return m && m->visible();
}

void TeammDialog::freshButtons()
{
    const bool team = groupId() != 0;
    if (auto b = getButton(BTN_CREATE)) b->setVisible(!team);
    if (auto b = getButton(BTN_LEAVE)) b->setVisible(team);
    if (auto b = getButton(BTN_REFRESH)) b->setVisible(team);
    // Without a team the menu's entries and height are left as they are; tapCard() calls this
    // method again before it shows the menu.
    if (!team) return;
    const bool captain = isCaptain();
    for (int id : {MENU_CAPTAIN, MENU_REMOVE})
        if (auto b = getButton(id)) b->setVisible(captain);
    // The two captain entries are hidden from plain members, so the panel shrinks from 252 to 176
    // with them.
    if (auto m = getPanel(MENU)) m->setHeight(captain ? MENU_CAPTAIN_HEIGHT : MENU_MEMBER_HEIGHT);
}

void TeammDialog::askOwnTeam()
{
    if (groupId() != 0) askTeam(uint32_t(groupId()));
}

// Drops the widgets and the selection but leaves myteamLst alone, so buildCards() can start with
// this call and then rebuild from the list.
void TeammDialog::clearCards()
{
    if (auto s = getTouchSheet(CARDS)) s->Clear(true);
    m_cards.clear();
    m_cCurTeamMember.reset();
}

void TeammDialog::buildCards()
{
    clearCards();
    auto sheet = getTouchSheet(CARDS);
    auto tmpl = getPanel(CARD_TEMPLATE);
    const std::string own = ownName();
    // At most 15 cards are made, 112 units apart: the third one (i = 2) stands at 224.
    for (size_t i = 0; i < myteamLst.size() && i < size_t(MAX_CARDS); ++i) {
        auto card = std::make_shared<singlePlayerCard>();
        if (tmpl) bits::cloneRow(*card, *tmpl);
        card->setVisible(true);
        card->setInfo(myteamLst[i]);
        card->setSelected(false);
        if (auto h = bits::find<VzPanel>(*card, CARD_HIGHLIGHT)) {
            card->addChildAt(h, 0); // behind the card's other content
            // The highlight covers no tap this way; touches go to the card itself.
            h->setTouchable(false);
        }
        card->setPosition(0, CARD_PITCH * float(i));
        card->handle = [this](singlePlayerCard& c) { tapCard(c); };
        // The listener is stored in the card, so a shared pointer captured there would keep the
        // card alive for good.
        std::weak_ptr<singlePlayerCard> weak = card;
        card->addEventListener(VzEvent::Triggered, [this, weak, own](platform::Event& e) {
            auto c = weak.lock();
            // The player's own card opens no menu; it is recognised by name.
            if (!c || c->dat.szname == own || !c->handle) return;
            c->handle(*c);
            // The dialog's own tap that follows this one leaves the menu open.
            const auto* touch = e.dataAs<platform::Touch>();
            // Marked only if the tap left the menu open. A second tap on the selected card has
            // just closed it, and then the dialog's own tap has nothing to spare.
            if (touch && menuShown()) opentype = TapMark::of(*touch);
        });
        if (sheet) sheet->addChild(card);
        m_cards.push_back(card);
    }
}

// Takes the reply for any team. If the player's name is among the members it replaces the own
// team's list and cards; otherwise the team becomes one nearby row, shown by its captain. Null
// entries are skipped but still count towards the size text.
void TeammDialog::Rec_myteamLst(const std::vector<const stSendSingleMemberInfoBase*>& members,
                                const std::array<uint8_t, 8>& masterId, uint32_t gid)
{
    const std::string own = ownName();
    const bool mine = std::any_of(members.begin(), members.end(), [&](const auto* m) { return m && m->szName() == own; });
    const std::string count = std::to_string(members.size()) + "/15";
    if (mine) {
        myteamLst.clear();
        Cur_mygroupMasterId = masterId;
        auto card = [&](const stSendSingleMemberInfoBase& m) {
            TeamCardData d;
            d.szname = m.szName();
            d.job = m.job();
            d.lvl = m.lvl();
            d.sex = m.sex();
            d.bysId = idOf(m);
            d.isMaster = d.bysId == masterId;
            d.count = count;
            return d;
        };
        // Two passes put the captain first and keep the others in the order received. With members
        // A, B, C and captain B the cards read B, A, C.
        for (const auto* m : members)
            if (m && idOf(*m) == masterId) myteamLst.push_back(card(*m));
        for (const auto* m : members)
            if (m && idOf(*m) != masterId) myteamLst.push_back(card(*m));
        buildCards();
    } else if (std::find(Cur_nearByGroupIdLst.begin(), Cur_nearByGroupIdLst.end(), gid) == Cur_nearByGroupIdLst.end()) {
        // The id is noted before the captain is looked for, so a repeated reply for the same team
        // adds no second row.
        Cur_nearByGroupIdLst.push_back(gid);
        for (const auto* m : members)
            if (m && idOf(*m) == masterId) {
                // The size text goes into the guild name field, which a team's row shows as its
                // third column.
                curlst.push_back({m->szName(), m->job(), m->lvl(), count, m->btSex()});
                break;
            }
        if (curlstType == 2) drawRows(2);
    }
    freshButtons();
}

// On success the cards go at once; on failure the team is asked for again, so the cards match what
// the server holds.
void TeammDialog::Rec_LeaveComplete(bool left)
{
    if (left) {
        myteamLst.clear();
        clearCards();
    } else {
        askOwnTeam();
    }
    freshButtons();
}

void TeammDialog::be_delet(int type)
{
    // Type 0 or a team id of 0 empties the cards. Otherwise the player is still in a team, and its
    // members are asked for anew.
    if (type == 0 || groupId() == 0) {
        myteamLst.clear();
        clearCards();
    } else {
        askOwnTeam();
    }
}

void TeammDialog::Rec_setTypeSccess()
{
    // With no main player the mode is -1, which matches no index and hides all three marks.
    const int mode = Game::hasMainPlayer() ? Game::mainPlayer().m_nGroupType : -1;
    for (int i = 0; i < 3; ++i)
        if (auto p = getPanel(MODE_MARKS[i])) p->setVisible(i == mode);
}

void TeammDialog::chooseMode(int mode) { sendGroupTypeset(mode); }

// Page 0 is the own team, 1 the nearby teams, and any other value the nearby players. Pages and
// row types run opposite ways: page 1 draws type 2 rows, page 2 draws type 1 rows.
void TeammDialog::onPage(int page)
{
    auto header = getPanel(NEAR_HEADER);
    if (page == 0) {
        if (header) header->setVisible(false);
        return;
    }
    if (header) header->setVisible(true);
    if (auto l = getLabel(HEADER_TEAMS)) l->setVisible(page == 1);
    if (auto l = getLabel(HEADER_PLAYERS)) l->setVisible(page == 2);
    curlst.clear();
    if (page == 1) {
        curlstType = 2;
        // Forgetting the ids lets the replies to the requests below add their rows again.
        Cur_nearByGroupIdLst.clear();
        // curlst is empty here, so this only wipes the old rows; new ones appear one by one as
        // Rec_myteamLst() gets each reply.
        drawRows(2);
        for (int id : CreatureManager::GetNearByGroupIdLst()) askTeam(uint32_t(id));
    } else {
        curlstType = 1;
        for (const auto& c : CreatureManager::GetNearByPlayerLst()) {
            auto* p = dynamic_cast<Player*>(c.get());
            if (!p) continue;
            // A negative level is raised to 0 before the cast, since -1 would turn into
            // 4294967295.
            curlst.push_back({p->m_szName, p->m_nJob, uint32_t(std::max(0, p->m_nLevel)), p->m_szGuildName, p->m_nSex});
        }
        drawRows(1);
    }
}

void TeammDialog::drawRows(int type)
{
    // Both sheets are emptied whatever the type, so rows of the page left behind do not linger.
    for (int id : {TEAM_ROWS, PLAYER_ROWS})
        if (auto s = getTouchSheet(id)) s->Clear(true);
    m_rows.clear();
    auto sheet = getTouchSheet(type == 2 ? TEAM_ROWS : PLAYER_ROWS);
    auto tmpl = getPanel(ROW_TEMPLATE);
    for (size_t i = 0; i < curlst.size(); ++i) {
        auto cell = std::make_shared<playerNearBycell>();
        if (tmpl) bits::cloneRow(*cell, *tmpl);
        cell->setVisible(true);
        cell->setInfo(curlst[i], type);
        cell->setPosition(0, ROW_PITCH * float(i));
        cell->handle = [this](playerNearBycell& c) { Cur_selectManName = c.row.m_szName; };
        cell->yq_handle = [](playerNearBycell& c) {
            TeamInviteEnDecoder m;
            m.SetValue("szName", c.row.m_szName);
            sendNow(m);
        };
        // The row of a team carries its captain's name, so the application is addressed to the
        // captain. Job and level are sent as 0.
        cell->sq_handle = [](playerNearBycell& c) {
            TeamAgreeJoinEncoder m;
            m.SetValue("szName", c.row.m_szName);
            m.SetValue("btJob", 0);
            m.SetValue("dwLevel", 0);
            sendNow(m);
        };
        std::weak_ptr<playerNearBycell> weak = cell;
        if (auto b = bits::find<VzButton>(*cell, ROW_INVITE)) b->addActionListener([weak](platform::Event&) {
            // The name is stored first, then the request goes out; the weak pointer guards against
            // a row that has been redrawn away.
            if (auto c = weak.lock()) c->handle(*c), c->yq_handle(*c);
        });
        if (auto b = bits::find<VzButton>(*cell, ROW_APPLY)) b->addActionListener([weak](platform::Event&) {
            if (auto c = weak.lock()) c->handle(*c), c->sq_handle(*c);
        });
        if (sheet) sheet->addChild(cell);
        m_rows.push_back(cell);
    }
}

void TeammDialog::tapCard(singlePlayerCard& card)
{
    auto current = m_cCurTeamMember.lock();
    // The selected card again: the menu closes.
    if (current && current->dat.bysId == card.dat.bysId) {
        closeMenu();
        return;
    }
    if (current) current->setSelected(false);
    card.setSelected(true);
    // The weak pointer can only be taken from a shared owner, so the card is looked up in m_cards
    // by its address.
    for (auto& c : m_cards)
        if (c.get() == &card) m_cCurTeamMember = c;
    // A copy, so the menu still knows its member after a new team reply has replaced the cards.
    Cur_selectman = card.dat;
    // Has to come before the menu is shown: it sets the captain entries and the height for the
    // player's present rank.
    freshButtons();
    if (auto m = getPanel(MENU)) m->setVisible(true);
}

// Cur_selectman keeps its value, which menuAction() relies on when it closes the menu before
// acting.
void TeammDialog::closeMenu()
{
    if (auto m = getPanel(MENU)) m->setVisible(false);
    if (auto c = m_cCurTeamMember.lock()) c->setSelected(false);
    m_cCurTeamMember.reset();
}

void TeammDialog::menuAction(int button)
{
    const std::string name = Cur_selectman.szname;
    closeMenu();
    opentype.reset();
    // Nothing is sent before a first card has been chosen, when the stored name is still empty.
    if (name.empty()) return;
    switch (button) {
    case MENU_CHAT: chatDialog::setPrivateChat(name); break;
    case MENU_EQUIP: otherEqinfoDialog::setotherid(name); break;
    case MENU_GUILD: MsgProc_Guild::inviteFromTeam(name); break;
    case MENU_FRIEND: {
        stRelationAdd m;
        m.SetValue("btType", RelationList::LIST_FRIEND);
        m.SetValue("szName", name);
        sendNow(m);
        break;
    }
    case MENU_CAPTAIN: {
        // Asked again at the tap, as the captaincy may have passed on since the entries were last
        // shown or hidden.
        if (!isCaptain()) break;
        TeamChangeCaptainEnDecoder m;
        m.SetValue("szName", name);
        sendNow(m);
        break;
    }
    case MENU_REMOVE: {
        if (!isCaptain()) break;
        TeamJoinEncoder m;
        // Removal names the member by the full eight-byte id, while the other entries go by name.
        m.SetValue("dwOnlyid", Cur_selectman.bysId);
        sendNow(m);
        break;
    }
    default: break;
    }
}

void TeammDialog::create() { TeamStaticOp::Createteam(); }

// Only asks to leave; the cards remain until Rec_LeaveComplete() or be_delet() clears them.
void TeammDialog::leave()
{
    TeamQuitEncoder m;
    m.SetValue("dwOnlyid", Brov_Main::dwUserOnlyId());
    sendNow(m);
}

// The cards vanish at once and return with the reply. Without a team no request is sent and the
// list stays empty.
void TeammDialog::refresh()
{
    myteamLst.clear();
    clearCards();
    askOwnTeam();
}

} // namespace client
