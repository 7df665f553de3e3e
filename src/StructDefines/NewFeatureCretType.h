#pragma once
#include "network/StructBase.h"

namespace client {

// Creature type and type id as carried inside a masked appearance (`CretType`).
class NewFeatureCretType : public StructBase {
public:
    NewFeatureCretType();
};

} // namespace client
