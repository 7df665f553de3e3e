/*
 * Drives the window in two directions: taps send script calls or guild messages, and the answers
 * come back through OnScriptMsg, setTeamInfo and setMatching, which repaint the controls. The
 * frame and tab 0 are wired on load, while the pages of tabs 1 to 3 are wired once each, when the
 * tab control reports them. Answers for a page not yet built are therefore dropped by a tabBuilt
 * check. Matching flags are static and the buy holds are shared by dialog name, so both can change
 * with no window open.
 */
#include "ui/character/AttributeTrack.h"
#include "ui/zqh/kf_zqhdialog.h"

#include <algorithm>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzPanel.h"
#include "component/VzProgressBar.h"
#include "component/VzTab.h"
#include "component/VzTouchSheet.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/Sprintf.h"
#include "engine/StageEngine.h"
#include "engine/VzFilter.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/zqh/KfyzApplyListDialog.h"
#include "ui/zqh/KfyzFight.h"
#include "ui/zqh/KfyzHonour.h"
#include "ui/zqh/KfyzTeamDialog.h"
#include "ui/zqh/MsgDef/BattleTeamMsgs.h"
#include "ui/zqh/ZqhBits.h"

namespace client {

using zqhbits::notice;

namespace {

constexpr int TAB = 14;
// In tab order: selectTab uses the tab index as the position here, so index 2 gives button 17, one
// of the ids onTabTap switches on.
constexpr int TAB_BUTTONS[4] = {15, 16, 17, 18};
// The dialog's actions. The matching requests and the buys get no answer of
// their own and hold for their gap; a rank-up holds until its answer
// (sub-command 12) and for BUY_LOCK_MS after it. The rank-up and the buys are
// on the gate every dialog of the name shares, so a buy's hold outlives the
// window; the matching gaps belong to the window (m_matchGaps).
const ActionGate::Key kPersonal = "matchPersonal";
const ActionGate::Key kTeam = "matchTeam";
const ActionGate::Key kRankUp = "rankUp";
const ActionGate::Key kBuyRank = "buy:rank";
const ActionGate::Key kBuyShop = "buy:shop";

// Null until there is a main player, so callers supply a fallback: an empty name, 0 for team and
// money, job 1 for the rank texts.
MainPlayer* me() { return Game::hasMainPlayer() ? &Game::mainPlayer() : nullptr; }
std::string myName() { return me() ? me()->m_szName : std::string(); }

// A member name joins the match call's fields with "+" and ",", inside the
// call's parentheses and the script channel's backticks: a name holding one
// of those would change the call.
bool safeInMatchCall(const std::string& name)
{
    // An empty name is refused too: A, an empty name and B would join to A++B.
    return !name.empty() && name.find_first_of(",+()`") == std::string::npos;
}

} // namespace

kf_zqhdialog& kf_zqhdialog::getme()
{
    if (!instance) {
        instance = std::make_shared<kf_zqhdialog>();
        // Once this callback has run, the next getme() makes a fresh window with all member state
        // at its defaults. The static matching flags are not touched by it.
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        // The static pointer is already set here, so code that runs during the build and looks at
        // instance finds this window.
        bits::build("kfyzdailog", instance);
        instance->setDialogName(kName);
    }
    return *instance;
}

void kf_zqhdialog::registerMaker()
{
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        // Called first so that instance is filled before it is returned; asking for the dialog
        // again while it exists yields the same object.
        getme();
        return instance;
    });
}

void kf_zqhdialog::clear()
{
    s_bTIsMatching = s_bPIsMatching = false;
    // The buys may go again at once, whether a window is open or not.
    ActionGate holds;
    // Joining by name gives this local gate the holds that the window's own gate works with. The
    // rank-up hold is left standing.
    holds.join(kName);
    holds.forget(kBuyRank);
    holds.forget(kBuyShop);
}

bool kf_zqhdialog::canBuy(bool rankPanel)
{
    ActionGate holds;
    holds.join(kName);
    // Only asks; the hold itself is taken in buy(), under the same two keys.
    return !holds.held(rankPanel ? kBuyRank : kBuyShop);
}

bool kf_zqhdialog::rankUpPending() const { return actionGate()->held(kRankUp); }

// ---------------------------------------------------------------- frame and tab 0

