/*
 * Links the nested record to TargetAbility, reads, then sets the message number.
 */
#include "MsgDefines/stCretGetAbility.h"

namespace client {

stCretGetAbility::stCretGetAbility(ReadData data)
{
    AddProperty("dwTargetTmpId", TYPE_DWORD);
    AddProperty("TargetAbility", TYPE_BYTES, ability.size(), &ability);
    read(data);
    cmd(value);
}

} // namespace client
