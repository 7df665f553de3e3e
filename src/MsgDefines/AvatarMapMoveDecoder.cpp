/*
 * Registers the creature's id, the kind of jump, the direction and the new cell, then reads the
 * data.
 */
#include "MsgDefines/AvatarMapMoveDecoder.h"

namespace client {

AvatarMapMoveDecoder::AvatarMapMoveDecoder(ReadData data)
{
    AddProperty("dwTmpId", TYPE_DWORD);
    AddProperty("spacemovetype", TYPE_BYTE);
    AddProperty("dir", TYPE_BYTE);
    AddProperty("ncurx", TYPE_WORD);
    AddProperty("ncury", TYPE_WORD);
    AddProperty("ncurz", TYPE_WORD);
    read(data);
}

} // namespace client
