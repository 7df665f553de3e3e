/*
 * Declares the fields of a quest record and mirrors its bytes in plain members. The bytes are the
 * source: read and clone fill them first and then call refresh, and the setters write a field
 * before copying it back. Assigning a member directly does not reach the bytes.
 */
#include "questMsg/StructDef/stQuestInfo.h"

namespace client {

stQuestInfo::stQuestInfo(ReadData data)
{
    // The order of the AddProperty calls sets the byte offsets: these seven DWORDs take 28 bytes,
    // so beginnpcname starts at 28.
    for (const char* f : {"id", "questsection", "questtype", "questsubtype", "questlv", "timelimit", "beginnpcid"})
        AddProperty(f, TYPE_DWORD);
    AddProperty("beginnpcname", TYPE_STRING, Struct::_MAX_NAME_LEN);
    AddProperty("endnpcid", TYPE_DWORD);
    AddProperty("endnpcfaceid", TYPE_DWORD);
    AddProperty("endnpcname", TYPE_STRING, Struct::_MAX_NAME_LEN);
    AddProperty("questname", TYPE_STRING, Struct::_MAX_NAME_LEN);
    AddProperty("dis", TYPE_STRING, _DESCLEN_);
    AddProperty("targetdis", TYPE_STRING, _DESCLEN_);
    AddProperty("jiangli", TYPE_STRING, _DESCLEN_ * 2);
    AddProperty("star", TYPE_BYTE);
    AddProperty("itemchoose", TYPE_BOOL);
    AddProperty("queststatus", TYPE_BYTE);
    // Must follow the declarations, since reading fills the declared fields.
    read(data);
}

int stQuestInfo::read(ReadData data)
{
    const int n = StructBase::read(data);
    // Without data the members are left alone, so a default-built record keeps their initial zeros
    // and empty texts.
    if (data) refresh();
    return n;
}

void stQuestInfo::clone(ByteSpan s, size_t nlen)
{
    StructBase::clone(s, nlen);
    refresh();
}

void stQuestInfo::setQueststatus(int status)
{
    SetValue("queststatus", status);
    queststatus = int(GetInt("queststatus"));
}

void stQuestInfo::setTargetdis(const std::string& text)
{
    // Reading the field back gives the member what was really stored, which is empty for a text
    // that is too long.
    SetValue("targetdis", text);
    targetdis = GetString("targetdis");
}

void stQuestInfo::setDis(const std::string& text)
{
    SetValue("dis", text);
    dis = GetString("dis");
}

void stQuestInfo::refresh()
{
    id = uint32_t(GetInt("id"));
    questsection = uint32_t(GetInt("questsection"));
    questtype = uint32_t(GetInt("questtype"));
    questsubtype = uint32_t(GetInt("questsubtype"));
    questlv = uint32_t(GetInt("questlv"));
    timelimit = uint32_t(GetInt("timelimit"));
    beginnpcid = uint32_t(GetInt("beginnpcid"));
    beginnpcname = GetString("beginnpcname");
    endnpcid = uint32_t(GetInt("endnpcid"));
    endnpcfaceid = uint32_t(GetInt("endnpcfaceid"));
    endnpcname = GetString("endnpcname");
    questname = GetString("questname");
    dis = GetString("dis");
    targetdis = GetString("targetdis");
    jiangli = GetString("jiangli");
    itemchoose = GetBool("itemchoose");
    queststatus = int(GetInt("queststatus"));
}

} // namespace client