void kf_zqhdialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    m_sMoreTap = bits::text("system", 240);
    if (auto p = getPanel(23)) p->setTouchable(false);
    if (auto b = getButton(24)) b->addActionListener([this](platform::Event&) { onClose(); });
    for (int id : TAB_BUTTONS)
        if (auto b = getButton(id)) {
            b->setTextFieldXY(14, 0);
            b->setFontnativeFilters(VzFilter::showBtnFilterArr);
            b->addActionListener([this, id](platform::Event&) { onTabTap(id); });
        }
    if (auto tab = getTab(TAB))
        tab->addEventListener(VzTab::TabComponentCreated, [this](platform::Event& e) {
            // The event carries the finished page, and its tab index decides which build function
            // runs. Before this moment the page's controls can't be counted on to exist.
            if (auto p = e.dataAs<std::shared_ptr<VzComponent>>())
                if (auto t = std::dynamic_pointer_cast<IVzTabableComponent>(*p)) {
                    onPageBuilt(t->tabidx());
                    // Every text of the window carries the outline of names,
                    // those of the pages built later too.
                    bits::nameFilterLabels(**p);
                }
        });
    // A tap anywhere else closes the open description panels.
    addEventListener(VzEvent::Triggered, [this](platform::Event& e) {
        // Each panel's own button is excepted, because its listener handles the same tap: hiding
        // the panel here as well would work against the showing or toggling done there.
        auto b2 = getButton(2), b34 = getButton(34);
        if (!b2 || e.target() != b2.get())
            if (auto p = getPanel(7)) p->setVisible(false);
        // Panels 141 and 143 belong to pages made later, hence the tabBuilt checks; panel 7 is on
        // the frame and needs none.
        if (tabBuilt(1) && (!b34 || e.target() != b34.get()))
            if (auto p = getPanel(141)) p->setVisible(false);
        if (tabBuilt(2)) {
            auto b94 = getButton(94);
            if (!b94 || e.target() != b94.get())
                if (auto p = getPanel(143)) p->setVisible(false);
        }
    });

    if (auto b = getButton(2))
        b->addActionListener([this](platform::Event&) {
            if (auto p = getPanel(7)) p->setVisible(!p->visible());
        });
    if (auto b = getButton(4))
        b->addActionListener([this](platform::Event&) {
            LuaScript::sendLuaPack("KuaFuWar_Baoming", std::string(kName) + "`3,2");
            onClose();
        });
    if (auto p = getPanel(7)) p->setVisible(false);
    zqhbits::markup(getLabel(8).get(), bits::text("kfzqh", 0));
    if (auto l = getLabel(12)) {
        l->setWordWrap(true);
        l->setAutoSize(platform::TextAutoSize::Vertical);
    }
    fillAwards();
    bits::nameFilterLabels(*this);
    // Asks for tab 0's data at once, since onTabTap sends nothing for button 15.
    LuaScript::sendLuaPack("KuaFuWar_Baoming", std::string(kName) + "`1,0");
}

void kf_zqhdialog::fillAwards()
{
    auto row = getPanel(6);
    if (!row) return;
    // Entries are separated by "+", id and count by "#", and a missing count means 1. For example
    // 101#5+102 gives five of item 101 at x 0 and one of item 102 at x 98.
    const std::vector<std::string> items = bits::cut(bits::text("kfzqh", 1), '+');
    int k = 0;
    for (const std::string& it : items) {
        if (it.empty()) continue;
        const auto idCount = bits::cut(it, '#');
        auto box = zqhbits::itemSlot(bits::leadingInt(idCount[0]), idCount.size() > 1 ? bits::leadingInt(idCount[1]) : 1);
        // k moves on only for entries that are drawn, so an empty entry leaves no gap in the row.
        box->setPosition(float(98 * k++), 0);
        row->addChild(box);
        // Kept so that dispose() can detach the boxes.
        m_awards.push_back(box);
    }
}

void kf_zqhdialog::onTabTap(int tabButton)
{
    // Tapping the tab that was last chosen sends no second request. The field starts at -1, so the
    // first tap is always taken.
    if (tabButton == m_lastTabButton) return;
    m_lastTabButton = tabButton;
    switch (tabButton) {
    case 16: LuaScript::sendLuaPack("KuaFu_GetInfo", std::string(kName) + "`3"); break;
    case 17: AttributeTrack::pageRequest(kName, 12, 12); break;
    case 18: LuaScript::sendLuaPack("KuaFu_PlaysRongYu", std::string(kName) + "`4"); break;
    default: break;
    }
}

void kf_zqhdialog::selectTab(int index)
{
    if (index < 0 || index > 3) return;
    // The page is switched first and then treated like a tap, so the tab's request goes out even
    // though no button was pressed.
    if (auto t = getTab(TAB)) t->setSelectIndex(index);
    onTabTap(TAB_BUTTONS[index]);
}

void kf_zqhdialog::onPageBuilt(int index)
{
    // Page 0 has no slot, so page n uses m_built[n - 1]. The flag keeps a repeated event for the
    // same page from adding the listeners and rows a second time.
    if (index == 1 && !m_built[0]) buildBattleTab();
    else if (index == 2 && !m_built[1]) buildRankTab();
    else if (index == 3 && !m_built[2]) buildShopTab();
}

