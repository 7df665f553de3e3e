// Decoded messages applied to a live game root (the map 1000, a main player
// in it): the world, skill and state handlers, the mission handler, the item
// group's handler, the ranking handler, the trade and shop handlers, and the
// reconnection road.
//
// Input: byte 0 picks the road; for a group, byte 1 is the message's sub
// number and the rest is the received record (its number is written into
// the head so the handler sees a message of its own kind). The reconnection
// road loses the connection (byte 1), lets frames pass (byte 2) and then
// hands a login-group answer (sub number byte 3, record from byte 4) to the
// road. What the pump would drop with a log line (a StructError or another
// error it catches) is expected; a crash, a sanitizer report, a leak or a
// hang is a finding. A frame runs after one input in eight (a frame of the
// whole client costs far more than a message), and the reconnection road
// runs its own.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "ShellHarness.h"
#include "core/MsgProc.h"
#include "core/MsgProc_Reconnect.h"

using namespace client;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzshell::start("game_handlers_fuzz");
    return 0;
}

namespace {
constexpr int kGroups[] = {MsgProc::CMD_CLIENT_GAMESVR_CRET, MsgProc::CMD_CLIENT_GAMESVR_ITEM, MsgProc::CMD_CLIENT_GAMESVR_MISSION,
                           MsgProc::CMD_CLIENT_GAMESVR_TOP, MsgProc::CMD_CLIENT_GAMESVR_TRADE};
constexpr size_t kGroupCount = sizeof(kGroups) / sizeof(kGroups[0]);

void feed(int number, const uint8_t* data, size_t size)
{
    Bytes buffer(data, data + size);
    if (buffer.size() >= 8) {
        buffer[6] = uint8_t(number >> 8);
        buffer[7] = uint8_t(number & 0xFF);
    }
    try {
        MsgProc::ProcessMsg(number, buffer);
    } catch (const std::exception&) {
        // The pump logs the message and drops it.
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const size_t road = data[0] % (kGroupCount + 1);
    if (road < kGroupCount) {
        feed(kGroups[road] << 8 | data[1], data + 2, size - 2);
    } else if (size >= 4) {
        if (data[1] & 1) MsgProc_Reconnect::onClosedByServer();
        else MsgProc_Reconnect::onNetworkLost();
        for (int i = 0; i < data[2] % 8; ++i) fuzzshell::frame();
        feed(1 << 8 | data[3], data + 4, size - 4);
    }
    if ((data[0] >> 5) == 0) fuzzshell::frame();
    return 0;
}
