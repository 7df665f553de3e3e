// The world handler: entry point, sight, looks, the carried-item marker,
// moves and jumps, magic actions, spells, hits and life state.
#include "core/MsgProc_Cret.h"

#include <cstdlib>

#include "MsgDefines/AvatarMapMoveDecoder.h"
#include "MsgDefines/AvaterBeatenDecoder.h"
#include "MsgDefines/AvaterIconDecoder.h"
#include "MsgDefines/AvaterInSightCreationDecoder.h"
#include "MsgDefines/AvaterInSightDecreationDecoder.h"
#include "MsgDefines/AvaterMoveDecoder.h"
#include "MsgDefines/AvaterstMapCreateMonster.h"
#include "MsgDefines/AvaterstMapCreatePlayer.h"
#include "MsgDefines/AvatorMagicDecoder.h"
#include "MsgDefines/AvatorSpellDecoder.h"
#include "MsgDefines/CretLifestateChangeDecoder.h"
#include "MsgDefines/stCretFeatureEx.h"
#include "MsgDefines/stMapCreatePet.h"
#include "MsgDefines/stNewCreatureChangeFeature.h"
#include "StructDefines/stMapItem.h"
#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/MsgProc.h"
#include "core/MsgProc_Cret_decode.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/BdfManager.h"
#include "platform/Runtime.h"
#include "ui/control.h"
#include "ui/guild/guildDialog.h"
#include "ui/login/MsgDef/InitGameStageDecoder.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/minimap/minimapDialog.h"

