/*
 * Runs one creature on the map, turning queued messages into motions, frames, offsets and a screen
 * position. Messages enter through pushDelayMsg; ProcessPackage hands them to a handler when the
 * creature is idle, and the handler sets fields and calls SetMotionFrame, which stamps the start
 * time that update later tests for the motion's end. Two cells are kept: m_nMapX/m_nMapY, from
 * which the creature is drawn, and m_nNewMapX/m_nNewMapY, the logical cell registered with
 * CreatureManager. During a step update slides the offset between them, and arriveAtTarget makes
 * them equal again. Effects, damage numbers, shadow and name hang on the same clock, and dispose
 * detaches all of it from the shared registries.
 */
#include "creatures/BaseCreature.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "MsgDefines/AvaterBeatenDecoder.h"
#include "creatures/Player.h"
#include "MsgDefines/AvaterInSightDecreationDecoder.h"
#include "MsgDefines/AvaterMoveDecoder.h"
#include "MsgDefines/AvatorMagicDecoder.h"
#include "MsgDefines/AvatorMagicEncoder.h"
#include "MsgDefines/AvatorSpellDecoder.h"
#include "MsgDefines/CretLifestateChangeDecoder.h"
#include "StructDefines/NewCreatureFeature.h"
#include "StructDefines/stCretFeature.h"
#include "core/Brov_Main.h"
#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "creatures/monstertalkpanel.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "engine/getNumberTextures.h"
#include "magicsystem/MagicManager.h"
#include "magicsystem/stMagicInfo.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "ui/team/TeammDialog.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {


namespace {

// The HUD's coordinate label follows the main player's cell.
void showCellOnHud(int x, int y) {
    if (control::instance) control::instance->setMapLocation(gamemap::ins ? gamemap::ins->m_szMapName : std::string(), x, y);
}

// The states that travel between cells: while one runs, update slides the draw offset, and at its
// end update commits the target cell.
bool isMove(int state) {
    return state == enumCreature::STATE_WALK || state == enumCreature::STATE_RUN ||
           state == enumCreature::STATE_RUSH || state == enumCreature::STATE_BACK ||
           state == enumCreature::STATE_HORSERUN;
}

bool magicRowHas(const MagicManager::Row& row, const char* key) { return row.find(key) != row.end(); }
// A missing key and text that std::stoi rejects both give 0, so a caller that must tell "absent"
// from "0" has to ask magicRowHas first.
int magicRowInt(const MagicManager::Row& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end()) return 0;
    try {
        return std::stoi(it->second);
    } catch (...) {
        return 0;
    }
}
std::string magicRowText(const MagicManager::Row& row, const char* key) {
    auto it = row.find(key);
    return it == row.end() ? std::string() : it->second;
}

const stMotionInfo* rowOf(const BaseCreature& c) { return c.getMotionInfo(); }

} // namespace

// ---------------------------------------------------------------- statics

uint32_t BaseCreature::now() { return uint32_t(StageEngine::getme().clock().nowMs()); }

// Gives a value from 0 to bound - 1, and 0 for a bound of 0 or less. The clamp covers a `random`
// hook that returns exactly 1.0: with bound 10 that would give 10, and becomes 9.
int BaseCreature::randomInt(int bound) const {
    if (bound <= 0) return 0;
    double r;
    if (random) {
        r = random();
    } else {
        // One generator with a fixed seed serves all creatures, so the sequence repeats from run
        // to run as long as the calls come in the same order.
        static std::mt19937 gen(20261227);
        r = std::uniform_real_distribution<double>(0.0, 1.0)(gen);
    }
    return std::clamp(int(r * bound), 0, bound - 1);
}

// Gives the state's part of a frame name. The index matters only for FIGHT and MAGIC, where values
// other than 0 and 1 give an empty text, as does a state without a case.
std::string BaseCreature::imagedefine(int state, int index) {
    switch (state) {
    case enumCreature::STATE_STAND: return "stand_";
    case enumCreature::STATE_WALK: return "walk_";
    case enumCreature::STATE_RUN: return "run_";
    case enumCreature::STATE_FIGHT: return index == 1 ? "fight_banyue_" : index == 0 ? "fight_qingkan_" : "";
    case enumCreature::STATE_MAGIC: return index == 0 || index == 1 ? "magic_shangju_" : "";
    case enumCreature::STATE_BEATEN: return "beaten_";
    case enumCreature::STATE_DIE: return "die_";
    case enumCreature::STATE_BACK: return "beaten_";
    case enumCreature::STATE_HOLD: return "hold_";
    case enumCreature::STATE_HORSERUN: return "run_"; // and STATE_DEAD
    default: return "";
    }
}

// Gives the logical cell, which during a step is already the destination and not the cell being
// drawn; nullopt while there is no main player.
std::optional<std::pair<int, int>> BaseCreature::mainPlayerCell() {
    if (!Game::hasMainPlayer()) return std::nullopt;
    const MainPlayer& me = Game::mainPlayer();
    return std::make_pair(me.m_nNewMapX, me.m_nNewMapY);
}

// ---------------------------------------------------------------- life

BaseCreature::BaseCreature() {
    m_DressImage = platform::Image::create();
    m_BottomEffectLayer = platform::Sprite::create();
    m_TopEffectLayer = platform::Sprite::create();
    m_EffectImage = platform::Image::create();
    m_EffectImagein = platform::Image::create();
    m_NameAndHP = platform::Sprite::create();
    m_HpBmpBg = platform::Image::create();
    m_HpBmp = platform::Image::create();
    m_SelectImage = platform::Image::create();
    m_shadowImage = platform::Image::create();
    m_shadowImage->setTouchable(false);
    // Needs the display parts created above. During construction virtual calls do not reach a
    // subclass's override, so a subclass that needs its own timing has to set the motion again.
    SetMotionFrame(enumCreature::STATE_STAND);
    setImageLayer();
    m_nDir = 4;
    // Touches are picked through inTouch, not through the display tree.
    setTouchable(false);
}

// Covers a creature destroyed without dispose(); after dispose() the list is empty and nothing
// happens here.
BaseCreature::~BaseCreature() {
    for (auto& n : m_HealthShowArray)
        if (n) n->dispose();
}

// Detaches the creature from everything that can still find it, then releases its parts. The flag
// is set before any step, so a call that comes back in from one of them returns at once.
void BaseCreature::dispose() {
    if (disposedOnce_) return;
    disposedOnce_ = true;
    // 1. targets
    if (Game::hasMainPlayer()) {
        MainPlayer& me = Game::mainPlayer();
        // The handle and the id text are cleared together, because OnLifeState recognises the
        // target by the id alone.
        if (me.m_pHitTarget.lock().get() == this) {
            me.setHitTarget(nullptr);
            me.m_szTargetTmpID.clear();
        }
    }
    // Through the property: the target frame and its menu go with the target.
    if (control::Target.lock().get() == this) control::setTarget(nullptr);
    // Held alive until the end: the registry may hold the last reference.
    auto self = sharedFromThis();
    // 2. registry and draw row
    CreatureManager::Remove(m_szTmpID);
    if (gamemap::ins) gamemap::ins->RemoveDrawCreature(this);
    // Uses the logical cell, because that is the one setNewMapXY registers the creature under.
    CreatureManager::removeCreatureXY(this, m_nNewMapX, m_nNewMapY);
    // 3. display parts
    m_nFrameInterval.clear();
    for (auto& n : m_HealthShowArray)
        if (n) n->dispose();
    m_HealthShowArray.clear();
    m_szName.clear();
    extName.clear();
    m_szTmpID.clear();
    for (auto* part : {&m_DressImage, &m_shadowImage, &m_EffectImage, &m_EffectImagein, &m_SelectImage, &m_HpBmp,
                       &m_HpBmpBg}) {
        if (*part) (*part)->removeFromParent(true);
    }
    if (m_NameTF) m_NameTF->removeFromParent(true);
    for (auto* layer : {&m_BottomEffectLayer, &m_TopEffectLayer, &m_NameAndHP})
        if (*layer) (*layer)->removeFromParent(true);
    ability.clone(stARpgAbility().GetData());
    m_nMasterTmpID.clear();
    StopAllLastEffect();
    // 4. queued messages
    for (auto& m : m_MsgList) {
        if (!m) continue;
        // The command is read before the message is moved away. Move and magic messages go back
        // through putMsg, as their handlers would have done; the others are cleared here and freed
        // with the list.
        const int number = m->cmd();
        if (number == AvaterMoveDecoder::value || number == AvatorMagicDecoder::value)
            StructBase::putMsg(std::move(m));
        else
            m->Clear();
    }
    m_MsgList.clear();
    // 5.
    m_nGuildWarID = 0;
    m_bIsSTANDTime = 0;
    if (m_cTalkpanel) {
        m_cTalkpanel->Clear();
        m_cTalkpanel->removeFromParent(true);
        m_cTalkpanel.reset();
    }
    // The base part goes last, as the steps above still work on this display object and its
    // children.
    Sprite::dispose();
}

// ---------------------------------------------------------------- setters

