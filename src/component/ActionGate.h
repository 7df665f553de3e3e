#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace client {

// The one rule for an action that asks the server for something (spends,
// claims, hands in, takes, exchanges, summons, starts, confirms): once its
// request goes out, nothing more goes out for the same action until its reply
// comes (release), its owner closes (releaseAll) or the reply timeout passes.
// An action's own minimum gap holds even when the reply comes sooner. A
// button's plain cool-down is this rule without a reply to wait for.
//
// Keys name the actions of one owner (a dialog, a panel, a button's own
// cool-down): "claim:3", "StartGuaJi". Buttons bound to a key (VzButton::
// gateBy) show it held (the disabled look, no taps) and come back by
// themselves when it is free again.
class ActionGate {
public:
    using Key = std::string;
    using Watcher = std::function<void(const Key&)>;

    // How long an unanswered request holds its action, in ms: the one setting.
    static constexpr int kReplyTimeoutMs = 3000;
    // How long a request that gets no answer of its own (a quick-buy whose
    // goods come as item messages, a claim the server only carries out)
    // holds its action, in ms: enter(key, kNoReplyHoldMs, false).
    static constexpr int kNoReplyHoldMs = 1000;

    ActionGate();
    ~ActionGate();
    ActionGate(const ActionGate&) = delete;
    ActionGate& operator=(const ActionGate&) = delete;

    // True when `key` may go out now; it is then held for at least minGapMs
    // and, when awaitReply, until release() or the reply timeout.
    bool enter(const Key& key, int minGapMs = 0, bool awaitReply = true);
    bool held(const Key& key) const;
    // The reply came: the action is free once its minimum gap has passed.
    void release(const Key& key);
    // The reply of every action whose key starts with the prefix came.
    void releaseMatching(const std::string& prefix);
    // The owner closed: every action is free at once, gaps included.
    void releaseAll();

    // Told whenever a key becomes held or free again; the id unsubscribes.
    int watch(Watcher w);
    void unwatch(int id);

private:
    struct Entry {
        int64_t since = 0;
        int minGapMs = 0;
        bool awaiting = false;
    };
    int64_t freeAt(const Entry& e) const;
    void tell(const Key& key);
    // Tells the watchers again when the key's hold ends by time.
    void wakeAt(const Key& key, int64_t atMs);

    std::map<Key, Entry> entries_;
    std::vector<std::pair<int, Watcher>> watchers_;
    int nextWatcher_ = 1;
    // Timers hold this weakly, so a gate that is gone is not called.
    std::shared_ptr<ActionGate*> self_;
};

} // namespace client
