#pragma once
#include <string>

namespace client {

// A map of the world map, from a `map` element of the "worldmap" layout.
struct stWorldMapInfo {
    int nID = 0;
    std::string sName;
    int crosspeople = 0;
    int nFildId = 0; // the map's file id; the layout's 0 means the map's own id
};

} // namespace client
