#pragma once
// The face-to-face trade messages of command group 4 (the request, 1025, is
// in MsgDefines beside the HUD that sends it). Senders fill, send and clear
// a message at once; received ones are read from the whole message.
#include <vector>

#include "StructDefines/stItem.h"
#include "network/Struct.h"
#include "ui/friend/StructDef/stToClientItemAndCount.h"

namespace client {

// Sent: the answer to a trade request.
class TradeResponseEncoder : public Struct {
public:
    static constexpr int value = 1026;
    explicit TradeResponseEncoder(ReadData data = std::nullopt);
};

// Received: the trade begins between the asker and the answerer.
class TradeStartDecoder : public Struct {
public:
    static constexpr int value = 1027;
    explicit TradeStartDecoder(ReadData data = std::nullopt);
};

// Both ways: an offer of one item or of the two amounts. A gold amount of
// KEEP_GOLD leaves that side's gold as it was.
class TradeItemAddedEnDecoder : public Struct {
public:
    static constexpr int value = 1028;
    static constexpr uint32_t KEEP_GOLD = 0xFFFFFFFFu;
    explicit TradeItemAddedEnDecoder(ReadData data = std::nullopt);
    // A message too short for the whole item record is refused (StructError).
    int read(ReadData data) override;
    stItem Item;
};

// Both ways: a side confirmed.
class TradeConfirmEnDecoder : public Struct {
public:
    static constexpr int value = 1029;
    explicit TradeConfirmEnDecoder(ReadData data = std::nullopt);
};

// Both ways: the trade is cancelled.
class TradeCancelEnDecoder : public Struct {
public:
    static constexpr int value = 1030;
    explicit TradeCancelEnDecoder(ReadData data = std::nullopt);
};

// Received: the trade is done, with the gold and the items that moved.
class TradeCompleteDecoder : public Struct {
public:
    static constexpr int value = 1031;
    explicit TradeCompleteDecoder(ReadData data);
    // The counted records after the fixed fields: as many as the count asks
    // and the bytes hold (none for a count of zero or less), never more.
    int read(ReadData data) override;
    std::vector<stToClientItemAndCount> items;
};

// Both ways: a side's lock changed (sent with every field zero).
class stLockTrade : public Struct {
public:
    static constexpr int value = 1032;
    explicit stLockTrade(ReadData data = std::nullopt);
};

// Both ways: an item leaves a side's offer.
class stRemoveTradeItem : public Struct {
public:
    static constexpr int value = 1033;
    explicit stRemoveTradeItem(ReadData data = std::nullopt);
};

// Received: the server refused a step of the trade.
class stBreakTrade : public Struct {
public:
    static constexpr int value = 1035;
    explicit stBreakTrade(ReadData data);
};

} // namespace client
