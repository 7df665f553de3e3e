#include "ui/skill/skillPanel.h"

#include <algorithm>
#include <cstdlib>

#include "MsgDefines/AvatarDelSkillShortCutsEnDeCoder.h"
#include "MsgDefines/AvatarSetSkillShortCutsEnDeCoder.h"
#include "StructDefines/stItemBase.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"

namespace client {

namespace {

int64_t now() { return StageEngine::getme().clock().nowMs(); }

// "skill_2001" -> ("skill", 2001); anything else ("", 0).
std::pair<std::string, int> parseId(const std::string& text)
{
    const size_t u = text.find('_');
    if (u == std::string::npos) return {"", 0};
    const std::string kind = text.substr(0, u);
    char* end = nullptr;
    const long id = std::strtol(text.c_str() + u + 1, &end, 10);
    if (kind != "skill" && kind != "item") return {"", 0};
    if (end == text.c_str() + u + 1 || id < 0 || id > 2000000000L) return {"", 0};
    return {kind, static_cast<int>(id)};
}

std::array<uint8_t, 8> id64(int id)
{
    std::array<uint8_t, 8> b{};
    const uint32_t v = static_cast<uint32_t>(id);
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    return b;
}

} // namespace

void SkillSetSlot::setInfo(const std::string& idText)
{
    auto [kind, id] = parseId(idText);
    if (kind.empty()) return;
    m_nSkillType = kind;
    m_nSkillID = id;
    if (kind == "skill") {
        icon = "skill_skillq_" + std::to_string(id);
        m_item.reset();
        return;
    }
    if (!m_item || m_item->id != id) m_item = mydb_gamecfg::mydb_item_base_map_get(id);
    icon = m_item ? "itemicon_" + std::to_string(m_item->icon) : "itemicon_0";
}

void SkillSetSlot::clear()
{
    icon.clear();
    m_nSkillID = 0;
    m_item.reset();
}

void SkillSetSlot::setAddshort(const std::string& idText)
{
    auto [kind, id] = parseId(idText);
    if (kind.empty()) return;
    setInfo(idText);
    AvatarSetSkillShortCutsEnDeCoder msg;
    msg.shortcuts.emShortCuts(kind == "skill" ? 1 : 0);
    msg.shortcuts.i64Id(id64(id));
    msg.shortcuts.btRow(m_nIndex - 1);
    msg.shortcuts.btCol(0);
    msg.SetValue("oldrow", m_nIndex - 1);
    msg.SetValue("oldcol", 0);
    msg.send();
    msg.Clear();
}

void SkillSetSlot::setDelshort()
{
    AvatarDelSkillShortCutsEnDeCoder msg;
    msg.shortcuts.i64Id(id64(m_nSkillID));
    msg.shortcuts.emShortCuts(m_nSkillType == "skill" ? 1 : 0);
    msg.shortcuts.btRow(m_nIndex - 1);
    msg.shortcuts.btCol(0);
    msg.send();
    msg.Clear();
    clear();
}

skillPanel::skillPanel()
{
    const int job = Game::mainPlayer().m_nJob;
    const int first = job * 1000 + 1;
    const int last = job == 1 ? 1005 : job == 2 ? 2008 : job == 3 ? 3005 : 0;
    for (int id = first; id <= last; ++id) {
        auto row = mydb_gamecfg::mydb_magic_map_get(std::to_string(id) + "_1");
        if (!row) continue;
        SkillRow r;
        r.skillid = id;
        r.Trainlvl = row->trainlvl;
        r.skillLV = 1;
        m_rows.push_back(r);
    }
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const SkillRow& a, const SkillRow& b) { return a.Trainlvl < b.Trainlvl; });
    if (const std::string* q = BdfManager::getGlobalString("quickItemstr", 0)) {
        std::string cur;
        for (char ch : *q + "@") {
            if (ch == '@') {
                m_quickItems.push_back(static_cast<int>(std::strtol(cur.c_str(), nullptr, 10)));
                cur.clear();
            } else {
                cur += ch;
            }
        }
    }
    for (const auto& [row, cut] : characterDialog::m_cShortMagicArr) {
        if (row < 0 || row >= 8) continue;
        if (auto* s = std::get_if<std::shared_ptr<stSkillLvl>>(&cut); s && *s)
            m_skillSlots[static_cast<size_t>(row)].setInfo("skill_" + std::to_string((*s)->skillid));
        else if (auto* b = std::get_if<std::shared_ptr<stItemBase>>(&cut); b && *b)
            m_skillSlots[static_cast<size_t>(row)].setInfo("item_" + std::to_string((*b)->id));
    }
    freshItem();
}

