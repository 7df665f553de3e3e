/*
 * Handles chat in both directions: a fixed part with sender, target and badge fields, then text
 * whose length is in `nSize`. Reading takes the text from the tail, and setString writes it there.
 */
#include "MsgDefines/ChatMessageEnDecoder.h"

#include "network/WireReader.h"

namespace client {

ChatMessageEnDecoder::ChatMessageEnDecoder(ReadData data)
{
    cmd(value);
    AddProperty("dwZoneid", TYPE_DWORD);
    AddProperty("btChatType", TYPE_BYTE);
    AddProperty("btCountryInfoId", TYPE_BYTE);
    AddProperty("szName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("dwSrcOnlyId", TYPE_BYTES, 8);
    AddProperty("szTargetName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("dwDestOnlyId", TYPE_BYTES, 8);
    AddProperty("dwSendTime", TYPE_INT);
    AddProperty("boBanner", TYPE_BOOL);
    AddProperty("dwVip", TYPE_DWORD);
    AddProperty("dwGuildId", TYPE_DWORD);
    AddProperty("btPlatForm", TYPE_BYTE);
    AddProperty("btJxYellowType", TYPE_BYTE);
    AddProperty("btJxYellowLevel", TYPE_BYTE);
    AddProperty("btLevel4477", TYPE_BYTE);
    AddProperty("btJxBlueType", TYPE_BYTE);
    AddProperty("btJxBlueLevel", TYPE_BYTE);
    AddProperty("btJxVVVipType", TYPE_BYTE);
    AddProperty("btJxVVVipLevel", TYPE_BYTE);
    AddProperty("nSize", TYPE_INT);
    read(data);
}

int ChatMessageEnDecoder::read(ReadData data)
{
    const int n = Struct::read(data);
    // Without data there is no tail to read, so `szChatMsg` keeps its earlier text.
    if (!data) return n;
    WireReader r(*data, static_cast<size_t>(n));
    const size_t len = r.checkCount(GetInt("nSize"), 1, "chat text");
    szChatMsg = r.text(len, "chat text");
    // Unlike the skill list, this returns the position after the tail.
    return static_cast<int>(r.position());
}

bool ChatMessageEnDecoder::setString(std::string_view text)
{
    // The text copy changes only once the tail is accepted, so a refused text leaves the old
    // `szChatMsg` in place.
    if (!AddTextTail("nSize", text, "str")) return false;
    szChatMsg = std::string(text);
    return true;
}

} // namespace client
