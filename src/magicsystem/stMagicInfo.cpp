/*
 * Runs a single spell effect as a state machine: flight and explosion, the ground phases, or a
 * beam, each ending in the finished state. Entering a phase loads its timing from the effect's
 * document entry; an entry without frames passes the effect on to a later phase or finishes it.
 * Update moves the frame counter and the position by the clock and changes phases, while draw
 * fetches a picture when a new one is due. Phase entries call Update and Update enters phases, so
 * the two nest within a fixed depth. Objects are reused through a static pool, so Init must wipe
 * what the last use left.
 */
#include "magicsystem/stMagicInfo.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "core/CreatureManager.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "magicsystem/MagicManager.h"
#include "platform/display/BlendMode.h"
#include "ui/setting/stUserSettingsEndecoder.h"

namespace client {

namespace {

// m_nRotation is kept in degrees; this factor turns it into the radians that sin, cos and
// setRotation are given.
constexpr double kDeg = std::numbers::pi / 180.0;

using Row = MagicManager::Row;

const Row* section(const MagicManager::Section& s, int id) { return MagicManager::entry(s, id); }
double num(const Row* r, const char* k) { return MagicManager::num(r, k); }
int whole(const Row* r, const char* k) { return MagicManager::whole(r, k); }

// Pads with zeros to at least the given digits: stem "fly_", 3 digits and 7 give "fly_007". A
// longer number is not shortened, so 1234 gives "fly_1234".
std::string frameName(const char* stem, int digits, int n) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%0*d", stem, digits, n);
    return buf;
}

// A whole pixel from a coordinate that might be anything.
int cut(double v) {
    // Casting NaN or a value outside an int's range is undefined, so both are caught before the
    // cast. The cast drops the fraction: 7.9 becomes 7.
    if (!std::isfinite(v)) return 0;
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return int(v);
}

} // namespace

std::deque<std::shared_ptr<stMagicInfo>>& stMagicInfo::pool() {
    static std::deque<std::shared_ptr<stMagicInfo>> p;
    return p;
}

stMagicInfo::stMagicInfo() : m_ImageBmp(platform::Image::create()) {
    setTouchable(false);
    m_ImageBmp->setTouchable(false);
    m_ImageBmp->setBlendMode(platform::BlendMode::Normal);
    addChild(m_ImageBmp);
}

// Takes the effect that has lain in the pool longest, or makes one if the pool is empty. Init runs
// either way, but the effect has no phase yet and stays idle until one of the SetTo methods is
// called.
std::shared_ptr<stMagicInfo> stMagicInfo::getMagicInfo(int id) {
    auto& p = pool();
    std::shared_ptr<stMagicInfo> e;
    if (p.empty()) {
        e = std::make_shared<stMagicInfo>();
    } else {
        e = p.front();
        p.pop_front();
    }
    e->Init(id);
    return e;
}

// The caller must have taken the effect out of its lists and queues, or must do so right after.
// Passing the same effect twice would put it into the pool twice, and two later requests would
// then share it.
void stMagicInfo::disposeMagicinfo(const std::shared_ptr<stMagicInfo>& effect) {
    if (!effect) return;
    effect->removeFromParent();
    effect->setVisible(false);
    effect->m_ImageBmp->setTexture(nullptr);
    effect->dropLowerPicture();
    pool().push_back(effect);
}

// Reaches the effects lying in the pool and not those still in use, so MagicManager::reset clears
// its lists first.
void stMagicInfo::clearMagicInfo() {
    for (auto& e : pool()) e->dispose();
    pool().clear();
}

