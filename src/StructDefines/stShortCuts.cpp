/*
 * Registers six named fields, then calls read, which comes last so that the fields exist; the
 * class's accessors use the same names.
 */
#include "StructDefines/stShortCuts.h"

namespace client {

stShortCuts::stShortCuts(ReadData data)
{
    AddProperty("i64Id", TYPE_INT64);
    AddProperty("emShortCuts", TYPE_INT);
    AddProperty("btShortCuts", TYPE_BYTE);
    AddProperty("btRow", TYPE_BYTE);
    AddProperty("btCol", TYPE_BYTE);
    AddProperty("btPlan", TYPE_BYTE);
    read(data);
}

} // namespace client
