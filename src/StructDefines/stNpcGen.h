#pragma once
#include <cstdint>
#include <string>

#include "engine/BdfRow.h"

namespace client {

// Where an NPC stands, from the NPC table.
struct stNpcGen {
    std::string npcname; // the table's name up to its first "_"
    int npcid = 0;
    int mapid = 0;
    int mapx = 0;
    int mapy = 0;
    int boDel = 0;
    int npcfaceid = 0;
    int npctype = 0;
    uint32_t namecolor = 0xFFFFFF; // 0xA2E8 for npctype 1

    stNpcGen() = default;
    explicit stNpcGen(const BdfRow& r)
        : npcid(int(r.getInt("npcid"))), mapid(int(r.getInt("mapid"))), mapx(int(r.getInt("mapx"))),
          mapy(int(r.getInt("mapy"))), boDel(int(r.getInt("bodel"))), npcfaceid(int(r.getInt("npcfaceid"))),
          npctype(int(r.getInt("npctype"))) {
        npcname = r.getText("npcname");
        npcname = npcname.substr(0, npcname.find('_'));
        namecolor = npctype == 1 ? 0xA2E8 : 0xFFFFFF;
    }
};

} // namespace client
