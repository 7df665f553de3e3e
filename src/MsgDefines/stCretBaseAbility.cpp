/*
 * Links the nested record, already built as a member, so read() can fill it.
 */
#include "MsgDefines/stCretBaseAbility.h"

namespace client {

stCretBaseAbility::stCretBaseAbility(ReadData data)
{
    AddProperty("dwTempId", TYPE_DWORD);
    AddProperty("Ability", TYPE_BYTES, Ability.size(), &Ability);
    read(data);
}

} // namespace client
