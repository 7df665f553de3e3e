#pragma once
#include <functional>

#include "network/Struct.h"

namespace client {

// The click-statistics message: the record id of a clicked control, one
// message per reported click, no reply. The number and the width of the
// field are agreed with the server's statistics service.
class stClickFunctions : public Struct {
public:
    static constexpr int value = 0x0E51;
    explicit stClickFunctions(ReadData data = std::nullopt);

    // Fills, sends and clears one message. Tests replace the sender to see
    // what would go out; by default it is send().
    static void report(int recordId);
    static std::function<void(stClickFunctions&)> sender;
};

} // namespace client
