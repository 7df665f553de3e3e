#include "launcher/LauncherSdk.h"

#include "sdk/jwSdk.h"

namespace client::launcher {

namespace {
struct Listening {
    uint64_t ok = 0, failed = 0;
    std::function<void(bool)> done;
};
Listening& listening() {
    static Listening l;
    return l;
}
void finish(bool ok) {
    auto done = std::move(listening().done);
    LauncherSdk::cancel();
    if (done) done(ok);
}
} // namespace

void LauncherSdk::init(std::function<void(bool)> done) {
    cancel();
    Listening& l = listening();
    l.done = std::move(done);
    l.ok = jwSdk::getMe().addEventListener(jwSdk::SDK_INITED, [](platform::Event&) { finish(true); });
    l.failed = jwSdk::getMe().addEventListener(jwSdk::SDK_INIT_FAILED, [](platform::Event&) { finish(false); });
    jwSdk::init();
}

void LauncherSdk::cancel() {
    Listening& l = listening();
    if (l.ok) jwSdk::getMe().removeEventListener(jwSdk::SDK_INITED, l.ok);
    if (l.failed) jwSdk::getMe().removeEventListener(jwSdk::SDK_INIT_FAILED, l.failed);
    l = Listening{};
}

std::shared_ptr<void> LauncherSdk::starter() { return nullptr; }

} // namespace client::launcher