void kf_zqhdialog::onClose()
{
    // The dialog manager does the closing when there is one; otherwise the window closes itself.
    if (control::instance) control::instance->ClosethisDialog(this);
    else Close();
}

void kf_zqhdialog::dispose()
{
    // Frame listeners are registered under this pointer and must go before the object does.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    // These vectors share ownership of the rows, so each row is both detached from its parent and
    // released here, before the base class tears down the window.
    for (auto& m : m_members) m->removeFromParent(true);
    m_members.clear();
    for (auto& r : m_ranks) r->removeFromParent(true);
    for (auto& r : m_rankBuy) r->removeFromParent(true);
    for (auto& r : m_shop) r->removeFromParent(true);
    for (auto& r : m_awards) r->removeFromParent(true);
    m_ranks.clear();
    m_rankBuy.clear();
    m_shop.clear();
    m_awards.clear();
    VzDialog::dispose();
}

void kf_zqhdialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    // Only the first field is read. It is a "+" list headed by the sub-command: 3+a+b formats a
    // into label 42 and b into label 41. A head that is not a whole number drops the message.
    const std::vector<std::string> f = bits::cut(fields[0], '+');
    int sub = 0;
    if (!bits::exactInt(f[0], sub)) return;
    // A missing part reads as an empty string, so a short message blanks a label instead of
    // reading past the end.
    auto at = [&](size_t i) { return i < f.size() ? f[i] : std::string(); };
    switch (sub) {
    case 1:
        if (auto l = getLabel(12)) l->setHtmlText(at(1));
        break;
    // Repeats the request sent when the window was loaded.
    case 2: LuaScript::sendLuaPack("KuaFuWar_Baoming", std::string(kName) + "`1,0"); break;
    case 3:
        if (!tabBuilt(1)) return;
        if (auto l = getLabel(42)) l->setHtmlText(sprintf(bits::text("kfzqh", 19), at(1)));
        if (auto l = getLabel(41)) l->setHtmlText(sprintf(bits::text("kfzqh", 19), at(2)));
        break;
    case 4:
        if (!tabBuilt(3)) return;
        if (auto l = getLabel(139)) l->setText(at(1));
        break;
    case 12:
        // Also the path on which a pending rank-up is released, see showHonourRank.
        if (tabBuilt(2)) showHonourRank(f);
        break;
    default: break;
    }
}

void kf_zqhdialog::hideDescriptions()
{
    if (auto p = getPanel(7)) p->setVisible(false);
}

// ---------------------------------------------------------------- tab 1: battle

void kf_zqhdialog::buildBattleTab()
{
    // Set before the rest because refPersonBtn(), called at the end, returns early while
    // tabBuilt(1) is false.
    m_built[0] = true;
    if (auto b = getButton(34))
        b->addActionListener([this](platform::Event&) {
            // Only shows the panel: unlike button 2, a second tap on button 34 does not hide it
            // again. A tap elsewhere does.
            if (auto p = getPanel(141)) p->setVisible(true);
        });
    if (auto p = getPanel(141)) p->setVisible(false);
    if (auto b = getButton(36)) b->addActionListener([this](platform::Event&) { startPersonal(); });
    if (auto b = getButton(37)) b->addActionListener([this](platform::Event&) { ownTeam(); });
    if (auto b = getButton(38)) b->addActionListener([this](platform::Event&) { cancelPersonal(); });
    if (auto b = getButton(70)) b->addActionListener([this](platform::Event&) { teamStartOrReady(); });
    if (auto b = getButton(72)) b->addActionListener([this](platform::Event&) { teamCancel(); });
    if (auto b = getButton(67))
        b->addActionListener([this](platform::Event&) {
            onClose();
            // The call that sets the type is made only if the friends dialog did open.
            if (hud::showDialog("newfriendsDialog")) hud::callDialog("newfriendsDialog.setType", {"1"});
        });
    if (auto b = getButton(68))
        b->addActionListener([](platform::Event&) {
            KfyzApplyListDialog::getme().setVisible(true);
        });
    if (auto b = getButton(69))
        b->addActionListener([this](platform::Event&) {
            // Only swaps the view back to the personal side; the member rows, names and ready
            // state stay as they are.
            if (auto p = getPanel(29)) p->setVisible(false);
            if (auto p = getPanel(30)) p->setVisible(true);
        });
    if (auto p = getPanel(29)) p->setVisible(false);
    if (auto p = getPanel(30)) p->setVisible(true);
    if (auto p = getPanel(52)) p->setVisible(false);
    if (auto p = getPanel(53)) p->setVisible(false);
    zqhbits::markup(getLabel(142).get(), bits::text("kfzqh", 30));
    if (auto l = getLabel(35)) l->setHtmlText(bits::text("kfzqh", 2));
    // Matching may have begun before this window existed, so the buttons take their state from the
    // static flag right away.
    refPersonBtn();
}

