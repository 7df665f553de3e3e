#pragma once
#include "network/Struct.h"

namespace client {

// A creature rose a level.
class GradeUpDecoder : public Struct {
public:
    static constexpr int value = 568;

    explicit GradeUpDecoder(ReadData data = std::nullopt);
};

} // namespace client
