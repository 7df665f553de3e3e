/*
 * Runs the player's own character, turning touches, the joystick and planned roads into walk, hit
 * and cast requests. Each frame update lets the base class advance, handles held input, and then,
 * when the character is idle, AutoTargetting gives the turn to the first job that wants it.
 * Motions pass through SetMotionState, which takes m_boLock when one starts; SetMotionFrame gives
 * it back on standing or holding, so a new step has to wait for the old one. Roads live in the
 * map's path list, and m_pNextPt holds the waypoint being walked to. The setters near the end
 * store new values and pass them on to open windows and the SDK data.
 */
#include "creatures/MainPlayer.h"
#include "questMsg/NpcSidePanel.h"
#include "questMsg/questpanel.h"

#include "engine/AssetManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "core/Brov_Main.h"
#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "engine/BaseFunctions.h"
#include "engine/CRC32.h"
#include "engine/StageEngine.h"
#include "component/VzJoyStick.h"
#include "MsgDefines/AvatorMagicEncoder.h"
#include "MsgDefines/AvaterMoveEncoder.h"
#include "platform/Runtime.h"
#include "MsgDefines/VisitNPCEncoder.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/minimap/minimapDialog.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/login/MsgDef/AvaterStageReadyEncoder.h"
#include "ui/lua/LuaScript.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "ui/mall/ChongZhiDialog.h"
#include "sdk/deviceInfo.h"
#include "sdk/jwSdk.h"

