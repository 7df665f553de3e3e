/*
 * Shows the list of teams page by page, lets the player apply, cancel or found a team, and fills
 * the member rows. LoadokInit builds a fixed set of rows and asks for page 1; the answer goes
 * through setTeams, and the applied list through setAppliedTeams, after which showApplied sets the
 * row buttons. Applying and creating take two steps: a script request asks for permission, and
 * OnScriptMsg carries on with the answer. What the player does goes out as messages through
 * sendNow.
 */
#include "ui/zqh/KfyzTeamDialog.h"


#include "component/VzButton.h"
#include "component/VzEdit.h"
#include "component/VzLabel.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "engine/StageEngine.h"
#include "engine/VzFilter.h"
#include "platform/Log.h"
#include <algorithm>

#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/login/createhero.h"
#include "ui/lua/LuaScript.h"
#include "ui/zqh/MsgDef/BattleTeamMsgs.h"
#include "ui/zqh/ZqhBits.h"
#include "ui/zqh/kf_zqhdialog.h"

namespace client {

using zqhbits::notice;
using zqhbits::sendNow;

namespace {

MainPlayer* me() { return Game::hasMainPlayer() ? &Game::mainPlayer() : nullptr; }

// Does nothing when the row lacks the label, and without a colour keeps the one the label has.
void setLabel(VzPanel& row, int id, const std::string& text, std::optional<uint32_t> color = std::nullopt)
{
    if (auto l = bits::find<VzLabel>(row, id)) {
        l->setText(text);
        if (color) l->setTextColor(*color);
    }
}

} // namespace

// ---------------------------------------------------------------- team row

void KfyzTeam::setInfo(stSingleMinGuildinfo& info)
{
    m_sName = info.GetString("szName");
    setLabel(*this, 15, m_sName);
    setLabel(*this, 16, info.GetString("szAllMasters"));
    setLabel(*this, 17, std::to_string(info.GetInt("dwallfight")));
    const int64_t cur = info.GetInt("dwCurGuildPlayerCount"), max = info.GetInt("dwMaxPlayerCount");
    setLabel(*this, 18, std::to_string(cur) + "/" + std::to_string(max));
    // The state is set afresh with each filling, which is what ends an earlier STATE_FULL: 5/5 is
    // full, 4/5 is normal until setState says otherwise.
    m_iState = cur == max ? STATE_FULL : STATE_NORMAL;
}

void KfyzTeam::setState(int state)
{
    // Full outranks what the caller asks for, so even a team already applied to shows as full,
    // with a grey button that takes no taps.
    if (m_iState != STATE_FULL) m_iState = state;
    auto b = bits::find<VzButton>(*this, 19);
    if (!b) return;
    const bool full = m_iState == STATE_FULL;
    b->setVisible(true);
    b->setTouchable(!full);
    b->setFontColor(full ? COLOR_UNENABLE : COLOR_ENABLE);
    b->setBgImage(full ? "kfyz_btnG4" : "kfyz_btn8", "1");
    b->setText(bits::text("kfzqh", m_iState == STATE_NORMAL ? 15 : m_iState == STATE_APPLIED ? 14 : 13));
}

void KfyzTeam::reset()
{
    for (int id : {15, 16, 17, 18}) setLabel(*this, id, "");
    m_sName.clear();
    m_iState = STATE_NORMAL;
}

void KfyzTeam::apply() { applyTo(m_sName); }

// Takes the team's name, not a row, since the rows may have been refilled between the tap and the
// permission. Without a main player nothing is sent.
void KfyzTeam::applyTo(const std::string& team)
{
    MainPlayer* p = me();
    if (!p) return;
    stGlobalMinGuildAskJoinGuild m;
    m.SetValue("szName", p->m_szName);
    m.SetValue("btSex", p->m_nSex);
    m.SetValue("btJob", p->m_nJob);
    m.SetValue("dwLevel", uint32_t(p->m_nLevel));
    m.SetValue("boOnline", true);
    m.SetValue("szGuildName", team);
    sendNow(m);
}

void KfyzTeam::cancel()
{
    stGlobalMinGuildCancelAskJoin m;
    m.SetValue("szName", me() ? me()->m_szName : std::string());
    m.SetValue("szGuildName", m_sName);
    sendNow(m);
}

// ---------------------------------------------------------------- member row

void KfyzTeamMember::setInfo(stSingleMinGuildMemberInfo& info, const std::string& masterName)
{
    m_sMasterName = masterName;
    m_sCurName = info.GetString("szName");
    const bool online = info.GetBool("boOnline");
    const uint32_t c = online ? COLOR_ENABLE : COLOR_UNENABLE;
    setLabel(*this, 55, m_sCurName, c);
    setLabel(*this, 56, bits::text("kfzqh", 40 + int(info.GetInt("btJob"))), c);
    setLabel(*this, 57, std::to_string(info.GetInt("dwFightNum")), c);
    m_iState = int(info.GetInt("btReadyStatus"));
    // The text follows the ready status alone, but the green needs the member to be online as
    // well.
    setLabel(*this, 58, bits::text("kfzqh", m_iState == 0 ? 10 : 9),
             m_iState == STATE_READY && online ? COLOR_GREEN : COLOR_UNENABLE);
    auto b = bits::find<VzButton>(*this, 59);
    if (!b) return;
    const std::string mine = me() ? me()->m_szName : std::string();
    // The master gets a button on each filled row, to leave on the own row and to remove the
    // member on the others. Another player gets it on the own row only. The emptiness tests keep a
    // missing name from matching an empty one.
    if (!masterName.empty() && masterName == mine) {
        b->setVisible(true);
        const bool own = m_sCurName == mine;
        b->setText(bits::text("kfzqh", own ? 12 : 11));
        m_iOut = own ? OUT_SELF : OUT_MASTER;
    } else {
        const bool own = !mine.empty() && m_sCurName == mine;
        b->setVisible(own);
        b->setText(bits::text("kfzqh", 12));
        m_iOut = OUT_SELF;
    }
}

void KfyzTeamMember::reset()
{
    for (int id : {55, 56, 57, 58}) setLabel(*this, id, "");
    if (auto b = bits::find<VzButton>(*this, 59)) b->setVisible(false);
    m_sCurName.clear();
    m_sMasterName.clear();
    m_iOut = OUT_SELF;
}

// The same message serves leaving and removing; m_iOut, set by setInfo along with the button text,
// tells which. Both are refused while matching runs.
void KfyzTeamMember::onButton()
{
    if (kf_zqhdialog::instance && kf_zqhdialog::s_bTIsMatching) return notice(bits::text("kfzqh", 20));
    stGlobalMinGuildMemberLeave m;
    m.SetValue("btType", m_iOut);
    m.SetValue("szName", m_sCurName);
    m.SetValue("szMasterName", m_sMasterName);
    sendNow(m);
}

// ---------------------------------------------------------------- browser

KfyzTeamDialog& KfyzTeamDialog::getme()
{
    // Built on first use. The callback given to bindInstance clears the pointer, and the next
    // getme then builds a new dialog.
    if (!instance) {
        instance = std::make_shared<KfyzTeamDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build("kfyzTeam", instance);
        instance->setDialogName(kName);
    }
    return *instance;
}

void KfyzTeamDialog::registerMaker()
{
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
}

void KfyzTeamDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto b = getButton(24)) b->addActionListener([this](platform::Event&) { askCreate(); });
    if (auto b = getButton(31)) b->addActionListener([this](platform::Event&) { confirmCreate(); });
    if (auto b = getButton(30)) b->addActionListener([this](platform::Event&) { cancelCreate(); });
    if (auto b = getButton(22)) b->addActionListener([this](platform::Event&) { prevPage(); });
    if (auto b = getButton(23)) b->addActionListener([this](platform::Event&) { nextPage(); });
    if (auto e = getEdit(32)) {
        e->setMaxChar(MAX_CHAR);
        e->setFontName("msyh");
        e->setTextAlign("center");
        e->setFilter(true);
    }
    for (int id : {6, 7, 8, 9, 10, 21, 26})
        if (auto l = getLabel(id)) l->setNativeFilter({VzFilter::nameNativeFilter});
    m_cover = zqhbits::addCover(*this);

    auto holder = getPanel(11);
    auto tmpl = getPanel(14);
    // The rows are made once from the template panel 14, set TEAM_H apart, and refilled for each
    // page. They and their buttons stay hidden until there is data to show.
    for (int i = 0; i < TEAM_MAX; ++i) {
        auto row = std::make_shared<KfyzTeam>();
        if (tmpl) bits::cloneRow(*row, *tmpl);
        row->setPosition(8, float(TEAM_H * i));
        row->setVisible(false);
        row->setApplyHandle([this](KfyzTeam& r) { onRowTap(r); });
        // The row owns the button and the button its listener, so a strong pointer in there would
        // form a cycle and keep the row alive.
        std::weak_ptr<KfyzTeam> weak = row;
        if (auto b = bits::find<VzButton>(*row, 19)) {
            b->setFontnativeFilters(VzFilter::showBtnFilterArr);
            b->setVisible(false);
            b->addActionListener([weak](platform::Event&) {
                if (auto r = weak.lock()) r->tap();
            });
        }
        if (holder) holder->addChild(row);
        m_teams.push_back(row);
    }
    if (tmpl) tmpl->setVisible(false);
    if (auto p = getPanel(1)) p->setVisible(true);
    if (auto p = getPanel(25)) p->setVisible(false);
    // Asked last, when the rows that the answer fills are in place.
    askPage(1);
}

