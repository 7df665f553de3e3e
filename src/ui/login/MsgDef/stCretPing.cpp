/*
 * Declares the single flag boAct, reads any data given, then stamps the message number 286.
 */
#include "ui/login/MsgDef/stCretPing.h"

namespace client {

stCretPing::stCretPing(ReadData data)
{
    AddProperty("boAct", TYPE_BOOL);
    read(data);
    cmd(value);
}

} // namespace client
