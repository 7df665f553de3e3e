#include "MsgDefines/stNewCreatureChangeFeature.h"

#include "network/WireReader.h"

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
    WireReader r(*data, static_cast<size_t>(n));
    return static_cast<int>(NewCreatureFeature::readDataValue(
        feature, r, static_cast<int>(GetInt("nCount")), static_cast<uint32_t>(GetInt("mask"))));
}

void stNewCreatureChangeFeature::Clear()
{
    Struct::Clear();
    feature.Clear();
}

} // namespace client
