// Content files on a live client: the map info XML, the spell effect XML,
// the asset loader's XML, JSON and PNG roads (the file written into the
// storage folder, queued and loaded over frames) and the load worker's
// reading commands on such a file.
//
// Input: byte 0 picks the reader, the rest is the file. A file that cannot
// be read is refused with a log line; a crash, a sanitizer report, a leak or
// a hang is a finding. Frames run after every input.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "ShellHarness.h"
#include "engine/AssetManager.h"
#include "magicsystem/MagicManager.h"
#include "worker/LoadWorker.h"
#include "worker/MessageVO.h"

using namespace client;

namespace {
fuzzshell::fs::path storage;

void writeFile(const fuzzshell::fs::path& p, const uint8_t* data, size_t size)
{
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzshell::start("content_files_fuzz");
    storage = SystemUtil::getme().userStorageDirectory();
    fuzzshell::fs::create_directories(storage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 1 << 16) return 0;
    const uint8_t* body = data + 1;
    const size_t n = size - 1;
    const std::string text(reinterpret_cast<const char*>(body), n);
    int frames = 1;
    switch (data[0] % 6) {
    case 0: gamemap::getme().InitMapInfo(text); break;
    case 1: {
        pugi::xml_document doc;
        if (doc.load_buffer(body, n)) MagicManager::loadMagicInfo(&doc);
        break;
    }
    case 2:
    case 3:
    case 4: {
        static const char* const kNames[] = {"fuzz_asset.xml", "fuzz_asset.json", "fuzz_asset.png"};
        const char* name = kNames[data[0] % 6 - 2];
        writeFile(storage / name, body, n);
        AssetManager& assets = AssetManager::getme();
        assets.enqueue(AssetManager::Item(storage / name));
        bool done = false;
        assets.loadQueue(nullptr, [&done] { done = true; });
        for (int i = 0; i < 50 && !done; ++i) fuzzshell::frame();
        const std::string key = std::string(name).substr(0, std::string(name).find('.'));
        assets.removeXml(key, true);
        assets.removeObject(key);
        assets.removeTexture(key, true);
        frames = 0;
        break;
    }
    default: {
        // The worker's reading commands; writing and deleting are left out,
        // so that a fault in the folder check cannot touch this machine.
        writeFile(storage / "fuzz_worker.bin", body, n);
        static const char* const kCommands[] = {"load", "extractsound", "extractdecodeCC"};
        auto vo = std::make_shared<MessageVO>();
        vo->filepath = "fuzz_worker.bin";
        LoadWorker& w = LoadWorker::getMe();
        const int which = n ? body[0] % 3 : 0;
        if (which == 0) w.load(vo);
        else if (which == 1) w.extractsound(vo);
        else w.extractdecodeCC(vo);
        (void)kCommands;
        frames = 20;
        break;
    }
    }
    for (int i = 0; i < frames; ++i) fuzzshell::frame();
    return 0;
}
