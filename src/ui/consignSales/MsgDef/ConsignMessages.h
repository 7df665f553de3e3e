#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "network/Struct.h"

namespace client {

// Command group 31, the consignment market. The server keeps the listings and
// decides every sale; the client asks for pages and sends sell, buy and
// take-off requests. Texts are GB2312 in fixed zero-filled fields.

// Sent: a market search (answered by a result of list kind 0).
class stConsignSearch : public Struct {
public:
    static constexpr int value = 7937;
    stConsignSearch();
};

// Sent: another page of the last list of a kind (0 market, 1 own shelf).
class stConsignChangePage : public Struct {
public:
    static constexpr int value = 7938;
    stConsignChangePage();
};

// One listing of a search result: 1090 bytes, the item record first. The
// client reads the item, the key, the price with its commission and the time
// left; the rest is held as received.
class stConsignItem {
public:
    static constexpr size_t SIZE = 1090;
    static constexpr size_t INDEX_AT = 636, PRICE_AT = 704, COMMISSION_AT = 708, LEFT_AT = 728;
    // Reads one listing from the start of the bytes (at least SIZE of them).
    explicit stConsignItem(ByteSpan bytes);
    stItem st;
    uint32_t dwIndex = 0;
    uint32_t dwConsignPrice = 0;
    uint32_t dwCommission = 0;
    uint32_t tLeftTime = 0;
    // The listing's bytes after the item record, as received.
    std::array<uint8_t, SIZE - stItem::SIZE> rest{};
    // Price and commission together, as the rows show and the buyer pays.
    uint64_t shownPrice() const { return uint64_t(dwConsignPrice) + dwCommission; }
};

// Received: one page of listings.
class stConsignSearchRet : public Struct {
public:
    static constexpr int value = 7939;
    static constexpr int HEAD_SIZE = 21;
    explicit stConsignSearchRet(ReadData data = std::nullopt);
    // The fixed part, then as many whole listings as the count asks and the
    // bytes hold (none for a count of zero or less); a count beyond the bytes
    // is logged and the listings that are there are kept.
    int read(ReadData data) override;
    void Clear() override;
    std::vector<std::unique_ptr<stConsignItem>> consignItems;
};

// Sent: puts a bag item up for sale.
class stConsignSellItem : public Struct {
public:
    static constexpr int value = 7940;
    stConsignSellItem();
};

// Sent: buys one listing.
class stConsignBuyItem : public Struct {
public:
    static constexpr int value = 7942;
    stConsignBuyItem();
};

// Sent: takes an own listing off the market.
class stConsignTakeMyItem : public Struct {
public:
    static constexpr int value = 7946;
    stConsignTakeMyItem();
};

} // namespace client
