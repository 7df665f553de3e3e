#pragma once
#include "network/Struct.h"

namespace client {

// A creature leaves sight. Pooled; the client also makes one itself (only
// `dwTmpId` set) for creatures that went too far away.
class AvaterInSightDecreationDecoder : public Struct {
public:
    static constexpr int value = 515;

    explicit AvaterInSightDecreationDecoder(ReadData data = std::nullopt);
};

} // namespace client
