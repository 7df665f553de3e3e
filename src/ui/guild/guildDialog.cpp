/*
 * Runs the window of the player's own guild: a summary, a paged member list with actions on the
 * tapped member, and a paged list of join requests, while further tabs go to onEventTabSelected
 * and onEventPayload. Requests leave through sendNow or as script packs, and replies come back
 * through methods such as showMemberlst, showaskJoinLst and setMyGuildInfo, which store the data
 * and redraw. The summary lives in the static myguildTemData, so a newly opened window can show
 * the last known values before a reply arrives. A reply may come before the rows it fills exist,
 * so the list methods check for that.
 */
#include "ui/guild/guildDialog.h"

#include <algorithm>
#include <cmath>

#include "ui/team/MsgDef/TeamMessages.h"
#include "ui/team/TeamStaticOp.h"
#include "ui/friend/MsgDef/RelationMessages.h"
#include "component/VzButton.h"
#include "component/VzEdit.h"
#include "component/VzLabel.h"
#include "component/VzProgressBar.h"
#include "component/VzTab.h"
#include "component/VzTabButton.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "engine/Sprintf.h"
#include "engine/VzFilter.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/guild/GuildBits.h"
#include "ui/guild/GuildWire.h"
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuildUser.h"
#include "ui/guild/MsgDef/stGlobalGuildChangeGuild.h"
#include "ui/guild/MsgDef/stGlobalGuildChangePowerLvl.h"
#include "ui/guild/MsgDef/stGlobalGuildCurGuildInfo.h"
#include "ui/guild/MsgDef/stGlobalGuildMasterRetAskJoin.h"
#include "ui/guild/MsgDef/stGlobalGuildMemberLeave.h"
#include "ui/guild/MsgDef/stGlobalGuildMemberList.h"
#include "ui/guild/MsgDef/stGlobalGuildSelfInfo.h"
#include "ui/guild/StructDef/stGSGuildInfo.h"
#include "ui/guild/StructDef/stSingleGuildMemberInfo.h"
#include "ui/guild/StructDef/stSingleGuildinfo.h"
#include "ui/guild/StructDef/szAskJoinUserInfo.h"
#include "ui/guild/guildMembercell.h"
#include "ui/guild/myguildTemData.h"
#include "ui/hud/HudDialogs.h"
#include "ui/hud/HudText.h"
#include "ui/lua/LuaScript.h"
#include "ui/otherEqinfoDialog.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

using guildbits::notice;
using guildbits::pageButton;
using guildbits::sendNow;

// The script packs below repeat this name as a literal, as in "guildDialog`10", so a change here
// has to be made there too.
constexpr const char* kName = "guildDialog";
// Tab buttons by page index; 341 covers the boss page's button while locked.
constexpr int kLockedBoss = 341;

// The cap is read from the number at the head of the level's text entry, so it follows the text
// table and not the server.
int guildLevelCap(int level) { return bits::leadingInt(bits::text("guildlvlplayers", level)); }

} // namespace

// Builds the window on the first call and returns the same one while instance is set. instance is
// assigned before the build, so code reached from the build that calls getme finds this object
// instead of making a second one. The bound callback drops this owning pointer, after which the
// next call builds afresh.
guildDialog& guildDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<guildDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build(kName, instance);
        instance->setDialogName(kName);
    }
    return *instance;
}

// A window still loading counts as shown. Unlike getme, this does not create the window, so it can
// be asked at any time.
bool guildDialog::shownNow() { return instance && (instance->visible() || instance->isloading()); }

void guildDialog::registerMaker()
{
    // The maker hands out the shared instance, so opening an already existing window by script
    // yields that window, not a copy.
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
    // The warehouse entry of the script channel: the window opens on page 2.
    LuaScript::registerDialog("guildDialog_page2", []() -> std::shared_ptr<VzDialog> {
        getme().selectTab(2);
        return instance;
    });
}

// ---------------------------------------------------------------- opening

void guildDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    for (int t : {LIST_MEMBERS, LIST_JOIN, LIST_GUILDS}) m_pageInfo[t] = PageState{};
    // Each triple holds the previous button, the next button and the page number label, in that
    // order; refreshPaging and the button wiring rely on the positions.
    m_pageWidget[LIST_MEMBERS] = {327, 328, 330};
    m_pageWidget[LIST_JOIN] = {331, 332, 334};
    m_pageWidget[LIST_GUILDS] = {322, 323, 325};
    // The position in this list is the power number: from "a#b#c#d", power 0 is shown as "a" and
    // power 3 as "d".
    zwStrLst = bits::cut(bits::text("guild", 0), '#');

    MainPlayer& me = Game::mainPlayer();
    // A player without a guild id sends nothing here and m_isGot stays as it is, so
    // requireGuildData can still ask once an id is there.
    if (me.m_nGuildID != 0) {
        requestGuildInfo();
        m_isGot = true;
    }
    if (auto tab = getTab(TAB)) {
        // The event's data is the page just created. Its own tab index tells onPageBuilt which
        // page to set up, so the pages may be created in any order.
        tab->addEventListener(VzTab::TabComponentCreated, [this](platform::Event& e) {
            if (auto p = e.dataAs<std::shared_ptr<VzComponent>>())
                if (auto t = std::dynamic_pointer_cast<IVzTabableComponent>(*p)) {
                    onPageBuilt(t->tabidx());
                    bits::nameFilterLabels(**p);
                }
        });
        tab->addEventListener(VzTab::TabSelected, [this](platform::Event&) {
            if (auto t = getTab(TAB)) onTabSelected(t->selectindex());
        });
    }
    showLevelGate();
    if (auto b = getButton(kLockedBoss))
        b->addActionListener([](platform::Event& e) {
            // Keeps the tap from bubbling up to the parents of the locked button, so that only the
            // notice follows.
            e.stopPropagation();
            notice(125);
        });
    if (auto b = getButton(3)) b->addActionListener([this](platform::Event&) { onMembersTabTap(); });
    if (auto b = getButton(5)) b->addActionListener([this](platform::Event&) { onWarehouseTabTap(); });

    // Fills the window from the values kept from earlier replies; the answers to the requests
    // above overwrite them later.
    myGuildName = myguildTemData::myguildName;
    myGuildId = myguildTemData::myguildid;
    if (auto l = getLabel(149)) l->setText(myguildTemData::myguildName);
    if (auto l = getLabel(52)) l->setText(std::to_string(myguildTemData::myguildlvl));
    if (auto l = getLabel(53)) l->setText(std::to_string(myguildTemData::myguildmoney));
    updateGuildJF();

    stGlobalGuildChangeGuild own;
    own.SetValue("dwOnlyId", double(me.m_nGuildID));
    sendNow(own);

    showPowerName();
    showBuffsAndCount();
    helpIndex_ = 9;
    guildbits::htmlBlock(getLabel(248).get(), "");
    setGuildNotice(myguildTemData::myguildNotice);
    showFunds();
    showPowerButtons();
    if (auto e = getEdit(154)) {
        // Two digits bound the donation: donate multiplies the entry by 10000, so 99 gives the
        // largest amount, 990000.
        e->setMaxChar(2);
        e->setRestrict("0-9");
    }
    // The tab buttons' captions sit 6 to the right, on buttons the size of their pictures.
    for (int id : {3, 4, 5, 6, 7, 8, 9, kLockedBoss})
        if (auto b = getButton(id)) {
            b->setTextFieldXY(6, 0);
            if (b->upState()) b->readjustSize();
        }
    bits::nameFilterLabels(*this);

    // The upgrade gets no answer of its own; the leave asks the server's
    // script, whose answer brings the confirm box.
    bits::noReplyButton(*this, getButton(340), "upgrade", [] { LuaScript::sendLuaPack("HanghuiShengji,1", ""); });
    if (auto b = getButton(288))
        b->addActionListener([](platform::Event&) { LuaScript::sendLuaPack("IsCanLevelGuild", "guildDialog`10"); });
    if (auto b = getButton(249))
        b->addActionListener([](platform::Event&) { LuaScript::sendLuaPack("hanghuizhudi_enter", ""); });
    // The gold donation spends and gets no answer of its own.
    bits::noReplyButton(*this, getButton(155), "donate", [this] { donate(); });
    if (auto b = getButton(338)) b->addActionListener([](platform::Event&) {
        // The background is raised only when the edit dialog was really shown, otherwise it would
        // stand there with nothing over it.
        if (hud::showDialog("GuildEditDialog") && control::instance) control::instance->setBGpanelVisible(true);
    });
    if (auto b = getButton(243)) b->addActionListener([this](platform::Event& e) {
        e.stopPropagation();
        showHelp();
    });
    if (auto p = getPanel(244)) {
        p->setVisible(false);
        p->addEventListener(VzEvent::Triggered, [this](platform::Event&) {
            if (auto h = getPanel(244)) h->setVisible(false);
        });
    }
}

// Asks for the guild's record by id and for the player's own record in it. It leaves m_isGot
// alone; the callers that want a single request set it themselves.
void guildDialog::requestGuildInfo()
{
    stGlobalGuildCurGuildInfo info;
    info.SetValue("btType", 0);
    info.SetValue("dwGuildId", Game::mainPlayer().m_nGuildID);
    sendNow(info);
    stGlobalGuildSelfInfo self;
    sendNow(self);
}

// Makes up for a request that could not be sent on opening. m_isGot marks the request as sent, not
// as answered, so calling this again does not repeat a request whose reply is late.
void guildDialog::requireGuildData()
{
    if (m_isGot || Game::mainPlayer().m_nGuildID == 0) return;
    requestGuildInfo();
    m_isGot = true;
}

void guildDialog::updateGuildJF()
{
    const std::string jf = std::to_string(Game::mainPlayer().m_GuildJF);
    for (int id : {162, 320})
        if (auto l = getLabel(id)) l->setText(jf);
}

