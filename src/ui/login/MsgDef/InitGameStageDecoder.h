#pragma once
#include "StructDefines/stCretLocation.h"
#include "network/Struct.h"

namespace client {

// The player enters a map: on the first entry, after a reconnect, after a
// server change and at every map change.
class InitGameStageDecoder : public Struct {
public:
    static constexpr int value = 513;

    explicit InitGameStageDecoder(ReadData data = std::nullopt);

    stCretLocation location;
};

} // namespace client
