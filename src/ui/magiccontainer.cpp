/*
 * Runs one shortcut button that holds a skill, an item or nothing, and draws its icon, cooldown
 * sector, ring and count on the button's overlay. skillLvl and itembase fill the button, and each
 * drops what the other had set. Neither starts the cooldown drawing: startcolding registers a
 * per-frame tick, which works out the sector from the holder's start time and length and
 * unregisters itself when nothing is left to show. A tap goes through tapped, which casts through
 * skillRule, sends an item use, or opens the shortcut editor when the button is empty.
 */
#include "ui/magiccontainer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "MsgDefines/stSkillSetCmd.h"
#include "StructDefines/stItemBase.h"
#include "StructDefines/stSkillLvl.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "engine/VzFilter.h"
#include "MsgDefines/AvatarUseItemEncoder.h"
#include "component/VzLabel.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "creatures/enumCreature.h"
#include "engine/AssetManager.h"
#include "engine/BaseFunctions.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

// What the wheel asks of the HUD: the current skill of normal attacks, the
// effective skill, the selected target and the wheel's refill.
namespace hudcalls {
int nowSkill() { return control::nowSkillID(); }
void setNowSkill(int id) { control::setNowSkillID(id); }
void setEffective(int id) { control::setEffectiveID(id); }
// Null when no target is selected or the selected creature no longer exists.
std::shared_ptr<BaseCreature> target() { return control::Target.lock(); }
void refill() { control::getme().initMagicBtn(); }
} // namespace hudcalls

std::string gs(std::string_view section, int index)
{
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

// Milliseconds of the stage clock; tick subtracts a cooldown's start time from this value, so both
// must come from the same clock.
int64_t now() { return StageEngine::getme().clock().nowMs(); }

// Looks in the atlas first, then for a texture of that name on its own. Null when neither exists
// or there is no asset manager.
std::shared_ptr<platform::Texture> textureIn(const std::string& atlas, const std::string& name)
{
    AssetManager* am = AssetManager::current();
    if (!am) return nullptr;
    auto t = am->getTextureInAtlas(atlas, name);
    return t ? t : am->getTexture(name);
}

} // namespace

magiccontainer::magiccontainer(std::shared_ptr<VzButton> button, std::shared_ptr<VzAnimation> ring)
    : m_button(std::move(button)), m_ring(std::move(ring))
{
    // The order of adding is the drawing order: sector, then ring, then count on top. setIcon
    // later puts the icon beneath them at index 0. All of them are untouchable, so taps reach the
    // button.
    auto layer = m_button->overlay();
    m_cool = platform::Image::create();
    m_cool->setTouchable(false);
    m_cool->setVisible(false);
    layer->addChild(m_cool);
    if (m_ring) {
        m_ring->setTouchable(false);
        m_ring->stop();
        m_ring->setVisible(false);
        m_ring->DisplayObject::setPosition((m_button->width() - m_ring->width()) / 2,
                                           (m_button->height() - m_ring->height()) / 2);
        layer->addChild(m_ring);
    }
    m_count = std::make_shared<VzLabel>();
    m_count->setSize(80, 22);
    m_count->DisplayObject::setPosition(0, 70);
    m_count->setFontsize(18);
    m_count->setTextColor(0xFFFFFF);
    m_count->setHVAlign("bottomright");
    m_count->setNativeFilter({VzFilter::nameNativeFilter});
    m_count->setTouchable(false);
    m_count->setVisible(false);
    layer->addChild(m_count);
    m_button->addActionListener([this](platform::Event&) { tapped(); });
}

// The frame listener holds a bare this, so it must be removed before the object goes away.
magiccontainer::~magiccontainer() { stopcolding(); }

int magiccontainer::skillid() const { return m_skill ? m_skill->skillid : 0; }

void magiccontainer::setPosotion(float x, float y) { m_button->DisplayObject::setPosition(x, y); }
float magiccontainer::x() const { return m_button->x(); }
float magiccontainer::y() const { return m_button->y(); }

void magiccontainer::setCount(int n)
{
    m_countValue = n;
    // Only the text: the label shows while the button holds an item.
    m_count->setText(std::to_string(n));
}

// Takes the label and the button off the stage and drops the skill and the item. The frame
// listener goes first, so no tick draws on a removed button.
void magiccontainer::dispose()
{
    stopcolding();
    if (m_count) m_count->removeFromParent(true);
    if (m_button) m_button->removeFromParent(true);
    m_skill.reset();
    m_item.reset();
}