uint32_t BaseCreature::tmpId() const {
    // An empty or unreadable id gives 0. The narrowing to 32 bits lets signed and unsigned texts
    // of one id agree: "-1" and "4294967295" both give 4294967295.
    if (m_szTmpID.empty()) return 0;
    try {
        return uint32_t(int64_t(std::stoll(m_szTmpID)));
    } catch (...) {
        return 0;
    }
}

void BaseCreature::set_m_szName(const std::string& name) {
    if (name == m_szName) return;
    m_szName = name;
    setNameImage();
}

// A level change also goes through setNameImage; an equal level returns first and spares that
// work.
void BaseCreature::set_m_nLevel(int level) {
    if (level == m_nLevel) return;
    m_nLevel = level;
    setNameImage();
}

void BaseCreature::set_m_nDress(int dress) { m_nDress = dress; }

void BaseCreature::set_m_nDir(int dir) { m_nDir = dir; }

// isSummon is derived from the type id on each call by searching the role model list, so the id
// should change through this setter or the flag goes stale.
void BaseCreature::set_m_dwCretTypeId(int id) {
    m_dwCretTypeId = id;
    const auto& list = mydb_gamecfg::mydb_monster_RoleModel_Array;
    isSummon = std::find(list.begin(), list.end(), int64_t(id)) != list.end();
}

// Keeps CreatureManager's cell index in step with the fields: the creature is removed under the
// old cell before the coordinates change and added under the new one after. A call with the cell
// it already holds returns early and registers nothing, even if the creature was not in the index
// yet.
void BaseCreature::setNewMapXY(int x, int y) {
    if (x == m_nNewMapX && y == m_nNewMapY) return;
    CreatureManager::removeCreatureXY(this, m_nNewMapX, m_nNewMapY);
    m_nNewMapX = x;
    m_nNewMapY = y;
    CreatureManager::addCreatureXY(this, x, y);
}

void BaseCreature::setability(const stARpgAbility& record) { ability.clone(record.GetData()); }

void BaseCreature::setHp(int hp) {
    m_nHp = hp;
    setHpMpImage();
}

void BaseCreature::setMaxHp(int maxHp) {
    m_nMaxHp = maxHp;
    setHpMpImage();
}

// Stores all four values before the single setHpMpImage call, so the bar is not built from a mix
// of old and new numbers.
void BaseCreature::HealthChange(int hp, int maxHp, int mp, int maxMp) {
    m_nHp = hp;
    m_nMp = mp;
    m_nMaxHp = maxHp;
    m_nMaxMp = maxMp;
    setHpMpImage();
}

// ---------------------------------------------------------------- motion

void BaseCreature::SetMotionFrame(int state, bool created) {
    // Starts a motion. The frame index and frame clock restart only when the state differs, while
    // the motion's start stamp in the switch is renewed on each call. A FIGHT set again during a
    // FIGHT therefore runs on from its current frame, but for a whole new m_nFightTime.
    const uint32_t t = now();
    if (state != m_nState) {
        m_dwFrameIndex = 1;
        mLastUpdateTime = t;
    }
    m_nState = state;
    const stMotionInfo* row = rowOf(*this);
    // The timing depends on the current hit id and effect direction flag, so callers must set
    // those before calling; OnMagic follows that order.
    MotionTiming timing = motionTiming(row, state, m_nNowHitEffectID, m_boEffectDir);
    m_nMaxFrame = timing.frames;
    // Sets the end of war mode 700 to 900 ms ahead, as randomInt(201) gives 0 to 200. Until then
    // update returns a player to HOLD instead of STAND.
    auto warMode = [&] { m_nWarModeTime = t + 700 + uint32_t(randomInt(201)); };
    switch (state) {
    case enumCreature::STATE_STAND:
    case enumCreature::STATE_BEATEN:
    case enumCreature::STATE_HOLD:
        // These states store no duration of their own; update ends them once frame count times
        // interval has passed since this stamp.
        m_nLastUpdateTime = t;
        // Plays the sound in about three of ten cases, as 0, 1 and 2 out of 0 to 9 pass. An audio
        // id of 0 means the creature has no sounds.
        if (state == enumCreature::STATE_BEATEN && randomInt(10) < 3 && m_nAudioAudioId != 0)
            playSound("sound_obj_" + std::to_string(m_nAudioAudioId) + "_beaten");
        break;
    case enumCreature::STATE_WALK:
    case enumCreature::STATE_RUN:
    case enumCreature::STATE_HORSERUN: // and STATE_DEAD
        // Filled from the timing row only while it is still 0; a duration that is already there is
        // kept, whatever the new row says.
        if (m_nWalkTime == 0 && timing.moveDuration > 0) m_nWalkTime = timing.moveDuration;
        m_nStartMoveTime = t;
        break;
    case enumCreature::STATE_FIGHT: {
        m_boNeedToDrawEffect = true;
        // The effect keeps the direction the attack started with, so a turn during the motion does
        // not swing it round.
        m_nEffectDir = m_nDir;
        m_nStartHitTime = t;
        warMode();
        // The duration is fixed here, so the shortened interval that update uses while messages
        // wait does not cut a FIGHT short, as it does a MAGIC.
        m_nFightTime = timing.total();
        if (isPlayer() || isMonsterPlayer()) {
            const char* suffix = nullptr;
            switch (m_nNowHitEffectID) {
            case 1000: suffix = "0"; break;
            case 1001: suffix = "2"; break;
            case 1003: suffix = "5"; break;
            case 1004:
            case 1005: suffix = "3"; break;
            default: break;
            }
            if (suffix) playSound(std::string("sound_obj_0_fight_") + suffix);
        }
        if (randomInt(10) < 3 && m_nAudioAudioId != 0)
            playSound("sound_obj_" + std::to_string(m_nAudioAudioId) + "_fight");
        break;
    }
    case enumCreature::STATE_MAGIC: {
        m_nStartMagicTime = t;
        m_nEffectDir = m_nDir;
        auto* me = isMainPlayer() ? static_cast<MainPlayer*>(this) : nullptr;
        // The flag is used up by one cast: that cast leaves the war mode time alone, and the next
        // one sets it again.
        if (me && me->m_boIsUpLevel)
            me->m_boIsUpLevel = false;
        else
            warMode();
        if (randomInt(10) < 3 && m_nAudioAudioId != 0)
            playSound("sound_obj_" + std::to_string(m_nAudioAudioId) + "_fight");
        // -1 means no start sound; LoadMagicEffect stores it when a magic has no row.
        if (m_nStartSoundId != -1) playSound("sound_magic_" + std::to_string(m_nStartSoundId) + "_start");
        break;
    }
    case enumCreature::STATE_DIE:
        // With `created` set the last frame shows at once. Otherwise frame 1 stays until update's
        // first frame advance, which jumps straight to the last one.
        if (created) {
            m_dwFrameIndex = m_nMaxFrame;
            mLastUpdateTime = t;
        }
        // Brings the hit points to 0 whichever way the creature got into this state, and keeps the
        // maximum and the magic points.
        HealthChange(0, m_nMaxHp, m_nMp, m_nMaxMp);
        if (m_nAudioAudioId != 0) playSound("sound_obj_" + std::to_string(m_nAudioAudioId) + "_die");
        // Dying removes a status tint. The constant is masked to 24 bits for the comparison, so a
        // top byte in it does not count as a difference.
        if (m_DressImage && m_DressImage->color() != (enumCreature::NORMALSTATE & 0xFFFFFF))
            m_DressImage->setColor(enumCreature::NORMALSTATE);
        break;
    case enumCreature::STATE_RUSH:
        // No duration is set here. While m_nWalkTime is 0, update ends the motion on its next pass
        // and draws no slide.
        m_nStartMoveTime = t;
        warMode();
        break;
    case enumCreature::STATE_BACK: m_nStartMoveTime = t; break;
    default: break;
    }
    // The intervals are moved out, so `timing` must not be read for them afterwards. With
    // keepIntervals the table of the previous motion stays in use.
    if (!timing.keepIntervals) m_nFrameInterval = std::move(timing.intervals);
    m_boNeedToUpdate = true;
}

// Tells draw() which creatures may not be throttled: those with messages waiting, in a state other
// than STAND, the main player, and those whose body picture is still missing.
bool BaseCreature::isBusyUpdate() const {
    return !m_MsgList.empty() || m_nState != enumCreature::STATE_STAND || isMainPlayer() || !bodyLoaded() ||
           m_boFigurePending;
}

