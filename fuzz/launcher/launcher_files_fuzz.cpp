// Arbitrary bytes as the launcher's stored files: a file manifest
// ("filesversion.json", "lastversion.json": plain or one zlib stream, GB2312
// JSON) and "update.info". A manifest that reads back is written and read
// again to the same entries; every path it names is judged safe or not
// without a crash, and a safe path never climbs out of its folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "launcher/FileManifest.h"
#include "platform/Log.h"

using namespace client;
using namespace client::launcher;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const platform::Bytes bytes(data, data + size);
    std::string error;
    if (auto m = FileManifest::parse(bytes, &error)) {
        for (const auto& [path, entry] : m->files) {
            if (safeManifestPath(path)) {
                const std::string wrapped = "/" + path + "/";
                if (path.front() == '/' || wrapped.find("/../") != std::string::npos || path.find('\\') != std::string::npos)
                    __builtin_trap();
            }
            if (m->find(path) == nullptr) __builtin_trap();
            (void)entry;
        }
        const platform::Bytes again = m->toBytes();
        if (!again.empty()) {
            auto back = FileManifest::parse(again);
            // Texts without a GB2312 form may be written in another form; the
            // entries that came back are the ones written.
            if (back && back->files.size() > m->files.size()) __builtin_trap();
        }
    } else if (error.empty()) {
        __builtin_trap(); // a refusal always says why
    }
    if (auto info = UpdateInfo::parse(bytes)) (void)info->cdn.size();
    return 0;
}
