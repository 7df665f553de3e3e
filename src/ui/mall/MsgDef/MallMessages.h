#pragma once
#include <memory>
#include <vector>

#include "network/Struct.h"
#include "ui/mall/StructDef/stMallItem.h"

namespace client {

// Sent: asks for the whole shop catalogue.
class stMallGetAllItemEncoder : public Struct {
public:
    static constexpr int value = 1087;
    stMallGetAllItemEncoder();
};

// Received: the whole catalogue.
class stMallGetAllItemRetDecoder : public Struct {
public:
    static constexpr int value = 1084;
    explicit stMallGetAllItemRetDecoder(ReadData data);
    // The counted records: as many as the count asks and the bytes hold
    // (none for a count of zero or less), never more.
    int read(ReadData data) override;
    void Clear() override;
    std::vector<std::unique_ptr<stMallItem>> items;
};

// Sent: buys a count of a catalogue entry.
class stMallBuyItemEncoder : public Struct {
public:
    static constexpr int value = 1086;
    stMallBuyItemEncoder();
};

// Received: the result of an NPC trade action (16: a shop purchase).
class stToNpcCancel : public Struct {
public:
    static constexpr int value = 1065;
    static constexpr int NPCTRADE_BUY_OBJECT = 1, NPCTRADE_SELL_OBJECT = 2, NPCTRADE_REPAIR_OBJECT = 4,
                         NPCTRADE_ALLREPAIR_OBJECT = 8, MALL_BUY = 16;
    explicit stToNpcCancel(ReadData data);
};

} // namespace client
