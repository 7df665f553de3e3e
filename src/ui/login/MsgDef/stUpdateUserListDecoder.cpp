/*
 * Reads the fixed fields, then hands the offset reached and nCount to readRoles for the records
 * behind them. Clear empties both parts, so no old roles outlive the fields.
 */
#include "ui/login/MsgDef/stUpdateUserListDecoder.h"

namespace client {

stUpdateUserListDecoder::stUpdateUserListDecoder(ReadData data)
{
    AddProperty("nCurrSelPlayer", TYPE_INT);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stUpdateUserListDecoder::read(ReadData data)
{
    const int n = Struct::read(data);
    if (!data) return n;
    return readRoles(*data, n, GetInt("nCount"));
}

void stUpdateUserListDecoder::Clear()
{
    Struct::Clear();
    clearRoles();
}

} // namespace client
