/*
 * Keeps the player's attributes, skills, shortcut rows, worn items and part levels, and shows them
 * in the tabbed character window. Server replies change the maps first and then refresh the
 * control's buttons and the window's parts. The maps outlive a closed window until ClearnData or
 * resetModel empties them. Tab pages are built on first selection, before the selection is
 * handled. Script answers enter through OnScriptMsg, and decode routes them by their leading code;
 * some that come before the page of tab 5 wait in MsgBuff until createPage replays them.
 */
#include "ui/character/characterDialog.h"

#include <any>
#include <cmath>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "component/VzProgressBar.h"
#include "component/VzTab.h"
#include "component/VzTouchSheet.h"
#include "component/VzUIManager.h"
#include "engine/VzFilter.h"
#include "engine/getNumberTextures.h"
#include "platform/display/Image.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/item/itemshowpanel.h"
#include "ui/skill/skillPanel.h"
#include "ui/character/AttributeTrack.h"
#include "ui/character/characterPages.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "engine/AssetManager.h"
#include <cstdlib>

#include <algorithm>
#include <array>

#include "MsgDefines/AvatarAllSkillsDecoder.h"
#include "MsgDefines/AvatarDelSkillShortCutsEnDeCoder.h"
#include "MsgDefines/AvatarSetSkillShortCutsEnDeCoder.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/BaseFunctions.h"
#include "engine/BdfManager.h"
#include "platform/Log.h"
#include "ui/StrongEqManager.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"

