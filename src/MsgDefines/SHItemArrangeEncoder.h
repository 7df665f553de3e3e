#pragma once
#include "network/Struct.h"

namespace client {

// Sort a container tab (the warehouse sends 0).
class SHItemArrangeEncoder : public Struct {
public:
    SHItemArrangeEncoder();
};

} // namespace client