// One pass: leave if too far, end the motion, advance effects and frame, play sounds, then slide
// and place. `t` must be on the clock of now() and not earlier than the stamps taken from it. The
// unsigned differences survive the 32-bit wrap (start 4294967290, t 4 gives 10), but a stamp one
// ms ahead of `t` would read as about 4.29 billion ms elapsed.
void BaseCreature::update(uint32_t t) {
    if (disposed()) return;
    // 2. a creature 10 cells away from the main player leaves by itself
    if (!isMainPlayer() && !LuaScript::IsWatingXFX()) {
        if (auto cell = mainPlayerCell()) {
            // Either axis is enough, measured between logical cells: 9 cells off on both axes
            // stays, 10 on one leaves.
            if (std::abs(m_nNewMapX - cell->first) >= 10 || std::abs(m_nNewMapY - cell->second) >= 10) {
                auto leave = StructBase::getMsg<AvaterInSightDecreationDecoder>();
                // The id goes through int32_t, so the upper half of the range turns negative:
                // 4294967295 is stored as -1. buildFight writes its ids the same way.
                leave->SetValue("dwTmpId", int64_t(int32_t(tmpId())));
                CreatureManager::RemoveCreature(std::move(leave));
                // The removal may have disposed this creature, so nothing of it may be used after
                // the call.
                return;
            }
        }
    }
    m_BusyTestTime = t;
    // 4. this update's frame interval
    const size_t idx = size_t(std::max(0, m_dwFrameIndex - 1));
    // The frame index counts from 1 and the table from 0, so frame 1 reads entry 0. A frame
    // without an entry gives 0, which is raised to 1 ms below.
    int interval = idx < m_nFrameInterval.size() ? m_nFrameInterval[idx] : 0;
    if (!m_MsgList.empty() && !isPet()) {
        const bool wasMoving = mmState == enumCreature::STATE_WALK || mmState == enumCreature::STATE_RUN;
        // Waiting messages speed the motion up to a third of the interval: a MAGIC of 6 frames at
        // 90 ms ends after 180 ms instead of 540. A WALK or RUN already under way at the last pass
        // keeps its pace, and so do pets.
        if (!wasMoving || m_nState != mmState) interval /= 3;
    }
    // Taken before the motion can end below, so the next pass compares with the state this pass
    // began in.
    mmState = m_nState;
    if (interval < 1) interval = 1;
    // 5. end of the current motion
    bool ended = false;
    switch (m_nState) {
    case enumCreature::STATE_WALK:
    case enumCreature::STATE_RUN:
    case enumCreature::STATE_RUSH:
    case enumCreature::STATE_BACK:
    case enumCreature::STATE_HORSERUN: ended = int64_t(t - m_nStartMoveTime) >= m_nWalkTime; break;
    case enumCreature::STATE_MAGIC: ended = int64_t(t - m_nStartMagicTime) >= int64_t(m_nMaxFrame) * interval; break;
    case enumCreature::STATE_FIGHT: ended = int64_t(t - m_nStartHitTime) >= m_nFightTime; break;
    // Counts as ended on each pass. The state is left alone below, but the queue and the
    // transparency are still looked after while the creature lies dead.
    case enumCreature::STATE_DIE: ended = true; break;
    default: ended = int64_t(t - m_nLastUpdateTime) >= int64_t(m_nMaxFrame) * interval; break;
    }
    if (ended) {
        const int state = m_nState;
        if (state == enumCreature::STATE_RUN) m_boBeginRun = !m_boBeginRun;
        auto* me = isMainPlayer() ? static_cast<MainPlayer*>(this) : nullptr;
        // Motions other than attacks and casts release the main player here. After a fight or a
        // cast the lock holds until the follow-up motion is set and processMsg has run.
        if (me && state != enumCreature::STATE_FIGHT && state != enumCreature::STATE_crit &&
            state != enumCreature::STATE_MAGIC)
            me->m_boLock = false;
        // The offset and the cell change belong together: the offset is measured from the drawn
        // cell, so keeping it after arriveAtTarget would show the creature one step too far.
        m_nOffsetX = m_nOffsetY = 0;
        if (isMove(state)) arriveAtTarget();
        if (state != enumCreature::STATE_DIE) {
            // Picks the follow-up motion: HOLD for a player still in war mode, another FIGHT for a
            // mining main player, else STAND. ProcessPackage below takes an ordinary message only
            // in an idle state, so this has to come first.
            if ((isPlayer() || isMonsterPlayer() || isMainPlayer()) && m_nWarModeTime > t) {
                SetMotionFrame(enumCreature::STATE_HOLD);
            } else if (me && me->m_boIsMinging && control::getYLCJquest()) {
                SetMotionFrame(enumCreature::STATE_FIGHT);
            } else {
                SetMotionFrame(enumCreature::STATE_STAND);
            }
            processMsg();
            if (me) me->m_boLock = false;
        }
        ProcessPackage();
        // The message just handled may have disposed the creature, and its display parts must not
        // be touched then.
        if (disposed()) return;
        // Evaluated only when a motion ends, so stepping into a shaded cell shows after the step
        // is over, not during it.
        const bool shaded = gamemap::ins && gamemap::ins->cellShaded(m_nMapX, m_nMapY);
        setAlpha(shaded || m_boTranspare ? 0.5f : 1.0f);
    }
    // 7. effects
    advanceEffects(t);
    // 8. frame advance
    if (int64_t(t - mLastUpdateTime) >= interval) {
        // At most one frame per pass: after a long gap the animation continues with the next frame
        // and does not skip ahead.
        mLastUpdateTime = t;
        ++m_dwFrameIndex;
        if (m_nState == enumCreature::STATE_DIE) {
            // A dead creature goes to its last frame and stays there.
            m_dwFrameIndex = m_nMaxFrame;
        } else if (m_dwFrameIndex > m_nMaxFrame) {
            m_dwFrameIndex = 1;
            // The clock that ends STAND, BEATEN and HOLD starts again together with the frame
            // cycle.
            m_nLastUpdateTime = t;
        }
        m_boNeedToUpdate = true;
        m_boNeedToDrawEffect = true;
    }
    // While a pack is still loading, each pass asks for another draw, so the body appears as soon
    // as its picture can be placed.
    if (m_boFigurePending) m_boNeedToUpdate = true;
    // 9. sounds of walking, running and standing
    if (m_boNeedToUpdate && m_nAudioAudioId != 0) {
        const std::string base = "sound_obj_" + std::to_string(m_nAudioAudioId);
        // Steps sound on chosen frames: a run on its last frame, a walk also on its middle frame
        // if the count is even. A walk of 6 frames sounds on 3 and 6, one of 5 only on 5.
        if (m_nState == enumCreature::STATE_RUN && m_dwFrameIndex == m_nMaxFrame) {
            playSound(base + "_walk", true);
        } else if (m_nState == enumCreature::STATE_WALK &&
                   (m_dwFrameIndex == m_nMaxFrame || (m_nMaxFrame % 2 == 0 && m_dwFrameIndex == m_nMaxFrame / 2))) {
            playSound(base + "_walk", true);
        } else if (m_nState == enumCreature::STATE_STAND && randomInt(100) == 5 && t - m_bIsSTANDTime >= 10000) {
            // The idle sound needs a one in a hundred draw on a redraw and at least 10 seconds
            // since this stamp.
            m_bIsSTANDTime = t;
            playSound(base + "_stand", true);
        }
    }
    // 10. move drawing
    if (isMove(m_nState) && m_nWalkTime > 0) {
        // The slide grows linearly from 0 to `reach` cells over m_nWalkTime: halfway through a
        // HORSERUN it is 1.5 cells, halfway through a WALK 0.5. The test above also keeps the
        // division away from a zero duration.
        const int reach = (m_nState == enumCreature::STATE_HORSERUN || m_nState == enumCreature::STATE_RUSH) ? 3 : 1;
        const double progress = double(int64_t(t - m_nStartMoveTime)) / double(m_nWalkTime);
        if (m_nNewMapX != m_nMapX) {
            // The cap holds the creature at the full distance when a pass comes later than the
            // planned end of the step.
            const double off = std::round(std::min(double(CELL_W * reach), progress * CELL_W * reach));
            m_nOffsetX = float(m_nNewMapX < m_nMapX ? -off : off);
        }
        if (m_nNewMapY != m_nMapY) {
            const double off = std::round(std::min(double(CELL_H * reach), progress * CELL_H * reach));
            m_nOffsetY = float(m_nNewMapY < m_nMapY ? -off : off);
        }
    }
    // 11. draw position
    placeAtDrawPosition();
    if (m_NameTF && m_NameTF->parent()) nameLocation();
    setgodequip();
}

// Turns the drawn cell and the step offset into a position: the cell's centre, raised by LIFT.
// Call it after changing either of them, since the shadow is placed from the result as well.
void BaseCreature::placeAtDrawPosition() {
    m_nDrawX = float(m_nMapX * CELL_W) + m_nOffsetX + CELL_W / 2;
    m_nDrawY = float(m_nMapY * CELL_H) + m_nOffsetY + CELL_H / 2 - LIFT;
    setPosition(m_nDrawX, m_nDrawY);
    // addShadow puts the shadow on a layer of the map, not under this sprite, so it does not move
    // along by itself and needs map coordinates.
    if (m_shadowImage && m_shadowImage->texture() && m_shadowImage->parent()) {
        float sx, sy;
        if (isPlayer() || isNPC() || isMainPlayer()) {
            sx = m_nDrawX - m_shadowImage->width() / 2;
            sy = m_nDrawY - 20;
        } else {
            // Centres the scaled shadow on a point 20 pixels below the draw position: with a frame
            // 40 high and scale 1.5 its top lies at m_nDrawY - 10.
            sx = m_nDrawX - m_shadowImage->textureFrameWidth() * m_fShadowScale / 2;
            sy = m_nDrawY - m_shadowImage->textureFrameHeight() * m_fShadowScale / 2 + 20;
        }
        if (m_shadowImage->x() != sx) m_shadowImage->setX(sx);
        if (m_shadowImage->y() != sy) m_shadowImage->setY(sy);
    }
}