// Type 0 makes Update return at once until a phase is entered. A creategroundframe of -1 matches
// no frame, as the frame counter does not go below 0.
void stMagicInfo::resetState() {
    nMagicId = nCurrFrame = nMaxFrame = 0;
    nStartTime = nThisTime = nLastUpdateTime = 0;
    nIntervalTime = 0;
    nStartX = nStartY = nTargetX = nTargetY = nTargetPixelX = nTargetPixelY = 0;
    boHasTargetPoint = false;
    nNowX = nNowY = nDrawX = nDrawY = 0;
    nID = 0;
    nMinDistanceX = 0;
    m_nRotation = 0;
    creategroundframe = -1;
    nSourceId.clear();
    nTargetId.clear();
    nType = 0;
    boDir = boNofly = boalldir = islayersMagic = islayerDownMagic = false;
    layersMagicidUp = layersMagicidDown = offsetX = offsetY = 0;
    bonoFlyFile = bonoBombFile = boNeedReDraw = false;
    nDir = 0;
    m_soundchannel = 0;
    m_nstartflytime = 0;
    m_DefineDelay = 0;
    m_DefineStartTime = 0;
    m_nBeginProcessTime = 0;
    nLastTime = 0;
    boFabao = boDrawFabao = false;
    flyClockSet_ = false;
    updateDepth_ = 0;
    dropLowerPicture();
    m_ImageBmp->setTexture(nullptr);
    m_ImageBmp->setBlendMode(platform::BlendMode::Normal);
    setRotation(0);
    setAlpha(1);
    setPosition(0, 0);
}

void stMagicInfo::Init(int id) {
    resetState();
    nMagicId = id;
    // The frame clock starts at creation, so the first frame lasts a full interval. nStartTime is
    // also what the length of a ground effect is measured from.
    nStartTime = nLastUpdateTime = MagicManager::now();
    boNeedReDraw = true;
    // A beam stretches scaleY to its length and a return flight may take over a scale; neither may
    // carry over into the next use.
    setScaleX(1);
    setScaleY(1);
    setVisible(true);
}

// Three names select additive blending. Any other text, the empty one included, means normal.
platform::BlendMode stMagicInfo::blendModeOf(const std::string& blend) {
    const bool add = blend == "add" || blend == "screen" || blend == "lighten";
    return add ? platform::BlendMode::Add : platform::BlendMode::Normal;
}

void stMagicInfo::setBlend(const std::string& blend) { m_ImageBmp->setBlendMode(blendModeOf(blend)); }

// The lower picture hangs on the manager's layer sprite and not under this effect. Removing the
// effect from its parent leaves it on screen, so it has to be taken off here.
void stMagicInfo::dropLowerPicture() {
    if (!m_ImageBmpDown) return;
    m_ImageBmpDown->setTexture(nullptr);
    m_ImageBmpDown->removeFromParent();
    m_ImageBmpDown.reset();
}

// ---------------------------------------------------------------- phases

void stMagicInfo::SetToFly() {
    const Row* fly = section(MagicManager::m_MagicFlyInfoXml, nMagicId);
    // Without flight frames the effect explodes where it is aimed, which is how spells without a
    // projectile begin.
    if (!fly || !(num(fly, "frame") > 0)) {
        SetToBomb();
        return;
    }
    const std::string blend = MagicManager::text(fly, "blend");
    setBlend(blend.empty() ? "normal" : blend);
    bonoFlyFile = num(fly, "nofile") == 1;
    boNofly = num(fly, "nofly") == 1;
    boDir = num(fly, "dir") == 1;
    boalldir = num(fly, "alldir") == 1;
    nIntervalTime = whole(fly, "interval");
    nMaxFrame = whole(fly, "frame");
    // This holds the smallest squared distance to the target so far. The start value is about
    // 10,000 pixels squared, so the first measurement of a nearer target counts as an approach.
    nMinDistanceX = 99999999;
    nType = TYPE_FLY;
    boNeedReDraw = true;
    nNowX = nDrawX = nStartX;
    nNowY = nDrawY = nStartY;
    const int64_t t = MagicManager::now();
    // A flight that may start now gets its clock here, so its first update moves it by nothing and
    // just takes the bearing. A delayed one leaves the clock unset, and it starts with the first
    // update after the delay.
    if (t >= m_nBeginProcessTime) {
        nThisTime = t;
        flyClockSet_ = true;
        Update(t);
    }
    // The channel is kept so that updateFlight can shift the sound between left and right as the
    // effect moves.
    playPhaseSound("fly", "_fly", true);
}

