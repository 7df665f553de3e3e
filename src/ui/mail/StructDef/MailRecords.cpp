/*
 * Lays out the two mail records, the list row and the whole mail, as named properties that are
 * read as soon as they are declared. The whole mail also owns its attached items, which are cut
 * from the bytes behind its fixed part.
 */
#include "ui/mail/StructDef/MailRecords.h"

#include "network/WireReader.h"
#include "platform/Log.h"

namespace client {

stMailSummary::stMailSummary(ReadData data)
{
    // The widths add up to SIZE: 4 + 48 + 64 + 1 + 1 + 1 + 4 + 1 = 124, the step by which the list
    // reply cuts its rows. A field added here has to change SIZE too.
    AddProperty("dwMailID", TYPE_DWORD);
    AddProperty("szSenderName", TYPE_STRING, 48);
    AddProperty("szTitle", TYPE_STRING, 64);
    AddProperty("boRead", TYPE_BOOL);
    AddProperty("boAccessory", TYPE_BOOL);
    AddProperty("boPaid", TYPE_BOOL);
    AddProperty("tSendTime", TYPE_DWORD);
    AddProperty("boSystem", TYPE_BOOL);
    read(data);
}

stMailDetail::stMailDetail(ReadData data)
{
    AddProperty("dwMailID", TYPE_DWORD);
    AddProperty("dwSenderID", TYPE_DOUBLE);
    AddProperty("dwReceiverID", TYPE_DOUBLE);
    AddProperty("szSenderName", TYPE_STRING, 48);
    AddProperty("szReceiverName", TYPE_STRING, 48);
    AddProperty("tSendTime", TYPE_DWORD);
    AddProperty("szTitle", TYPE_STRING, 64);
    AddProperty("szNotice", TYPE_STRING, 512);
    AddProperty("boRead", TYPE_BOOL);
    AddProperty("btGoldType", TYPE_BYTE);
    AddProperty("dwGold", TYPE_DWORD);
    AddProperty("wReveivedItem", TYPE_WORD);
    AddProperty("boSystem", TYPE_BOOL);
    AddProperty("boPaid", TYPE_BOOL);
    AddProperty("boReturn", TYPE_BOOL);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stMailDetail::read(ReadData data)
{
    items.clear();
    const int n = StructBase::read(data);
    if (!data) return n;
    WireReader r(*data, size_t(n));
    const int64_t announced = GetInt("nCount");
    // Only whole items count: if 2 are announced and the bytes hold one and a half, whole is 1 and
    // one item is read. A negative nCount reads none.
    const size_t whole = r.remaining() / size_t(stItem::SIZE);
    size_t count = announced > 0 ? size_t(announced) : 0;
    if (count > whole) {
        platform::logWarn("mail", "a mail announces " + std::to_string(count) + " attached items, its bytes hold " +
                                      std::to_string(whole));
        count = whole;
    }
    items.reserve(count);
    for (size_t i = 0; i < count; ++i) items.push_back(std::make_unique<stItem>(r.bytes(stItem::SIZE, "item")));
    return int(r.position());
}

void stMailDetail::Clear()
{
    for (auto& it : items) it->Clear();
    items.clear();
    StructBase::Clear();
}

} // namespace client
