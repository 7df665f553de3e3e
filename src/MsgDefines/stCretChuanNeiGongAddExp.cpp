/*
 * Reads a single unsigned amount; the message names no creature.
 */
#include "MsgDefines/stCretChuanNeiGongAddExp.h"

namespace client {

stCretChuanNeiGongAddExp::stCretChuanNeiGongAddExp(ReadData data)
{
    AddProperty("nNeiGongExp", TYPE_DWORD);
    read(data);
}

} // namespace client
