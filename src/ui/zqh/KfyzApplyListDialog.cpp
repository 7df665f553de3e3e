/*
 * Shows the people who asked to join a team, one page at a time, and sends the leader's answers.
 * Loading builds a fixed set of hidden rows and asks for page 1; setPlayers then fills the rows
 * from the reply and hides the rest. A row's buttons answer for that row alone, while refuseAll
 * answers for all visible rows, and refPage reloads the list once the answers are acknowledged.
 * Page turns are held back by a short lock that a stage timer lifts.
 */
#include "ui/zqh/KfyzApplyListDialog.h"

#include <algorithm>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "engine/StageEngine.h"
#include "engine/VzFilter.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/zqh/MsgDef/BattleTeamMsgs.h"
#include "ui/zqh/ZqhBits.h"
#include "ui/zqh/kf_zqhdialog.h"

namespace client {

using zqhbits::notice;
using zqhbits::sendNow;

// ---------------------------------------------------------------- applicant row

void KfyzApplyPlayer::setInfo(szAskJoinMinUserInfo& info)
{
    // Kept as a member because handle later identifies the applicant by this name.
    m_sName = info.GetString("szName");
    if (auto l = bits::find<VzLabel>(*this, 19)) {
        // The name starts at the row's left edge and is as wide as it is long.
        l->setHAlign("left");
        l->setAutoSize(platform::TextAutoSize::Horizontal);
        l->setText(m_sName);
    }
    // The job number picks the text: job 2 reads entry 42.
    if (auto l = bits::find<VzLabel>(*this, 20)) l->setText(bits::text("kfzqh", 40 + int(info.GetInt("btJob"))));
    if (auto l = bits::find<VzLabel>(*this, 21)) l->setText(std::to_string(info.GetInt("dwPlayFight")));
}

void KfyzApplyPlayer::reset()
{
    for (int id : {19, 20, 21})
        if (auto l = bits::find<VzLabel>(*this, id)) l->setText("");
    // The name goes as well as the labels, so an emptied row no longer refers to its last
    // applicant.
    m_sName.clear();
}

void KfyzApplyPlayer::handle(bool isAgree, int index)
{
    auto war = kf_zqhdialog::instance;
    if (!war || war->getTeamName().empty() || war->getMasterName().empty()) return;
    stGlobalMinGuildMasterRetAskJoin m;
    m.SetValue("szJoinName", m_sName);
    m.SetValue("szMasterName", war->getMasterName());
    m.SetValue("szGuildName", war->getTeamName());
    m.SetValue("boAllow", isAgree);
    // 0 marks a single answer; refuseAll counts from 1. refPage tells the two apart by this value.
    m.SetValue("btIndex", index);
    sendNow(m);
}

// ---------------------------------------------------------------- list

KfyzApplyListDialog& KfyzApplyListDialog::getme()
{
    if (!instance) {
        // The pointer is set before the layout is built, so code that runs during the build
        // already finds the instance.
        instance = std::make_shared<KfyzApplyListDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build("kfyzApplyList", instance);
        instance->setDialogName(kName);
    }
    return *instance;
}

void KfyzApplyListDialog::registerMaker()
{
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        // Hands out the one shared dialog, creating it if needed, and not a new one per request.
        getme();
        return instance;
    });
}

void KfyzApplyListDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto b = getButton(17)) b->addActionListener([this](platform::Event&) { refuseAll(); });
    if (auto b = getButton(13)) b->addActionListener([this](platform::Event&) { prevPage(); });
    if (auto b = getButton(16)) b->addActionListener([this](platform::Event&) { nextPage(); });
    for (int id : {6, 7, 8, 9, 14})
        if (auto l = getLabel(id)) l->setNativeFilter({VzFilter::nameNativeFilter});
    m_cover = zqhbits::addCover(*this);
    auto holder = getPanel(10);
    auto tmpl = getPanel(18);
    for (int i = 0; i < PLAYER_MAX; ++i) {
        auto row = std::make_shared<KfyzApplyPlayer>();
        if (tmpl) bits::cloneRow(*row, *tmpl);
        row->setPosition(0, float(PLAYER_H * i));
        row->setVisible(false);
        // The listener belongs to a button inside the row; a shared pointer here would make the
        // row keep itself alive.
        std::weak_ptr<KfyzApplyPlayer> weak = row;
        // Button 22 refuses and 23 accepts.
        for (auto [id, agree] : {std::pair{22, false}, std::pair{23, true}})
            if (auto b = bits::find<VzButton>(*row, id)) {
                // A structured binding cannot be captured by name before C++20, hence the plain
                // copy.
                const bool yes = agree;
                b->setFontnativeFilters(VzFilter::showBtnFilterArr);
                b->addActionListener([weak, yes](platform::Event&) {
                    if (auto r = weak.lock()) r->handle(yes, 0);
                });
            }
        if (holder) holder->addChild(row);
        m_players.push_back(row);
    }
    if (tmpl) tmpl->setVisible(false);
    askPage(1);
}

