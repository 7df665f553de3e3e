/*
 * Links two records of the same type one after the other.
 */
#include "MsgDefines/AvatorAbilityDecoder.h"

namespace client {

AvatorAbilityDecoder::AvatorAbilityDecoder(ReadData data)
{
    AddProperty("dwTempId", TYPE_INT);
    AddProperty("ability", TYPE_BYTES, ability.size(), &ability);
    // The key has a capital F, unlike the member.
    AddProperty("Fightability", TYPE_BYTES, fightability.size(), &fightability);
    read(data);
}

} // namespace client
