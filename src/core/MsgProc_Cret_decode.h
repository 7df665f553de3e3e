#pragma once
// How the world handler's parts read their records: a message shorter than its
// fixed part, or one whose counts or lengths reach beyond its frame, is
// refused with a log line before anything of it is applied.
#include <memory>
#include <string>

#include "core/MsgProc.h"
#include "network/StructBase.h"
#include "network/StructError.h"
#include "platform/Log.h"

namespace client::cret {

inline constexpr const char* kTag = "world";

inline void refused(int number, size_t size, const std::string& why) {
    platform::logWarn(kTag, "message " + std::to_string(number) + " (" + std::to_string(size) + " bytes) refused: " + why);
}

// A tail that reads past the end of the message (or a count its bytes
// cannot hold) ends its handling like an error thrown in a handler: logged
// and reported to the server.
inline void failed(int number, size_t size, const std::string& why) {
    MsgProc::reportFailure(number, size, why);
}

template <class T>
bool fits(int number, const Bytes& buffer, const T& probe) {
    if (buffer.size() >= static_cast<size_t>(probe.size())) return true;
    refused(number, buffer.size(), "its fixed part needs " + std::to_string(probe.size()) + " bytes");
    return false;
}

// A record made from the bytes, or none (refused).
template <class T>
std::unique_ptr<T> decode(int number, const Bytes& buffer) {
    auto msg = std::make_unique<T>();
    if (!fits(number, buffer, *msg)) return nullptr;
    try {
        msg->read(ByteSpan(buffer));
    } catch (const StructError& e) {
        failed(number, buffer.size(), e.what());
        msg->Clear();
        return nullptr;
    }
    return msg;
}

// A record of the pool filled from the bytes, or none (refused; the record
// went back to the pool).
template <class T>
std::unique_ptr<T> pooled(int number, const Bytes& buffer) {
    std::unique_ptr<T> msg = StructBase::getMsg<T>();
    if (!fits(number, buffer, *msg)) {
        StructBase::putMsg(std::move(msg));
        return nullptr;
    }
    try {
        msg->read(ByteSpan(buffer));
    } catch (const StructError& e) {
        failed(number, buffer.size(), e.what());
        StructBase::putMsg(std::move(msg));
        return nullptr;
    }
    return msg;
}

// A pooled record goes back as it is: the next read refills it (a cleared
// record would have lost its fields).
template <class T>
void giveBack(std::unique_ptr<T> msg) {
    if (msg) StructBase::putMsg(std::move(msg));
}

} // namespace client::cret
