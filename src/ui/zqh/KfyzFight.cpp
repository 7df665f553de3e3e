/*
 * Drives three single-instance dialogs: a matching clock, a fight score display and a flag-capture
 * bar. Their getme methods build them on demand, registerMaker makes them known to the scripts,
 * and a tick registered on the stage under SLOT_FRAME moves them on. The matching clock and the
 * countdown are worked out from stage clock readings, so slow frames do not slow them. Fight data
 * comes in as string fields through the msg64 to msg67 calls. A capture goes back and forth: start
 * sends a request, OnScriptMsg opens the bar on a good answer, tick fills it, and finish reports
 * it.
 */
#include "ui/zqh/KfyzFight.h"

#include <cstdio>

#include "component/VzAnimation.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "component/VzProgressBar.h"
#include "core/Brov_Main.h"
#include "core/CreatureManager.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "engine/Sprintf.h"
#include "engine/StageEngine.h"
#include "engine/VzFilter.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

int64_t nowMs()
{
    StageEngine* e = StageEngine::current();
    return e ? e->clock().nowMs() : 0;
}

// Pads to two digits, so 5 gives "05"; a longer number keeps its digits, as 120 gives "120". The
// buffer holds the longest 64-bit value with its sign.
std::string two(int64_t v)
{
    char b[24];
    std::snprintf(b, sizeof b, "%02lld", static_cast<long long>(v));
    return b;
}

void closeThrough(VzDialog* d)
{
    if (control::instance) control::instance->ClosethisDialog(d);
    else d->Close();
}

// Joined with the dialog's pointer in a StageListenerKey, a slot names one listener of that
// dialog. SLOT_FRAME is the repeating tick and the others are one-shot timers.
enum Slot { SLOT_FRAME = 1, SLOT_POP, SLOT_UNPOP, SLOT_HIDE, SLOT_FULL };

} // namespace

// ---------------------------------------------------------------- matching overlay

KfyzMatching& KfyzMatching::getme()
{
    bits::makeSingle(instance, kName, "kfyzMatching");
    return *instance;
}

void KfyzMatching::registerMaker()
{
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
}

void KfyzMatching::LoadokInit()
{
    VzDialog::LoadokInit();
    setNoCloseBtn(true);
    setTouchable(false);
    for (int id : {2, 3, 5})
        if (auto l = getLabel(id)) l->setNativeFilter({VzFilter::nameNativeFilter});
    if (auto l = getLabel(5)) l->setVisible(false);
}

void KfyzMatching::start()
{
    StageEngine* e = StageEngine::current();
    // A second start while matching takes off the old tick first, then sets the clock back to
    // zero.
    if (m_bIsMatching && e) e->removeStageEnterFrameListener(StageListenerKey(this, SLOT_FRAME));
    m_bIsMatching = true;
    m_beginTime = nowMs();
    if (auto l = getLabel(3)) l->setText("00:00");
    if (e) e->addStageEnterFrameListener(StageListenerKey(this, SLOT_FRAME), StageEngine::FrameCallback([this] { tick(); }));
}

void KfyzMatching::tick()
{
    // Whole seconds since start: 125 shows as "02:05", from 125 / 60 = 2 and 125 % 60 = 5.
    const int64_t elapsed = (nowMs() - m_beginTime) / 1000;
    // Past the limit the tick takes itself off and the label keeps its last text. m_bIsMatching
    // stays true, so Close goes on refusing until stop is called or the game is at the login.
    if (elapsed > MAX_TIME) {
        if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, SLOT_FRAME));
        return;
    }
    if (auto l = getLabel(3)) l->setText(two((elapsed / 60) % 60) + ":" + two(elapsed % 60));
    // Whatever was put above the overlay since the last frame would cover it, so it moves itself
    // back to the top of its parent.
    if (auto* p = parent(); p && p->numChildren() > 0 && p->getChildAt(p->numChildren() - 1).get() != this)
        p->setChildIndex(this, p->numChildren() - 1);
}

// Ends the tick and lifts the refusal in Close, but leaves the overlay on screen; taking it away
// needs a Close afterwards.
void KfyzMatching::stop()
{
    if (m_bIsMatching)
        if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, SLOT_FRAME));
    m_bIsMatching = false;
}

// Swaps the clock labels for the waiting label 5. The matching flag and the tick are left alone,
// so the time goes on counting in the hidden label.
void KfyzMatching::ready()
{
    if (auto l = getLabel(2)) l->setVisible(false);
    if (auto l = getLabel(3)) l->setVisible(false);
    if (auto l = getLabel(5)) l->setVisible(true);
}

void KfyzMatching::Close()
{
    // While matching the overlay outlives the closing of every dialog (a map
    // load, the revival); only the way back to the login ends it.
    if (m_bIsMatching && Brov_Main::g_gameProc != Brov_Main::PROG_LOGIN) return;
    stop();
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    VzDialog::Close();
}

