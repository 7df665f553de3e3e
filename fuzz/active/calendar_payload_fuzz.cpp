// Input: text as the activity calendar's tables and the open-server hub's
// payloads carry it. The walk-to target, the start times, the stake, the
// store and the list scroll must hold their rules for any text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/active/ActivityElement.h"
#include "ui/yunhub/AwardDefs.h"
#include "ui/yunhub/YunOpenSerDialog.h"

using namespace client;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto cmd = walkCommand(text)) {
        if (cmd->size() != 4) __builtin_trap();
        for (const std::string& part : *cmd)
            if (part.find('`') != std::string::npos) __builtin_trap();
    }
    if (const auto m = minutesOfDay(text); m && (*m < 0 || *m >= 24 * 60)) __builtin_trap();
    if (const auto stake = yunOpenserDialog::stakeOf(text); stake && *stake < 0) __builtin_trap();
    const award::Fields f = award::splitPayload(text);
    yunData::Store store{"-1"};
    yunData::put(store, f);
    if (store.size() != std::max<size_t>(1, f.size())) __builtin_trap();
    for (const std::string& field : f) {
        if (const auto n = award::int32(field)) {
            (void)yunOpenserDialog::formatTime(*n);
            const float y = yunOpenserDialog::scrollTarget(300, 109, *n % 1000, *n % 50 + 1, 0);
            if (!(y <= 0)) __builtin_trap();
        }
    }
    return 0;
}