// ---------------------------------------------------------------- tabs

void guildDialog::selectTab(int index)
{
    if (auto t = getTab(TAB)) t->setSelectIndex(index);
}

// A missing panel counts as not shown, which is the case until the page holding it exists.
bool guildDialog::memberViewShown()
{
    auto v = getPanel(MEMBER_VIEW);
    return v && v->visible();
}

// Every change of tab closes the help panel. Index 0 only swaps the join view back for the member
// view, and only once the member page is built. Index 1 asks for fresh members and guild data and
// sets the help text to entry 9. Other indexes belong to onEventTabSelected.
void guildDialog::onTabSelected(int index)
{
    if (auto p = getPanel(244)) p->setVisible(false);
    if (index == 0) {
        if (m_bInitGuildInfo) {
            if (auto v = getPanel(MEMBER_VIEW)) v->setVisible(true);
            if (auto v = getPanel(JOIN_VIEW)) v->setVisible(false);
        }
    } else if (index == 1) {
        requestMembers();
        hideMemberSelection();
        stGlobalGuildCurGuildInfo info;
        info.SetValue("btType", 0);
        info.SetValue("dwGuildId", Game::mainPlayer().m_nGuildID);
        sendNow(info);
        showPowerName();
        showBuffsAndCount();
        helpIndex_ = 9;
    } else {
        onEventTabSelected(index);
    }
}

// Brings the player back from the join requests, which cover the member view on the same tab. The
// refresh is called directly because the tab may already be selected, and then no change of index
// can be counted on to trigger it.
void guildDialog::onMembersTabTap()
{
    if (!m_bInitGuildInfo || memberViewShown()) return;
    if (auto v = getPanel(MEMBER_VIEW)) v->setVisible(true);
    if (auto v = getPanel(JOIN_VIEW)) v->setVisible(false);
    onTabSelected(1);
}

// ---------------------------------------------------------------- members page

void guildDialog::buildMembersPage()
{
    // Runs once: a second pass would add another set of rows and double the listeners. Other
    // methods read the flag as proof that the views and buttons of this page exist.
    if (m_bInitGuildInfo) return;
    m_bInitGuildInfo = true;
    auto holder = getPanel(26);
    auto tmpl = getPanel(109);
    for (int i = 0; i < ROWS; ++i) {
        auto row = std::make_shared<guildMembercell>();
        if (tmpl) bits::cloneRow(*row, *tmpl);
        // Goes to the bottom of the row's child order so that the other parts are drawn over it,
        // and takes no touches so that taps land on the row.
        if (auto h = bits::find<VzPanel>(*row, 315)) {
            row->addChildAt(h, 0);
            h->setTouchable(false);
        }
        row->setPosition(0, float(TOP_GAP + i * (CELL_HEIGHT + CELL_GAP)));
        row->resetInfo();
        // The row's own listener holds it weakly; a shared pointer there would make the row keep
        // itself alive.
        std::weak_ptr<guildMembercell> weak = row;
        row->addEventListener(VzEvent::Triggered, [this, weak](platform::Event&) {
            if (auto r = weak.lock()) onMemberTap(r);
        });
        // Each row listens on the dialog itself, so the single event from setPowerChange reaches
        // all of them, and the row gets the power names to show the new one.
        addEventListener(UIEVENT_ChangePowerLvL, [this, weak](platform::Event& e) {
            if (auto r = weak.lock())
                if (auto c = e.dataAs<GuildPowerChange>()) r->onPowerChange(*c, zwStrLst);
        });
        if (holder) holder->addChild(row);
        memberCells_.push_back(row);
    }
    if (tmpl) tmpl->setVisible(false);
    if (auto v = getPanel(JOIN_VIEW)) v->setVisible(false);
    if (auto v = getPanel(MEMBER_VIEW)) v->setVisible(true);
    if (auto panel = getPanel(144)) {
        if (auto* parent = panel->parent()) parent->addChild(panel); // above the rows
        panel->setVisible(false);
        panel->addEventListener(VzEvent::Triggered, [this](platform::Event& e) {
            // Taps on the buttons inside may bubble up to the panel, so only a tap on the panel's
            // bare area closes it.
            if (e.target() == getPanel(144).get()) hideMemberSelection();
        });
    }
    for (int id : ACTIONS)
        if (auto b = getButton(id)) b->addActionListener([this, id](platform::Event& e) {
            e.stopPropagation();
            onAction(id);
        });
    const auto& w1 = m_pageWidget[LIST_MEMBERS];
    const auto& w2 = m_pageWidget[LIST_JOIN];
    if (auto b = getButton(w1[0])) b->addActionListener([this](platform::Event&) { page(LIST_MEMBERS, -1); });
    if (auto b = getButton(w1[1])) b->addActionListener([this](platform::Event&) { page(LIST_MEMBERS, +1); });
    if (auto b = getButton(w2[0])) b->addActionListener([this](platform::Event&) { page(LIST_JOIN, -1); });
    if (auto b = getButton(w2[1])) b->addActionListener([this](platform::Event&) { page(LIST_JOIN, +1); });
    if (auto b = getButton(253)) {
        // Join requests are for members with some power; setsingleGuildInfo sets this again, as
        // the power may change after the page is built.
        b->setVisible(myPower() != 0);
        b->addActionListener([this](platform::Event&) { openJoinView(); });
    }
    if (auto b = getButton(254)) b->addActionListener([this](platform::Event&) {
        selectTab(4);
        hideMemberSelection();
        LuaScript::sendLuaPack("hanghuihongbao_dakai", "guildDialog`1");
        showinfohbInfos();
        helpIndex_ = 10;
    });
    // The two buttons for all requests do not walk the rows. They raise an event on the panel that
    // holds the rows, and buildJoinRows has each row listen there. Both stay hidden until
    // showaskJoinLst receives a list that is not empty.
    auto container = getPanel(83);
    if (auto b = getButton(87)) {
        b->setVisible(false);
        b->addActionListener([container](platform::Event&) {
            if (container) container->dispatchEventWith(AGREEALL);
        });
    }
    if (auto b = getButton(86)) {
        b->setVisible(false);
        b->addActionListener([container](platform::Event&) {
            if (container) container->dispatchEventWith(DISAGREEALL);
        });
    }
    // A member list that arrived before the rows existed was only stored, so it is drawn now.
    showMemberPage();
}