namespace client {

namespace {

constexpr std::string_view kTag = "character";
constexpr int kShortcutRows = 8;
// The title plaque hangs over the window's top edge.
constexpr float kTitleY = -26;

// A missing string gives an empty text, so callers can join or compare the result without a null
// check.
std::string text(std::string_view section, int index)
{
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

// A fresh copy of a skill record, rows looked up again.
std::shared_ptr<stSkillLvl> copyOf(const stSkillLvl& skill)
{
    auto copy = std::make_shared<stSkillLvl>();
    copy->clone(skill.GetData());
    return copy;
}

// The result has eight bytes whatever the conversion returns: a shorter one leaves zeros at the
// end, a longer one is cut.
std::array<uint8_t, 8> idBytes(uint32_t id)
{
    const Bytes b = BaseFunctions::IntToInt64(id);
    std::array<uint8_t, 8> out{};
    std::copy_n(b.begin(), std::min<size_t>(b.size(), 8), out.begin());
    return out;
}

// The record's 64-bit id; one past the signed range names nothing (-1).
int64_t shortcutId(const stShortCuts& sc)
{
    // The id is held as a double, so its range is tested before the cast: converting a double that
    // int64_t cannot hold is undefined. The bound 9.0e18 lies a little under the type's limit of
    // about 9.22e18.
    const auto bytes = sc.i64Id();
    const double id = BaseFunctions::ReadInt64(bytes);
    return id >= 0 && id < 9.0e18 ? static_cast<int64_t>(id) : -1;
}

// Luck is kept in hundredths; a luck beyond what 32 bits hold in hundredths
// stops at their bound.
int32_t luckTimes100(int32_t luck)
{
    // The product is made in 64 bits because a luck of 21474837 or more would overflow 32 bits. A
    // luck of 3 is stored as 300 and shown through the divisor 100 as "3" again.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t(luck) * 100, INT32_MIN, INT32_MAX));
}

} // namespace

// The attribute rows are filled only while the window is visible; setVisible calls this again when
// the window is shown, so a change that came while it was hidden is not lost. showPower runs in
// both cases.
void characterDialog::SetAbility(const stARpgAbility*, const stARpgAbility& a)
{
    if (instance && instance->isVisible()) {
        if (m_cProperHashmap.isEmpty()) {
            // Rows are keyed by their name, texts 10 to 28 of "heropropert", and get sort
            // positions 0 to 18. The updates below look them up by the names in the "system"
            // section, so both sections must hold the same wording; a name found in one only
            // leaves its row unchanged.
            for (int i = 0; i <= 18; ++i) {
                const std::string name = text("heropropert", 10 + i);
                m_cProperHashmap.put(HashKey(name), std::make_shared<AbilityStruct>(name, 0, 0, i));
            }
        }
        // Each entry gives a name's index in "system", the raw value and its display divisor. The
        // divisor is stored with the value: a hit of 2500 over 10000 is shown as "0.25", a crit of
        // 250 over 100 as "2.5".
        const struct {
            int text;
            int32_t value;
            int32_t divisor;
        } rows[] = {
            {63, a.nMaxHP(), 0},  {64, a.nMaxMP(), 0},   {65, a.nMinDC(), 0},  {66, a.nMaxDC(), 0},
            {67, a.nMinMC(), 0},  {68, a.nMaxMC(), 0},   {69, a.nMinSC(), 0},  {70, a.nMaxSC(), 0},
            {71, a.nMinAC(), 0},  {72, a.nMaxAC(), 0},   {73, a.nMinMAC(), 0}, {74, a.nMaxMAC(), 0},
            {49, luckTimes100(a.nLucky()), 100}, {51, a.nHit(), 10000}, {53, a.nJuck(), 10000},
            {55, a.nCrit(), 100}, {57, a.nReduceInjuries(), 100},
        };
        for (const auto& r : rows) {
            if (auto* row = m_cProperHashmap.find(HashKey(text("system", r.text)))) (*row)->setPropValue(r.value, r.divisor);
        }
        instance->initProterties();
    }
    showPower(a);
}

void characterDialog::abilityChanged(const stARpgAbility& a)
{
    // SetAbility must run first, because RefAbilityMsg reads the rows it has just written. When
    // the window is hidden, the labels are refreshed from whatever the map already holds.
    SetAbility(nullptr, a);
    if (instance) instance->RefAbilityMsg();
}

// The job picks which maximum becomes the control's fight number. Any other job number leaves the
// number already shown.
void characterDialog::showPower(const stARpgAbility& a)
{
    switch (Game::mainPlayer().m_nJob) {
    case 1: control::getme().setFightImage(a.nMaxDC()); break;
    case 2: control::getme().setFightImage(a.nMaxMC()); break;
    case 3: control::getme().setFightImage(a.nMaxSC()); break;
    default: break;
    }
}

void characterDialog::addMagic(const stSkillLvl& skill, bool)
{
    // Skill 2006 is turned away here and in alterMagic, so neither path puts it into the learnt
    // map and getMagic does not find it there.
    if (skill.skillid == 2006) return;
    auto copy = copyOf(skill);
    m_cMagicArr.put(HashKey(copy->skillid), copy);
    // A shortcut row holding the old record of this skill moves to the new
    // one (its shortcut record goes along), so a cooldown given to the learnt
    // skill is the one its wheel button shows.
    for (auto& [row, entry] : m_cShortMagicArr) {
        auto* old = std::get_if<std::shared_ptr<stSkillLvl>>(&entry);
        if (!old || !*old || *old == copy || (*old)->skillid != copy->skillid) continue;
        // The shortcut data has to be copied before the row is repointed: after the assignment
        // *old is the new record, and the old place could no longer be read through it.
        copy->shortcuts.clone((*old)->shortcuts.GetData());
        *old = copy;
    }
    // The player gets the same record and not a second copy, so a later change to the learnt skill
    // is seen there too.
    if (copy->boContinuousCasting()) Game::mainPlayer().m_AutoMagics[copy->skillid] = copy;
}

// Hands out the stored record itself, so alterMagic and onMagicCold change what the shortcut rows
// share. An unknown id gives null, which callers must test.
std::shared_ptr<stSkillLvl> characterDialog::getMagic(int skillId)
{
    auto* found = m_cMagicArr.find(HashKey(skillId));
    return found ? *found : nullptr;
}

// A known skill is rewritten inside its existing record, so the pointers in shortcut rows stay
// good. A new skill is stored and, if a row is free, a shortcut request is sent. The row itself is
// not filled here; that happens when onShortcutSet receives the answer.
void characterDialog::alterMagic(const stSkillLvl& skill)
{
    if (skill.skillid == 2006 || isEquipSkill(skill.skillid)) return;
    if (auto known = getMagic(skill.skillid)) {
        known->clone(skill.GetData());
    } else {
        // Rows holding a skill or an item are taken.
        std::array<bool, kShortcutRows> taken{};
        // A skill counts at the row written in its own shortcut record, any other entry at its map
        // key. The search below takes the lowest free row: with 0, 1 and 3 taken it gives 2. The
        // range tests keep a bad row number from indexing outside the array.
        for (const auto& [row, entry] : m_cShortMagicArr) {
            if (const auto* s = std::get_if<std::shared_ptr<stSkillLvl>>(&entry); s && *s) {
                const int r = (*s)->shortcuts.btRow();
                if (r >= 0 && r < kShortcutRows) taken[static_cast<size_t>(r)] = true;
            } else if (row >= 0 && row < kShortcutRows) {
                taken[static_cast<size_t>(row)] = true;
            }
        }
        const auto free = std::find(taken.begin(), taken.end(), false);
        if (free == taken.end()) {
            // Every job's skills fit into the eight rows; a ninth is kept without one.
            m_cMagicArr.put(HashKey(skill.skillid), copyOf(skill));
            platform::logInfo(kTag, "no free shortcut row for skill " + std::to_string(skill.skillid));
        } else {
            const int row = static_cast<int>(free - taken.begin());
            m_cMagicArr.put(HashKey(skill.skillid), copyOf(skill));
            control::getme().showAddskill(skill.skillid);
            AvatarSetSkillShortCutsEnDeCoder msg;
            msg.SetValue("ErrorCode", 0);
            msg.shortcuts.i64Id(idBytes(static_cast<uint32_t>(skill.skillid)));
            msg.shortcuts.emShortCuts(stShortCuts::SHORTCUTS_MAGIC);
            msg.shortcuts.btShortCuts(0);
            msg.shortcuts.btRow(row);
            msg.shortcuts.btCol(0);
            msg.shortcuts.btPlan(0);
            // The skill had no place before, so the old position is sent equal to the new one: for
            // free row 2, both btRow and oldrow are 2 and the columns are 0.
            msg.SetValue("oldrow", row);
            msg.SetValue("oldcol", 0);
            msg.send();
            msg.Clear();
        }
    }
    control::getme().initMagicBtn();
}

void characterDialog::onAllSkills(const AvatarAllSkillsDecoder& msg)
{
    // Only the learnt map is replaced. The shortcut rows stay, and addMagic moves each one whose
    // skill id comes again to its new record.
    m_cMagicArr.clear();
    for (const auto& s : msg.skills) addMagic(*s, true);
    // A value waiting in EQtmpMagicis is used only after the skills are in the map, then set to 0
    // so that the next full list does not apply it a second time.
    if (control::instance && control::instance->EQtmpMagicis != 0) {
        control::instance->initEqMagicContainer(control::instance->EQtmpMagicis);
        control::instance->EQtmpMagicis = 0;
    }
}

void characterDialog::onMagicCold(uint32_t magicId, uint32_t publicTick, uint32_t selfTick)
{
    // The named skill takes its own cooldown and the other learnt skills the public one. If the
    // named skill is not learnt, nothing changes, not even the public cooldown of the others.
    auto own = getMagic(static_cast<int>(magicId));
    if (!own) return;
    // The ticks are unsigned on the wire and held as signed milliseconds.
    own->SetColdTime(static_cast<int32_t>(selfTick));
    for (const auto& rec : m_cMagicArr.values())
        if (rec != own) rec->SetColdTime(static_cast<int32_t>(publicTick));
    control::getme().coldMagicContainer();
}

namespace {
// Looks only at an existing window, so a shortcut reply does not create one. Callers test the
// result, since there may be no window or no skill page yet.
skillPanel* editor() { return characterDialog::instance ? characterDialog::instance->getSkillPanel() : nullptr; }
} // namespace

void characterDialog::onShortcutSet(AvatarSetSkillShortCutsEnDeCoder& reply)
{
    // The row is read before the error test because a refusal needs it to redraw the editor. A
    // refusal leaves the maps as they were.
    const int row = reply.shortcuts.btRow();
    if (reply.GetInt("ErrorCode") != 0) {
        // The editor showed the choice at once: a refusal shows the model again.
        if (auto* p = editor()) p->redrawFromModel(row);
        return;
    }
    // The row becomes a map key below, so a number outside 0 to 7 is dropped here before it can
    // add an entry with no place on screen.
    if (row < 0 || row >= kShortcutRows) {
        platform::logWarn(kTag, "shortcut reply for row " + std::to_string(row) + " dropped");
        return;
    }
    const int64_t id = shortcutId(reply.shortcuts);
    // A skill row shares the record of the learnt map, while an item row holds the item's base
    // entry. An id that finds neither, such as the -1 of shortcutId, returns early and the row
    // keeps what it had.
    if (reply.shortcuts.emShortCuts() == stShortCuts::SHORTCUTS_MAGIC) {
        auto rec = getMagic(static_cast<int>(id));
        if (!rec) return;
        rec->shortcuts.clone(reply.shortcuts.GetData());
        m_cShortMagicArr[row] = rec;
        control::getme().setMagicBtn(row);
        if (auto* p = editor()) p->freshSlot(row, "skill_" + std::to_string(id));
    } else if (reply.shortcuts.emShortCuts() == stShortCuts::SHORTCUTS_ITEM) {
        auto base = mydb_gamecfg::mydb_item_base_map_get(id);
        if (!base) return;
        m_cShortMagicArr[row] = base;
        control::getme().setMagicBtn(row);
        control::getme().freshQuickItem();
        if (auto* p = editor()) p->freshSlot(row, "item_" + std::to_string(id));
    }
}

void characterDialog::onShortcutDel(AvatarDelSkillShortCutsEnDeCoder& reply)
{
    const int row = reply.shortcuts.btRow();
    if (reply.GetInt("ErrorCode") != 0) {
        if (auto* p = editor()) p->redrawFromModel(row);
        return;
    }
    auto it = m_cShortMagicArr.find(row);
    if (reply.shortcuts.emShortCuts() == stShortCuts::SHORTCUTS_MAGIC) {
        if (it == m_cShortMagicArr.end()) return;
        // s points into the map entry, so the record's shortcut data is zeroed before erase
        // destroys that entry. The record can live on in the learnt map, and must not go on
        // claiming the row there.
        auto* s = std::get_if<std::shared_ptr<stSkillLvl>>(&it->second);
        if (!s || !*s) return;
        (*s)->shortcuts.read(Bytes(static_cast<size_t>((*s)->shortcuts.size()), 0));
        m_cShortMagicArr.erase(it);
        control::getme().setMagicBtn(row);
    } else {
        // The row is erased only if it really holds an item, so a skill that has taken it since
        // then stays. The quick items and the editor are refreshed either way.
        if (it != m_cShortMagicArr.end() && std::holds_alternative<std::shared_ptr<stItemBase>>(it->second)) {
            m_cShortMagicArr.erase(it);
            control::getme().setMagicBtn(row);
        }
        control::getme().freshQuickItem();
        if (auto* p = editor()) p->delItem(row);
    }
}

// The caller gets a copy in every case, but only an item whose ItemBase was resolved is stored and
// passed to StrongEqManager. The map key is the item's id, not its slot.
std::shared_ptr<stItem> characterDialog::addItem(const stItem& item)
{
    auto copy = std::make_shared<stItem>();
    copy->cloneitem(item);
    if (copy->ItemBase) {
        m_cEquipArr.put(HashKey(copy->getItemId()), copy);
        StrongEqManager::RoleEqAddTest(item);
    }
    return copy;
}

// Removes by item id from the map only. The picture stays in its box until RefEquip with that
// slot, or RefEquipAll, clears it.
void characterDialog::delItem(const stItem& item, int) { m_cEquipArr.remove(HashKey(item.getItemId())); }

std::shared_ptr<stItem> characterDialog::getstItem(const std::string& id) { return m_cEquipArr.get(HashKey(id)); }

// The map is keyed by item id, so a slot has to be searched for. RefEquipAll relies on the null
// result to tell that a slot is empty.
std::shared_ptr<stItem> characterDialog::getIndexstItem(int slot)
{
    for (const auto& e : m_cEquipArr.getContent())
        if (e.value && e.value->ItemBase && e.value->location.btIndex == slot) return e.value;
    return nullptr;
}

// Compares the kind in the item's base record and not the slot it sits in. If two items share the
// kind, the first in the map's order is returned.
std::shared_ptr<stItem> characterDialog::getEquipSuptype(int kind)
{
    for (const auto& e : m_cEquipArr.getContent())
        if (e.value && e.value->ItemBase && e.value->ItemBase->subtype == kind) return e.value;
    return nullptr;
}

void characterDialog::setStrengthLevel(int part, int level)
{
    // The ten parts are created at level 0 on the first call, even if that call's own part is then
    // refused as out of range. Later calls change the existing records in place.
    if (m_cStrengthLvHm.isEmpty())
        for (int p = 0; p <= 9; ++p) m_cStrengthLvHm.put(HashKey(p), std::make_shared<strengthstruct>(p, 0));
    if (part < 0 || part > 9) return;
    if (auto* s = m_cStrengthLvHm.find(HashKey(part))) (*s)->setLevel(level);
}

// Empties items, attributes, skills and shortcut rows. Part levels and the window stay; resetModel
// clears those as well.
void characterDialog::ClearnData()
{
    m_cEquipArr.clear();
    m_cProperHashmap.clear();
    m_cMagicArr.clear();
    m_cShortMagicArr.clear();
}

// Goes further than ClearnData: part levels, part properties and the shown HP and MP are cleared
// too, and the window reference is dropped, so the next getme builds a new window.
void characterDialog::resetModel()
{
    ClearnData();
    m_cStrengthLvHm.clear();
    m_cNowStrengHashmap.clear();
    showhpValue = showMaxhpValue = showMpValue = showMaxMpValue = 0;
    instance.reset();
}

} // namespace client

// --- the window: attribute page, tabs and script replies ---

namespace client {

namespace {

// Empty fields are kept so that positions hold: "3++7" gives "3", "" and "7". An empty payload
// gives one empty field, so field 0 always exists.
std::vector<std::string> plusFields(const std::string& payload)
{
    std::vector<std::string> f;
    std::string cur;
    for (char ch : payload) {
        if (ch == '+') {
            f.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    f.push_back(cur);
    return f;
}

// A missing field, or one that does not begin with a number, reads as 0. strtol stops at the first
// other character, so "12x" reads as 12.
int intAt(const std::vector<std::string>& f, size_t i)
{
    return i < f.size() ? static_cast<int>(std::strtol(f[i].c_str(), nullptr, 10)) : 0;
}
double realAt(const std::vector<std::string>& f, size_t i) { return i < f.size() ? std::strtod(f[i].c_str(), nullptr) : 0; }
std::string textAt(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); }

void effectSound(const char* name)
{
    if (!stUserSettingsEndecoder::settinginfo.boEfMusic()) return;
    if (AssetManager* am = AssetManager::current()) am->PlayEffectSound(name);
}

// The answer returns to decode under code 99, which passes it to redDots.
void redDotCall() { AttributeTrack::upgradableQuery("characterDialog", 99); }

// tab is the index in the tab control, feature the name given to isFunctionOpen, and text the
// index of the "system" message shown when the lock is tapped.
struct TabLock {
    int tab;
    const char* feature;
    int text;
};
constexpr TabLock kLocks[] = {{3, "8", 75}, {4, "32", 244}, {5, "42", 264}};

} // namespace

characterDialog::characterDialog() = default;
characterDialog::~characterDialog() = default;

characterDialog& characterDialog::getme()
{
    // instance is set before the layout is created, so code that runs during loading and calls
    // getme gets this window and does not start a second one. When createdialog fails, LoadokInit
    // runs without a layout, which is why its component lookups are tested for null.
    if (!instance) {
        instance = std::make_shared<characterDialog>();
        instance->bindInstance([] { instance.reset(); });
        if (!VzUIManager::createdialog("hero", instance)) {
            // No layout: the window keeps its texts and talks to the server.
            instance->LoadokInit();
        }
        instance->setDialogName("characterDialog");
    }
    return *instance;
}

namespace {

// The slot holders of the layout, by slot number (the wing, 15, has none).
constexpr std::array<std::pair<int, int>, 25> kHolders = {{
    {stItem::EQUIP_HEADDRESS, 29},
    {stItem::EQUIP_NECKLACE, 30},
    {stItem::EQUIP_CLOTHES, 23},
    {stItem::EQUIP_WEAPONS, 22},
    {stItem::EQUIP_BRACELET_LEFT, 25},
    {stItem::EQUIP_BRACELET_RIGHT, 26},
    {stItem::EQUIP_RING_LEFT, 27},
    {stItem::EQUIP_RING_RIGHT, 28},
    {stItem::EQUIP_SHOES, 35},
    {stItem::EQUIP_SPARE, 34},
    {stItem::EQUIP_BLOOD, 33},
    {stItem::EQUIP_SHIELD, 24},
    {stItem::EQUIP_JEWEL, 36},
    {stItem::EQUIP_SOUL, 32},
    {stItem::EQUIP_HONOR, 31},
    {stItem::EQUIP_HJ, 37},
    {stItem::EQUIP_HX, 38},
    {stItem::EQUIP_MJ, 40},
    {stItem::EQUIP_DZ, 39},
    {stItem::EQUIP_DOULI, 367},
    {stItem::EQUIP_TOUJIN, 368},
    {stItem::EQUIP_HUXIN, 369},
    {stItem::EQUIP_SHOULIAN, 370},
    {stItem::EQUIP_YUPEI, 371},
    {stItem::EQUIP_ZHANGU, 372},
}};
// Slots whose item shows no body-training line: blood, shield, jewel, soul, honour.
bool noBodyTraining(int slot) { return slot >= stItem::EQUIP_BLOOD && slot <= stItem::EQUIP_HONOR; }

constexpr float SHOW_WIDTH = 768, SHOW_HEIGHT = 512, SHOW_SCALE = 1.5f;

// Accepts null, so the result of getLabel can be passed straight in.
void outline(const std::shared_ptr<VzLabel>& l)
{
    if (l) l->setNativeFilter({VzFilter::nameNativeFilter});
}

// The pointer form of any_cast returns null on a missing or different type and does not throw, so
// a box without a slot number gives -1.
int slotOf(const itembox& box)
{
    const auto* s = std::any_cast<int>(&box.getExtendData());
    return s ? *s : -1;
}

} // namespace

void characterDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    if (AssetManager* am = AssetManager::current()) {
        // The doll's pictures and the item icons load after the window's own.
        m_dollListener = am->addEventListener(AssetManager::kTextureAdded, [this](const std::string& atlas) {
            AssetManager* a = AssetManager::current();
            if (!a) return;
            // Items may have been set before their atlas arrived, so the worn items, the purchase
            // boxes and the page of tab 4 are drawn again now that the icons can be found.
            if (atlas == itembox::ATLAS) {
                RefEquip();
                for (const auto& b : m_buyBoxes)
                    if (b->hasItem()) b->setItemIdandCount(int(b->getStitem().dwBaseID), 1);
                if (m_cLunhuipanel) m_cLunhuipanel->redrawItems();
            }
            if (m_cSkillpanel) m_cSkillpanel->draw();
            for (size_t i = 0; i < 3; ++i) {
                // The player may have changed clothes while a file was loading. Comparing with the
                // name now wanted keeps a late picture from replacing the newer one.
                if (m_dollNames[i] != atlas || !m_doll[i]) continue;
                m_doll[i]->setTexture(a->getTextureInAtlas(atlas, atlas));
                m_doll[i]->readjustSize();
            }
        });
        // Queued after the listener is registered, so the end of this load cannot be missed. An
        // atlas that is already present is not loaded again.
        if (!am->getTextureAtlas(itembox::ATLAS)) {
            am->enqueue(am->services().platformFolder + "/textures/" + itembox::ATLAS + ".vmpk");
            am->loadQueue();
        }
    }
    needSpaceClose = true;
    setTitleImage("hero_tabtitle1_1", kTitleY);
    // The paper doll: wing, body and weapon, the weapon in front.
    for (auto& img : m_doll) {
        img = platform::Image::create();
        img->setTouchable(false);
    }
    if (auto p = getPanel(13)) {
        m_fightSprite = platform::Sprite::create();
        m_fightSprite->setTouchable(false);
        m_fightSprite->setPosition(70, 8);
        p->addChild(m_fightSprite);
    }
    for (const auto& [slot, holder] : kHolders) {
        auto h = getPanel(holder);
        if (!h) continue;
        auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_EQUIP);
        box->init();
        // The extend data is the link between box and slot: slotOf reads it back for
        // getPartitembox, RefEquip and RefEquipAll.
        box->setExtendData(slot);
        box->LianTiBool = noBodyTraining(slot) ? -1 : slot;
        box->setSize(h->width(), h->height());
        h->addChild(box);
        itemboxArr.push_back(box);
    }
    wireTabs();
    // These are starting values. changehpmp sets bars 17 and 18 later, and setNeigongBar sets bar
    // 19 further down in this method.
    if (auto b = getProgressbar(17)) b->setMaxValue(100), b->setValue(100);
    if (auto b = getProgressbar(18)) b->setMaxValue(100), b->setValue(100);
    if (auto b = getProgressbar(19)) b->setMaxValue(0), b->setValue(0);
    for (int id : {167, 168, 169}) outline(getLabel(id));
    RefInsightImage();
    // Sends ten requests, one for each part from 0 to 9. They name reply code 2, under which
    // decode stores the answers in m_cNowStrengHashmap.
    for (int p = 0; p <= 9; ++p)
        LuaScript::sendLuaPack("buweiqianghua_dangqianshuxing", std::to_string(p) + ",characterDialog`2");
    // The tab and lock captions stand 6 in from the left; each button takes its
    // picture's size (one still without its picture takes it when it comes).
    for (int id : {3, 4, 5, 6, 276, 424, 338, 281, 373})
        if (auto b = getButton(id)) {
            b->setTextFieldXY(6, 0);
            if (b->upState()) b->readjustSize();
        }
    for (int id : {48, 49, 50, 51, 52, 53, 54, 55, 210, 214}) outline(getLabel(id));
    redDotCall();
    if (auto l = getLabel(173)) {
        outline(l);
        l->setText(Game::mainPlayer().m_szName);
    }
    if (auto l = getLabel(176)) {
        outline(l);
        l->setAutoSize(platform::TextAutoSize::Horizontal);
        l->setHVAlign("topleft");
    }
    setLevel(Game::mainPlayer().m_nLevel);
    setNeigongBar();
    if (auto p = getPanel(194)) {
        // Places an area of 768 by 512 in the middle of the panel with its foot on the lower edge;
        // trunc keeps the offsets whole. For a panel of 400 by 600, left is 200 - 384 = -184 and
        // top is 600 - 512 = 88.
        const float left = std::trunc(p->width() / 2) - SHOW_WIDTH / 2, top = std::trunc(p->height()) - SHOW_HEIGHT;
        for (auto& img : m_doll) {
            img->setScale(SHOW_SCALE);
            img->setPosition(left, top);
        }
    }
    if (auto p = getPanel(278)) {
        m_godIcon1 = platform::Image::create();
        m_godIcon2 = platform::Image::create();
        m_godIcon1->setX(0);
        m_godIcon2->setX(35);
        // Both icons go in at index 0, the second one first, so the first icon ends at index 0 and
        // the second at 1, ahead of the panel's other children.
        p->addChildAt(m_godIcon2, 0);
        p->addChildAt(m_godIcon1, 0);
    }
    outline(getLabel(279));
    showshenicon();
    if (auto b = getButton(365)) {
        b->addEventListener(VzEvent::Triggered, [this](platform::Event&) { switchSlotPage(); });
        b->setTextFieldXY(0, 2);
    }
}

void characterDialog::wireTabs()
{
    m_tabs = getTab(1);
    if (m_tabs) {
        m_tabs->addEventListener(VzTab::TabComponentCreated, [this](platform::Event& e) {
            // The new component comes as event data, and one that has no tab index is ignored.
            // Building the page on this event means that onTabSelected already finds it.
            auto* made = e.dataAs<std::shared_ptr<VzComponent>>();
            auto* t = made ? dynamic_cast<IVzTabableComponent*>(made->get()) : nullptr;
            if (t) createPage(t->tabidx());
        });
        m_tabs->addEventListener(VzTab::TabSelected, [this](platform::Event&) {
            // A report for the tab already shown is dropped, so its server requests are not sent
            // twice.
            if (m_tabs && m_tabs->selectindex() != m_tab) onTabSelected(m_tabs->selectindex());
        });
    }
    for (const auto& l : kLocks) {
        // Buttons 276, 338 and 424 are the locks of tabs 3, 4 and 5. refreshLocks uses the same
        // mapping, so the two must be changed together.
        if (auto b = getButton(l.tab == 3 ? 276 : l.tab == 4 ? 338 : 424)) {
            const int tab = l.tab;
            // The button owns this listener. A shared pointer to the button inside it would form a
            // cycle and keep the button alive for good.
            std::weak_ptr<VzButton> weak = b;
            b->addEventListener(VzEvent::Triggered, [this, tab, weak](platform::Event&) {
                tapLock(tab);
                if (auto lock = weak.lock()) lock->Selected(false);
            });
        }
    }
    refreshLocks();
}

// A lock is visible exactly while its feature is closed. redDots reads the visibility of 276 and
// 338 to hold back the dots of their tabs, so these states must be current.
void characterDialog::refreshLocks()
{
    for (const auto& l : kLocks)
        if (auto b = getButton(l.tab == 3 ? 276 : l.tab == 4 ? 338 : 424)) b->setVisible(tabLocked(l.tab));
}

void characterDialog::setVisible(bool v)
{
    // The base call comes first because SetAbility fills the rows only when the window is visible.
    // The rest brings the locks, attributes, bars, worn items and skill page up to date with
    // changes that came while it was hidden.
    VzDialog::setVisible(v);
    if (!v) return;
    refreshLocks();
    SetAbility(nullptr, Game::mainPlayer().ability);
    changehpmp();
    RefEquip();
    if (m_cSkillpanel) m_cSkillpanel->freshItem();
}

void characterDialog::onClose()
{
    // Closing by the user only hides the window, so its pages and listeners remain; Close is what
    // releases them. This query names "control" and code 13, which renews the HUD's dots and not
    // those of this window.
    AttributeTrack::upgradableQuery("control", 13);
    if (itemshowpanel::instance && itemshowpanel::instance->visible()) itemshowpanel::instance->setVisible(false);
    setVisible(false);
    control::getme().setBGpanelVisible(false);
}

void characterDialog::Close()
{
    // The boxes and pages are released before the base class closes the dialog, since the pages
    // were built on its components.
    itemboxArr.clear();
    m_buyBoxes.clear();
    if (m_fightSprite) m_fightSprite->removeFromParent();
    if (m_cNeigong) m_cNeigong->dispose();
    m_cNeigong.reset();
    m_cRevive.reset();
    m_cLunhuipanel.reset();
    m_cWuhunpanel.reset();
    m_cSkillpanel.reset();
    // The listener is removed before the atlases, so no texture event reaches a window that is
    // being taken down. The doll's atlases were loaded by this window, one for each name, and are
    // released by those names.
    if (AssetManager* am = AssetManager::current()) {
        if (m_dollListener) am->removeEventListener(m_dollListener);
        for (const auto& name : m_dollNames)
            if (!name.empty()) am->removeTextureAtlas(name);
    }
    m_dollListener = 0;
    m_dollNames = {};
    VzDialog::Close();
}

void characterDialog::addtexture()
{
    // The fight number and the two icons are made in code from atlas pictures, so the base call
    // does not cover them and they are drawn again here.
    VzDialog::addtexture();
    drawFightNumber();
    showshenicon();
}

void characterDialog::drawFightNumber()
{
    if (m_fightSprite) getNumberTextures("f" + std::to_string(fightNumber), false, "prop_num", m_fightSprite);
}

void characterDialog::changehpmp()
{
    if (auto b = getProgressbar(17)) b->setMaxValue(showMaxhpValue), b->setValue(showhpValue);
    if (auto b = getProgressbar(18)) b->setMaxValue(showMaxMpValue), b->setValue(showMpValue);
    if (auto l = getLabel(167)) l->setText(std::to_string(showhpValue) + "/" + std::to_string(showMaxhpValue));
    if (auto l = getLabel(168)) l->setText(std::to_string(showMpValue) + "/" + std::to_string(showMaxMpValue));
}

void characterDialog::setNeigongBar()
{
    const auto& me = Game::mainPlayer();
    if (auto b = getProgressbar(19)) {
        b->setMaxValue(me.m_nMaxNG);
        b->setValue(me.m_nNowNG);
    }
    if (auto l = getLabel(169)) l->setText(std::to_string(me.m_nNowNG) + "/" + std::to_string(me.m_nMaxNG));
}

void characterDialog::setLevel(int)
{
    // The level is read from the player, so the player's own value must be updated before this is
    // called.
    if (auto l = getLabel(176)) l->setText(std::to_string(Game::mainPlayer().m_nLevel) + text("system", 226));
}

void characterDialog::showshenicon()
{
    // Both icons are made together in LoadokInit, so testing the first covers the second.
    // addtexture can call this before they exist.
    if (!m_godIcon1) return;
    auto label = getLabel(279);
    m_godIcon1->setVisible(false);
    m_godIcon2->setVisible(false);
    if (label) label->setVisible(false);
    AssetManager* am = AssetManager::current();
    auto show = [am](const std::shared_ptr<platform::Image>& img, const std::string& name) {
        img->setTexture(am ? am->getTextureInAtlas("ui_hero", name) : nullptr);
        img->setVisible(true);
    };
    // The first place is filled first. Types 3 and 5 show buff_icon_4 with the number 3, and
    // buff_icon_5 beside it. Types 0 and 5 move buff_icon_5 into the first place and show no
    // number. If neither is above 0, everything stays hidden.
    const int t1 = Game::mainPlayer().m_nGodType1, t2 = Game::mainPlayer().m_nGodType2;
    if (t1 > 0) {
        show(m_godIcon1, "buff_icon_4");
        if (label) {
            label->setText(std::to_string(t1));
            label->setVisible(true);
        }
        if (t2 > 0) show(m_godIcon2, "buff_icon_" + std::to_string(t2));
    } else if (t2 > 0) {
        show(m_godIcon1, "buff_icon_" + std::to_string(t2));
    }
}

std::string characterDialog::dollPicture(int part) const
{
    return part >= 0 && part < 3 ? m_dollNames[size_t(part)] : std::string();
}

void characterDialog::takeDollPicture(int part, const std::string& name)
{
    // The name is stored before loading starts because the texture listener compares finished
    // atlases with it. The old texture is taken off at once, so the part is blank and not outdated
    // while the new file loads. An empty name ends with the blank image.
    m_dollNames[size_t(part)] = name;
    auto& img = m_doll[size_t(part)];
    img->setTexture(nullptr);
    AssetManager* am = AssetManager::current();
    if (!am || name.empty()) return;
    // An atlas that is already loaded is used directly, as no texture event will come for it.
    if (auto t = am->getTextureInAtlas(name, name)) {
        img->setTexture(t);
        img->readjustSize();
        return;
    }
    // A missing file leaves the image empty.
    am->enqueue(am->services().platformFolder + "/equip/" + name + ".vmpk");
    am->loadQueue();
}

void characterDialog::RefInsightImage()
{
    const auto& me = Game::mainPlayer();
    AssetManager* am = AssetManager::current();
    auto release = [am](const std::string& name) {
        if (am && !name.empty()) am->removeTextureAtlas(name);
    };
    // Each part is changed only when its id differs from the last one drawn. The old atlas is
    // released while its name is still in m_dollNames, because takeDollPicture overwrites that
    // name.
    if (me.m_nWingID != mWingid) {
        if (mWingid != 0) release(m_dollNames[0]);
        mWingid = me.m_nWingID;
        takeDollPicture(0, mWingid != 0 ? "equip_wing_" + std::to_string(mWingid) : "");
    }
    // A female character without a dress uses body picture 100, a male one picture 0. As 0 is a
    // real body here, the release test is >= 0, unlike the wing and weapon, where 0 means there is
    // no picture.
    const int dress = me.m_nDress == 0 && me.isFemale() ? 100 : me.m_nDress;
    if (dress != mDressid) {
        if (mDressid >= 0) release(m_dollNames[1]);
        mDressid = dress;
        takeDollPicture(1, "equip_human_" + std::to_string(dress));
    }
    if (me.m_nWeaponID != mWeaponid) {
        if (mWeaponid != 0) release(m_dollNames[2]);
        mWeaponid = me.m_nWeaponID;
        takeDollPicture(2, mWeaponid != 0 ? "weapon_insight_" + std::to_string(mWeaponid) : "");
    }
    // The images are added in the order wing, body, weapon, which gives the layering of the doll.
    if (auto p = getPanel(194))
        for (auto& img : m_doll) p->addChild(img);
}

itembox* characterDialog::getPartitembox(int slot) const
{
    for (const auto& b : itemboxArr)
        if (slotOf(*b) == slot) return b.get();
    return nullptr;
}

void characterDialog::RefEquip(int slot)
{
    // Worn items are put into their boxes first, and the given slot is emptied after that, so the
    // clearing wins even if the map still holds an item for it. A negative slot empties nothing.
    for (const auto& e : m_cEquipArr.getContent()) {
        const auto& item = e.value;
        if (!item || !item->ItemBase || item->location.btLocation != itemboxContainerPanel::TYPE_EQUIP) continue;
        if (auto* box = getPartitembox(item->location.btIndex)) box->setitem(item.get());
    }
    // Gives null for a slot that is not in kHolders, or whose panel the layout lacks; callers then
    // leave the background alone.
    auto holderOf = [this](int s) -> std::shared_ptr<VzPanel> {
        for (const auto& [slotNo, holder] : kHolders)
            if (slotNo == s) return getPanel(holder);
        return nullptr;
    };
    if (slot >= 0) {
        if (auto* box = getPartitembox(slot)) box->ClearImage();
        if (auto h = holderOf(slot)) h->setBgImage(emptyHolder(slot));
    }
    for (const auto& b : itemboxArr)
        if (b->hasItem())
            if (auto h = holderOf(slotOf(*b))) h->setBgImage("hero_item");
}

void characterDialog::RefEquipAll()
{
    // A plain RefEquip fills boxes but does not empty them. The loop therefore finds boxes that
    // still show an item while the map has none for their slot, and clears them one by one.
    RefEquip();
    for (const auto& b : itemboxArr)
        if (b->hasItem() && !getIndexstItem(slotOf(*b))) RefEquip(slotOf(*b));
}

void characterDialog::switchSlotPage()
{
    auto a = getPanel(195), o = getPanel(366);
    auto b = getButton(365);
    if (!a || !o || !b) return;
    // Each panel is flipped on its own, so the two must start in opposite states, as
    // openCharacterView sets them. The caption and picture of the button then tell where the next
    // tap leads, not which page is showing.
    a->setVisible(!a->visible());
    o->setVisible(!o->visible());
    if (a->visible()) {
        b->setText("魔 饰");
        b->setBgImage("hero_Btn8");
    } else if (o->visible()) {
        b->setText("角 色");
        b->setBgImage("hero_Btn9");
    }
}

void characterDialog::openCharacterView(bool ornamentSwitch)
{
    // Sets a fixed state and does not flip, so the result is the same whichever page was open.
    // Button 365 is shown only if the caller wants the switch.
    if (auto a = getPanel(195)) a->setVisible(true);
    if (auto o = getPanel(366)) o->setVisible(false);
    if (auto b = getButton(365)) {
        b->setVisible(ornamentSwitch);
        b->setText("魔饰");
        b->setBgImage("hero_Btn8");
    }
}

void characterDialog::initProterties()
{
    std::vector<std::shared_ptr<AbilityStruct>> rows;
    for (const auto& e : m_cProperHashmap.getContent()) rows.push_back(e.value);
    // The texts below address rows by position, so the map's content is put in nIndex order first.
    // With all nineteen rows present, position and nIndex are equal.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->nIndex < b->nIndex; });
    // A missing row reads as "0", so the labels can be filled even while the attribute map is
    // empty.
    auto v = [&](size_t i) { return i < rows.size() ? rows[i]->getPropValue() : std::string("0"); };
    // Neighbouring rows form one range: minimum 12 at position 2 and maximum 30 at position 3 give
    // "12 - 30". The label ids below follow the same order, so the two lists must be kept in step.
    rangeTexts = {v(2) + " - " + v(3), v(4) + " - " + v(5), v(6) + " - " + v(7), v(8) + " - " + v(9),
                  v(10) + " - " + v(11)};
    const int rangeLabels[] = {44, 45, 46, 42, 43};
    for (size_t i = 0; i < 5; ++i)
        if (auto l = getLabel(rangeLabels[i])) l->setText(rangeTexts[i]);
    // Takes the upper end of the job's own range, at position 3, 5 or 7. atoi reads its text back
    // into a number, and another job leaves fightNumber as it was.
    switch (Game::mainPlayer().m_nJob) {
    case 1: fightNumber = std::atoi(v(3).c_str()); break;
    case 2: fightNumber = std::atoi(v(5).c_str()); break;
    case 3: fightNumber = std::atoi(v(7).c_str()); break;
    default: break;
    }
    auto sheet = getTouchSheet(47);
    // The label's parent is the whole line panel. The old lines must leave the sheet before
    // listRows is cleared, since the list holds the way to reach them; otherwise the new lines
    // would lie over the old.
    for (auto& r : listRows)
        if (r.valueLabel && r.valueLabel->parent()) r.valueLabel->parent()->removeFromParent(true);
    listRows.clear();
    float y = 0;
    // Position 14 has no line in the list. The positions rise, so the first one that is missing
    // ends the loop.
    for (size_t i : {12u, 13u, 15u, 16u, 17u, 18u}) {
        if (i >= rows.size()) break;
        std::string shown;
        // In this part of "system" a name stands at an odd index and the caption to show follows
        // it: a row named like text 49 gets text 50. Without a match the caption is only the
        // colon.
        for (int t : {49, 51, 53, 55, 57, 59, 61})
            if (rows[i]->PropName == text("system", t)) shown = text("system", t + 1);
        ListRow row{shown + ":", v(i) + (i == 16 || i == 17 ? "%" : ""), y, rows[i]->PropName, nullptr};
        // Without a layout the row is still recorded, with a null valueLabel that RefAbilityMsg
        // and the removal loop above test for.
        if (sheet) {
            auto line = std::make_shared<VzPanel>();
            line->setSize(384, 27);
            line->DisplayObject::setPosition(0, y);
            auto name = std::make_shared<VzLabel>();
            name->setFontName("msyh");
            name->setFontsize(20);
            name->setTextColor(0xEADF9D);
            name->setSize(128, 27);
            name->setHVAlign("left");
            name->setText(row.name);
            auto bg = std::make_shared<VzPanel>();
            bg->setAtlas(m_AtlasName);
            bg->DisplayObject::setPosition(128, 0);
            bg->setSize(240, 27);
            bg->setBgImage("hero_propbg");
            auto value = std::make_shared<VzLabel>();
            value->setFontName("msyh");
            value->setFontsize(18);
            value->setTextColor(0xFFFFFF);
            value->DisplayObject::setPosition(128, 0);
            value->setSize(240, 27);
            value->setHVAlign("left");
            value->setText(row.value);
            // The value is added after its background, as both cover the same 240 by 27 area and
            // the text has to lie on top.
            line->addChild(name);
            line->addChild(bg);
            line->addChild(value);
            sheet->addChild(line);
            row.valueLabel = value;
        }
        listRows.push_back(std::move(row));
        // Lines are 27 high and 33 apart, which leaves a gap of 6: the first three stand at 0, 33
        // and 66.
        y += 33;
    }
    drawFightNumber();
}

void characterDialog::RefAbilityMsg()
{
    // Changes the texts of the existing lines and does not rebuild them as initProterties does.
    // The positions and percent signs here must match the ones used there.
    std::vector<std::shared_ptr<AbilityStruct>> rows;
    for (const auto& e : m_cProperHashmap.getContent()) rows.push_back(e.value);
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->nIndex < b->nIndex; });
    auto v = [&](size_t i) { return i < rows.size() ? rows[i]->getPropValue() : std::string("0"); };
    const int job = Game::mainPlayer().m_nJob;
    if (job >= 1 && job <= 3) {
        // Job 1 reads positions 2 and 3, job 2 reads 4 and 5, job 3 reads 6 and 7, and their
        // labels are 44, 45 and 46. The attack ranges of the other two jobs are not refreshed
        // here.
        const size_t lo = size_t(2 * job);
        rangeTexts[size_t(job - 1)] = v(lo) + " - " + v(lo + 1);
        if (auto l = getLabel(44 + job - 1)) l->setText(rangeTexts[size_t(job - 1)]);
        fightNumber = std::atoi(v(lo + 1).c_str());
    }
    rangeTexts[3] = v(8) + " - " + v(9);
    rangeTexts[4] = v(10) + " - " + v(11);
    if (auto l = getLabel(42)) l->setText(rangeTexts[3]);
    if (auto l = getLabel(43)) l->setText(rangeTexts[4]);
    for (size_t i = 12; i <= 18 && i < rows.size(); ++i) {
        // Lines are matched by name because the list skips position 14, so its indexes do not run
        // in step with the rows. A row without a line changes nothing.
        for (auto& r : listRows) {
            if (r.prop != rows[i]->PropName) continue;
            r.value = v(i) + (i == 16 || i == 17 ? "%" : "");
            if (r.valueLabel) r.valueLabel->setText(r.value);
        }
    }
    drawFightNumber();
}