void BaseCreature::leaveDrawRow() {
    if (gamemap::ins) gamemap::ins->RemoveDrawCreature(this);
}

void BaseCreature::enterDrawRow() {
    if (gamemap::ins) gamemap::ins->AddDrawCreature(this);
}

// Commits the logical cell as the drawn one. It does not clear the draw offset; both callers set
// that to 0 first.
void BaseCreature::arriveAtTarget() {
    m_nMapX = m_nNewMapX;
    if (m_nNewMapY != m_nMapY) {
        const bool listed = gamemap::ins && gamemap::ins->keepsDrawRow(this);
        // m_nMapY must change between the two calls, so that the creature leaves its old row and
        // enters the new one. A creature that was not listed stays unlisted, and a change of x
        // alone needs no move.
        if (listed) leaveDrawRow();
        m_nMapY = m_nNewMapY;
        if (listed) enterDrawRow();
    }
    if (isMainPlayer()) showCellOnHud(m_nMapX, m_nMapY);
}

// ---------------------------------------------------------------- the queue

void BaseCreature::pushDelayMsg(std::unique_ptr<Struct> message) {
    // Takes ownership of the message; one that arrives for a disposed creature is destroyed here.
    if (!message || disposed()) return;
    if (message->cmd() == AvatorSpellDecoder::value) {
        const int64_t id = message->GetInt("nMagicId");
        // Spell messages for ids 1000 to 1008, both ends included, are refused before they reach
        // the queue.
        if (id >= 1000 && id <= 1008) return;
    }
    m_MsgList.push_back(std::move(message));
    // Tries at once, so an idle creature reacts without waiting for its next update. The queue is
    // served from the front, so older messages still come first.
    ProcessPackage();
}

void BaseCreature::ProcessPackage() {
    // Handles at most one message per call. An idle creature takes whatever is in front; a busy
    // one lets only a waiting move cut in, and leaves everything else queued until its motion
    // ends.
    if (m_MsgList.empty() || disposed()) return;
    if (m_nState == enumCreature::STATE_STAND || m_nState == enumCreature::STATE_HOLD ||
        m_nState == enumCreature::STATE_BEATEN) {
        // The message leaves the queue before its handler runs, so a handler that reaches the
        // queue again finds the next message in front.
        std::unique_ptr<Struct> m = std::move(m_MsgList.front());
        m_MsgList.pop_front();
        if (!m) return;
        switch (m->cmd()) {
        case CretLifestateChangeDecoder::value:
            OnLifeState(static_cast<CretLifestateChangeDecoder&>(*m));
            break;
        case AvaterMoveDecoder::value:
            // Ownership passes to OnMove, which returns the message through putMsg; OnMagic does
            // the same. Life state and beaten messages are only lent and are destroyed when this
            // call returns.
            OnMove(std::unique_ptr<AvaterMoveDecoder>(static_cast<AvaterMoveDecoder*>(m.release())));
            break;
        case AvaterBeatenDecoder::value: OnBeaten(static_cast<AvaterBeatenDecoder&>(*m)); break;
        case AvatorMagicDecoder::value:
            OnMagic(std::unique_ptr<AvatorMagicDecoder>(static_cast<AvatorMagicDecoder*>(m.release())));
            break;
        default: break; // dropped
        }
        return;
    }
    Struct* head = m_MsgList.front().get();
    if (!head || head->cmd() != AvaterMoveDecoder::value) return;
    // How far the drawn creature (lifted above its cell's centre) still is
    // from its target cell's centre.
    const double px = double(m_nMapX * CELL_W + CELL_W / 2) + m_nOffsetX;
    const double py = double(m_nMapY * CELL_H + CELL_H / 2 - LIFT) + m_nOffsetY;
    const double tx = double(m_nNewMapX * CELL_W + CELL_W / 2);
    const double ty = double(m_nNewMapY * CELL_H + CELL_H / 2);
    const int d = int(std::sqrt((px - tx) * (px - tx) + (py - ty) * (py - ty)));
    const bool dx = m_nNewMapX != m_nMapX, dy = m_nNewMapY != m_nMapY;
    // A waiting move cuts in only while the drawn creature is still this many pixels or more from
    // its target: 14 for a diagonal step, 12 for a sideways one, 8 otherwise. Closer than that,
    // the current step is left to finish by itself.
    const int threshold = dx && dy ? 14 : dx ? 12 : 8;
    if (d < threshold) return;
    // The current step is closed before the next begins: OnMove overwrites the target cell, and
    // the new slide is measured from the drawn cell, which must already be the old target.
    m_nOffsetX = m_nOffsetY = 0;
    arriveAtTarget();
    m_nDrawX = std::round(float(m_nMapX * CELL_W) + CELL_W / 2);
    placeAtDrawPosition();
    std::unique_ptr<Struct> m = std::move(m_MsgList.front());
    m_MsgList.pop_front();
    OnMove(std::unique_ptr<AvaterMoveDecoder>(static_cast<AvaterMoveDecoder*>(m.release())));
}

void BaseCreature::OnMove(std::unique_ptr<AvaterMoveDecoder> message) {
    if (!message) return;
    const int x = int(message->location.GetInt("ncurx"));
    const int y = int(message->location.GetInt("ncury"));
    const int dir = int(message->GetInt("dir"));
    auto* me = isMainPlayer() ? static_cast<MainPlayer*>(this) : nullptr;
    // A non-zero code pins the creature to the given location: both cells are set, the offset is
    // dropped and the motion becomes STAND, with no slide.
    if (message->GetInt("moveerrorcode") != 0) {
        set_m_nDir(dir);
        const bool listed = gamemap::ins && gamemap::ins->keepsDrawRow(this);
        if (listed) leaveDrawRow();
        m_nMapX = x;
        m_nMapY = y;
        if (listed) enterDrawRow();
        setNewMapXY(x, y);
        m_nOffsetX = m_nOffsetY = 0;
        if (me) {
            // Gives the main player control again after a step that did not happen; the map is
            // redrawn in full because the view may have jumped.
            me->m_boLock = false;
            if (gamemap::ins) {
                gamemap::ins->m_boNeedToDraw = true;
                gamemap::ins->m_boRedrawAll = true;
            }
            showCellOnHud(x, y);
        }
        SetMotionFrame(enumCreature::STATE_STAND);
    } else {
        // Only the logical cell moves now. The drawn cell follows in arriveAtTarget when the
        // motion ends or the next move cuts in.
        setNewMapXY(x, y);
        // The cell it is drawn from until the step ends.
        if (me) showCellOnHud(m_nMapX, m_nMapY);
        switch (message->GetInt("btMoveType")) {
        case 0:
            // For the main player, move types 0 and 3 change only the target cell here; direction
            // and motion stay as they are.
            if (!me) {
                set_m_nDir(dir);
                // A step count of 0 only turns the creature to the new direction.
                if (message->GetInt("btmovesetp") != 0) SetMotionFrame(enumCreature::STATE_WALK);
            }
            break;
        case 1:
            set_m_nDir(dir);
            SetMotionFrame(enumCreature::STATE_RUSH);
            break;
        case 2:
            set_m_nDir(dir);
            SetMotionFrame(enumCreature::STATE_BACK);
            break;
        case 3:
            if (!me) {
                set_m_nDir(dir);
                SetMotionFrame(enumCreature::STATE_RUN);
            }
            break;
        default: break;
        }
    }
    // Reached with and without an error code; the message must not be read after this.
    StructBase::putMsg(std::move(message));
}

// ---------------------------------------------------------------- combat

void BaseCreature::OnSpell(const AvatorSpellDecoder& message) {
    const int dir = int(message.GetInt("btDir"));
    // -1 means no direction is given, so the creature keeps facing as it was.
    if (dir != -1) set_m_nDir(dir);
    const int magicId = int(message.GetInt("nMagicId"));
    // Converted to unsigned first, so that a negative field value gives the same text as a
    // registry id: -1 becomes "4294967295".
    const std::string target = std::to_string(uint32_t(message.GetInt("dwTargetId")));
    const int nx = int(message.GetInt("nX")), ny = int(message.GetInt("nY"));
    std::shared_ptr<stMagicInfo> effect;
    if (magicId == 9999) {
        // Both ends of this effect are raised by 58 pixels, the start above the caster and the end
        // above the given point.
        effect = MagicManager::getme().CreateLockMagic(magicId, m_szTmpID, target, float(nx), float(ny - 58),
                                                       m_nDrawX, m_nDrawY - 58, dir);
    } else {
        effect = MagicManager::getme().CreateMagic(magicId, m_szTmpID, target, nx, ny, m_nDrawX, m_nDrawY, dir);
        if (effect && magicId >= 21000 && magicId <= 21100) effect->boFabao = true;
    }
    if (!effect) return;
    const int64_t tick = message.GetInt("dwActionTick");
    // A tick below 50000 is taken as a delay in ms counted from now: 300 holds the effect back by
    // 300 ms. A larger value, such as 60000, means no delay.
    if (tick < 50000) {
        effect->m_DefineDelay = int(tick);
        effect->m_DefineStartTime = now();
    } else {
        effect->m_DefineDelay = 0;
        effect->m_DefineStartTime = 0;
    }
}