void KfyzTeamDialog::askPage(int page)
{
    stGlobalMinGuildGetList m;
    m.SetValue("btType", 0);
    m.SetValue("dwPageNum", uint32_t(std::max(page, 1)));
    sendNow(m);
}

void KfyzTeamDialog::setTeams(stGlobalMinGuildGetListRet& ret)
{
    const int64_t now = ret.GetInt("nowPage");
    // A page of 0 or less becomes 1 and a huge one is capped at the largest int, so the cast
    // cannot overflow.
    m_iPage = now <= 0 ? 1 : int(std::min<int64_t>(now, 0x7FFFFFFF));
    const int64_t maxPage = ret.GetInt("dwMaxPage");
    if (auto l = getLabel(21)) l->setText(std::to_string(m_iPage));
    // On page 1 of 3 the tests give false for the previous button and true for the next.
    zqhbits::pageButton(getButton(22).get(), m_iPage > 1, "kfyz_prevPage", "kfyz_prevPageG");
    zqhbits::pageButton(getButton(23).get(), m_iPage < maxPage, "kfyz_nextPage", "kfyz_nextPageG");
    for (size_t i = 0; i < m_teams.size(); ++i) {
        auto& row = m_teams[i];
        // Teams beyond the number of rows are left out, and spare rows are emptied so no name from
        // the page before remains.
        if (i < ret.teams.size()) {
            row->setInfo(*ret.teams[i]);
            row->setVisible(true);
        } else {
            row->reset();
            row->setVisible(false);
        }
    }
    // The applied list is asked for with the first page and kept; later pages are marked from the
    // copy at hand.
    if (m_bIsFirst) {
        m_bIsFirst = false;
        getAppliedList();
    } else {
        showApplied();
    }
}

