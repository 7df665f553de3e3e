/*
 * Runs the two panels of the ring quest: one offers a ring and the other hands it in. Both read
 * the ring state from the HUD at the moment they need it and keep no copy, while calls registered
 * by name push records and counts into them. Buttons send script messages; the answers come back
 * through OnScriptMsg, which releases the gate that holds a button between request and answer.
 * After an accepted hand-in, a short timer leads from the completion panel back to the ring panel.
 * Each panel is a single shared instance that getme() builds on first use.
 */
#include "ui/randomStar/randomStarDialog.h"

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "core/gamemap.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "engine/StageListenerKey.h"
#include "platform/Log.h"
#include "questMsg/StructDef/stQuestInfo.h"
#include "questMsg/questpanel.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/lua/LuaScript.h"
#include "ui/randomStar/RepeatTask.h"
#include "ui/setting/stUserSettingsEndecoder.h"

namespace client {

namespace {

constexpr const char* kName = "randomStarDialog";
constexpr const char* kOverName = "randomStarOver";
constexpr const char* kTag = "randomStar";
// Frame listeners are registered under the dialog's address plus one of these keys, so adding,
// finding and removing a listener must use the same key.
constexpr int kBlinkKey = 1;
constexpr int kReplyKey = 2;
// The gate name shared by the three hand-in buttons and by the release in OnScriptMsg; a different
// spelling in one place would leave the buttons held.
constexpr const char* kHandIn = "handIn";

// A global string with its first "%d" or "%s" taken by the number.
std::string withCount(const std::string& fmt, int n)
{
    std::string out = fmt;
    // "%d" is searched through the whole text before "%s" is tried, so in "%s of %d" the second
    // mark is the one replaced. A text with neither comes back unchanged.
    for (const char* mark : {"%d", "%s"})
        if (const size_t at = out.find(mark); at != std::string::npos) return out.replace(at, 2, std::to_string(n));
    return out;
}

std::string leftText(int n) { return withCount(bits::text("system", 219), n); }

const control::TaskInfo& ringInfo()
{
    // Without a HUD the reference goes to a lasting empty map, so callers can look up keys without
    // testing for the HUD.
    static const control::TaskInfo none;
    return control::instance ? control::instance->cur_HuanTaskInfo : none;
}

int ringNpc() { return bits::leadingInt(repeat::infoText(ringInfo(), "npcId")); }

} // namespace

// ---------------------------------------------------------------- ring panel

randomStarDialog& randomStarDialog::getme()
{
    if (!instance) {
        // The slot is filled before the layout is built, so a getme() call made during the build
        // returns this same object instead of starting a second one.
        instance = std::make_shared<randomStarDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build("randomStarTask", instance);
        instance->setDialogName(kName);
    }
    return *instance;
}

// The blink listener holds a bare pointer to this dialog, so it has to be gone before the object
// is.
randomStarDialog::~randomStarDialog() { stopBlink(); }

void randomStarDialog::registerMaker()
{
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
    LuaScript::registerDialog(kOverName, []() -> std::shared_ptr<VzDialog> {
        randomStarOver::getme();
        return randomStarOver::instance;
    });
    // The record travels as its wire bytes (the HUD's "rtaskinfo", message 2331).
    hud::registerCall("randomStarDialog.setTaskInfo", [](const hud::Fields& f) {
        if (f.empty()) return;
        // A text of the wrong length gives no record, and then the panel isn't even created.
        if (auto q = repeat::recordOf(f[0])) getme().setTaskInfo(q.get());
    });
    hud::registerCall("randomStarDialog.showContinue", [](const hud::Fields&) { getme().showContinue(); });
    hud::registerCall("randomStarDialog.setResidue", [](const hud::Fields& f) {
        // A missing count is taken as 0, so an empty call shows the panel as having no rings and
        // no purchases left.
        getme().setResidue(f.empty() ? 0 : bits::leadingInt(f[0]), f.size() < 2 ? 0 : bits::leadingInt(f[1]));
    });
    hud::registerCall("randomStarOver.setinfo", [](const hud::Fields&) { randomStarOver::getme().setinfo(); });
}

int randomStarDialog::anchorNpc() const { return ringNpc(); }

void randomStarDialog::shown(int id, bool v)
{
    if (auto c = getComponent(id)) c->setVisible(v);
}

bool randomStarDialog::isShown(int id)
{
    auto c = getComponent(id);
    return c && c->visible();
}

void randomStarDialog::LoadokInit()
{
    NpcSidePanel::LoadokInit();
    if (auto l = getLabel(8)) {
        l->setWordWrap(true);
        l->m_TextField().setLeading(6);
        l->setHVAlign("topleft");
        l->setAutoSize(platform::TextAutoSize::Vertical);
    }
    if (auto l = getLabel(30)) l->setText(leftText(control::instance ? control::instance->randomcount_store : 0));
    shown(31, false);
    if (auto a = getAnimation(37)) {
        a->stop();
        a->setVisible(false);
        // The callback is handed to the animation itself; a shared pointer in it could keep the
        // animation alive through its own callback.
        std::weak_ptr<VzAnimation> weak = a;
        a->playOnce(true, [weak] {
            if (auto anim = weak.lock()) anim->setVisible(false);
        });
    }
    // The visibility of 33 also serves as state: setResidue reads it to tell whether the panel is
    // in its continue form.
    shown(33, false);
    // Neither gets an answer of its own (the ring record changes).
    bits::noReplyButton(*this, getButton(29), "reroll", [this] { reroll(); });
    bits::noReplyButton(*this, getButton(27), "accept", [this] { accept(); });
    repeat::onTap(*this, 33, [this] { continueTask(); });
    requestButton(getButton(42), "buy", [this] { buy(); });
    repeat::onTap(*this, 43, [this] { setVisible(false); });
    if (auto* e = StageEngine::current()) e->addStageEnterFrameListener(StageListenerKey(this, kBlinkKey), [this] { blink(); });
}

void randomStarDialog::onClose() { setVisible(false); }

bool randomStarDialog::blinking() const
{
    const auto* e = StageEngine::current();
    return e && e->hasStageEnterFrameListener(StageListenerKey(this, kBlinkKey));
}

// One step per frame, drawn before the value changes. Rising from 0 in steps of 0.03, the value
// passes 0.99 and reaches about 1.02; the next frame only turns the direction, so the peak is
// drawn twice before the fall begins.
void randomStarDialog::blink()
{
    if (auto p = getPanel(49)) p->setAlpha(blink_);
    if (rising_) {
        if (blink_ >= 1) rising_ = false;
        else blink_ += ALPHA_OFFSET;
    } else {
        if (blink_ <= 0) rising_ = true;
        else blink_ -= ALPHA_OFFSET;
    }
}

void randomStarDialog::stopBlink()
{
    if (auto* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, kBlinkKey));
}

