#include "engine/BdfRow.h"

namespace client {

BdfRow::BdfRow(std::shared_ptr<const BdfContainer> container, const BdfContainer::Table* table, uint32_t row)
    : container_(std::move(container)), table_(table), row_(row) {}

BdfValue BdfRow::get(std::string_view column) const {
    if (!table_) return {};
    return container_->cell(*table_, row_, table_->columnIndex(column));
}

BdfValue BdfRow::at(int column) const {
    if (!table_) return {};
    return container_->cell(*table_, row_, column);
}

int BdfRow::columnIndex(std::string_view column) const {
    return table_ ? table_->columnIndex(column) : -1;
}

const std::string& BdfRow::tableName() const {
    static const std::string none;
    return table_ ? table_->name : none;
}

} // namespace client
