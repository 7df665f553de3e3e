/*
 * Declares the answer's fields, the last being the 16 raw bytes of m_key, and then reads the data.
 * The declarations stand before read because it works from them.
 */
#include "ui/login/MsgDef/stUserReLoginRet.h"

namespace client {

stUserReLoginRet::stUserReLoginRet(ReadData data)
{
    AddProperty("nErrorCode", TYPE_INT);
    AddProperty("fsvrver", TYPE_FLOAT);
    AddProperty("nSvrZoneid", TYPE_WORD);
    AddProperty("nSvrIndex", TYPE_WORD);
    AddProperty("nFaction", TYPE_WORD);
    AddProperty("nCountry", TYPE_WORD);
    AddProperty("encodetype", TYPE_INT);
    AddProperty("m_key", TYPE_BYTES, 16);
    read(data);
}

} // namespace client
