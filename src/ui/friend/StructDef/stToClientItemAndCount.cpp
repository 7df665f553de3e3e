/*
 * Reads a 24-byte name and then a 32-bit count, which together make up SIZE, 28.
 */
#include "ui/friend/StructDef/stToClientItemAndCount.h"

#include "network/WireReader.h"

namespace client {

stToClientItemAndCount::stToClientItemAndCount(ByteSpan data)
{
    WireReader r(data);
    szItemName = r.text(24, "szItemName");
    nCount = r.i32();
}

} // namespace client
