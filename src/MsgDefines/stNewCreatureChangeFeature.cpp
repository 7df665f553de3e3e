/*
 * Reads an appearance change through the same masked-tail reader as stMapCreatePet.
 */
#include "MsgDefines/stNewCreatureChangeFeature.h"

namespace client {

stNewCreatureChangeFeature::stNewCreatureChangeFeature(ReadData data)
{
    AddProperty("dwTmpId", TYPE_DWORD);
    AddProperty("crettype", TYPE_BYTE);
    AddProperty("mask", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stNewCreatureChangeFeature::read(ReadData data)
{
    const int n = Struct::read(data);
    if (!data) return n;
    // The tail starts at n, and readMessageTail() looks up mask and nCount by name, so both must
    // stay declared.
    return NewCreatureFeature::readMessageTail(feature, *this, *data, n);
}

void stNewCreatureChangeFeature::Clear()
{
    Struct::Clear();
    feature.Clear();
}

} // namespace client
