// The HUD: construction from its layout, the wiring of its controls, the
// selection and skill properties, and its teardown.
#include "ui/control.h"

#include <algorithm>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzJoyStick.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzPanel.h"
#include "component/VzProgressBar.h"
#include "component/VzTab.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "creatures/BaseCreature.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "engine/SystemUtil.h"
#include "engine/VzFilter.h"
#include "platform/Log.h"
#include "ui/HudFrames.h"
#include "ui/hud/HudGearPopup.h"
#include "ui/hud/HudPeriphery.h"
#include "ui/SkillWheel.h"
#include "ui/character/characterDialog.h"
#include "ui/guildManager.h"
#include "ui/minimap/minimapDialog.h"

namespace client {

// Null until the first getme() has finished building, and null again once the callback bound there
// has run; code that may run without a HUD tests it instead of calling getme().
std::shared_ptr<control> control::instance;

namespace {

// The layout used when the file "control" cannot be read: the HUD still
// exists (and takes its script messages) with detached controls.
constexpr const char* kBareLayout = R"({"dialog":{"rect":"0,0,1366,768","noclosebtn":"1","controls":[]}})";

constexpr const char* kExtraAtlas = "ui_control_addtex";

} // namespace

control::control() = default;
control::~control() = default;

control& control::getme()
{
    if (!instance) {
        // The HUD is stored only once it is built: nothing its construction
        // calls may reach it through getme().
        auto hud = std::make_shared<control>();
        // While this runs instance is still null, so a getme() call from inside would start
        // building another HUD.
        hud->build();
        instance = hud;
        hud->bindInstance([] { instance.reset(); });
    }
    return *instance;
}

void control::build()
{
    // Tries the layout by its name first and the bare layout second. Both attempts fill this same
    // object, so callers get a usable HUD either way.
    auto self = std::static_pointer_cast<control>(sharedFromThis());
    if (!VzUIManager::createdialog("control", self, std::nullopt, std::nullopt, true)) {
        platform::logError(kTag, "the HUD layout \"control\" could not be read; the HUD is built without its controls");
        VzUIManager::createdialog("control", self, std::string(kBareLayout), std::nullopt, true);
        // The dialog's name serves as the sign that an attempt got through; without it LoadokInit
        // has not wired this HUD yet and is called here.
        if (DialogName() != "control") {
            // Not even the bare layout: wire the detached controls by hand.
            setDialogName("control");
            LoadokInit();
        }
    }
    // Done last, so the stage's size replaces the one from whichever layout was used, such as the
    // bare layout's 1366 by 768.
    setSize(float(Brov_Main::StageWidth), float(Brov_Main::StageHeight));
}

// ---------------------------------------------------------------- controls

template <class T> std::shared_ptr<T> control::need(int id)
{
    if (auto c = getTyped<T>(id)) return c;
    // For an id not seen before this creates an empty slot; the cast below then gives null and a
    // new control is made.
    auto& slot = standIns_[id];
    if (auto c = std::dynamic_pointer_cast<T>(slot)) return c;
    auto c = std::make_shared<T>();
    c->setID(id);
    c->setVisible(false);
    slot = c;
    if (id != 423) missing_.push_back(id);
    return c;
}

// These five wrappers never return null, unlike getButton, getProgressbar and getPanel, whose
// results are tested before use.
std::shared_ptr<VzPanel> control::panel(int id) { return need<VzPanel>(id); }
std::shared_ptr<VzButton> control::button(int id) { return need<VzButton>(id); }
std::shared_ptr<VzLabel> control::label(int id) { return need<VzLabel>(id); }
std::shared_ptr<VzAnimation> control::animation(int id) { return need<VzAnimation>(id); }
std::shared_ptr<VzProgressBar> control::progressBar(int id) { return need<VzProgressBar>(id); }

bool control::isFunctionOpen(const std::string& id) const
{
    return std::find(openBtnindexLst.begin(), openBtnindexLst.end(), id) != openBtnindexLst.end();
}

// ---------------------------------------------------------------- selection and skill

void control::setTarget(const std::shared_ptr<BaseCreature>& p)
{
    auto old = Target.lock();
    if (p != old) {
        if (old) {
            // Emptied before the old creature redraws its bars, so a look at Target during that
            // call finds no selection instead of the creature just left.
            Target.reset();
            if (!old->disposed()) old->setHpMpImage();
        }
        Target = p;
        if (p && !p->disposed()) p->setHpMpImage();
        // The selection itself also works without a HUD; only the frame's name, numbers and
        // visibility need one.
        if (instance) {
            instance->panel(180)->setVisible(false);
            if (p) {
                if (auto* f = instance->frames()) {
                    f->setUserName(p->m_szName);
                    f->setHPNumber(p->m_nHp, p->m_nMaxHp);
                }
            } else {
                instance->m_cTargetPanel->setVisible(false);
            }
        }
    } else if (p && instance) {
        // The same creature was selected again, so only its hit points are refreshed and neither
        // head bar is redrawn.
        if (auto* f = instance->frames()) f->setHPNumber(p->m_nHp, p->m_nMaxHp);
    }
}

int control::defaultSkillID()
{
    // Without a main player the job counts as 0, which leads to skill 0, meaning none.
    const int job = Game::hasMainPlayer() ? Game::mainPlayer().m_nJob : 0;
    switch (job) {
    case 1: return 1000;
    case 2: return 2002;
    case 3: return 3002;
    default: return 0;
    }
}

int control::nowSkillID()
{
    // Zero stands for nothing chosen yet. For job 2 the default is 2002; if m_cMagicArr has no
    // entry for it, the next line stores 1000, and later calls start from 1000 without asking for
    // the job again.
    if (storedSkillID_ == 0) storedSkillID_ = defaultSkillID();
    if (!characterDialog::m_cMagicArr.get(storedSkillID_)) storedSkillID_ = 1000;
    return storedSkillID_;
}

void control::setEffectiveID(int nowid)
{
    // These four skills leave EffectiveID as it was: after 1000 and then 2003 it is still 1000.
    if (nowid == 2003 || nowid == 2004 || nowid == 3005 || nowid == 1002) return;
    EffectiveID = nowid;
}

// ---------------------------------------------------------------- wiring

void control::LoadokInit()
{
    // The base goes first and the warning last, because missing_ fills up while loadExtraAtlas and
    // wire ask for their controls.
    VzDialog::LoadokInit();
    loadExtraAtlas();
    wire();
    if (!missing_.empty()) {
        std::string ids;
        for (int id : missing_) ids += (ids.empty() ? "" : ",") + std::to_string(id);
        platform::logWarn(kTag, "the HUD layout lacks the controls " + ids + "; they are left detached");
    }
}

// Meant to run once for a HUD: the log panel is moved 50 up from wherever it stands and tap
// listeners are added, so a second run would shift the panel again and answer each tap twice.
void control::wire()
{
    auto untouchable = [this](int id) { panel(id)->setTouchable(false); };
    auto hide = [this](int id) { panel(id)->setVisible(false); };
    auto nameLabel = [this](int id) { label(id)->setNativeFilter({VzFilter::nameNativeFilter}); };
    auto onTap = [this](int id, void (control::*fn)()) {
        // The control keeps the handler and the HUD keeps the control, so a strong pointer here
        // would form a cycle that keeps the HUD alive. A tap that comes after the HUD is gone does
        // nothing.
        std::weak_ptr<control> weak = std::static_pointer_cast<control>(sharedFromThis());
        auto handler = [weak, fn](platform::Event&) {
            if (auto hud = weak.lock()) ((*hud).*fn)();
        };
        if (auto b = getButton(id)) b->addActionListener(handler);
        else panel(id)->addEventListener(VzEvent::Triggered, handler);
    };

    // Player frame (its behaviour comes with the player and target frames).
    if (auto exp = getProgressbar(86)) {
        exp->setValue(0);
        exp->setMaxValue(100);
        exp->setFontsize(18);
    }
    nameLabel(253);
    label(253)->setFontName("msyh");
    label(253)->setText("");
    for (int id : {39, 40}) {
        if (auto bar = getProgressbar(id)) {
            bar->setStyle(1);
            bar->setValue(100);
            bar->setMaxValue(100);
            bar->setFontsize(13);
            bar->setTextColor(id == 39 ? 0x00FF00 : 0xFF9900);
            bar->setTouchable(false);
            bar->setVisible(false);
        }
    }
    for (int id : {87, 382, 383}) untouchable(id);
    // Ping display.
    panel(360)->setVisible(true);
    label(362)->setHVAlign("left");
    label(362)->setAutoSize(platform::TextAutoSize::Horizontal);
    // Target frame.
    m_cTargetPanel = panel(148);
    m_cTargetPanel->setVisible(false);
    progressBar(152)->setStyle(0);
    label(153)->setHVAlign("left");
    // Its width follows the name: the frame's looks place the name by it.
    label(153)->setAutoSize(platform::TextAutoSize::Horizontal);
    nameLabel(153);
    hide(180);
    // Quest tabs: the quest panel from its template, the stronger guide.
    buildQuestTabs();
    // Chat area at the bottom.
    {
        auto chat = panel(274);
        // The bottom edge ends 3 beyond the stage: on a stage 768 high, a panel 200 high is put at
        // 571 and reaches 771.
        chat->setPosition(chat->x(), float(Brov_Main::StageHeight) - chat->height() + 3);
    }
    hide(415);
    button(51)->setVisible(false);
    if (auto joy = getTyped<VzJoyStick>(19)) {
        joy->setAlpha(0.25f);
        // Reaches 157 to the left, right and top of the stick's origin but only 123 below it (-157
        // + 280).
        joy->setHitRect(platform::Rectangle{-157, -157, 314, 280});
    }
    // Attack swipe hints, PK mode, popups.
    for (int id : {427, 428, 429, 430}) untouchable(id);
    hide(429);
    hide(430);
    {
        int i = 0;
        // The last value breaks the sequence: 167 carries 3 and 168 carries 6, so the value cannot
        // be worked out from the id.
        for (int id : {164, 165, 166, 167, 168}) button(id)->setExtendData(std::vector<int>{0, 1, 2, 3, 6}[size_t(i++)]);
    }
    hide(169);
    hide(101);
    label(179)->setHVAlign("topleft");
    hide(170);
    label(174)->setHVAlign("left");
    // Notices.
    {
        auto marquee = panel(242);
        marquee->setPosition(float(Brov_Main::StageWidth) / 2 - marquee->width() / 2, marquee->y());
    }
    label(264)->setHVAlign("left");
    {
        auto log = panel(265);
        log->setPosition(log->x(), log->y() - 50);
        log->setTouchable(false);
        auto text = label(266);
        nameLabel(266);
        text->setHVAlign("topleft");
        text->setPosition(0, 0);
        text->setSize(log->width(), log->height());
        text->setTouchable(false);
    }
    label(272)->setHVAlign("top");
    nameLabel(272);
    label(272)->setWordWrap(true);
    label(276)->setHVAlign("left");
    nameLabel(276);
    // The task panel sits 30 below the player frame.
    {
        auto frame = panel(5);
        panel(21)->setPosition(0, frame->x() + frame->height() + 30);
    }
    // Map HUD: the banner holder, centred and 32 lower.
    {
        auto banner = panel(133);
        banner->setVisible(false);
        // For a banner 100 high on a stage 768 high, y becomes 384 - 50 + 32 = 366.
        banner->setPosition(float(Brov_Main::StageWidth) / 2 - banner->width() / 2,
                            float(Brov_Main::StageHeight) / 2 - banner->height() / 2 + 32);
        panel(134)->setTouchable(false);
        panel(134)->needSetSuperAltes = false;
    }
    nameLabel(398);
    label(60)->setText("");
    label(328)->setTouchable(false);
    nameLabel(328);
    // Hang-up animation.
    {
        auto ani = animation(343);
        ani->needSetSuperAltes = false;
        ani->setVisible(false);
        ani->setTouchable(false);
    }
    // Top icon bar layers and red dots.
    for (int id : {195, 220, 221, 282, 420}) hide(id);
    label(401)->setNativeFilter({VzFilter::nameNativeFilter});
    for (int id : {74, 307}) hide(id);
    for (int id : {257, 258}) animation(id)->stop();
    // Tip icons (hidden until their features show them).
    for (int id : {371, 372, 373, 374, 375, 376, 377, 378, 379, 387, 441}) hide(id);

    // Launchers.
    button(4)->setVisible(false);
    onTap(4, &control::onBack);
    onTap(14, &control::onCharacter);
    onTap(15, &control::onStrengthen);
    onTap(16, &control::onSocial);
    onTap(17, &control::onBag);
    onTap(337, &control::onBag);
    onTap(26, &control::onGodShield);
    onTap(28, &control::onGodWing);
    onTap(33, &control::onAutoMonster);
    onTap(113, &control::onRankshow);
    onTap(119, &control::onAchievement);
    onTap(120, &control::onGuild);
    onTap(129, &control::onSetting);
    onTap(131, &control::onTeam);
    onTap(158, &control::onCharge);
    onTap(159, &control::onVip);
    onTap(188, &control::onForging);
    onTap(192, &control::onRelation);
    onTap(223, &control::onGongxun);
    onTap(245, &control::onSystemmail);
    onTap(304, &control::onSystemmail);
    onTap(299, &control::onequipsyn);
    onTap(350, &control::onExchange);
    onTap(422, &control::onHeroSummon);
    onTap(431, &control::onXilian);
    onTap(434, &control::onConsign);
    onTap(435, &control::onLianti);
    onTap(437, &control::onAlliance);
    onTap(439, &control::onMoshi);
    onTap(290, &control::onOpenComingsoon);
    onTap(369, &control::onMinimap);

    // Panel 161 is drawn above the other HUD panels.
    if (auto top = getPanel(161)) {
        // The local pointer keeps the panel alive between removal and re-adding. The children are
        // counted after the removal, and max keeps the index from becoming -1 when none are left.
        top->removeFromParent();
        addChildAt(top, std::max(0, numChildren() - 1));
    }

    // The guide's hooks on every dialog's opening and closing.
    VzUIManager::handleLst.push_back([](const std::string& name) { guildManager::Instance().openDialog(name); });
    VzUIManager::closehandleLst.push_back([](const std::string& name) { guildManager::Instance().closeDialog(name); });
    buildFrames();
    buildWheel();
    buildPeriphery();
    hideTipIcons();
    RefIconNums();
    pingCount(0);
    // A device that cannot keep up switches to the low-quality settings.
    testFPs();
    // The modal cover of the kit's own dialogs goes through the HUD.
    VzDialog::hideModalCover = [] {
        // Asks for instance when called instead of capturing this HUD, so the hook does nothing
        // while there is no HUD and serves whichever one exists later.
        if (instance) instance->setBGpanelVisible(false);
    };
}

void control::loadExtraAtlas()
{
    AssetManager* am = AssetManager::current();
    if (!am) return;
    // Both flags are true when the atlas is still missing and has to be queued. An extra atlas
    // that is already there is applied at once, and with both present nothing is loaded.
    const bool extra = !am->getTextureAtlas(kExtraAtlas);
    // The frames' and the wheel's pictures.
    const bool frames = !am->getTextureAtlas(HudFrames::atlasName);
    if (!extra) applyExtraAtlas();
    if (!extra && !frames) return;
    // Loading can outlast the HUD, so the callback holds it weakly and also checks for a disposed
    // one.
    std::weak_ptr<control> weak = std::static_pointer_cast<control>(sharedFromThis());
    if (extra) am->enqueue(am->services().platformFolder + "/textures/" + kExtraAtlas + ".vmpk");
    if (frames) am->enqueue(am->services().platformFolder + "/textures/" + HudFrames::atlasName + ".vmpk");
    am->loadQueue(
        [weak, extra](double progress) {
            // The callback also gets values for a load still under way; the pictures are used only
            // at the end.
            if (progress < 1) return;
            auto hud = weak.lock();
            if (!hud || hud->disposed()) return;
            // A target frame already on screen was drawn without the new pictures and is updated.
            // This stands before the check of the extra atlas because the frames' own atlas may be
            // the only one that was queued.
            if (hud->m_cTargetPanel && hud->m_cTargetPanel->visible()) hud->UpTargetdate();
            // A pack that did not load switches nothing: the banner and the
            // hang-up animation stay without pictures, the skip button keeps its own.
            AssetManager* assets = AssetManager::current();
            if (!extra || !assets || !assets->getTextureAtlas(kExtraAtlas)) return;
            hud->applyExtraAtlas();
            Game* game = Game::getme();
            if (game && game->GuideBtn())
                if (auto t = assets->getTextureInAtlas(kExtraAtlas, "main_guide_pass_1")) game->GuideBtn()->setTexture(t);
        },
        nullptr);
}

// Runs either during LoadokInit, before wire(), or later when the load ends, so it must not rely
// on anything wire() sets up.
void control::applyExtraAtlas()
{
    panel(134)->setAtlas(kExtraAtlas);
    auto ani = animation(343);
    ani->setAtlas(kExtraAtlas);
    ani->setBgImage("main_autoattack_mc1", "10");
    // A positive id means a banner was already chosen, perhaps before its atlas arrived, so its
    // picture is set now.
    if (cur_winbuffid > 0) setWinePicture();
}

// ---------------------------------------------------------------- lifecycle

void control::setVisible(bool v) { VzDialog::setVisible(v); }

// Runs tick on the stage's frame timer under the key of this HUD and the slot, the key that
// stopTimer and timerRunning use to find it again. Returns false, with nothing started, when there
// is no engine or tick is empty. Negative times and counts are raised to 0.
bool control::every(int slot, int ms, Tick tick, int count)
{
    StageEngine* engine = StageEngine::current();
    if (!engine || !tick) return false;
    std::weak_ptr<control> weak = std::static_pointer_cast<control>(sharedFromThis());
    engine->addStageEnterFrameListener(
        StageListenerKey(this, slot),
        [weak, tick = std::move(tick)](const StageTimerData&) {
            auto hud = weak.lock();
            // A HUD can be disposed while something still holds it, so a successful lock alone is
            // not enough to run the tick.
            if (hud && !hud->disposed()) tick(*hud);
        },
        std::max(ms, 0), std::max(count, 0));
    return true;
}

void control::stopTimer(int slot)
{
    if (StageEngine* engine = StageEngine::current()) engine->removeStageEnterFrameListener(StageListenerKey(this, slot));
}

bool control::timerRunning(int slot) const
{
    StageEngine* engine = StageEngine::current();
    return engine && engine->hasStageEnterFrameListener(StageListenerKey(this, slot));
}

void control::stopTimers()
{
    // A recording under way ends with the HUD.
    if (voice_ && voice_->recording()) voice_->released();
    // Removes by owner instead of by key, so timers in every slot of this HUD end without a list
    // of slots.
    if (StageEngine* engine = StageEngine::current()) engine->removeStageEnterFrameListeners(this);
}

void control::Close()
{
    stopTimers();
    VzDialog::Close();
}

void control::dispose()
{
    // Makes a second call harmless, as the steps below are meant to run once.
    if (disposed()) return;
    bfristQuest = true;
    isluaReady = false;
    // Directly: no head-bar redraw, no frame update of a HUD going away.
    Target.reset();
    stopTimers();
    // Zero means no listener was registered. The id is cleared even without an asset manager, so
    // it cannot be used later.
    if (extraAtlasListener_ != 0)
        if (AssetManager* am = AssetManager::current()) am->removeEventListener(extraAtlasListener_);
    extraAtlasListener_ = 0;
    cover_.reset();
    m_backStack.clear();
    // The flying skill icon lies on the HUD only while it flies.
    if (flyingSkillPic_) flyingSkillPic_->dispose();
    flyingSkillPic_.reset();
    // need() keeps these outside the HUD's children, so they are disposed here instead of being
    // left to the base's dispose.
    for (auto& [id, c] : standIns_)
        if (c) c->dispose();
    standIns_.clear();
    VzDialog::dispose();
    // After the controls: their listeners are gone with them.
    wheel_.reset();
    frames_.reset();
    periphery_.reset();
    gearPopup_.reset();
}

void control::setMapLocation(const std::string&, int x, int y) {
    // The map name passed first is not used. This label gets two spaces between the values, as in
    // "X:12  Y:7", while the minimap's text gets one and is set only while that dialog is shown.
    label(60)->setText("X:" + std::to_string(x) + "  Y:" + std::to_string(y));
    if (minimapDialog::isShown())
        minimapDialog::getme().setXYnow("X:" + std::to_string(x) + " Y:" + std::to_string(y));
}

} // namespace client
