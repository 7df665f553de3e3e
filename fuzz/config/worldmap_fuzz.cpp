// Arbitrary text as "worldmap.xml" (the map list of the configuration), read
// with the sample set's containers loaded, then every map lookup.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/mydb_gamecfg.h"
#include "engine/BdfManager.h"
#include "platform/Files.h"
#include "platform/Log.h"

using namespace client;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    const std::filesystem::path config = std::filesystem::path(CLIENT_SOURCE_ASSETS) / "config";
    for (const char* name : {"string", "tables"})
        if (auto bytes = platform::readFile(config / (std::string(name) + ".bdf"))) BdfManager::loadContainer(name, *bytes);
    BdfManager::setGlobalString("string");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mydb_gamecfg::reset();
    std::string error;
    (void)mydb_gamecfg::Init_mydb_cfg(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    for (int id : {0, 1, 2, 101, 1001, -1})
        if (auto info = mydb_gamecfg::m_WorldMapIDHash_get(HashKey(id))) (void)info;
    return 0;
}
