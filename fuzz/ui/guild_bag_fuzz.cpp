// Input: the message number (2 bytes, high byte first), then a received
// message buffer (head at 0, number at 6, fields from 8). A number outside
// the guild warehouse replies picks one by its remainder. Decoding may refuse
// the bytes with StructError; anything else (a crash, a read out of bounds,
// a leak, an allocation the bytes cannot back) is a finding. A decoded list
// holds exactly the records its count names, each of them whole.
#include <cstddef>
#include <cstdint>

#include "network/StructError.h"
#include "platform/Log.h"
#include "ui/guild/MsgDef/GuildBagMessages.h"

using namespace client;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    static constexpr int kReplies[] = {stBeginDonateEquipRet::value, stViewGuildPackageRet::value,
                                       stSucessGetGuildPackageItem::value, stGuildDonateItemLogRet::value};
    int number = data[0] << 8 | data[1];
    bool known = false;
    for (int r : kReplies) known = known || r == number;
    if (!known) number = kReplies[size_t(number) % std::size(kReplies)];
    const ByteSpan body(data + 2, size - 2);
    try {
        switch (number) {
        case stViewGuildPackageRet::value: {
            stViewGuildPackageRet m(body);
            const int64_t n = m.GetInt("nCount");
            if (m.items.size() != size_t(n > 0 ? n : 0)) __builtin_trap();
            for (auto& it : m.items)
                if (!it || it->data().size() != size_t(stItem::SIZE)) __builtin_trap();
            m.Clear();
            if (!m.items.empty()) __builtin_trap();
            break;
        }
        case stGuildDonateItemLogRet::value: {
            stGuildDonateItemLogRet m(body);
            if (m.logs.size() != size_t(m.GetInt("nCount"))) __builtin_trap();
            for (auto& l : m.logs) {
                if (!l || l->szName.size() > 48 * 3) __builtin_trap();
                (void)l->item.getItemId();
            }
            break;
        }
        case stBeginDonateEquipRet::value: (void)stBeginDonateEquipRet(body).GetInt("btError"); break;
        default: (void)stSucessGetGuildPackageItem(body).GetInt("btError"); break;
        }
    } catch (const StructError&) {
    }
    return 0;
}
