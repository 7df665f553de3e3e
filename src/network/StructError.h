#pragma once
#include <stdexcept>
#include <string>

namespace client {

// Raised by the record model when a record is used against its layout: a field
// read that the record does not have, a text or bytes field declared without a
// length, a received message shorter than what its class must read, or a count
// that the bytes left cannot hold. While a received message is handled it ends
// that message only: the pump catches it, reports it and goes on with the next.
class StructError : public std::runtime_error {
public:
    explicit StructError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace client