namespace client {

using namespace cret;

namespace {

constexpr int kSafeZoneType = 683;
constexpr int kSpeedCheck = 725;

// Accepts a null pointer and answers false for it.
bool isMain(const std::shared_ptr<BaseCreature>& c) { return c && c->isMainPlayer(); }

// 516: the marker of the chest a player carries.
void carriedItem(const Bytes& buffer) {
    auto m = decode<stCretFeatureEx>(stCretFeatureEx::value, buffer);
    if (!m) return;
    uint32_t count = 0, time = 0;
    for (const auto& item : m->FeatureExArr) {
        // Items of any other base id are passed over. If several match, the last one counts; if
        // none does, count stays 0 and the message acts as a removal.
        if (item->GetInt("dwbaseId") != 88) continue;
        count = uint32_t(item->GetInt("dwCount"));
        time = uint32_t(item->GetInt("dwTmpTime"));
    }
    gamemap& map = gamemap::getme();
    // With the marker on player 7, a message of player 9 with count 0 changes nothing, the same
    // from player 7 clears it, and a count above 0 moves it to its sender.
    if (count > 0)
        map.m_tmpItm = gamemap::CarriedItem{m->dwTmpId, count, time};
    else if (map.m_tmpItm && map.m_tmpItm->dwid == m->dwTmpId)
        // Only the carrier's own message takes its marker away.
        map.m_tmpItm.reset();
    m->Clear();
}

// 543: moves.
void move(const Bytes& buffer) {
    // A pooled message must leave this function by one of two ways: moved on to the creature,
    // which then owns it, or returned through giveBack.
    auto m = pooled<AvaterMoveDecoder>(AvaterMoveDecoder::value, buffer);
    if (!m) return;
    auto c = MsgProc_Cret::creature(m->GetInt("dwTmpId"));
    if (!c) return giveBack(std::move(m));
    // A move with an error code skips the queue and is delivered at once, for the main player as
    // well.
    if (m->GetInt("moveerrorcode") != 0) {
        c->OnMove(std::move(m));
        return;
    }
    const int type = int(m->GetInt("btMoveType"));
    // Other creatures replay their moves in order from their queue. For the main player only types
    // 1 and 2 are queued.
    if (!c->isMainPlayer() || type == 1 || type == 2) {
        c->pushDelayMsg(std::move(m));
        return;
    }
    // The main player walks as soon as it asks; the server's echo is not replayed.
    giveBack(std::move(m));
}

// 545: a jump within the map.
void jump(const Bytes& buffer) {
    auto m = decode<AvatarMapMoveDecoder>(AvatarMapMoveDecoder::value, buffer);
    if (!m) return;
    // The cast keeps large ids positive: a field read as -1 becomes 4294967295, so the lookup text
    // has no minus sign.
    auto c = MsgProc_Cret::creature(int64_t(uint32_t(m->GetInt("dwTmpId"))));
    if (!c) return m->Clear();
    gamemap& map = gamemap::getme();
    const int x = int(m->GetInt("ncurx")), y = int(m->GetInt("ncury"));
    c->set_m_nDir(int(m->GetInt("dir")));
    c->setNewMapXY(x, y);
    c->m_nMapX = x;
    // The creature leaves the draw rows while it still has its old m_nMapY and returns under the
    // new one, so the removal must come before the change. One that was not listed stays unlisted.
    const bool listed = map.keepsDrawRow(c.get());
    if (listed) map.RemoveDrawCreature(c.get());
    c->m_nMapY = y;
    // Clears what is left of a half-finished step, so that the creature stands exactly on its new
    // tile.
    c->m_nOffsetX = c->m_nOffsetY = 0;
    if (listed) map.AddDrawCreature(c.get());
    const int type = int(m->GetInt("spacemovetype"));
    // Everything below concerns the player's own view; for other creatures the new position is all
    // there is to do.
    if (isMain(c)) {
        MainPlayer& me = static_cast<MainPlayer&>(*c);
        // Only the main player's own jump ends its route.
        if (type >= 0 && type <= 2) {
            // The remaining route points lead on from the place just left.
            map.ClearMapRoadPoint();
            if (control::getYLCJquest()) me.SetAutoAttack(2000);
        }
        map.m_boRedrawAll = map.m_boNeedToDraw = true;
        if (minimapDialog::isShown()) minimapDialog::instance->drawPalyer();
        if (control::instance) control::instance->setMapLocation(map.m_szMapName, x, y);
        stMapItem::disposeFar(x, y, 10);
        if (control::instance && control::instance->fly_xfy) {
            // Cleared before the timer is set, so one request gives at most one delayed call. It
            // is cleared without a runtime too.
            control::instance->fly_xfy = false;
            if (platform::Runtime::installed())
                platform::Runtime::get().timers().after(1000, [] {
                    // Tested when the timer fires, since the map may be gone a second later.
                    if (gamemap::ins) gamemap::ins->testNpcPoint();
                });
        }
    }
    m->Clear();
}

// 563: a creature's attack or magic action.
void magicAction(const Bytes& buffer) {
    auto m = pooled<AvatorMagicDecoder>(AvatorMagicDecoder::value, buffer);
    if (!m) return;
    auto c = MsgProc_Cret::creature(m->GetInt("dwTempId"));
    if (!c) return giveBack(std::move(m));
    // Other creatures play the action from their queue. The main player's own message is only
    // examined for an error and then given back.
    if (!c->isMainPlayer()) {
        c->pushDelayMsg(std::move(m));
        return;
    }
    // The table key is the id followed by "_1": id 4007 looks up "4007_1".
    const std::string key = std::to_string(m->GetInt("nMagicId")) + "_1";
    // The tip needs both a listed magic id and error code 2; other codes pass silently, and so
    // does a missing text.
    if (mydb_gamecfg::mydb_magic_map_get(key) && m->GetInt("btErrorCode") == 2) {
        if (const std::string* tip = BdfManager::getGlobalString("magicerror", 2))
            setServerGlobalStringText(*tip, 6, nullptr);
    }
    giveBack(std::move(m));
}

// 582: death queued behind what came before, revival at once.
void lifeState(const Bytes& buffer) {
    auto m = decode<CretLifestateChangeDecoder>(CretLifestateChangeDecoder::value, buffer);
    if (!m) return;
    auto c = MsgProc_Cret::creature(m->GetInt("dwTempID"));
    if (!c) return m->Clear();
    // State 0 is the revival and any other value is queued.
    if (m->GetInt("curLifeState") == 0) {
        auto& q = c->m_MsgList;
        // Life-state messages still waiting are removed, or an older death would be played after
        // the revival. Other queued messages keep their order.
        for (auto it = q.begin(); it != q.end();) {
            if (*it && (*it)->cmd() == CretLifestateChangeDecoder::value) {
                (*it)->Clear();
                // erase returns the next element, so the iterator is advanced only in the other
                // branch.
                it = q.erase(it);
            } else {
                ++it;
            }
        }
        c->OnLifeState(*m);
        m->Clear();
        return;
    }
    // The queue now owns the message, so it must not be cleared here.
    c->pushDelayMsg(std::move(m));
}

template <class T>
void sightAdd(int number, const Bytes& buffer, bool fromPool) {
    // The flag picks where the message object comes from. A message that cannot be decoded is null
    // and never reaches the creature manager, which takes over the others.
    std::unique_ptr<T> m = fromPool ? pooled<T>(number, buffer) : decode<T>(number, buffer);
    if (m) CreatureManager::onGetAddCreatureMsg(std::move(m));
}

} // namespace

// Creatures are keyed by the decimal text of their id, 1234 as "1234". Callers have to test the
// result for null.
std::shared_ptr<BaseCreature> MsgProc_Cret::creature(int64_t tmpId) { return CreatureManager::Get(std::to_string(tmpId)); }

// True means the number belongs here, even when decoding failed or the creature is unknown, so
// ProcessMsg does not offer the message to the next group of cases.
bool MsgProc_Cret::sightAndMovement(int number, const Bytes& buffer) {
    switch (number) {
    case AvaterInSightCreationDecoder::value:
        sightAdd<AvaterInSightCreationDecoder>(number, buffer, true);
        return true;
    case AvaterstMapCreateMonster::value: sightAdd<AvaterstMapCreateMonster>(number, buffer, false); return true;
    case AvaterstMapCreatePlayer::value: sightAdd<AvaterstMapCreatePlayer>(number, buffer, false); return true;
    case stMapCreatePet::value: sightAdd<stMapCreatePet>(number, buffer, false); return true;
    case AvaterInSightDecreationDecoder::value:
        if (auto m = pooled<AvaterInSightDecreationDecoder>(number, buffer))
            CreatureManager::onGetRemoveCreatureMsg(std::move(m));
        return true;
    case stCretFeatureEx::value: carriedItem(buffer); return true;
    case AvaterMoveDecoder::value: move(buffer); return true;
    case AvatarMapMoveDecoder::value: jump(buffer); return true;
    case AvaterIconDecoder::value: {
        auto m = decode<AvaterIconDecoder>(number, buffer);
        if (!m) return true;
        // A message for a creature not in sight is cleared without further effect.
        if (auto c = creature(m->GetInt("dwTmpId"))) {
            c->featureChanged(m->feature);
            // An open guild window asks for its data again after the change of looks.
            if (guildDialog::shownNow()) guildDialog::instance->requireGuildData();
        }
        m->Clear();
        return true;
    }
    case stNewCreatureChangeFeature::value: {
        auto m = decode<stNewCreatureChangeFeature>(number, buffer);
        if (!m) return true;
        // The id is widened without its sign, as for jumps.
        if (auto c = creature(int64_t(uint32_t(m->GetInt("dwTmpId"))))) {
            c->newFeatureChanged(m->feature);
            if (guildDialog::shownNow()) guildDialog::instance->requireGuildData();
        }
        m->Clear();
        return true;
    }
    case AvatorMagicDecoder::value: magicAction(buffer); return true;
    case AvatorSpellDecoder::value: {
        auto m = decode<AvatorSpellDecoder>(number, buffer);
        if (!m) return true;
        // Magic 4007 is played on its target, every other id on the creature that cast it.
        const bool onTarget = m->GetInt("nMagicId") == 4007;
        if (auto c = creature(m->GetInt(onTarget ? "dwTargetId" : "dwTempId"))) c->OnSpell(*m);
        m->Clear();
        return true;
    }
    case AvaterBeatenDecoder::value: {
        auto m = decode<AvaterBeatenDecoder>(number, buffer);
        if (!m) return true;
        // OnBeaten only borrows the message, which is cleared right after the call.
        if (auto c = creature(m->GetInt("dwTmpId"))) c->OnBeaten(*m);
        m->Clear();
        return true;
    }
    case CretLifestateChangeDecoder::value: lifeState(buffer); return true;
    // Claimed without any action, so that the later handlers are not asked.
    case kSafeZoneType: return true;
    case kSpeedCheck:
        // Gets the raw buffer and does its own reading.
        if (control::instance) control::instance->checkSpeed(buffer);
        return true;
    default: return false;
    }
}

int MsgProc_Cret::ProcessMsg(int number, const Bytes& buffer) {
    // Map entry is not decoded here. The dispatcher passes this result on to its caller, provided
    // this handler sits in the group's lowest slot.
    if (number == InitGameStageDecoder::value) return MAP_ENTRY_RESULT;
    // The three are asked in turn until one claims the number. An unclaimed number gives the same
    // 0 as a handled one.
    if (sightAndMovement(number, buffer) || playerState(number, buffer) || skillsAndGround(number, buffer)) return 0;
    return 0;
}

void MsgProc_Cret::Init() {
    resetChatLinks();
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_CRET, ProcessMsg, SLOT);
}

// The empty handler frees the slot, after which world messages are dropped unless another slot of
// the group is taken.
void MsgProc_Cret::reset() {
    resetChatLinks();
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_CRET, nullptr, SLOT);
}

} // namespace client