// The first letter of the name picks the section. A positive "soundid" replaces the effect's own
// id: 12 plays "sound_magic_12_fly". The volumes come from the distance to the main player, so the
// draw position must be set before the call.
void stMagicInfo::playPhaseSound(const char* which, const char* suffix, bool holdChannel) {
    const Row* row = section(which[0] == 'f' ? MagicManager::m_MagicFlyInfoXml : MagicManager::m_MagicBombInfoXml,
                             nMagicId);
    if (num(row, "nosound") == 1 || !stUserSettingsEndecoder::settinginfo.boEfMusic()) return;
    auto* assets = AssetManager::current();
    if (!assets) return;
    const int n = num(row, "soundid") > 0 ? whole(row, "soundid") : nMagicId;
    std::optional<std::pair<float, float>> volumes;
    if (Game::hasMainPlayer()) volumes = Game::mainPlayer().getdistance(float(nDrawX), float(nDrawY));
    const auto channel = assets->PlayEffectSound("sound_magic_" + std::to_string(n) + suffix, 0, volumes);
    if (holdChannel) m_soundchannel = channel;
}

void stMagicInfo::SetToBomb() {
    // With boDrawFabao set and boFabao not, the effect ends here without an explosion. With both
    // set it first sends a flight back with caster and target swapped. That flight has boFabao
    // false and ends in this branch, so it sends no further one.
    if (boDrawFabao && !boFabao) {
        SetToFinish();
        return;
    }
    if (boDrawFabao && boFabao) {
        if (auto target = MagicManager::creature(nTargetId)) {
            nTargetPixelX = cut(target->nDrawX());
            nTargetPixelY = cut(target->nDrawY());
        }
        auto back = MagicManager::getme().CreateMagic(nMagicId, nTargetId, nSourceId, (nStartX - 28) / kCellW,
                                                      (nStartY - 20) / kCellH, float(nTargetPixelX),
                                                      float(nTargetPixelY), nDir);
        // There may be no return flight, for instance when the repeat guard drops it because the
        // same id was created less than 200 ms ago.
        if (back) {
            back->setScaleX(scaleX());
            back->setScaleY(scaleX());
            back->boFabao = false;
        }
    }
    // Forgets the flight's channel without stopping its sound.
    m_soundchannel = 0;
    const Row* bomb = section(MagicManager::m_MagicBombInfoXml, nMagicId);
    islayersMagic = MagicManager::isTrue(bomb, "islayer");
    layersMagicidUp = islayersMagic ? whole(bomb, "layup") : 0;
    layersMagicidDown = islayersMagic ? whole(bomb, "laydown") : 0;
    islayerDownMagic = MagicManager::isTrue(bomb, "islayerdown");
    // Both layered kinds need a second picture below the creatures' effects. It is kept if there
    // is one already, and stays on the layer sprite until dropLowerPicture removes it.
    if ((islayersMagic || islayerDownMagic) && !m_ImageBmpDown) {
        m_ImageBmpDown = platform::Image::create();
        m_ImageBmpDown->setTouchable(false);
        if (auto& layer = MagicManager::getme().g_LayerMagicSprite) layer->addChild(m_ImageBmpDown);
    }
    if (!bomb || !(num(bomb, "frame") > 0)) {
        SetToFinish();
        return;
    }
    const std::string blend = MagicManager::text(bomb, "blend");
    setBlend(blend.empty() ? "normal" : blend);
    offsetX = whole(bomb, "offsetx");
    offsetY = whole(bomb, "offsety");
    bonoBombFile = num(bomb, "nofile") == 1;
    nIntervalTime = whole(bomb, "interval");
    nMaxFrame = whole(bomb, "frame");
    boalldir = num(bomb, "alldir") == 1;
    // Without a positive value the frame is -1, which the counter does not reach, so no ground
    // effect is laid.
    creategroundframe = num(bomb, "creategroundframe") > 0 ? whole(bomb, "creategroundframe") : -1;
    setRotation(0);
    m_nRotation = 0;
    nCurrFrame = 0;
    // Removes the last flight picture and hides the effect until draw has a picture of the
    // explosion. Otherwise the projectile would show for a moment at the place of the explosion.
    m_ImageBmp->setTexture(nullptr);
    setVisible(false);
    nType = TYPE_BOMB;
    boNeedReDraw = true;
    // Moves the effect to its target at once. The sound comes after it because its volumes depend
    // on the new position.
    Update(MagicManager::now());
    playPhaseSound("bomb", "_bomb", false);
}

