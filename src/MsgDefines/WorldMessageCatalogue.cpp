/*
 * Turns a message number and its received bytes into an object of the matching class. decode()
 * looks the number up with find(), which searches a sorted constant table, and then calls the
 * entry's function pointer, an instance of the make() template for that class. The result comes
 * back as a Struct pointer, so a caller must cast it to reach members such as szChatMsg. The table
 * is the only shared state and does not change at run time. Its numbers are literals, so a class
 * whose number changes needs its entry changed and moved to keep the order.
 */
#include "MsgDefines/WorldMessageCatalogue.h"

#include <algorithm>
#include <iterator>
#include <concepts>

#include "MsgDefines/AvatarAllSkillsDecoder.h"
#include "MsgDefines/AvatarBaseAbilityDecoder.h"
#include "MsgDefines/AvatarDelSkillShortCutsEnDeCoder.h"
#include "MsgDefines/AvatarMagicCold.h"
#include "MsgDefines/AvatarMapMoveDecoder.h"
#include "MsgDefines/AvatarPickItemEndecoder.h"
#include "MsgDefines/AvatarSetSkillShortCutsEnDeCoder.h"
#include "MsgDefines/AvatarSkillAddDecoder.h"
#include "MsgDefines/AvatarSpellChangeDecoder.h"
#include "MsgDefines/AvatarUseItemDecoder.h"
#include "MsgDefines/AvatarUseItemEncoder.h"
#include "MsgDefines/AvatarguildJiFenDecoder.h"
#include "MsgDefines/AvatarguildgongxianDecoder.h"
#include "MsgDefines/AvaterBeatenDecoder.h"
#include "MsgDefines/AvaterIconDecoder.h"
#include "MsgDefines/AvaterInSightCreationDecoder.h"
#include "MsgDefines/AvaterInSightDecreationDecoder.h"
#include "MsgDefines/AvaterMoveDecoder.h"
#include "MsgDefines/AvaterMoveEncoder.h"
#include "MsgDefines/AvaterstMapCreateMonster.h"
#include "MsgDefines/AvaterstMapCreatePlayer.h"
#include "MsgDefines/AvatorAbilityDecoder.h"
#include "MsgDefines/AvatorMagicDecoder.h"
#include "MsgDefines/AvatorMagicEncoder.h"
#include "MsgDefines/AvatorNextHitEffectDecoder.h"
#include "MsgDefines/AvatorSpellDecoder.h"
#include "MsgDefines/ChatMessageEnDecoder.h"
#include "MsgDefines/CretLifestateChangeDecoder.h"
#include "MsgDefines/ExperienceUpDecoder.h"
#include "MsgDefines/GoldChangeDecoder.h"
#include "MsgDefines/GradeUpDecoder.h"
#include "MsgDefines/LifeOrMagicChangeDecoder.h"
#include "MsgDefines/MapItemEventAdd.h"
#include "MsgDefines/MapItemEventDel.h"
#include "MsgDefines/MapMagicEventAdd.h"
#include "MsgDefines/MapMagicEventDel.h"
#include "MsgDefines/SHItemArrangeEncoder.h"
#include "MsgDefines/stCretBaseAbility.h"
#include "MsgDefines/stCretBindGoldChangeCmd.h"
#include "MsgDefines/stCretChuanNeiGongAddExp.h"
#include "MsgDefines/stCretChuanNeigongzhifasong.h"
#include "MsgDefines/stCretFeatureEx.h"
#include "MsgDefines/stCretGetAbility.h"
#include "MsgDefines/stCretNGValueChange.h"
#include "MsgDefines/stCretPetDie.h"
#include "MsgDefines/stCretPkModelEnDecoder.h"
#include "MsgDefines/stCretSafeZoneTypeDecoder.h"
#include "MsgDefines/stMapCreatePet.h"
#include "MsgDefines/stNewCreatureChangeFeature.h"
#include "MsgDefines/stSkillSetCmd.h"
#include "MsgDefines/stTipMsg.h"

