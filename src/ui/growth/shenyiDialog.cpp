/*
 * Runs the wing dialog and the splash that opens it. Server answers enter through OnScriptMsg(),
 * where a leading code picks a full page, an upgrade answer or the end of a run. Requests leave
 * through upgrade() for a tap and autoStep() for the run, both passing the same action gate, which
 * the answers release. The run loops through the server: autoStep() asks, progress() reads the
 * answer and calls startRun(), which steps again. Stage listeners keyed by the dialog drive the
 * pictures, the waits and the splash, so they must go before the dialog does.
 */
#include "ui/growth/shenyiDialog.h"

#include <algorithm>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzCheckBox.h"
#include "component/VzLabel.h"
#include "component/VzProgressBar.h"
#include "core/Brov_Main.h"
#include "core/mydb_gamecfg.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "engine/StageListenerKey.h"
#include "platform/Log.h"
#include "platform/display/Image.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/character/AttributeTrack.h"
#include "ui/control.h"
#include "ui/growth/GrowthPages.h"
#include "ui/hud/HudDialogs.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

constexpr const char* kTag = "godwing";
// The splash may reuse number 1, because a listener key pairs the number with the dialog that owns
// it.
constexpr int kPictureTimer = 1, kAutoTimer = 2, kSplashTimer = 1;

std::string gs(const char* section, int index) { return bits::text(section, index); }

// Reads 0 without an engine. lastAuto_ starts at -999999, so even then the first step of a run
// sees 999999 ms as passed.
int64_t nowMs()
{
    StageEngine* e = StageEngine::current();
    return e ? e->clock().nowMs() : 0;
}

void shown(const std::shared_ptr<VzComponent>& c, bool on)
{
    if (c) c->setVisible(on);
}

// A wing's picture id: its item row's icon number; 0 without a row.
int pictureOf(int itemId)
{
    if (itemId <= 0) return 0;
    const auto base = mydb_gamecfg::mydb_item_base_map_get(itemId);
    return base && base->icon > 0 ? base->icon : 0;
}

} // namespace

shenyiDialog& shenyiDialog::getme()
{
    bits::makeSingle(instance, NAME, LAYOUT);
    return *instance;
}

// The cover goes up before anything can fail, so the catch has to take it down again; otherwise it
// would stay with no dialog on it.
bool shenyiDialog::openCentred()
{
    control& hud = control::getme();
    hud.setBGpanelVisible(true);
    try {
        AttributeTrack::pageRequest(NAME, 1, 9);
        auto d = hud::makeDialog(NAME);
        // A null dialog becomes an exception so that it shares the log, the alert and the cover
        // removal with other failures.
        if (!d) throw std::runtime_error("no wing dialog");
        // Half the stage less half the dialog: a stage 1000 wide and a dialog 600 wide give x =
        // 500 - 300 = 200.
        d->setPosition(float(Brov_Main::StageWidth) / 2 - d->width() / 2,
                       float(Brov_Main::StageHeight) / 2 - d->height() / 2);
        d->setVisible(true);
        return true;
    } catch (const std::exception& e) {
        platform::logError(kTag, std::string("the wing dialog did not open: ") + e.what());
        alertdialogmanager::setAlertDialog(nullptr, gs("system", 213));
        hud.setBGpanelVisible(false);
        return false;
    }
}

shenyiDialog::~shenyiDialog()
{
    // The listeners capture a bare this, so none may outlive the object. The engine itself may
    // already be gone here.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
}

void shenyiDialog::dispose()
{
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    // With the run off, a late answer that says carry on cannot start another step in progress().
    auto_ = false;
    VzDialog::dispose();
}

// A negative picture is raised to 0, so -3 gives "godwing/wingimg_0.vmpk".
std::string shenyiDialog::packPath(int picture)
{
    // The icon number alone names the pack: nothing else from outside goes into the path.
    return "godwing/wingimg_" + std::to_string(std::max(picture, 0)) + ".vmpk";
}

void shenyiDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    int gap = 0;
    // The gap for taps comes from a text entry; one that does not parse, or is not positive,
    // leaves it at 0.
    gap_ = bits::exactInt(gs("system", 241), gap) && gap > 0 ? gap : 0;
    if (auto b = getButton(CLOSE)) b->addActionListener([this](platform::Event&) { onClose(); });
    // An early tap on upgrade shows the "too fast" notice, so the button
    // itself is not held.
    if (auto b = getButton(UPGRADE)) b->addActionListener([this](platform::Event&) { upgrade(); });
    if (auto b = getButton(AUTO)) b->addActionListener([this](platform::Event&) { toggleAuto(); });
    if (auto c = getCheckbox(AUTO_BUY)) c->addEventListener(VzEvent::Triggered, [this](platform::Event&) { autoBuyTicked(); });
    auto_ = false;
    // An empty bar stands until the first page brings real numbers.
    setExp(0, 100);
    for (int id : {CUR_TEXT, NEXT_TEXT})
        if (auto l = getLabel(id)) {
            l->setHVAlign("topleft");
            l->setAutoSize(platform::TextAutoSize::Both);
            l->m_TextField().setLeading(4);
        }
    for (int id : {CUR_STAGE, NEXT_STAGE})
        if (auto l = getLabel(id)) {
            l->setHVAlign("topleft");
            l->setAutoSize(platform::TextAutoSize::Vertical);
            l->m_TextField().setLeading(-2);
        }
    shown(getComponent(TOP_MARK), false);
    if (auto a = getAnimation(EFFECT)) {
        a->setVisible(false);
        a->setTouchable(false);
    }
    restoreButtons();
    // One picture step every 200 ms, so the six frames take 1.2 seconds to go round.
    if (StageEngine* e = StageEngine::current())
        e->addStageEnterFrameListener(StageListenerKey(this, kPictureTimer),
                                      [this](const StageTimerData&) { pictureStep(); }, kPictureMs);
}

// Only the first field is read, cut at '+'; its first part is the code. A malformed answer is
// logged and leaves the page as it was.
void shenyiDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    const auto f = bits::cut(fields.empty() ? std::string() : fields[0], '+');
    const int code = f.empty() ? 0 : bits::leadingInt(f[0]);
    // The answers of an upgrade, a tap's or the run's.
    if (code == 2 || code == 77) actionGate()->release(kUpgradeAction);
    // Released before the answer is handled, because progress() may start the next step at once
    // and autoStep() must be able to enter the gate. A malformed answer frees it too.
    if (code == 1) {
        const auto p = growth::readWingPage(f);
        if (!p) {
            platform::logWarn(kTag, "a wing page that is not whole numbers: dropped");
            return;
        }
        showPage(p->current, p->next, p->exp, p->expNeed, p->gold, p->feathers);
    } else if (code == 2) {
        if (f.size() < 2) return;
        // "0" means no level was gained and only progress follows; anything else is a level-up
        // that carries a whole page.
        if (f[1] != "0") {
            const auto p = growth::readWingPage(f);
            if (!p) {
                platform::logWarn(kTag, "a level-up that is not whole numbers: dropped");
                return;
            }
            playEffect();
            // Must come before showPage(): at the top that call disables the buttons, and
            // restoring them afterwards would make UPGRADE touchable again.
            restoreButtons();
            auto_ = false;
            showPage(p->current, p->next, p->exp, p->expNeed, p->gold, p->feathers);
            LuaScript::sendLuaPack("shifouyoujianglingqu", "control`21,1");
        } else {
            progress(f);
        }
    } else if (code == 77) {
        // The page stays as it is. A step already booked finds auto_ false in autoStep() and does
        // nothing.
        restoreButtons();
        auto_ = false;
    }
}

void shenyiDialog::progress(const std::vector<std::string>& f)
{
    const auto p = growth::readWingProgress(f);
    if (!p) {
        platform::logWarn(kTag, "wing progress that is not whole numbers: dropped");
        return;
    }
    setExp(p->exp, p->expNeed);
    // Without a carry-on value only the bar and its label change; the buttons and the run are left
    // alone.
    if (!p->carryOn) return;
    if (*p->carryOn == 1) {
        // This closes the loop of the run. If the player stopped it while the answer was on its
        // way, only the buttons come back.
        if (auto_) startRun();
        else restoreButtons();
    } else {
        restoreButtons();
    }
}

