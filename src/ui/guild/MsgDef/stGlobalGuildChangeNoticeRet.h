#pragma once
#include "network/Struct.h"

namespace client {

// The answer to a notice change: btErrorCode 0 when it was saved.
class stGlobalGuildChangeNoticeRet : public Struct {
public:
    static constexpr int value = 10773;
    explicit stGlobalGuildChangeNoticeRet(ReadData data = std::nullopt);
};

} // namespace client
