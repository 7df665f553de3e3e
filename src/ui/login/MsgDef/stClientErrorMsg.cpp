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

std::string stClientErrorMsg::fitTitle(std::string_view title)
{
    stClientErrorMsg msg;
    std::string cut(title);
    while (!cut.empty() && !msg.textFits("szErrorType", cut)) {
        size_t end = cut.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80) --end;
        cut.resize(end);
    }
    return cut;
}

bool stClientErrorMsg::sendClientError(std::string_view title, std::string_view text)
{
    stClientErrorMsg msg;
    msg.SetValue("szErrorType", fitTitle(title));
    bool sent = msg.AddTextTail("nSize", text) && msg.send();
    msg.Clear();
    return sent;
}

} // namespace client
