#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "StructDefines/stCretFeatureEXItem.h"
#include "network/Struct.h"

namespace client {

// The extra items a creature carries: `dwCount` records of 12 bytes after the
// fixed part. A count that the received bytes cannot hold is refused before
// any item is made.
class stCretFeatureEx : public Struct {
public:
    static constexpr int value = 516;

    explicit stCretFeatureEx(ReadData data = std::nullopt);

    // Fixed part, then the counted items; returns the position after them.
    int read(ReadData data) override;
    void Clear() override;

    uint32_t dwTmpId = 0;
    std::vector<std::unique_ptr<stCretFeatureEXItem>> FeatureExArr;
};

} // namespace client
