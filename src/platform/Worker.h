#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Files.h"

namespace client::platform {

// A message between the main thread and a background worker: a JSON header
// and an optional binary payload (file bytes and the like).
struct WorkerMessage {
    nlohmann::json header;
    Bytes payload;
};

// The side of the channel that worker code sees, on its own thread.
class WorkerContext {
public:
    virtual ~WorkerContext() = default;
    // Blocks until a message arrives; false when the worker is being stopped.
    virtual bool receive(WorkerMessage& out) = 0;
    // Takes a message when one is queued, without waiting; false when none is
    // (or the worker is being stopped).
    virtual bool tryReceive(WorkerMessage& out) = 0;
    // The main thread asked the worker to end: work in progress should stop.
    virtual bool stopRequested() const = 0;
    // Marks the worker as waiting on something outside (a network transfer)
    // rather than working: a headless frame does not wait for it then.
    virtual void setWaitingOutside(bool waiting) = 0;
    virtual void send(WorkerMessage msg) = 0;
    // Shared properties set by the main thread before start.
    virtual const nlohmann::json& properties() const = 0;
};

using WorkerMain = std::function<void(WorkerContext&)>;

// Built-in worker code is registered by name; nothing downloaded is ever run.
void registerWorker(const std::string& name, WorkerMain main);
bool workerRegistered(const std::string& name);

// A running background worker (a real thread). Replies are delivered from
// poll() on the main thread.
class Worker {
public:
    // nullptr (and a log line) when no worker of that name is registered.
    static std::unique_ptr<Worker> start(const std::string& name, nlohmann::json properties = {});
    ~Worker(); // stops and joins the thread

    void post(WorkerMessage msg);
    std::function<void(WorkerMessage&)> onMessage;
    void poll();
    bool running() const;

    // Waits (real time, at most maxMs) until every running worker has taken
    // all its messages and waits for the next one, so that its replies are
    // there for the next poll. Headless runs call it between frames: a frame
    // on the manual clock takes microseconds, and without the wait the frames
    // would run away from the threads they wait for. True when all settled.
    static bool waitSettled(int64_t maxMs);
    // Whether a running worker has a message to take, is working on one or
    // waits on something outside (not when it only waits for the next one).
    static bool anyBusy();

    // Runs work on a background thread, then done on the main thread (from a
    // frame's poll), in the order the tasks were given. For work that only
    // computes (decoding pictures): it must touch nothing the main thread
    // uses meanwhile. waitSettled waits for the tasks too; a headless run
    // waits for them before each frame (waitBackgroundTasks), so that what
    // they deliver lands in the same frame whatever the machine's speed.
    static void runInBackground(std::function<void()> work, std::function<void()> done);
    // Waits (real time, at most maxMs) until no task is queued or running; true then.
    static bool waitBackgroundTasks(int64_t maxMs);

private:
    Worker();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace client::platform
