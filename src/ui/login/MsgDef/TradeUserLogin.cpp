#include "ui/login/MsgDef/TradeUserLogin.h"

namespace client {

TradeUserLogin::TradeUserLogin(ReadData data)
{
    AddProperty("dwTradeID", TYPE_DWORD);
    AddProperty("tokencheck", TYPE_DWORD);
    AddProperty("checkParam1", TYPE_STRING, 48);
    AddProperty("szPassMd5Str", TYPE_STRING, 48);
    AddProperty("checkParam2", TYPE_STRING, 48);
    AddProperty("paytoken", TYPE_STRING, 256);
    AddProperty("nplatform", TYPE_INT);
    AddProperty("nZoneId", TYPE_INT);
    AddProperty("ClientVersion", TYPE_STRING, 48);
    AddProperty("Jxinvkey", TYPE_STRING, 48);
    AddProperty("Jxitime", TYPE_STRING, 48);
    AddProperty("Jxiopenid", TYPE_STRING, 48);
    AddProperty("szCustomData", TYPE_STRING, 2048);
    read(data);
}

} // namespace client