// ---------------------------------------------------------------- fight display

KfyzFighting& KfyzFighting::getme()
{
    bits::makeSingle(instance, kName, "kfyzFighting");
    return *instance;
}

void KfyzFighting::registerMaker()
{
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
    // Messages reach an existing display and are dropped without one; going through getme here
    // would build the dialog for a late score.
    auto live = [](const hud::Fields& f, void (KfyzFighting::*op)(const std::vector<std::string>&)) {
        if (instance) ((*instance).*op)(f);
    };
    hud::registerCall("KfyzFighting.msg64", [live](const hud::Fields& f) { live(f, &KfyzFighting::setScore); });
    hud::registerCall("KfyzFighting.msg65", [live](const hud::Fields& f) { live(f, &KfyzFighting::setKill); });
    hud::registerCall("KfyzFighting.msg66", [live](const hud::Fields& f) { live(f, &KfyzFighting::addKillAch); });
    hud::registerCall("KfyzFighting.msg67", [live](const hud::Fields& f) { live(f, &KfyzFighting::showOver); });
}

void KfyzFighting::LoadokInit()
{
    VzDialog::LoadokInit();
    setNoCloseBtn(true);
    setTouchable(false);
    for (int id : {9, 12, 14, 16, 18, 19, 20, 21})
        if (auto l = getLabel(id)) l->setNativeFilter({VzFilter::nameNativeFilter});
    for (int id : {5, 4})
        if (auto a = getAnimation(id)) {
            a->playOnce(true);
            a->setVisible(false);
        }
    // The full bar sizes are kept by position, 0 for panel 13 and 1 for panel 17, the same mapping
    // as in clipBar. The index moves on even when a panel is missing, so the second bar keeps its
    // place. Both bars start clipped to zero width.
    int i = 0;
    for (int id : {13, 17}) {
        if (auto p = getPanel(id)) {
            m_barW[i] = p->width();
            m_barH[i] = p->height();
            p->setClipRect(platform::Rectangle{0, 0, 0, m_barH[i]});
        }
        ++i;
    }
    if (auto p = getPanel(23)) p->setVisible(false);
    m_residueTime = FIGHT_SECONDS;
    m_beginTime = nowMs();
    m_bCountDown = true;
    if (auto l = getLabel(21)) l->setText("00:10:00");
    if (StageEngine* e = StageEngine::current())
        e->addStageEnterFrameListener(StageListenerKey(this, SLOT_FRAME), StageEngine::FrameCallback([this] { tick(); }));
}

void KfyzFighting::tick()
{
    if (m_bCountDown) {
        // Worked out from the clock, not counted down by frames: 75 s in, 600 - 75 = 525 gives
        // "00:08:45".
        const int64_t remaining = m_residueTime - (nowMs() - m_beginTime) / 1000;
        if (auto l = getLabel(21)) {
            if (remaining > 0) l->setText(two(remaining / 3600) + ":" + two(remaining / 60 % 60) + ":" + two(remaining % 60));
            else l->setText("00:00:00");
        }
        // Zero ends the label updates, while the tick goes on serving the notice queue.
        if (remaining <= 0) m_bCountDown = false;
    }
    if (!m_skillAchs.empty() && !m_bIsShowing) showNextAch();
}

// Shows a score by cutting the bar picture, not by shrinking it: 50 of 200 leaves a quarter of the
// stored width. The score is held between 0 and the maximum, and a maximum of 0 or less gives an
// empty bar, which avoids a division by zero.
void KfyzFighting::clipBar(int panelId, int score)
{
    const int i = panelId == 13 ? 0 : 1;
    auto p = getPanel(panelId);
    if (!p) return;
    float share = 0;
    if (m_scoreMax > 0) share = float(std::clamp(score, 0, m_scoreMax)) / float(m_scoreMax);
    p->setClipRect(platform::Rectangle{0, 0, m_barW[i] * share, m_barH[i]});
}

