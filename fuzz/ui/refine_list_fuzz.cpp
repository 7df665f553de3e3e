// Arbitrary bytes as a refine attribute list: parsed (bad pairs skipped, the
// count capped, ten keys at most), never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Log.h"
#include "ui/strengthensystem/XilianprotView.h"

using namespace client;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& [key, attr] : XilianprotView::parse(text))
        if (XilianprotView::rank(key) == 0 || attr.name != key) __builtin_trap();
    if (XilianprotView::parse(text).size() > 10) __builtin_trap();
    return 0;
}