// Asks for page 1 with offline members included. Turning pages later sends nothing, since
// showMemberPage cuts its pages out of the stored list.
void guildDialog::requestMembers()
{
    stGlobalGuildMemberList m;
    m.SetValue("dwPageNum", 1);
    m.SetValue("btType", 1);
    m.SetValue("boShowOffLine", true);
    sendNow(m);
}

// Online members come first, then higher power, then higher level: an online member of power 0 and
// level 10 stands before an offline one of power 3 and level 80. Null entries are dropped, which
// lets showMemberPage use the entries unchecked. Full ties may come out in either order.
void guildDialog::sortMembers(MemberList& lst)
{
    struct Key {
        bool online;
        int64_t power, level;
        std::shared_ptr<stSingleGuildMemberInfo> m;
    };
    // The keys are read once: a field lookup per comparison would cost more
    // than the whole decoding of a large guild.
    std::vector<Key> keys;
    keys.reserve(lst.size());
    for (auto& m : lst)
        if (m) keys.push_back({m->GetBool("boOnline"), m->GetInt("dwGuildPowerLvl"), m->GetInt("dwLevel"), m});
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.online != b.online) return a.online;
        if (a.power != b.power) return a.power > b.power;
        return a.level > b.level;
    });
    lst.clear();
    for (auto& k : keys) lst.push_back(std::move(k.m));
}

void guildDialog::showMemberlst(MemberList lst)
{
    sortMembers(lst);
    memberlst_ = std::move(lst);
    myguildTemData::myguilmemberCount = int(memberlst_.size());
    PageState& p = m_pageInfo[LIST_MEMBERS];
    // Rounds up to whole pages and gives an empty list one page. With five rows a page, 11 members
    // make (11 + 4) / 5 = 3 pages.
    p.max = std::max(1, int((memberlst_.size() + ROWS - 1) / ROWS));
    // A refresh keeps the player on the page being read, unless the list has shrunk below it.
    if (p.cur > p.max) p.cur = p.max;
    showMemberPage();
}

// The selection goes first, because the highlighted row may be about to show somebody else. All
// rows are then reset before filling, so a short last page leaves the rest empty.
void guildDialog::showMemberPage()
{
    hideMemberSelection();
    if (memberCells_.empty()) return;
    for (auto& r : memberCells_) r->resetInfo();
    refreshPaging(LIST_MEMBERS);
    // Pages count from 1 and the list from 0, so page 3 starts at entry 2 * ROWS.
    const size_t from = size_t(m_pageInfo[LIST_MEMBERS].cur - 1) * ROWS;
    for (size_t k = 0; k < memberCells_.size() && from + k < memberlst_.size(); ++k)
        memberCells_[k]->setinfo(memberlst_[from + k], zwStrLst);
}

// A button is lit exactly where page would accept the step, so the two bounds have to be changed
// together.
void guildDialog::refreshPaging(int type)
{
    const PageState& p = m_pageInfo[type];
    const auto& w = m_pageWidget[type];
    pageButton(getButton(w[0]).get(), p.cur > 1, "guild_prevPage", "guild_prevPageG");
    pageButton(getButton(w[1]).get(), p.cur < p.max, "guild_nextPage", "guild_nextPageG");
    if (auto l = getLabel(w[2])) l->setText(std::to_string(p.cur));
}