// Out-of-range values are clamped: 12 becomes 10 and -1 becomes 0. For 3, the first three panels
// of kStarIds (15, 14, 17) get "char_star1" and the other seven "char_star2". The order of that
// table matters, since the ids don't run in sequence.
void randomStarDialog::setStar(int star)
{
    const int v = star > kStars ? kStars : star < 1 ? 0 : star;
    // Only a full row of stars plays animation 37, and it plays again on each call with a full
    // row.
    if (v == kStars)
        if (auto a = getAnimation(37)) {
            a->setVisible(true);
            a->start();
        }
    for (int k = 1; k <= kStars; ++k)
        if (auto p = getPanel(kStarIds[size_t(k - 1)])) p->setBgImage(k <= v ? "char_star1" : "char_star2", "1");
}

void randomStarDialog::setTaskInfo(const stQuestInfo* info)
{
    if (!info) return;
    stQuestInfo record;
    record.clone(ByteSpan(info->GetData()));
    // The NPC name comes from the HUD's ring state, not from the record, so that state should be
    // up to date before this call.
    if (auto l = getLabel(8)) l->setHtmlText(repeat::npcLine(ringInfo()) + record.dis);
    setStar(record.star());
    const auto [first, second] = repeat::rewardCounts(record.jiangli);
    if (auto l = getLabel(12)) l->setText(first);
    if (auto l = getLabel(13)) l->setText(second);
    shown(42, false);
}