void BaseCreature::OnMagic(std::unique_ptr<AvatorMagicDecoder> message) {
    if (!message) return;
    const int magicId = int(message->GetInt("nMagicId"));
    // Id 1064 changes neither direction nor motion; the message just goes back through putMsg.
    if (magicId != 1064) {
        // Has to come before SetMotionFrame, which uses the effect direction flag and the start
        // sound loaded here.
        if (isPlayer() || isMonsterPlayer() || isMonster() || isPet()) LoadMagicEffect(magicId);
        set_m_nDir(int(message->GetInt("btDirect")));
        // Hits play FIGHT and record their id for timing and sound: 1000 to 1008 except 1005, plus
        // 1096 and 1097. Id 1 also plays FIGHT but leaves the recorded id unchanged; all others,
        // 1005 among them, play MAGIC.
        const bool hit = (magicId >= 1000 && magicId <= 1008 && magicId != 1005) || magicId == 1096 || magicId == 1097;
        if (hit) {
            m_nNowHitEffectID = magicId;
            SetMotionFrame(enumCreature::STATE_FIGHT);
        } else if (magicId == 1) {
            SetMotionFrame(enumCreature::STATE_FIGHT);
        } else {
            SetMotionFrame(enumCreature::STATE_MAGIC);
        }
    }
    StructBase::putMsg(std::move(message));
}

void BaseCreature::OnBeaten(const AvaterBeatenDecoder& message) {
    const int damageType = int(message.GetInt("nDamageType"));
    // Damage type 2 leaves the hit points and the bar untouched, but the rest of the method still
    // runs for it.
    if (damageType != 2) {
        m_nHp = int(message.GetInt("nHp"));
        m_nMaxHp = int(message.GetInt("nMaxhp"));
        setHpMpImage();
        if (isMainPlayer()) {
            if (control::instance) control::instance->setHpMpValue(m_nHp, m_nMaxHp, m_nMp, m_nMaxMp);
            static_cast<MainPlayer*>(this)->AutoReturnCity();
        }
    }
    const std::string attacker = std::to_string(uint32_t(message.GetInt("dwAcTmpID")));
    const bool byMain = Game::hasMainPlayer() && Game::mainPlayer().m_szTmpID == attacker;
    // Numbers are thinned out to one per 100 ms, except for hits by or on the main player.
    // HealthShowChange sets the stamp, and only for numbers that concern the main player.
    if (now() - m_lastHealthChangeTime >= 100 || byMain || isMainPlayer())
        HealthShowChange(-int(message.GetInt("npower")), attacker, damageType, int(message.GetInt("wdMagicID")));
    // Flinches only from STAND or HOLD, so a hit does not break off a step, an attack or a cast.
    if (m_nState == enumCreature::STATE_STAND || m_nState == enumCreature::STATE_HOLD)
        SetMotionFrame(enumCreature::STATE_BEATEN);
    if (control::instance && control::instance->m_cTargetPanel && control::instance->m_cTargetPanel->visible() &&
        control::Target.lock().get() == this)
        control::instance->UpTargetdate();
}

void BaseCreature::OnLifeState(const CretLifestateChangeDecoder& message) {
    // Read before the state changes. A listed creature is taken out of its row first and put back
    // afterwards, so the map files it again in its new state; an unlisted one is not added.
    const bool listed = gamemap::ins && gamemap::ins->keepsDrawRow(this);
    if (listed) leaveDrawRow();
    if (message.GetInt("curLifeState") == 1) {
        SetMotionFrame(enumCreature::STATE_DIE);
        HealthChange(0, m_nMaxHp, m_nMp, m_nMaxMp);
        if (Game::hasMainPlayer()) {
            MainPlayer& me = Game::mainPlayer();
            // The check for an empty id matters: without it a creature lacking an id would match a
            // main player who has no target.
            if (!m_szTmpID.empty() && me.m_szTargetTmpID == m_szTmpID) {
                me.setHitTarget(nullptr);
                me.m_szTargetTmpID.clear();
            }
            if (isMainPlayer()) me.stopAllAutomaticAction();
        }
        if (control::instance && control::instance->m_cTargetPanel && control::instance->m_cTargetPanel->visible() &&
        control::Target.lock().get() == this)
            control::instance->UpTargetdate();
    } else {
        // Any value other than 1 puts the creature back on its feet; the hit points are not
        // changed here.
        SetMotionFrame(enumCreature::STATE_STAND);
    }
    if (listed) enterDrawRow();
}

// ---------------------------------------------------------------- numbers

void BaseCreature::HealthShowChange(int value, const std::string& attackerId, int damageType, int) {
    // Queues a floating number for UpdateHealthChange to show. The value is a signed change, so
    // damage is negative, 0 counts as a miss and a gain shows nothing.
    if (value > 0) return;
    bool ours = isMainPlayer();
    if (Game::hasMainPlayer()) {
        const MainPlayer& me = Game::mainPlayer();
        const std::string& mine = me.m_szTmpID;
        if (!mine.empty()) {
            // A number is shown only if it concerns the main player: as victim, as attacker, or as
            // master of either. The ids "" and "0" stand for no attacker and are not looked up.
            ours = ours || attackerId == mine || m_nMasterTmpID == mine;
            if (!ours && attackerId != "" && attackerId != "0") {
                auto attacker = CreatureManager::Get(attackerId);
                if (attacker && attacker->m_nMasterTmpID == mine) ours = true;
            }
        }
    }
    if (!ours) return;
    // Stamped before the picture is chosen, so a hit that shows no picture also counts towards the
    // 100 ms limit in OnBeaten.
    m_lastHealthChangeTime = now();
    auto pictures = [](const std::string& text, bool critical) {
        return numberPictures ? numberPictures(text, critical) : getNumberTextures(text, critical);
    };
    std::shared_ptr<platform::Sprite> picture;
    // The damage type decides before the value: 6 shows "withstand" and 5 nothing, whatever the
    // amount. Type 1 only selects the critical style for a real loss.
    if (damageType == 6)
        picture = pictures("withstand", false);
    else if (damageType == 5)
        picture = nullptr;
    else if (value < 0)
        picture = pictures(std::to_string(value), damageType == 1);
    else
        picture = pictures("miss", false);
    // A sprite without children holds no pictures and is treated like none, so no invisible entry
    // is queued.
    if (picture && picture->numChildren() == 0) picture.reset();
    auto number = std::make_unique<stHealthChange>();
    number->HealthChangeTime = now();
    if (!picture) return;
    number->setHealth(std::move(picture));
    m_HealthShowArray.push_back(std::move(number));
}

void BaseCreature::UpdateHealthChange() {
    // The head point is looked up once and kept, even when there is none. The key joins type id
    // and creature type, so 205 and 3 give "205_3"; both feature handlers reset hs_get because
    // either part may have changed.
    if (!hs_get) {
        hs_get = true;
        auto p = mydb_gamecfg::mydb_headPoint_numdrop_get(std::to_string(m_dwCretTypeId) + "_" +
                                                          std::to_string(m_nType));
        if (p) hPoint = platform::Point{float(p->x), float(p->y)};
        else hPoint.reset();
    }
    const uint32_t t = now();
    for (auto& n : m_HealthShowArray) {
        if (!n || n->shown || !n->health()) continue;
        // Without a map the number stays queued, but its 500 ms already run from its creation, so
        // it can expire without having been shown.
        if (!gamemap::ins) continue;
        gamemap::ins->ensureCreatureLayers();
        n->shown = true;
        auto& pic = n->health();
        // The number goes on a map layer and not under the creature, so it starts from map
        // coordinates and this method does not move it along afterwards.
        float x = this->x() - n->getWight() / 2 + (hPoint ? float(hPoint->x) : 0.f);
        gamemap::ins->BaseCreatureBlood->addChild(pic);
        n->statspBoom();
        if (bodyLoaded()) {
            pic->setY(hPoint ? this->y() + float(hPoint->y) : this->y() - m_DressImage->textureFrameHeight());
        } else {
            pic->setY(-40);
        }
        pic->setX(x);
    }
    // Runs from the back because erasing shifts the later entries down; the indexes still to be
    // visited stay valid.
    for (size_t i = m_HealthShowArray.size(); i-- > 0;) {
        auto& n = m_HealthShowArray[i];
        if (!n || t - n->HealthChangeTime >= 500) {
            if (n) n->dispose();
            m_HealthShowArray.erase(m_HealthShowArray.begin() + long(i));
        }
    }
}

// ---------------------------------------------------------------- effects