void kf_zqhdialog::refPersonBtn()
{
    if (!tabBuilt(1)) return;
    // Start and team buttons give way to the cancel button while personal matching runs; the two
    // sets are never shown together.
    if (auto b = getButton(36)) b->setVisible(!s_bPIsMatching);
    if (auto b = getButton(37)) b->setVisible(!s_bPIsMatching);
    if (auto b = getButton(38)) b->setVisible(s_bPIsMatching);
}

// The empty check matters: before any team info arrives, and with no main player, both names are
// empty and would compare as equal, making the player a leader.
bool kf_zqhdialog::isLeader() const { return !m_sMasterName.empty() && m_sMasterName == myName(); }

void kf_zqhdialog::startPersonal()
{
    // A refusal here or below sends nothing and does not start the gap; only a request that goes
    // out blocks the next one for GATE_MS.
    if (m_matchGaps.held(kPersonal)) return notice(m_sMoreTap);
    if (s_bTIsMatching) return notice(bits::text("kfzqh", 20));
    // A member who has declared ready for the team must withdraw that first; the leader is exempt.
    if (m_bIsReady && !isLeader()) return notice(bits::text("kfzqh", 27));
    LuaScript::sendLuaPack("FiveVSFive_Match_Personal", "0");
    m_matchGaps.enter(kPersonal, GATE_MS, false);
}

// Takes no gap, so a cancel can follow a start immediately.
void kf_zqhdialog::cancelPersonal() { LuaScript::sendLuaPack("FiveVSFive_Match_Personal", "1"); }

void kf_zqhdialog::ownTeam()
{
    if (s_bPIsMatching) return notice(bits::text("kfzqh", 20));
    // An id of 0 means no team, and the team browser opens instead of the member view.
    const int id = me() ? me()->m_nMinGuildId : 0;
    if (id > 0) showTeam(id);
    else KfyzTeamDialog::getme().setVisible(true);
}

void kf_zqhdialog::showTeam(int id)
{
    if (id <= 0) return;
    // Goes through instance rather than getme(), which could create the browser only to close it.
    if (KfyzTeamDialog::instance) KfyzTeamDialog::instance->onClose();
    if (tabBuilt(1)) {
        if (auto p = getPanel(29)) p->setVisible(true);
        if (auto p = getPanel(30)) p->setVisible(false);
    }
    // The rows are not filled here but when the reply reaches setTeamInfo; until then the previous
    // content stays on show.
    getMembers(id);
}

void kf_zqhdialog::getMembers(int id)
{
    stGlobalMinGuildCurGuildInfo m;
    m.SetValue("btType", 0);
    m.SetValue("dwGuildId", uint32_t(id));
    zqhbits::sendNow(m);
}

