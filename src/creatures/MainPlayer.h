#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <memory>
#include <vector>

#include "creatures/BaseCreature.h"
#include "network/Struct.h"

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
    std::vector<std::string> m_sFindMonster;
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

    // Requests that wait until the player stands, holds or is beaten (teleport calls).
    std::deque<std::unique_ptr<Struct>> m_nextAction;
    // When hang-up last asked for or was refused monsters (ms).
    int64_t m_nGuajiTime = 0;
    // The guild id of the castle-owning guild; the player's own guild (0: none).
    int m_nGuildOwner = 0;
    int m_nGuildID = 0;
    // The NPC to visit when near it, and a script destination kept to plan again.
    int m_nFindNpc = 0;
    int m_nDestMap = 0;
    int m_nDestX = 0;
    int m_nDestY = 0;

    // One walk or run request toward a cell.
    void walkto(int x, int y, bool bomousedown = false);

    void ClearnData();
    // Walks to the touched point, or attacks the hit target.
    void onTouch(float x, float y, bool start);
    void ClickSTOP();
    // Toggles automatic hunting.
    void SetAutoAttack(int range);
    void stopSutoAttack();
};

} // namespace client
