#include "ui/character/characterDialog.h"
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

// --- the window: attribute page, tabs and script replies ---

namespace client {

namespace {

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

int intAt(const std::vector<std::string>& f, size_t i)
{
    return i < f.size() ? static_cast<int>(std::strtol(f[i].c_str(), nullptr, 10)) : 0;
}
double realAt(const std::vector<std::string>& f, size_t i) { return i < f.size() ? std::strtod(f[i].c_str(), nullptr) : 0; }
std::string textAt(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); }

bool listedTrack(const std::vector<std::string>& f, const char* track)
{
    for (size_t i = 1; i < f.size(); ++i)
        if (f[i] == track) return true;
    return false;
}

void effectSound(const char* name)
{
    if (!stUserSettingsEndecoder::settinginfo.boEfMusic()) return;
    if (AssetManager* am = AssetManager::current()) am->PlayEffectSound(name);
}

void redDotCall() { AttributeTrack::upgradableQuery("characterDialog", 99); }

struct TabLock {
    int tab;
    const char* feature;
    int text;
};
constexpr TabLock kLocks[] = {{3, "8", 75}, {4, "32", 244}, {5, "42", 264}};

} // namespace

characterDialog::characterDialog() : StandInDialog("characterDialog") {}
characterDialog::~characterDialog() = default;

void characterDialog::initProterties()
{
    std::vector<std::shared_ptr<AbilityStruct>> rows;
    for (const auto& e : m_cProperHashmap.getContent()) rows.push_back(e.value);
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->nIndex < b->nIndex; });
    auto v = [&](size_t i) { return i < rows.size() ? rows[i]->getPropValue() : std::string("0"); };
    rangeTexts = {v(2) + " - " + v(3), v(4) + " - " + v(5), v(6) + " - " + v(7), v(8) + " - " + v(9),
                  v(10) + " - " + v(11)};
    switch (Game::mainPlayer().m_nJob) {
    case 1: fightNumber = std::atoi(v(3).c_str()); break;
    case 2: fightNumber = std::atoi(v(5).c_str()); break;
    case 3: fightNumber = std::atoi(v(7).c_str()); break;
    default: break;
    }
    listRows.clear();
    float y = 0;
    for (size_t i : {12u, 13u, 15u, 16u, 17u, 18u}) {
        if (i >= rows.size()) break;
        std::string shown;
        for (int t : {49, 51, 53, 55, 57, 59, 61})
            if (rows[i]->PropName == text("system", t)) shown = text("system", t + 1);
        listRows.push_back({shown + ":", v(i) + (i == 16 || i == 17 ? "%" : ""), y});
        y += 33;
    }
}

bool characterDialog::tabLocked(int tab) const
{
    for (const auto& l : kLocks)
        if (l.tab == tab) return !control::getme().isFunctionOpen(l.feature);
    return false;
}

void characterDialog::tapLock(int tab)
{
    for (const auto& l : kLocks)
        if (l.tab == tab && tabLocked(tab)) setServerGlobalStringMsg(text("system", l.text), 6);
}

void characterDialog::LoadokInit()
{
    for (int p = 0; p <= 9; ++p)
        LuaScript::sendLuaPack("buweiqianghua_dangqianshuxing", std::to_string(p) + ",characterDialog`2");
    redDotCall();
}

void characterDialog::quickSetOpen()
{
    if (m_cSkillpanel) m_cSkillpanel->setQuickP();
}

void characterDialog::createPage(int tab)
{
    switch (tab) {
    case 1:
        if (!m_cSkillpanel) m_cSkillpanel = std::make_shared<skillPanel>();
        break;
    case 2:
        if (!m_cNeigong) m_cNeigong = std::make_unique<neigongPanel>();
        break;
    case 3:
        if (!m_cRevive) {
            m_cRevive = std::make_unique<revivepanel>();
            fillBuyRows();
        }
        break;
    case 4:
        if (!m_cLunhuipanel) m_cLunhuipanel = std::make_unique<lunhuiPanel>();
        break;
    case 5:
        if (!m_cWuhunpanel) {
            m_cWuhunpanel = std::make_unique<wuhunpanel>();
            if (m_soulDots) {
                redDots(*m_soulDots);
                m_soulDots.reset();
            }
        }
        break;
    default:
        return;
    }
    auto held = std::move(MsgBuff[tab]);
    MsgBuff.erase(tab);
    for (const auto& m : held) decode(m);
}

void characterDialog::setTabSelect(int tab)
{
    if (tab < 0 || tab > 5 || tab == m_tab) return;
    // A locked tab cannot be chosen: its lock button stands over it.
    if (tabLocked(tab)) {
        tapLock(tab);
        return;
    }
    m_tab = tab;
    createPage(tab);
    switch (tab) {
    case 2: AttributeTrack::pageRequest("characterDialog", 3, 5); break;
    case 3: AttributeTrack::pageRequest("characterDialog", 5, 6); break;
    case 4: AttributeTrack::pageRequest("characterDialog", 8, 11); break;
    case 5:
        m_cWuhunpanel->expchange();
        LuaScript::sendLuaPack("WuHunSys_goumai,characterDialog`26,0", "");
        break;
    default: break;
    }
}

