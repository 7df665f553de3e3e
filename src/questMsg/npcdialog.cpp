#include "questMsg/npcdialog.h"

#include "core/StandInCalls.h"

namespace client {

namespace {
std::unique_ptr<npcdialog>& slot() {
    static std::unique_ptr<npcdialog> me;
    return me;
}
} // namespace

npcdialog& npcdialog::getme() {
    if (!slot()) slot() = std::make_unique<npcdialog>();
    return *slot();
}

void npcdialog::reset() { slot().reset(); }

void npcdialog::autoTaskUpdate() { StandInCalls::note("npcdialog.autoTaskUpdate"); }

} // namespace client
