#pragma once
#include <string>

#include "engine/BdfRow.h"

namespace client {

// A marker of the minimap (Type 1 an NPC, 2 a boss), from the minimap table.
struct stMinimapGen {
    std::string name; // showname up to its first "_"
    int monid = 0;
    int mapid = 0;
    int mapx = 0;
    int mapy = 0;
    int Type = 0;

    stMinimapGen() = default;
    explicit stMinimapGen(const BdfRow& r)
        : monid(int(r.getInt("monid"))), mapid(int(r.getInt("mapid"))), mapx(int(r.getInt("mapx"))),
          mapy(int(r.getInt("mapy"))), Type(int(r.getInt("type"))) {
        name = r.getText("showname");
        name = name.substr(0, name.find('_'));
    }
};

} // namespace client
