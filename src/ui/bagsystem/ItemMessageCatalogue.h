#pragma once
#include <memory>
#include <span>
#include <string_view>

#include "network/Struct.h"

namespace client {

// Every message class of command group 3 (items) by its number, for the item
// handler, the decoding tests and the fuzzer. Decoding has no side effects.
class ItemMessageCatalogue {
public:
    struct Entry {
        int number;
        std::string_view name;
        std::unique_ptr<Struct> (*make)(ReadData data);
    };

    // In message number order.
    static std::span<const Entry> entries();
    static const Entry* find(int number);
    // The decoded message, or nullptr for a number without a class; may throw
    // StructError for bytes the message cannot be read from.
    static std::unique_ptr<Struct> decode(int number, ReadData data);
};

} // namespace client
