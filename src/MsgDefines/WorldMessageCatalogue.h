#pragma once
#include <memory>
#include <span>
#include <string_view>

#include "network/Struct.h"

namespace client {

// Every world message class by its number: what a world or item handler uses
// to decode a received buffer with the class of its number, and what the
// decoding fuzzer and the tests walk. Decoding has no side effects.
class WorldMessageCatalogue {
public:
    struct Entry {
        int number;
        std::string_view name;
        // Makes the class's record from received bytes (or none); may throw
        // StructError for a tail the bytes cannot hold.
        std::unique_ptr<Struct> (*make)(ReadData data);
    };

    // In message number order.
    static std::span<const Entry> entries();
    // The entry of a number; nullptr when no world message has it.
    static const Entry* find(int number);
    // The decoded message, or nullptr for a number without a class.
    static std::unique_ptr<Struct> decode(int number, ReadData data);
};

} // namespace client
