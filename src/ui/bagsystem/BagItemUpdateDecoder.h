#pragma once
#include "StructDefines/stItem.h"
#include "network/Struct.h"

namespace client {

// One item of a container, new or changed. A message too short for the
// whole item record is refused (StructError).
class BagItemUpdateDecoder : public Struct {
public:
    static constexpr int value = 770;
    explicit BagItemUpdateDecoder(ReadData data = std::nullopt);
    int read(ReadData data) override;

    stItem item;
};

} // namespace client