// Each step reads back the visibility set by the one before, so the order must stay. With 3 rings
// left, 26 and accept (27) show while 48 and buy (42) hide; with 0 rings it is the other way
// round. With no purchases left, 36 and re-roll (29) follow accept, and the buy button stops
// taking touches.
void randomStarDialog::setResidue(int rTaskTime, int rBuyTime)
{
    // New counts also end the wait for a purchase, whether or not its own answer has come.
    actionGate()->release("buy");
    shown(26, rTaskTime > 0);
    shown(48, !isShown(26));
    shown(42, isShown(48));
    if (auto l = getLabel(30)) l->setText(leftText(rTaskTime));
    shown(27, !isShown(42));
    if (rBuyTime <= 0) {
        const bool accept = isShown(27);
        shown(36, accept);
        shown(29, accept);
        if (!accept) stopBlink();
        if (auto b = getButton(42)) b->setTouchable(false);
        if (auto l = getLabel(48)) l->setText(bits::text("system", 176));
    }
    // This comes last because the steps above may have shown accept or buy again; the continue
    // form has to override them.
    if (isShown(33)) showContinue();
}

// Puts the panel in the form for a ring already taken: continue replaces accept and buy.
// setResidue keeps this form on later count updates because 33 stays visible.
void randomStarDialog::showContinue()
{
    shown(26, true);
    shown(48, false);
    shown(42, false);
    shown(27, false);
    shown(33, true);
}

void randomStarDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    // The buy's answer (3) and the panel's refresh it asks for.
    actionGate()->release("buy");
    // The gate is released for whatever message arrives, even an empty one; code 4 alone goes on
    // to the sound, and only if effect sounds are switched on.
    if (fields.empty() || bits::leadingInt(fields[0]) != 4) return;
    if (!stUserSettingsEndecoder::settinginfo.boEfMusic()) return;
    if (AssetManager* am = AssetManager::current()) am->PlayEffectSound("sound_sys_refstart");
}

void randomStarDialog::reroll() { LuaScript::sendLuaPack("huanrenwu_shuaxingxingji"); }

void randomStarDialog::accept()
{
    LuaScript::sendLuaPack("huanrenwu_jieshourenwu");
    // The flag is static and outlives the panel; it stays set until a hand-in from the completion,
    // travel or weekly panel clears it.
    m_boAutoTarget = true;
}

// Buys a ring, then asks for the panel and the counts anew. The "`3" in the first message matches
// the purchase answer that OnScriptMsg receives. The gate taken by the button stays closed until
// that message or a setResidue call arrives.
void randomStarDialog::buy()
{
    LuaScript::sendLuaPack("huanrenwu_goumai", "randomStarDialog`3");
    LuaScript::sendLuaPack("huanrenwu_dakaimianban");
    LuaScript::sendLuaPack("huanrenwu_huoquhuanshu", "control`4");
}

void randomStarDialog::continueTask()
{
    const std::string gotoText = repeat::infoText(ringInfo(), "goto");
    // Without a target text nothing happens and the panel stays open; a text that can't be read as
    // a target still closes it below.
    if (gotoText.empty()) return;
    // The target comes from the server's text: only three whole numbers make
    // a walk, and the command is built from them.
    if (const auto target = repeat::ringTarget(gotoText)) {
        // On map 1, "xfxmove`3,120,45'" runs "findpoint`3`120`45". If the player is already on the
        // target's map no walk is started, and the panel just closes.
        if (gamemap::getme().mapId() != target->map) {
            LuaScript::excuteScript(repeat::findpointCommand(*target));
            gamemap::getme().ClearMapRoadPoint();
        }
    } else {
        platform::logWarn(kTag, "the ring's target text names no map cell; the player stays");
    }
    setVisible(false);
    if (control::instance) control::instance->ClosethisDialog(this);
    else Close();
}

// ---------------------------------------------------------------- completion panel

randomStarOver& randomStarOver::getme()
{
    if (!instance) {
        instance = std::make_shared<randomStarOver>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kOverName);
        bits::build("randomStarOver", instance);
        instance->setDialogName(kOverName);
    }
    return *instance;
}

