#pragma once
#include <functional>

namespace client {
class jwsdkLoader;
}

namespace client::launcher {

// How the launcher starts the channel SDK through its starter (jwsdkLoader)
// before the main module exists; the starter is later handed to the main
// module, which takes over its result and callbacks.
class LauncherSdk {
public:
    // Starts the channel SDK; done(true) once the starter reports a
    // successful start ("sdkinited"), done(false) when it recorded a failed
    // one (which sends no event). On the main thread.
    static void init(std::function<void(bool ok)> done);
    // Stops listening (the launcher is gone).
    static void cancel();
    static jwsdkLoader& starter();
};

} // namespace client::launcher
