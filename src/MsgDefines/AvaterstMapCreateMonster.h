#pragma once
#include "StructDefines/NewCreatureFeature.h"
#include "network/Struct.h"

namespace client {

// A monster comes into sight on the current map; its appearance follows as a
// masked tail, kept in `feature`.
class AvaterstMapCreateMonster : public Struct {
public:
    static constexpr int value = 572;

    explicit AvaterstMapCreateMonster(ReadData data = std::nullopt);

    // Fixed part, then the appearance fields that `mask` selects (`nCount` is
    // not consulted). Throws StructError when the bytes end before a selected
    // field. Returns the position after the tail.
    int read(ReadData data) override;
    void Clear() override;

    NewCreatureFeature feature;
};

} // namespace client
