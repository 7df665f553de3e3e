#include "platform/Uncaught.h"

#include <exception>
#include <typeinfo>

#include "platform/Log.h"

namespace client::platform {

namespace {
UncaughtHandler& handlerSlot() {
    static UncaughtHandler handler;
    return handler;
}
// An error inside the handler's own report is logged, not reported again.
bool& reporting() {
    static bool on = false;
    return on;
}
} // namespace

UncaughtHandler setUncaughtHandler(UncaughtHandler handler) {
    UncaughtHandler before = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return before;
}

void reportCurrentException(const char* where) noexcept {
    std::string title, text;
    try {
        try {
            throw;
        } catch (const std::exception& e) {
            title = typeid(e).name();
            text = std::string(where ? where : "?") + ": " + e.what();
        } catch (...) {
            title = "unknown";
            text = std::string(where ? where : "?") + ": an exception of unknown kind";
        }
    } catch (...) {
        return; // out of memory while describing it: nothing more can be done
    }
    try {
        UncaughtHandler handler = handlerSlot(); // it may replace itself
        if (!handler || reporting()) {
            logError("uncaught", title + ": " + text);
            return;
        }
        reporting() = true;
        try {
            handler(title, text);
        } catch (...) {
            logError("uncaught", "the report of an uncaught error failed: " + title + ": " + text);
        }
        reporting() = false;
    } catch (...) {
        reporting() = false;
    }
}

} // namespace client::platform
