#include "ui/character/characterDialog.h"
#include "ui/skill/skillPanel.h"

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

namespace client {

namespace {

constexpr std::string_view kTag = "character";
constexpr int kShortcutRows = 8;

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

std::array<uint8_t, 8> idBytes(uint32_t id)
{
    const Bytes b = BaseFunctions::IntToInt64(id);
    std::array<uint8_t, 8> out{};
    std::copy_n(b.begin(), std::min<size_t>(b.size(), 8), out.begin());
    return out;
}

int64_t shortcutId(const stShortCuts& sc)
{
    const auto bytes = sc.i64Id();
    return static_cast<int64_t>(BaseFunctions::ReadInt64(bytes));
}

} // namespace

void characterDialog::SetAbility(const stARpgAbility*, const stARpgAbility& a)
{
    if (instance && instance->isVisible()) {
        if (m_cProperHashmap.isEmpty()) {
            for (int i = 0; i <= 18; ++i) {
                const std::string name = text("heropropert", 10 + i);
                m_cProperHashmap.put(HashKey(name), std::make_shared<AbilityStruct>(name, 0, 0, i));
            }
        }
        const struct {
            int text;
            int32_t value;
            int32_t divisor;
        } rows[] = {
            {63, a.nMaxHP(), 0},  {64, a.nMaxMP(), 0},   {65, a.nMinDC(), 0},  {66, a.nMaxDC(), 0},
            {67, a.nMinMC(), 0},  {68, a.nMaxMC(), 0},   {69, a.nMinSC(), 0},  {70, a.nMaxSC(), 0},
            {71, a.nMinAC(), 0},  {72, a.nMaxAC(), 0},   {73, a.nMinMAC(), 0}, {74, a.nMaxMAC(), 0},
            {49, a.nLucky() * 100, 100}, {51, a.nHit(), 10000}, {53, a.nJuck(), 10000},
            {55, a.nCrit(), 100}, {57, a.nReduceInjuries(), 100},
        };
        for (const auto& r : rows) {
            if (auto* row = m_cProperHashmap.find(HashKey(text("system", r.text)))) (*row)->setPropValue(r.value, r.divisor);
        }
        instance->initProterties();
    }
    switch (Game::mainPlayer().m_nJob) {
    case 1: control::getme().setFightImage(a.nMaxDC()); break;
    case 2: control::getme().setFightImage(a.nMaxMC()); break;
    case 3: control::getme().setFightImage(a.nMaxSC()); break;
    default: break;
    }
}

void characterDialog::addMagic(const stSkillLvl& skill, bool)
{
    if (skill.skillid == 2006) return;
    auto copy = copyOf(skill);
    m_cMagicArr.put(HashKey(copy->skillid), copy);
    // A shortcut row holding the old record of this skill moves to the new
    // one (its shortcut record goes along), so a cooldown given to the learnt
    // skill is the one its wheel button shows.
    for (auto& [row, entry] : m_cShortMagicArr) {
        auto* old = std::get_if<std::shared_ptr<stSkillLvl>>(&entry);
        if (!old || !*old || *old == copy || (*old)->skillid != copy->skillid) continue;
        copy->shortcuts.clone((*old)->shortcuts.GetData());
        *old = copy;
    }
    if (copy->boContinuousCasting()) Game::mainPlayer().m_AutoMagics[copy->skillid] = copy;
}

std::shared_ptr<stSkillLvl> characterDialog::getMagic(int skillId)
{
    auto* found = m_cMagicArr.find(HashKey(skillId));
    return found ? *found : nullptr;
}

void characterDialog::alterMagic(const stSkillLvl& skill)
{
    if (skill.skillid == 2006 || isEquipSkill(skill.skillid)) return;
    if (auto known = getMagic(skill.skillid)) {
        known->clone(skill.GetData());
    } else {
        // Rows holding a skill or an item are taken.
        std::array<bool, kShortcutRows> taken{};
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
    m_cMagicArr.clear();
    for (const auto& s : msg.skills) addMagic(*s, true);
    if (control::EQtmpMagicis != 0) {
        control::getme().initEqMagicContainer(control::EQtmpMagicis);
        control::EQtmpMagicis = 0;
    }
}

void characterDialog::onMagicCold(uint32_t magicId, uint32_t publicTick, uint32_t selfTick)
{
    auto own = getMagic(static_cast<int>(magicId));
    if (!own) return;
    // The ticks are unsigned on the wire and held as signed milliseconds.
    own->SetColdTime(static_cast<int32_t>(selfTick));
    for (const auto& rec : m_cMagicArr.values())
        if (rec != own) rec->SetColdTime(static_cast<int32_t>(publicTick));
    control::getme().coldMagicContainer();
}

namespace {
skillPanel* editor() { return characterDialog::instance ? characterDialog::instance->getSkillPanel() : nullptr; }
} // namespace

void characterDialog::onShortcutSet(AvatarSetSkillShortCutsEnDeCoder& reply)
{
    const int row = reply.shortcuts.btRow();
    if (reply.GetInt("ErrorCode") != 0) {
        // The editor showed the choice at once: a refusal shows the model again.
        if (auto* p = editor()) p->redrawFromModel(row);
        return;
    }
    if (row < 0 || row >= kShortcutRows) {
        platform::logWarn(kTag, "shortcut reply for row " + std::to_string(row) + " dropped");
        return;
    }
    const int64_t id = shortcutId(reply.shortcuts);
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
        auto* s = std::get_if<std::shared_ptr<stSkillLvl>>(&it->second);
        if (!s || !*s) return;
        (*s)->shortcuts.read(Bytes(static_cast<size_t>((*s)->shortcuts.size()), 0));
        m_cShortMagicArr.erase(it);
        control::getme().setMagicBtn(row);
    } else {
        if (it != m_cShortMagicArr.end() && std::holds_alternative<std::shared_ptr<stItemBase>>(it->second)) {
            m_cShortMagicArr.erase(it);
            control::getme().setMagicBtn(row);
        }
        control::getme().freshQuickItem();
        if (auto* p = editor()) p->delItem(row);
    }
}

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

void characterDialog::delItem(const stItem& item, int) { m_cEquipArr.remove(HashKey(item.getItemId())); }

std::shared_ptr<stItem> characterDialog::getstItem(const std::string& id) { return m_cEquipArr.get(HashKey(id)); }

std::shared_ptr<stItem> characterDialog::getIndexstItem(int slot)
{
    for (const auto& e : m_cEquipArr.getContent())
        if (e.value && e.value->ItemBase && e.value->location.btIndex == slot) return e.value;
    return nullptr;
}

std::shared_ptr<stItem> characterDialog::getEquipSuptype(int kind)
{
    for (const auto& e : m_cEquipArr.getContent())
        if (e.value && e.value->ItemBase && e.value->ItemBase->subtype == kind) return e.value;
    return nullptr;
}

void characterDialog::setStrengthLevel(int part, int level)
{
    if (m_cStrengthLvHm.isEmpty())
        for (int p = 0; p <= 9; ++p) m_cStrengthLvHm.put(HashKey(p), std::make_shared<strengthstruct>(p, 0));
    if (part < 0 || part > 9) return;
    if (auto* s = m_cStrengthLvHm.find(HashKey(part))) (*s)->setLevel(level);
}

void characterDialog::ClearnData()
{
    m_cEquipArr.clear();
    m_cProperHashmap.clear();
    m_cMagicArr.clear();
    m_cShortMagicArr.clear();
}

void characterDialog::resetModel()
{
    ClearnData();
    m_cStrengthLvHm.clear();
    m_cNowStrengHashmap.clear();
    showhpValue = showMaxhpValue = showMpValue = showMaxMpValue = 0;
    instance.reset();
}

} // namespace client
