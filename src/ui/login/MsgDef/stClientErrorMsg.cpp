#include "ui/login/MsgDef/stClientErrorMsg.h"

#include <string>

namespace client {

stClientErrorMsg::stClientErrorMsg(ReadData data)
{
    AddProperty("szErrorType", TYPE_STRING, 50);
    AddProperty("nSize", TYPE_DWORD);
    read(data);
    cmd(value);
}

bool stClientErrorMsg::fill(std::string_view title, std::string_view text)
{
    // A title of 50 GB2312 bytes or more leaves its field empty (the text rule).
    SetValue("szErrorType", title);
    return AddTextTail("nSize", text);
}

bool stClientErrorMsg::sendClientError(std::string_view title, std::string_view text)
{
    stClientErrorMsg msg;
    bool sent = msg.fill(title, text) && msg.send();
    msg.Clear();
    return sent;
}

} // namespace client
