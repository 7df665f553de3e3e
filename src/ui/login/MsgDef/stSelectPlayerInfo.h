#pragma once
#include "StructDefines/stSimpleFeature.h"
#include "network/StructBase.h"

namespace client {

// One role of the account, as the role list carries it (no message head).
// The appearance is the linked nested record `feature`.
class stSelectPlayerInfo : public StructBase {
public:
    static constexpr int SIZE = 102;

    explicit stSelectPlayerInfo(ReadData data = std::nullopt);

    stSimpleFeature feature;
};

} // namespace client
