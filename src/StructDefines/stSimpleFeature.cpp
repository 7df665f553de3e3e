/*
 * Registers six named fields, three bytes followed by three DWORDs, and reads no data during
 * construction.
 */
#include "StructDefines/stSimpleFeature.h"

namespace client {

stSimpleFeature::stSimpleFeature()
{
    AddProperty("sex", TYPE_BYTE);
    AddProperty("job", TYPE_BYTE);
    AddProperty("hair", TYPE_BYTE);
    AddProperty("dwFaceId", TYPE_DWORD);
    AddProperty("weapon", TYPE_DWORD);
    AddProperty("dress", TYPE_DWORD);
}

} // namespace client
