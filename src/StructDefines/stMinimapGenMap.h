#pragma once
#include <memory>
#include <vector>

#include "StructDefines/stMinimapGen.h"

namespace client {

// The minimap markers of one map, in table order.
struct stMinimapGenMap {
    int m_Mapid = 0;
    std::vector<std::shared_ptr<stMinimapGen>> m_Npcs;
};

} // namespace client
