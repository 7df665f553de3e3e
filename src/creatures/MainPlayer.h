#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <string>
#include <memory>
#include <vector>

#include "creatures/BaseCreature.h"
#include "network/Struct.h"

namespace client {

// The local player and its request gate: every stand, walk, run, hit, cast
// and die asked by input or automatic play passes SetMotionState, which
// tests the stage, the action lock and the spacing rules, sends the move
// (542) or attack (562) request and starts the motion at once. Walking:
// walkto with its side-steps, touch to walk, and the idle step that follows
// the map view's route and visits NPCs. Hunting, pick-up and potions come
// with automatic play; their operations here still only note that they were
// asked (StandInCalls).
class MainPlayer : public BaseCreature {
public:
    MainPlayer() { m_nType = enumCreature::TYPE_PLAYER; }

    static constexpr int HIT_SPACING_MS = 950;
    static constexpr int CAST_SPACING_MS = 800;
    static constexpr int WIZARD_WALK_AFTER_CAST_MS = 700;

    // ---- the request gate
    bool SetMotionState(int nState, int nSkillId = 0, std::shared_ptr<BaseCreature> target = nullptr,
                        bool boForceChangeMap = false);
    void sendwalk(int nSetp = 1, bool boForceChangeMap = false);
    bool CheckWalk_RunDelayTime() const;
    bool CheckHitDelayTime() const;
    bool CheckMagicDelayTime() const;
    bool TargetIsInRange(const BaseCreature* target, int range = 1) const;
    bool MagicTargetIsInRange(const BaseCreature* target, int range = 1) const;
    static bool isonline(int x1, int y1, int x2, int y2, int rate = 2);
    int GetHalfmoonTargetsCount(int nRange = 2) const;
    std::optional<std::pair<int, int>> GetFrontTitle(int nDir, int nStep) const;
    std::optional<std::pair<int, int>> GetFireTitle(int nDir, int rate = 1) const { return GetFrontTitle(nDir, rate); }
    // The hit effect of the next hit: 1005, 1001, 1004, 1003 or 1000.
    int chooseHitEffect() const;
    // Enters a motion; entering stand or hold clears the lock.
    void SetMotionFrame(int nState, bool boCreate = false);
    // The main player never takes actions from the delayed message queue.
    bool processMsg() { return false; }

    bool m_boLock = false;
    bool m_boIsUpLevel = false;
    int64_t m_nStartMoveTime = -100000;
    int64_t m_nStartHitTime = -100000;
    int64_t m_nStartMagicTime = -100000;
    int m_nWalkTime = 600;
    int64_t m_nWarModeTime = 0;
    int m_nNowHitEffectID = 1000;
    int m_nNextHitEffectID = 1000;

    // The move request's check value: CRC-32 of the request's cell, direction,
    // step, move type and counter, mixed with the key agreed with the server
    // (setting "game.moveCheckKey"; no key built in).
    static inline uint32_t moveCheckKey = 0;
    static uint32_t moveCheckValue(int dir, int step, int x, int y, int movetype, uint32_t counter);

    // ---- walking
    void update(int64_t nTime);
    void UpdateOperate();
    void AutoTargetting();
    int findrunpath(int bDir, int nStep) const;
    void ClickSTART(int x, int y);
    void sendclicknpc(uint32_t dwid, int x, int y);
    // Left and right volume of a sound at a draw position.
    std::pair<float, float> getdistance(float nDrawX, float nDrawY) const;
    // The route point being walked to.
    std::optional<std::pair<int, int>> m_pNextPt;
    // The touch marker's cell (none: hidden) and its frame.
    std::optional<std::pair<int, int>> m_ClickCell;
    int nClickindex = 1;
    int64_t nClicktime = 0;
    // The HUD joystick's direction (-1 released) and step, as the HUD reads it.
    int joystickDirection = -1;
    int joystickStep = 0;
    // Calls of onTouch so far (the game root's touch tests count them).
    static inline int touchesSeen = 0;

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