void BaseCreature::LoadMagicEffect(int magicId) {
    // Loads the start effect of a magic: pictures, timing, blend and sound. A row may point to
    // another row with useOther, whose values and id are then used instead.
    auto& rows = MagicManager::m_MagicStartInfoXml;
    auto it = rows.find("id_" + std::to_string(magicId));
    int effectId = magicId;
    if (it != rows.end()) {
        const std::string other = magicRowText(it->second, "useOther");
        if (!other.empty()) {
            try {
                effectId = std::stoi(other);
            } catch (...) {
            }
            // The pointer is followed once; a useOther in the second row is not read.
            it = rows.find("id_" + other);
        }
    }
    if (it == rows.end()) {
        // Without a row only the sound is switched off. The other effect fields keep their values,
        // so an effect that is already running plays on.
        m_nStartSoundId = -1;
        return;
    }
    const auto& row = it->second;
    const auto def = rows.find("id_default");
    m_boEffectDir = magicRowInt(row, "dir") != 0;
    m_AutoRota = magicRowInt(row, "autoRota") != 0;
    m_AutoRotaPX = float(magicRowInt(row, "pivotX"));
    m_AutoRotaPY = float(magicRowInt(row, "pivotY"));
    m_nEffectFrameIndex = 1;
    m_sEffectBlend = magicRowHas(row, "blend") ? magicRowText(row, "blend") : "normal";
    m_nEffectId = effectId;
    m_boEffectAtLow = magicRowInt(row, "atlow") == 1;
    // The fallback is the id that was asked for, not the one behind useOther: if 1001 points to
    // 1003 and that row has no soundid, sound 1001 plays with the pictures of 1003.
    m_nStartSoundId = magicRowInt(row, "soundid") > 0 ? magicRowInt(row, "soundid") : magicId;
    m_boNoMagicStartFile = magicRowInt(row, "nofile") == 1;
    m_nEffectUpdateTime = now();
    // Tells "absent" from "0": a missing key gives the built-in fallback, while a key that reads
    // as 0 takes the value of id_default if that row has the key. With an interval of 80 there,
    // "0" gives 80 and no interval at all gives 90.
    auto pickValue = [&](const char* key, int fallback) {
        if (!magicRowHas(row, key)) return fallback;
        const int v = magicRowInt(row, key);
        if (v != 0) return v;
        if (def != rows.end() && magicRowHas(def->second, key)) return magicRowInt(def->second, key);
        return fallback;
    };
    m_nEffectDelay = pickValue("interval", 90);
    m_nEffectFrame = pickValue("frame", 6);
    m_nEmptyFrame = magicRowInt(row, "empty");
    m_nattacktype = magicRowInt(row, "atype");
    m_boNeedToDrawEffect = true;
}

void BaseCreature::advanceEffects(uint32_t t) {
    if (m_nEffectDelay > 0 && m_nEffectFrame > 0 && m_nEffectId != 0) {
        // The frame follows from the elapsed time, so late passes skip frames instead of slowing
        // the effect. With a delay of 90 ms, 0 to 90 is frame 1 and 91 is frame 2; an effect of 6
        // frames ends from 541 ms on.
        const int frame = std::max(1, int(std::ceil(double(int64_t(t - m_nEffectUpdateTime)) / m_nEffectDelay)));
        if (frame > m_nEffectFrame) {
            m_nEffectUpdateTime = t;
            m_nEffectFrameIndex = 0;
            // Zeroing these fields also makes the outer test fail, so the clean-up runs once and
            // the effect rests until LoadMagicEffect fills them again.
            m_nEffectDelay = m_nEffectFrame = m_nEmptyFrame = m_nEffectId = 0;
            for (auto* img : {&m_EffectImage, &m_EffectImagein}) {
                (*img)->setTexture(nullptr);
                (*img)->removeFromParent();
            }
        } else if (frame != m_nEffectFrameIndex) {
            m_nEffectFrameIndex = frame;
            m_boNeedToDrawEffect = true;
        } else {
            m_boNeedToDrawEffect = false;
        }
    }
    for (auto& [id, buff] : m_LastBuffMap) {
        // An interval of 0 or less marks a still picture that is not advanced.
        if (buff.nBuffInterval <= 0 || int64_t(t - buff.nBuffLastUpdateTime) < buff.nBuffInterval) continue;
        buff.boBuffRedraw = true;
        buff.nBuffLastUpdateTime = t;
        if (++buff.nBuffFrame > buff.nBuffMaxFrame) {
            buff.nBuffFrame = 1;
            // The entry stays in the map: erasing it here would break the loop, and until
            // StopLastEffect removes it LoadLastEffect ignores the same id.
            if (buff.boBuffOnce) buff.StopBuff();
        }
    }
}

void BaseCreature::LoadLastEffect(int magicId, bool toBottom) {
    // An effect that is already listed keeps running; a second request does not restart it or
    // change its layer.
    if (m_LastBuffMap.count(magicId)) return;
    auto& rows = MagicManager::m_MagicLastInfoXml;
    auto it = rows.find("id_" + std::to_string(magicId));
    if (it == rows.end()) return;
    const auto& row = it->second;
    stMagicBuffInfo buff;
    buff.nBuffId = magicId;
    buff.boBuffDir = magicRowInt(row, "dir") == 1;
    buff.nBuffMaxFrame = magicRowInt(row, "frame");
    buff.nBuffInterval = magicRowInt(row, "interval");
    buff.boBuffNoBeaten = magicRowInt(row, "nobeaten") == 1;
    buff.boBuffOnce = magicRowInt(row, "once") == 1;
    buff.blend = magicRowHas(row, "blend") ? magicRowText(row, "blend") : "normal";
    buff.botobottom = toBottom;
    buff.BuffImage = platform::Image::create();
    buff.BuffImage->setBlendMode(stMagicInfo::blendModeOf(buff.blend));
    buff.nBuffLastUpdateTime = now();
    buff.nBuffFrame = 1;
    buff.boBuffRedraw = true;
    buff.BuffImage->setVisible(true);
    (toBottom ? m_BottomEffectLayer : m_TopEffectLayer)->addChild(buff.BuffImage);
    // The entry takes over the local record while the layer holds the same image, so
    // StopLastEffect has to dispose of the buff before it erases the entry.
    m_LastBuffMap.emplace(magicId, std::move(buff));
}

void BaseCreature::StopLastEffect(int magicId) {
    auto it = m_LastBuffMap.find(magicId);
    if (it == m_LastBuffMap.end()) return;
    it->second.DisposeBuff();
    m_LastBuffMap.erase(it);
}

void BaseCreature::StopAllLastEffect() {
    for (auto& [id, buff] : m_LastBuffMap) buff.DisposeBuff();
    m_LastBuffMap.clear();
}

// ---------------------------------------------------------------- shadow, name, ring

void BaseCreature::drawShadow() {
    if (disposed() || !m_shadowImage) return;
    // The texture is fetched on whichever call first finds the atlas loaded; until then the shadow
    // has no picture and is not scaled.
    if (!m_shadowImage->texture()) {
        if (auto* assets = AssetManager::current()) {
            if (auto tex = assets->getTextureInAtlas("creature_atlas", "shadow")) {
                m_shadowImage->setTexture(tex);
                m_shadowImage->readjustSize();
            }
        }
        m_shadowImage->setPosition(m_nDrawX - m_shadowImage->width() / 2, m_nDrawY - 20);
    }
    // Players and NPCs keep the plain shadow. For the rest the scale is taken on frame 1 only, so
    // the shadow does not grow and shrink with the width of each frame.
    if (isPlayer() || isNPC() || isMainPlayer() || m_dwFrameIndex != 1 || !m_shadowImage->texture()) return;
    float scale = 1;
    // The shadow is made one and a half times as wide as the body: a body of 120 over a shadow of
    // 60 gives scale 3. The two dresses named here keep scale 1.
    if (m_nDress != 60037 && m_nDress != 60039 && bodyLoaded() && m_shadowImage->textureFrameWidth() > 0)
        scale = m_DressImage->textureFrameWidth() / m_shadowImage->textureFrameWidth() * 1.5f;
    if (scale != m_fShadowScale) {
        m_fShadowScale = scale;
        m_shadowImage->setScale(scale);
    }
    m_shadowImage->setPosition(m_nDrawX - m_shadowImage->textureFrameWidth() * scale / 2,
                               m_nDrawY - m_shadowImage->textureFrameHeight() * scale / 2 + 20);
}

void BaseCreature::addShadow() {
    if (!gamemap::ins || !m_shadowImage) return;
    gamemap::ins->ensureCreatureLayers();
    if (m_shadowImage->parent() != gamemap::ins->BaseCreatureShadow.get())
        gamemap::ins->BaseCreatureShadow->addChild(m_shadowImage);
}

void BaseCreature::clearShadow() {
    if (!m_shadowImage) return;
    // With the texture gone, the next drawShadow loads and places it again.
    m_shadowImage->setTexture(nullptr);
    m_shadowImage->removeFromParent();
}

void BaseCreature::showShadow(bool visible) {
    if (m_shadowImage) m_shadowImage->setVisible(visible);
}

void BaseCreature::ensureNameTF() {
    if (m_NameTF) return;
    m_NameTF = platform::TextField::create(150, 66);
    m_NameTF->setFontSize(16);
    m_NameTF->setColor(0xFFFFFF);
    m_NameTF->setHAlign(platform::HAlign::Center);
    m_NameTF->setVAlign(platform::VAlign::Bottom);
    m_NameTF->setTouchable(false);
}

void BaseCreature::addName() {
    // The text field is created even without a map, so it exists after this call either way; only
    // attaching it needs the map layer.
    ensureNameTF();
    if (!gamemap::ins) return;
    gamemap::ins->ensureCreatureLayers();
    if (m_NameTF->parent() != gamemap::ins->BaseCreatureName.get()) gamemap::ins->BaseCreatureName->addChild(m_NameTF);
}

