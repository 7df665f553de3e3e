#pragma once
#include <memory>
#include <vector>

#include "StructDefines/stItem.h"
#include "network/Struct.h"

namespace client {

// Another player's worn equipment: a 652-byte body, then `dwCount` item
// records. A count the bytes cannot hold refuses the message (StructError).
class GetOtherPlayerInfoDecoder : public Struct {
public:
    static constexpr int value = 787;
    explicit GetOtherPlayerInfoDecoder(ReadData data = std::nullopt);
    int read(ReadData data) override;
    void Clear() override;

    std::vector<std::unique_ptr<stItem>> items;
};

} // namespace client
