/*
 * Lays out one member record field by field and fills it from the given bytes; later reads go by
 * property name. The order of the AddProperty calls is the byte order, so a field moved or resized
 * shifts those after it.
 */
#include "ui/team/StructDef/stSendSingleMemberInfoBase.h"

#include "engine/BaseFunctions.h"

namespace client {

stSendSingleMemberInfoBase::stSendSingleMemberInfoBase(ReadData data)
{
    AddProperty("dwOnlyId", TYPE_INT64);
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("job", TYPE_BYTE);
    AddProperty("lvl", TYPE_DWORD);
    AddProperty("HP", TYPE_DWORD);
    AddProperty("MaxHP", TYPE_DWORD);
    AddProperty("MP", TYPE_DWORD);
    AddProperty("MaxMP", TYPE_DWORD);
    AddProperty("dwGuildId", TYPE_DWORD);
    AddProperty("map", TYPE_STRING, 48);
    // The fields above take 8 + 48 + 1 + 6 * 4 + 48 = 129 bytes, which is where the nested record
    // starts.
    AddProperty("Feature", TYPE_BYTES, feature.size(), &feature);
    AddProperty("dwShenJia", TYPE_DWORD);
    AddProperty("dwFaBao", TYPE_DWORD);
    AddProperty("nFightScore", TYPE_INT);
    AddProperty("dwWeaponShineID", TYPE_INT);
    AddProperty("nZhanGong", TYPE_INT);
    for (const char* mark : {"btPlatForm", "btJxYellowType", "btJxYellowLevel", "btLevel4477", "btJxBlueType",
                             "btJxBlueLevel", "btJxVVVipType", "btJxVVVipLevel", "btSex"})
        AddProperty(mark, TYPE_BYTE);
    read(data);
}

uint32_t stSendSingleMemberInfoBase::onlyid() const
{
    const auto id = GetInt64("dwOnlyId");
    return BaseFunctions::Int64toLoDword(id);
}

} // namespace client