void shenyiDialog::setExp(int64_t exp, int64_t need)
{
    if (auto bar = getTyped<VzProgressBar>(EXP_BAR)) {
        bar->setShowtext(false);
        bar->setMaxValue(double(std::max<int64_t>(need, 0)));
        bar->setValue(double(exp));
    }
    // At the top the label reads "0" whatever the server sent, so showPage() has to set top_
    // before it calls this.
    if (auto l = getLabel(EXP_LABEL)) l->setText(top_ ? "0" : std::to_string(exp));
}

// Stores the picture number that pictureStep() later draws, and sets the name picture and stage
// text to match.
void shenyiDialog::side(bool next, int itemId)
{
    const int pic = pictureOf(itemId);
    if (next) nextPic_ = pic;
    else curPic_ = pic;
    if (auto n = getPanel(next ? NEXT_NAME : CUR_NAME)) n->setBgImage("gw_wingword_" + std::to_string(pic));
    // Stage texts are numbered from 100000: picture 100003 shows entry 3, while 100000 or less
    // shows none.
    if (auto l = getLabel(next ? NEXT_STAGE : CUR_STAGE)) l->setHtmlText(pic > 100000 ? gs("godwing", pic - 100000) : "");
}

// c and x are the item ids of the current and the next wing. A c of 0 or less keeps the current
// side, and an x of 0 means there is no next wing.
void shenyiDialog::showPage(int c, int x, int64_t exp, int64_t expNeed, int64_t gold, int feathers)
{
    if (c > 0) {
        side(false, c);
        if (auto l = getLabel(CUR_TEXT)) l->setHtmlText(wingText(c));
    }
    auto nextText = getLabel(NEXT_TEXT);
    if (x == 0) {
        // The next side then takes the current wing's picture, as x is used again below.
        x = c;
        top_ = true;
        shown(getComponent(TOP_MARK), true);
        // Hiding NEXT_TEXT also makes the shared placing at the end skip it, so CUR_TEXT keeps the
        // centred place it gets here.
        for (int id : {NEXT_TEXT, NEXT_FRAME, NEXT_COSTS, AUTO_BUY}) shown(getComponent(id), false);
        disableButton(UPGRADE);
        disableButton(AUTO);
        if (auto l = getLabel(CUR_TEXT))
            if (auto parent = dynamic_cast<VzComponent*>(l->parent())) {
                const auto r = l->gettextBounds();
                l->setPosition((parent->width() - r.width) / 2, (parent->height() - r.height) / 2);
            }
    } else if (nextText) {
        nextText->setHtmlText(wingText(x));
    }
    // An id without an item row leaves the next side unchanged.
    if (x > 0 && mydb_gamecfg::mydb_item_base_map_get(x)) side(true, x);
    setExp(exp, expNeed);
    if (auto l = getLabel(GOLD)) l->setText(std::to_string(gold));
    // Stored before featherLine(), which reads it; later calls after a request reuse the same
    // need.
    needFeathers_ = feathers;
    featherLine();
    // Both texts stand at the same height: the higher of their centred places.
    auto cur = getLabel(CUR_TEXT);
    if (nextText && nextText->visible() && cur) {
        // Gives the place that would centre a label in its parent; a label without a parent keeps
        // its own.
        auto place = [](VzLabel& l) {
            auto parent = dynamic_cast<VzComponent*>(l.parent());
            const auto r = l.gettextBounds();
            return std::pair{parent ? (parent->width() - r.width) / 2 : l.x(),
                             parent ? (parent->height() - r.height) / 2 : l.y()};
        };
        const auto a = place(*cur), b = place(*nextText);
        // In parents 200 high, texts 120 and 80 high would centre at 40 and 60; both go to 40, so
        // their first lines match.
        const float y = std::min(a.second, b.second);
        cur->setPosition(a.first, y);
        nextText->setPosition(b.first, y);
    }
}