// Empty while the label is hidden, even if a count has been set.
std::string magiccontainer::countText() const { return m_count->isVisible() ? m_count->text() : std::string(); }

bool magiccontainer::ringRunning() const { return m_ringOn; }

// The wanted state is recorded even without a ring animation, and ringRunning reports that state.
// tick calls this every frame, so a ring already running is not started again.
void magiccontainer::showRing(bool on)
{
    m_ringOn = on;
    if (!m_ring) return;
    if (on && !m_ring->running()) {
        m_ring->start();
        m_ring->setVisible(true);
    } else if (!on && m_ring->running()) {
        m_ring->stop();
        m_ring->setVisible(false);
    }
}

// The image object is detached but kept, and setIcon attaches it again.
void magiccontainer::clearIcon()
{
    if (m_icon) {
        m_icon->removeFromParent();
        m_icon->setTexture(nullptr);
    }
    m_iconName.clear();
}

void magiccontainer::setIcon(const std::string& atlas, const std::string& name, const std::string& fallback)
{
    auto t = textureIn(atlas, name);
    std::string used = name;
    if (!t && !fallback.empty()) {
        t = textureIn(atlas, fallback);
        used = fallback;
    }
    if (!t) {
        if (fallback.empty()) return; // a missing skill icon leaves the previous one
        // With a fallback given, the icon is replaced even when neither texture exists: it goes
        // blank and the fallback's name is recorded.
        used = fallback;
    }
    if (!m_icon) {
        m_icon = platform::Image::create();
        m_icon->setTouchable(false);
    }
    m_icon->setTexture(t);
    m_iconName = used;
    auto layer = m_button->overlay();
    // An icon cleared earlier has no parent and is added again; one still attached is moved to the
    // bottom, under the sector, ring and count.
    if (m_icon->parent() != layer.get()) layer->addChildAt(m_icon, 0);
    else layer->setChildIndex(m_icon.get(), 0);
    m_icon->setPosition((m_button->width() - m_icon->width()) / 2, (m_button->height() - m_icon->height()) / 2);
}

// A null record empties the button. The icon is cleared here because setIcon does not run without
// a record.
void magiccontainer::skillLvl(std::shared_ptr<stSkillLvl> record)
{
    if (!record && (m_skill || m_item)) clearIcon();
    m_count->setVisible(false);
    m_skill = std::move(record);
    m_kindItem = false;
    m_countValue = 0;
    m_item.reset();
    // While the current skill is 1000, receiving the default skill makes it the current one. This
    // must come before showRing, which compares against the current skill.
    if (m_skill && hudcalls::nowSkill() == 1000 && m_skill->skillid == control::defaultSkillID())
        hudcalls::setNowSkill(m_skill->skillid);
    showRing(m_skill && (m_skill->boContinuousCasting() || m_skill->isopen() || m_skill->skillid == hudcalls::nowSkill()));
    if (m_skill) setIcon("", "main_skillC_" + std::to_string(m_skill->skillid) + "_1");
}

// A null row still leaves the button marked as an item button but without an item; a tap then goes
// on to the editor, and tick clears the sector and stops.
void magiccontainer::itembase(std::shared_ptr<stItemBase> row)
{
    m_count->setVisible(true);
    if (!row) {
        clearIcon();
        m_count->setVisible(false);
    }
    m_item = std::move(row);
    m_kindItem = true;
    m_skill.reset();
    showRing(false);
    if (m_item) setIcon("itemicons", "itemicon_" + std::to_string(m_item->icon), "itemicon_0");
}

// Turns elapsed time into a frame from 0 to 72, one per 5 degrees. For 2500 of 10000 ms the angle
// is 90 and (180 + 5) / 10 gives frame 18. Times outside the cooldown are clamped, and a length of
// 0 or less gives frame 0.
int magiccontainer::frameOf(int64_t elapsedMs, int64_t lengthMs)
{
    if (lengthMs <= 0) return 0;
    const int64_t e = std::clamp<int64_t>(elapsedMs, 0, lengthMs);
    const int angle = static_cast<int>(e * 360 / lengthMs);
    return (angle * 2 + 5) / 10; // angle / 5, halves up
}

