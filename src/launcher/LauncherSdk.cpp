/*
 * Turns the starter's success event and its silent failure into one done(bool) call. init()
 * listens for the event and polls for a recorded failure; whichever is seen first goes through
 * finish(), which ends both. The state is one process-wide record, so a new init() drops the
 * previous wait.
 */
#include "launcher/LauncherSdk.h"

#include "launcher/jwsdkLoader.h"
#include "platform/Runtime.h"

namespace client::launcher {

namespace {
struct Listening {
    uint64_t ok = 0;
    uint64_t timer = 0;
    std::function<void(bool)> done;
};
Listening& listening() {
    static Listening l;
    return l;
}
void finish(bool ok) {
    // Moved out before cancel() resets the record, and run last, so the callback may call init()
    // again.
    auto done = std::move(listening().done);
    LauncherSdk::cancel();
    if (done) done(ok);
}
} // namespace

jwsdkLoader& LauncherSdk::starter() { return jwsdkLoader::getMe(); }

void LauncherSdk::init(std::function<void(bool)> done) {
    cancel();
    Listening& l = listening();
    l.done = std::move(done);
    jwsdkLoader& loader = jwsdkLoader::getMe();
    l.ok = loader.addEventListener(jwsdkLoader::SDK_INITED, [](platform::Event&) { finish(true); });
    // A failed start is recorded without an event: look for it.
    if (platform::Runtime::installed())
        l.timer = platform::Runtime::get().timers().every(100, [] {
            if (jwsdkLoader::getMe().hasResult() && !jwsdkLoader::isInited) finish(false);
        });
    // Started last, so that an event sent during this call finds its listener.
    loader.init();
}

void LauncherSdk::cancel() {
    Listening& l = listening();
    if (l.ok) jwsdkLoader::getMe().removeEventListener(jwsdkLoader::SDK_INITED, l.ok);
    if (l.timer && platform::Runtime::installed()) platform::Runtime::get().timers().cancel(l.timer);
    l = Listening{};
}

} // namespace client::launcher
