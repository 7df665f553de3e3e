/*
 * Reads the fixed login answer, then passes the offset where it ended and Playercount to readRoles
 * for the role records. During construction the read call resolves to this class's own override,
 * so the constructor decodes the roles too.
 */
#include "ui/login/MsgDef/stUserLoginRet.h"

namespace client {

stUserLoginRet::stUserLoginRet(ReadData data)
{
    AddProperty("nErrorCode", TYPE_INT);
    AddProperty("loginsvr_id_type", TYPE_INT);
    AddProperty("fsvrver", TYPE_FLOAT);
    AddProperty("nSvrZoneid", TYPE_WORD);
    AddProperty("nSvrIndex", TYPE_WORD);
    AddProperty("nFaction", TYPE_WORD);
    AddProperty("nCountry", TYPE_WORD);
    AddProperty("LastPlayer", TYPE_INT);
    AddProperty("Playercount", TYPE_INT);
    read(data);
}

int stUserLoginRet::read(ReadData data)
{
    const int n = Struct::read(data);
    if (!data) return n;
    return readRoles(*data, n, GetInt("Playercount"));
}

void stUserLoginRet::Clear()
{
    Struct::Clear();
    clearRoles();
}

} // namespace client
