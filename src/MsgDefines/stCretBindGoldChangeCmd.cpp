/*
 * Reads the bound gold total, the signed change and the limit flag in order.
 */
#include "MsgDefines/stCretBindGoldChangeCmd.h"

namespace client {

stCretBindGoldChangeCmd::stCretBindGoldChangeCmd(ReadData data)
{
    AddProperty("dwBindGold", TYPE_DWORD);
    AddProperty("nChanged", TYPE_INT);
    AddProperty("boMax", TYPE_BOOL);
    read(data);
}

} // namespace client
