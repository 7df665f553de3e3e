#include "ui/login/MsgDef/SelectAvaterDecoder.h"

namespace client {

SelectAvaterDecoder::SelectAvaterDecoder(ReadData data)
{
    AddProperty("nErrorCode", TYPE_INT);
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("ip", TYPE_BYTES, 4);
    AddProperty("port", TYPE_WORD);
    AddProperty("mapid", TYPE_INT);
    AddProperty("gamesvr_id_type", TYPE_INT);
    AddProperty("dwUserOnlyId", TYPE_BYTES, 8);
    AddProperty("btmapsubline", TYPE_BYTE);
    AddProperty("szVJRip", TYPE_STRING, 260);
    read(data);
}

} // namespace client
