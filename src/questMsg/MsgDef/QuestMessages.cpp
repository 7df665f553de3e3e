/*
 * Defines how the quest and NPC talk messages are laid out and read. Each constructor declares its
 * fixed fields in wire order and only then calls read, which needs that layout. The received
 * messages first check that the fixed part is complete, then let Struct read it, and some go on to
 * a variable tail whose length comes from a field just read. Bad lengths end in an exception.
 */
#include "questMsg/MsgDef/QuestMessages.h"

#include "network/StructError.h"
#include "network/WireReader.h"

namespace client {

namespace {
// A received message shorter than its fixed part is refused.
void needWhole(const ReadData& data, const StructBase& m, const char* what)
{
    // Absent data passes, which is what lets a message be constructed without any bytes.
    if (data && data->size() < size_t(m.size()))
        throw StructError(std::string(what) + ": " + std::to_string(data->size()) + " bytes, needs " +
                          std::to_string(m.size()));
}
// The text of nCount bytes after the fixed part; a count past the bytes
// refuses the message.
std::string countedText(const ReadData& data, int fixed, int64_t count, const char* what, int& end)
{
    WireReader r(*data, size_t(fixed));
    // The count comes from the message itself: with 10 bytes left, 10 is accepted, while 11 or -1
    // throws before any text is read.
    if (count < 0 || uint64_t(count) > r.remaining())
        throw StructError(std::string(what) + ": text of " + std::to_string(count) + " bytes, " +
                          std::to_string(r.remaining()) + " left");
    std::string text = r.text(size_t(count), what);
    // Taken from the reader, not from text.size(), because the decoded text can differ in length:
    // two Chinese characters take 4 bytes in GB2312 and 6 in UTF-8.
    end = int(r.position());
    return text;
}
} // namespace

stQuestCreate::stQuestCreate(ReadData data)
{
    // The property is tied to the info member, which is already constructed when the body takes
    // its size and address.
    AddProperty("info", TYPE_BYTES, info.size(), &info);
    read(data);
}

int stQuestCreate::read(ReadData data)
{
    needWhole(data, *this, "stQuestCreate");
    return Struct::read(data);
}

stQuestDoing::stQuestDoing(ReadData data)
{
    AddProperty("id", TYPE_DWORD);
    AddProperty("queststatus", TYPE_BYTE);
    AddProperty("szKillID", TYPE_STRING, 300);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stQuestDoing::read(ReadData data)
{
    needWhole(data, *this, "stQuestDoing");
    const int n = Struct::read(data);
    // Must come before the tail is read, as it supplies both nCount and the offset where the text
    // starts.
    targetdis.clear();
    if (!data) return n;
    int end = n;
    targetdis = countedText(data, n, GetInt("nCount"), "stQuestDoing.targetdis", end);
    return end;
}

void stQuestDoing::Clear()
{
    // targetdis is not a declared property, so it is emptied separately here.
    targetdis.clear();
    Struct::Clear();
}

stQuestFinish::stQuestFinish(ReadData data)
{
    AddProperty("id", TYPE_DWORD);
    AddProperty("queststatus", TYPE_BYTE);
    read(data);
}

int stQuestFinish::read(ReadData data)
{
    needWhole(data, *this, "stQuestFinish");
    return Struct::read(data);
}

stQuestLogin::stQuestLogin(ReadData data)
{
    AddProperty("infocount", TYPE_DWORD);
    read(data);
}

int stQuestLogin::read(ReadData data)
{
    needWhole(data, *this, "stQuestLogin");
    const int n = Struct::read(data);
    infos.clear();
    if (!data) return n;
    WireReader r(*data, size_t(n));
    // The count is checked against the record size before it is used to reserve memory.
    const size_t count = r.checkCount(GetInt("infocount"), stQuestInfo::SIZE, "stQuestLogin.infocount");
    infos.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        auto q = std::make_unique<stQuestInfo>();
        r.record(*q, "stQuestLogin.info");
        // A record joins the list only after it has been read, so an exception midway leaves no
        // half-read entry in infos.
        infos.push_back(std::move(q));
    }
    return int(r.position());
}

void stQuestLogin::Clear()
{
    for (auto& q : infos) q->Clear();
    infos.clear();
    Struct::Clear();
}

stQuestSendQuestInfo::stQuestSendQuestInfo(ReadData data)
{
    // location must be declared ahead of info, matching its place on the wire.
    AddProperty("location", TYPE_BYTE);
    AddProperty("info", TYPE_BYTES, info.size(), &info);
    read(data);
}

int stQuestSendQuestInfo::read(ReadData data)
{
    needWhole(data, *this, "stQuestSendQuestInfo");
    return Struct::read(data);
}

TalkWithNPCDecoder::TalkWithNPCDecoder(ReadData data)
{
    AddProperty("dwtmpid", TYPE_DWORD);
    AddProperty("dwscript", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int TalkWithNPCDecoder::read(ReadData data)
{
    needWhole(data, *this, "TalkWithNPCDecoder");
    const int n = Struct::read(data);
    // Emptied before the new text is read, so a refused count or absent data does not leave the
    // previous talk behind.
    document.clear();
    if (!data) return n;
    int end = n;
    document = countedText(data, n, GetInt("nCount"), "TalkWithNPCDecoder.document", end);
    return end;
}

void TalkWithNPCDecoder::Clear()
{
    document.clear();
    Struct::Clear();
}

SelectTalkOptionEncoder::SelectTalkOptionEncoder()
{
    // The declaration order is the order of the fields in the message, so a new field cannot be
    // slotted in freely. There is no received data here: read gets nullopt once the layout is
    // complete, and the command number is set after it.
    AddProperty("questType", TYPE_BYTE);
    AddProperty("funcname", TYPE_STRING, FUNCNAME_LEN);
    AddProperty("showone", TYPE_BOOL);
    AddProperty("szinput", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("chooseidx", TYPE_INT);
    AddProperty("dilogngc", TYPE_INT);
    AddProperty("btCostType", TYPE_BYTE);
    read(std::nullopt);
    cmd(value);
}

} // namespace client