// Expects the two camps as "camp=score" in fields 1 and 2, in either order, and the maximum score
// in field 3. A missing field reads as empty text.
void KfyzFighting::setScore(const std::vector<std::string>& res)
{
    auto at = [&](size_t k) { return k < res.size() ? res[k] : std::string(); };
    m_scoreMax = bits::leadingInt(at(3));
    const int camp = Game::hasMainPlayer() ? Game::mainPlayer().m_nGuildWarID : 0;
    if (auto l = getLabel(12)) l->setText(bits::text("kfzqh", camp == 1 ? 24 : 25));
    if (auto l = getLabel(16)) l->setText(bits::text("kfzqh", camp == 2 ? 24 : 25));
    const auto a = bits::cut(at(1), '='), b = bits::cut(at(2), '=');
    auto scoreOf = [](const std::vector<std::string>& f) { return f.size() > 1 ? f[1] : std::string(); };
    std::string s1, s2;
    // Camp 1 goes to label 14 and bar 13, camp 2 to label 18 and bar 17: "2=80" followed by "1=50"
    // gives s1 = "50" and s2 = "80". The first entry's camp decides, and if it is neither 1 nor 2
    // both texts stay empty.
    if (a[0] == "1") s1 = scoreOf(a), s2 = scoreOf(b);
    else if (a[0] == "2") s1 = scoreOf(b), s2 = scoreOf(a);
    if (auto l = getLabel(14)) l->setText(s1);
    if (auto l = getLabel(18)) l->setText(s2);
    clipBar(13, bits::leadingInt(s1));
    clipBar(17, bits::leadingInt(s2));
    if (auto l = getLabel(19)) l->setText(sprintf(bits::text("kfzqh", 23), at(3)));
}

void KfyzFighting::setKill(const std::vector<std::string>& res)
{
    for (auto& d : m_digits) d->removeFromParent(true);
    m_digits.clear();
    auto holder = getPanel(7);
    if (!holder) return;
    const std::string count = res.size() > 1 ? res[1] : std::string();
    for (size_t k = 0; k < count.size(); ++k) {
        auto d = std::make_shared<VzPanel>();
        holder->addChild(d); // takes the holder's atlas
        d->setBgImage(std::string("kfyzfight_num_") + count[k], "1");
        d->setX(float(NUM_WITH * int(k)));
        m_digits.push_back(d);
    }
    // The holder is made as wide as its digits and keeps its right edge at 114: "12" takes 2 * 34
    // = 68, so its x is 46.
    const float w = float(NUM_WITH * int(m_digits.size()));
    holder->setWidth(w);
    holder->setX(114 - w);
}

void KfyzFighting::addKillAch(const std::vector<std::string>& res)
{
    m_skillAchs.push_back({res.size() > 1 ? res[1] : std::string(), res.size() > 2 ? res[2] : std::string()});
}

// Plays one notice; the queue must not be empty, which tick checks. The strip slides in for 250
// ms, then the picture jumps from half size to 1.2, settles at 1.0 after 310 ms, and the strip
// hides at 1310 ms (250 + 1060). Until then m_bIsShowing keeps tick from starting the next one.
void KfyzFighting::showNextAch()
{
    auto strip = getPanel(23);
    if (!strip) {
        // With no strip to show them on, the notices are dropped; left in the queue, they would
        // bring tick back here on each frame.
        m_skillAchs.clear();
        return;
    }
    const Ach a = m_skillAchs.front();
    m_skillAchs.pop_front();
    m_bIsShowing = true;
    if (auto l = getLabel(9)) l->setText(a.text);
    auto pic = getPanel(8);
    if (pic) {
        pic->setScale(0.5f);
        pic->setBgImage("kfyzfight_kill" + a.kind, "1");
    }
    strip->setX(-strip->width());
    strip->setVisible(true);
    strip->moveTo(150, strip->y(), SLIDE_MS);
    // The steps run on stage timers, so they keep the notice's timing whether
    // or not the strip's tween is drawn.
    StageEngine* e = StageEngine::current();
    if (!e) return;
    e->addStageEnterFrameListener(StageListenerKey(this, SLOT_POP), [this](const StageTimerData&) {
        if (instance.get() != this) return;
        StageEngine* en = StageEngine::current();
        if (auto s = getPanel(23)) s->setX(150);
        if (auto p = getPanel(8)) p->setScale(1.2f);
        if (!en) return;
        // Both follow-up timers are added when the slide ends, so POP_MS and SHOW_MS count from
        // that moment.
        en->addStageEnterFrameListener(StageListenerKey(this, SLOT_UNPOP), [this](const StageTimerData&) {
            if (instance.get() != this) return;
            if (auto p = getPanel(8)) p->setScale(1.f);
        }, POP_MS, 1);
        en->addStageEnterFrameListener(StageListenerKey(this, SLOT_HIDE), [this](const StageTimerData&) {
            if (instance.get() != this) return;
            if (auto s = getPanel(23)) s->setVisible(false);
            m_bIsShowing = false;
        }, SHOW_MS, 1);
    }, SLIDE_MS, 1);
}

void KfyzFighting::showOver(const std::vector<std::string>& res)
{
    // A missing result field counts as a loss, like a value other than "1".
    const bool win = res.size() > 1 && res[1] == "1";
    if (auto a = getAnimation(win ? 5 : 4)) {
        a->setVisible(true);
        a->start();
    }
}

void KfyzFighting::dispose()
{
    // The listeners go first, because their callbacks hold a bare this and must not run on a
    // dialog being taken down.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    for (auto& d : m_digits) d->removeFromParent(true);
    m_digits.clear();
    if (auto s = getPanel(23)) s->stopMove();
    VzDialog::dispose();
}

