/*
 * Declares a message that adds only its id and constructor to what Struct provides.
 */
#pragma once
#include "network/Struct.h"

namespace client {

// Guild contribution.
class AvatarguildgongxianDecoder : public Struct {
public:
    static constexpr int value = 657;

    explicit AvatarguildgongxianDecoder(ReadData data = std::nullopt);
};

} // namespace client
