#pragma once
#include "network/StructBase.h"

namespace client {

// Where an item lies on the wire: the container type (1 worn, 2 warehouse,
// 3 bag), a table number that is carried but not interpreted, and the slot
// (bag or warehouse cell, or the equipment slot of a worn item).
class stItemLocation : public StructBase {
public:
    static constexpr int SIZE = 3;
    explicit stItemLocation(ReadData data = std::nullopt);
};

// The plain location an item keeps once its record is read.
struct stItemLocationNew {
    int btLocation = 0;
    int btTableID = 0;
    int btIndex = 0;

    stItemLocationNew() = default;
    stItemLocationNew(int location, int table, int index) : btLocation(location), btTableID(table), btIndex(index) {}
    void read(const stItemLocation& wire);
    // A wire record holding the three values (its fields can be written into
    // a message by name).
    void writeTo(stItemLocation& wire) const;
    friend bool operator==(const stItemLocationNew&, const stItemLocationNew&) = default;
};

} // namespace client