void kf_zqhdialog::setTeamInfo(const stGlobalMinGuildCurGuildInfoRet* ret)
{
    if (!ret || !tabBuilt(1)) return;
    auto& info = const_cast<stGlobalMinGuildCurGuildInfoRet*>(ret)->guildInfo;
    // A copy of the list, so that moving the leader to the front leaves the order in the message
    // untouched.
    std::vector<std::shared_ptr<stSingleMinGuildMemberInfo>> list = ret->members;
    m_iMemCount = int(list.size());
    // Starts true and is cleared below by the first row that is not ready. An empty list leaves it
    // true, which is why teamMatch tests the member count before it.
    m_bIsAllReady = true;
    m_sTeamName = info.GetString("szName");
    m_sMasterName = info.GetString("szAllMasters");
    // The leader's row comes first; the others keep their order.
    auto lead = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r->GetString("szName") == m_sMasterName; });
    // Rotating, unlike swapping, keeps the others in sequence: A, B, L, C becomes L, A, B, C. If
    // no member has the leader's name, nothing moves.
    if (lead != list.end() && lead != list.begin()) std::rotate(list.begin(), lead, lead + 1);

    if (auto l = getLabel(45)) l->setText(m_sTeamName);
    if (auto l = getLabel(66))
        l->setHtmlText(sprintf(bits::text("kfzqh", 8), std::to_string(info.GetInt("dwWinRecord")),
                               std::to_string(info.GetInt("dwLoseRecord"))));
    // More than display: teamMatch reads this label's text back as the last field of its call.
    if (auto l = getLabel(63)) l->setText(std::to_string(info.GetInt("dwallfight")));
    // Depends on m_sMasterName set above; the wording of both buttons and the leader-only buttons
    // 67 and 68 follow from it.
    const bool leader = isLeader();
    if (auto b = getButton(70)) b->setText(bits::text("kfzqh", leader ? 5 : 4));
    if (auto b = getButton(72)) b->setText(bits::text("kfzqh", leader ? 7 : 6));
    if (auto b = getButton(67)) b->setVisible(leader);
    if (auto b = getButton(68)) b->setVisible(leader);

    // The five rows are made on the first answer and refilled by later ones. They are made anew
    // only after levelTeam() has emptied the list.
    if (m_members.empty()) {
        auto holder = getPanel(51);
        auto tmpl = getPanel(52);
        for (int i = 0; i < MEMBER_MAX; ++i) {
            auto row = std::make_shared<KfyzTeamMember>();
            if (tmpl) bits::cloneRow(*row, *tmpl);
            row->setVisible(true);
            row->setPosition(0, float(MEMBER_H * i));
            // The button is part of the row, so a listener holding a shared pointer to the row
            // would form a cycle and the row would never be freed.
            std::weak_ptr<KfyzTeamMember> weak = row;
            if (auto b = bits::find<VzButton>(*row, 59))
                b->addActionListener([weak](platform::Event&) {
                    if (auto r = weak.lock()) r->onButton();
                });
            if (holder) holder->addChild(row);
            m_members.push_back(row);
        }
    }
    const std::string mine = myName();
    for (int i = 0; i < MEMBER_MAX; ++i) {
        auto& row = m_members[size_t(i)];
        // With three members, rows 0 to 2 are filled and rows 3 and 4 are cleared and hidden. The
        // hiding counts later: teamMatch takes names from visible rows only.
        if (i < int(list.size())) {
            row->setInfo(*list[size_t(i)], m_sMasterName);
            row->setVisible(true);
            // The own ready state comes from the own row; if the player is not in the list, the
            // earlier value stays.
            if (row->getName() == mine) m_bIsReady = row->isReady();
            if (!row->isReady()) m_bIsAllReady = false;
        } else {
            row->reset();
            row->setVisible(false);
        }
    }
    // Must follow the loop, since the member's buttons depend on the m_bIsReady just read.
    refTeamBtn();
    if (auto p = getPanel(53)) p->setVisible(!list.empty());
}

void kf_zqhdialog::refTeamBtn()
{
    if (!tabBuilt(1)) return;
    auto b70 = getButton(70), b72 = getButton(72);
    if (isLeader()) {
        if (b70) b70->setVisible(!s_bTIsMatching);
        if (b72) {
            b72->setVisible(s_bTIsMatching);
            // The same button may have been made untouchable while the player was an ordinary
            // member, so it is enabled again for the leader.
            b72->setTouchable(true);
        }
        return;
    }
    if (b70) b70->setVisible(!m_bIsReady);
    if (b72) {
        b72->setVisible(m_bIsReady);
        if (m_bIsReady) {
            // While the team is matching, a ready member still sees the button but greyed and
            // dead: only the leader can call the matching off.
            b72->setTouchable(!s_bTIsMatching);
            b72->setFontColor(s_bTIsMatching ? COLOR_UNENABLE : COLOR_ENABLE);
            b72->setBgImage(s_bTIsMatching ? "kfyz_btnG5" : "kfyz_btn7", "1");
        }
    }
}

void kf_zqhdialog::teamStartOrReady()
{
    if (m_matchGaps.held(kTeam)) return notice(m_sMoreTap);
    if (s_bPIsMatching) return notice(bits::text("kfzqh", 20));
    // Held also when the checks of a team match refuse it.
    m_matchGaps.enter(kTeam, GATE_MS, false);
    // The leader starts the match for the whole team (0 starts, 1 cancels); any other member only
    // reports ready.
    if (isLeader()) teamMatch(0);
    else {
        stGlobalMinGuildReady m;
        m.SetValue("isready", 1);
        zqhbits::sendNow(m);
    }
}

void kf_zqhdialog::teamCancel()
{
    if (isLeader()) teamMatch(1);
    else {
        stGlobalMinGuildReady m;
        m.SetValue("isready", 0);
        zqhbits::sendNow(m);
    }
}

void kf_zqhdialog::teamMatch(int type)
{
    if (m_iMemCount < 1) return notice(bits::text("kfzqh", 17));
    if (!m_bIsAllReady) return notice(bits::text("kfzqh", 18));
    std::string names;
    for (const auto& row : m_members) {
        // Hidden rows are spare places without a member and must not add a name.
        if (!row->visible()) continue;
        // One unusable name refuses the whole call; leaving that member out would send an
        // incomplete team.
        if (!safeInMatchCall(row->getName())) {
            platform::logWarn("zqh", "team match refused: a member name holds a character of the call's syntax");
            return notice(bits::text("kfzqh", 37));
        }
        if (!names.empty()) names += "+";
        names += row->getName();
    }
    const auto power = getLabel(63);
    const std::string powerText = power ? power->text() : std::string("0");
    // For members A and B, a start and 1200 in label 63, the argument reads A+B,0,1200.
    LuaScript::sendLuaPack("FiveVSFive_Match", names + "," + std::to_string(type) + "," + powerText);
}