// A step past either end does nothing. Member pages are redrawn from memory, while the other two
// lists live on the server and are requested by their new number, but not while an earlier answer
// is still awaited.
void guildDialog::page(int type, int step)
{
    PageState& p = m_pageInfo[type];
    if (step < 0) {
        if (p.cur <= 1) return;
        --p.cur;
    } else {
        if (p.cur >= p.max) return;
        ++p.cur;
    }
    if (type == LIST_MEMBERS) {
        showMemberPage();
    } else if (type == LIST_JOIN) {
        if (!m_isJoinWaiting) requestJoinPage();
    } else if (type == LIST_GUILDS) {
        if (!m_isGuildWaiting) requestGuildPage();
    }
    hideMemberSelection();
}

// Copies the member's names and power out of the row, because rows are reused for other members on
// every redraw and the actions must still mean the one who was tapped. The player's own row,
// recognised by name, gets a notice and no panel.
void guildDialog::onMemberTap(const std::shared_ptr<guildMembercell>& cell)
{
    if (!cell || cell->isEmpty()) return;
    if (cell->mbName == Game::mainPlayer().m_szName) {
        notice(126);
        return;
    }
    if (auto old = cur_cMemverCell_.lock()) old->setHighlighted(false);
    cell->setHighlighted(true);
    cur_cMemverCell_ = cell;
    cur_guildMembername_ = cell->mbName;
    cur_wireName_ = cell->wireName;
    cur_guildMemberPower_ = cell->mbPower;
    layoutActions();
    if (auto p = getPanel(144)) p->setVisible(true);
}

// Shows the actions the player's power permits: four of them need power 3, action 147 needs 2 or
// 3, and the rest are open to everyone.
void guildDialog::layoutActions()
{
    const int power = myPower();
    int k = 0;
    for (int id : ACTIONS) {
        auto b = getButton(id);
        if (!b) continue;
        bool on = true;
        if (id == 145 || id == 146 || id == 196 || id == 197) on = power == 3;
        else if (id == 147) on = power == 2 || power == 3;
        b->setVisible(on);
        if (!on) continue;
        // k counts visible buttons only, so hidden ones leave no hole in the two columns. The
        // fifth visible button has k = 4 and lands at x 22, y 20 + 2 * 76 = 172.
        b->setPosition(float(22 + (k % 2) * 186), float(20 + (k / 2) * 76));
        ++k;
    }
    const int rows = (k + 1) / 2;
    // The step of 76 above is a slot of 60 and a gap of 16, with 20 spare at the top and bottom.
    // Five visible buttons take (5 + 1) / 2 = 3 rows and a height of 40 + 32 + 180 = 252.
    if (auto p = getPanel(144)) p->setHeight(float(40 + (rows - 1) * 16 + rows * 60));
}

// Only the display is undone. The copied names stay, because the script's answer to action 147
// still needs them in OnScriptMsg.
void guildDialog::hideMemberSelection()
{
    if (auto p = getPanel(144)) p->setVisible(false);
    if (auto old = cur_cMemverCell_.lock()) old->setHighlighted(false);
}

// Messages to the server carry the raw name bytes from the member's record, while calls within the
// client take the display text.
void guildDialog::onAction(int id)
{
    const Bytes& name = cur_wireName_;
    switch (id) {
    case 193: {
        stRelationAdd m;
        m.SetValue("btType", 0);
        m.SetValue("szName", name);
        sendNow(m);
        break;
    }
    case 194:
        if (Game::mainPlayer().m_nGroupID == 0) {
            TeamStaticOp::invite(cur_guildMembername_);
        } else {
            TeamInviteEnDecoder m;
            m.SetValue("szName", name);
            sendNow(m);
        }
        break;
    case 195: otherEqinfoDialog::setotherid(cur_guildMembername_); break;
    case 145:
    case 146:
    case 196: {
        hideMemberSelection();
        stGlobalGuildChangePowerLvl m;
        m.SetValue("szName", name);
        // Button 145 grants power 1, 146 grants 2 and 196 takes it back to 0. Power 3 goes through
        // the confirm box of 197.
        m.SetValue("dwPowerLvl", id == 145 ? 1 : id == 146 ? 2 : 0);
        sendNow(m);
        break;
    }
    case 197: {
        hideMemberSelection();
        // A copy, since cur_wireName_ may name another member by the time the box is confirmed.
        const Bytes to = name;
        alertdialogmanager::setAlertDialog(
            this, sprintf(bits::text("changeguild", 0), hud::escapeHtml(hud::stripZoneTags(cur_guildMembername_))),
            bits::text("system", 8),
            [to] {
                stGlobalGuildChangePowerLvl m;
                m.SetValue("szName", to);
                m.SetValue("dwPowerLvl", 3);
                sendNow(m);
            },
            bits::text("system", 9), [] {});
        break;
    }
    case 147:
        // Nothing is removed yet: the script is asked first, and its answer with code 11 makes
        // OnScriptMsg send the removal.
        LuaScript::sendLuaPack("IsCanLevelGuild", "guildDialog`11");
        break;
    default: break;
    }
}

