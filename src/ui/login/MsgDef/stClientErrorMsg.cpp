#include "ui/login/MsgDef/stClientErrorMsg.h"

namespace client {

stClientErrorMsg::stClientErrorMsg(ReadData data)
{
    AddProperty("szErrorType", TYPE_STRING, 50);
    AddProperty("nSize", TYPE_DWORD);
    read(data);
    cmd(value);
}

bool stClientErrorMsg::sendClientError(std::string_view title, std::string_view text)
{
    stClientErrorMsg msg;
    msg.SetValue("szErrorType", title);
    bool sent = msg.AddTextTail("nSize", text) && msg.send();
    msg.Clear();
    return sent;
}

} // namespace client