// Builds one line per attribute, and gives an empty text when either the item row or the effect
// row is missing.
std::string shenyiDialog::wingText(int itemId)
{
    const auto base = mydb_gamecfg::mydb_item_base_map_get(itemId);
    const auto eff = mydb_gamecfg::mydb_effect_base_map_get(itemId);
    if (!base || !eff) return "";
    std::string out;
    for (int k = 1; k <= 22; ++k) {
        // Only attributes 1 to 5 have a minimum. Values 10 and 20 for attribute 2 read "10 - 20",
        // while attribute 6 shows its maximum alone.
        const int mn = k <= 5 ? eff->getminvalue(k) : 0, mx = eff->getmaxvalue(k);
        if (mn <= 0 && mx <= 0) continue;
        // Captions start at entry 21, so attribute 1 takes 21 and attribute 22 takes 42.
        out += gs("godwing", k + 20) + "<font color='#74e60e'>" +
               (k <= 5 ? std::to_string(mn) + " - " + std::to_string(mx) : std::to_string(mx)) + "</font><br>";
    }
    return out;
}

void shenyiDialog::featherLine()
{
    // Counted anew on each call, so the line is only as fresh as the last page or request.
    const int held = int(bag::getItemCount(FEATHER, false));
    if (auto l = getLabel(FEATHERS)) l->setHtmlText(growth::featherLine(held, needFeathers_));
}

void shenyiDialog::disableButton(int id)
{
    if (auto b = getButton(id)) {
        b->setTouchable(false);
        b->setBgImage("gw_btnh");
        b->setFontColor(0x999999);
    }
}

// Undoes disableButton() for UPGRADE only. AUTO gets just its caption back, so once the top has
// disabled it, it stays disabled.
void shenyiDialog::restoreButtons()
{
    if (auto b = getButton(UPGRADE)) {
        b->setTouchable(true);
        b->setBgImage("gw_btn", "1,21");
        b->setFontColor(0xFFFFCC);
    }
    if (auto b = getButton(AUTO)) b->setText(gs("btnText", 16));
}

void shenyiDialog::upgrade()
{
    // Taps and the run share one action name, so a tap cannot slip a second request in beside the
    // run's.
    if (!actionGate()->enter(kUpgradeAction, int(gap_))) {
        setServerGlobalStringMsg(gs("system", 240), 6);
        return;
    }
    auto box = getCheckbox(AUTO_BUY);
    // The pair carries the auto-buy choice and then 0 for a tap; autoStep() sends 1 there.
    AttributeTrack::upgradeRequest(NAME, 2, 9, {box && box->selected() ? 1 : 0, 0});
    featherLine();
}

void shenyiDialog::toggleAuto()
{
    if (auto_) {
        auto_ = false;
        restoreButtons();
        // Drops a step that is waiting. A request already sent still gets its answer, and
        // progress() then only restores the buttons.
        if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, kAutoTimer));
        return;
    }
    // Set before startRun(), since autoStep() returns at once while the run is off.
    auto_ = true;
    startRun();
}

void shenyiDialog::autoBuyTicked()
{
    // A tick during a run tries a step now instead of waiting for the next answer; the pace and
    // the gate in autoStep() still apply.
    if (auto_) startRun();
}

// Runs for the first step and again after each answer that carries on, so it has to be harmless to
// repeat.
void shenyiDialog::startRun()
{
    disableButton(UPGRADE);
    if (auto b = getButton(AUTO)) b->setText(gs("btnText", 17));
    autoStep();
}

bool shenyiDialog::stepPending() const
{
    StageEngine* e = StageEngine::current();
    return e && e->hasStageEnterFrameListener(StageListenerKey(const_cast<shenyiDialog*>(this), kAutoTimer));
}

void shenyiDialog::autoStep()
{
    // A booked step may fire after the dialog was replaced, hidden or its run ended; it must not
    // send a request then.
    if (instance.get() != this || !visible() || !auto_) return;
    const int64_t now = nowMs();
    if (const auto wait = growth::autoWait(now - lastAuto_)) {
        // The step comes back after as long again as has passed.
        if (StageEngine* e = StageEngine::current())
            e->addStageEnterFrameListener(StageListenerKey(this, kAutoTimer),
                                          [this](const StageTimerData&) { autoStep(); }, int(*wait), 1);
        return;
    }
    // A step whose answer is owed (auto-buy ticked during the run) waits for
    // it: the answer starts the next step. Without one the run tries again
    // when the gate gives up.
    if (!actionGate()->enter(kUpgradeAction)) {
        // Uses the same key as the wait above, so stopping the run cancels either one and
        // stepPending() sees both.
        if (StageEngine* e = StageEngine::current())
            e->addStageEnterFrameListener(StageListenerKey(this, kAutoTimer),
                                          [this](const StageTimerData&) { autoStep(); }, ActionGate::kReplyTimeoutMs, 1);
        return;
    }
    auto box = getCheckbox(AUTO_BUY);
    AttributeTrack::upgradeRequest(NAME, 2, 9, {box && box->selected() ? 1 : 0, 1});
    // Set only when a request really goes out, so waits and refused steps do not push the next one
    // back.
    lastAuto_ = now;
    featherLine();
}