bool characterDialog::tabLocked(int tab) const
{
    // The control is asked on every call, so a feature that has just opened counts at once. A tab
    // that is not in kLocks is never locked.
    for (const auto& l : kLocks)
        if (l.tab == tab) return !control::getme().isFunctionOpen(l.feature);
    return false;
}

void characterDialog::tapLock(int tab)
{
    for (const auto& l : kLocks)
        if (l.tab == tab) setServerGlobalStringMsg(text("system", l.text), 6);
}

void characterDialog::quickSetOpen()
{
    if (m_cSkillpanel) m_cSkillpanel->setQuickP();
}

void characterDialog::createPage(int tab)
{
    // Each page is made once; a later call finds it and goes on to the held answers. The purchase
    // rows are filled inside the same guard because fillBuyRows adds boxes and listeners, which a
    // second run would double.
    switch (tab) {
    case 1:
        if (!m_cSkillpanel) m_cSkillpanel = std::make_shared<skillPanel>(std::static_pointer_cast<VzComponent>(getPanel(10)));
        break;
    case 2:
        if (!m_cNeigong) {
            m_cNeigong = std::make_unique<neigongPanel>(this);
            for (int id : {62, 63})
                if (auto l = getLabel(id)) l->setHVAlign("left");
        }
        break;
    case 3:
        if (!m_cRevive) {
            m_cRevive = std::make_unique<revivepanel>(this);
            fillBuyRows();
        }
        break;
    case 4:
        if (!m_cLunhuipanel) {
            m_cLunhuipanel = std::make_unique<lunhuiPanel>(this);
            // The beads stand still until the page's first answer lights them.
            for (int id = 287; id <= 292; ++id)
                if (auto a = getAnimation(id)) a->stop();
        }
        break;
    case 5:
        if (!m_cWuhunpanel) m_cWuhunpanel = std::make_unique<wuhunpanel>(this);
        break;
    default:
        return;
    }
    // The held answers are moved out and their entry erased before the replay, because decode may
    // itself add to MsgBuff and must not change the list being walked. The replay waits until here
    // so that the page exists.
    auto held = std::move(MsgBuff[tab]);
    MsgBuff.erase(tab);
    for (const auto& m : held) decode(m);
}

