/*
 * Runs named workers on a thread each, and short tasks on one shared background thread. Commands
 * and results pass through mutex-guarded queues; the main thread collects results through poll
 * callbacks and runs the handlers there, outside the locks. Condition variables wake a thread for
 * new work or for stopping, and tell waiting callers when work has settled. Stopping takes
 * priority over queued work, and destroying a worker joins its thread.
 */
#include "platform/Worker.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include "platform/Log.h"
#include "platform/Uncaught.h"
#include "platform/Poll.h"

namespace client::platform {

namespace {

constexpr std::string_view kTag = "worker";

struct WorkerTable {
    std::mutex mutex;
    std::map<std::string, WorkerMain> mains;
};

// Built on first use, so a registration made during static initialisation already finds the table.
WorkerTable& table() {
    static WorkerTable t;
    return t;
}

// The workers alive now; made and dropped on the main thread only. Never
// destroyed: a worker held by a static (the load worker) ends during static
// destruction, after this file's statics would be gone.
std::vector<Worker*>& liveWorkers() {
    static auto* all = new std::vector<Worker*>;
    return *all;
}

// One thread for the tasks of runInBackground, made on first use; it stops
// and is joined when the process ends.
class BackgroundTasks {
public:
    static BackgroundTasks& get() {
        static BackgroundTasks tasks;
        return tasks;
    }
    // The thread finishes the task it is in, then leaves; tasks still queued are not run.
    ~BackgroundTasks() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        ready_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void add(std::function<void()> work, std::function<void()> done) {
        {
            std::lock_guard lock(mutex_);
            todo_.push_back({std::move(work), std::move(done)});
            // Started under the lock; the new thread blocks on the mutex until the task is queued
            // and the lock released.
            if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
        }
        ready_.notify_one();
        // Polled only while tasks are out, so an idle client registers nothing.
        if (pollId_ == 0) pollId_ = PollRegistry::add([this] { deliver(); });
    }

    // Settled means the work has run; the done callbacks may still be waiting for the next
    // deliver().
    bool waitSettled(std::chrono::steady_clock::time_point deadline) {
        std::unique_lock lock(mutex_);
        return settled_.wait_until(lock, deadline, [&] { return !working_ && todo_.empty(); });
    }

private:
    struct Task {
        std::function<void()> work, done;
    };
    struct Finished {
        std::function<void()> done;
        std::exception_ptr error;
    };

    void loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ready_.wait(lock, [&] { return stopping_ || !todo_.empty(); });
            if (stopping_) return;
            Task t = std::move(todo_.front());
            todo_.pop_front();
            working_ = true;
            // Work runs unlocked, so add() and deliver() are not held up by a long task.
            lock.unlock();
            // An error is reported on the main thread, where the handler may act on it.
            std::exception_ptr error;
            try {
                if (t.work) t.work();
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            // Queued in the same locked step that clears working_, so deliver() cannot see the
            // thread idle and miss this result.
            finished_.push_back({std::move(t.done), error});
            working_ = false;
            if (todo_.empty()) settled_.notify_all();
        }
    }

