#pragma once
#include "network/StructBase.h"

namespace client {

// One entry of a relation list (188 bytes).
class stRelationInfo : public StructBase {
public:
    static constexpr int SIZE = 188;
    explicit stRelationInfo(ReadData data = std::nullopt);
};

// One search result (70 bytes).
class stFindResult : public StructBase {
public:
    static constexpr int SIZE = 70;
    explicit stFindResult(ReadData data = std::nullopt);
};

// One recommended friend (62 bytes).
class stFindYiJianResult : public StructBase {
public:
    static constexpr int SIZE = 62;
    explicit stFindYiJianResult(ReadData data = std::nullopt);
};

} // namespace client
