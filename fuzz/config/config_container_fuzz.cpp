// Arbitrary bytes as a config container: refused with an error, or read in
// full (every text, every cell, the payload) and fed to the configuration
// database, whose lookups must then answer without a crash.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <zlib.h>

#include "core/mydb_gamecfg.h"
#include "engine/BdfContainer.h"
#include "engine/BdfManager.h"
#include "platform/Log.h"
#include "ui/bag.h"
#include "ui/strengthensystem/EquipSynRules.h"

using namespace client;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refusals log a line each; keep the run quiet.
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    return 0;
}

namespace {

void one(platform::Bytes bytes);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Bytes bytes(data, data + size);
    (void)BdfManager::decodeBDF(bytes);
    one(bytes);
    // Mutations rarely keep the checksum right; a second pass with it
    // recomputed lets the structure checks behind it see the damage.
    if (bytes.size() >= BdfContainer::kHeaderSize) {
        const uint32_t crc = static_cast<uint32_t>(crc32_z(0, bytes.data() + 16, bytes.size() - 16));
        std::memcpy(bytes.data() + 12, &crc, 4);
        one(std::move(bytes));
    }
    return 0;
}

namespace {

void one(platform::Bytes bytes) {
    std::string error;
    auto c = BdfContainer::parse("fuzz", bytes, &error);
    if (!c) {
        if (error.empty()) __builtin_trap(); // a refusal always says why
        return;
    }
    for (uint32_t i = 0; i < c->textCount(); ++i) (void)c->text(i);
    for (const auto& t : c->tables())
        for (uint32_t r = 0; r < t.rowCount; ++r)
            for (int k = 0; k < static_cast<int>(t.columns.size()); ++k) (void)c->cell(t, r, k).asText();
    if (c->hasPayload()) (void)c->payload(&error);

    BdfManager::reset();
    mydb_gamecfg::reset();
    BdfManager::loadContainer("string", bytes);
    BdfManager::loadContainer("tables", std::move(bytes));
    BdfManager::setGlobalString("string");
    mydb_gamecfg::Init_mydb_cfg("<worldmap><map id=\"1\" fileid=\"0\"/></worldmap>");
    for (int64_t id : {0, 1, 2, 10001, -1}) {
        (void)mydb_gamecfg::mydb_item_base_map_get(id);
        (void)mydb_gamecfg::mydb_effect_base_map_get(id);
        (void)mydb_gamecfg::mydb_monster_name_get(id);
        (void)mydb_gamecfg::mydb_tasknpc_talk_lst(id);
    }
    (void)mydb_gamecfg::mydb_magic_map_get("1_1");
    (void)mydb_gamecfg::mydb_magicbuff_tbl_map_get("1_1");
    (void)mydb_gamecfg::mydb_eqsyn_get_fftype("1", 1);
    // The synthesis window's recipe checks read the rows' texts.
    for (const auto& s : mydb_gamecfg::mydb_equipsyn_Array) (void)eqsyn::evaluate(s.row, bag::m_cAllItemMap, 0);
    (void)mydb_gamecfg::mydb_monster_fly_mapstr2_get("1_1");
    (void)mydb_gamecfg::mydb_headPoint_numdrop_get("1_1");
    mydb_gamecfg::reset();
    BdfManager::reset();
}

} // namespace