// Takes the effect off the display tree, but not out of the manager's list. It returns to the pool
// when drawMagic next sweeps that list.
void stMagicInfo::SetToFinish() {
    nType = TYPE_FINISH;
    nIntervalTime = 0;
    nCurrFrame = nMaxFrame;
    m_ImageBmp->setTexture(nullptr);
    setVisible(false);
    removeFromParent();
}

// Enters the ground phase whose frame count is the row's `frames` field; false
// (nothing changed) when the effect has no such phase.
bool stMagicInfo::enterGroundPhase(int type, const char* frames, const char* interval, bool clearRotation) {
    const Row* g = section(MagicManager::m_MagicGroundInfoXml, nMagicId);
    // Tested before any field is written, so the caller can try the next phase with the effect
    // unchanged.
    if (!(num(g, frames) > 0)) return false;
    nType = type;
    nMaxFrame = whole(g, frames);
    nIntervalTime = whole(g, interval);
    setRotation(0);
    if (clearRotation) m_nRotation = 0;
    nCurrFrame = 0;
    setBlend(MagicManager::text(g, "blend"));
    boNeedReDraw = true;
    Update(MagicManager::now());
    return true;
}

// The ground phases are tried in the order "sframe", "frame", "eframe", "bframe", then finish. An
// entry that has just "frame" begins in the hold loop, and when that ends the effect falls through
// the two absent phases to its finish.
void stMagicInfo::SetToGroundStart() {
    if (!enterGroundPhase(TYPE_GROUND_START, "sframe", "interval", true)) SetToGroundLast();
}

void stMagicInfo::SetToGroundLast() {
    if (!enterGroundPhase(TYPE_GROUND_LAST, "frame", "interval", true)) SetToGroundEnd();
}

void stMagicInfo::SetToGroundEnd() {
    if (!enterGroundPhase(TYPE_GROUND_END, "eframe", "interval", false)) SetToGroundOut();
}

// This phase has no pictures of its own, so the last one stays on screen. Update ends it at the
// first interval step, which makes "btime" its length: 500 holds the picture for about half a
// second. "bframe" switches the phase on and does not count frames.
void stMagicInfo::SetToGroundOut() {
    if (!enterGroundPhase(TYPE_GROUND_OUT, "bframe", "btime", false)) SetToFinish();
}

void stMagicInfo::SetToLock() {
    const Row* lock = section(MagicManager::m_MagicLockInfoXml, nMagicId);
    if (!lock || !(num(lock, "frame") > 0)) {
        SetToFinish();
        return;
    }
    const std::string blend = MagicManager::text(lock, "blend");
    setBlend(blend.empty() ? "normal" : blend);
    boNofly = num(lock, "nofly") == 1;
    boDir = num(lock, "dir") == 1;
    nIntervalTime = whole(lock, "interval");
    nMaxFrame = whole(lock, "frame");
    nMinDistanceX = 99999999;
    nType = TYPE_LOCK;
    boNeedReDraw = true;
    // Places and turns the beam at once, and finishes it if caster or target is not in sight.
    Update(MagicManager::now());
}

// ---------------------------------------------------------------- update

void stMagicInfo::calcroltation(int tx, int ty, int fx, int fy) {
    if (nType == TYPE_FLY && (nMagicId == 1019 || nMagicId == 1065)) {
        // These two ids fly by the given direction in steps of 45 degrees, so 2 means 90 degrees,
        // to the right. A direction outside 0 to 7 keeps the last bearing.
        if (nDir >= 0 && nDir <= 7) m_nRotation = nDir * 45;
        if (boDir) setRotation(float(m_nRotation * kDeg));
        return;
    }
    if (nType != TYPE_FLY && nType != TYPE_LOCK) return;
    const double dx = double(tx) - fx, dy = double(ty) - fy;
    const double len = std::sqrt(dx * dx + dy * dy);
    // On its target there is no bearing to take: keep the last one.
    if (len > 0) {
        // Bearings run clockwise from straight up, with y growing downwards. acos covers 0 to 180,
        // so targets to the left are mirrored: from (0, 0) to (-10, 0) it gives 90, which becomes
        // 270. The clamp stops a rounding error just beyond 1 from giving NaN.
        double a = std::acos(std::clamp((double(fy) - ty) / len, -1.0, 1.0)) / kDeg;
        if (tx < fx) a = 360 - a;
        m_nRotation = a;
    }
    // The bearing is stored in any case because updateFlight steers by it. The picture itself
    // turns for beams and for entries with "dir" set to 1.
    if (nType == TYPE_LOCK || boDir) setRotation(float(m_nRotation * kDeg));
}

