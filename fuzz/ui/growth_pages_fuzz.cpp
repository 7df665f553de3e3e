// Arbitrary text as the furnace and wing payloads and as a configured
// fragment list: read or refused, never a crash; a shown list is never
// longer than the configured one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/growth/GrowthPages.h"

using namespace client;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto fields = bits::cut(text, '+');
    const auto list = growth::fragmentList(text);
    if (list.empty()) __builtin_trap();
    if (const auto page = growth::readFurnacePage(fields))
        if (growth::shownLength(list.size(), page->listLength) > list.size()) __builtin_trap();
    if (const auto wing = growth::readWingPage(fields)) (void)wing->feathers;
    if (const auto p = growth::readWingProgress(fields)) (void)p->carryOn;
    if (const auto wait = growth::autoWait(int64_t(size) * 37 - 500))
        if (*wait <= 0 || *wait > 1000) __builtin_trap();
    return 0;
}
