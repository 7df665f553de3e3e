#pragma once
#include <cstdint>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MsgDefines/AvatarBaseAbilityDecoder.h"
#include "StructDefines/stARpgAbility.h"
#include "StructDefines/stBuffInfo.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stSkillLvl.h"
#include "creatures/Player.h"

namespace client {

class stMapItem;

// The local player: a Player with the request gate through which every
// stand, walk, run, hit, cast and die of input and automatic play passes
// (SetMotionState tests the stage, the action lock and the spacing rules,
// sends the move (542) or attack (562) request and starts the motion at
// once), walking with its side-steps, touch to walk, and the idle step that
// follows the map view's route and visits NPCs; automatic play (continuous
// casts, hunting and hang-up, potions and return) is in MainPlayerAuto.cpp.
class MainPlayer : public Player {
public:
    MainPlayer();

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
    // Every set of the main player's level also reaches the base values, the
    // HUD's level label and skill wheel, the character window and the role
    // data the channel and analytics reports carry.
    void set_m_nLevel(int level) override;
    // A changed look or title also refreshes an open character window.
    void featureChanged(const stCretFeature& feature) override;
    void newFeatureChanged(NewCreatureFeature& feature) override;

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
    // Premium currency (yuanbao) and bound premium currency, as the server last
    // told: unsigned 32-bit as the records carry them. The premium currency is
    // written through set_m_dwMoney.
    uint32_t m_dwMoney = 0;
    uint32_t m_dwBindMoney = 0;
    // Stores the premium currency. A rise over the last value runs the
    // top-up completion check, but not the first value of the session (the
    // balance the player logs in with is no payment); then the channel and
    // analytics role data take the balance.
    void set_m_dwMoney(uint32_t amount);
    bool m_boMoneyKnown = false;
    // Gold and bound gold. Every write of the four amounts goes through its
    // setter, which shows it in the bag while the bag is shown.
    uint32_t m_dwGold = 0;
    uint32_t m_dwBindGold = 0;
    void set_m_dwGold(uint32_t amount);
    void set_m_dwBindGold(uint32_t amount);
    void set_m_dwBindMoney(uint32_t amount);
    // The base values the server last sent: a copy of the whole record of the
    // base-values message, read and written by field name. The level and
    // experience messages write into it; the experience bar reads it.
    AvatarBaseAbilityDecoder baseability;
    // The second set of combat values the server sends with the combat
    // values; kept, not shown.
    stARpgAbility getstAbility;
    uint32_t m_GuildJF = 0;
    // Hero slot (1 to 5) -> the living hero's pet base id; whether the ordinary pet lives.
    std::map<int, int> m_LivePets;
    bool m_myPetLife = false;
    // Set while the bag is full: automatic pick-up then treats the bag as full.
    bool m_boAutoPickError = false;
    // The ground items automatic pick-up may go for, one list per class 0 to
    // 4 (each item in the list of its first class), and the item last tapped.
    std::array<std::vector<std::shared_ptr<stMapItem>>, 5> m_AutoPickMap;
    std::weak_ptr<stMapItem> m_pMouseMapClickItem;
    // Rebuilds the five lists from every item of the map view's store.
    void RefreshMapItem();
    // At most once every 1500 ms, counted from the player's creation: each
    // list with the nearest first and the items refused as another's behind.
    void SortPickItems();
    static constexpr int SORT_PICK_INTERVAL_MS = 1500;
    int64_t lastSortTime = 0;
    // Asks for the first ground item on that cell (the player's own, each
    // frame), whatever the pick settings: at most one request (672) per
    // PICK_SPACING_MS; with the bag full only the bag-full tip, at most once
    // per BAG_FULL_TIP_MS, and nothing sent.
    void PickUpItem(int x, int y);
    static constexpr int PICK_SPACING_MS = 800;
    static constexpr int BAG_FULL_TIP_MS = 4000;
    int64_t m_nLastPickTime = 0;
    int64_t nNOBAG = 0;
    // The pick-up route step of hunting and hang-up: a route to the first
    // item of the first non-empty list, when it is the player's own, nobody's,
    // or the player is in a team. Nothing while the bag is full.
    void autoPickItem();
    // The bag has room and some list holds an item.
    bool havePickItem() const;
    // The buffs on the player, by buff id.
    std::map<int, stBuffInfo> m_BuffMap;
    // The learnt skills with continuous casting on, by skill id.
    std::map<int, std::shared_ptr<stSkillLvl>> m_AutoMagics;


