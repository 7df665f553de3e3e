#pragma once
#include <cstdint>
#include <string>
#include <variant>

#include "platform/Files.h"

namespace client {

// The value of one field as GetValue gives it: nothing (an unknown type code),
// an integer (types 1, 2, 4, 6, 12), a flag (3), a float (9, 10), a UTF-8 text
// (8, and 7 in a text read mode) or bytes (7, 11). The to*() accessors convert
// between the numeric kinds and give 0 / false / empty for the others.
class StructValue {
public:
    using Bytes = platform::Bytes;
    using Storage = std::variant<std::monostate, int64_t, bool, double, std::string, Bytes>;

    StructValue() = default;
    StructValue(int64_t v) : v_(v) {}
    StructValue(bool v) : v_(v) {}
    StructValue(double v) : v_(v) {}
    StructValue(std::string v) : v_(std::move(v)) {}
    StructValue(Bytes v) : v_(std::move(v)) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(v_); }
    bool isInt() const { return std::holds_alternative<int64_t>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isDouble() const { return std::holds_alternative<double>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isBytes() const { return std::holds_alternative<Bytes>(v_); }

    int64_t toInt() const
    {
        if (auto p = std::get_if<int64_t>(&v_)) return *p;
        if (auto p = std::get_if<bool>(&v_)) return *p ? 1 : 0;
        if (auto p = std::get_if<double>(&v_)) return static_cast<int64_t>(*p);
        return 0;
    }
    bool toBool() const { return toInt() != 0 || (isDouble() && std::get<double>(v_) != 0.0); }
    double toDouble() const
    {
        if (auto p = std::get_if<double>(&v_)) return *p;
        return static_cast<double>(toInt());
    }
    std::string toString() const
    {
        if (auto p = std::get_if<std::string>(&v_)) return *p;
        return {};
    }
    Bytes toBytes() const
    {
        if (auto p = std::get_if<Bytes>(&v_)) return *p;
        return {};
    }

    const Storage& storage() const { return v_; }
    bool operator==(const StructValue&) const = default;

private:
    Storage v_;
};

} // namespace client
