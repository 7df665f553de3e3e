#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "network/StructBase.h"

namespace client {

// One row of the mail list (124 bytes).
class stMailSummary : public StructBase {
public:
    static constexpr int SIZE = 124;
    explicit stMailSummary(ReadData data = std::nullopt);

    uint32_t dwMailID() const { return uint32_t(GetInt("dwMailID")); }
    std::string szSenderName() const { return GetString("szSenderName"); }
    std::string szTitle() const { return GetString("szTitle"); }
    bool boRead() const { return GetBool("boRead"); }
    bool boAccessory() const { return GetBool("boAccessory"); }
    uint32_t tSendTime() const { return uint32_t(GetInt("tSendTime")); }
};

// One whole mail: a fixed part of 711 bytes, then `nCount` attached items.
// A count beyond the bytes yields the whole items that are there (logged).
class stMailDetail : public StructBase {
public:
    static constexpr int FIXED_SIZE = 711;
    explicit stMailDetail(ReadData data = std::nullopt);
    int read(ReadData data) override;
    void Clear() override;

    uint32_t dwMailID() const { return uint32_t(GetInt("dwMailID")); }
    std::string szNotice() const { return GetString("szNotice"); }
    bool boSystem() const { return GetBool("boSystem"); }

    std::vector<std::unique_ptr<stItem>> items;
};

} // namespace client