void characterDialog::setTabSelect(int tab)
{
    // Selecting the current tab or a number outside 0 to 5 does nothing, so no page is built and
    // no request is sent for it.
    if (tab < 0 || tab > 5 || tab == m_tab) return;
    if (m_tabs) {
        // The tab control builds the page on its first selection and reports
        // it before the selection itself. Touches cannot reach a locked tab:
        // its lock button stands over it.
        m_tabs->setSelectIndex(tab);
        return;
    }
    // Without the layout there is no lock button; a locked tab answers as
    // its lock would.
    if (tabLocked(tab)) {
        tapLock(tab);
        return;
    }
    createPage(tab);
    onTabSelected(tab);
}

void characterDialog::onTabSelected(int tab)
{
    static constexpr const char* kTitles[] = {"hero_tabtitle1_1",   "jn_titleword_1",     "neigong_title_1",
                                              "revive_titleword_1", "hero_lhtabtitle1_1", "wh_titleword_1"};
    if (tab < 0 || tab > 5) return;
    m_tab = tab;
    // The pages are requested anew on each selection, and the numbers tie each request to its case
    // in decode: tab 2 asks for track 5 under code 3, tab 3 for track 6 under code 5, tab 4 for
    // track 11 under code 8. Tab 5 expects code 26.
    switch (tab) {
    case 0: setNeigongBar(); break;
    case 2:
        if (m_cNeigong) m_cNeigong->isUpdataNull();
        AttributeTrack::pageRequest("characterDialog", 3, 5);
        break;
    case 3: AttributeTrack::pageRequest("characterDialog", 5, 6); break;
    case 4: AttributeTrack::pageRequest("characterDialog", 8, 11); break;
    case 5:
        if (m_cWuhunpanel) m_cWuhunpanel->expchange();
        LuaScript::sendLuaPack("WuHunSys_goumai,characterDialog`26,0", "");
        break;
    default: break;
    }
    setTitleImage(kTitles[tab], kTitleY);
}

