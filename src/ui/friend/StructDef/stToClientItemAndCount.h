#pragma once
#include <string>

#include "network/StructBase.h"

namespace client {

// One line of a completed trade: an item name and how many moved.
struct stToClientItemAndCount {
    static constexpr int SIZE = 28;
    std::string szItemName;
    int nCount = 0;
    // Reads one record from the start of the bytes (which hold at least SIZE).
    explicit stToClientItemAndCount(ByteSpan data);
};

} // namespace client