// A reply timer may still be running with a bare pointer to this panel, so all listeners
// registered under it are removed.
randomStarOver::~randomStarOver()
{
    if (auto* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
}

int randomStarOver::anchorNpc() const { return ringNpc(); }

void randomStarOver::LoadokInit()
{
    NpcSidePanel::LoadokInit();
    if (auto l = getLabel(27)) {
        l->setWordWrap(true);
        l->m_TextField().setLeading(6);
        l->setHVAlign("topleft");
    }
    if (auto a = getAnimation(23)) a->setTouchable(false);
    // One hand-in, whichever reward it takes.
    for (auto [id, choice] : {std::pair{15, 1}, {16, 2}, {21, 3}})
        requestButton(getButton(id), kHandIn, [this, choice = choice] { handIn(choice); });
    repeat::onTap(*this, 24, [this] { setVisible(false); });
}

void randomStarOver::onClose() { setVisible(false); }

void randomStarOver::setinfo()
{
    const control::TaskInfo& info = ringInfo();
    const std::string rewards = repeat::infoText(info, "rewards");
    // A missing reward text leaves the two counts as they were, and a record that can't be read
    // does the same for the description.
    if (!rewards.empty()) {
        const auto [first, second] = repeat::rewardCounts(rewards);
        if (auto l = getLabel(7)) l->setText(first);
        if (auto l = getLabel(10)) l->setText(second);
    }
    if (auto q = repeat::recordOf(repeat::infoText(info, "rtaskinfo")))
        if (auto l = getLabel(27)) l->setHtmlText(repeat::npcLine(info) + q->dis);
}

void randomStarOver::handIn(int choice)
{
    // Choice 2 sends "2,randomStarOver`1"; the 1 at the end matches the answer code that
    // OnScriptMsg tests for.
    LuaScript::sendLuaPack("huanrenwu_wanchengrenwu", std::to_string(choice) + ",randomStarOver`1");
    randomStarDialog::m_boAutoTarget = false;
}

bool randomStarOver::replyPending() const
{
    const auto* e = StageEngine::current();
    return e && e->hasStageEnterFrameListener(StageListenerKey(this, kReplyKey));
}

// The first field is a code and a result joined by "+". "1+2" releases the hand-in buttons and
// starts the return to the ring panel; "1+0" only releases them, so the player can try again; any
// other code does nothing.
void randomStarOver::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    const auto f = bits::cut(fields[0], '+');
    if (bits::leadingInt(f[0]) == 1) actionGate()->release(kHandIn);
    if (bits::leadingInt(f[0]) != 1 || f.size() < 2 || f[1] != "2") return;
    control* hud = control::instance.get();
    if (hud && hud->getNowQuestID() == 759 && hud->getNowQueststatus() == 2) hud->m_cQuestPanel.useRunticText();
    if (auto* e = StageEngine::current())
        e->addStageEnterFrameListener(StageListenerKey(this, kReplyKey), [this](const StageTimerData&) {
            if (auto* eng = StageEngine::current()) eng->removeStageEnterFrameListener(StageListenerKey(this, kReplyKey));
            // afterReply may hide this panel, so a reference is held until it returns.
            auto keep = sharedFromThis();
            afterReply();
        }, kReplyMs, 1);
}

// Runs kReplyMs after an accepted hand-in, and by then the HUD's state decides what follows. While
// the quest status is still 2, nothing is reopened or requested. Otherwise circle 3 of 10 opens
// the ring panel, in its continue form when the ring status is 1 or -3, while circle 10 of 10
// leaves it closed. The panel and the counts are requested in both cases.
void randomStarOver::afterReply()
{
    control* hud = control::instance.get();
    if (hud && hud->getNowQueststatus() != 2) {
        const control::TaskInfo& info = hud->cur_HuanTaskInfo;
        if (bits::leadingInt(repeat::infoText(info, "circle")) < bits::leadingInt(repeat::infoText(info, "totalcircle"))) {
            randomStarDialog& ring = randomStarDialog::getme();
            ring.setVisible(true);
            if (hud->cur_HuanTaskStatus == 1 || hud->cur_HuanTaskStatus == -3) ring.showContinue();
        }
        LuaScript::sendLuaPack("huanrenwu_dakaimianban");
        LuaScript::sendLuaPack("huanrenwu_huoquhuanshu", "control`4");
    }
    // If the static slot no longer holds this object, the panel has already been let go and is not
    // touched again.
    if (instance.get() == this) setVisible(false);
}

} // namespace client
