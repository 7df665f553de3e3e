// The world handler: skills, shortcuts, cooldowns, the next-hit effect and
// buffs, ground magic, ground items and the answers to pick-up requests.
#include "MsgDefines/AvatarAllSkillsDecoder.h"
#include "MsgDefines/AvatarDelSkillShortCutsEnDeCoder.h"
#include "MsgDefines/AvatarMagicCold.h"
#include "MsgDefines/AvatarPickItemEndecoder.h"
#include "MsgDefines/AvatarSetSkillShortCutsEnDeCoder.h"
#include "MsgDefines/AvatarSkillAddDecoder.h"
#include "MsgDefines/AvatorNextHitEffectDecoder.h"
#include "MsgDefines/MapItemEventAdd.h"
#include "MsgDefines/MapItemEventDel.h"
#include "MsgDefines/MapMagicEventAdd.h"
#include "MsgDefines/MapMagicEventDel.h"
#include "MsgDefines/stSkillSetCmd.h"
#include "StructDefines/stBuffInfo.h"
#include "StructDefines/stMapItem.h"
#include "core/Game.h"
#include "core/MsgProc_Cret.h"
#include "core/MsgProc_Cret_decode.h"
#include "creatures/MainPlayer.h"
#include "engine/BdfManager.h"
#include "magicsystem/MagicManager.h"
#include "magicsystem/stMagicInfo.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

using namespace cret;

namespace {

// Marks "no effect armed" in m_nNextHitEffectID. A kind 0 message carrying this id leaves the
// armed effect as it is, and removing the armed id puts this value back.
constexpr int kNoHitEffect = 1000;
constexpr int64_t kNotOwnerPickPauseMs = 20000;

// 664: the next-hit effect and the main player's buffs.
void nextHitAndBuffs(const Bytes& buffer) {
    auto m = decode<AvatorNextHitEffectDecoder>(AvatorNextHitEffectDecoder::value, buffer);
    if (!m) return;
    MainPlayer& me = Game::mainPlayer();
    const int id = int(m->GetInt("dwMagicID"));
    const int seconds = int(uint32_t(m->GetInt("dwTime")));
    const int value = int(m->GetInt("nValue"));
    const int64_t now = BaseCreature::now();
    // Kind 0 arms a next-hit effect, 1 adds a buff, 2 ends a buff or an armed effect, and 3
    // restarts a buff already held. Other kinds change nothing.
    switch (m->GetInt("btBuffOrAction")) {
    case 0:
        if (id != kNoHitEffect) me.m_nNextHitEffectID = id;
        break;
    // An id that is already held is overwritten, so adding the same buff twice leaves one entry
    // with the newer level, time and value.
    case 1: {
        // A time of 0 is kept as "without end"; the HUD is given the time as received.
        me.m_BuffMap[id] = stBuffInfo::added(id, int(m->GetInt("btLevel")), seconds, value, now);
        if (control::instance) control::instance->addBuff(id, seconds, value);
        break;
    }
    case 2:
        if (auto it = me.m_BuffMap.find(id); it != me.m_BuffMap.end()) {
            // ended() has to run before the erase, which destroys the entry and makes the iterator
            // invalid.
            it->second.ended();
            me.m_BuffMap.erase(it);
        }
        // Stands outside the lookup because an id can be armed by kind 0 without ever being in the
        // buff map.
        if (me.m_nNextHitEffectID == id) me.m_nNextHitEffectID = kNoHitEffect;
        if (control::instance) control::instance->removeBuff(id);
        break;
    case 3:
        // Only an entry already in the map is restarted from now. An unknown id is not added,
        // though the HUD is told about it all the same.
        if (auto it = me.m_BuffMap.find(id); it != me.m_BuffMap.end()) {
            it->second.nBuffTime = seconds;
            it->second.nBuffStartTime = int(now);
            it->second.nBuffResidue = value;
        }
        if (control::instance) control::instance->refreshBuff(id, seconds, value);
        break;
    default: break;
    }
    m->Clear();
}

// 681: a skill's lock and continuous casting.
void skillFlags(const Bytes& buffer) {
    auto m = decode<stSkillSetCmd>(stSkillSetCmd::value, buffer);
    if (!m) return;
    const int id = int(uint32_t(m->GetInt("dwMagicId")));
    auto skill = characterDialog::getMagic(id);
    // Leaving here for an unknown skill also keeps null pointers out of m_AutoMagics.
    if (!skill) return m->Clear();
    const bool continuous = m->GetInt("boContinuousCasting") != 0;
    skill->boContinuousCasting(continuous);
    skill->isopen(false);
    skill->SetValue("boLocked", m->GetInt("boLocked") != 0);
    MainPlayer& me = Game::mainPlayer();
    // m_AutoMagics follows the flag just received: on stores the skill under its id, off erases
    // it, which does nothing when the id is absent.
    if (continuous)
        me.m_AutoMagics[id] = skill;
    else
        me.m_AutoMagics.erase(id);
    // Comes last, when the skill's flags and m_AutoMagics already hold their new values.
    if (control::instance) control::instance->initMagicBtn();
    m->Clear();
}

// 670 and 671: ground magic.
void groundMagicAdd(const Bytes& buffer) {
    auto m = decode<MapMagicEventAdd>(MapMagicEventAdd::value, buffer);
    if (!m) return;
    int id = int(m->GetInt("dwId"));
    const int x = int(m->GetInt("wX")), y = int(m->GetInt("wY"));
    int seconds = int(m->GetInt("dwTime"));
    int tmpId = int(m->GetInt("dwTmpId"));
    // Both ids end up as the same ground magic, 303.
    if (id == 304) id = 303;
    // Id 1 ignores the received time and temp id. It gets a time of 10 and a key made from its
    // cell: x 12 and y 34 give 12034. Two cells cannot share a key as long as y stays below 1000.
    if (id == 1) {
        seconds = 10;
        tmpId = x * 1000 + y;
    }
    MagicManager::getme().CreateGroundMagic(id, x, y, seconds, tmpId);
    m->Clear();
}

// Removal goes by the temp id alone, the last value given to CreateGroundMagic; neither the cell
// nor the magic id is read.
void groundMagicDel(const Bytes& buffer) {
    auto m = decode<MapMagicEventDel>(MapMagicEventDel::value, buffer);
    if (!m) return;
    MagicManager::getme().EndGroundMagic(int(m->GetInt("dwTmpId")));
    m->Clear();
}

// 672: the answer to a pick-up request.
void pickAnswer(const Bytes& buffer) {
    auto m = decode<AvatarPickItemEndecoder>(AvatarPickItemEndecoder::value, buffer);
    if (!m) return;
    MainPlayer& me = Game::mainPlayer();
    // The id is passed to stMapItem as the raw bytes of the field, not as a number.
    const Bytes id = m->GetBytes("i64Id");
    switch (m->GetInt("btErrorCode")) {
    case AvatarPickItemEndecoder::PICK_SUCCESS: {
        me.m_boAutoPickError = false;
        // An empty text logs nothing, but the auto-pick flag has been cleared by then in any case.
        const std::string gained = stMapItem::pickedText(id);
        // The gain log puts "获得" in front itself.
        if (!gained.empty() && control::instance) control::instance->setGoldandExpTip(gained);
        break;
    }
    case AvatarPickItemEndecoder::PICK_NOOWNER:
        setServerGlobalStringText(std::string("物品不是你的!"), 6, nullptr);
        // The pause is handed over as an end time, not a length: at a clock of 5000 the value is
        // 25000.
        stMapItem::pausePick(id, BaseCreature::now() + kNotOwnerPickPauseMs);
        break;
    case AvatarPickItemEndecoder::PICK_NOITEM: stMapItem::removeGone(id, int(m->GetInt("wX")), int(m->GetInt("wY"))); break;
    case AvatarPickItemEndecoder::PICK_NOBAG:
        if (const std::string* full = BdfManager::getGlobalString("bossTreasure", 3))
            setServerGlobalStringText(*full, 6, nullptr);
        // Set even when the text above was not found. The next successful pick-up clears it.
        me.m_boAutoPickError = true;
        break;
    case AvatarPickItemEndecoder::PICK_NOXY:
    case AvatarPickItemEndecoder::PICK_MAGICPET:
    default: break; // nothing
    }
    m->Clear();
}

// Hands the record to exactly one receiver: the groundItemMessage hook when it is set, otherwise
// stMapItem. Both take it by move, so it must not be touched or cleared here afterwards.
template <class T>
void toGroundItems(int number, const Bytes& buffer) {
    auto m = decode<T>(number, buffer);
    if (!m) return;
    if (MsgProc_Cret::groundItemMessage)
        MsgProc_Cret::groundItemMessage(std::move(m));
    else
        stMapItem::onMsg(std::move(m));
}

} // namespace

