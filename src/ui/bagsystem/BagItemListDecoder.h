#pragma once
#include <memory>
#include <vector>

#include "StructDefines/stItem.h"
#include "network/Struct.h"

namespace client {

// The content of a container: `btType` 0 replaces the map's content, 1 adds
// to it, 2 adds and rebuilds the drug lists, 3 replaces and rebuilds them;
// `dwSortCD` is the warehouse's arrange cooldown left, in seconds. Then
// `nCount` item records. Sent with `btPosition` alone, it asks for a list.
// A count the bytes cannot hold refuses the whole message (StructError).
class BagItemListDecoder : public Struct {
public:
    static constexpr int value = 771;
    static constexpr int TYPE_REPLACE = 0;
    static constexpr int TYPE_ADD = 1;
    static constexpr int TYPE_ADD_DRUGS = 2;
    static constexpr int TYPE_REPLACE_DRUGS = 3;

    explicit BagItemListDecoder(ReadData data = std::nullopt);
    int read(ReadData data) override;
    void Clear() override;

    std::vector<std::unique_ptr<stItem>> items;
};

} // namespace client