void kf_zqhdialog::levelTeam()
{
    if (!tabBuilt(1)) return;
    if (auto p = getPanel(29)) p->setVisible(false);
    if (auto p = getPanel(30)) p->setVisible(true);
    for (auto& m : m_members) m->removeFromParent(true);
    // Emptied so that the next team's info builds fresh rows instead of refilling detached ones.
    m_members.clear();
    // A ready flag left over from the old team would make startPersonal() refuse the player.
    m_bIsReady = false;
}

// ---------------------------------------------------------------- matching state

void kf_zqhdialog::setMatching(const std::vector<std::string>& res)
{
    if (res.size() < 2) return;
    const int state = bits::leadingInt(res[1]);
    // A found match has its id before the type. Fields 63, 0, 2 mean personal matching is on; 63,
    // 2, 777, 1 mean match 777 was found for the team. A missing type becomes 0 and changes
    // neither flag.
    const size_t typeAt = state == MATCHING_OVER ? 3 : 2;
    const int type = typeAt < res.size() ? bits::leadingInt(res[typeAt]) : 0;
    // Every state other than MATCHING_ON clears the flag, a found match included.
    const bool matching = state == MATCHING_ON;
    if (type == MATCH_PERSON) s_bPIsMatching = matching;
    else if (type == MATCH_TEAM) s_bTIsMatching = matching;

    // The flags are already up to date here, and refPersonBtn and refTeamBtn read them.
    if (instance) {
        if (state != MATCHING_OVER) {
            if (type == MATCH_PERSON) instance->refPersonBtn();
            else if (type == MATCH_TEAM) instance->refTeamBtn();
        } else {
            // A found match closes the window, leaving the question below to be answered by the
            // alert.
            instance->onClose();
        }
    }
    if (matching) {
        KfyzMatching& o = KfyzMatching::getme();
        o.setVisible(true);
        o.start();
    } else if (KfyzMatching::instance) {
        KfyzMatching::instance->stop();
        KfyzMatching::instance->Close();
    }
    if (state != MATCHING_OVER) return;
    const std::string matchId = res.size() > 2 ? res[2] : std::string();
    // With an unknown type fn stays null: the alert still appears, but neither button sends an
    // answer.
    const char* fn = type == MATCH_PERSON ? "FiveVSFive_Match_PERSON_Ret" : type == MATCH_TEAM ? "FiveVSFive_Match_Ret" : nullptr;
    // The id is captured by value because the buttons are pressed after this function has
    // returned; fn points at a string literal and stays valid.
    auto accept = [fn, matchId] {
        if (fn) LuaScript::sendLuaPack(fn, "0," + matchId);
        KfyzMatching& o = KfyzMatching::getme();
        o.setVisible(true);
        o.ready();
    };
    auto refuse = [fn, matchId] {
        if (fn) LuaScript::sendLuaPack(fn, "1," + matchId);
    };
    alertdialogmanager::setAlertDialog(nullptr, bits::text("kfzqh", 21), bits::text("system", 8), accept,
                                       bits::text("system", 9), refuse, 1, 10, bits::text("kfzqh", 22), false);
}

// ---------------------------------------------------------------- tabs 2 and 3: honour