// True means that the number belongs here, not that the message was applied: a refused record
// gives true as well. False is given only for numbers without a case below.
bool MsgProc_Cret::skillsAndGround(int number, const Bytes& buffer) {
    switch (number) {
    case AvatarSkillAddDecoder::value: {
        auto m = decode<AvatarSkillAddDecoder>(number, buffer);
        if (!m) return true;
        // The skill data is a member of the record, so it has to be used before Clear.
        characterDialog::alterMagic(m->skilllvl);
        m->Clear();
        return true;
    }
    case AvatarAllSkillsDecoder::value: {
        auto m = decode<AvatarAllSkillsDecoder>(number, buffer);
        if (!m) return true;
        characterDialog::onAllSkills(*m);
        m->Clear();
        return true;
    }
    case AvatarSetSkillShortCutsEnDeCoder::value: {
        auto m = decode<AvatarSetSkillShortCutsEnDeCoder>(number, buffer);
        if (!m) return true;
        characterDialog::onShortcutSet(*m);
        m->Clear();
        return true;
    }
    case AvatarDelSkillShortCutsEnDeCoder::value: {
        auto m = decode<AvatarDelSkillShortCutsEnDeCoder>(number, buffer);
        if (!m) return true;
        characterDialog::onShortcutDel(*m);
        m->Clear();
        return true;
    }
    case stSkillSetCmd::value: skillFlags(buffer); return true;
    case AvatarMagicCold::value: {
        auto m = decode<AvatarMagicCold>(number, buffer);
        if (!m) return true;
        // The unsigned casts keep a tick above 2147483647 from being handed over as a negative
        // number.
        characterDialog::onMagicCold(uint32_t(m->GetInt("dwMagicId")), uint32_t(m->GetInt("dwPublicTick")),
                                     uint32_t(m->GetInt("dwSelfTick")));
        m->Clear();
        return true;
    }
    case AvatorNextHitEffectDecoder::value: nextHitAndBuffs(buffer); return true;
    case MapMagicEventAdd::value: groundMagicAdd(buffer); return true;
    case MapMagicEventDel::value: groundMagicDel(buffer); return true;
    case MapItemEventAdd::value: toGroundItems<MapItemEventAdd>(number, buffer); return true;
    case MapItemEventDel::value: toGroundItems<MapItemEventDel>(number, buffer); return true;
    case AvatarPickItemEndecoder::value: pickAnswer(buffer); return true;
    default: return false;
    }
}

} // namespace client
