#pragma once
#include "network/Struct.h"

namespace client {

// A new guild notice; btType is always 0.
class stGlobalGuildChangeNotice : public Struct {
public:
    static constexpr int value = 10772;
    explicit stGlobalGuildChangeNotice(ReadData data = std::nullopt);
};

} // namespace client
