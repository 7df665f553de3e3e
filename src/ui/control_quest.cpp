// The HUD's quest side: the quest tabs (page 0 the quest panel, page 1 the
// stronger guide), the quest messages' way into the quest panel, the quest
// start and completion animation, the idle watchdog that walks the main quest
// again and the guide's calls on the quest panel.
#include <memory>

#include "component/VzButton.h"
#include "component/VzPanel.h"
#include "component/VzTab.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "platform/Runtime.h"
#include "questMsg/StrongerGuidePanel.h"
#include "ui/control.h"
#include "ui/guildManager.h"
#include "ui/hud/HudPeriphery.h"

namespace client {

namespace {
constexpr int kQuestAnimMs = 111;
constexpr int kQuestAnimFrames = 9;
constexpr int64_t kWatchdogMs = 120000;

int64_t clockMs() { return platform::Runtime::installed() ? platform::Runtime::get().nowMs() : 0; }
} // namespace

void control::buildQuestTabs()
{
    auto tmpl = panel(77);
    m_cQuestPanel.build(tmpl);
    tmpl->removeFromParent();
    panel(108)->setVisible(false);
    auto tab = getTab(71);
    if (tab) {
        if (const auto& view = m_cQuestPanel.view()) {
            view->setTabidx(0);
            tab->addTabPanel(0, view);
        }
        // The stronger guide's page is a copy of panel 78, its rows copies of 108.
        auto strong = panel(78);
        auto cell = panel(108);
        cell->removeFromParent();
        // The tab's listener keeps the guide as long as the HUD's tabs live.
        auto guide = std::make_shared<StrongerGuidePanel>(*strong, cell);
        StrongerGuidePanel::setCurrent(guide);
        strong->removeFromParent();
        guide->view()->setTabidx(1);
        tab->addTabPanel(1, guide->view());
        std::weak_ptr<VzTab> weakTab = tab;
        tab->addEventListener(VzTab::TabSelected, [this, weakTab, guide](platform::Event&) {
            if (auto t = weakTab.lock()) onTabSelect(t->selectindex());
        });
        tab->setSelectIndex(0, true);
    }
    // The guide's calls on the quest panel.
    guildManager::questPanel = [weak = std::weak_ptr<control>(std::static_pointer_cast<control>(sharedFromThis()))](
                                   const std::string& call) {
        auto hud = weak.lock();
        if (!hud || hud->disposed()) return;
        if (call == "useRunticText") hud->m_cQuestPanel.useRunticText();
        else if (call == "useflyticText") hud->m_cQuestPanel.useflyticText();
        else if (call == "isCurTask=0") hud->m_cQuestPanel.isCurTask = 0;
    };
    // Its calls on the HUD itself: the bottom bar, the top icon area and the
    // icon bar's buttons.
    guildManager::hudAction = [weak = std::weak_ptr<control>(std::static_pointer_cast<control>(sharedFromThis()))](
                                  const std::string& action) {
        auto hud = weak.lock();
        if (!hud || hud->disposed()) return;
        if (action == "changebarpanel(true)") hud->changebarpanel(true);
        else if (action == "MustShowtopicons") hud->MustShowtopicons();
    };
    guildManager::hudIcon = [weak = std::weak_ptr<control>(std::static_pointer_cast<control>(sharedFromThis()))](
                                int iconId) -> std::shared_ptr<VzComponent> {
        auto hud = weak.lock();
        if (!hud || hud->disposed() || !hud->periphery()) return nullptr;
        return hud->periphery()->getIcon(iconId);
    };
}

void control::onTabSelect(int page)
{
    if (page == 1) {
        const int level = Game::hasMainPlayer() ? Game::mainPlayer().m_nLevel : 0;
        if (auto guide = StrongerGuidePanel::current()) guide->lvlChange(level);
    } else if (page == 0) {
        m_cQuestPanel.setVisible(true);
    }
}

bool control::onQuestPanel(const platform::DisplayObject* o) const
{
    const auto& view = m_cQuestPanel.view();
    for (; o && view; o = o->parent())
        if (o == view.get()) return true;
    return false;
}

// ---------------------------------------------------------------- quest messages

void control::addQuest(const stQuestInfo& squest, int ntype, bool showAccept, int nfromwhere)
{
    m_cQuestPanel.addQuest(squest, ntype, showAccept, nfromwhere);
    if (squest.questtype == 0) guildManager::Instance().setCurTask(int(squest.id));
}

void control::changeQuest(int questid, int queststatus, const std::string& questdis, const std::string& killmsg)
{
    m_cQuestPanel.changeQuest(questid, queststatus, questdis, killmsg);
    if (auto q = m_cQuestPanel.getQuestInfo(questid); q && q->questtype == 0)
        guildManager::Instance().setCurTask(questid);
}

void control::questLevelChanged()
{
    if (Game::hasMainPlayer()) m_cQuestPanel.lvlChange(Game::mainPlayer().m_nLevel);
}

void control::clickdistribut()
{
    if (lastClickQuest) {
        // The row as it is now (its data may have changed since the tap).
        const taskVO* row = m_cQuestPanel.getvo(lastClickQuest->_type);
        m_cQuestPanel.clickdistribut(row ? *row : *lastClickQuest);
    } else {
        m_cQuestPanel.__onTouch();
    }
}

// ---------------------------------------------------------------- quest animation

void control::StartQuestAnimation(int status)
{
    questAnimPrefix_ = status == 2 ? "char_overquest_" : "char_startquest_";
    auto holder = panel(135);
    holder->setPosition(551, -78);
    holder->setVisible(true);
    questAnimFrame_ = 1;
    holder->setAtlas("ui_control_addtex");
    holder->setBgImage(questAnimPrefix_ + "1", "1", true);
    every(kQuestAnimTimer, kQuestAnimMs, [](control& hud) { hud.questAnimationTick(); });
}

void control::questAnimationTick()
{
    ++questAnimFrame_;
    auto holder = panel(135);
    if (questAnimFrame_ > kQuestAnimFrames) {
        stopTimer(kQuestAnimTimer);
        holder->setVisible(false);
        questAnimFrame_ = 0;
        return;
    }
    holder->setBgImage(questAnimPrefix_ + std::to_string(questAnimFrame_), "1", true);
}

// ---------------------------------------------------------------- the idle watchdog

void control::openAutoTask()
{
    AutoTask_Walkcheck = true;
    if (m_cQuestPanel.MainquestID > 0) AutoTask_WalkcheckCD = clockMs();
}

void control::AutoTaskstep()
{
    if (!AutoTask_Walkcheck) return;
    const int64_t now = clockMs();
    if (AutoTask_WalkcheckCD == 0) AutoTask_WalkcheckCD = now;
    if (now - AutoTask_WalkcheckCD < kWatchdogMs) return;
    AutoTask_WalkcheckCD = now;
    if (m_cQuestPanel.indextask2(0) != -1) m_cQuestPanel.__onTouch();
    else AutoTask_Walkcheck = false;
}

} // namespace client
