#pragma once
#include "network/StructBase.h"

namespace client {

// One record of the shop catalogue (283 bytes, no message head).
class stMallItemBase : public StructBase {
public:
    static constexpr int SIZE = 283;
    explicit stMallItemBase(ReadData data = std::nullopt);
};

// A catalogue record read from the bytes at the reader's position.
class stMallItem : public stMallItemBase {
public:
    using stMallItemBase::stMallItemBase;
};

} // namespace client
