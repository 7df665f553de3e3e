#pragma once
#include "network/StructBase.h"

namespace client {

// One property entry of an item on the wire (6 bytes): its source, its
// property type code and its value.
class stNpProperty : public StructBase {
public:
    static constexpr int SIZE = 6;
    explicit stNpProperty(ReadData data = std::nullopt);
};

// The plain property entry an item keeps.
struct cNpProperty {
    int ntNpFrom = 0;
    int btNpType = 0;
    int dwNpNum = 0;

    cNpProperty() = default;
    cNpProperty(int from, int type, int num) : ntNpFrom(from), btNpType(type), dwNpNum(num) {}
    friend bool operator==(const cNpProperty&, const cNpProperty&) = default;
};

} // namespace client
