#pragma once
#include <functional>
#include <memory>

namespace client::launcher {

// How the launcher starts the channel SDK before the main module exists,
// and the starter it hands to the main module. It goes through the channel
// SDK's facade of the bridges; the starter with its forwarding of later
// callbacks belongs to the bridges and takes this place when it exists.
class LauncherSdk {
public:
    // Starts the channel SDK; done(true) once it reports a successful start,
    // done(false) when the start failed. On the main thread.
    static void init(std::function<void(bool ok)> done);
    // Stops listening (the launcher is gone).
    static void cancel();
    // What the main module's starter property takes (nullptr while the
    // bridges have no starter object).
    static std::shared_ptr<void> starter();
};

} // namespace client::launcher
