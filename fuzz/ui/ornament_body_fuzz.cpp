// Arbitrary bytes as the ornament window's and the body-training window's
// lists: attribute lists, point levels and recipe costs read (bad pairs
// skipped, the counts capped), grades kept within the five that exist,
// never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Log.h"
#include "ui/strengthensystem/Moshi.h"
#include "ui/strengthensystem/PracticeBodyDialog.h"

using namespace client;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)Moshi::DisplayDate(text);
    (void)PracticeBodyDialog::attributeText(text);
    for (const auto& [id, count] : Moshi::costOf(text))
        if (id <= 0 || count < 0) __builtin_trap();
    const auto levels = PracticeBodyDialog::levelsOf(text);
    if (levels.size() > PracticeBodyDialog::MAX_PAIRS) __builtin_trap();
    for (const auto& [part, level] : levels) {
        if (level < 0) __builtin_trap();
        PracticeBodyDialog::ShowNum(level);
        if (PracticeBodyDialog::pin < 1 || PracticeBodyDialog::pin > PracticeBodyDialog::MAX_GRADE ||
            PracticeBodyDialog::jie < 0 || PracticeBodyDialog::jie > PracticeBodyDialog::STAGES)
            __builtin_trap();
    }
    PracticeBodyDialog::ShowNum(PracticeBodyDialog::number(text));
    if (PracticeBodyDialog::pin < 1 || PracticeBodyDialog::pin > PracticeBodyDialog::MAX_GRADE) __builtin_trap();
    return 0;
}
