#pragma once
#include "network/StructBase.h"

namespace client {

// The basic look of a creature: sex, job, hair, face, weapon and dress ids.
class stSimpleFeature : public StructBase {
public:
    stSimpleFeature();
};

} // namespace client
