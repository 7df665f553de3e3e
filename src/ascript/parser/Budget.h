#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

namespace client::platform {
class Clock;
}

namespace client::ascript {

// The limits of one run of the front; settings "script.maxSteps",
// "script.maxNesting", "script.maxCallDepth", "script.maxTextLength",
// "script.maxArrayLength", "script.maxParseDepth", "script.deadlineMs",
// "script.dialogDeadlineMs", "script.maxHeapBytes".
struct Limits {
    int64_t maxSteps = 2'000'000;
    int maxNesting = 1200;
    int maxCallDepth = 200;
    size_t maxTextLength = 8u << 20;
    size_t maxArrayLength = 1u << 20;
    int maxParseDepth = 200;
    // Wall time of one run on the runtime's clock: a run started while a
    // frame handles its messages, and one of a dialog's script files.
    int64_t deadlineMs = 8;
    int64_t dialogDeadlineMs = 300;
    // Bytes that all script values together may hold (texts, array items,
    // object members, the containers themselves).
    size_t maxHeapBytes = 64u << 20;
    // The clock the deadline is read from; none: runs have no deadline.
    const platform::Clock* clock = nullptr;
    static Limits& current();
};
inline Limits gLimits;
inline Limits& Limits::current() { return gLimits; }

// The per-run counters that the limits are checked against.
struct RunState {
    static constexpr int64_t kNoDeadline = std::numeric_limits<int64_t>::max();
    int64_t steps = 0;
    // Step count at which the step budget and the clock are looked at next:
    // the evaluator's fast path is one comparison.
    int64_t checkAt = 0;
    int64_t deadlineAt = kNoDeadline;
    int64_t deadlineOverride = -1; // a DeadlineScope's budget for the next outermost run
    int nesting = 0;
    int calls = 0;
    int frontRuns = 0;
    static RunState& current();
};
inline RunState gRunState;
inline RunState& RunState::current() { return gRunState; }

// Looks at the step budget and the deadline; raises the limit error when
// either is spent. Sets the next check.
void budgetCheck();

// Charges n evaluation steps for work done by a native operation.
inline void chargeSteps(int64_t n)
{
    RunState& r = gRunState;
    if (r.frontRuns == 0) return; // program code building values between runs
    r.steps += n;
    if (r.steps >= r.checkAt) budgetCheck();
}

// Natives charge their work by the bytes and items they touch.
constexpr size_t kBytesPerStep = 128;
constexpr size_t kItemsPerStep = 8;
inline void chargeBytes(size_t n)
{
    if (n >= kBytesPerStep) chargeSteps(static_cast<int64_t>(n / kBytesPerStep));
}
inline void chargeItems(size_t n)
{
    if (n >= kItemsPerStep) chargeSteps(static_cast<int64_t>(n / kItemsPerStep));
}

// The outermost run of the interpreter: resets the step budget, sets the
// deadline from the clock and, once it ends, frees the cycles a failed run
// left behind. Nested runs share the outermost one's budget.
class RunScope {
public:
    RunScope();
    ~RunScope();
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    int uncaught_;
};

// The wall-time budget of the outermost runs that start while it lives (a
// dialog's script file gets more than a frame's command).
class DeadlineScope {
public:
    explicit DeadlineScope(int64_t ms);
    ~DeadlineScope();
    DeadlineScope(const DeadlineScope&) = delete;
    DeadlineScope& operator=(const DeadlineScope&) = delete;

private:
    int64_t saved_;
};

// ---------------------------------------------------------------- the script heap

inline size_t gHeapBytes = 0;
// Raises the limit error when a run pushes the heap past its budget (and
// takes the charge back); outside a run it only counts.
void heapOver(size_t n);
inline void heapCharge(size_t n)
{
    gHeapBytes += n;
    if (gHeapBytes > gLimits.maxHeapBytes) heapOver(n);
}
inline void heapRelease(size_t n) noexcept { gHeapBytes -= n; }

// The allocator of array items and object members: every byte they take is
// charged to the script heap.
template <class T>
struct HeapAllocator {
    using value_type = T;
    HeapAllocator() = default;
    template <class U>
    HeapAllocator(const HeapAllocator<U>&) noexcept
    {
    }
    T* allocate(size_t n)
    {
        heapCharge(n * sizeof(T));
        try {
            return std::allocator<T>{}.allocate(n);
        } catch (...) {
            heapRelease(n * sizeof(T));
            throw;
        }
    }
    void deallocate(T* p, size_t n) noexcept
    {
        std::allocator<T>{}.deallocate(p, n);
        heapRelease(n * sizeof(T));
    }
    friend bool operator==(const HeapAllocator&, const HeapAllocator&) { return true; }
};

} // namespace client::ascript
