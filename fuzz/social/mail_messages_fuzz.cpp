// Input: one selector byte, then the body (after the head) of a mail reply:
// 0 the list (8/2), 1 the detail (8/9), 2 the take result (8/12), 3 the
// new-mail count (8/4). Decoding may refuse the bytes with StructError;
// anything else (a crash, a read out of bounds, a leak, another exception)
// is a finding.
#include <cstddef>
#include <cstdint>

#include "network/StructError.h"
#include "ui/mail/MsgDef/MailMessages.h"

using namespace client;

namespace {

Bytes message(int number, ByteSpan body)
{
    Bytes b{0, 0, 0, 0, 0, 0, uint8_t(number >> 8), uint8_t(number & 0xFF)};
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const ByteSpan body(data + 1, size - 1);
    static const int numbers[] = {stMailQueryRetDecoder::value, stMailQueryDetailRetDecoder::value,
                                  stMailGetItemRetDecoder::value, stMailGetNewMailDecoder::value};
    const int number = numbers[data[0] % 4];
    const Bytes b = message(number, body);
    try {
        switch (data[0] % 4) {
        case 0: {
            stMailQueryRetDecoder m{ByteSpan(b)};
            // Every summary is whole: the count never passes the bytes.
            if (m.mails.size() * stMailSummary::SIZE > body.size()) __builtin_trap();
            for (const auto& s : m.mails) (void)s->szTitle(), (void)s->szSenderName();
            m.Clear();
            break;
        }
        case 1: {
            stMailQueryDetailRetDecoder m{ByteSpan(b)};
            if (m.MailDetail && m.MailDetail->items.size() * stItem::SIZE > body.size()) __builtin_trap();
            if (m.MailDetail) (void)m.MailDetail->szNotice();
            m.Clear();
            break;
        }
        case 2: {
            stMailGetItemRetDecoder m{ByteSpan(b)};
            if (m.items.size() * stItem::SIZE > body.size()) __builtin_trap();
            m.Clear();
            break;
        }
        default: {
            stMailGetNewMailDecoder m{ByteSpan(b)};
            m.Clear();
            break;
        }
        }
    } catch (const StructError&) {
    }
    return 0;
}
