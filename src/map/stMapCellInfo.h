#pragma once
#include "network/StructBase.h"

namespace client {

// One cell of the map data file: its signed 16-bit flag word.
class stMapCellInfo : public StructBase {
public:
    stMapCellInfo();
};

} // namespace client
