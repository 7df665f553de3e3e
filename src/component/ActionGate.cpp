#include "component/ActionGate.h"

#include <algorithm>
#include <deque>
#include <map>
#include <utility>

#include "platform/Runtime.h"

namespace client {

namespace {
int64_t now() { return platform::Runtime::get().nowMs(); }
// Watcher ids are unique across gates, so a watcher keeps its id when its
// gate joins a name.
int nextWatcher = 1;
} // namespace

struct ActionGate::Holds : std::enable_shared_from_this<ActionGate::Holds> {
    struct Action {
        // Send times of the requests still owed a reply, oldest first.
        std::deque<int64_t> owed;
        int64_t lastSent = 0;
        int minGapMs = 0;
        // The last request awaited a reply, and whether one came after it.
        bool lastAwaited = false;
        bool lastAnswered = true;
    };
    std::map<Key, Action> actions;
    std::vector<std::pair<int, Watcher>> watchers;

    static int64_t freeAt(const Action& a) {
        int64_t at = a.lastSent + a.minGapMs;
        if (!a.owed.empty()) at = std::max<int64_t>(at, a.owed.back() + kReplyTimeoutMs);
        return at;
    }
    bool held(const Key& key) const {
        auto it = actions.find(key);
        return it != actions.end() && now() < freeAt(it->second);
    }
    static void forgetOld(Action& a) {
        const int64_t t = now();
        while (!a.owed.empty() && t - a.owed.front() > kForgetOwedMs) a.owed.pop_front();
    }
    // Actions that are free, owe nothing and went out long ago tell nothing.
    void dropStale() {
        const int64_t t = now();
        for (auto it = actions.begin(); it != actions.end();) {
            Action& a = it->second;
            forgetOld(a);
            if (a.owed.empty() && t >= freeAt(a) && t - a.lastSent > kForgetOwedMs) it = actions.erase(it);
            else ++it;
        }
    }
    void tell(const Key& key) {
        // A watcher may unwatch itself or another while it is told.
        const auto snapshot = watchers;
        for (const auto& [id, w] : snapshot)
            if (std::any_of(watchers.begin(), watchers.end(), [id = id](const auto& p) { return p.first == id; })) w(key);
    }
    // Tells the watchers again when the key's hold ends by time.
    void wakeAt(const Key& key, int64_t atMs) {
        if (!platform::Runtime::installed()) return;
        std::weak_ptr<Holds> alive = weak_from_this();
        platform::Runtime::get().timers().after(std::max<int64_t>(0, atMs - now()), [alive, key] {
            auto self = alive.lock();
            // A later enter() set its own timer; only the one that sees the
            // hold over tells.
            if (self && !self->held(key)) self->tell(key);
        });
    }
    bool release(const Key& key) {
        auto it = actions.find(key);
        if (it == actions.end()) return false;
        Action& a = it->second;
        forgetOld(a);
        if (a.owed.empty()) return false;
        const bool was = held(key);
        a.owed.pop_front();
        a.lastAnswered = true;
        // The gap or a later request may still hold it: the timer set at
        // enter() wakes the watchers when that ends only if it ends later,
        // so set one for its end.
        if (held(key)) wakeAt(key, freeAt(a));
        else if (was) tell(key);
        return true;
    }
};

namespace {
// The holds of every dialog name, for the runtime's life.
struct NamedHolds {
    std::map<std::string, std::shared_ptr<ActionGate::Holds>> byName;
};

std::shared_ptr<ActionGate::Holds> namedHolds(const std::string& name) {
    platform::Runtime& rt = platform::Runtime::get();
    NamedHolds* all = rt.service<NamedHolds>();
    if (!all) all = &rt.setService(std::make_shared<NamedHolds>());
    auto& holds = all->byName[name];
    if (!holds) holds = std::make_shared<ActionGate::Holds>();
    return holds;
}
} // namespace

ActionGate::ActionGate() : holds_(std::make_shared<Holds>()) {}

// Its watchers leave with it, told once more so that the buttons bound to it
// come back (to them it is gone); its holds stay with the name it joined.
ActionGate::~ActionGate() {
    std::vector<Watcher> mine;
    std::erase_if(holds_->watchers, [&](auto& p) {
        if (std::find(watchers_.begin(), watchers_.end(), p.first) == watchers_.end()) return false;
        mine.push_back(std::move(p.second));
        return true;
    });
    std::vector<Key> keys;
    for (const auto& [key, a] : holds_->actions) keys.push_back(key);
    for (const Watcher& w : mine)
        for (const Key& key : keys) w(key);
}

void ActionGate::join(const std::string& name) {
    if (name.empty()) return;
    std::shared_ptr<Holds> to = namedHolds(name);
    if (to == holds_) return;
    std::shared_ptr<Holds> from = std::exchange(holds_, to);
    std::vector<Key> keys;
    // A gate of its own brings its holds; one that joined another name
    // leaves them there for that name's other gates.
    if (from.use_count() == 1) {
        for (auto& [key, a] : from->actions) {
            keys.push_back(key);
            auto [it, fresh] = to->actions.try_emplace(key, a);
            if (fresh) continue;
            Holds::Action& b = it->second;
            b.owed.insert(b.owed.end(), a.owed.begin(), a.owed.end());
            std::sort(b.owed.begin(), b.owed.end());
            if (a.lastSent > b.lastSent) {
                b.lastSent = a.lastSent;
                b.minGapMs = a.minGapMs;
                b.lastAwaited = a.lastAwaited;
                b.lastAnswered = a.lastAnswered;
            }
        }
    }
    std::vector<std::pair<int, Watcher>> moved;
    std::erase_if(from->watchers, [&](auto& p) {
        if (std::find(watchers_.begin(), watchers_.end(), p.first) == watchers_.end()) return false;
        moved.push_back(std::move(p));
        return true;
    });
    for (const auto& [key, a] : to->actions)
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    to->watchers.insert(to->watchers.end(), moved.begin(), moved.end());
    for (const Key& key : keys) {
        if (to->held(key)) to->wakeAt(key, Holds::freeAt(to->actions[key]));
        for (const auto& [id, w] : moved) w(key);
    }
}

bool ActionGate::held(const Key& key) const { return holds_->held(key); }

bool ActionGate::enter(const Key& key, int minGapMs, bool awaitReply) {
    Holds& h = *holds_;
    if (h.held(key)) return false;
    h.dropStale();
    Holds::Action& a = h.actions[key];
    const int64_t t = now();
    a.lastSent = t;
    a.minGapMs = std::max(0, minGapMs);
    a.lastAwaited = awaitReply;
    if (awaitReply) {
        a.owed.push_back(t);
        a.lastAnswered = false;
    }
    if (Holds::freeAt(a) > t) {
        // Kept alive: a watcher may drop the last gate of these holds.
        auto keep = holds_;
        h.tell(key);
        h.wakeAt(key, Holds::freeAt(a));
    }
    return true;
}

bool ActionGate::release(const Key& key) {
    auto keep = holds_;
    return keep->release(key);
}

void ActionGate::releaseMatching(const std::string& prefix) {
    auto keep = holds_;
    std::vector<Key> keys;
    for (const auto& [key, a] : keep->actions)
        if (key.compare(0, prefix.size(), prefix) == 0) keys.push_back(key);
    for (const Key& key : keys) keep->release(key);
}

bool ActionGate::releaseOldestMatching(const std::string& prefix) {
    auto keep = holds_;
    const Key* oldest = nullptr;
    int64_t since = 0;
    for (auto& [key, a] : keep->actions) {
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        Holds::forgetOld(a);
        if (a.owed.empty() || (oldest && a.owed.front() >= since)) continue;
        oldest = &key;
        since = a.owed.front();
    }
    return oldest && keep->release(Key(*oldest));
}

void ActionGate::forget(const Key& key) {
    auto keep = holds_;
    const bool was = keep->held(key);
    keep->actions.erase(key);
    if (was) keep->tell(key);
}

bool ActionGate::gaveUp(const Key& key) const {
    auto it = holds_->actions.find(key);
    return it != holds_->actions.end() && it->second.lastAwaited && !it->second.lastAnswered && !holds_->held(key);
}

int ActionGate::watch(Watcher w) {
    const int id = nextWatcher++;
    holds_->watchers.emplace_back(id, std::move(w));
    watchers_.push_back(id);
    return id;
}

void ActionGate::unwatch(int id) {
    std::erase_if(holds_->watchers, [id](const auto& p) { return p.first == id; });
    std::erase(watchers_, id);
}

} // namespace client