void characterDialog::fillBuyRows()
{
    struct Row {
        int item, name, slot, icon, price, button;
    };
    static constexpr Row kRows[] = {{29, 121, 116, 118, 165, 125}, {30, 120, 117, 119, 166, 126}};
    static constexpr const char* kCostIcons[] = {"hero_tq", "hero_rmbicon", "hero_rmblockicon", "hero_tqlock"};
    for (const auto& e : MallAllDatas::getItemLst({29, 30})) {
        const Row& r = kRows[e.dwItemid == 29 ? 0 : 1];
        auto& digit = e.dwItemid == 29 ? coststr1 : coststr2;
        // The digit is carried from one entry of the same item to the next, so an entry priced in
        // another currency does not reset it: cost types 3 and then 1 leave the digit at 2.
        digit = AttributeTrack::keptPayDigit(e.btCostType, digit);
        if (auto base = mydb_gamecfg::mydb_item_base_map_get(r.item))
            if (auto l = getLabel(r.name)) {
                l->setText(base->name);
                l->setTextColor(base->namecolor);
            }
        if (auto holder = getPanel(r.slot)) {
            auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
            box->init();
            box->isShowOpera = false;
            box->setSize(holder->width(), holder->height());
            box->setItemIdandCount(r.item, 1);
            holder->addChild(box);
            m_buyBoxes.push_back(box);
        }
        // The cost type counts from 1 and the icon table from 0, so type 2 takes entry 1. The test
        // keeps other types from reading outside the table, and the icon then stays as it is.
        if (e.btCostType >= 1 && e.btCostType <= 4)
            if (auto icon = getPanel(r.icon)) icon->setBgImage(kCostIcons[e.btCostType - 1]);
        if (auto l = getLabel(r.price)) l->setText(std::to_string(e.dwPrices));
    }
    // The buttons are wired outside the shop loop, once each, however many entries the shop lists.
    // They are tied to the same gate key that quickBuy enters, so a button follows the hold of its
    // own item.
    for (const Row& r : kRows)
        if (auto b = getButton(r.button)) {
            const int item = r.item;
            gateButton(b, AttributeTrack::quickBuyKey(item));
            b->addEventListener(VzEvent::Triggered, [this, item](platform::Event&) { buyRow(item); });
        }
}

