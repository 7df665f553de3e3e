#pragma once
#include "network/StructBase.h"

namespace client {

// A guild as the server stores it (2160 bytes). The guild list rows and the
// own guild's details carry these fields first (stSingleGuildinfo).
class stGuildDB : public StructBase {
public:
    static constexpr int SIZE = 2160;
    explicit stGuildDB(ReadData data = std::nullopt);
    // Declares the 2160 bytes' fields on a record, in wire order.
    static void addFields(StructBase& r);
};

} // namespace client
