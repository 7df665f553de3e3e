#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/BdfContainer.h"
#include "engine/BdfValue.h"

namespace client {

// A row of a configuration table: an object whose properties are the table's
// columns. A default-constructed row is the null row (an empty row of a
// table, or a lookup that found nothing); test it before use.
// A row keeps its container alive, so rows stay valid after the manager has
// been reset.
class BdfRow {
public:
    BdfRow() = default;
    BdfRow(std::shared_ptr<const BdfContainer> container, const BdfContainer::Table* table, uint32_t row);

    explicit operator bool() const { return table_ != nullptr; }
    bool isNull() const { return table_ == nullptr; }

    // Property by column name; an empty value when the column is not there.
    BdfValue get(std::string_view column) const;
    BdfValue at(int column) const;
    int columnIndex(std::string_view column) const;
    bool has(std::string_view column) const { return columnIndex(column) >= 0; }

    // Shorthands of get(column).asInt() / asText().
    int64_t getInt(std::string_view column) const { return get(column).asInt(); }
    std::string getText(std::string_view column) const { return get(column).asText(); }

    const std::string& tableName() const;
    uint32_t position() const { return row_; }
    // The same row of the same loaded table.
    bool sameRow(const BdfRow& o) const { return table_ == o.table_ && row_ == o.row_; }

private:
    std::shared_ptr<const BdfContainer> container_;
    const BdfContainer::Table* table_ = nullptr;
    uint32_t row_ = 0;
};

} // namespace client
