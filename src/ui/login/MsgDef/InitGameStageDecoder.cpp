#include "ui/login/MsgDef/InitGameStageDecoder.h"

namespace client {

InitGameStageDecoder::InitGameStageDecoder(ReadData data)
{
    AddProperty("location", TYPE_BYTES, location.size(), &location);
    AddProperty("dwTmpId", TYPE_INT);
    AddProperty("dwMapFileID", TYPE_DWORD);
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("szMapFileName", TYPE_STRING, 48);
    AddProperty("dir", TYPE_BYTE);
    AddProperty("light", TYPE_BYTE);
    AddProperty("country", TYPE_BYTE);
    AddProperty("factionid", TYPE_BYTE);
    AddProperty("minimapidx", TYPE_INT);
    AddProperty("szMapName", TYPE_STRING, 48);
    AddProperty("mapsublineid", TYPE_BYTE);
    AddProperty("lifestate", TYPE_BYTE);
    AddProperty("dwPlayerCreateTime", TYPE_DWORD);
    read(data);
}

} // namespace client
