/*
 * Two answer messages whose constructors declare their fields before reading the given data into
 * them, since the read fills declared properties, and then set the command number.
 */
#include "ui/InviteAnswers.h"

namespace client {

stRelationAddAnswerQuery::stRelationAddAnswerQuery(ReadData data)
{
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("boAgree", TYPE_BOOL);
    read(data);
    cmd(value);
}

TeamAgreeInviteEnDecoder::TeamAgreeInviteEnDecoder(ReadData data)
{
    AddProperty("szInvitorName", TYPE_STRING, 48);
    AddProperty("szMasterName", TYPE_STRING, 48);
    AddProperty("dwGroupId", TYPE_DWORD);
    AddProperty("boAllow", TYPE_BOOL);
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
    cmd(value);
}

} // namespace client