// Takes degrees, so tick multiplies its frame by 5; the rounding gives the same frame back: 18
// becomes 90, then 185 / 10 = 18. Negative angles count as 0.
void magiccontainer::drawsector(int angle)
{
    const int frame = (std::max(0, angle) * 2 + 5) / 10;
    m_coolFrame = "control_circle_" + std::to_string(frame);
    m_cool->setTexture(textureIn(COOL_ATLAS, m_coolFrame));
    m_cool->setVisible(true);
    // Centres the sector as a 70 by 70 picture, without asking the texture for its size.
    m_cool->setPosition((m_button->width() - 70) / 2, (m_button->height() - 70) / 2);
}

// m_ticking keeps a repeated call from registering a second listener for the same button.
void magiccontainer::startcolding()
{
    if (m_ticking) return;
    m_ticking = true;
    StageEngine::getme().addStageEnterFrameListener(StageListenerKey(this), [this] { tick(); });
}

void magiccontainer::stopcolding()
{
    if (!m_ticking) return;
    m_ticking = false;
    // Asks for the current engine, which may be null, so stopping also works when no engine is
    // left.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this));
}

void magiccontainer::tick()
{
    auto clear = [this] {
        m_coolFrame.clear();
        m_cool->setVisible(false);
    };
    if (m_kindItem) {
        if (m_item && m_item->isColdIng()) {
            // A cooling item with no positive length skips the drawing, which avoids a meaningless
            // sector but keeps the listener running.
            if (m_item->m_nColdTime > 0) drawsector(frameOf(now() - m_item->m_nStartTime, m_item->m_nColdTime) * 5);
            return;
        }
        clear();
        stopcolding();
        return;
    }
    bool keep = false;
    if (m_skill && m_skill->isColdIng()) {
        // A locked cooldown stays at frame 0 and does not advance with time.
        if (m_skill->m_boColdlock) drawsector(0);
        else if (m_skill->m_nColdTime > 0) drawsector(frameOf(now() - m_skill->m_nStartTime, m_skill->m_nColdTime) * 5);
        keep = true;
    } else {
        clear();
    }
    const bool ring = m_skill && (m_skill->boContinuousCasting() || m_skill->isopen() || m_skill->skillid == hudcalls::nowSkill());
    showRing(ring);
    // A showing ring keeps the listener alive after the cooldown, so that a later tick can switch
    // it off once the skill is no longer open, continuous or current.
    if (!keep && !ring) stopcolding();
}

void magiccontainer::tapped()
{
    if (m_skill) {
        skillRule(m_skill->skillid);
        if (isnoOpenflag) {
            if (!m_skill->isColdIng())
                LuaScript::sendLuaPack("ZhuZaiSkillcontrol", "control`57");
            else
                setServerGlobalStringMsg("技能CD中！", 6);
        }
        return;
    }
    if (m_kindItem && m_item) {
        // A tap during the cooldown is ignored, and so is one for an item the bag no longer holds.
        if (m_item->isColdIng()) return;
        auto held = bag::getbasestItem(m_item->id);
        if (!held) return;
        // The id is kept as text but the message takes a 32-bit number. Owner and target both get
        // it, so the item is used on the player.
        const auto tmp = static_cast<int32_t>(std::strtoll(Game::mainPlayer().szTmpID().c_str(), nullptr, 10));
        AvatarUseItemEncoder msg;
        msg.SetValue("i64id", held->i64ItemID);
        msg.SetValue("dwCretOwnerTempId", tmp);
        msg.SetValue("dwCretTmpId", tmp);
        msg.send();
        msg.Clear();
        // The cooldown is set right after sending, without waiting for an answer, so quick
        // repeated taps do not send the item again.
        m_item->SetColdTime(1000);
        startcolding();
        return;
    }
    if (isnoOpenflag) return;
    control& c = control::getme();
    // The cover goes up before the editor opens. If the editor is not set or raises an error, the
    // catch shows the alert and takes the cover down again; otherwise the cover stays up.
    c.setBGpanelVisible(true);
    try {
        if (!openEditor) throw std::runtime_error("no shortcut editor");
        openEditor();
    } catch (...) {
        alertdialogmanager::setAlertDialog(nullptr, gs("system", 213));
        c.setBGpanelVisible(false);
    }
}