    // Empties what belongs to this role and would otherwise show as the next
    // role's: guild points, hero summons, buffs, the bag map and the character
    // window's worn items, properties, learnt skills and shortcuts (the
    // warehouse map is kept).
    void ClearnData();
    // Once only: the creature's own disposal, then ClearnData and everything
    // the player asked for or kept (target, continuous casts, queued
    // requests, route point, hunt list, touch marker).
    void dispose() override;
    // Walks to the touched point, or attacks the hit target.
    void onTouch(float x, float y, bool start);
    void ClickSTOP();
    // Shows the marker's current frame (nClickindex) on the touched cell.
    void showClickFrame();

    // ---- hunting and hang-up (MainPlayerAuto.cpp)
    // The attack target: its temp id is remembered (not for NPCs and
    // collection objects), a monster sets the fighting flag, and the HUD
    // target frame shows it.
    void setHitTarget(const std::shared_ptr<BaseCreature>& target);
    // Hunting on or off; the auto-attack banner follows.
    void set_m_boAutoAttack(bool on);
    // Hang-up on or off: the HUD's hang-up button, and each change reported
    // once to the server's scripts ("SetGuaJiStatus").
    void set_m_boAutoHoot(bool on);
    // The hang-up button: toggles hang-up and, when on, looks for a monster
    // within `range` (squared cells) or asks the server for one.
    void SetAutoAttack(int range = 2000);
    // The hang-up search's target, or none (only in hang-up mode).
    std::shared_ptr<BaseCreature> getAutoAttactRange(int range = 2000);
    void stopSutoAttack(bool = true);
    // Asks the server's scripts to lead the player to monsters, at most once per 5000 ms.
    void Ineedguaji();
    static constexpr int GUAJI_REQUEST_SPACING_MS = 5000;
    // The attack button: without a target, the HUD's or the nearest monster.
    void AutoAttack();
    // The HUD's target switch: 1 players, otherwise monsters.
    void setAutoSelectTarget(int type);
    // The attack target may be attacked under the PK mode.
    bool isCantAtt() const;
    static bool isNoColl(const BaseCreature* c) { return c && !c->isCollection(); }
    static bool isonline1(int x1, int y1, int x2, int y2, int rate = 2);
    int GetTargetsOtherCount(const BaseCreature& c, int nRange = 1) const;
    int GetAroundTargetsCount(int nRange = 1) const;
    bool GetXYtoRate(int x, int y, int nRange = 5) const;
    // The gathering flag. On, the gathering bar takes its caption and starts
    // a cycle unless one is filling; off only clears the flag.
    void setCollecting(bool on);
    bool isguajizhuangtai = false;
    bool m_bgJBOOLEAN = false;
    // A collection is under way, and when the last one started (ms).
    bool m_CollODe = false;
    int64_t _collTime = 0;
    bool m_boIsColl = false;

    // ---- potions and return (MainPlayerAuto.cpp)
    std::vector<std::shared_ptr<stItem>> m_HPDrugs, m_HPDrugs_Pack, m_MPDrugs, m_MPDrugs_Pack;
    int64_t m_nDrugCD = 0;
    int64_t m_nRetrunCD = 0;
    static constexpr int DRUG_SPACING_MS = 1000;
    static constexpr int RETURN_SPACING_MS = 10000;
    void AddDrug(const std::shared_ptr<stItem>& item);
    void deleteDrug(const stItem& item);
    void RefreshDrug();
    // The potion step (every frame before the idle step).
    void AutoRunBefore();
    // The return step (after each hit taken).
    void AutoReturnCity();
    // Everything automatic stops (the player died).
    void stopAllAutomaticAction();
    // Left and right volume (0..1 each) of a sound at a draw position: the
    // ears sit one cell width to either side; a sound fades over ten cells.
    std::pair<float, float> getdistance(float drawX, float drawY) const;
    // The cell that many steps from the current cell in a direction; none
    // for a direction outside 0..7.
    std::optional<std::pair<int, int>> GetFrontTitle(int dir, int steps) const;
    std::optional<std::pair<int, int>> GetFireTitle(int dir, int steps = 1) const { return GetFrontTitle(dir, steps); }
    // The visit request (1064) for an NPC; sayId is not sent.
    void sendclicknpc(int32_t dwid, int x, int y, int sayId);

private:
    // Idle-step parts of automatic play.
    bool continuousCasts();
    void huntWhileWalking(const std::shared_ptr<BaseCreature>& onNext);
    void targetAndAttack();
    void actOnTarget(const std::shared_ptr<BaseCreature>& target);
    void approach(const BaseCreature& target);
    std::shared_ptr<BaseCreature> hangUpSearch(int range);
    bool learntReady(int skillId) const;
};

} // namespace client
