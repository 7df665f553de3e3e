// Arbitrary text as script: the first byte picks the road (statements,
// a class source and a new instance, an expression), the rest
// is the text. Every run has the client's own limits (the settings'
// defaults: steps, deadline on a real clock, heap budget), so a loop that
// never ends is a script error, not a hang; script errors are expected,
// anything else (a crash, a leak, a sanitizer report, a runaway allocation,
// an input that runs much longer than its deadline allows) is a finding. The
// interpreter starts fresh for each input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ascript/Script.h"
#include "ascript/parse/Lex.h"
#include "ascript/parser/DY.h"
#include "ascript/parser/GenTree.h"
#include "ascript/parser/Ops.h"
#include "platform/Clock.h"
#include "platform/Log.h"

using namespace client;
using ascript::ScriptError;
using ascript::Value;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    static platform::SteadyClock clock;
    ascript::Limits::current() = ascript::Limits{};
    Script::setClock(&clock);
    return 0;
}

namespace {
// One input runs several front runs, each within the deadline; parsing and
// the collection after a failed run come on top. Past this the input took
// longer than its limits allow: some work is not charged.
int64_t allowedMs()
{
    const ascript::Limits& l = ascript::Limits::current();
    return 5 * l.deadlineMs + 250;
}

template <class F>
void guarded(F&& f) {
    try {
        f();
    } catch (const ScriptError&) {
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 1 << 14) return 0;
    static platform::SteadyClock wall;
    const int64_t start = wall.nowMs();
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    Script::reset();
    Script::init(nullptr);
    switch (data[0] % 3) {
    case 0: {
        guarded([&] { Script::execute(text); });
        // Every function the text declared, called with no arguments and with one.
        std::vector<std::string> names;
        for (const auto& m : Script::vm()->__rootnode->motheds) names.push_back(m.first);
        for (const std::string& name : names) {
            // Called as program code calls a script function: a run of its own.
            ascript::RunScope run;
            guarded([&] { Script::vm()->call(name, {}); });
            const Value one(1);
            guarded([&] { Script::vm()->call(name, std::span<const Value>(&one, 1)); });
        }
        break;
    }
    case 1:
        guarded([&] {
            auto cls = Script::LoadFromString(text);
            if (cls && cls->hasName) Script::New(cls->name);
        });
        break;
    default:
        // The text as one expression.
        guarded([&] { Script::execute("return " + text + ";"); });
        break;
    }
    Script::reset();
    if (const int64_t took = wall.nowMs() - start; took > allowedMs()) {
        std::fprintf(stderr, "an input ran %lld ms, past what its deadline allows (%lld ms)\n", static_cast<long long>(took),
                     static_cast<long long>(allowedMs()));
        std::abort();
    }
    return 0;
}