// The rows take the change from the event. When p3 is 3, the whole list and the player's own
// record are requested as well, so the order of the members and the player's own power are brought
// up to date.
void guildDialog::setPowerChange(const GuildPowerChange& change)
{
    if (change.p3 == 3) {
        requestMembers();
        stGlobalGuildSelfInfo self;
        sendNow(self);
    }
    dispatchEventWith(UIEVENT_ChangePowerLvL, false, change);
}

// ---------------------------------------------------------------- join requests

void guildDialog::buildJoinRows()
{
    // A second pass would hang each row on the shared panel twice, and one tap for all would then
    // send every answer double.
    if (!joinCells_.empty()) return;
    auto holder = getPanel(83);
    auto tmpl = getPanel(229);
    for (int i = 0; i < ROWS; ++i) {
        auto row = std::make_shared<guildjoinmembercell>();
        if (tmpl) bits::cloneRow(*row, *tmpl);
        row->setPosition(0, float(TOP_GAP + i * (CELL_HEIGHT + CELL_GAP)));
        row->resetInfo();
        std::weak_ptr<guildjoinmembercell> weak = row;
        // One handler serves the row's own two buttons and the events for all rows. It finds the
        // row through a weak pointer, because the row's buttons and the panel keep copies of it.
        auto answer = [this, weak](bool allow) {
            if (auto r = weak.lock()) answerJoin(*r, allow);
        };
        if (auto b = bits::find<VzButton>(*row, 231)) b->addActionListener([answer](platform::Event&) { answer(true); });
        if (auto b = bits::find<VzButton>(*row, 230)) b->addActionListener([answer](platform::Event&) { answer(false); });
        if (holder) {
            // Every row hears the event and answerJoin skips the empty ones, so a tap for all
            // answers just the requests on the page shown.
            holder->addEventListener(AGREEALL, [answer](platform::Event&) { answer(true); });
            holder->addEventListener(DISAGREEALL, [answer](platform::Event&) { answer(false); });
            holder->addChild(row);
        }
        joinCells_.push_back(row);
    }
    if (tmpl) tmpl->setVisible(false);
}

// The rows are built before the request goes out, because showaskJoinLst draws nothing while there
// are none.
void guildDialog::openJoinView()
{
    buildJoinRows();
    if (auto v = getPanel(JOIN_VIEW)) v->setVisible(true);
    if (auto v = getPanel(MEMBER_VIEW)) v->setVisible(false);
    requestJoinPage();
    hideMemberSelection();
}

// Raises the waiting flag that showaskJoinLst lowers; in between, page sends no further request
// for this list.
void guildDialog::requestJoinPage()
{
    stGlobalGuildAskJoinGuildUser m;
    m.SetValue("nPage", m_pageInfo[LIST_JOIN].cur);
    sendNow(m);
    m_isJoinWaiting = true;
}

void guildDialog::showaskJoinLst(const JoinList& lst, int curPage, int maxPage)
{
    for (int id : {87, 86})
        if (auto b = getButton(id)) b->setVisible(!lst.empty());
    // Lowered before the early returns below, or paging would stay blocked after an answer that
    // draws nothing.
    m_isJoinWaiting = false;
    if (joinCells_.empty()) return;
    PageState& p = m_pageInfo[LIST_JOIN];
    // Answering the last request on a page leaves that page empty. On page 3 this steps back and
    // asks for page 2, and so on down to page 1, where an empty list is drawn as it is.
    if (lst.empty() && p.cur > 1) {
        --p.cur;
        requestJoinPage();
        return;
    }
    // The server's numbers replace the local ones, so the label and the buttons match the page
    // that really came.
    p.cur = curPage;
    p.max = maxPage;
    for (auto& r : joinCells_) r->resetInfo();
    refreshPaging(LIST_JOIN);
    for (size_t i = 0; i < lst.size() && i < joinCells_.size(); ++i)
        if (lst[i]) joinCells_[i]->setinfo(*lst[i]);
}

// Sends the decision and then asks for the same page again; the row is not cleared here but
// changes when the new list arrives.
void guildDialog::answerJoin(guildjoinmembercell& row, bool allow)
{
    if (row.isEmpty()) return;
    stGlobalGuildMasterRetAskJoin m;
    m.SetValue("szJoinName", row.wireName);
    m.SetValue("dwGuildId", myGuildId);
    // The raw name bytes are there only after a guild reply has come; until then the display name
    // stands in.
    if (!myGuildWireName.empty()) m.SetValue("szGuildName", myGuildWireName);
    else m.SetValue("szGuildName", myGuildName);
    m.SetValue("boAllow", allow);
    sendNow(m);
    requestJoinPage();
}

// ---------------------------------------------------------------- summary

void guildDialog::showLevelGate()
{
    // At level 1 the locked button is shown, and from level 2 on it is hidden.
    if (auto b = getButton(kLockedBoss)) b->setVisible(myguildTemData::myguildlvl < 2);
}

