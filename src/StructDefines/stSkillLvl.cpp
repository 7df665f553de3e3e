/*
 * Keeps a skill's record, its table row and its cooldown in step. Reading or cloning bytes fills
 * the named properties; getbase then copies them into plain members and fetches the row for that
 * skill and level. That row's coldtime feeds the lock's length, which isColdIng checks before the
 * timed cooldown.
 */
#include "StructDefines/stSkillLvl.h"

#include <algorithm>
#include <string>

#include "core/mydb_gamecfg.h"
#include "engine/StageEngine.h"

namespace client {

namespace {
int64_t now() { return StageEngine::getme().clock().nowMs(); }
} // namespace

stSkillLvl::stSkillLvl(ReadData data)
{
    // Three ints and five bools make up SIZE: 3 * 4 + 5 = 17. They are registered before read
    // fills them.
    AddProperty("skillid", TYPE_INT);
    AddProperty("level", TYPE_INT);
    AddProperty("dwexp", TYPE_INT);
    AddProperty("boLocked", TYPE_BOOL);
    AddProperty("boLockChange", TYPE_BOOL);
    AddProperty("boContinuousCasting", TYPE_BOOL);
    AddProperty("boContinuousCastChange", TYPE_BOOL);
    AddProperty("isopen", TYPE_BOOL);
    if (data) read(data);
}

int stSkillLvl::read(ReadData data)
{
    const int n = StructBase::read(data);
    if (data) getbase();
    return n;
}

void stSkillLvl::clone(ByteSpan s, size_t nlen)
{
    StructBase::clone(s, nlen);
    getbase();
}

void stSkillLvl::getbase()
{
    skillid = static_cast<int>(GetInt("skillid"));
    level = static_cast<int>(GetInt("level"));
    dwexp = static_cast<int>(GetInt("dwexp"));
    m_isopen = GetBool("isopen");
    m_boContinuousCasting = GetBool("boContinuousCasting");
    boContinuousCastChange = GetBool("boContinuousCastChange");
    const std::string key = std::to_string(skillid) + "_" + std::to_string(level == 0 ? 1 : level);
    m_magicbase = mydb_gamecfg::mydb_magic_map_get(key);
}

void stSkillLvl::isopen(bool v)
{
    // Both copies are written because the next getbase overwrites the member from the property.
    m_isopen = v;
    SetValue("isopen", v);
}

void stSkillLvl::boContinuousCasting(bool v)
{
    m_boContinuousCasting = v;
    SetValue("boContinuousCasting", v);
}

void stSkillLvl::SetColdTime(int64_t ms)
{
    m_boColdlock = false;
    const int64_t t = now();
    const int64_t left = int64_t(m_nStartTime) + m_nColdTime - t;
    // With 2000 ms left, 1500 keeps the running cooldown and 5000 restarts it from now.
    if (left < ms) {
        m_nStartTime = static_cast<int32_t>(t);
        m_nColdTime = static_cast<int32_t>(std::clamp<int64_t>(ms, INT32_MIN, INT32_MAX));
    }
}

int64_t stSkillLvl::lockLength() const
{
    const int64_t own = m_magicbase ? m_magicbase->coldtime : 0;
    // A coldtime of 800, or no row, gives 1000; 3000 stays 3000.
    return std::max<int64_t>(own, COLDLOCK_MIN_MS);
}

void stSkillLvl::SetColdLock()
{
    if (isColdIng()) return;
    m_boColdlock = true;
    m_lockStart = now();
}

bool stSkillLvl::isColdIng() const
{
    const int64_t t = now();
    // An expired lock keeps its flag but falls through to the timed cooldown.
    if (m_boColdlock && t - m_lockStart < lockLength()) return true;
    return t - m_nStartTime < m_nColdTime;
}

} // namespace client
