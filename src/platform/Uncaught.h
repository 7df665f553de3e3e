#pragma once
#include <functional>
#include <string>
#include <utility>

namespace client::platform {

// Errors that escape the system's code where the runtime calls into it
// (the frame handler, timers, stage timers, socket, HTTP and worker events,
// touch, key and frame listeners) end here instead of ending the process:
// each goes once to the installed handler (the client reports it to the
// server and writes it to the file log), and the frame loop goes on.
//
// The handler gets a title (the kind of error) and a text (where it was
// caught and its message). Without a handler the error is logged.
using UncaughtHandler = std::function<void(const std::string& title, const std::string& text)>;

// Installs the handler (empty: log only) and gives back the one before.
UncaughtHandler setUncaughtHandler(UncaughtHandler handler);

// Call only inside a catch block: reports the error being handled, caught at
// `where`. Never throws.
void reportCurrentException(const char* where) noexcept;

// Runs fn; an error that escapes it is reported as above.
template <class F> void guardCall(const char* where, F&& fn) noexcept {
    try {
        std::forward<F>(fn)();
    } catch (...) {
        reportCurrentException(where);
    }
}

} // namespace client::platform