// The bar runs from 0 to 100 and is rounded down, so 1999 of 2000 shows 99 and not a full bar.
// While the needed amount is 0, as before the first reply, the bar stays at 0 and no division
// takes place.
void guildDialog::showFunds()
{
    const int64_t money = myguildTemData::myguildmoney, need = myguildTemData::myguildlvupmoney;
    if (auto l = getLabel(53)) l->setText(std::to_string(money));
    if (auto l = getLabel(297)) l->setText(std::to_string(money) + "/" + std::to_string(need));
    if (auto bar = getProgressbar(294)) {
        bar->setMaxValue(100);
        bar->setValue(need > 0 ? std::floor(100.0 * money / need) : 0.0);
    }
}

int guildDialog::myPower() const { return Game::mainPlayer().m_nGuildMaster; }

// A power outside the list gives an empty text, which also covers the time before the names are
// loaded.
std::string guildDialog::powerName(int power) const
{
    return power >= 0 && size_t(power) < zwStrLst.size() ? zwStrLst[size_t(power)] : std::string();
}

void guildDialog::showPowerName()
{
    if (auto l = getLabel(46)) l->setText(powerName(myPower()));
}

void guildDialog::showPowerButtons()
{
    const int power = myPower();
    for (int id : {338, 340})
        if (auto b = getButton(id)) b->setVisible(power == 2 || power == 3);
}

// The text is parsed on first use and kept. Entries are split at '+', each being a level, a
// backtick and three parts split at '#': "2`a#b#c" puts a, b and c on labels 48, 55 and 54 at
// level 2. Entries without a backtick or a whole number as level are skipped, and the last entry
// wins for a repeated level.
void guildDialog::showBuffsAndCount()
{
    if (!buffData) {
        buffData.emplace();
        for (const std::string& entry : bits::cut(bits::text("guild", 1), '+')) {
            const size_t tick = entry.find('`');
            if (tick == std::string::npos) continue;
            int level = 0;
            if (bits::exactInt(entry.substr(0, tick), level)) (*buffData)[level] = entry.substr(tick + 1);
        }
    }
    if (auto it = buffData->find(myguildTemData::myguildlvl); it != buffData->end()) {
        const auto parts = bits::cut(it->second, '#');
        // With any other number of parts, or no entry for the level, the labels keep what they
        // showed before.
        if (parts.size() == 3) {
            const int ids[3] = {48, 55, 54};
            for (int i = 0; i < 3; ++i)
                if (auto l = getLabel(ids[i])) l->setText(parts[size_t(i)]);
        }
    }
    myguildTemData::myguildTotalNumber = guildLevelCap(myguildTemData::myguildlvl);
    if (auto l = getLabel(420))
        l->setText(std::to_string(myguildTemData::myguilmemberCount) + "/" + std::to_string(myguildTemData::myguildTotalNumber));
}

// The reply names a guild by id, and one about another guild must not overwrite the player's own
// summary. The level has to be stored before the level gate, the buffs and the member cap are
// redrawn, since all three read it from myguildTemData.
void guildDialog::setsingleGuildInfo(stSingleGuildinfo& st)
{
    if (int(st.GetInt("dwID")) != Game::mainPlayer().m_nGuildID) return;
    myguildTemData::myguildName = myGuildName = st.GetString("szName");
    // Kept beside the display text so that answerJoin can send the name back in the bytes the
    // server used.
    myGuildWireName = guildwire::rawText(st, "szName");
    if (auto l = getLabel(149)) l->setText(myGuildName);
    myguildTemData::myguildid = myGuildId = int(st.GetInt("dwID"));
    myguildTemData::myguildlvl = int(st.GetInt("dwLevel"));
    myguildTemData::myguildNotice = st.GetString("szNotice");
    setGuildNotice(myguildTemData::myguildNotice);
    if (auto l = getLabel(52)) l->setText(std::to_string(myguildTemData::myguildlvl));
    showLevelGate();
    myguildTemData::myguildmoney = st.GetInt("dwCurExp");
    myguildTemData::myguildlvupmoney = st.GetInt("dwLevelUpExp");
    showFunds();
    showPowerName();
    // The button belongs to the members page, which sets its visibility itself when it is built,
    // so it is left alone until then.
    if (m_bInitGuildInfo)
        if (auto b = getButton(253)) b->setVisible(myPower() != 0);
    showPowerButtons();
    myguildTemData::myguildpover = myPower();
    myguildTemData::myguildmemberOnline = int(st.GetInt("dwCurGuildOnlineCount"));
    myguildTemData::myguilmemberCount = int(st.GetInt("dwCurGuildPlayerCount"));
    myguildTemData::myguildTotalNumber = guildLevelCap(myguildTemData::myguildlvl);
    showBuffsAndCount();
}