void characterDialog::buyRow(int itemId)
{
    AttributeTrack::quickBuy(*actionGate(), itemId, itemId == 29 ? coststr1 : coststr2);
}

void characterDialog::wuhunshow(int code, int level, double exp, double need, double total)
{
    if (!m_cWuhunpanel) return;
    auto& page = *m_cWuhunpanel;
    if (auto* p = page.part(code)) p->setdata(level, exp, need, total);
    // Each part that has answered since the last round of requests counts;
    // with one in, the whole page is drawn again and the dots asked for.
    if (page.mgongji.yuan_type || page.mfangyu.yuan_type || page.mshengming.yuan_type || page.mneigong.yuan_type) {
        page.setinfo();
        redDotCall();
    }
}

void characterDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    // decode reads fields[0] without a test, so an empty list has to stop here.
    if (fields.empty()) return;
    decode(fields);
}

void characterDialog::redDots(const std::vector<std::string>& f)
{
    tabDots[0] = AttributeTrack::listed(f, 5);
    // A missing button counts as no lock, so without a layout the dots depend on the track list
    // alone.
    auto lockShown = [this](int id) {
        auto b = getButton(id);
        return b ? b->visible() : false;
    };
    tabDots[1] = AttributeTrack::listed(f, 6) && !lockShown(276);
    tabDots[2] = AttributeTrack::listed(f, 11) && !lockShown(338);
    const bool a = AttributeTrack::listed(f, 13), d = AttributeTrack::listed(f, 14), l = AttributeTrack::listed(f, 15), n = AttributeTrack::listed(f, 16);
    // Tracks 13 to 16 share the dot of tab 5, but the page receives them separately for its own
    // four marks.
    tabDots[3] = a || d || l || n;
    const int dots[] = {177, 178, 337, 425};
    for (size_t i = 0; i < 4; ++i)
        if (auto p = getPanel(dots[i])) p->setVisible(tabDots[i]);
    if (m_cWuhunpanel) {
        m_cWuhunpanel->up_gongji = a;
        m_cWuhunpanel->up_fangyu = d;
        m_cWuhunpanel->up_shengming = l;
        m_cWuhunpanel->up_neigong = n;
        m_cWuhunpanel->upfresh();
    }
}