void BaseCreature::setSelctImg() {
    if (control::Target.lock().get() == this) {
        // The ring runs through pictures 1 to 10: the counter reaches 11 after the last one and is
        // set back here on the next call.
        if (selectCount > 10) selectCount = 1;
        // Index 0 puts the ring behind the other children, so the body covers it.
        if (m_SelectImage->parent() != this) addChildAt(m_SelectImage, 0);
        const uint32_t t = now();
        if (t - m_nSelectTime >= 100) {
            m_nSelectTime = t;
            if (auto* assets = AssetManager::current()) {
                if (auto tex = assets->getTextureInAtlas("creature_atlas",
                                                         "select_red_" + std::to_string(selectCount) + "_1")) {
                    m_SelectImage->setTexture(tex);
                    m_SelectImage->readjustSize();
                }
            }
            if (bodyLoaded()) {
                m_SelectImage->setScale(nScint);
                m_SelectImage->setPosition(-m_SelectImage->textureFrameWidth() * nScint / 2,
                                           -m_SelectImage->textureFrameHeight() * nScint / 2 + 20);
            } else if (m_shadowImage && m_shadowImage->texture()) {
                m_SelectImage->setPosition(-m_SelectImage->width() / 2, -m_SelectImage->height() / 2 + 20);
            }
            ++selectCount;
        }
    } else if (m_SelectImage->parent()) {
        m_SelectImage->removeFromParent();
    }
}

void BaseCreature::setNpctalkImg() {
    // Draw calls this for monsters to let them speak now and then. A dead one loses its bubble,
    // and the pending placement goes with it.
    if (isDead()) {
        if (m_cTalkpanel) m_cTalkpanel->removeFromParent();
        m_bTalkPlacePending = false;
        return;
    }
    // One draw in thirty gets past this line on average, before any of the lookups below.
    if (randomInt(30) != 5) return;
    if (Brov_Main::selectMon(m_dwCretTypeId)) return;
    auto row = mydb_gamecfg::mydb_npctalk_map.find(HashKey(int64_t(m_dwCretTypeId)));
    if (!row || !*row) return;
    if (!m_cTalkpanel) m_cTalkpanel = std::make_shared<monstertalkpanel>((*row)->interval);
    if (m_cTalkpanel->parent() != this) addChild(m_cTalkpanel);
    if (bodyLoaded()) {
        m_cTalkpanel->setPosition(-m_cTalkpanel->width() / 2,
                                  -m_DressImage->textureFrameHeight() - m_cTalkpanel->height() / 2);
    } else {
        m_cTalkpanel->setPosition(-m_cTalkpanel->width() / 2, -m_cTalkpanel->height() / 2);
        // The bubble belongs above the head, but the height is unknown until the body picture has
        // loaded; draw() moves it then and clears the flag.
        m_bTalkPlacePending = true;
    }
    if (!m_cTalkpanel->visible() && m_cTalkpanel->isRunning())
        m_cTalkpanel->starttalk(monstertalkpanel::getTalkstr(**row), m_dwCretTypeId);
}

void BaseCreature::draw() {
    if (disposed()) return;
    const uint32_t t = now();
    // An idle creature is drawn only when more than 70 ms have passed, while a busy one is drawn
    // on each call.
    if (!isBusyUpdate() && t - mLastDrawTime <= 70) return;
    mLastDrawTime = t;
    setSelctImg();
    if (isMonster() || isMonsterPlayer()) {
        if (m_bTalkPlacePending && bodyLoaded() && m_cTalkpanel) {
            m_cTalkpanel->setPosition(-m_cTalkpanel->width() / 2,
                                      -m_DressImage->textureFrameHeight() - m_cTalkpanel->height() / 2);
            m_bTalkPlacePending = false;
        } else {
            setNpctalkImg();
        }
    }
    // Keeps a dead creature asking for an update until its body picture is there.
    if (m_nState == enumCreature::STATE_DIE && !bodyLoaded()) m_boNeedToUpdate = true;
}

bool BaseCreature::inTouch(float x, float y) const {
    if (disposed() || sp_noTouch || isDead()) return false;
    // Explicit bounds replace the picture test altogether, so such a creature can be picked before
    // its body has loaded.
    if (bodyBounds) return bodyBounds->contains(x, y);
    if (!bodyLoaded()) return false;
    const auto& tex = m_DressImage->texture();
    float left = m_DressImage->x(), top = m_DressImage->y();
    if (tex->frame().w > 0) {
        // Moves the tested area by the frame's offset: a frame x of -12 shifts the left edge 12
        // pixels to the right.
        left -= tex->frame().x;
        top -= tex->frame().y;
    }
    return x >= left && x < left + tex->width() && y >= top && y < top + tex->height();
}

void BaseCreature::playSound(const std::string& name, bool flag) {
    if (!stUserSettingsEndecoder::settinginfo.boEfMusic()) return;
    auto* assets = AssetManager::current();
    if (!assets) return;
    std::optional<std::pair<float, float>> volumes;
    // The volumes depend on where the creature is drawn relative to the main player; without a
    // main player none are passed on.
    if (Game::hasMainPlayer()) volumes = Game::mainPlayer().getdistance(m_nDrawX, m_nDrawY);
    (void)flag; // the walking and idle sounds are played like the others
    assets->PlayEffectSound(name, 0, volumes);
}

bool BaseCreature::placeFrame(platform::Image& image, const std::string& pack, const std::string& atlas,
                        const std::string& frame, bool mirrored, float yOffset) {
    auto* assets = AssetManager::current();
    auto tex = assets ? assets->loadSyncTexture(pack, atlas, frame) : nullptr;
    // Returns false without touching the image, so the previous picture stays. The result is what
    // noteFigure needs as `placed`.
    if (!tex) return false;
    image.setTexture(tex);
    image.readjustSize();
    const float fw = tex->width(), fh = tex->height();
    // Mirrored: drawn reversed about the creature's origin.
    image.setScaleX(mirrored ? -1.f : 1.f);
    // Keeps the picture centred on the origin either way: a mirrored frame 100 wide starts at 50
    // and is drawn leftwards to -50.
    image.setPosition(mirrored ? fw / 2 : -fw / 2, -fh / 2 + yOffset);
    return true;
}

// ---------------------------------------------------------------- features

void BaseCreature::applyStatusBits(uint32_t bits) {
    m_boPosion = (bits & stCretFeature::STATE_Poisoning) != 0;
    m_boDizzy = (bits & stCretFeature::STATE_Dizzy) != 0;
    m_boPetrifaction = (bits & stCretFeature::STATE_Petrifaction) != 0;
    m_boFireWarn = (bits & stCretFeature::STATE_FireWarn) != 0;
    m_boTranspare = (bits & stCretFeature::STATE_Yinshen) != 0;
    if (!m_DressImage) return;
    // An empty value means the colour is left alone. Several bits can be set at once and the first
    // match wins: dizzy, then poison, then petrifaction, then fire warning.
    std::optional<uint32_t> tint;
    if (!m_boPosion && !m_boDizzy && !m_boPetrifaction && !m_boFireWarn)
        tint = enumCreature::NORMALSTATE;
    else if (m_boDizzy)
        tint.reset(); // a stunned creature keeps its tint
    else if (m_boPosion)
        tint = enumCreature::POSIONSTATE;
    else if (m_boPetrifaction)
        tint = enumCreature::PETRIFACTIONSTATE;
    else
        tint = enumCreature::FIREWARNING;
    if (tint && m_DressImage->color() != (*tint & 0xFFFFFF)) m_DressImage->setColor(*tint);
}

void BaseCreature::applyVipBits(uint32_t bits) {
    // Head top type 1 is not replaced by these bits. For the others the highest set bit wins,
    // because the tests run from 2 up to 8 and each overwrites the last.
    if (m_nHeadtopType != 1) {
        if (bits & 2) m_nHeadtopType = 2;
        if (bits & 4) m_nHeadtopType = 3;
        if (bits & 8) m_nHeadtopType = 4;
        if (m_nHeadtopType > 0) m_bHeadTopChange = true;
    }
    int level = 0;
    static constexpr std::pair<uint32_t, int> kLevels[] = {
        {16, 1},   {32, 1},   {64, 1},    {128, 1},   {256, 2},   {512, 3},    {1024, 4},   {2048, 5},
        {4096, 6}, {8192, 7}, {16384, 8}, {32768, 9}, {65536, 10}, {131072, 11}, {262144, 12}};
    // The table rises with the bits, so the highest set bit decides: 256 and 1024 together give
    // level 4. The table must stay in this order.
    for (auto [bit, lv] : kLevels)
        if (bits & bit) level = lv;
    m_nVipLevel = level;
}

