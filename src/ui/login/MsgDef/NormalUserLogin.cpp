#include "ui/login/MsgDef/NormalUserLogin.h"

namespace client {

NormalUserLogin::NormalUserLogin(ReadData data)
{
    AddProperty("szPassMd5", TYPE_BYTES, 16);
    AddProperty("dwPassCrc32", TYPE_INT);
    AddProperty("isSaveEncodePass", TYPE_BOOL);
    read(data);
}

} // namespace client