void characterDialog::decode(const std::vector<std::string>& fields)
{
    // The payload's parts are split by plus signs and the first is the code. Answers for a page
    // that is not built are dropped, except codes 25, 26 and 99, which are held. An unreadable
    // code becomes 0 and matches no case.
    const std::vector<std::string> f = plusFields(fields[0]);
    const int code = intAt(f, 0);
    switch (code) {
    case 1:
        // Each field is a part and its level, so "3=7" sets part 3 to level 7. Fields without an
        // equals sign are skipped, and setStrengthLevel ignores parts outside 0 to 9.
        for (size_t i = 1; i < f.size(); ++i) {
            const size_t eq = f[i].find('=');
            if (f[i].empty() || eq == std::string::npos) continue;
            setStrengthLevel(std::atoi(f[i].substr(0, eq).c_str()), std::atoi(f[i].substr(eq + 1).c_str()));
        }
        break;
    case 2: {
        const std::string pl = textAt(f, 1);
        const size_t eq = pl.find('=');
        if (eq == std::string::npos) break;
        const int part = std::atoi(pl.substr(0, eq).c_str()), lv = std::atoi(pl.substr(eq + 1).c_str());
        // An existing record is changed in place, so anyone holding its pointer sees the new level
        // and text; only a part seen for the first time gets a new record.
        if (auto* rec = m_cNowStrengHashmap.find(HashKey(part))) (*rec)->setValue(part, lv, textAt(f, 2));
        else m_cNowStrengHashmap.put(HashKey(part), std::make_shared<strengthenproperty>(part, lv, textAt(f, 2)));
        break;
    }
    case 3:
    case 33: {
        if (!m_cNeigong) break;
        // Code 33 carries the same fields as code 3 and differs only in playing the animation
        // before the page takes its data.
        if (code == 33) m_cNeigong->lvlupanim();
        const std::string pair = textAt(f, 2);
        const size_t eq = pair.find('=');
        // The rate follows the equals sign, so "1=25" gives 25. A field with no sign, or with
        // nothing after it, gives 0.
        const int rate = eq != std::string::npos && eq + 1 < pair.size() ? std::atoi(pair.substr(eq + 1).c_str()) : 0;
        // Fields 4 and 3 are passed in that order, the reverse of their order in the payload.
        m_cNeigong->onMsg(intAt(f, 1), realAt(f, 4), realAt(f, 3), rate, intAt(f, 5), intAt(f, 6));
        redDotCall();
        break;
    }
    case 5:
    case 6:
        // The gate is released before the page is tested, so the action does not stay held when
        // its answer arrives without a page.
        if (code == 6) actionGate()->release(revivepanel::kRebirthAction);
        if (!m_cRevive) break;
        m_cRevive->onMsg(textAt(f, 1), textAt(f, 2), textAt(f, 3), textAt(f, 4), textAt(f, 5));
        if (code == 6) {
            // The answer to this comes under code 7, whose case asks for the page again under code
            // 5. Code 5 only fills the page and sends nothing, which ends the chain.
            LuaScript::sendLuaPack("zhuansheng_mianban", "characterDialog`7");
            redDotCall();
            if (control::getme().isFunctionOpen("23")) LuaScript::sendLuaPack("kaifuqingdian_kelingqujiangli", "");
            effectSound("sound_sys_godfurnace");
            // The recycle rows count the new rebirth level.
            if (auto active = hud::liveDialog("activeDialog"); active && active->isVisible())
                hud::callDialog("activeDialog.refreshReccycle", {});
        }
        break;
    case 7:
        actionGate()->release(revivepanel::kExchangeAction);
        if (!m_cRevive) break;
        m_cRevive->onUpMsg(textAt(f, 1), textAt(f, 2), textAt(f, 3));
        AttributeTrack::pageRequest("characterDialog", 5, 6);
        redDotCall();
        break;
    case 8:
        if (!m_cLunhuipanel) break;
        // Field 4 is used twice, as it is and less one: a 5 is passed as 5 and 4. Field 3 goes
        // last.
        m_cLunhuipanel->setinfo(intAt(f, 1), intAt(f, 2), intAt(f, 4), intAt(f, 4) - 1, intAt(f, 5), intAt(f, 3));
        redDotCall();
        break;
    case 9:
        actionGate()->release(lunhuiPanel::kExchangeAction);
        // Code 9 brings no page data that is read here, so the page is requested again and arrives
        // under code 8.
        AttributeTrack::pageRequest("characterDialog", 8, 11);
        effectSound("sound_sys_startsuccess");
        break;
    case 21:
    case 22:
    case 23:
    case 24:
        // The page takes the values in another order than the payload has them: field 5 is exp,
        // field 4 is need and field 6 is total.
        wuhunshow(code, intAt(f, 1), realAt(f, 5), realAt(f, 4), realAt(f, 6));
        break;
    case 25:
    case 26:
    case 99:
        // These codes need the page of tab 5. Until it exists the whole field list is kept, and
        // createPage(5) sends it back through this method in order of arrival.
        if (!m_cWuhunpanel) {
            MsgBuff[5].push_back(fields);
            break;
        }
        if (code == 99) {
            redDots(f);
        } else if (code == 25) {
            m_cWuhunpanel->expchange();
            effectSound("sound_sys_startsuccess");
            m_cWuhunpanel->lvlupanim();
        } else {
            m_cWuhunpanel->expchange();
            // The value -1 marks an offer that the answer did not contain, which keeps it apart
            // from a real count or cost of 0.
            int gcost = -1, gcount = -1, rcost = -1, rcount = -1;
            for (size_t i = 1; i < f.size(); ++i) {
                std::vector<std::string> k;
                std::string cur;
                // The added equals sign closes the last piece. "1=50=3" splits into "1", "50" and
                // "3", so gcost becomes 50 and gcount 3. Fewer than three pieces are skipped
                // below.
                for (char ch : f[i] + "=") {
                    if (ch == '=') {
                        k.push_back(cur);
                        cur.clear();
                    } else {
                        cur += ch;
                    }
                }
                if (k.size() < 3) continue;
                if (k[0] == "1") gcost = std::atoi(k[1].c_str()), gcount = std::atoi(k[2].c_str());
                if (k[0] == "2") rcost = std::atoi(k[1].c_str()), rcount = std::atoi(k[2].c_str());
            }
            // The counts come before the costs in this call, although the answer gives the cost
            // first.
            m_cWuhunpanel->maichange(gcount, gcost, rcount, rcost);
        }
        break;
    default:
        break;
    }
}

} // namespace client