void kf_zqhdialog::buildRankTab()
{
    m_built[1] = true;
    if (auto p = getPanel(74)) p->setClipRect(platform::Rectangle{0, 0, p->width(), p->height()});
    // The buy panel slides in from below the page: hidden, only its toggle
    // shows at the page's bottom edge, nothing below the dialog.
    if (auto page = getPanel(202)) page->setClipRect(platform::Rectangle{0, 0, page->width(), page->height()});
    if (auto b = getButton(95)) b->addActionListener([this](platform::Event&) { rankUp(); });
    if (auto b = getButton(94))
        b->addActionListener([this](platform::Event&) {
            if (auto p = getPanel(143)) p->setVisible(true);
        });
    if (auto b = getButton(117)) b->addActionListener([this](platform::Event&) { topUp(); });
    if (auto b = getButton(106)) b->addActionListener([this](platform::Event&) { toggleBuyPanel(); });
    if (auto bar = getProgressbar(92)) {
        bar->setMaxValue(100);
        bar->setValue(0);
    }
    zqhbits::markup(getLabel(144).get(), bits::text("kfzqh", 31));
    if (auto p = getPanel(143)) p->setVisible(false);
    if (auto p = getPanel(125)) p->setVisible(false);
    if (auto p = getPanel(119)) p->setTouchable(false);
    // Both rank blocks and panel 87 stay hidden until the first rank answer. rankUp() relies on
    // this, as it goes by the visibility of panel 82.
    for (int id : {77, 82, 87})
        if (auto p = getPanel(id)) p->setVisible(false);
    // The rank texts and the attribute pop-up grow both ways, their lines spaced.
    for (auto [id, leading] : {std::pair{81, 16.f}, std::pair{86, 16.f}, std::pair{126, 10.f}})
        if (auto l = getLabel(id)) {
            l->setAutoSize(platform::TextAutoSize::Both);
            l->m_TextField().setLeading(leading);
        }

    if (auto list = getListBox(101)) {
        auto tmpl = getPanel(102);
        if (tmpl) {
            tmpl->setVisible(false);
            list->setRowHeight(tmpl->height());
        }
        // The row class and template are set before the first Addcom(), which makes its rows from
        // them.
        list->setTemplateClass(VzListBox::rowClass<KfyzHonourRank>(), tmpl);
        const auto& rows = mydb_gamecfg::mydb_honourRank_Array;
        for (size_t i = 0; i < rows.size(); ++i)
            if (auto r = std::dynamic_pointer_cast<KfyzHonourRank>(list->Addcom())) {
                r->setVisible(true);
                r->setInfo(rows[i]);
                // The last row gets no dividing line.
                r->showLine(i + 1 < rows.size());
                m_ranks.push_back(r);
            }
    }
    if (auto list = getListBox(110)) {
        auto tmpl = getPanel(118);
        if (tmpl) tmpl->setVisible(false);
        list->setRowHeight(110);
        list->setTemplateClass(VzListBox::rowClass<KfyzRankBuyCom>(), tmpl);
        for (const std::string& row : bits::cut(bits::text("kfzqh", 28), '+')) {
            if (row.empty()) continue;
            if (auto r = std::dynamic_pointer_cast<KfyzRankBuyCom>(list->Addcom())) {
                r->setVisible(true);
                r->setInfo(row);
                m_rankBuy.push_back(r);
            }
        }
    }
    // The closed position, the same figures toggleBuyPanel() returns to, so they must be changed
    // together with those and with m_bIsBuyShow.
    if (auto p = getPanel(105)) p->setY(596);
    if (auto b = getButton(106)) b->setY(-61);
    m_bIsBuyShow = false;
}

void kf_zqhdialog::buildShopTab()
{
    m_built[2] = true;
    auto sheet = getTouchSheet(130);
    auto tmpl = getPanel(131);
    if (tmpl) tmpl->setVisible(false);
    if (auto l = getLabel(139)) l->setNativeFilter({VzFilter::nameNativeFilter});
    const std::vector<std::string> rows = bits::cut(bits::text("kfzqh", 29), '+');
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].empty()) continue;
        auto c = std::make_shared<KfyzShopCom>();
        if (tmpl) bits::cloneRow(*c, *tmpl);
        c->setVisible(true);
        c->setInfo(rows[i]);
        c->setPosition(float(COM_WIDTH * int(i % 3)), float(COM_HEIGHT * int(i / 3)));
        if (sheet) sheet->addChild(c);
        m_shop.push_back(c);
    }
}

void kf_zqhdialog::showRank(bool isShow, const std::string& pro)
{
    auto p = getPanel(125);
    if (!p) return;
    p->setVisible(isShow);
    if (!isShow) return;
    if (auto l = getLabel(126)) {
        l->setAutoSize(platform::TextAutoSize::Both);
        l->setHtmlText(pro);
        // Centred after the text is set, because the label takes its size from its content.
        l->setPosition((p->width() - l->width()) / 2, (p->height() - l->height()) / 2);
    }
}

void kf_zqhdialog::fillRankBlock(int panelId, int picId, int labelId, const BdfRow& row)
{
    auto block = getPanel(panelId);
    if (!block) return;
    // The job number selects the text column: job 2 reads pro2.
    const int job = me() ? me()->m_nJob : 1;
    if (auto pic = getPanel(picId)) {
        pic->setBgImage(row.getText("op"), "1");
        const float w = float(row.getInt("width")), h = float(row.getInt("height"));
        // Keeps the picture's middle at y 94 whatever its size: 100 by 60 in a block 300 wide is
        // placed at 100, 64.
        pic->setPosition((block->width() - w) / 2, 94 - h / 2);
    }
    if (auto l = getLabel(labelId)) {
        l->setAutoSize(platform::TextAutoSize::Both);
        l->setHtmlText(row.getText("pro" + std::to_string(job)));
        l->setX((block->width() - l->width()) / 2);
    }
}

