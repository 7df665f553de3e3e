// Arbitrary bytes as a boss-list answer of the boss hub: read (malformed
// entries skipped, the count capped) and sorted, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/copy/bossChallengeDialog.h"

using namespace client;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<BossEntry> e = bossChallengeDialog::readBossList(bits::cut(text, '+'));
    bossChallengeDialog::sortByLevel(e);
    for (size_t i = 1; i < e.size(); ++i)
        if (e[i - 1].level > e[i].level) __builtin_trap();
    return 0;
}
