#include "component/ActionGate.h"

#include <algorithm>

#include "platform/Runtime.h"

namespace client {

namespace {
int64_t now() { return platform::Runtime::get().nowMs(); }
} // namespace

ActionGate::ActionGate() : self_(std::make_shared<ActionGate*>(this)) {}

// Its buttons come back when the gate goes.
ActionGate::~ActionGate() { releaseAll(); }

int64_t ActionGate::freeAt(const Entry& e) const {
    const int64_t gapEnd = e.since + e.minGapMs;
    return e.awaiting ? std::max<int64_t>(gapEnd, e.since + kReplyTimeoutMs) : gapEnd;
}

bool ActionGate::held(const Key& key) const {
    auto it = entries_.find(key);
    return it != entries_.end() && now() < freeAt(it->second);
}

bool ActionGate::enter(const Key& key, int minGapMs, bool awaitReply) {
    if (held(key)) return false;
    Entry& e = entries_[key];
    e.since = now();
    e.minGapMs = std::max(0, minGapMs);
    e.awaiting = awaitReply;
    if (freeAt(e) > e.since) {
        tell(key);
        wakeAt(key, freeAt(e));
    }
    return true;
}

void ActionGate::release(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end() || !it->second.awaiting) return;
    const bool was = held(key);
    it->second.awaiting = false;
    // The gap may still run: the timer set at enter() wakes the watchers
    // when it ends only if it ends later, so set one for the gap's end.
    if (held(key)) wakeAt(key, freeAt(it->second));
    else if (was) tell(key);
}

void ActionGate::releaseMatching(const std::string& prefix) {
    std::vector<Key> keys;
    for (const auto& [key, e] : entries_)
        if (key.compare(0, prefix.size(), prefix) == 0) keys.push_back(key);
    for (const Key& key : keys) release(key);
}

void ActionGate::releaseAll() {
    std::vector<Key> were;
    for (const auto& [key, e] : entries_)
        if (held(key)) were.push_back(key);
    entries_.clear();
    for (const Key& key : were) tell(key);
}

int ActionGate::watch(Watcher w) {
    const int id = nextWatcher_++;
    watchers_.emplace_back(id, std::move(w));
    return id;
}

void ActionGate::unwatch(int id) {
    std::erase_if(watchers_, [id](const auto& p) { return p.first == id; });
}

void ActionGate::tell(const Key& key) {
    // A watcher may unwatch itself or another while it is told.
    const auto snapshot = watchers_;
    for (const auto& [id, w] : snapshot)
        if (std::any_of(watchers_.begin(), watchers_.end(), [id = id](const auto& p) { return p.first == id; })) w(key);
}

void ActionGate::wakeAt(const Key& key, int64_t atMs) {
    if (!platform::Runtime::installed()) return;
    std::weak_ptr<ActionGate*> alive = self_;
    platform::Runtime::get().timers().after(std::max<int64_t>(0, atMs - now()), [alive, key] {
        auto self = alive.lock();
        // A later enter() set its own timer; only the one that sees the
        // hold over tells.
        if (self && !(*self)->held(key)) (*self)->tell(key);
    });
}

} // namespace client
