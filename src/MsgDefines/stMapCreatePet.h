#pragma once
#include "StructDefines/NewCreatureFeature.h"
#include "network/Struct.h"

namespace client {

// A pet or summoned hero comes into sight; its appearance follows as a masked
// tail, kept in `feature`. The text of `szMasterName` after its first "]" is
// the pet's extra name.
class stMapCreatePet : public Struct {
public:
    static constexpr int value = 574;

    explicit stMapCreatePet(ReadData data = std::nullopt);

    // Fixed part, then the appearance fields that `mask` selects (`nCount` is
    // not consulted). Throws StructError when the bytes end before a selected
    // field. Returns the position after the tail.
    int read(ReadData data) override;
    void Clear() override;

    NewCreatureFeature feature;
};

} // namespace client