// Works in two steps: first the frame counter and any change of phase, then the placement for the
// phase that results. An effect that is still delayed, has finished or has no phase is left alone.
void stMagicInfo::Update(int64_t nNow) {
    if (nNow < m_nBeginProcessTime || nType == TYPE_FINISH || nType == 0) return;
    // Phase entries update the effect again; a chain of bad timings must not
    // recurse without end.
    if (updateDepth_ > 8) return;
    ++updateDepth_;
    // Lowers the depth again however the function is left.
    struct Leave {
        int& d;
        ~Leave() { --d; }
    } leave{updateDepth_};

    // Moves on by one frame at most per call. If 350 ms have passed at an interval of 100, one
    // frame is stepped and the rest is dropped, so a stall slows the animation instead of skipping
    // pictures.
    if (nNow - nLastUpdateTime >= nIntervalTime) {
        nLastUpdateTime = nNow;
        ++nCurrFrame;
        boNeedReDraw = true;
        switch (nType) {
        case TYPE_LOCK:
        case TYPE_BOMB:
            // Time 0 gives the ground effect its entry's own length and keeps it from replacing
            // others, and -1 is the temp id that such effects share.
            if (nType == TYPE_BOMB && nCurrFrame == creategroundframe)
                MagicManager::getme().CreateGroundMagic(nMagicId, nTargetX, nTargetY, 0, -1, 0);
            if (nCurrFrame >= nMaxFrame) {
                // Without a delay the effect ends after one run of its frames. With one it repeats
                // them and ends at the close of the first run after the time is up.
                if (m_DefineDelay == 0 || nNow >= m_DefineStartTime + m_DefineDelay)
                    SetToFinish();
                else
                    nCurrFrame = 0;
            }
            break;
        case TYPE_FLY:
            if (m_nstartflytime == 0) {
                m_nstartflytime = nNow;
                // Restarting a running movement clock here would drop one
                // step, and a flight after a creature running away would
                // then see the distance grow and explode short of it.
                if (!flyClockSet_) {
                    nThisTime = nNow;
                    flyClockSet_ = true;
                }
            }
            // Such a flight does not move: it plays its frames once where it started and then
            // explodes.
            if (boNofly) {
                if (nCurrFrame >= nMaxFrame) SetToBomb();
            } else {
                // A flight that never reaches its target ends at the end of
                // a loop of its frames once its time is up.
                if (nCurrFrame >= nMaxFrame) {
                    nCurrFrame = 0;
                    if (nNow - m_nstartflytime > kFlyLifeMs) SetToFinish();
                }
            }
            break;
        case TYPE_GROUND_START:
            if (nCurrFrame >= nMaxFrame) {
                SetToGroundLast();
                // SetToGroundLast may have passed the effect on to a later phase or finished it,
                // so the type is checked before the counter is touched.
                if (nType == TYPE_GROUND_LAST) nCurrFrame = 0;
            }
            break;
        case TYPE_GROUND_LAST:
            if (nCurrFrame >= nMaxFrame) {
                nCurrFrame = 0;
                // The time is tested at the end of a loop, so a loop is not cut short: with a
                // length of 1000 and loops of 300 ms it ends at about 1200. It counts from
                // creation, so the start phase and any delay are part of it.
                if (nNow - nStartTime > nLastTime) SetToGroundEnd();
            }
            break;
        case TYPE_GROUND_END:
            if (nCurrFrame >= nMaxFrame) {
                nCurrFrame = 0;
                SetToGroundOut();
            }
            break;
        case TYPE_GROUND_OUT: SetToFinish(); break;
        default: break;
        }
    }

    // Placement by the phase the effect is in now.
    switch (nType) {
    case TYPE_LOCK: {
        auto caster = MagicManager::creature(nSourceId);
        auto target = MagicManager::creature(nTargetId);
        // A beam needs both ends. As soon as either creature is out of sight it finishes, even in
        // the middle of its frames.
        if (caster && target) {
            nNowX = nDrawX = caster->nDrawX();
            nNowY = nDrawY = caster->nDrawY();
            calcroltation(cut(target->nDrawX()), cut(target->nDrawY()), cut(caster->nDrawX()),
                          cut(caster->nDrawY()));
        } else {
            SetToFinish();
        }
        break;
    }
    case TYPE_FLY:
        if (boNofly) {
            auto caster = MagicManager::creature(nSourceId);
            auto target = MagicManager::creature(nTargetId);
            if (caster && target)
                calcroltation(cut(target->nDrawX()), cut(target->nDrawY()), cut(caster->nDrawX()),
                              cut(caster->nDrawY()));
            nNowX = nDrawX = nStartX;
            // The start lies 60 pixels above a caster that was in sight, so this places the
            // picture 30 pixels above that point.
            nNowY = nDrawY = nStartY + 30;
        } else {
            updateFlight(nNow);
        }
        break;
    case TYPE_BOMB:
        // The explosion stays with a creature that moves on. Without one it remains at the target
        // pixels, which a flight has kept at the creature's last seen place.
        if (auto target = MagicManager::creature(nTargetId)) {
            nDrawX = target->nDrawX();
            nDrawY = target->nDrawY();
        } else {
            nDrawX = nTargetPixelX;
            nDrawY = nTargetPixelY;
        }
        break;
    case TYPE_GROUND_START:
    case TYPE_GROUND_END:
    case TYPE_GROUND_OUT:
        nDrawX = nTargetPixelX;
        nDrawY = nTargetPixelY;
        break;
    case TYPE_GROUND_LAST:
        nDrawX = nTargetPixelX;
        nDrawY = nTargetPixelY - 5;
        break;
    default: break;
    }
    // The lift of 60 pixels goes into the display position and not into nDrawY, so the distances
    // measured in flight are unaffected.
    if (nType != TYPE_FINISH) setPosition(float(nDrawX), float(nDrawY - (boDrawFabao ? 60 : 0)));
}