namespace client {

namespace {

// Gives all classes one function signature, so that their makers can sit in the same table column.
// The new object belongs to the caller through the returned pointer. An exception from a
// constructor or from read() passes straight through to whoever called decode().
template <class T>
std::unique_ptr<Struct> make(ReadData data)
{
    // The choice is made at compile time because the branch not taken would not compile for some
    // classes: SHItemArrangeEncoder, for example, has no constructor that accepts ReadData.
    if constexpr (std::constructible_from<T, ReadData>) {
        // The constructor does the reading itself here, so a second read() would parse the same
        // bytes twice.
        return std::make_unique<T>(data);
    } else {
        // Classes that are only sent take no bytes in their constructor.
        auto m = std::make_unique<T>();
        // The constructor has already declared the fields by now, which read() needs. The
        // unique_ptr owns the object before this call, so a throwing read() does not leak it.
        m->read(data);
        return m;
    }
}

// Sorted by number (find() searches it by halves).
constexpr WorldMessageCatalogue::Entry kEntries[] = {
    {514, "AvaterInSightCreationDecoder", &make<AvaterInSightCreationDecoder>},
    {515, "AvaterInSightDecreationDecoder", &make<AvaterInSightDecreationDecoder>},
    {516, "stCretFeatureEx", &make<stCretFeatureEx>},
    {542, "AvaterMoveEncoder", &make<AvaterMoveEncoder>},
    {543, "AvaterMoveDecoder", &make<AvaterMoveDecoder>},
    {545, "AvatarMapMoveDecoder", &make<AvatarMapMoveDecoder>},
    {552, "AvaterIconDecoder", &make<AvaterIconDecoder>},
    {562, "AvatorMagicEncoder", &make<AvatorMagicEncoder>},
    {563, "AvatorMagicDecoder", &make<AvatorMagicDecoder>},
    {564, "LifeOrMagicChangeDecoder", &make<LifeOrMagicChangeDecoder>},
    {566, "GoldChangeDecoder", &make<GoldChangeDecoder>},
    {567, "ExperienceUpDecoder", &make<ExperienceUpDecoder>},
    {568, "GradeUpDecoder", &make<GradeUpDecoder>},
    {569, "ChatMessageEnDecoder", &make<ChatMessageEnDecoder>},
    {571, "AvatorAbilityDecoder", &make<AvatorAbilityDecoder>},
    {572, "AvaterstMapCreateMonster", &make<AvaterstMapCreateMonster>},
    {573, "AvaterstMapCreatePlayer", &make<AvaterstMapCreatePlayer>},
    {574, "stMapCreatePet", &make<stMapCreatePet>},
    {575, "stNewCreatureChangeFeature", &make<stNewCreatureChangeFeature>},
    {576, "AvatarBaseAbilityDecoder", &make<AvatarBaseAbilityDecoder>},
    {582, "CretLifestateChangeDecoder", &make<CretLifestateChangeDecoder>},
    {583, "stCretNGValueChange", &make<stCretNGValueChange>},
    {585, "stCretBaseAbility", &make<stCretBaseAbility>},
    {603, "AvatarguildJiFenDecoder", &make<AvatarguildJiFenDecoder>},
    {620, "AvatarUseItemEncoder", &make<AvatarUseItemEncoder>},
    {648, "stTipMsg", &make<stTipMsg>},
    {655, "stCretChuanNeigongzhifasong", &make<stCretChuanNeigongzhifasong>},
    {656, "stCretChuanNeiGongAddExp", &make<stCretChuanNeiGongAddExp>},
    {657, "AvatarguildgongxianDecoder", &make<AvatarguildgongxianDecoder>},
    {662, "AvatorSpellDecoder", &make<AvatorSpellDecoder>},
    {663, "AvaterBeatenDecoder", &make<AvaterBeatenDecoder>},
    {664, "AvatorNextHitEffectDecoder", &make<AvatorNextHitEffectDecoder>},
    {665, "AvatarSkillAddDecoder", &make<AvatarSkillAddDecoder>},
    {666, "AvatarSetSkillShortCutsEnDeCoder", &make<AvatarSetSkillShortCutsEnDeCoder>},
    {667, "AvatarDelSkillShortCutsEnDeCoder", &make<AvatarDelSkillShortCutsEnDeCoder>},
    {669, "MapItemEventDel", &make<MapItemEventDel>},
    {670, "MapMagicEventAdd", &make<MapMagicEventAdd>},
    {671, "MapMagicEventDel", &make<MapMagicEventDel>},
    {672, "AvatarPickItemEndecoder", &make<AvatarPickItemEndecoder>},
    {675, "AvatarAllSkillsDecoder", &make<AvatarAllSkillsDecoder>},
    {676, "AvatarSpellChangeDecoder", &make<AvatarSpellChangeDecoder>},
    {678, "AvatarMagicCold", &make<AvatarMagicCold>},
    {679, "stCretPkModelEnDecoder", &make<stCretPkModelEnDecoder>},
    {681, "stSkillSetCmd", &make<stSkillSetCmd>},
    {683, "stCretSafeZoneTypeDecoder", &make<stCretSafeZoneTypeDecoder>},
    {685, "stCretPetDie", &make<stCretPetDie>},
    {687, "stCretGetAbility", &make<stCretGetAbility>},
    {694, "stCretBindGoldChangeCmd", &make<stCretBindGoldChangeCmd>},
    {696, "MapItemEventAdd", &make<MapItemEventAdd>},
    {774, "SHItemArrangeEncoder", &make<SHItemArrangeEncoder>},
    {789, "AvatarUseItemDecoder", &make<AvatarUseItemDecoder>},
};

} // namespace

// The span looks straight into the static table, so it stays valid for the whole run and copies
// nothing.
std::span<const WorldMessageCatalogue::Entry> WorldMessageCatalogue::entries() { return kEntries; }

// Returns a pointer into the static table, which the caller must not delete. If two entries shared
// a number, only the first would be found.
const WorldMessageCatalogue::Entry* WorldMessageCatalogue::find(int number)
{
    // Gives the first entry whose number is not below the one asked for: 569 lands on
    // ChatMessageEnDecoder, while 565, which has no entry, lands on 566.
    auto it = std::lower_bound(std::begin(kEntries), std::end(kEntries), number,
                               [](const Entry& e, int n) { return e.number < n; });
    // The end test must come first, since a number above 789 leaves the iterator past the last
    // entry, where it may not be dereferenced. The equality test then turns the near miss of 565
    // landing on 566 into nullptr.
    return it != std::end(kEntries) && it->number == number ? &*it : nullptr;
}

// Callers have two failures to handle: nullptr for a number that is not in the table, and an
// exception for bytes the class refuses.
std::unique_ptr<Struct> WorldMessageCatalogue::decode(int number, ReadData data)
{
    const Entry* e = find(number);
    return e ? e->make(data) : nullptr;
}

} // namespace client
