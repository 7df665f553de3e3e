/*
 * Reads a length, then that many bytes of text.
 */
#include "MsgDefines/stTipMsg.h"

#include "network/WireReader.h"

namespace client {

stTipMsg::stTipMsg(ReadData data)
{
    AddProperty("nSize", TYPE_DWORD);
    read(data);
}

int stTipMsg::read(ReadData data)
{
    const int n = Struct::read(data);
    if (!data) return n;
    WireReader r(*data, static_cast<size_t>(n));
    // The unit is one byte, so nSize 40 needs 40 bytes after the fixed part.
    const size_t len = r.checkCount(GetInt("nSize"), 1, "tip text");
    strmsg = r.text(len, "tip text");
    return static_cast<int>(r.position());
}

} // namespace client
