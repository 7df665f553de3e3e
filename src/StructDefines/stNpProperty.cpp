/*
 * Registers three named fields in order, then reads them from the given data.
 */
#include "StructDefines/stNpProperty.h"

namespace client {

stNpProperty::stNpProperty(ReadData data)
{
    AddProperty("ntNpFrom", TYPE_BYTE);
    AddProperty("btNpType", TYPE_BYTE);
    AddProperty("dwNpNum", TYPE_INT);
    read(data);
}

} // namespace client
