#pragma once
#include <memory>
#include <vector>

#include "network/Struct.h"
#include "ui/top/stTopInfo.h"

namespace client {

// The ranking message (32/22), both ways: a 59-byte body, then `nCount`
// entries in a reply. A request asks for page `nPage` of rank type `btType`;
// a reply carries the ranking's entry count in `nPage` and the page of its
// entries in `nNowPage`. A count the bytes cannot hold refuses the message.
class stTopMsg : public Struct {
public:
    static constexpr int value = 8214;
    explicit stTopMsg(ReadData data = std::nullopt);
    int read(ReadData data) override;
    void Clear() override;

    std::vector<std::unique_ptr<stTopInfo>> entries;
};

} // namespace client
