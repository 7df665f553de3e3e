#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stSkillLvl.h"
#include "creatures/BaseCreature.h"

namespace client {

// The local player. Until the main-player subsystem is built it keeps the
// fields the game root reads and writes, and its operations only note that
// they were asked (StandInCalls) besides the flag changes they stand for.
class MainPlayer : public BaseCreature {
public:
    MainPlayer() { m_nType = enumCreature::TYPE_PLAYER; }

    int m_nLevel = 1;
    bool isDead = false;
    int m_nJob = enumCreature::JOB_WARRIOR;
    bool m_boAutoAttack = false;
    std::vector<int> m_sFindMonster;
    bool m_boAutoQuest = false;
    bool m_boAutoRoad = false;
    bool m_boAutoBattle = false;
    bool m_boTouchDown = false;
    std::weak_ptr<BaseCreature> m_pHitTarget;
    // Premium currency and bound premium currency, as the server last told.
    int m_dwMoney = 0;
    int m_dwBindMoney = 0;
    // The buffs on the player: buff id -> remaining amount.
    std::map<int, int> m_BuffMap;
    // The local player's creature id as decimal text.
    std::string m_strTmpID = "0";
    // The learnt skills with continuous casting on, by skill id.
    std::map<int, std::shared_ptr<stSkillLvl>> m_AutoMagics;

    void ClearnData();
    // Walks to the touched point, or attacks the hit target.
    void onTouch(float x, float y, bool start);
    void ClickSTOP();
    // Toggles automatic hunting.
    void SetAutoAttack(int range);
    void stopSutoAttack();
};

} // namespace client
