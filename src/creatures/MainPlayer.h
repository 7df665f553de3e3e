#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "creatures/Player.h"

namespace client {

// The local player: a Player with input, request locks and automatic play.
// Until the main-player subsystem is built it keeps the fields the game root
// and the creatures read and write, and its operations only note that they
// were asked (StandInCalls) besides the flag changes they stand for.
class MainPlayer : public Player {
public:
    MainPlayer() { m_nJob = enumCreature::JOB_WARRIOR; }

    bool isMainPlayer() const override { return true; }

    bool m_boAutoAttack = false;
    std::vector<std::string> m_sFindMonster;
    bool m_boAutoQuest = false;
    bool m_boAutoRoad = false;
    bool m_boAutoBattle = false;
    bool m_boAutoHoot = false;
    bool m_boTouchDown = false;
    // The action lock: released by the creature base when a motion ends or a move is refused.
    bool m_boLock = false;
    // Set by the level-up message just before the level-up cast.
    bool m_boIsUpLevel = false;
    bool m_boIsMinging = false;
    std::weak_ptr<BaseCreature> m_pHitTarget;
    // The attack target's temp id; a creature with it coming into sight is the target again.
    std::string m_szTargetTmpID;
    int m_nPKModel = enumCreature::PKMODEL_PEACEMODE;
    int m_nGuildOwner = 0;
    // Premium currency and bound premium currency, as the server last told.
    int m_dwMoney = 0;
    int m_dwBindMoney = 0;
    // The buffs on the player: buff id -> remaining amount.
    std::map<int, int> m_BuffMap;

    void ClearnData();
    // Walks to the touched point, or attacks the hit target.
    void onTouch(float x, float y, bool start);
    void ClickSTOP();
    // Toggles automatic hunting.
    void SetAutoAttack(int range);
    void stopSutoAttack();
    // Everything automatic stops (the player died).
    void stopAllAutomaticAction();
    // Left and right volume (0..1 each) of a sound at a draw position: full
    // within one cell to either side, nothing at ten cells.
    std::pair<float, float> getdistance(float drawX, float drawY) const;
    // The cell that many steps from the current cell in a direction.
    std::pair<int, int> GetFrontTitle(int dir, int steps) const;
    std::pair<int, int> GetFireTitle(int dir, int steps = 1) const { return GetFrontTitle(dir, steps); }
    // The visit request (1064) for an NPC; sayId is not sent.
    void sendclicknpc(int32_t dwid, int x, int y, int sayId);
};

} // namespace client
