/*
 * Reads the life byte first, then the pet's base id.
 */
#include "MsgDefines/stCretPetDie.h"

namespace client {

stCretPetDie::stCretPetDie(ReadData data)
{
    AddProperty("btLife", TYPE_BYTE);
    AddProperty("dwPetBaseId", TYPE_DWORD);
    read(data);
}

} // namespace client