    void deliver() {
        std::deque<Finished> batch;
        bool idle;
        {
            std::lock_guard lock(mutex_);
            batch.swap(finished_);
            idle = !working_ && todo_.empty();
        }
        // Removed before the callbacks run: a done callback that starts another task finds pollId_
        // 0 and registers again. Removing it afterwards would drop the poll that the new task
        // relies on.
        if (idle && pollId_ != 0) {
            PollRegistry::remove(pollId_);
            pollId_ = 0;
        }
        for (auto& f : batch) {
            // Rethrown inside guardCall so that the error is reported as a current exception; done
            // is not called for a failed task.
            if (f.error) guardCall("background task", [&] { std::rethrow_exception(f.error); });
            else if (f.done) guardCall("background task", f.done);
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_, settled_;
    std::deque<Task> todo_;
    std::deque<Finished> finished_;
    bool working_ = false, stopping_ = false;
    std::thread thread_;
    int pollId_ = 0; // touched on the main thread only
};

} // namespace

void Worker::runInBackground(std::function<void()> work, std::function<void()> done) {
    BackgroundTasks::get().add(std::move(work), std::move(done));
}

void registerWorker(const std::string& name, WorkerMain main) {
    WorkerTable& t = table();
    std::lock_guard lock(t.mutex);
    t.mains[name] = std::move(main);
}

bool workerRegistered(const std::string& name) {
    WorkerTable& t = table();
    std::lock_guard lock(t.mutex);
    return t.mains.count(name) != 0;
}

// The two channels and the thread. The worker thread sees this object only
// as its WorkerContext; everything it touches is guarded by the channel
// mutexes or is immutable after start (name, properties).
struct Worker::Impl final : WorkerContext {
    std::string name;
    nlohmann::json props;
    std::thread thread;
    std::atomic<bool> finished{false};

    // Guards the queue and the flags below it; mutable because stopRequested() is const and still
    // has to lock.
    mutable std::mutex commandMutex;
    std::condition_variable commandReady;
    std::deque<WorkerMessage> commands;
    bool stopping = false;
    // The thread waits in receive() with nothing queued, or on something
    // outside (outside then).
    bool waiting = false;
    bool outside = false;
    std::condition_variable settled;

    std::mutex resultMutex;
    std::deque<WorkerMessage> results;

    int pollId = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    // Blocks until a command or a stop arrives. False means stop, even with commands still queued,
    // and the worker's main should then return.
    bool receive(WorkerMessage& out) override {
        std::unique_lock lock(commandMutex);
        if (commands.empty()) {
            waiting = true;
            // Announced before sleeping, since waitSettled() may be waiting for just this state.
            settled.notify_all();
        }
        commandReady.wait(lock, [&] { return stopping || !commands.empty(); });
        waiting = false;
        outside = false;
        if (stopping) return false;
        out = std::move(commands.front());
        commands.pop_front();
        return true;
    }

    bool tryReceive(WorkerMessage& out) override {
        std::lock_guard lock(commandMutex);
        if (stopping || commands.empty()) return false;
        out = std::move(commands.front());
        commands.pop_front();
        return true;
    }

    bool stopRequested() const override {
        std::lock_guard lock(commandMutex);
        return stopping;
    }

    void setWaitingOutside(bool w) override {
        {
            std::lock_guard lock(commandMutex);
            waiting = w;
            outside = w;
        }
        if (w) settled.notify_all();
    }

    void send(WorkerMessage msg) override {
        std::lock_guard lock(resultMutex);
        results.push_back(std::move(msg));
    }

    const nlohmann::json& properties() const override { return props; }

