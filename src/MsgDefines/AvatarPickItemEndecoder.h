#pragma once
#include "network/Struct.h"

namespace client {

// Pick up a ground item; the answer carries the result code.
class AvatarPickItemEndecoder : public Struct {
public:
    static constexpr int value = 672;

    explicit AvatarPickItemEndecoder(ReadData data = std::nullopt);
};

} // namespace client