// Decides by skill id how a tap casts; an id not listed does nothing. m_skill must be set, because
// the cooldown check reads it. Just 1002 and the group starting at 2001 check the cooldown here.
void magiccontainer::skillRule(int id)
{
    MainPlayer& me = Game::mainPlayer();
    auto cooling = [&] { return m_skill->isColdIng(); };
    auto cast = [&](std::shared_ptr<BaseCreature> on) { me.SetMotionState(enumCreature::STATE_MAGIC, id, std::move(on)); };
    // The HUD is refilled when the current skill really changes, so tapping the current skill
    // again costs no refill.
    auto makeCurrent = [&] {
        if (hudcalls::nowSkill() != id) {
            hudcalls::setNowSkill(id);
            hudcalls::refill();
        }
    };
    // The selected living target, else the nearest monster in reach: the
    // player's own automatic choice.
    auto autoTarget = [&] { me.AutoAttack(); };
    // Does not interrupt a fight or a cast with a walk.
    auto stepToward = [&](const BaseCreature& t) {
        if (me.m_nState != enumCreature::STATE_FIGHT && me.m_nState != enumCreature::STATE_MAGIC)
            me.walkto(t.m_nMapX, t.m_nMapY);
    };
    auto fullHp = [](const BaseCreature& c) { return c.m_nHp >= c.m_nMaxHp; };
    switch (id) {
    case 1001:
    case 1003:
        me.sendfight(id, &me, true, id);
        hudcalls::setEffective(id);
        break;
    case 1004:
    case 1005:
    case 2004: {
        // These skills are switched, not cast: the message asks for the opposite of the learnt
        // record's continuous flag. The record itself is not changed here, and a skill not learnt
        // sends nothing.
        auto learnt = characterDialog::getMagic(id);
        if (!learnt) break;
        stSkillSetCmd msg;
        msg.SetValue("dwMagicId", id);
        msg.SetValue("boLocked", false);
        msg.SetValue("boContinuousCasting", !learnt->boContinuousCasting());
        msg.send();
        msg.Clear();
        break;
    }
    case 2001:
    case 2002:
    case 2005:
    case 2006:
    case 3001:
    case 3002:
        // Checked before makeCurrent, so tapping a cooling skill does not make it the current one.
        if (cooling()) return;
        makeCurrent();
        autoTarget();
        if (auto t = me.m_pHitTarget.lock()) cast(t);
        break;
    case 1002:
        if (cooling()) return;
        // Prefers the selected target and turns to face it, then the creature being attacked, then
        // a cast without a target.
        if (auto sel = hudcalls::target()) {
            me.set_m_nDir(BaseFunctions::CalcTitleDir(me.m_nMapX, me.m_nMapY, sel->m_nMapX, sel->m_nMapY));
            cast(sel);
        } else if (auto t = me.m_pHitTarget.lock()) {
            cast(t);
        } else {
            cast(nullptr);
        }
        break;
    case 2007:
        makeCurrent();
        autoTarget();
        if (auto t = me.m_pHitTarget.lock()) {
            // Beyond range 2 the tap spends itself on walking closer; nothing here casts on
            // arrival, so that takes another tap.
            if (me.MagicTargetIsInRange(t.get(), 2)) cast(t);
            else stepToward(*t);
        }
        break;
    case 2008:
        // Uses the creature already being attacked and picks no new one; without it the cast goes
        // out with no target.
        if (auto t = me.m_pHitTarget.lock()) {
            if (me.MagicTargetIsInRange(t.get(), 2)) cast(t);
            else stepToward(*t);
        } else {
            cast(nullptr);
        }
        break;
    case 3003:
        autoTarget();
        if (auto t = me.m_pHitTarget.lock()) cast(t);
        else cast(Game::mainPlayerPtr());
        break;
    case 3004:
        makeCurrent();
        autoTarget();
        if (auto t = me.m_pHitTarget.lock()) {
            // A target at full health is refused with a notice: 100 of 100 is refused, 99 of 100
            // is cast on. Without a target the same test applies to the player.
            if (fullHp(*t)) setServerGlobalStringMsg(gs("system", 172), 6);
            else cast(t);
        } else if (fullHp(me)) {
            setServerGlobalStringMsg(gs("system", 172), 6);
        } else {
            cast(Game::mainPlayerPtr());
        }
        break;
    case 2003:
    case 3005:
        cast(nullptr);
        break;
    default:
        break;
    }
}

} // namespace client
