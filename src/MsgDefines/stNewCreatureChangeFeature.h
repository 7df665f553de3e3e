#pragma once
#include "StructDefines/NewCreatureFeature.h"
#include "network/Struct.h"

namespace client {

// A creature's appearance changed: the changed fields follow as a masked tail;
// `feature.values` names them in order.
class stNewCreatureChangeFeature : public Struct {
public:
    static constexpr int value = 575;

    explicit stNewCreatureChangeFeature(ReadData data = std::nullopt);

    // Fixed part, then the appearance fields that `mask` selects (`nCount` is
    // not consulted). Throws StructError when the bytes end before a selected
    // field. Returns the position after the tail.
    int read(ReadData data) override;
    void Clear() override;

    NewCreatureFeature feature;
};

} // namespace client
