/*
 * Registers the three fields before reading, because read() works from the registered layout.
 */
#include "StructDefines/stCretFeatureEXItem.h"

namespace client {

stCretFeatureEXItem::stCretFeatureEXItem(ReadData data)
{
    AddProperty("dwbaseId", TYPE_DWORD);
    AddProperty("dwCount", TYPE_DWORD);
    AddProperty("dwTmpTime", TYPE_DWORD);
    read(data);
}

} // namespace client
