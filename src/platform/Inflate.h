#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Files.h"

namespace client::platform {

// Inflates zlib data from outside whose inflated size is not known in
// advance, never producing more than `maxOut` bytes: a few megabytes of
// compressed zeros would otherwise ask for gigabytes. Each reader passes the
// limit that fits its kind of data.
struct Inflated {
    enum class Status { Ok, NotZlib, TooLarge };
    Status status = Status::NotZlib;
    Bytes bytes;       // the whole inflated data when Ok, else empty
    std::string error; // why, when not Ok
    bool ok() const { return status == Status::Ok; }
};

Inflated inflateBounded(const uint8_t* data, size_t size, size_t maxOut);
inline Inflated inflateBounded(const Bytes& in, size_t maxOut) { return inflateBounded(in.data(), in.size(), maxOut); }

} // namespace client::platform
