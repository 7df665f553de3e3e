/*
 * Names the device event types and carries one notification's text and optional object from
 * deviceInfo to the handlers. For focus, mute and network events deviceInfo::onStatus() passes the
 * extension's code on as the type, so those texts are both the incoming code and the outgoing
 * event type.
 */
#pragma once
#include <any>
#include <string>

#include "platform/display/Event.h"

namespace client {

// What the device extension reports, re-sent on the application's event
// dispatcher (the runtime): a type, a text and, for purchases, the
// transaction (an IAPTransaction in object()).
class DeviceEvent : public platform::Event {
public:
    static constexpr const char* ANDROID_WINDOW_FOCUS_IN = "androidWindowFocusIn";
    static constexpr const char* ANDROID_WINDOW_FOCUS_OUT = "androidWindowFocusOut";
    // Marks a log message: onStatus() writes it to the log and dispatches no event.
    static constexpr const char* NSLOG = "NSLOG";
    static constexpr const char* MUTE_CHANGE = "mutechange";
    static constexpr const char* NEWWORK_STATUS = "networkstatus";
    static constexpr const char* fetchProductsSuccess = "fetchProductsSuccess";
    static constexpr const char* fetchProductsFailed = "fetchProductsFailed";
    static constexpr const char* restoreTransactionsComplete = "restoreTransactionsComplete";
    static constexpr const char* restoreTransactionsFailed = "restoreTransactionsFailed";
    static constexpr const char* purchaseProductFailed = "purchaseProductFailed";
    static constexpr const char* transactionPurchased = "transactionPurchased";
    static constexpr const char* transactionFailed = "transactionFailed";
    static constexpr const char* transactionRestored = "transactionRestored";

    DeviceEvent(std::string type, std::string data, std::any object = {})
        : platform::Event(std::move(type)), data_(std::move(data)), object_(std::move(object)) {}

    // A reference into the event: copy the text to keep it longer than the event.
    const std::string& text() const { return data_; }
    // When no object was given, has_value() is false; std::any_cast must name the exact stored
    // type.
    const std::any& object() const { return object_; }

private:
    std::string data_;
    std::any object_;
};

} // namespace client
