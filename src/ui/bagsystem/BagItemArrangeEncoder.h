#pragma once
#include "network/Struct.h"

namespace client {

// Asks the server to arrange the bag: the message head alone.
class BagItemArrangeEncoder : public Struct {
public:
    static constexpr int value = 773;
    explicit BagItemArrangeEncoder(ReadData data = std::nullopt);
};

} // namespace client
