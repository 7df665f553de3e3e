/*
 * Builds one role record by declaring its fields and then reading the given data into them. The
 * declarations come before read, which needs them, and feature is linked by address so that the
 * nested record is filled in place.
 */
#include "ui/login/MsgDef/stSelectPlayerInfo.h"

namespace client {

stSelectPlayerInfo::stSelectPlayerInfo(ReadData data)
{
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("nlevel", TYPE_INT);
    AddProperty("mapid", TYPE_WORD);
    AddProperty("cloneid", TYPE_WORD);
    AddProperty("homemapid", TYPE_WORD);
    AddProperty("conid", TYPE_WORD);
    AddProperty("countryId", TYPE_BYTE);
    AddProperty("ngmlvl", TYPE_BYTE);
    AddProperty("Feature", TYPE_BYTES, feature.size(), &feature);
    AddProperty("dwUserOnlyId", TYPE_BYTES, 8);
    AddProperty("btisdel", TYPE_BOOL);
    AddProperty("posdeltime", TYPE_INT);
    AddProperty("lastlogintime", TYPE_INT);
    AddProperty("remaindeltime", TYPE_INT);
    AddProperty("lastloginip", TYPE_BYTES, 4);
    read(data);
}

} // namespace client
