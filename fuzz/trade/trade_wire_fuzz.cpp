// Input: one selector byte, then a received message from its head on: 0 a
// trade offer (1028), 1 a completed trade with its counted lines (1031), 2
// the shop catalogue with its counted records (1084). Decoding may refuse the
// bytes with StructError; anything else (a crash, a read out of bounds, a
// leak, another exception, more records than the bytes hold) is a finding.
#include <cstddef>
#include <cstdint>

#include "network/StructError.h"
#include "ui/business/MsgDef/TradeMessages.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/mall/MsgDef/MallMessages.h"

using namespace client;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const ByteSpan body(data + 1, size - 1);
    try {
        switch (data[0] % 3) {
        case 0: {
            TradeItemAddedEnDecoder m{body};
            (void)m.Item.getItemId();
            m.Clear();
            break;
        }
        case 1: {
            TradeCompleteDecoder m{body};
            if (m.items.size() * stToClientItemAndCount::SIZE > body.size()) __builtin_trap();
            m.Clear();
            break;
        }
        default: {
            stMallGetAllItemRetDecoder m{body};
            if (m.items.size() * size_t(stMallItem::SIZE) > body.size()) __builtin_trap();
            MallAllDatas::setCatalogue(m);
            (void)MallAllDatas::getitemsBytype(1);
            m.Clear();
            break;
        }
        }
    } catch (const StructError&) {
    }
    return 0;
}