void stMagicInfo::updateFlight(int64_t nNow) {
    // Reached when a delay ends before the first frame step has set the clock. Without it the step
    // would be reckoned from time 0 and throw the effect far off.
    if (!flyClockSet_) {
        nThisTime = nNow;
        flyClockSet_ = true;
    }
    // At a speed of 500 a gap of 20 ms moves the effect 10 pixels. The gap is taken without its
    // sign, so a clock that jumps back does not make it fly backwards.
    const double step = double(nNow > nThisTime ? nNow - nThisTime : nThisTime - nNow) * kFlySpeed / 1000.0;
    nThisTime = nNow;
    // Moves along the bearing of the previous update; the new one is taken further down. A bearing
    // of 90 adds the whole step to x, and 0 takes it off y, which is upwards.
    nNowX += step * std::sin(m_nRotation * kDeg);
    nNowY -= step * std::cos(m_nRotation * kDeg);
    nDrawX = nNowX;
    nDrawY = nNowY;
    if (m_soundchannel != 0 && Game::hasMainPlayer()) {
        auto* assets = AssetManager::current();
        if (assets && assets->services().sound) {
            const auto [l, r] = Game::mainPlayer().getdistance(float(nDrawX), float(nDrawY));
            assets->services().sound->setEffectPan(m_soundchannel, l, r);
        }
    }
    double d2 = 0;
    auto target = MagicManager::creature(nTargetId);
    // A creature in sight is followed: its position becomes the target each time. If it
    // disappears, the flight goes on to the last position stored.
    if (target) {
        nTargetPixelX = cut(target->nDrawX());
        nTargetPixelY = cut(target->nDrawY());
        calcroltation(nTargetPixelX, nTargetPixelY, cut(nDrawX), cut(nDrawY));
        // Both positions are rounded up to whole pixels before they are compared, which evens out
        // small fractions of movement.
        const double dx = std::ceil(nDrawX) - std::ceil(double(target->nDrawX()));
        const double dy = std::ceil(nDrawY) - std::ceil(double(target->nDrawY()));
        d2 = dx * dx + dy * dy;
    } else {
        calcroltation(nTargetPixelX, nTargetPixelY, cut(nDrawX), cut(nDrawY));
        const double dx = nDrawX - nTargetPixelX, dy = nDrawY - nTargetPixelY;
        d2 = dx * dx + dy * dy;
    }
    // The flight has arrived once the distance grows again. From 100 pixels away in steps of 30
    // the distances are 100, 70, 40, 10 and 20; squared, 400 is more than 100, so the fifth update
    // explodes it. Comparing squares saves the root.
    if (d2 <= nMinDistanceX) {
        nMinDistanceX = d2;
    } else {
        if (target) {
            nDrawX = target->nDrawX();
            nDrawY = target->nDrawY();
        }
        SetToBomb();
        // Returns before the arc below, which would otherwise turn and shift an effect that is no
        // longer in flight.
        return;
    }
    if (boDrawFabao) {
        const double lx = double(nTargetPixelX) - nStartX, ly = double(nTargetPixelY) - nStartY;
        const double L = std::sqrt(lx * lx + ly * ly);
        if (L > 0) {
            const double gone = std::hypot(nDrawX - nStartX, nDrawY - nStartY);
            const double p = std::min(L, gone) / L;
            // Bends the path into an arc that is highest halfway: over 300 pixels, at 150, p is
            // 0.5 and h is 100. For a flight to the right (bearing 90) the offset points straight
            // up. It goes into the draw position, which is set afresh from nNowX and nNowY on the
            // next update, so it does not add up.
            const double h = std::fabs(std::sin(p * std::numbers::pi) * L / 3);
            setRotation(float((m_nRotation + p * 45) * kDeg));
            nDrawX += h * std::sin((90 - m_nRotation) * kDeg);
            nDrawY -= h * std::cos((90 - m_nRotation) * kDeg);
        }
    }
}