void skillPanel::freshItem()
{
    const int level = Game::mainPlayer().m_nLevel;
    for (SkillRow& r : m_rows) {
        r.open = level >= r.Trainlvl;
        if (auto learnt = characterDialog::getMagic(r.skillid)) r.skillLV = std::max(1, learnt->level);
    }
}

void skillPanel::clearSelections()
{
    m_selSkill.clear();
    m_selItem.clear();
}

void skillPanel::setQuickP()
{
    if (m_editor) return;
    m_editor = true;
    for (auto& s : m_skillSlots) s.setHighlight(false);
    clearSelections();
}

void skillPanel::back() { m_editor = false; }

void skillPanel::showSkillSheet()
{
    if (m_itemSheet) m_itemSheet = false;
}

void skillPanel::showItemSheet()
{
    if (m_itemSheet) return;
    m_itemSheet = true;
    freshItem();
}

void skillPanel::highlightFor(const std::string& a, const std::string& b)
{
    for (auto& s : m_skillSlots) {
        const std::string id = s.getSkillId();
        s.setHighlight(id != a && id != b);
    }
}

void skillPanel::tapSkillCell(int skillId)
{
    const std::string id = "skill_" + std::to_string(skillId);
    if (m_selSkill == id) return;
    clearSelections();
    m_selSkill = id;
    highlightFor(id, id);
}

void skillPanel::tapItemCell(int baseId)
{
    const std::string id = "item_" + std::to_string(baseId);
    if (m_selItem == id) return;
    m_selItem = id;
    highlightFor(m_selSkill, m_selItem);
}

void skillPanel::tapSlot(int number)
{
    if (number < 1 || number > 8) return;
    SkillSetSlot& slot = m_skillSlots[static_cast<size_t>(number - 1)];
    if (!slot.highlight) return;
    const std::string place = m_itemSheet ? m_selItem : m_selSkill;
    if (place.empty()) return;
    for (auto& s : m_skillSlots)
        if (s.getSkillId() == place) s.setDelshort();
    slot.setAddshort(place);
    for (auto& s : m_skillSlots) s.setHighlight(false);
    clearSelections();
}

void skillPanel::clearAll()
{
    const int64_t t = now();
    if (m_clearedOnce && t - m_lastClearAll <= CLEAR_ALL_INTERVAL_MS) return;
    for (auto& s : m_skillSlots) s.setDelshort();
    m_lastClearAll = t;
    m_clearedOnce = true;
}

void skillPanel::freshSlot(int row, const std::string& idText)
{
    if (row < 0 || row >= 8 || idText.empty()) return;
    if (idText.find("item") == std::string::npos && idText.find("skill") == std::string::npos) return;
    m_skillSlots[static_cast<size_t>(row)].setInfo(idText);
}

void skillPanel::delItem(int row)
{
    if (row < 0 || row >= 8) return;
    SkillSetSlot& s = m_skillSlots[static_cast<size_t>(row)];
    if (s.m_nSkillType == "item") s.clear();
}

void skillPanel::redrawFromModel(int row)
{
    if (row < 0 || row >= 8) return;
    SkillSetSlot& s = m_skillSlots[static_cast<size_t>(row)];
    auto it = characterDialog::m_cShortMagicArr.find(row);
    if (it == characterDialog::m_cShortMagicArr.end()) {
        s.clear();
        return;
    }
    if (auto* k = std::get_if<std::shared_ptr<stSkillLvl>>(&it->second); k && *k)
        s.setInfo("skill_" + std::to_string((*k)->skillid));
    else if (auto* b = std::get_if<std::shared_ptr<stItemBase>>(&it->second); b && *b)
        s.setInfo("item_" + std::to_string((*b)->id));
    else
        s.clear();
}

} // namespace client
