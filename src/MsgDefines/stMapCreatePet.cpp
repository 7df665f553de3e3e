/*
 * Reads a pet's fixed fields, then hands the remaining bytes to the shared appearance reader,
 * which fetches mask from this record.
 */
#include "MsgDefines/stMapCreatePet.h"

namespace client {

stMapCreatePet::stMapCreatePet(ReadData data)
{
    AddProperty("dwTmpId", TYPE_DWORD);
    AddProperty("ncurx", TYPE_WORD);
    AddProperty("ncury", TYPE_WORD);
    AddProperty("szMasterName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("nNowHp", TYPE_INT);
    AddProperty("nMaxHp", TYPE_INT);
    AddProperty("btDir", TYPE_BYTE);
    AddProperty("bCreate", TYPE_BOOL);
    AddProperty("mask", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stMapCreatePet::read(ReadData data)
{
    // The fixed part must be read first, because the tail's mask comes from it.
    const int n = Struct::read(data);
    if (!data) return n;
    return NewCreatureFeature::readMessageTail(feature, *this, *data, n);
}

void stMapCreatePet::Clear()
{
    Struct::Clear();
    feature.Clear();
}

} // namespace client
