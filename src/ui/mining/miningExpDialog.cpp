/*
 * Fills a progress bar from a stage frame listener and reports the main player's hit target to the
 * server when the bar is done. A cycle runs from startColl through repeated ticks to stopColl,
 * which removes the listener, reports and hides the dialog. The listener holds a bare pointer to
 * the dialog, so the destructor removes it too, and also ends a gathering that is still flagged on
 * the player.
 */
#include "ui/mining/miningExpDialog.h"

#include "component/VzLabel.h"
#include "component/VzProgressBar.h"
#include "core/Game.h"
#include "creatures/BaseCreature.h"
#include "creatures/MainPlayer.h"
#include "engine/StageEngine.h"
#include "engine/StageListenerKey.h"
#include "engine/VzFilter.h"
#include "ui/DialogBits.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

constexpr const char* kName = "miningExpDialog";

// The gathering of the main player's hit target, reported to the server.
void reportTarget()
{
    if (!Game::hasMainPlayer()) return;
    // The target is held weakly: when there is none, or it is already gone, nothing is sent.
    if (auto t = Game::mainPlayer().m_pHitTarget.lock()) LuaScript::sendLuaPack("youliquest_caijikaishi", t->szTmpID());
}

} // namespace

miningExpDialog& miningExpDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<miningExpDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build("miningexp", instance);
        instance->setDialogName(kName);
    }
    return *instance;
}

miningExpDialog::~miningExpDialog()
{
    // This must come before the object goes, because the listener calls tick through this.
    stopTimer();
    if (Game::hasMainPlayer() && Game::mainPlayer().m_CollODe) {
        // The gathering ends with the bar: the flag goes and the cycle is reported.
        Game::mainPlayer().setCollecting(false);
        reportTarget();
    }
    m_boIsRuning = false;
}

void miningExpDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto l = getLabel(3)) l->setNativeFilter({VzFilter::nameNativeFilter});
    if (auto b = getProgressbar(2)) {
        b->setMaxValue(kMax);
        b->setValue(0);
    }
}

void miningExpDialog::setName(const std::string& name)
{
    if (auto l = getLabel(3)) l->setText(name);
}

bool miningExpDialog::ticking() const
{
    const auto* e = StageEngine::current();
    // Asks for the same key that startColl registers and stopTimer removes; a different key in one
    // of them would break the pairing.
    return e && e->hasStageEnterFrameListener(StageListenerKey(this, 0));
}

void miningExpDialog::stopTimer()
{
    if (auto* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, 0));
}

void miningExpDialog::startColl()
{
    if (auto* e = StageEngine::current())
        e->addStageEnterFrameListener(StageListenerKey(this, 0), [this](const StageTimerData&) { tick(); }, kTickMs);
    if (auto b = getProgressbar(2)) b->setMaxValue(kMax);
    // This resets value_ as well as the bar, so starting again halfway begins from zero.
    setProgressbar(0);
    if (!visible()) setVisible(true);
    m_boIsRuning = true;
}

void miningExpDialog::tick()
{
    // The test comes before the step: 100 ticks of 30 bring the value to 3000 and show a full bar,
    // and the next tick ends the cycle.
    if (value_ >= kMax) {
        // The local pointer keeps the dialog alive until tick returns, even if stopping it drops
        // the last other reference.
        auto keep = sharedFromThis();
        stopColl();
        return;
    }
    setProgressbar(value_ + kStep);
}

void miningExpDialog::stopColl()
{
    stopTimer();
    reportTarget();
    if (visible()) setVisible(false);
    m_boIsRuning = false;
}

void miningExpDialog::setProgressbar(int value)
{
    value_ = value;
    if (auto b = getProgressbar(2)) b->setValue(value);
}

} // namespace client
