// The HUD's player and target frames and its skill wheel: made from the
// layout's controls when the HUD is built, and the HUD's own calls for them.
#include <algorithm>
#include <stdexcept>
#include <variant>

#include "StructDefines/stItemBase.h"
#include "StructDefines/stSkillLvl.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "component/VzProgressBar.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "ui/HudFrames.h"
#include "ui/SkillWheel.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/magiccontainer.h"

namespace client {

namespace {
// Stage timer slot of the skill alert's hiding.
constexpr int64_t kSkillAlertMs = 3000;
} // namespace

// Gathers the layout's controls and a few callbacks and hands both to HudFrames. Until this has
// run frames_ is null, and the frame calls further down do nothing to the frames.
void control::buildFrames()
{
    HudFrames::Controls c;
    c.portrait = panel(44);
    c.expBar = progressBar(86);
    c.expText = label(253);
    c.hpBar = progressBar(39);
    c.mpBar = progressBar(40);
    c.hpOrb = animation(380);
    c.mpOrb = animation(381);
    c.fightHolder = panel(367);
    c.target = m_cTargetPanel;
    c.targetPortrait = panel(149);
    c.badge = panel(150);
    c.targetLevel = label(151);
    c.targetHp = progressBar(152);
    c.targetName = label(153);
    c.targetHpText = label(154);
    c.topIcons = panel(155);
    c.menu = panel(180);
    // Entry 423 is looked up through getButton and the others through button. Null results are
    // left out, so menuEntries may be shorter than this list.
    for (int id : {181, 182, 183, 184, 185, 293, 423})
        if (auto b = id == 423 ? getButton(id) : button(id)) c.menuEntries.push_back(b);
    HudFrames::Hooks h;
    h.target = [] { return Target.lock(); };
    // The control owns frames_, which owns the hooks, so a shared pointer in them would keep the
    // control alive for good. sharedFromThis also means that a shared pointer must already hold
    // the control when this runs.
    std::weak_ptr<control> weak = std::static_pointer_cast<control>(sharedFromThis());
    h.namesHidden = [weak] {
        auto hud = weak.lock();
        return hud && hud->isDBQB;
    };
    h.toggleTopIcons = [weak] {
        if (auto hud = weak.lock()) hud->toggleTopIcons();
    };
    h.onStage = [](const platform::Sprite& s) { return s.stage() != nullptr; };
    frames_ = std::make_unique<HudFrames>(std::move(c), std::move(h));
}

// Without copy, the slot takes the layout's own button 12 and ring 138, which suits one slot only.
// With copy it gets fresh clones, so the slots do not share controls.
std::shared_ptr<magiccontainer> control::makeWheelSlot(bool copy)
{
    auto tmplButton = button(12);
    auto tmplRing = animation(138);
    std::shared_ptr<VzButton> b = tmplButton;
    std::shared_ptr<VzAnimation> ring = tmplRing;
    if (copy) {
        b = std::make_shared<VzButton>();
        b->clone(*tmplButton);
        ring = std::make_shared<VzAnimation>();
        ring->clone(*tmplRing);
    }
    auto slot = std::make_shared<magiccontainer>(b, ring);
    return slot;
}

void control::buildWheel()
{
    // An empty slot's tap opens the shortcut editor: the character window on
    // its skill page, the editor open. A window without that page is reported.
    magiccontainer::openEditor = [] {
        // The window is shown and its tab chosen before the skill page is tested, and the editor
        // opens only after that test has passed.
        characterDialog& w = characterDialog::getme();
        w.setVisible(true);
        w.setTabSelect(1);
        if (!w.getSkillPanel()) throw std::runtime_error("the character window has no skill page");
        w.quickSetOpen();
    };
    auto holder = panel(7);
    SkillWheel::Parts p;
    p.panel = holder;
    p.arrowFirst = panel(321);
    p.arrowLast = panel(322);
    {
        auto hub = panel(424);
        // The wheel's centre is the middle of panel 424: x 100 and width 80 give 140.
        p.hubX = hub->x() + hub->width() / 2;
        p.hubY = hub->y() + hub->height() / 2;
    }
    std::weak_ptr<control> weak = std::static_pointer_cast<control>(sharedFromThis());
    // Every slot button turns the wheel: touches are measured over the
    // wheel panel's parent.
    auto turning = [weak, holder](const std::shared_ptr<magiccontainer>& slot) {
        // The listener is stored on the slot's own button, so a strong pointer to the slot would
        // form a cycle and neither would be freed.
        std::weak_ptr<magiccontainer> weakSlot = slot;
        std::weak_ptr<VzPanel> weakHolder = holder;
        slot->button()->addEventListener(platform::EventType::Touch, [weak, weakSlot, weakHolder](platform::Event& e) {
            auto hud = weak.lock();
            auto s = weakSlot.lock();
            auto* te = dynamic_cast<platform::TouchEvent*>(&e);
            // Listeners are attached while slots are being made and may outlive what they point
            // to, so each touch checks the control, the slot and the wheel anew.
            if (!hud || !s || !te || !hud->wheel_) return;
            const auto t = te->getTouch(s->button().get());
            if (!t) return;
            SkillWheel& w = *hud->wheel_;
            switch (t->phase) {
            case platform::TouchPhase::Began: w.touchBegan(*s); break;
            case platform::TouchPhase::Moved: {
                auto h = weakHolder.lock();
                const auto m = t->getMovement(h ? h->parent() : nullptr);
                w.touchMoved(m.x, m.y);
                break;
            }
            case platform::TouchPhase::Ended: w.touchEnded(); break;
            default: break;
            }
        });
    };
    p.makeSlot = [this, turning](int index) {
        // Slot 0 uses the layout's own controls and every other index a clone, so index 0 should
        // be made only once.
        auto slot = makeWheelSlot(index != 0);
        turning(slot);
        return slot;
    };
    // The equipment slot is a clone too, but gets no turning listener here.
    p.makeEqSlot = [this] { return makeWheelSlot(true); };
    p.chatShown = [weak] {
        auto hud = weak.lock();
        return hud && hud->panel(274)->visible();
    };
    // Stored before the first four slots are made. setMagicBtn adds more when a higher row is
    // needed.
    wheel_ = std::make_unique<SkillWheel>(std::move(p));
    wheel_->initMagicContainer(4);
}

// ---------------------------------------------------------------- player and target frames

void control::setFace(int job, int sex)
{
    if (frames_) frames_->setFace(job, sex);
}

void control::setMagicMsg(int job)
{
    // Job 1 gives type 3, jobs 2 and 3 give type 4; any other job keeps the earlier type.
    if (job == 1) m_nMagicType = 3;
    else if (job == 2 || job == 3) m_nMagicType = 4;
}

void control::setHpMpValue(int hp, int maxHp, int mp, int maxMp)
{
    if (frames_) frames_->setHpMpValue(hp, maxHp, mp, maxMp);
}

void control::setMyBaseAbility()
{
    if (!frames_ || !Game::hasMainPlayer()) return;
    const auto& ability = Game::mainPlayer().baseability;
    frames_->setMyBaseAbility(double(ability.GetInt("i64NowExp")), double(ability.GetInt("i64MaxExp")));
}

void control::UpTargetdate()
{
    if (frames_) frames_->UpTargetdate();
}

void control::setFightImage(int n)
{
    // Both copies of the number are kept even while there are no frames to draw it.
    fightImage = n;
    if (frames_) frames_->setFightImage(n);
    oldnum = n;
}

// ---------------------------------------------------------------- skill wheel

void control::setMagicBtn(int row)
{
    if (!wheel_ || row < 0 || row >= SkillWheel::kMaxSlots) return;
    // The wheel grows on demand: row 5 on a wheel of four slots asks for six. The size is tested
    // again afterwards, so a wheel that did not grow is not indexed past its end.
    if (int(wheel_->size()) <= row) wheel_->initMagicContainer(row + 1);
    if (int(wheel_->size()) <= row) return;
    magiccontainer& slot = *wheel_->slots()[size_t(row)];
    auto it = characterDialog::m_cShortMagicArr.find(row);
    // A row without a shortcut empties its slot; otherwise the entry's stored type decides between
    // skill and item.
    if (it == characterDialog::m_cShortMagicArr.end()) {
        slot.skillLvl(nullptr);
        return;
    }
    if (const auto* skill = std::get_if<std::shared_ptr<stSkillLvl>>(&it->second))
        slot.skillLvl(*skill);
    else if (const auto* item = std::get_if<std::shared_ptr<stItemBase>>(&it->second))
        slot.itembase(*item);
}

void control::initMagicBtn()
{
    if (!wheel_) return;
    // Visits only rows that have a shortcut, so other slots keep what they show.
    for (const auto& [row, entry] : characterDialog::m_cShortMagicArr) setMagicBtn(row);
}

void control::clearMagicBtn()
{
    if (!wheel_) return;
    // Empties the first four slots, or fewer on a smaller wheel; later slots are left as they are.
    for (size_t i = 0; i < std::min<size_t>(4, wheel_->size()); ++i) wheel_->slots()[i]->skillLvl(nullptr);
}

void control::coldMagicContainer()
{
    if (wheel_) wheel_->coldMagicContainer();
}

void control::freshQuickItem()
{
    if (wheel_) wheel_->freshQuickItem();
}

void control::initEqMagicContainer(int skillId, int secondsPassed)
{
    if (!wheel_) return;
    wheel_->initEqMagicContainer(skillId, secondsPassed);
    // The skill waits for the full skill list, which asks for it again.
    if (wheel_->EQtmpMagicis != 0) {
        // The waiting id moves from the wheel to the control and is zeroed there, so it is handed
        // over once. A wheel with nothing waiting leaves the control's id untouched.
        EQtmpMagicis = wheel_->EQtmpMagicis;
        wheel_->EQtmpMagicis = 0;
    }
}

void control::setEqSkill(int skillId, int secondsPassed)
{
    if (!wheel_) return;
    // The answer is kept until the waiting id has been moved, and only then is the alert shown.
    const bool alert = wheel_->onCode56(skillId, secondsPassed);
    if (wheel_->EQtmpMagicis != 0) {
        EQtmpMagicis = wheel_->EQtmpMagicis;
        wheel_->EQtmpMagicis = 0;
    }
    if (alert) showSkillAlert();
}

void control::castEqSkill(int skillId)
{
    if (wheel_) wheel_->onCode57(skillId);
}

// The picture of a new equipment skill, centred in panel 341 for 3 s.
void control::showSkillAlert()
{
    auto picture = std::make_shared<VzPanel>();
    picture->setAtlas(HudFrames::atlasName);
    picture->setBgImage("main_alert_jn", "", true);
    // The picture takes no touches of its own while it is up.
    picture->setTouchable(false);
    showInAlertHolder(picture, false, int(kSkillAlertMs));
}

} // namespace client
