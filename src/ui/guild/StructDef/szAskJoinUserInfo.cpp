/*
 * Lays out one applicant's record: 48 bytes of name, then 1 + 1 + 4 + 1 + 4 for the rest, 59 in
 * all.
 */
#include "ui/guild/StructDef/szAskJoinUserInfo.h"

namespace client {

szAskJoinUserInfo::szAskJoinUserInfo(ReadData data)
{
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("btSex", TYPE_BYTE);
    AddProperty("btJob", TYPE_BYTE);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("boOnline", TYPE_BOOL);
    AddProperty("dwLastLoginOutTime", TYPE_DWORD);
    read(data);
}

} // namespace client
