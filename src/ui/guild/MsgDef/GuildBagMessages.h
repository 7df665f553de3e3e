#pragma once
// The guild warehouse messages (command group 43): donating bag equipment,
// the warehouse in chunks, exchanging guild points for an item, and the log
// of these actions.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "network/Struct.h"

namespace client {

// One line of the warehouse log (689 bytes): who, what kind of action (0, 1
// or 2), the item concerned and when (seconds since 1970, UTC).
class stDonateLog {
public:
    static constexpr int SIZE = 689;
    stDonateLog() = default;
    // Reads the record at the start of the bytes; fewer than 689 throw StructError.
    explicit stDonateLog(ByteSpan data);
    std::string szName;
    int btAction = 0;
    stItem item;
    uint32_t dwTime = 0;
};

// Offers a bag item to the warehouse (dwStoreId is always 0).
class stBeginDonateEquip : public Struct {
public:
    static constexpr int value = 11009;
    explicit stBeginDonateEquip(ReadData data = std::nullopt);
};

// The donation's result: btError 0 donated; the item and store id are not read.
class stBeginDonateEquipRet : public Struct {
public:
    static constexpr int value = 11010;
    explicit stBeginDonateEquipRet(ReadData data = std::nullopt);
};

// Asks for the warehouse (answered by one or more chunks).
class stViewGuildPackage : public Struct {
public:
    static constexpr int value = 11011;
    explicit stViewGuildPackage(ReadData data = std::nullopt);
};

// One chunk of the warehouse: dwStoretype 0 first, 1 middle, 2 last, 3 the
// whole warehouse; then nCount item records. A count the bytes left cannot
// hold refuses the message (StructError) before anything is allocated.
class stViewGuildPackageRet : public Struct {
public:
    static constexpr int value = 11012;
    static constexpr int FIRST = 0, MIDDLE = 1, LAST = 2, WHOLE = 3;
    explicit stViewGuildPackageRet(ReadData data = std::nullopt);
    int read(ReadData data) override;
    void Clear() override;
    std::vector<std::shared_ptr<stItem>> items;
};

// Asks for a warehouse item in exchange for guild points.
class stWantGetGuildPackageItem : public Struct {
public:
    static constexpr int value = 11013;
    explicit stWantGetGuildPackageItem(ReadData data = std::nullopt);
};

// The exchange's result: btError 0 exchanged; the item is not read.
class stSucessGetGuildPackageItem : public Struct {
public:
    static constexpr int value = 11015;
    explicit stSucessGetGuildPackageItem(ReadData data = std::nullopt);
};

// Asks for the warehouse log (no body).
class stGuildDonateItemLog : public Struct {
public:
    static constexpr int value = 11018;
    explicit stGuildDonateItemLog(ReadData data = std::nullopt);
};

// The warehouse log: an unsigned nCount, then that many log lines, oldest
// first. A count the bytes left cannot hold refuses the message.
class stGuildDonateItemLogRet : public Struct {
public:
    static constexpr int value = 11019;
    explicit stGuildDonateItemLogRet(ReadData data = std::nullopt);
    int read(ReadData data) override;
    void Clear() override;
    std::vector<std::shared_ptr<stDonateLog>> logs;
};

} // namespace client
