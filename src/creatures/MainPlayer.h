#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "StructDefines/stBuffInfo.h"
#include "StructDefines/stSkillLvl.h"
#include "creatures/Player.h"

namespace client {

// The local player: a Player with the request gate through which every
// stand, walk, run, hit, cast and die of input and automatic play passes
// (SetMotionState tests the stage, the action lock and the spacing rules,
// sends the move (542) or attack (562) request and starts the motion at
// once), walking with its side-steps, touch to walk, and the idle step that
// follows the map view's route and visits NPCs. Hunting, pick-up and potions
// come with automatic play: their operations still only note that they were
// asked (StandInCalls).
class MainPlayer : public Player {
public:
    MainPlayer() { m_nJob = enumCreature::JOB_WARRIOR; }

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
    // The hit effect of the next hit: 1005, 1001, 1004, 1003 or 1000.
    int chooseHitEffect() const;
    // Entering stand from another state marks the idle time; stand and hold clear the lock.
    void SetMotionFrame(int nState, bool boCreate = false) override;

    // The move request's check value: CRC-32 of the request's direction,
    // step, cell, move type and a running counter, mixed with the key agreed
    // with the server (setting "game.moveCheckKey"; no key built in).
    static inline uint32_t moveCheckKey = 0;
    static uint32_t moveCheckValue(int dir, int step, int x, int y, int movetype, uint32_t counter);

    // ---- walking
    void update(uint32_t now) override;
    void UpdateOperate() override;
    void AutoTargetting();
    // One walk or run request toward a cell, with a side-step when blocked.
    void walkto(int x, int y, bool bomousedown = false);
    // The side-step direction, or 255 when there is none.
    int findrunpath(int bDir, int nStep) const;
    void ClickSTART(int x, int y);
    // The route point being walked to.
    std::optional<std::pair<int, int>> m_pNextPt;
    // The touch marker's cell (none: hidden) and its frame.
    std::optional<std::pair<int, int>> m_ClickCell;
    int nClickindex = 1;
    uint32_t nClicktime = 0;
    // The touch marker's picture ("mainclick_<n>_1" of the creature atlas),
    // centred on the touched cell in the map view's marker layer.
    std::shared_ptr<platform::Image> m_ClickImage;
    // The HUD joystick's direction (-1 released) and step, as the HUD reads it.
    int joystickDirection = -1;
    int joystickStep = 0;
    // Calls of onTouch so far (the game root's touch tests count them).
    static inline int touchesSeen = 0;

    // Requests that wait until the player stands, holds or is beaten (teleport calls).
    std::deque<std::unique_ptr<Struct>> m_nextAction;
    // When hang-up last asked for or was refused monsters (ms).
    int64_t m_nGuajiTime = 0;
    // The NPC to visit when near it, and a script destination kept to plan again.
    int m_nFindNpc = 0;
    int m_nDestMap = 0;
    int m_nDestX = 0;
    int m_nDestY = 0;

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
    uint32_t m_dwGold = 0;
    uint32_t m_dwBindGold = 0;
    // The base values the server last sent (experience bar, level, health and mana on entry).
    struct BaseAbility {
        uint32_t dwLevel = 0;
        int64_t i64NowExp = 0;
        int64_t i64MaxExp = 0;
        int nNowHp = 0;
        int nNowMp = 0;
    };
    BaseAbility baseability;
    uint32_t m_GuildJF = 0;
    // Hero slot (1 to 5) -> the living hero's pet base id; whether the ordinary pet lives.
    std::map<int, int> m_LivePets;
    bool m_myPetLife = false;
    // Set while the bag is full: automatic pick-up then treats the bag as full.
    bool m_boAutoPickError = false;
    // The buffs on the player, by buff id.
    std::map<int, stBuffInfo> m_BuffMap;
    // The learnt skills with continuous casting on, by skill id.
    std::map<int, std::shared_ptr<stSkillLvl>> m_AutoMagics;

    void ClearnData();
    // Walks to the touched point, or attacks the hit target.
    void onTouch(float x, float y, bool start);
    void ClickSTOP();
    // Shows the marker's current frame (nClickindex) on the touched cell.
    void showClickFrame();
    // Toggles automatic hunting.
    void SetAutoAttack(int range);
    void stopSutoAttack();
    // Everything automatic stops (the player died).
    void stopAllAutomaticAction();
    // Left and right volume (0..1 each) of a sound at a draw position: the
    // ears sit one cell width to either side; a sound fades over ten cells.
    std::pair<float, float> getdistance(float drawX, float drawY) const;
    // The cell that many steps from the current cell in a direction.
    std::pair<int, int> GetFrontTitle(int dir, int steps) const;
    std::pair<int, int> GetFireTitle(int dir, int steps = 1) const { return GetFrontTitle(dir, steps); }
    // The visit request (1064) for an NPC; sayId is not sent.
    void sendclicknpc(int32_t dwid, int x, int y, int sayId);
};

} // namespace client
