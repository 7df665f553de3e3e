/*
 * Keeps the best offered item per equipment slot and suggests them one at a time in a popup. offer
 * checks level, job and sex, stores a copy in the slot it would improve and calls
 * pushStrongerEqinfo; accepting the popup leads to equip, which sends the move. The suggestion
 * remains until serverDelHandle or RoleEqAddTest drops it and pushes the next. isChangeEq ties a
 * sent move to the next ability update, where showParamsAdd floats the gain. Other methods compare
 * items with worn gear for display.
 */
#include "ui/StrongEqManager.h"

#include <algorithm>
#include <cstdlib>

#include "StructDefines/stARpgAbility.h"
#include "StructDefines/stItem.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "platform/display/Image.h"
#include "ui/control.h"
#include "ui/hud/HudGearPopup.h"
#include "ui/bagsystem/stCretProcessingItemEndecoder.h"
#include "ui/character/characterDialog.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/porpertyBomb.h"

namespace client {

namespace {

// Subtypes with one slot of their own, whose subtype number is also the slot index.
bool single(int slot)
{
    return (slot >= 0 && slot <= 3) || (slot >= 8 && slot <= 11) || (slot >= 16 && slot <= 25);
}
bool paired(int slot) { return slot >= stItem::EQUIP_BRACELET_LEFT && slot <= stItem::EQUIP_RING_RIGHT; }
// Pairs start on an even number: 6 gives 7 and 7 gives 6.
int partner(int slot) { return slot % 2 == 0 ? slot + 1 : slot - 1; }

int playerSex() { return Game::mainPlayer().m_nSex; }

int scoreOf(const std::shared_ptr<stItem>& it)
{
    return it ? it->getEquipScore(Game::mainPlayer().m_nJob) : 0;
}

int scoreOf(const stItem& item)
{
    // Scoring works on a clone, so the caller's const item is left alone.
    stItem copy;
    copy.cloneitem(item);
    return copy.getEquipScore(Game::mainPlayer().m_nJob);
}

// The label of an effect attribute code: the "itemshowpanel" text code + 10.
std::string attrName(int code)
{
    const std::string* s = BdfManager::getGlobalString("itemshowpanel", code + 10);
    return s ? *s : std::string();
}

// The bag atlas is tried first, then a texture of its own. Without an asset manager the result is
// null.
std::shared_ptr<platform::Texture> tex(const std::string& name)
{
    AssetManager* am = AssetManager::current();
    if (!am) return nullptr;
    auto t = am->getTextureInAtlas("ui_bag", name);
    return t ? t : am->getTexture(name);
}

std::unique_ptr<StrongEqManager> g_manager;

} // namespace

StrongEqManager& StrongEqManager::Instance()
{
    if (!g_manager) g_manager = std::make_unique<StrongEqManager>();
    return *g_manager;
}

void StrongEqManager::reset()
{
    g_manager.reset();
    // The flag is static and outlives the manager object, so it has to be cleared separately.
    isChangeEq = false;
}

// An index out of range yields an empty pointer. The reference is to the slot itself and changes
// when the slot is replaced or dropped; take a copy to hold on to the item.
const std::shared_ptr<stItem>& StrongEqManager::suggestion(int slot) const
{
    static const std::shared_ptr<stItem> none;
    return slot >= 0 && slot < SLOTS ? Cur_bestLst[static_cast<size_t>(slot)] : none;
}

// Returns 0 if the item beats the worn piece, 3 for another job, 4 for clothes of the other sex,
// and 1 otherwise, including equal scores and subtypes without a slot. Levels are left to
// testWearingLvl.
int StrongEqManager::testWearingEq(const stItem& item)
{
    if (!item.ItemBase) return 1;
    const stItemBase& b = *item.ItemBase;
    MainPlayer& me = Game::mainPlayer();
    if (b.job != 0 && b.job != me.m_nJob) return 3;
    if (b.subtype == stItem::EQUIP_CLOTHES && b.sex != 0 && b.sex != playerSex()) return 4;
    const int score = scoreOf(item);
    if (single(b.subtype)) return score > scoreOf(characterDialog::getIndexstItem(b.subtype)) ? 0 : 1;
    if (paired(b.subtype)) {
        // A paired item needs to beat just the weaker side: with 50 and 80 worn, a 60 returns 0.
        const int lower = std::min(scoreOf(characterDialog::getIndexstItem(b.subtype)),
                                   scoreOf(characterDialog::getIndexstItem(partner(b.subtype))));
        return score > lower ? 0 : 1;
    }
    return 1;
}

int StrongEqManager::testWearingLvl(const stItem& item)
{
    if (!item.ItemBase) return 1;
    MainPlayer& me = Game::mainPlayer();
    // A positive revive level replaces the wear level as the test; 2 means the player is below the
    // one that applies, 1 that the level is no obstacle.
    if (item.ItemBase->m_nReviveLv <= 0) return item.ItemBase->wearlvl > me.m_nLevel ? 2 : 1;
    return item.ItemBase->m_nReviveLv > me.ZSlevel ? 2 : 1;
}

void StrongEqManager::AddNewitem(const stItem& item) { Instance().offer(item); }

void StrongEqManager::offer(const stItem& item)
{
    if (!item.ItemBase) return;
    const stItemBase& b = *item.ItemBase;
    MainPlayer& me = Game::mainPlayer();
    // Unlike testWearingLvl, both levels must be met here when the item has a revive level.
    if (b.wearlvl > me.m_nLevel) return;
    if (b.m_nReviveLv > 0 && b.m_nReviveLv > me.ZSlevel) return;
    if (b.job != 0 && b.job != me.m_nJob) return;
    const int s = b.subtype;
    const int t = scoreOf(item);
    int target = -1;
    if (single(s)) {
        if (s == stItem::EQUIP_CLOTHES && b.sex != playerSex()) {
            // clothes of the other sex (or of no sex) are never suggested
        } else if (t > scoreOf(suggestion(s)) && t > scoreOf(characterDialog::getIndexstItem(s))) {
            target = s;
        }
    } else if (paired(s)) {
        auto sideScore = [&](int slot) {
            // A pending suggestion stands for its side in place of the worn piece. With 50 and 80
            // worn and a 60 already suggested for the first side, a new 70 meets 60 and 80 and
            // replaces the 60.
            if (const auto& p = suggestion(slot)) return scoreOf(p);
            return scoreOf(characterDialog::getIndexstItem(slot));
        };
        const int a = s, other = partner(s);
        // On a tie the item stays on the side of its own subtype.
        const int weaker = sideScore(a) > sideScore(other) ? other : a;
        if (t > sideScore(weaker)) target = weaker;
    }
    if (target >= 0) {
        // The stored copy doesn't depend on how long the caller's item lives.
        auto copy = std::make_shared<stItem>();
        copy->cloneitem(item);
        Cur_bestLst[static_cast<size_t>(target)] = copy;
        // pushStrongerEqinfo does nothing while a popup is up, so a better item for the slot on
        // display has to refresh it here.
        if (target == m_shownSlot && m_showing)
            HudGearPopup::show(*copy, [](int slot) { Instance().equip(slot); }, target);
    }
    pushStrongerEqinfo();
}

// Shows the filled slot with the lowest index, and nothing while m_showing is set. Whoever
// finishes a suggestion must clear m_showing before calling this, or the queue stands still.
void StrongEqManager::pushStrongerEqinfo()
{
    if (m_showing) return;
    for (int slot = 0; slot < SLOTS; ++slot) {
        const auto& p = Cur_bestLst[static_cast<size_t>(slot)];
        if (!p) continue;
        m_shownSlot = slot;
        m_showing = true;
        HudGearPopup::show(*p, [](int s) { Instance().equip(s); }, slot);
        return;
    }
}

void StrongEqManager::equip(int slot)
{
    // The copied pointer keeps the item alive even if its slot is dropped meanwhile.
    const auto p = suggestion(slot);
    // The suggestion was dropped while its popup was up, so this moves on to the next one.
    if (!p) {
        m_showing = false;
        m_shownSlot = -1;
        pushStrongerEqinfo();
        return;
    }
    // Cur_stindex remembers which suggestion the reply is about. m_showing stays set after
    // sending, which holds back further popups until the reply is handled.
    Cur_stindex = slot;
    isChangeEq = true;
    stCretProcessingItemEndecoder msg;
    msg.SetValue("i64ItemId", p->i64ItemID);
    p->location.writeTo(msg.srcLocation);
    msg.destLocation.SetValue("btLocation", itemboxContainerPanel::TYPE_EQUIP);
    msg.destLocation.SetValue("btTableID", 0);
    msg.destLocation.SetValue("btIndex", slot);
    msg.send();
    msg.Clear();
}

void StrongEqManager::drop(int slot)
{
    if (slot >= 0 && slot < SLOTS) Cur_bestLst[static_cast<size_t>(slot)].reset();
}

void StrongEqManager::serverDelHandle()
{
    StrongEqManager& m = Instance();
    // Dropping comes before the push, which would otherwise find the same item again.
    m.drop(m.Cur_stindex);
    m.m_showing = false;
    m.m_shownSlot = -1;
    m.pushStrongerEqinfo();
}

// Handles a piece that has been put on. A slot out of range or without a suggestion changes
// nothing, not even the popup.
void StrongEqManager::RoleEqAddTest(const stItem& worn)
{
    StrongEqManager& m = Instance();
    const int s = worn.location.btIndex;
    if (s < 0 || s >= SLOTS || !m.suggestion(s)) return;
    // An equal score is enough to drop the suggestion, as it would no longer be a gain.
    if (scoreOf(worn) >= scoreOf(m.suggestion(s))) {
        m.drop(s);
        if (m.Cur_stindex == s) HudGearPopup::accept();
    }
    // The slot of the last equip request is cleared as well, even when the worn piece went to a
    // different slot.
    m.drop(m.Cur_stindex);
    m.m_showing = false;
    m.m_shownSlot = -1;
    HudGearPopup::hideAndStop();
    m.pushStrongerEqinfo();
}

std::string StrongEqManager::Contrast::valueText() const
{
    // Gives "3-8" for attributes with a minimum, otherwise just "8".
    return hasMin ? std::to_string(dmin) + "-" + std::to_string(dmax) : std::to_string(dmax);
}

std::vector<StrongEqManager::Contrast> StrongEqManager::contrastLines(const stItem& item, int slot)
{
    std::vector<Contrast> out;
    if (!item.ItemEffectBase) return out;
    const stItemEffect& e = *item.ItemEffectBase;
    auto worn = characterDialog::getIndexstItem(slot);
    const stItemEffect* w = worn && worn->ItemEffectBase ? worn->ItemEffectBase.get() : nullptr;
    const int job = Game::mainPlayer().m_nJob;
    for (int k = 1; k <= 22; ++k) {
        // Against a worn piece, jobs 1 to 3 see just their own code among 1 to 3: job 2 skips 1
        // and 3. With nothing worn in the slot, all codes are considered.
        if (w && k <= 3 && job >= 1 && job <= 3 && k != job) continue;
        Contrast c;
        c.code = k;
        c.name = attrName(k);
        c.hasMin = k <= 5;
        // The size of the difference to the worn piece, or the piece's own values.
        if (c.hasMin) c.dmin = w ? std::abs(e.getminvalue(k) - w->getminvalue(k)) : e.getminvalue(k);
        // A piece of 3-8 against a worn 5-6 gives "2-2", so the sign is lost. Attributes whose
        // values come to zero are left out below.
        c.dmax = w ? std::abs(e.getmaxvalue(k) - w->getmaxvalue(k)) : e.getmaxvalue(k);
        if ((c.hasMin && c.dmin > 0) || c.dmax > 0) out.push_back(c);
    }
    return out;
}

std::shared_ptr<VzPanel> StrongEqManager::EquipContrast(const stItem& item, int slot)
{
    // The arrow goes on every line, so without its texture there is no panel at all.
    auto up = tex("main_up_1");
    if (!up) return nullptr;
    auto group = std::make_shared<VzPanel>();
    group->setTouchable(false);
    float y = 0;
    int n = 0;
    for (const Contrast& c : contrastLines(item, slot)) {
        // At most five lines, in code order, 26 apart at y 0 to 104.
        if (n++ == 5) break;
        auto label = std::make_shared<VzLabel>();
        label->setFontName("msyh");
        label->setFontsize(22);
        label->setHVAlign("left");
        label->setAutoSize(platform::TextAutoSize::Horizontal);
        label->setHtmlText("<font color=\"#ffffcc\">" + c.name + "</font>  <font color=\"#6ddf4c\">" + c.valueText() +
                           "</font>");
        label->DisplayObject::setPosition(0, y);
        label->setTouchable(false);
        group->addChild(label);
        auto arrow = platform::Image::create(up);
        // The label sizes itself to its text, so its width is read after the text is set.
        arrow->setPosition(label->x() + label->width() + 12, y);
        group->addChild(arrow);
        y += 26;
    }
    return group;
}

void StrongEqManager::showParamsAdd(const stARpgAbility& ability)
{
    StrongEqManager& m = Instance();
    // Only the first update after an equip request floats a gain. The flag is cleared at once,
    // even if nothing is shown afterwards.
    if (!isChangeEq) return;
    isChangeEq = false;
    MainPlayer& me = Game::mainPlayer();
    int dmin = 0, dmax = 0;
    std::string kind;
    switch (me.m_nJob) {
    case 1:
        // The new ability is compared with the player's present one, so this has to run before the
        // player takes over the new values; afterwards the difference would be zero.
        dmin = ability.nMinDC() - me.ability.nMinDC();
        dmax = ability.nMaxDC() - me.ability.nMaxDC();
        kind = "wlgj";
        break;
    case 2:
        dmin = ability.nMinMC() - me.ability.nMinMC();
        dmax = ability.nMaxMC() - me.ability.nMaxMC();
        kind = "mfgj";
        break;
    case 3:
        dmin = ability.nMinSC() - me.ability.nMinSC();
        dmax = ability.nMaxSC() - me.ability.nMaxSC();
        kind = "dsgj";
        break;
    default:
        return;
    }
    if (dmin <= 0 && dmax <= 0) return;
    m.m_floatKind = kind;
    // A loss on one end is shown as 0: changes of -2 and 5 give "0-5".
    m.m_floatValue = std::to_string(std::max(0, dmin)) + "-" + std::to_string(std::max(0, dmax));
    m.floatGain();
}

void StrongEqManager::floatGain()
{
    // A new gain replaces the one still floating, so two never overlap.
    if (m_floatGroup) m_floatGroup->removeFromParent();
    m_floatGroup.reset();
    auto holder = control::instance && !control::instance->disposed() ? control::instance->getComponent(136) : nullptr;
    if (!holder) return;
    m_floatGroup = platform::Sprite::create();
    m_floatGroup->setTouchable(false);
    m_floatGroup->setPosition(0, 100);
    holder->addChild(m_floatGroup);
    auto bomb = porpertyBomb::create(2.3f);
    auto head = platform::Image::create(tex("main_" + m_floatKind + "_1"));
    head->setName("main_" + m_floatKind + "_1");
    head->setPosition(0, -8);
    bomb->addChild(head);
    float x = head->width() - 110;
    // Each character has its own picture, the dash included, and x advances by the width of the
    // one just placed.
    for (char ch : m_floatValue) {
        const std::string name = std::string("main_hpnumber_add_") + ch + "_1";
        auto digit = platform::Image::create(tex(name));
        digit->setName(name);
        digit->setPosition(x, 0);
        x += digit->width();
        bomb->addChild(digit);
    }
    bomb->setPosition(0, 0);
    m_floatGroup->addChild(bomb);
    bomb->start();
}

} // namespace client