void shenyiDialog::playEffect()
{
    ++effects_;
    if (auto a = getAnimation(EFFECT)) {
        a->setVisible(true);
        // The animation's own callback holds it weakly; a shared pointer there could keep the
        // animation alive through itself.
        std::weak_ptr<VzAnimation> weak = a;
        a->playOnce(true, [weak] {
            if (auto x = weak.lock()) x->setVisible(false);
        });
        a->start();
    }
}

void shenyiDialog::showFrame(int picture, int panelId, bool first, std::shared_ptr<platform::Image>& image)
{
    auto panel = getPanel(panelId);
    AssetManager* am = AssetManager::current();
    // Without a picture number the panel keeps whatever image it last had.
    if (!panel || !am || picture <= 0) return;
    const std::string atlas = "wingimg_" + std::to_string(picture);
    // Picture 100003 at frame 2 asks for texture "wingimg_100003_2_1" in atlas "wingimg_100003".
    auto tex = am->loadSyncTexture(packPath(picture), atlas, atlas + "_" + std::to_string(frame_) + "_1", first);
    // Not there yet: the old picture stays and the next call asks again.
    if (!tex) return;
    if (!image) {
        image = platform::Image::create();
        image->setTouchable(false);
        panel->addChild(image);
    }
    image->setTexture(tex);
    // The size has to follow the new texture before the centring below, which uses it.
    image->readjustSize();
    image->setPosition((panel->width() - image->width()) / 2, (panel->height() - image->height()) / 2);
}

void shenyiDialog::pictureStep()
{
    // The count runs one past the last frame and wraps here, so frames 1 to 6 are drawn although
    // frame() can return 7 between steps.
    if (frame_ > kFrames) frame_ = 1;
    shown(getComponent(NEXT_NAME), true);
    shown(getComponent(NEXT_MARKER), true);
    // Both sides draw the same frame number, which keeps the two wings in step.
    showFrame(curPic_, CUR_PICTURE, true, curImage_);
    showFrame(nextPic_, NEXT_PICTURE, false, nextImage_);
    if (nextPic_ == 0) {
        shown(getComponent(NEXT_NAME), false);
        shown(getComponent(NEXT_MARKER), false);
    }
    ++frame_;
}

void shenyiDialog::onClose() { control::getme().ClosethisDialog(this); }

// ---------------------------------------------------------------- the unlock splash

godwingSp& godwingSp::getme()
{
    bits::makeSingle(instance, NAME, LAYOUT);
    return *instance;
}

godwingSp::~godwingSp()
{
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
}

void godwingSp::dispose()
{
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    VzDialog::dispose();
}

void godwingSp::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = false;
    if (auto bar = getTyped<VzProgressBar>(BAR)) {
        bar->setShowtext(false);
        bar->setMaxValue(100);
        bar->setValue(0);
    }
    // No interval is given, unlike the picture timer, as the bar moves with the display frames.
    if (StageEngine* e = StageEngine::current())
        e->addStageEnterFrameListener(StageListenerKey(this, kSplashTimer), [this] { frameStep(); });
}

void godwingSp::frameStep()
{
    if (done_ || !visible()) return;
    if (progress_ < 100) {
        // Two points a call fill the bar in 50 calls; the next call goes on to open the wing
        // dialog.
        progress_ = std::min(progress_ + 2, 100);
        if (auto bar = getTyped<VzProgressBar>(BAR)) bar->setValue(progress_);
        return;
    }
    // Set before the wing dialog opens, so a further call during or after that cannot open it
    // twice.
    done_ = true;
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    // The result is not used: the splash closes whether or not the wing dialog opened, and a
    // failure has already shown its alert.
    shenyiDialog::openCentred();
    // Closed by itself, not through the HUD: the cover now belongs to the wing.
    Close();
}

} // namespace client
