// Input: one selector byte, then a received message body of group 44: 0 a
// team page (44/4), 1 team information (44/10), 2 the own applications
// (44/13), 3 an applicants page (44/16), 4 any of them through the handler
// (no screen open; a second byte picks which). Decoding may refuse the bytes with StructError; anything
// else (a crash, a read out of bounds, a leak, another exception) is a finding.
#include <cstddef>
#include <cstdint>

#include "network/StructError.h"
#include "ui/zqh/MsgDef/BattleTeamMsgs.h"
#include "ui/zqh/MsgProc_battleTeam.h"

using namespace client;

namespace {

constexpr int kNumbers[] = {11268, 11274, 11277, 11280};

// The received form: the 8-byte head, then the body.
Bytes received(int number, const uint8_t* data, size_t size)
{
    Bytes b = {uint8_t(size + 8), uint8_t((size + 8) >> 8), uint8_t((size + 8) >> 16), uint8_t((size + 8) >> 24),
               0, 0, uint8_t(number >> 8), uint8_t(number & 0xFF)};
    b.insert(b.end(), data, data + size);
    return b;
}

// Each decoded list holds exactly the records its count names, all in the bytes.
template <class M> void check(const Bytes& b)
{
    M m(b);
    const int64_t count = m.GetInt("nCount");
    size_t n = 0;
    if constexpr (requires { m.teams; }) n = m.teams.size();
    else if constexpr (requires { m.members; }) n = m.members.size();
    else n = m.players.size();
    if (count > 0 && n != size_t(count)) __builtin_trap();
    if (count <= 0 && n != 0) __builtin_trap();
    m.Clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const int pick = data[0] % 5;
    // Through the handler a second byte picks the message.
    const size_t skip = pick == 4 ? 2 : 1;
    if (size < skip) return 0;
    const int number = kNumbers[pick == 4 ? data[1] % 4 : pick];
    const Bytes b = received(number, data + skip, size - skip);
    try {
        switch (pick) {
        case 0: check<stGlobalMinGuildGetListRet>(b); break;
        case 1: check<stGlobalMinGuildCurGuildInfoRet>(b); break;
        case 2: check<stGlobalMinGuildGetAskJoinListRet>(b); break;
        case 3: check<stGlobalMinGuildAskJoinGuildUserRet>(b); break;
        default: MsgProc_battleTeam::ProcessMsg(number, b); break;
        }
    } catch (const StructError&) {
    }
    return 0;
}
