#pragma once
#include <string>

namespace client {

class MessageVO;

// Announces that the reply to a load-worker request has arrived; dispatched
// on the request's MessageVO, on the main thread.
class LoadWorkerEvent {
public:
    static constexpr const char* LOADCOMPLETE = "loadcomplete";

    explicit LoadWorkerEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    // The request the event is dispatched on.
    MessageVO* target = nullptr;

private:
    std::string type_;
    bool bubbles_;
    bool cancelable_;
};

} // namespace client
