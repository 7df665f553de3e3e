// Input: one selector byte, then the bytes for that reader: 0 a ranking page
// (8214) as received, 1 another player's equipment (787) as received, 2 an
// icon record text. Decoding may refuse the bytes with StructError; anything
// else (a crash, a read out of bounds, a leak, another exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "network/StructError.h"
#include "ui/bagsystem/GetOtherPlayerInfoDecoder.h"
#include "ui/hud/HudIcons.h"
#include "ui/rank/rankCenterDialog.h"
#include "ui/top/stTopMsg.h"

using namespace client;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const ByteSpan body(data + 1, size - 1);
    try {
        switch (data[0] % 3) {
        case 0: {
            stTopMsg m{body};
            // Every entry is within its bytes and reads back.
            if (m.entries.size() != size_t(uint32_t(m.GetInt("nCount")))) __builtin_trap();
            for (const auto& e : m.entries) (void)RankEntry::of(*e);
            m.Clear();
            break;
        }
        case 1: {
            GetOtherPlayerInfoDecoder m{body};
            for (const auto& it : m.items) (void)it->location.btIndex;
            m.Clear();
            break;
        }
        default: {
            const std::string text(reinterpret_cast<const char*>(body.data()), body.size());
            IconVO v;
            if (v.read(text)) (void)v.lua.size();
            break;
        }
        }
    } catch (const StructError&) {
    }
    return 0;
}
