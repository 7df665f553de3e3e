/*
 * Reads a container code and one item record, which is parsed into item.
 */
#include "ui/bagsystem/BagItemUpdateDecoder.h"

#include "network/WireReader.h"

namespace client {

BagItemUpdateDecoder::BagItemUpdateDecoder(ReadData data)
{
    AddProperty("btPosition", TYPE_CHAR);
    AddProperty("item", TYPE_BYTES, stItem::SIZE);
    read(data);
    cmd(value);
}

int BagItemUpdateDecoder::read(ReadData data)
{
    const int n = Struct::read(data);
    if (!data) return n;
    // Starts at the field's own offset, since n already counts the record's bytes.
    WireReader r(*data, static_cast<size_t>(FieldInfo("item")->nPosition));
    item.read(r.bytes(stItem::SIZE, "item"));
    return n;
}

} // namespace client
