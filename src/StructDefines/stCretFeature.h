#pragma once
#include <cstdint>

#include "StructDefines/stSimpleFeature.h"
#include "network/StructBase.h"

namespace client {

// A creature's full appearance. `Feature` is a plain bytes field, not a linked
// nested record: read() refills the member `Feature` from it after the base
// read. A `dwCretTypeId` of -1 marks a removed obstacle rather than a creature.
class stCretFeature : public StructBase {
public:
    // Bits of `n_bo_AllFeature` (NewCreatureFeature uses the same bits). Bits
    // 16, 22, 23 and 26 have no name. Test them on the unsigned 32-bit value:
    // STATE_Zuijiu2 is bit 31.
    static constexpr uint32_t STATE_Poisoning = 1u;
    static constexpr uint32_t STATE_SpeedSlow = 2u;
    static constexpr uint32_t STATE_Dizzy = 4u;
    static constexpr uint32_t STATE_Petrifaction = 8u;
    static constexpr uint32_t STATE_Mofadun = 16u;
    static constexpr uint32_t STATE_FireWarn = 32u;
    static constexpr uint32_t STATE_DEVILSTRUCT = 32u; // the same bit as STATE_FireWarn
    static constexpr uint32_t STATE_Yinshen = 64u;
    static constexpr uint32_t STATE_FangyuDun = 128u;
    static constexpr uint32_t STATE_Zhonghun = 256u;
    static constexpr uint32_t STATE_Deter = 512u;
    static constexpr uint32_t STATE_Thorns = 1024u;
    static constexpr uint32_t STATE_Bite = 2048u;
    static constexpr uint32_t STATE_Godbless = 4096u;
    static constexpr uint32_t STATE_Back = 8192u;
    static constexpr uint32_t STATE_Halo = 16384u;
    static constexpr uint32_t STATE_SUPERMon = 32768u;
    static constexpr uint32_t STATE_ZHANGGONG1 = 131072u;
    static constexpr uint32_t STATE_ZHANGGONG2 = 262144u;
    static constexpr uint32_t STATE_ZHANGGONG3 = 524288u;
    static constexpr uint32_t STATE_ZHANGGONG4 = 1048576u;
    static constexpr uint32_t STATE_ZHANGGONG5 = 2097152u;
    static constexpr uint32_t STATE_KRELYOUXIDANIU = 16777216u;
    static constexpr uint32_t STATE_KRELYOUXIZHIZUN = 33554432u;
    static constexpr uint32_t STATE_KRELYOUXIDAREN = 134217728u;
    static constexpr uint32_t STATE_ZhanshiJN = 268435456u;
    static constexpr uint32_t STATE_Zhenbaqizhi = 536870912u;
    static constexpr uint32_t STATE_Zuijiu1 = 1073741824u;
    static constexpr uint32_t STATE_Zuijiu2 = 2147483648u;

    // VIP level bits of `dwVip` (2, 4 and 8 select head-top marks; 16 to 128
    // all give level 1; the highest set level bit wins).
    static constexpr uint32_t STATE_VIP1 = 128u;
    static constexpr uint32_t STATE_VIP2 = 256u;
    static constexpr uint32_t STATE_VIP3 = 512u;
    static constexpr uint32_t STATE_VIP4 = 1024u;
    static constexpr uint32_t STATE_VIP5 = 2048u;
    static constexpr uint32_t STATE_VIP6 = 4096u;
    static constexpr uint32_t STATE_VIP7 = 8192u;
    static constexpr uint32_t STATE_VIP8 = 16384u;
    static constexpr uint32_t STATE_VIP9 = 32768u;
    static constexpr uint32_t STATE_VIP10 = 65536u;
    static constexpr uint32_t STATE_VIP11 = 131072u;
    static constexpr uint32_t STATE_VIP12 = 262144u;

    stCretFeature();

    int read(ReadData data) override;
    void Clear() override;

    // The basic look, refilled from the `Feature` bytes by read().
    stSimpleFeature Feature;
};

} // namespace client
