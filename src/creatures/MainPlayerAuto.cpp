// Automatic play of the main player: continuous casts, hunting and hang-up
// with their target choice and per-job attack rules, the potion and return
// steps.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "engine/BaseFunctions.h"
#include "creatures/MainPlayer.h"
#include "platform/Log.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/mining/miningExpDialog.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/setting/auxiliaryDialog.h"
#include "ui/setting/stUserSettingsEndecoder.h"

namespace client {

namespace {

uint32_t nowMs() { return BaseCreature::now(); }

// Zero stands for no map being loaded, so callers can compare ids without testing the map first.
int mapNow() { return gamemap::ins ? gamemap::ins->mapId() : 0; }

bool alive(const BaseCreature& c) { return c.m_nState != enumCreature::STATE_DIE && c.m_nState != enumCreature::STATE_DEAD; }

// The ring of distance d around the player's cell being entered (Chebyshev distance exactly d).
bool onRing(const MainPlayer& me, const BaseCreature& t, int d)
{
    // Both sides use the cell being entered, so a creature in mid-step is measured where it will
    // stand. An offset of 3 and 1 lies on ring 3; standing on the same cell gives 0, which is not
    // ring 1.
    return std::max(std::abs(t.m_nNewMapX - me.m_nNewMapX), std::abs(t.m_nNewMapY - me.m_nNewMapY)) == d;
}

// The array length is deduced, so potion and pack tables of different lengths share this one
// search.
template <size_t N> bool listed(const std::array<int, N>& list, int id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

// ---------------------------------------------------------------- flags

void MainPlayer::setHitTarget(const std::shared_ptr<BaseCreature>& v)
{
    if (v) {
        if (v->isNPC()) {
            m_szTargetTmpID.clear();
        } else {
            // The remembered id is left alone when the target is merely cleared, so a creature
            // that comes back into sight can still be matched to it.
            m_szTargetTmpID = v->isCollection() ? std::string() : v->szTmpID();
            if (v->isMonster() || v->isMonsterPlayer() || v->isshenshou()) m_boAutoBattle = true;
        }
    } else if (!control::Target.expired()) {
        // Dropping the target ends the fighting flag only while the HUD still holds a living
        // reference to a target; otherwise the flag keeps its value.
        m_boAutoBattle = false;
    }
    // The member is a weak pointer: the target does not keep a removed creature in memory, so
    // users must lock it or test expired() first.
    m_pHitTarget = v;
    // Clearing the attack target does not pass null on, so the HUD may go on holding its own
    // target. AutoAttack relies on this to pick that target up again.
    if (v) control::setTarget(v);
}

void MainPlayer::set_m_boAutoAttack(bool on)
{
    if (on == m_boAutoAttack) return;
    // The flag is stored before the HUD test, so hunting also works while there is no HUD; just
    // the banner is skipped.
    m_boAutoAttack = on;
    if (!control::instance) return;
    control& hud = *control::instance;
    if (on) {
        // Banner 1 is started only if neither banner is up, so a banner 0 already shown is not
        // replaced. Switching off likewise leaves banner 0 alone, and keeps banner 1 while hang-up
        // still runs.
        if (!hud.autoRoadShown(0) && !hud.autoRoadShown(1)) hud.StartautoRoad(1);
    } else if (!m_boAutoHoot && hud.autoRoadShown(1)) {
        hud.StopautoRoad();
    }
}

void MainPlayer::set_m_boAutoHoot(bool on)
{
    if (control::instance) control::instance->showHangUp(on);
    // isguajizhuangtai holds the state last reported to the server. Repeated calls with the same
    // value, as hangUpSearch makes, therefore send nothing.
    if (on && !isguajizhuangtai) {
        LuaScript::sendLuaPack("SetGuaJiStatus", "1");
        isguajizhuangtai = true;
    } else if (!on && isguajizhuangtai) {
        LuaScript::sendLuaPack("SetGuaJiStatus", "0");
        isguajizhuangtai = false;
    }
    m_boAutoHoot = on;
}

void MainPlayer::setCollecting(bool on)
{
    // m_CollODe blocks a second start request in targetAndAttack for as long as it is set, so it
    // must be cleared before another collection can be announced.
    m_boIsColl = on;
    m_CollODe = on;
    if (!on) return;
    // A cycle starts unless the bar is still filling.
    miningExpDialog& bar = miningExpDialog::getme();
    bar.setName("采集中...");
    if (!miningExpDialog::m_boIsRuning) bar.startColl();
}

// ---------------------------------------------------------------- hang-up

std::shared_ptr<BaseCreature> MainPlayer::hangUpSearch(int range)
{
    // GetNearByTarget(n) gives the nearest monster below squared distance n,
    // so growing n from 2 to range meets that same nearest monster first:
    // one search at range gives the monster the growing search ends on. A
    // collection object off the gathering map stays the nearest for every
    // larger n, so it ends the search without a result.
    auto c = CreatureManager::GetNearByTarget(range);
    // A dead monster, or a collection object off the gathering map, counts as nothing found and
    // leads to the request below.
    if (c && alive(*c) && (isNoColl(c.get()) || control::getYLCJquest())) {
        setHitTarget(c);
        set_m_boAutoAttack(true);
        return c;
    }
    Ineedguaji();
    set_m_boAutoAttack(true);
    // Hang-up takes the value of m_bgJBOOLEAN, which Ineedguaji sets when its request goes out.
    // The call therefore has to come first: if it is held back by the spacing and the flag is
    // still false, hang-up is switched off here.
    set_m_boAutoHoot(m_bgJBOOLEAN);
    return nullptr;
}

void MainPlayer::SetAutoAttack(int range)
{
    // The toggle comes first, and the rest of the method acts on the new value. Walking by touch
    // is stopped in both directions.
    set_m_boAutoHoot(!m_boAutoHoot);
    ClickSTOP();
    control* hud = control::instance.get();
    if (m_boAutoHoot) {
        if (hud && !hud->autoRoadShown(0)) hud->StartautoRoad(1);
        // A target already held is kept, and the search runs only without one.
        if (m_pHitTarget.expired()) hangUpSearch(range);
    } else {
        // Leaving hang-up drops the target as well, so the idle step does not go on attacking it.
        setHitTarget(nullptr);
        if (hud && (hud->autoRoadShown(0) || hud->autoRoadShown(1))) hud->StopautoRoad();
    }
}

std::shared_ptr<BaseCreature> MainPlayer::getAutoAttactRange(int range)
{
    if (!m_boAutoHoot) return nullptr;
    if (auto t = m_pHitTarget.lock()) {
        // A held target needs no new search; hunting is switched on in case it was off.
        set_m_boAutoAttack(true);
        return t;
    }
    return hangUpSearch(range);
}

void MainPlayer::stopSutoAttack(bool)
{
    set_m_boAutoHoot(false);
    setHitTarget(nullptr);
    if (control::instance && (control::instance->autoRoadShown(0) || control::instance->autoRoadShown(1)))
        control::instance->StopautoRoad();
}

void MainPlayer::Ineedguaji()
{
    const int64_t t = int64_t(nowMs());
    // Exactly 5000 ms after the last request is still refused, 5001 ms passes. The flags below are
    // not touched on refusal, so they keep what an earlier call left.
    if (t - m_nGuajiTime <= GUAJI_REQUEST_SPACING_MS) return;
    LuaScript::sendLuaPack("GuaJi_ZhaoGuai");
    if (control::instance) control::instance->luaAutoRoadfly = true;
    // While this is set, huntWhileWalking does not pick the nearest monster by itself when the
    // hunt list is empty, so the walk led by the server is not broken off for it.
    m_boAutoRoad = true;
    m_nGuajiTime = t;
    m_bgJBOOLEAN = true;
}

void MainPlayer::AutoAttack()
{
    if (!m_pHitTarget.expired()) return;
    auto hudTarget = control::Target.lock();
    // The HUD's target has priority if it lives. Otherwise the nearest monster is taken; 64 is a
    // squared distance, that is eight cells.
    if (hudTarget && alive(*hudTarget)) setHitTarget(hudTarget);
    else if (auto c = CreatureManager::GetNearByTarget(64)) setHitTarget(c);
}

void MainPlayer::setAutoSelectTarget(int type)
{
    // The old target is locked before it is cleared, so it stays valid for the comparison below
    // and the switch does not land on the same creature again.
    const auto previous = m_pHitTarget.lock();
    setHitTarget(nullptr);
    if (type == 1) control::setTarget(nullptr);
    for (int n = 2; n <= 1000; ++n) {
        auto c = type == 1 ? CreatureManager::GetNearByPlayerTarget(n) : CreatureManager::GetNearByMonTarget(n);
        if (!c || c == previous) continue;
        if (c->m_nType != enumCreature::TYPE_PLAYER && c->m_nType != enumCreature::TYPE_MONSTER) continue;
        // The candidate is made the target before it is checked, because isCantAtt reads
        // m_pHitTarget and takes no argument. A player the PK mode protects is dropped again and
        // the search goes on with a larger radius.
        setHitTarget(c);
        if (c->isPlayer() && !isCantAtt()) {
            setHitTarget(nullptr);
            continue;
        }
        return;
    }
}

// True means the attack is allowed, despite the name. Without a target, or with one that is not a
// player, the answer is also true, so callers must test for a target themselves.
bool MainPlayer::isCantAtt() const
{
    const auto t = m_pHitTarget.lock();
    if (!t || !t->isPlayer()) return true;
    switch (m_nPKModel) {
    case enumCreature::PKMODEL_GUILDMODE:
        // Guild id 0 means no guild here: two players without one do not protect each other. The
        // team test treats group id 0 the same way.
        if (m_nGuildID != 0 && t->getGuildID() == m_nGuildID) return false;
        break;
    case enumCreature::PKMODEL_TEAMMODE:
        if (t->m_nGroupID != 0 && t->m_nGroupID == m_nGroupID) return false;
        break;
    case enumCreature::PKMODEL_GUILDWARMODE:
        if (t->m_nGuildWarID == m_nGuildWarID) return false;
        break;
    case enumCreature::PKMODEL_PEACEMODE: return false;
    default: break;
    }
    return true;
}

bool MainPlayer::isonline1(int x1, int y1, int x2, int y2, int rate)
{
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    // A shared row or column counts at any distance, a diagonal only at exactly rate cells. With
    // rate 4, offsets (0,7) and (4,4) pass while (3,3) fails, so callers must limit the distance
    // separately.
    return dx == 0 || dy == 0 || (dx == rate && dy == rate);
}

int MainPlayer::GetTargetsOtherCount(const BaseCreature& c, int nRange) const
{
    // Counts living monsters in the square around c, which with range 1 is the 3 by 3 block. The
    // player, c itself and collection objects are left out. Passing the player as c counts the
    // monsters around the player.
    int n = 0;
    for (const auto& o : CreatureManager::values())
        if (o && o.get() != this && o.get() != &c && o->isMonster() && o->m_nState != enumCreature::STATE_DIE &&
            isNoColl(o.get()) && std::abs(o->m_nMapX - c.m_nMapX) <= nRange && std::abs(o->m_nMapY - c.m_nMapY) <= nRange)
            ++n;
    return n;
}

int MainPlayer::GetAroundTargetsCount(int nRange) const
{
    int n = 0;
    // Unlike GetTargetsOtherCount, collection objects are included here.
    for (const auto& o : CreatureManager::values())
        if (o && o.get() != this && o->isMonster() && o->m_nState != enumCreature::STATE_DIE &&
            std::abs(o->m_nMapX - m_nMapX) <= nRange && std::abs(o->m_nMapY - m_nMapY) <= nRange)
            ++n;
    return n;
}

bool MainPlayer::GetXYtoRate(int x, int y, int nRange) const
{
    // The cheap distance test comes first, so the walk through all creatures is skipped for cells
    // out of range.
    if (std::abs(x - m_nMapX) > nRange || std::abs(y - m_nMapY) > nRange) return false;
    for (const auto& o : CreatureManager::values())
        if (o && o->isNPC() && o->m_nMapX == x && o->m_nMapY == y) return true;
    return false;
}

// ---------------------------------------------------------------- idle-step parts

bool MainPlayer::learntReady(int skillId) const
{
    auto s = characterDialog::m_cMagicArr.get(skillId);
    // A skill that is not learnt yields no entry and so counts as not ready.
    return s && !s->isColdIng();
}

bool MainPlayer::continuousCasts()
{
    // At most one skill is cast per call. The map is ordered by id, so 1004 goes before 1005 and
    // 1005 before 2004; the others wait for a later call.
    for (const auto& [id, skill] : m_AutoMagics) {
        if (!skill || !skill->boContinuousCasting() || skill->isColdIng()) continue;
        if (id != 1004 && id != 1005 && id != 2004) continue;
        // A skill whose buff still runs is passed over, so it is renewed only after the buff has
        // gone.
        if (m_BuffMap.count(id)) continue;
        // The cooldown lock is taken before the request, and true is returned whether or not the
        // request is accepted.
        skill->SetColdLock();
        if (id == 2004) {
            auto self = std::static_pointer_cast<BaseCreature>(Game::mainPlayerPtr());
            // 2004 goes through the request gate with the player as its own target, while 1004 and
            // 1005 are sent directly by sendfight without that gate.
            SetMotionState(enumCreature::STATE_MAGIC, 2004, self);
        } else {
            sendfight(id, this, true, 0);
        }
        return true;
    }
    return false;
}

void MainPlayer::huntWhileWalking(const std::shared_ptr<BaseCreature>& C)
{
    gamemap& map = gamemap::getme();
    // This copy is taken once. Targets set further down do not change which branch of this call
    // runs.
    auto target = m_pHitTarget.lock();
    auto clearRoute = [&] {
        map.ClearMapRoadPoint();
        m_pNextPt.reset();
    };
    // Once the creature passed in is the attack target itself, the rest of the route is pointless
    // and is dropped.
    if (target && target == C) clearRoute();
    if (target && C && !m_boAutoAttack && !m_sFindMonster.empty() && m_boAutoQuest && target->m_szName == C->m_szName) {
        clearRoute();
        set_m_boAutoAttack(true);
    }
    // With a hunt list and no quest, hunting starts by itself on arrival: the route must end on
    // the current map and a listed monster must be near.
    if (!m_boAutoAttack && !m_sFindMonster.empty() && map.m_nPathDestMap == mapNow() && !m_boAutoQuest &&
        CreatureManager::GetNearByTargetByName(64)) {
        clearRoute();
        set_m_boAutoAttack(true);
    } else if (!target && m_boAutoAttack) {
        if (!m_sFindMonster.empty()) {
            if (auto c = CreatureManager::GetNearByTargetByName(64)) {
                setHitTarget(c);
                clearRoute();
            }
        } else if (!m_boAutoRoad) {
            auto c = CreatureManager::GetNearByTarget(64);
            if (c) {
                setHitTarget(c);
                // On a quest the route is kept, so the player can go on towards the goal after the
                // target is set.
                if (!m_boAutoQuest) clearRoute();
            }
        }
    } else if (target && m_boAutoAttack && !m_sFindMonster.empty() && map.m_APathList.empty()) {
        // With the route used up, a listed monster within squared distance 2, meaning one of the
        // eight neighbouring cells, replaces the current target.
        if (auto c = CreatureManager::GetNearByTargetByName(2)) {
            setHitTarget(c);
            clearRoute();
        }
    }
}

void MainPlayer::approach(const BaseCreature& t)
{
    // No walk is requested in the middle of a hit or cast; a later call tries again.
    if (m_nState == enumCreature::STATE_FIGHT || m_nState == enumCreature::STATE_MAGIC) return;
    walkto(t.m_nMapX, t.m_nMapY);
}

void MainPlayer::actOnTarget(const std::shared_ptr<BaseCreature>& t)
{
    const int skill = control::nowSkillID();
    auto face = [&](const BaseCreature& c) { m_nDir = BaseFunctions::CalcTitleDir(m_nMapX, m_nMapY, c.m_nNewMapX, c.m_nNewMapY); };
    if (skill == 1000 || m_nJob == enumCreature::JOB_WARRIOR) {
        if (onRing(*this, *t, 1)) {
            face(*t);
            SetMotionState(enumCreature::STATE_FIGHT, skill, t);
        } else if (m_nMapX == t->m_nMapX && m_nMapY == t->m_nMapY) {
            // Standing on the target's own cell is distance 0, so the adjacent test fails and
            // walking to the target would lead nowhere. One diagonal step away brings the player
            // next to it.
            walkto(t->m_nMapX - 1, t->m_nMapY + 1);
        } else if (m_BuffMap.count(1005)) {
            const bool inReach = onRing(*this, *t, 1) || onRing(*this, *t, 2) || onRing(*this, *t, 3) || onRing(*this, *t, 4);
            // With buff 1005 the hit reaches four cells. A target at offset (3,0) is hit from
            // here; one at (3,3) is approached, because the diagonal must be exactly 4.
            if (isonline1(m_nMapX, m_nMapY, t->m_nMapX, t->m_nMapY, 4) && inReach) {
                m_pNextPt.reset();
                face(*t);
                SetMotionState(enumCreature::STATE_FIGHT, skill, t);
            } else {
                approach(*t);
            }
        } else if (m_BuffMap.count(1001)) {
            // With buff 1001 a hit is also possible from exactly two cells away on a line.
            // Distance 1 was already handled by the first branch.
            if (isonline(m_nMapX, m_nMapY, t->m_nMapX, t->m_nMapY, 2) && onRing(*this, *t, 2)) {
                face(*t);
                SetMotionState(enumCreature::STATE_FIGHT, skill, t);
            } else {
                approach(*t);
            }
        } else {
            approach(*t);
        }
        return;
    }
    // A caster may have the player as target for 3004 alone; with another skill it would turn on
    // itself.
    if (t.get() == this && skill != 3004) return;
    face(*t);
    const auto& settings = stUserSettingsEndecoder::settinginfo;
    auto castOrWalk = [&](int id, const std::shared_ptr<BaseCreature>& on) {
        if (MagicTargetIsInRange(on.get(), 6)) SetMotionState(enumCreature::STATE_MAGIC, id, on);
        else walkto(on->m_nMapX, on->m_nMapY);
    };
    if (m_nJob == enumCreature::JOB_WIZZARD) {
        // At least two other monsters next to the player are needed. Learnt and ready are tested
        // separately on purpose of order: while 2007 is learnt but cooling, this branch is still
        // taken and no other skill is cast.
        if (settings.boAutohellThunder() && isNoColl(t.get()) && GetTargetsOtherCount(*this, 1) >= 2 &&
            characterDialog::m_cMagicArr.get(2007)) {
            if (learntReady(2007)) SetMotionState(enumCreature::STATE_MAGIC, 2007, t);
        } else if (skill == 2007 && learntReady(2007)) {
            auto hudTarget = control::Target.lock();
            // When 2007 is the selected skill, the HUD's target decides and must be within 2
            // cells, not the 6 that castOrWalk allows.
            if (hudTarget && MagicTargetIsInRange(hudTarget.get(), 2)) SetMotionState(enumCreature::STATE_MAGIC, 2007, hudTarget);
            else if (hudTarget && m_nState != enumCreature::STATE_FIGHT && m_nState != enumCreature::STATE_MAGIC)
                walkto(hudTarget->m_nMapX, hudTarget->m_nMapY);
        } else if (learntReady(skill)) {
            castOrWalk(skill, t);
        }
    } else if (m_nJob == enumCreature::JOB_TAOIST) {
        // Level 64 is the first that passes. While no pet lives this comes before poison and the
        // selected skill, and SetMotionState decides whether the cast goes out.
        if (settings.boAttID3005() && !m_myPetLife && m_nLevel > 63) {
            SetMotionState(enumCreature::STATE_MAGIC, 3005, nullptr);
        } else if (settings.boAutoPosion() && characterDialog::m_cMagicArr.get(3001) && characterDialog::m_cMagicArr.get(3002) &&
                   learntReady(3002) && !t->isPosion()) {
            castOrWalk(3001, t);
        } else if (learntReady(skill)) {
            castOrWalk(skill, t);
        }
    }
}

void MainPlayer::targetAndAttack()
{
    control* hud = control::instance.get();
    // 1. Target choice.
    if (m_boAutoAttack && !m_sFindMonster.empty()) {
        // A held target is not exchanged; a new one is looked for only after the old creature is
        // gone or was cleared.
        if (m_pHitTarget.expired())
            if (auto c = CreatureManager::GetNearByTargetByName(64)) setHitTarget(c);
    } else if (hud && hud->autoRoadShown(0) && m_boAutoHoot) {
        if (m_pHitTarget.expired()) {
            if (auto c = CreatureManager::GetNearByTarget(64)) setHitTarget(c);
            else Ineedguaji();
        }
    }
    // Locked after the choice above, so a target found in this call is acted on at once.
    auto t = m_pHitTarget.lock();
    // 2. Collection on the travel-quest gathering map.
    if (t && t->isMonster() && t->isCollection() && control::getYLCJquest()) {
        const int64_t now = int64_t(nowMs());
        if (!m_CollODe && now - _collTime >= 5000) {
            if (m_nMapX != t->m_nMapX && m_nMapY != t->m_nMapY) {
                if (gamemap::getme().m_APathList.empty()) gamemap::getme().findAPath(mapNow(), mapNow(), t->m_nMapX, t->m_nMapY);
            } else {
                LuaScript::sendLuaPack("youliquest_caijikaishi", t->szTmpID());
                _collTime = now;
                setCollecting(true);
            }
        } else if (!miningExpDialog::m_boIsRuning) {
            // Under way or within 5 s of a start: the bar goes on (each
            // finished bar, while the target stays, starts the next).
            setCollecting(true);
        }
        // Returning here keeps collection objects out of the attack rules and the hang-up search
        // below.
        return;
    }
    // 3. Attack.
    const bool ownPet = t && t->m_nMasterTmpID == szTmpID();
    // A living foreign target takes this branch even if it is an NPC or protected by the PK mode.
    // Nothing is done to it then, and hang-up does not search for a replacement.
    if (t && !ownPet && alive(*t) && isNoColl(t.get())) {
        if (!t->isNPC() && isCantAtt() && m_boAutoBattle) actOnTarget(t);
    } else if (t && ownPet && m_nJob == enumCreature::JOB_TAOIST && control::nowSkillID() == 3004 && t->m_nHp < t->m_nMaxHp) {
        SetMotionState(enumCreature::STATE_MAGIC, 3004, t);
    } else if (m_boAutoHoot) {
        // Reached without a target, or with one that is dead, a collection object or the player's
        // own pet in no need of 3004. The result is ignored because the search sets the target
        // itself.
        getAutoAttactRange(1000);
    } else if (randomStarDialog::m_boAutoTarget) {
        if (!t && m_boAutoAttack) {
            if (auto c = CreatureManager::GetNearByTarget(64)) setHitTarget(c);
            else Ineedguaji();
        }
    }
    // 4. Banner.
    if (hud && m_boAutoAttack && m_boAutoHoot && !hud->autoRoadShown(0) && !hud->autoRoadShown(1)) hud->StartautoRoad(1);
}

// ---------------------------------------------------------------- potions and return

void MainPlayer::AddDrug(const std::shared_ptr<stItem>& item)
{
    if (!item) return;
    const int id = item->dwBaseID;
    auto front = [&](std::vector<std::shared_ptr<stItem>>& list) { list.insert(list.begin(), item); };
    auto side = [&](int chosen, const auto& potions, const auto& packs, auto& potionList, auto& packList) {
        if (!listed(potions, id) && !listed(packs, id)) return;
        // AutoRunBefore uses just the front entry, so position is priority. With 40 chosen, item
        // 40 goes to the front of the potions, 41 to the front of the packs, a listed 38 to the
        // end of its list, and a listed 43 is left out.
        if (id == chosen) front(potionList);
        else if (id == chosen + 1) front(packList);
        else if (listed(potions, id) && id <= chosen) potionList.push_back(item);
        else if (listed(packs, id) && id <= chosen) packList.push_back(item);
    };
    side(stUserSettingsEndecoder::settinginfo.HPDrugid(), auxiliaryDialog::m_hparr, auxiliaryDialog::m_hppackarr, m_HPDrugs, m_HPDrugs_Pack);
    side(stUserSettingsEndecoder::settinginfo.MPDrugid(), auxiliaryDialog::m_mparr, auxiliaryDialog::m_mppackarr, m_MPDrugs, m_MPDrugs_Pack);
}

void MainPlayer::deleteDrug(const stItem& item)
{
    for (auto* list : {&m_HPDrugs, &m_HPDrugs_Pack, &m_MPDrugs, &m_MPDrugs_Pack})
        list->erase(std::remove_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == &item; }), list->end());
}

void MainPlayer::RefreshDrug()
{
    // The order is fixed when an item is added, from the setting in force at that moment. After a
    // change of the chosen potion the lists must be rebuilt for it to count; clearing first also
    // prevents double entries.
    m_HPDrugs.clear();
    m_HPDrugs_Pack.clear();
    m_MPDrugs.clear();
    m_MPDrugs_Pack.clear();
    for (const auto& item : bag::m_cAllItemMap.values()) AddDrug(item);
}

void MainPlayer::AutoRunBefore()
{
    if (m_nState == enumCreature::STATE_DIE) return;
    const auto& settings = stUserSettingsEndecoder::settinginfo;
    const int64_t now = int64_t(nowMs());
    // One kind: with potions listed, the first one when it does not lift the
    // value above the limit (else nothing); packs only without potions; the
    // buy-potions tip only without either. A use the bag refuses (its
    // cooldown runs) still counts for the spacing.
    auto keep = [&](bool on, int value, int maxValue, int percent, auto& potions, auto& packs, auto restore) {
        if (!on || value >= maxValue) return;
        // The product is formed in 64 bits: 30000000 times 80 would not fit a 32-bit int. The
        // division rounds down.
        const int limit = int(int64_t(maxValue) * percent / 100);
        if (value >= limit || now - m_nDrugCD <= DRUG_SPACING_MS) return;
        if (!potions.empty()) {
            // With a maximum of 1000 and 80 percent the limit is 800. A potion restoring 150 is
            // held back at 700, since 850 exceeds it, and used at 640, which gives 790. Packs are
            // used without this test.
            if (int64_t(value) + restore(*potions.front()) > limit) return;
            potions.front()->useItem();
            m_nDrugCD = now;
        } else if (!packs.empty()) {
            packs.front()->useItem();
            m_nDrugCD = now;
        } else if (control::instance && !control::instance->buyDrugShown()) {
            control::instance->setBuyDrug(true);
        }
    };
    // An item without an effect record counts as restoring 0, so the limit test does not hold it
    // back.
    auto hp = [](const stItem& i) { return i.ItemEffectBase ? i.ItemEffectBase->hpresume : 0; };
    auto mp = [](const stItem& i) { return i.ItemEffectBase ? i.ItemEffectBase->mpresume : 0; };
    // Both kinds share m_nDrugCD and the same time stamp. Health comes first, and a potion used
    // for it blocks the mana potion in this call and for the next 1000 ms.
    keep(settings.boKeepHp(), m_nHp, m_nMaxHp, settings.nHpValue(), m_HPDrugs, m_HPDrugs_Pack, hp);
    keep(settings.boKeepMp(), m_nMp, m_nMaxMp, settings.nMpValue(), m_MPDrugs, m_MPDrugs_Pack, mp);
}

void MainPlayer::AutoReturnCity()
{
    const auto& settings = stUserSettingsEndecoder::settinginfo;
    if (m_nState == enumCreature::STATE_DIE || !settings.boKeepReturnHp() || m_nHp >= m_nMaxHp) return;
    // The value must be strictly below the threshold: with a maximum of 900 and 25 percent, 224
    // triggers the return and 225 does not.
    if (double(m_nHp) >= double(m_nMaxHp) * settings.HpReturnValue() / 100.0) return;
    const int64_t now = int64_t(nowMs());
    if (now - m_nRetrunCD <= RETURN_SPACING_MS) return;
    const int id = settings.nHpReturnID();
    // With no such item in the bag the spacing time is not started, so the return can happen as
    // soon as one is there and a further call comes.
    if (bag::getItemCount(id) <= 0) return;
    if (auto item = bag::getbasestItem(id)) {
        // Refused by the bag (its cooldown runs) it still counts as used.
        item->useItem();
        m_nRetrunCD = now;
    }
}

} // namespace client
