#pragma once
#include "network/Struct.h"

namespace client {

// Splits `nCount` off a stack; the answer carries the result.
class SplitItemEnDecoder : public Struct {
public:
    static constexpr int value = 783;
    explicit SplitItemEnDecoder(ReadData data = std::nullopt);
};

} // namespace client
