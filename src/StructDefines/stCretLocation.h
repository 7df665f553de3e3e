#pragma once
#include "network/StructBase.h"

namespace client {

// A map position: map id and map cell (column, row, height).
class stCretLocation : public StructBase {
public:
    stCretLocation();
};

} // namespace client
