// Arbitrary bytes as the boss respawn list's answer, the boss treasure's
// HUD payload and the tower's floor experience: read (malformed elements
// skipped, the counts capped), sorted, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/copy/BossTreasureDialog.h"
#include "ui/copy/weizhibossinfoDialog.h"
#include "ui/tongtiantar/tongtianinfoDailog.h"

using namespace client;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> fields = bits::cut(text, '+');
    const std::vector<BossRespawnEntry> e = weizhibossinfoDialog::entriesOf(fields);
    for (size_t i = 1; i < e.size(); ++i)
        if (e[i - 1].seconds > e[i].seconds) __builtin_trap();
    for (const BossRespawnEntry& x : e)
        if (x.seconds > 0 && weizhiBossinfocell::clock(x.seconds).empty()) __builtin_trap();
    BossTreasureDialog::setBossInfo(fields);
    if (BossTreasureDialog::bossInfo.size() > 16) __builtin_trap();
    (void)BossTreasureDialog::getBossMId();
    const uint64_t eight = uint64_t(TongGetDialog::experience(text)) * 8;
    if (eight / 8 != TongGetDialog::experience(text)) __builtin_trap();
    return 0;
}