// ---------------------------------------------------------------- pictures

std::optional<stMagicInfo::PictureName> stMagicInfo::upperPicture() const {
    // Picture names count from 1 while the frame counter starts at 0.
    const int n = nCurrFrame + 1;
    const std::string id = std::to_string(nMagicId);
    const std::string d = std::to_string(nDir);
    switch (nType) {
    case TYPE_FLY:
        if (bonoFlyFile) return std::nullopt;
        // With a picture set per direction, the direction becomes part of the stem and the number
        // has two digits: effect 1019, direction 3 and the first frame give "fly_301" in
        // "magic_1019_fly_3".
        if (boalldir) return PictureName{nMagicId, "magic_" + id + "_fly_" + d, frameName(("fly_" + d).c_str(), 2, n)};
        return PictureName{nMagicId, "magic_" + id + "_fly_0", frameName("fly_", 3, n)};
    case TYPE_BOMB:
        if (bonoBombFile) return std::nullopt;
        // Layered explosions take their pictures from the pack named by "layup", and not from
        // their own id.
        if (islayersMagic) {
            const std::string pack = std::to_string(layersMagicidUp);
            if (boalldir)
                return PictureName{layersMagicidUp, "magic_" + pack + "_" + d, frameName(("bomb_" + d).c_str(), 2, n)};
            return PictureName{layersMagicidUp, "magic_" + pack, frameName("bomb_", 3, n)};
        }
        // Here the whole explosion is shown by the lower picture, so the upper one has none.
        if (islayerDownMagic) return std::nullopt;
        if (boalldir) return PictureName{nMagicId, "magic_" + id + "_" + d, frameName(("bomb_" + d).c_str(), 2, n)};
        return PictureName{nMagicId, "magic_" + id + "_bomb_0", frameName("bomb_", 3, n)};
    // The atlas names of the start and end phases have no underscore after the id, as in
    // "magic_5g_s_0", while the hold phase has one, "magic_5_g_0". They are looked up as written.
    case TYPE_GROUND_START: return PictureName{nMagicId, "magic_" + id + "g_s_0", frameName("g_s_", 3, n)};
    case TYPE_GROUND_LAST: return PictureName{nMagicId, "magic_" + id + "_g_0", frameName("g_", 3, n)};
    case TYPE_GROUND_END: return PictureName{nMagicId, "magic_" + id + "g_e_0", frameName("g_e_", 3, n)};
    case TYPE_LOCK: return PictureName{nMagicId, "magic_" + id, frameName("lock_", 3, n)};
    default: return std::nullopt;
    }
}