// ---------------------------------------------------------------- flag capture

kfyzFlag& kfyzFlag::getme()
{
    // Created hidden, since visibility doubles as the sign that a capture is open: start and
    // OnScriptMsg do not begin another one on a visible dialog.
    if (!instance) {
        bits::makeSingle(instance, kName, "miningexp");
        instance->setVisible(false);
    }
    return *instance;
}

void kfyzFlag::registerMaker()
{
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
    hud::registerCall("kfyzFlag.setNpc", [](const hud::Fields& f) {
        // The target is static, so it can be named before the dialog exists. An id that does not
        // lead to an NPC leaves the former target in place.
        if (!f.empty())
            if (auto c = CreatureManager::Get(f[0]); c && c->isNPC()) m_cNpc = c;
    });
    hud::registerCall("kfyzFlag.start", [](const hud::Fields&) { getme().start(); });
}

void kfyzFlag::LoadokInit()
{
    VzDialog::LoadokInit();
    setNoCloseBtn(true);
    if (auto bar = getProgressbar(2)) {
        bar->setMaxValue(TIME_MAX);
        bar->setValue(0);
    }
    if (auto l = getLabel(3)) {
        l->setNativeFilter({VzFilter::nameNativeFilter});
        l->setText(bits::text("kfzqh", 26));
    }
}

int kfyzFlag::typeId() const
{
    auto npc = m_cNpc.lock();
    return npc ? npc->m_dwCretTypeId : 0;
}

// Sends the request, ending in 0, and shows nothing yet; the bar opens when OnScriptMsg gets the
// answer. Without a living target the dialog closes instead.
void kfyzFlag::start()
{
    if (!m_cNpc.lock()) return closeThrough(this);
    if (visible()) return;
    LuaScript::sendLuaPack("KuaFuFIVE_ZHANLING", std::string(kName) + "`1," + std::to_string(typeId()) + ",0");
}

void kfyzFlag::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    // "1+0" opens the bar, "1" alone or "1+1" closes the dialog, and an answer whose first part is
    // not "1" is ignored.
    const auto f = bits::cut(fields[0], '+');
    if (f[0] != "1") return;
    if (f.size() < 2 || f[1] != "0") return closeThrough(this);
    // A repeated answer during a capture must not reset the bar or the start cell.
    if (visible()) return;
    setVisible(true);
    if (auto bar = getProgressbar(2)) bar->setMaxValue(TIME_MAX);
    setFill(0);
    if (Game::hasMainPlayer()) {
        m_iStartX = Game::mainPlayer().m_nNewMapX;
        m_iStartY = Game::mainPlayer().m_nNewMapY;
    }
    m_bRunning = true;
    if (StageEngine* e = StageEngine::current()) {
        e->addStageEnterFrameListener(StageListenerKey(this, SLOT_FRAME), StageEngine::FrameCallback([this] { tick(); }));
        // However slow the frames, the bar is full 3000 ms after the start.
        e->addStageEnterFrameListener(StageListenerKey(this, SLOT_FULL), [this](const StageTimerData&) {
            if (instance.get() != this) return;
            // This fills the bar but does not finish: the next tick sees the full value and calls
            // finish, so completion has one path.
            setFill(TIME_MAX);
        }, TIME_MAX, 1);
    }
}

void kfyzFlag::setFill(double v)
{
    // Kept here: the bar shows whole units and would round each step.
    m_value = v;
    if (auto bar = getProgressbar(2)) bar->setValue(v);
}

void kfyzFlag::tick()
{
    if (!m_bRunning) return;
    // A full bar completes before a move is looked at: the step to another
    // cell in the frame after the bar filled still takes the flag.
    if (m_value >= TIME_MAX) return finish();
    // 89 steps make 2981.5 and 90 make 3015, so the 91st tick finishes if the timer has not filled
    // the bar sooner.
    setFill(m_value + STEP);
    const bool moved = Game::hasMainPlayer() &&
                       (Game::mainPlayer().m_nNewMapX != m_iStartX || Game::mainPlayer().m_nNewMapY != m_iStartY);
    if (moved) {
        m_bRunning = false;
        closeThrough(this);
    }
}

void kfyzFlag::finish()
{
    // Cleared before sending, so a further tick cannot report the capture twice. The message ends
    // in 1 here, against 0 in start.
    m_bRunning = false;
    LuaScript::sendLuaPack("KuaFuFIVE_ZHANLING", std::string(kName) + "," + std::to_string(typeId()) + ",1");
    closeThrough(this);
}

void kfyzFlag::dispose()
{
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    m_bRunning = false;
    m_cNpc.reset();
    VzDialog::dispose();
}

} // namespace client
