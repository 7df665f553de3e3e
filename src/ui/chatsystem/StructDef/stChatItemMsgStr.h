#pragma once
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "StructDefines/stNpProperty.h"
#include "network/StructBase.h"

namespace client {

// The item record a chat item link carries (Base64 inside "<i>name,data</i>"):
// 82 fixed bytes, then `nCount` extra-property records of 6 bytes. Reading
// fills `item` (id, base, count, effect, quality, strengthening, script data
// and the extra properties) and links its base and effect rows. A record that
// announces more properties than its bytes hold yields the whole ones only.
class stChatItemMsgStr : public StructBase {
public:
    static constexpr int FIXED_SIZE = 82;

    // Reads at once when bytes are given; fewer than 82 throw StructError.
    explicit stChatItemMsgStr(ReadData data = std::nullopt);
    // Returns the position after the last extra-property record read.
    int read(ReadData data) override;

    // The record of a link's Base64 data; none when the text is no Base64 or
    // holds fewer than 82 bytes.
    static std::unique_ptr<stChatItemMsgStr> fromBase64(const std::string& data);

    stItem item;
    std::vector<cNpProperty> nps;
};

} // namespace client
