// Input: a received market search result (7939) from its head on. Decoding
// may refuse the bytes with StructError; anything else (a crash, a read out
// of bounds, a leak, another exception, a listing that the bytes do not hold
// whole) is a finding. Each listing is also formatted as a row shows it.
#include <cstddef>
#include <cstdint>

#include "network/StructError.h"
#include "ui/consignSales/ConsignSalesDialog.h"
#include "ui/consignSales/MsgDef/ConsignMessages.h"

using namespace client;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ByteSpan body(data, size);
    try {
        stConsignSearchRet m{body};
        const size_t head = size_t(stConsignSearchRet::HEAD_SIZE);
        if (!m.consignItems.empty() && head + m.consignItems.size() * stConsignItem::SIZE > size) __builtin_trap();
        const ConsignTimeWords words{"d", "h", "m"};
        for (const auto& it : m.consignItems) {
            (void)consignFormatTime(it->tLeftTime, words);
            (void)it->shownPrice();
            (void)it->st.getItemId();
        }
        m.Clear();
    } catch (const StructError&) {
    }
    return 0;
}