void KfyzTeamDialog::setAppliedTeams(const Bytes& pbuf)
{
    m_cListRet = std::make_shared<stGlobalMinGuildGetAskJoinListRet>(pbuf);
    showApplied();
}

// Marks the visible rows by comparing team names. Before the list has come it does nothing, so the
// buttons stay hidden, as setState is what shows them.
void KfyzTeamDialog::showApplied()
{
    if (!m_cListRet) return;
    for (auto& row : m_teams) {
        if (!row->visible()) continue;
        bool applied = false;
        for (const auto& t : m_cListRet->teams)
            if (t->GetString("szName") == row->getName()) applied = true;
        row->setState(applied ? KfyzTeam::STATE_APPLIED : KfyzTeam::STATE_NORMAL);
    }
}

void KfyzTeamDialog::getAppliedList()
{
    stGlobalMinGuildGetAskJoinList m;
    sendNow(m);
}

void KfyzTeamDialog::refCurPage() { askPage(m_iPage); }

// Remembers the tapped team by name. For a normal row the application waits for the "2+1" answer
// in OnScriptMsg; a cancel goes out at once, and a full row sends nothing.
void KfyzTeamDialog::onRowTap(KfyzTeam& row)
{
    m_sCurTeam = row.getName();
    m_bHasCurTeam = true;
    switch (row.getState()) {
    case KfyzTeam::STATE_NORMAL: LuaScript::sendLuaPack("isCanCreateClan", std::string(kName) + "`2,1"); break;
    case KfyzTeam::STATE_APPLIED: row.cancel(); break;
    default: break;
    }
}

void KfyzTeamDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    const std::vector<std::string> f = bits::cut(fields[0], '+');
    // Cut at '+', the second part must be "1" for a yes. "1+1" swaps the list for the create
    // panel, and "2+1" sends the waiting application.
    if (f.size() < 2 || f[1] != "1") return;
    if (f[0] == "1") {
        if (auto p = getPanel(1)) p->setVisible(false);
        if (auto p = getPanel(25)) p->setVisible(true);
        if (auto e = getEdit(32)) e->setText("");
    } else if (f[0] == "2" && m_bHasCurTeam) {
        // The team tapped, not whatever the row shows now.
        KfyzTeam::applyTo(m_sCurTeam);
    }
}

void KfyzTeamDialog::askCreate() { LuaScript::sendLuaPack("isCanCreateClan", std::string(kName) + "`1,0"); }

void KfyzTeamDialog::cancelCreate()
{
    if (auto p = getPanel(1)) p->setVisible(true);
    if (auto p = getPanel(25)) p->setVisible(false);
    if (auto e = getEdit(32)) e->setText("");
}

void KfyzTeamDialog::confirmCreate()
{
    auto e = getEdit(32);
    const std::string name = e ? e->text() : std::string();
    if (name.empty()) return notice(bits::text("kfzqh", 3));
    const std::string valid = createhero::testNameValid(name);
    // The checker hands back a name; one that comes back empty or altered stops the creation here
    // without a notice.
    if (valid.empty() || valid != name) return;
    const std::string forbidden = bits::text("system", 239);
    // Walks the forbidden characters one UTF-8 character at a time, taking the length from the
    // lead byte: 0xE4 means three bytes. Searching for single bytes would reject names that merely
    // share a byte with a forbidden character.
    for (size_t i = 0; i < forbidden.size();) {
        size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(forbidden[i]);
        if (c >= 0xF0) len = 4;
        else if (c >= 0xE0) len = 3;
        else if (c >= 0xC0) len = 2;
        if (name.find(forbidden.substr(i, len)) != std::string::npos) return notice(bits::text("system", 238));
        i += len;
    }
    stCreatMinGlobalGuild m;
    m.SetValue("btOPType", 0);
    // Checked before the field is set, so a name too long for the message gets the same notice as
    // an empty one.
    if (!m.textFits("szGuildName", name)) {
        m.Clear();
        return notice(bits::text("kfzqh", 3));
    }
    m.SetValue("szGuildName", name);
    sendNow(m);
}

// Locks paging for PAGE_LOCK_MS so quick taps do not send a run of requests; a tap during the lock
// gets a notice. m_iPage is not changed here but by setTeams when the answer comes, and askPage
// raises a page below 1 to 1.
void KfyzTeamDialog::turnPage(int delta)
{
    if (!m_bIsCan) return notice(bits::text("system", 240));
    m_bIsCan = false;
    askPage(m_iPage + delta);
    if (StageEngine* e = StageEngine::current())
        e->addStageEnterFrameListener(
            StageListenerKey(this, 1), [this](const StageTimerData&) { m_bIsCan = true; }, PAGE_LOCK_MS, 1);
}

void KfyzTeamDialog::prevPage() { turnPage(-1); }
void KfyzTeamDialog::nextPage() { turnPage(1); }

// Closing through control also brings back the background panel, which a plain Close does not do
// here.
void KfyzTeamDialog::onClose()
{
    if (control::instance) {
        control::instance->ClosethisDialog(this);
        control::instance->setBGpanelVisible(true);
    } else {
        Close();
    }
}

void KfyzTeamDialog::dispose()
{
    // Drops the paging timer before the teardown, since its callback writes to this dialog.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    for (auto& r : m_teams) r->removeFromParent(true);
    m_teams.clear();
    m_cListRet.reset();
    if (m_cover) m_cover->removeFromParent(true);
    m_cover.reset();
    VzDialog::dispose();
}

} // namespace client
