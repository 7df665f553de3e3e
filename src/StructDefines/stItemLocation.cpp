/*
 * Declares the three wire fields of an item's location and copies them by name to and from plain
 * ints.
 */
#include "StructDefines/stItemLocation.h"

namespace client {

stItemLocation::stItemLocation(ReadData data)
{
    // The fields are declared before the read that fills them, and read and writeTo below depend
    // on these exact names.
    AddProperty("btLocation", TYPE_CHAR);
    AddProperty("btTableID", TYPE_CHAR);
    AddProperty("btIndex", TYPE_CHAR);
    read(data);
}

void stItemLocationNew::read(const stItemLocation& wire)
{
    btLocation = static_cast<int>(wire.GetInt("btLocation"));
    btTableID = static_cast<int>(wire.GetInt("btTableID"));
    btIndex = static_cast<int>(wire.GetInt("btIndex"));
}

void stItemLocationNew::writeTo(stItemLocation& wire) const
{
    wire.SetValue("btLocation", btLocation);
    wire.SetValue("btTableID", btTableID);
    wire.SetValue("btIndex", btIndex);
}

} // namespace client
