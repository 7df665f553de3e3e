#include "ui/login/MsgDef/PreAuthDecoder.h"

namespace client {

PreAuthDecoder::PreAuthDecoder(ReadData data)
{
    AddProperty("fsvrver", TYPE_FLOAT);
    AddProperty("passkey", TYPE_BYTES, 8);
    AddProperty("encodetype", TYPE_INT);
    AddProperty("m_key", TYPE_BYTES, 16);
    read(data);
}

} // namespace client
