#include "ascript/parser/Budget.h"

#include <algorithm>
#include <exception>

#include "ascript/parser/Value.h"
#include "platform/Clock.h"

namespace client::ascript {

namespace {
// Steps between two looks at the clock: a few microseconds of evaluation.
constexpr int64_t kCheckEvery = 256;

[[noreturn]] void limit(const char* what) { throw ScriptError(ScriptError::Kind::Limit, what); }
} // namespace

void budgetCheck()
{
    RunState& r = gRunState;
    const Limits& l = gLimits;
    if (r.steps > l.maxSteps) limit("脚本执行超出步数上限");
    if (r.deadlineAt != RunState::kNoDeadline && l.clock && l.clock->nowMs() > r.deadlineAt) limit("脚本执行超出时间上限");
    r.checkAt = std::min(r.steps + kCheckEvery, l.maxSteps + 1);
}

RunScope::RunScope() : uncaught_(std::uncaught_exceptions())
{
    RunState& r = gRunState;
    const Limits& l = gLimits;
    if (r.frontRuns == 0) {
        r.steps = 0;
        r.nesting = 0;
        r.calls = 0;
        r.checkAt = std::min(kCheckEvery, l.maxSteps + 1);
        const int64_t ms = r.deadlineOverride >= 0 ? r.deadlineOverride : l.deadlineMs;
        r.deadlineAt = l.clock ? l.clock->nowMs() + ms : RunState::kNoDeadline;
    }
    ++r.frontRuns;
}

RunScope::~RunScope()
{
    if (--gRunState.frontRuns != 0) return;
    gRunState.deadlineAt = RunState::kNoDeadline;
    // A run that failed may have left cycles of what it built: free them now,
    // so its memory is back before the next frame.
    try {
        if (std::uncaught_exceptions() > uncaught_) Heap::collect();
        else Heap::maybeCollect();
    } catch (...) {
        // Out of memory while collecting: the next run collects again.
    }
}

DeadlineScope::DeadlineScope(int64_t ms) : saved_(gRunState.deadlineOverride) { gRunState.deadlineOverride = ms; }
DeadlineScope::~DeadlineScope() { gRunState.deadlineOverride = saved_; }

void heapOver(size_t n)
{
    if (gRunState.frontRuns == 0) return;
    gHeapBytes -= n;
    limit("脚本内存超出上限");
}

} // namespace client::ascript
