#pragma once
#include "network/Struct.h"

namespace client {

// The result of using an item: 0 success, else an error code.
class AvatarUseItemDecoder : public Struct {
public:
    static constexpr int value = 789;

    explicit AvatarUseItemDecoder(ReadData data = std::nullopt);
};

} // namespace client
