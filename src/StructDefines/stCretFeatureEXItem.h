#pragma once
#include "network/StructBase.h"

namespace client {

// An extra item a creature carries (base id 88: a treasure box with its
// remaining time). Successive items of one message are read with
// WireReader::record, which moves past each one's 12 bytes.
class stCretFeatureEXItem : public StructBase {
public:
    explicit stCretFeatureEXItem(ReadData data = std::nullopt);
};

} // namespace client