// Takes over the player's own record, again only if it is about the current guild.
void guildDialog::setMyGuildInfo(stGSGuildInfo& st)
{
    MainPlayer& me = Game::mainPlayer();
    if (int(st.GetInt("dwGuildId")) != me.m_nGuildID) return;
    myguildTemData::myguildName = myGuildName = st.GetString("szGuildName");
    myGuildWireName = guildwire::rawText(st, "szGuildName");
    if (auto l = getLabel(149)) l->setText(myGuildName);
    myguildTemData::myguildid = myGuildId = int(st.GetInt("dwGuildId"));
    myguildTemData::myguildlvl = int(st.GetInt("dwGuildLevel"));
    if (auto l = getLabel(52)) l->setText(std::to_string(myguildTemData::myguildlvl));
    showLevelGate();
    myguildTemData::myguildmoney = st.GetInt("dwCurExp");
    myguildTemData::myguildlvupmoney = st.GetInt("dwLevelUpExp");
    showFunds();
    // Stored before showPowerName, which reads the power back from the player through myPower.
    me.m_nGuildMaster = int(st.GetInt("dwPowerLeve"));
    myguildTemData::myguildpover = me.m_nGuildMaster;
    showPowerName();
    showBuffsAndCount();
}

void guildDialog::setGuildNotice(const std::string& notice)
{
    // The notice is the words a guild officer typed: its words are drawn as
    // plain text, without the tags an officer may have typed in them.
    if (auto l = getLabel(248)) l->setHtmlText(hud::escapeHtml(hud::stripTags(notice)));
}

// ---------------------------------------------------------------- other controls

void guildDialog::donate()
{
    // The entry counts in units of 10000, so "12" sends "120000". A missing field sends 0.
    auto e = getEdit(154);
    const int amount = e ? bits::leadingInt(e->text()) : 0;
    LuaScript::sendLuaPack("HangHuiJuanXIan", std::to_string(int64_t(amount) * 10000));
}

// Wrapping and automatic height are set before the text so that the measured bounds are those of
// the wrapped text. The panel then gets the label's top offset again as its bottom margin: an
// offset of 20 and a text 100 high make 140.
void guildDialog::showHelp()
{
    auto p = getPanel(244);
    if (!p) return;
    if (auto l = getLabel(245)) {
        l->setWordWrap(true);
        l->setAutoSize(platform::TextAutoSize::Vertical);
        l->setHtmlText(bits::text("uidescript", helpIndex_));
        p->setHeight(2 * l->y() + l->gettextBounds().height);
    }
    p->setVisible(true);
}

// The first field is split at '&' into a code and a verdict, so "11&1" means code 11, allowed.
// onEventPayload sees each code first and can claim it; 10 then stands for leaving the guild and
// 11 for removing a member.
void guildDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    const auto f = bits::cut(fields[0], '&');
    int sub = 0;
    if (!bits::exactInt(f[0], sub)) return;
    if (onEventPayload(sub, f)) return;
    const std::string allowed = f.size() > 1 ? f[1] : std::string();
    if (sub == 10) {
        if (allowed != "1") {
            notice(249);
            return;
        }
        alertdialogmanager::setAlertDialog(
            this, bits::text("guild", 7), bits::text("system", 8),
            [] {
                stGlobalGuildMemberLeave m;
                m.SetValue("btType", 0);
                sendNow(m);
                // The box may be confirmed after the window has gone, so instance is looked up
                // only now, and the local copy keeps the window alive while it closes.
                if (auto d = instance) {
                    if (control::instance) control::instance->ClosethisDialog(d);
                    else d->Close();
                }
            },
            bits::text("system", 9), [] {});
    } else if (sub == 11) {
        if (allowed != "1") {
            notice(250);
            return;
        }
        // Type 1 removes the named member, while type 0 above is the player's own leave. No name
        // is read from the script's answer, so the one stored at the last tap is used.
        stGlobalGuildMemberLeave m;
        m.SetValue("btType", 1);
        m.SetValue("szName", cur_wireName_);
        sendNow(m);
        hideMemberSelection();
        requestMembers();
    }
}

void guildDialog::CancelHandle() { onClose(); }

// Closing may run the callback from getme that resets instance; the local copy keeps the object
// alive until this method has returned. The countdown is stopped before the window goes.
void guildDialog::onClose()
{
    auto keep = instance;
    stopCountdown();
    if (control::instance) control::instance->ClosethisDialog(this);
    else Close();
}

// The listeners on the join panel capture this dialog, so they are removed before the rows they
// serve are dropped. The base class comes last, because the panel lookup above still needs the
// components.
void guildDialog::dispose()
{
    zwStrLst.clear();
    disposePages();
    if (auto c = getPanel(83)) c->removeEventListeners();
    for (auto& r : memberCells_) r->dispose();
    for (auto& r : joinCells_) r->dispose();
    memberCells_.clear();
    joinCells_.clear();
    memberlst_.clear();
    m_pageInfo.clear();
    VzDialog::dispose();
}

} // namespace client
