/*
 * Declares the fields of each mail message and unpacks the replies that carry more than fixed
 * fields. A constructor adds the properties, reads the given bytes and then sets the command
 * number, so a decoder is filled as soon as it is built. The overriding read methods let the base
 * read the fixed part, then start at the offset it returns and cut the tail into owned records.
 */
#include "ui/mail/MsgDef/MailMessages.h"

#include <algorithm>
#include <string>

#include "network/WireReader.h"
#include "platform/Log.h"

namespace client {

namespace {

// Whole records of `size` bytes from the reader: at most the announced count.
size_t wholeCount(const WireReader& r, int64_t announced, size_t size, int number, const char* what)
{
    // Integer division drops a partial record at the end. With 300 bytes left, 124 per record and
    // 3 announced, whole is 2, so a warning is logged and 2 is returned. A zero or negative
    // announced count gives 0.
    const size_t whole = r.remaining() / size;
    size_t count = announced > 0 ? size_t(announced) : 0;
    if (count > whole) {
        platform::logWarn("mail", "message " + std::to_string(number) + " announces " + std::to_string(count) + " " +
                                      what + ", its bytes hold " + std::to_string(whole));
        count = whole;
    }
    return count;
}

} // namespace

stMailQueryEncoder::stMailQueryEncoder(ReadData data)
{
    read(data);
    cmd(value);
}

stMailQueryRetDecoder::stMailQueryRetDecoder(ReadData data)
{
    AddProperty("bterrorcode", TYPE_BYTE);
    AddProperty("nCount", TYPE_INT);
    read(data);
    cmd(value);
}

// The constructor's call to read lands in this override, with mails already constructed. Earlier
// rows are dropped first, so reading again replaces the list instead of adding to it.
int stMailQueryRetDecoder::read(ReadData data)
{
    mails.clear();
    const int n = Struct::read(data);
    // Without data there is no tail to cut, so only the base result is returned.
    if (!data) return n;
    WireReader r(*data, size_t(n));
    const size_t count = wholeCount(r, GetInt("nCount"), stMailSummary::SIZE, value, "mails");
    mails.reserve(count);
    for (size_t i = 0; i < count; ++i) mails.push_back(std::make_unique<stMailSummary>(r.bytes(stMailSummary::SIZE)));
    return int(r.position());
}

void stMailQueryRetDecoder::Clear()
{
    for (auto& m : mails) m->Clear();
    mails.clear();
    Struct::Clear();
}

stMailQueryDetailEncoder::stMailQueryDetailEncoder(ReadData data)
{
    AddProperty("dwMailID", TYPE_DWORD);
    read(data);
    cmd(value);
}

stMailGetNewMailDecoder::stMailGetNewMailDecoder(ReadData data)
{
    AddProperty("dwCount", TYPE_DWORD);
    read(data);
    cmd(value);
}

stMailGetItemEncoder::stMailGetItemEncoder(ReadData data)
{
    AddProperty("dwMailID", TYPE_DWORD);
    AddProperty("i64itemid", TYPE_INT64);
    read(data);
    cmd(value);
}

stMailDeleteMailEncoder::stMailDeleteMailEncoder(ReadData data)
{
    AddProperty("bodeleteAll", TYPE_BOOL);
    for (int i = 0; i < IDS; ++i) AddProperty("dwMailIDs" + std::to_string(i), TYPE_DWORD);
    read(data);
    cmd(value);
}

stMailQueryDetailRetDecoder::stMailQueryDetailRetDecoder(ReadData data)
{
    AddProperty("bterrorcode", TYPE_BYTE);
    read(data);
    cmd(value);
}

int stMailQueryDetailRetDecoder::read(ReadData data)
{
    MailDetail.reset();
    const int n = Struct::read(data);
    if (!data) return n;
    // A refusal may come without a detail.
    if (data->size() <= size_t(n) && GetInt("bterrorcode") != 0) return n;
    // The min keeps the subspan offset within the buffer when the fixed part reaches its end.
    // Success with no bytes left still builds a detail, from an empty span; only a refusal leaves
    // MailDetail null.
    MailDetail = std::make_unique<stMailDetail>(data->subspan(std::min(size_t(n), data->size())));
    return int(data->size());
}

void stMailQueryDetailRetDecoder::Clear()
{
    if (MailDetail) MailDetail->Clear();
    MailDetail.reset();
    Struct::Clear();
}

stMailGetItemRetDecoder::stMailGetItemRetDecoder(ReadData data)
{
    AddProperty("bterrorcode", TYPE_BYTE);
    AddProperty("dwMailID", TYPE_DWORD);
    AddProperty("wReveivedItem", TYPE_WORD);
    AddProperty("btGoldType", TYPE_BYTE);
    AddProperty("dwGold", TYPE_DWORD);
    AddProperty("i64itemid", TYPE_INT64);
    AddProperty("nCount", TYPE_INT);
    read(data);
    cmd(value);
}

int stMailGetItemRetDecoder::read(ReadData data)
{
    items.clear();
    const int n = Struct::read(data);
    if (!data) return n;
    WireReader r(*data, size_t(n));
    // nCount comes from the wire, so it is limited to what the bytes hold before it sizes the
    // reserve.
    const size_t count = wholeCount(r, GetInt("nCount"), stItem::SIZE, value, "items");
    items.reserve(count);
    for (size_t i = 0; i < count; ++i) items.push_back(std::make_unique<stItem>(r.bytes(stItem::SIZE, "item")));
    return int(r.position());
}

void stMailGetItemRetDecoder::Clear()
{
    for (auto& it : items) it->Clear();
    items.clear();
    Struct::Clear();
}

} // namespace client