void BaseCreature::featureChanged(const stCretFeature& f) {
    m_nType = int(f.GetInt("btCretType"));
    set_m_nDress(int(f.Feature.GetInt("dress")));
    set_m_dwCretTypeId(int(f.GetInt("dwCretTypeId")));
    m_nAudioAudioId = uint32_t(f.GetInt("dwMonsterAudioId"));
    const int group = int(f.GetInt("btGroupId")), master = int(f.GetInt("btGroupMaster"));
    // Compared before the fields are overwritten; afterwards the change could no longer be seen.
    const bool teamChanged = group != m_nGroupID || master != m_nGroupMater;
    m_nGroupID = group;
    m_nGroupMater = master;
    // A changed team id or captain flag reaches the team window's buttons.
    if (teamChanged) TeammDialog::freshIfShown();
    m_nGuildWarID = int(f.GetInt("btBattleCamp"));
    m_nMasterTmpID = std::to_string(uint32_t(f.GetInt("dwMasterTmpID")));
    const uint32_t vip = uint32_t(f.GetInt("dwVip"));
    m_nVipLevel = int(vip);
    m_nGodType1 = int(f.GetInt("godequiplvl"));
    m_nGodType2 = int(f.GetInt("longequiplvl"));
    m_bHeadTopChange = false;
    if (m_nHeadtopType != 1) {
        m_nHeadtopType = int(f.GetInt("TopId"));
        if (m_nHeadtopType > 0) m_bHeadTopChange = true;
    }
    // The type id or creature type may have changed, and both are part of the head point's key, so
    // the next damage number looks it up again.
    hs_get = false;
    hPoint.reset();
    if (vip > 0) applyVipBits(vip);
    else m_nVipLevel = 0;
    applyStatusBits(uint32_t(f.GetInt("n_bo_AllFeature")));
    if (control::instance && control::instance->m_cTargetPanel && control::instance->m_cTargetPanel->visible() &&
        control::Target.lock().get() == this)
        control::instance->UpTargetdate();
    if (isNPC()) isQuestNpc();
}

void BaseCreature::newFeatureChanged(NewCreatureFeature& f) {
    // Applies only the fields named in the list and uses the list up, so handing in the same
    // record a second time does nothing.
    if (f.values.empty()) return;
    hs_get = false;
    hPoint.reset();
    while (!f.values.empty()) {
        // Copied, not referenced, because pop_front destroys the entry while the name is still
        // needed for the comparisons.
        const std::string name = f.values.front();
        f.values.pop_front();
        if (name == "szShowName") set_m_szName(f.GetString("szShowName"));
        else if (name == "lifestate") m_nLifestate = int(f.GetInt("lifestate"));
        else if (name == "nLevel") set_m_nLevel(int(f.GetInt("nLevel")));
        else if (name == "CretType") {
            m_nType = int(f.cretType.GetInt("btCretType"));
            set_m_dwCretTypeId(int(f.cretType.GetInt("dwCretTypeId")));
        } else if (name == "dress") set_m_nDress(int(f.GetInt("dress")));
        else if (name == "dwMasterTmpID") m_nMasterTmpID = std::to_string(uint32_t(f.GetInt("dwMasterTmpID")));
        else if (name == "n_bo_AllFeature") applyStatusBits(uint32_t(f.GetInt("n_bo_AllFeature")));
    }
    if (control::instance && control::instance->m_cTargetPanel && control::instance->m_cTargetPanel->visible() &&
        control::Target.lock().get() == this)
        control::instance->UpTargetdate();
    if (isNPC()) isQuestNpc();
    TeammDialog::freshIfShown();
}

// ---------------------------------------------------------------- the attack request

bool BaseCreature::buildFight(AvatorMagicEncoder& r, int magicId, BaseCreature* target, bool skill, int hitMagicId) {
    // Fills the request and returns whether it should be sent. Ids 1 and 10000 are not sent, but
    // 10000 still gets as far as the notice below.
    if (magicId == 1) return false;
    if (magicId != 3003 && magicId != 3004 && Game::hasMainPlayer()) {
        MainPlayer& me = Game::mainPlayer();
        auto hit = me.m_pHitTarget.lock();
        // The notice looks at the main player's hit target, not at the `target` argument. It only
        // informs: the request is still built after it.
        if (hit && hit->isPlayer()) {
            const std::string* text = nullptr;
            if (me.m_nPKModel == enumCreature::PKMODEL_GUILDMODE && me.m_nGuildID != 0 &&
                hit->getGuildID() == me.m_nGuildID)
                text = BdfManager::getGlobalString("system", 215);
            else if (me.m_nPKModel == enumCreature::PKMODEL_TEAMMODE && hit->m_nGroupID != 0 &&
                     hit->m_nGroupID == me.m_nGroupID)
                text = BdfManager::getGlobalString("system", 216);
            else if (me.m_nPKModel == enumCreature::PKMODEL_PEACEMODE)
                text = BdfManager::getGlobalString("system", 217);
            if (text) setServerGlobalStringMsg(*text, 6);
        }
    }
    if (magicId == 10000) return false;
    // Pooled: every field is written, those this request does not use as 0.
    for (const char* field : {"nMagicId", "nHitMagicId", "dwTargetId", "nX", "nY"}) r.SetValue(field, int64_t(0));
    r.SetValue("dwTempId", int64_t(int32_t(tmpId())));
    // An ordinary attack above 1000 travels as id 1000, with the actual hit beside it: 1003 with
    // hitMagicId 7 sends nMagicId 1000 and nHitMagicId 7. Skills and 1002 go out under their own
    // id, and nHitMagicId stays 0.
    if (magicId > 1000 && !skill && magicId != 1002) {
        r.SetValue("nMagicId", int64_t(1000));
        r.SetValue("nHitMagicId", int64_t(hitMagicId));
    } else {
        r.SetValue("nMagicId", int64_t(magicId));
    }
    if (target) {
        r.SetValue("dwTargetId", int64_t(int32_t(target->tmpId())));
        // Aims at the target's logical cell, which during a step is its destination and not where
        // it is drawn.
        r.SetValue("nX", int64_t(target->m_nNewMapX));
        r.SetValue("nY", int64_t(target->m_nNewMapY));
    } else if (Game::hasMainPlayer()) {
        MainPlayer& me = Game::mainPlayer();
        // Without a target, only these ids aim at a cell computed from the main player's
        // direction; the others send 0, 0.
        std::optional<std::pair<int, int>> ahead;
        if (magicId == 3004 || magicId == 3005) ahead = me.GetFrontTitle(me.m_nDir, 1);
        else if (magicId == 2008) ahead = me.GetFireTitle(me.m_nDir, 1);
        else if (magicId == 1002) ahead = me.GetFireTitle(me.m_nDir, 3);
        const auto cell = ahead.value_or(std::pair{0, 0});
        r.SetValue("nX", int64_t(cell.first));
        r.SetValue("nY", int64_t(cell.second));
    }
    return true;
}

void BaseCreature::sendfight(int magicId, BaseCreature* target, bool skill, int hitMagicId) {
    // The request goes back through putMsg whether or not it was sent. A sendRequest hook, when
    // set, takes the place of the real sending.
    auto request = StructBase::getMsg<AvatorMagicEncoder>();
    if (buildFight(*request, magicId, target, skill, hitMagicId)) {
        if (sendRequest)
            sendRequest(*request);
        else
            request->send();
    }
    StructBase::putMsg(std::move(request));
}

} // namespace client

namespace client {

void BaseCreature::noteFigure(bool placed, const std::string& pack) {
    auto* assets = AssetManager::current();
    // Stays pending only while the pack is still loading. A picture that is missing for another
    // reason is not waited for, which stops the constant redraws in update.
    m_boFigurePending = !placed && assets && assets->syncPackPending(pack);
}

void BaseCreature::placeStockFigure(const std::string& name) {
    auto* assets = AssetManager::current();
    auto tex = assets ? assets->getTextureInAtlas("creature_atlas", name) : nullptr;
    if (!tex) return; // the previous picture stays
    m_DressImage->setTexture(tex);
    m_DressImage->readjustSize();
    // The sign of the current scale tells whether the body is mirrored, and the picture is centred
    // to suit; the mirroring itself is not changed.
    m_DressImage->setPosition(m_DressImage->scaleX() < 0 ? tex->width() / 2 : -tex->width() / 2, -tex->height() / 2);
}

void BaseCreature::placeStartEffect(const std::shared_ptr<platform::Texture>& tex, bool mirrored) {
    // The effect goes to the lower or the upper picture depending on the flag that LoadMagicEffect
    // read from the row.
    auto& img = m_boEffectAtLow ? m_EffectImagein : m_EffectImage;
    img->setTexture(tex);
    img->readjustSize();
    // A rotating effect has a single picture that is turned about its pivot to the attack
    // direction, so it is not mirrored as well.
    if (m_AutoRota) {
        img->setScaleX(1);
        img->setPivot(m_AutoRotaPX, m_AutoRotaPY);
        img->setRotation(float(Player::magicAutoRota(m_nEffectDir)));
        img->setPosition(0, 0);
    } else {
        // The image is reused from effect to effect, so the pivot and rotation of an earlier
        // rotating one have to be undone here.
        img->setPivot(0, 0);
        img->setRotation(0);
        img->setScaleX(mirrored ? -1.f : 1.f);
        img->setPosition(mirrored ? tex->width() / 2 : -tex->width() / 2, -tex->height() / 2);
    }
}

void BaseCreature::clearStartEffect() {
    // Removes the pictures only; the timing fields stay, so advanceEffects keeps counting an
    // effect that is still running.
    for (auto* img : {&m_EffectImage, &m_EffectImagein}) {
        (*img)->setTexture(nullptr);
        (*img)->removeFromParent();
    }
}

} // namespace client
