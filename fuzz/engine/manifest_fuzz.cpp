// Arbitrary bytes as the file manifest "lastversion.json" (zlib-compressed
// or plain, GB2312 text, a JSON object) and as the update service's answer.
// The manifest inflates through the bounded reader, so a small input can not
// ask for gigabytes; each CRC lookup must answer without a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Brov_Main.h"
#include "engine/AssetManager.h"
#include "platform/Clock.h"
#include "platform/Log.h"

using namespace client;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    static platform::ManualClock clock;
    AssetManager::Services s;
    s.clock = &clock;
    AssetManager::create(s);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const platform::Bytes bytes(data, data + size);
    std::string error;
    if (auto manifest = AssetManager::parseFileVersion(bytes, &error)) {
        if (!manifest->is_object()) __builtin_trap();
        // The lookups of the shell: every path the manifest names, and one it does not.
        AssetManager& m = AssetManager::getme();
        m.fileversion = std::move(*manifest);
        auto files = m.fileversion.find("files");
        if (files != m.fileversion.end() && files->is_object())
            for (auto it = files->begin(); it != files->end(); ++it) (void)m.manifestCrc(it.key());
        (void)m.manifestCrc("assets/worker/loadworker.bin");
    } else if (error.empty()) {
        __builtin_trap(); // a refusal always says why
    }
    (void)Brov_Main::cdnFromUpdateAnswer(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