void KfyzApplyListDialog::askPage(int page)
{
    stGlobalMinGuildAskJoinGuildUser m;
    // Pages start at 1, so going back from page 1 asks for page 1 again. The upper end is not
    // checked here.
    m.SetValue("nPage", std::max(page, 1));
    sendNow(m);
}

void KfyzApplyListDialog::setPlayers(stGlobalMinGuildAskJoinGuildUserRet& ret)
{
    const int64_t page = ret.GetInt("nPage");
    // The current page is taken from the reply and not from the request, so it stays unchanged
    // until the answer is in.
    m_iCurPage = page <= 0 ? 1 : int(page);
    if (auto l = getLabel(15)) l->setText(std::to_string(m_iCurPage));
    // On page 1 of 3 the back button is off and the next button on; on page 3 it is the reverse.
    zqhbits::pageButton(getButton(13).get(), m_iCurPage > 1, "kfyz_prevPage", "kfyz_prevPageG");
    zqhbits::pageButton(getButton(16).get(), m_iCurPage < ret.GetInt("nMaxPage"), "kfyz_nextPage", "kfyz_nextPageG");
    for (size_t i = 0; i < m_players.size(); ++i) {
        auto& row = m_players[i];
        // Applicants fill the rows from the top without gaps, and those beyond the last row are
        // not shown. refuseAll relies on hidden rows being the unused ones.
        if (i < ret.players.size()) {
            row->setInfo(*ret.players[i]);
            row->setVisible(true);
        } else {
            row->reset();
            row->setVisible(false);
        }
    }
}

void KfyzApplyListDialog::refuseAll()
{
    m_iRefuseCount = 0;
    for (size_t i = 0; i < m_players.size(); ++i)
        if (m_players[i]->visible()) {
            // Three applicants go out with indexes 1, 2 and 3 and leave a count of 3, so the last
            // index equals the count.
            m_players[i]->handle(false, int(i) + 1);
            ++m_iRefuseCount;
        }
}

void KfyzApplyListDialog::refPage(int index)
{
    // After three refusals the acknowledgements 1 and 2 are passed over and 3 reloads, which gives
    // one request and not three. Page 1 is asked for whatever page was open.
    if (index == 0 || index == m_iRefuseCount) askPage(1);
}

void KfyzApplyListDialog::turnPage(int delta)
{
    if (!m_bIsCan) return notice(bits::text("system", 240));
    // Locked before the request goes out, so quick taps do not send several requests based on the
    // same current page.
    m_bIsCan = false;
    askPage(m_iCurPage + delta);
    if (StageEngine* e = StageEngine::current())
        e->addStageEnterFrameListener(
            StageListenerKey(this, 1), [this](const StageTimerData&) { m_bIsCan = true; }, PAGE_LOCK_MS, 1);
}

void KfyzApplyListDialog::prevPage() { turnPage(-1); }
void KfyzApplyListDialog::nextPage() { turnPage(1); }

void KfyzApplyListDialog::onClose()
{
    // Without the control the dialog closes itself; otherwise the control closes it and the
    // background panel is shown again.
    if (control::instance) {
        control::instance->ClosethisDialog(this);
        control::instance->setBGpanelVisible(true);
    } else {
        Close();
    }
}

void KfyzApplyListDialog::dispose()
{
    // The page lock's callback writes to this dialog, so it must not fire after the dialog is
    // gone.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    for (auto& r : m_players) r->removeFromParent(true);
    m_players.clear();
    if (m_cover) m_cover->removeFromParent(true);
    m_cover.reset();
    VzDialog::dispose();
}

} // namespace client
