// The data lists inside configuration texts: safe-zone polygons, minimap door
// lists (`linkdata`), NPC chatter, and the route texts of boss rows. The
// input is split at the first three zero bytes into those texts; arbitrary
// content gives empty or partial results, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/mydb_gamecfg.h"
#include "engine/BdfManager.h"
#include "engine/BdfTestWriter.h" // tests/engine, on this target's include path
#include "platform/Log.h"

using namespace client;
using namespace client::testing;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    for (int i = 0; i < 3; ++i) {
        const size_t z = in.find('\0');
        parts.push_back(in.substr(0, z));
        in = z == std::string_view::npos ? std::string_view() : in.substr(z + 1);
    }
    parts.push_back(in);

    const auto polygons = mydb_gamecfg::parseBlockPoints(parts[0]);
    for (const auto& k : polygons.keys()) (void)polygons.get(k).size();
    const auto doors = stmapDoorMap::fromLinkdata(parts[1]);
    for (const auto& d : doors.m_MapDoor) (void)d->name.size();
    const stTalkstruct talk(1, 1000, std::string(parts[2]));
    (void)talk.lines.size();

    // A boss row whose texts come from the input (texts that have no
    // GB2312 form cannot be stored, and are skipped).
    BdfTestWriter w;
    try {
        w.table("clientdb_boss_tbl",
                {TCol("monid"), TCol("realmapid"), TCol("mapid"), TCol("X"), TCol("Y"), TCol("mapName")},
                {std::vector{T("1"), T(std::string(parts[3].substr(0, 8))), T(std::string(parts[1].substr(0, 8))),
                             T(std::string(parts[2].substr(0, 8))), T("0"), T(std::string(parts[0].substr(0, 16)))}});
        const auto bytes = w.build();
        BdfManager::reset();
        if (BdfManager::loadContainer("tables", bytes)) {
            for (const BdfRow& r : BdfManager::ReadByteToObjectArrByName("clientdb_boss_tbl")) (void)mydb_gamecfg::routeText(r);
        }
        BdfManager::reset();
    } catch (const std::exception&) {
    }
    return 0;
}