void kf_zqhdialog::showHonourRank(const std::vector<std::string>& res)
{
    auto at = [&](size_t i) { return i < res.size() ? res[i] : std::string(); };
    const int level = bits::leadingInt(at(1));
    // The blocks are redrawn only when the level changes, and m_iCurLevel starts at -1 so that
    // level 0 is drawn too. Progress and money below are refreshed by every answer.
    if (level != m_iCurLevel) {
        m_iCurLevel = level;
        // A level without a table row gives an empty result that tests false. With both rows the
        // blocks stand side by side at 8 and 310; with only one, it moves to 159 and the other is
        // hidden.
        const BdfRow cur = mydb_gamecfg::mydb_honourRank_get(HashKey(std::to_string(level)));
        const BdfRow next = mydb_gamecfg::mydb_honourRank_get(HashKey(std::to_string(level + 1)));
        if (cur) fillRankBlock(77, 80, 81, cur);
        if (next) fillRankBlock(82, 85, 86, next);
        if (auto p = getPanel(77)) {
            p->setVisible(bool(cur));
            p->setX(next ? 8 : 159);
        }
        if (auto p = getPanel(82)) {
            p->setVisible(bool(next));
            p->setX(cur ? 310 : 159);
        }
        if (auto p = getPanel(87)) p->setVisible(cur && next);
    }
    // Part 4 is the amount needed and part 5 the amount held: 100 and 40 fill the bar to 40 of
    // 100, show 40/100 and leave m_bIsCanUp false.
    const int need = bits::leadingInt(at(4)), held = bits::leadingInt(at(5));
    if (auto bar = getProgressbar(92)) {
        bar->setMaxValue(need);
        bar->setValue(held);
    }
    if (auto l = getLabel(93)) l->setText(at(5) + "/" + at(4));
    m_bIsCanUp = held >= need;
    if (auto l = getLabel(116)) l->setText(std::to_string(me() ? me()->m_dwMoney : 0));
    if (auto l = getLabel(113)) l->setText(std::to_string(me() ? me()->m_dwBindMoney : 0));
    // The answer of a rank-up: the next one may go BUY_LOCK_MS after it.
    if (actionGate()->release(kRankUp)) {
        notice(bits::text("kfzqh", 36));
        actionGate()->enter(kRankUp, BUY_LOCK_MS, false);
    }
}

void kf_zqhdialog::rankUp()
{
    if (actionGate()->held(kRankUp)) return notice(m_sMoreTap);
    auto next = getPanel(82);
    // Panel 82 is hidden when the table has no next level, and also before the first rank answer.
    if (!next || !next->visible()) return notice(bits::text("kfzqh", 33));
    if (!m_bIsCanUp) return notice(bits::text("kfzqh", 34));
    // Taken only after the checks, so a refused tap blocks nothing. No time is given here: the
    // hold ends when showHonourRank releases it.
    actionGate()->enter(kRankUp);
    AttributeTrack::upgradeRequest(kName, 12, 12);
}

void kf_zqhdialog::toggleBuyPanel()
{
    auto p = getPanel(105);
    auto b = getButton(106);
    if (m_bIsBuyShow) {
        if (b) b->setY(-61);
        if (p) p->moveTo(p->x(), 596, 200);
    } else {
        if (b) b->setY(-58);
        if (p) p->moveTo(p->x(), 63, 200);
        // The amounts may have changed since the last rank answer, so they are read again each
        // time the panel opens.
        if (auto l = getLabel(116)) l->setText(std::to_string(me() ? me()->m_dwMoney : 0));
        if (auto l = getLabel(113)) l->setText(std::to_string(me() ? me()->m_dwBindMoney : 0));
    }
    m_bIsBuyShow = !m_bIsBuyShow;
}

void kf_zqhdialog::topUp()
{
    onClose();
    LuaScript::openOrAlert("opendialog`ChongZhiDialog");
}

void kf_zqhdialog::buy(bool rankPanel, const std::string& key)
{
    // One buy per list per BUY_LOCK_MS; the buy gets no answer of its own.
    ActionGate holds;
    holds.join(kName);
    // enter() both tests and takes the hold, so a second tap within the time gets the notice and
    // sends nothing. The text is fetched directly because a static function has no m_sMoreTap.
    if (!holds.enter(rankPanel ? kBuyRank : kBuyShop, BUY_LOCK_MS, false)) return notice(bits::text("system", 240));
    LuaScript::sendLuaPack("goumai_sys," + key, "");
    // Asks for the page's data again so the window can show the result. Going through onTabTap
    // would not work, as it ignores the tab that is already chosen.
    if (rankPanel) AttributeTrack::pageRequest(kName, 12, 12);
    else LuaScript::sendLuaPack("KuaFu_PlaysRongYu", std::string(kName) + "`4");
}

} // namespace client
