/*
 * Reads the two values behind nValue(): a maximum of 500 with 120 spent gives 380.
 */
#include "MsgDefines/stCretChuanNeigongzhifasong.h"

namespace client {

stCretChuanNeigongzhifasong::stCretChuanNeigongzhifasong(ReadData data)
{
    AddProperty("dwTmpId", TYPE_DWORD);
    AddProperty("nNeigongmax", TYPE_INT);
    AddProperty("nNeigongnum", TYPE_INT);
    read(data);
}

} // namespace client