void characterDialog::fillBuyRows()
{
    for (const auto& e : MallAllDatas::getItemLst({29, 30})) {
        auto& digit = e.dwItemid == 29 ? coststr1 : coststr2;
        digit = AttributeTrack::payDigit(e.btCostType);
    }
}

void characterDialog::buyRow(int itemId)
{
    const auto& digit = itemId == 29 ? coststr1 : coststr2;
    // No catalogue entry, or a currency the row cannot pay with: nothing is bought.
    if (!digit) return;
    AttributeTrack::quickBuy(itemId, *digit);
}

void characterDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    decode(fields);
}

void characterDialog::redDots(const std::vector<std::string>& f)
{
    tabDots[0] = listedTrack(f, "5");
    tabDots[1] = listedTrack(f, "6") && !tabLocked(3);
    tabDots[2] = listedTrack(f, "11") && !tabLocked(4);
    const bool a = listedTrack(f, "13"), d = listedTrack(f, "14"), l = listedTrack(f, "15"), n = listedTrack(f, "16");
    tabDots[3] = a || d || l || n;
    if (m_cWuhunpanel) {
        m_cWuhunpanel->up_gongji = a;
        m_cWuhunpanel->up_fangyu = d;
        m_cWuhunpanel->up_shengming = l;
        m_cWuhunpanel->up_neigong = n;
        m_cWuhunpanel->upfresh();
    } else {
        m_soulDots = f;
    }
}

void characterDialog::decode(const std::vector<std::string>& fields)
{
    const std::vector<std::string> f = plusFields(fields[0]);
    const int code = intAt(f, 0);
    switch (code) {
    case 1:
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
        if (auto* rec = m_cNowStrengHashmap.find(HashKey(part))) (*rec)->setValue(part, lv, textAt(f, 2));
        else m_cNowStrengHashmap.put(HashKey(part), std::make_shared<strengthenproperty>(part, lv, textAt(f, 2)));
        break;
    }
    case 3:
    case 33: {
        if (!m_cNeigong) break;
        if (code == 33) m_cNeigong->lvlupanim();
        const std::string pair = textAt(f, 2);
        const size_t eq = pair.find('=');
        const int rate = eq != std::string::npos && eq + 1 < pair.size() ? std::atoi(pair.substr(eq + 1).c_str()) : 0;
        m_cNeigong->onMsg(intAt(f, 1), realAt(f, 4), realAt(f, 3), rate, intAt(f, 5), intAt(f, 6));
        redDotCall();
        break;
    }
    case 5:
    case 6:
        if (!m_cRevive) break;
        m_cRevive->onMsg(textAt(f, 1), textAt(f, 2), textAt(f, 3), textAt(f, 4), textAt(f, 5));
        if (code == 6) {
            LuaScript::sendLuaPack("zhuansheng_mianban", "characterDialog`7");
            redDotCall();
            if (control::getme().isFunctionOpen("23")) LuaScript::sendLuaPack("kaifuqingdian_kelingqujiangli", "");
            effectSound("sound_sys_godfurnace");
        }
        break;
    case 7:
        if (!m_cRevive) break;
        m_cRevive->onUpMsg(textAt(f, 1), textAt(f, 2), textAt(f, 3));
        AttributeTrack::pageRequest("characterDialog", 5, 6);
        redDotCall();
        break;
    case 8:
        if (!m_cLunhuipanel) break;
        m_cLunhuipanel->setinfo(intAt(f, 1), intAt(f, 2), intAt(f, 4), intAt(f, 4) - 1, intAt(f, 5), intAt(f, 3));
        redDotCall();
        break;
    case 9:
        AttributeTrack::pageRequest("characterDialog", 8, 11);
        effectSound("sound_sys_startsuccess");
        break;
    case 21:
    case 22:
    case 23:
    case 24:
        if (!m_cWuhunpanel) break;
        if (auto* p = m_cWuhunpanel->part(code)) p->setdata(intAt(f, 1), realAt(f, 5), realAt(f, 4), realAt(f, 6));
        m_cWuhunpanel->setinfo();
        redDotCall();
        break;
    case 25:
    case 26:
        if (!m_cWuhunpanel) {
            MsgBuff[5].push_back(fields);
            break;
        }
        if (code == 25) {
            m_cWuhunpanel->expchange();
            effectSound("sound_sys_startsuccess");
            m_cWuhunpanel->lvlupanim();
        } else {
            m_cWuhunpanel->expchange();
            int gcost = -1, gcount = -1, rcost = -1, rcount = -1;
            for (size_t i = 1; i < f.size(); ++i) {
                std::vector<std::string> k;
                std::string cur;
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
            m_cWuhunpanel->maichange(gcount, gcost, rcount, rcost);
        }
        break;
    case 99:
        // Tab dots show at once (the soul page takes its own flags when it is made).
        redDots(f);
        break;
    default:
        break;
    }
}

} // namespace client