    // The body of the worker thread. An error that escapes main becomes a last message with an
    // "error" key, so the owner hears of it through onMessage like any other result.
    void run(WorkerMain main) {
        try {
            main(*this);
        } catch (const std::exception& e) {
            logError(kTag, name + " stopped by an error: " + e.what());
            send({nlohmann::json{{"error", e.what()}}, {}});
        } catch (...) {
            logError(kTag, name + " stopped by an unknown error");
            send({nlohmann::json{{"error", "unknown error"}}, {}});
        }
        {
            std::lock_guard lock(commandMutex);
            // Set under commandMutex although atomic: otherwise a waiter could test its condition,
            // miss this change and the notification, and sleep on until its deadline. It comes
            // after the error message is queued.
            finished = true;
        }
        settled.notify_all();
    }
};

Worker::Worker() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<Worker> Worker::start(const std::string& name, nlohmann::json properties) {
    WorkerMain main;
    {
        WorkerTable& t = table();
        std::lock_guard lock(t.mutex);
        auto it = t.mains.find(name);
        // Copied out, so the lock is not held while the worker starts and a later registration
        // under this name does not affect it.
        if (it != t.mains.end()) main = it->second;
    }
    if (!main) {
        logError(kTag, "no worker named " + name);
        return nullptr;
    }
    std::unique_ptr<Worker> w(new Worker());
    Impl& d = *w->impl_;
    d.name = name;
    d.props = properties.is_null() ? nlohmann::json::object() : std::move(properties);
    Worker* self = w.get();
    // The raw pointer stays valid because the destructor removes this poll before the worker goes.
    d.pollId = PollRegistry::add([self] { self->poll(); });
    d.thread = std::thread([&d, main = std::move(main)] { d.run(main); });
    liveWorkers().push_back(self);
    logInfo(kTag, "started " + name);
    return w;
}

Worker::~Worker() {
    Impl& d = *impl_;
    // Order matters: first no new polls, then the alive flag for a poll() already on the stack,
    // then stop and join. The join waits until main returns, so a worker that does not check for
    // stopping holds up the main thread here.
    std::erase(liveWorkers(), this);
    PollRegistry::remove(d.pollId);
    *d.alive = false;
    {
        std::lock_guard lock(d.commandMutex);
        d.stopping = true;
    }
    d.commandReady.notify_all();
    if (d.thread.joinable()) d.thread.join();
}

void Worker::post(WorkerMessage msg) {
    Impl& d = *impl_;
    {
        std::lock_guard lock(d.commandMutex);
        if (d.stopping) return;
        d.commands.push_back(std::move(msg));
    }
    d.commandReady.notify_one();
}

void Worker::poll() {
    Impl& d = *impl_;
    std::deque<WorkerMessage> batch;
    {
        std::lock_guard lock(d.resultMutex);
        // Taken in one swap, so the worker can go on sending while handlers run; what it sends
        // meanwhile waits for the next poll.
        batch.swap(d.results);
    }
    // A copy of the pointer outlives the Impl, so the flag can still be read after a handler
    // destroyed this worker. The rest of the batch is then dropped without touching any member.
    std::shared_ptr<bool> alive = d.alive;
    while (!batch.empty()) {
        WorkerMessage m = std::move(batch.front());
        batch.pop_front();
        auto cb = onMessage; // the handler may destroy this worker
        if (cb) guardCall("worker message", [&] { cb(m); });
        if (!*alive) return;
    }
}

bool Worker::running() const { return !impl_->finished; }

bool Worker::waitBackgroundTasks(int64_t maxMs) {
    return BackgroundTasks::get().waitSettled(std::chrono::steady_clock::now() +
                                              std::chrono::milliseconds(std::max<int64_t>(0, maxMs)));
}

bool Worker::anyBusy() {
    for (Worker* w : liveWorkers()) {
        Impl& d = *w->impl_;
        std::lock_guard lock(d.commandMutex);
        if (d.finished || d.stopping) continue;
        // A worker waiting on something outside counts as busy here, whereas waitSettled() accepts
        // it as settled. The queue is checked too, because waiting stays true between a post() and
        // the thread waking up.
        if (d.outside || !d.waiting || !d.commands.empty()) return true;
    }
    return false;
}

bool Worker::waitSettled(int64_t maxMs) {
    // One deadline for all waits together: with maxMs 200 and background tasks taking 150, about
    // 50 ms remain for the workers. Once it has passed, each remaining worker is still tested once
    // without sleeping.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max<int64_t>(0, maxMs));
    bool all = BackgroundTasks::get().waitSettled(deadline);
    for (Worker* w : liveWorkers()) {
        Impl& d = *w->impl_;
        std::unique_lock lock(d.commandMutex);
        const bool ok = d.settled.wait_until(lock, deadline, [&] {
            return d.finished || d.stopping || (d.waiting && d.commands.empty());
        });
        all = all && ok;
    }
    return all;
}

} // namespace client::platform
