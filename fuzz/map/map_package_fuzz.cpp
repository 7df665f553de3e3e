// Arbitrary bytes as a map package followed by its CRC mark: the mark is
// the last up to 12 bytes, the archive the rest. Unpacking goes into a
// scratch folder; afterwards nothing may exist outside it but the folder's
// own files, each a plain name (no separator, no dot part).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "map/MapPackage.h"
#include "platform/Log.h"

using namespace client;
namespace fs = std::filesystem;

namespace {
fs::path g_root;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    g_root = fs::temp_directory_path() / ("map_package_fuzz_" + std::to_string(getpid()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t markSize = size < 12 ? size : 12;
    const platform::Bytes archive(data, data + (size - markSize));
    const platform::Bytes mark(data + (size - markSize), data + size);
    MapPackage::parseMark(mark);

    std::error_code ec;
    fs::remove_all(g_root, ec);
    const fs::path folder = g_root / "assets" / "res_and" / "map" / "7";
    MapPackage::unpack(archive, folder);
    for (const auto& e : fs::recursive_directory_iterator(g_root, ec)) {
        const fs::path p = e.path();
        if (e.is_directory()) {
            // Only the folder and its parents were made.
            const std::string rel = fs::relative(p, g_root).generic_string();
            if (rel != "assets" && rel != "assets/res_and" && rel != "assets/res_and/map" && rel != "assets/res_and/map/7")
                __builtin_trap();
        } else if (p.parent_path() != folder) {
            __builtin_trap();
        }
    }
    fs::remove_all(g_root, ec);
    return 0;
}
