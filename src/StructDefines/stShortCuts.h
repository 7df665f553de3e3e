#pragma once
#include <array>
#include <cstdint>

#include "network/StructBase.h"

namespace client {

// A shortcut slot holding a skill or an item. Held by a message it is a linked
// nested record, so its setters fill the message directly.
class stShortCuts : public StructBase {
public:
    static constexpr int SHORTCUTS_ITEM = 0;
    static constexpr int SHORTCUTS_MAGIC = 1;

    explicit stShortCuts(ReadData data = std::nullopt);

    // Skill id or item base id as an 8-byte little-endian integer.
    std::array<uint8_t, 8> i64Id() const { return GetInt64("i64Id"); }
    void i64Id(const std::array<uint8_t, 8>& id) { SetValue("i64Id", id); }
    int emShortCuts() const { return static_cast<int>(GetInt("emShortCuts")); }
    void emShortCuts(int v) { SetValue("emShortCuts", v); }
    int btShortCuts() const { return static_cast<int>(GetInt("btShortCuts")); }
    void btShortCuts(int v) { SetValue("btShortCuts", v); }
    int btRow() const { return static_cast<int>(GetInt("btRow")); }
    void btRow(int v) { SetValue("btRow", v); }
    int btCol() const { return static_cast<int>(GetInt("btCol")); }
    void btCol(int v) { SetValue("btCol", v); }
    int btPlan() const { return static_cast<int>(GetInt("btPlan")); }
    void btPlan(int v) { SetValue("btPlan", v); }
};

} // namespace client
