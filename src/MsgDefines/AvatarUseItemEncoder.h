#pragma once
#include "network/Struct.h"

namespace client {

// Use an item on the local player.
class AvatarUseItemEncoder : public Struct {
public:
    AvatarUseItemEncoder();
};

} // namespace client