// A lower picture exists for explosions alone. A layered one uses the "laydown" pack; an
// "islayerdown" one uses the names an ordinary explosion would have.
std::optional<stMagicInfo::PictureName> stMagicInfo::lowerPicture() const {
    if (nType != TYPE_BOMB || bonoBombFile) return std::nullopt;
    const int n = nCurrFrame + 1;
    const std::string d = std::to_string(nDir);
    if (islayersMagic) {
        const std::string pack = std::to_string(layersMagicidDown);
        if (boalldir)
            return PictureName{layersMagicidDown, "magic_" + pack + "_" + d, frameName(("bomb_" + d).c_str(), 2, n)};
        return PictureName{layersMagicidDown, "magic_" + pack, frameName("bomb_", 3, n)};
    }
    if (!islayerDownMagic) return std::nullopt;
    const std::string id = std::to_string(nMagicId);
    if (boalldir) return PictureName{nMagicId, "magic_" + id + "_" + d, frameName(("bomb_" + d).c_str(), 2, n)};
    return PictureName{nMagicId, "magic_" + id + "_bomb_0", frameName("bomb_", 3, n)};
}

void stMagicInfo::placePicture(platform::Image& image, const platform::Texture& tex, bool lower) {
    // Centres the picture on the effect: 100 by 60 without offsets goes to (-50, -30). The lower
    // picture is not a child of the effect, so the effect's own position has to be added for it.
    const float left = -tex.width() / 2 + float(offsetX);
    const float top = -tex.height() / 2 + float(offsetY);
    if (lower)
        image.setPosition(left + x(), top + y());
    else
        image.setPosition(left, top);
}

void stMagicInfo::draw() {
    // Pictures change here, but positions are set in Update. An effect whose drawing is put off to
    // a later frame still moves, with its old picture.
    if (!boNeedReDraw || MagicManager::now() < m_nBeginProcessTime) return;
    // Cleared before loading, so a picture that cannot be had is not asked for again until the
    // next frame step or phase change.
    boNeedReDraw = false;
    auto* assets = AssetManager::current();
    auto fetch = [&](const std::optional<PictureName>& p) -> std::shared_ptr<platform::Texture> {
        if (!p || !assets) return nullptr;
        return assets->loadSyncTexture(p->packPath(), p->atlas, p->texture);
    };
    // Past the last frame a missing picture clears the image. Before that the previous one stays,
    // which bridges gaps in a sequence and the hold phase.
    const bool over = nCurrFrame >= nMaxFrame;
    if (auto up = fetch(upperPicture())) {
        m_ImageBmp->setTexture(up);
        m_ImageBmp->readjustSize();
        placePicture(*m_ImageBmp, *up, false);
        setVisible(true);
        if (nType == TYPE_LOCK) {
            auto caster = MagicManager::creature(nSourceId);
            auto target = MagicManager::creature(nTargetId);
            // Stretches the beam to the distance between the creatures, leaving 20 pixels of the
            // picture out of the reckoning: 300 pixels with a picture 120 high give 300 / 100 = 3.
            // The height test keeps the divisor above 0.
            if (caster && target && up->height() > 20) {
                const double len = std::hypot(double(caster->nDrawX()) - target->nDrawX(),
                                              double(caster->nDrawY()) - target->nDrawY());
                setScaleY(float(len / (up->height() - 20)));
            }
        }
    } else if (over) {
        m_ImageBmp->setTexture(nullptr);
        setVisible(false);
    }
    if (m_ImageBmpDown) {
        if (auto down = fetch(lowerPicture())) {
            m_ImageBmpDown->setTexture(down);
            m_ImageBmpDown->readjustSize();
            // The place is worked out at the time of drawing, so the lower picture catches up with
            // a moving effect at each redraw and not in between.
            placePicture(*m_ImageBmpDown, *down, true);
        } else if (over) {
            dropLowerPicture();
        }
    }
}

} // namespace client
