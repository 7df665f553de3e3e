/*
 * Registers a map id and three WORD cell coordinates, in that order.
 */
#include "StructDefines/stCretLocation.h"

namespace client {

stCretLocation::stCretLocation()
{
    AddProperty("mapid", TYPE_INT);
    AddProperty("ncurx", TYPE_WORD);
    AddProperty("ncury", TYPE_WORD);
    AddProperty("ncurz", TYPE_WORD);
}

} // namespace client
