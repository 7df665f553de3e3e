// Arbitrary bytes as the sea entry dialog's records, the fire panel's goal
// counts and reward and the temple clock: read within their caps, never a
// crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/events/EventFields.h"
#include "ui/events/SeaIllusion.h"

using namespace client;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> records = SeafantasyDialog::recordsOf(text);
    if (records.size() > SeafantasyDialog::kMaxRecords) __builtin_trap();
    // No record may be longer than the whole input, which would mean recordsOf added bytes of its
    // own.
    for (const std::string& r : records)
        if (r.size() > text.size()) __builtin_trap();
    std::vector<std::string> fields = bits::cut(text, '+');
    if (events::capped(fields).size() > events::kMaxHudFields) __builtin_trap();
    // The cap is checked on the full list first; the resize then makes the fixed indexes below
    // valid. An input cut into two fields leaves fields[2], fields[3] and fields[8] as empty
    // strings.
    fields.resize(10);
    const std::string count = events::goalCount(fields[2], fields[3]);
    // Calling front() and back() needs a non-empty string, so goalCount must return its brackets
    // even for empty fields.
    if (count.front() != '(' || count.back() != ')') __builtin_trap();
    int id = 0, n = 0;
    (void)events::rewardOf(fields[8], id, n);
    (void)events::openingTime(fields[1], fields[2]);
    int seconds = 0;
    // Only text that exactInt accepts reaches the clock, with no range check in between.
    if (bits::exactInt(fields[1], seconds) && events::minutesClock(seconds).size() < 5) __builtin_trap();
    return 0;
}