namespace client {

namespace {

uint32_t nowMs() { return BaseCreature::now(); }

// Cell steps of the eight directions (0 up, clockwise).
constexpr std::array<int, 8> kDx{0, 1, 1, 1, 0, -1, -1, -1};
// Read together with kDx by the same index; y grows downward, so direction 0 is (0, -1) and
// direction 3 is (1, 1), down and to the right. An index outside 0 to 7 must be wrapped or refused
// first.
constexpr std::array<int, 8> kDy{-1, -1, 0, 1, 1, 1, 0, -1};

// Both states count, so walkto can treat the cell of a fallen creature as open.
bool dying(const BaseCreature& c) { return c.m_nState == enumCreature::STATE_DIE || c.m_nState == enumCreature::STATE_DEAD; }

// The first creature in sight on a cell (the main player is never found).
std::shared_ptr<BaseCreature> creatureAt(int x, int y)
{
    // The player is left out because the callers ask whether something else blocks a cell, and the
    // player's own entry would answer yes.
    const auto self = Game::hasMainPlayer() ? Game::mainPlayerPtr() : nullptr;
    for (const auto& c : CreatureManager::values())
        if (c && c != self && c->m_nMapX == x && c->m_nMapY == y) return c;
    return nullptr;
}

// Raised before each walk request, so the first one carries 1 and two equal steps still give
// different input to moveCheckValue.
uint32_t moveCounter = 0;

} // namespace

MainPlayer::MainPlayer()
{
    m_nJob = enumCreature::JOB_WARRIOR;
    // The pick lists' sorting interval counts from the player's creation.
    if (StageEngine::current()) lastSortTime = int64_t(nowMs());
}

// ---------------------------------------------------------------- the request gate

uint32_t MainPlayer::moveCheckValue(int dir, int step, int x, int y, int movetype, uint32_t counter)
{
    // Fifteen bytes in fixed order, low byte first: x = 300 goes in as 44, then 1. Cells count
    // with their low 16 bits, the counter and the key with 32. A CRC depends on order and length,
    // so moving or widening a field changes every result.
    const uint8_t b[] = {uint8_t(dir),         uint8_t(step),         uint8_t(x),           uint8_t(x >> 8),
                         uint8_t(y),           uint8_t(y >> 8),       uint8_t(movetype),    uint8_t(counter),
                         uint8_t(counter >> 8), uint8_t(counter >> 16), uint8_t(counter >> 24), uint8_t(moveCheckKey),
                         uint8_t(moveCheckKey >> 8), uint8_t(moveCheckKey >> 16), uint8_t(moveCheckKey >> 24)};
    CRC32 crc;
    crc.update(b);
    return crc.getValue();
}

// True when a new step may start. A start time of 0 means nothing is running and passes at once; a
// wizard must also wait out WIZARD_WALK_AFTER_CAST_MS after the last cast.
bool MainPlayer::CheckWalk_RunDelayTime() const
{
    const uint32_t t = nowMs();
    if (m_nJob == enumCreature::JOB_WIZZARD && m_nStartMagicTime != 0 && int64_t(t - m_nStartMagicTime) < WIZARD_WALK_AFTER_CAST_MS)
        return false;
    return m_nStartMoveTime == 0 || int64_t(t - m_nStartMoveTime) >= m_nWalkTime;
}

// A wait of exactly HIT_SPACING_MS is enough, and with no earlier hit (0) the answer is yes.
bool MainPlayer::CheckHitDelayTime() const
{
    return m_nStartHitTime == 0 || int64_t(nowMs() - m_nStartHitTime) >= HIT_SPACING_MS;
}

bool MainPlayer::CheckMagicDelayTime() const
{
    return m_nStartMagicTime == 0 || int64_t(nowMs() - m_nStartMagicTime) >= CAST_SPACING_MS;
}

// True only on the ring at exactly this distance, not inside it: a target 2 right and 1 down is in
// range 2 but not in range 1, and a neighbour is not in range 2. Distance is the larger of both
// axes, measured between the cells the two are heading for.
bool MainPlayer::TargetIsInRange(const BaseCreature* t, int range) const
{
    if (!t || t == this) return false;
    return std::max(std::abs(t->m_nNewMapX - m_nNewMapX), std::abs(t->m_nNewMapY - m_nNewMapY)) == range;
}

// Unlike TargetIsInRange this accepts everything up to the range, so a caster with range 6 also
// reaches a neighbour.
bool MainPlayer::MagicTargetIsInRange(const BaseCreature* t, int range) const
{
    if (!t || t == this) return false;
    return std::max(std::abs(t->m_nNewMapX - m_nNewMapX), std::abs(t->m_nNewMapY - m_nNewMapY)) <= range;
}

// True when the second cell lies exactly rate cells away along one of the eight directions. With
// rate 2, offsets (2, 0) and (2, 2) pass while (2, 1) does not.
bool MainPlayer::isonline(int x1, int y1, int x2, int y2, int rate)
{
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    return (dx == 0 && dy == rate) || (dx == rate && dy == rate) || (dx == rate && dy == 0);
}

// The cell so many steps ahead, or nothing for a direction outside 0 to 7, which is refused and
// not wrapped. From (10, 10), direction 1 with 2 steps gives (12, 8).
std::optional<std::pair<int, int>> MainPlayer::GetFrontTitle(int dir, int steps) const
{
    if (dir < 0 || dir > 7) return std::nullopt;
    return std::pair{m_nMapX + kDx[size_t(dir)] * steps, m_nMapY + kDy[size_t(dir)] * steps};
}

// Counts monsters on a fan of five cells: straight ahead and up to two turns to either side.
// Several monsters on one cell each count.
int MainPlayer::GetHalfmoonTargetsCount(int nRange) const
{
    int n = 0;
    for (int turn : {0, -1, 1, -2, 2}) {
        // The double modulo keeps the index valid when the turn goes below zero: facing 0 with
        // turn -1 gives -1, then 7.
        const int d = ((m_nDir + turn) % 8 + 8) % 8;
        const int x = m_nMapX + kDx[size_t(d)] * nRange, y = m_nMapY + kDy[size_t(d)] * nRange;
        for (const auto& c : CreatureManager::values())
            if (c && c.get() != this && c->m_nType == enumCreature::TYPE_MONSTER && c->m_nState != enumCreature::STATE_DIE &&
                c->m_nMapX == x && c->m_nMapY == y)
                ++n;
    }
    return n;
}

// Picks the hit effect from the active buffs; the first match wins, so the order of the tests is
// the priority. 1000 is the plain hit when nothing applies.
int MainPlayer::chooseHitEffect() const
{
    auto active = [this](int id) { return m_BuffMap.count(id) > 0; };
    const auto target = m_pHitTarget.lock();
    if (active(1005)) return 1005;
    // 1001 goes ahead of 1004 and 1003 only when the target stands exactly two cells off in a
    // straight line. Both the current cells and the cells being headed for must agree, so a target
    // that is just moving away or closing in does not match.
    if (active(1001) && target && isonline(m_nMapX, m_nMapY, target->m_nMapX, target->m_nMapY, 2) &&
        TargetIsInRange(target.get(), 2) && !TargetIsInRange(target.get(), 1))
        return 1001;
    if (active(1004)) return 1004;
    // Needs the user setting and at least two monsters in the fan. With 1001 and 1003 both active
    // and a single neighbour, this fails and the next line gives 1001.
    if (stUserSettingsEndecoder::settinginfo.boAutoHalfmoon() && active(1003) && GetHalfmoonTargetsCount(1) >= 2) return 1003;
    if (active(1001)) return 1001;
    if (active(1003)) return 1003;
    return 1000;
}

void MainPlayer::SetMotionFrame(int nState, bool boCreate)
{
    // Tested before the base class takes over, while m_nState still holds the old state; standing
    // on from standing must not restart the idle time.
    if (nState == enumCreature::STATE_STAND && m_nState != enumCreature::STATE_STAND) Game::mlastIdleTime = int32_t(nowMs());
    Player::SetMotionFrame(nState, boCreate);
    // Gives back the lock that SetMotionState took. A motion that did not end in standing or
    // holding would leave the player unable to walk or hit.
    if (nState == enumCreature::STATE_STAND || nState == enumCreature::STATE_HOLD) m_boLock = false;
}

// Sends the step and records the cell being headed for, which the range checks read. A step count
// of 0 stands still and keeps the current cell, 1 walks, and 2 runs, sent as step 1 with movetype
// 3.
void MainPlayer::sendwalk(int nSetp, bool)
{
    const int movetype = nSetp > 1 ? 3 : 0;
    const int step = std::min(nSetp, 1);
    const int d = ((m_nDir % 8) + 8) % 8;
    m_nNewMapX = m_nMapX + kDx[size_t(d)] * step;
    m_nNewMapY = m_nMapY + kDy[size_t(d)] * step;
    auto msg = StructBase::getMsg<AvaterMoveEncoder>();
    msg->SetValue("dir", m_nDir);
    msg->SetValue("btsetp", step);
    msg->SetValue("ncurx", m_nNewMapX);
    msg->SetValue("ncury", m_nNewMapY);
    msg->SetValue("ncurz", 0);
    // The check value must be built from the same direction, step, cell and movetype as the fields
    // around it. The counter goes up here, so standing requests use up a number too.
    msg->SetValue("ncura", moveCheckValue(m_nDir, step, m_nNewMapX, m_nNewMapY, movetype, ++moveCounter));
    msg->SetValue("movetype", movetype);
    msg->send();
    StructBase::putMsg(std::move(msg));
}

// The gate for the player's motions. False means the request was refused; true means it was
// handled, not that a motion began, since a walk or hit that comes too early also returns true and
// changes nothing.
bool MainPlayer::SetMotionState(int nState, int nSkillId, std::shared_ptr<BaseCreature> target, bool boForceChangeMap)
{
    // Until the stage is ready only standing gets through.
    if (nState != enumCreature::STATE_STAND && !AvaterStageReadyEncoder::boisready) return false;
    if (Brov_Main::isReconnect) return false;
    // A warrior's skill 1002 may break into a running motion; everything else has to wait for the
    // lock.
    const bool warriorRush = nState == enumCreature::STATE_MAGIC && nSkillId == 1002 && m_nJob == enumCreature::JOB_WARRIOR;
    if (m_boLock && !warriorRush) return false;
    // Hunting or hang-up: a hit or cast shows the auto-attack banner once.
    const bool banner = (m_boAutoAttack || m_boAutoHoot) && control::instance && !control::instance->autoRoadShown(1);
    switch (nState) {
    case enumCreature::STATE_STAND:
        sendwalk(0, boForceChangeMap);
        SetMotionFrame(enumCreature::STATE_STAND);
        return true;
    case enumCreature::STATE_WALK:
    case enumCreature::STATE_RUN:
        if (!CheckWalk_RunDelayTime() || m_boLock) return true;
        m_boLock = true;
        // The request comes before the motion frame, so the new cell is already set when the
        // motion starts.
        sendwalk(nState == enumCreature::STATE_RUN ? 2 : 1, boForceChangeMap);
        SetMotionFrame(nState);
        return true;
    case enumCreature::STATE_FIGHT: {
        if (banner) control::instance->StartautoRoad(1);
        if (!CheckHitDelayTime() || m_boLock) return true;
        m_nStartHitTime = nowMs();
        // The skill passed in plays no part in a hit; the buffs decide. The turn toward the target
        // follows, so the fan is counted around the direction the caller left, which onTouch has
        // already set toward the target.
        m_nNowHitEffectID = chooseHitEffect();
        if (target) m_nDir = BaseFunctions::CalcTitleDir(m_nMapX, m_nMapY, target->m_nNewMapX, target->m_nNewMapY);
        sendfight(m_nNowHitEffectID, target.get(), false, m_nNowHitEffectID);
        LoadMagicEffect(m_nNowHitEffectID);
        m_boLock = true;
        SetMotionFrame(enumCreature::STATE_FIGHT);
        // Back to the plain hit once the motion has started, so this choice does not linger until
        // the next one.
        m_nNowHitEffectID = 1000;
        return true;
    }
    case enumCreature::STATE_MAGIC: {
        // Unlike a walk or a hit, a cast that comes too early reports false, so the caller can
        // tell that nothing was sent.
        if (!CheckMagicDelayTime()) return false;
        if (m_boLock && !warriorRush) return false;
        if (banner) control::instance->StartautoRoad(1);
        m_nStartMagicTime = nowMs();
        sendfight(nSkillId, target.get(), true, 0);
        // 1004 and 1005 send their request and start the cast spacing, but take no lock and play
        // no motion, so the player can step or hit straight away.
        if (nSkillId != 1004 && nSkillId != 1005) {
            m_boLock = true;
            LoadMagicEffect(nSkillId);
            SetMotionFrame(enumCreature::STATE_MAGIC);
        }
        return true;
    }
    case enumCreature::STATE_DIE:
        // Stays locked until a stand or hold frame is set, so no walk or hit can start from a dead
        // body.
        m_boLock = true;
        SetMotionFrame(enumCreature::STATE_DIE);
        return true;
    default: return true;
    }
}

// ---------------------------------------------------------------- walking

int MainPlayer::findrunpath(int bDir, int nStep) const
{
    // Turns of 1, 7, 2 and 6 are one right, one left, two right and two left, so the smallest
    // detour comes first. Facing 0, the order is 1, 7, 2, 6. 255 means that none is open.
    for (int turn : {1, 7, 2, 6}) {
        const int d = (bDir + turn) % 8;
        const int x = m_nMapX + kDx[size_t(d)] * nStep, y = m_nMapY + kDy[size_t(d)] * nStep;
        // Stricter than the test in walkto: here any creature closes the cell, even a dead one.
        if (gamemap::getme().checkcanwalkxy(x, y) && !creatureAt(x, y)) return d;
    }
    return 255;
}

// Takes a single step toward the target, not the whole way; callers ask again as the player
// becomes free. The player turns to face the target even if no cell turns out to be open.
void MainPlayer::walkto(int nTargetX, int nTargetY, bool bomousedown)
{
    if (m_boLock || isDead() || isPetrifaction()) return;
    if (m_nMapX == nTargetX && m_nMapY == nTargetY) return;
    // Walking by hand counts as play: the auto-task watchdog starts over.
    if (control::instance) control::instance->ResetAutotaskCD();
    const int dx = nTargetX - m_nMapX, dy = nTargetY - m_nMapY;
    m_nDir = BaseFunctions::CalcTitleDir(m_nMapX, m_nMapY, nTargetX, nTargetY);
    const bool near2 = std::abs(dx) <= 2 && std::abs(dy) <= 2;
    const bool twoOnLine = isonline(m_nMapX, m_nMapY, nTargetX, nTargetY, 2);
    const auto target = m_pHitTarget.lock();
    bool run = true;
    // Running covers ground too coarsely for a near cell off the straight lines. An offset of (2,
    // 1) is walked, (2, 0) may be run, and (3, 0) is far enough to run.
    if (near2 && !twoOnLine) run = false;
    if (near2 && target && target->m_nMapX == nTargetX && target->m_nMapY == nTargetY) run = false;
    if (bomousedown && near2) run = false;

    gamemap& map = gamemap::getme();
    auto freeCell = [&](int x, int y, std::shared_ptr<BaseCreature>* who) {
        auto c = creatureAt(x, y);
        if (who) *who = c;
        // A living NPC always blocks. Other living creatures can be passed through only where the
        // safe zone check allows it.
        const bool passable = !c || dying(*c) || (!c->isNPC() && map.checksafezonexy(x, y, nullptr, c.get()));
        return passable && map.checkcanwalkxy(x, y);
    };
    const int d = m_nDir;
    const int fx = m_nMapX + kDx[size_t(d)], fy = m_nMapY + kDy[size_t(d)];
    if (freeCell(fx, fy, nullptr)) {
        std::shared_ptr<BaseCreature> second;
        const int sx = m_nMapX + 2 * kDx[size_t(d)], sy = m_nMapY + 2 * kDy[size_t(d)];
        // A run needs the second cell open too and must not end on the hit target; otherwise one
        // cell is walked.
        if (run && freeCell(sx, sy, &second) && !(second && second == target)) SetMotionState(enumCreature::STATE_RUN);
        else SetMotionState(enumCreature::STATE_WALK);
    } else {
        // The way ahead is blocked, so sidestep to a neighbouring direction. With none open the
        // player stays put.
        const int side = findrunpath(d, 1);
        if (side != 255 && !m_boLock) {
            m_nDir = side;
            SetMotionState(enumCreature::STATE_WALK);
        }
    }
    // The safe-zone badge of the three towns with a safe area.
    const int here = map.mapId();
    if ((here == 1000 || here == 1001 || here == 1003) && control::instance) {
        if (const auto* polygon = mydb_gamecfg::mydb_blockpoint_map.find(here))
            control::instance->showinSafe(gamemap::isBlockpoint(*polygon, gamemap::Point{m_nMapX, m_nMapY}));
    }
    // Every accepted walk request checks the NPC side panels' distance.
    NpcSidePanel::checkAll();
}

void MainPlayer::ClickSTART(int x, int y)
{
    gamemap& map = gamemap::getme();
    // A cell that cannot be selected leaves an earlier mark as it was.
    if (!map.selectmapdatapoint(x, y)) return;
    m_ClickCell = std::pair{x, y};
    if (!m_ClickImage) {
        m_ClickImage = platform::Image::create();
        // The mark lies on the map where the finger lands, so it must not catch touches itself.
        m_ClickImage->setTouchable(false);
    }
    showClickFrame();
    if (map.m_SafeAniSprite && m_ClickImage->parent() != map.m_SafeAniSprite.get())
        map.m_SafeAniSprite->addChild(m_ClickImage);
}

void MainPlayer::ClickSTOP()
{
    // The image is kept for the next click; without a cell, update no longer animates it.
    m_ClickCell.reset();
    if (m_ClickImage) m_ClickImage->removeFromParent();
}

void MainPlayer::showClickFrame()
{
    if (!m_ClickImage || !m_ClickCell) return;
    auto* assets = AssetManager::current();
    auto tex = assets ? assets->getTextureInAtlas("creature_atlas", "mainclick_" + std::to_string(nClickindex) + "_1")
                      : nullptr;
    // A frame that is not available keeps the previous picture on show.
    if (!tex) return;
    m_ClickImage->setTexture(tex);
    m_ClickImage->readjustSize();
    const auto [x, y] = *m_ClickCell;
    // Centres the picture on the middle of the cell, whatever its size, which is why the size is
    // adjusted first.
    m_ClickImage->setPosition(float(x * gamemap::CELL_WITDH + gamemap::CELL_WITDH / 2) - tex->width() / 2,
                              float(y * gamemap::CELL_HEIGHT + gamemap::CELL_HEIGHT / 2) - tex->height() / 2);
}

// When sendRequest is set it receives the request in place of the normal sending.
void MainPlayer::sendclicknpc(int32_t dwid, int x, int y, int)
{
    VisitNPCEncoder request;
    request.SetValue("dwtmpid", int64_t(dwid));
    request.SetValue("xDes", int64_t(x));
    request.SetValue("yDes", int64_t(y));
    if (sendRequest)
        sendRequest(request);
    else
        request.send();
}

std::pair<float, float> MainPlayer::getdistance(float nDrawX, float nDrawY) const
{
    const float px = m_nDrawX, py = m_nDrawY;
    auto vol = [&](float ear) {
        const float d = std::hypot(ear - nDrawX, py - nDrawY);
        return std::clamp(1.0f - d / 560.0f, 0.0f, 1.0f);
    };
    return {vol(px - 56), vol(px + 56)};
}

void MainPlayer::onTouch(float nmouseX, float nmouseY, bool boStart)
{
    ++touchesSeen;
    const auto target = m_pHitTarget.lock();
    gamemap& map = gamemap::getme();
    if (target && target->m_nState != enumCreature::STATE_DIE) {
        const bool caster = m_nJob == enumCreature::JOB_WIZZARD || m_nJob == enumCreature::JOB_TAOIST;
        // Casters act from anywhere within 6 cells; other jobs must stand exactly one cell away.
        const bool reach = caster ? MagicTargetIsInRange(target.get(), 6) : TargetIsInRange(target.get(), 1);
        const bool ownPet = target->m_nMasterTmpID == szTmpID();
        if (target->isCollection()) {
            // A collection object is gathered from next to it, never hit.
            if (!TargetIsInRange(target.get(), 1)) walkto(target->m_nMapX, target->m_nMapY);
        } else if (target.get() == this) {
            const auto cell = map.GetPosMouseToTile(nmouseX, nmouseY);
            walkto(cell.x, cell.y, boStart);
        } else if (reach && !target->isNPC() && !ownPet) {
            m_nDir = BaseFunctions::CalcTitleDir(m_nMapX, m_nMapY, target->m_nNewMapX, target->m_nNewMapY);
            const int skill = control::nowSkillID();
            if (caster && skill != 1000) SetMotionState(enumCreature::STATE_MAGIC, skill, target);
            else SetMotionState(enumCreature::STATE_FIGHT, skill, target);
        } else {
            // Out of reach, an NPC or the player's own pet: walk toward it. While a living target
            // is selected, the touched point itself does not matter here.
            walkto(target->m_nMapX, target->m_nMapY);
        }
        ClickSTOP();
        return;
    }
    // The old waypoint goes first, or the player would still finish it before following the new
    // road. The road itself is walked later, by AutoTargetting.
    m_pNextPt.reset();
    const auto cell = map.GetPosMouseToTile(nmouseX, nmouseY);
    ClickSTART(cell.x, cell.y);
    map.findAPath(map.mapId(), map.mapId(), cell.x, cell.y);
}

void MainPlayer::update(uint32_t t)
{
    if (disposed()) return;
    Player::update(t);
    // Asked again because the object may have been disposed of during the base class's update.
    if (disposed()) return;
    if (m_nOffsetX != 0 || m_nOffsetY != 0) {
        if (gamemap::ins) gamemap::ins->m_boNeedToDraw = true;
    }
    // Input runs only while the display engine does.
    if (!StageEngine::current()) return;
    // A finger held on the map keeps walking toward where it now is.
    if (m_boTouchDown) {
        if (const auto at = platform::Runtime::get().stage().pointerPosition()) onTouch(at->x, at->y, true);
    }
    // The HUD joystick: pushed, it ends automatic play and steps (two cells
    // straight ahead let the player run).
    const auto joy = control::instance ? control::instance->getTyped<VzJoyStick>(19) : nullptr;
    if (joy && joy->Direction() >= 0 && joy->Step() > 0) {
        // Every source of automatic movement is cleared before the step; a leftover road or target
        // would pull the player back once the stick is released.
        m_sFindMonster.clear();
        set_m_boAutoAttack(false);
        if (gamemap::ins) gamemap::ins->ClearMapRoadPoint();
        m_pNextPt.reset();
        setHitTarget(nullptr);
        if (m_boAutoHoot) stopSutoAttack();
        const int d = joy->Direction() % 8, step = joy->Step();
        // From (10, 10), direction 2 with step 2 aims at (12, 10), on a straight line, so a run is
        // possible; step 1 is always a walk. The last argument must stay false, as a held finger
        // rules out running to near cells.
        walkto(m_nMapX + kDx[size_t(d)] * step, m_nMapY + kDy[size_t(d)] * step, false);
    }
    UpdateOperate();
    if (isDead()) ClickSTOP();
    if (m_ClickCell && nowMs() - nClicktime > 200u) {
        nClicktime = nowMs();
        showClickFrame();
        // Cycles through 1 to 6, one picture at most every 200 ms: 6 % 6 + 1 is 1 again.
        nClickindex = nClickindex % 6 + 1;
    }
    PickUpItem(m_nMapX, m_nMapY);
}

void MainPlayer::UpdateOperate()
{
    const bool idle = m_nState == enumCreature::STATE_STAND || m_nState == enumCreature::STATE_HOLD ||
                      m_nState == enumCreature::STATE_BEATEN;
    // Runs in every state, while the targeting below waits for an idle one.
    AutoRunBefore();
    if (idle && AvaterStageReadyEncoder::boisready && !gamemap::boIsChangeMap) AutoTargetting();
}

// Decides what an idle player does next. Queued messages come first, then continuous casts, the
// road, the NPC to visit, and fighting last; a step that returns uses up the turn.
void MainPlayer::AutoTargetting()
{
    if (Brov_Main::isReconnect || isDead() || m_boLock || nowMs() < m_nWarModeTime) return;
    if (!m_nextAction.empty()) {
        // One message per turn, taken off the queue before it is sent; the rest wait for later
        // turns.
        std::unique_ptr<Struct> msg = std::move(m_nextAction.front());
        m_nextAction.pop_front();
        msg->send();
        msg->Clear();
        return;
    }
    if (continuousCasts()) return;
    if (m_boAutoAttack || m_boAutoHoot) autoPickItem();
    gamemap& map = gamemap::getme();
    auto& path = map.m_APathList;
    const int here = map.mapId();
    // Plan again toward a script destination.
    if (path.empty() && m_nDestMap != 0 && m_nDestX != 0 && m_nDestY != 0) {
        // Without a road the destination is dropped, or the search would be repeated on every idle
        // frame. A coordinate of 0 counts as no destination.
        if (!map.findAPath(here, m_nDestMap, m_nDestX, m_nDestY) || path.empty()) m_nDestMap = m_nDestX = m_nDestY = 0;
    }
    auto sq = [this](int x, int y) { return (x - m_nMapX) * (x - m_nMapX) + (y - m_nMapY) * (y - m_nMapY); };
    auto takeFirst = [&] {
        m_pNextPt = std::pair{path.front()->px, path.front()->py};
        path.erase(path.begin());
    };
    if (!path.empty()) {
        // A waypoint counts as reached from one cell away, so the player need not step on each
        // one.
        if (!m_pNextPt || (std::abs(m_pNextPt->first - m_nMapX) <= 1 && std::abs(m_pNextPt->second - m_nMapY) <= 1)) takeFirst();
        while (!path.empty()) {
            const int dNext = sq(m_pNextPt->first, m_pNextPt->second);
            // Skips waypoints that lie no nearer than the one after them. At (10, 10) with (12,
            // 10) next and (11, 10) after it, 4 >= 1 drops the first. This keeps the player from
            // walking back to points already passed.
            if (dNext >= sq(path.front()->px, path.front()->py)) {
                takeFirst();
                continue;
            }
            if (dNext == 0) takeFirst();
            break;
        }
        // Joins two waypoints on one line, so walkto sees a target far enough off to run. At (10,
        // 10), (11, 10) followed by (12, 10) becomes a single aim two cells away.
        if (!path.empty() &&
            BaseFunctions::CalcTitleDir(m_nMapX, m_nMapY, m_pNextPt->first, m_pNextPt->second) ==
                BaseFunctions::CalcTitleDir(m_pNextPt->first, m_pNextPt->second, path.front()->px, path.front()->py) &&
            std::abs(m_pNextPt->first - m_nMapX) <= 3 && std::abs(m_pNextPt->second - m_nMapY) <= 3)
            takeFirst();
    } else if (m_pNextPt && m_pNextPt->first == m_nMapX && m_pNextPt->second == m_nMapY) {
        m_pNextPt.reset();
        // Arrival ends the auto-walk banner; an auto-attack banner stays.
        if (control::instance && control::instance->autoRoadShown(0)) control::instance->StopautoRoad();
        ClickSTOP();
    } else if (!m_pNextPt && here >= 2500 && here <= 2502 && control::instance) {
        // On these event maps the quest panel's pending go-to link leads on
        // once nothing is left to pick up or fight.
        questpanel& quests = control::instance->m_cQuestPanel;
        if (!quests.strGotoNext.empty() && !havePickItem() && control::Target.expired()) {
            // The copy keeps the link intact should the call change strGotoNext.
            const std::string link = quests.strGotoNext;
            quests.analyticText(link);
        }
    }
    // Within 5 cells the destination counts as reached and no new road is planned; what is left of
    // the current one is still walked.
    if (m_nDestMap == here && std::abs(m_nMapX - m_nDestX) <= 5 && std::abs(m_nMapY - m_nDestY) <= 5)
        m_nDestMap = m_nDestX = m_nDestY = 0;
    // Visit the NPC asked for once near it.
    if (m_nFindNpc > 0) {
        const auto npc = CreatureManager::GetNpcByID(m_nFindNpc);
        if (npc && std::abs(npc->m_nMapX - m_nNewMapX) <= 3 && std::abs(npc->m_nMapY - m_nNewMapY) <= 3) {
            // Cleared before the request, so the NPC is visited once and not on each following
            // frame.
            m_nFindNpc = 0;
            sendclicknpc(int32_t(npc->tmpId()), npc->m_nMapX, npc->m_nMapY, 0);
            map.ClearMapRoadPoint();
            m_pNextPt.reset();
            return;
        }
        // Out of sight on an automatic walk: head for where the NPC is placed.
        if (!npc && !m_pNextPt && m_boAutoRoad) {
            const auto row = mydb_gamecfg::mydb_npcgen_tbl_map_byid.get(HashKey(int64_t(m_nFindNpc)));
            if (row && row->mapid == here) map.findAPath(here, here, row->mapx, row->mapy);
        }
    }
    if (m_pNextPt) {
        const auto c = creatureAt(m_pNextPt->first, m_pNextPt->second);
        if (c) {
            if (c->isNPC() && path.empty()) {
                // The road ends on an NPC, whose cell cannot be entered, so aim one cell right and
                // down: (20, 30) becomes (21, 31). The numbers are copied out before the waypoint
                // is reset.
                const auto [nx, ny] = *m_pNextPt;
                m_pNextPt.reset();
                walkto(nx + 1, ny + 1);
            } else {
                walkto(m_pNextPt->first, m_pNextPt->second);
            }
        } else {
            // While the script waits the player stands still, but the waypoint stays and the walk
            // goes on afterwards.
            if (LuaScript::IsWatingXFX()) return;
            if (m_boAutoRoad && control::instance && !control::instance->autoRoadShown(0))
                // The remembered road text (and its fly button) only while
                // the map dialog was never made.
                control::instance->StartautoRoad(0, minimapDialog::m_boEverMade ? std::string()
                                                                                : control::instance->cur_AutoRoadStr);
            walkto(m_pNextPt->first, m_pNextPt->second);
        }
        huntWhileWalking(c);
        return;
    }
    // Reached only with no waypoint left, so a road takes precedence over standing and fighting.
    targetAndAttack();
}

void MainPlayer::set_m_nLevel(int level) {
    BaseCreature::set_m_nLevel(level);
    // The ability record holds an unsigned value, so a negative level is stored as 0 and does not
    // wrap to a huge one.
    baseability.SetValue("dwLevel", uint32_t(std::max(level, 0)));
    if (control::instance) control::instance->getLevel(level);
    if (characterDialog::instance) characterDialog::instance->setLevel(level);
    jwSdk::getMe().jwObj["roleLevel"] = level;
    deviceInfo::roleData["roleLevel"] = level;
}

namespace {
void refreshCharacterWindow() {
    if (!characterDialog::instance) return;
    characterDialog& c = *characterDialog::instance;
    c.showshenicon();
    c.changehpmp();
    c.setNeigongBar();
    c.initProterties();
}
} // namespace

void MainPlayer::featureChanged(const stCretFeature& feature) {
    // The base class goes first, so the window is refreshed after it has handled the new look.
    Player::featureChanged(feature);
    refreshCharacterWindow();
}

void MainPlayer::newFeatureChanged(NewCreatureFeature& feature) {
    Player::newFeatureChanged(feature);
    refreshCharacterWindow();
}

void MainPlayer::set_m_dwMoney(uint32_t amount) {
    const uint32_t before = m_dwMoney;
    // The first balance only sets the starting point and is not taken for a payment. After that, a
    // rise from 100 to 150 reports 50; it must be worked out before m_dwMoney is overwritten.
    if (m_boMoneyKnown && amount > before) ChongZhiDialog::checkFinishPay(amount - before);
    m_boMoneyKnown = true;
    m_dwMoney = amount;
    if (bag::instance && bag::instance->isVisible()) bag::instance->setMoney(amount);
    jwSdk::getMe().jwObj["balance"] = amount;
    jwSdk::getMe().checkExtendData();
    deviceInfo::roleData["balance"] = amount;
    deviceInfo::checkExtendData();
}

void MainPlayer::set_m_dwGold(uint32_t amount) {
    m_dwGold = amount;
    // A hidden bag is not told; the stored field holds the current amount.
    if (bag::instance && bag::instance->isVisible()) bag::instance->setGold(amount);
}

void MainPlayer::set_m_dwBindGold(uint32_t amount) {
    m_dwBindGold = amount;
    if (bag::instance && bag::instance->isVisible()) bag::instance->setBingGold(amount);
}

void MainPlayer::set_m_dwBindMoney(uint32_t amount) {
    m_dwBindMoney = amount;
    if (bag::instance && bag::instance->isVisible()) bag::instance->setBingMoney(amount);
}

void MainPlayer::ClearnData() {
    m_GuildJF = 0;
    m_LivePets.clear();
    m_BuffMap.clear();
    // The item map is static and outlives this player, so it has to be emptied by hand.
    bag::m_cAllItemMap.clear();
    characterDialog::ClearnData();
}

void MainPlayer::dispose() {
    // A second call does nothing, so the cleanup below runs once.
    if (disposed()) return;
    Player::dispose();
    ClearnData();
    setHitTarget(nullptr);
    m_AutoMagics.clear();
    m_nextAction.clear();
    m_pNextPt.reset();
    m_sFindMonster.clear();
    m_szTargetTmpID.clear();
    m_ClickCell.reset();
    if (m_ClickImage) {
        m_ClickImage->setTexture(nullptr);
        m_ClickImage->removeFromParent(true);
        m_ClickImage.reset();
    }
}

void MainPlayer::stopAllAutomaticAction() {
    m_sFindMonster.clear();
    // The automatic modes are spread over this object and static flags of other windows; one left
    // on could set the player moving again. A new mode has to be switched off here too.
    set_m_boAutoAttack(false);
    m_boAutoQuest = false;
    minimapDialog::m_bGotofly = false;
    stopSutoAttack();
    m_boAutoRoad = false;
    ClickSTOP();
    randomStarDialog::m_boAutoTarget = false;
    if (gamemap::ins) gamemap::ins->ClearMapRoadPoint();
}

} // namespace client
